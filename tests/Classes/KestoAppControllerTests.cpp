// The app shell on the virtual clock: frame intervals, start-up through the first activation,
// the passes and presented frames of a run, pause and resume, the quit path and a missing
// "mainData".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Classes/KestoAppController.h"
#include "Classes/KestoExports.h"
#include "Classes/KestoViewControllers.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CrashHandling.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "Runtime/File/ApplicationFolders.h"
#include "Runtime/File/PlatformFolders.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelPush.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Classes/EngineProbe.h"
#include "tests/Support/TestFolders.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
namespace fs = std::filesystem;

// A bundle folder with the generated "Data", made by the data generator once per test suite in the
// suite's folder.
std::string BundleWithData()
{
    const std::string bundle = testfolders::SuitePath("bundle");
    if (!fs::exists(bundle + "/Data/mainData"))
    {
        const std::string command = std::string(KESTO_MAKE_PLAY_DATA) + " " + bundle + " > /dev/null";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    return bundle;
}

// Starts the process the way main does, then launches the app in the bundle.
void LaunchPlayer(const std::string& bundle, const uikit::DeviceProfile* profile = nullptr,
                  const char* delegateClass = "KestoAppController")
{
    if (profile != nullptr)
        uikit::ResetShell(*profile);
    else
        uikit::ResetShell();
    uikit::SetMainBundlePath(bundle);
    KestoInitTrampoline();
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    KestoParseCommandLine(1, argv);
    // The script runtime starts once per process, as main starts it.
    static bool scriptingStarted = false;
    if (!scriptingStarted)
    {
        scriptingStarted = true;
        KestoInitializeScriptingBackend();
    }
    ASSERT_TRUE(uikit::LaunchApplication(delegateClass));
}

// An app controller specialisation that attaches a render delegate recording what it is told.
std::vector<std::string> gRenderCalls;
const void* gInitedSurface = nullptr;

class RecordingPlugin : public RenderPluginDelegate
{
    KESTO_OBJC_CLASS(RecordingPlugin, RenderPluginDelegate)
};

class PluginAppController : public KestoAppController
{
    KESTO_OBJC_CLASS(PluginAppController, KestoAppController)
public:
    void shouldAttachRenderDelegate() override
    {
        Class* cls = RecordingPlugin::StaticClass();
        cls->addMethod(
            "mainDisplayInited:", +[](objc::Object*, const void* surface) {
                gInitedSurface = surface;
                gRenderCalls.push_back("mainDisplayInited:");
            });
        cls->addMethod(
            "onOrientationChange:", +[](objc::Object*, const void* orientation) {
                gRenderCalls.push_back("onOrientationChange:" + std::to_string(*static_cast<const int*>(orientation)));
            });
        cls->addMethod(
            "onFrameResolved", +[](objc::Object*) { gRenderCalls.push_back("onFrameResolved"); });
        auto array = std::make_shared<RenderPluginArrayDelegate>();
        array->delegateArray = {std::make_shared<RecordingPlugin>()};
        setRenderDelegate(array);
    }
};
KESTO_REGISTER_CLASS(PluginAppController);

TEST(FrameInterval, FollowsTheTargetFrameRate)
{
    const struct
    {
        int fps, interval;
    } cases[] = {{60, 1}, {30, 2}, {20, 3}, {45, 1}, {7, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(c.interval, FrameIntervalForTargetFPS(c.fps)) << c.fps;
    EXPECT_EQ(30, KestoGetTargetFPS()) << "no target frame rate yet (-1)";
    EXPECT_EQ(2, FrameIntervalForTargetFPS(KestoGetTargetFPS()));
    EXPECT_EQ(1, FrameIntervalForFramerateChange(0));
    EXPECT_EQ(1, FrameIntervalForFramerateChange(-5));
    EXPECT_EQ(1, FrameIntervalForFramerateChange(120));
    EXPECT_EQ(3, FrameIntervalForFramerateChange(20));
}

// Feeds a whole one-level container to a new web stream and runs display-link ticks until the
// level is done (nothing but the running player's passes updates the stream); whether it became
// done and loadable.
bool PassesCompleteAWebStreamLevel()
{
    const std::vector<WebStreamInnerFile> files = {{"CAB-level", MakeWebStreamTestBytes(200000, 3)}};
    const std::vector<uint8_t> data = BuildWebStreamData(files);
    WebStreamContainerOptions options;
    options.compressed = false;
    options.levelsBeforeLoadable = 1;
    options.levelDataEnds = {uint32_t(data.size())};
    const std::vector<uint8_t> container = BuildWebStreamContainer(data, options);
    KestoWebStream* stream = KestoWebStream::Create(nullptr, 0, 0);
    stream->Retain();
    stream->FeedDownloadData(container.data(), int(container.size()), true);
    // Decoding runs on the stream's thread; a pass counts the level once its data is decoded.
    bool done = false;
    for (int i = 0; i < 200 && !done; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        uikit::RunTicks(1);
        done = stream->GetLevelsDone() == 1;
    }
    const bool ok = done && stream->IsLoadable();
    stream->Release();
    return ok;
}

TEST(KestoAppControllerDeathTest, PassesUpdateTheProgressOfOpenWebStreams)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            LaunchPlayer(bundle);
            uikit::Settle();
            probe::QuitPlayer(PassesCompleteAWebStreamLevel() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The render delegate a specialisation attaches hears of the main display, the orientation the
// engine takes and every presented frame; the game view goes to the maker's modules.
TEST(KestoAppControllerDeathTest, AnAttachedRenderDelegateIsTold)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            LaunchPlayer(bundle, nullptr, "PluginAppController");
            uikit::RunTicks(4);
            int frames = 0;
            for (const std::string& call : gRenderCalls)
                frames += call == "onFrameResolved";
            const bool ok = !gRenderCalls.empty() && gRenderCalls[0] == "mainDisplayInited:" &&
                            gInitedSurface == GetMainDisplay() && gRenderCalls[1] == "onOrientationChange:1" &&
                            frames >= 2;
            Qel_SetModuleView();
            probe::QuitPlayer(ok && qel::UserAgreeHostView() == KestoGetGLView() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs in a child process so that it starts from a fresh shell and engine.
TEST(KestoAppControllerDeathTest, ResignBeforeStartStillStartsOnce)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            LaunchPlayer(bundle);
            probe::Install();
            uikit::ResignActive();
            uikit::BecomeActive();
            uikit::Settle();
            // Started once: the two passes of showGameUI, and only startKesto:'s focus message (the
            // handlers skipped their engine work while not ready).
            const bool ok = kestoAppReady && probe::Passes() == 2 &&
                            probe::Messages() == std::vector<std::string>{"OnApplicationFocus(1)"};
            probe::QuitPlayer(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Before iOS 8 the app registers for the remote notification types instead of settings.
TEST(KestoAppControllerDeathTest, BeforeIos8NotificationsRegisterAsRemoteTypes)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            uikit::DeviceProfile profile;
            profile.systemVersion = "7.1";
            LaunchPlayer(bundle, &profile);
            UIApplication* app = UIApplication::sharedApplication();
            const bool ok = app->registeredRemoteNotificationTypes() == 7 &&
                            app->registeredUserNotificationTypes() == 0 && app->isRegisteredForRemoteNotifications();
            probe::QuitPlayer(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// A bundle without "mainData", or with one whose settings managers can't be read, ends start-up
// with the engine's reason, the entry point's line and exit code 1.
TEST(KestoAppControllerDeathTest, MissingMainDataEndsWithExitCode1)
{
    const struct
    {
        const char* mainData; // null: no file
        const char* lines;
    } cases[] = {
        {nullptr, "No mainData file was found, quitting player!\n   engine intialization failed\n"},
        {"not a serialized file at all, just some text that is long enough to be read as a header",
         "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #0   i=0\n"
         "   engine intialization failed\n"},
    };
    for (const auto& c : cases)
    {
        const std::string bundle = testfolders::TestPath("empty");
        fs::create_directories(bundle + "/Data");
        if (c.mainData != nullptr)
            std::ofstream(bundle + "/Data/mainData", std::ios::binary) << c.mainData;
        const std::string log = bundle + "/player.log";
        const std::string command = "cd " + bundle + " && " + KESTO_PLAYER + " --virtual-clock > " + log + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(1, WEXITSTATUS(status));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(std::string::npos, text.str().find(c.lines)) << text.str();
        fs::remove_all(bundle);
    }
}

// A frame count that is not a plain number of 1 or more is refused before anything starts.
TEST(KestoAppControllerDeathTest, BadFrameCountIsRefusedWithExitCode2)
{
    for (const char* frames : {"abc", "-3", "5x", "99999999999999999999", "", "0"})
    {
        const std::string log = testfolders::TestPath("player.log");
        const std::string command = std::string(KESTO_PLAYER) + " --virtual-clock --frames " +
                                    (*frames != '\0' ? std::string("'") + frames + "'" : "") + " > " + log + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << frames;
        EXPECT_EQ(2, WEXITSTATUS(status)) << frames;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(std::string::npos, text.str().find("--frames needs a number of frames")) << text.str();
        EXPECT_EQ(std::string::npos, text.str().find("applicationDidFinishLaunching")) << text.str();
        fs::remove(log);
    }
}

// Engine log lines go to standard output when a file is behind it, and only to the platform log
// (standard error here) when nothing is; the shell's own lines always go to standard output.
TEST(KestoAppControllerDeathTest, EngineLogGoesToThePlatformLogWithoutAConsole)
{
    const std::string bundle = BundleWithData();
    const std::string out = bundle + "/stdout.log", err = bundle + "/stderr.log";
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const struct
    {
        const char* redirect;
        bool engineOnStdout;
    } cases[] = {{" > ", true}, {" | cat > ", false}};
    for (const auto& c : cases)
    {
        const std::string command =
            "cd " + bundle + " && " + KESTO_PLAYER + " --virtual-clock --frames 1 2> " + err + c.redirect + out;
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        const std::string stdoutText = read(out), stderrText = read(err);
        EXPECT_NE(std::string::npos, stdoutText.find("-> applicationDidFinishLaunching()")) << c.redirect;
        EXPECT_EQ(c.engineOnStdout, stdoutText.find("Initialize engine version") != std::string::npos) << c.redirect;
        EXPECT_EQ(!c.engineOnStdout, stderrText.find("Initialize engine version") != std::string::npos) << c.redirect;
    }
    fs::remove(out);
    fs::remove(err);
}

// --frames N ends the run once N frames are presented: the frame that showing the game view
// presents is the first, so the frame folder holds exactly N PNG files, all of the system size.
// The app is then terminated and the player shuts down as its quit does (the scripts hear of it).
TEST(KestoAppControllerDeathTest, FrameCountIsTheNumberOfFrameFilesWritten)
{
    const std::string bundle = BundleWithData();
    const uikit::ScreenProfile screen;
    const uint32_t pixels = uint32_t(screen.width * screen.scale) * uint32_t(screen.height * screen.scale);
    for (int frames : {1, 5})
    {
        SCOPED_TRACE(frames);
        const std::string folder = testfolders::TestPath("frames-" + std::to_string(frames));
        const std::string command = "cd " + bundle + " && " + KESTO_PLAYER + " --virtual-clock --frames " +
                                    std::to_string(frames) + " --frame-dir " + folder + " > " + folder + ".log 2>&1";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        for (int frame = 1; frame <= frames; ++frame)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "frame-%06d.png", frame);
            expected.push_back(name);
        }
        EXPECT_EQ(expected, names);
        for (const std::string& name : names)
        {
            // The PNG header's IHDR chunk: width and height, big-endian, at bytes 16 and 20.
            std::ifstream in(folder + "/" + name, std::ios::binary);
            unsigned char header[24] = {};
            in.read(reinterpret_cast<char*>(header), sizeof(header));
            const auto read32 = [&](int at) {
                return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                       header[at + 3];
            };
            EXPECT_EQ(pixels, read32(16) * read32(20)) << name << " is " << read32(16) << " x " << read32(20);
        }
        std::ifstream logFile(folder + ".log");
        const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        const size_t terminated = log.find("-> applicationWillTerminate()");
        EXPECT_NE(std::string::npos, terminated);
        EXPECT_NE(std::string::npos, log.find("PlayProbe: OnApplicationQuit", terminated)) << log;
    }
}

TEST(KestoAppControllerDeathTest, QuitDuringAPassEndsRightAfterItWithExitCode0)
{
    const std::string bundle = BundleWithData();
    EXPECT_EXIT(
        {
            LaunchPlayer(bundle);
            probe::Install(5);
            // The process must end right after pass 5, not one pass later.
            std::atexit([] {
                if (probe::Passes() != 5)
                    std::_Exit(4);
                // Clean-up shut input down: the device no longer sends orientation notifications.
                if (UIDevice::currentDevice()->isGeneratingDeviceOrientationNotifications())
                    std::_Exit(5);
            });
            uikit::RunTicks(100);
            std::exit(3); // not reached: the quit ends the process
        },
        ::testing::ExitedWithCode(0), "");
}

// One player for the suite, launched as main launches it; what start-up did is recorded before any
// test runs, so the tests hold in any order.
class LaunchedPlayer : public ::testing::Test
{
protected:
    struct StartUp
    {
        bool readyRightAfterLaunch = true;
        size_t queuedBeforeFirstPasses = 0, queuedAfterFirstPasses = 0;
        int passes = 0;
        uint64_t presented = 0;
        double gameTime = 0;
        std::vector<std::string> messages;
        bool pushCallbackRegistered = false;
    };
    static void SetUpTestSuite()
    {
        LaunchPlayer(BundleWithData());
        probe::Install();
        // The active-user module, started in the next turn, would queue its results too; this
        // suite counts only the engine's own messages.
        Qel_ActiveUserSetSendMessage(nullptr);
        s_StartUp.readyRightAfterLaunch = kestoAppReady;
        // A memory warning before the first scene is queued for the game's data-table manager and
        // delivered by the first passes.
        uikit::MemoryWarning();
        s_StartUp.queuedBeforeFirstPasses = probe::QueuedScriptMessages();
        uikit::Settle();
        s_StartUp.queuedAfterFirstPasses = probe::QueuedScriptMessages();
        s_StartUp.passes = probe::Passes();
        s_StartUp.presented = uikit::TotalPresentedFrames();
        s_StartUp.gameTime = probe::GameTime();
        s_StartUp.messages = probe::Messages();
        s_StartUp.pushCallbackRegistered = qel::RegisteredPushCallback() != nullptr;
    }
    // The player shuts down as its quit does, so nothing of the engine is left at the exit.
    static void TearDownTestSuite() { KestoCleanupForQuit(); }
    static StartUp s_StartUp;
};
LaunchedPlayer::StartUp LaunchedPlayer::s_StartUp;

TEST_F(LaunchedPlayer, RunPausesAndResumes)
{
    EXPECT_FALSE(s_StartUp.readyRightAfterLaunch) << "startKesto: runs after the activation callback returned";
    EXPECT_EQ(1u, s_StartUp.queuedBeforeFirstPasses);
    EXPECT_EQ(0u, s_StartUp.queuedAfterFirstPasses);
    ASSERT_TRUE(kestoAppReady);
    EXPECT_TRUE(probe::EngineScriptClassesFound()) << "the script assemblies named in mainData were opened";
    EXPECT_EQ(NSHomeDirectory() + "/Library/KestoCache", probe::BundleCacheRoot())
        << "the bundle cache lives in the app's library folder";
    KestoAppController* controller = GetAppController();
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(3, controller->renderingAPI());
    EXPECT_TRUE(s_StartUp.pushCallbackRegistered) << "the shell registers its local-notification callback at launch";
    EXPECT_TRUE(uikit::OpenURL(std::string("kesto://open"))) << "an URL the account platform leaves still answers yes";
    UIApplication* app = UIApplication::sharedApplication();
    EXPECT_EQ(7u, app->registeredUserNotificationTypes()) << "iOS 8: badge, sound and alert as settings";
    EXPECT_TRUE(app->isRegisteredForRemoteNotifications());
    EXPECT_EQ(0u, app->registeredRemoteNotificationTypes());
    ASSERT_NE(nullptr, controller->displayLink());
    EXPECT_EQ(2, controller->displayLink()->frameInterval());

    EXPECT_EQ(2, s_StartUp.passes) << "the two passes of showGameUI";
    EXPECT_EQ(1u, s_StartUp.presented) << "the first pass is not presented";
    EXPECT_NEAR(0.02, s_StartUp.gameTime, 1e-6);
    EXPECT_EQ(std::vector<std::string>{"OnApplicationFocus(1)"}, s_StartUp.messages);
    // One pass first: the pass after a resume (another test may have paused the player) advances a
    // standard step instead of the frame's time.
    ASSERT_TRUE(uikit::RunTicks(1));
    const int passesBefore = probe::Passes();
    const uint64_t presentedBefore = uikit::TotalPresentedFrames();
    const double timeBefore = probe::GameTime();
    ASSERT_TRUE(uikit::RunTicks(20));
    EXPECT_EQ(passesBefore + 20, probe::Passes());
    EXPECT_EQ(presentedBefore + 20, uikit::TotalPresentedFrames());
    EXPECT_NEAR(timeBefore + 20.0 / 30.0, probe::GameTime(), 1e-6);
    EXPECT_TRUE(probe::EngineServicesConnected()) << "start-up connects the bindings' engine operations";
    EXPECT_EQ(probe::GameTime(), probe::DelayedCallTime()) << "delayed calls run on the time manager's clock";

    auto* layer = static_cast<CAEAGLLayer*>(controller->kestoView()->layer());
    EXPECT_GT(layer->lastPresentedFrame().width, 0);
    // The player draws with the OpenGL ES 3.0 device into the framebuffer the shell handed in; a
    // frame without cameras is the device's frame-start clear.
    ASSERT_NE(nullptr, GetGfxDeviceGLES30());
    ASSERT_NE(nullptr, GetDefaultFramebufferObjectGLES30());
    EXPECT_NE(0u, GetDefaultFramebufferObjectGLES30()->GetName());
    const CAEAGLLayer::Frame& frame = layer->lastPresentedFrame();
    ASSERT_FALSE(frame.rgba.empty());
    const uint8_t* centre = frame.pixel(frame.width / 2, frame.height / 2);
    EXPECT_EQ(0, centre[0]);
    EXPECT_EQ(0, centre[2]);
    EXPECT_EQ(255, centre[3]);

    // Resign: one forced pass, then none while resigned; becoming active resumes.
    probe::Messages().clear();
    uikit::ResignActive();
    EXPECT_TRUE(KestoIsPaused());
    EXPECT_EQ(passesBefore + 21, probe::Passes());
    uikit::RunTicks(5);
    EXPECT_EQ(passesBefore + 21, probe::Passes());
    uikit::BecomeActive();
    EXPECT_FALSE(KestoIsPaused());
    uikit::RunTicks(3);
    EXPECT_EQ(passesBefore + 24, probe::Passes());
    EXPECT_EQ((std::vector<std::string>{"OnApplicationFocus(0)", "OnApplicationPause(1)", "OnApplicationPause(0)",
                                        "OnApplicationFocus(1)"}),
              probe::Messages());
}

// What start-up hands the engine besides the first scene: the graphics device's shader level, the
// display list (main display at its surface's size, then screens as they connect and disconnect) and the preferences
// file the pause writes.
TEST_F(LaunchedPlayer, StartUpPublishesDisplaysCapsAndPreferences)
{
    ASSERT_NE(nullptr, GetAppController());
    ASSERT_TRUE(kestoAppReady);
    EXPECT_EQ(30, probe::ShaderLevel());

    // The main display's system size is the game view's layer in pixels (turned with the view).
    const CALayer* layer = GetAppController()->kestoView()->layer();
    const int mainWidth = static_cast<int>(layer->bounds().size.width * layer->contentsScale());
    ASSERT_GT(mainWidth, 0);
    EXPECT_EQ(std::vector<int>{mainWidth}, probe::ScriptDisplayWidths()) << "one main screen: one display";
    UIScreen* external = uikit::ConnectScreen(1920, 1080, 1);
    EXPECT_EQ((std::vector<int>{mainWidth, 1920}), probe::ScriptDisplayWidths());
    uikit::DisconnectScreen(external);
    EXPECT_EQ(std::vector<int>{mainWidth}, probe::ScriptDisplayWidths());

    const std::string prefs = PlayerPrefs::GetPreferencesFile();
    EXPECT_EQ(0u, prefs.rfind(NSHomeDirectory() + "/Library/Preferences/", 0)) << prefs;
    auto stored = [&prefs] {
        std::ifstream in(prefs);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ASSERT_TRUE(PlayerPrefs::SetInt("audit@key", 7));
    // An activation without a resign before it restores focus only: no unpause, which would also
    // have written the store.
    probe::Messages().clear();
    GetAppController()->applicationDidBecomeActive(UIApplication::sharedApplication());
    EXPECT_EQ(std::vector<std::string>{"OnApplicationFocus(1)"}, probe::Messages());
    EXPECT_EQ(std::string::npos, stored().find("audit_key")) << stored();
    uikit::ResignActive(); // pausing writes the store
    uikit::BecomeActive();
    EXPECT_NE(std::string::npos, stored().find("audit_key")) << stored();
    PlayerPrefs::DeleteKey("audit@key");
}

// The engine's folders are the platform's: data inside the main bundle, persistent data in the
// documents, the temporary cache in the caches and the bundle cache in the library folder.
TEST_F(LaunchedPlayer, EngineFoldersAreThePlatformFolders)
{
    const std::string home = NSHomeDirectory();
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), GetApplicationFolder());
    EXPECT_EQ(BundleWithData() + "/Data", GetAppDataPath());
    EXPECT_EQ(home + "/Documents", GetPersistentDataPathApplicationSpecific());
    EXPECT_EQ(home + "/Library/Caches", GetTemporaryCachePathApplicationSpecific());
    EXPECT_TRUE(fs::is_directory(home + "/Library/Caches")) << "made when asked for";
    EXPECT_EQ(home + "/Library/KestoCache", GetPlatformCachePath());
}

// The preferences are the platform's user defaults in the app's preferences file: an integer the
// running player stored under "a@b" and wrote when pausing reads back under "a_b" once the store is
// reopened from that file, only as an integer.
TEST_F(LaunchedPlayer, PreferencesReopenFromTheirFileWithTheirTypes)
{
    const std::string prefs = PlayerPrefs::GetPreferencesFile();
    ASSERT_FALSE(prefs.empty());
    ASSERT_TRUE(PlayerPrefs::SetInt("a@b", 41));
    uikit::ResignActive(); // pausing writes the store
    uikit::BecomeActive();
    PlayerPrefs::DeleteAll(); // what this run holds in memory is gone
    ASSERT_FALSE(PlayerPrefs::HasKey("a_b"));
    PlayerPrefs::SetPreferencesFile(prefs);
    EXPECT_EQ(41, PlayerPrefs::GetInt("a_b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a@b"));
    EXPECT_EQ(-2.5f, PlayerPrefs::GetFloat("a_b", -2.5f));
    EXPECT_EQ("none", PlayerPrefs::GetString("a@b", "none"));
    PlayerPrefs::DeleteKey("a@b");
}

// A failed registration for remote notifications tells the listeners and keeps the error's
// description for the scripts, "unknown error" when it has none; the process entry installed the
// crash handler.
TEST_F(LaunchedPlayer, RemoteNotificationErrorsAndCrashHandling)
{
    EXPECT_EQ(&UncaughtExceptionHandler, NSGetUncaughtExceptionHandler());
    int told = 0;
    NSNotificationCenter::defaultCenter().addObserver(&told, "kKestoDidFailToRegisterForRemoteNotificationsWithError",
                                                      nullptr, [&told](const NSNotification&) { ++told; });
    const struct
    {
        const char* name;
        NSDictionary userInfo;
        const char* stored;
    } cases[] = {
        {"described",
         {{"NSLocalizedDescription", std::string("no valid aps-environment")}},
         "no valid aps-environment"},
        {"no description", {}, "unknown error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NSError error;
        error.domain = "NSCocoaErrorDomain";
        error.code = 3000;
        error.userInfo = c.userInfo;
        uikit::RegisterRemoteNotificationsFailed(error);
        EXPECT_EQ(c.stored, iPhoneRemoteNotification::GetError());
    }
    EXPECT_EQ(2, told);
    NSNotificationCenter::defaultCenter().removeObserver(&told);
}

// The entry points the shell asks once the engine runs on its OpenGL ES 3 device.
TEST_F(LaunchedPlayer, EntryPointsAnswerFromTheRunningEngine)
{
    ASSERT_TRUE(kestoAppReady);
    EXPECT_TRUE(GetAppController()->glesContextCreated());
    // A second start once ready is a programming error: the assertion fails before anything runs.
    SetAssertionHandler([](const std::string& message) { throw std::runtime_error(message); });
    try
    {
        GetAppController()->startKesto(UIApplication::sharedApplication());
        ADD_FAILURE() << "startKesto: ran again";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("[KestoAppController startKesto:] called after Kesto has been initialized", e.what());
    }
    SetAssertionHandler({});
    EXPECT_EQ(3, KestoGetSelectedGLESVersion());
    EXPECT_EQ(KestoSelectedRenderingAPI(), KestoGetSelectedGLESVersion());
    EXPECT_EQ(nullptr, KestoDisplayManager_GetDisplayDeviceAt(0));

    // Extensions by whole name: the driver's first one is offered, a prefix of it or a longer name
    // is not.
    const auto* list = reinterpret_cast<const char*>(gGL.GetString(GL_EXTENSIONS));
    ASSERT_NE(nullptr, list);
    const std::string extensions = list;
    const std::string first = extensions.substr(0, extensions.find(' '));
    ASSERT_GT(first.size(), 3u);
    const struct
    {
        std::string name;
        bool offered;
    } cases[] = {{first, true}, {first.substr(0, first.size() - 1), false}, {first + "_more", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.offered, KestoHasRenderingAPIExtension(c.name.c_str())) << c.name;
    KestoDisableRenderBuffers(nullptr, nullptr); // finishes the commands, nothing else

    // The paused property is the player's pause.
    KestoAppController* controller = GetAppController();
    controller->setPaused(true);
    EXPECT_TRUE(KestoIsPaused());
    EXPECT_TRUE(controller->paused());
    controller->setPaused(false);
    EXPECT_FALSE(controller->paused());

    // A failed remote-notification registration is posted for plug-ins with the error.
    long postedCode = 0;
    NSNotificationCenter::defaultCenter().addObserver(
        &postedCode, "kKestoDidFailToRegisterForRemoteNotificationsWithError", nullptr,
        [&postedCode](const NSNotification& n) { postedCode = std::any_cast<NSError>(n.userInfo.at("error")).code; });
    NSError error;
    error.code = 3010;
    controller->didFailToRegisterForRemoteNotificationsWithError(UIApplication::sharedApplication(), error);
    NSNotificationCenter::defaultCenter().removeObserver(&postedCode);
    EXPECT_EQ(3010, postedCode);

    // An URL the account platform leaves is posted for plug-ins with only the values it came with.
    std::vector<std::vector<std::string>> postedKeys;
    NSNotificationCenter::defaultCenter().addObserver(&postedKeys, "kKestoOnOpenURL", nullptr,
                                                      [&postedKeys](const NSNotification& n) {
                                                          std::vector<std::string> keys;
                                                          for (const auto& entry : n.userInfo)
                                                              keys.push_back(entry.first);
                                                          postedKeys.push_back(keys);
                                                      });
    UIApplication* app = UIApplication::sharedApplication();
    EXPECT_TRUE(controller->openURL(app, std::string("kesto://a"), std::nullopt, std::any()));
    EXPECT_TRUE(controller->openURL(app, std::string("kesto://b"), std::nullopt, std::any(3)));
    EXPECT_TRUE(controller->openURL(app, std::string("kesto://c"), std::string("com.other"), std::any()));
    NSNotificationCenter::defaultCenter().removeObserver(&postedKeys);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"url"}, {"annotation", "url"}, {"sourceApplication", "url"}}),
              postedKeys);

    // Player settings that name OpenGL ES 2.0 as the highest interface get it although 3.0 is
    // offered.
    probe::SetTargetIOSGraphics(2);
    {
        auto other = std::make_shared<KestoAppController>();
        other->selectRenderingAPI();
        EXPECT_EQ(2, other->renderingAPI());
    }
    probe::SetTargetIOSGraphics(-1);

    const char** fonts = KestoFontDirs();
    EXPECT_STREQ("/System/Library/Fonts/Cache", fonts[0]);
    EXPECT_STREQ("/System/Library/Fonts/Extra", fonts[3]);
    EXPECT_EQ(nullptr, fonts[4]);

    // The mouse counts as inside the window on the screen's bounds too.
    const float w = static_cast<float>(probe::ScreenWidth()), h = static_cast<float>(probe::ScreenHeight());
    ASSERT_GT(w, 0.0f);
    const struct
    {
        float x, y;
        bool inside;
    } mice[] = {{0, 0, true}, {w, h, true}, {w / 2, h / 2, true}, {w + 1, 0, false}, {-1, 0, false}, {0, h + 1, false}};
    for (const auto& m : mice)
        EXPECT_EQ(m.inside, probe::CursorInsideWindowAt(m.x, m.y)) << m.x << "," << m.y;

    EXPECT_EQ(97, KestoStringToKey("a"));
    EXPECT_EQ(0, KestoStringToKey("no such key"));
    EXPECT_EQ(0, KestoStringToKey(nullptr));
    EXPECT_NE(nullptr, GetVendorIdentifier());
    EXPECT_NE(nullptr, GetAdvertisingIdentifier());
}

// The play data asks for landscape left (default orientation 3): the game view is shown in it
// under the fixed controller, and each repaint follows the orientation the game requests.
TEST_F(LaunchedPlayer, RootControllerFollowsTheRequestedOrientation)
{
    KestoAppController* controller = GetAppController();
    ASSERT_NE(nullptr, controller);
    ASSERT_TRUE(kestoAppReady);
    EXPECT_EQ(nullptr, SplashScreen::Instance()) << "the splash is gone once the game is shown";
    EXPECT_EQ(nullptr, GetActivityIndicator());
    EXPECT_NE(nullptr, dynamic_cast<KestoLandscapeLeftOnlyViewController*>(controller->rootViewController()));
    EXPECT_EQ(3, controller->kestoView()->contentOrientation());
    EXPECT_EQ(3, KestoCurrentOrientation());
    EXPECT_EQ(controller->kestoView(), KestoGetGLView());
    EXPECT_EQ(controller->rootViewController(), KestoGetGLViewController());
    EXPECT_EQ(3, probe::ReportedViewOrientation());
    EXPECT_EQ(controller->rootViewController(), controller->window()->rootViewController());
    EXPECT_EQ(controller->kestoView(), controller->rootViewController()->view());

    // Automatic rotation installs the rotating controller once.
    probe::SetRequestedOrientation(5);
    ASSERT_TRUE(uikit::RunTicks(1));
    UIViewController* rotating = controller->rootViewController();
    EXPECT_NE(nullptr, dynamic_cast<KestoDefaultViewController*>(rotating));
    EXPECT_TRUE(gAutorotationMode);
    ASSERT_TRUE(uikit::RunTicks(2));
    EXPECT_EQ(rotating, controller->rootViewController()) << "no second swap for the same request";

    // Back to the orientation the content already has (the device's, which automatic rotation
    // followed): nothing swaps, the mode ends.
    const int current = controller->kestoView()->contentOrientation();
    probe::SetRequestedOrientation(current);
    ASSERT_TRUE(uikit::RunTicks(1));
    EXPECT_EQ(rotating, controller->rootViewController());
    EXPECT_FALSE(gAutorotationMode);

    // A new fixed orientation turns the content and installs its controller.
    const int next = current == 4 ? 3 : 4;
    probe::SetRequestedOrientation(next);
    ASSERT_TRUE(uikit::RunTicks(1));
    if (next == 4)
    {
        EXPECT_NE(nullptr, dynamic_cast<KestoLandscapeRightOnlyViewController*>(controller->rootViewController()));
    }
    else
    {
        EXPECT_NE(nullptr, dynamic_cast<KestoLandscapeLeftOnlyViewController*>(controller->rootViewController()));
    }
    EXPECT_EQ(next, controller->kestoView()->contentOrientation());
    EXPECT_EQ(next, probe::ReportedViewOrientation());
    EXPECT_EQ(next, static_cast<int>(UIApplication::sharedApplication()->statusBarOrientation()));

    // Below iOS 8 every root controller rotates automatically, whatever is requested.
    const bool wasIos8 = ios80orNewer;
    ios80orNewer = false;
    for (int requested : {1, 3, 4, 5})
    {
        probe::SetRequestedOrientation(requested);
        const std::shared_ptr<UIViewController> root = controller->createRootViewController();
        EXPECT_NE(nullptr, dynamic_cast<KestoDefaultViewController*>(root.get())) << requested;
    }
    ios80orNewer = wasIos8;
    probe::SetRequestedOrientation(next);

    std::string assertion;
    SetAssertionHandler([&assertion](const std::string& message) { assertion = message; });
    EXPECT_EQ(nullptr, controller->createKestoViewControllerForOrientation(7));
    EXPECT_EQ("bad ScreenOrientation provided", assertion);
    SetAssertionHandler({});
}
} // namespace
