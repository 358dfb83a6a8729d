// Displays and surfaces in the running player: the main display made from the game view, the
// start-up's one surface build, the first pass of showing the game drawn into the surface built
// for it, presented frames at half resolution and with 4 samples, a rebuild on coming back to the
// foreground after a resolution change (once), a resolution request applied by the next pass's
// loop step, the screen size following the rebuilt surface, and an external screen that
// connects, presents and disconnects while the game runs. One player for the suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Classes/KestoView.h"
#include "Classes/KestoViewControllers.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h" // KestoPause, KestoIsPaused
#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/DisplaysEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace da = displaysaccept;

// The colour the clearing camera step draws: (0, 0.5, 1) reads back as (0, 128, 255).
constexpr float kClear[3] = {0.0F, 0.5F, 1.0F};

class DisplaysInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        da::InstallClearingCameras(kClear[0], kClear[1], kClear[2]);
        SetAssertionHandler([](const std::string& message) { Assertions().push_back(message); });
        s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched && Main() != nullptr)
            s_StartUpRebuilds = Main()->surfaceRebuilds;
        da::RecordResolutionApplies();
    }
    static void TearDownTestSuite() { SetAssertionHandler({}); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    static std::vector<std::string>& Assertions()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static DisplayConnection* Main() { return DisplayManager::Instance().mainDisplay(); }
    static KestoDisplaySurfaceGLES& Surface() { return *static_cast<KestoDisplaySurfaceGLES*>(Main()->surface); }
    // The frame buffer the engine renders into: the multisampled one, else the target, else the
    // system frame buffer.
    static unsigned EngineFramebuffer()
    {
        const KestoDisplaySurfaceGLES& s = Surface();
        return s.msaaFramebuffer != 0     ? s.msaaFramebuffer
               : s.targetFramebuffer != 0 ? s.targetFramebuffer
                                          : s.systemFramebuffer;
    }
    // How many pixels of the last presented main frame are not the clearing colour.
    static int WrongPixels(int* width, int* height)
    {
        const CAEAGLLayer::Frame& frame = Surface().eaglLayer->lastPresentedFrame();
        *width = frame.width;
        *height = frame.height;
        int wrong = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
            {
                const uint8_t* p = frame.pixel(x, y);
                wrong += (p[0] != 0 || p[1] != 128 || p[2] != 255 || p[3] != 255) ? 1 : 0;
            }
        return wrong;
    }
    // Back to the system size without samples, as launched.
    static void Restore()
    {
        da::SetAntiAliasing(0);
        da::RequestResolution(static_cast<int>(Main()->systemWidth), static_cast<int>(Main()->systemHeight));
        accept::RunPasses(2);
    }

    static inline bool s_Launched = false;
    static inline int s_StartUpRebuilds = 0; // surface builds from the launch to the first frame
};

TEST_F(DisplaysInThePlayer, StartUpBuildsTheSurfaceOnceAtTheTurnedSize)
{
    // The game view is laid out in the requested orientation before the graphics start: the one
    // surface built is the one the first frame is drawn into, at the turned view's size.
    EXPECT_EQ(1, s_StartUpRebuilds);
    const KestoView* view = GetAppController()->kestoView();
    ASSERT_NE(nullptr, view);
    const float scale = static_cast<float>(view->contentScaleFactor());
    EXPECT_EQ(static_cast<unsigned>(scale * static_cast<float>(view->bounds().size.width)), Main()->systemWidth);
    EXPECT_EQ(static_cast<unsigned>(scale * static_cast<float>(view->bounds().size.height)), Main()->systemHeight);
    EXPECT_EQ(0u, Surface().targetFramebuffer) << "no target of its own at the system size";
}

TEST_F(DisplaysInThePlayer, LaunchDrawsTheFirstPassIntoTheSurfaceBuiltForIt)
{
    KestoAppController* app = GetAppController();
    ASSERT_NE(nullptr, app);
    DisplayConnection* main = Main();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(1, DisplayManager::Instance().displayCount());
    EXPECT_EQ(UIScreen::mainScreen(), main->screen);
    EXPECT_EQ(app->kestoView(), main->view.get()) << "the main display's view is the game view";
    EXPECT_EQ(app->window(), main->window.get());
    EXPECT_EQ(UIScreen::mainScreen(), main->window->screen());
    EXPECT_TRUE(Assertions().empty()) << Assertions().front();
    ASSERT_NE(nullptr, main->surface);
    EXPECT_EQ(1, main->surface->captureAllowed);

    // showGameUI rebuilt the surface, then ran the first pass without presenting it: that pass
    // already drew into the engine buffers of the surface the player still has.
    const std::vector<unsigned>& drawn = da::DrawnFramebuffers();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(0u, EngineFramebuffer());
    EXPECT_EQ(EngineFramebuffer(), drawn.front());
}

TEST_F(DisplaysInThePlayer, FramesAtHalfResolutionAndWithFourSamplesPresentAtTheSystemSize)
{
    const unsigned systemWidth = Main()->systemWidth, systemHeight = Main()->systemHeight;
    struct Case
    {
        const char* name;
        int samples;
        unsigned width, height;
        bool target, multisampled;
    };
    const Case cases[] = {
        {"system size", 0, systemWidth, systemHeight, false, false},
        {"half resolution", 0, systemWidth / 2, systemHeight / 2, true, false},
        {"4 samples", 4, systemWidth, systemHeight, false, true},
        {"half resolution with 4 samples", 4, systemWidth / 2, systemHeight / 2, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        da::SetAntiAliasing(c.samples);
        da::RequestResolution(static_cast<int>(c.width), static_cast<int>(c.height));
        ASSERT_TRUE(accept::RunPasses(3));
        const KestoDisplaySurfaceGLES& s = Surface();
        EXPECT_EQ(c.width, s.targetWidth);
        EXPECT_EQ(c.height, s.targetHeight);
        EXPECT_EQ(c.target, s.targetFramebuffer != 0);
        EXPECT_EQ(c.multisampled, s.msaaFramebuffer != 0);
        EXPECT_EQ(c.samples, s.sampleCount);
        int width = 0, height = 0;
        EXPECT_EQ(0, WrongPixels(&width, &height));
        EXPECT_EQ(static_cast<int>(systemWidth), width) << "presented at the system size";
        EXPECT_EQ(static_cast<int>(systemHeight), height);
        EXPECT_EQ(EngineFramebuffer(), da::DrawnFramebuffers().back());
    }
    Restore();
}

TEST_F(DisplaysInThePlayer, ForegroundAfterAResolutionChangeRebuildsOnce)
{
    const unsigned systemWidth = Main()->systemWidth, systemHeight = Main()->systemHeight;
    ASSERT_TRUE(accept::RunPasses(2));
    const int before = Main()->surfaceRebuilds;
    uikit::EnterBackground();
    da::RequestResolution(static_cast<int>(systemWidth / 2), static_cast<int>(systemHeight / 2));
    EXPECT_EQ(before, Main()->surfaceRebuilds) << "nothing happens in the background";
    uikit::EnterForeground();
    EXPECT_EQ(before + 1, Main()->surfaceRebuilds) << "coming back checks the surface";
    EXPECT_EQ(systemWidth / 2, Surface().targetWidth);
    const int passes = da::RecordedPasses();
    ASSERT_TRUE(accept::RunPasses(4));
    EXPECT_EQ(before + 1, Main()->surfaceRebuilds) << "and the passes after it find it current";
    EXPECT_EQ(passes + 4, da::RecordedPasses()) << "one engine pass per frame: no hidden repaints of a rebuild";
    int width = 0, height = 0;
    EXPECT_EQ(0, WrongPixels(&width, &height));
    Restore();
}

TEST_F(DisplaysInThePlayer, ResolutionRequestIsAppliedByTheNextPassOnce)
{
    ASSERT_TRUE(accept::RunPasses(1));
    const int passes = da::RecordedPasses();
    const size_t applied = da::PassesThatApplied().size();
    da::RequestResolution(320, 200);
    EXPECT_EQ(320, da::PendingRequestedWidth()) << "pending until the loop takes it";
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(applied + 1, da::PassesThatApplied().size());
    EXPECT_EQ(passes + 1, da::PassesThatApplied().back()) << "applied in the next pass";
    EXPECT_EQ(-1, da::PendingRequestedWidth());
    EXPECT_FALSE(da::PresentPending());
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(applied + 1, da::PassesThatApplied().size()) << "once";
    Restore();
}

TEST_F(DisplaysInThePlayer, ScreenSizeFollowsTheRequestedResolutionOnceTheSurfaceIsRebuilt)
{
    const int systemWidth = static_cast<int>(Main()->systemWidth);
    const int systemHeight = static_cast<int>(Main()->systemHeight);
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(systemWidth, da::ScreenWidth());
    ASSERT_EQ(systemHeight, da::ScreenHeight());
    // Landscape-shaped, like the screen, so the request is not turned.
    const int width = systemWidth / 4, height = systemHeight / 4;
    ASSERT_GT(width, height);
    da::RequestResolution(width, height);
    EXPECT_EQ(systemHeight, da::ScreenHeight()) << "nothing changes before the surface is rebuilt";
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(static_cast<unsigned>(width), Surface().targetWidth);
    EXPECT_EQ(width, da::ScreenWidth()) << "the rebuilt surface's size is the screen's";
    EXPECT_EQ(height, da::ScreenHeight());
    Restore();
    EXPECT_EQ(systemWidth, da::ScreenWidth()) << "and back at the system size";
    EXPECT_EQ(systemHeight, da::ScreenHeight());
}

TEST_F(DisplaysInThePlayer, ExternalScreenGetsItsOwnSurfaceAndLeavesCleanly)
{
    UIScreen* tv = uikit::ConnectScreen(480, 270, 2);
    DisplayManager& manager = DisplayManager::Instance();
    ASSERT_EQ(2, manager.displayCount());
    DisplayConnection* external = manager.display(tv);
    ASSERT_NE(nullptr, external);
    int width = 0, height = 0;
    KestoDisplayManager_DisplaySystemResolution(external, &width, &height);
    EXPECT_EQ(960, width);
    EXPECT_EQ(540, height);
    ASSERT_NE(nullptr, external->view);
    EXPECT_TRUE(external->view->getClass()->isSubclassOf(KestoRenderingView::StaticClass()));
    EXPECT_EQ(nullptr, dynamic_cast<KestoView*>(external->view.get())) << "a rendering view, not a game view";
    ASSERT_NE(nullptr, external->surface);
    const auto& surface = *static_cast<KestoDisplaySurfaceGLES*>(external->surface);
    EXPECT_NE(0u, surface.systemFramebuffer);
    EXPECT_NE(Surface().eaglContext, surface.eaglContext) << "a context of its own, sharing the data";
    EXPECT_EQ(Surface().eaglContext->sharegroup(), surface.eaglContext->sharegroup());

    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(2u, surface.eaglLayer->presentedFrameCount()) << "presented with every frame";
    EXPECT_EQ(960, surface.eaglLayer->lastPresentedFrame().width);

    uikit::DisconnectScreen(tv);
    EXPECT_EQ(1, manager.displayCount());
    EXPECT_FALSE(manager.displayAvailable(tv));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(0, WrongPixels(&width, &height)) << "the main display goes on";
}
} // namespace

namespace
{
// The movie player's controller resumes the paused player when the movie goes.
TEST_F(DisplaysInThePlayer, MovieControllerResumesThePlayerWhenItDisappears)
{
    auto controller = std::make_shared<KestoVideoViewController>();
    KestoPause(1);
    ASSERT_TRUE(KestoIsPaused());
    controller->viewDidDisappear(false);
    EXPECT_FALSE(KestoIsPaused());
}
} // namespace
