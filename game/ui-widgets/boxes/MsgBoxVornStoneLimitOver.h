#pragma once
// MsgBoxVornStoneLimitOver: the Vorn-stone inventory-full box, in its least form until the stone
// screens bring its texts and buttons: Open shows it while the player holds more than 100 stones
// and closes a shown box once they fit again.
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MsgBoxVornStoneLimitOver : public MsgBoxMultiBtnBahviour
{
    BRASK_CLASS(MsgBoxVornStoneLimitOver, MsgBoxMultiBtnBahviour)
public:
    // True when the stones are over their limit and the box shows.
    bool Open();
};
} // namespace game
