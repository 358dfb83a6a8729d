// Curve evaluation: a cache hit (consecutive times in one segment) against a miss (times that
// alternate between distant segments, so every call searches and recomputes the polynomial).
// The miss benchmark reports hit-speed-up = miss time / hit time measured in the same run;
// the goal is at least 3.
#include "Runtime/Math/AnimationCurve.h"
#include "bench/Support/GoalCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
AnimationCurve MakeCurve()
{
    AnimationCurve c;
    for (int i = 0; i < 64; ++i)
    {
        KeyframeTpl<float> k(float(i), float((i * 37) % 11));
        k.inSlope = k.outSlope = 0.5F;
        c.AddKey(k);
    }
    return c;
}

double TimePerCall(bool hit)
{
    AnimationCurve c = MakeCurve();
    const int n = 1 << 20;
    float sum = 0.0F;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
    {
        const float t = hit ? 10.0F + (i & 255) * (0.9F / 256.0F) : ((i & 1) ? 3.5F : 50.5F);
        sum += c.Evaluate(t);
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
}

void BM_CurveEvaluateHit(benchmark::State& state)
{
    AnimationCurve c = MakeCurve();
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(c.Evaluate(10.0F + (i & 255) * (0.9F / 256.0F)));
        ++i;
    }
}

void BM_CurveEvaluateMiss(benchmark::State& state)
{
    AnimationCurve c = MakeCurve();
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(c.Evaluate((i & 1) ? 3.5F : 50.5F));
        ++i;
    }
    ReportGoal(state, "hit_speedup", TimePerCall(false) / TimePerCall(true), Goal::AtLeast, 3);
}
} // namespace

BENCHMARK(BM_CurveEvaluateHit);
BENCHMARK(BM_CurveEvaluateMiss);
