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
// Registration lets LaunchApplication find the delegate by the name the tests pass as a string.
KESTO_REGISTER_CLASS(QuietDelegate);

// Width and height are in points, for the device held upright, and scale is pixels per point.
// Idiom 1 is used below for the devices whose image names end in ~ipad. Fields not set here keep
// the profile's defaults.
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
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller hands the folder to the shell. Opening it again for the same folder
    // replaces the earlier content.
    std::ofstream(folder / "Info.json") << info;
    return folder.string();
}

TEST(OrientationSupport, ConversionsKeepOneToFourAndFallBackToPortrait)
{
    // For 1 to 4 the bit is 1 shifted left by the orientation less one: 3 gives 4 and 4 gives 8.
    // Values on either side of that range, negative ones included, give portrait with bit 1.
    const struct
    {
        long in;
        int out, bit;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {5, 1, 1}, {-3, 1, 1}};
    for (const auto& c : cases)
    {
        // Starts at a value no case expects, so a conversion that left the output unwritten would
        // fail.
        int bit = 0;
        EXPECT_EQ(c.out, ConvertToKestoScreenOrientation(c.in, &bit)) << c.in;
        EXPECT_EQ(c.bit, bit) << c.in;
        EXPECT_EQ(c.out, static_cast<int>(ConvertToIosScreenOrientation(static_cast<int>(c.in)))) << c.in;
    }
    EXPECT_EQ(1, ConvertToKestoScreenOrientation(2, nullptr) - 1) << "the bit output is optional";

    // Turning from landscape (a quarter turn) to upside down is another quarter turn.
    const CGAffineTransform t = TransformBetweenOrientations(3, 2);
    // A quarter turn has cosine 0 and sine 1. The absolute value leaves the direction of the turn
    // open, and the tolerance is there because the cosine of a rounded half pi is not exactly
    // zero.
    EXPECT_NEAR(0.0, t.a, 1e-9);
    EXPECT_NEAR(std::sin(M_PI_2), std::fabs(t.b), 1e-9);
    const CGAffineTransform same = TransformBetweenOrientations(4, 4);
    EXPECT_NEAR(1.0, same.a, 1e-9);
    EXPECT_NEAR(0.0, same.b, 1e-9);
}

TEST(OrientationSupport, DefaultAnswersFollowTheRequestedOrientation)
{
    // Two numberings meet in this test. The engine's enabled orientations use bit n-1, so
    // landscapes 3 and 4 are 4 and 8; the platform's mask uses bit n, so the same two are 8 + 16 =
    // 24, the answer expected for automatic rotation.
    probe::SetEnabledOrientations(4 | 8); // both landscapes
    // A fixed request does not consult the enabled set: portrait (1) is granted although only
    // landscapes are enabled. With nothing requested (0) the mask falls back to portrait, yet the
    // older question about a single orientation refuses portrait too, as 0 equals none of them.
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
        // The controller argument can be null because these answers come from the engine's
        // orientation state, not from the controller asked.
        EXPECT_EQ(c.supported, SupportedInterfaceOrientations_DefaultImpl(nullptr)) << "requested " << c.requested;
        EXPECT_EQ(c.portrait, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 1)) << c.requested;
        EXPECT_EQ(c.landscapeLeft, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 3)) << c.requested;
        EXPECT_EQ(c.landscapeRight, ShouldAutorotateToInterfaceOrientation_DefaultImpl(nullptr, 4)) << c.requested;
    }
    // The last case still has fixed portrait requested: rotation stays on in general, and the
    // supported mask does the restricting.
    EXPECT_TRUE(ShouldAutorotate_DefaultImpl(nullptr));
}

TEST(OrientationSupport, LaunchImageNamesFollowTheDevice)
{
    // The number in a name follows the screen as well as the system: the 568-point phone on 8.1
    // still gets 700, while the 667 and 736-point ones get 800. The 6.1 device at scale 1 gets the
    // bare name. An orientation word appears in the rows that rotate.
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
        // The flags are worked out from the current device profile, so they must be refreshed
        // after each reset; otherwise a name would be chosen for the previous case's system
        // version.
        InitializeSystemVersionFlags();
        EXPECT_EQ(c.name, LaunchImageName(c.orientation, c.rotating));
    }
    uikit::ResetShell();
}

TEST(SplashScreen, NonRotatingPhoneSplashAllowsOnlyPortraitAndShowsTheIndicator)
{
    uikit::ResetShell(Device(320, 568, 2, "8.1"));
    InitializeSystemVersionFlags();
    // The bundle has to be in place before the launch and the splash, which read the allowed
    // orientations from its information file.
    uikit::SetMainBundlePath(BundleWithInfo(R"({"UISupportedInterfaceOrientations": ["UIInterfaceOrientationPortrait",
        "UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"]})"));
    ASSERT_TRUE(uikit::LaunchApplication("QuietDelegate"));
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();

    // The splash's controller becomes the window's root controller, so the window made above has
    // to outlive the splash.
    ShowSplashScreen(window.get());
    SplashScreenController* controller = SplashScreenController::Instance();
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, SplashScreen::Instance());
    EXPECT_EQ(controller, window->rootViewController());
    // Portrait alone is bit 1 of the platform's mask, which is 2. With the two landscapes kept it
    // would be 2 + 8 + 16 = 26.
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
    // Asking again while an indicator is up, even in another style, must not stack a second view:
    // the pointer stays the same.
    ShowActivityIndicator(SplashScreen::Instance(), 1);
    EXPECT_EQ(indicator, GetActivityIndicator()) << "one indicator at most";

    // The indicator is a subview of the splash, so it is taken down first, while its parent still
    // exists.
    HideActivityIndicator();
    HideSplashScreen();
    EXPECT_EQ(nullptr, GetActivityIndicator());
    EXPECT_EQ(nullptr, SplashScreen::Instance());
    EXPECT_EQ(nullptr, SplashScreenController::Instance());
    HideActivityIndicator(); // nothing shown: nothing happens
    uikit::ResetShell();
}
// A controller class of its own per case, so each starts with the methods the case gives it.
template <int N> class InstallTarget : public UIViewController
{
public:
    // Each N has its own static, so a class is registered once, on first use, under its own name.
    // Methods added to a class stay for the life of the process, which is why the cases cannot
    // share one.
    static Class* StaticClass()
    {
        static Class* cls = Class::registerClass("InstallTarget" + std::to_string(N), UIViewController::StaticClass());
        return cls;
    }
    Class* getClass() const override { return StaticClass(); }
};

// This and the two functions below stand for methods a class brought itself. The test compares
// their addresses and does not call them, so the values they return play no part.
unsigned long OwnSupported(objc::Object*)
{
    return 30;
}
bool OwnShouldAutorotate(objc::Object*)
{
    return false;
}
bool OwnStatusBarHidden(objc::Object*)
{
    return false;
}

TEST(OrientationSupport, InstallersAddOnlyMissingMethods)
{
    // One installer run: the class, the system version it runs under, what the class defines
    // beforehand, and the implementation expected afterwards for each of the four selectors.
    struct Case
    {
        const char* name;
        Class* cls;
        const char* system;
        void (*prepare)(Class*);
        void (*install)(Class*);
        // The implementations found afterwards: ours (kept) or the defaults (added); null: none.
        void (*supported)();
        void (*shouldAutorotate)();
        void (*shouldAutorotateTo)();
        void (*statusBarHidden)();
    };
    using Raw = void (*)();
    // The implementations have different signatures, so they are cast to one function pointer type
    // to fit in a table. Pointers of this type are for comparing; calling through one would use
    // the wrong signature.
    const Raw defaultSupported = reinterpret_cast<Raw>(&SupportedInterfaceOrientations_DefaultImpl);
    const Raw defaultAutorotate = reinterpret_cast<Raw>(&ShouldAutorotate_DefaultImpl);
    const Raw defaultAutorotateTo = reinterpret_cast<Raw>(&ShouldAutorotateToInterfaceOrientation_DefaultImpl);
    const Raw defaultHidden = reinterpret_cast<Raw>(&PrefersStatusBarHidden_DefaultImpl);
    // The system version decides on the rotation test for a single orientation: 8.1 goes without
    // it and 5.1 gets it. The last case uses the installer for orientation support alone, which
    // leaves the status bar selector unset, hence its final null.
    const Case cases[] = {
        {"an empty class gets all, iOS 8", InstallTarget<1>::StaticClass(), "8.1", [](Class*) {},
         &AddViewControllerAllDefaultImpl, defaultSupported, defaultAutorotate, nullptr, defaultHidden},
        {"its own answers stay", InstallTarget<2>::StaticClass(), "8.1",
         [](Class* c) {
             c->addMethod("supportedInterfaceOrientations", &OwnSupported, "I8@0:4");
             c->addMethod("prefersStatusBarHidden", &OwnStatusBarHidden, "c8@0:4");
         },
         &AddViewControllerAllDefaultImpl, reinterpret_cast<Raw>(&OwnSupported), defaultAutorotate, nullptr,
         reinterpret_cast<Raw>(&OwnStatusBarHidden)},
        {"before iOS 6 the rotation test too", InstallTarget<3>::StaticClass(), "5.1",
         [](Class* c) { c->addMethod("shouldAutorotate", &OwnShouldAutorotate, "c8@0:4"); },
         &AddOrientationSupportDefaultImpl, defaultSupported, reinterpret_cast<Raw>(&OwnShouldAutorotate),
         defaultAutorotateTo, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::DeviceProfile profile;
        profile.systemVersion = c.system;
        uikit::ResetShell(profile);
        // The order matters from here: the version flags must match this case's system before the
        // installer consults them, and the class's own methods must be there before it, as it adds
        // what is missing at that moment.
        InitializeSystemVersionFlags();
        c.prepare(c.cls);
        c.install(c.cls);
        c.install(c.cls); // a second run changes nothing
        // A selector the class lacks comes back as null, so a method that was added where none is
        // expected fails the comparison like a wrong one.
        auto found = [&c](const char* selector) -> Raw {
            const Method* m = c.cls->ownInstanceMethod(selector);
            return m != nullptr ? m->imp : nullptr;
        };
        EXPECT_EQ(c.supported, found("supportedInterfaceOrientations"));
        EXPECT_EQ(c.shouldAutorotate, found("shouldAutorotate"));
        EXPECT_EQ(c.shouldAutorotateTo, found("shouldAutorotateToInterfaceOrientation:"));
        EXPECT_EQ(c.statusBarHidden, found("prefersStatusBarHidden"));
        if (c.supported == defaultSupported)
        {
            EXPECT_EQ("I8@0:4", c.cls->ownInstanceMethod("supportedInterfaceOrientations")->types);
        }
        // Where no rotation test is expected the lookup gives null, and reading its type string
        // would go through that null pointer.
        if (c.shouldAutorotateTo != nullptr)
        {
            EXPECT_EQ("c12@0:4i8", c.cls->ownInstanceMethod("shouldAutorotateToInterfaceOrientation:")->types);
        }
    }
    // The last case ran as system 5.1. Resetting the shell is not enough: the flags are worked out
    // again so later tests do not see the old version.
    uikit::ResetShell();
    InitializeSystemVersionFlags();
}

// A phone app with a "LaunchScreen" file that allows only the landscapes: the file's view shows
// (loaded once), turned to landscape, and landscape left is dropped.
TEST(SplashScreen, LaunchScreenFileShowsItsViewTurnedForALandscapeOnlyApp)
{
    uikit::ResetShell(Device(320, 568, 2, "8.1"));
    InitializeSystemVersionFlags();
    const std::string bundle = BundleWithInfo(R"({"UILaunchStoryboardName": "LaunchScreen",
        "UISupportedInterfaceOrientations": ["UIInterfaceOrientationLandscapeLeft",
        "UIInterfaceOrientationLandscapeRight"]})");
    // The file carries the name given under UILaunchStoryboardName and is written before the
    // launch, so the splash finds it when it looks for a view to show.
    std::ofstream(fs::path(bundle) / "LaunchScreen.nib") << "nib";
    uikit::SetMainBundlePath(bundle);
    ASSERT_TRUE(uikit::LaunchApplication("QuietDelegate"));
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();

    ShowSplashScreen(window.get());
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(nullptr, splash);
    ASSERT_NE(nullptr, splash->xibView());
    EXPECT_EQ(nullptr, splash->imageView()) << "the file's view instead of a launch image";
    EXPECT_EQ(splash, splash->xibView()->superview());
    // Both landscapes together would be 8 + 16 = 24; dropping landscape left (16) leaves 8.
    EXPECT_EQ(8u, SplashScreenController::Instance()->resolvedSupportedInterfaceOrientations())
        << "landscape right only";
    // Stands in for the turned window: width and height change places. Layout is called directly,
    // so the check does not depend on when a layout pass would run.
    splash->setBounds(CGRectMake(0, 0, 568, 320));
    splash->layoutSubviews();
    EXPECT_EQ(568.0, splash->xibView()->bounds().size.width) << "the file's view fills the splash";
    EXPECT_EQ(320.0, splash->xibView()->bounds().size.height);

    UIView* first = splash->xibView();
    // An orientation update has to reuse the view already loaded. Loading the file again would
    // give a different view, which the pointer comparison would show.
    splash->updateOrientation(1);
    EXPECT_EQ(first, splash->xibView()) << "loaded once";
    HideSplashScreen();
    uikit::ResetShell();
}

TEST(SplashScreen, ActivityIndicatorStaysCentredInItsParent)
{
    uikit::ResetShell();
    // A plain view held by the test, with no window or splash: the indicator works in whatever
    // parent it is given. Holding the parent here also allows its subviews to be inspected after
    // the indicator is hidden.
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    ShowActivityIndicator(parent.get(), 0);
    ASSERT_NE(nullptr, GetActivityIndicator());
    EXPECT_EQ(160.0, GetActivityIndicator()->center().x);
    EXPECT_EQ(284.0, GetActivityIndicator()->center().y);
    parent->setBounds(CGRectMake(0, 0, 568, 320));
    // The centre is worked out again from the parent's bounds when the indicator lays itself out:
    // half of 320 × 568 is (160, 284), and half of the turned 568 × 320 is (284, 160).
    GetActivityIndicator()->layoutSubviews();
    EXPECT_EQ(284.0, GetActivityIndicator()->center().x);
    EXPECT_EQ(160.0, GetActivityIndicator()->center().y);
    HideActivityIndicator();
    EXPECT_TRUE(parent->subviews().empty());
}

// The movie player's controller: only exactly-pinch recognizers are disabled by a touch, and the
// class gets the default orientation support (the resumed player: the player's acceptance tests).
TEST(VideoViewController, DisablesPinchGesturesOnly)
{
    uikit::ResetShell();
    InitializeSystemVersionFlags();
    ASSERT_TRUE(uikit::LaunchApplication("QuietDelegate"));
    auto controller = std::make_shared<KestoVideoViewController>();
    // Run twice to show that repeating it does no harm. The methods are added to the class, so the
    // controller created just before gets them as well.
    KestoVideoViewController::Initialize();
    KestoVideoViewController::Initialize();
    EXPECT_NE(nullptr, KestoVideoViewController::StaticClass()->ownInstanceMethod("supportedInterfaceOrientations"));

    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    // The controller has to be the root of a visible window, since the touches below are sent to
    // the application and reach the view through that window.
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    // One recognizer of the pinch class and one of the general base class, on the same view: the
    // touch must tell them apart by class and disable just the first.
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    auto other = std::make_shared<UIGestureRecognizer>();
    controller->view()->addGestureRecognizer(pinch);
    controller->view()->addGestureRecognizer(other);
    uikit::SendTouches({{0, UITouchPhaseBegan, CGPoint{10, 10}}});
    EXPECT_FALSE(pinch->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    // Ends the touch begun above, so no finger is left down when the shell is reset.
    uikit::SendTouches({{0, UITouchPhaseEnded, CGPoint{10, 10}}});
    uikit::ResetShell();
}
} // namespace
