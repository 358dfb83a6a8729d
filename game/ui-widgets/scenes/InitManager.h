#pragma once
// InitManager: the empty component of the first scene's set-up object.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class InitManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InitManager, KestoEngine::ZedaDurerurod)
public:
    void Awake() {}
};
} // namespace game
