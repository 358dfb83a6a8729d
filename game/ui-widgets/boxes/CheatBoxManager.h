#pragma once
// CheatBoxManager: the lobby's developer box. Only its class for now, so the message-box manager's field has its type;
// the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class CheatBoxManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CheatBoxManager, KestoEngine::ZedaDurerurod)
};
} // namespace game
