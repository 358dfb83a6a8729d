#pragma once
// MsgBoxYN_TransferHoldBehaviour: the transfer-hold confirmation box. Only its class for now, so the message-box
// manager's field has its type; the box itself comes with its screen.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxYN_TransferHoldBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_TransferHoldBehaviour, MsgBoxYNBehaviour)
};
} // namespace game
