/*
 * Holds the entries that a fired skill leaves behind and decides whether they still apply.
 * SetSKCardEffect copies the skill's life, uses and levels into an entry and builds its condition
 * objects, which IsValidConditionList later asks. A round-tick entry adds an effect object that
 * runs only while those conditions hold. Entries find their row again through SkillId, so the id
 * has to be set before conditions are made or checked.
 */
#include "game/skills/SkillEffects.h"

#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/tick-effects/SK_RT_Eff_Base.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
bool ShowOnCard(Skill* row)
{
    // Without a skill manager the answer is false, and the entry is simply not shown.
    return BattleSkillManager::HasInstance() && BattleSkillManager::get_Instance()->IsSkillCardEffectShow(row);
}
} // namespace

SKCardEffect* SKCardEffect::New()
{
    SKCardEffect* e = brask::NewObject<SKCardEffect>();
    e->ConditionList = ConditionObjects::New();
    return e;
}

// Builds an entry from a count record, with the uses and life the record has left. No condition
// objects are made, so the list stays empty.
SKCardEffect* SKCardEffect::New(ActiveCountExeSkill* record, Card* card, Skill* row)
{
    SKCardEffect* e = New();
    e->SkillId = record->get_SkillId();
    e->EffectCount = record->get_SkillCount();
    e->LivedATB = record->get_LiveATB();
    e->EffectOwnCard = card;
    // A missing card gives level 0 here, while SetSKCardEffect falls back to 1.
    e->EffectCardLevel = card != nullptr && card->data != nullptr ? RawOf(card->data)->get_Lv() : 0;
    e->EffectSkillLevel = record->get_SkillLevel();
    e->eSkillEffect = row != nullptr ? static_cast<eSKEFFECT>(row->get_Sk_Effect1()) : eSKEFFECT::NOTHING;
    return e;
}

void SKCardEffect::SetSKCardEffect(CardSkill* _CardSkill, eSKEFFECT eEffect, float fValue, int32_t SkillLv,
                                   Card* TargetCard, User* TargetUser)
{
    SkillId = _CardSkill->get_SkillId();
    eSkillEffect = eEffect;
    EffectValue = fValue;
    LivedATB = _CardSkill->LivedATB;
    EffectCount = _CardSkill->EffectCount;
    // A new entry starts as a single stack.
    AddOnCount = 1;
    Card* own = _CardSkill->get_CardInfo();
    EffectOwnCard = own;
    EffectCardLevel = own != nullptr && own->data != nullptr ? RawOf(own->data)->get_Lv() : 1;
    EffectSkillLevel = SkillLv;
    ItemID = _CardSkill->ItemID;
    // This comes last because CreateCondition looks up the row by the SkillId set above.
    CreateCondition(_CardSkill, TargetCard, TargetUser);
}

void SKCardEffect::CreateCondition(CardSkill* _CardSkill, Card* TargetCard, User* TargetUser)
{
    // An id without a row leaves the entry with no conditions, type or show flag set, and
    // IsValidConditionList then treats it as valid.
    Skill* row = TableHolders::GetSkill(SkillId);
    if (row == nullptr)
        return;
    SkillType = row->get_Sk_Type();
    IsEffectShow = ShowOnCard(row);
    // Every condition of the entry takes the second slot's value.
    const int32_t value = row->get_Sk_condition_value2();
    for (SkConditionInfo* slot : *row->get_SkSkConditionInfoList())
    {
        const int32_t kind = slot != nullptr ? slot->get_Sk_condition() : 0;
        if (kind == 0)
            continue;
        // A kind without a class adds nothing, so the list may be shorter than the row's slots and
        // its positions need not match them.
        if (SK_Con_Base* condition = SkillClasses::NewCondition(kind))
        {
            condition->SetCondition(_CardSkill, value, TargetCard, TargetUser);
            ConditionList->Add(condition);
        }
    }
}

bool SKCardEffect::IsValidConditionList()
{
    Skill* row = TableHolders::GetSkill(SkillId);
    // With no row there is no rule to apply, so the entry counts as valid.
    if (row == nullptr)
        return true;
    // The row's check mode joins the conditions: 0 needs at least one to hold and 1 needs all of
    // them. With one true and one false condition, mode 0 gives true and mode 1 gives false. An
    // empty list gives false in mode 0 and true in mode 1. Other modes do not ask the conditions.
    switch (row->get_Sk_condition_check())
    {
        case 0:
            for (SK_Con_Base* c : *ConditionList)
                if (c->IsValidSkillEffect())
                    return true;
            return false;
        case 1:
            for (SK_Con_Base* c : *ConditionList)
                if (!c->IsValidSkillEffect())
                    return false;
            return true;
        default: return true;
    }
}

void SKCardEffect::SetEffectRefresh(Skill* SkillData, CardSkill* CardSkillInfo)
{
    // A refresh renews only the life and the show flag; uses, stacks, value and conditions stay as
    // they were.
    LivedATB = CardSkillInfo->LivedATB;
    IsEffectShow = ShowOnCard(SkillData);
}

void SKCardEffect::Register(brask::ClassBuilder<SKCardEffect>& c)
{
    using Self = SKCardEffect;
    c.Name("", "SKCardEffect")
        .Field("eSkillEffect", &Self::eSkillEffect)
        .Field("EffectValue", &Self::EffectValue)
        .Field("LivedATB", &Self::LivedATB)
        .Field("EffectCount", &Self::EffectCount)
        .Field("eTime", &Self::eTime)
        .Field("IsEffectShow", &Self::IsEffectShow)
        .Field("SkillId", &Self::SkillId)
        .Field("SkillType", &Self::SkillType)
        .Field("AddOnCount", &Self::AddOnCount)
        .Field("EffectOwnCard", &Self::EffectOwnCard)
        .Field("EffectCardLevel", &Self::EffectCardLevel)
        .Field("EffectSkillLevel", &Self::EffectSkillLevel)
        .Field("ItemID", &Self::ItemID)
        .Field("ConditionList", &Self::ConditionList)
        .Method("SetSKCardEffect", &Self::SetSKCardEffect)
        .Method("CreateCondition", &Self::CreateCondition)
        .Method("IsValidConditionList", &Self::IsValidConditionList)
        .Method("SetEffectRefresh", &Self::SetEffectRefresh)
        .Method("IsLive", &Self::IsLive);
}

SKCardRoundTickEffect* SKCardRoundTickEffect::New()
{
    SKCardRoundTickEffect* e = brask::NewObject<SKCardRoundTickEffect>();
    e->ConditionList = ConditionObjects::New();
    return e;
}

void SKCardRoundTickEffect::CreateRTEffect(Card* EffectCard, eRTSKEFFECT eSkEffect)
{
    // Only the card and the tick object are set here. The value, the id and the conditions that
    // ExecuteRTEffect relies on have to be filled separately.
    OwnCard = EffectCard;
    Skill_RT_Effect = SkillClasses::NewRoundTickEffect(static_cast<int32_t>(eSkEffect));
}

bool SKCardRoundTickEffect::ExecuteRTEffect()
{
    // False means that the conditions no longer hold and nothing was run.
    if (!IsValidConditionList())
        return false;
    // The effect object is null when its kind names no class; the call then does nothing but still
    // returns true, since the result reports the conditions and not the effect.
    if (Skill_RT_Effect != nullptr)
        Skill_RT_Effect->ExecuteEffect(OwnCard.Get(), EffectValue);
    return true;
}

void SKCardRoundTickEffect::Register(brask::ClassBuilder<SKCardRoundTickEffect>& c)
{
    using Self = SKCardRoundTickEffect;
    c.Name("", "SKCardRoundTickEffect")
        .Field("OwnCard", &Self::OwnCard)
        .Field("Skill_RT_Effect", &Self::Skill_RT_Effect)
        .Method("CreateRTEffect", &Self::CreateRTEffect)
        .Method("ExecuteRTEffect", &Self::ExecuteRTEffect);
}

void ActiveCountExeSkill::Register(brask::ClassBuilder<ActiveCountExeSkill>& c)
{
    using Self = ActiveCountExeSkill;
    c.Name("", "ActiveCountExeSkill")
        .Field("m_SkillId", &Self::m_SkillId, BRASK_FIELD_PRIVATE)
        .Field("m_SkillCount", &Self::m_SkillCount, BRASK_FIELD_PRIVATE)
        .Field("m_SkillLevel", &Self::m_SkillLevel, BRASK_FIELD_PRIVATE)
        .Field("m_CreateTime", &Self::m_CreateTime, BRASK_FIELD_PRIVATE)
        .Field("m_LiveATB", &Self::m_LiveATB, BRASK_FIELD_PRIVATE);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSKEFF_TIME)
{
    c.Name("", "eSKEFF_TIME").EnumOf<int32_t>();
}
