#pragma once
// BattleState: the base of the match's battle states. The scene manager's state machine keeps
// exactly one state component on the manager's game object and replaces it by class name, so a
// state's coroutines end when the state is left. Its two coroutines yield once and end; the
// states that play a turn override StartPlay.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Coroutine.h"

namespace game
{
class BattleCard;

class BattleState : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleState, KestoEngine::ZedaDurerurod)
public:
    virtual brask::Enumerator StartPlay(BattleCard* TargetCard);
    virtual brask::Enumerator UpdatePlay(BattleCard* TargetCard);

    float m_fLocalTime;
};
} // namespace game
