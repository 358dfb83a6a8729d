// The management screen in the running player: the game's build started as the player starts it,
// a lobby scene built by the content builders, and the build's "management" level loaded under it
// with the player at level 39. The sub sponsor slot shows its lock with the rank 40; a tap on it
// reaches nothing, a tap on its use button opens the skill-use confirmation for (SP, SUB), and a tap
// on the main sponsor slot loads the manager selection and opens it for that slot; its back button
// closes it and unloads its level.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/ManagementEngineSide.h"
#include "tests/Acceptance/SubSceneEngineSide.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ma = managementaccept;
namespace sa = subsceneaccept;
using Lines = std::vector<std::string>;

class ManagementInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite() { StopContentServer(); }
};

TEST_F(ManagementInThePlayer, TheSubSponsorSlotIsLockedBelowRankFortyAndOnlyItsUseButtonReachesTheScreen)
{
    const std::string lobby = "/tmp/kesto-management-" + std::to_string(getpid()) + ".kesto";
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(sa::LoadLobby(lobby));
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LobbyReady(); })) << "the lobby's manager never woke";
    ma::LoadManagement(39);
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::ManagementShown(); })) << "the management level never came";
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_TRUE(ma::SlotLocked("SlotSPSub"));
    EXPECT_EQ(ma::SlotLockRank("SlotSPSub"), "40");
    EXPECT_FALSE(ma::SlotLocked("SlotSPMain"));
    ma::TakeScreenCalls();

    ma::Tap("SlotSPSub", "SlotBtn");
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ma::TakeScreenCalls(), Lines{});
    ma::Tap("SlotSPSub", "UseBtn");
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(ma::TakeScreenCalls(), (Lines{"skill box SP SUB"}));
    // The selection's level loads, and the selection slides in for the slot.
    ma::Tap("SlotSPMain", "SlotBtn");
    Lines calls;
    EXPECT_TRUE(accept::RunPassesUntil([&] {
        for (const std::string& call : ma::TakeScreenCalls())
            calls.push_back(call);
        return !calls.empty();
    })) << "the manager selection never opened";
    EXPECT_EQ(calls, (Lines{"selection SP MAIN"}));

    // Slid in, its back button slides it out and unloads its level.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ma::SelectionStands(); })) << "the selection never stood";
    ma::TapSelectionBack();
    EXPECT_TRUE(accept::RunPassesUntil([] { return ma::SelectionGone(); })) << "the selection stayed";
    std::remove(lobby.c_str());
}
} // namespace
