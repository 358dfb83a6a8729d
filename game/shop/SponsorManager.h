#pragma once
// SponsorManager: the player's sponsor missions as the mission replies keep them (the daily and
// the season sponsor of the shop state).
#include <cstdint>
#include <optional>

#include "game/messages/Records.gen.h"

namespace game
{
class SponsorManager
{
public:
    // The held sponsor mission with that id; none when the player has none.
    static std::optional<BasicSponsorMission> GetSMission(int32_t SponsorId);
};
} // namespace game
