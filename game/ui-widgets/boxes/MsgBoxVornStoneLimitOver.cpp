#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"

#include "game/player/VornStone.h"

namespace game
{
bool MsgBoxVornStoneLimitOver::Open()
{
    if (!VornStoneInventory::get_Instance()->get_IsVornStoneCntOver())
    {
        Close(true);
        return false;
    }
    MsgBoxMultiBtnBahviour::Open(nullptr, nullptr, nullptr, nullptr);
    return true;
}

void MsgBoxVornStoneLimitOver::Register(brask::ClassBuilder<MsgBoxVornStoneLimitOver>& c)
{
    c.Name("", "MsgBoxVornStoneLimitOver").Method("Open", &MsgBoxVornStoneLimitOver::Open);
}
} // namespace game
