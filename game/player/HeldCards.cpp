/*
 * Resolves card handles through the player's inventory and reads two asset values, going back to
 * PlayerState on each call and keeping nothing.
 */
#include "game/player/HeldCards.h"

#include "game/player/PlayerState.h"

namespace game
{
InvenCardRef HeldCard(int64_t handle)
{
    if (handle == 0)
        return nullptr;
    return PlayerState::Instance().inventory.GetCard(handle);
}

int32_t PlayerCostLimit()
{
    return PlayerState::Instance().assets.AssetInfo().Cost;
}

int32_t PlayerDefaultCard()
{
    return PlayerState::Instance().assets.AssetInfo().get_DefaultCard();
}
} // namespace game
