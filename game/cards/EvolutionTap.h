#pragma once
// EvolutionTap: a card-management tab component without fields or behaviour of its own.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class EvolutionTap : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EvolutionTap, KestoEngine::ZedaDurerurod)
};
} // namespace game
