#pragma once
// The world's side of the stone acceptances: the player's one stone, worn in slot 1 of the
// fixture's card with stone slots.
#include <cstdint>
#include <vector>

#include "game/messages/Records.gen.h" // BasicCard, BasicItem, Team
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"

namespace stonecardframes
{
// The card of the character with stone slots: the second held card.
constexpr int64_t kStoneCardHandle = 2;

// The held cards with that stone in the card's slot 1, and the world's account holding the stone:
// the world's login brings the stone list before the cards, so the card finds its stone, and its
// stone answers find it on the card.
inline void ServeTheStoneCard(servers::LoopbackGameServer& server, int64_t handle, int32_t item, uint8_t level)
{
    std::vector<game::BasicCard> held = content::matchfixture::HeldRecords();
    held[kStoneCardHandle - 1].iItemHandle[1] = handle;
    server.SetHeldCards(held, {content::matchfixture::HeldTeamRecord()});
    game::BasicItem stone{};
    stone.sid = handle;
    stone.id = item;
    stone.level = level;
    server.SetPlayerStones({stone});
}
} // namespace stonecardframes
