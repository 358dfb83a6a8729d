// The shell side of the acceptance harness.
#include "tests/Acceptance/PlayerHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h" // SetGfxDeviceThreadedRun
#include "Runtime/Misc/Player.h"
#include "stand-ins/uikit/MediaAssets.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/FrameFile.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"
#include "game/patch/StartupScenes.h"
#include "tools/playdata/probe/RegisterPlayProbe.h"
#include "game/plugin-tests/PluginSceneClasses.h"
#include "game/samples/SampleClasses.h"
#include "zunda/examples/ExampleClasses.h"
#include "tests/Support/WorldAddress.h"

namespace accept
{
void RegisterTestScripts();

namespace
{
// When the suite that launched the player ends, the player cleans up as its quit does (every
// object destroyed, the runtime's clean-up run, the script runtime's statics let go and what they
// held finalized), while the suite's folder with the player's home still exists; the process then
// ends the way the player's does, with nothing of the engine left.
class QuitWhenTheSuiteEnds : public ::testing::EmptyTestEventListener
{
    void OnTestSuiteEnd(const ::testing::TestSuite&) override
    {
        if (m_Quit)
            return;
        m_Quit = true;
        KestoCleanupForQuit();
    }
    bool m_Quit = false;
};

// One pass whose frame is drawn, in place of the undrawn frame a test reads; never inside a pass.
bool gInPass = false;
bool DrawOnePass()
{
    if (gInPass)
        return false;
    uikit::DrawFrame(uikit::TotalPresentedFrames() + 1);
    return RunPasses(1);
}
} // namespace

bool LaunchPlayer(const DeviceOptions& device, bool passMarkers)
{
    // The bundle lives in the launching suite's folder (the player's home is there too).
    const std::string bundle = testfolders::SuitePath("bundle");
    const std::string command =
        std::string(KESTO_MAKE_PLAY_DATA) + (device.sound ? " --sound" : "") + (device.spatial ? " --spatial" : "") +
        (device.gameScenes ? " --game " : " ") + (device.zundaExamples ? "--zunda-examples " : "") +
        (device.pluginScene.empty() ? "" : "--plugin-scene " + device.pluginScene + " ") + bundle + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    if (device.splashMovie)
    {
        std::filesystem::create_directories(bundle + "/Data/Raw");
        uikit::MediaAsset movie;
        movie.width = 64;
        movie.height = 32;
        movie.rate = 30;
        movie.duration = 2.0;
        movie.colours = {{0, 0, 0, 255}, {255, 255, 255, 255}};
        if (!uikit::WriteMediaAsset(bundle + "/Data/Raw/downloaded_from_play_splash_final.mp4", movie))
            return false;
    }
    {
        // The player's server entries name this program's own loopback world unless the settings
        // name another (a world's "Info.json").
        nlohmann::json info = nlohmann::json::object();
        info[testworld::kHostSetting] = testworld::Address();
        for (const auto& [key, value] : device.infoTexts)
            info[key] = value;
        for (const auto& [key, value] : device.infoJson)
            info[key] = nlohmann::json::parse(value);
        std::ofstream(bundle + "/Info.json") << info.dump(2);
    }
    uikit::DeviceProfile profile;
    if (device.screenScale > 0.0)
    {
        profile.screen.width = device.screenWidth;
        profile.screen.height = device.screenHeight;
        profile.screen.scale = device.screenScale;
    }
    profile.frameworks["GameController"] = device.gameControllers;
    profile.frameworks["Metal"] = device.metal;
    if (!device.systemVersion.empty())
        profile.systemVersion = device.systemVersion;
    if (!device.machine.empty())
        profile.machine = device.machine;
    if (!device.country.empty())
        profile.country = device.country;
    if (!device.mobileCountryCode.empty())
        profile.carrier["mcc"] = device.mobileCountryCode;
    uikit::ResetShell(profile);
    SetGfxDeviceThreadedRun(device.threadedDevice);
    // A program that reads none of its frames (KESTO_SKIP_SCREEN_DRAWS=1, set by its CMake entry)
    // skips the screen's draws: every other step of each frame is made. Reading a frame then ends
    // the program with a message. A program that reads a few (KESTO_SKIP_SCREEN_DRAWS=read) skips
    // them as well, and a read of an undrawn frame runs one more pass whose frame is drawn.
    if (const char* skip = std::getenv("KESTO_SKIP_SCREEN_DRAWS"); skip != nullptr)
    {
        if (std::string(skip) == "1" || std::string(skip) == "read")
            uikit::SetUnwrittenFramesDrawn(false);
        if (std::string(skip) == "read")
            uikit::SetUndrawnFrameRedraw(DrawOnePass);
    }
    uikit::SetMainBundlePath(bundle);
    // End events reach the listeners last in, first called: the clean-up runs before the test
    // main removes the suite's folder.
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuitWhenTheSuiteEnds);
    StartJournal();
    KestoInitTrampoline();
    KeepEngineLinesInTheJournal();
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    if (KestoParseCommandLine(1, argv) == 0)
        return false;
    KestoInitializeScriptingBackend();
    RegisterMonoModules();
    game::RegisterPlayProbe();
    // As the player program prepares the game (its main names the preparation).
    game::PrepareStartupScenes();
    zunda::RegisterExampleClasses();
    game::RegisterPluginSceneClasses();
    game::RegisterSampleClasses();
    RegisterTestScripts();
    RegisterFeatures();
    if (!uikit::LaunchApplication("KestoAppController"))
        return false;
    if (passMarkers)
        InstallPassMarkers();
    uikit::Settle();
    return kestoAppReady;
}

int LevelIndex()
{
    return GetLevelLoading().GetLevelIndex();
}

bool RunPasses(int passes)
{
    const bool outer = gInPass;
    gInPass = true;
    const bool ran = uikit::RunTicks(static_cast<uint64_t>(passes));
    gInPass = outer;
    return ran;
}

bool RunPassesUntil(const std::function<bool()>& until, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!until())
    {
        if (std::chrono::steady_clock::now() > deadline || !RunPasses(1))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace accept
