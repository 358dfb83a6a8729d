#pragma once
// EventBanner: the main page's scrolling banner of notices, in its least form: a come-out panel
// that slides in and out; its notices come with its own screen.
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace game
{
class EventBanner : public SimpleComeOutBehaviour
{
    BRASK_CLASS(EventBanner, SimpleComeOutBehaviour)
};
} // namespace game
