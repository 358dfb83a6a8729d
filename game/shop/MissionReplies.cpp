#include "game/shop/MissionReplies.h"

#include <algorithm> // std::stable_partition

#include "game/player/TailRecords.h"
#include "game/player/ScreenServices.h"

namespace game
{
namespace
{
constexpr int kSponsorMissions = 18;

BasicSponsorMission* FindSponsor(MissionState& state, int32_t sponsorId)
{
    for (BasicSponsorMission& s : state.sponsors)
        if (s.sponsor_id == sponsorId)
            return &s;
    return nullptr;
}

BasicChainMission* FindChainMission(MissionState& state, int32_t id)
{
    for (BasicChainMission& m : state.chainMissions)
        if (m.mission_id == id)
            return &m;
    return nullptr;
}

const char* FromTable(const char* const* table, int size, int32_t code)
{
    return code >= 0 && code < size ? table[code] : nullptr;
}
template <int N> const char* FromTable(const char* const (&table)[N], int32_t code)
{
    return FromTable(table, N, code);
}
} // namespace

void OpenMissionReward(uint8_t wireKind, int32_t value, ReplyOutcomes& out)
{
    if (wireKind == 0 || LobbyScreen::get_Instance() == nullptr)
        return;
    out.boxes.push_back({.kind = "MissionReward", .reward = {wireKind - 1, value}});
}

void OrderChainMissions(std::vector<BasicChainMission>& missions)
{
    auto rewarded = std::stable_partition(missions.begin(), missions.end(),
                                          [](const BasicChainMission& m) { return m.status != kMissionRewarded; });
    std::stable_partition(missions.begin(), rewarded,
                          [](const BasicChainMission& m) { return m.status == kMissionComplete; });
}

void ApplyChainMissionList(const SC_ChainMissionList& msg, const uint8_t* frame, size_t frameLength,
                           MissionState& state, ReplyOutcomes& out)
{
    state.chainMissions.clear();
    ForEachTailRecord<BasicChainMission>(msg, frame, frameLength, msg.chain_mission_count,
                                         [&](const BasicChainMission& m) { state.chainMissions.push_back(m); });
    OrderChainMissions(state.chainMissions);
    out.sends.push_back({MSG_COMMAND::CS_SPONSOR_LIST, 0});
}

bool ApplyUpdateChainMission(const SC_UpdateChainMission& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicChainMission* m = FindChainMission(state, msg.chain_mission_id);
    if (m)
    {
        m->status = msg.status;
        m->val = msg.after_value;
        if (msg.status == kMissionComplete)
        {
            state.notices.push_back(AchievementClear{msg.chain_mission_id, 0});
            state.newMissionRewardMark = true;
        }
    }
    out.screenCalls.push_back({ScreenCallKind::SponsorSubScene_Redraw});
    return m != nullptr;
}

void ApplySponsorList(const SC_SponsorList& msg, MissionState& state, double now)
{
    state.sponsors = {msg.daily, msg.season};
    state.seasonEnd = now + msg.season_remain_second;
    state.seasonLength = msg.season_total_second;
}

void ApplyUpdateSponsorMission(const SC_UpdateSponsorMission& msg, MissionState& state, bool sponsorScreenLoaded,
                               bool mainMenu, ReplyOutcomes& out)
{
    for (BasicSponsorMission& s : state.sponsors)
    {
        if (s.sponsor_id != msg.sponsor_mission_id)
            continue;
        for (int i = 0; i < kSponsorMissions; ++i)
        {
            s.status[i] = msg.status[i];
            // Only a position the server applied takes its progress and may queue its reward.
            const bool applied = msg.apply_index[i] >= 1;
            if (applied)
                s.val[i] = msg.after_value[i];
            if (applied && msg.status[i] == kMissionComplete)
            {
                state.notices.push_back(AchievementClear{s.sponsor_id, i});
                state.newMissionRewardMark = true;
            }
        }
    }
    // The queued rewards wait for the sponsor screen.
    if (!sponsorScreenLoaded)
        return;
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Redraw});
    if (mainMenu)
        out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
}

bool ApplySponsorMissionReward(const SC_SponsorMissionReward& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicSponsorMission* s = FindSponsor(state, msg.sponsor_id);
    if (!s || msg.index < 0 || msg.index >= kSponsorMissions)
        return false;
    s->status[msg.index] = kMissionRewarded;
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Refresh});
    OpenMissionReward(msg.reward_type, msg.reward_value, out);
    return true;
}

bool ApplySponsorMissionRewardAll(const SC_SponsorMissionRewardAll& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicSponsorMission* s = FindSponsor(state, msg.sponsor_id);
    if (!s)
        return false;
    bool changed = false;
    for (int i = 0; i < kSponsorMissions; ++i)
    {
        if (msg.reward_type[i] == 0)
            continue;
        s->status[i] = kMissionRewarded;
        out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Refresh});
        OpenMissionReward(msg.reward_type[i], msg.reward_value[i], out);
        changed = true;
    }
    return changed;
}

bool ApplyChainMissionReward(const SC_ChainMissionReward& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicChainMission* m = FindChainMission(state, msg.chain_mission_id);
    if (!m)
        return false;
    m->status = kMissionRewarded;
    OrderChainMissions(state.chainMissions);
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Refresh});
    OpenMissionReward(msg.reward_type, msg.reward_value, out);
    return true;
}

void ApplySponsorChange(const SC_SponsorChange& msg, MissionState& state, ReplyOutcomes& out)
{
    for (BasicSponsorMission& s : state.sponsors)
        if (s.sponsor_id == msg.using_sponsor.sponsor_id)
            s = msg.using_sponsor;
    out.screenCalls.push_back({ScreenCallKind::SponsorMissionUI_LeaveChangeMode});
}

void ApplyAddChainMission(const SC_AddChainMission& msg, MissionState& state)
{
    state.chainMissions.push_back(msg.added_mission);
}

bool ApplyMissionReward(const SC_MissionReward& msg, const MatchManager& matches, ReplyOutcomes& out)
{
    if (matches.GetMatchInfo(msg.match_id) == nullptr)
        return false;
    OpenMissionReward(msg.reward_type, msg.reward_value, out);
    return true;
}

bool ApplyMissionRewardAll(const SC_MissionRewardAll& msg, const MatchManager& matches, ReplyOutcomes& out)
{
    if (matches.GetMatchInfo(msg.match_id) == nullptr)
        return false;
    for (int i = 0; i < 3; ++i)
        OpenMissionReward(msg.reward_type[i], msg.reward_value[i], out);
    return true;
}

const char* MissionRewardFailText(int32_t failReason)
{
    static const char* const kTexts[] = {"error_0001", "error_0002", "error_0003", "error_0004"};
    return FromTable(kTexts, failReason);
}
const char* SponsorMissionRewardFailText(int32_t failReason)
{
    static const char* const kTexts[] = {"error_0007", "error_0002", "error_0003", "error_0004"};
    return FromTable(kTexts, failReason);
}
const char* ChainMissionRewardFailText(int32_t errorCode)
{
    static const char* const kTexts[] = {"error_0001", "error_0003", "error_0004"};
    return FromTable(kTexts, errorCode);
}
const char* SponsorAddFailText(int32_t returnCode)
{
    // 0 is success and shows nothing.
    static const char* const kTexts[] = {nullptr, "error_0005", "error_0006"};
    return FromTable(kTexts, returnCode);
}
const char* SponsorChangeFailText(int32_t errorCode)
{
    static const char* const kTexts[] = {"ui_sp_error_sponsor_change2", "Error_code_1", "3"};
    return FromTable(kTexts, errorCode);
}
} // namespace game
