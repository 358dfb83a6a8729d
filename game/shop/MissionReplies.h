#pragma once
// The mission state the client keeps (SponsorManager: the daily and the season sponsor;
// the achievement list; MissionRewardManager's queued completion notices) and the mission replies
// applied to it. Reward kinds on the wire are the eMissionRewardType value + 1, 0 meaning none.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/AchievementClear.h"
#include "game/player/MatchManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
struct MissionState
{
    std::vector<BasicSponsorMission> sponsors; // entry 0 daily, entry 1 season
    double seasonEnd = 0;
    int32_t seasonLength = 0;
    std::vector<BasicChainMission> chainMissions;
    // Completion notices for the reward popup, oldest first.
    std::vector<AchievementClear> notices;
    bool newMissionRewardMark = false;
};

// Mission states: 0 not complete, 1 complete with its reward waiting, 2 reward taken.
constexpr uint8_t kMissionComplete = 1;
constexpr uint8_t kMissionRewarded = 2;

// The reward box for a wire reward kind; nothing for kind 0 or while the main menu is closed.
void OpenMissionReward(uint8_t wireKind, int32_t value, ReplyOutcomes& out);
// Orders achievements: state 1 first, state 2 last, the rest between, each group in list order.
void OrderChainMissions(std::vector<BasicChainMission>& missions);

// SC_ChainMissionList: the list replaced by the tail's records in state order; CS_SponsorList is
// sent even for an empty list.
void ApplyChainMissionList(const SC_ChainMissionList& msg, const uint8_t* frame, size_t frameLength,
                           MissionState& state, ReplyOutcomes& out);
// SC_UpdateChainMission: state and progress of a held achievement; state 1 queues a notice.
bool ApplyUpdateChainMission(const SC_UpdateChainMission& msg, MissionState& state, ReplyOutcomes& out);
// SC_SponsorList: daily then season; the season end is now + its remaining seconds.
void ApplySponsorList(const SC_SponsorList& msg, MissionState& state, double now);
// SC_UpdateSponsorMission: states always; progress only where apply_index is 1 or more, and
// there a new state 1 queues a notice. With the sponsor screen loaded its popup redraws and, with
// the main menu up, the queued rewards are asked to show.
void ApplyUpdateSponsorMission(const SC_UpdateSponsorMission& msg, MissionState& state, bool sponsorScreenLoaded,
                               bool mainMenu, ReplyOutcomes& out);
// SC_SponsorMissionReward / ...All, SC_ChainMissionReward: the rewarded missions get state 2 and
// their boxes open; replies for sponsors or achievements not held change nothing.
bool ApplySponsorMissionReward(const SC_SponsorMissionReward& msg, MissionState& state, ReplyOutcomes& out);
bool ApplySponsorMissionRewardAll(const SC_SponsorMissionRewardAll& msg, MissionState& state, ReplyOutcomes& out);
bool ApplyChainMissionReward(const SC_ChainMissionReward& msg, MissionState& state, ReplyOutcomes& out);

// SC_SponsorChange: every held entry of that sponsor takes the states and progress; the sponsor
// screen leaves its change mode.
void ApplySponsorChange(const SC_SponsorChange& msg, MissionState& state, ReplyOutcomes& out);
// SC_AddChainMission: appended, without re-ordering.
void ApplyAddChainMission(const SC_AddChainMission& msg, MissionState& state);
// SC_MissionReward / SC_MissionRewardAll: the reward boxes of a held match (pairs of kind 0
// skipped); the match's mission states are not changed. False for a match not held.
bool ApplyMissionReward(const SC_MissionReward& msg, const MatchManager& matches, ReplyOutcomes& out);
bool ApplyMissionRewardAll(const SC_MissionRewardAll& msg, const MatchManager& matches, ReplyOutcomes& out);

// The text keys of the failure replies; null where the reply shows nothing.
const char* MissionRewardFailText(int32_t failReason);
const char* SponsorMissionRewardFailText(int32_t failReason);
const char* ChainMissionRewardFailText(int32_t errorCode);
const char* SponsorAddFailText(int32_t returnCode);
const char* SponsorChangeFailText(int32_t errorCode);
} // namespace game
