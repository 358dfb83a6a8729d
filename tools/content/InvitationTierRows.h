#pragma once
// The friend invitation's reward rows of the design data (its "Vevents" table) in one place: the
// content build writes the rows from them, the invitation page shows them, and the loopback world
// pays them by mail when an account's count of players it brought in reaches a row's count.
#include <cstdint>

#include "game/tables/MissionsRows.gen.h" // eMissionRewardType

namespace content::invitations
{
struct InvitationTier
{
    int32_t index;                   // Index
    int32_t count;                   // count: the players brought in that earn it; 0 each one of them
    game::eMissionRewardType reward; // Content
    int32_t value;                   // Value (a card's character for CARD)
};

// Gold for every player brought in, crystals for 5 of them, a character for 10.
inline constexpr InvitationTier kInvitationTiers[] = {
    {1, 0, game::eMissionRewardType::GOLD, 100},
    {2, 5, game::eMissionRewardType::CRY, 300},
    {3, 10, game::eMissionRewardType::CARD, 10101},
};
} // namespace content::invitations
