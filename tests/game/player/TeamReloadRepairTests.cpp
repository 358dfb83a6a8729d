// SC_UpdateTeam asks the formation tab to reload whether or not the client holds the team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/CardTeamReplies.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
class TeamReload : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ::PlayerPrefs::DeleteAll();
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
        TeamFormationManager teams;
        ReplyOutcomes out;
        EXPECT_EQ(ApplyUpdateTeam(*ParseFrame<SC_UpdateTeam>(b.Finish()), teams, out), c.refilled);
        EXPECT_EQ(out.screenCalls, std::vector<std::string>{"FormationTap.Load"});
    }
}
} // namespace
