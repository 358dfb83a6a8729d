// The UI package's event system in the running player: the scene make-ui-event-fixtures writes
// (a camera with a physics raycaster, an event system with the touch module, boxes with handler
// scripts) loaded as a level; taps and drags scripted through the shell's touches reach the
// handlers through the touch table, the ray casts and the handler interfaces. One player for the
// suite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIEventEngineSide.h"
#include "tests/Acceptance/UIEventFixtures.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace ua = uieventaccept;
using Lines = std::vector<std::string>;
constexpr double kScale = 2.0; // the screen's points to pixels

const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

class UIEventsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_UI_EVENT_FIXTURES) + " " + FixtureFolder();
        accept::DeviceOptions device;
        device.screenWidth = 320;
        device.screenHeight = 480;
        device.screenScale = kScale;
        s_Ready = std::system(command.c_str()) == 0 && accept::LaunchPlayer(device, false);
        if (!s_Ready)
            return;
        accept::LoadScene((std::filesystem::path(FixtureFolder()) / accept::kUIEventScene).string());
        s_Ready = accept::RunPasses(2);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Ready) << "the fixture was not written or the player did not start";
        ASSERT_TRUE(accept::RunPasses(2));
        ua::ClearHeard();
    }
    // A point of the root view (origin top left) over a scene object, moved by (dx, dy) pixels.
    static CGPoint PointOver(const char* objectName, float dx = 0, float dy = 0)
    {
        float x = 0, y = 0, height = 0;
        EXPECT_TRUE(ua::ScreenPointOf(objectName, x, y, height)) << objectName;
        return CGPoint{(x + dx) / kScale, (height - (y + dy)) / kScale};
    }
    // The events among `names`, in the order heard.
    static Lines HeardOf(const Lines& names)
    {
        Lines out;
        for (const std::string& line : ua::Heard())
            for (const std::string& name : names)
                if (line == name)
                    out.push_back(line);
        return out;
    }
    static void Tap(CGPoint p)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, p}});
        ASSERT_TRUE(accept::RunPasses(2));
        uikit::SendTouches({{0, UITouchPhaseEnded, p}});
        ASSERT_TRUE(accept::RunPasses(2));
    }
    static inline bool s_Ready = false;
};

TEST_F(UIEventsInThePlayer, ATapOverTheBoxPressesReleasesAndClicksOnceAndATapOnNothingSendsNothing)
{
    Tap(PointOver("Box"));
    EXPECT_TRUE(ua::TouchModuleRunning());
    EXPECT_EQ((Lines{"OnPointerDown", "OnPointerUp", "OnPointerClick"}),
              HeardOf({"OnPointerDown", "OnPointerUp", "OnPointerClick"}));
    ua::ClearHeard();
    Tap(CGPoint{10, 10});
    EXPECT_EQ(Lines{}, ua::Heard());
}

TEST_F(UIEventsInThePlayer, ADragBeginsPastTheThresholdAndEndsAfterTheClickOnThePressedBox)
{
    uikit::SendTouches({{0, UITouchPhaseBegan, PointOver("Box")}});
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ((Lines{"OnPointerDown", "OnInitializePotentialDrag"}), ua::Heard());
    ua::ClearHeard();
    uikit::SendTouches({{0, UITouchPhaseMoved, PointOver("Box", 3, 0)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(Lines{}, ua::Heard()) << "3 pixels stay below the threshold of 5";
    uikit::SendTouches({{0, UITouchPhaseMoved, PointOver("Box", 6, 0)}});
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((Lines{"OnBeginDrag", "OnDrag"}), ua::Heard());
    ua::ClearHeard();
    uikit::SendTouches({{0, UITouchPhaseEnded, PointOver("Box", 6, 0)}});
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ((Lines{"OnPointerUp", "OnPointerClick", "OnEndDrag"}), ua::Heard());
}

TEST_F(UIEventsInThePlayer, AThrowingClickHandlerIsLoggedAndTheNextHandlerStillRuns)
{
    const int from = static_cast<int>(accept::JournalLines().size());
    Tap(PointOver("Twin"));
    EXPECT_EQ((Lines{"ThrowingClick", "SecondClick"}), ua::Heard());
    EXPECT_GE(accept::FindLine(accept::JournalLines(),
                               "InvalidOperationException: The first click handler failed on purpose", from, true),
              from)
        << "the exception reaches the log";
}
} // namespace
