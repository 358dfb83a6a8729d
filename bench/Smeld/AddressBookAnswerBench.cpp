// The option-0 answer of the address book: N current entries against an N-entry cache of which
// half is still in the book, so half the entries are new. BM_OptionZeroPerEntry times N = 20,000
// and N = 2,000 in the same run and prints the time per entry of each ("large_ns", "small_ns"),
// their ratio ("ratio") and the goal ("ratio_goal_max", 2): a cost that grew with the cache per entry (a
// list searched for every entry) would give a ratio near 10.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "platform/smeld/SmeldAddressBookManager.h"

namespace
{
constexpr double kGoal = 2.0;

struct Book
{
    std::vector<std::string> entries, cache;
};

// Phone numbers as the normalization leaves them; the cache holds the first half of the book and
// as many entries no longer in it.
Book MakeBook(size_t count)
{
    Book book;
    for (size_t i = 0; i < count; ++i)
        book.entries.push_back("+82" + std::to_string(10000000 + i * 7));
    for (size_t i = 0; i < count / 2; ++i)
        book.cache.push_back(book.entries[i]);
    for (size_t i = 0; i < count - count / 2; ++i)
        book.cache.push_back("+81" + std::to_string(20000000 + i * 3));
    return book;
}

// Seconds per entry of the answer, over enough rounds to take at least `minimum` seconds.
double SecondsPerEntry(const Book& book, double minimum)
{
    size_t rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do
    {
        SmeldAddressBookManager::Answer answer = SmeldAddressBookManager::answerFor(book.entries, book.cache, 0);
        benchmark::DoNotOptimize(answer);
        ++rounds;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < minimum);
    return elapsed / static_cast<double>(rounds * book.entries.size());
}

void BM_OptionZeroPerEntry(benchmark::State& state)
{
    const Book large = MakeBook(20000), small = MakeBook(2000);
    // The answer's form is checked once: half the book is new.
    const SmeldAddressBookManager::Answer check = SmeldAddressBookManager::answerFor(small.entries, small.cache, 0);
    if (check.text.empty() || check.text.front() != '[')
    {
        state.SkipWithError("the option-0 answer is not an array literal");
        return;
    }
    double largeSeconds = 0, smallSeconds = 0;
    for (auto _ : state)
    {
        largeSeconds = SecondsPerEntry(large, 0.05);
        smallSeconds = SecondsPerEntry(small, 0.05);
    }
    state.counters["large_ns"] = largeSeconds * 1e9;
    state.counters["small_ns"] = smallSeconds * 1e9;
    ReportGoal(state, "ratio", smallSeconds > 0 ? largeSeconds / smallSeconds : 0, Goal::AtMost, kGoal);
}
BENCHMARK(BM_OptionZeroPerEntry)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
