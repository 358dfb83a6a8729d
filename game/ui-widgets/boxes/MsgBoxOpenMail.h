#pragma once
// MsgBoxOpenMail: the received-mail box. Only its class for now, so the message-box manager's field has its type; the
// box itself comes with its screen.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxOpenMail : public MsgBox2BtnBehaviour
{
    BRASK_CLASS(MsgBoxOpenMail, MsgBox2BtnBehaviour)
};
} // namespace game
