// The shell's orientation support: conversions, the default answers the root controllers give the
// platform, launch image names, the splash screen's allowed orientations and the loading indicator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/KestoViewControllers.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Classes/EngineProbe.h"
#include "tests/Support/TestFolders.h"

namespace
{
namespace fs = std::filesystem;

// An application delegate that does nothing: the splash needs an application and a window.
class QuietDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(QuietDelegate, UIApplicationDelegate)
};
KESTO_REGISTER_CLASS(QuietDelegate);

uikit::DeviceProfile Device(double width, double height, double scale, const char* version, int idiom = 0)
{
    uikit::DeviceProfile profile;
    profile.screen.width = width;
    profile.screen.height = height;
    profile.screen.scale = scale;
    profile.systemVersion = version;
    profile.idiom = idiom;
    return profile;
}

// A bundle folder whose "Info.json" holds `info`.
std::string BundleWithInfo(const std::string& info)
{
    const fs::path folder = testfolders::TestPath("bundle");
    fs::create_directories(folder);
    std::ofstream(folder / "Info.json") << info;
    return folder.string();
}

TEST(OrientationSupport, ConversionsKeepOneToFourAndFallBackToPortrait)
{
    const struct
    {
        long in;
        int out, bit;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {5, 1, 1}, {-3, 1, 1}};
    for (const auto& c : cases)
    {
        int bit = 0;
        EXPECT_EQ(c.out, ConvertToKestoScreenOrientation(c.in, &bit)) << c.in;
        EXPECT_EQ(c.bit, bit) << c.in;
        EXPECT_EQ(c.out, static_cast<int>(ConvertToIosScreenOrientation(static_cast<int>(c.in)))) << c.in;
    }
    EXPECT_EQ(1, ConvertToKestoScreenOrientation(2, nullptr) - 1) << "the bit output is optional";

    // Turning from landscape (a quarter turn) to upside down is another quarter turn.
    const CGAffineTransform t = TransformBetweenOrientations(3, 2);
    EXPECT_NEAR(0.0, t.a, 1e-9);
    EXPECT_NEAR(std::sin(M_PI_2), std::fabs(t.b), 1e-9);
    const CGAffineTransform same = TransformBetweenOrientations(4, 4);
    EXPECT_NEAR(1.0, same.a, 1e-9);
    EXPECT_NEAR(0.0, same.b, 1e-9);
}

TEST(OrientationSupport, DefaultAnswersFollowTheRequestedOrientation)
{
    probe::SetEnabledOrientations(4 | 8); // both landscapes
    const struct
    {
        int requested;
        unsigned long supported;
        bool portrait, landscapeLeft, landscapeRight;
    } cases[] = {
        {5, 24, false, true, true},  // automatic rotation: the enabled orientations' masks
        {0, 2, false, false, false}, // nothing requested yet: portrait
        {3, 8, false, true, false},
        {1, 2, true, false, false},
    };
    for (const auto& c : cases)
    {
        probe::SetRequestedOrientation(c.requested);
        EXPECT_EQ(c.supported, SupportedInterfaceOrientations_DefaultImpl(nullptr)) << "requested " << c.requested;
        EXPECT_EQ(c.portrait, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 1)) << c.requested;
        EXPECT_EQ(c.landscapeLeft, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 3)) << c.requested;
        EXPECT_EQ(c.landscapeRight, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 4)) << c.requested;
    }
    EXPECT_TRUE(ShouldAutorotate_DefaultImpl(nullptr));
}

TEST(OrientationSupport, LaunchImageNamesFollowTheDevice)
{
    const struct
    {
        uikit::DeviceProfile device;
        bool rotating;
        int orientation;
        const char* name;
    } cases[] = {
        {Device(320, 568, 2, "8.1"), false, 1, "LaunchImage-700-568h@2x"},
        {Device(375, 667, 3, "8.1"), false, 1, "LaunchImage-800-667h@2x"}, // the 667-point phone uses @2x
        {Device(414, 736, 3, "8.1"), false, 1, "LaunchImage-800-736h@3x"},
        {Device(320, 480, 1, "6.1"), false, 1, "LaunchImage"},
        {Device(768, 1024, 2, "7.0", 1), true, 3, "LaunchImage-700-Landscape@2x~ipad"},
        {Device(768, 1024, 3, "7.0", 1), true, 3, "LaunchImage-700-Landscape@2x~ipad"}, // capped at @2x
    };
    for (const auto& c : cases)
    {
        uikit::ResetShell(c.device);
        InitializeSystemVersionFlags();
        EXPECT_EQ(c.name, LaunchImageName(c.orientation, c.rotating));
    }
    uikit::ResetShell();
}

TEST(SplashScreen, NonRotatingPhoneSplashAllowsOnlyPortraitAndShowsTheIndicator)
{
    uikit::ResetShell(Device(320, 568, 2, "8.1"));
    InitializeSystemVersionFlags();
    uikit::SetMainBundlePath(BundleWithInfo(R"({"UISupportedInterfaceOrientations": ["UIInterfaceOrientationPortrait",
        "UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"]})"));
    ASSERT_TRUE(uikit::LaunchApplication("QuietDelegate"));
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();

    ShowSplashScreen(window.get());
    SplashScreenController* controller = SplashScreenController::Instance();
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, SplashScreen::Instance());
    EXPECT_EQ(controller, window->rootViewController());
    EXPECT_EQ(2u, controller->resolvedSupportedInterfaceOrientations()) << "landscapes dropped";
    EXPECT_EQ(UIInterfaceOrientationPortrait, controller->interfaceOrientation());
    ASSERT_NE(nullptr, SplashScreen::Instance()->imageView()) << "an image view even without the image";
    EXPECT_EQ(nullptr, SplashScreen::Instance()->imageView()->image()) << "no launch image in the bundle";

    ShowActivityIndicator(SplashScreen::Instance(), -1);
    EXPECT_EQ(nullptr, GetActivityIndicator()) << "style -1 (no information key) shows nothing";
    ShowActivityIndicator(SplashScreen::Instance(), 2);
    UIActivityIndicatorView* indicator = GetActivityIndicator();
    ASSERT_NE(nullptr, indicator);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(2, indicator->activityIndicatorViewStyle());
    EXPECT_EQ(SplashScreen::Instance(), indicator->superview());
    ShowActivityIndicator(SplashScreen::Instance(), 1);
    EXPECT_EQ(indicator, GetActivityIndicator()) << "one indicator at most";

    HideActivityIndicator();
    HideSplashScreen();
    EXPECT_EQ(nullptr, GetActivityIndicator());
    EXPECT_EQ(nullptr, SplashScreen::Instance());
    EXPECT_EQ(nullptr, SplashScreenController::Instance());
    HideActivityIndicator(); // nothing shown: nothing happens
    uikit::ResetShell();
}
} // namespace
