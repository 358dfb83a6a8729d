#pragma once
// How the line-ups and the manager slots hold the player's cards: by reference to the inventory's
// own card object, so a card the inventory updates in place is seen there at once. A handle is
// resolved through the player's inventory; 0 and handles the player does not hold give no card.
#include <cstdint>

#include "game/player/InvenCard.h"

namespace game
{
class Character;

// A script reference: null-safe comparisons, and a null-reference exception instead of a crash
// when a missing card is used. Containers of them use the rooted storage (RootedAllocator.h), so
// the collector sees the cards they hold.
using InvenCardRef = brask::Ref<InvenCard>;

// The player's card with that handle, or none.
InvenCardRef HeldCard(int64_t handle);
// The card object a reference names (for comparing objects, not handles).
inline InvenCard* RawOf(const InvenCardRef& card)
{
    return card.Get();
}
// The handle of a card, 0 for none.
inline int64_t HandleOf(const InvenCardRef& card)
{
    return card != nullptr ? card->Handle() : 0;
}
// The player's asset record as the line-ups and managers read it: the cost limit of a line-up
// (Cost) and the heroine type the player chose (DefaultCard).
int32_t PlayerCostLimit();
int32_t PlayerDefaultCard();
// The character row of a card, none for no card or an id without a row.
inline Character* CharInfoOf(const InvenCardRef& card)
{
    return card != nullptr ? RawOf(card)->get_CharInfo() : nullptr;
}
} // namespace game
