// The ad-tracking service's milestones in the running player: the game's build with the
// service's key among the app's settings, on the loopback game server. The patch scene's start
// starts the service's client (the recording client stands in for the service's library); after a
// login at home level 4 the server pushes the experience replies of levels 5, 7 and 9: the first
// two are milestones and are sent, in order, the third is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/scenes/AdTrackingClient.h"
#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/game/messages/FrameBuilder.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;

constexpr uint16_t kUpdateUserExp = 15;

std::vector<std::string> TrackerCalls()
{
    const game::RecordingAdTrackingClient* recorder = game::AdTrackingRecorder();
    return recorder != nullptr ? recorder->calls : std::vector<std::string>{"<not recording>"};
}

std::vector<uint8_t> Experience(int32_t level)
{
    FrameBuilder b(kUpdateUserExp);
    b.I32(40).I32(140).I32(900).I32(level);
    return b.Finish();
}

class AdTrackingInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.infoTexts.emplace_back("PartytrackAppKey", "4f6c2a9e0b1d3e5f7a8c9b0d1e2f3a4b");
        LaunchGameBuild(device);
    }
    static void TearDownTestSuite()
    {
        ra::Disconnect();
        StopContentServer();
    }
};

TEST_F(AdTrackingInThePlayer, ThePatchSceneStartsTheServiceAndOnlyMilestoneLevelsAreSentInOrder)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return !TrackerCalls().empty(); }))
        << "the patch scene never started the ad-tracking client";
    EXPECT_EQ(TrackerCalls(), (std::vector<std::string>{"Start 3974 (key)", "DisableAdOptimisation"}));
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::NoticeBoxReady(); })) << "no notice box in the patch scene";
    ASSERT_TRUE(ra::LogInByName(4)) << "the loopback game server cannot listen";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::LoggedIn(); })) << "the player did not log in";
    ASSERT_EQ(TrackerCalls().size(), 2u) << "the login's own level is no milestone report";

    // Each push is taken on the client's connection thread: the next goes once the client holds
    // its level, so the order the events are sent in is the order of the levels.
    for (int32_t level : {5, 7, 9})
    {
        ra::Push({Experience(level)});
        ASSERT_TRUE(accept::RunPassesUntil([level] {
            return game::PlayerAssetManager::get_Instance().get_Level() == level;
        })) << "the client never took level "
            << level;
        ASSERT_TRUE(accept::RunPasses(10));
    }
    EXPECT_EQ(TrackerCalls(),
              (std::vector<std::string>{"Start 3974 (key)", "DisableAdOptimisation", "Event 31841", "Event 27499"}));
}
} // namespace
