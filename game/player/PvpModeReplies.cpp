#include "game/player/PvpModeReplies.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "game/messages/StoredReport.h"
#include "game/player/TailRecords.h"
#include "game/player/UserPrefs.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}
// The mode preferences are the player's own: each key is made per user.
brask::String* Key(const char* key)
{
    return brask::String::New(UserPrefs::Key(key));
}

// The per-user preferences that let a reward offer after a restart still show the run's result.
constexpr const char* kSaveLeagueCompleteEC = "SaveLeagueCompleteEC";
constexpr const char* kSaveLeagueCompleteFL = "SaveLeagueCompleteFL";
constexpr const char* kSaveLeagueCompletePS = "SaveLeagueCompletePS";
constexpr const char* kSaveLeagueCompleteEMC = "SaveLeagueCompleteEMC";
constexpr const char* kColosseumRank = "ColosseumRank";
constexpr const char* kColosseumEndSeasonDate = "ColosseumEndSeasonDate";
// A value the client no longer knows.
constexpr int32_t kUnknown = -999;
// The after-match reward popup's queue priority.
constexpr int kAfterMatchPopupPriority = 6;

int32_t SavedOrUnknown(const char* key)
{
    return KestoEngine::PlayerPrefs::HasKey(Key(key)) ? KestoEngine::PlayerPrefs::GetInt(Key(key), kUnknown) : kUnknown;
}

void QueueAfterMatchPopup(ReplyOutcomes& out)
{
    out.screenCalls.push_back("MainDirectShowPopupManager.Queue MainMatchRewardPopup " +
                              std::to_string(kAfterMatchPopupPriority));
}

void RedrawPvpScene(bool loaded, ReplyOutcomes& out)
{
    if (loaded)
        out.screenCalls.push_back("PVPScene.Refresh");
    else
        Log("Unloaded PVP Scene");
}
} // namespace

// ---- Colosseum

void SortColosseumFriends(std::vector<BasicColosseumRank>& friends)
{
    std::stable_sort(friends.begin(), friends.end(), [](const BasicColosseumRank& a, const BasicColosseumRank& b) {
        return a.match != b.match ? a.match > b.match : a.score > b.score;
    });
}

void ApplyColosseumInfo(const SC_ColosseumInfo& msg, const uint8_t* frame, size_t frameLength, ColosseumManager& c,
                        ReplyOutcomes& out)
{
    c.NowRank = msg.now_rank;
    KestoEngine::PlayerPrefs::SetInt(Key(kColosseumRank), msg.now_rank);
    c.NowMatch = msg.now_match;
    c.NowScore = msg.now_score;
    c.ChampMatch = msg.isChamp;
    c.ChampLv = msg.champ_lv;
    c.HighMatch = msg.high_match;
    c.HighScore = msg.high_score;
    c.Season = msg.season;
    c.MaxList = msg.max_list;
    c.FreeReset = msg.free_reset;
    std::copy(std::begin(msg.Rank), std::end(msg.Rank), c.RankPage.begin());
    c.RankPageNumber = 0;
    c.RewardType = msg.reward_type;
    c.FriendCount = msg.friend_rank_count;
    c.FriendRanks.clear();
    ForEachTailRecord<BasicColosseumRank>(msg, frame, frameLength, msg.friend_rank_count,
                                          [&](const BasicColosseumRank& r) { c.FriendRanks.push_back(r); });
    SortColosseumFriends(c.FriendRanks);
    out.screenCalls.push_back("Achievement.CheckColosseumMatch " + std::to_string(msg.high_match));
}

void ApplyColosseumRemainCount(const SC_Colosseum_RemainCount& msg, double now, int64_t wallNow, ColosseumManager& c)
{
    c.SeasonEnd = now + msg.remain_second;
    const std::time_t end = static_cast<std::time_t>(wallNow + msg.remain_second);
    std::tm local{};
    char text[32] = {};
    if (localtime_r(&end, &local) != nullptr && std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) > 0)
        KestoEngine::PlayerPrefs::SetString(Key(kColosseumEndSeasonDate), brask::String::New(text));
}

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
    if (msg.match_id == -1)
        return false;
    c.LastResult = ColosseumManager::Result{msg.match_id,        msg.result,      msg.isChamp,  msg.get_exp,
                                            msg.get_player_exp,  msg.exp_plus,    msg.get_type, msg.get_card_id,
                                            msg.get_card_clover, msg.get_card_lv, msg.isnewcard};
    c.NowScore = msg.now_score;
    c.HighScore = msg.high_score;
    if (showPopup)
        QueueAfterMatchPopup(out);
    return true;
}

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
    c.RewardType = msg.reward_type;
    if (!mainMenu)
        return;
    if (msg.type == -1)
        out.boxes.push_back({"Notice", "", "ui_arena_reward_standby", ""});
    else if (msg.type == 0 && msg.value == 0)
        out.boxes.push_back({"Notice", "", "ui_arena_reward_fail", ""});
    else
    {
        out.screenCalls.push_back("ColosseumRewardBox " + std::to_string(msg.type - 1) + " " +
                                  std::to_string(msg.value) + " " + std::to_string(msg.chawonsuk));
        out.screenCalls.push_back("ColosseumPage.RefreshReward");
    }
}

CS_ColosseumChangeRankPage* BuildColosseumChangeRankPage(int32_t tab, int32_t page, bool globalServer)
{
    constexpr int32_t kHighRankTab = 0, kGlobalTab = 2;
    if (tab != kHighRankTab && tab != kGlobalTab)
        return nullptr; // the friends tab pages locally
    CS_ColosseumChangeRankPage* m = CS_ColosseumChangeRankPage::New();
    m->page = std::max(page, 0);
    m->type = tab == kHighRankTab && globalServer ? 1 : 0;
    return m;
}

void ApplyColosseumChangeRankPage(const SC_ColosseumChangeRankPage& msg, ColosseumManager& c)
{
    std::copy(std::begin(msg.Rank), std::end(msg.Rank), c.RankPage.begin());
    if (msg.type == 0)
        c.MaxList = msg.max_list;
    c.RankPageNumber = msg.page;
}

// ---- League

void BuildGalaxyRounds(const std::array<GalaxySlot, PVPLeagueManager::kSlots>& slots, int32_t ownHandle,
                       std::vector<int32_t>& round8, std::vector<int32_t>& round4, std::vector<int32_t>& round2)
{
    round8.clear();
    round4.clear();
    round2.clear();
    for (int32_t i = 0; i < PVPLeagueManager::kSlots; ++i)
    {
        const GalaxySlot& s = slots[i];
        const bool own = s.sid == ownHandle;
        if (own || s.final_league <= 8)
            round8.push_back(i);
        if (own || s.final_league <= 4)
            round4.push_back(i);
        if (own || s.final_league <= 2)
            round2.push_back(i);
    }
}

void ApplyGalaxyInfo(const SC_GalaxyInfo& msg, int32_t ownHandle, const char* ownClubName, bool pvpSceneLoaded,
                     const SeasonRowLookup& seasonRow, PVPLeagueManager& l, ReplyOutcomes& out)
{
    Pvpseason* season = seasonRow ? seasonRow(msg.season_id) : nullptr;
    if (season != nullptr && season->get_Pr_season() == 0)
        season = seasonRow(season->get_Pr_prev_season());
    if (season != nullptr)
    {
        const PVPLeagueManager::SeasonStep steps[7] = {
            {season->get_Pr_reward1(), season->get_Pr_number1(), season->get_Pr_cost1()},
            {season->get_Pr_reward2(), season->get_Pr_number2(), season->get_Pr_cost2()},
            {season->get_Pr_reward3(), season->get_Pr_number3(), season->get_Pr_cost3()},
            {season->get_Pr_reward4(), season->get_Pr_number4(), season->get_Pr_cost4()},
            {season->get_Pr_reward5(), season->get_Pr_number5(), season->get_Pr_cost5()},
            {season->get_Pr_reward6(), season->get_Pr_number6(), season->get_Pr_cost6()},
            {season->get_Pr_reward7(), season->get_Pr_number7(), season->get_Pr_cost7()},
        };
        std::copy(std::begin(steps), std::end(steps), l.SeasonSteps.begin());
    }
    l.PvpScore = msg.pvp_score;
    l.NowLeague = msg.now_league;
    l.LeagueResult = msg.league_result;
    l.LeagueCk = msg.league_ck;
    l.RemainResetTime = msg.remain_reset_time;
    l.SeasonId = msg.season_id;
    l.RemainSeasonResetTime = msg.remain_season_reset_time;
    l.RemainSeasonStartRewardTime = msg.remain_season_start_reward_time;
    l.IsPreseason = msg.isPreseason;
    l.IsPrevSeasonReward = msg.isPrevSeasonReward;
    std::copy(std::begin(msg.slot), std::end(msg.slot), l.Slots.begin());
    for (GalaxySlot& s : l.Slots)
    {
        // A club name too long for the field leaves the server's.
        const std::string_view club = ownClubName != nullptr ? ownClubName : "";
        if (s.sid == ownHandle && club.size() <= sizeof(s.club_name.bytes))
            s.club_name.SetBytes(club);
    }
    BuildGalaxyRounds(l.Slots, ownHandle, l.Round8, l.Round4, l.Round2);
    RedrawPvpScene(pvpSceneLoaded, out);
}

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

bool ApplyGalaxyMatchStart(const SC_GalaxyMatchStart& msg, ReplyOutcomes& out)
{
    constexpr const char* kTitle = "ui_pvp_reset_error_title";
    const uint16_t info = static_cast<uint16_t>(MSG_COMMAND::CS_GALAXY_INFO);
    switch (msg.error_code)
    {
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
    if (msg.error_code == 2)
        return false;
    l.LastResult = PVPLeagueManager::Result{msg.earn_exp, msg.exp_plus, msg.error_code, msg.result};
    if (showPopup)
        QueueAfterMatchPopup(out);
    return true;
}

void ApplyGalaxyLeagueComplete(const SC_GalaxyLeagueComplete& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                               ReplyOutcomes& out)
{
    PVPLeagueManager::LeagueCompletion c;
    c.finalLeague = msg.final_league;
    c.pvpScore = msg.pvp_score;
    c.earnScore = msg.earn_score;
    c.earnMatchScore = msg.earn_match_score;
    c.gp = msg.gp;
    c.gold = msg.gold;
    c.goldPlus = msg.gold_plus;
    c.stoneBox = msg.stone_box;
    c.gpJackpot = msg.gp_daebak != 0;
    c.goldJackpot = msg.gold_daebak != 0;
    c.stoneBoxJackpot = msg.stone_box_daebak != 0;
    l.PendingCompletion = c;
    KestoEngine::PlayerPrefs::SetInt(Key(kSaveLeagueCompleteEC), msg.earn_score);
    KestoEngine::PlayerPrefs::SetInt(Key(kSaveLeagueCompleteFL), msg.final_league);
    KestoEngine::PlayerPrefs::SetInt(Key(kSaveLeagueCompletePS), msg.pvp_score);
    KestoEngine::PlayerPrefs::SetInt(Key(kSaveLeagueCompleteEMC), msg.earn_match_score);
    if (pvpSceneLoaded)
        out.screenCalls.push_back("PVPScene.ShowLeagueRewardPopup");
}

void ApplyGalaxyMatchRewardInfo(const SC_GalaxyMatchRewardInfo& msg, bool pvpSceneLoaded, PVPLeagueManager& l,
                                ReplyOutcomes& out)
{
    if (l.PendingCompletion)
        return;
    PVPLeagueManager::LeagueCompletion c;
    c.earnScore = SavedOrUnknown(kSaveLeagueCompleteEC);
    // The league is a byte on the wire: an unsaved -999 reads as its low 8 bits, 25.
    c.finalLeague = static_cast<uint8_t>(SavedOrUnknown(kSaveLeagueCompleteFL));
    c.pvpScore = SavedOrUnknown(kSaveLeagueCompletePS);
    c.earnMatchScore = SavedOrUnknown(kSaveLeagueCompleteEMC);
    c.stoneBox = msg.vorn_stone_box;
    c.gold = msg.gold;
    c.goldPlus = msg.gold_plus;
    c.gp = msg.gp;
    c.stoneBoxJackpot = msg.stone_box_daebak != 0;
    c.goldJackpot = msg.gold_daebak != 0;
    c.gpJackpot = msg.gp_daebak != 0;
    c.rewardOnly = true;
    l.PendingCompletion = c;
    if (pvpSceneLoaded)
        out.screenCalls.push_back("PVPScene.ShowLeagueRewardPopup");
}

void ApplyGalaxyAwayReward(const SC_GalaxyAwayReward& msg, PVPLeagueManager& l)
{
    l.PendingAwayReward = PVPLeagueManager::AwayReward{msg.away_win_cnt, msg.total_gold_reward};
}

void ApplyGalaxyPromoteReward(const SC_GalaxyPromoteReward& msg, PVPLeagueManager& l)
{
    Log(" SC_GalaxyPromoteReward " + std::to_string(msg.prev_league_index) + "," +
        std::to_string(msg.cur_league_index) + "," + std::to_string(msg.earn_crystal) + "," +
        std::to_string(msg.earn_chawonsuk));
    l.PendingPromotion =
        PVPLeagueManager::Promotion{msg.prev_league_index, msg.cur_league_index, msg.earn_crystal, msg.earn_chawonsuk};
}

CS_GalaxyLeagueReset* BuildGalaxyLeagueReset(const PVPLeagueManager& l)
{
    CS_GalaxyLeagueReset* m = CS_GalaxyLeagueReset::New();
    m->is_pay = l.RemainResetTime != 0 ? 1 : 0;
    return m;
}

void ApplyGalaxyLeagueReset(const SC_GalaxyLeagueReset& msg, PVPLeagueManager& l, ReplyOutcomes& out)
{
    l.RemainResetTime = msg.remain_reset_time;
    l.EntryScore = -1;
    l.EntryStage = -1;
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
    out.sends.push_back({MSG_COMMAND::CS_GALAXY_INFO, 0});
}

CS_GalaxyRank* BuildGalaxyRank(int32_t page, uint8_t type)
{
    CS_GalaxyRank* m = CS_GalaxyRank::New();
    m->page = static_cast<uint8_t>(std::clamp(page, 1, 255));
    m->type = type;
    return m;
}

void ApplyGalaxyRank(const SC_GalaxyRank& msg, PVPLeagueManager& l)
{
    l.MyRank = msg.my_rank;
    std::copy(std::begin(msg.ranker), std::end(msg.ranker), l.RankPage.begin());
}

// ---- Arena

void ApplyArenaInfo(const SC_ArenaInfo& msg, const uint8_t* frame, size_t frameLength, double now, bool pvpSceneLoaded,
                    PVPArenaManager& a, ReplyOutcomes& out)
{
    a.Targets.clear();
    a.ConWin = msg.con_win;
    a.BuffEnd = now + msg.remain_buff_time;
    ForEachTailRecord<BasicArenaPlayer>(msg, frame, frameLength, msg.target_count,
                                        [&](const BasicArenaPlayer& p) { a.Targets.push_back(p); });
    RedrawPvpScene(pvpSceneLoaded, out);
}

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
    if (msg.error_code == 3)
        return false;
    a.LastResult = PVPArenaManager::Result{msg.earn_gp,  msg.earn_exp,   msg.earn_gold, msg.gold_plus,
                                           msg.exp_plus, msg.error_code, msg.result};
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
        team.filler[i] = cards[i].basic_card.iId == 0;
    }
    Log(prefix + " Index : 10, ID : " + std::to_string(cards[10].basic_card.iId));
    team.eleventh = cards[10];
    for (int32_t i = 0; i < 6; ++i)
    {
        if (arena)
            Log("ArenaMatchTargetInfo Manager Index : " + std::to_string(i) +
                ", ID : " + std::to_string(managers[i].iId));
        if (managers[i].iId == 0)
            continue;
        team.managers.push_back(managers[i]);
        team.managerSlots.push_back(i);
    }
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
    out.screenCalls.push_back("PVPTokenShopPopup.Open");
}
void OpenMatchPreparation(ReplyOutcomes& out)
{
    out.screenCalls.push_back("PVPScene.Close");
    out.screenCalls.push_back("MatchPreparation.Open");
}
} // namespace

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
    l.EntryScore = l.PvpScore;
    l.EntryStage = l.NowLeague;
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
    out.screenCalls.push_back("LeagueRewardSelect.Close");
    return {msg.type, msg.amount, msg.type == kGold ? msg.gold_plus : 0};
}

void ApplyGalaxySeasonReward(const SC_GalaxySeasonReward& msg, bool mainMenu, PVPLeagueManager& l, ReplyOutcomes& out)
{
    if (msg.error_code != 0)
    {
        if (mainMenu)
            out.boxes.push_back({"Notice", "", "ui_arena_reward_fail", ""});
        return;
    }
    l.IsPrevSeasonReward = true;
    if (msg.reward_cnt != 0 || msg.reward_chawonsuk != 0)
        out.screenCalls.push_back("PVPRewardCardBox " + std::to_string(msg.reward_card_id) + " " +
                                  std::to_string(msg.reward_cnt) + " " + std::to_string(msg.reward_chawonsuk));
    out.screenCalls.push_back("PVPScene.RefreshReward");
}

RivalTeam ApplyGalaxyMatchTarget(const SC_GalaxyMatchTarget& msg, ReplyOutcomes& out)
{
    RivalTeam team = ReadRivalTeam(msg.target_ace_index, msg.Card, msg.manager, false);
    OpenMatchPreparation(out);
    return team;
}

RivalTeam ApplyArenaTargetInfo(const SC_ArenaTargetInfo& msg, ReplyOutcomes& out)
{
    RivalTeam team = ReadRivalTeam(msg.target_ace_index, msg.target_team, msg.manager, true);
    OpenMatchPreparation(out);
    return team;
}

CS_ColosseumStart* BuildColosseumStart(const ColosseumManager& c, int32_t& battleMatchId, bool& champion)
{
    battleMatchId = c.NowMatch;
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
    a.ArenaMatchTargetSID = targetSid;
    CS_ArenaTargetInfo* m = CS_ArenaTargetInfo::New();
    m->target_sid = targetSid;
    return m;
}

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

ArenaSettle SettleArenaDummyLoad(const SC_ArenaDummyLoad& msg, const uint8_t* stored, size_t storedLength)
{
    ArenaSettle settle;
    if (msg.client_checksum == kArenaSettleHeld)
    {
        settle.step = ArenaSettle::eStep::RESEND_HELD;
        return settle;
    }
    if (msg.client_checksum != kArenaSettleStored)
        return settle;
    NetMessage* report = SettleStoredArenaReport(ParseStoredReport(stored, storedLength), msg.error_code != 0);
    if (report == nullptr)
        return settle;
    settle.step = ArenaSettle::eStep::SEND_REPORT;
    settle.report = report;
    return settle;
}

NetMessage* SettleStoredArenaReport(NetMessage* report, bool lost)
{
    if (report == nullptr || !lost)
        return report;
    if (report->msgBase.msg != MSG_COMMAND::CS_ARENA_MATCH_COMPLETE)
        return nullptr;
    static_cast<CS_ArenaMatchComplete*>(report)->result = 2; // settled as a loss
    return report;
}
} // namespace game
