// The notice image cache's costs: a lookup of a URL that is no notice image against its two text
// tests alone (goal: within 2x), and serving a stored 64 KiB image against reading its file
// (goal: within 1.5x). Each ratio prints beside its goal, with goal_met.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "platform/services/QelPellow/PellowURLCache.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
using Clock = std::chrono::steady_clock;

template <typename F> double Seconds(int rounds, F&& work)
{
    const auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void SetUpCache()
{
    uikit::ResetShell(uikit::DeviceProfile());
    // The program's own folder, removed when it exits: two runs at once never share a home.
    const std::string home = benchfolder::Path("home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    uikit::SetHomeDirectory(home);
    PellowURLCache::activate();
}

void BM_LookupOfNoImageAgainstItsTextTests(benchmark::State& state)
{
    SetUpCache();
    PellowURLCache& cache = *PellowURLCache::shared();
    const NSMutableURLRequest page(NSURL::URLWithString("https://notice.test/pages/event/index.html?id=12"));
    const std::string url = page.URL()->absoluteString();
    const int rounds = IsBenchmarkSmokeRun() ? 100 : 200000;
    double lookup = 0, tests = 0;
    for (auto _ : state)
    {
        lookup = Seconds(rounds, [&] { benchmark::DoNotOptimize(cache.cachedResponseForRequest(page)); });
        tests = Seconds(rounds, [&] {
            benchmark::DoNotOptimize(url.rfind("file://", 0) == 0 || url.rfind("data:", 0) == 0);
            benchmark::DoNotOptimize(PellowURLCache::isNoticeImage(url));
        });
    }
    const double ratio = tests > 0 ? lookup / tests : 0;
    ReportGoal(state, "lookup_over_text_tests", ratio, Goal::AtMost, 2.0);
    state.counters["lookup_ns"] = lookup * 1e9 / rounds;
    state.counters["tests_ns"] = tests * 1e9 / rounds;
}
BENCHMARK(BM_LookupOfNoImageAgainstItsTextTests)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoredImageAgainstReadingItsFile(benchmark::State& state)
{
    SetUpCache();
    PellowURLCache& cache = *PellowURLCache::shared();
    const NSMutableURLRequest image(NSURL::URLWithString("https://notice.test/img/pellow_banner.png"));
    cache.storeCachedResponse(NSCachedURLResponse{nullptr, std::vector<uint8_t>(64 * 1024, 0x5a)}, image);
    const std::string path = *PellowURLCache::storagePathForRequest(image);
    const int rounds = IsBenchmarkSmokeRun() ? 20 : 5000;
    double served = 0, read = 0;
    for (auto _ : state)
    {
        served = Seconds(rounds, [&] { benchmark::DoNotOptimize(cache.cachedResponseForRequest(image)); });
        read = Seconds(rounds, [&] { benchmark::DoNotOptimize(uikit::ReadWholeFile(path)); });
    }
    const double ratio = read > 0 ? served / read : 0;
    ReportGoal(state, "served_over_file_read", ratio, Goal::AtMost, 1.5);
}
BENCHMARK(BM_StoredImageAgainstReadingItsFile)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
