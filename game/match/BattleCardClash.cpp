// BattleCard: the clash. Critical rolls, the pending damage one card takes from another (forward
// amounts split over the targets, counters whole at 70 %), the steal with its outcome, the least-HP
// save of a decided clash, the application of pending damage with the HP regained from damage
// dealt, and the end of the line-push state.
#include <algorithm>
#include <cmath>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattleCardPlaySteps.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UILabel.h"

namespace game
{
namespace cardplay
{
// The order is fixed: timing passives, then count-limited active effects if asked for, then
// trigger skills. The first two are asked for before they are run; the trigger call is made every
// time.
void Fire(Card* card, eSKCONDITION condition, bool withCountActive)
{
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    if (skills->IsHavePassiveSkill(card, condition))
        skills->CreateTimingPassiveSkill(card, condition);
    if (withCountActive && skills->IsHaveActiveEffectCountSkill(card, condition))
        skills->ProcActiveSkillEffectCount(card, condition);
    skills->CreateTriggerActionSkill(card, condition);
}

// Only the first element in the character's list counts. A missing row, a missing list or an empty
// one gives nothing, so callers need no check of their own.
eChElement ElementOf(Card* card)
{
    Character* row = CharInfoOf(card->data);
    if (row == nullptr || row->get_Ch_Elements() == nullptr || row->get_Ch_Elements()->get_Count() == 0)
        return eChElement::nothing;
    return static_cast<eChElement>(row->get_Ch_Elements()->get_Item(0));
}

// Views are appended in list order, and the vector is not cleared first. It is a snapshot: a
// keeper added to the panel's list afterwards is not in it.
void Targets(TargetViews& views)
{
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    for (int32_t i = 0; i < panel->m_TargetObjectList->get_Count(); ++i)
        views.push_back(
            brask::Ref<KestoEngine::GameObject>(panel->m_TargetObjectList->get_Item(i))->GetComponent<BattleCard>());
}

void Log(const char* line)
{
    // Fixed lines, each made once.
    KestoEngine::Debug::Log(uivalues::KeptName(line));
}
} // namespace cardplay

using namespace cardplay;

namespace
{
// What one member of the damage family reads: who deals (D), whose keeper and critical flags count
// (G), the element and critical tests, the stat, the split and the modifier.
enum class Stat
{
    // The choice settles two things together: the stat read from the dealer and the engine formula
    // that turns it into damage.
    ATK,
    STEAL
};
enum class Modifier
{
    ForwardAttackOrSteal, // a keeper takes 30 % less
    ForwardShot,          // a keeper takes 50 % more
    Counter               // 70 % of the amount
};

void AddPendingDamage(BattleCard* receiver, BattleCard* dealerView, BattleCard* flagView, bool element, bool critical,
                      Stat stat, int32_t targetCount, bool split, bool splitByDealerCount, Modifier modifier,
                      Card* first, Card* second)
{
    // The receiver takes the damage, the dealer supplies the stat, and the flag view says whether
    // the keeper rules apply. In a counter the flag view is the stealer, who is also the receiver.
    brask::Ref<BattleCard> R = receiver;
    Card* dealer = brask::Ref<BattleCard>(dealerView)->m_CardInfo.Get();
    brask::Ref<Card> D = dealer;
    const bool keeper = brask::Ref<BattleCard>(flagView)->m_bIsGK;
    // 1 to 3.
    float bonus = element ? BattlePlayManager::c_fElementAtkMultiple : 0.0f;
    // The bonuses are summed before they touch the stat, so they do not multiply one another. A
    // dealer's extra critical share counts only when the roll succeeded.
    if (critical)
        bonus = bonus + BattlePlayManager::c_fCriticalAtkMultiple + D->get_PlusCritical();
    if (keeper)
        bonus += D->get_AddIncRateATKToGK();
    // 4, 5.
    D->TargetCount = targetCount;
    // TargetCount was stored on the dealer just before, because the middle shot's split reads it
    // back from there.
    const int32_t value = stat == Stat::ATK ? D->get_ATK() : D->get_STEAL();
    // The bonus part is cut to a whole number before it is added: a stat of 300 with a bonus of
    // 0.5 gives 300 + 150 = 450.
    int32_t power = value + static_cast<int32_t>(bonus * static_cast<float>(value));
    if (split)
    {
        // A count below one (no targets) leaves the power whole rather than dividing by zero.
        const int32_t by = splitByDealerCount ? D->TargetCount : targetCount;
        // The division drops the remainder: 450 over 3 targets is 150 each, but 100 over 3 is 33
        // each and 1 is lost.
        if (by > 0)
            power /= by;
    }
    // 6.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    Card* defender = R->m_CardInfo.Get();
    int32_t d = stat == Stat::ATK ? engine->GetCardAttackDamage(dealer, power, defender)
                                  : engine->GetCardStealDamage(dealer, power, defender);
    // 7.
    switch (modifier)
    {
        case Modifier::ForwardAttackOrSteal:
            // The keeper's cut applies after the split and the engine's formula. At 30 %, a damage
            // of 200 becomes 200 - 60 = 140; other targets keep the 200.
            if (keeper)
                d = d - static_cast<int32_t>(static_cast<float>(d) * BattlePlayManager::c_fDecATKGKbyAttackSteal);
            break;
        case Modifier::ForwardShot:
            // At 50 %, a shot's 200 on the keeper becomes 300, while a defender in the same shot
            // takes its share unchanged.
            if (keeper)
                d = d + static_cast<int32_t>(static_cast<float>(d) * BattlePlayManager::c_fIncATKGKbyShoot);
            break;
        case Modifier::Counter:
            // The counter's rate applies to every receiver, keeper or not: 200 becomes 140.
            d = static_cast<int32_t>(static_cast<float>(d) * BattlePlayManager::c_fAttackStealReceiveRate);
            break;
    }
    // 8, 9.
    const int32_t amount = brask::Ref<Card>(defender)->GetDamageBySkill(first, second, d);
    // The amount, after skills have had their say, is added to what is pending, since a stealer is
    // hit by each target in turn: 50 and then 70 leave 120. HP does not change until
    // DecreaseHPByDamage.
    R->set_Damage(R->m_Damage + amount);
}

bool ElementWins(BattleCard* a, BattleCard* b)
{
    // The test runs one way only: true means a beats b. False covers both a draw and a loss, so
    // callers ask again with the cards swapped to learn of the other side's bonus.
    return brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())
               ->GetResultElement(ElementOf(a->m_CardInfo.Get()), ElementOf(b->m_CardInfo.Get())) ==
           eRESULT_ELEMENT::WIN;
}
} // namespace

// ---- Critical rolls

bool BattleCard::SetCritical(BattleCard* TargetCard, bool bEnableTargetCard)
{
    // This card is the one that rolls, and TargetCard the one that may be hit. Both cards' flags
    // are cleared first, so a failed roll cannot leave an earlier critical standing.
    Card* A = m_CardInfo.Get();
    brask::Ref<Card> T = brask::Ref<BattleCard>(TargetCard)->m_CardInfo.Get();
    // 1.
    A->Critical = false;
    A->set_CriticalAtk(0.0f);
    T->AttackedCritical = false;
    // 2. No roll succeeds in a tutorial.
    if (TutorialService::Current().IsProgressTutorial())
    {
        // An entry is added even though no roll takes place, so that the list keeps one entry per
        // roll and its indexes still match the targets.
        if (bEnableTargetCard)
            T->AttackedCriticalList->Add(T->AttackedCritical);
        return false;
    }
    // 3.
    const float chance = A->get_CriticalChance() - T->get_RateCriticalResist();
    // Chance and resistance are fractions. A chance of 0.75 against a resistance of 0.25 leaves
    // 0.5, rolled as 50 in 100; a resistance equal to the chance or above it means no roll at all.
    if (chance > 0.0f)
    {
        const float p = std::max(0.0f, chance);
        if (SkillChanceRoll(100, static_cast<int32_t>(p * 100.0f)))
        {
            A->Critical = true;
            T->AttackedCritical = true;
            // In this mode the skill condition fires for each successful roll. With false it is
            // left to SetCreateCritical, which fires it once for the whole attack.
            if (bEnableTargetCard)
                Fire(A, eSKCONDITION::SK_Con_CriticalAttack, true);
        }
    }
    // 4, 5.
    if (bEnableTargetCard)
        T->AttackedCriticalList->Add(T->AttackedCritical);
    // The flag on this card holds just the latest roll, as each call clears it. The result for a
    // given target is in that target's AttackedCritical.
    return A->Critical;
}

void BattleCard::SetCreateCritical(bool bEnableTargetCard)
{
    Card* X = m_CardInfo.Get();
    // The list is emptied before the rolls because its positions must match the targets of this
    // clash; entries left from the last one would shift every index.
    X->AttackedCriticalList->Clear();
    int32_t count = 0;
    TargetViews targets;
    Targets(targets);
    for (const brask::Ref<BattleCard>& t : targets)
    {
        t->m_CardInfo->AttackedCriticalList->Clear();
        if (SetCritical(t.Get(), false))
            ++count;
        // Here the target rolls against this card, and the result joins this card's list in target
        // order. If only the second of three succeeds, the list is false, true, false and
        // IsCriticaled(1) is true.
        if (bEnableTargetCard)
            t->SetCritical(this, true);
    }
    // Several criticals in one attack still fire the condition once.
    if (count >= 1)
        Fire(X, eSKCONDITION::SK_Con_CriticalAttack, true);
}

bool BattleCard::IsCriticaled(int32_t nTargetIndex)
{
    Card::BoolList* list = m_CardInfo->AttackedCriticalList.Get();
    // An index outside the list reads as no critical. That covers the case where the targets did
    // not roll and the list stayed empty.
    if (list == nullptr || nTargetIndex < 0 || nTargetIndex >= list->get_Count())
        return false;
    return list->get_Item(nTargetIndex);
}

// ---- The damage family

void BattleCard::SetAttackDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount)
{
    // This view receives the damage, while TargetCard supplies the critical flag, the keeper flag
    // and the element. The rolls must have been made before, as AttackedCritical is read as it
    // stands.
    brask::Ref<BattleCard> target = TargetCard;
    AddPendingDamage(this, AttackCard, TargetCard, ElementWins(AttackCard, TargetCard),
                     target->m_CardInfo->AttackedCritical, Stat::ATK, TargetCount, true, false,
                     Modifier::ForwardAttackOrSteal, brask::Ref<BattleCard>(AttackCard)->m_CardInfo.Get(),
                     target->m_CardInfo.Get());
}

// Differs from SetAttackDamage in the stat alone: the dealer's STEAL and the steal formula are
// used, with the same split and the same cut for a keeper.
void BattleCard::SetStealDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount)
{
    brask::Ref<BattleCard> target = TargetCard;
    AddPendingDamage(this, AttackCard, TargetCard, ElementWins(AttackCard, TargetCard),
                     target->m_CardInfo->AttackedCritical, Stat::STEAL, TargetCount, true, false,
                     Modifier::ForwardAttackOrSteal, brask::Ref<BattleCard>(AttackCard)->m_CardInfo.Get(),
                     target->m_CardInfo.Get());
}

// A shot reads ATK like an attack, but the keeper takes more instead of less.
void BattleCard::SetShootDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount)
{
    brask::Ref<BattleCard> target = TargetCard;
    AddPendingDamage(this, AttackCard, TargetCard, ElementWins(AttackCard, TargetCard),
                     target->m_CardInfo->AttackedCritical, Stat::ATK, TargetCount, true, false, Modifier::ForwardShot,
                     brask::Ref<BattleCard>(AttackCard)->m_CardInfo.Get(), target->m_CardInfo.Get());
}

// The divisor is taken from the dealer's TargetCount, which AddPendingDamage sets from the same
// argument, so the share equals that of a plain shot with as many targets.
void BattleCard::SetMiddleShootDamage(BattleCard* AttackCard, BattleCard* TargetCard, int32_t TargetCount)
{
    brask::Ref<BattleCard> target = TargetCard;
    AddPendingDamage(this, AttackCard, TargetCard, ElementWins(AttackCard, TargetCard),
                     target->m_CardInfo->AttackedCritical, Stat::ATK, TargetCount, true, true, Modifier::ForwardShot,
                     brask::Ref<BattleCard>(AttackCard)->m_CardInfo.Get(), target->m_CardInfo.Get());
}

// The roles turn round: TargetCard deals and StealCard receives. TargetCount is stored on the
// dealer but does not divide the power, and TargetIndex finds this target's roll in the stealer's
// list.
void BattleCard::SetDamageByAttack(BattleCard* StealCard, BattleCard* TargetCard, int32_t TargetCount,
                                   int32_t TargetIndex)
{
    brask::Ref<BattleCard> acting = StealCard;
    AddPendingDamage(acting.Get(), TargetCard, StealCard, ElementWins(TargetCard, this),
                     acting->IsCriticaled(TargetIndex), Stat::ATK, TargetCount, false, false, Modifier::Counter,
                     brask::Ref<BattleCard>(TargetCard)->m_CardInfo.Get(), acting->m_CardInfo.Get());
}

// The counter made with the STEAL stat; roles, critical lookup and the 70 % rate are those of
// SetDamageByAttack.
void BattleCard::SetDamageBySteal(BattleCard* StealCard, BattleCard* TargetCard, int32_t TargetCount,
                                  int32_t TargetIndex)
{
    brask::Ref<BattleCard> acting = StealCard;
    AddPendingDamage(acting.Get(), TargetCard, StealCard, ElementWins(TargetCard, this),
                     acting->IsCriticaled(TargetIndex), Stat::STEAL, TargetCount, false, false, Modifier::Counter,
                     brask::Ref<BattleCard>(TargetCard)->m_CardInfo.Get(), acting->m_CardInfo.Get());
}

// ---- The steal

void BattleCard::AutoPlayStealBtnClick()
{
    Log("AutoPlayStealBtnClick");
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->m_bGreat = false;
    if (CommandPanelManager* commands = CommandPanelManager::get_Instance())
        commands->HideCommand();
    m_CardInfo->ActionStatus = ACTIONSTATUS::STEAL;
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->m_AttackCard = this;
    // The leader is null when the target list is empty; ExecuteSteal looks it up again and handles
    // that case itself.
    battlePanel->m_TargetCard =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->GetTargetListLeaderCard();
    ExecuteSteal();
}

void BattleCard::ExecuteSteal()
{
    Card* X = m_CardInfo.Get();
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    TargetViews targets;
    Targets(targets);
    const int32_t n = static_cast<int32_t>(targets.size());
    // 1.
    Fire(X, eSKCONDITION::SK_Con_Steal, true);
    // The passives are created before the counter is weighed and before any damage is worked out,
    // so what they change can count in both.
    CreateAboutAttackPassiveSkill();
    Fire(X, eSKCONDITION::SK_Con_AtAction, false);
    // 2. The acting card's counter chance is weighed against the leader's. Without targets there is
    // no leader to weigh against: no counter, and the clash below deals nothing.
    BattleCard* leader = panel->GetTargetListLeaderCard();
    if (leader != nullptr)
        engine->SetCounter(leader, this, false);
    else
    {
        engine->set_CounterAttack(false);
        engine->CounterByStealForLineMove = false;
    }
    if (engine->get_CounterAttack())
    {
        // 3. The stealer wins outright: the duel plays, without damage here or points.
        brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowSpecialCounterAttack(false);
        // No pending damage is set on this path, but the end of the action in step 9 still runs.
        engine->CounterByStealForLineMove = true;
    }
    else
    {
        // 4, 5.
        X->set_InflictDamage(0);
        // Both sides roll here, before the loop: the targets' flags serve the steal damage, and
        // this card's list serves the counters.
        SetCreateCritical(true);
        int32_t total = 0;
        bool ownLogged = false;
        bool theirLogged = false;
        for (int32_t j = 0; j < n; ++j)
        {
            BattleCard* t = targets[static_cast<size_t>(j)].Get();
            Card* tc = t->m_CardInfo.Get();
            Fire(tc, eSKCONDITION::SK_Con_AttackedBySteal, false);
            // The steal is split over all n targets, so a power of 300 against three is 100 each
            // before the damage formula.
            t->SetStealDamage(this, t, n);
            // Each side's element bonus is logged at most once per clash, however many pairs win
            // it.
            if (!ownLogged && ElementWins(this, t))
            {
                brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                    ->CreateLog(nullptr, m_Owner.Get(), eBATTLELOG::LOG_ElementBonus, 0, 0, 0);
                ownLogged = true;
            }
            if (!theirLogged && ElementWins(t, this))
            {
                brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                    ->CreateLog(nullptr, t->m_Owner.Get(), eBATTLELOG::LOG_ElementBonus, 0, 0, 0);
                theirLogged = true;
            }
            // Each target strikes back with its full ATK at the counter's rate, so facing more
            // targets means taking more damage. The index j must be the target's place in the
            // list, as it was when the criticals were rolled.
            SetDamageByAttack(this, t, 1, j);
            tc->set_InflictDamage(m_Damage);
            X->set_InflictDamage(X->get_InflictDamage() + t->m_Damage);
            total += t->m_Damage;
        }

        // 6. Who falls.
        const float taken = static_cast<float>(m_Damage);
        // Both totals are pending damage only; no HP has changed yet, so the outcome is judged on
        // who would fall.
        float dealt = 0.0f;
        BattleCard* last = nullptr;
        for (const brask::Ref<BattleCard>& t : targets)
        {
            dealt += static_cast<float>(t->m_Damage);
            // After the loop this holds the last target in list order that would fall, or null
            // when all of them stand.
            if (t->IsWillDie())
                last = t.Get();
        }
        bool decided = false;
        bool success = false;
        BattleCard* shown = nullptr;
        for (const brask::Ref<BattleCard>& t : targets)
        {
            if (decided)
                break;
            if (IsWillDie() && t->IsWillDie())
            {
                // When both would fall, the greater total wins and a tie goes to the stealer: 300
                // dealt against 250 taken saves the stealer, 200 against 250 saves the target
                // instead.
                if (dealt >= taken)
                {
                    engine->CounterByAttackSteal = false;
                    SetMinimumHPFromGreat();
                    success = true;
                    shown = t.Get();
                }
                else
                {
                    engine->CounterByAttackSteal = true;
                    t->SetMinimumHPFromGreat();
                    success = false;
                }
                // The first pair that would fall together settles the clash, and the loop stops
                // there.
                decided = true;
            }
            else if (t.Get() == last)
            {
                // One falling target is enough for the steal to succeed, even if others stay up.
                // If no target falls but the stealer does, the branch below makes it a counter.
                success = true;
                shown = t.Get();
            }
            else if (last == nullptr && IsWillDie())
                engine->CounterByAttackSteal = true;
        }

        // 7. The cut-in.
        brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->m_bGreat = decided;
        brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
        // The counter is tested first, so it takes the cut-in even where success is set. When
        // neither holds, the clash is shown as a normal attack and the ball's owner is left alone.
        if (engine->CounterByAttackSteal)
            battlePanel->ShowSpeicalCounterByAttackSteal();
        else if (success)
        {
            engine->DefenseSuccess = true;
            battlePanel->ShowSpecialAttackDefense(shown);
            brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
                ->CreateTimingPassiveSkill(X, eSKCONDITION::SK_Con_SuccessAttack);
            BattleCard* holder = engine->get_AttackCard();
            engine->SetBallOwner(holder);
            brask::Ref<BattleCard>(holder)->EnableBallOwnAnim(false);
        }
        else
        {
            battlePanel->ShowNormalAttack(nullptr);
            brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
        }
        // 8.
        X->set_Point(BattlePlayManager::GetStealPoint(total));
    }
    // 9. The end of the action.
    X->MustInitIncATKByPass = true;
    X->IncATKBySkillPass = false;
    // The call reads the engine's two counter flags, so it has to come after the outcome above is
    // settled.
    InitLinePushCard(false, brask::Ref<User>(m_Owner.Get())->m_CurrentPosition, false);
    X->ActionStatus = ACTIONSTATUS::NONE;
    X->RevisionATB();
    UpdateATB();
    X->StealCounterAtFWLine = false;
    BaseCommandClickEnd();
}

// ---- Saving a card, applying damage

void BattleCard::SetMinimumHPFromGreat()
{
    // Saves a card by setting its pending damage to just under its HP. With 57.4 HP the damage
    // becomes 57 and the 0.4 left is enough. With 60 of 100 HP, the HP is lifted to 60.001, so
    // 0.001 remains after the damage.
    Card* card = m_CardInfo.Get();
    const float h = card->get_HP();
    const float m = static_cast<float>(card->get_MaxHP());
    // 1.
    set_Damage(static_cast<int32_t>(h));
    // 2. A fraction left over keeps the card up.
    if (h - static_cast<float>(m_Damage) > 0.0001f)
        return;
    // At 100 of 100 HP, raising the HP would pass the maximum, so the damage is lowered to 99
    // instead and 1 HP remains.
    if (m - h < 1.0f && m - static_cast<float>(m_Damage) <= 0.0001f)
        // 3. Within 1 of its maximum: it keeps 1 HP.
        set_Damage(static_cast<int32_t>(h) - 1);
    else if (m - h >= 1.0f)
        // 4. It keeps 0.001 HP, shown as 1.
        card->set_HP(static_cast<float>(m_Damage) + 0.001f);
}

void BattleCard::DecreaseHPByDamage()
{
    Card* card = m_CardInfo.Get();
    // The amount is copied because the pending value is cleared below, while the HP display still
    // needs the number.
    const int32_t damage = m_Damage;
    card->set_HP(card->get_HP() - static_cast<float>(damage));
    UpdateHP(damage, true, KeptDelegate("EndActionDecrease"));
    // AddPendingDamage adds to whatever is here, so without this reset the next clash would start
    // with the old damage.
    set_Damage(0);
}

void BattleCard::EndActionDecrease()
{
    Card* card = m_CardInfo.Get();
    // 1. HP regained from the damage dealt, at most half the maximum.
    const float regain = std::min(card->get_RecoverHPByDamage() * static_cast<float>(card->get_InflictDamage()),
                                  static_cast<float>(card->get_MaxHP()) * c_fMaxRecoveryHPBySkill);
    // With a rate of 0.25 and 400 dealt, 100 HP come back; with a maximum of 150 the cap makes it
    // 75. The label then rounds up, so a card left with 0.001 HP shows 1, not 0.
    card->set_HP(card->get_HP() + regain);
    // 2.
    if (m_LabelHP.Get() != nullptr)
        m_LabelHP->set_text(
            brask::String::New(std::to_string(static_cast<int32_t>(std::ceil(card->get_HP()))).c_str()));
    // 3.
    if (regain > 0.0f)
    {
        // The effect shows the whole part only, so a gain of 12.8 appears as 12 although all of it
        // was added.
        CreateSkillEffectHP(eSKEFFECT::SK_Eff_RecoveryHPByDamage, static_cast<float>(static_cast<int32_t>(regain)),
                            m_ParentSkillEffectHP.Get());
        SetShowReceiveSkillEffect();
    }
    // 4, 5.
    UpdateIncHP();
    // The damage dealt has now been paid out as HP. Left standing, it would be paid again the next
    // time this card's own damage is applied.
    card->set_InflictDamage(0);
    card->TargetCount = 0;
    card->Critical = false;
    card->set_CriticalAtk(0.0f);
    card->AttackedCritical = false;
    // 6.
    UpdateSkillEffectIcon();
    if (m_bIsGK)
        SetHPRedFlash();
}

// ---- The line push

void BattleCard::InitLinePushCard(bool bAgainLinePush, eBATTLEPLAY_POSITION eBattlePosition, bool bPass)
{
    // 1. The push goes on off the forward line, and only the line-push card has one to end.
    if ((bAgainLinePush && eBattlePosition != eBATTLEPLAY_POSITION::POS_FW) || !m_LinePush)
        return;
    // 2.
    Card* card = m_CardInfo.Get();
    // The card leaves the action order and loses its status and flag together, so that the three
    // agree. A call that returned above has changed none of them.
    brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->m_ActionOrderList->Remove(card);
    card->ClearStatus(CARDSTATUS::LINEPUSH);
    set_LinePush(false);
    // 3.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // The flag is raised only when the line action ended without a pass and without either kind of
    // counter; otherwise it keeps its value.
    if (!bPass && !engine->get_CounterAttack() && !engine->CounterByAttackSteal)
        PassAfterLineAction = true;
    // 4.
    m_bCardUp = false;
}
} // namespace game
