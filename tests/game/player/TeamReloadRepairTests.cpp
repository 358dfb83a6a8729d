// SC_UpdateTeam reloads a live formation tab whether or not the client holds the team; SC_MainTeam
// tells it of the new main team only when the server accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/ScreenServices.h" // FormationScreen
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// A formation tab that counts what the replies ask of it.
struct CountingTab : FormationScreen
{
    int loads = 0;
    int mainTeams = 0;
    void Load() override { ++loads; }
    void OnRecvSelectMainTeam() override { ++mainTeams; }
};

// Both hooks run the same Reset, so each test begins with no preferences, no tab and a fresh
// option manager, whatever an earlier test left behind.
class TeamReload : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ::PlayerPrefs::DeleteAll();
        // The instance is a plain pointer and the tests aim it at a tab on their own stack, so it
        // must not outlive the test.
        FormationScreen::set_Instance(nullptr);
        Singleton<OptionManager>::ResetForTests();
        services::ResetForTests();
        player_world::Reset();
    }
};

TEST_F(TeamReload, AnUpdatedTeamReloadsTheFormationTabAlsoWhenNoFormationHoldsIt)
{
    struct Case
    {
        const char* name;
        int8_t teamId; // zero-based on the wire
        bool refilled;
    };
    const Case cases[] = {
        {"team 3, held", 2, true},
        {"team 6, which no formation holds", 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(10);
        TeamBytes t;
        t.teamId = c.teamId;
        t.AppendTo(b);
        // A newly made manager already holds index 2 but not index 5, which is what the two return
        // values tell apart.
        TeamFormationManager teams;
        ReplyOutcomes out;
        CountingTab tab;
        FormationScreen::set_Instance(&tab);
        EXPECT_EQ(ApplyUpdateTeam(*ParseFrame<SC_UpdateTeam>(b.Finish()), teams, out), c.refilled);
        EXPECT_EQ(tab.loads, 1);
        // The reload goes straight to the live tab, so no screen call is recorded for it.
        EXPECT_TRUE(out.screenCalls.empty());
        // This ends the tab's use before the loop pass destroys it, and leaves the next call with
        // no tab to reload.
        FormationScreen::set_Instance(nullptr);
        EXPECT_EQ(ApplyUpdateTeam(*ParseFrame<SC_UpdateTeam>(b.Finish()), teams, out), c.refilled)
            << "without a tab the team is still taken";
    }
}

TEST_F(TeamReload, OnlyAnAcceptedMainTeamReachesTheTab)
{
    struct Case
    {
        const char* name;
        uint8_t error;
        int8_t mainTeam;
        int calls;
    };
    // The kept index is one above the id in the reply: id 1 with error 0 gives 2, while error 1
    // leaves the 1 set beforehand.
    const Case cases[] = {{"accepted", 0, 2, 1}, {"refused", 1, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamFormationManager teams;
        // Starting from 1 makes a reply stored without that shift visible, since the accepted case
        // would then still read 1.
        teams.set_MainTeamIdx(1);
        CountingTab tab;
        FormationScreen::set_Instance(&tab);
        SC_MainTeam* msg = SC_MainTeam::New();
        msg->main_team_id = 1;
        msg->error_code = c.error;
        ApplyMainTeam(*msg, teams);
        EXPECT_EQ(teams.MainTeamIdx(), c.mainTeam);
        EXPECT_EQ(tab.mainTeams, c.calls);
        FormationScreen::set_Instance(nullptr);
    }
}
} // namespace
