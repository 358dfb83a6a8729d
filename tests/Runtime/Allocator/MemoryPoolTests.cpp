/*
 * Checks the fixed-size block pool and the growable array through their public calls. The pool
 * tests follow a block from a bubble to the caller and back through the free list, using the
 * bubble count to show when memory is taken or given up. The static pool test depends on call
 * order: initialize, register, then destroy. The array test runs one sequence in which later
 * expectations build on earlier edits.
 */
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Utilities/dynamic_array.h"

#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

TEST(MemoryPool, BubbleOf1024BytesGives42BlocksOf24)
{
    // 1024 / 24 gives 42 whole blocks (1008 bytes), and the remaining 16 bytes are too few for
    // another. Construction takes no bubble; the first Allocate does.
    MemoryPool pool(true, "test", 24, 1024, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 42);
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    std::set<uintptr_t> blocks;
    for (int i = 0; i < 42; i++)
    {
        void* p = pool.Allocate();
        ASSERT_NE(p, nullptr);
        std::memset(p, i, 24);
        blocks.insert(reinterpret_cast<uintptr_t>(p));
    }
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(blocks.size(), 42u);
    // Blocks are handed out in address order, 24 bytes apart.
    EXPECT_EQ(*blocks.rbegin() - *blocks.begin(), 41u * 24);
    // All 42 blocks are still held, so this request needs a second bubble.
    void* extra = pool.Allocate();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_EQ(blocks.count(reinterpret_cast<uintptr_t>(extra)), 0u);
}

TEST(MemoryPool, ReleasedBlockComesBackFirst)
{
    MemoryPool pool(true, "test", 40, 4096, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(a);
    pool.Deallocate(c);
    // Released blocks are reused last in, first out: c was released after a, so it returns first.
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Deallocate(nullptr);
    EXPECT_NE(pool.Allocate(), b);
}

TEST(MemoryPool, SmallBlocksAreRaisedAndOversizedRequestsRefused)
{
    // A 4-byte request becomes 8-byte blocks, so 64 bytes hold 8 of them rather than 16.
    MemoryPool tiny(true, "tiny", 4, 64, kMemPoolAlloc);
    EXPECT_EQ(tiny.GetBlockSize(), 8u);
    EXPECT_EQ(tiny.GetBlocksPerBubble(), 8);
    char* a = static_cast<char*>(tiny.Allocate());
    char* b = static_cast<char*>(tiny.Allocate());
    EXPECT_EQ(b - a, 8);

    MemoryPool pool(true, "test", 24, 1024, kMemPoolAlloc);
    {
        ConsoleCapture console;
        EXPECT_EQ(pool.Allocate(25), nullptr);
        EXPECT_NE(console.Text().find("requested larger amount than block size! requested: 25, blocksize: 24"),
                  std::string::npos);
    }
    EXPECT_NE(pool.Allocate(24), nullptr);
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    // The pool stays usable after DeallocateAll and takes a new bubble on demand.
    EXPECT_NE(pool.Allocate(1), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(MemoryPool, StaticPoolsAreDestroyedAtCleanup)
{
    MemoryPool::StaticInitialize();
    void* memory = malloc_internal(sizeof(MemoryPool), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
    MemoryPool* pool = new (memory) MemoryPool(true, "static", 64, 4096, kMemPoolAlloc);
    // From here the test leaves the pool to StaticDestroy and must not touch it afterwards.
    MemoryPool::RegisterStaticMemoryPool(pool);
    EXPECT_NE(pool->Allocate(), nullptr);
    MemoryPool::StaticDestroy();
    // A second clean-up has nothing left to do.
    MemoryPool::StaticDestroy();
}

TEST(DynamicArray, GrowsKeepsElementsAndLabel)
{
    dynamic_array<std::string> strings(kMemUtility);
    EXPECT_EQ(strings.get_memory_label(), kMemUtility);
    for (int i = 0; i < 100; i++)
        strings.push_back(std::to_string(i));
    // The argument refers into the array's own storage, so its value must survive any growth
    // during the call.
    strings.push_back(strings[0]); // an element of the array itself
    ASSERT_EQ(strings.size(), 101u);
    EXPECT_EQ(strings[42], "42");
    EXPECT_EQ(strings.back(), "0");
    // Removes "10" to "19", so 101 elements become 91 and "20" moves down to index 10.
    strings.erase(strings.begin() + 10, strings.begin() + 20);
    EXPECT_EQ(strings.size(), 91u);
    EXPECT_EQ(strings[10], "20");
    strings.insert(strings.begin() + 1, "x");
    EXPECT_EQ(strings[1], "x");
    EXPECT_EQ(strings[2], "1");

    dynamic_array<std::string> copy(strings);
    EXPECT_EQ(copy.size(), strings.size());
    dynamic_array<std::string> moved(std::move(copy));
    EXPECT_EQ(moved[2], "1");
    EXPECT_TRUE(copy.empty());

    dynamic_array<int> ints;
    ints.resize_initialized(5, 7);
    // Elements 5 to 9 have no defined value, so only the earlier ones may be read.
    ints.resize_uninitialized(10);
    EXPECT_EQ(ints.size(), 10u);
    EXPECT_EQ(ints[4], 7);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ints.data()) % 16, 0u);
    ints.clear();
    EXPECT_TRUE(ints.empty());
    EXPECT_GE(ints.capacity(), 10u);
}
