#pragma once
// CBallMove: the ball's view on the card panel, which flies the ball between card views. Built so
// far: the component the panel activates when the match starts; its flights come with the battle
// presentation.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CBallMove : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBallMove, KestoEngine::ZedaDurerurod)
};
} // namespace game
