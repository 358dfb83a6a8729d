#pragma once
// ForumPanel: the character forum popup of the forum screen. Only its class for now, so the message-box manager's field
// has its type; the box itself comes with its screen.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class ForumPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ForumPanel, KestoEngine::ZedaDurerurod)
};
} // namespace game
