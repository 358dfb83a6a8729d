// The game services in the running player when the player declines Game Center's sign-in: the
// patch scene's sign-in answers "Failed to authenticate", and a login at home level 35 then asks
// nothing more of the GameKit stand-in.
#include <gtest/gtest.h>

#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/GameServiceEngineSide.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace sa = serviceaccept;

class GameServicesDeclined : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        sa::CompleteOnItsThreads();
        sa::DeclineSignIn();
        LaunchGameBuild(accept::DeviceOptions());
    }
    static void TearDownTestSuite()
    {
        sa::Disconnect();
        StopContentServer();
    }
};

TEST_F(GameServicesDeclined, ADeclinedSignInIsLoggedAndNothingIsReportedAfterALevel35Login)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return accept::LevelIndex() == 1 && !sa::Requests().empty(); }))
        << "the patch scene never started the sign-in";
    sa::CompleteHeld();
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LogCount("Failed to authenticate") > 0; }))
        << "the declined sign-in was never answered";
    EXPECT_FALSE(sa::SignedIn());

    const size_t asked = sa::AllRequests();
    ASSERT_TRUE(sa::LogInAtLevel(35)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LoggedIn(); })) << "the login never completed";
    ASSERT_TRUE(accept::RunPasses(5));
    sa::CompleteHeld();
    EXPECT_EQ(sa::AllRequests(), asked) << "nothing reached the stand-in after the login";
    EXPECT_EQ(sa::Requests(), (std::vector<std::string>{"Authenticate"}));
    EXPECT_EQ(sa::LogCount("Successfully reported achievement progress"), 0);
}
} // namespace
