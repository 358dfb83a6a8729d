#pragma once
// MsgBoxLodgeLimitOver: the card-inventory limit box. Only its class for now, so the message-box manager's field has
// its type; the box itself comes with its screen.
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxLodgeLimitOver : public MsgBoxMultiBtnBahviour
{
    BRASK_CLASS(MsgBoxLodgeLimitOver, MsgBoxMultiBtnBahviour)
};
} // namespace game
