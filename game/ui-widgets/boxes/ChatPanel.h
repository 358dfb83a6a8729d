#pragma once
// ChatPanel: the chat popup of the chat screen. Only its class for now, so the message-box manager's field has its
// type; the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ChatPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatPanel, KestoEngine::ZedaDurerurod)
};
} // namespace game
