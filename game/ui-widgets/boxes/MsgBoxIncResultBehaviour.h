#pragma once
// MsgBoxIncResultBehaviour: the increase-result box. Only its class for now, so the message-box manager's field has its
// type; the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxIncResultBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxIncResultBehaviour, KestoEngine::ZedaDurerurod)
};
} // namespace game
