#pragma once
// MenuTeamformationView: a come-out panel of the lobby with nothing of its own; it opens and
// closes as its base does.
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace game
{
class MenuTeamformationView : public SimpleComeOutBehaviour
{
    BRASK_CLASS(MenuTeamformationView, SimpleComeOutBehaviour)
};
} // namespace game
