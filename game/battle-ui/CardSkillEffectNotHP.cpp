/*
 * Runs one timed skill-name entry through callbacks. SetEffect stores its inputs, turns on the
 * raising or the lowering part, writes the name into a label it keeps hidden and hands two
 * callbacks to the back animation. Start hides the entry and a coroutine brings it back after its
 * wait; the animation then calls ShowLabel and EndAnimation. Shown picks the part from m_type, so
 * ShowLabel reaches the label SetEffect wrote as long as m_type stays the same.
 */
#include "game/battle-ui/CardSkillEffectNotHP.h"

#include "game/match/BattleCard.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"

namespace game
{
namespace
{
// Null when the parent or the named child is missing, so callers test the result and skip a part
// the prefab lacks.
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

// The method is looked up by its registered name with 0 parameters, so a callback named here needs
// a matching Method entry in Register.
System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}
} // namespace

KestoEngine::Transform* CardSkillEffectNotHP::Shown()
{
    return BattleSkillManager::IsSkillEffectBuff(m_type) ? m_ParentBuff.Get() : m_ParentDeBuff.Get();
}

void CardSkillEffectNotHP::SetEffect(BattleCard* BattleOwnCard, int32_t Index, eSKEFFECT type, int32_t SkillId)
{
    m_OwnCard = BattleOwnCard;
    m_Index = Index;
    // Must be stored before Shown() is called below, as that reads m_type and not the parameter.
    m_type = type;
    m_SkillId = SkillId;
    if (BattleSkillManager::get_Instance() == nullptr)
        return;
    const bool buff = BattleSkillManager::IsSkillEffectBuff(type);
    SetActive(m_ParentBuff.Get(), buff);
    SetActive(m_ParentDeBuff.Get(), !buff);
    KestoEngine::Transform* shown = Shown();
    if (zunda::UILabel* label = ChildComponent<zunda::UILabel>(shown, "LabelValue"))
    {
        // Hidden until ShowLabel runs. A skill id without a row leaves the label's earlier text in
        // place.
        label->get_gameObject()->SetActive(false);
        if (Skill* row = TableHolders::GetSkill(SkillId))
            label->set_text(UIUtil::GetRemoveEncode(TableHolders::GetText(row->get_Sk_na_id_Symbol())));
    }
    if (auto* back = ChildComponent<zunda::UIPauseSpriteAnimation>(shown, "ImgBack"))
    {
        back->Reset();
        // The order of the two matters: the first action ends the entry and destroys it, the
        // second reveals the name.
        back->SetActionLastIndex(ActionOf(this, "EndAnimation"), ActionOf(this, "ShowLabel"));
    }
}

void CardSkillEffectNotHP::Start()
{
    SetActive(m_Parent.Get(), false);
    StartCoroutine(ShowAfterInterval());
}

brask::Enumerator CardSkillEffectNotHP::ShowAfterInterval()
{
    // Index 0 waits 0 s and index 3 waits 1.5 s, so entries started together appear one after
    // another.
    co_yield KestoEngine::WaitForSeconds::New(static_cast<float>(m_Index) * c_fInterval);
    SetActive(m_Parent.Get(), true);
}

void CardSkillEffectNotHP::ShowLabel()
{
    if (zunda::UILabel* label = ChildComponent<zunda::UILabel>(Shown(), "LabelValue"))
        label->get_gameObject()->SetActive(true);
}

void CardSkillEffectNotHP::EndAnimation()
{
    // Leaves the list before the destroy, so the card view does not keep an entry that is going
    // away.
    if (BattleCard* owner = m_OwnCard.Get(); owner != nullptr && owner->CardSkillEffectNotHPList.Get() != nullptr)
        owner->CardSkillEffectNotHPList->Remove(this);
    KestoEngine::Object::Destroy(get_gameObject());
}

void CardSkillEffectNotHP::Register(brask::ClassBuilder<CardSkillEffectNotHP>& c)
{
    using Self = CardSkillEffectNotHP;
    c.Name("", "CardSkillEffectNotHP")
        .Field("m_Parent", &Self::m_Parent)
        .Field("m_ParentBuff", &Self::m_ParentBuff)
        .Field("m_ParentDeBuff", &Self::m_ParentDeBuff)
        .Field("m_Index", &Self::m_Index)
        .Field("m_OwnCard", &Self::m_OwnCard)
        .Field("m_SkillId", &Self::m_SkillId)
        .Method("SetEffect", &Self::SetEffect)
        .Method("get_m_SkillId", &Self::get_m_SkillId)
        .Method("Start", &Self::Start)
        .Method("ShowLabel", &Self::ShowLabel)
        .Method("EndAnimation", &Self::EndAnimation);
}
} // namespace game
