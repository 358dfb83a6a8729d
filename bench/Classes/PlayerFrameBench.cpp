// The whole player on the project's generated play data (its first scene runs the probe script),
// started the way main starts it and driven by display-link ticks on the virtual clock.
// - BM_StartUpToFirstPresentedFrame: from the process's preparation to the first presented
//   frame, as a ratio against one steady frame of the same run (start-up costs that many frames).
// - BM_SteadyFrame: one tick (scripts, the run loop's turns, the present) against a memcpy of the
//   frame's pixels; and the engine-allocator calls per steady frame, which must stay 0.
// Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Classes/PlayerMain.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "bench/Support/BenchFolder.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
using Clock = std::chrono::steady_clock;

struct Player
{
    bool started = false;
    double startUpSeconds = 0;
    std::string bundle;
};

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Generates the play data, then starts the player once per process and runs it to its first
// presented frame.
Player& StartedPlayer()
{
    static Player player;
    if (player.started || !player.bundle.empty())
        return player;
    player.bundle = benchfolder::Path("bundle");
    const std::string command = std::string(KESTO_MAKE_PLAY_DATA) + " " + player.bundle + " > /dev/null";
    if (std::system(command.c_str()) != 0)
        return player;
    uikit::ResetShell();
    uikit::SetMainBundlePath(player.bundle);
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    const auto start = Clock::now();
    if (!KestoPlayerPrepare(1, argv) || !uikit::LaunchApplication("KestoAppController"))
        return player;
    for (int tick = 0; tick < 600 && uikit::TotalPresentedFrames() == 0; ++tick)
        uikit::RunTicks(1);
    player.startUpSeconds = Seconds(start);
    player.started = uikit::TotalPresentedFrames() > 0;
    return player;
}

// The best time of one tick over `ticks` ticks.
double BestTickSeconds(int ticks)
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

void BM_StartUpToFirstPresentedFrame(benchmark::State& state)
{
    const Player& player = StartedPlayer();
    if (!player.started)
    {
        state.SkipWithError("the player did not present a frame");
        return;
    }
    double frame = 0;
    for (auto _ : state)
        frame = BestTickSeconds(30);
    state.counters["start_up_ms"] = player.startUpSeconds * 1e3;
    state.counters["start_up_vs_steady_frame"] = player.startUpSeconds / frame;
}
BENCHMARK(BM_StartUpToFirstPresentedFrame)->Iterations(1);

void BM_SteadyFrame(benchmark::State& state)
{
    if (!StartedPlayer().started)
    {
        state.SkipWithError("the player did not present a frame");
        return;
    }
    const int kWarmUp = 30, kFrames = 120;
    uikit::RunTicks(kWarmUp);
    const CAEAGLLayer::Frame& frame =
        static_cast<CAEAGLLayer*>(GetAppController()->kestoView()->layer())->lastPresentedFrame();
    std::vector<uint8_t> copy(frame.rgba.size());
    double allocationsPerFrame = 0, presentsPerFrame = 0, tick = 0, baseline = 1e9;
    for (auto _ : state)
    {
        const uint64_t callsBefore = GetMemoryManager().GetAllocationCallCount();
        const uint64_t presentedBefore = uikit::TotalPresentedFrames();
        tick = BestTickSeconds(kFrames);
        allocationsPerFrame = double(GetMemoryManager().GetAllocationCallCount() - callsBefore) / kFrames;
        presentsPerFrame = double(uikit::TotalPresentedFrames() - presentedBefore) / kFrames;
        for (int i = 0; i < 10; ++i)
        {
            const auto start = Clock::now();
            std::memcpy(copy.data(), frame.rgba.data(), copy.size());
            benchmark::DoNotOptimize(copy.data());
            baseline = std::min(baseline, Seconds(start));
        }
    }
    state.counters["engine_allocator_calls_per_frame"] = allocationsPerFrame;
    state.counters["presents_per_frame"] = presentsPerFrame;
    state.counters["frame_ms"] = tick * 1e3;
    state.counters["frame_vs_pixel_memcpy"] = tick / baseline;
}
BENCHMARK(BM_SteadyFrame)->Iterations(1);
} // namespace
