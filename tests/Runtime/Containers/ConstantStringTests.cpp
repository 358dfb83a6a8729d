// ConstantString: table constants cost nothing, owned names are shared blocks freed once.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Containers/ConstantString.h"
#include "Runtime/Containers/ConstantStringManager.h"

namespace
{
// Sanitizer builds serve every label from the system allocator, which keeps no per-label counts;
// there the sanitizer itself checks that each block is freed exactly once.
#if KESTO_SANITIZE
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
#endif

// These helpers read running totals of the allocator behind a label. Other code may hold blocks
// under the same label, so the tests compare a value taken before with one taken after and never
// expect an absolute number.
uint32_t Allocations(MemLabelId label)
{
    return GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
}
size_t AllocatedBytes(MemLabelId label)
{
    return GetMemoryManager().GetAllocator(label)->GetAllocatedMemorySize();
}

// Every test gets a freshly initialised table, and the strings it declares as locals are gone
// before TearDown cleans the table up, because locals of the test body end with the body.
class ConstantStrings : public ::testing::Test
{
protected:
    void SetUp() override { ConstantStringManager::StaticInitialize(); }
    void TearDown() override { ConstantStringManager::StaticCleanup(); }
};
} // namespace

TEST_F(ConstantStrings, TableNameAllocatesNothing)
{
    const uint32_t before = Allocations(kMemString);
    ConstantString name;
    name.assign("TextMesh", kMemString);
    EXPECT_EQ(before, Allocations(kMemString));
    // Bit 0 of the word tells the two kinds of name apart: clear for a pointer into the table, set
    // for an owned block.
    EXPECT_EQ(0u, name.GetWord() & 1);
    // Both sides are character pointers, so this compares addresses: the string must point at the
    // table's own characters, not at an equal copy.
    EXPECT_EQ(GetConstantStringManager().GetConstantString("TextMesh"), name.c_str());

    ConstantString copy(name);
    EXPECT_EQ(name.GetWord(), copy.GetWord());
    EXPECT_EQ(before, Allocations(kMemString));

    ConstantString empty;
    empty.create_empty();
    EXPECT_EQ(GetConstantStringManager().GetEmptyString(), empty.c_str());
    EXPECT_STREQ("", empty.c_str());
}

TEST_F(ConstantStrings, OwnedNameIsOneBlockFreedOnceUnderItsLabel)
{
    // Holders live in one buffer so that nothing but the name's block touches the allocator.
    alignas(ConstantString) unsigned char storage[3][sizeof(ConstantString)];
    const size_t bytesBefore = AllocatedBytes(kMemAnimation);
    const uint32_t allocationsBefore = Allocations(kMemAnimation);
    // Placement new leaves the destructor calls to the test, which lets it end each holder at a
    // chosen moment further down.
    ConstantString* first = new (storage[0]) ConstantString();
    first->assign("Cube", kMemAnimation);
    ASSERT_EQ(1u, first->GetWord() & 1);
    EXPECT_STREQ("Cube", first->c_str());
    const size_t blockBytes = AllocatedBytes(kMemAnimation) - bytesBefore;
    if (kCountsAllocations)
    {
        EXPECT_EQ(allocationsBefore + 1, Allocations(kMemAnimation));
        EXPECT_GE(blockBytes, 9u) << "header, four characters, NUL";
        EXPECT_LT(blockBytes, 32u);
    }
    // Clearing bit 0 gives the address of the characters, and the block starts four header bytes
    // earlier. A word of 0x1005 means characters at 0x1004 and a block at 0x1000.
    EXPECT_EQ(0u, ((first->GetWord() & ~uintptr_t(1)) - 4) % 16) << "the block is 16-byte aligned";
    const uint32_t header = *reinterpret_cast<const uint32_t*>(first->c_str() - 4);
    // The header keeps the holder count in its low 16 bits and the label in the high 16, so a new
    // block reads as count 1 with its label.
    EXPECT_EQ(1u | (uint32_t(kMemAnimation.label) << 16), header);

    ConstantString* second = new (storage[1]) ConstantString(*first);
    ConstantString* third = new (storage[2]) ConstantString();
    *third = *second;
    EXPECT_EQ(first->c_str(), third->c_str());
    EXPECT_EQ(3u, *reinterpret_cast<const uint32_t*>(first->c_str() - 4) & 0xFFFF);
    if (kCountsAllocations)
    {
        EXPECT_EQ(allocationsBefore + 1, Allocations(kMemAnimation)) << "copies share the block";
    }

    first->~ConstantString();
    second->~ConstantString();
    // Two releases take the count from 3 to 1, so the block and its bytes must still be there.
    EXPECT_EQ(bytesBefore + blockBytes, AllocatedBytes(kMemAnimation)) << "still held by the third";
    EXPECT_STREQ("Cube", third->c_str());
    third->~ConstantString();
    EXPECT_EQ(bytesBefore, AllocatedBytes(kMemAnimation));
}

TEST_F(ConstantStrings, CopiesOnSeveralThreadsKeepTheCountExact)
{
    const size_t bytesBefore = AllocatedBytes(kMemAnimation);
    {
        // The inner scope ends the last holder before the byte count is compared.
        ConstantString shared("Shared name", kMemAnimation);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&shared] {
                // Each pass takes two references and drops both, so four threads make 16000
                // increments and as many decrements. A lost update would leave a count other than
                // 1. The lambda refers to `shared`, which therefore has to outlive the joins.
                for (int i = 0; i < 2000; ++i)
                {
                    ConstantString copy(shared);
                    ConstantString other;
                    other = copy;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(1u, *reinterpret_cast<const uint32_t*>(shared.c_str() - 4) & 0xFFFF);
    }
    EXPECT_EQ(bytesBefore, AllocatedBytes(kMemAnimation));
}

TEST_F(ConstantStrings, SaturatedCountGivesTheNewHolderItsOwnBlock)
{
    ConstantString original("Crowded", kMemAnimation);
    // The original holds the first reference, so 65534 copies bring the count to 0xFFFF and the
    // 65535th finds it full.
    std::vector<ConstantString> holders(0xFFFF);
    for (ConstantString& holder : holders)
        holder = original; // the last copy finds the count at 0xFFFF and must not wrap it
    ConstantString extra(original);
    EXPECT_STREQ("Crowded", extra.c_str());
    EXPECT_NE(original.c_str(), extra.c_str());
    // Releasing the holders that share the block brings its count back to 1. The holder that got
    // its own block must not lower this one.
    holders.clear();
    EXPECT_EQ(1u, *reinterpret_cast<const uint32_t*>(original.c_str() - 4) & 0xFFFF);
}
