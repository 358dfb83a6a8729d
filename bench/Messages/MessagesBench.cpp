// The message codec's costs, each against a baseline in the same run:
//  - writing a request makes one allocation of exactly its packed size (collected-heap bytes per
//    write against one array of the packed size allocated directly; time against a memcpy);
//  - a tail of 300 records reads within 12 times the time of 30 (the ratio is the counter);
//  - text lookups by a Symbol's hash compare integers only (time against the same lookups keyed
//    by the id strings).
#include <benchmark/benchmark.h>
#include <gc.h>

#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "game/data/Symbol.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

using namespace game;

namespace
{
// Each benchmark calls this first, since a filter may run any of them alone. Google Benchmark also
// re-enters a function while it picks an iteration count, so the call repeats within one process.
void Start()
{
    brask_init("BRASK Root Domain");
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The collector's running total of allocated bytes doesn't fall when memory is reclaimed, so a
// collection during the loop leaves the difference between two readings intact.
void BM_RequestWriteAllocation(benchmark::State& state)
{
    Start();
    CS_Login* login = CS_Login::New();
    brask::GCHandle keep(login);
    login->szModel.SetBytes("iPad4,1");
    // It must come before the first reading of the total, so that anything only the first write
    // allocates is not charged to the loop.
    CNetConverter::ObjectToByteArray(login); // warm up
    const size_t before = GC_get_total_bytes();
    int64_t writes = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CNetConverter::ObjectToByteArray(login));
        ++writes;
    }
    const size_t after = GC_get_total_bytes();
    // Baseline: the collected-heap bytes of one array of the packed size, allocated directly.
    const int arrays = 1000;
    // Measured with the same counter as the writes, so array header and allocator rounding count
    // on both sides. The exact goal is therefore this figure, not kPackedSize.
    const size_t arraysBefore = GC_get_total_bytes();
    for (int i = 0; i < arrays; ++i)
        benchmark::DoNotOptimize(ByteArray::New(CS_Login::kPackedSize));
    const double oneArray = static_cast<double>(GC_get_total_bytes() - arraysBefore) / arrays;
    const double perWrite = writes ? static_cast<double>(after - before) / static_cast<double>(writes) : 0;
    ReportGoal(state, "bytes_per_write", perWrite, Goal::Exactly, oneArray);
    state.counters["one_array_bytes"] = oneArray;

    // Baseline: a copy of the packed size.
    std::vector<uint8_t> from(CS_Login::kPackedSize, 1), to(CS_Login::kPackedSize);
    // Both timed loops run 10,000 times, so the ratio of their totals is also the ratio per
    // operation. They sit outside the state loop and stay out of the benchmark's own reported
    // time.
    const auto a = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    const auto b = std::chrono::steady_clock::now();
    const auto c = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i)
        benchmark::DoNotOptimize(CNetConverter::ObjectToByteArray(login));
    const auto d = std::chrono::steady_clock::now();
    state.counters["time_vs_memcpy"] = Seconds(d - c) / Seconds(b - a);
}
BENCHMARK(BM_RequestWriteAllocation);

// Builds a header followed directly by the records. Bytes not written below stay zero.
std::vector<uint8_t> CardListFrame(int records)
{
    std::vector<uint8_t> frame(static_cast<size_t>(SC_CardList::kPackedSize + records * BasicCard::kPackedSize), 0);
    SC_CardList* m = SC_CardList::New();
    m->card_count = records;
    // Set before Write so the packed header carries the length of the whole frame, records
    // included.
    m->msgBase.size = static_cast<int32_t>(frame.size());
    ByteWriter w(frame.data(), SC_CardList::kPackedSize);
    m->Write(w);
    // Only the first byte of each record is set, to the index modulo 256: record 299 gets 43.
    for (int i = 0; i < records; ++i)
        frame[static_cast<size_t>(SC_CardList::kPackedSize + i * BasicCard::kPackedSize)] = static_cast<uint8_t>(i);
    return frame;
}

// The header is decoded first because its card_count tells the tail reader how many records to
// expect. The returned sum depends on every record read, which keeps the loop from being optimized
// away.
int64_t ReadTail(const std::vector<uint8_t>& frame)
{
    SC_CardList* m = CNetConverter::ByteArrayToObject<SC_CardList>(frame.data(), frame.size(), 0);
    TailReader<BasicCard> tail(frame.data(), SC_CardList::kPackedSize, frame.size(), m->card_count);
    BasicCard card{};
    int64_t sum = 0;
    while (tail.Next(card))
        sum += card.iHandle;
    return sum;
}

// Ten times the records should cost about ten times as much, so a limit of 12 leaves a fifth for
// noise. The header decode is timed in both.
void BM_TailOf300AgainstTailOf30(benchmark::State& state)
{
    Start();
    const std::vector<uint8_t> small = CardListFrame(30), large = CardListFrame(300);
    const int rounds = IsBenchmarkSmokeRun() ? 10 : 2000;
    double ratio = 0;
    for (auto _ : state)
    {
        const auto a = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i)
            benchmark::DoNotOptimize(ReadTail(small));
        const auto b = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i)
            benchmark::DoNotOptimize(ReadTail(large));
        const auto c = std::chrono::steady_clock::now();
        // Overwritten each iteration, so the last one is reported.
        ratio = Seconds(c - b) / Seconds(b - a);
    }
    ReportGoal(state, "time_300_vs_30", ratio, Goal::AtMost, 12);
}
BENCHMARK(BM_TailOf300AgainstTailOf30)->Iterations(5);

void BM_TextLookupBySymbolHash(benchmark::State& state)
{
    Start();
    const int count = IsBenchmarkSmokeRun() ? 50 : 5000;
    using TextTable = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::String>>;
    TextTable* byHash = TextTable::New();
    brask::GCHandle keepTable(byHash);
    std::unordered_map<std::string, std::string> byString;
    // Symbols are kept in a script array because the collector doesn't scan a std::vector's
    // storage.
    auto* symbols = brask::Array<brask::Ref<Symbol>>::New(static_cast<uintptr_t>(count));
    brask::GCHandle keepSymbols(symbols);
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
    {
        // All ids share a 27-character prefix, so comparing two of them walks through it before
        // finding a difference.
        const std::string id = "ui_text_key_of_some_length_" + std::to_string(i);
        ids.push_back(id);
        Symbol* s = Symbol::New(brask::String::New(id));
        (*symbols)[static_cast<uintptr_t>(i)] = s;
        // Stored under get_HashCode but looked up through GetHashCodeSafe, so both must agree for
        // a symbol. Ids with equal hashes would share one entry, the later text winning.
        byHash->set_Item(s->get_HashCode(), brask::String::New("text " + std::to_string(i)));
        byString[id] = "text " + std::to_string(i);
    }
    double ratio = 0;
    for (auto _ : state)
    {
        const auto a = std::chrono::steady_clock::now();
        // The timed part includes fetching the symbol and its hash, while the string side uses
        // ready-made ids and builds no strings.
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(
                byHash->get_Item(SymbolExt::GetHashCodeSafe((*symbols)[static_cast<uintptr_t>(i)])));
        const auto b = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(byString.find(ids[static_cast<size_t>(i)]));
        const auto c = std::chrono::steady_clock::now();
        // Below 1 means the hash lookups were faster.
        ratio = Seconds(b - a) / Seconds(c - b);
    }
    state.counters["hash_lookup_vs_string_lookup"] = ratio;
}
// A fixed count avoids calibration runs, each of which would rebuild both tables.
BENCHMARK(BM_TextLookupBySymbolHash)->Iterations(5);
} // namespace
