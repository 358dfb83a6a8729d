#pragma once
// CActiveGoalKeeperGuard: the goalkeeper-guard effect on a card view. Built so far: the component
// itself, shown and hidden through its game object; its effect comes with the goalkeeper's actions.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CActiveGoalKeeperGuard : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CActiveGoalKeeperGuard, KestoEngine::ZedaDurerurod)
public:
    // Whether the guard effect can start now. Least form: always.
    bool IsValidState() { return true; }
};
} // namespace game
