// A leaderboard through the social front in the running player (probe scene, virtual clock), the
// GameKit stand-in completing on threads of its own: a test behaviour signs in through
// Social.localUser, loads "board" (ranks 1 to 3, friends only, this week) against three scores and
// the local player's; the board reads as loading until the stand-in answers, then holds the three
// scores, the local score, the maximum range and the title, and the callback answers true at the
// next loop step; the leaderboard screen opens on that category and time scope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SocialLeaderboardEngineSide.h"

namespace
{
namespace la = leaderboardaccept;

class LeaderboardInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = accept::LaunchPlayer();
        if (!s_Launched)
            return;
        la::PrepareScenario();
        la::AddProbe();
        s_Launched = accept::RunPasses(2);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    static inline bool s_Launched = false;
};

TEST_F(LeaderboardInThePlayer, ABoardLoadsThroughThePlatformAndItsScreenOpensOnItsCategory)
{
    la::Ask(la::Request::SignIn);
    ASSERT_TRUE(accept::RunPasses(1));
    la::CompleteOnThreads(); // the sign-in, then the photo
    ASSERT_TRUE(accept::RunPassesUntil([] { return !la::SignInAnswers().empty(); }));
    ASSERT_TRUE(la::SignInAnswers()[0].value);

    la::Ask(la::Request::LoadBoard);
    ASSERT_TRUE(accept::RunPasses(3));
    const int requestPass = la::PassOfRequest();
    EXPECT_TRUE(la::BoardAnswers().empty()) << "nothing before the stand-in answered";
    const std::vector<std::pair<int, bool>> before = la::LoadingStates();
    ASSERT_GE(before.size(), 2u);
    for (const auto& [pass, loading] : before)
    {
        EXPECT_TRUE(loading) << "pass " << pass;
    }
    EXPECT_EQ(before.front().first, requestPass) << "read from the pass of the request on";

    la::CompleteOnThreads();
    const int completedPass = accept::PassCount();
    EXPECT_EQ(la::BoardScores(), (std::vector<std::string>{"1:900:G:11", "2:800:G:12", "3:700:G:13"}));
    EXPECT_EQ(la::LocalScore(), 450);
    EXPECT_EQ(la::MaxRange(), 40u);
    EXPECT_EQ(la::Title(), "Weekly keepers");
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<la::Answered> answers = la::BoardAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].value);
    EXPECT_EQ(answers[0].pass, completedPass + 1);
    EXPECT_FALSE(la::LoadingStates().back().second);

    la::Ask(la::Request::ShowBoard);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(la::ShownLeaderboard(), "board 1");
}
} // namespace
