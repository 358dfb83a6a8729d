// The reward box in the running player: the game's build started as the player starts it, its
// patch scene (built by the scene builder, with the message-box tree) waiting at its download
// prompt, and the player's game connection on the loopback game server. With the lobby's
// controller set, the server pushes the tutorial's trigger reward: the reward box shows one gold
// item at the row's centre, and confirming hides it.
#include <gtest/gtest.h>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/RewardBoxesEngineSide.h"
#include "tests/game/messages/FrameBuilder.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace rw = rewardaccept;

constexpr uint16_t kScTutorial = 169;

class RewardBoxInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite()
    {
        rw::ClearLobby();
        ra::Disconnect();
        StopContentServer();
    }
};

TEST_F(RewardBoxInThePlayer, TheTutorialsTriggerRewardShowsOnTheRewardBox)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no reward box in the patch scene";
    ASSERT_TRUE(ra::Connect()) << "the player did not connect to the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    rw::SetLobby();

    // Tutorial step 3, trigger 0, the reward gold (mission reward kind 0, sent as 1) 500.
    ra::Push({FrameBuilder(kScTutorial).I32(3).I32(0).I32(1).I32(500).Finish()});
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::ShowsOneGold("*500", 0.0f); }))
        << "the reward box never showed one gold item of 500 at the row's centre";

    rw::Confirm();
    EXPECT_TRUE(accept::RunPassesUntil([] { return !rw::RewardBoxShown(); }));
}
} // namespace
