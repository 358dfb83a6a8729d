#include "game/player/HeldCards.h"

#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"

namespace game
{
InvenCardRef HeldCard(int64_t handle)
{
    if (handle == 0)
        return nullptr;
    return PlayerState::Instance().inventory.GetCard(handle);
}

Character* CharInfoOf(const InvenCard* card)
{
    return card != nullptr ? TableHolders::GetCharacter(card->Id()) : nullptr;
}
} // namespace game
