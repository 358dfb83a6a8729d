#pragma once
// The reward of a league chapter as the chapter table gives it, for the reward box. Apart from the
// box because the chapter rows and the game utilities each declare the mission reward kinds.
#include <cstdint>

namespace game::boxes
{
// False when the chapter (of the normal content, in the match manager's current story mode) has no
// row; else its reward kind (the mission reward kind's value) and its amount.
bool LeagueChapterReward(int32_t chapterId, int32_t& missionRewardKind, int32_t& value);
} // namespace game::boxes
