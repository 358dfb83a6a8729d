/*
 * Turns the replies of the colosseum, league and arena modes into stored state and screen effects,
 * and builds the requests those modes send. The Apply functions write to the manager passed in and
 * append boxes, screen calls and follow-up sends to a ReplyOutcomes, without touching a screen
 * themselves. The OnRecv handlers near the end supply the process-wide managers and whether the
 * PvP scene is loaded, then mostly pass the filled outcomes to ServerLink::Screens::CarryOut in
 * one go. Some state spans calls: the arena target is remembered when its details are requested
 * and read again when the match start is built.
 */
#include "game/player/PvpModeReplies.h"

#include <algorithm>
#include <string>

#include "game/core/SubScenes.h"
#include "game/messages/ReplyTable.h"
#include "game/messages/StoredReport.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/player/ResultPopup.h"
#include "game/player/ServerLink.h"
#include "scripting-api/behaviours/Behaviours.h" // SetupCoroutine::InvokeMember
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// The after-match reward popup's queue priority.
constexpr int kAfterMatchPopupPriority = 6;

// Shared by all three modes' match results, so their after-match popups enter the queue under the
// same name and priority.
void QueueAfterMatchPopup(ReplyOutcomes& out)
{
    out.screenCalls.push_back({ScreenCallKind::MainDirectShowPopupManager_Queue,
                               {"MainMatchRewardPopup", static_cast<int64_t>(kAfterMatchPopupPriority)}});
}

// Only asks for the redraw; RedrawPvpCard later takes the PVPScene_Refresh entry out of the list
// and runs it on the page that fits the reply.
void RedrawPvpScene(bool loaded, ReplyOutcomes& out)
{
    if (loaded)
        out.screenCalls.push_back({ScreenCallKind::PVPScene_Refresh});
    else
        Log("Unloaded PVP Scene");
}
} // namespace

// ---- Colosseum

void ApplyColosseumInfo(const SC_ColosseumInfo& msg, const uint8_t* frame, size_t frameLength, ColosseumManager& c)
{
    c.SetColosseumInfo(msg, frame, frameLength);
}

void ApplyColosseumRemainCount(const SC_Colosseum_RemainCount& msg, ColosseumManager& c)
{
    // The server sends the seconds left, not a date, so the end is fixed against the local clock
    // on arrival: 90 received at 12:00:00 gives 12:01:30. Applying the message late would move the
    // end by the same delay.
    c.EndSeason = System::DateTime::get_Now().AddSeconds(static_cast<double>(msg.remain_second));
}

// Returns whether the match may start. Every negative match id counts as a refusal and adds the
// season-end notice; 0 and above are accepted.
bool ApplyColosseumStart(const SC_ColosseumStart& msg, ReplyOutcomes& out)
{
    if (msg.match_id < 0)
    {
        out.boxes.push_back({"Notice", "", "ui_arena_season_clear_end", ""});
        return false;
    }
    return true;
}

bool ApplyColosseumComplete(const SC_ColosseumComplete& msg, bool showPopup, ColosseumManager& c, ReplyOutcomes& out)
{
    // An id of -1 carries no result: the earlier CompleteMsg, Score and HighScore stay as they
    // were and no popup is queued.
    if (msg.match_id == -1)
        return false;
    // Result is filled by position, so the order of these values must follow the order of its
    // fields. Swapping two of compatible types would still compile and mix up the popup's numbers.
    c.CompleteMsg = ColosseumManager::Result{msg.match_id,        msg.result,      msg.isChamp,  msg.get_exp,
                                             msg.get_player_exp,  msg.exp_plus,    msg.get_type, msg.get_card_id,
                                             msg.get_card_clover, msg.get_card_lv, msg.isnewcard};
    c.Score = msg.now_score;
    c.HighScore = msg.high_score;
    if (showPopup)
        QueueAfterMatchPopup(out);
    return true;
}

// A result other than 0 or 1 adds no box, yet the colosseum info is requested again in every case,
// so the stored state follows what the server holds after the reset.
void ApplyColosseumReset(const SC_ColosseumReset& msg, ReplyOutcomes& out)
{
    if (msg.result == 0)
        out.boxes.push_back({"Notice", "", "ui_arena_reset_complete", ""});
    else if (msg.result == 1)
        out.boxes.push_back({"Notice", "", "ui_arena_reset_fail", ""});
    out.sends.push_back({MSG_COMMAND::CS_COLOSSEUM_INFO, 0});
}

void ApplyColosseumReward(const SC_ColosseumReward& msg, bool mainMenu, ColosseumManager& c, ReplyOutcomes& out)
{
    // Stored before the menu check, so the reward type is kept even when the reply arrives away
    // from the main menu and nothing is shown.
    c.RewardType = msg.reward_type;
    if (!mainMenu)
        return;
    // Type -1 means the reward is not ready yet, and type 0 with value 0 means there is none. Only
    // the other combinations reach the reward box.
    if (msg.type == -1)
        out.boxes.push_back({"Notice", "", "ui_arena_reward_standby", ""});
    else if (msg.type == 0 && msg.value == 0)
        out.boxes.push_back({"Notice", "", "ui_arena_reward_fail", ""});
    else
    {
        // The box takes the type counted from 0 while the message counts from 1: type 3 goes out
        // as 2.
        out.screenCalls.push_back({ScreenCallKind::ColosseumRewardBox,
                                   {static_cast<int64_t>(msg.type - 1), static_cast<int64_t>(msg.value),
                                    static_cast<int64_t>(msg.chawonsuk)}});
        out.screenCalls.push_back({ScreenCallKind::ColosseumPage_RefreshReward});
    }
}

// Builds the request for a ranking page, or returns null for a tab the server does not page; the
// caller must then send nothing.
CS_ColosseumChangeRankPage* BuildColosseumChangeRankPage(int32_t tab, int32_t page, bool globalServer)
{
    constexpr int32_t kHighRankTab = 0, kGlobalTab = 2;
    if (tab != kHighRankTab && tab != kGlobalTab)
        return nullptr; // the friends tab pages locally
    CS_ColosseumChangeRankPage* m = CS_ColosseumChangeRankPage::New();
    // A page below 0, as from stepping back on the first one, is raised to 0; there is no upper
    // limit here.
    m->page = std::max(page, 0);
    // Type 1 needs both the high-rank tab and a global server. The global tab asks with type 0, as
    // does the high-rank tab elsewhere.
    m->type = tab == kHighRankTab && globalServer ? 1 : 0;
    return m;
}

void ApplyColosseumChangeRankPage(const SC_ColosseumChangeRankPage& msg, ColosseumManager& c)
{
    // Replaces the shown page in place. The copy has no bounds check of its own, so arRankList
    // must hold at least as many entries as msg.Rank.
    std::copy(std::begin(msg.Rank), std::end(msg.Rank), c.arRankList.begin());
    // Only a type 0 reply updates the list length; after a type 1 reply MaxList keeps its previous
    // value, while the page number is taken from both.
    if (msg.type == 0)
        c.MaxList = msg.max_list;
    c.RankPageNumber = msg.page;
}

// ---- League

void ApplyGalaxyInfo(const SC_GalaxyInfo& msg, bool pvpSceneLoaded, PVPLeagueManager& l, ReplyOutcomes& out)
{
    l.SetPVPLeagueInfo(msg);
    RedrawPvpScene(pvpSceneLoaded, out);
}

// Codes 1 to 3 each have their own text under a common title; any other code adds nothing and
// passes silently.
void ApplyGalaxyInfoError(const SC_GalaxyInfoError& msg, ReplyOutcomes& out)
{
    constexpr const char* kTitle = "ui_pvp_setting_error_title";
    switch (msg.error_code)
    {
        case 1: out.boxes.push_back({"Notice", kTitle, "ui_pvp_setting_surpport_error", ""}); break;
        case 2: out.boxes.push_back({"Notice", kTitle, "ui_pvp_setting_deck_error", ""}); break;
        case 3: out.boxes.push_back({"Notice", kTitle, "ui_pvp_setting_tonerment_error", ""}); break;
        default: break;
    }
}

// Returns whether the match may start. Only codes 1 to 4 refuse it; 0 and any unlisted code let it
// go ahead, so a new refusal code needs its own case here.
bool ApplyGalaxyMatchStart(const SC_GalaxyMatchStart& msg, ReplyOutcomes& out)
{
    constexpr const char* kTitle = "ui_pvp_reset_error_title";
    const uint16_t info = static_cast<uint16_t>(MSG_COMMAND::CS_GALAXY_INFO);
    switch (msg.error_code)
    {
        // Codes 1 and 3 attach the CS_GALAXY_INFO number to the box as its fifth value; codes 2
        // and 4 leave that value out.
        case 1: out.boxes.push_back({"Notice", kTitle, "ui_friend_server_error", "", info}); return false;
        case 2: out.boxes.push_back({"Notice", "", "ui_pvp_battleball_shortage_error", ""}); return false;
        case 3: out.boxes.push_back({"Notice", kTitle, "ui_pvp_initialization_start_fail", "", info}); return false;
        case 4: out.boxes.push_back({"Notice", kTitle, "ui_pvp_initialization_situation_fail", ""}); return false;
        default: return true;
    }
}

bool ApplyGalaxyMatchComplete(const SC_GalaxyMatchComplete& msg, bool showPopup, PVPLeagueManager& l,
                              ReplyOutcomes& out)
{
    // KeepMatchComplete decides whether the result counts. When it declines, no popup is queued
    // and the caller gets false.
    if (!l.KeepMatchComplete(msg))
        return false;
    if (showPopup)
        QueueAfterMatchPopup(out);
    return true;
}

void ApplyGalaxyLeagueComplete(const SC_GalaxyLeagueComplete& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                               ReplyOutcomes& out)
{
    // The result is kept even with the PvP scene unloaded; only the popup request depends on the
    // scene.
    l.KeepLeagueComplete(msg);
    if (pvpSceneLoaded)
        out.screenCalls.push_back({ScreenCallKind::PVPScene_ShowLeagueRewardPopup});
}

void ApplyGalaxyMatchRewardInfo(const SC_GalaxyMatchRewardInfo& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                                ReplyOutcomes& out)
{
    // KeepMatchRewardInfo has to stay on the left of the test: with the operands swapped, an
    // unloaded scene would skip the call and the reward info would not be stored.
    if (l.KeepMatchRewardInfo(msg) && pvpSceneLoaded)
        out.screenCalls.push_back({ScreenCallKind::PVPScene_ShowLeagueRewardPopup});
}

void ApplyGalaxyAwayReward(const SC_GalaxyAwayReward& msg, PVPLeagueManager& l)
{
    l.KeepAwayReward(msg);
}

void ApplyGalaxyPromoteReward(const SC_GalaxyPromoteReward& msg, PVPLeagueManager& l)
{
    Log(" SC_GalaxyPromoteReward " + std::to_string(msg.prev_league_index) + "," +
        std::to_string(msg.cur_league_index) + "," + std::to_string(msg.earn_crystal) + "," +
        std::to_string(msg.earn_chawonsuk));
    l.KeepPromoteReward(msg);
}

CS_GalaxyInfo* BuildGalaxyInfo()
{
    return CS_GalaxyInfo::New();
}

// The request is marked as paid while RemainResetTime is not 0, and as free once it is 0. It
// relies on the value last stored in the league manager.
CS_GalaxyLeagueReset* BuildGalaxyLeagueReset(const PVPLeagueManager& l)
{
    CS_GalaxyLeagueReset* m = CS_GalaxyLeagueReset::New();
    m->is_pay = l.RemainResetTime != 0 ? 1 : 0;
    return m;
}

void ApplyGalaxyLeagueReset(const SC_GalaxyLeagueReset& msg, PVPLeagueManager& l, ReplyOutcomes& out)
{
    // The reply is kept before its error code is looked at, so failed resets reach the manager
    // too. Code 3 has no box of its own and falls to the default, as 0 does.
    l.KeepLeagueReset(msg);
    switch (msg.error_code)
    {
        case 1: out.boxes.push_back({"Notice", "", "ui_pvp_reset_error", ""}); break;
        case 2: out.boxes.push_back({"Notice", "ui_pvp_reset_fail_title", "ui_pvp_reset_fail", ""}); break;
        case 4:
            out.boxes.push_back(
                {"Notice", "ui_pvp_initialization_popup_title", "ui_pvp_initialization_reset_fail", ""});
            break;
        default: break;
    }
    // Sent after success and failure alike, so the league data are read again whatever the reset
    // did.
    out.sends.push_back({MSG_COMMAND::CS_GALAXY_INFO, 0});
}

CS_GalaxyRank* BuildGalaxyRank(int32_t page, uint8_t type)
{
    CS_GalaxyRank* m = CS_GalaxyRank::New();
    // The page is limited before it is narrowed to one byte: 0 becomes 1 and 300 becomes 255.
    // Without the limit, 256 would wrap to 0.
    m->page = static_cast<uint8_t>(std::clamp(page, 1, 255));
    m->type = type;
    return m;
}

void ApplyGalaxyRank(const SC_GalaxyRank& msg, PVPLeagueManager& l)
{
    l.SetCurrentPageRank(msg);
}

// ---- Arena

void ApplyArenaInfo(const SC_ArenaInfo& msg, const uint8_t* frame, size_t frameLength, bool pvpSceneLoaded,
                    PVPArenaManager& a, ReplyOutcomes& out)
{
    a.SetPVPArenaInfo(msg, frame, frameLength);
    RedrawPvpScene(pvpSceneLoaded, out);
}

// Only code 1 refuses the match; every other value returns true and adds no box.
bool ApplyArenaMatchStart(const SC_ArenaMatchStart& msg, ReplyOutcomes& out)
{
    if (msg.error_code == 1)
    {
        out.boxes.push_back({"Notice", "ui_pvp_arena_title", "ui_battleresult_love_error", ""});
        return false;
    }
    return true;
}

bool ApplyArenaMatchComplete(const SC_ArenaMatchComplete& msg, bool showPopup, PVPArenaManager& a, ReplyOutcomes& out)
{
    // As in the league, the manager may decline the result, and then the popup is skipped and
    // false is returned.
    if (!a.KeepMatchComplete(msg))
        return false;
    if (showPopup)
        QueueAfterMatchPopup(out);
    return true;
}

void ApplyArenaRefresh(const SC_ArenaRefresh& msg, ReplyOutcomes& out)
{
    if (msg.error_code == 1)
        out.boxes.push_back({"Notice", "ui_pvp_arena_title", "ui_battleresult_love_error", ""});
}

// ---- Rival team

RivalTeam ReadRivalTeam(uint8_t aceIndex, const BasicCardEx (&cards)[11], const BasicCard (&managers)[6], bool arena)
{
    const std::string prefix = arena ? "ArenaMatchTargetInfo" : "MatchTargetInfo";
    RivalTeam team;
    for (int32_t i = 0; i < 10; ++i)
    {
        Log(prefix + " Index : " + std::to_string(i) + ", ID : " + std::to_string(cards[i].basic_card.iId));
        team.slots[i] = cards[i];
        // A card id of 0 marks an empty place. The card is still copied so that slot numbers stay
        // aligned with the message, and the flag tells readers to treat it as filler.
        team.filler[i] = cards[i].basic_card.iId == 0;
    }
    Log(prefix + " Index : 10, ID : " + std::to_string(cards[10].basic_card.iId));
    // The last card is stored apart from the ten slots and gets no filler flag, even when its id
    // is 0.
    team.eleventh = cards[10];
    for (int32_t i = 0; i < 6; ++i)
    {
        if (arena)
            Log("ArenaMatchTargetInfo Manager Index : " + std::to_string(i) +
                ", ID : " + std::to_string(managers[i].iId));
        // Empty manager places are dropped and the lists close up, with managerSlots recording
        // where each one came from. Ids 7, 0, 9, 0, 0, 0 give two managers with slots 0 and 2;
        // both lists must grow together.
        if (managers[i].iId == 0)
            continue;
        team.managers.push_back(managers[i]);
        team.managerSlots.push_back(i);
    }
    // The index may name any of the 11 cards, 0 to 10. A larger one is not stored, so
    // team.aceIndex keeps the value it was constructed with and cannot point past the cards.
    if (aceIndex <= 10)
        team.aceIndex = aceIndex;
    else
        Log("MatchTargetInfo Ace Index " + std::to_string(aceIndex) +
            " lies outside the 11 cards; the rival has no ace");
    Log("MatchTargetInfo Ace Index : " + std::to_string(aceIndex));
    return team;
}
} // namespace game

namespace game
{
namespace
{
void OpenTokenShop(ReplyOutcomes& out)
{
    out.screenCalls.push_back({ScreenCallKind::PVPTokenShopPopup_Open});
}
// Calls are appended in the order they should run: the PvP scene closes first, then match
// preparation opens.
void OpenMatchPreparation(ReplyOutcomes& out)
{
    out.screenCalls.push_back({ScreenCallKind::PVPScene_Close});
    out.screenCalls.push_back({ScreenCallKind::MatchPreparation_Open});
}
} // namespace

// With no token left, nothing is built: the token shop is asked for instead and null is returned.
// The caller must still carry out `out` in that case, or the shop does not open.
CS_GalaxyMatchTarget* BuildGalaxyMatchTarget(int32_t tokens, int32_t targetSid, ReplyOutcomes& out)
{
    if (tokens < 1)
    {
        OpenTokenShop(out);
        return nullptr;
    }
    CS_GalaxyMatchTarget* m = CS_GalaxyMatchTarget::New();
    m->target_sid = targetSid;
    return m;
}

CS_GalaxyMatchStart* BuildGalaxyMatchStart(int32_t targetSid, PVPLeagueManager& l)
{
    // Score and stage are noted before the request leaves, while they still hold the values from
    // before the match; noted after the result, the comparison would be lost.
    l.PrevEnterScore = PVPManager::Instance().get_PVPScore();
    l.PrevEnterStage = l.NowStage;
    CS_GalaxyMatchStart* m = CS_GalaxyMatchStart::New();
    m->target_sid = targetSid;
    return m;
}

CS_GalaxyEarnMatchReward* BuildGalaxyEarnMatchReward(uint8_t type)
{
    Log("CS_GalaxyEarnMatchReward " + std::to_string(type));
    CS_GalaxyEarnMatchReward* m = CS_GalaxyEarnMatchReward::New();
    m->type = type;
    return m;
}

EarnedLeagueReward ApplyGalaxyEarnMatchReward(const SC_GalaxyEarnMatchReward& msg, ReplyOutcomes& out)
{
    constexpr uint8_t kGold = 1;
    out.screenCalls.push_back({ScreenCallKind::LeagueRewardSelect_Close});
    // The bonus is passed on for gold only: type 1 with amount 500 and gold_plus 50 gives 1, 500,
    // 50, while type 2 gives 0 as its last value whatever gold_plus holds.
    return {msg.type, msg.amount, msg.type == kGold ? msg.gold_plus : 0};
}

// An error leaves IsPrevSeasonReward unchanged and shows its box only in the main menu. On success
// the flag is set first, even when the reward itself is empty.
void ApplyGalaxySeasonReward(const SC_GalaxySeasonReward& msg, bool mainMenu, PVPLeagueManager& l, ReplyOutcomes& out)
{
    if (msg.error_code != 0)
    {
        if (mainMenu)
            out.boxes.push_back({"Notice", "", "ui_arena_reward_fail", ""});
        return;
    }
    l.IsPrevSeasonReward = true;
    // The card box appears if there are cards or chawonsuk to show; when both are 0 it is left
    // out, but the reward page is still refreshed.
    if (msg.reward_cnt != 0 || msg.reward_chawonsuk != 0)
        out.screenCalls.push_back({ScreenCallKind::PVPRewardCardBox,
                                   {static_cast<int64_t>(msg.reward_card_id), static_cast<int64_t>(msg.reward_cnt),
                                    static_cast<int64_t>(msg.reward_chawonsuk)}});
    out.screenCalls.push_back({ScreenCallKind::PVPScene_RefreshReward});
}

void ApplyGalaxyMatchTarget(const SC_GalaxyMatchTarget& msg, PVPLeagueManager& l, ReplyOutcomes& out)
{
    l.SetPVPLeagueTargetInfo(msg);
    OpenMatchPreparation(out);
}

void ApplyArenaTargetInfo(const SC_ArenaTargetInfo& msg, PVPArenaManager& a, ReplyOutcomes& out)
{
    a.SetPVPArenaTargetInfo(msg);
    OpenMatchPreparation(out);
}

CS_ColosseumInfo* BuildColosseumInfo()
{
    return CS_ColosseumInfo::New();
}

// Besides the message, hands back the match id and the champion flag through the references.
// Neither is written into the request here, so the caller has to keep them for the battle.
CS_ColosseumStart* BuildColosseumStart(const ColosseumManager& c, int32_t& battleMatchId, bool& champion)
{
    battleMatchId = c.Match;
    champion = c.ChampMatch != 0;
    CS_ColosseumStart* m = CS_ColosseumStart::New();
    m->friend_sid = 0;
    return m;
}

CS_ArenaTargetInfo* BuildArenaTargetInfo(int32_t tokens, int32_t targetSid, PVPArenaManager& a, ReplyOutcomes& out)
{
    if (tokens < 1)
    {
        OpenTokenShop(out);
        return nullptr;
    }
    // Remembered for BuildArenaMatchStart, which takes no target of its own. When tokens run out
    // the function has already returned, so an earlier target stays stored.
    a.ArenaMatchTargetSID = targetSid;
    CS_ArenaTargetInfo* m = CS_ArenaTargetInfo::New();
    m->target_sid = targetSid;
    return m;
}

// Needs an earlier BuildArenaTargetInfo call that returned a message; otherwise the request names
// whatever target was stored before.
CS_ArenaMatchStart* BuildArenaMatchStart(const PVPArenaManager& a)
{
    CS_ArenaMatchStart* m = CS_ArenaMatchStart::New();
    m->target_sid = a.ArenaMatchTargetSID;
    return m;
}

CS_ArenaDummyLoad* BuildArenaDummyLoad(uint8_t clientChecksum)
{
    CS_ArenaDummyLoad* m = CS_ArenaDummyLoad::New();
    m->client_checksum = clientChecksum;
    return m;
}

// Decides what becomes of an arena report left over from an earlier match. The reply's
// client_checksum acts as a selector: one value resends the held report, another settles the
// stored one, and any other returns the default ArenaSettle.
ArenaSettle SettleArenaDummyLoad(const SC_ArenaDummyLoad& msg, const uint8_t* stored, size_t storedLength)
{
    ArenaSettle settle;
    // Checked first because the held report needs no parsing; the stored bytes are not read on
    // this path.
    if (msg.client_checksum == kArenaSettleHeld)
    {
        settle.step = ArenaSettle::eStep::RESEND_HELD;
        return settle;
    }
    if (msg.client_checksum != kArenaSettleStored)
        return settle;
    // A nonzero error code means the match is to count as lost. Null comes back when the stored
    // bytes gave no report, or when a lost one is not an arena result; then the default is
    // returned.
    NetMessage* report = SettleStoredArenaReport(ParseStoredReport(stored, storedLength), msg.error_code != 0);
    if (report == nullptr)
        return settle;
    settle.step = ArenaSettle::eStep::SEND_REPORT;
    settle.report = report;
    return settle;
}

// Changes the report in place and returns the same pointer, or null if it cannot be settled. A
// report that is not lost passes through untouched, whatever its kind.
NetMessage* SettleStoredArenaReport(NetMessage* report, bool lost)
{
    if (report == nullptr || !lost)
        return report;
    // This test must precede the cast below: only a message with this number is a
    // CS_ArenaMatchComplete with a result field to overwrite.
    if (report->msgBase.msg != MSG_COMMAND::CS_ARENA_MATCH_COMPLETE)
        return nullptr;
    static_cast<CS_ArenaMatchComplete*>(report)->result = 2; // settled as a loss
    return report;
}

// ---- The handlers of the colosseum's, the league's and the arena's replies, installed in the reply
// table when the library's classes register.
namespace
{
// The league screen (the PvP sub-scene) is loaded.
bool PvpSceneLoaded()
{
    return SubSceneLoaded(eSUBSCENE::PVP);
}

// The loaded PvP card's method of that name (the card's library sits above the player's).
void CallPvpCard(const char* method)
{
    SubScenes* scenes = SubScenes::get_Instance();
    // Without a SubScenes object the card stays null, and the method is invoked only on a card
    // that IsAlive accepts. Methods are found by their text name, so renaming one on the card is
    // not caught when compiling.
    KestoEngine::ZedaDurerurod* card = scenes != nullptr ? scenes->GetLoadedSubScene(eSUBSCENE::PVP) : nullptr;
    if (brask::IsAlive(card))
        KestoEngine::SetupCoroutine::InvokeMember(card, brask::String::New(method), nullptr);
}

// The PvP screen's redraw that the reply asked for, carried out on the card's page of `method`.
void RedrawPvpCard(ReplyOutcomes& out, const char* method)
{
    auto asked =
        std::find(out.screenCalls.begin(), out.screenCalls.end(), ScreenCall{ScreenCallKind::PVPScene_Refresh});
    if (asked == out.screenCalls.end())
        return;
    // Removed before the outcomes are carried out, so the redraw happens once, through the named
    // method, and not again as a general screen call.
    out.screenCalls.erase(asked);
    CallPvpCard(method);
}

// A league or arena match starts from the team view when the lobby is there.
void StartPvpMatch(bool starts, ReplyOutcomes& out)
{
    if (starts && LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStart});
    // Runs for refused matches too, since the refusal's box sits in the same outcomes. With no
    // lobby, only the start call is left out.
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_Colosseum_RemainCount(SC_Colosseum_RemainCount* msg)
{
    ApplyColosseumRemainCount(*msg, ColosseumManager::Instance());
}

void OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* msg)
{
    // Called before the result is applied and regardless of what it says, as in the league and
    // arena completion handlers.
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    ApplyColosseumComplete(*msg, LobbyResultPopup(true), ColosseumManager::Instance(), out);
    // Adds to the same outcomes after the result has been applied, so both sets of effects are
    // carried out together and in that order.
    QueueRewardPopup(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
{
    ReplyOutcomes out;
    const bool loaded = PvpSceneLoaded();
    ApplyGalaxyInfo(*msg, loaded, PVPLeagueManager::Instance(), out);
    if (!loaded)
        Log("Unloaded PVP Scene");
    RedrawPvpCard(out, "UpdatePVPLeagueInfo");
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyInfoError(SC_GalaxyInfoError* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyInfoError(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyMatchStart(SC_GalaxyMatchStart* msg)
{
    ReplyOutcomes out;
    const bool starts = ApplyGalaxyMatchStart(*msg, out);
    StartPvpMatch(starts, out);
}

void OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* msg)
{
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    // A league result shows its popup even while a match plays.
    ApplyGalaxyMatchComplete(*msg, LobbyResultPopup(false), PVPLeagueManager::Instance(), out);
    QueueRewardPopup(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyMatchRewardInfo(SC_GalaxyMatchRewardInfo* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyMatchRewardInfo(*msg, PvpSceneLoaded(), PVPLeagueManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyLeagueComplete(SC_GalaxyLeagueComplete* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyLeagueComplete(*msg, PvpSceneLoaded(), PVPLeagueManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyLeagueReset(SC_GalaxyLeagueReset* msg)
{
    ReplyOutcomes out;
    ApplyGalaxyLeagueReset(*msg, PVPLeagueManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_GalaxyAwayReward(SC_GalaxyAwayReward* msg)
{
    // Stored before the card is called, so that the popup can read the new reward. With the scene
    // unloaded only the stored value remains.
    ApplyGalaxyAwayReward(*msg, PVPLeagueManager::Instance());
    if (PvpSceneLoaded())
        CallPvpCard("SetShowAwayWinPopup");
}

void OnRecv_SC_GalaxyPromoteReward(SC_GalaxyPromoteReward* msg)
{
    ApplyGalaxyPromoteReward(*msg, PVPLeagueManager::Instance());
    Log("SC_GalaxyPromoteReward " + std::to_string(msg->prev_league_index) + " " +
        std::to_string(msg->cur_league_index) + " " + std::to_string(msg->earn_crystal) + " " +
        std::to_string(msg->earn_chawonsuk));
    if (PvpSceneLoaded())
        CallPvpCard("SetShowPromoteRewardPopup");
}

// The message alone is not enough here: SetPVPArenaInfo also reads the raw reply frame, found from
// the offset. If that frame cannot be had, the handler leaves the arena state and the screen as
// they were.
void OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_ArenaInfo>(attachedInfoStartOffset, frame, length))
        return;
    const bool loaded = PvpSceneLoaded();
    ReplyOutcomes out;
    ApplyArenaInfo(*msg, frame, length, loaded, PVPArenaManager::Instance(), out);
    if (!loaded)
        Log("Unloaded PVP Scene");
    RedrawPvpCard(out, "UpdatePVPArenaInfo");
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ArenaTargetInfo(SC_ArenaTargetInfo* msg)
{
    ReplyOutcomes out;
    ApplyArenaTargetInfo(*msg, PVPArenaManager::Instance(), out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_ArenaMatchStart(SC_ArenaMatchStart* msg)
{
    ReplyOutcomes out;
    const bool starts = ApplyArenaMatchStart(*msg, out);
    StartPvpMatch(starts, out);
}

void OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* msg)
{
    MatchManager::InitSendFailCompleteMsg();
    ReplyOutcomes out;
    ApplyArenaMatchComplete(*msg, LobbyResultPopup(true), PVPArenaManager::Instance(), out);
    QueueRewardPopup(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

// Accepted; the refresh's fields are not read.
void OnRecv_SC_ArenaRefresh(SC_ArenaRefresh*) {}
} // namespace

// The handlers have internal linkage, so this function is the only place that can put them in the
// table; a new handler in this group needs its own line here.
void InstallPvpModeReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_Colosseum_RemainCount>(table);
    InstallReply<&OnRecv_SC_ColosseumComplete>(table);
    InstallReply<&OnRecv_SC_GalaxyInfo>(table);
    InstallReply<&OnRecv_SC_GalaxyInfoError>(table);
    InstallReply<&OnRecv_SC_GalaxyMatchStart>(table);
    InstallReply<&OnRecv_SC_GalaxyMatchComplete>(table);
    InstallReply<&OnRecv_SC_GalaxyMatchRewardInfo>(table);
    InstallReply<&OnRecv_SC_GalaxyLeagueComplete>(table);
    InstallReply<&OnRecv_SC_GalaxyLeagueReset>(table);
    InstallReply<&OnRecv_SC_GalaxyAwayReward>(table);
    InstallReply<&OnRecv_SC_GalaxyPromoteReward>(table);
    InstallReply<&OnRecv_SC_ArenaInfo>(table);
    InstallReply<&OnRecv_SC_ArenaTargetInfo>(table);
    InstallReply<&OnRecv_SC_ArenaMatchStart>(table);
    InstallReply<&OnRecv_SC_ArenaMatchComplete>(table);
    InstallReply<&OnRecv_SC_ArenaRefresh>(table);
}
} // namespace game
