/*
 * Writes the match start and match result replies into the match record and gathers the screen
 * calls that should follow. Each message has an applier, which gets the record and the outcome
 * list as arguments, and a handler, which fetches the live objects, runs the applier and passes
 * the list to CarryOut. A start reply sets the reward entries as a preview; the result reply later
 * sets them again from its own fields. The handlers take effect once InstallMatchRecordReplies has
 * put them in the reply table.
 */
#include "game/match/MatchStartReplies.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/messages/ReplyTable.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/ResultPopup.h"
#include "game/player/ServerLink.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr int32_t kRewards = BattleInfo::c_nRewardCount;
constexpr const char* kLastMatchScore = "LastMatchScore";
constexpr int kAfterMatchPopupPriority = 6;

// A null source gives an array of zeros, so the record gets full-length arrays even for values a
// message does not carry; the element type must then be spelled out, as nullptr cannot tell it. A
// source that is not null must hold at least kRewards values.
template <class T> brask::Array<T>* ArrayOf(const T* values)
{
    brask::Array<T>* a = brask::Array<T>::New(kRewards);
    for (int32_t i = 0; i < kRewards; ++i)
        a->Data()[i] = values != nullptr ? values[i] : T{};
    return a;
}

// The first entry of one value, the rest zero.
template <class T> brask::Array<T>* FirstOnly(T value)
{
    brask::Array<T>* a = ArrayOf<T>(nullptr);
    a->Data()[0] = value;
    return a;
}
} // namespace

void ApplyMatchStart(const SC_MatchStart& msg, BattleInfo& info, ReplyOutcomes& out)
{
    std::string line = "MatchStart reward_card is ";
    // The comma goes before each entry but the first, so card ids 7 and 9 in front read "0:7,
    // 1:9".
    for (int32_t i = 0; i < kRewards; ++i)
        line += (i > 0 ? ", " : "") + std::to_string(i) + ":" + std::to_string(msg.reward_card_id[i]);
    KestoEngine::Debug::Log(brask::String::New(line));
    info.SetBattleRewardID(ArrayOf(msg.reward_type), ArrayOf(msg.reward_card_id), ArrayOf(msg.reward_plus),
                           ArrayOf(msg.isnewcard), ArrayOf(msg.reward_gettype), ArrayOf<uint8_t>(nullptr),
                           msg.reward_card_lv);
    out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStartSafe});
}

// When the season is over the record keeps its earlier rewards, and the outcome list holds just
// what ApplyColosseumStart put there. The returned flag lets the handler tell that case from a
// real start.
bool ApplyColosseumStartPreview(const SC_ColosseumStart& msg, BattleInfo& info, ReplyOutcomes& out)
{
    if (!ApplyColosseumStart(msg, out))
        return false;
    // The cast makes FirstOnly build a byte array, the same element type as the zero arrays beside
    // it.
    info.SetBattleRewardID(FirstOnly(static_cast<uint8_t>(msg.get_type)), FirstOnly(msg.get_card_id),
                           ArrayOf<uint8_t>(nullptr), FirstOnly(msg.isnewcard), ArrayOf<uint8_t>(nullptr),
                           ArrayOf<uint8_t>(nullptr), msg.get_card_lv);
    out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStart});
    return true;
}

void ApplyAllStarMatchStart(const SC_AllStarMatchStart& msg, BattleInfo& info, ReplyOutcomes& out)
{
    info.SetBattleRewardID(ArrayOf<uint8_t>(nullptr), FirstOnly(msg.reward_card_id[0]), ArrayOf<uint8_t>(nullptr),
                           ArrayOf<uint8_t>(nullptr), ArrayOf<uint8_t>(nullptr), ArrayOf<uint8_t>(nullptr),
                           msg.reward_card_lv[0]);
    out.screenCalls.push_back({ScreenCallKind::MenuMain_OnGameStart});
}

std::optional<MatchSettlement> ApplyMatchComplete(const SC_MatchComplete& msg, eSTORYMODE mode, bool inTutorial,
                                                  bool showPopup, MatchManager& matches, PlayerAssetManager& assets,
                                                  BattleInfo& info, ReplyOutcomes& out)
{
    // Tested before anything is written, so a refused result leaves tables, record and preference
    // as they were.
    if (msg.match_id == 0)
        return std::nullopt;
    const int32_t m = static_cast<int32_t>(mode);
    // The mode is an index into the league tables. One outside them skips only the league results;
    // the rest of the match is still settled.
    if (m >= 0 && m < kStoryModes)
    {
        matches.PlayerStoryModeLeagueResult[m] = msg.league_result_my;
        matches.RivalTeamLeagueResult[m][0] = msg.league_result_t1;
        matches.RivalTeamLeagueResult[m][1] = msg.league_result_t2;
        matches.RivalTeamLeagueResult[m][2] = msg.league_result_t3;
    }
    MatchSettlement s;
    // Goals of 3 to 1 give 1, 2 to 2 give 2, and 0 to 1 give 3.
    s.result = msg.point > msg.lose_point ? 1 : msg.point < msg.lose_point ? 3 : 2;
    s.exp = msg.get_exp;
    s.gold = msg.get_gold;
    s.bossPoints = msg.get_boss_mileage;
    s.goldPlus = msg.gold_plus;
    s.expPlus = msg.exp_plus;
    // The settlement's ten slots set the length of the loop, so the message's card_exp must have
    // at least as many entries.
    for (size_t i = 0; i < s.cardExp.size(); ++i)
        s.cardExp[i] = msg.card_exp[i];
    info.SetBattleRewardID(ArrayOf(msg.reward_type), ArrayOf(msg.get_card_id), ArrayOf<uint8_t>(nullptr),
                           ArrayOf(msg.isnewcard), ArrayOf(msg.reward_gettype), ArrayOf(msg.get_card_clover),
                           msg.get_card_lv);
    assets.AssetInfo().BestScore = msg.maxscore;
    KestoEngine::PlayerPrefs::SetInt(brask::String::New(kLastMatchScore), static_cast<int32_t>(msg.score));
    // The tutorial is tested first, so showPopup has no effect while it runs.
    if (inTutorial)
        out.screenCalls.push_back({ScreenCallKind::TutorialManager_SaveStep});
    else if (showPopup)
        out.screenCalls.push_back({ScreenCallKind::MainDirectShowPopupManager_Queue,
                                   {"MainMatchRewardPopup", static_cast<int64_t>(kAfterMatchPopupPriority)}});
    return s;
}

namespace
{
// The story mode of the match row being played (NORMAL without one).
eSTORYMODE PlayedStoryMode(BattleInfo& info)
{
    Match* match = info.get_BattleMatch();
    return match != nullptr ? match->GetMatchStoryMode() : eSTORYMODE::NORMAL;
}

// The lobby is there to start the match from its team view.
bool LobbyUp()
{
    return LobbyScreen::get_Instance() != nullptr;
}

// The rewards are written with or without a lobby. Only the screen calls are dropped when it is
// not up, as they would start the match from a view that is not there.
void OnRecv_SC_MatchStart(SC_MatchStart* msg)
{
    ReplyOutcomes out;
    ApplyMatchStart(*msg, *BattleInfo::get_Instance(), out);
    if (!LobbyUp())
        out.screenCalls.clear();
    ServerLink::Screens::CarryOut(out);
}

// The applier stands on the left of the && and so runs in either case; the lobby is asked about
// only after a real start.
void OnRecv_SC_ColosseumStart(SC_ColosseumStart* msg)
{
    ReplyOutcomes out;
    // The season-over box (no start) shows with or without the lobby.
    if (ApplyColosseumStartPreview(*msg, *BattleInfo::get_Instance(), out) && !LobbyUp())
        out.screenCalls.clear();
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AllStarMatchStart(SC_AllStarMatchStart* msg)
{
    ReplyOutcomes out;
    ApplyAllStarMatchStart(*msg, *BattleInfo::get_Instance(), out);
    if (!LobbyUp())
        out.screenCalls.clear();
    ServerLink::Screens::CarryOut(out);
}

// The settled match's gains into the match record the result screens read; false (nothing
// changed) for match id 0.
bool SettleMatch(const SC_MatchComplete& msg, bool inTutorial, bool showPopup, ReplyOutcomes& out)
{
    PlayerState& P = PlayerState::Instance();
    BattleInfo& info = *BattleInfo::get_Instance();
    const std::optional<MatchSettlement> s =
        ApplyMatchComplete(msg, PlayedStoryMode(info), inTutorial, showPopup, P.matches, P.assets, info, out);
    if (!s.has_value())
        return false;
    // The gains the result screens read.
    info.ExpAccountGained = s->exp;
    // A new list for each result, so the experience of an earlier match does not stay in front of
    // this one's.
    info.ExpCardGainedList = BattleInfo::IntList::New();
    for (int32_t exp : s->cardExp)
        info.ExpCardGainedList->Add(exp);
    info.GoldGained = s->gold;
    info.BossPointGained = static_cast<int32_t>(s->bossPoints);
    info.GoldPlusType = s->goldPlus;
    info.ExpPlusType = s->expPlus;
    return true;
}

// For match id 0 the handler ends after clearing the stored report: no reward popup is queued and
// no screen call is carried out.
void OnRecv_SC_MatchComplete(SC_MatchComplete* msg)
{
    // Whatever the id, the stored unsent report is answered.
    MatchManager::InitSendFailCompleteMsg();
    const bool inTutorial = TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
    ReplyOutcomes out;
    if (!SettleMatch(*msg, inTutorial, LobbyResultPopup(true), out))
        return;
    // Gets the same list after the settlement, so the calls queued by ApplyMatchComplete are
    // already in it.
    QueueRewardPopup(*msg, out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

// Reached from RegisterGameMatchClasses along with the class registration. A new reply handler for
// the match record needs its own line here.
void InstallMatchRecordReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_MatchStart>(table);
    InstallReply<&OnRecv_SC_ColosseumStart>(table);
    InstallReply<&OnRecv_SC_AllStarMatchStart>(table);
    InstallReply<&OnRecv_SC_MatchComplete>(table);
}
} // namespace game
