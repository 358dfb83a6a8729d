// The stream buffer in its four modes: growth, read-only bounds, ring wrap, blocking of either side
// at the other's published position, streamed blocks through a ring smaller than the block.
#include "Runtime/Threads/ThreadedStreamBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace
{
// The same seed gives the same bytes, so a failing run can be repeated.
std::vector<std::uint8_t> RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = std::uint8_t(rng());
    return v;
}

// Waits (bounded) until a condition holds; the blocking tests use it to know the other thread
// has reached the point of interest.
template <class F> bool WaitUntil(F f)
{
    // At most 5000 checks one millisecond apart, so a stuck thread costs some seconds and then
    // fails the caller's assertion. The condition must be cheap and repeatable, as it is called
    // again for the result.
    for (int i = 0; i < 5000 && !f(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return f();
}
} // namespace

// Traces two growths. The first 4-byte write gets the 8192-byte step; the 10000-byte range exceeds
// both the free space and the step, so the size becomes 8192 + 10000 = 18192. The used size is 4 +
// 10000 = 10004.
TEST(ThreadedStreamBuffer, GrowableGrowsByTheLargerOfRangeAndStep)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    EXPECT_EQ(nullptr, s.GetBuffer());
    s.WriteValueType<std::uint32_t>(0xABCD1234u);
    EXPECT_EQ(8192u, s.GetBufferSize());
    EXPECT_EQ(4u, s.GetCurrentSize());
    std::vector<std::uint8_t> big = RandomBytes(10000, 1);
    std::memcpy(s.GetWriteDataPointer(10000, 1), big.data(), big.size());
    EXPECT_EQ(18192u, s.GetBufferSize());
    EXPECT_EQ(10004u, s.GetCurrentSize());
    // The first word must survive the growth, which may move the buffer; pointers taken before a
    // growing write should not be kept.
    EXPECT_EQ(0xABCD1234u, *reinterpret_cast<std::uint32_t*>(s.GetBuffer()));
    EXPECT_EQ(0, std::memcmp(s.GetBuffer() + 4, big.data(), big.size()));
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(s.GetBuffer()) % 16);

    // Resetting drops the contents but keeps the memory: the writer may again go up to 18192, so
    // the next write does not grow the buffer.
    s.ResetGrowable();
    EXPECT_EQ(0u, s.GetCurrentSize());
    EXPECT_EQ(18192u, s.GetWriterState().m_End);
    s.WriteValueType<double>(2.5);
    EXPECT_EQ(18192u, s.GetBufferSize());

    s.Destroy();
    EXPECT_EQ(ThreadedStreamBuffer::kModeReadOnly, s.GetMode());
    EXPECT_EQ(nullptr, s.GetBuffer());
    EXPECT_EQ(0u, s.GetCurrentSize());
}

TEST(ThreadedStreamBuffer, ReadOnlyReadsCallerBytesAndRefusesToPassTheEnd)
{
    const std::uint32_t words[3] = {7, 8, 9};
    ThreadedStreamBuffer s;
    s.CreateReadOnly(words, sizeof(words));
    EXPECT_EQ(12u, s.GetCurrentSize());
    EXPECT_EQ(7u, s.ReadValueType<std::uint32_t>());
    EXPECT_EQ(8u, s.ReadValueType<std::uint32_t>());
    // The refused request leaves the position where it was, which is why the next 4-byte read
    // still returns 9.
    EXPECT_EQ(nullptr, s.GetReadDataPointer(8, 4)); // only 4 bytes are left
    EXPECT_EQ(9u, s.ReadValueType<std::uint32_t>());
    s.Destroy();
    EXPECT_EQ(7u, words[0]); // caller bytes are not freed or changed
}

// The caller's block holds the reader's state at 0, the writer's state at 20 and the data from 40
// on, so 104 bytes leave a 64-byte buffer.
TEST(ThreadedStreamBuffer, ExternalModeKeepsItsStateInCallerMemory)
{
    alignas(16) std::uint8_t memory[40 + 64] = {};
    // Garbage in the state area shows that CreateFromMemory sets the states itself and does not
    // count on zeroed memory.
    std::memset(memory, 0xEE, 40);
    ThreadedStreamBuffer s;
    s.CreateFromMemory(ThreadedStreamBuffer::kModeExternal, sizeof(memory), memory);
    EXPECT_EQ(64u, s.GetBufferSize());
    EXPECT_EQ(memory + 40, s.GetBuffer());
    const ThreadedStreamBuffer::BufferState* writer = reinterpret_cast<ThreadedStreamBuffer::BufferState*>(memory + 20);
    EXPECT_EQ(64u, writer->m_End);
    EXPECT_EQ(0u, reinterpret_cast<ThreadedStreamBuffer::BufferState*>(memory)->m_Pos);
    s.WriteValueType<std::uint64_t>(0x1122334455667788ull);
    s.WriteSubmitData();
    EXPECT_EQ(8u, writer->m_CommittedPos);
    EXPECT_EQ(0x1122334455667788ull, s.ReadValueType<std::uint64_t>());
    // The position is 8, and 8 + 60 = 68 exceeds the 64 bytes. Memory owned by the caller cannot
    // grow, so the result is null.
    EXPECT_EQ(nullptr, s.GetWriteDataPointer(60, 4)); // past the caller's memory
}

TEST(ThreadedStreamBuffer, RingWrapRestartsAtZeroAndCountsTheLap)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeThreaded, 64);
    std::uint8_t* first = static_cast<std::uint8_t*>(s.GetWriteDataPointer(40, 4));
    EXPECT_EQ(s.GetBuffer(), first);
    s.WriteSubmitData();
    EXPECT_NE(nullptr, s.GetReadDataPointer(40, 4));
    // The release has to come before the second write. Both sides run on this one thread, so a
    // writer waiting for bytes 0 to 40 would never be woken.
    s.ReadReleaseData();

    std::uint8_t* second = static_cast<std::uint8_t*>(s.GetWriteDataPointer(40, 4));
    EXPECT_EQ(s.GetBuffer(), second); // 40..80 passes the end: restarted at 0
    EXPECT_EQ(1u, s.GetWriterState().m_Wraps);
    EXPECT_EQ(40u, s.GetWriterState().m_Pos);
    EXPECT_EQ(40u, s.GetWriterState().m_End); // up to the reader's released position
    second[0] = 0x5A;
    s.WriteSubmitData();
    EXPECT_EQ(1u, s.GetWriterState().m_CommittedWraps);

    const std::uint8_t* read = static_cast<const std::uint8_t*>(s.GetReadDataPointer(40, 4));
    EXPECT_EQ(s.GetBuffer(), read);
    EXPECT_EQ(0x5A, read[0]);
    EXPECT_EQ(1u, s.GetReaderState().m_Wraps);
    // A request larger than the whole ring returns null at once, since no amount of releasing
    // could satisfy it.
    EXPECT_EQ(nullptr, s.GetWriteDataPointer(65, 1)); // can never fit the ring
}

TEST(ThreadedStreamBuffer, WriterOneLapAheadBlocksAtTheReadersReleasedPosition)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeThreaded, 64);
    std::memset(s.GetWriteDataPointer(40, 4), 1, 40);
    s.WriteSubmitData();

    std::atomic<bool> started{false}, done{false};
    std::thread writer([&] {
        started = true;
        std::memset(s.GetWriteDataPointer(40, 4), 2, 40); // wraps, needs bytes 0..40 released
        s.WriteSubmitData();
        done = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
    // Gives the writer time to reach its wait. The flag cannot become true before the release
    // below, so a slow machine does not make this check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done.load()); // still waiting for the reader

    // Reading alone does not free the bytes: they still hold 1 from end to end, and the writer
    // goes on only after ReadReleaseData.
    const std::uint8_t* a = static_cast<const std::uint8_t*>(s.GetReadDataPointer(40, 4));
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(1, a[39]);
    s.ReadReleaseData();
    writer.join();
    EXPECT_TRUE(done.load());
    EXPECT_GT(s.GetWriterWaitSeconds(), 0.0);
    const std::uint8_t* b = static_cast<const std::uint8_t*>(s.GetReadDataPointer(40, 4));
    EXPECT_EQ(2, b[0]);
    EXPECT_EQ(2, b[39]);
}

TEST(ThreadedStreamBuffer, ReaderOnTheWritersLapBlocksAtItsPublishedPosition)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeThreaded, 256);
    s.WriteValueType<std::uint32_t>(11);
    s.WriteSubmitData();
    s.WriteValueType<std::uint32_t>(22); // written, not yet published

    std::atomic<int> stage{0};
    // A plain variable, written by the reader thread and looked at only after the join.
    std::uint32_t second = 0;
    std::thread reader([&] {
        EXPECT_EQ(11u, s.ReadValueType<std::uint32_t>());
        stage = 1;
        // Blocks here: 22 is already in the ring, but the writer's published position still ends
        // after 11.
        second = s.ReadValueType<std::uint32_t>();
        s.ReadReleaseData();
        stage = 2;
    });
    ASSERT_TRUE(WaitUntil([&] { return stage.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(1, stage.load());
    s.WriteSubmitData();
    reader.join();
    EXPECT_EQ(22u, second);
    EXPECT_GT(s.GetReaderWaitSeconds(), 0.0);
}

// Each block is far larger than its ring, so writer and reader must run at the same time. Both
// pass the same alignment and chunk size, because the padding and the markers between chunks
// depend on them.
TEST(ThreadedStreamBuffer, StreamedBlocksPassThroughASmallerRing)
{
    const std::vector<std::uint8_t> first = RandomBytes(300000, 2), second = RandomBytes(123457, 3);
    struct Case
    {
        std::uint32_t ring, alignment, chunk;
    } cases[] = {{4096, 16, 1000}, {1024, 4, 500}, {8192, 1, 333}};
    for (const Case& c : cases)
    {
        ThreadedStreamBuffer s;
        s.Create(ThreadedStreamBuffer::kModeThreaded, c.ring);
        std::thread writer([&] {
            s.WriteStreamingData(first.data(), (std::uint32_t)first.size(), c.alignment, c.chunk);
            s.WriteStreamingData(second.data(), (std::uint32_t)second.size(), c.alignment, c.chunk);
            s.WriteValueType<std::uint32_t>(0xC0FFEEu);
            s.WriteSubmitData();
        });
        // A null destination discards the block but still walks its whole layout; otherwise the
        // second block would be read from the wrong place.
        s.ReadStreamingData(nullptr, (std::uint32_t)first.size(), c.alignment, c.chunk); // skipped
        std::vector<std::uint8_t> got(second.size());
        s.ReadStreamingData(got.data(), (std::uint32_t)got.size(), c.alignment, c.chunk);
        // The value after the blocks shows that the reader stopped exactly where the writer did.
        EXPECT_EQ(0xC0FFEEu, s.ReadValueType<std::uint32_t>());
        s.ReadReleaseData();
        writer.join();
        EXPECT_EQ(second, got) << c.ring << " " << c.alignment << " " << c.chunk;
    }
}

// Traces the layout: the byte at 0, the length at 4, bytes 1 to 6 at 8 with padding to 16, a
// marker at 16, bytes 7 to 10 at the next multiple of 8, which is 24, padding to 32, and the last
// marker at 32, which gives 36 in total.
TEST(ThreadedStreamBuffer, StreamedBlockLayout)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    s.WriteValueType<std::uint8_t>(0xAA);
    const std::uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.WriteStreamingData(data, 10, 8, 6);
    const std::uint8_t* b = s.GetBuffer();
    auto word = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    EXPECT_EQ(10u, word(4)); // length at the next multiple of 4
    EXPECT_EQ(1, b[8]);      // chunk 1 at a multiple of 8, padded to 8
    EXPECT_EQ(0, b[14]);
    EXPECT_EQ(1234u, word(16)); // marker
    EXPECT_EQ(7, b[24]);        // chunk 2 (4 bytes) padded to 8
    EXPECT_EQ(1234u, word(32));
    EXPECT_EQ(36u, s.GetCurrentSize());
}

// Many values of mixed sizes through a tiny ring: a lost wake-up would hang, a wrong wrap would
// scramble the sequence.
TEST(ThreadedStreamBuffer, TwoThreadsKeepTheSequenceThroughManyWraps)
{
    ThreadedStreamBuffer s;
    s.Create(ThreadedStreamBuffer::kModeThreaded, 128);
    const int kCount = 30000;
    std::thread writer([&] {
        // The writer publishes every seven values and the reader releases every five, so the two
        // drift against each other. At most 40 bytes are unpublished and 28 unreleased, which fit
        // together in the 128-byte ring.
        for (int i = 0; i < kCount; ++i)
        {
            if (i % 3 == 0)
                s.WriteValueType<std::uint64_t>(std::uint64_t(i) * 3);
            else
                s.WriteValueType<std::uint32_t>(std::uint32_t(i));
            if (i % 7 == 0)
                s.WriteSubmitData();
        }
        // The last submit inside the loop is at 29995. Without this one, 29996 to 29999 would stay
        // unpublished and the reader would wait forever.
        s.WriteSubmitData();
    });
    int errors = 0;
    for (int i = 0; i < kCount; ++i)
    {
        if (i % 3 == 0)
            errors += s.ReadValueType<std::uint64_t>() != std::uint64_t(i) * 3;
        else
            errors += s.ReadValueType<std::uint32_t>() != std::uint32_t(i);
        if (i % 5 == 0)
            s.ReadReleaseData();
    }
    s.ReadReleaseData();
    writer.join();
    EXPECT_EQ(0, errors);
    // 10000 values of 8 bytes and 20000 of 4 make 160000 bytes, about 1250 laps of the ring. Both
    // sides must have counted the same number.
    EXPECT_GT(s.GetWriterState().m_Wraps, 100u);
    EXPECT_EQ(s.GetWriterState().m_Wraps, s.GetReaderState().m_Wraps);
}
