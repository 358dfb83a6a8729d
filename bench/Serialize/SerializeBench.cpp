// Serialized-file reading costs, each against a baseline measured in the same run:
//  - opening a file of 10,000 objects reads only the header and the metadata (bytes counted
//    through the process's read counter, against the file's size);
//  - a 16 MB plain array is read with whole-block DirectRead calls (counted), against memcpy;
//  - 4-byte field reads on the inlined fast path, against the same reads forced through the
//    out-of-line slow path (goal: at least 5 times faster).
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "bench/Support/BenchFolder.h"
#include "bench/Support/GoalCounter.h"
#include "tools/serialize/SerializeTestClasses.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// Gives the running total of bytes this process has taken in through read calls, so a caller
// subtracts two readings to cost the work between them. Reads served from the system's page cache
// count too, which keeps the figure the same for a cold and a warm file. Where the counter can't
// be read the result is 0.
long long ReadCharCounter()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // Extraction splits at white space, so the colon stays part of the key.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

// Builds the file on the first call and hands back the same path afterwards, so the opening
// benchmark and its whole-file baseline read identical bytes. A non-empty path marks the file as
// built.
std::string MakeManyObjectFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    RegisterSerializeTestClasses();
    std::vector<SerializedFileWriter::ObjectData> objects(10000);
    // Path ids run from 1 to 10,000, and each object carries 64 bytes filled with the low byte of
    // its index: object 300 is filled with 44. That makes 640,000 bytes of object data that
    // opening the file should leave unread.
    for (int i = 0; i < 10000; i++)
    {
        objects[i].pathID = i + 1;
        objects[i].classID = ClassID_SerializeTestComponent;
        objects[i].data.assign(64, (UInt8)i);
    }
    path = benchfolder::Path("many.assets");
    SerializedFileWriter::WriteBytesToFile(path, SerializedFileWriter::Build(objects, {}));
    return path;
}

// Counts the source's direct reads and lock calls.
class CountingSource : public CacheReaderBase
{
public:
    // Keeps a reference only, so the wrapped source must outlive this one.
    explicit CountingSource(CacheReaderBase& inner) : m_Inner(inner) {}
    void DirectRead(void* buffer, size_t position, size_t size) override
    {
        directReads++;
        directBytes += size;
        m_Inner.DirectRead(buffer, position, size);
    }
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override
    {
        locks++;
        m_Inner.LockCacheBlock(block, begin, end);
    }
    void UnlockCacheBlock(int block) override { m_Inner.UnlockCacheBlock(block); }
    size_t GetCacheSize() const override { return m_Inner.GetCacheSize(); }
    std::string GetPathName() const override { return m_Inner.GetPathName(); }
    size_t GetFileLength() const override { return m_Inner.GetFileLength(); }
    // Public so that a benchmark can zero them before a pass and read them after it.
    size_t directReads = 0, directBytes = 0, locks = 0;

private:
    CacheReaderBase& m_Inner;
};

void BM_OpenFileOf10000Objects(benchmark::State& state)
{
    std::string path = MakeManyObjectFile();
    long long fileSize = 0;
    {
        // Opened at the end, so the position is the file's size.
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        fileSize = (long long)f.tellg();
    }
    long long bytesRead = 0;
    for (auto _ : state)
    {
        long long before = ReadCharCounter();
        // Made anew in each iteration, so no pass starts from metadata that an earlier one loaded.
        SerializedFile file;
        ResourceImageGroup images;
        bool ok = file.InitializeRead(path, images, kFileCacheBlockSize, 2, 0, 0);
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        // Assigned, not added up: the counters below describe the last iteration's open alone.
        bytesRead = ReadCharCounter() - before;
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = (double)fileSize;
    state.counters["bytes_read_to_open"] = (double)bytesRead;
    state.counters["read_fraction"] = (double)bytesRead / (double)fileSize;
}
BENCHMARK(BM_OpenFileOf10000Objects)->Unit(benchmark::kMicrosecond);

// Baseline: reading the whole file once.
void BM_Baseline_ReadWholeFile(benchmark::State& state)
{
    std::string path = MakeManyObjectFile();
    // Room for 2,097,152 bytes, which the single fread below may fill at most.
    std::vector<char> buffer(2 << 20);
    for (auto _ : state)
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Baseline_ReadWholeFile)->Unit(benchmark::kMicrosecond);

struct BigArray
{
    std::vector<UInt8> bytes;
    template <class TF> void Transfer(TF& transfer) { transfer.Transfer(bytes, "bytes"); }
};

std::vector<UInt8>& SixteenMegabyteStream()
{
    static std::vector<UInt8> stream;
    if (stream.empty())
    {
        // The stream is laid out as the array's serialized form: a 4-byte element count, then
        // 16,777,216 bytes, 16,777,220 in all. The count has to come first because the reader
        // sizes the vector from it.
        const SInt32 count = 16 << 20;
        stream.resize(4 + (size_t)count);
        std::memcpy(stream.data(), &count, 4);
        for (size_t i = 4; i < stream.size(); i++)
            stream[i] = (UInt8)i;
    }
    return stream;
}

void BM_Read16MBArray(benchmark::State& state)
{
    std::vector<UInt8>& stream = SixteenMegabyteStream();
    std::vector<UInt8*> blocks;
    for (size_t i = 0; i < stream.size(); i += kFileCacheBlockSize)
        blocks.push_back(stream.data() + i);
    // The last block pointer must cover a whole block: pad a copy.
    std::vector<UInt8> tail(kFileCacheBlockSize, 0);
    // The 4-byte count pushes the stream past 16 MB, so the last block is only partly filled. With
    // a block size that divides 16 MB, it holds just 4 bytes of the stream; the rest of the copy
    // stays zero.
    size_t lastStart = (blocks.size() - 1) * kFileCacheBlockSize;
    std::memcpy(tail.data(), stream.data() + lastStart, stream.size() - lastStart);
    // The source keeps using these pointers, so tail and blocks must live as long as it does.
    blocks.back() = tail.data();
    MemoryCacherReadBlocks memory(blocks.data(), stream.size(), kFileCacheBlockSize);
    CountingSource source(memory);
    BigArray value;
    for (auto _ : state)
    {
        // Zeroed per iteration, so the reported counts belong to one read of the array however
        // many iterations run.
        source.directReads = source.directBytes = source.locks = 0;
        StreamedBinaryRead<false> read;
        CachedReader& cache = read.Init(0);
        cache.InitRead(source, 0, stream.size());
        value.Transfer(read);
        cache.End();
        benchmark::DoNotOptimize(value.bytes.data());
    }
    state.counters["direct_reads"] = (double)source.directReads;
    // Measured against the array's bytes without the count: 1.0 means that the whole array went
    // through DirectRead.
    state.counters["direct_fraction"] = (double)source.directBytes / (double)(16 << 20);
    state.counters["block_locks"] = (double)source.locks;
    state.SetBytesProcessed((int64_t)state.iterations() * (16 << 20));
}
BENCHMARK(BM_Read16MBArray)->Unit(benchmark::kMillisecond);

void BM_Baseline_Memcpy16MB(benchmark::State& state)
{
    std::vector<UInt8>& stream = SixteenMegabyteStream();
    std::vector<UInt8> out(16 << 20);
    for (auto _ : state)
    {
        // Skips the element count, so exactly the array's 16 MB are copied, as in the read it is
        // compared with.
        std::memcpy(out.data(), stream.data() + 4, out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (16 << 20));
}
BENCHMARK(BM_Baseline_Memcpy16MB)->Unit(benchmark::kMillisecond);

const size_t kIntCount = 1 << 16;
std::vector<UInt8>& IntStream()
{
    // Every byte is 1, so each 4-byte value is 0x01010101 in either byte order. Adding 65,536 of
    // them wraps to 0x01010000, the sum both read paths should return.
    static std::vector<UInt8> stream(kIntCount * 4, 1);
    return stream;
}

// Sums the stream's kIntCount 4-byte values read as fields, on the inlined fast path.
UInt32 SumIntsFastPath(CacheReaderBase& source, size_t size)
{
    StreamedBinaryRead<false> read;
    CachedReader& cache = read.Init(0);
    cache.InitRead(source, 0, size);
    UInt32 sum = 0; // wraps: only a checksum the optimiser must not drop
    for (size_t i = 0; i < kIntCount; i++)
    {
        SInt32 v;
        read.Transfer(v, "v");
        sum += static_cast<UInt32>(v);
    }
    cache.End();
    return sum;
}

// The same reads forced through the cache's out-of-line path.
UInt32 SumIntsSlowPath(CacheReaderBase& source, size_t size)
{
    CachedReader cache;
    cache.InitRead(source, 0, size);
    UInt32 sum = 0;
    for (size_t i = 0; i < kIntCount; i++)
    {
        SInt32 v;
        // Calls the cache directly for each value instead of going through Transfer, so the same 4
        // bytes take the slow route even when they are already in the current block.
        cache.UpdateReadCache(&v, 4);
        sum += static_cast<UInt32>(v);
    }
    cache.End();
    return sum;
}

void BM_ReadInts_FastPath(benchmark::State& state)
{
    std::vector<UInt8>& stream = IntStream();
    UInt8* block = stream.data();
    // The whole stream is one block, so the loop measures field reads without moving between
    // blocks. The source is given the address of the local pointer, which therefore has to outlive
    // it.
    MemoryCacherReadBlocks source(&block, stream.size(), stream.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(SumIntsFastPath(source, stream.size()));
    state.SetItemsProcessed((int64_t)state.iterations() * kIntCount);
}
BENCHMARK(BM_ReadInts_FastPath);

// Baseline: the same reads forced through the out-of-line path.
void BM_Baseline_ReadInts_SlowPath(benchmark::State& state)
{
    std::vector<UInt8>& stream = IntStream();
    UInt8* block = stream.data();
    MemoryCacherReadBlocks source(&block, stream.size(), stream.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(SumIntsSlowPath(source, stream.size()));
    state.SetItemsProcessed((int64_t)state.iterations() * kIntCount);
}
BENCHMARK(BM_Baseline_ReadInts_SlowPath);

// The figures as ratios, both sides timed in the same iteration.
template <class F> double Seconds(F&& f)
{
    // The steady clock can't jump backwards, so the difference is never negative.
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Ratios(benchmark::State& state)
{
    std::vector<UInt8>& ints = IntStream();
    UInt8* block = ints.data();
    MemoryCacherReadBlocks intSource(&block, ints.size(), ints.size());
    double fast = 0, slow = 0;
    for (auto _ : state)
    {
        // Both paths run back to back in each iteration, so a slow spell of the machine tends to
        // weigh on both totals.
        fast += Seconds([&] { benchmark::DoNotOptimize(SumIntsFastPath(intSource, ints.size())); });
        slow += Seconds([&] { benchmark::DoNotOptimize(SumIntsSlowPath(intSource, ints.size())); });
    }
    // Slow time over fast time, so larger is better: totals of 10 ms and 2 ms give 5, which just
    // meets the goal.
    ReportGoal(state, "fast_path_speedup", slow / fast, Goal::AtLeast, 5);
}
// A fixed count makes each total the sum of 50 passes over the 65,536 values.
BENCHMARK(BM_Ratios)->Iterations(50);
} // namespace
