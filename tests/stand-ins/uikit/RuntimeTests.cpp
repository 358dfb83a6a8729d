// The class runtime (classes by name, methods added at run time by selector), the platform
// assertion, bundles and the framework registry driven by the device profile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/UIKit.h"
#include "tests/Support/TestFolders.h"

namespace
{
class RuntimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        SetAssertionHandler([this](const std::string& m) { assertions.push_back(m); });
    }
    void TearDown() override { uikit::ResetShell(); }
    std::vector<std::string> assertions;
};

// A controller hierarchy of our own, so installing methods does not touch other tests' classes.
class TestBaseController : public UIViewController
{
    KESTO_OBJC_CLASS(TestBaseController, UIViewController)
};
class TestDerivedController : public TestBaseController
{
    KESTO_OBJC_CLASS(TestDerivedController, TestBaseController)
};

unsigned long AnswerTwo(objc::Object*)
{
    return 2;
}
unsigned long AnswerFour(objc::Object*)
{
    return 4;
}
unsigned long AnswerEight(objc::Object*)
{
    return 8;
}
bool AnswerNo(objc::Object*)
{
    return false;
}

TEST_F(RuntimeTest, SelectorRegistryAddsAMethodOnlyIfTheClassLacksIt)
{
    Class* base = TestBaseController::StaticClass();
    Class* derived = TestDerivedController::StaticClass();
    auto controller = std::make_shared<TestDerivedController>();
    EXPECT_FALSE(controller->respondsToSelector("supportedInterfaceOrientations"));

    // Added where missing; a second add to the same class leaves the first in place.
    EXPECT_TRUE(base->addMethod("supportedInterfaceOrientations", &AnswerTwo, "I8@0:4"));
    EXPECT_FALSE(base->addMethod("supportedInterfaceOrientations", &AnswerFour, "I8@0:4"));
    EXPECT_EQ(objc_send<unsigned long>(controller.get(), "supportedInterfaceOrientations"), 2u);

    // An inherited method does not count as the subclass's own: the subclass may override it.
    EXPECT_EQ(derived->ownInstanceMethod("supportedInterfaceOrientations"), nullptr);
    EXPECT_TRUE(derived->addMethod("supportedInterfaceOrientations", &AnswerEight, "I8@0:4"));
    EXPECT_EQ(objc_send<unsigned long>(controller.get(), "supportedInterfaceOrientations"), 8u);
    EXPECT_EQ(controller->resolvedSupportedInterfaceOrientations(), 8u);

    // Replacing does replace.
    EXPECT_TRUE(derived->replaceMethod("supportedInterfaceOrientations", &AnswerFour, "I8@0:4"));
    EXPECT_EQ(objc_send<unsigned long>(controller.get(), "supportedInterfaceOrientations"), 4u);
    EXPECT_EQ(derived->findInstanceMethod("supportedInterfaceOrientations")->types, "I8@0:4");

    EXPECT_TRUE(base->addMethod("shouldAutorotate", &AnswerNo, "c8@0:4"));
    EXPECT_FALSE(controller->resolvedShouldAutorotate());
    EXPECT_TRUE(assertions.empty());
}

TEST_F(RuntimeTest, MessagesToMissingOrMistypedMethodsAreReportedAndAnswerZero)
{
    auto controller = std::make_shared<TestBaseController>();
    EXPECT_EQ(objc_send<int>(controller.get(), "noSuchSelector"), 0);
    ASSERT_EQ(assertions.size(), 1u);
    EXPECT_NE(assertions[0].find("-[TestBaseController noSuchSelector]: unrecognized selector"), std::string::npos);

    TestBaseController::StaticClass()->addMethod("answer", &AnswerTwo);
    // Called as returning bool although it returns unsigned long: refused, not miscalled.
    EXPECT_FALSE(objc_send<bool>(controller.get(), "answer"));
    ASSERT_EQ(assertions.size(), 2u);
    EXPECT_NE(assertions[1].find("signature"), std::string::npos);
}

Class* LayerClassNone(Class*)
{
    return nullptr;
}
Class* LayerClassEAGL(Class*)
{
    return Class::named("CAEAGLLayer");
}

class TestRenderingView : public UIView
{
    KESTO_OBJC_CLASS(TestRenderingView, UIView)
};
class TestGameView : public TestRenderingView
{
    KESTO_OBJC_CLASS(TestGameView, TestRenderingView)
};

TEST_F(RuntimeTest, LayerClassComesFromTheClassMethodWhichMayBeReplaced)
{
    Class* rendering = TestRenderingView::StaticClass();
    rendering->addClassMethod("layerClass", &LayerClassNone);
    EXPECT_FALSE(rendering->addClassMethod("layerClass", &LayerClassEAGL));
    auto plain = std::make_shared<TestGameView>();
    EXPECT_TRUE(plain->layer()->isMemberOfClass(CALayer::StaticClass())); // none answers a plain layer

    ASSERT_TRUE(rendering->replaceClassMethod("layerClass", &LayerClassEAGL));
    auto view = std::make_shared<TestGameView>();
    Class* expected = Class::named("CAEAGLLayer");
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(view->layer()->isMemberOfClass(expected));

    // The Metal layer class is found through the QuartzCore bundle.
    auto quartz = NSBundle::bundleWithPath("/System/Library/Frameworks/QuartzCore.framework");
    ASSERT_NE(quartz, nullptr);
    EXPECT_NE(quartz->classNamed("CAMetalLayer"), nullptr);
}

class TestDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(TestDelegate, UIApplicationDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const NSDictionary&) override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(UIApplication*) override { calls.push_back("active"); }
    static inline std::vector<std::string> calls;
};
KESTO_REGISTER_CLASS(TestDelegate);

TEST_F(RuntimeTest, DelegateIsMadeFromItsClassNameAndAnUnknownNameFailsTheAssertion)
{
    TestDelegate::calls.clear();
    ASSERT_TRUE(uikit::LaunchApplication("TestDelegate"));
    EXPECT_EQ(TestDelegate::calls, (std::vector<std::string>{"launch", "active"}));
    EXPECT_TRUE(UIApplication::sharedApplication()->delegate()->isMemberOfClass(TestDelegate::StaticClass()));
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationStateActive);

    uikit::ResetShell();
    SetAssertionHandler([this](const std::string& m) { assertions.push_back(m); });
    char arg0[] = "Kesto";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, "NoSuchAppController"), 1);
    ASSERT_EQ(assertions.size(), 1u);
    EXPECT_NE(assertions[0].find("No class named NoSuchAppController"), std::string::npos);
    // A class that is not an application delegate is refused the same way.
    EXPECT_FALSE(uikit::LaunchApplication("UIView"));
    EXPECT_EQ(assertions.size(), 2u);
}

// ---- bundles and the device profile ---------------------------------------------------------

class TestMetalLayer : public CALayer
{
    KESTO_OBJC_CLASS_IN(TestMetalLayer, CALayer, "TestKit")
};
int gTestSymbol = 0;

// The platform modules' work queues read the profile on their own threads while the shell may set
// a new one: each read is a whole profile, the one before or the one after, never half of each.
TEST_F(RuntimeTest, AProfileReadWhileAnotherThreadSetsOneIsWhole)
{
    uikit::DeviceProfile first;
    first.machine = std::string(64, 'a');
    first.model = "first";
    uikit::DeviceProfile second;
    second.machine = std::string(200, 'b');
    second.model = "second";
    uikit::SetDeviceProfile(first);
    std::thread setter([&] {
        for (int i = 0; i < 2000; ++i)
            uikit::SetDeviceProfile(i % 2 == 0 ? second : first);
    });
    int torn = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const uikit::DeviceProfile read = uikit::GetDeviceProfile();
        const bool isFirst = read.machine == first.machine && read.model == first.model;
        const bool isSecond = read.machine == second.machine && read.model == second.model;
        torn += isFirst || isSecond ? 0 : 1;
    }
    setter.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(RuntimeTest, FrameworkBundlesFollowTheDeviceProfile)
{
    struct Case
    {
        const char* profile;
        bool metal;
        bool gameController;
    } cases[] = {
        {R"({})", false, false},
        {R"({"frameworks": {"GameController": true}})", false, true},
        {R"({"frameworks": {"Metal": true, "GameController": false}})", true, false},
    };
    for (const Case& c : cases)
    {
        uikit::DeviceProfile profile;
        ASSERT_TRUE(uikit::ParseDeviceProfile(c.profile, profile)) << c.profile;
        uikit::ResetShell(profile);
        auto metal = NSBundle::bundleWithPath("/System/Library/Frameworks/Metal.framework");
        EXPECT_EQ(metal != nullptr, c.metal) << c.profile;
        if (metal)
        {
            EXPECT_TRUE(metal->load());
        }
        auto controller = NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework/");
        EXPECT_EQ(controller != nullptr, c.gameController) << c.profile;
        EXPECT_NE(NSBundle::bundleWithPath("/System/Library/Frameworks/QuartzCore.framework"), nullptr);
        EXPECT_EQ(NSBundle::bundleWithPath("/System/Library/Frameworks/../Frameworks/Metal.framework"), nullptr);
    }
}

TEST_F(RuntimeTest, ClassesAndSymbolsOfAFrameworkAppearOnlyOnceItIsLoaded)
{
    uikit::DeviceProfile profile;
    profile.frameworks["TestKit"] = true;
    uikit::ResetShell(profile);
    Class* cls = TestMetalLayer::StaticClass();
    RegisterFrameworkSymbol("TestKit", "TestKitCreateDevice", &gTestSymbol);
    EXPECT_EQ(NSClassFromString("TestMetalLayer"), nullptr);
    EXPECT_EQ(LookupLoadedSymbol("TestKitCreateDevice"), nullptr);

    auto bundle = NSBundle::bundleWithPath("/System/Library/Frameworks/TestKit.framework");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->classNamed("TestMetalLayer"), nullptr);
    ASSERT_TRUE(bundle->load());
    EXPECT_EQ(bundle->classNamed("TestMetalLayer"), cls);
    EXPECT_EQ(NSClassFromString("TestMetalLayer"), cls);
    EXPECT_EQ(LookupLoadedSymbol("TestKitCreateDevice"), &gTestSymbol);
    bundle->unload();
    EXPECT_EQ(LookupLoadedSymbol("TestKitCreateDevice"), nullptr);
}

TEST_F(RuntimeTest, DeviceProfileParsingRejectsBadInput)
{
    const char* bad[] = {"",
                         "[1,2]",
                         "{\"screen\": 3}",
                         "{\"screen\": {\"scale\": -1}}",
                         "{\"systemVersion\": 8}",
                         "{\"frameworks\": {\"Metal\": \"yes\"}}",
                         "{\"interfaces\": {\"en0\": \"02:4B:45:53:54\"}}",
                         "{\"interfaces\": {\"en0\": \"02-4B-45-53-54-4F\"}}",
                         "{\"interfaces\": {\"en0\": \"02:4B:45:53:54:4G\"}}"};
    for (const char* text : bad)
    {
        uikit::DeviceProfile p;
        p.machine = "untouched";
        std::string error;
        EXPECT_FALSE(uikit::ParseDeviceProfile(text, p, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(p.machine, "untouched") << text;
    }
    uikit::DeviceProfile p;
    ASSERT_TRUE(uikit::ParseDeviceProfile(
        R"({"machine": "iPhone7,1", "systemVersion": "8.2", "idiom": 0,
            "screen": {"width": 414, "height": 736, "scale": 3, "nativeScale": 2.608}})",
        p));
    EXPECT_EQ(p.machine, "iPhone7,1");
    EXPECT_DOUBLE_EQ(p.screen.nativeScale, 2.608);
    EXPECT_FALSE(uikit::LoadDeviceProfile("/nonexistent/profile.json", p));
}

TEST_F(RuntimeTest, ScreenAndDeviceAnswerFromTheProfileAndSysctlGivesTheMachine)
{
    uikit::DeviceProfile profile;
    ASSERT_TRUE(uikit::ParseDeviceProfile(
        R"({"machine": "iPad4,1", "systemVersion": "7.1", "idiom": 1,
            "screen": {"width": 768, "height": 1024, "scale": 2}})",
        profile));
    uikit::ResetShell(profile);
    UIScreen* screen = UIScreen::mainScreen();
    EXPECT_DOUBLE_EQ(screen->bounds().size.width, 768);
    EXPECT_DOUBLE_EQ(screen->scale(), 2);
    EXPECT_DOUBLE_EQ(screen->nativeScale(), 2);
    EXPECT_DOUBLE_EQ(screen->preferredMode().size.height, 2048);
    EXPECT_EQ(UIDevice::currentDevice()->systemVersion(), "7.1");
    EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), UIUserInterfaceIdiomPad);

    size_t size = 0;
    ASSERT_EQ(sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), 0);
    EXPECT_EQ(size, strlen("iPad4,1") + 1);
    std::string buffer(size, '\0');
    ASSERT_EQ(sysctlbyname("hw.machine", buffer.data(), &size, nullptr, 0), 0);
    EXPECT_STREQ(buffer.c_str(), "iPad4,1");
    size_t small = 3;
    char tiny[3];
    EXPECT_EQ(sysctlbyname("hw.machine", tiny, &small, nullptr, 0), -1);
    EXPECT_EQ(sysctlbyname("kern.nothing", nullptr, &size, nullptr, 0), -1);

    // The network interfaces: "en0" unless the profile names others.
    unsigned char address[6] = {0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(InterfaceLinkLayerAddress("en0", address));
    EXPECT_EQ(0x02, address[0]);
    ASSERT_TRUE(uikit::ParseDeviceProfile(R"({"interfaces": {"en1": "a0:B1:c2:D3:e4:F5"}})", profile));
    uikit::ResetShell(profile);
    EXPECT_FALSE(InterfaceLinkLayerAddress("en0", address));
    EXPECT_EQ(0x02, address[0]) << "untouched";
    ASSERT_TRUE(InterfaceLinkLayerAddress("en1", address));
    const unsigned char expected[6] = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};
    EXPECT_EQ(0, memcmp(expected, address, 6));
    EXPECT_FALSE(InterfaceLinkLayerAddress(nullptr, address));
}

TEST_F(RuntimeTest, MainBundleReadsItsInfoDictionaryAndResources)
{
    const std::filesystem::path dir = testfolders::TestFolder();
    std::ofstream(dir / "Info.json") << R"({"Kesto_LoadingActivityIndicatorStyle": 2, "UIStatusBarHidden": false,
              "UISupportedInterfaceOrientations": ["UIInterfaceOrientationPortrait"], "FacebookAppId": "123"})";
    std::ofstream(dir / "LaunchImage@2x.png") << "x";
    uikit::SetMainBundlePath(dir.string());
    auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(AnyIntegerValue(*bundle->objectForInfoDictionaryKey("Kesto_LoadingActivityIndicatorStyle")), 2);
    EXPECT_FALSE(AnyBoolValue(*bundle->objectForInfoDictionaryKey("UIStatusBarHidden"), true));
    EXPECT_EQ(AnyStringValue(*bundle->objectForInfoDictionaryKey("FacebookAppId")), "123");
    auto* list = std::any_cast<NSArray>(bundle->objectForInfoDictionaryKey("UISupportedInterfaceOrientations"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(AnyStringValue(list->at(0)), "UIInterfaceOrientationPortrait");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("Missing"), nullptr);
    EXPECT_EQ(bundle->pathForResource("LaunchImage@2x", "png"), (dir / "LaunchImage@2x.png").string());
    EXPECT_EQ(bundle->pathForResource("LaunchImage", "png"), "");
    EXPECT_EQ(bundle->pathForResource("../etc/passwd", ""), "");
    EXPECT_EQ(bundle->pathForResource("/etc/passwd", ""), "");
    EXPECT_EQ(bundle->pathForResource("passwd", "/etc"), "");
    EXPECT_TRUE(bundle->loadNibNamed("LaunchScreen").empty());

    // A broken information file is reported and leaves the dictionary empty.
    std::vector<std::string> log;
    SetNSLogSink([&](const std::string& line) { log.push_back(line); });
    std::ofstream(dir / "Info.json", std::ios::trunc) << "{broken";
    uikit::SetMainBundlePath(dir.string());
    EXPECT_TRUE(NSBundle::mainBundle()->infoDictionary().empty());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RuntimeTest, MainBundleIsOneObjectUntilItsSetUpChanges)
{
    const std::filesystem::path first = std::filesystem::path(testfolders::TestFolder()) / "first";
    const std::filesystem::path second = std::filesystem::path(testfolders::TestFolder()) / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    std::ofstream(first / "Info.json") << R"({"CFBundleVersion": "1.0"})";
    std::ofstream(second / "Info.json") << R"({"CFBundleVersion": "2.0"})";
    uikit::SetMainBundlePath(first.string());
    const auto kept = NSBundle::mainBundle();
    EXPECT_EQ(NSBundle::mainBundle(), kept) << "asked again with nothing changed";
    const auto Version = [] {
        const std::any* value = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion");
        return value != nullptr ? AnyStringValue(*value) : std::string("(none)");
    };
    const struct
    {
        const char* change;
        std::function<void()> apply;
        std::string path, version;
    } steps[] = {
        {"a value set", [] { uikit::SetInfoValue("CFBundleVersion", std::string("1.1")); }, first.string(), "1.1"},
        {"a value removed", [] { uikit::SetInfoValue("CFBundleVersion", std::any()); }, first.string(), "(none)"},
        {"another folder", [&] { uikit::SetMainBundlePath(second.string()); }, second.string(), "2.0"},
        {"the first folder again", [&] { uikit::SetMainBundlePath(first.string()); }, first.string(), "1.0"},
    };
    for (const auto& step : steps)
    {
        step.apply();
        EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), step.path) << step.change;
        EXPECT_EQ(Version(), step.version) << step.change;
    }
    // A bundle handed out before keeps what it was made from.
    EXPECT_EQ(AnyStringValue(*kept->objectForInfoDictionaryKey("CFBundleVersion")), "1.0");
    // Reset: the bundle is the current folder, with nothing in its dictionary.
    uikit::ResetFoundation();
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), std::filesystem::current_path().string());
    EXPECT_TRUE(NSBundle::mainBundle()->infoDictionary().empty());
}

TEST_F(RuntimeTest, NumericComparisonOfVersionTexts)
{
    struct Case
    {
        const char* a;
        const char* b;
        NSComparisonResult expected;
    } cases[] = {
        {"8.1", "8.0", NSOrderedDescending},  {"8.10", "8.9", NSOrderedDescending},
        {"7.1.2", "8.0", NSOrderedAscending}, {"6.0", "6.0", NSOrderedSame},
        {"6.00", "6.0", NSOrderedSame},       {"8.0.1", "8.0", NSOrderedDescending},
        {"10.0", "9.3", NSOrderedDescending}, {"", "1", NSOrderedAscending},
        {"8.2", "8.2b", NSOrderedAscending},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSStringCompareNumeric(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST_F(RuntimeTest, NotificationCenterFiltersByNameAndObjectAndSurvivesRemovalDuringPost)
{
    auto& center = NSNotificationCenter::defaultCenter();
    objc::Object sender, other;
    std::vector<std::string> seen;
    int owner1 = 0, owner2 = 0;
    center.addObserver(&owner1, "A", nullptr, [&](const NSNotification& n) {
        seen.push_back("any:" + n.name);
        center.removeObserver(&owner2); // the later observer is not called for this post
    });
    center.addObserver(&owner2, "A", &sender, [&](const NSNotification& n) { seen.push_back("sender:" + n.name); });
    center.addObserver(&owner2, "", nullptr, [&](const NSNotification& n) { seen.push_back("all:" + n.name); });
    center.postNotificationName("B", &other);
    center.postNotificationName("A", &sender);
    center.postNotificationName("A", &sender);
    EXPECT_EQ(seen, (std::vector<std::string>{"all:B", "any:A", "any:A"}));
}
} // namespace

// A line that fits the platform log's stack buffer and one that does not (its size at and past
// the buffer's) reach the log whole, formatted once.
TEST_F(RuntimeTest, PlatformLogLinesOfEverySizeReachTheLogWhole)
{
    std::vector<std::string> log;
    SetNSLogSink([&](const std::string& line) { log.push_back(line); });
    for (const size_t size : {size_t{0}, size_t{40}, size_t{1018}, size_t{1019}, size_t{1020}, size_t{6000}})
    {
        const std::string text(size, 'x');
        log.clear();
        NSLog("[%d]%s", 42, text.c_str()); // "[42]" and the text: 1023, 1024 and 1025 characters among them
        ASSERT_EQ(log.size(), 1u) << size;
        EXPECT_EQ(log[0], "[42]" + text) << size;
    }
    log.clear();
    NSLog("%s", "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "");
    SetNSLogSink({});
}
