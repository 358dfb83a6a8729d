#pragma once
// What both platform fuzz targets start from: a fresh shell on a virtual clock at a fixed noon
// (UTC), the app's home in the process's scratch folder, its user defaults open and the engine's
// console quiet.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/Common/FuzzTarget.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h" // qel::SetUnixTimeNow
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

constexpr long long kPlatformFuzzNoon = 1767009600; // 2025-12-29 12:00 UTC

// Answers the home folder.
inline std::string StartPlatformFuzzShell()
{
    SilenceFuzzConsole();
    setenv("TZ", "UTC", 1);
    tzset();
    uikit::ResetShell(uikit::DeviceProfile());
    uikit::SetClock(std::make_shared<uikit::VirtualClock>());
    qel::SetUnixTimeNow(kPlatformFuzzNoon);
    const std::string home = FuzzScratchFolder() + "/home";
    std::error_code error;
    std::filesystem::create_directories(home, error);
    uikit::SetHomeDirectory(home);
    uikit::OpenUserDefaults("");
    return home;
}
