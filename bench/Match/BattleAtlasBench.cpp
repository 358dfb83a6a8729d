// The battle atlas maker's build in the running player on the game's build (the acceptance
// harness's player on Mesa, its passes back to back on the virtual clock, waiting in the patch
// scene), over stored picture bundles: each iteration builds an atlas of 6 team illustrations
// (one batch) and one of 24 (four batches), both with their thumbnails, from Make until the
// callback. Counters: ms_6 and ms_24 (wall time of one build), ratio_24_to_6 (goal: at most 5, the
// build linear in its batches), passes_6 and passes_24 (engine passes a build takes) and max_alive
// (the most picture textures alive at once, counted at every pass; goal: at most 6, an error
// above). Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/StartedPlayer.h"
#include "tests/Acceptance/BattleAtlasEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

// The harness keeps the player's files in the running suite's folder: here, the program's own.
namespace testfolders
{
std::string SuitePath(const std::string& name)
{
    return benchfolder::Path(name);
}
} // namespace testfolders

namespace
{
// The content server, the player on the game's build settled in the patch scene, and the maker,
// once per process.
bool Started(std::string& error)
{
    static std::string s_Error;
    static const bool s_Started = [] {
        const std::string home = benchfolder::Path("home");
        std::error_code ec;
        std::filesystem::create_directories(home, ec);
        ::setenv("KESTO_HOME", home.c_str(), 1);
        static servers::LoopbackContentServer server(0);
        server.ServeTree(content::FirstStartTree(1));
        accept::DeviceOptions device;
        device.gameScenes = true;
        device.infoTexts.emplace_back("UpdateURL", server.BaseUrl());
        const bool launched = server.Listening() && accept::LaunchPlayer(device);
        // A launched player quits before main returns, as the player's own main quits it.
        benchplayer::PlayerToQuit() = launched;
        if (!launched || !accept::RunPassesUntil([] { return accept::LevelIndex() == 1; }))
        {
            s_Error = "the player did not start";
            return false;
        }
        return atlasaccept::BuildMaker(24, s_Error);
    }();
    error = s_Error;
    return s_Started;
}

struct Build
{
    double seconds = 0;
    int passes = 0;
};

// One build of `illustrations`; false when the atlas never came.
bool MakeOf(int illustrations, Build& total)
{
    const int before = accept::PassCount();
    const auto start = std::chrono::steady_clock::now();
    atlasaccept::StartMakeOf(illustrations);
    if (!accept::RunPassesUntil([] { return atlasaccept::Completed(); }, 120.0))
        return false;
    total.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total.passes += accept::PassCount() - before;
    return true;
}

void BM_MakeBattleAtlasOf6And24Illustrations(benchmark::State& state)
{
    std::string error;
    if (!Started(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Build six, all;
    int builds = 0, maxAlive = 0;
    for (auto _ : state)
    {
        if (!MakeOf(6, six))
        {
            state.SkipWithError("the atlas of 6 illustrations was never made");
            return;
        }
        maxAlive = std::max(maxAlive, atlasaccept::MaxIllustrationTexturesAlive());
        if (!MakeOf(24, all))
        {
            state.SkipWithError("the atlas of 24 illustrations was never made");
            return;
        }
        maxAlive = std::max(maxAlive, atlasaccept::MaxIllustrationTexturesAlive());
        ++builds;
    }
    const double n = std::max(builds, 1);
    state.counters["ms_6"] = 1000.0 * six.seconds / n;
    state.counters["ms_24"] = 1000.0 * all.seconds / n;
    ReportGoal(state, "ratio_24_to_6", six.seconds > 0 ? all.seconds / six.seconds : 0, Goal::AtMost, 5);
    state.counters["passes_6"] = six.passes / n;
    state.counters["passes_24"] = all.passes / n;
    ReportGoal(state, "max_alive", maxAlive, Goal::AtMost, 6);
    if (accept::LevelIndex() != 1)
        state.SkipWithError("the level changed while the atlases were made");
    else if (maxAlive > 6)
        state.SkipWithError("more than six picture textures were alive at once");
}
BENCHMARK(BM_MakeBattleAtlasOf6And24Illustrations)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return benchplayer::RunBenchmarksThenQuit(argc, argv);
}
