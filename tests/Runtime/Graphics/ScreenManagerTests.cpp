// The screen manager: resolution and orientation requests turned to fit the orientation, the view
// reports, pending requests and the orientations the player settings enable.
#include <gtest/gtest.h>

#include "External/fennic/Library/FastPropertyName.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // SetIdleTimerEnabled
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Runs each test on a default view state and a newly initialised manager. Requests are stored in
// the global g_ViewInfo, view reports combine them with the size and orientation they carry, and
// the getters show the result, so a test can watch both ends.
class ScreenManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view state is a global, so without this reset a size or orientation left by one test
        // would reach the next.
        g_ViewInfo = ViewInfo();
        InitScreenManager();
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        // PlayerSettingsEnableAndRequestOrientations installs a counting callback and leaves its
        // removal to this line.
        SetNotifyAutoOrientationChange(nullptr);
    }
};

TEST_F(ScreenManagerTest, ResolutionRequestsAreTurnedToFitTheOrientation)
{
    const struct
    {
        // The requested orientation decides the turn, and with kAutoRotation the current one does.
        // A 1024x768 request under kPortrait is stored as 768x1024, while kLandscapeRight turns
        // 768x1024 round even though the view is still portrait. A 0x0 request stays 0x0.
        int requested, current, width, height, storedWidth, storedHeight;
    } cases[] = {
        {kPortrait, kPortrait, 1024, 768, 768, 1024},
        {kAutoRotation, kLandscapeLeft, 1024, 768, 1024, 768},
        {kAutoRotation, kPortraitUpsideDown, 1024, 768, 768, 1024},
        {kLandscapeRight, kPortrait, 768, 1024, 1024, 768},
        {kPortrait, kPortrait, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Both orientations are written directly, because RequestOrientation may itself swap a
        // stored size and would blur what RequestResolution does.
        g_ViewInfo.requestedOrientation = c.requested;
        g_ViewInfo.currentOrientation = c.current;
        GetScreenManager().RequestResolution(c.width, c.height, true, -1);
        EXPECT_EQ(c.storedWidth, g_ViewInfo.requestedWidth) << c.requested << " " << c.width << "x" << c.height;
        EXPECT_EQ(c.storedHeight, g_ViewInfo.requestedHeight) << c.requested << " " << c.width << "x" << c.height;
    }
}

TEST_F(ScreenManagerTest, OrientationRequestSwapsAMisfittingRequest)
{
    ScreenManager& screen = GetScreenManager();
    // Landscape comes first so that 1024x768 is stored as given; the swap to 768x1024 can then
    // come only from the portrait request.
    screen.RequestOrientation(kLandscapeLeft);
    screen.RequestResolution(1024, 768, true, -1);
    screen.RequestOrientation(kPortrait);
    EXPECT_EQ(kPortrait, g_ViewInfo.requestedOrientation);
    EXPECT_EQ(kPortrait, screen.GetRequestedOrientation());
    EXPECT_EQ(768, g_ViewInfo.requestedWidth);
    EXPECT_EQ(1024, g_ViewInfo.requestedHeight);
}

TEST_F(ScreenManagerTest, ViewReportsCorrectTheOrientationAndSizeTheScreen)
{
    const struct
    {
        // A report whose orientation contradicts the shape of the view is moved on to a fitting
        // one. The four misfits form a cycle: portrait to landscape left, to portrait upside down,
        // to landscape right and back to portrait. The last row already fits and stays.
        int width, height, orientation, current;
    } cases[] = {
        {768, 1024, kLandscapeLeft, kPortraitUpsideDown},
        {768, 1024, kLandscapeRight, kPortrait},
        {1024, 768, kPortrait, kLandscapeLeft},
        {1024, 768, kPortraitUpsideDown, kLandscapeRight},
        {768, 1024, kPortrait, kPortrait},
    };
    for (const auto& c : cases)
    {
        ViewInfo_OnViewResized(c.width, c.height, c.orientation);
        EXPECT_EQ(c.current, g_ViewInfo.currentOrientation) << c.width << "x" << c.height << " o" << c.orientation;
        EXPECT_EQ(c.current, GetScreenManager().GetScreenOrientation());
        EXPECT_EQ(c.width, GetScreenManager().GetWidth()) << "no request: the view's size";
        EXPECT_EQ(c.height, GetScreenManager().GetHeight());
    }

    // A request is turned to the view's orientation and becomes the screen size; a 0x0 request
    // gives the view's size back.
    g_ViewInfo.requestedOrientation = kPortrait;
    // With portrait requested, 320x480 is stored unturned, so the 480x320 seen below comes from
    // the landscape report.
    GetScreenManager().RequestResolution(320, 480, true, -1);
    ViewInfo_OnViewResized(1136, 640, kLandscapeLeft);
    EXPECT_EQ(480, GetScreenManager().GetWidth());
    EXPECT_EQ(320, GetScreenManager().GetHeight());
    GetScreenManager().RequestResolution(0, 0, true, -1);
    // The same report as before, so the changed size is due to the 0x0 request alone.
    ViewInfo_OnViewResized(1136, 640, kLandscapeLeft);
    EXPECT_EQ(1136, GetScreenManager().GetWidth());
    EXPECT_EQ(640, GetScreenManager().GetHeight());
    EXPECT_EQ(60, GetScreenManager().GetCurrentResolution().refreshRate);

    // A back buffer report replaces the size taken from the view, 1136x640, and passes the new one
    // on to the render manager with its origin at zero.
    ViewInfo_OnBackbufferResized(1280, 720);
    EXPECT_EQ(1280, GetScreenManager().GetWidth());
    EXPECT_EQ(720, GetScreenManager().GetHeight());
    const RenderManager::WindowRect& window = RenderManager::GetWindowRect();
    EXPECT_EQ(0.0F, window.x);
    EXPECT_EQ(0.0F, window.y);
    EXPECT_EQ(1280.0F, window.width) << "cameras take the back buffer's size";
    EXPECT_EQ(720.0F, window.height);
}

// What the iPhone manager answers itself and what it leaves to the platform.
TEST_F(ScreenManagerTest, PhoneAnswersFromThePlatform)
{
    ScreenManager& screen = GetScreenManager();
    // Differs from the kPortrait passed below, so a call that did take effect would show.
    g_ViewInfo.currentOrientation = kLandscapeRight;
    {
        LogCapture log;
        screen.SetScreenOrientation(kPortrait);
        EXPECT_TRUE(log.Contains("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation"));
    }
    EXPECT_EQ(kLandscapeRight, screen.GetScreenOrientation()) << "the platform decides the orientation";
    // The result is true although nothing is applied, so it can't be read as proof of a new size.
    // The width is 0 because this test has had no view report.
    EXPECT_TRUE(screen.SetResolutionImmediate(100, 100, true, 60));
    EXPECT_EQ(0, screen.GetWidth()) << "nor the size: nothing changes";

    // Only a full-screen request pending: only the full-screen state goes, and it counts.
    screen.RequestResolution(-1, -1, true, -1);
    // In a request -1 means "not asked for". The first call uses up the full-screen state by
    // setting it back to -1, so the second finds nothing pending and returns false.
    EXPECT_TRUE(screen.SetRequestedResolution());
    EXPECT_EQ(-1, screen.GetRequestedFullScreen());
    EXPECT_FALSE(screen.SetRequestedResolution());

    // The screen timeout answers only 15 or -1, following the idle timer.
    for (int timeout : {-1, 5, -1, 30})
    {
        // Values other than -1 are not kept: 5 and 30 both read back as 15. The -1 between them
        // shows that the answer switches both ways.
        screen.SetScreenTimeout(timeout);
        EXPECT_EQ(timeout == -1 ? -1 : 15, screen.GetScreenTimeout()) << timeout;
    }
    // The last timeout, 30, leaves the idle timer switched on, and TearDown does not reset it.
    SetIdleTimerEnabled(false);
}

// The blit texture: made once, a plain two-dimensional texture of the size it is given, hidden
// and never saved, with no image or upload of its own.
TEST_F(ScreenManagerTest, BlitTextureIsMadeOnceAndHoldsNoImage)
{
    // The blit texture is an engine object, so the classes are registered and then initialised
    // before the first request for it.
    RegisterAllClasses();
    Object::InitializeAllClasses();
    LowerResBlitTexture* blit = GetScreenManager().GetBlitTexture();
    ASSERT_NE(nullptr, blit);
    EXPECT_EQ(blit, GetScreenManager().GetBlitTexture());
    EXPECT_NE(0, blit->GetInstanceID());
    EXPECT_EQ(blit, Object::IDToPointer(blit->GetInstanceID()));
    EXPECT_EQ(kHideAndDontSave, blit->GetHideFlags());
    blit->SetSize(568, 320);
    EXPECT_EQ(568, blit->GetDataWidth());
    EXPECT_EQ(320, blit->GetDataHeight());
    EXPECT_EQ(kTexDim2D, blit->GetDimension());
    EXPECT_FALSE(blit->HasMipMap());
    EXPECT_EQ(1, blit->CountMipmaps());
    EXPECT_FALSE(blit->ExtractImage(nullptr));
    // Kept because blit dangles once the texture is destroyed. IDs are compared below rather than
    // addresses, since a new object may be given the old address.
    const int id = blit->GetInstanceID();

    // A texture destroyed elsewhere (the engine's clean-up) is made anew, and the manager's own
    // release destroys only what still exists.
    DestroySingleObject(blit);
    LowerResBlitTexture* again = GetScreenManager().GetBlitTexture();
    EXPECT_NE(id, again->GetInstanceID());
    const int second = again->GetInstanceID();
    ReleaseScreenManager();
    EXPECT_EQ(nullptr, Object::IDToPointer(second));
    // TearDown releases the manager once more, so one is put back here.
    InitScreenManager();
}

// The portable manager keeps its own size: pending requests apply once.
TEST(ScreenManagerBase, PendingRequestsApplyOnce)
{
    ScreenManager screen;
    EXPECT_FALSE(screen.SetRequestedResolution()) << "nothing pending";
    screen.RequestResolution(800, 600, true, 60);
    EXPECT_TRUE(screen.SetRequestedResolution());
    EXPECT_FALSE(screen.SetRequestedResolution()) << "the request was used up";
    // Sizes are rounded to the nearest whole number: 799.6 becomes 800, not 799, and 600.2 becomes
    // 600, not 601.
    screen.SetupScreenManagerEditor(799.6f, 600.2f);
    EXPECT_EQ(800, screen.GetWidth());
    EXPECT_EQ(600, screen.GetHeight());
    EXPECT_EQ(-1, screen.GetScreenTimeout());
}

TEST_F(ScreenManagerTest, PlayerSettingsEnableAndRequestOrientations)
{
    // Static so that the lambda can count without a capture. It is set to zero again below because
    // a static keeps its value if the test is repeated in one process.
    static int notifications = 0;
    notifications = 0;
    SetNotifyAutoOrientationChange([] { ++notifications; });
    ScreenManager& screen = GetScreenManager();
    const bool allowed[4] = {true, false, true, false}; // portrait, upside down, landscape right, left
    screen.EnableOrientationsFromPlayerSettings(allowed);
    // Bits follow the orientation values, not the array index: landscape right is index 2 but
    // orientation 4, so it sets bit 3, which is 8.
    EXPECT_EQ(1 | 8, screen.GetEnabledOrientations());
    // One notification for each of the four flags, the two that are false included.
    EXPECT_EQ(4, notifications) << "the platform re-checks after each change";

    const struct
    {
        // The settings' index is not the orientation less one throughout: 2 gives 4 and 3 gives 3.
        // The values outside 0 to 3 tried here, 4 and -1, give 3 as well.
        int defaultOrientation, requested;
    } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 3}, {-1, 3}};
    for (const auto& c : cases)
    {
        screen.RequestConcreteOrientationFromPlayerSettings(c.defaultOrientation);
        EXPECT_EQ(c.requested, g_ViewInfo.requestedOrientation) << "default " << c.defaultOrientation;
    }
}
} // namespace
