// Job scheduler throughput, each figure a ratio against a baseline measured in the same run:
//   EmptyJobs/W     10,000 empty jobs in one group with W workers.
//                   "vs_direct": time / time of 10,000 direct calls through a function pointer
//                   "vs_inline": time / time of the same submission on a scheduler without workers
//   WorkJobs/W      10,000 jobs of a few microseconds each with W workers.
//                   "speedup": inline time / time (hand-out scales: grows with W up to the cores)
//   FrameOfSmallGroups/W  nine groups of 64 such jobs one after another, as an animation frame
//                   submits them, with W workers.
//                   "speedup": inline time / time (goal with 4 workers on free cores: >= 2; the
//                   workers must not fall asleep between groups that follow each other at once)
#include "Runtime/Threads/JobScheduler.h"
#include "bench/Support/GoalCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
typedef std::chrono::steady_clock Clock;
const int kJobs = 10000;

void* EmptyJob(void* data)
{
    return data;
}

void* WorkJob(void* data)
{
    // About a few microseconds of arithmetic.
    uintptr_t x = reinterpret_cast<uintptr_t>(data);
    for (int i = 0; i < 2000; ++i)
        x = x * 6364136223846793005ull + 1442695040888963407ull;
    benchmark::DoNotOptimize(x);
    return reinterpret_cast<void*>(x);
}

double RunGroup(JobScheduler& scheduler, JobScheduler::JobFunction job, void** results)
{
    Clock::time_point start = Clock::now();
    JobScheduler::JobGroupID group = scheduler.BeginGroup(kJobs);
    for (int i = 0; i < kJobs; ++i)
        scheduler.SubmitJob(group, job, reinterpret_cast<void*>(uintptr_t(i)), &results[i]);
    scheduler.WaitForGroup(group);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double RunDirect(JobScheduler::JobFunction job, void** results)
{
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kJobs; ++i)
    {
        JobScheduler::JobFunction volatile call = job;
        results[i] = call(reinterpret_cast<void*>(uintptr_t(i)));
    }
    benchmark::DoNotOptimize(results);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void EmptyJobs(benchmark::State& state)
{
    JobScheduler inlineScheduler(0, 16);
    JobScheduler scheduler(static_cast<int>(state.range(0)), 16);
    std::unique_ptr<void*[]> results(new void*[kJobs]);
    double direct = 0, inlined = 0, pooled = 0;
    for (auto _ : state)
    {
        direct += RunDirect(EmptyJob, results.get());
        inlined += RunGroup(inlineScheduler, EmptyJob, results.get());
        pooled += RunGroup(scheduler, EmptyJob, results.get());
    }
    state.counters["vs_direct"] = pooled / direct;
    state.counters["vs_inline"] = pooled / inlined;
}

void WorkJobs(benchmark::State& state)
{
    JobScheduler inlineScheduler(0, 16);
    JobScheduler scheduler(static_cast<int>(state.range(0)), 16);
    std::unique_ptr<void*[]> results(new void*[kJobs]);
    double inlined = 0, pooled = 0;
    for (auto _ : state)
    {
        inlined += RunGroup(inlineScheduler, WorkJob, results.get());
        pooled += RunGroup(scheduler, WorkJob, results.get());
    }
    state.counters["speedup"] = inlined / pooled;
}

void FrameOfSmallGroups(benchmark::State& state)
{
    const int kGroups = 9, kGroupJobs = 64;
    JobScheduler inlineScheduler(0, 16);
    JobScheduler scheduler(static_cast<int>(state.range(0)), 16);
    void* results[kGroupJobs];
    auto frame = [&](JobScheduler& on) {
        Clock::time_point start = Clock::now();
        for (int g = 0; g < kGroups; ++g)
        {
            JobScheduler::JobGroupID group = on.BeginGroup(kGroupJobs);
            for (int i = 0; i < kGroupJobs; ++i)
                on.SubmitJob(group, WorkJob, reinterpret_cast<void*>(uintptr_t(i)), &results[i]);
            on.WaitForGroup(group);
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double inlined = 0, pooled = 0;
    for (auto _ : state)
    {
        inlined += frame(inlineScheduler);
        pooled += frame(scheduler);
    }
    if (state.range(0) == 4)
        ReportGoal(state, "speedup", inlined / pooled, Goal::AtLeast, 2);
    else
        state.counters["speedup"] = inlined / pooled;
}

void WorkerCounts(benchmark::internal::Benchmark* b)
{
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (int workers = 1; workers < 128; workers *= 2)
    {
        b->Arg(workers);
        if (workers >= cores)
            break;
    }
}
} // namespace

BENCHMARK(EmptyJobs)->Apply(WorkerCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkJobs)->Apply(WorkerCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfSmallGroups)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
