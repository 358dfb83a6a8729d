/*
 * Plays a computer-controlled card's turn by calling the card's own button handlers. StartBattleAI
 * records the acting card, a coroutine prepares the panels after a delay, and StartAttack then
 * walks a chain of rules in which the first to return true has acted. The classes by character
 * type replace single rules or the whole chain, while ball side, line and targets are read from
 * the battle and card managers. BattleAIManager puts these players on the card views, choosing the
 * class from the card's character type, and hands them their two sides, which the rules need
 * before a turn starts.
 */
#include "game/match/BattleAI.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "game/core/UIValues.h"      // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // TutorialService
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"

namespace game
{
// RenewAI also calls this directly on a component it keeps, so it has to stay fit to run more than
// once.
void BattleAI::Awake()
{
    m_AttackPercent = 80;
    m_AttackHPRate1 = 60;
    m_AttackHPRate2 = 20;
}

// Reports the end of the turn through the callback given to SetParam; with no callback nothing
// happens. SetUpAI passes CompleteThroughManager, which leads to BattleAIManager.
void BattleAI::CompleteAI()
{
    if (FuncComplete != nullptr)
        FuncComplete(this);
}

// Both sides are needed before StartAttack runs: the rules compare BallSide with AIPlayer and find
// the opposing goalkeeper through RivalAIPlayer.
void BattleAI::SetParam(FuncCompleteDelegate Complete, User* _AIPlayer, User* _RivalPlayer)
{
    FuncComplete = Complete;
    AIPlayer = _AIPlayer;
    RivalAIPlayer = _RivalPlayer;
}

// Compares the average HP rate of the owner's cards, as a percentage, with the threshold. A null
// entry adds nothing but still counts in the divisor: rates 0.6 and 0.3 beside one null entry give
// 0.9 / 3, or 30 percent. A missing owner or list gives false, and so does an empty list, which
// keeps the division from a zero count.
bool BattleAI::IsLowHPAllCards(BattleCard* _BattleCard)
{
    if (_BattleCard == nullptr || _BattleCard->m_Owner == nullptr || _BattleCard->m_Owner->m_CardList == nullptr)
        return false;
    User* side = _BattleCard->m_Owner.Get();
    const int32_t count = side->m_CardList->get_Count();
    if (count == 0)
        return false;
    float total = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        if (Card* card = side->m_CardList->get_Item(i))
            total += card->get_HPRate();
    return total / static_cast<float>(count) * 100.0f < c_fLowHPAllCardsPercent;
}

// Gives null when no card holds the ball. That never equals a set AIPlayer, so the rules then act
// as they do when the other side has it.
User* BattleAI::BallSide()
{
    BattleCard* holder = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard();
    return holder != nullptr ? holder->m_Owner.Get() : nullptr;
}

int32_t BattleAI::TargetCount()
{
    return CardPanelManager::get_Instance()->m_TargetObjectList->get_Count();
}

namespace
{
// The smallest value of the targets' cards, from `start`.
template <class Value> float LowestOfTargets(float start, Value value)
{
    // The start value is both the ceiling and the answer when no target has a card:
    // LowestTargetHPRate then gives 1.0 and LowestTargetHP gives 10000.
    float lowest = start;
    for (KestoEngine::GameObject* object : *CardPanelManager::get_Instance()->m_TargetObjectList)
    {
        BattleCard* view = object != nullptr ? object->GetComponent<BattleCard>() : nullptr;
        if (view != nullptr && view->m_CardInfo != nullptr)
            lowest = std::min(lowest, value(view->m_CardInfo.Get()));
    }
    return lowest;
}
} // namespace

float BattleAI::LowestTargetHPRate()
{
    return LowestOfTargets(1.0f, [](Card* card) { return card->get_HPRate(); });
}

float BattleAI::LowestTargetHP()
{
    return LowestOfTargets(10000.0f, [](Card* card) { return card->get_HP(); });
}

// Holds the skill back when a target is already below 35 percent or when there are more than two
// targets. With two targets, the lowest at 0.5, an own rate of 0.7 is just enough.
bool BattleAI_BAL::IsVaildSkillAIType()
{
    if (LowestTargetHPRate() < 0.35f || TargetCount() > 2)
        return false;
    return m_ActionCard->m_CardInfo->get_HPRate() >= 0.7f;
}

// Without targets the lowest rate is 1.0, so the skill is allowed.
bool BattleAI_PHY::IsVaildSkillAIType()
{
    return LowestTargetHPRate() >= 0.35f;
}

// Holds back just one kind of skill: an active one with the condition SK_Con_Act_Valid and the
// effect SK_Eff_IncRateHP, which waits until IsLowHPAllCards is true. Everything else passes, even
// a card with no active skill.
bool BattleAI::IsValidSkillIncHP()
{
    Skill* skill = RawOf(m_ActionCard->m_CardInfo->data)->get_ActiveSkill();
    if (skill == nullptr || skill->get_Sk_Type() != eSkType::active ||
        !skill->HasConditionOfKind(eSKCONDITION::SK_Con_Act_Valid))
        return true;
    return !BattleSkillManager::RowHasEffect(skill, eSKEFFECT::SK_Eff_IncRateHP) || IsLowHPAllCards(m_ActionCard.Get());
}

// Gives the limit that ExecuteSkillAI's draw must stay below. Without a long pass, level 1 counts
// as zero steps and gives 0, so the skill is not chosen; with one, level 1 counts as much as level
// 2 does without. The bonus for full vorns applies from level 2 up, and the cast cuts off any
// fraction.
int32_t BattleAI::SkillUseLimit(int32_t lv, bool longPass, bool maxVorns)
{
    float p = static_cast<float>(longPass ? lv : lv - 1) * c_fSkillPercentPerLevel / 100.0f;
    if (lv >= 2 && maxVorns)
        p += c_fIncRateByMaxVorns;
    return static_cast<int32_t>(p * 100.0f);
}

bool BattleAI::IsMaxVorns(BattleCard* AICard)
{
    return AICard != nullptr && AICard->m_Owner != nullptr && AICard->m_Owner->get_BattleVorns() >= c_nMaxVorns;
}

// ---- The start of a computer turn

void BattleAI::StartBattleAI(BattleCard* ActionCard)
{
    // From now on the panel's buttons ignore the user.
    if (CommandPanelManager* commands = CommandPanelManager::get_Instance())
        commands->CommandClick = true;
    StartCoroutine(StartAI(ActionCard));
}

brask::Enumerator BattleAI::StartAI(BattleCard* ActionCard)
{
    // This is a plain function that returns a coroutine, not a coroutine itself, so both cards are
    // set as soon as it is called, before the first step of BaseStartAI reads them.
    CardPanelManager::get_Instance()->m_BattleActionCard = ActionCard;
    m_ActionCard = ActionCard;
    // The base steps are the whole turn: started in place of a coroutine waiting on them, the turn
    // keeps one coroutine (and its frame) instead of two.
    return BaseStartAI();
}

brask::Enumerator BattleAI::BaseStartAI()
{
    co_yield nullptr;
    co_yield KeptWait(c_fBaseDelay);
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // Looked up after the waits, so it reflects the target list as it stands now, not as it was
    // when the turn began.
    BattleCard* leader = panel->GetTargetListLeaderCard();
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->m_AttackCard = m_ActionCard.Get();
    battlePanel->m_TargetCard = leader;
    panel->MoveEnemyTargetCard(m_ActionCard.Get(), nullptr);
    panel->ShowCollaborationDefense();
    // StartAttack is reached by its text name, which must match the one in BattleAI::Register; the
    // classes by character type do not register it themselves.
    Invoke(uivalues::KeptName("StartAttack"), c_fStartAttackDelay);
}

// ---- Situation terms and commands

namespace
{
// The computer player's fixed log lines, each made once.
void Log(const char* line)
{
    KestoEngine::Debug::Log(uivalues::KeptName(line));
}

// A chance of p percent: a draw of the engine's stream from 0 to 99 below p.
bool Chance(int32_t p)
{
    return SkillChanceRoll(100, p);
}

Card* KeeperOf(User* side)
{
    return brask::Ref<User>(side)->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
}

eBATTLEPLAY_POSITION LineOf(User* side)
{
    return brask::Ref<User>(side)->m_CurrentPosition;
}

User* EnemyOf(User* side)
{
    return brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetEnemyUser(side);
}

Skill* ActiveSkillOf(Card* card)
{
    return RawOf(card->data)->get_ActiveSkill();
}
} // namespace

// Usable once StartAI has set m_ActionCard; the same holds for OwnSide and the button methods
// below.
Card* BattleAI::OwnCard()
{
    return brask::Ref<BattleCard>(m_ActionCard.Get())->m_CardInfo.Get();
}

User* BattleAI::OwnSide()
{
    return brask::Ref<BattleCard>(m_ActionCard.Get())->m_Owner.Get();
}

bool BattleAI::IsOwnType(int32_t type)
{
    Character* row = CharInfoOf(OwnCard()->data);
    return row != nullptr && static_cast<int32_t>(row->get_Ch_Type()) == type;
}

// The active skill is handed on without a null test, so ExecuteSkillAI and GKTargetShootAI make
// sure that there is one before calling.
bool BattleAI::IsSkillUsable()
{
    BattleCard* view = m_ActionCard.Get();
    if (!view->IsValidSkillVorns() || !OwnCard()->IsValidSkillATB())
        return false;
    return brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
        ->IsValidActiveCondition(ActiveSkillOf(OwnCard()), view);
}

void BattleAI::Attack()
{
    m_ActionCard->AttackBtnClick();
}
void BattleAI::Pass()
{
    m_ActionCard->PassBtnClick();
}
void BattleAI::Shoot()
{
    m_ActionCard->ShootBtnClick();
}
void BattleAI::Steal()
{
    m_ActionCard->StealBtnClick();
}
void BattleAI::Block()
{
    m_ActionCard->BlockBtnClick();
}
void BattleAI::UseSkill()
{
    m_ActionCard->SkillBtnClick();
}
void BattleAI::Wait()
{
    m_ActionCard->SetInvalidDEF(true);
    m_ActionCard->WaitBtnClick(true, true);
}

// ---- The base rules

bool BattleAI::BattleBaseAI()
{
    struct Rule
    {
        const char* name;
        bool (BattleAI::*rule)();
    };
    // The order is the priority. ExceptionWaitAI and ExceptionNoTargetAI between them take each
    // case without targets, so ExecuteSkillAI is reached from this table with at least one. The
    // goalkeeper rule stands last, which lets a goalkeeper try its skill first.
    static constexpr Rule c_Rules[] = {
        {"PrevBattleBaseAI", &BattleAI::PrevBattleBaseAI}, {"ExceptionTutorialAI", &BattleAI::ExceptionTutorialAI},
        {"ExceptionWaitAI", &BattleAI::ExceptionWaitAI},   {"ExceptionNoTargetAI", &BattleAI::ExceptionNoTargetAI},
        {"ExecuteSkillAI", &BattleAI::ExecuteSkillAI},     {"ExceptionGKAI", &BattleAI::ExceptionGKAI},
    };
    for (const Rule& rule : c_Rules)
        if ((this->*rule.rule)())
        {
            Log(rule.name);
            return true;
        }
    return false;
}

// Early rules for the side holding the ball, passed over during a tutorial. True means that a
// button was pressed; false lets the table go on to its next rule.
bool BattleAI::PrevBattleBaseAI()
{
    User* own = OwnSide();
    if (TutorialService::Current().IsProgressTutorial() || BallSide() != own)
        return false;
    Card* keeper = KeeperOf(EnemyOf(own));
    BattleCard* view = m_ActionCard.Get();
    // The goalkeeper rule normally comes last in the table. A card with m_LinePush gets it here,
    // ahead of the shooting rules.
    if (view->m_LinePush && ExceptionGKAI())
        return true;
    const int32_t n = TargetCount();
    if (LineOf(own) == eBATTLEPLAY_POSITION::POS_FW)
    {
        // A goalkeeper counts as down when dead, blacked out or at 5 percent HP or less. A null
        // one does not, so this shot is then not taken.
        const bool keeperDown =
            keeper != nullptr && (keeper->IsDie() || keeper->IsBlackOut() || keeper->get_HPRate() <= 0.05f);
        if (n <= 2 && keeperDown && PrevBattleBaseAIShoot())
        {
            CompleteAI();
            return true;
        }
        if (n == 1 && (IsOwnType(static_cast<int32_t>(eChType::BAL)) || IsOwnType(static_cast<int32_t>(eChType::SPD))))
        {
            GKTargetShootAI();
            CompleteAI();
            return true;
        }
    }
    Card* card = OwnCard();
    if (card->IncATKByPass > 0)
    {
        // IncATKBySkillPass picks which of two received-ball rules runs. The classes by character
        // type replace one or both of them, and a false result still leaves the line-push rule to
        // try.
        const bool acted = card->IncATKBySkillPass ? PrevSkillReceiveBallBattleBaseAI() : PrevReceiveBallBattleBaseAI();
        if (acted)
        {
            CompleteAI();
            return true;
        }
    }
    if (view->m_LinePush && LinePushBattleBaseAI())
    {
        CompleteAI();
        return true;
    }
    return false;
}

// From the first to the last of these tutorial steps, both included, the one named card steals
// whatever its HP or targets. Other cards and steps fall through to the normal rules.
bool BattleAI::ExceptionTutorialAI()
{
    TutorialService& tutorial = TutorialService::Current();
    if (!tutorial.IsProgressTutorial() || RawOf(OwnCard()->data)->get_ID() != c_nTutorialStealCard)
        return false;
    const int32_t step = tutorial.get_NormalCurrentStep();
    if (step < c_nTutorialStealFirstStep || step > c_nTutorialStealLastStep)
        return false;
    Steal();
    return true;
}

bool BattleAI::ExceptionWaitAI()
{
    if (BallSide() == AIPlayer.Get() || TargetCount() != 0)
        return false;
    Wait();
    return true;
}

bool BattleAI::ExceptionNoTargetAI()
{
    if (BallSide() != AIPlayer.Get() || TargetCount() != 0)
        return false;
    Attack();
    return true;
}

bool BattleAI::ExecuteSkillAI()
{
    Card* card = OwnCard();
    Skill* active = ActiveSkillOf(card);
    if (!IsVaildSkillAIType() || active == nullptr)
        return false;
    // Worked out before the draw but tested after it, so a card that cannot use its skill still
    // takes a number from the random stream. Returning early here would shift the draws that
    // follow.
    const bool ready = IsSkillUsable();
    const int32_t lv = card->GetSpecializeSkillLv(0);
    const bool longPass = brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
                              ->IsHaveConditionSkill(active, eSKCONDITION::SK_Con_ActiveLongPass);
    // A limit of 0 or 1 never succeeds, because the lowest draw is 1, and a limit of 100 or more
    // never fails the draw. A limit of 50 accepts 1 to 49, which is 49 of 99 values.
    const int32_t limit = SkillUseLimit(lv, longPass, IsMaxVorns(m_ActionCard.Get()));
    // Util.IsSuccessProbabilityMinMax(1, 100, limit): a draw from 1 to 99 below the limit.
    if (KestoEngine::Random::Range(1, 100) >= limit)
        return false;
    if (!IsValidSkillIncHP() || !ready)
        return false;
    UseSkill();
    return true;
}

// Either flag is enough, the view's or the card's. A goalkeeper then always acts here: it passes
// when its side has the ball and blocks when not.
bool BattleAI::ExceptionGKAI()
{
    if (!m_ActionCard->m_bIsGK && !OwnCard()->IsGK)
        return false;
    if (BallSide() == AIPlayer.Get())
        Pass();
    else
        Block();
    return true;
}

// Leaves out the level-based draw of ExecuteSkillAI: a usable active skill is used for certain,
// and otherwise a plain shot follows.
void BattleAI::GKTargetShootAI()
{
    if (ActiveSkillOf(OwnCard()) != nullptr && IsSkillUsable())
        UseSkill();
    else
        Shoot();
}

bool BattleAI::BattleBaseShootAI1()
{
    if (BallSide() != AIPlayer.Get() || LineOf(AIPlayer.Get()) != eBATTLEPLAY_POSITION::POS_FW)
        return false;
    brask::Ref<Card> keeper = KeeperOf(RivalAIPlayer.Get());
    const int32_t n = TargetCount();
    if (n <= 1 || keeper->get_HP() <= 0.0f)
    {
        Shoot();
        return true;
    }
    const int32_t keeperHP = static_cast<int32_t>(keeper->get_HP() + keeper->get_HP());
    // The bar is twice the goalkeeper's HP for each target. With 500 HP and two targets it is 2 *
    // 1000 = 2000, so an ATK above 2000 shoots, and then in 90 of 100 draws.
    if (OwnCard()->get_ATK() > n * keeperHP && Chance(90))
    {
        Shoot();
        return true;
    }
    return false;
}

bool BattleAI::ExceptionAttackSteal()
{
    if (TargetCount() != 0)
        return false;
    if (BallSide() == AIPlayer.Get())
        Attack();
    else
        Steal();
    return true;
}

bool BattleAI::BattleBaseAttackAI()
{
    // When this search finds no card, the method attacks whatever the HP rates are; passing is
    // only weighed when it finds one.
    if (CardPanelManager::get_Instance()->GetHighestATBCard(BallSide(), m_ActionCard.Get()) == nullptr)
    {
        Attack();
        return true;
    }
    const float r = LowestTargetHPRate();
    const int32_t n = TargetCount();
    const float own = OwnCard()->get_HPRate();
    // Against a single target at 0.9, an own rate of 0.95 attacks, 0.85 attacks on an 80 percent
    // draw and 0.75 passes. A target at 0.2 or less is attacked whatever the own rate. With two or
    // more targets each branch ends in a pass.
    if (n == 1 && (own >= r || r <= 0.2f))
        Attack();
    else if (own < 0.8f)
        Pass();
    else if (n == 1 && Chance(80))
        Attack();
    else
        Pass();
    return true;
}

bool BattleAI::BattleBaseStealAI()
{
    const float r = LowestTargetHPRate();
    const float h = LowestTargetHP();
    const int32_t n = TargetCount();
    Card* card = OwnCard();
    // From 70 percent HP up the number of targets does not matter. Below that, a card at 0.5 with
    // 400 HP steals from a single target with 300 HP, but blocks against two.
    if (card->get_HPRate() >= 0.7f || (n == 1 && (card->get_HP() > h || r <= 0.3f)))
        Steal();
    else
        Block();
    return true;
}

bool BattleAI::PrevBattleBaseAIShoot()
{
    Shoot();
    return true;
}

// Runs for a ball received by a skill pass. The card with the side's highest ATK shoots from the
// forward line; in midfield a valid middle shot is tried as a skill before a plain attack is
// weighed. Returning false leaves the choice to later rules.
bool BattleAI::PrevSkillReceiveBallBattleBaseAI()
{
    if (BallSide() != AIPlayer.Get())
        return false;
    User* own = OwnSide();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    if (panel->GetHighestATKCard(own, nullptr) == OwnCard() && LineOf(own) == eBATTLEPLAY_POSITION::POS_FW)
    {
        Shoot();
        return true;
    }
    if (LineOf(own) != eBATTLEPLAY_POSITION::POS_MF)
        return false;
    if (m_ActionCard->IsValidMiddleShootSkill() && ExecuteSkillAI())
        return true;
    const int32_t n = TargetCount();
    if (n > 0)
    {
        Card* weakest = panel->GetLowHPTargetCard();
        // The weakest target's HP is scaled by the number of targets and a margin of 1.2: 500 HP
        // and two targets make 1200, so an ATK of 1300 attacks and 1100 does not. With no targets
        // these tests are skipped and the attack follows.
        if (weakest == nullptr || OwnCard()->get_HPRate() < 0.7f ||
            weakest->get_HP() * static_cast<float>(n) * 1.2f > static_cast<float>(OwnCard()->get_ATK()))
            return false;
    }
    Attack();
    return true;
}

// In the forward line only a goalkeeper below 8 percent HP brings a shot. In midfield only a valid
// middle shot is tried, and it still has to pass the draw in ExecuteSkillAI.
bool BattleAI::PrevReceiveBallBattleBaseAI()
{
    if (LineOf(OwnSide()) == eBATTLEPLAY_POSITION::POS_FW)
    {
        Card* keeper = KeeperOf(RivalAIPlayer.Get());
        if (keeper == nullptr || keeper->get_HPRate() >= 0.08f)
            return false;
        Shoot();
        return true;
    }
    if (LineOf(AIPlayer.Get()) != eBATTLEPLAY_POSITION::POS_MF || BallSide() != OwnSide())
        return false;
    return m_ActionCard->IsValidMiddleShootSkill() && ExecuteSkillAI();
}

// The base rules have nothing for a line push; BattleAI_BAL and BattleAI_SPD supply their own.
bool BattleAI::LinePushBattleBaseAI()
{
    return false;
}

bool BattleAI::AttackWeakTargetAI()
{
    Card* weakest = CardPanelManager::get_Instance()->GetLowHPTargetCard();
    if (weakest == nullptr)
        return false;
    Card* card = OwnCard();
    // Both HP rate and strength must suffice. Against a weakest target at rate 0.8 with 1000 HP,
    // the card needs a rate of about 0.56 and an ATK of about 1300.
    if (card->get_HPRate() < weakest->get_HPRate() * 0.7f ||
        static_cast<float>(card->get_ATK()) < weakest->get_HP() * 1.3f)
        return false;
    Attack();
    return true;
}

bool BattleAI::ReceiveBallOrAttackWeakTargetAI()
{
    // The class name in the call is needed: BattleAI_INT and BattleAI_PHY override this rule by
    // calling the present method, so an unqualified call would come back here without end.
    if (BattleAI::PrevReceiveBallBattleBaseAI())
        return true;
    if (BallSide() != AIPlayer.Get() || LineOf(AIPlayer.Get()) == eBATTLEPLAY_POSITION::POS_FW)
        return false;
    return AttackWeakTargetAI();
}

// Presses nothing itself. True sends the caller to its attack rules, false to its steal rules.
bool BattleAI::AttackORStealAI()
{
    Log("AttackORStealAI");
    return BallSide() == AIPlayer.Get();
}

void BattleAI::StartAttack()
{
    // Evaluation stops at the first rule that returns true, so a rule must return true exactly
    // when it has pressed a button; a false after a press would let a second action follow. The
    // two rules inside the branch always press one.
    if (!BattleBaseAI() && !BattleBaseShootAI1() && !ExceptionAttackSteal())
    {
        if (AttackORStealAI())
            BattleBaseAttackAI();
        else
            BattleBaseStealAI();
    }
    CompleteAI();
}

// ---- The classes by character type

void BattleAI_ABI::StartAttack()
{
    if (BattleBaseAI())
    {
        // pressed
    }
    else if (BattleBaseShootAI1())
        Log("BattleBaseShootAI1");
    else if (!PassAI2() && !ExceptionAttackSteal())
    {
        if (AttackORStealAI())
            BattleBaseAttackAI();
        else
            BattleBaseStealAI();
    }
    CompleteAI();
}

// With the ball this always passes, so a turn that gets past the shooting rule ends in a pass for
// this class.
bool BattleAI_ABI::PassAI2()
{
    if (BallSide() != AIPlayer.Get())
        return false;
    Pass();
    return true;
}

bool BattleAI_ABI::PrevSkillReceiveBallBattleBaseAI()
{
    Card* speed = CardPanelManager::get_Instance()->GetFindTypeCard(m_ActionCard.Get(), eChType::SPD);
    if (speed == nullptr)
        return BattleAI::PrevSkillReceiveBallBattleBaseAI();
    // Once an SPD card is found the base rule is out of play: the skill is tried if that card is
    // alive, and a pass follows if the skill is not used.
    if (!speed->IsDie() && ExecuteSkillAI())
        return true;
    Pass();
    return true;
}

void BattleAI_BAL::StartAttack()
{
    if (!BattleBaseAI() && !BattleBaseShootAI1() && !ExceptionAttackSteal())
    {
        if (AttackORStealAI())
        {
            // AttackAI has the first say; the base attack rule decides only when it declines, so
            // one action is pressed.
            if (!AttackAI())
                BattleBaseAttackAI();
        }
        else
            BattleBaseStealAI();
    }
    CompleteAI();
}

bool BattleAI_BAL::AttackAI()
{
    const int32_t n = TargetCount();
    // The draw comes first and is taken even with several targets. A single target can get two
    // draws: if the first fails and the own rate is at least 0.7, the second brings the chance of
    // attacking here to 0.8 + 0.2 * 0.8 = 96 percent. Two targets leave only the second draw.
    if (Chance(80) && n == 1)
    {
        Attack();
        return true;
    }
    if (n > 2 || OwnCard()->get_HPRate() < 0.7f || !Chance(80))
        return false;
    Attack();
    return true;
}

bool BattleAI_BAL::PrevReceiveBallBattleBaseAI()
{
    if (BattleAI::PrevReceiveBallBattleBaseAI())
        return true;
    if (OwnCard()->get_HPRate() < 0.7f || TargetCount() > 2 || !Chance(80))
        return false;
    Attack();
    return true;
}

bool BattleAI_BAL::LinePushBattleBaseAI()
{
    User* own = OwnSide();
    // The draw is only made against a goalkeeper below 40 percent HP. If it fails, the card can
    // still attack below, on a new draw.
    if (LineOf(own) == eBATTLEPLAY_POSITION::POS_FW && brask::Ref<Card>(KeeperOf(EnemyOf(own)))->get_HPRate() < 0.4f &&
        Chance(80))
    {
        Shoot();
        return true;
    }
    if (OwnCard()->get_HPRate() < 0.8f || TargetCount() > 2 || !Chance(80))
        return false;
    Attack();
    return true;
}

bool BattleAI_INT::PrevReceiveBallBattleBaseAI()
{
    return ReceiveBallOrAttackWeakTargetAI();
}

void BattleAI_PHY::StartAttack()
{
    if (!BattleBaseAI() && !BattleBaseShootAI1() && !ExceptionAttackSteal())
    {
        if (AttackORStealAI())
        {
            if (!AttackAI())
                BattleBaseAttackAI();
        }
        else if (!StealAI())
            BattleBaseStealAI();
    }
    CompleteAI();
}

bool BattleAI_PHY::AttackAI()
{
    Card* weakest = CardPanelManager::get_Instance()->GetLowHPTargetCard();
    // A failed draw ends the rule before the target is judged, and BattleBaseAttackAI then
    // decides.
    if (weakest == nullptr || !Chance(80))
        return false;
    if (TargetCount() != 1 || weakest->get_HPRate() > 0.5f)
        return false;
    Attack();
    return true;
}

// Steals in 80 of 100 draws without looking at HP. The rest go to BattleBaseStealAI, which may
// also steal, so the total chance is at least 80 percent.
bool BattleAI_PHY::StealAI()
{
    if (!Chance(80))
        return false;
    Steal();
    return true;
}

bool BattleAI_PHY::PrevReceiveBallBattleBaseAI()
{
    return ReceiveBallOrAttackWeakTargetAI();
}

void BattleAI_SPD::StartAttack()
{
    if (!BattleBaseAI() && !ShootAI1() && !BattleBaseShootAI1() && !ShootAI2() && !ExceptionAttackSteal())
    {
        if (AttackORStealAI())
            BattleBaseAttackAI();
        else
            BattleBaseStealAI();
    }
    CompleteAI();
}

bool BattleAI_SPD::ShootAI1()
{
    if (BallSide() != AIPlayer.Get() || LineOf(AIPlayer.Get()) != eBATTLEPLAY_POSITION::POS_FW)
        return false;
    // The lowest HP rate among the targets that are goalkeepers, from 1.
    float keeperRate = 1.0f;
    for (KestoEngine::GameObject* object : *CardPanelManager::get_Instance()->m_TargetObjectList)
    {
        BattleCard* view = object != nullptr ? object->GetComponent<BattleCard>() : nullptr;
        if (view != nullptr && view->m_CardInfo != nullptr && (view->IsGK() || view->m_CardInfo->IsGK))
            keeperRate = std::min(keeperRate, view->m_CardInfo->get_HPRate());
    }
    // With no goalkeeper among the targets the rate stays at 1.0, so the skill is not tried and a
    // plain shot follows.
    if (keeperRate <= 0.6f && ExecuteSkillAI())
        return true;
    Shoot();
    return true;
}

bool BattleAI_SPD::ShootAI2()
{
    if (BallSide() != AIPlayer.Get() || LineOf(AIPlayer.Get()) != eBATTLEPLAY_POSITION::POS_FW || !Chance(50))
        return false;
    Shoot();
    return true;
}

// Always acts: when there is no active skill, or ExecuteSkillAI turns it down, the plain shot
// takes its place.
bool BattleAI_SPD::PrevBattleBaseAIShoot()
{
    if (ActiveSkillOf(OwnCard()) != nullptr && ExecuteSkillAI())
        return true;
    Shoot();
    return true;
}

bool BattleAI_SPD::PrevSkillReceiveBallBattleBaseAI()
{
    if (LineOf(OwnSide()) != eBATTLEPLAY_POSITION::POS_FW)
        return BattleAI::PrevSkillReceiveBallBattleBaseAI();
    return PrevBattleBaseAIShoot();
}

bool BattleAI_SPD::PrevReceiveBallBattleBaseAI()
{
    // Unlike the base rule, this does not look at the goalkeeper's HP: from the forward line the
    // turn ends in a skill or a shot.
    if (LineOf(OwnSide()) == eBATTLEPLAY_POSITION::POS_FW)
    {
        if (ExecuteSkillAI())
            return true;
        Shoot();
        return true;
    }
    const eBATTLEPLAY_POSITION line = LineOf(AIPlayer.Get());
    if (BallSide() != AIPlayer.Get() || line == eBATTLEPLAY_POSITION::POS_FW)
        return false;
    if (line == eBATTLEPLAY_POSITION::POS_MF && m_ActionCard->IsValidMiddleShootSkill() && ExecuteSkillAI())
        return true;
    return AttackWeakTargetAI();
}

bool BattleAI_SPD::LinePushBattleBaseAI()
{
    User* own = OwnSide();
    if (LineOf(own) != eBATTLEPLAY_POSITION::POS_FW)
        return false;
    // A goalkeeper at 40 percent HP or more ends the rule without taking a draw. Unlike the rule
    // of BattleAI_BAL, there is no attack to fall back on here.
    if (brask::Ref<Card>(KeeperOf(EnemyOf(own)))->get_HPRate() >= 0.4f || !Chance(80))
        return false;
    Shoot();
    return true;
}

namespace
{
// The computer player on the view's object, when it has one.
BattleAI* AIOn(BattleCard* view)
{
    return view != nullptr ? view->get_gameObject()->GetComponent<BattleAI>() : nullptr;
}

// Removal is immediate, so RenewAI and CreateAI can add a new player in the very next statement
// without two standing on one object. A null view, or one without a player, is left alone.
void RemoveAI(BattleCard* view)
{
    if (BattleAI* ai = AIOn(view))
        KestoEngine::Object::DestroyImmediate(ai);
}

// Finds the child by name, not by position: 0 looks for "BattleCard0". The callers count up to the
// number of children, so other children or gaps in the numbering give null, which they accept.
BattleCard* NumberedView(KestoEngine::Transform* group, int32_t i)
{
    KestoEngine::Transform* child = group->Find(uivalues::KeptName("BattleCard" + std::to_string(i)));
    return child != nullptr ? child->get_gameObject()->GetComponent<BattleCard>() : nullptr;
}

// The computer player classes by their names.
template <class T> BattleAI* AddAs(KestoEngine::GameObject* object)
{
    return object->AddComponent<T>();
}
template <class T> BraskClass* ClassOfAI()
{
    return brask::ClassOf<T>();
}
// Ties a class name to the functions that add the class and identify it, so one lookup serves both
// creating a player and checking whether an existing one still fits.
struct NamedAI
{
    const char* name;
    BattleAI* (*add)(KestoEngine::GameObject*);
    BraskClass* (*klass)();
};
template <class T> constexpr NamedAI Named(const char* name)
{
    return {name, &AddAs<T>, &ClassOfAI<T>};
}
constexpr NamedAI c_NamedAI[] = {
    Named<BattleAI_ABI>("BattleAI_ABI"), Named<BattleAI_BAL>("BattleAI_BAL"), Named<BattleAI_INT>("BattleAI_INT"),
    Named<BattleAI_PHY>("BattleAI_PHY"), Named<BattleAI_SPD>("BattleAI_SPD"),
};
// A type without a class of its own plays by the base rules.
constexpr NamedAI c_BaseAI = Named<BattleAI>("BattleAI");

// The computer player class for the view's card: "BattleAI_" and its character type's name when
// such a class exists, else the base class.
const NamedAI& AIClassFor(BattleCard* view)
{
    // Only the part after these nine characters is compared: "BattleAI_PHY" matches a type named
    // "PHY". A card without a character row gets the base class. The view must hold a card, as its
    // data is read at once.
    constexpr std::string_view kPrefix = "BattleAI_";
    Character* row = CharInfoOf(view->m_CardInfo->data);
    const char* type = row != nullptr ? EnumName(row->get_Ch_Type()) : nullptr;
    if (type != nullptr)
        for (const NamedAI& entry : c_NamedAI)
            if (std::string_view(entry.name).substr(kPrefix.size()) == type)
                return entry;
    return c_BaseAI;
}

// The manager is looked up when the turn completes, not when the callback is stored, so the call
// does nothing if there is no manager by then.
void CompleteThroughManager(BattleAI* AI)
{
    if (BattleAIManager* manager = BattleAIManager::get_Instance())
        manager->CompleteAI(AI);
}
} // namespace

void BattleAIManager::Initialize()
{
    BattleInfo* info = BattleInfo::get_Instance();
    ClearAIComponent(info->get_UserPlayer());
    ClearAIComponent(info->get_RivalPlayer());
}

void BattleAIManager::ClearAIComponent(User* player)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    KestoEngine::Transform* group = panel->GetPlayerCardsParent(player);
    if (group != nullptr)
    {
        const int32_t count = group->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            RemoveAI(NumberedView(group, i));
    }
    // The line-push view is handled apart from the loop because it may lie outside the group's
    // numbered views.
    RemoveAI(panel->GetLinePushCard(player));
}

// Always adds a component, so a player already on the view must be removed first. The view must
// hold a card, which AIClassFor reads.
void BattleAIManager::AddAI(BattleCard* view, User* player)
{
    SetUpAI(AIClassFor(view).add(view->get_gameObject()), view, player);
}

void BattleAIManager::SetUpAI(BattleAI* ai, BattleCard* view, User* player)
{
    ai->SetParam(&CompleteThroughManager, player,
                 brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetEnemyUser(player));
    view->m_BattleAI = ai;
}

// Brings both sides to the state that clearing and creating the players anew would give, but keeps
// a component whose class still fits its card.
void BattleAIManager::RenewAI(User* first, User* second)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    User* const sides[] = {first, second};
    for (User* player : sides)
    {
        KestoEngine::Transform* group = panel->GetPlayerCardsParent(player);
        const int32_t count = group != nullptr ? group->get_childCount() : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            BattleCard* view = NumberedView(group, i);
            BattleAI* ai = AIOn(view);
            // An empty view is dealt with before the class check below, which reads the card.
            if (view == nullptr || view->m_CardInfo == nullptr)
            {
                RemoveAI(view);
                continue;
            }
            // The exact class is compared: a view that had a PHY card and now holds an SPD card
            // gets a new player, since the old one would go on playing by the PHY rules.
            if (ai == nullptr || ai->GetClass() != AIClassFor(view).klass())
            {
                RemoveAI(view);
                AddAI(view, player);
                continue;
            }
            // Kept: everything a destroyed and new player would not carry over goes, and what its
            // Awake sets is set again.
            ai->StopAllCoroutines();
            ai->CancelInvoke();
            ai->m_ActionCard = nullptr;
            ai->set_enabled(true);
            ai->Awake();
            SetUpAI(ai, view, player);
        }
    }
    // A line-push view outside the views just given players has none, as after Initialize.
    for (User* player : sides)
    {
        BattleCard* push = panel->GetLinePushCard(player);
        if (push == nullptr || AIOn(push) == nullptr)
            continue;
        bool inGroups = false;
        // A match counts only if the view also holds a card. Testing inGroups in the inner loop
        // stops at the first match and keeps the other side's views from overwriting it.
        for (User* side : sides)
            if (KestoEngine::Transform* group = panel->GetPlayerCardsParent(side))
                for (int32_t i = 0, n = group->get_childCount(); i < n && !inGroups; ++i)
                    inGroups = NumberedView(group, i) == push && push->m_CardInfo != nullptr;
        if (!inGroups)
            RemoveAI(push);
    }
}

// Removes nothing beforehand, so it expects views without players, as Initialize leaves them;
// otherwise a view would receive a second one.
void BattleAIManager::CreateAI(User* player)
{
    KestoEngine::Transform* group = CardPanelManager::get_Instance()->GetPlayerCardsParent(player);
    if (group == nullptr)
        return;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = NumberedView(group, i);
        if (view != nullptr && view->m_CardInfo != nullptr)
            AddAI(view, player);
    }
}

void BattleAIManager::CreateAI(BattleCard* AIBattleCardInfo)
{
    if (AIBattleCardInfo == nullptr || AIBattleCardInfo->m_CardInfo == nullptr)
        return;
    // Clearing first lets this overload be called again for the same view, for example after its
    // card has changed.
    RemoveAI(AIBattleCardInfo);
    AddAI(AIBattleCardInfo, AIBattleCardInfo->m_Owner.Get());
}

void BattleAI::Register(brask::ClassBuilder<BattleAI>& c)
{
    using Self = BattleAI;
    c.Name("", "BattleAI")
        .Method("Awake", &Self::Awake)
        .Method("CompleteAI", &Self::CompleteAI)
        .Method("StartAttack", &Self::StartAttack)
        .Field("AIPlayer", &Self::AIPlayer)
        .Field("RivalAIPlayer", &Self::RivalAIPlayer)
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("m_AttackPercent", &Self::m_AttackPercent)
        .Field("m_AttackHPRate1", &Self::m_AttackHPRate1)
        .Field("m_AttackHPRate2", &Self::m_AttackHPRate2);
}

// #NAME turns the class name into the registered text. StartAttack is not listed here, as the
// registration in BattleAI covers it.
#define KESTO_BATTLE_AI_CLASS(NAME) \
    void NAME::Register(brask::ClassBuilder<NAME>& c) \
    { \
        c.Name("", #NAME).Method("Awake", &NAME::Awake); \
    }
KESTO_BATTLE_AI_CLASS(BattleAI_ABI)
KESTO_BATTLE_AI_CLASS(BattleAI_BAL)
KESTO_BATTLE_AI_CLASS(BattleAI_INT)
KESTO_BATTLE_AI_CLASS(BattleAI_PHY)
KESTO_BATTLE_AI_CLASS(BattleAI_SPD)
#undef KESTO_BATTLE_AI_CLASS

void BattleAIManager::Register(brask::ClassBuilder<BattleAIManager>& c)
{
    using Self = BattleAIManager;
    c.Name("", "BattleAIManager")
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start);
}
} // namespace game
