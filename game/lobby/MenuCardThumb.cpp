/*
 * Binds a card to a lobby thumbnail, draws its picture and level, and handles taps, the moving
 * mode and the slides of a team switch. The Init variants store their arguments through Bind and
 * then refresh the widgets. One process-wide reference, Moving, names the selected thumbnail;
 * SetMoving keeps it in step with the look that ShowMoving applies to each object. The slides work
 * on a clone or on a given target, and the end action is run through OnMoveOutEnd.
 */
#include "game/lobby/MenuCardThumb.h"

#include <cmath>
#include <string>

#include "game/core/AsClass.h"
#include "game/cards/CardInfoPopup.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // MainBattleTeamFormationViewExt
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// A global: the collector scans it.
brask::StaticRef<MenuCardThumbBase>& Moving()
{
    static brask::StaticRef<MenuCardThumbBase> moving;
    return moving;
}

// Puts the level into the localized text, replacing the first {0} only: with "Lv.{0}" and level 12
// the result is "Lv.12". A text without the placeholder gets the number appended, and without any
// text the bare number is shown. A null card counts as level 0.
brask::String* LevelText(InvenCard* card)
{
    DBManager* db = DBManager::get_Instance();
    brask::String* format = brask::IsAlive(db) ? db->GetText(brask::String::New("ui_ch_level")) : nullptr;
    const std::string level = std::to_string(card != nullptr ? card->get_Lv() : 0);
    if (format == nullptr)
        return brask::String::New(level);
    std::string text = format->ToUTF8();
    const size_t at = text.find("{0}");
    if (at == std::string::npos)
        return brask::String::New(text + level);
    return brask::String::New(text.replace(at, 3, level));
}
} // namespace

void MenuCardThumbBase::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                             eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    RefreshCardImg();
}

void MenuCardThumb::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                         eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    // The mark is switched both ways, so a thumbnail bound again to a card that is not the ace
    // loses it.
    if (brask::IsAlive(AceMarkObject.Get()))
        AceMarkObject->SetActive(ace);
    RefreshCardImg();
}

void MenuCardThumbFriend::Init(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                               eWEATHER eMatchWeather, bool bForum)
{
    Bind(card, pos, idx, ace, bFriend, bUser, eMatchWeather, bForum);
    // With the reference gone this thumbnail has no mark to switch, though m_bAce still holds the
    // flag that was passed in.
    AceMarkObject = nullptr;
    RefreshCardImg();
}

// Only stores values and touches no widget, which is why each Init calls RefreshCardImg
// afterwards. ColliderPosX and m_bMoving are left as they were, so binding a new card does not end
// the moving mode.
void MenuCardThumbBase::Bind(InvenCard* card, int32_t pos, int32_t idx, bool ace, bool bFriend, bool bUser,
                             eWEATHER eMatchWeather, bool bForum)
{
    m_InvenCard = card;
    m_nPos = pos;
    m_nIndex = idx;
    m_bAce = ace;
    m_bFriend = bFriend;
    m_bUser = bUser;
    m_eWeather = eMatchWeather;
    m_bForum = bForum;
}

bool MenuCardThumbBase::IsMoveCollider(float x) const
{
    // Both ends count: a home at x 100 accepts 60 to 140 and refuses 141.
    return std::fabs(ColliderPosX - x) <= c_fMoveColliderRange;
}

MenuCardThumbBase* MenuCardThumbBase::get_PrevMovingThumb()
{
    MenuCardThumbBase* thumb = Moving().Get();
    // A destroyed thumbnail reads as null here, so callers need no check of their own even though
    // the reference has not been cleared.
    return brask::IsAlive(thumb) ? thumb : nullptr;
}

void MenuCardThumbBase::ClearPrevMovingThumb()
{
    Moving() = brask::Ref<MenuCardThumbBase>();
}

void MenuCardThumbBase::SetMoving(bool flag)
{
    if (!flag)
    {
        ShowMoving(false);
        // Only the thumbnail that holds the selection may clear it; stopping another one must not
        // make the lobby forget the one still moving.
        if (get_PrevMovingThumb() == this)
            ClearPrevMovingThumb();
        return;
    }
    // The previous thumbnail only loses its look, as the shared reference is overwritten just
    // below. Selecting the same one again skips this step.
    if (MenuCardThumbBase* prev = get_PrevMovingThumb(); prev != nullptr && prev != this)
        prev->ShowMoving(false);
    ShowMoving(true);
    Moving() = brask::Ref<MenuCardThumbBase>(this);
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    // The view may be null here, when no lobby screen exists; the Safe call is given that null as
    // it is.
    MainBattleTeamFormationViewExt::ResetMovThumbDragObjectSafe(lobby != nullptr ? lobby->get_teamformationView()
                                                                                 : nullptr);
}

// Changes only this object's flag and look; the shared reference is SetMoving's job. Calling this
// alone with true would leave two thumbnails looking selected.
void MenuCardThumbBase::ShowMoving(bool flag)
{
    m_bMoving = flag;
    if (brask::IsAlive(MovingParentObj.Get()))
        MovingParentObj->SetActive(flag);
    KestoEngine::Transform* at = get_transform();
    const KestoEngine::Vector3 p = at->get_localPosition();
    // Only z changes, so the thumbnail keeps its place in the line.
    at->set_localPosition(KestoEngine::Vector3(p.x, p.y, flag ? -1.0f : 0.0f));
    KestoEngine::GameObject* go = get_gameObject();
    zunda::UIPanel* panel = go->GetComponent<zunda::UIPanel>();
    if (!flag)
    {
        // The panel goes at once, not at a later point, so that a ShowMoving(true) right after
        // finds none and adds its own.
        if (panel != nullptr)
            KestoEngine::Object::DestroyImmediate(panel);
        return;
    }
    // A panel that is already there is reused, which keeps repeated calls from stacking several on
    // one object.
    if (panel == nullptr)
        go->AddComponent<zunda::UIPanel>();
    // Off and on again: its widgets are drawn by the new panel from now on.
    go->SetActive(false);
    go->SetActive(true);
}

void MenuCardThumbBase::OnClick()
{
    // The first tap on an own thumbnail ends here. What falls through is an own one already
    // moving, which stays selected while its popup opens, or one that is not the player's.
    if (m_bUser && !m_bMoving)
    {
        SetMoving(true);
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (brask::IsAlive(popup) && m_InvenCard != nullptr)
    {
        // The player's own card speaks (with a notice when muted) and may go to the forum; another
        // side's card stays muted and offers the forum only when the match allows it.
        popup->Open(m_InvenCard.Get(), false, true, nullptr, !m_bUser, false, m_bUser, false, m_bUser || m_bForum);
    }
}

// The original is neither moved nor hidden. The answer is null when cloning fails or the clone has
// no thumbnail component, so callers must check it.
MenuCardThumbBase* MenuCardThumbBase::CopyAndFadeOut(float fMove, float fTime)
{
    brask::Ref<KestoEngine::GameObject> self = get_gameObject();
    brask::Ref<KestoEngine::Transform> at = get_transform();
    auto* copyObj = As<KestoEngine::GameObject>(KestoEngine::Object::Instantiate(self.Get()));
    if (!brask::IsAlive(copyObj))
        return nullptr;
    brask::Ref<KestoEngine::Transform> copyAt = copyObj->get_transform();
    // The parent is set before scale and position because both are local values, measured against
    // the parent.
    copyAt->set_parent(at->get_parent());
    copyAt->set_localScale(at->get_localScale());
    const KestoEngine::Vector3 from = at->get_localPosition();
    copyAt->set_localPosition(from);
    // From x 100 with fMove -300 the copy slides to x -200; y and z stay.
    zunda::TweenPosition::Begin(copyObj, fTime, KestoEngine::Vector3(from.x + fMove, from.y, from.z));
    // The same fTime serves as the delay, so the copy is removed about when its slide ends.
    KestoEngine::Object::Destroy(copyObj, fTime);
    MenuCardThumbBase* copy = copyObj->GetComponent<MenuCardThumbBase>();
    // The clone must not count as moving when its original did; the shared reference is not
    // touched and still names the original.
    if (brask::IsAlive(copy))
        copy->m_bMoving = false;
    return copy;
}

// TargetObject is the one that moves: it is put fMove away from its home and glides back. With
// home x 50 and fMove 300 it jumps to 350 and returns to 50.
void MenuCardThumbBase::MoveFadeOut(KestoEngine::GameObject* TargetObject, float fMove, float fTime)
{
    if (brask::IsAlive(TargetObject))
    {
        brask::Ref<KestoEngine::Transform> target = TargetObject->get_transform();
        const KestoEngine::Vector3 home = target->get_localPosition();
        target->set_localPosition(KestoEngine::Vector3(home.x + fMove, home.y, home.z));
        zunda::TweenPosition* glide = zunda::TweenPosition::Begin(TargetObject, fTime, home);
        // The tween's end is awaited only if there is an action to run. Without a live target or
        // tween, control falls to the direct call below, so the action still runs, only at once.
        if (brask::IsAlive(glide) && EndMoveOutAction != nullptr)
        {
            // The handler is given by name, so the string must match the entry in Register.
            glide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnMoveOutEnd");
            return;
        }
    }
    OnMoveOutEnd(nullptr);
}

void MenuCardThumbBase::OnMoveOutEnd(zunda::UITweener*)
{
    // The field is emptied before the action runs, so the action runs once and may itself set a
    // new EndMoveOutAction without having it wiped afterwards.
    brask::Ref<System::Action> action = EndMoveOutAction;
    EndMoveOutAction = nullptr;
    boxes::Run(action.Get());
}

void MenuCardThumbBase::RefreshCardImg()
{
    ResourceManager* resources = ResourceManager::get_Instance();
    // The picture needs a card and a live resource manager; otherwise the old one stays. The level
    // label is written regardless, with 0 when there is no card.
    if (SprTexCard != nullptr && m_InvenCard != nullptr && brask::IsAlive(resources))
        resources->SetCharThumbnailImgSpr(SprTexCard.Get(), m_InvenCard.Get(), true, nullptr);
    if (LabelLevel != nullptr)
        LabelLevel->set_text(LevelText(m_InvenCard.Get()));
}

void MenuCardThumbBase::UpdateChainEff(TeamFormation* userTeam, InvenCard* friendCard,
                                       System::Collections::Generic::List<brask::Ref<InvenCard>>* rivalCardList,
                                       bool bIncludePVP)
{
    // A card without its character row has no chains to show.
    if (m_InvenCard != nullptr && userTeam != nullptr && m_InvenCard->get_CharInfo() != nullptr)
        m_InvenCard->CalcChainEff(userTeam, friendCard, rivalCardList, true, bIncludePVP);
}

void MenuCardThumbBase::Register(brask::ClassBuilder<MenuCardThumbBase>& c)
{
    using Self = MenuCardThumbBase;
    // OnClick and OnMoveOutEnd are listed because they are reached by name; renaming either means
    // changing its string too.
    c.Name("", "MenuCardThumbBase")
        .Field("m_InvenCard", &Self::m_InvenCard)
        .Field("m_nPos", &Self::m_nPos)
        .Field("m_nIndex", &Self::m_nIndex)
        .Field("ColliderPosX", &Self::ColliderPosX)
        .Field("m_bAce", &Self::m_bAce)
        .Field("m_bFriend", &Self::m_bFriend)
        .Field("m_bUser", &Self::m_bUser)
        .Field("m_bForum", &Self::m_bForum)
        .Field("m_bMoving", &Self::m_bMoving)
        .Field("m_eWeather", &Self::m_eWeather)
        .Field("EndMoveOutAction", &Self::EndMoveOutAction)
        .Field("SprTexCard", &Self::SprTexCard)
        .Field("LabelLevel", &Self::LabelLevel)
        .Field("AceMarkObject", &Self::AceMarkObject)
        .Field("MovingParentObj", &Self::MovingParentObj)
        .Method("OnClick", &Self::OnClick)
        .Method("OnMoveOutEnd", &Self::OnMoveOutEnd);
}
BRASK_REGISTER_AT_STARTUP(MenuCardThumbBase)

void MenuCardThumb::Register(brask::ClassBuilder<MenuCardThumb>& c)
{
    // Nothing is added to the base's entries, and the Init override is reached as an ordinary
    // virtual call.
    c.Name("", "MenuCardThumb");
}
BRASK_REGISTER_AT_STARTUP(MenuCardThumb)

void MenuCardThumbFriend::Register(brask::ClassBuilder<MenuCardThumbFriend>& c)
{
    c.Name("", "MenuCardThumbFriend");
}
BRASK_REGISTER_AT_STARTUP(MenuCardThumbFriend)
} // namespace game
