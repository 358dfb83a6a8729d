#pragma once
// BattleSWFState: the base of the cut-in panel's sequence states. A state component lives on the
// panel's object from its entry until the next state replaces it; it does its work in the
// engine's Awake or Start and in callbacks of its own (no virtual operations). Here: the rest
// state, the states without an id (attack effect, turn win, turn), and the shells of the shot,
// goal, fight, long-pass and middle-shot states, which the panel creates by name and which take
// their caller's data before their Start.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleCard;
class Card;

class BattleSWFState : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleSWFState, KestoEngine::ZedaDurerurod)
};

// The rest state: nothing.
class BattleSWFState_Normal : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Normal, BattleSWFState)
};

class BattleSWFState_AttackEffect : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_AttackEffect, BattleSWFState)
};

class BattleSWFState_BattleTurnWin : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_BattleTurnWin, BattleSWFState)
public:
    void Start() {}
    void EndSWFBattleTurnWin() {}
};

// Writes "BattleSWFState_Turn" to the debug log when it wakes.
class BattleSWFState_Turn : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Turn, BattleSWFState)
public:
    void Awake();
    void Start() {}
    void EndSWFAction() {}
};

// The sequence states' shells: each counts its Start runs (a state entered again is a new
// component whose Start runs again) and keeps the data its caller hands over.
class BattleSWFState_Shoot : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Shoot, BattleSWFState)
public:
    void Start() { ++m_nStarts; }
    void SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 PrevPos);
    int32_t m_nStarts;
    brask::Ref<BattleCard> m_ShootCard;
    KestoEngine::Vector3 m_PrevPos;
};

class BattleSWFState_MiddleShoot : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_MiddleShoot, BattleSWFState)
public:
    void Start() { ++m_nStarts; }
    void SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 PrevPos);
    int32_t m_nStarts;
    brask::Ref<BattleCard> m_ShootCard;
    KestoEngine::Vector3 m_PrevPos;
};

class BattleSWFState_Goal : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Goal, BattleSWFState)
public:
    void Start() { ++m_nStarts; }
    int32_t m_nStarts;
    int32_t m_GoalRewardRarity;
    uint8_t m_GoalRewardType;
    int32_t m_GoalRewardId;
};

class BattleSWFState_Fight : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Fight, BattleSWFState)
public:
    void Start() { ++m_nStarts; }
    int32_t m_nStarts;
    brask::Ref<BattleCard> m_ActionCard;
    brask::Ref<BattleCard> m_TargetLeaderCard;
};

class BattleSWFState_LongPass : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_LongPass, BattleSWFState)
public:
    void Start() { ++m_nStarts; }
    int32_t m_nStarts;
};
} // namespace game
