/*
 * Turns a computed effect value into an entry in a card's ListSKEffect and answers questions the
 * effects share. The raising and lowering forms both run through AddCardSkillEffect, which looks
 * at the held passive entry, then the held item entry, then stacking, and makes a new entry only
 * when none of these ended the call. The EnableEffect flag it sets tells the caller whether to go
 * on with its own change to the card. The remaining functions scale a value by a card's rates,
 * classify skill rows, find a card's view and write the log line.
 */
#include "game/skills/effects/SK_Eff_Base.h"

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/services/Debug.h"

namespace game
{
// Empty bodies instead of pure virtuals keep the base itself creatable, and a form that a derived
// class does not override simply does nothing.
void SK_Eff_Base::ExecuteSkillEffect(CardSkill* /*_CardSkill*/, int32_t /*index*/, int32_t /*SkillLv*/) {}

void SK_Eff_Base::ExecuteSkillEffect(CardSkill* /*_CardSkill*/, User* /*player*/, int32_t /*index*/,
                                     int32_t /*SkillLv*/)
{
}

void SK_Eff_Base::ExecuteSkillEffect(CardSkill* /*_CardSkill*/, CardList* /*TargetList*/, int32_t /*index*/,
                                     int32_t /*SkillLv*/)
{
}

SKCardEffect* SK_Eff_Base::AddIncCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard,
                                                 Skill* SkillData, eSKEFFECT eEffect, float fValue, int32_t nSkillLv)
{
    return AddCardSkillEffect(EnableEffect, _CardSkill, TargetCard, SkillData, eEffect, fValue, nSkillLv, true);
}

SKCardEffect* SK_Eff_Base::AddDecCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard,
                                                 Skill* SkillData, eSKEFFECT eEffect, float fValue, int32_t nSkillLv)
{
    // The flag only picks the comparison used against held entries; the sign of fValue is not
    // changed here, so the caller must pass a lowering value already negative.
    return AddCardSkillEffect(EnableEffect, _CardSkill, TargetCard, SkillData, eEffect, fValue, nSkillLv, false);
}

SKCardEffect* SK_Eff_Base::AddCardSkillEffect(bool& EnableEffect, CardSkill* _CardSkill, Card* TargetCard,
                                              Skill* SkillData, eSKEFFECT eEffect, float fValue, int32_t nSkillLv,
                                              bool raising)
{
    EnableEffect = true;
    const int32_t id = SkillData->get_Sk_ID();
    if (!TargetCard->ValidCreateSkill(SkillData))
    {
        if (SKCardEffect* held = TargetCard->GetPassiveSKCardEffect(eEffect, id))
        {
            // A raising entry of equal value is kept; a lowering one of equal value is replaced.
            const bool keep = raising ? held->EffectValue >= fValue : held->EffectValue < fValue;
            if (keep)
            {
                // Keeping the held entry means no second one is made. With raising, held 0.3
                // against new 0.2 ends here; with lowering, held -0.3 against new -0.2 does. The
                // null return goes with a false flag, so callers must test the flag first.
                held->SetEffectRefresh(SkillData, _CardSkill);
                EnableEffect = false;
                return nullptr;
            }
            TargetCard->ListSKEffect->Remove(held);
        }
    }
    // Runs even after a passive entry was removed above, since that branch falls through when the
    // new value wins.
    if (IsRangeItemSkill(SkillData))
    {
        if (SKCardEffect* held = TargetCard->GetItemSKCardEffect(eEffect, id))
        {
            const bool keep = raising ? fValue <= held->EffectValue : held->EffectValue < fValue;
            if (keep)
            {
                EnableEffect = false;
                return nullptr;
            }
            TargetCard->ListSKEffect->Remove(held);
        }
    }
    if (SkillData->get_Sk_skill_addon() != 0)
    {
        if (SKCardEffect* stacked = TargetCard->IsHaveAddOnSkillEffect(SkillData, eEffect))
        {
            // Here the entry is returned even if the flag comes back false, so a non-null result
            // alone does not mean the effect took hold.
            EnableEffect = TargetCard->SetSuperPositionSKEffect(_CardSkill, stacked, fValue);
            return stacked;
        }
    }
    SKCardEffect* entry = SKCardEffect::New();
    entry->SetSKCardEffect(_CardSkill, eEffect, fValue, nSkillLv, TargetCard, nullptr);
    TargetCard->ListSKEffect->Add(entry);
    return entry;
}

float SK_Eff_Base::GetEffectValueByPassiveTypeSkill(Card* CardInfo, ePASSIVETYPE ePassive, float EffectValue)
{
    if (CardInfo == nullptr)
        return EffectValue;
    // The rate is a fraction of the value itself, so the sign survives: with a rate of 0.25, 20
    // becomes 25 and -20 becomes -25. Other passive types pass through unchanged.
    switch (ePassive)
    {
        case ePASSIVETYPE::STRENGTHEN: return EffectValue + EffectValue * CardInfo->get_RateStrengthenType();
        case ePASSIVETYPE::SUPPORT: return EffectValue + EffectValue * CardInfo->get_RateSupportType();
        case ePASSIVETYPE::DEBUFF: return EffectValue + EffectValue * CardInfo->get_RateDebuffType();
        default: return EffectValue;
    }
}

bool SK_Eff_Base::IsRangeItemSkill(Skill* SkillData)
{
    if (SkillData->get_Sk_Type() != eSkType::item)
        return false;
    // A section not listed counts as not ranged, and its item skills then bypass the held item
    // check in AddCardSkillEffect.
    switch (SkillData->get_Sk_Target_Section())
    {
        case 2:
        case 3:
        case 6:
        case 7:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return true;
        default: return false;
    }
}

bool SK_Eff_Base::IsWeatherSkillInfluenceMaxHP(Skill* SkillData, eSKEFFECT effect)
{
    switch (SkillData->get_Sk_Type())
    {
        case eSkType::ace:
        case eSkType::weather:
        case eSkType::job:
        case eSkType::love: return false;
        default: break;
    }
    if (effect != eSKEFFECT::SK_Eff_IncRateMaxHP && effect != eSKEFFECT::SK_Eff_IncMaxHP)
        return true;
    for (SkConditionInfo* slot : *SkillData->get_SkSkConditionInfoList())
    {
        // An empty slot reads as condition 0, which lies outside 5 to 18. One matching slot is
        // enough to answer false for the two max HP effects.
        const int32_t c = slot != nullptr ? slot->get_Sk_condition() : 0;
        if (c == static_cast<int32_t>(eSKCONDITION::SK_Con_Passive) || (c >= 5 && c <= 18))
            return false;
    }
    return true;
}

BattleCard* SK_Eff_Base::ViewOf(Card* card)
{
    // Callers must test the result, since a null card or an absent panel yields null.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    return panel != nullptr && card != nullptr ? panel->GetBattleCard(card->get_player(), card) : nullptr;
}

void SK_Eff_Base::LogValue(const char* member, float value)
{
    KestoEngine::Debug::Log(brask::String::New(FormatValues("SkillEffect {0} Value is {1}.", member, value)));
}

void SK_Eff_Base::Register(brask::ClassBuilder<SK_Eff_Base>& c)
{
    using Self = SK_Eff_Base;
    // Overload selects one of the three ExecuteSkillEffect forms, because the bare name would be
    // ambiguous as a method pointer.
    c.Name("", "SK_Eff_Base")
        .Method("ExecuteSkillEffect", brask::Overload<void(CardSkill*, int32_t, int32_t)>(&Self::ExecuteSkillEffect))
        .Method("IsRangeItemSkill", &Self::IsRangeItemSkill)
        .Method("IsWeatherSkillInfluenceMaxHP", &Self::IsWeatherSkillInfluenceMaxHP);
}
} // namespace game
