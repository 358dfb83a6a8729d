// A whole match on the "Battle" tree in a running world (the tests' action world: the recording
// graphics device, the virtual clock, the game's sound manager), both sides on the computer player:
// from the opening state to the end state, frame by frame with one fixed step a frame. The world
// calls the fixed steps of the match's clock, the fight state, the back bar and the gauge parts
// itself, and gives the kick-off cut-in its pause mark a second into the intro, as the flip-book's
// frame would. "clock_ticks" are the match clock's ticks at the end, "fixed_steps" the steps run,
// "engine_s" the virtual time they cover, "wall_s" their wall time, "us_per_fixed_step" the wall
// time of one step and "engine_per_wall" engine_s over wall_s (goal: at least 20, one run). A
// second match from the same start must give the same clock ticks, or the run errs.
#include <benchmark/benchmark.h>

#include "bench/BattleUi/WholeMatchWorld.h"

namespace
{
using namespace wholematch;

void BM_WholeMatch(benchmark::State& state)
{
    WholeMatchWorld::Classes();
    MatchRun first, second;
    for (auto _ : state)
    {
        first = OneMatch();
        second = OneMatch();
    }
    if (!first.ended || !second.ended)
    {
        state.SkipWithError("a match did not reach its end state");
        return;
    }
    if (second.clockTicks != first.clockTicks)
    {
        state.SkipWithError("a second match from the same start gave other clock ticks");
        return;
    }
    const double engineSeconds = first.fixedSteps * WholeMatchWorld::kStep;
    state.counters["clock_ticks"] = first.clockTicks;
    state.counters["fixed_steps"] = first.fixedSteps;
    state.counters["engine_s"] = engineSeconds;
    state.counters["wall_s"] = first.wallSeconds;
    state.counters["us_per_fixed_step"] = first.wallSeconds / first.fixedSteps * 1e6;
    state.counters["engine_per_wall"] = engineSeconds / first.wallSeconds; // goal: at least 20
}
BENCHMARK(BM_WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
