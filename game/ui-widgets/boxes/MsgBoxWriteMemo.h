#pragma once
// MsgBoxWriteMemo: the greeting box. Only its class for now, so the message-box manager's field has its type; the box
// itself comes with its screen.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxWriteMemo : public MsgBox2BtnBehaviour
{
    BRASK_CLASS(MsgBoxWriteMemo, MsgBox2BtnBehaviour)
};
} // namespace game
