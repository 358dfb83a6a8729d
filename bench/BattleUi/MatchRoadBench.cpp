// The match of the player's road, simulated headless on the virtual clock: the "Battle" tree in the
// tests' action world (the recording graphics device, no GL driver), both sides on the computer
// player, one fixed step a frame, each frame run back to back. In one run:
// - BM_WholeMatchCpu: a whole match at the game's own time, from the opening state to the end
//   state: cpu_s_per_match (the process's processor time, all threads; goal: well under a second,
//   reported against 1), match_ticks_per_cpu_s (the match clock's ticks), frames_per_cpu_s, and
//   how it ended (label: time over or a goal). The match's parts are stepped from lists, as the
//   player's loop steps its behaviours (see WholeMatchWorld.h); the same match with the tests'
//   world's search of every loaded object ten times a frame is reported beside it
//   (cpu_s_per_match_searching), and must give the same clock ticks and frames, or the run errs.
// - BM_TwoMinuteAgainstOneMinute: a longer match against a shorter one, each the least processor
//   time of three, parts listed: matches of 10 and 20 game minutes, the shortest pair that plays
//   about twice the frames (the first game minutes pass in a few hundred frames while the cards
//   wait for their gauges, so 2 against 1 minute played 431 frames against 416 and could show no
//   growth). cpu_ratio_long_vs_short against frames_ratio: linear work takes at most 1.1 times the
//   frames' ratio (goal printed beside it), and the ticks and frames of each. Both must run to their
//   time (a goal ends a match early) and the longer must play at least 1.8 times the frames, or the
//   run errs.
// - BM_SteadyMatchFrame: the frames of a whole match after its clock's first tick until the frame
//   before its end state, parts listed (the searches for them left out of the counts): the engine
//   allocators' heap allocations (their frame stack of temporary memory counted apart) and the
//   process's heap calls per frame (goal: 0 each; there is no GL driver here, its heap calls are
//   reported and stay 0). Beside them, the collected-heap bytes per frame: the script objects the
//   match's own code makes as it goes, on the script runtime's heap (a new state component at each
//   state change with its tweens, each coroutine's iterator, a name read as a new string), watched
//   so that no per-frame garbage creeps back in. The lobby's frames are counted in the whole
//   player by bench_main_road (BM_IdleLobbyFrame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/BattleUi/WholeMatchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"

namespace
{
using namespace wholematch;

// The classes are set up once and a first match played, so that no run counts the world's
// first-time work (lazily made tables, the sound clips' first loads).
void Prepare()
{
    static const bool prepared = [] {
        WholeMatchWorld::Classes();
        OneMatch(0, true);
        return true;
    }();
    (void)prepared;
}

const char* EndOf(const MatchRun& run)
{
    return run.timeOver ? "time over" : "ended by a goal";
}

void BM_WholeMatchCpu(benchmark::State& state)
{
    Prepare();
    MatchRun run, searching;
    for (auto _ : state)
    {
        run = OneMatch(0, true);
        searching = OneMatch();
    }
    if (!run.ended || !searching.ended || run.cpuSeconds <= 0)
    {
        state.SkipWithError("the match did not reach its end state");
        return;
    }
    if (run.clockTicks != searching.clockTicks || run.fixedSteps != searching.fixedSteps)
    {
        state.SkipWithError("the parts stepped from lists played another match than the searched ones");
        return;
    }
    state.counters["cpu_s_per_match_searching"] = searching.cpuSeconds;
    state.counters["part_searches"] = run.partSearches;
    ReportGoal(state, "cpu_s_per_match", run.cpuSeconds, Goal::AtMost, 1); // well under
    state.counters["match_ticks"] = run.clockTicks;
    state.counters["match_ticks_per_cpu_s"] = run.clockTicks / run.cpuSeconds;
    state.counters["frames"] = run.fixedSteps;
    state.counters["frames_per_cpu_s"] = run.fixedSteps / run.cpuSeconds;
    state.counters["engine_s"] = run.fixedSteps * WholeMatchWorld::kStep;
    state.counters["wall_s"] = run.wallSeconds;
    state.SetLabel(EndOf(run));
}
BENCHMARK(BM_WholeMatchCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// The least processor time of three matches of `minutes` game minutes (the same start each time).
MatchRun LeastOfThree(int32_t minutes)
{
    MatchRun least;
    for (int i = 0; i < 3; ++i)
    {
        const MatchRun run = OneMatch(minutes, true);
        if (i == 0 || !run.ended || !run.timeOver || run.cpuSeconds < least.cpuSeconds)
            least = run;
        if (!run.ended || !run.timeOver)
            break;
    }
    return least;
}

// The shorter match's game minutes; the longer plays twice as many.
constexpr int32_t kShortMinutes = 10;

void BM_TwoMinuteAgainstOneMinute(benchmark::State& state)
{
    Prepare();
    MatchRun one, two;
    for (auto _ : state)
    {
        one = LeastOfThree(kShortMinutes);
        two = LeastOfThree(2 * kShortMinutes);
    }
    if (!one.ended || !two.ended || !one.timeOver || !two.timeOver)
    {
        state.SkipWithError(
            (std::string("a match did not run to its time: the shorter ") + EndOf(one) + ", the longer " + EndOf(two))
                .c_str());
        return;
    }
    const double framesRatio = double(two.fixedSteps) / one.fixedSteps;
    if (framesRatio < 1.8)
    {
        state.SkipWithError("the longer match did not play about twice the frames of the shorter");
        return;
    }
    state.counters["frames_ratio"] = framesRatio;
    ReportGoal(state, "cpu_ratio_long_vs_short", two.cpuSeconds / one.cpuSeconds, Goal::AtMost, 1.1 * framesRatio);
    state.counters["cpu_s_short"] = one.cpuSeconds;
    state.counters["cpu_s_long"] = two.cpuSeconds;
    state.counters["match_ticks_short"] = one.clockTicks;
    state.counters["match_ticks_long"] = two.clockTicks;
    state.counters["frames_short"] = one.fixedSteps;
    state.counters["frames_long"] = two.fixedSteps;
}
BENCHMARK(BM_TwoMinuteAgainstOneMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap counters at one frame's end.
struct HeapMark
{
    uint64_t engine = 0, temp = 0;
    long process = 0, driver = 0, collected = 0;
    int frame = 0;

    static HeapMark Now(int frame)
    {
        MemoryManager& memory = GetMemoryManager();
        return {memory.GetAllocationCallCount(),
                memory.GetTempAllocationCallCount(),
                gProcessHeapCalls.load(),
                gGLDriverHeapCalls.load(),
                CollectedHeapBytes(),
                frame};
    }
};

void BM_SteadyMatchFrame(benchmark::State& state)
{
    Prepare();
    // searches: what the searches for the parts made in the counted frames; thisFrame: in this one.
    HeapMark first, last, searchBegun, searches, thisFrame;
    bool ticked = false;
    int frame = 0;
    MatchRun run;
    WholeMatchWorld::Watch watch;
    watch.frame = [&](int32_t clockTicks, eSTATE_BATTLESCENE battleState) {
        ++frame;
        const HeapMark search = thisFrame;
        thisFrame = {};
        if (battleState == eSTATE_BATTLESCENE::STATE_STAGEEND)
            return;
        if (!ticked && clockTicks >= 1)
        {
            ticked = true;
            first = HeapMark::Now(frame);
            return;
        }
        if (!ticked)
            return;
        last = HeapMark::Now(frame);
        searches.engine += search.engine;
        searches.temp += search.temp;
        searches.process += search.process;
        searches.driver += search.driver;
        searches.collected += search.collected;
    };
    watch.searchBegins = [&] { searchBegun = HeapMark::Now(frame); };
    watch.searchEnds = [&] {
        const HeapMark now = HeapMark::Now(frame);
        // A frame may search twice (the tweens before it, the parts after it).
        thisFrame.engine += now.engine - searchBegun.engine;
        thisFrame.temp += now.temp - searchBegun.temp;
        thisFrame.process += now.process - searchBegun.process;
        thisFrame.driver += now.driver - searchBegun.driver;
        thisFrame.collected += now.collected - searchBegun.collected;
    };
    for (auto _ : state)
    {
        gSortHeapCallers = true;
        run = OneMatch(0, true, watch);
        gSortHeapCallers = false;
    }
    last.engine -= searches.engine;
    last.temp -= searches.temp;
    last.process -= searches.process;
    last.driver -= searches.driver;
    last.collected -= searches.collected;
    const int frames = last.frame - first.frame;
    if (!run.ended || frames <= 0)
    {
        state.SkipWithError("the match did not reach its end state after a clock tick");
        return;
    }
    const double temp = double(last.temp - first.temp);
    const double driver = double(last.driver - first.driver);
    ReportGoal(state, "engine_heap_allocations_per_frame", (double(last.engine - first.engine) - temp) / frames,
               Goal::AtMost, 0);
    ReportGoal(state, "heap_calls_outside_gl_driver_per_frame",
               (double(last.process - first.process) - driver) / frames, Goal::AtMost, 0);
    // The script objects the match's code makes (see the head comment): watched, not a goal.
    state.counters["collected_heap_bytes_per_frame"] = double(last.collected - first.collected) / frames;
    state.counters["gl_driver_heap_calls_per_frame"] = driver / frames;
    state.counters["engine_temp_allocations_per_frame"] = temp / frames;
    state.counters["frames_counted"] = frames;
    state.counters["part_searches"] = run.partSearches;
    state.SetLabel(EndOf(run));
}
BENCHMARK(BM_SteadyMatchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
