// The game services in the running player on a low device (an iPhone 4S, "iPhone4,1"): the patch
// scene never signs in, and a login at home level 35 reports nothing.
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

class GameServicesOnALowDevice : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.machine = "iPhone4,1";
        LaunchGameBuild(device);
    }
    static void TearDownTestSuite()
    {
        sa::Disconnect();
        StopContentServer();
    }
};

TEST_F(GameServicesOnALowDevice, NothingIsAskedOfTheGameService)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return accept::LevelIndex() == 1; })) << "the patch scene never started";
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_TRUE(sa::Requests().empty());
    ASSERT_TRUE(sa::LogInAtLevel(35)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LoggedIn(); })) << "the login never completed";
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_TRUE(sa::Requests().empty());
    EXPECT_FALSE(sa::SignedIn());
}
} // namespace
