// Card's upkeep of its effect entries and count records, damage taken through skills, and the
// passive skills that fire on the match clock. Every walk goes by index and removes in place. An
// entry whose skill row is missing is left untouched by every walk that looks the row up.
#include <algorithm>
#include <cmath>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// The row must not be null here or in the two helpers below: the walks filter out entries without
// a skill row before they ask.
bool HasCondition(Skill* row, eSKCONDITION condition)
{
    return row->HasConditionOfKind(condition);
}
bool IsCountMaintain(Skill* row)
{
    return HasCondition(row, eSKCONDITION::SK_Con_ActiveCountMaintain);
}
bool IsCountExecute(Skill* row)
{
    return HasCondition(row, eSKCONDITION::SK_Con_ActiveCountExecute);
}
// Without a skill manager no effect is shown, so the answer is false rather than a failure.
bool CardEffectShow(Skill* row)
{
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    return skills != nullptr && skills->IsSkillCardEffectShow(row);
}

// Removes the entries for which `remove` answers true; entries without a skill row stay.
template <class Pred> void RemoveByRow(Card::EffectList* list, Pred remove)
{
    // The index moves on only when an entry stays, because RemoveAt pulls the next one into the
    // same slot: with A, B, C and A removed at 0, the next pass reads B at 0. Each entry meets the
    // predicate exactly once, so a predicate may also change the entry, as the one that lowers
    // LivedATB does.
    for (int32_t i = 0; i < list->get_Count();)
    {
        SKCardEffect* e = list->get_Item(i);
        Skill* row = TableHolders::GetSkill(e->SkillId);
        if (row != nullptr && remove(e, row))
            list->RemoveAt(i);
        else
            ++i;
    }
}
} // namespace

// ---- Creating and stacking

bool Card::ValidCreateSkill(Skill* SkillData)
{
    // Active, ace and item skills, and those with add-on 1, may be created again at will. Any
    // other skill is refused while an entry with its id is in the list, so a passive that fires
    // again does not pile up.
    const eSkType type = SkillData->get_Sk_Type();
    if (type == eSkType::active || type == eSkType::ace || type == eSkType::item ||
        SkillData->get_Sk_skill_addon() == 1)
        return true;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->SkillId == SkillData->get_Sk_ID())
            return false;
    return true;
}

// Finds the entry that a repeated add-on skill should stack onto. Id and effect must both match,
// so an entry of the same skill with a different effect is not returned; null means there is
// nothing to stack onto.
SKCardEffect* Card::IsHaveAddOnSkillEffect(Skill* SkillData, eSKEFFECT eEffect)
{
    if (SkillData->get_Sk_skill_addon() == 0)
        return nullptr;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->SkillId == SkillData->get_Sk_ID() && e->eSkillEffect == eEffect)
            return e;
    return nullptr;
}

// Stacks a repeated skill onto its existing entry and answers whether it did. With a limit of 3,
// an entry at AddOnCount 2 gains the value and goes to 3; the next call renews LivedATB only,
// leaves value and count alone, and returns false.
bool Card::SetSuperPositionSKEffect(CardSkill* CardSkillData, SKCardEffect* Effect, float EffectValue)
{
    Skill* row = TableHolders::GetSkill(CardSkillData->get_SkillId());
    // Without its row the skill cannot say how far it stacks: only the life is renewed.
    if (row == nullptr || Effect->AddOnCount >= row->get_Sk_addon_max())
    {
        Effect->LivedATB = CardSkillData->LivedATB;
        Effect->IsEffectShow = false;
        return false;
    }
    // The value is added, not replaced, so an entry at 0.1 that receives another 0.1 works at 0.2,
    // while life and count start afresh from the new skill.
    Effect->EffectValue += EffectValue;
    Effect->LivedATB = CardSkillData->LivedATB;
    Effect->EffectCount = CardSkillData->EffectCount;
    Effect->AddOnCount += 1;
    Effect->IsEffectShow = CardEffectShow(TableHolders::GetSkill(Effect->SkillId));
    return true;
}

// Same stacking rule for round-tick entries, with two differences: at the limit the show flag is
// worked out again instead of being cleared, and the caller is not told whether the value grew.
void Card::SetSuperPositionSKRoundEffect(CardSkill* CardSkillData, SKCardRoundTickEffect* Effect, float EffectValue)
{
    Skill* row = TableHolders::GetSkill(CardSkillData->get_SkillId());
    if (row == nullptr || Effect->AddOnCount >= row->get_Sk_addon_max())
    {
        Effect->LivedATB = CardSkillData->LivedATB;
        Effect->IsEffectShow = CardEffectShow(TableHolders::GetSkill(Effect->SkillId));
        return;
    }
    Effect->EffectValue += EffectValue;
    Effect->LivedATB = CardSkillData->LivedATB;
    Effect->EffectCount = CardSkillData->EffectCount;
    Effect->AddOnCount += 1;
    Effect->IsEffectShow = CardEffectShow(TableHolders::GetSkill(Effect->SkillId));
}

// ---- Expiry and clearing

void Card::UsedSKEffectClear()
{
    // Takes one step of life from every entry and drops those no longer live. No skill row is
    // looked up here, so entries whose row is missing expire as well.
    for (int32_t i = 0; i < ListSKEffect->get_Count();)
    {
        SKCardEffect* e = ListSKEffect->get_Item(i);
        e->LivedATB -= 1;
        if (!e->IsLive())
            ListSKEffect->RemoveAt(i);
        else
            ++i;
    }
}

// The count records age by one in the same way: a record at 2 stays with 1, a record at 1 reaches
// 0 and is removed.
void Card::AllCardsEndEffectCountSkillClear()
{
    for (int32_t i = 0; i < ListActCountExeSkill->get_Count();)
    {
        ActiveCountExeSkill* record = ListActCountExeSkill->get_Item(i);
        record->set_LiveATB(record->get_LiveATB() - 1);
        if (record->get_LiveATB() <= 0)
            ListActCountExeSkill->RemoveAt(i);
        else
            ++i;
    }
}

void Card::UsedSKEffectClearByAttackSuccess()
{
    RemoveByRow(ListSKEffect, [](SKCardEffect* e, Skill* row) {
        // An entry with the success-attack condition keeps its life here; the other entries that
        // have a row lose one step and go when it runs out.
        if (HasCondition(row, eSKCONDITION::SK_Con_SuccessAttack))
            return false;
        e->LivedATB -= 1;
        return !e->IsLive();
    });
    // Runs as a second pass because the first looks only at life: an entry exempted above is still
    // removed if it is count-maintained and its count is used up.
    AllClearActiveSkillEffectCount();
}

// Only count-maintained skills are judged by EffectCount; for other entries a count of 0 means
// nothing here and they stay.
void Card::AllClearActiveSkillEffectCount()
{
    RemoveByRow(ListSKEffect, [](SKCardEffect* e, Skill* row) { return IsCountMaintain(row) && e->EffectCount <= 0; });
}

// Uses up counts but removes nothing, so the list can be walked directly; entries that reach 0
// stay until AllClearActiveSkillEffectCount runs.
void Card::DecreaseActiveSkillEffectCount(eSKCONDITION condition)
{
    for (SKCardEffect* e : *ListSKEffect)
    {
        Skill* row = TableHolders::GetSkill(e->SkillId);
        if (row == nullptr || !IsCountMaintain(row))
            continue;
        for (SkConditionInfo* slot : *row->get_SkSkConditionInfoList())
        {
            if (slot == nullptr || slot->get_Sk_condition() != static_cast<int32_t>(condition))
                continue;
            // This runs once per matching condition slot, so a row that names the condition in two
            // slots loses two counts and writes two log lines. The count may drop below 0, which
            // the clearing test of <= 0 covers.
            e->EffectCount -= 1;
            if (BattleLogManager* log = BattleLogManager::get_Instance())
                log->CreateLog(this, get_player(), eBATTLELOG::LOG_SkillActive, e->SkillId, Base()->get_Lv(),
                               Base()->get_MainSkLv());
        }
    }
}

void Card::ClearBuffSkill()
{
    RemoveByRow(ListSKEffect, [](SKCardEffect*, Skill* row) {
        if (row->get_Sk_Type() == eSkType::ace)
            return false;
        // A sustainment time of -1 protects an entry unless it is count-maintained. So a time of 3
        // is removed, -1 without a count stays, and -1 with a count is removed. Ace skills were
        // already kept above.
        return !(row->get_Sk_sustainment_time() == -1 && !IsCountMaintain(row));
    });
}

// Removes active count-maintained skills whatever count they have left, unlike
// AllClearActiveSkillEffectCount, which waits for it to run out.
void Card::ClearActiveEffectCountSkill()
{
    RemoveByRow(ListSKEffect, [](SKCardEffect*, Skill* row) {
        return row->get_Sk_Type() == eSkType::active && IsCountMaintain(row);
    });
}

void Card::AllClearRemainSkillEffect()
{
    RemoveByRow(ListSKEffect, [](SKCardEffect* e, Skill* row) {
        if (row->get_Sk_Type() == eSkType::ace ||
            BattleSkillManager::RowHasEffect(row, eSKEFFECT::SK_Eff_OneMoreAction))
            return false;
        // A sustainment time of 0 goes regardless of the life left, while a count-execute skill
        // goes only once its LivedATB is used up. Ace skills and those granting one more action
        // never reach this test.
        return row->get_Sk_sustainment_time() == 0 || (IsCountExecute(row) && e->LivedATB <= 0);
    });
}

// Drops entries whose life has already run out without taking a step from the others. It looks up
// no row, so ace skills are not spared.
void Card::InitOneMoreActionCard()
{
    for (int32_t i = 0; i < ListSKEffect->get_Count();)
    {
        if (ListSKEffect->get_Item(i)->LivedATB <= 0)
            ListSKEffect->RemoveAt(i);
        else
            ++i;
    }
}

void Card::ClearEffectShow()
{
    for (SKCardEffect* e : *ListSKEffect)
        e->IsEffectShow = false;
}

// ---- Damage

float Card::GetRateDamage()
{
    // x is the share of the damage that gets through, and each live, valid entry multiplies it.
    // Values of -0.2 and 0.1 give 0.8 * 1.1 = 0.88, so the method returns a reduction of 0.12; a
    // negative result means the damage is raised.
    float x = 1.0f;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eSKEFFECT::SK_Eff_DecRateDamageToMe && e->IsValidConditionList() && e->IsLive())
            x = x * (e->EffectValue + 1.0f);
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eSKEFFECT::SK_Eff_IncRateDamageToMe && e->IsValidConditionList() && e->IsLive())
            x = x * (e->EffectValue + 1.0f);
    // The per-person total is scaled by TargetCount: -0.05 with three targets gives -0.15 and lets
    // 85% through. A total that is zero or positive is ignored, so this step can never raise the
    // damage.
    const float p =
        (0.0f + GetTotalSKEffectValue(eSKEFFECT::SK_Eff_PerPersonDecRateDamage)) * static_cast<float>(TargetCount);
    if (p < 0.0f)
        x = x * (p + 1.0f);
    return 1.0f - x;
}

int32_t Card::GetDamageBySkill(Card* AttackCardToMe, Card* /*TargetCard*/, int32_t nDamage)
{
    // This card is the one being hit. The attacker's penetration is capped, halved, and then
    // weakens this card's reduction.
    float P = AttackCardToMe->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRatePenetration) +
              AttackCardToMe->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_DecRatePenetration);
    P = std::min(P, c_fMaxIncRatePenetration);
    const float f = P > 0.0f ? P * 0.5f : 0.0f;
    const float r = GetRateDamage();
    // With a penetration of 0.4, f is 0.2; a reduction of 0.3 then shrinks to 0.24, and 1000
    // damage becomes 760 instead of 700. When r is negative there is no reduction to pierce, so s
    // is 0 and the raise applies in full.
    const float s = r < 0.0f ? 0.0f : -f;
    const float damage = static_cast<float>(nDamage);
    float m = damage - damage * (r + r * s);

    const eChElement attackerElement = CharInfoOf(AttackCardToMe->data)->get_Ch_Element();
    const eChElement ownElement = CharInfoOf(data)->get_Ch_Element();
    const eSKEFFECT k = GetDecRateDamageSKEFFECTByElement(attackerElement);
    // Protection against the attacker's element is applied entry by entry, each to what the one
    // before left over. An entry of 0.1 with s at -0.2 takes 8% off, and fabs makes the sign of
    // the stored value irrelevant.
    for (SKCardEffect* e : *ListSKEffect)
    {
        if (e->eSkillEffect != k || !e->IsValidConditionList() || !e->IsLive())
            continue;
        const float v = std::fabs(e->EffectValue);
        m = m - m * (v + s * v);
    }
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    const eRESULT_ELEMENT result = engine != nullptr ? engine->GetResultElement(ownElement, attackerElement)
                                                     : BattlePlayManager::ResultOf(ownElement, attackerElement);
    // WIN is seen from this card's side, since its own element is passed first. The rate is added,
    // so it lowers damage only when negative: -0.2 would turn 760 into 608.
    if (result == eRESULT_ELEMENT::WIN)
        m = m +
            m * (engine != nullptr ? engine->GetElementWinDecRateDamage() : BattlePlayManager::c_fElementDecRateDamage);
    const float S = AttackCardToMe->GetTotalSKEffectValue(GetIncRateDamageSKEFFECTByElement(ownElement));
    const float toYou = 0.0f + AttackCardToMe->GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRateDamageToYou);
    // The two attacker bonuses are summed before use, so 0.1 and 0.2 raise 760 by 30% to 988. The
    // cast drops the fraction, and a hit costs at least 1 even when nDamage is 0.
    return std::max(1, static_cast<int32_t>(m + m * (S + toYou)));
}

// Asked with the attacker's element, as these effects sit on the card being hit. An element
// outside the five yields NOTHING.
eSKEFFECT Card::GetDecRateDamageSKEFFECTByElement(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return eSKEFFECT::SK_Eff_DecRateDamageRedElement;
        case eChElement::electric: return eSKEFFECT::SK_Eff_DecRateDamageBlueElement;
        case eChElement::wind: return eSKEFFECT::SK_Eff_DecRateDamageGreenElement;
        case eChElement::light: return eSKEFFECT::SK_Eff_DecRateDamageYellowElement;
        case eChElement::darkness: return eSKEFFECT::SK_Eff_DecRateDamagePurpleElement;
        default: return eSKEFFECT::NOTHING;
    }
}

// Asked with the element of the card being hit, because the attacker's bonuses are keyed by whom
// they strike.
eSKEFFECT Card::GetIncRateDamageSKEFFECTByElement(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return eSKEFFECT::SK_Eff_IncRateDamageRedElement;
        case eChElement::electric: return eSKEFFECT::SK_Eff_IncRateDamageBlueElement;
        case eChElement::wind: return eSKEFFECT::SK_Eff_IncRateDamageGreenElement;
        case eChElement::light: return eSKEFFECT::SK_Eff_IncRateDamageYellowElement;
        case eChElement::darkness: return eSKEFFECT::SK_Eff_IncRateDamagePurpleElement;
        default: return eSKEFFECT::NOTHING;
    }
}

// ---- Passives on the match clock

void Card::FireTickPassive(Skill* row, int32_t level, User* side)
{
    // The manager is used without a null test, which holds because CreatePassiveSkillByTick
    // returns early when there is none.
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    // The three tests in this order: the draw comes last, only when the tick is a firing one.
    if (!skills->IsIncreaseByTickPassiveSkill(row) ||
        !skills->IsPossibleCreateTickPassiveSkill(row->get_Sk_condition_value1()) ||
        !skills->IsValidCreatePassiveProbability(row->get_Sk_ID(), level))
        return;
    CardSkill* skill = CardSkill::New();
    skill->CreatePassiveSkill(this, row, side);
    BattleSkillManager::FireSkill(skill, level);
}

void Card::CreatePassiveSkillByTick()
{
    // Skills fire only through the match's skill manager.
    if (BattleSkillManager::get_Instance() == nullptr)
        return;
    User* side = get_player();
    Character* character = CharInfoOf(data);
    if (character == nullptr)
        return;
    brask::Array<int32_t>* ids = character->m_Skill_IDs;
    // Starts at 1, so the skill in slot 0 is never fired from here. The index also selects the
    // level below, so it has to remain the position in the array.
    for (uintptr_t i = 1; i < ids->Length(); ++i)
    {
        const int32_t id = (*ids)[i];
        if (id == 0)
            continue;
        Skill* row = TableHolders::GetSkill(id);
        if (row == nullptr || row->get_Sk_Type() != eSkType::passive)
            continue;
        // Level 0 means the skill does not fire, and no draw is made for it.
        const int32_t lv = GetSpecializeSkillLv(static_cast<int32_t>(i));
        if (lv != 0)
            FireTickPassive(row, lv, side);
    }
    for (int32_t j = 0; j < InvenCard::get_MaxVornStoneSlotCnt(); ++j)
    {
        VornStone* stone = Base()->GetVornStone(j);
        if (stone == nullptr || stone->get_ItemInfo() == nullptr)
            continue;
        // Stone skills bring their own level and are not tested for the passive type here;
        // FireTickPassive decides. The same skill on two stones gets a separate draw for each.
        for (SkillLevel* pair : *stone->get_SkillLevels())
            if (pair != nullptr && pair->get_Level() != 0 && pair->get_SkillData() != nullptr)
                FireTickPassive(pair->get_SkillData(), pair->get_Level(), side);
    }
}
} // namespace game
