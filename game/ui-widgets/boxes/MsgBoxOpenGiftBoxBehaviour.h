#pragma once
// MsgBoxOpenGiftBoxBehaviour: the gift-box opening box. Only its class for now, so the message-box manager's field has
// its type; the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxOpenGiftBoxBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxOpenGiftBoxBehaviour, KestoEngine::ZedaDurerurod)
};
} // namespace game
