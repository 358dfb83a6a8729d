// The shell side of the acceptance harness.
#include "tests/Acceptance/PlayerHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"
#include "tools/playdata/probe/RegisterPlayProbe.h"

namespace accept
{
void RegisterTestScripts();

bool LaunchPlayer(const DeviceOptions& device, bool passMarkers)
{
    // The bundle lives in the launching suite's folder (the player's home is there too).
    const std::string bundle = testfolders::SuitePath("bundle");
    const std::string command =
        std::string(KESTO_MAKE_PLAY_DATA) + (device.sound ? " --sound " : " ") + bundle + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    uikit::DeviceProfile profile;
    if (device.screenScale > 0.0)
    {
        profile.screen.width = device.screenWidth;
        profile.screen.height = device.screenHeight;
        profile.screen.scale = device.screenScale;
    }
    profile.frameworks["GameController"] = device.gameControllers;
    uikit::ResetShell(profile);
    uikit::SetMainBundlePath(bundle);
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
    RegisterTestScripts();
    RegisterFeatures();
    if (!uikit::LaunchApplication("KestoAppController"))
        return false;
    if (passMarkers)
        InstallPassMarkers();
    uikit::Settle();
    return kestoAppReady;
}

bool RunPasses(int passes)
{
    return uikit::RunTicks(static_cast<uint64_t>(passes));
}
} // namespace accept
