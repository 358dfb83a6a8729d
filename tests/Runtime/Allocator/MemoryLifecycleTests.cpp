// The manager's life in one process: inactive before run-time initialization, routing after it,
// inactive again after clean-up. Runs in its own executable because clean-up is final.
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(MemoryManagerLifecycle, PreInitBlocksAreFoundAfterInitAndFallbackServesAfterCleanup)
{
#if KESTO_SANITIZE
    GTEST_SKIP() << "sanitizer builds bypass label routing";
#endif
    MemoryManager& mm = GetMemoryManager();
    ASSERT_FALSE(mm.IsActive());
    BaseAllocator* fallback = mm.GetFallbackAllocator();
    EXPECT_STREQ(fallback->GetName(), "ALLOC_FALLBACK");
    for (MemLabelId label : {kMemDefault, kMemTempAlloc, kMemNewDelete, kMemTexture})
        EXPECT_EQ(mm.GetAllocator(label), fallback);

    // Before initialization every allocation comes from the fallback heap.
    const uint32_t liveBefore = fallback->GetNumberOfAllocations();
    char* early = static_cast<char*>(KESTO_MALLOC(kMemDefault, 100));
    char* earlyTemp = static_cast<char*>(KESTO_MALLOC(kMemTempAlloc, 100));
    std::string* earlyString = new std::string(200, 'x');
    ASSERT_TRUE(early && earlyTemp);
    std::strcpy(early, "early");
    EXPECT_TRUE(fallback->Contains(early));
    EXPECT_TRUE(fallback->Contains(earlyTemp));
    EXPECT_TRUE(fallback->Contains(earlyString));
    EXPECT_EQ(fallback->GetNumberOfAllocations(), liveBefore + 4);
    early = static_cast<char*>(KESTO_REALLOC_(kMemDefault, early, 3000));
    EXPECT_STREQ(early, "early");
    EXPECT_TRUE(fallback->Contains(early));

    MemoryManager::StaticInitialize();
    ASSERT_TRUE(mm.IsActive());
    EXPECT_TRUE(MemoryManager::IsMainThread());
    EXPECT_STREQ(mm.GetAllocator(kMemTempAlloc)->GetName(), "ALLOC_TEMP_THREAD");
    void* routed = KESTO_MALLOC(kMemDefault, 100);
    EXPECT_TRUE(mm.GetAllocator(kMemDefault)->Contains(routed));
    EXPECT_FALSE(fallback->Contains(routed));

    // Blocks from before are found by the pointer search and freed in the fallback heap.
    EXPECT_EQ(mm.GetAllocatorContainingPtr(early), fallback);
    KESTO_FREE(kMemDefault, early);
    KESTO_FREE(kMemTempAlloc, earlyTemp);
    delete earlyString;
    EXPECT_EQ(fallback->GetNumberOfAllocations(), liveBefore);
    KESTO_FREE(kMemDefault, routed);

    mm.FrameMaintenance(false);
    mm.FrameMaintenance(true);
    MemoryManager::StaticDestroy();
    EXPECT_FALSE(mm.IsActive());
    EXPECT_EQ(mm.GetAllocatorCount(), 0);
    for (int id = 0; id < kMemLabelCount; id++)
        EXPECT_EQ(mm.GetAllocator(MemLabelId{static_cast<MemLabelIdentifier>(id)}), fallback);

    // After clean-up, any label allocates from the fallback heap.
    for (MemLabelId label : {kMemDefault, kMemTempAlloc, kMemNewDelete, kMemBaseObject})
    {
        void* p = KESTO_MALLOC(label, 64);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(fallback->Contains(p));
        KESTO_FREE(label, p);
    }
    int* n = new int(5);
    EXPECT_TRUE(fallback->Contains(n));
    delete n;
    // A worker starting now gets no temporary stack, and allocation still works.
    MemoryManager::ThreadInitialize(0);
    void* t = KESTO_MALLOC(kMemTempAlloc, 10);
    EXPECT_TRUE(fallback->Contains(t));
    KESTO_FREE(kMemTempAlloc, t);
}
