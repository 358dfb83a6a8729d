/*
 * Plays the cut-in bar for the card held in SkillCard, which must be set before
 * SetBattleSkillEffect is called. That method fills in the picture, name and element, then starts
 * the first tween; the handlers attached in Awake carry the bar through the other moves. The last
 * handler clears the bubbles, puts the bar back at its start and deactivates it, ready for the
 * next use.
 */
#include "game/battle-ui/CBattleSkill.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
float TimeOf(zunda::TweenPosition* tween)
{
    return tween != nullptr ? tween->delay + tween->duration : 0.0f;
}

KestoEngine::Transform* ChildOf(KestoEngine::Transform* root, const std::string& name)
{
    return root != nullptr ? root->Find(brask::String::New(name.c_str())) : nullptr;
}

void Stop(zunda::TweenPosition* tween)
{
    if (tween == nullptr)
        return;
    tween->Reset();
    tween->set_enabled(false);
}

void Chain(zunda::TweenPosition* tween, brask::Object* target, const char* method)
{
    if (tween != nullptr)
        tween->onFinished = zunda::UITweener::OnFinished::Create(target, method);
}
} // namespace

void CBattleSkill::Awake()
{
    m_transform = get_transform();
    // Moves of 0.4, 0.8 and 0.3 s, delays included, give 1.5 s, and the added pause makes 1.8 s.
    // The character's move is not counted, as it runs beside the second.
    CardMoveTotalTime = TimeOf(TwPos0.Get()) + TimeOf(TwPos1.Get()) + TimeOf(TwPos2.Get()) + c_fPlusDelay;
    // The handlers are attached once and stay: ResetTweens rewinds and disables the tweens but
    // leaves onFinished alone.
    Chain(TwPos0.Get(), this, "EndTwPos0");
    Chain(TwPos1.Get(), this, "EndTwPos1");
    Chain(TwPos2.Get(), this, "EndTwPos2");
    Chain(TwPosCharacterMove.Get(), this, "EndTwPosCharacterMove");
}

void CBattleSkill::ResetTweens()
{
    Stop(TwPos0.Get());
    Stop(TwPos1.Get());
    Stop(TwPos2.Get());
    Stop(TwPosCharacterMove.Get());
}

void CBattleSkill::SetBattleSkillEffect()
{
    // EndTwPos2 left the object inactive, so it is switched on again before anything plays.
    get_gameObject()->SetActive(true);
    KestoEngine::Transform* root = get_transform();
    Card* card = SkillCard.Get();
    InvenCard* held = card != nullptr ? RawOf(card->data) : nullptr;
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    ResourceManager* resources = ResourceManager::get_Instance();

    // The picture arrives later; the widget stays off until it does.
    if (KestoEngine::Transform* at = ChildOf(ChildOf(root, "PanelTexture"), "Texture"))
        if (zunda::UITexture* texture = at->GetComponent<zunda::UITexture>())
        {
            // Switched off before the checks, so a call without a card does not leave the previous
            // picture showing.
            texture->set_enabled(false);
            if (held != nullptr && resources != nullptr && AssetBundleManager::get_Instance() != nullptr)
                AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
                    texture->get_gameObject(), resources->GetCardImageCSName(held),
                    KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
        }

    zunda::UILabel* name = nullptr;
    if (KestoEngine::Transform* at = ChildOf(root, "LabelName"))
        name = at->GetComponent<zunda::UILabel>();
    // When the card, its row or the skill is missing, the label keeps its former text.
    if (row != nullptr && name != nullptr)
        if (Skill* skill = TableHolders::GetSkill(row->get_Skill_Main_ID()))
            name->set_text(TableHolders::GetText(skill->get_Sk_na_id_Symbol()));

    // The first entry of the element list counts; an empty or missing list gives 0, which matches
    // no mark, so the name is not recoloured and no sound plays.
    const int32_t element =
        row != nullptr && row->get_Ch_Elements() != nullptr && row->get_Ch_Elements()->get_Count() > 0
            ? row->get_Ch_Elements()->get_Item(0)
            : 0;
    for (int32_t i = 0; i < 5; ++i)
    {
        // At most one pass matches, so the colour and the sound are applied once: element 2 lights
        // "Element1" but is passed on as 2.
        const bool mine = element == i + 1;
        if (KestoEngine::Transform* mark = ChildOf(root, "Element" + std::to_string(i)))
            mark->get_gameObject()->SetActive(mine);
        if (!mine)
            continue;
        if (name != nullptr && resources != nullptr)
            name->set_color(resources->GetElementColor(static_cast<eChElement>(element)));
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlaySkillElementSound(element);
    }

    // Ends whatever an earlier, unfinished cut left running, so that its handlers do not cut into
    // this one.
    ResetTweens();
    // Without the first tween nothing moves and the bar stays visible, since hiding it is the work
    // of EndTwPos2.
    if (TwPos0.Get() == nullptr)
        return;
    get_transform()->set_localPosition(TwPos0->from);
    TwPos0->Play(true);
}

// Starts two tweens together, but the chain goes on from TwPos1 alone; the character's handler
// merely switches its own tween off.
void CBattleSkill::EndTwPos0(zunda::UITweener* /*tween*/)
{
    TwPos0->set_enabled(false);
    if (TwPosCharacterMove.Get() != nullptr)
        TwPosCharacterMove->Play(true);
    if (TwPos1.Get() != nullptr)
        TwPos1->Play(true);
}

void CBattleSkill::EndTwPosCharacterMove(zunda::UITweener* /*tween*/)
{
    TwPosCharacterMove->set_enabled(false);
}

void CBattleSkill::EndTwPos1(zunda::UITweener* /*tween*/)
{
    TwPos1->set_enabled(false);
    if (TwPos2.Get() != nullptr)
        TwPos2->Play(true);
}

void CBattleSkill::EndTwPos2(zunda::UITweener* /*tween*/)
{
    TwPos2->set_enabled(false);
    // Counting down keeps the remaining indexes valid whether or not a destroyed child leaves the
    // list at once.
    if (KestoEngine::Transform* bubbles = m_BubbleParent.Get())
        for (int32_t i = bubbles->get_childCount() - 1; i >= 0; --i)
            KestoEngine::Object::Destroy(bubbles->GetChild(i)->get_gameObject());
    // Also stops a character move that outlasts the bar. The position is set after the reset, so
    // the start of TwPos0 is what remains.
    ResetTweens();
    if (TwPos0.Get() != nullptr)
        get_transform()->set_localPosition(TwPos0->from);
    get_gameObject()->SetActive(false);
}

void CBattleSkill::Register(brask::ClassBuilder<CBattleSkill>& c)
{
    using Self = CBattleSkill;
    // The End names here must stay spelled as in the Chain calls of Awake.
    c.Name("", "CBattleSkill")
        .Field("TwPos0", &Self::TwPos0)
        .Field("TwPos1", &Self::TwPos1)
        .Field("TwPos2", &Self::TwPos2)
        .Field("TwPosCharacterMove", &Self::TwPosCharacterMove)
        .Field("SkillCard", &Self::SkillCard)
        .Field("SkillIndex", &Self::SkillIndex)
        .Field("m_transform", &Self::m_transform)
        .Field("CardMoveTotalTime", &Self::CardMoveTotalTime)
        .Field("m_BubbleParent", &Self::m_BubbleParent)
        .Method("Awake", &Self::Awake)
        .Method("SetBattleSkillEffect", &Self::SetBattleSkillEffect)
        .Method("EndTwPos0", &Self::EndTwPos0)
        .Method("EndTwPos1", &Self::EndTwPos1)
        .Method("EndTwPos2", &Self::EndTwPos2)
        .Method("EndTwPosCharacterMove", &Self::EndTwPosCharacterMove);
}
} // namespace game
