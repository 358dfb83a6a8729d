#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/StackAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// These tests run with the memory manager initialized (see MemoryManagerTests.cpp), so overflow
// goes to "ALLOC_DEFAULT".

TEST(StackAllocator, OutOfOrderReleasePopsWhenTheTopGoes)
{
    StackAllocator stack(64 * 1024, "stack");
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 16);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(stack.InBlock(a) && stack.InBlock(b));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 300u);
    EXPECT_EQ(stack.GetBookkeepingMemorySize(), 32u);

    stack.Deallocate(a); // only marked
    EXPECT_EQ(stack.GetLastAllocation(), b);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 200u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 1u);
    EXPECT_TRUE(stack.Contains(a)); // still inside the used part of the block

    stack.Deallocate(b); // pops b and the released a
    EXPECT_EQ(stack.GetLastAllocation(), nullptr);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0u);
    EXPECT_FALSE(stack.Contains(a));

    // The space is handed out again from the start.
    void* c = stack.Allocate(100, 16);
    EXPECT_EQ(c, a);
    stack.Deallocate(c);
}

TEST(StackAllocator, HeaderAreaFollowsTheAlignment)
{
    StackAllocator stack(64 * 1024, "stack");
    char* a = static_cast<char*>(stack.Allocate(1, 16));
    char* b = static_cast<char*>(stack.Allocate(10, 64));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    EXPECT_GE(b - a, 64);
    stack.Deallocate(b);
    stack.Deallocate(a);
}

// Texts of odd lengths asked with alignment 1 (the shader parser's token texts) still get headers at
// aligned addresses: each block starts on the header's alignment, so the whole run stays in the
// block and pops back to empty. The sanitizer build checks the header accesses themselves.
TEST(StackAllocator, SmallAlignmentsKeepHeadersAligned)
{
    StackAllocator stack(4 * 1024, "stack");
    char* blocks[5];
    const size_t sizes[5] = {1, 3, 7, 2, 13};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        blocks[i] = static_cast<char*>(stack.Allocate(sizes[i], 1));
        ASSERT_NE(nullptr, blocks[i]);
        EXPECT_TRUE(stack.InBlock(blocks[i]));
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(blocks[i]) % alignof(void*));
        std::memset(blocks[i], 'x', sizes[i]);
        EXPECT_EQ(sizes[i], stack.GetPtrSize(blocks[i]));
    }
    for (int i = 0; i < 5; ++i)
        stack.Deallocate(blocks[i]);
    EXPECT_EQ(nullptr, stack.GetLastAllocation());
    EXPECT_EQ(0u, stack.GetAllocatedMemorySize());
}

TEST(StackAllocator, OverflowIsCountedAndReturned)
{
    StackAllocator stack(64 * 1024, "stack");
    BaseAllocator* overflow = GetMemoryManager().GetAllocator(kMemTempOverflow);
    ASSERT_STREQ(overflow->GetName(), "ALLOC_DEFAULT");
    void* a = stack.Allocate(60 * 1024, 16);
    void* big = stack.Allocate(10 * 1024, 16); // does not fit in what is left
    ASSERT_TRUE(a && big);
    EXPECT_FALSE(stack.InBlock(big));
    EXPECT_TRUE(stack.IsOverflowAllocation(big));
    EXPECT_TRUE(overflow->Contains(big));
    EXPECT_EQ(stack.GetOverflowBytes(), 10 * 1024);
    EXPECT_EQ(stack.GetPtrSize(big), 10u * 1024);

    big = stack.Reallocate(big, 20 * 1024, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(stack.GetOverflowBytes(), 20 * 1024);
    stack.Deallocate(big);
    EXPECT_EQ(stack.GetOverflowBytes(), 0);
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 20 * 1024);
    EXPECT_FALSE(overflow->Contains(big));
    stack.Deallocate(a);
}

TEST(StackAllocator, GrowsAfterOverflowOnceEmpty)
{
    struct Case
    {
        size_t blockSize;
        size_t overflow;
        size_t grown;
    };
    const Case cases[] = {
        {64 * 1024, 100 * 1024, 256 * 1024},
        {512 * 1024, 1700 * 1024, 3 * 1024 * 1024},
        {64 * 1024, 64 * 1024, 128 * 1024},
    };
    for (const Case& c : cases)
    {
        StackAllocator stack(c.blockSize, "stack");
        void* a = stack.Allocate(16, 16);
        void* over = stack.Allocate(c.overflow, 16);
        ASSERT_FALSE(stack.InBlock(over));
        stack.FrameMaintenance(false); // not empty: nothing happens
        EXPECT_EQ(stack.GetBlockSize(), c.blockSize);
        stack.Deallocate(over);
        stack.Deallocate(a);
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.grown) << c.blockSize << " + " << c.overflow;
        EXPECT_EQ(stack.GetReservedSizeTotal(), c.grown);
        EXPECT_EQ(stack.GetPeakOverflowBytes(), 0);
        // Now it fits.
        void* fits = stack.Allocate(c.overflow, 16);
        EXPECT_TRUE(stack.InBlock(fits));
        stack.Deallocate(fits);
    }
}

TEST(StackAllocator, ReallocInPlaceAndMoves)
{
    StackAllocator stack(64 * 1024, "stack");
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    std::memset(a, 3, 100);
    char* b = static_cast<char*>(stack.Allocate(100, 16));
    std::memset(b, 4, 100);

    // The top grows in place within the room.
    EXPECT_EQ(stack.Reallocate(b, 1000, 16), b);
    EXPECT_EQ(stack.GetPtrSize(b), 1000u);
    // A lower allocation shrinks in place.
    EXPECT_EQ(stack.Reallocate(a, 50, 16), a);
    EXPECT_EQ(stack.GetPtrSize(a), 50u);
    // A lower allocation that grows moves to the top, keeping its contents.
    char* moved = static_cast<char*>(stack.Reallocate(a, 300, 16));
    ASSERT_NE(moved, a);
    EXPECT_TRUE(stack.InBlock(moved));
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(moved[i], 3);
    EXPECT_EQ(stack.GetLastAllocation(), moved);
    // A top that outgrows the block goes to the overflow allocator.
    char* over = static_cast<char*>(stack.Reallocate(moved, 100 * 1024, 16));
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(stack.InBlock(over));
    EXPECT_EQ(over[0], 3);
    stack.Deallocate(over);
    stack.Deallocate(b);
    EXPECT_EQ(stack.GetLastAllocation(), nullptr);
    EXPECT_EQ(stack.GetOverflowBytes(), 0);
}
