// The game services in the running player: the game's build started as the player starts it, on a
// device that signs in, the GameKit stand-in completing its requests on threads of its own after
// them. The splash scene starts the attribution tracker with one session; the patch scene's start
// turns the completion banner on and signs in through Social.localUser, whose answer arrives at a
// later loop step and fills the local player; a login on the loopback game server whose account is
// at home level 35 reports the achievements of levels 10, 20 and 30, in that order, each answered
// as reported.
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
constexpr const char* kReported = "Successfully reported achievement progress";

class GameServicesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.infoTexts.emplace_back("StoreIdentifier", kStore);
        sa::CompleteOnItsThreads();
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
    EXPECT_TRUE(sa::BannerOn());
    EXPECT_EQ(sa::Requests(), (std::vector<std::string>{"Authenticate"}));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(sa::LogCount("Authenticated"), 0) << "nothing before the stand-in answered";

    sa::CompleteHeld(); // the sign-in, then the photo
    ASSERT_TRUE(accept::RunPassesUntil([] { return sa::LogCount("Authenticated") > 0; }))
        << "the sign-in's answer never arrived";
    EXPECT_EQ(sa::LogCount("Authenticated"), 1);
    EXPECT_TRUE(sa::SignedIn());
    EXPECT_EQ(sa::LocalUserText(), "Kesto Keeper G:1000");

    // The tracker started with the app, before anything else was asked of it; the first
    // activation's return from its pause measures one more session.
    const std::vector<std::string> tracker = sa::TrackerCalls();
    const std::vector<std::string> started = {"Init  (no key)", "SetDelegate true",
                                              "SetFacebookEventLogging true false", "MeasureSession", "MeasureSession"};
    EXPECT_EQ(tracker, started);

    ASSERT_TRUE(sa::LogInAtLevel(35)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] {
        sa::CompleteHeld();
        return sa::LoggedIn() && sa::LogCount(kReported) >= 3;
    })) << "the login's account data never reported";
    ASSERT_TRUE(accept::RunPasses(5));
    const std::string id = std::string("ReportAchievement ") + kStore + ".achievement";
    EXPECT_EQ(sa::Requests(), (std::vector<std::string>{"Authenticate", id + "01 100 banner", id + "02 100 banner",
                                                        id + "03 100 banner"}));
    EXPECT_EQ(sa::LogCount(kReported), 3);
}
} // namespace
