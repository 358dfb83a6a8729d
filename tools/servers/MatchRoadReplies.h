#pragma once
// The game server's answers along the main road to a match, for the content server program: the
// story records that list the first chapter's first match, a recommended partner to play it with,
// the match start accepted for its stamina (SC_MatchStart and the stamina left, SC_UpdateSTSP; too
// little: SC_MatchStartFail reason 1), and the result report answered with its gains, which the
// account's gold and experience take (the level raised as far as they reach), its experience and level
// (SC_UpdateUserExp: a level reached plays the clear screen's rank-up) and its money (SC_UpdateMoney)
// told ahead of the result;
// a won match of an account past the tutorial may bring a love event first (tools/servers/CharacterWorld.h);
// the account is the one the connection signed in, its rows in the world's database, each answer's
// change one transaction, and a report sent again for the same match (the client's kept report after
// a drop) is answered as the first time and applied once (tools/servers/AccountGrowth.h). A won match opens the
// story's next one: the answer is followed by the two records (SC_UPDATE_MATCH), later logins list
// them, and the records go to whoever keeps the account (the program's account file). The
// tutorial's event match, which holds no record, opens the tutorial's first match when its result
// arrives, so that a tutorial resumed after it goes on past the event match. The match scene's
// CS_LoadingComplete is a notification (nothing back); CS_RefreshSpecialMatch lists the special
// matches the world runs (tools/servers/SpecialMatchWorld.h).
#include <cstdint>
#include <functional>
#include <vector>

#include "game/messages/Records.gen.h"
#include "tools/content/RankRows.h"

namespace servers
{
class LoopbackGameServer;

// The account's stamina on the road, full: the first level's, above what a match costs (an account
// made at a later level has its level's).
constexpr int kMatchRoadStamina = content::RankOf(1).maxStamina;
// The team cost the account may field: the first level's, above the held team's (a later level's
// its own).
constexpr int kMatchRoadCost = content::RankOf(1).maxCost;
// The gains the result's answer gives.
constexpr int kMatchRoadExp = 120;
constexpr int kMatchRoadGold = 340;

// A won match's rewards in its answer: the special boss chapter's match (tools/servers/SpecialMatchWorld.h)
// earns kBossMatchPoints of the running event's points (the event scout's, which the account spends in
// the transfer market), and a match whose design row names a drop box (match_goal_reward,
// tools/content/MatchRewardRows.h) brings the first card of each of the box's drop tables at level 1,
// held from then on (SC_Card behind the answer), new when the account held no card of its character.
constexpr int32_t kBossChapterMatch = 5301;
constexpr int32_t kBossMatchPoints = 30;
// The reward entries' kind of a card, as the result's reward row reads it.
constexpr uint8_t kRewardCardKind = 0;

// The story's matches in the order they open (the design data's chapters 101 to 104, each chapter's
// in its list's order; the tutorial's two of 101 open on the tutorial's way).
inline constexpr int32_t kStoryMatches[] = {1101, 1102, 1103, 1107, 1104, 1108, 1109, 1105, 1106, 1110};
// The tutorial's event match and the match its result opens (the first match the tutorial leads to),
// and the match a win of that one opens (whose record tells the tutorial that its match was won).
constexpr int32_t kTutorialEventMatch = 10000;
// The tutorial step of an account that has finished the tutorial.
constexpr uint16_t kTutorialFinished = 10000;
constexpr int32_t kTutorialFirstMatch = 10101;
constexpr int32_t kTutorialSecondMatch = 10102;
// A story match record's status: open, not yet won; won.
constexpr uint8_t kMatchOpen = 0;
constexpr uint8_t kMatchWon = 1;

// A new account's story records: the first match, open.
std::vector<game::BasicMatch> FirstStoryRecords();
// The records after a result of `matchId`: a win marks it won and opens the story's next match
// (if the records lack it); a loss, or a match the records do not hold, changes nothing. A result
// of the tutorial's event match, won or not, opens the tutorial's first match (if the records lack
// it): the tutorial goes on after the event match whatever its score. A result of the tutorial's
// first match opens its second the same way, won or not (a win also marks the first won): the
// tutorial, which finds the second's record on its way back to the lobby, goes on past its match. A report sent again
// after its first answer was lost gives the same records as the first.
std::vector<game::BasicMatch> AfterResult(std::vector<game::BasicMatch> records, int32_t matchId, bool won);
// Whether `records` have won the story league of chapter `chapter` whole: every match of the
// chapter they hold is won (the client's rule for a finished league, whose reward it then shows).
bool LeagueWonWhole(const std::vector<game::BasicMatch>& records, int32_t chapter);

// A match mission's state in its record: open, complete (its reward waits: tools/servers/MissionWorld.h).
constexpr uint8_t kMatchMissionOpen = 0;
constexpr uint8_t kMatchMissionComplete = 1;
// The records after a result of `matchId` with `goals` for and `against`: the match's open missions
// that the result meets become complete (its record names its Missions row, the match's own id,
// from then on). The design data's missions of a match are a win (the first), a win without a goal
// against ("NOLOSE", the second) and that many goals in the match ("GOAL", the third); for the match
// fixture's match the goals mission is the second, whose count adds each result's goals up to its
// target, and the third the win without a goal against. A complete or taken mission stays as it
// is; a match the records do not hold changes nothing.
std::vector<game::BasicMatch> AfterMissions(std::vector<game::BasicMatch> records, int32_t matchId, int32_t goals,
                                            int32_t against);

using StoryRecordsChanged = std::function<void(const std::vector<game::BasicMatch>& records)>;

// A failure of the game server along the match, met by the first `times` matches or reports:
//   DroppedInMatch     the connection closes when the match's start (CS_LOADINGCOMPLETE) arrives,
//                      so the match is played without one and its result goes after a reconnect
//   UnansweredResult   the result report is taken (the account's records move on) but never answered
//   MalformedResult    the report's answer comes as a frame whose size field is shorter than the
//                      answer's fixed part, so it cannot be read
struct MatchRoadFault
{
    enum class Kind
    {
        None,
        DroppedInMatch,
        UnansweredResult,
        MalformedResult,
    };
    Kind kind = Kind::None;
    int times = 0;
};

struct MatchRoadAccount
{
    // The player account's story records at first (with newAccount).
    std::vector<game::BasicMatch> records = FirstStoryRecords();
    // Hears each change a result makes, on the server's thread (none: nobody keeps the account).
    StoryRecordsChanged changed;
    MatchRoadFault fault;
    // false: the account is one the world's database already holds (a later run of the program): its
    // records, stamina and cost stay as they are.
    bool newAccount = true;
};

void ServeTheMatchRoad(LoopbackGameServer& server, MatchRoadAccount account = {});
} // namespace servers
