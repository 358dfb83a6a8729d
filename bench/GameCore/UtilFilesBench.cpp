// Util's digest and pack saving against their input size, and what the pack saving allocates.
//  - MD5Linear: GetMD5Value of N and of 2N bytes, timed in the same iteration; "ratio2x" is the
//    second time over the first (goal: at most 2.2, the digest is linear).
//  - SaveLinear: the stream form of Save writing a pack entry of N and of 2N bytes into the
//    persistent folder, the same way; "ratio2x" as above (goal: at most 2.2).
//  - SaveHeap: Save of a 16-chunk entry after a first Save has made the shared 65,536-byte read
//    buffer. "heapCallsPerChunk" counts the process's heap calls of one Save over its 16 chunk
//    reads minus those of a one-chunk Save (goal: 0, nothing is taken per chunk);
//    "collectedBytesPerSave" counts what one such Save takes from the script runtime's collected
//    heap, where a script array lives, against "collectedBytesPerBuffer", what making one 65,536-byte
//    array takes there ("saveOverBuffer", goal: at most 0.5: the buffer is reused, not made per
//    call or per chunk).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "game/core/Util.h"
#include "game/core/ZipInputStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/File/PlatformFolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/input/Input.h"
#include "stand-ins/brask/Brask.h"

namespace
{
using Clock = std::chrono::steady_clock;
using game::ByteArray;
using game::Util;

constexpr int32_t kChunk = 65536; // the read size of Save's stream form

void SetUpOnce()
{
    static bool started = [] {
        RegisterAllClasses();
        ::Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
        brask_init("BRASK Root Domain");
        KestoEngine::RegisterApplicationScripting();
        RegisterDebugInternalCalls();
        KestoEngine::RegisterInputScripting();
        systeminfo::SetPersistentDataPath(benchfolder::Folder());
        return true;
    }();
    (void)started;
}

ByteArray* Bytes(size_t size)
{
    ByteArray* array = ByteArray::New(size);
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < size; ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        array->Data()[i] = static_cast<uint8_t>(x);
    }
    return array;
}

// A zip pack of one stored entry "entry" holding `size` bytes (stored, so inflating adds nothing
// to what is timed but the copy).
ByteArray* Pack(size_t size)
{
    brask::Ref<ByteArray> data = Bytes(size);
    const std::string path = benchfolder::Path("pack-" + std::to_string(size) + ".zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* source = zip_source_buffer(archive, data->Data(), data->Length(), 0);
    const zip_int64_t index = zip_file_add(archive, "entry", source, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ByteArray* array = ByteArray::New(bytes.size());
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}

// Streams the pack's entry through Save; the seconds it took (opening the pack included).
double SaveEntry(ByteArray* pack)
{
    const auto start = Clock::now();
    brask::Ref<game::ZipInputStream> stream = game::ZipInputStream::New(pack);
    stream->GetNextEntry();
    bool stop = false;
    const bool saved = Util::Save(brask::String::New("entry"), stream.Get(), stop, nullptr);
    stream->Close();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!saved)
        std::abort();
    return seconds;
}

size_t LinearSize()
{
    return IsBenchmarkSmokeRun() ? size_t(1) << 16 : size_t(1) << 23;
}

void MD5Linear(benchmark::State& state)
{
    SetUpOnce();
    brask::Ref<ByteArray> small = Bytes(LinearSize());
    brask::Ref<ByteArray> large = Bytes(2 * LinearSize());
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        const auto a = Clock::now();
        benchmark::DoNotOptimize(Util::GetMD5Value(small.Get()));
        const auto b = Clock::now();
        benchmark::DoNotOptimize(Util::GetMD5Value(large.Get()));
        const auto c = Clock::now();
        smallSeconds += std::chrono::duration<double>(b - a).count();
        largeSeconds += std::chrono::duration<double>(c - b).count();
    }
    state.counters["bytes"] = static_cast<double>(LinearSize());
    ReportGoal(state, "ratio2x", largeSeconds / smallSeconds, Goal::AtMost, 2.2);
}
BENCHMARK(MD5Linear)->Unit(benchmark::kMillisecond);

void SaveLinear(benchmark::State& state)
{
    SetUpOnce();
    brask::Ref<ByteArray> small = Pack(LinearSize());
    brask::Ref<ByteArray> large = Pack(2 * LinearSize());
    SaveEntry(small.Get()); // the shared buffer exists before anything is timed
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        smallSeconds += SaveEntry(small.Get());
        largeSeconds += SaveEntry(large.Get());
    }
    state.counters["bytes"] = static_cast<double>(LinearSize());
    ReportGoal(state, "ratio2x", largeSeconds / smallSeconds, Goal::AtMost, 2.2);
}
BENCHMARK(SaveLinear)->Unit(benchmark::kMillisecond);

void SaveHeap(benchmark::State& state)
{
    SetUpOnce();
    brask::Ref<ByteArray> oneChunk = Pack(kChunk);
    brask::Ref<ByteArray> sixteenChunks = Pack(16 * kChunk);
    SaveEntry(oneChunk.Get());
    long perChunk = 0, collected = 0, runs = 0;
    for (auto _ : state)
    {
        const long a = gProcessHeapCalls.load();
        SaveEntry(oneChunk.Get());
        const long b = gProcessHeapCalls.load();
        const long collectedBefore = CollectedHeapBytes();
        SaveEntry(sixteenChunks.Get());
        collected += CollectedHeapBytes() - collectedBefore;
        const long c = gProcessHeapCalls.load();
        perChunk += (c - b) - (b - a);
        ++runs;
    }
    const long beforeBuffer = CollectedHeapBytes();
    brask::Ref<ByteArray> buffer = ByteArray::New(kChunk);
    benchmark::DoNotOptimize(buffer.Get());
    const double perSave = static_cast<double>(collected) / static_cast<double>(runs);
    const double perBuffer = static_cast<double>(CollectedHeapBytes() - beforeBuffer);
    ReportGoal(state, "heapCallsPerChunk", static_cast<double>(perChunk) / (15.0 * static_cast<double>(runs)),
               Goal::AtMost, 0);
    state.counters["collectedBytesPerSave"] = perSave;
    state.counters["collectedBytesPerBuffer"] = perBuffer;
    // A buffer made per call would take at least one buffer's bytes each Save.
    ReportGoal(state, "saveOverBuffer", perBuffer > 0 ? perSave / perBuffer : 0.0, Goal::AtMost, 0.5);
}
BENCHMARK(SaveHeap)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
