// The message table answers "does this class handle this message" with one bit test; the
// baseline is the name look-up the table replaces. Copying a constant name allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Containers/ConstantString.h"
#include "Runtime/Containers/ConstantStringManager.h"
#include "bench/Support/GoalCounter.h"

namespace
{
// Empty on purpose of the measurement: the benchmarks only ask whether a callback is registered
// and never send a message, so this body is never part of a timed loop.
void Callback(void*, int, MessageData&) {}

struct Table
{
    MessageHandler handler;
    Table()
    {
        // Runs before kBecameVisible.messageID is read in the loop below.
        handler.InitializeMessageIdentifiers();
        MessageForwarders forwarders(kLargestClassIDPlusOne);
        // Every third class ID handles the message, so the probes mix hits and misses. Of the IDs
        // in kClasses, those divisible by 3 are 33, 54, 108, 114, 120, 135, 198 and 222.
        for (int classID = 0; classID < kLargestClassIDPlusOne; classID += 3)
            forwarders[classID].RegisterMessageCallback(kBecameVisible.messageID, Callback, 0);
        // 114 is also a multiple of 3, so this class gets both kinds of registration.
        forwarders[114].RegisterAllMessagesCallback(Callback, nullptr);
        handler.Initialize(forwarders);
    }
};
// The table is built on the first call and then shared by the benchmarks. Each fetches it before
// its timing loop, so the build is not measured.
Table& GetTable()
{
    static Table table;
    return table;
}

// Twenty classes of one game object, probed for one message.
const int kClasses[] = {1, 4, 20, 23, 33, 54, 56, 64, 65, 82, 95, 108, 114, 120, 135, 136, 198, 199, 212, 222};

void BM_MessageHandlerProbe(benchmark::State& state)
{
    const MessageHandler& handler = GetTable().handler;
    const int message = kBecameVisible.messageID;
    for (auto _ : state)
    {
        int handled = 0;
        for (int classID : kClasses)
            handled += handler.HasMessageCallback(classID, message);
        benchmark::DoNotOptimize(handled);
    }
}
BENCHMARK(BM_MessageHandlerProbe);

// Baseline: finding the message by its name, once per class.
void BM_MessageNameLookup(benchmark::State& state)
{
    const MessageHandler& handler = GetTable().handler;
    const std::string name = "OnBecameVisible";
    for (auto _ : state)
    {
        int found = 0;
        // The look-up does not depend on the class; it is repeated per class so that one iteration
        // does twenty look-ups against the twenty probes above.
        for (int classID : kClasses)
            found += handler.MessageNameToIndex(name) + classID;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MessageNameLookup);

// Both loops timed in the same run; "lookup_over_probe" must stay at 20 or more.
void BM_ProbeVersusNameLookupRatio(benchmark::State& state)
{
    const MessageHandler& handler = GetTable().handler;
    const int message = kBecameVisible.messageID;
    const std::string name = "OnBecameVisible";
    // 2000 rounds over 20 classes make 40,000 calls between two clock reads, which keeps the cost
    // of reading the clock negligible.
    const int rounds = 2000;
    double probeNs = 0, lookupNs = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        int handled = 0;
        for (int r = 0; r < rounds; ++r)
            for (int classID : kClasses)
            {
                // Hides the class ID from the optimizer, so the probe cannot be worked out ahead
                // or moved out of the loop. The look-up loop does the same to carry equal
                // overhead.
                benchmark::DoNotOptimize(classID);
                handled += handler.HasMessageCallback(classID, message);
            }
        benchmark::DoNotOptimize(handled);
        auto middle = std::chrono::steady_clock::now();
        int found = 0;
        for (int r = 0; r < rounds; ++r)
            for (int classID : kClasses)
            {
                benchmark::DoNotOptimize(classID);
                found += handler.MessageNameToIndex(name);
            }
        benchmark::DoNotOptimize(found);
        auto end = std::chrono::steady_clock::now();
        probeNs += std::chrono::duration<double, std::nano>(middle - start).count();
        lookupNs += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    // A ratio of totals over all iterations: 1 ms of probes against 25 ms of look-ups gives 25,
    // which meets the goal.
    ReportGoal(state, "lookup_over_probe", lookupNs / probeNs, Goal::AtLeast, 20);
}
BENCHMARK(BM_ProbeVersusNameLookupRatio);

void BM_ConstantNameCopy(benchmark::State& state)
{
    ConstantStringManager::StaticInitialize();
    ConstantString name("TextMesh", kMemString);
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemString);
    // Read after name is built, so only allocations from the copies can raise the count.
    const uint32_t before = allocator->GetNumberOfAllocations();
    for (auto _ : state)
    {
        ConstantString copy(name);
        benchmark::DoNotOptimize(copy.GetWord());
    }
    ReportGoal(state, "allocations", double(allocator->GetNumberOfAllocations() - before), Goal::AtMost, 0);
    // The destructor of name runs only at the closing brace, after StaticCleanup, so its string is
    // released here first.
    name.cleanup();
    ConstantStringManager::StaticCleanup();
}
BENCHMARK(BM_ConstantNameCopy);
} // namespace
