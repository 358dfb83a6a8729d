#pragma once
// MsgBoxVornStoneLimitOver: the stone limit box of the stone screens. Only its class for now, so the message-box
// manager's field has its type; the box itself comes with its screen.
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxVornStoneLimitOver : public MsgBoxMultiBtnBahviour
{
    BRASK_CLASS(MsgBoxVornStoneLimitOver, MsgBoxMultiBtnBahviour)
};
} // namespace game
