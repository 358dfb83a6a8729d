// Script field serialization: reading cost against plain copies, and what a cached queue costs.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc.h>

#include "Runtime/Mono/MonoScriptCache.h"
#include "bench/Support/GoalCounter.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldTestClasses.h"

using namespace FieldTest;

namespace
{
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading an int[1,000,000] field (into an array of the same length, so it is reused) against a
// memcpy of the same 4 MB. The ratio memcpy / read should be 0.5 or better.
void BM_ReadIntArrayVsMemcpy(benchmark::State& state)
{
    SetUpFieldTests();
    const int kCount = 1000000;
    OwnCache cache(BigInts::StaticClass());
    BigInts* source = static_cast<BigInts*>(brask_object_new(BigInts::StaticClass()));
    source->values = Array<int32_t>::New(kCount);
    for (int i = 0; i < kCount; ++i)
        source->values->Data()[i] = i;
    const std::vector<uint8_t> image = WriteFields(source, BigInts::StaticClass(), &cache.cache);
    BigInts* target = static_cast<BigInts*>(brask_object_new(BigInts::StaticClass()));
    target->values = Array<int32_t>::New(kCount);
    std::vector<int32_t> copy(kCount);

    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.assign(image.begin(), image.end());
    ReadFields(target, BigInts::StaticClass(), image, &cache.cache); // builds the queues

    double bestRead = 1e9, bestCopy = 1e9;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        MemoryCacheReader memory(bytes);
        StreamedBinaryRead<false> read;
        CachedReader& reader = read.Init(0);
        reader.InitRead(memory, 0, bytes.size());
        TransferScriptingObject(read, reinterpret_cast<ScriptingObject*>(target),
                                reinterpret_cast<ScriptingClass*>(BigInts::StaticClass()), &cache.cache);
        reader.End();
        bestRead = std::min(bestRead, Seconds(t0));
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), image.data() + 4, (size_t)kCount * 4);
        benchmark::DoNotOptimize(copy.data());
        bestCopy = std::min(bestCopy, Seconds(t1));
    }
    state.counters["read_ms"] = bestRead * 1e3;
    state.counters["memcpy_ms"] = bestCopy * 1e3;
    state.counters["memcpy_over_read"] = bestCopy / bestRead;
}
BENCHMARK(BM_ReadIntArrayVsMemcpy)->Iterations(30);

// The second transfer of a class runs its cached queue: no field is listed again.
void BM_SecondTransferMakesNoReflectionCalls(benchmark::State& state)
{
    SetUpFieldTests();
    OwnCache cache(Wide::StaticClass());
    Wide* object = static_cast<Wide*>(brask_object_new(Wide::StaticClass()));
    object->s0 = String::New("text");
    WriteFields(object, Wide::StaticClass(), &cache.cache);
    const uint64_t before = GetSerializationReflectionCallCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFields(object, Wide::StaticClass(), &cache.cache));
    ReportGoal(state, "reflection_calls_after_first", (double)(GetSerializationReflectionCallCount() - before),
               Goal::AtMost, 0);
}
BENCHMARK(BM_SecondTransferMakesNoReflectionCalls)->Iterations(1000);

// Reading 10,000 objects of a 30-field class: the collected heap grows only by the strings the
// fields hold (the int array keeps its length and is reused). Baseline: making the same strings.
void BM_Read10kObjectsOf30Fields(benchmark::State& state)
{
    SetUpFieldTests();
    const int kObjects = 10000;
    OwnCache cache(Wide::StaticClass());
    Wide* source = static_cast<Wide*>(brask_object_new(Wide::StaticClass()));
    source->i3 = 3;
    source->f5 = 5.5f;
    source->v2 = {1, 2, 3};
    source->s0 = String::New("a string of some length");
    source->a0 = Array<int32_t>::New(3);
    const std::vector<uint8_t> image = WriteFields(source, Wide::StaticClass(), &cache.cache);
    // Held in a script array (scanned by the collector), not in native memory.
    Array<Ref<Wide>>* targets = Array<Ref<Wide>>::New(kObjects);
    for (int i = 0; i < kObjects; ++i)
    {
        Wide* w = static_cast<Wide*>(brask_object_new(Wide::StaticClass()));
        w->a0 = Array<int32_t>::New(3);
        targets->Data()[i] = w;
    }
    GC_disable();
    double readBytes = 0, stringBytes = 0, seconds = 0;
    for (auto _ : state)
    {
        size_t start = GC_get_total_bytes();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kObjects; ++i)
            ReadFields(targets->Data()[i].Get(), Wide::StaticClass(), image, &cache.cache);
        seconds = Seconds(t0);
        readBytes = (double)(GC_get_total_bytes() - start);
        start = GC_get_total_bytes();
        for (int i = 0; i < kObjects; ++i)
            benchmark::DoNotOptimize(String::New("a string of some length"));
        stringBytes = (double)(GC_get_total_bytes() - start);
    }
    GC_enable();
    benchmark::DoNotOptimize(targets);
    state.counters["ms_per_10k"] = seconds * 1e3;
    state.counters["heap_bytes_per_object"] = readBytes / kObjects;
    state.counters["heap_over_strings_only"] = readBytes / stringBytes;
}
BENCHMARK(BM_Read10kObjectsOf30Fields)->Iterations(3);
} // namespace
