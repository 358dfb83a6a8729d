// BattleSkillManager: the skills a moment of play fires for a card: its timing passives (character
// skills, Vorn-stone skills, job skills), the trigger skills of the cards that react to it, and
// its count-executed active skill. Every moment makes new skills and condition objects.
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/player/VornStone.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillCardWalk.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// The card's view shows the skill's landing, and the battle log gets a line.
void ShowAndLog(Card* card, User* side, Skill* row, int32_t level, eBATTLELOG kind)
{
    // The panel and the log are looked up separately, so a match without a card panel, or a card
    // without a view on it, still gets its log line.
    if (CardPanelManager* panel = CardPanelManager::get_Instance())
        if (BattleCard* view = panel->GetBattleCard(side, card))
            view->ShowReceiveSkillEffectAtCreate();
    // The line carries the card's own level beside the skill's level. The card's data is read here
    // without a test; the slot and stone walks that lead here pass over cards that have none.
    if (BattleLogManager* log = BattleLogManager::get_Instance())
        log->CreateLog(card, side, kind, row->get_Sk_ID(), RawOf(card->data)->get_Lv(), level);
}

// How many condition slots of the row hold the value (a row may wait for it twice).
int32_t SlotsHolding(Skill* row, eSKCONDITION condition)
{
    int32_t n = 0;
    // A row whose slots hold the value, nothing, and the value again counts 2, and the timing
    // paths then make two separate attempts with it.
    for (SkConditionInfo* slot : *row->get_SkSkConditionInfoList())
        if (slot != nullptr && slot->get_Sk_condition() == static_cast<int32_t>(condition))
            ++n;
    return n;
}

// Both job skill paths ask this first, so no job skill fires while the normal tutorial is in
// progress.
bool NormalTutorialRuns()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}
} // namespace

// A timing row of a character slot or a stone pair at the moment: once per slot holding the
// value, when its creation test holds and its roll succeeds (and the exceptions of a target list
// let it through), a skill filled by `fill` fires at `level` and is shown and logged as `kind`.
template <class Fill>
void BattleSkillManager::FireTiming(Card* card, CardList* targets, eSKCONDITION condition, bool bCheckException,
                                    Skill* row, int32_t level, eBATTLELOG kind, Fill fill)
{
    // Each pass makes its own tests, so a row with two matching slots can fire twice, once or not
    // at all.
    for (int32_t n = SlotsHolding(row, condition); n > 0; --n)
    {
        // The condition value is tested before the roll, so no chance is drawn for a row that
        // could not fire anyway.
        if (!IsValidCreatePassiveConditionValue(row, card) || !IsValidCreatePassiveProbability(row->get_Sk_ID(), level))
            continue;
        // This stays behind the roll because it can shorten the target list: a failed roll must
        // leave the caller's list as it was. On a second pass the list is already the shortened
        // one.
        if (bCheckException && targets != nullptr && SkipForException(row, targets))
            continue;
        CardSkill* skill = CardSkill::New();
        // The fill comes before the firing because a skill straight from New has no target object
        // and an empty effect list.
        fill(skill);
        FireSkill(skill, level, targets);
        ShowAndLog(card, card->get_player(), row, level, kind);
    }
}

void BattleSkillManager::CreateTimingPassiveSkill(Card* CardInfo, eSKCONDITION condition)
{
    // Without a target list and with the exception check off, SkipForException is not reached and
    // FireSkill gets null targets.
    CreateTimingPassiveSkill(CardInfo, nullptr, condition, false);
}

void BattleSkillManager::CreateTimingPassiveSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition,
                                                  bool bCheckException)
{
    // The three steps share one target list, so goalkeepers taken out for a character skill are
    // missing for the stone and job skills after it. Reordering the calls changes which targets
    // the later skills see.
    CreateTimingCardPassiveSkill(CardInfo, TargetList, condition, bCheckException);
    CreateTimingVornStoneSkill(CardInfo, TargetList, condition, bCheckException);
    CreateTimingCardJobSkill(CardInfo, TargetList, condition, bCheckException);
}

// Returns true when the row must not fire. The one-more-action test runs first and can return
// before the goalkeeper step, so in that case the list is left untouched.
bool BattleSkillManager::SkipForException(Skill* row, CardList* TargetList)
{
    // Only the first target is judged, and an empty list passes this test.
    if (RowHasEffect(row, eSKEFFECT::SK_Eff_OneMoreAction) && TargetList->get_Count() > 0)
    {
        Card* first = TargetList->get_Item(0);
        User* side = first != nullptr ? first->get_player() : nullptr;
        // The row is skipped when the first entry is null, when that card already has its extra
        // action, or when its position differs from its side's current one. A card without a side
        // is not held to the position test.
        if (first == nullptr || first->HaveOneMoreAction ||
            (side != nullptr &&
             static_cast<int32_t>(first->eSkillEffPos) != static_cast<int32_t>(side->m_CurrentPosition)))
            return true;
    }
    if (RowHasEffect(row, eSKEFFECT::SK_Eff_BlackOut))
    {
        // The caller's own list loses its goalkeepers, so the later steps see the shorter list.
        for (int32_t i = 0; i < TargetList->get_Count();)
            if (Card* card = TargetList->get_Item(i); card != nullptr && card->IsGK)
                TargetList->RemoveAt(i);
            else
                ++i;
        // A list of one goalkeeper becomes empty and the row is skipped, while a goalkeeper and a
        // forward leave one target and the row goes on. A list that came in empty is skipped as
        // well. Null entries are not removed and still count.
        if (TargetList->get_Count() == 0)
            return true;
    }
    return false;
}

void BattleSkillManager::CreateTimingCardPassiveSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition,
                                                      bool bCheckException)
{
    skillwalk::CharacterSkills(CardInfo, [&](int32_t slot, int32_t /*id*/) {
        const int32_t level = CardInfo->GetSpecializeSkillLv(slot);
        // Level 0 means the slot's skill is not held, so its row is not even looked up.
        Skill* row = level != 0 ? RawOf(CardInfo->data)->GetSpecializedSkill(slot) : nullptr;
        // Trigger rows are left to CreateTriggerTimingCardPassiveSkill, which needs a trigger and
        // an action condition together; letting them through here would fire them on one condition
        // alone.
        if (row == nullptr || IsTriggerSkill(row))
            return;
        FireTiming(CardInfo, TargetList, condition, bCheckException, row, level, eBATTLELOG::LOG_SkillPassive,
                   [&](CardSkill* skill) { skill->CreatePassiveSkill(CardInfo, row, CardInfo->get_player()); });
    });
}

void BattleSkillManager::CreateTimingVornStoneSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition,
                                                    bool bCheckException)
{
    skillwalk::StonePairs(CardInfo, [&](VornStone* stone, SkillLevel* pair) {
        Skill* row = pair->get_SkillData();
        if (row == nullptr || pair->get_Level() == 0 || IsTriggerSkill(row))
            return;
        // The level comes from the stone's pair and not from the card, and the stone's ID goes
        // into the skill so that its effects can be traced back to the item.
        FireTiming(CardInfo, TargetList, condition, bCheckException, row, pair->get_Level(), eBATTLELOG::LOG_SkillItem,
                   [&](CardSkill* skill) {
                       skill->CreateVornStoneSkill(CardInfo, row, CardInfo->get_player(), stone->get_ID());
                   });
    });
}

// Job skills do not go through FireTiming: they have no chance roll, fire at the fixed level 1,
// and are neither shown on the card nor logged.
void BattleSkillManager::CreateTimingCardJobSkill(Card* CardInfo, CardList* TargetList, eSKCONDITION condition,
                                                  bool bCheckException)
{
    if (NormalTutorialRuns() || CardInfo->ListJobSkillList == nullptr)
        return;
    for (int32_t id : *CardInfo->ListJobSkillList)
    {
        // An id of 0 is an empty entry, and an id without a table row is passed over in the same
        // way.
        Skill* row = id != 0 ? TableHolders::GetSkill(id) : nullptr;
        if (row == nullptr || IsTriggerSkill(row))
            continue;
        // As with the other timing skills, a row fires once per matching slot, so two matching
        // slots give two job skills when the tests hold.
        for (int32_t n = SlotsHolding(row, condition); n > 0; --n)
        {
            if (!IsValidCreatePassiveConditionValue(row, CardInfo))
                continue;
            if (bCheckException && TargetList != nullptr && SkipForException(row, TargetList))
                continue;
            CardSkill* skill = CardSkill::New();
            skill->CreateJobSkill(CardInfo, row, CardInfo->get_player());
            FireSkill(skill, 1, TargetList);
        }
    }
}

// ---- Trigger actions

void BattleSkillManager::CreateTriggerActionSkill(Card* ActionCard, eSKCONDITION condition)
{
    // Only a card of the match holding a passive for the action can react to it; without one the
    // trigger lists are not built (every action of the match asks, and mostly none holds one).
    BattleInfo* info = BattleInfo::get_Instance();
    bool anyReacts = false;
    // Both sides are searched because a card may react to its own side's action or to the other's.
    // Once one is found, the remaining cards are walked without asking IsHavePassiveSkill again.
    for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
        if (side != nullptr && side->m_CardList != nullptr)
            for (Card* card : *side->m_CardList)
                if (!anyReacts && card != nullptr && IsHavePassiveSkill(card, condition))
                    anyReacts = true;
    if (!anyReacts)
        return;
    // The loop goes through the enumeration by number, both ends included, so a trigger condition
    // is reached only if its value lies between these two. A value in the range that has no
    // condition class ends in the early return of the other overload.
    for (int32_t t = static_cast<int32_t>(eSKCONDITION::SK_Con_ActionOpposite);
         t <= static_cast<int32_t>(eSKCONDITION::SK_Con_ActionUser); ++t)
        CreateTriggerActionSkill(ActionCard, static_cast<eSKCONDITION>(t), condition);
}

void BattleSkillManager::CreateTriggerActionSkill(Card* ActionCard, eSKCONDITION TriggerCondition,
                                                  eSKCONDITION ActionCondition)
{
    SK_Con_Base* trigger = SkillClasses::NewCondition(static_cast<int32_t>(TriggerCondition));
    if (trigger == nullptr)
        return;
    CardList* reacting = CardList::New();
    // The condition object serves here only to choose which cards may react to the acting card; it
    // is not filled or kept.
    trigger->GetTriggerCheckTargetList(ActionCard, reacting);
    if (reacting->get_Count() == 0)
        return;
    ConditionValues* values = ConditionValues::New();
    // Both values travel together, so that IsValidConditionCheck can judge each row against the
    // trigger and the action at once.
    values->Add(TriggerCondition);
    values->Add(ActionCondition);
    for (Card* card : *reacting)
    {
        // These two tests are asked of the card, so one row could satisfy the first and another
        // row the second. The calls below therefore check the pair again on every row.
        if (!IsHavePassiveSkill(card, TriggerCondition) || !IsHavePassiveSkill(card, ActionCondition))
            continue;
        CreateTriggerTimingCardPassiveSkill(card, values);
        CreateTriggerTimingCardJobSkill(card, values);
    }
}

void BattleSkillManager::CreateTriggerTimingCardPassiveSkill(Card* CardInfo, ConditionValues* conditionList)
{
    skillwalk::CharacterSkills(CardInfo, [&](int32_t slot, int32_t /*id*/) {
        Skill* row = RawOf(CardInfo->data)->GetSpecializedSkill(slot);
        const int32_t level = CardInfo->GetSpecializeSkillLv(slot);
        // The roll stands last, so a chance is drawn only for a row that passed the other tests.
        // Unlike FireTiming, this path tries a row once, however many of its slots match.
        if (row == nullptr || !IsValidConditionCheck(row, conditionList) || level == 0 ||
            !IsValidCreatePassiveConditionValue(row, CardInfo) ||
            !IsValidCreatePassiveProbability(row->get_Sk_ID(), level))
            return;
        User* side = CardInfo->get_player();
        CardSkill* skill = CardSkill::New();
        skill->CreatePassiveSkill(CardInfo, row, side);
        // No target list is handed over here, unlike in the timing path, where the caller may
        // supply one.
        FireSkill(skill, level);
        ShowAndLog(CardInfo, side, row, level, eBATTLELOG::LOG_SkillPassive);
    });
}

void BattleSkillManager::CreateTriggerTimingCardJobSkill(Card* CardInfo, ConditionValues* conditionList)
{
    if (NormalTutorialRuns() || CardInfo->ListJobSkillList == nullptr)
        return;
    for (int32_t id : *CardInfo->ListJobSkillList)
    {
        Skill* row = id != 0 ? TableHolders::GetSkill(id) : nullptr;
        // No roll is made for job skills here either, and the skill below fires at level 1 without
        // a log line.
        if (row == nullptr || !IsValidConditionCheck(row, conditionList) ||
            !IsValidCreatePassiveConditionValue(row, CardInfo))
            continue;
        CardSkill* skill = CardSkill::New();
        skill->CreateJobSkill(CardInfo, row, CardInfo->get_player());
        FireSkill(skill, 1);
    }
}

// ---- Count-executed and count-maintained active skills

void BattleSkillManager::ProcActiveSkillEffectCount(Card* CardInfo, eSKCONDITION condition)
{
    Skill* active = CardInfo->data != nullptr ? RawOf(CardInfo->data)->get_ActiveSkill() : nullptr;
    if (active == nullptr)
        return;
    // Every slot is acted on in turn, so a row with both an execute and a maintain slot does both,
    // in slot order. A missing slot reads as kind 0, the mark of an empty slot.
    for (SkConditionInfo* slot : *active->get_SkSkConditionInfoList())
    {
        const int32_t kind = slot != nullptr ? slot->get_Sk_condition() : 0;
        if (kind == static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveCountExecute))
            CreateActiveEffectCountExecuteSkillEffect(CardInfo, condition);
        else if (kind == static_cast<int32_t>(eSKCONDITION::SK_Con_ActiveCountMaintain))
            CardInfo->DecreaseActiveSkillEffectCount(condition);
    }
}

void BattleSkillManager::CreateActiveEffectCountExecuteSkillEffect(Card* CardInfo, eSKCONDITION condition)
{
    // Without a stored record there are no uses left to spend, so the moment passes without
    // effect.
    Card::CountSkillList* records = CardInfo->ListActCountExeSkill.Get();
    if (records == nullptr || records->get_Count() == 0 || !IsHaveActiveEffectCountExecuteSkill(CardInfo))
        return;
    Skill* active = RawOf(CardInfo->data)->get_ActiveSkill();
    // The row's second condition names the moment that spends a use; at any other moment the
    // records keep their counts.
    if (active->get_Sk_condition2() != static_cast<int32_t>(condition))
        return;
    // The newest record is spent first; older ones wait until it has been used up and removed.
    ActiveCountExeSkill* record = records->get_Item(records->get_Count() - 1);
    CardSkill* skill = CardSkill::New();
    skill->CreateActiveEffectCountExecuteSkill(CardInfo, active, CardInfo->get_player(), record);
    // Slot 0 is the active skill's slot, so this is the active skill's level.
    FireSkill(skill, CardInfo->GetSpecializeSkillLv(0));
    // The use is taken off after the firing, so a count of 1 still fires, drops to 0 and loses its
    // record, while a count of 3 fires and stays at 2.
    record->set_SkillCount(record->get_SkillCount() - 1);
    if (record->get_SkillCount() <= 0)
        records->Remove(record);
}
} // namespace game
