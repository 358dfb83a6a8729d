#pragma once
// The result report of a finished match, one per mode: CS_MatchComplete (normal, special,
// all-star and tutorial matches), CS_ColosseumComplete, CS_GalaxyMatchComplete (league) and
// CS_ArenaMatchComplete. The builders read a plain tally, so the report depends only on what the
// match left; MatchReportTallyFromMatch gathers that tally from the match engine and BattleInfo.
// The give-up forms are what the in-match menu sends when the player leaves; they are not stored.
#include <cstdint>

#include "game/core/Chapter.h"
#include "game/messages/Messages.gen.h"

namespace game
{
enum class eCONTENT : int32_t; // game/dbmanager/DBManager.h

// The kind a stored report is kept under.
enum class eMatchReportKind : int32_t
{
    MATCH = 1,
    COLOSSEUM = 2,
    LEAGUE = 3,
    ARENA = 4,
};

// What a report reads of the finished match.
struct MatchReportTally
{
    int32_t matchId = 0;     // the match row played (colosseum: the battle match id)
    int32_t targetSid = 0;   // league and arena: the opponent's id
    int32_t goals = 0;       // the player's side
    int32_t rivalGoals = 0;  // the rival side
    int32_t totalPoint = 0;  // GetMatchTotalPoint of the player's side
    uint32_t firstScore = 0; // points of the player's highest-scoring card
    int32_t teamNumber = 1;  // selected team, 1-5
    bool playerIsMvp = false;
    bool useSkill = false;   // an active skill confirmed in the last turn
    int32_t round = 0;       // rounds played
    int32_t stageResult = 0; // 1 win, 2 draw, 3 loss
};

// Below this round count a match is a speed game.
inline constexpr int32_t kSpeedGameRound = 12;

CS_MatchComplete* BuildMatchComplete(const MatchReportTally& t);
CS_ColosseumComplete* BuildColosseumComplete(const MatchReportTally& t);
CS_GalaxyMatchComplete* BuildGalaxyMatchComplete(const MatchReportTally& t);
CS_ArenaMatchComplete* BuildArenaMatchComplete(const MatchReportTally& t);

// The given-up forms: match id and team (match, colosseum) or the opponent with result 2
// (league, arena), every other field 0.
CS_MatchComplete* BuildMatchGiveUp(int32_t matchId, int32_t teamNumber);
CS_ColosseumComplete* BuildColosseumGiveUp(int32_t matchId, int32_t teamNumber);
CS_GalaxyMatchComplete* BuildGalaxyMatchGiveUp(int32_t targetSid);
CS_ArenaMatchComplete* BuildArenaMatchGiveUp(int32_t targetSid);

// The report of the match's content and chapter type, with the kind it is stored under and the
// previously played match type it leaves (1 for CS_MatchComplete, 2 for the others).
struct PickedMatchReport
{
    NetMessage* report = nullptr;
    eMatchReportKind kind = eMatchReportKind::MATCH;
    uint8_t prevPlayedMatchType = 1;
};
PickedMatchReport PickMatchReport(eCONTENT content, eCHAPTER chapter, const MatchReportTally& t);
// The give-up form of the same pick.
PickedMatchReport PickMatchGiveUp(eCONTENT content, eCHAPTER chapter, const MatchReportTally& t);

class BattlePlayManager;
class BattleInfo;
// The tally of the finished match: the sides' tallies of the match engine (side 0 the player),
// the MVP's side, the last turn's skill flag, the rounds and the stage result, the player's
// highest-scoring card, and BattleInfo's match and team. The opponent's id is the caller's.
MatchReportTally MatchReportTallyFromMatch(BattlePlayManager& play, BattleInfo& info, int32_t matchId,
                                           int32_t targetSid);
} // namespace game
