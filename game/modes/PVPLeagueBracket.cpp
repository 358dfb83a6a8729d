/*
 * Draws the league bracket one match and one connector line at a time, each from a pair of player
 * slots. Both kinds compare their own round number with the league manager's NowStage to tell
 * whether the round is ahead, under way or over, and both ask pvpbracket::LeftWon for the winner,
 * so a lit branch and a win marker agree when given the same slots. The slots are copied into the
 * entry before it is drawn.
 */
#include "game/modes/PVPLeagueBracket.h"

#include <string>

#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/PVPManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using screens::Child;
using screens::SetActive;
namespace pv = pvpviews;

int32_t NowStage()
{
    return PVPLeagueManager::Instance().NowStage;
}

// Null becomes one shared empty slot. It is static, so the returned reference outlives the call;
// the callers copy it into their own members.
const GalaxySlot& OrEmpty(const GalaxySlot* slot)
{
    static const GalaxySlot kEmpty{};
    return slot != nullptr ? *slot : kEmpty;
}

// Reads the object's own active flag, so a hidden parent makes no difference; a dead transform
// counts as not shown.
bool Shown(Transform* t)
{
    return brask::IsAlive(t) && brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->get_activeSelf();
}

// The name of a round not yet reached: the final, the semi-final, else the quarter-final text with
// the number of players left.
brask::String* RoundName(int32_t step)
{
    if (step == 2 || step == 4)
        return PVPManager::GetStageName(step);
    return boxes::TextWith("ui_pvp_result_quarterfinal", step);
}

void PaintSprites(Transform* branch, KestoEngine::Color colour)
{
    // A missing branch, a null array or a destroyed sprite is passed over, so the rest of the line
    // still gets its colour.
    if (!brask::IsAlive(branch))
        return;
    brask::Array<brask::Ref<zunda::UISprite>>* sprites = branch->GetComponentsInChildren<zunda::UISprite>(true);
    for (uintptr_t i = 0; sprites != nullptr && i < sprites->Length(); ++i)
        if (zunda::UISprite* sprite = (*sprites)[i].Get(); brask::IsAlive(sprite))
            sprite->set_color(colour);
}
} // namespace

bool pvpbracket::LeftWon(const GalaxySlot& left, const GalaxySlot& right, int32_t ownSid)
{
    // With final_league 4 on the left and 8 on the right, 4 < 8 and the left side wins; equal
    // values go to the right.
    bool leftWon = left.final_league < right.final_league;
    if (left.sid == ownSid)
        leftWon = true;
    if (right.sid == ownSid)
        leftWon = false;
    return leftWon;
}

// ---- CPVPMatchItem

void CPVPMatchItem::Awake()
{
    m_transform = get_transform();
}

void CPVPMatchItem::SetPVPMatchItem(const GalaxySlot* LeftSlotInfo, const GalaxySlot* RightSlotInfo)
{
    m_LeftSlotInfo = OrEmpty(LeftSlotInfo);
    m_RightSlotInfo = OrEmpty(RightSlotInfo);
    Transform* self = get_transform();
    Transform* enable = Child(self, "Enable");
    Transform* disable = Child(self, "Disable");
    // At NowStage 8, rounds 16 and 8 are reached while 4 and 2 show only their names. Round 16 is
    // also finished, as 8 < 16, but round 8 is not, so its two sides appear without a winner.
    const bool reached = nMatchItemStep >= NowStage();
    SetActive(enable, reached);
    SetActive(disable, !reached);
    if (!reached)
    {
        screens::SetLabelAt(disable, "Label", RoundName(nMatchItemStep));
        return;
    }
    const bool finished = pvpbracket::RoundFinished(nMatchItemStep, NowStage());
    const int32_t own = pv::OwnSid();
    const bool leftWon = pvpbracket::LeftWon(m_LeftSlotInfo, m_RightSlotInfo, own);
    SetSide(Child(enable, "LeftInfo"), m_LeftSlotInfo, finished, leftWon);
    SetSide(Child(enable, "RightInfo"), m_RightSlotInfo, finished, !leftWon);
    SetActive(Child(enable, "SprUserFrame"), m_LeftSlotInfo.sid == own || m_RightSlotInfo.sid == own);
}

void CPVPMatchItem::SetSide(Transform* side, const GalaxySlot& slot, bool finished, bool won)
{
    if (!brask::IsAlive(side))
        return;
    Transform* club = Child(side, "ClubName");
    Transform* name = Child(side, "LabelName");
    Transform* thumb = Child(side, "SprThumb");
    Transform* win = Child(side, "SprWin");
    Transform* die = Child(side, "SprDie");
    boxes::SetLabel(screens::On<zunda::UILabel>(club), slot.club_name.Get());
    boxes::SetLabel(screens::On<zunda::UILabel>(name), slot.nickname.Get());
    pv::Thumbnail(screens::On<zunda::UISprite>(thumb), slot.card_id, slot.special_enchant_lv, true, slot.basic_skin,
                  slot.special_skin);
    // An entry can be drawn again, so alpha and both markers return to the undecided state first;
    // otherwise a side dimmed earlier would stay dim.
    for (Transform* t : {club, name, thumb, win, die})
        pv::SetAlpha(t, 1.0f);
    SetActive(win, false);
    SetActive(die, false);
    if (finished)
    {
        SetActive(win, won);
        SetActive(die, !won);
        // SprDie is not in this list, so the loser's marker keeps full alpha on a faded side.
        if (!won)
            for (Transform* t : {club, name, thumb, win})
                pv::SetAlpha(t, c_fLoserAlpha);
    }
    // Must follow the marker changes above: the last argument is true unless this side's win
    // marker is on.
    pv::CountryIcon(pv::SpriteAt(side, "CountryIconParent/CountryIcon"), slot.country.Get(), !Shown(win));
}

// ---- CPVPLine

void CPVPLine::Awake()
{
    m_transform = get_transform();
}

void CPVPLine::SetPVPMatchLine(const GalaxySlot* LeftSlotInfo, const GalaxySlot* RightSlotInfo)
{
    m_LeftSlotInfo = OrEmpty(LeftSlotInfo);
    m_RightSlotInfo = OrEmpty(RightSlotInfo);
    Transform* self = get_transform();
    Transform* left = Child(self, "Left");
    Transform* right = Child(self, "Right");
    Transform* win = Child(self, "Win");
    // Until the round is over there is no winner to light, so all three parts take the losing
    // colour.
    if (!pvpbracket::RoundFinished(nMatchItemStep, NowStage()))
    {
        for (Transform* t : {left, right, win})
            PaintSprites(t, LoseColor());
        return;
    }
    const bool leftWon = pvpbracket::LeftWon(m_LeftSlotInfo, m_RightSlotInfo, pv::OwnSid());
    PaintSprites(leftWon ? left : right, WinColor());
    // Win is lit whichever side won; only Left and Right trade colours.
    PaintSprites(win, WinColor());
    PaintSprites(leftWon ? right : left, LoseColor());
}

void CPVPMatchList::Register(brask::ClassBuilder<CPVPMatchList>& c)
{
    using Self = CPVPMatchList;
    c.Name("", "CPVPMatchList")
        .Field("ParentGroup2", &Self::ParentGroup2)
        .Field("ParentGroup4", &Self::ParentGroup4)
        .Field("ParentGroup8", &Self::ParentGroup8)
        .Field("ParentGroup16", &Self::ParentGroup16)
        .Field("ParentGroupLine4", &Self::ParentGroupLine4)
        .Field("ParentGroupLine8", &Self::ParentGroupLine8)
        .Field("ParentGroupLine16", &Self::ParentGroupLine16);
}

void CPVPMatchItem::Register(brask::ClassBuilder<CPVPMatchItem>& c)
{
    using Self = CPVPMatchItem;
    // Ctor is registered so that a new entry starts at round 16. The two slots are left out, as
    // SetPVPMatchItem fills them at run time.
    c.Name("", "CPVPMatchItem")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("nMatchItemStep", &Self::nMatchItemStep)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake);
}

void CPVPLine::Register(brask::ClassBuilder<CPVPLine>& c)
{
    using Self = CPVPLine;
    c.Name("", "CPVPLine")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("nMatchItemStep", &Self::nMatchItemStep)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPLeagueBracketClasses()
{
    brask::ClassOf<CPVPMatchList>();
    brask::ClassOf<CPVPMatchItem>();
    brask::ClassOf<CPVPLine>();
}
} // namespace game
