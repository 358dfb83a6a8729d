#pragma once
// One completion notice waiting for the reward popup (MissionRewardManager.MissionIdList): a
// mission (sponsor or achievement id, mission index), an evolution, a completed chain mission of
// a character (MissionId the character, MissionIndex the chain position) or a character whose
// four chains are all completed.
#include <cstdint>

namespace game
{
struct AchievementClear
{
    int32_t MissionId = 0;
    int32_t MissionIndex = 0;
    uint8_t Evolution = 0;
    bool CharChainMission = false;
    bool bCharChainFullCompleted = false;
    bool operator==(const AchievementClear&) const = default;
};
} // namespace game
