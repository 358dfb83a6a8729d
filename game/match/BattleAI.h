#pragma once
// BattleAI: the computer player of one card view. Built so far: the component a card view holds;
// its choice of command comes with the card commands.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class BattleAI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleAI, KestoEngine::ZedaDurerurod)
};
} // namespace game
