// The game's start-up build with the splash's movie in the bundle: the splash asks for it hidden,
// the player pauses at once, the movie controller shows over the game a run-loop pass later and
// no tap ends it; when its two seconds have played it goes, the player resumes once its view is
// gone and the logo's fade goes on.
#include <gtest/gtest.h>

#include "Classes/KestoAppController.h"
#include "Classes/KestoViewControllers.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovieContext.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "scripting-api/core/Object.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "zunda/TweenAlpha.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
class SplashMovie : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.splashMovie = true;
        LaunchGameBuild(device);
    }
    static void TearDownTestSuite() { StopContentServer(); }

    static KestoVideoViewController* ShownMovie()
    {
        UIViewController* game = KestoGetGLViewController();
        return game != nullptr ? dynamic_cast<KestoVideoViewController*>(game->presentedViewController()) : nullptr;
    }
    static zunda::TweenAlpha* LogoFade()
    {
        return static_cast<zunda::TweenAlpha*>(
            KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<zunda::TweenAlpha>()));
    }
};

TEST_F(SplashMovie, ThePlayerWaitsForTheMovieAndTheLogoGoesOnAfterIt)
{
    // The splash's Start asked for the movie during the launch's passes.
    ASSERT_TRUE(IsMoviePlaying());
    EXPECT_TRUE(KestoIsPaused()) << "the player paused at once";
    const MoviePlayerContext* context = GetCurrentMovieContext();
    ASSERT_NE(nullptr, context);
    EXPECT_NE(std::string::npos, context->url.find("/Data/Raw/downloaded_from_play_splash_final.mp4"));
    EXPECT_EQ(0, context->movieControlMode) << "Hidden: no controls";
    EXPECT_FALSE(context->cancelOnTouch);

    ASSERT_TRUE(accept::RunPassesUntil([] { return ShownMovie() != nullptr; }, 5.0));
    const double shownAt = uikit::Now();
    KestoVideoViewController* shown = ShownMovie();
    ASSERT_NE(nullptr, shown->moviePlayer());
    EXPECT_EQ(MPMoviePlaybackStatePlaying, shown->moviePlayer()->playbackState());
    EXPECT_EQ(nullptr, context->auxView) << "no cancel view over the window";

    // A tap does not end a hidden movie, and the paused game does not move.
    zunda::TweenAlpha* fade = LogoFade();
    ASSERT_NE(nullptr, fade);
    const float factorUnderTheMovie = fade->get_tweenFactor();
    uikit::SendTouches({{0, UITouchPhaseBegan, CGPointMake(100, 100)}});
    uikit::SendTouches({{0, UITouchPhaseEnded, CGPointMake(100, 100)}});
    ASSERT_TRUE(accept::RunPasses(30));
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(shown, ShownMovie());
    EXPECT_TRUE(KestoIsPaused());
    EXPECT_EQ(factorUnderTheMovie, fade->get_tweenFactor());

    // Two seconds after it showed the controller goes and the player runs again.
    ASSERT_TRUE(accept::RunPassesUntil([] { return !IsMoviePlaying(); }, 10.0));
    EXPECT_NEAR(2.0, uikit::Now() - shownAt, 0.1);
    EXPECT_EQ(nullptr, ShownMovie());
    EXPECT_FALSE(KestoIsPaused()) << "resumed once the movie's view was gone";
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return LogoFade() != nullptr && LogoFade()->get_tweenFactor() > 0.2f; }, 10.0))
        << "the logo's fade goes on";
}
} // namespace
