#pragma once
// The daily sponsor's missions of the content's design data (its "SMissions" row, key
// kDailySponsorId): what each entry asks, how many times, and what its claim pays. The content
// writes the row from these entries (the entries past them have no mission), and the loopback game
// world makes an account's daily sponsor record from them and counts each entry's progress from what
// the account does, so the screen and the world agree.
#include <cstdint>

#include "game/tables/MissionsRows.gen.h" // eMissionType, eMissionRewardType

namespace content
{
constexpr int32_t kDailySponsorId = 21;

struct SponsorMissionEntry
{
    game::eMissionType type;
    int32_t target;
    game::eMissionRewardType reward;
    int32_t amount;
};

// A club's check-in of the day, and five won matches.
constexpr SponsorMissionEntry kDailySponsorMissions[] = {
    {game::eMissionType::CCHECK, 1, game::eMissionRewardType::GOLD, 500},
    {game::eMissionType::WIN, 5, game::eMissionRewardType::CRY, 10},
};
} // namespace content
