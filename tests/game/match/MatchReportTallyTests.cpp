// The finished match's tally as the result reports read it, gathered from the match engine's
// sides over a match made in code.
#include <gtest/gtest.h>

#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/CBattleGameContent.h"
#include "game/match/MatchReports.h"
#include "tests/game/match/MatchCoreWorld.h"

namespace
{
using namespace matchcore_test;

// Starts a match in code for each case, fills it with known numbers and checks the tally read from
// it, then two of the reports built from that tally. The input goes into the engine, its two sides
// and the shared BattleInfo, and MatchReportTallyFromMatch gathers it in one call. Everything has
// to be set before that call, because the reports see nothing but the tally.
class MatchReportTallyTest : public MatchCoreTest
{
};

TEST_F(MatchReportTallyTest, TheTallyComesFromTheSidesAndTheEngine)
{
    struct Case
    {
        const char* name;
        bool playerMvp;
        bool useSkill;
        eSTAGERESULT result;
    };
    const Case cases[] = {
        {"player's MVP, skill in the last turn, a win", true, true, eSTAGERESULT::WIN},
        {"rival's MVP, a draw", false, false, eSTAGERESULT::DRAW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BattlePlayManager* engine = StartInitializedMatch();
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_SelectedTeamIdx(3);
        // The 1000 points expected below are the 400 set here plus the player's 300, 200 and 100,
        // so leaving out any one part gives a different sum.
        engine->SetMatchMaxPoint(400);
        CBattleGameContent* own = engine->GetGameContent(ePLAYER::PLAYER_USER);
        own->set_Score(2);
        own->set_MatchPlayerPoint(300);
        own->set_TimePoint(200);
        own->set_MVPPoint(100);
        engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->set_Score(1);
        Card* best = UserSide()->GetCard(4);
        best->set_Point(321);
        engine->MVPUser = c.playerMvp ? UserSide() : RivalSide();
        engine->set_UseSkill(c.useSkill);
        engine->StageResult = c.result;

        const MatchReportTally t = MatchReportTallyFromMatch(*engine, *info, 10101, 0);
        EXPECT_EQ(t.matchId, 10101);
        EXPECT_EQ(t.goals, 2);
        EXPECT_EQ(t.rivalGoals, 1);
        EXPECT_EQ(t.totalPoint, 1000);
        EXPECT_EQ(t.firstScore, 321u);
        EXPECT_EQ(t.teamNumber, 3);
        EXPECT_EQ(t.playerIsMvp, c.playerMvp);
        EXPECT_EQ(t.useSkill, c.useSkill);
        EXPECT_EQ(t.round, engine->get_Round());
        EXPECT_EQ(t.stageResult, static_cast<int32_t>(c.result));

        CS_MatchComplete* report = BuildMatchComplete(t);
        EXPECT_EQ(report->score, 1000u);
        // The tally counts teams from 1 and the report from 0, so team 3 goes out as 2.
        EXPECT_EQ(report->team_id, 2);
        EXPECT_EQ(report->ismvp, c.playerMvp ? 1 : 0);
        EXPECT_EQ(report->isspeedgame, 1); // the clock has not run
        // The arena report gives 1 for a win and 2 for the draw.
        EXPECT_EQ(BuildArenaMatchComplete(t)->result, c.result == eSTAGERESULT::WIN ? 1 : 2);
    }
}
} // namespace
