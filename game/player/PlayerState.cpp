#include "game/player/PlayerState.h"

#include "game/core/NeighbourServices.h"
#include "game/player/VornStone.h"

namespace game
{
namespace
{
// Made on first use and never freed: the holders live as long as the process.
PlayerState* s_State = nullptr;

// The login replies mark both inventories not loaded through the game layer's services; from
// program start these are the player's card inventory and stone inventory.
const services::InventoryInitHooks kInventoryHooks = {
    [] { return PlayerState::Instance().inventory.IsInit(); },
    [] { return VornStoneInventory::get_Instance()->get_IsInit(); },
    [](bool loaded) {
        PlayerState::Instance().inventory.set_IsInit(loaded);
        VornStoneInventory::get_Instance()->set_IsInit(loaded);
    },
};
const bool s_InventoryHooksInstalled = (services::SetInventoryInitHooks(&kInventoryHooks), true);
// The heroine the lower libraries ask about (the sound manager's lines, the heroine rows) is the
// player's main heroine.
const bool s_HeroineSourceInstalled =
    (services::SetHeroineEveSource([] { return PlayerState::Instance().managers.IsHeroineEve(); }), true);
} // namespace

PlayerState& PlayerState::Instance()
{
    if (s_State == nullptr)
        s_State = new PlayerState();
    return *s_State;
}

void PlayerState::ResetForTests()
{
    Instance() = PlayerState();
    PlayerAssetManagerBehaviour::ResetForTests();
}
} // namespace game
