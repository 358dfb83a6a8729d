// The tessellator's own blocks come from the caller's allocator and all go back to it, also when
// the allocator runs out part-way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "stand-ins/tess/tesselator.h"

namespace
{
// Counts the blocks it hands out; refuses every call from the failAt-th on (0: never).
struct CountingAllocator
{
    int calls = 0;
    int failAt = 0;
    std::set<void*> live;
    bool foreignFree = false;

    static void* Alloc(void* user, unsigned int size)
    {
        auto* self = static_cast<CountingAllocator*>(user);
        ++self->calls;
        if (self->failAt != 0 && self->calls >= self->failAt)
            return nullptr;
        void* p = std::malloc(size);
        self->live.insert(p);
        return p;
    }
    static void* Realloc(void*, void*, unsigned int)
    {
        ADD_FAILURE() << "memrealloc is not part of the tessellator's use";
        return nullptr;
    }
    static void Free(void* user, void* p)
    {
        auto* self = static_cast<CountingAllocator*>(user);
        if (p == nullptr)
            return;
        if (self->live.erase(p) == 0)
            self->foreignFree = true;
        std::free(p);
    }

    TESSalloc Interface() { return TESSalloc{Alloc, Realloc, Free, this}; }
};

// A square of side 4 with a square hole of side 2 and an L beside it: made and merged vertices.
const std::vector<std::vector<float>> kContours = {
    {0, 0, 4, 0, 4, 4, 0, 4},
    {1, 1, 1, 3, 3, 3, 3, 1},
    {6, 0, 9, 0, 9, 1, 7, 1, 7, 3, 6, 3},
};

// Runs one tessellation; -1 when the tessellator could not be made, else tessTesselate's answer,
// with the element count in *elements.
int Tessellate(TESSalloc* alloc, int polySize, int* elements)
{
    TESStesselator* tess = tessNewTess(alloc);
    if (tess == nullptr)
        return -1;
    for (const std::vector<float>& c : kContours)
        tessAddContour(tess, 2, c.data(), 2 * sizeof(float), static_cast<int>(c.size() / 2));
    const int ok = tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, polySize, 2, nullptr);
    *elements = tessGetElementCount(tess);
    tessDeleteTess(tess);
    return ok;
}

TEST(TessAllocatorTests, EveryBlockComesFromTheCallerAndGoesBack)
{
    for (int polySize : {3, 8})
    {
        SCOPED_TRACE(polySize);
        int expected = 0;
        ASSERT_EQ(1, Tessellate(nullptr, polySize, &expected));
        ASSERT_GT(expected, 0);

        CountingAllocator counting;
        TESSalloc alloc = counting.Interface();
        int elements = 0;
        EXPECT_EQ(1, Tessellate(&alloc, polySize, &elements));
        EXPECT_EQ(expected, elements) << "the allocator changes nothing in the output";
        EXPECT_GT(counting.calls, 1);
        EXPECT_TRUE(counting.live.empty()) << counting.live.size() << " blocks never given back";
        EXPECT_FALSE(counting.foreignFree);
    }
}

TEST(TessAllocatorTests, RunningOutAtAnyAllocationFailsCleanly)
{
    CountingAllocator probe;
    TESSalloc probeAlloc = probe.Interface();
    int elements = 0;
    ASSERT_EQ(1, Tessellate(&probeAlloc, 8, &elements));
    const int total = probe.calls;
    for (int failAt = 1; failAt <= total; ++failAt)
    {
        SCOPED_TRACE(failAt);
        CountingAllocator counting;
        counting.failAt = failAt;
        TESSalloc alloc = counting.Interface();
        const int ok = Tessellate(&alloc, 8, &elements);
        EXPECT_LE(ok, 0) << "a tessellator short of memory reports failure";
        if (failAt == 1)
        {
            EXPECT_EQ(-1, ok) << "no room for the tessellator itself";
        }
        EXPECT_TRUE(counting.live.empty()) << counting.live.size() << " blocks never given back";
        EXPECT_FALSE(counting.foreignFree);
    }
}
} // namespace
