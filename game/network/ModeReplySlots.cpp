/*
 * Shares one installed Battle pointer process-wide, null until the first install.
 */
#include "game/network/ModeReplySlots.h"

namespace game::ModeReplySlots
{
namespace
{
const Battle* s_Battle = nullptr;
} // namespace

void InstallBattle(const Battle* battle)
{
    // Only the address is kept, without ownership; passing null clears it.
    s_Battle = battle;
}

const Battle* GetBattle()
{
    return s_Battle;
}

} // namespace game::ModeReplySlots
