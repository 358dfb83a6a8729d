// Replies in the running player: the game's build started as the player starts it, its patch
// scene (built by the scene builder, with the message-box manager) waiting at its download prompt,
// and the player's game connection on the loopback game server. The server pushes a character's
// chain list, a chain run to its completion and an enchant failure: the chain's and the
// character's full completion notices are queued, no chain runs, and the scene's notice box shows
// the enchant failure.
#include <gtest/gtest.h>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;

class RepliesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite()
    {
        ra::Disconnect();
        StopContentServer();
    }
};

TEST_F(RepliesInThePlayer, ChainRepliesCompleteThePositionAndAnEnchantFailureShowsItsNotice)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::NoticeBoxReady(); })) << "no notice box in the patch scene";
    ASSERT_TRUE(ra::Connect()) << "the player did not connect to the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";

    ra::PushChainsAndEnchantFail();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::NoticeShows("ui_trade_title", "ui_trade_impossible"); }))
        << "the enchant failure's notice never showed";
    // The chain's completion and, its four positions now done, the character's full completion.
    const std::vector<game::AchievementClear> entries = ra::AchievementEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].MissionId, 10101);
    EXPECT_EQ(entries[0].MissionIndex, 1);
    EXPECT_TRUE(entries[1].bCharChainFullCompleted);
    EXPECT_TRUE(ra::ChainCleared());
}
} // namespace
