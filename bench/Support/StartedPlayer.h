#pragma once
// The whole player in a benchmark process, started the way main starts it: the play data generated
// into the program's folder (make-play-data with the given options), the app's home an empty
// folder of its own, the process prepared (trampoline, command line, script runtime, the game's
// preparation when given) and the app launched, then driven by display-link ticks on the virtual
// clock until it presents its first frame. The time from the preparation to that frame is the
// start-up. Once per process: the first call starts, later calls answer the same player.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/PlayerMain.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "bench/Support/BenchFolder.h"
#include "bench/Support/EndOfRun.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"

namespace benchplayer
{
using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Options
{
    std::string makePlayData;         // the generator program
    std::string playDataOptions;      // its options before the bundle folder ("--game")
    std::string infoJson;             // when not empty: the bundle's "Info.json", as the app ships it
    void (*gamePrepare)() = nullptr;  // the game's preparation, as the player program names it
    void (*afterPrepare)() = nullptr; // runs between the preparation and the launch
};

struct Player
{
    bool tried = false;
    bool started = false;
    double startUpSeconds = 0;
    std::string bundle;
};

// Whether the launched player still has to quit: it quits before main returns, as the player's own
// main does, while every thread-local object of the main thread the quit uses still stands (a quit
// from an exit handler ran after them and used destroyed thread-local lists).
inline bool& PlayerToQuit()
{
    static bool toQuit = false;
    return toQuit;
}

inline void QuitThePlayer()
{
    if (!PlayerToQuit())
        return;
    PlayerToQuit() = false;
    KestoCleanupForQuit();
}

// A benchmark program's main with a player: the benchmarks, then the player's quit.
inline int RunBenchmarksThenQuit(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, &QuitThePlayer);
}

inline Player& StartOnce(const Options& options)
{
    static Player player;
    if (player.tried)
        return player;
    player.tried = true;
    player.bundle = benchfolder::Path("bundle");
    const std::string command =
        options.makePlayData + " " + options.playDataOptions + " " + player.bundle + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        return player;
    if (!options.infoJson.empty())
        std::ofstream(player.bundle + "/Info.json") << options.infoJson;
    // The player's documents and preferences go to a home of its own, empty at the start: a fresh
    // install.
    const std::string home = benchfolder::Path("home");
    ::setenv("KESTO_HOME", home.c_str(), 1);
    uikit::ResetShell();
    uikit::SetMainBundlePath(player.bundle);
    KestoSetGamePrepare(options.gamePrepare);
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    const auto start = Clock::now();
    if (!KestoPlayerPrepare(1, argv))
        return player;
    if (options.afterPrepare != nullptr)
        options.afterPrepare();
    if (!uikit::LaunchApplication("KestoAppController"))
        return player;
    // The player's quit clean-up before main returns (RunBenchmarksThenQuit), as when the player
    // quits: the scenes, the engine's objects and the scripts' objects go, so a sanitized run reports
    // only real leaks.
    PlayerToQuit() = true;
    for (int tick = 0; tick < 600 && uikit::TotalPresentedFrames() == 0; ++tick)
        uikit::RunTicks(1);
    player.startUpSeconds = Seconds(start);
    player.started = uikit::TotalPresentedFrames() > 0;
    return player;
}

// The best time of one tick over `ticks` ticks.
inline double BestTickSeconds(int ticks)
{
    double best = 1e9;
    for (int i = 0; i < ticks; ++i)
    {
        const auto start = Clock::now();
        uikit::RunTicks(1);
        best = std::min(best, Seconds(start));
    }
    return best;
}
} // namespace benchplayer
