#pragma once
// BattleAI: the computer player of one card view. It keeps the sides it plays for and against and
// the view it decides for; the decision waits briefly, shows the targets as the user would see
// them, then runs a fixed chain of rules that press one of the view's commands. Built so far: the
// component's constants and fields, its parameters and completion callback, the side questions
// the rules ask (is the side hurt, is its Vorn gauge full), the five classes by character type and
// the manager that adds and removes them.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleCard;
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

    virtual void Awake();
    // Invokes the completion callback with this component, when one is set.
    virtual void CompleteAI();

    void SetParam(FuncCompleteDelegate Complete, User* _AIPlayer, User* _RivalPlayer);

    // Whether this class lets its card use the active skill now; the base always does.
    virtual bool IsVaildSkillAIType() { return true; }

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
    // Situation terms of the rules, read when asked. The side of the card holding the ball, none
    // without a holder.
    static User* BallSide();
    // The number of targets of the current action.
    static int32_t TargetCount();
    // The smallest HP rate among the targets, from 1; the smallest HP, from 10000.
    static float LowestTargetHPRate();
    static float LowestTargetHP();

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

// The computer players by character type: each keeps the base constants and fields.
class BattleAI_ABI : public BattleAI
{
    BRASK_CLASS(BattleAI_ABI, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
};
class BattleAI_BAL : public BattleAI
{
    BRASK_CLASS(BattleAI_BAL, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    // Not against a target below 35 % or more than two targets; otherwise only from 70 % HP.
    bool IsVaildSkillAIType() override;
};
class BattleAI_INT : public BattleAI
{
    BRASK_CLASS(BattleAI_INT, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
};
class BattleAI_PHY : public BattleAI
{
    BRASK_CLASS(BattleAI_PHY, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
    // Only while every target stands at 35 % HP or more.
    bool IsVaildSkillAIType() override;
};
class BattleAI_SPD : public BattleAI
{
    BRASK_CLASS(BattleAI_SPD, BattleAI)
public:
    void Awake() override { BattleAI::Awake(); }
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

private:
    void AddAI(BattleCard* view, User* player);
    static inline brask::Ref<BattleAIManager> s_Instance;
};
} // namespace game
