/*
 * Shows one skill effect value that rises and fades over a card, then removes itself. SetEffect
 * chooses the increase or decrease look and fills it, Start hides the entry and waits its turn by
 * index, and the end of the fade takes it off the owner's list and destroys it. SetEffect has to
 * come before Start, which uses the index for the wait.
 */
#include "game/battle-ui/CardSkillEffectHP.h"

#include <cfenv>
#include <cmath>

#include "game/match/BattleCard.h"
#include "game/resources/ResourceManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Gives null for a missing parent, child or component, so the callers test just the result.
template <typename T> T* ChildComponent(KestoEngine::Transform* parent, const char* name)
{
    KestoEngine::Transform* at = parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
    return at != nullptr ? at->GetComponent<T>() : nullptr;
}

void SetActive(KestoEngine::Transform* t, bool active)
{
    if (t != nullptr)
        t->get_gameObject()->SetActive(active);
}
} // namespace

// Rounds to three decimals, in double: 0.0625 becomes 62.5, goes to the even 62 and gives 0.062,
// while 0.1875 becomes 187.5 and gives 0.188.
float CardSkillEffectHP::ShownValue(float value)
{
    // The default rounding of nearbyint sends a midpoint to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

void CardSkillEffectHP::SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, float value)
{
    m_OwnCard = BattleOwnCard;
    m_Index = Index;
    m_type = type;
    m_fValue = value;
    // The fields above are set even without a manager, because the wait and the removal still need
    // the index and the owner.
    if (BattleSkillManager::get_Instance() == nullptr)
        return;
    const bool buff = BattleSkillManager::IsSkillEffectBuff(type);
    // One look is shown and the other hidden, so an entry set again with the opposite kind doesn't
    // show both.
    SetActive(m_ParentInc.Get(), buff);
    SetActive(m_ParentDec.Get(), !buff);
    // Both looks use the same child names, so the search has to start at the one being shown.
    KestoEngine::Transform* shown = buff ? m_ParentInc.Get() : m_ParentDec.Get();
    if (zunda::UILabel* label = ChildComponent<zunda::UILabel>(shown, "LabelValue"))
        label->set_text(brask::String::New(BattleSkillManager::GetEffectValue(type, ShownValue(value)).c_str()));
    if (zunda::UISprite* mark = ChildComponent<zunda::UISprite>(shown, "SprType"))
    {
        mark->set_spriteName(brask::String::New(BattleSkillManager::GetEffectTypeSpriteName(type).c_str()));
        // Comes after the sprite name is set, so the scaling applies to the new sprite.
        if (ResourceManager* resources = ResourceManager::get_Instance())
            resources->SetSpriteOriginScale(mark);
    }
    if (m_TwPos.Get() != nullptr)
    {
        // Each index gets a depth of its own: index 0 lies at -3 and index 2 at -5. Both ends
        // share it, so the tween moves along y alone.
        const float depth = -static_cast<float>(Index + 3);
        m_TwPos->from = KestoEngine::Vector3(0.0f, 0.0f, depth);
        m_TwPos->to = KestoEngine::Vector3(0.0f, c_fRise, depth);
    }
}

void CardSkillEffectHP::Start()
{
    // Hidden at once, so the entry isn't visible while it waits for its turn.
    SetActive(m_Parent.Get(), false);
    StartCoroutine(ShowAfterInterval());
}

brask::Enumerator CardSkillEffectHP::ShowAfterInterval()
{
    // Index 0 waits 0 s and index 2 waits two intervals, so entries started together appear one
    // after another.
    co_yield KestoEngine::WaitForSeconds::New(static_cast<float>(m_Index) * c_fInterval);
    // Checked after the wait, as the parent may have gone in the meantime.
    if (m_Parent.Get() == nullptr)
        co_return;
    SetActive(m_Parent.Get(), true);
    if (TweenAlphaGroup* fade = m_Parent->GetComponent<TweenAlphaGroup>())
    {
        // Set before Play, so the end of the fade can't be missed. The fade decides when the entry
        // goes; the rise has no callback here.
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "EndAlpha");
        fade->Play(true);
    }
    if (m_TwPos.Get() != nullptr)
        m_TwPos->Play(true);
}

void CardSkillEffectHP::EndAlpha(zunda::UITweener* /*tween*/)
{
    // Taken off the owner's list before the object is destroyed, so the list doesn't keep a
    // destroyed entry.
    if (BattleCard* owner = m_OwnCard.Get(); owner != nullptr && owner->CardSkillEffectHPList.Get() != nullptr)
        owner->CardSkillEffectHPList->Remove(this);
    KestoEngine::Object::Destroy(get_gameObject());
}

void CardSkillEffectHP::Register(brask::ClassBuilder<CardSkillEffectHP>& c)
{
    using Self = CardSkillEffectHP;
    c.Name("", "CardSkillEffectHP")
        .Field("m_Parent", &Self::m_Parent)
        .Field("m_ParentInc", &Self::m_ParentInc)
        .Field("m_ParentDec", &Self::m_ParentDec)
        .Field("m_TwPos", &Self::m_TwPos)
        .Field("m_Index", &Self::m_Index)
        .Field("m_OwnCard", &Self::m_OwnCard)
        .Method("SetEffect", &Self::SetEffect)
        .Method("Start", &Self::Start)
        .Method("EndAlpha", &Self::EndAlpha);
}
} // namespace game
