/*
 * Exercises the heap allocators from the bottom up: low-level blocks, pools and huge blocks, then
 * the default allocator with its header and page tree, the new/delete allocator, and the pooled
 * heap. The allocator and tree tests build an object of their own, so exact byte, node and pool
 * counts can be expected. They typically allocate, write a pattern, resize or free in a chosen
 * order, and compare both the contents and the books. Where a message is expected, the console is
 * captured or the log handler is replaced for that stretch.
 */
#include "Runtime/Allocator/AllocationHeader.h"
#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/KestoDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"

#include "tests/Runtime/Allocator/AllocatorTestSupport.h"
#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace
{
typedef KestoDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef DynamicHeapAllocator<LowLevelAllocator> DynamicHeap;

// Reads the 32-bit word that ends right at the user pointer, where the default allocator's header
// is expected. memcpy takes the bytes without viewing raw memory as a uint32_t object.
uint32_t HeaderWord(const void* p)
{
    uint32_t w;
    std::memcpy(&w, static_cast<const char*>(p) - 4, 4);
    return w;
}
} // namespace

TEST(LowLevelAllocate, PrefixHoldsSizeAndCAllocateZeroes)
{
    void* p = MemoryManager::LowLevelAllocate(100);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(MemoryManager::LowLevelGetSize(p), 100u);
    p = MemoryManager::LowLevelReallocate(p, 5000);
    EXPECT_EQ(MemoryManager::LowLevelGetSize(p), 5000u);
    MemoryManager::LowLevelFree(p);
    MemoryManager::LowLevelFree(nullptr);

    unsigned char* z = static_cast<unsigned char*>(MemoryManager::LowLevelCAllocate(10, 30));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(MemoryManager::LowLevelGetSize(z), 300u);
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(z[i], 0);
    MemoryManager::LowLevelFree(z);
    EXPECT_EQ(MemoryManager::LowLevelCAllocate(SIZE_MAX / 2, 4), nullptr);
    // The request itself fits size_t, but nine or more bytes of prefix and padding would wrap it:
    // SIZE_MAX - 8 plus 16 is 7. The expected answer is null, not a tiny block.
    EXPECT_EQ(MemoryManager::LowLevelAllocate(SIZE_MAX - 8), nullptr);
}

// Pools of a megabyte lie two to a 2 MB chunk aligned on its size; a pool given back is handed
// out again, and a chunk freed whole is kept or unmapped without touching its neighbours. Other
// sizes come from the ordinary low-level blocks.
TEST(LowLevelAllocatePool, MegabytePoolsFillAlignedChunksAndAreHandedOutAgain)
{
    const size_t kPool = 1024 * 1024;
    std::vector<unsigned char*> pools;
    for (int i = 0; i < 5; i++)
    {
        auto* pool = static_cast<unsigned char*>(MemoryManager::LowLevelAllocatePool(kPool));
        ASSERT_NE(pool, nullptr);
        EXPECT_TRUE(IsAligned(pool, kPool));
        // Each pool is filled with its own number, 1 to 5. As pools are aligned on their size, two
        // that overlapped would be the same one, and the later fill would replace the earlier
        // number.
        std::memset(pool, i + 1, kPool);
        pools.push_back(pool);
    }
    // Each kept what was written to it: no two overlap.
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(pools[i][0] == i + 1 && pools[i][kPool - 1] == i + 1) << i;
    // Freed in turns, whole chunks among them, then made again.
    for (int i : {1, 0, 3})
        MemoryManager::LowLevelFreePool(pools[i], kPool);
    for (int i : {0, 1, 3})
    {
        pools[i] = static_cast<unsigned char*>(MemoryManager::LowLevelAllocatePool(kPool));
        ASSERT_NE(pools[i], nullptr);
        std::memset(pools[i], 0x40 + i, kPool);
    }
    for (int i = 0; i < 5; i++)
    {
        // Pools 2 and 4 were held throughout and must still show 3 and 5; the remade ones show
        // 0x40, 0x41 and 0x43. The two ranges do not meet, which tells a damaged neighbour from a
        // refilled pool.
        const int expected = i == 2 || i == 4 ? i + 1 : 0x40 + i;
        ASSERT_TRUE(pools[i][0] == expected && pools[i][kPool - 1] == expected) << i;
    }
    for (unsigned char* pool : pools)
        MemoryManager::LowLevelFreePool(pool, kPool);
    MemoryManager::LowLevelFreePool(nullptr, kPool);

    void* half = MemoryManager::LowLevelAllocatePool(kPool / 2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(MemoryManager::LowLevelGetSize(half), kPool / 2);
    MemoryManager::LowLevelFreePool(half, kPool / 2);
}

// Threads taking and giving back pools at once get pools of their own.
TEST(LowLevelAllocatePool, ThreadsTakingPoolsAtOnceGetTheirOwn)
{
    const size_t kPool = 1024 * 1024;
    // Counts both shared pools and failed allocations. The workers report through this atomic and
    // the test asserts after the join, because a return inside the lambda ends the worker and not
    // the test.
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([t, &overlaps] {
            for (int round = 0; round < 50; round++)
            {
                auto* pool = static_cast<unsigned char*>(MemoryManager::LowLevelAllocatePool(kPool));
                if (pool == nullptr)
                {
                    ++overlaps;
                    return;
                }
                pool[0] = static_cast<unsigned char>(t);
                pool[kPool - 1] = static_cast<unsigned char>(t);
                // Giving up the time slice between writing and checking lets another thread run
                // while this pool is held; had it been given the same pool, its own t would stand
                // in the first or last byte.
                std::this_thread::yield();
                if (pool[0] != t || pool[kPool - 1] != t)
                    ++overlaps;
                MemoryManager::LowLevelFreePool(pool, kPool);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(LowLevelAllocateHugeBlock, BlocksAreWritableToTheirEnd)
{
    // Exactly 2 MB, one byte more, and 5 MB. In the second case the last byte, at offset 2097152,
    // lies just past the first 2 MB, so a size rounded down would leave it outside the block.
    for (size_t size : {size_t(2) << 20, (size_t(2) << 20) + 1, size_t(5) << 20})
    {
        auto* block = static_cast<unsigned char*>(MemoryManager::LowLevelAllocateHugeBlock(size));
        ASSERT_NE(block, nullptr) << size;
#if !KESTO_SANITIZE
        EXPECT_TRUE(IsAligned(block, size_t(2) << 20)) << size;
#endif
        block[0] = 1;
        block[size - 1] = 2;
        EXPECT_EQ(block[0] + block[size - 1], 3);
        MemoryManager::LowLevelFreeHugeBlock(block, size);
    }
    EXPECT_EQ(MemoryManager::LowLevelAllocateHugeBlock(0), nullptr);
    EXPECT_EQ(MemoryManager::LowLevelAllocateHugeBlock(SIZE_MAX - 8), nullptr);
    MemoryManager::LowLevelFreeHugeBlock(nullptr, 1);
}

TEST(KestoDefaultAllocator, HeaderCountersAndPageTree)
{
    DefaultAllocator alloc("test");
    void* p = alloc.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    // size + align - 1 + 4 bytes from below, user pointer after the header and padding.
    EXPECT_EQ(MemoryManager::LowLevelGetSize(AllocationHeader::GetBlock(p)), 119u);
    // The header word is twice the size, 100 * 2 = 200, and the test accepts either value for the
    // low bit.
    EXPECT_TRUE(HeaderWord(p) == 200u || HeaderWord(p) == 201u);
    EXPECT_EQ(alloc.GetPtrSize(p), 100u);
    EXPECT_EQ(alloc.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(alloc.GetReservedSizeTotal(), 119u);
    EXPECT_EQ(alloc.GetNumberOfAllocations(), 1u);
    // Header overhead plus the four page-tree nodes of the first pointer.
    EXPECT_EQ(alloc.GetBookkeepingMemorySize(), 19u + 1032 + 1032 + 264 + 136);
    EXPECT_TRUE(alloc.Contains(p));
    // Contains answers for the start of a block and not for its inside. p + 16 is still within the
    // 100 bytes; p + 4 would round down to p itself if the low four bits were dropped, so it is
    // tried separately.
    EXPECT_FALSE(alloc.Contains(static_cast<char*>(p) + 16));
    EXPECT_FALSE(alloc.Contains(static_cast<char*>(p) + 4));

    // Freeing takes the 19 bytes of header overhead and the 136-byte node off the books, while the
    // peak keeps its highest value of 100.
    alloc.Deallocate(p);
    EXPECT_FALSE(alloc.Contains(p));
    EXPECT_EQ(alloc.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(alloc.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(alloc.GetPeakAllocatedMemorySize(), 100u);
    // The empty leaf is freed; the upper levels stay.
    EXPECT_EQ(alloc.GetBookkeepingMemorySize(), 1032u + 1032 + 264);
    alloc.Deallocate(nullptr);
}

TEST(KestoDefaultAllocator, AlignmentsAndReallocKeepContents)
{
    DefaultAllocator alloc("test");
    std::mt19937 rng(7);
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (int align : {16, 32, 64, 128})
    {
        for (int i = 0; i < 20; i++)
        {
            const size_t size = 1 + rng() % 5000;
            unsigned char* p = static_cast<unsigned char*>(alloc.Allocate(size, align));
            ASSERT_TRUE(IsAligned(p, align));
            for (size_t k = 0; k < size; k++)
                p[k] = static_cast<unsigned char>(k * 7 + size);
            // Reallocation with another alignment changes the padding; the contents follow.
            const int newAlign = align == 128 ? 16 : align * 2;
            const size_t newSize = 1 + rng() % 8000;
            unsigned char* q = static_cast<unsigned char*>(alloc.Reallocate(p, newSize, newAlign));
            ASSERT_NE(q, nullptr);
            ASSERT_TRUE(IsAligned(q, newAlign));
            // Only the shorter of the two sizes is defined after the reallocation. The expected
            // byte is computed from the old size, which was part of the pattern: for size 10, byte
            // 2 is 2 * 7 + 10 = 24.
            for (size_t k = 0; k < std::min(size, newSize); k++)
                ASSERT_EQ(q[k], static_cast<unsigned char>(k * 7 + size)) << k;
            EXPECT_TRUE(alloc.Contains(q));
            EXPECT_EQ(alloc.GetPtrSize(q), newSize);
            live.push_back({q, newSize});
        }
    }
    size_t total = 0;
    for (auto& l : live)
        total += l.second;
    EXPECT_EQ(alloc.GetAllocatedMemorySize(), total);
    for (auto& l : live)
        alloc.Deallocate(l.first);
    EXPECT_EQ(alloc.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(alloc.GetReservedSizeTotal(), 0u);
}

TEST(KestoDefaultAllocator, QueryFromUnseenRegionAnswersFalse)
{
    DefaultAllocator alloc("test");
    EXPECT_FALSE(alloc.Contains(reinterpret_cast<void*>(uintptr_t(0x12340000000))));
    EXPECT_FALSE(alloc.Contains(reinterpret_cast<void*>(uintptr_t(0x1000))));
    void* p = alloc.Allocate(64, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(alloc.Contains(p));
    alloc.Deallocate(p);
}

TEST(AllocationPageTree, RegionsBeyondTheFiveSlotsAreReportedOnceAndStillTracked)
{
    AllocationPageTree tree;
    size_t bookkeeping = 0;
    std::vector<const void*> addresses;
    // Eight values of the upper 32 bits give eight regions of 4 GB, three more than the slots,
    // with three addresses in each: 24 registrations. 0xfffffff0 is the last 16-byte step of a
    // region.
    for (uint64_t high : {0ull, 1ull, 2ull, 3ull, 4ull, 5ull, 6ull, 0x7fffull})
        for (uint64_t low : {0x10ull, 0x2000ull, 0xfffffff0ull})
            addresses.push_back(reinterpret_cast<const void*>((high << 32) | low));
    std::string text;
    {
        ConsoleCapture console;
        for (const void* a : addresses)
            ASSERT_TRUE(tree.Register(a, bookkeeping));
        text = console.Text();
    }
    size_t reports = 0;
    for (size_t at = text.find("Using memoryadresses from more that 16GB of memory"); at != std::string::npos;
         at = text.find("Using memoryadresses", at + 1))
        reports++;
    EXPECT_EQ(reports, 1u);
    for (const void* a : addresses)
    {
        EXPECT_TRUE(tree.Contains(a)) << a;
        // For the addresses ending in 0xfffffff0 the next step falls into the following region:
        // 0xfffffff0 + 16 is 0x100000000. A lookup that mixed up neighbouring regions could show
        // here.
        EXPECT_FALSE(tree.Contains(static_cast<const char*>(a) + 16)) << a;
    }
    // Removes every other address, so in region 0 the middle one stays and in region 1 the outer
    // two stay. Whatever neighbours share in the tree must survive while one of them is still
    // registered.
    for (size_t i = 0; i < addresses.size(); i += 2)
        tree.Unregister(addresses[i], bookkeeping);
    for (size_t i = 0; i < addresses.size(); i++)
        EXPECT_EQ(tree.Contains(addresses[i]), i % 2 == 1) << addresses[i];
    EXPECT_FALSE(tree.Contains(reinterpret_cast<const void*>(uint64_t(0x99) << 32)));
}

namespace
{
// Stands for the console during an overflow report: the report's own allocations reach the tree
// of the allocator behind operator new again, on the same thread, under its recursive lock.
AllocationPageTree* g_TreeUnderReport = nullptr;
const void* g_AddressRegisteredByReport = nullptr;
size_t* g_BookkeepingUnderReport = nullptr;
// Log handler that registers a further address from within the report. The pointers it tests stay
// set while it runs, so the tree has to report the overflow just once: a second report from the
// nested Register would call this handler again without end.
bool RegisterDuringReport(LogType, const char*, va_list)
{
    if (g_TreeUnderReport != nullptr && g_AddressRegisteredByReport != nullptr)
        g_TreeUnderReport->Register(g_AddressRegisteredByReport, *g_BookkeepingUnderReport);
    return false;
}
} // namespace

TEST(AllocationPageTree, RegistrationsMadeByTheOverflowReportAreTrackedWithTheOneReported)
{
    AllocationPageTree tree;
    size_t bookkeeping = 0;
    for (uint64_t high : {0ull, 1ull, 2ull, 3ull, 4ull})
        ASSERT_TRUE(tree.Register(reinterpret_cast<const void*>((high << 32) | 0x10), bookkeeping));
    // The first address of a sixth region is reported while the report registers a second one.
    const void* reported = reinterpret_cast<const void*>((uint64_t(5) << 32) | 0x100);
    // All three addresses share region 5. The nested call may set up the region while the outer
    // call is still in progress; if the outer call then replaced that with a setup of its own,
    // byReport would be lost.
    const void* byReport = reinterpret_cast<const void*>((uint64_t(5) << 32) | 0x4000);
    const void* later = reinterpret_cast<const void*>((uint64_t(5) << 32) | 0x8000);
    g_TreeUnderReport = &tree;
    g_BookkeepingUnderReport = &bookkeeping;
    g_AddressRegisteredByReport = byReport;
    const LogEntryHandler previous = GetLogEntryHandler();
    SetLogEntryHandler(&RegisterDuringReport);
    const bool registered = tree.Register(reported, bookkeeping);
    // The old handler and the null pointer are put back before the next assertion, since a failing
    // ASSERT leaves the test at once and the globals would go on pointing at a destroyed local
    // tree.
    SetLogEntryHandler(previous);
    g_TreeUnderReport = nullptr;
    ASSERT_TRUE(registered);
    ASSERT_TRUE(tree.Register(later, bookkeeping));
    for (const void* a : {reported, byReport, later})
        EXPECT_TRUE(tree.Contains(a)) << a;
    tree.Unregister(reported, bookkeeping);
    tree.Unregister(byReport, bookkeeping);
    EXPECT_FALSE(tree.Contains(reported));
    EXPECT_FALSE(tree.Contains(byReport));
    EXPECT_TRUE(tree.Contains(later));
    tree.Unregister(later, bookkeeping);
    EXPECT_FALSE(tree.Contains(later));
}

TEST(KestoDefaultAllocator, RefusesSizesTheHeaderCannotHold)
{
    DefaultAllocator alloc("test");
    // The header word stores twice the size in 32 bits, so 2^31 would need the value 2^32, which
    // no longer fits. 2^62 checks the refusal well beyond that bound.
    EXPECT_EQ(alloc.Allocate(size_t(1) << 31, 16), nullptr);
    EXPECT_EQ(alloc.Allocate(size_t(1) << 62, 16), nullptr);
    void* p = alloc.Allocate(10, 16);
    // A refused reallocation leaves the old block allocated with its old size, so the caller still
    // owns p and has to free it.
    EXPECT_EQ(alloc.Reallocate(p, size_t(1) << 62, 16), nullptr);
    EXPECT_TRUE(alloc.Contains(p));
    EXPECT_EQ(alloc.GetPtrSize(p), 10u);
    alloc.Deallocate(p);
}

TEST(IphoneNewLabelAllocator, TracksOwnershipAndSize)
{
    IphoneNewLabelAllocator alloc;
    EXPECT_STREQ(alloc.GetName(), "IOS new_delete");
    char* p = static_cast<char*>(alloc.Allocate(4, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(alloc.Contains(p));
    EXPECT_EQ(alloc.GetPtrSize(p), 4u);
    int local = 0;
    EXPECT_FALSE(alloc.Contains(&local));
    EXPECT_FALSE(alloc.Contains(nullptr));

    std::memcpy(p, "abc", 4);
    char* q = static_cast<char*>(alloc.Reallocate(p, 1000, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(IsAligned(q, 64));
    EXPECT_STREQ(q, "abc");
    EXPECT_EQ(alloc.GetPtrSize(q), 1000u);
    char* r = static_cast<char*>(alloc.Reallocate(q, 20, 16));
    EXPECT_STREQ(r, "abc");
    if (r != q)
    {
        EXPECT_FALSE(alloc.Contains(q));
    }
    alloc.Deallocate(r);
    EXPECT_FALSE(alloc.Contains(r));
    // Its counters stay at zero.
    EXPECT_EQ(alloc.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(alloc.GetNumberOfAllocations(), 0u);
}

TEST(DynamicHeapAllocator, PoolIsCreatedAndReleasedWithItsAllocations)
{
    // The first argument is the pool size. No pool exists until a request needs one, and the
    // reserved total then counts the whole 1 MB and not the 100 bytes asked for.
    DynamicHeap heap(1024 * 1024, 0, true, "heap");
    EXPECT_EQ(heap.GetPoolCount(), 0);
    void* p = heap.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 1024u * 1024);
    EXPECT_TRUE(heap.Contains(p));
    EXPECT_NE(heap.FindPoolFromPtr(p), nullptr);
    EXPECT_EQ(heap.GetPtrSize(p), 100u);
    void* q = heap.Allocate(200, 32);
    EXPECT_TRUE(IsAligned(q, 32));
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 300u);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(q);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_FALSE(heap.Contains(p));
}

TEST(DynamicHeapAllocator, QuarterPoolSizeBecomesLargeAllocation)
{
    DynamicHeap heap(1024 * 1024, 0, true, "heap");
    // Without a pool, a request of a quarter of the pool size never creates one.
    void* big = heap.Allocate(256 * 1024, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_TRUE(heap.Contains(big));
    EXPECT_EQ(heap.GetReservedSizeTotal(), 256u * 1024);

    // With a pool at the front, the request is served from it when it fits.
    void* small = heap.Allocate(16, 16);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    void* fromPool = heap.Allocate(256 * 1024, 16);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_NE(heap.FindPoolFromPtr(fromPool), nullptr);

    // More than the front pool holds: a large allocation, not a second pool.
    void* big2 = heap.Allocate(900 * 1024, 16);
    // Of the 1024 KB pool, 256 KB and a small block are taken, so less than 768 KB is left and 900
    // KB cannot fit.
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 2);

    std::memset(big, 1, 256 * 1024);
    std::memset(big2, 2, 900 * 1024);
    heap.Deallocate(big);
    heap.Deallocate(big2);
    heap.Deallocate(fromPool);
    heap.Deallocate(small);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST(DynamicHeapAllocator, FullPoolsGrowAndTheSuccessfulPoolMovesToTheFront)
{
    DynamicHeap heap(64 * 1024, 0, true, "heap");
    std::vector<void*> blocks;
    for (int i = 0; i < 40; i++)
        blocks.push_back(heap.Allocate(4000, 16));
    const int pools = heap.GetPoolCount();
    // A 64 KB pool holds at most 16 blocks of 4000 bytes (65536 / 4000 = 16.4), so 40 blocks need
    // three pools or more. 4000 is also below a quarter of the pool size, 16384, which keeps these
    // requests out of the large allocations.
    EXPECT_GE(pools, 3);
    for (void* p : blocks)
    {
        ASSERT_TRUE(heap.Contains(p));
        ASSERT_NE(heap.FindPoolFromPtr(p), nullptr);
        EXPECT_TRUE(heap.FindPoolFromPtr(p)->ContainsAddress(p));
    }
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_TRUE(heap.CheckIntegrity());
    // Free one block in the oldest pool: the next request finds room there.
    heap.Deallocate(blocks[0]);
    blocks[0] = heap.Allocate(4000, 16);
    EXPECT_EQ(heap.GetPoolCount(), pools);
    // Release from the middle out, so pools leave the address index in mixed order.
    for (size_t i = 0; i < blocks.size(); i += 2)
        heap.Deallocate(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2)
    {
        ASSERT_TRUE(heap.Contains(blocks[i]));
        heap.Deallocate(blocks[i]);
    }
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_FALSE(heap.Contains(blocks[1]));
}

TEST(DynamicHeapAllocator, ReallocKeepsContentsInPoolsAndLargeBlocks)
{
    DynamicHeap heap(1024 * 1024, 0, true, "heap");
    unsigned char* p = static_cast<unsigned char*>(heap.Allocate(100, 16));
    for (int i = 0; i < 100; i++)
        p[i] = static_cast<unsigned char>(i);
    p = static_cast<unsigned char*>(heap.Reallocate(p, 3000, 64));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 64));
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(p[i], i);
    // Into a large allocation and back.
    p = static_cast<unsigned char*>(heap.Reallocate(p, 2 * 1024 * 1024, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(heap.GetLargeAllocationCount(), 1);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(p[i], i);
    p = static_cast<unsigned char*>(heap.Reallocate(p, 50, 16));
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(p[i], i);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 50u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(heap.Reallocate(p, size_t(1) << 62, 16), nullptr);
    EXPECT_EQ(p[49], 49);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

TEST(DynamicHeapAllocator, BlockHistogramsAndForeignPointer)
{
    DynamicHeap heap(1024 * 1024, 0, true, "heap");
    void* a = heap.Allocate(1000, 16); // a TLSF block of about 1 KB
    ASSERT_NE(a, nullptr);
    int freeCounts[32];
    heap.GetFreeBlockCount(freeCounts, 32);
    int freeTotal = 0;
    for (int c : freeCounts)
        freeTotal += c;
    EXPECT_EQ(freeTotal, 1);
    // Counters are indexed by power of two: what is left of 1048576 bytes after about 1 KB lies
    // between 2^19 and 2^20, hence index 19.
    EXPECT_EQ(freeCounts[19], 1); // the rest of the 1 MB pool

    // Starting from 5 tells adding from overwriting. A block of about 1 KB would belong at index 9
    // or 10, beyond the four counters, so it lands in the last one: 5 + 1 = 6.
    int usedCounts[4] = {5, 5, 5, 5};
    heap.GetUsedBlockCount(usedCounts, 4); // adds, clamped to the last counter
    EXPECT_EQ(usedCounts[0] + usedCounts[1] + usedCounts[2], 15);
    EXPECT_EQ(usedCounts[3], 6);

    {
        ConsoleCapture console;
        // Pointing 16 bytes into an aligned array keeps the bytes before the pointer readable, in
        // case a header is looked for there.
        alignas(16) char foreign[64] = {};
        heap.Deallocate(foreign + 16);
        EXPECT_NE(console.Text().find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos);
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    heap.Deallocate(a);
}
