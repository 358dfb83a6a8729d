// The game services in the running player: the game's build started as the player starts it, on a
// device that signs in. The splash scene starts the attribution tracker with one session; the patch
// scene's start asks for the completion banner and the sign-in, whose answer arrives on a later
// frame; a login on the loopback game server whose account is at home level 35 reports the
// achievements of levels 10, 20 and 30, in that order.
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

constexpr const char* kStore = "kr.accept.store";

class GameServicesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.infoTexts.emplace_back("StoreIdentifier", kStore);
        LaunchGameBuild(device);
    }
    static void TearDownTestSuite()
    {
        sa::Disconnect();
        StopContentServer();
    }
};

TEST_F(GameServicesInThePlayer, ThePatchSceneSignsInAndALevel35LoginReportsThreeAchievements)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return accept::LevelIndex() == 1 && !sa::Requests().empty(); }))
        << "the patch scene never started the sign-in";
    EXPECT_EQ(sa::Requests(), (std::vector<std::string>{"ShowBanner true", "Authenticate"}));
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::SignedIn(); })) << "the sign-in's answer never arrived";

    // The tracker started with the app, before anything else was asked of it; the first
    // activation's return from its pause measures one more session.
    const std::vector<std::string> tracker = sa::TrackerCalls();
    const std::vector<std::string> started = {"Init  (no key)", "SetDelegate true",
                                              "SetFacebookEventLogging true false", "MeasureSession", "MeasureSession"};
    EXPECT_EQ(tracker, started);

    ASSERT_TRUE(sa::LogInAtLevel(35)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LoggedIn() && sa::Requests().size() >= 5; }))
        << "the login's account data never reported";
    const std::string id = std::string("ReportProgress ") + kStore + ".achievement";
    EXPECT_EQ(sa::Requests(), (std::vector<std::string>{"ShowBanner true", "Authenticate", id + "01 100.0",
                                                        id + "02 100.0", id + "03 100.0"}));
}
} // namespace
