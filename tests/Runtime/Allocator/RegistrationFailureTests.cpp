// A reallocation whose new block cannot be registered fails and leaves the caller's block valid,
// registered and unchanged, in the allocators that track their blocks in a page tree. The test
// binary is linked with calloc wrapped (-Wl,--wrap=calloc; the page tree takes its nodes through
// it), so a test can make the next node allocation fail.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/KestoDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"

namespace
{
bool gFailNextCalloc = false;
} // namespace

extern "C"
{
    void* __real_calloc(size_t count, size_t size);
    void* __wrap_calloc(size_t count, size_t size)
    {
        if (gFailNextCalloc)
        {
            gFailNextCalloc = false;
            return nullptr;
        }
        return __real_calloc(count, size);
    }
}

namespace
{
TEST(PageTreeRegistrationFailure, FailedReallocationKeepsTheCallersBlock)
{
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<BaseAllocator>()> make;
    } cases[] = {
        {"KestoDefaultAllocator",
         [] { return std::make_unique<KestoDefaultAllocator<LowLevelAllocator>>("registration failure"); }},
        {"IphoneNewLabelAllocator", [] { return std::make_unique<IphoneNewLabelAllocator>(); }},
    };
    const char kText[] = "kept through a failed reallocation";
    // A block this large is always mapped on its own, far from the small one (the system's heap
    // serves requests up to 32 MiB at most), so registering it needs new page-tree nodes.
    const size_t kLargeSize = size_t(64) << 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BaseAllocator> allocator = c.make();
        char* p = static_cast<char*>(allocator->Allocate(sizeof(kText), 16));
        ASSERT_NE(p, nullptr);
        std::memcpy(p, kText, sizeof(kText));

        gFailNextCalloc = true;
        ASSERT_EQ(allocator->Reallocate(p, kLargeSize, 16), nullptr);
        EXPECT_FALSE(gFailNextCalloc) << "the registration asked for a node";
        gFailNextCalloc = false;
        EXPECT_TRUE(allocator->Contains(p));
        EXPECT_EQ(allocator->GetPtrSize(p), sizeof(kText));
        EXPECT_STREQ(p, kText);

        // Without the failure the same reallocation goes through with the data.
        char* q = static_cast<char*>(allocator->Reallocate(p, kLargeSize, 16));
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(q, kText);
        EXPECT_TRUE(allocator->Contains(q));
        allocator->Deallocate(q);
    }
}
} // namespace
