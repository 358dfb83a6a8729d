#pragma once
// BattleCompeteGreat: the great overlay of a duel, which plays when its object is activated.
// Least form: each activation is recorded ("BattleCompeteGreat").
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleCompeteGreat : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCompeteGreat, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
};
} // namespace game
