// The whole player on the project's generated play data (its first scene runs the probe script),
// started the way main starts it and driven by display-link ticks on the virtual clock.
// - BM_StartUpToFirstPresentedFrame: from the process's preparation to the first presented
//   frame, as a ratio against one steady frame of the same run (start-up costs that many frames).
// - BM_SteadyFrame: one tick (scripts, the run loop's turns, the present) against a memcpy of the
//   frame's pixels; and the engine-allocator calls per steady frame, which must stay 0.
// Run with LIBGL_ALWAYS_SOFTWARE=1 EGL_PLATFORM=surfaceless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/StartedPlayer.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
using Clock = benchplayer::Clock;
using benchplayer::BestTickSeconds;
using benchplayer::Seconds;

// Generates the play data, then starts the player once per process and runs it to its first
// presented frame.
const benchplayer::Player& StartedPlayer()
{
    benchplayer::Options options;
    options.makePlayData = KESTO_MAKE_PLAY_DATA;
    return benchplayer::StartOnce(options);
}

void BM_StartUpToFirstPresentedFrame(benchmark::State& state)
{
    const benchplayer::Player& player = StartedPlayer();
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
    ReportGoal(state, "engine_allocator_calls_per_frame", allocationsPerFrame, Goal::AtMost, 0);
    state.counters["presents_per_frame"] = presentsPerFrame;
    state.counters["frame_ms"] = tick * 1e3;
    state.counters["frame_vs_pixel_memcpy"] = tick / baseline;
}
BENCHMARK(BM_SteadyFrame)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    return benchplayer::RunBenchmarksThenQuit(argc, argv);
}
