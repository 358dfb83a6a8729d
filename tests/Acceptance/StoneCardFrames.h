#pragma once
// The world's side of the stone acceptances: the content server program's options for the player's
// stones, and for its one stone worn in slot 1 of the fixture's card with stone slots.
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h" // BasicItem

namespace stonecardframes
{
// The card of the character with stone slots: the second held card.
constexpr int64_t kStoneCardHandle = 2;

// The content server program's options for the held cards with that stone in the card's slot 1,
// and the world's account holding the stone alone: the world's login brings the stone list before
// the cards, so the card finds its stone, and its stone answers find it on the card.
inline std::vector<std::string> StoneCardOptions(int64_t handle, int32_t item, uint8_t level)
{
    return {"--stone", std::to_string(handle) + ":" + std::to_string(item) + ":" + std::to_string(level),
            "--card-stone", std::to_string(kStoneCardHandle) + ":1:" + std::to_string(handle)};
}
// The content server program's options for an account holding `stones` (each with its first option)
// in place of a new account's first ones.
inline std::vector<std::string> StoneOptions(const std::vector<game::BasicItem>& stones)
{
    std::vector<std::string> options;
    for (const game::BasicItem& stone : stones)
    {
        std::string text =
            std::to_string(stone.sid) + ":" + std::to_string(stone.id) + ":" + std::to_string(stone.level);
        if (stone.option_id[0] != 0 || stone.option_value[0] != 0)
            text += ":" + std::to_string(stone.option_id[0]) + ":" + std::to_string(stone.option_value[0]);
        options.insert(options.end(), {"--stone", text});
    }
    return options;
}
} // namespace stonecardframes
