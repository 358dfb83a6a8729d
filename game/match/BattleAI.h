#pragma once
// BattleAI: the computer player of one card view. It keeps the sides it plays for and against and
// the view it decides for. Handed a turn (StartBattleAI), it locks the command panel, waits one
// frame and half a second, shows the targets as the user would see them and, 0.2 s later, decides
// (StartAttack): a fixed chain of rules, each looking at the match (who has the ball, on which line,
// the targets, hit points, Vorns, the active skill's readiness) and drawing from the engine's one
// random stream at fixed odds; the first rule that acts presses one of the view's commands. The
// five classes by character type order the rules and override some; a type without a class plays
// the base chain (the base rules, the forward shot, then attack or steal). The manager adds and
// removes the components.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class BattleCard;
class Card;
class User;
class BattleAI;

// Called with the component that finished its decision.
using FuncCompleteDelegate = void (*)(BattleAI* AI);

class BattleAI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleAI, KestoEngine::ZedaDurerurod)
public:
    // Seconds from the turn's hand-over to the target display.
    static constexpr float c_fBaseDelay = 0.5f;
    // Seconds from the target display to the decision.
    static constexpr float c_fStartAttackDelay = 0.2f;
    // Skill use chance in percent per main-skill level.
    static constexpr float c_fSkillPercentPerLevel = 25.0f;
    // Extra skill use chance with a full Vorn gauge.
    static constexpr float c_fIncRateByMaxVorns = 0.2f;
    // A side's Vorn gauge counts as full from this many Vorns.
    static constexpr int32_t c_nMaxVorns = 300;
    // A side counts as hurt while its cards' mean HP rate, in percent, is below this.
    static constexpr float c_fLowHPAllCardsPercent = 85.0f;
    // The tutorial card that steals through the match-11 steps, and those steps.
    static constexpr int32_t c_nTutorialStealCard = 90102;
    static constexpr int32_t c_nTutorialStealFirstStep = 58;
    static constexpr int32_t c_nTutorialStealLastStep = 68;

    virtual void Awake();
    // Invokes the completion callback with this component, when one is set.
    virtual void CompleteAI();
    virtual bool PrevBattleBaseAIShoot();
    virtual bool PrevSkillReceiveBallBattleBaseAI();
    virtual bool PrevReceiveBallBattleBaseAI();
    virtual bool LinePushBattleBaseAI();
    // The start of a computer turn: the view becomes the panel's acting card and this component's,
    // then one frame, 0.5 s, the target display and StartAttack 0.2 s later by name.
    virtual brask::Enumerator StartAI(BattleCard* ActionCard);
    // The decision: the base chain, the forward shot, then attack or steal; CompleteAI at the end.
    virtual void StartAttack();
    // Whether this class lets its card use the active skill now; the base always does.
    virtual bool IsVaildSkillAIType() { return true; }

    void SetParam(FuncCompleteDelegate Complete, User* _AIPlayer, User* _RivalPlayer);
    // Locks the command panel and starts StartAI.
    void StartBattleAI(BattleCard* ActionCard);

    // ---- Rules: each returns true when it pressed a command.
    // The first of PrevBattleBaseAI, ExceptionTutorialAI, ExceptionWaitAI, ExceptionNoTargetAI,
    // ExecuteSkillAI and ExceptionGKAI that acts, its name written to the debug log.
    bool BattleBaseAI();
    bool PrevBattleBaseAI();
    bool ExceptionTutorialAI();
    bool ExceptionWaitAI();
    bool ExceptionNoTargetAI();
    bool ExecuteSkillAI();
    bool ExceptionGKAI();
    bool BattleBaseShootAI1();
    bool ExceptionAttackSteal();
    bool BattleBaseAttackAI();
    bool BattleBaseStealAI();
    // Always presses: the skill when it has one and it is usable, else the shot.
    void GKTargetShootAI();

    // A healing active skill that needs the valid-active condition is used only while the own
    // side is hurt; any other skill passes.
    bool IsValidSkillIncHP();
    // The limit below which the skill draw (1 to 99) uses the active skill: 25 per main-skill level
    // above the first (per level for a long-pass skill), 20 more from level 2 with a full Vorn gauge.
    static int32_t SkillUseLimit(int32_t lv, bool longPass, bool maxVorns);

    // The mean HP rate of every card of the view's side, downed cards included, is below 85 %.
    static bool IsLowHPAllCards(BattleCard* _BattleCard);
    // The view's side holds 300 Vorns or more.
    static bool IsMaxVorns(BattleCard* AICard);

    User* get_AIPlayer() { return AIPlayer.Get(); }
    User* get_RivalAIPlayer() { return RivalAIPlayer.Get(); }
    BattleCard* get_ActionCard() { return m_ActionCard.Get(); }

protected:
    // The wait, the target display and the scheduled decision.
    brask::Enumerator BaseStartAI();
    // Situation terms of the rules, read when asked. The side of the card holding the ball, none
    // without a holder.
    static User* BallSide();
    // The number of targets of the current action.
    static int32_t TargetCount();
    // The smallest HP rate among the targets, from 1; the smallest HP, from 10000.
    static float LowestTargetHPRate();
    static float LowestTargetHP();
    Card* OwnCard();
    User* OwnSide();
    // The own view's active skill can be used now: Vorns, a full skill gauge, its conditions.
    bool IsSkillUsable();
    // Whether the own character is of that type.
    bool IsOwnType(int32_t type);
    // The end of the receiving rules of the intelligent, physical and speed classes: attack the
    // weakest target when the own HP rate reaches 0.7 of its rate and the own ATK 1.3 times its HP.
    bool AttackWeakTargetAI();
    // The receiving rule of the intelligent and physical classes: the base rule, else, with the ball
    // off the forward line, AttackWeakTargetAI.
    bool ReceiveBallOrAttackWeakTargetAI();
    // The decision's closing step writes "AttackORStealAI"; with the ball the attack rules
    // follow (true), else the steal rules.
    bool AttackORStealAI();

    // The commands, pressed on the own view.
    void Attack();
    void Pass();
    void Shoot();
    void Steal();
    void Block();
    void UseSkill();
    void Wait();

    FuncCompleteDelegate FuncComplete = nullptr;

public:
    brask::Ref<User> AIPlayer;
    brask::Ref<User> RivalAIPlayer;
    brask::Ref<BattleCard> m_ActionCard;
    // Set by Awake in every class; the rules use their own fixed numbers.
    int32_t m_AttackPercent = 0;
    int32_t m_AttackHPRate1 = 0;
    int32_t m_AttackHPRate2 = 0;
};

// The computer players by character type.
class BattleAI_ABI : public BattleAI
{
    BRASK_CLASS(BattleAI_ABI, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    // With the ball and no earlier rule acting, the card passes.
    void StartAttack() override;
    bool PassAI2();
    // After a skill pass: with a speed teammate standing, the skill or a pass; else the base rule.
    bool PrevSkillReceiveBallBattleBaseAI() override;
};
class BattleAI_BAL : public BattleAI
{
    BRASK_CLASS(BattleAI_BAL, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    void StartAttack() override;
    bool AttackAI();
    bool PrevReceiveBallBattleBaseAI() override;
    bool LinePushBattleBaseAI() override;
    // Not against a target below 35 % or more than two targets; otherwise only from 70 % HP.
    bool IsVaildSkillAIType() override;
};
// The intelligent card plays the base chain; only its receiving rule is its own.
class BattleAI_INT : public BattleAI
{
    BRASK_CLASS(BattleAI_INT, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    bool PrevReceiveBallBattleBaseAI() override;
};
class BattleAI_PHY : public BattleAI
{
    BRASK_CLASS(BattleAI_PHY, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    void StartAttack() override;
    bool AttackAI();
    bool StealAI();
    bool PrevReceiveBallBattleBaseAI() override;
    // Only while every target stands at 35 % HP or more.
    bool IsVaildSkillAIType() override;
};
class BattleAI_SPD : public BattleAI
{
    BRASK_CLASS(BattleAI_SPD, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    void StartAttack() override;
    bool ShootAI1();
    bool ShootAI2();
    bool PrevBattleBaseAIShoot() override;
    bool PrevSkillReceiveBallBattleBaseAI() override;
    bool PrevReceiveBallBattleBaseAI() override;
    bool LinePushBattleBaseAI() override;
};

// BattleAIManager: adds the computer players to the card views of the match and removes them, one
// component of the match scene (Instance from its Awake until its OnDestroy).
class BattleAIManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleAIManager, KestoEngine::ZedaDurerurod)
public:
    static BattleAIManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake() { s_Instance = this; }
    void OnDestroy() { s_Instance = nullptr; }
    void Start() {}

    // Both sides' line views and line-push views lose their computer players.
    void Initialize();
    void ClearAIComponent(User* player);
    // Every line view of the side that shows a card gets the computer player of its character type.
    void CreateAI(User* player);
    // The one view (the line-push card) gets a fresh computer player for its side.
    void CreateAI(BattleCard* AIBattleCardInfo);
    void CompleteAI(BattleAI* /*AI*/) {}

    // Initialize and then CreateAI for both sides, but a view whose computer player's class stays
    // keeps its component, set up as a new one would be (coroutines and invokes stopped, the action
    // card forgotten, Awake and SetParam run again): turn starts make no new components.
    void RenewAI(User* first, User* second);

private:
    void AddAI(BattleCard* view, User* player);
    void SetUpAI(BattleAI* ai, BattleCard* view, User* player);
    static inline brask::Ref<BattleAIManager> s_Instance;
};
} // namespace game
