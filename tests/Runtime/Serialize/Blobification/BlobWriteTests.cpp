// Blob layout: alignment of scalars and structures, offset pointers (width, debugging slot,
// targets appended in order), arrays behind pointers, byte swapping, and in-place use of blobs
// for the running system.
#include "Runtime/Serialize/Blobification/BlobWrite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Copies the bytes out with memcpy, because a position in the byte buffer need not be aligned for
// T. Nothing checks the range: position + sizeof(T) has to stay within the blob, so tests assert
// the size first.
template <class T> T At(const BlobContainer& blob, size_t position)
{
    T v;
    std::memcpy(&v, blob.data() + position, sizeof(T));
    return v;
}

// Runs one whole transfer and checks that the context depth is back at zero, so each context
// opened for a nested structure or pointer target was closed again.
template <class T> BlobContainer Write(T& data, int target, int flags = 0)
{
    BlobContainer blob;
    BlobWrite writer(blob, flags, target);
    writer.Transfer(data, "Base");
    EXPECT_EQ(0u, writer.GetContextDepth());
    return blob;
}

// The 4-byte field before the 8-byte one forces a gap at bytes 4 to 7.
struct IntThenLong
{
    std::int32_t a = 0x11223344;
    std::int64_t b = 0x0102030405060708ll;
    template <class TF> void Transfer(TF& t)
    {
        t.Transfer(a, "a");
        t.Transfer(b, "b");
    }
};

// The two targets differ in alignment (2 and 8), so appending the second one after the first needs
// padding between them.
struct TwoPointers
{
    std::int32_t head = 5;
    OffsetPtr<std::int16_t> small;
    OffsetPtr<double> big;
    template <class TF> void Transfer(TF& t)
    {
        t.Transfer(head, "head");
        t.Transfer(small, "small");
        t.Transfer(big, "big");
    }
};

// Holds a pointer itself, so an array of these tests pointers inside data that is reached through
// a pointer.
struct Leaf
{
    float value = 0;
    OffsetPtr<std::int32_t> extra;
    template <class TF> void Transfer(TF& t)
    {
        t.Transfer(value, "value");
        t.Transfer(extra, "extra");
    }
};

// The 16-byte alignment matters twice: as a member it moves from offset 1 to 16 in Root, and as a
// pointer target it needs an aligned place of its own.
struct alignas(16) Float4
{
    float x, y, z, w;
    template <class TF> void Transfer(TF& t)
    {
        t.Transfer(x, "x");
        t.Transfer(y, "y");
        t.Transfer(z, "z");
        t.Transfer(w, "w");
    }
};

struct Root
{
    std::uint8_t flag = 1;
    Float4 axis = {1, 2, 3, 4};
    std::uint32_t m_LeafCount = 0;
    OffsetPtr<Leaf> m_Leaves;
    std::int16_t fixed[3] = {7, 8, 9};
    OffsetPtr<Float4> m_Pivot;
    template <class TF> void Transfer(TF& t)
    {
        t.Transfer(flag, "flag");
        t.Transfer(axis, "axis");
        t.Transfer(m_LeafCount, "m_LeafCount");
        // Joins the pointer with its count for one transfer, since the pointer alone cannot tell
        // how many leaves follow. The count is also written as its own field, which a reader of
        // the blob needs.
        OffsetPtrArrayTransfer<Leaf> leaves(m_Leaves, m_LeafCount);
        t.Transfer(leaves, "m_Leaves");
        t.Transfer(fixed, "fixed");
        t.Transfer(m_Pivot, "m_Pivot");
    }
};
} // namespace

TEST(BlobWrite, SixtyFourBitTargets)
{
    struct Case
    {
        int target;
        bool is64;
    } cases[] = {{-3, false}, {-2, true}, {-1, false}, {0, false}, {9, false}, {19, true},
                 {20, false}, {22, true}, {23, false}, {24, true}, {25, true}, {26, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.is64, IsBuildTarget64BitBlob(c.target)) << c.target;
    BlobContainer blob;
    // Targets -2 and 19 are both 64-bit, yet only -2 has the debugging slot, so pointer width and
    // debugging slot are separate properties.
    EXPECT_TRUE(BlobWrite(blob, 0, -2).HasOffsetPtrWithDebugPtr());
    EXPECT_FALSE(BlobWrite(blob, 0, 19).HasOffsetPtrWithDebugPtr());
    EXPECT_TRUE(BlobWrite(blob, 0x200, 9).SwapsEndianess());
}

TEST(BlobWrite, ScalarsAlignToTheirSizeWithZeroGaps)
{
    IntThenLong s;
    BlobContainer blob = Write(s, -2);
    ASSERT_EQ(16u, blob.size());
    EXPECT_EQ(0x11223344, At<std::int32_t>(blob, 0));
    EXPECT_EQ(0, At<std::int32_t>(blob, 4));
    EXPECT_EQ(0x0102030405060708ll, At<std::int64_t>(blob, 8));

    // A scalar on its own opens its own context.
    BlobContainer one;
    BlobWrite writer(one, 0, 9);
    std::uint16_t v = 0xBEEF;
    writer.Transfer(v);
    EXPECT_EQ(2u, one.size());
    EXPECT_EQ(0xBEEF, At<std::uint16_t>(one, 0));
}

TEST(BlobWrite, NullPointerWritesZeroAndAppendsNothing)
{
    TwoPointers s;
    for (int target : {-2, 19, 9})
    {
        BlobContainer blob = Write(s, target);
        // For -2: 8 + 16 + 16 = 40. For 19: 8 + 8 + 8 = 24. For 9 the second 4-byte slot ends at
        // 20 and the structure is rounded up to 24.
        const size_t expected = target == -2 ? 40 : 24; // head, pad, two slots each aligned to 8
        ASSERT_EQ(expected, blob.size()) << target;
        // Starts at 4 because the first four bytes hold head, which is 5. The rest is padding and
        // null slots.
        for (size_t i = 4; i < blob.size(); ++i)
            EXPECT_EQ(0, blob[i]) << target << " byte " << i;
    }
}

TEST(BlobWrite, PointerTargetsAreAppendedInOrderAndOffsetsReachThem)
{
    std::int16_t small = 0x7777;
    double big = 6.25;
    TwoPointers s;
    s.small = &small;
    s.big = &big;
    struct Case
    {
        int target;
        size_t slot, smallPtr, bigPtr, smallAt, bigAt, total;
    } cases[] = {
        // -2: slots of 16 bytes at 8 and 24, struct 40; small at 40 (2 bytes), big at 48.
        {-2, 16, 8, 24, 40, 48, 56},
        // 64-bit target: 8-byte slots at 8 and 16, struct 24; small at 24, big at 32.
        {19, 8, 8, 16, 24, 32, 40},
        // 32-bit target: 4-byte slots, each aligned to 8, at 8 and 16, struct 24; small at 24, big at 32.
        {9, 4, 8, 16, 24, 32, 40},
    };
    for (const Case& c : cases)
    {
        BlobContainer blob = Write(s, c.target);
        ASSERT_EQ(c.total, blob.size()) << c.target;
        std::int64_t smallOffset, bigOffset;
        // Reads the offset at the width of the target's slot, then widens it so that one
        // comparison serves all three cases.
        if (c.target == 9)
        {
            smallOffset = At<std::int32_t>(blob, c.smallPtr);
            bigOffset = At<std::int32_t>(blob, c.bigPtr);
        }
        else
        {
            smallOffset = At<std::int64_t>(blob, c.smallPtr);
            bigOffset = At<std::int64_t>(blob, c.bigPtr);
        }
        // An offset counts from its own slot, not from the start of the blob. For target 19 the
        // slot at 8 holds 16 and reaches 24; for -2 it holds 32 and reaches 40.
        EXPECT_EQ(std::int64_t(c.smallAt), std::int64_t(c.smallPtr) + smallOffset) << c.target;
        EXPECT_EQ(std::int64_t(c.bigAt), std::int64_t(c.bigPtr) + bigOffset) << c.target;
        EXPECT_EQ(0x7777, At<std::int16_t>(blob, c.smallAt));
        EXPECT_EQ(6.25, At<double>(blob, c.bigAt));
        if (c.target == -2)
        {
            EXPECT_EQ(0, At<std::int64_t>(blob, c.smallPtr + 8)); // debugging slots stay zero
            EXPECT_EQ(0, At<std::int64_t>(blob, c.bigPtr + 8));
        }
    }
}

TEST(BlobWrite, SwapFlagReversesEveryScalarAndPointer)
{
    double big = 1.0;
    TwoPointers s;
    s.head = 0x01020304;
    // small stays null and appends nothing, so the double comes straight after the 24-byte
    // structure.
    s.big = &big;
    BlobContainer plain = Write(s, 19), swapped = Write(s, 19, BlobWrite::kSwapEndianessFlag);
    // Swapping must not move anything; the comparisons below use the same field offsets in both
    // blobs.
    ASSERT_EQ(plain.size(), swapped.size());
    // head
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plain[i], swapped[3 - i]);
    // null pointer (zero either way), the big pointer and the double target
    for (size_t field : {8u, 16u, 24u})
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(plain[field + i], swapped[field + 7 - i]) << field;
}

TEST(BlobWrite, RunningSystemBlobIsUsableInPlaceAfterCopying)
{
    std::int32_t extras[2] = {100, 200};
    Leaf leaves[3];
    for (int i = 0; i < 3; ++i)
        leaves[i].value = 0.5F * float(i + 1);
    // The middle leaf keeps a null pointer, so null and set pointers are mixed within one array.
    leaves[0].extra = &extras[0];
    leaves[2].extra = &extras[1];
    Float4 pivot = {9, 8, 7, 6};
    Root root;
    root.m_LeafCount = 3;
    root.m_Leaves = &leaves[0];
    root.m_Pivot = &pivot;

    size_t size = 0;
    // The block comes from the label passed in and belongs to the caller, who frees it below with
    // the same label.
    Root* copy = CopyBlob(root, kMemTempAlloc, size);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(copy) % 16);
    // Move it once more: offsets are relative, so any copy works.
    std::vector<std::uint8_t> moved(size + 16);
    // Rounds up to the next multiple of 16. An address with remainder 5 gets 11 added; with
    // remainder 0 the outer modulo turns 16 into 0. The 16 spare bytes always cover the shift.
    std::uint8_t* aligned = moved.data() + (16 - reinterpret_cast<uintptr_t>(moved.data()) % 16) % 16;
    std::memcpy(aligned, copy, size);
    // Freed before the checks, so they read the moved bytes alone and cannot lean on the first
    // copy.
    KESTO_FREE(kMemTempAlloc, copy);
    const Root* r = reinterpret_cast<const Root*>(aligned);

    EXPECT_EQ(1, r->flag);
    EXPECT_EQ(3.0F, r->axis.z);
    ASSERT_EQ(3u, r->m_LeafCount);
    const Leaf* l = r->m_Leaves.Get();
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(0.5F, l[0].value);
    EXPECT_EQ(1.5F, l[2].value);
    EXPECT_EQ(100, *l[0].extra);
    EXPECT_TRUE(l[1].extra.IsNull());
    EXPECT_EQ(200, *l[2].extra);
    EXPECT_EQ(8, r->fixed[1]);
    EXPECT_EQ(6.0F, r->m_Pivot->w);
    // Targets are aligned relative to the start of the blob, so this holds in memory only because
    // the block itself starts on a multiple of 16.
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(r->m_Pivot.Get()) % 16);
    // Everything lies inside the block.
    EXPECT_LT(reinterpret_cast<const std::uint8_t*>(r->m_Pivot.Get()), aligned + size);
    EXPECT_GE(reinterpret_cast<const std::uint8_t*>(l), aligned + sizeof(Root));
}

TEST(BlobWrite, EmptyArrayWritesNullAndSizesDifferByTarget)
{
    Root root; // no leaves, no pivot
    BlobContainer host = Write(root, -2);
    // In-place use needs the blob layout to equal the compiler's layout of Root, and with nothing
    // appended the sizes must match exactly.
    EXPECT_EQ(sizeof(Root), host.size());
    BlobContainer thin = Write(root, 9);
    // flag, Float4 at 16, count at 32, 4-byte slot at 40, fixed at 44..50, slot at 56, size 64.
    EXPECT_EQ(64u, thin.size());
    EXPECT_EQ(0, At<std::int32_t>(thin, 40));
    EXPECT_EQ(7, At<std::int16_t>(thin, 44));
    EXPECT_EQ(0, At<std::int32_t>(thin, 56));
    // axis.y, at 16 + 4.
    EXPECT_EQ(2.0F, At<float>(thin, 20));
}
