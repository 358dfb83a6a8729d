#pragma once
// BattleSWFState: the base of the cut-in panel's sequence states. A state component lives on the
// panel's object from its entry until the next state replaces it; it does its work in the
// engine's Awake or Start and in callbacks of its own (no virtual operations). Here: the rest
// state and the states without an id (attack effect, turn win, turn); the sequence states have
// files of their own (fight, goal, long pass, shot and middle shot).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleCard;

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
} // namespace game
