#pragma once
// What a benchmark that drives the physics kit directly gives the kit: an allocator on the
// process heap (16-byte aligned) and an error stream that says nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/Support/GoalCounter.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

class MallocAllocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void* realloc(void*, size_t) override { return nullptr; }
    void free(void* memory) override { std::free(memory); }
};

class QuietErrors final : public NxUserOutputStream
{
public:
    void reportError(int, const char*, const char*, int) override {}
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
};

// Runs the kit and the bare world in turn, each round starting with the other so neither always
// runs on a warm cache, and keeps each side's fastest run. `R` has `seconds`.
template <class R, class Kit, class Bare>
void KeepFastestInTurn(benchmark::State& state, R& kit, R& bare, Kit runKit, Bare runBare)
{
    kit.seconds = bare.seconds = 1e30;
    int round = 0;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool kitNow = (side + round) % 2 == 0;
            const R run = kitNow ? runKit() : runBare();
            R& best = kitNow ? kit : bare;
            if (run.seconds < best.seconds)
                best = run;
        }
        ++round;
    }
}

// The kit's time over the bare world's against `goal`: counters (goal_met 1 when the ratio met it)
// and the run's label.
inline void ReportKitAgainstBullet(benchmark::State& state, double kitSeconds, double bulletSeconds, double goal)
{
    const double ratio = kitSeconds / bulletSeconds;
    ReportGoal(state, "kit_vs_bullet", ratio, Goal::AtMost, goal);
    state.counters["kit_ms"] = kitSeconds * 1e3;
    state.counters["bullet_ms"] = bulletSeconds * 1e3;
    state.SetLabel(ratio <= goal ? "kit/Bullet within its goal" : "kit/Bullet ABOVE its goal");
}
