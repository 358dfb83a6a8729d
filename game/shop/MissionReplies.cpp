/*
 * Applies the server's mission, achievement and sponsor replies to the client's state. The work is
 * split in two layers: Apply functions change the state they are given and collect boxes, sends
 * and screen calls in a ReplyOutcomes, while the OnRecv handlers fetch the shared state, run one
 * rule and pass the outcomes to CarryOut. State is thus up to date before any screen is told to
 * redraw. The failure handlers turn a code into a text key and show a notice.
 * InstallMissionReplies puts the handlers into the reply table.
 */
#include "game/shop/MissionReplies.h"

#include <algorithm> // std::stable_partition

#include "scripting-api/services/Debug.h"
#include <string>
#include "game/player/CollectionManager.h"
#include "game/shop/ShopReplyHandlers.h"
#include "game/shop/ShopState.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/messages/ReplyTable.h"
#include "game/player/TailRecords.h"
#include "game/player/ScreenServices.h"
#include "game/core/SubScenes.h" // SubSceneLoaded
#include "game/core/TutorialService.h"
#include "game/login/LoginScreen.h"
#include "game/login/QelPellowManager.h"
#include "game/player/AccountReplies.h" // ApplyWallJungEk
#include "game/player/CashPriceManager.h"
#include "game/player/MatchTables.h"
#include "game/shop/SponsorManager.h"
#include "game/tables/ShopRows.gen.h" // package

namespace game
{
namespace
{
// Bound of the per-position arrays in a sponsor and in its messages; loops and index checks below
// rely on it.
constexpr int kSponsorMissions = 18;

// Returns a pointer into the state, so changes through it are lasting; it must not be kept once
// the sponsors are replaced. Null means the player does not hold that sponsor.
BasicSponsorMission* FindSponsor(MissionState& state, int32_t sponsorId)
{
    for (BasicSponsorMission& s : state.sponsors)
        if (s.sponsor_id == sponsorId)
            return &s;
    return nullptr;
}

// The pointer refers to a vector element: adding or reordering missions makes it invalid or lets
// it point at another mission.
BasicChainMission* FindChainMission(MissionState& state, int32_t id)
{
    for (BasicChainMission& m : state.chainMissions)
        if (m.mission_id == id)
            return &m;
    return nullptr;
}

// Codes come from the server, so both ends are checked; a code outside the table gives null, which
// callers treat as nothing to show.
const char* FromTable(const char* const* table, int size, int32_t code)
{
    return code >= 0 && code < size ? table[code] : nullptr;
}
// Takes the size from the array itself, so a table can grow without a separate count to update.
template <int N> const char* FromTable(const char* const (&table)[N], int32_t code)
{
    return FromTable(table, N, code);
}
} // namespace

// On the wire 0 means no reward and the kinds start at 1, so the box gets the kind less one: wire
// kind 3 opens kind 2. Without a lobby screen no box is queued, though the caller's state change
// stands.
void OpenMissionReward(uint8_t wireKind, int32_t value, ReplyOutcomes& out)
{
    if (wireKind == 0 || LobbyScreen::get_Instance() == nullptr)
        return;
    out.boxes.push_back({.kind = "MissionReward", .reward = {wireKind - 1, value}});
}

// Sorts into complete, then unfinished, then rewarded, so claimable missions come first. Both
// passes are stable and keep the server's order within a group.
void OrderChainMissions(std::vector<BasicChainMission>& missions)
{
    // Returns the start of the rewarded group, which bounds the second pass. Taking O for open, C
    // for complete and R for rewarded, O1 R1 C1 O2 becomes O1 C1 O2 R1 here.
    auto rewarded = std::stable_partition(missions.begin(), missions.end(),
                                          [](const BasicChainMission& m) { return m.status != kMissionRewarded; });
    // Works on the front part alone: O1 C1 O2 becomes C1 O1 O2, and R1 stays last.
    std::stable_partition(missions.begin(), rewarded,
                          [](const BasicChainMission& m) { return m.status == kMissionComplete; });
}

void ApplyChainMissionList(const SC_ChainMissionList& msg, const uint8_t* frame, size_t frameLength,
                           MissionState& state, ReplyOutcomes& out)
{
    // The message carries the full list, so it replaces the old one; without the clear a second
    // reply would double the missions.
    state.chainMissions.clear();
    // The missions are not members of msg but follow it in the frame, which is why the raw bytes
    // and their length are passed along with the count.
    ForEachTailRecord<BasicChainMission>(msg, frame, frameLength, msg.chain_mission_count,
                                         [&](const BasicChainMission& m) { state.chainMissions.push_back(m); });
    OrderChainMissions(state.chainMissions);
    // Asks for the sponsors as soon as the achievements are in, which chains the two requests.
    out.sends.push_back({MSG_COMMAND::CS_SPONSOR_LIST, 0});
}

// Takes over status and progress of one mission. For an unknown id nothing changes and false is
// returned, but the redraw is still queued. The list keeps its order here.
bool ApplyUpdateChainMission(const SC_UpdateChainMission& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicChainMission* m = FindChainMission(state, msg.chain_mission_id);
    if (m)
    {
        m->status = msg.status;
        m->val = msg.after_value;
        if (msg.status == kMissionComplete)
        {
            // An achievement has no positions, so the second value is 0; sponsor missions put
            // their index there.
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
    // Turns the remaining seconds into a fixed end time on the caller's clock: at now 1000 with
    // 600 left the season ends at 1600. Later comparisons must use the same clock.
    state.seasonEnd = now + msg.season_remain_second;
    state.seasonLength = msg.season_total_second;
}

// The state is updated whether or not the sponsor screen is open; the two flags decide just which
// screen calls follow.
void ApplyUpdateSponsorMission(const SC_UpdateSponsorMission& msg, MissionState& state, bool sponsorScreenLoaded,
                               bool mainMenu, ReplyOutcomes& out)
{
    for (BasicSponsorMission& s : state.sponsors)
    {
        if (s.sponsor_id != msg.sponsor_mission_id)
            continue;
        for (int i = 0; i < kSponsorMissions; ++i)
        {
            // The status is copied for each position, applied or not, while progress follows the
            // rule below.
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
    // The redraw is queued before the reward popup, so the list is current when the popup appears
    // over it.
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Redraw});
    if (mainMenu)
        out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
}

// Returns false, with state and outcomes untouched, when the sponsor is not held or the index is
// out of range.
bool ApplySponsorMissionReward(const SC_SponsorMissionReward& msg, MissionState& state, ReplyOutcomes& out)
{
    BasicSponsorMission* s = FindSponsor(state, msg.sponsor_id);
    // The index is used to write into an array below, so both bounds have to be checked before
    // that.
    if (!s || msg.index < 0 || msg.index >= kSponsorMissions)
        return false;
    s->status[msg.index] = kMissionRewarded;
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Refresh});
    OpenMissionReward(msg.reward_type, msg.reward_value, out);
    return true;
}

// Claims several positions in one reply. A reward type of 0 marks a position that paid nothing and
// keeps its status; the result is false when no position paid.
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
        // Queued once for each paid position, so three rewards bring three refreshes and, in the
        // lobby, three reward boxes.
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
    // The status has to be written before the reordering: afterwards the slot m points to may hold
    // a different mission.
    m->status = kMissionRewarded;
    OrderChainMissions(state.chainMissions);
    out.screenCalls.push_back({ScreenCallKind::SponsorPopup_Refresh});
    OpenMissionReward(msg.reward_type, msg.reward_value, out);
    return true;
}

void ApplySponsorChange(const SC_SponsorChange& msg, MissionState& state, ReplyOutcomes& out)
{
    // Overwrites the entry that already has this id, status and progress included. If none matches
    // the state stays as it is, and the screen still leaves its change mode.
    for (BasicSponsorMission& s : state.sponsors)
        if (s.sponsor_id == msg.using_sponsor.sponsor_id)
            s = msg.using_sponsor;
    out.screenCalls.push_back({ScreenCallKind::SponsorMissionUI_LeaveChangeMode});
}

void ApplyAddChainMission(const SC_AddChainMission& msg, MissionState& state)
{
    // Appended at the end; it moves to its group the next time OrderChainMissions runs.
    state.chainMissions.push_back(msg.added_mission);
}

// Opens the reward box for a known match and changes nothing in the match itself, which comes in
// as const.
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
    // A match has three reward slots; OpenMissionReward skips those with type 0.
    for (int i = 0; i < 3; ++i)
        OpenMissionReward(msg.reward_type[i], msg.reward_value[i], out);
    return true;
}

// The code is the index: 2 gives "error_0003", while 4 or -1 gives null and no notice appears.
const char* MissionRewardFailText(int32_t failReason)
{
    static const char* const kTexts[] = {"error_0001", "error_0002", "error_0003", "error_0004"};
    return FromTable(kTexts, failReason);
}
const char* SponsorMissionRewardFailText(int32_t failReason)
{
    // Differs from the match table in the text for code 0.
    static const char* const kTexts[] = {"error_0007", "error_0002", "error_0003", "error_0004"};
    return FromTable(kTexts, failReason);
}
const char* ChainMissionRewardFailText(int32_t errorCode)
{
    // One entry shorter than the tables above, so the same text sits under another code:
    // "error_0003" is 1 here and 2 there.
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

// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void LogLine(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// A failure reply's notice box (one button); some show only while the main menu exists.
void FailureNotice(const char* title, const char* text, bool alsoWithoutMainMenu, ReplyOutcomes& out)
{
    // A null text means a success code or an unknown one, and ends without a box. The flag is true
    // for failed match and sponsor claims, which therefore show outside the lobby too.
    if (text == nullptr || (!alsoWithoutMainMenu && LobbyScreen::get_Instance() == nullptr))
        return;
    out.boxes.push_back({"Notice", title, text, ""});
}

void OnRecv_SC_SponsorChange(SC_SponsorChange* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplySponsorChange(*msg, S.missions, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SponsorMissionReward(SC_SponsorMissionReward* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    // An index outside the sponsor's 18 missions names none of them: ignored.
    constexpr int32_t kSponsorMissions = 18;
    // Logs and goes on: ApplySponsorMissionReward makes the same test, returns false and leaves
    // the outcomes empty, so CarryOut has nothing to do.
    if (msg->index < 0 || msg->index >= kSponsorMissions)
        LogLine("SC_SponsorMissionReward index " + std::to_string(msg->index) + " is outside the sponsor's missions");
    ApplySponsorMissionReward(*msg, S.missions, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SponsorMissionRewardAll(SC_SponsorMissionRewardAll* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplySponsorMissionRewardAll(*msg, S.missions, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AddChainMission(SC_AddChainMission* msg)
{
    ShopState& S = ShopState::Instance();
    ApplyAddChainMission(*msg, S.missions);
}

void OnRecv_SC_UpdateChainMission(SC_UpdateChainMission* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplyUpdateChainMission(*msg, S.missions, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ChainMissionReward(SC_ChainMissionReward* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplyChainMissionReward(*msg, S.missions, out);
    ServerLink::Screens::CarryOut(out);
}

// Accepted and ignored: the update and reward replies carry the achievements' state.
void OnRecv_SC_ClearChainMission(SC_ClearChainMission*) {}

// Match rewards read the matches in PlayerState, whereas the sponsor and achievement handlers work
// on ShopState.
void OnRecv_SC_MissionReward(SC_MissionReward* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    LogLine("OnRecv_SC_MissonReward");
    ApplyMissionReward(*msg, P.matches, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MissionRewardAll(SC_MissionRewardAll* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyMissionRewardAll(*msg, P.matches, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MissionRewardFail(SC_MissionRewardFail* msg)
{
    ReplyOutcomes out;
    LogLine("OnRecv_SC_MissonReward");
    FailureNotice("", MissionRewardFailText(msg->fail_reason), true, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SponsorMissionRewardFail(SC_SponsorMissionRewardFail* msg)
{
    ReplyOutcomes out;
    FailureNotice("", SponsorMissionRewardFailText(msg->fail_reason), true, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ChainMissionRewardFail(SC_ChainMissionRewardFail* msg)
{
    ReplyOutcomes out;
    FailureNotice("", ChainMissionRewardFailText(msg->error_code), false, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SponsorAdd(SC_SponsorAdd* msg)
{
    ReplyOutcomes out;
    FailureNotice("", SponsorAddFailText(msg->return_code), false, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_SponsorChangeFail(SC_SponsorChangeFail* msg)
{
    ReplyOutcomes out;
    FailureNotice("ui_sp_error_sponsor_change_title2", SponsorChangeFailText(msg->error_code), false, out);
    ServerLink::Screens::CarryOut(out);
}

// Seconds on the local clock, the base of the charge and end times the replies set.
double NowSeconds()
{
    return static_cast<double>(System::DateTime::get_Now().get_Ticks()) / System::DateTime::kTicksPerSecond;
}

// The extra offset tells where the records attached to the message begin; handlers of fixed-size
// replies do without it.
void OnRecv_SC_ChainMissionList(SC_ChainMissionList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without a usable frame the old list stays, no sponsor request goes out and the login step
    // below is not reached.
    if (!ServerLink::ReplyFrameOf<SC_ChainMissionList>(attachedInfoStartOffset, frame, length))
        return;
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    ApplyChainMissionList(*msg, frame, length, S.missions, out);
    ServerLink::Screens::CarryOut(out);
    // The last reply a login waits for: over the login screen a new player names themselves,
    // anyone else sees the event notices first.
    if (!LoginScreen::Exists())
        return;
    if (PlayerState::Instance().assets.get_NickName().empty())
        LoginScreen::OpenInputBox();
    else
        QelPellowManager::get_Instance()->ShowEvent(false);
}

void OnRecv_SC_SponsorList(SC_SponsorList* msg)
{
    ShopState& S = ShopState::Instance();
    // Applied first, so a screen opened below already finds the new sponsors.
    ApplySponsorList(*msg, S.missions, NowSeconds());
    // The lobby's sponsor button asked for the screen: it opens now, unless the tutorial leads.
    if (!SponsorManager::get_ReqShowPopup() || LobbyScreen::get_Instance() == nullptr ||
        TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return;
    // Clears the request so that the next list reply does not open the screen again. When the test
    // above returns early the request stays set and a later reply may still serve it.
    SponsorManager::set_ReqShowPopup(false);
    ReplyOutcomes out;
    out.screenCalls.push_back({ScreenCallKind::MenuMain_ShowSponsorMissionPopup});
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_UpdateSponsorMission(SC_UpdateSponsorMission* msg)
{
    ShopState& S = ShopState::Instance();
    ReplyOutcomes out;
    // Screen state is read here and handed over as flags, which lets the rule itself work without
    // asking any screen.
    const bool sponsorScreen = SubSceneLoaded(eSUBSCENE::SPONSOR);
    ApplyUpdateSponsorMission(*msg, S.missions, sponsorScreen, LobbyScreen::get_Instance() != nullptr, out);
    ServerLink::Screens::CarryOut(out);
}

// Applies the reply first, then rewrites one of its outcomes: the queued request to open the
// monthly reward is exchanged for an ordinary reward box with its amount.
void OnRecv_SC_WallJungEk(SC_WallJungEk* msg)
{
    PlayerState& P = PlayerState::Instance();
    ReplyOutcomes out;
    ApplyWallJungEk(*msg, P.assets, NowSeconds(), out);
    // The day's reward is the crystal bonus of the thirty-day package's price.
    auto reward = std::find(out.screenCalls.begin(), out.screenCalls.end(),
                            ScreenCall{ScreenCallKind::MonthlyPackage_OpenReward});
    if (reward != out.screenCalls.end())
    {
        // Removed before the price is looked up, so without a price neither the old call nor a box
        // remains. The iterator is invalid from here on.
        out.screenCalls.erase(reward);
        constexpr int32_t kThirtyDaysPackageRow = 13;
        constexpr uint8_t kCrystalRewardWire = 3; // CRY + 1
        package* row = MatchTables::GetPackage(kThirtyDaysPackageRow);
        // The package row leads to a price entry through its package number; a missing row skips
        // the lookup and gives null, just like a missing price.
        const BasicCash* price =
            row != nullptr
                ? CashPriceManager::Instance().GetCashPriceInfo(static_cast<uint16_t>(row->get_package_number1()))
                : nullptr;
        // Goes through the usual path: wire kind 3 becomes kind 2, and the box is dropped if there
        // is no lobby.
        if (price != nullptr)
            OpenMissionReward(kCrystalRewardWire, static_cast<int32_t>(price->bonus), out);
    }
    ServerLink::Screens::CarryOut(out);
}
} // namespace

// The handlers have internal linkage and are named nowhere else, so one that is missing from this
// list would never run. Called from InstallShopReplies.
void InstallMissionReplies()
{
    InstallReply<&OnRecv_SC_SponsorChange>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorMissionReward>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorMissionRewardAll>(GameReplies());
    InstallReply<&OnRecv_SC_AddChainMission>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateChainMission>(GameReplies());
    InstallReply<&OnRecv_SC_ChainMissionReward>(GameReplies());
    // Installed although its body is empty, which gives the reply an entry in the table.
    InstallReply<&OnRecv_SC_ClearChainMission>(GameReplies());
    InstallReply<&OnRecv_SC_MissionReward>(GameReplies());
    InstallReply<&OnRecv_SC_MissionRewardAll>(GameReplies());
    InstallReply<&OnRecv_SC_MissionRewardFail>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorMissionRewardFail>(GameReplies());
    InstallReply<&OnRecv_SC_ChainMissionRewardFail>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorAdd>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorChangeFail>(GameReplies());
    InstallReply<&OnRecv_SC_ChainMissionList>(GameReplies());
    InstallReply<&OnRecv_SC_SponsorList>(GameReplies());
    InstallReply<&OnRecv_SC_UpdateSponsorMission>(GameReplies());
    InstallReply<&OnRecv_SC_WallJungEk>(GameReplies());
}
} // namespace game
