// The invitation list's "users" built from a Graph reply: BM_UsersFromGraphReply times, in one
// run, parsing a 5,000-entry reply's JSON text and building the reply (one user record per entry)
// from the parsed reply, and the build per entry for 500 and 5,000 entries. It prints
// "build_vs_parse" (goal: within 1.5) and "per_entry_ratio" (5,000 against 500, goal: within 1.2):
// a build that copied the list per entry, or searched it, would grow with the list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "platform/smeld/SmeldFacebookService.h"
#include "stand-ins/uikit/JSONSerialization.h"

namespace
{
std::string GraphReply(int entries)
{
    std::string text = "{\"data\":[";
    for (int i = 0; i < entries; ++i)
    {
        const std::string id = "AVm" + std::to_string(1000000 + i * 13);
        text += (i == 0 ? "" : ",") + std::string("{\"id\":\"") + id + "\",\"name\":\"Player " + std::to_string(i) +
                "\",\"picture\":{\"data\":{\"is_silhouette\":false,\"url\":\"https://p.example/" + id + ".png\"}}}";
    }
    return text + "],\"paging\":{\"cursors\":{\"before\":\"a\",\"after\":\"b\"}}}";
}

// Seconds per run of `work`, over enough runs to take at least `minimum` seconds.
template <class Work> double SecondsPerRun(Work work, double minimum)
{
    size_t runs = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do
    {
        work();
        ++runs;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < minimum);
    return elapsed / static_cast<double>(runs);
}

double Parse(const std::string& text)
{
    return SecondsPerRun(
        [&] {
            auto parsed = NSJSONSerialization::JSONObjectWithString(text, nullptr);
            benchmark::DoNotOptimize(parsed);
        },
        IsBenchmarkSmokeRun() ? 0.001 : 0.2);
}

double Build(const std::string& text)
{
    const std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(text, nullptr);
    const NSDictionary& reply = std::any_cast<const NSDictionary&>(*parsed);
    return SecondsPerRun(
        [&] {
            SmeldFacebookService service;
            service.setActionType(kSmeldSocialActionInviteList);
            SmeldReply users = service.responseInviteList(reply);
            benchmark::DoNotOptimize(users);
        },
        IsBenchmarkSmokeRun() ? 0.001 : 0.2);
}

void BM_UsersFromGraphReply(benchmark::State& state)
{
    const std::string large = GraphReply(5000), small = GraphReply(500);
    SmeldFacebookService check;
    check.setActionType(kSmeldSocialActionInviteList);
    const SmeldReply built = check.responseInviteList(
        std::any_cast<const NSDictionary&>(*NSJSONSerialization::JSONObjectWithString(small, nullptr)));
    if (!built || std::any_cast<const NSArray&>(built->at("users")).size() != 500)
    {
        state.SkipWithError("the reply does not hold one user per entry");
        return;
    }
    double parse = 0, build = 0, buildSmall = 0;
    for (auto _ : state)
    {
        parse = Parse(large);
        build = Build(large);
        buildSmall = Build(small);
    }
    state.counters["parse_ms"] = parse * 1e3;
    state.counters["build_ms"] = build * 1e3;
    ReportGoal(state, "build_vs_parse", parse > 0 ? build / parse : 0, Goal::AtMost, 1.5);
    ReportGoal(state, "per_entry_ratio", buildSmall > 0 ? (build / 5000) / (buildSmall / 500) : 0, Goal::AtMost, 1.2);
}
BENCHMARK(BM_UsersFromGraphReply)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
