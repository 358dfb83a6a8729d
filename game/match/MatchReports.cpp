/*
 * Turns a finished or abandoned match into the network message its mode calls for.
 * MatchReportTallyFromMatch first copies what is needed out of the live match objects into a plain
 * tally; from then on no builder touches the engine. PickMatchReport and PickMatchGiveUp sort
 * content and chapter into one of four modes, call that mode's builder and wrap the message with
 * its kind. Both go through ModeOf, so a played match and an abandoned one of the same content and
 * chapter come out under the same kind.
 */
#include "game/match/MatchReports.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/BattlePlayManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/Card.h"
#include "game/match/User.h"

namespace game
{
namespace
{
// A report carries 1 for a win and 2 for anything else, a draw included.
uint8_t WinOrNot(int32_t stageResult)
{
    return stageResult == static_cast<int32_t>(eSTAGERESULT::WIN) ? 1 : 2;
}
// Team numbers count from 1 in the tally and from 0 in the messages: team 1 is sent as 0, team 5
// as 4.
uint8_t TeamId(int32_t teamNumber)
{
    return static_cast<uint8_t>(teamNumber - 1);
}

enum class eReportMode
{
    MATCH,
    COLOSSEUM,
    LEAGUE,
    ARENA,
};

// The chapter matters only under PVP: a league or arena chapter with some other content is a plain
// match, and so is PVP with any other chapter. The colosseum is decided by the content alone.
eReportMode ModeOf(eCONTENT content, eCHAPTER chapter)
{
    if (content == eCONTENT::COLOSSEUM)
        return eReportMode::COLOSSEUM;
    if (content == eCONTENT::PVP && chapter == eCHAPTER::LEAGUE)
        return eReportMode::LEAGUE;
    if (content == eCONTENT::PVP && chapter == eCHAPTER::ARENA)
        return eReportMode::ARENA;
    return eReportMode::MATCH;
}

// The league and arena reports share their fields: the opponent, the points, the best card and
// the result.
template <class Report> Report* BuildPvpReport(const MatchReportTally& t)
{
    Report* m = Report::New();
    m->target_sid = t.targetSid;
    m->match_score = t.totalPoint;
    m->first_score = t.firstScore;
    m->result = WinOrNot(t.stageResult);
    return m;
}

// The result is fixed, so whatever stage result the tally holds at the moment of leaving plays no
// part.
template <class Report> Report* BuildPvpGiveUp(int32_t targetSid)
{
    Report* m = Report::New();
    m->target_sid = targetSid;
    m->result = 2; // a loss
    return m;
}

PickedMatchReport Picked(NetMessage* report, eMatchReportKind kind)
{
    // The message is held as its base type from here on, so the kind is what tells a reader of the
    // pick which of the four messages it has.
    return {report, kind, static_cast<uint8_t>(kind == eMatchReportKind::MATCH ? 1 : 2)};
}
} // namespace

CS_MatchComplete* BuildMatchComplete(const MatchReportTally& t)
{
    CS_MatchComplete* m = CS_MatchComplete::New();
    m->match_id = t.matchId;
    m->point = static_cast<uint8_t>(t.goals);
    m->lose_point = static_cast<uint8_t>(t.rivalGoals);
    m->score = static_cast<uint32_t>(t.totalPoint);
    m->first_score = t.firstScore;
    m->team_id = TeamId(t.teamNumber);
    m->ismvp = t.playerIsMvp ? 1 : 0;
    m->isletha_finish = t.useSkill ? 1 : 0;
    // The limit itself does not count: 11 rounds give 1, 12 rounds give 0.
    m->isspeedgame = t.round < kSpeedGameRound ? 1 : 0;
    return m;
}

CS_ColosseumComplete* BuildColosseumComplete(const MatchReportTally& t)
{
    CS_ColosseumComplete* m = CS_ColosseumComplete::New();
    m->match_id = t.matchId;
    m->point = t.goals;
    m->lose_point = t.rivalGoals;
    m->score = t.totalPoint;
    m->first_score = t.firstScore;
    m->team_id = TeamId(t.teamNumber);
    return m;
}

CS_GalaxyMatchComplete* BuildGalaxyMatchComplete(const MatchReportTally& t)
{
    return BuildPvpReport<CS_GalaxyMatchComplete>(t);
}

CS_ArenaMatchComplete* BuildArenaMatchComplete(const MatchReportTally& t)
{
    return BuildPvpReport<CS_ArenaMatchComplete>(t);
}

CS_MatchComplete* BuildMatchGiveUp(int32_t matchId, int32_t teamNumber)
{
    CS_MatchComplete* m = CS_MatchComplete::New();
    m->match_id = matchId;
    m->team_id = TeamId(teamNumber);
    return m;
}

CS_ColosseumComplete* BuildColosseumGiveUp(int32_t matchId, int32_t teamNumber)
{
    CS_ColosseumComplete* m = CS_ColosseumComplete::New();
    m->match_id = matchId;
    m->team_id = TeamId(teamNumber);
    return m;
}

CS_GalaxyMatchComplete* BuildGalaxyMatchGiveUp(int32_t targetSid)
{
    return BuildPvpGiveUp<CS_GalaxyMatchComplete>(targetSid);
}

CS_ArenaMatchComplete* BuildArenaMatchGiveUp(int32_t targetSid)
{
    return BuildPvpGiveUp<CS_ArenaMatchComplete>(targetSid);
}

PickedMatchReport PickMatchReport(eCONTENT content, eCHAPTER chapter, const MatchReportTally& t)
{
    switch (ModeOf(content, chapter))
    {
        case eReportMode::COLOSSEUM: return Picked(BuildColosseumComplete(t), eMatchReportKind::COLOSSEUM);
        case eReportMode::LEAGUE: return Picked(BuildGalaxyMatchComplete(t), eMatchReportKind::LEAGUE);
        case eReportMode::ARENA: return Picked(BuildArenaMatchComplete(t), eMatchReportKind::ARENA);
        case eReportMode::MATCH: break;
    }
    // A plain match breaks out of the switch to this line, so content or chapters that ModeOf does
    // not single out still get a report.
    return Picked(BuildMatchComplete(t), eMatchReportKind::MATCH);
}

PickedMatchReport PickMatchGiveUp(eCONTENT content, eCHAPTER chapter, const MatchReportTally& t)
{
    switch (ModeOf(content, chapter))
    {
        case eReportMode::COLOSSEUM:
            return Picked(BuildColosseumGiveUp(t.matchId, t.teamNumber), eMatchReportKind::COLOSSEUM);
        case eReportMode::LEAGUE: return Picked(BuildGalaxyMatchGiveUp(t.targetSid), eMatchReportKind::LEAGUE);
        case eReportMode::ARENA: return Picked(BuildArenaMatchGiveUp(t.targetSid), eMatchReportKind::ARENA);
        case eReportMode::MATCH: break;
    }
    return Picked(BuildMatchGiveUp(t.matchId, t.teamNumber), eMatchReportKind::MATCH);
}

// A side, player or best card that is missing leaves its fields at the tally's defaults, so a
// report can be built even then: without all of them the goals and points are 0 and the MVP flag
// is false.
MatchReportTally MatchReportTallyFromMatch(BattlePlayManager& play, BattleInfo& info, int32_t matchId,
                                           int32_t targetSid)
{
    MatchReportTally t;
    t.matchId = matchId;
    t.targetSid = targetSid;
    CBattleGameContent* own = play.GetGameContent(ePLAYER::PLAYER_USER);
    CBattleGameContent* rival = play.GetGameContent(ePLAYER::PLAYER_RIVAL);
    if (own != nullptr)
    {
        t.goals = own->get_Score();
        t.totalPoint = play.GetMatchTotalPoint(own);
    }
    if (rival != nullptr)
        t.rivalGoals = rival->get_Score();
    User* player = info.get_UserPlayer();
    if (player != nullptr)
    {
        Card* best = player->GetHighPointCard();
        if (best != nullptr)
            t.firstScore = static_cast<uint32_t>(best->get_Point());
        // Compared by identity, and only inside the null check: otherwise a match with neither a
        // player nor an MVP would compare null with null and count as an MVP.
        t.playerIsMvp = play.MVPUser.Get() == player;
    }
    t.teamNumber = info.get_SelectedTeamIdx();
    t.useSkill = play.get_UseSkill();
    t.round = play.get_Round();
    // Kept as a plain number, which WinOrNot compares with WIN again when a report needs it.
    t.stageResult = static_cast<int32_t>(play.StageResult);
    return t;
}
} // namespace game
