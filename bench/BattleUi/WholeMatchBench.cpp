// A whole match on the "Battle" tree in a running world (the tests' action world: the recording
// graphics device, the virtual clock, the game's sound manager), both sides on the computer player:
// from the opening state to the end state, frame by frame with one fixed step a frame. The world
// calls the fixed steps of the match's clock, the fight state, the back bar and the gauge parts
// itself, and gives the kick-off cut-in its pause mark a second into the intro, as the flip-book's
// frame would. "clock_ticks" are the match clock's ticks at the end, "fixed_steps" the steps run,
// "engine_s" the virtual time they cover, "wall_s" their wall time, "us_per_fixed_step" the wall
// time of one step and "engine_per_wall" engine_s over wall_s (goal: at least 100, one run). Nothing
// is drawn (the world has no camera rendering and the recording graphics device). The match's
// parts are stepped from lists, as the player's loop steps its behaviours, so what is timed is the
// match and not the tests' world's search of every loaded object for them (WholeMatchWorld.h);
// a first match, untimed, makes the world's first-time work (lazily made tables, the sound clips'
// first loads). A second match from the same start must give the same clock ticks, and the same
// match with the search must too, or the run errs.
#include <benchmark/benchmark.h>

#include "bench/BattleUi/WholeMatchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"

namespace
{
using namespace wholematch;

void BM_WholeMatch(benchmark::State& state)
{
    WholeMatchWorld::Classes();
    const MatchRun warmUp = OneMatch(0, true);
    MatchRun first, second;
    for (auto _ : state)
    {
        first = OneMatch(0, true);
        second = OneMatch(0, true);
    }
    if (!warmUp.ended || !first.ended || !second.ended)
    {
        state.SkipWithError("a match did not reach its end state");
        return;
    }
    if (second.clockTicks != first.clockTicks || warmUp.clockTicks != first.clockTicks)
    {
        state.SkipWithError("a second match from the same start gave other clock ticks");
        return;
    }
    if (!IsBenchmarkSmokeRun())
    {
        const MatchRun searching = OneMatch();
        if (searching.clockTicks != first.clockTicks || searching.fixedSteps != first.fixedSteps)
        {
            state.SkipWithError("the match with its parts searched for played otherwise");
            return;
        }
        state.counters["wall_s_searching"] = searching.wallSeconds;
    }
    const double engineSeconds = first.fixedSteps * WholeMatchWorld::kStep;
    state.counters["clock_ticks"] = first.clockTicks;
    state.counters["fixed_steps"] = first.fixedSteps;
    state.counters["engine_s"] = engineSeconds;
    state.counters["wall_s"] = first.wallSeconds;
    state.counters["us_per_fixed_step"] = first.wallSeconds / first.fixedSteps * 1e6;
    ReportGoal(state, "engine_per_wall", engineSeconds / first.wallSeconds, Goal::AtLeast, 100);
}
BENCHMARK(BM_WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
