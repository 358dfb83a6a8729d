/*
 * Tests the memory manager as a running whole: which allocator serves each label, how a block is
 * found again when it is freed or resized under another label, and how temporary stacks, kept
 * blocks, failure reports and driver memory records behave. One global environment starts the
 * manager before the first test, and the tests share that instance, so they give back what they
 * take and often compare with counts read at their start. What worker threads find is written to
 * locals and asserted after the join. Tests that depend on label routing skip themselves in
 * sanitizer builds.
 */
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Utilities/dynamic_array.h"

#include "tests/Runtime/Allocator/AllocatorTestSupport.h"
#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <sparsehash/dense_hash_map>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <algorithm>
#include <vector>

namespace
{
// The whole executable runs with the main-thread allocators in place, as the player does.
class MemoryManagerEnvironment : public ::testing::Environment
{
public:
    // GoogleTest runs this after the static registration below and before the first test. There is
    // no matching TearDown, so the environment does not shut the manager down between or after the
    // tests.
    void SetUp() override { MemoryManager::StaticInitialize(); }
};
::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new MemoryManagerEnvironment);

MemoryManager& MM()
{
    return GetMemoryManager();
}

TLSAllocator<StackAllocator>* TempAllocator()
{
    return static_cast<TLSAllocator<StackAllocator>*>(MM().GetAllocator(kMemTempAlloc));
}

#if KESTO_SANITIZE
// GTEST_SKIP returns from the function it stands in, so the macro belongs directly in a test body
// and statements after it do not run. What was allocated before it must already be freed.
#define SKIP_WITHOUT_ROUTING() GTEST_SKIP() << "sanitizer builds bypass label routing"
#else
#define SKIP_WITHOUT_ROUTING() (void)0
#endif
} // namespace

TEST(MemoryManager, RoutingTableByAllocatorName)
{
    const char* expected[kMemLabelCount];
    for (const char*& name : expected)
        name = "ALLOC_DEFAULT";
    expected[kMemTempAllocId] = "ALLOC_TEMP_THREAD";
    expected[kMemStaticStringId] = "ALLOC_FALLBACK";
    expected[kMemNewDeleteId] = "IOS new_delete";
    expected[kMemBaseObjectId] = "ALLOC_GAMEOBJECT";
    for (int id : {7, 8, 9, 10, 11, 13})
        expected[id] = "ALLOC_GFX";
    for (int id : {48, 49, 50})
        expected[id] = "ALLOC_PROFILER";
    for (int id = 0; id < kMemLabelCount; id++)
    {
        BaseAllocator* a = MM().GetAllocator(MemLabelId{static_cast<MemLabelIdentifier>(id)});
        ASSERT_NE(a, nullptr) << id;
        EXPECT_STREQ(a->GetName(), expected[id]) << "label " << id << " " << GetMemoryLabelName(id);
    }
    EXPECT_EQ(MM().GetAllocator(MemLabelId{static_cast<MemLabelIdentifier>(87)}), nullptr);
    EXPECT_STREQ(GetMemoryLabelName(45), "TempOverflow");
    EXPECT_STREQ(GetMemoryLabelName(86), "WinRTTLS");
    EXPECT_STREQ(GetMemoryLabelName(87), "Custom");

    // The searched list, in creation order; temp and fallback are not in it.
    const char* order[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(MM().GetAllocatorCount(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(MM().GetAllocatorAtIndex(i)->GetName(), order[i]);
    EXPECT_TRUE(MM().IsActive());
}

TEST(MemoryManager, AcceptanceTempAllocationIsSixteenAligned)
{
    EXPECT_STREQ(MM().GetAllocator(kMemTempAlloc)->GetName(), "ALLOC_TEMP_THREAD");
    void* p = KESTO_MALLOC(kMemTempAlloc, 24);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
#if KESTO_SANITIZE
    // A sanitizer build returns at the skip just below, so the block is freed here first; other
    // builds free it further down, after looking at the stack.
    KESTO_FREE(kMemTempAlloc, p);
#endif
    SKIP_WITHOUT_ROUTING();
    StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetBlockSize(), 512u * 1024); // the main thread's stack
    EXPECT_TRUE(stack->InBlock(p));
    KESTO_FREE(kMemTempAlloc, p);
    // Null means that the stack is empty. This holds only if no earlier test has left a temporary
    // block on the main thread.
    EXPECT_EQ(stack->GetLastAllocation(), nullptr);
}

TEST(MemoryManager, AlignmentIsRoundedToSixteen)
{
    for (size_t align : {1, 4, 8, 16, 32, 64, 256})
    {
        for (MemLabelId label : {kMemDefault, kMemTempAlloc, kMemNewDelete, kMemTexture, kMemStaticString})
        {
            void* p = MM().Allocate(40, align, label);
            ASSERT_NE(p, nullptr);
            // Requests of 1, 4 and 8 are raised to 16 and larger powers of two are kept: align 4
            // must give 16, align 64 must give 64. The reallocation from 40 to 4000 bytes is
            // checked too, since a block that moves has to be aligned anew.
            EXPECT_TRUE(IsAligned(p, std::max<size_t>(16, align))) << align << " label " << label.label;
            p = MM().Reallocate(p, 4000, align, label);
            EXPECT_TRUE(IsAligned(p, std::max<size_t>(16, align))) << align << " label " << label.label;
            MM().Deallocate(p, label);
        }
    }
}

TEST(MemoryManager, GlobalNewUsesTheNewDeleteAllocator)
{
    SKIP_WITHOUT_ROUTING();
    BaseAllocator* newDelete = MM().GetAllocator(kMemNewDelete);
    // Throwing and nothrow new differ for a size of 0: the first asks for 4 bytes, the second
    // passes 0 through and still returns a block that must be freed.
    void* zero = ::operator new(0);
    EXPECT_TRUE(newDelete->Contains(zero));
    EXPECT_EQ(newDelete->GetPtrSize(zero), 4u); // a size of 0 is taken as 4
    ::operator delete(zero);
    EXPECT_FALSE(newDelete->Contains(zero));

    void* nothrowZero = ::operator new(0, std::nothrow);
    ASSERT_NE(nothrowZero, nullptr);
    EXPECT_EQ(newDelete->GetPtrSize(nothrowZero), 0u); // passed on unchanged
    ::operator delete(nothrowZero, std::nothrow);

    std::vector<int>* v = new std::vector<int>(1000, 5);
    EXPECT_TRUE(newDelete->Contains(v));
    EXPECT_TRUE(newDelete->Contains(v->data()));
    delete v;

    struct alignas(64) Wide
    {
        char bytes[64];
    };
    // A type aligned to 64 bytes, above the usual default of operator new, takes the C++17
    // overload with std::align_val_t, which must end in the same allocator.
    Wide* w = new Wide;
    EXPECT_TRUE(IsAligned(w, 64));
    EXPECT_TRUE(newDelete->Contains(w));
    delete w;
}

TEST(MemoryManager, KeptBlocksAreTakenOnlyByTheirLabelAndSize)
{
    SKIP_WITHOUT_ROUTING();
    struct Case
    {
        const char* name;
        MemLabelId allocatedAs, keptAs;
        size_t size;
        bool kept;
    };
    // Each refusal breaks a single condition: the block belongs to a different allocator than
    // keptAs names, it is temporary, or it is 16 bytes over the bound.
    const Case cases[] = {
        {"a block of its label's allocator", kMemBaseObject, kMemBaseObject, 96, true},
        {"a block of another allocator than the label's", kMemDefault, kMemBaseObject, 96, false},
        {"a temporary block", kMemTempAlloc, kMemTempAlloc, 96, false},
        {"a block past the size bound", kMemBaseObject, kMemBaseObject, MemoryManager::kMaxKeptBlockSize + 16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        void* block = MM().Allocate(c.size, 16, c.allocatedAs);
        ASSERT_NE(block, nullptr);
        BaseAllocator* owner = MM().GetAllocatorContainingPtr(block);
        const uint32_t liveBefore = owner->GetNumberOfAllocations();
        const uint64_t callsBefore = MM().GetAllocationCallCount();
        ASSERT_EQ(MM().KeepBlock(block, c.keptAs), c.kept);
        if (!c.kept)
        {
            // A refused block still belongs to the caller, who frees it under its own label. The
            // count of zero assumes that no earlier test left kept blocks behind.
            EXPECT_EQ(MM().GetKeptBlockCount(), 0);
            MM().Deallocate(block, c.allocatedAs);
            continue;
        }
        // A kept block counts as freed in its owner's books although no heap call was made; taking
        // it makes it count as live again. That is why the live count drops by one here and is
        // back at liveBefore after the take.
        EXPECT_EQ(owner->GetNumberOfAllocations(), liveBefore - 1);
        // Size and label both have to match. The failed tries must leave the block in place, or
        // the right request after them would get nothing.
        EXPECT_EQ(MM().TakeKeptBlock(c.size + 16, c.keptAs), nullptr) << "another size";
        EXPECT_EQ(MM().TakeKeptBlock(c.size, kMemDefault), nullptr) << "another label";
        EXPECT_EQ(MM().TakeKeptBlock(c.size, c.keptAs), block);
        EXPECT_EQ(MM().TakeKeptBlock(c.size, c.keptAs), nullptr) << "taken once";
        EXPECT_EQ(owner->GetNumberOfAllocations(), liveBefore);
        EXPECT_EQ(MM().GetAllocationCallCount(), callsBefore) << "keeping and taking make no heap call";
        MM().Deallocate(block, c.keptAs);
    }
    EXPECT_FALSE(MM().KeepBlock(nullptr, kMemBaseObject));
}

// Blocks reserved ahead serve the next requests of their label and size without a heap call, up
// to the bound of kept blocks; a reserve that is already kept makes none.
TEST(MemoryManager, ReservedBlocksServeLaterRequestsWithoutAHeapCall)
{
    SKIP_WITHOUT_ROUTING();
    const size_t size = 208;
    const int bound = MemoryManager::kMaxKeptBlocks;
    // The return value is the number kept afterwards, not the number added: asking for 2 with 3 in
    // place answers 3 and allocates nothing.
    ASSERT_EQ(MM().ReserveKeptBlocks(size, kMemBaseObject, 3), 3);
    const uint64_t callsAfterThree = MM().GetAllocationCallCount();
    EXPECT_EQ(MM().ReserveKeptBlocks(size, kMemBaseObject, 2), 3) << "what is kept stays";
    EXPECT_EQ(MM().GetAllocationCallCount(), callsAfterThree);
    EXPECT_EQ(MM().ReserveKeptBlocks(size, kMemBaseObject, bound + 10), bound);
    EXPECT_EQ(MM().ReserveKeptBlocks(size, kMemTempAlloc, 3), 0) << "temporary memory is never kept";
    EXPECT_EQ(MM().ReserveKeptBlocks(MemoryManager::kMaxKeptBlockSize + 16, kMemBaseObject, 3), 0);

    std::vector<void*> taken;
    // The room is reserved before the call count is read, because a vector growing inside the loop
    // could add heap calls of its own.
    taken.reserve(bound);
    const uint64_t calls = MM().GetAllocationCallCount();
    for (int i = 0; i < bound; ++i)
        taken.push_back(MM().TakeKeptBlock(size, kMemBaseObject));
    EXPECT_EQ(MM().GetAllocationCallCount(), calls);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), nullptr), 0);
    // After sorting, equal addresses stand side by side, so unique would find a block handed out
    // twice. The blocks now belong to the test, which frees them one by one.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end()) << "each block once";
    EXPECT_EQ(MM().TakeKeptBlock(size, kMemBaseObject), nullptr);
    for (void* block : taken)
        MM().Deallocate(block, kMemBaseObject);
}

// An array that keeps its freed blocks gives its storage to the kept blocks when it goes, and the
// next such array of that room takes it without a heap call; its storage travels with a move, and
// an array that does not keep frees as before.
TEST(MemoryManager, AnArrayKeepingFreedBlocksReusesTheStorageOfOneGone)
{
    SKIP_WITHOUT_ROUTING();
    using Array = dynamic_array<uint64_t>;
    // Keeping is switched on while the array is still empty, since an array that already has
    // storage refuses it. The setting survives the return, whether the array is moved or built in
    // place.
    const auto keeping = [] {
        Array array(kMemBaseObject);
        array.keep_freed_blocks();
        return array;
    };
    MM().FreeKeptBlocks();
    const void* storage = nullptr;
    {
        Array first = keeping();
        ASSERT_TRUE(first.keeps_freed_blocks());
        first.push_back(1);
        // One element needs 8 bytes; the block is rounded to 16, which gives room for two
        // uint64_t.
        EXPECT_EQ(first.capacity(), 2u) << "the rounded block's whole room";
        storage = first.data();
    }
    ASSERT_EQ(MM().GetKeptBlockCount(), 1);

    const uint64_t calls = MM().GetAllocationCallCount();
    Array second = keeping();
    // Two elements fill the 16-byte block exactly, so the second push_back needs no growth and the
    // heap call count can stay unchanged.
    second.push_back(7);
    second.push_back(8);
    EXPECT_EQ(second.data(), storage) << "the block of the one gone";
    EXPECT_EQ(MM().GetAllocationCallCount(), calls) << "no heap call";
    EXPECT_EQ(MM().GetKeptBlockCount(), 0);

    Array moved(std::move(second));
    EXPECT_TRUE(moved.keeps_freed_blocks());
    EXPECT_FALSE(second.keeps_freed_blocks()) << "the moved-from array holds no kept storage";
    EXPECT_EQ(moved[1], 8u);
    // The third element exceeds the room of two. The store is empty, so the larger block comes
    // from the heap, and the old one joins the store, giving 1; clear_dealloc then adds the grown
    // block, giving 2.
    moved.push_back(9); // grows: the old block is kept
    EXPECT_EQ(MM().GetKeptBlockCount(), 1);
    EXPECT_EQ(moved[0], 7u);
    EXPECT_EQ(moved[2], 9u);
    moved.clear_dealloc();
    EXPECT_EQ(MM().GetKeptBlockCount(), 2);

    {
        // Neither array here adds to the store. plain did not ask to keep, and filled asked after
        // its first push_back, so both storages go back to the allocator.
        Array plain(kMemBaseObject);
        plain.push_back(1);
        Array filled(kMemBaseObject);
        filled.push_back(1);
        filled.keep_freed_blocks();
        EXPECT_FALSE(filled.keeps_freed_blocks()) << "storage allocated otherwise is freed as it was";
    }
    EXPECT_EQ(MM().GetKeptBlockCount(), 2);
    MM().FreeKeptBlocks();
}

TEST(MemoryManager, LabelledNewAndStlAllocator)
{
    SKIP_WITHOUT_ROUTING();
    struct Thing
    {
        int a = 1;
        double b = 2;
    };
    Thing* t = KESTO_NEW(Thing, kMemBaseObject)();
    EXPECT_TRUE(MM().GetAllocator(kMemBaseObject)->Contains(t));
    EXPECT_EQ(t->a, 1);
    KESTO_DELETE(t, kMemBaseObject);
    EXPECT_EQ(t, nullptr);

    std::map<int, int, std::less<int>, stl_allocator<std::pair<const int, int>, kMemProfilerId>> m;
    // Read after the map is constructed, so that anything an empty map holds is already included
    // and clear() can bring the figure back to it.
    const size_t before = MM().GetAllocator(kMemProfiler)->GetAllocatedMemorySize();
    for (int i = 0; i < 100; i++)
        m[i] = i;
    EXPECT_GT(MM().GetAllocator(kMemProfiler)->GetAllocatedMemorySize(), before);
    m.clear();
    EXPECT_EQ(MM().GetAllocator(kMemProfiler)->GetAllocatedMemorySize(), before);

    // Containers written against the classic allocator members work too.
    google::dense_hash_map<long, int, std::hash<long>, std::equal_to<long>,
                           stl_allocator<std::pair<const long, int>, kMemProfilerId>>
        dense;
    // dense_hash_map needs an empty key before the first insertion and a deleted key before erase,
    // and neither value may be stored. The loop uses 0 to 999, so -1 and -2 are free. After one
    // erase 999 of 1000 entries remain.
    dense.set_empty_key(-1);
    dense.set_deleted_key(-2);
    for (int i = 0; i < 1000; i++)
        dense[i] = i * 2;
    dense.erase(5);
    EXPECT_EQ(dense.size(), 999u);
    EXPECT_EQ(dense.find(7)->second, 14);
    EXPECT_GT(MM().GetAllocator(kMemProfiler)->GetAllocatedMemorySize(), before);
}

TEST(MemoryManager, FreeingNullDoesNothing)
{
    // Every allocator's books and the temporary stack's top stay as they were, and nothing is
    // reported.
    std::vector<BaseAllocator*> allocators = {MM().GetFallbackAllocator(), TempAllocator()};
    for (int i = 0; i < MM().GetAllocatorCount(); i++)
        allocators.push_back(MM().GetAllocatorAtIndex(i));
    std::vector<size_t> before;
    for (BaseAllocator* a : allocators)
        before.push_back(a->GetAllocatorSizeTotalUsed());
    ASSERT_NE(TempAllocator()->GetCurrentAllocator(), nullptr);
    void* const top = TempAllocator()->GetCurrentAllocator()->GetLastAllocation();
    ConsoleCapture console;
    for (int id = 0; id < kMemLabelCount; id++)
        MM().Deallocate(nullptr, MemLabelId{static_cast<MemLabelIdentifier>(id)});
    MM().Deallocate(nullptr);
    free_alloc_internal(nullptr, kMemTempAlloc);
    for (size_t i = 0; i < allocators.size(); i++)
    {
        SCOPED_TRACE(allocators[i]->GetName());
        EXPECT_EQ(before[i], allocators[i]->GetAllocatorSizeTotalUsed());
    }
    EXPECT_EQ(top, TempAllocator()->GetCurrentAllocator()->GetLastAllocation());
    EXPECT_EQ("", console.Text());
}

TEST(MemoryManager, CrossLabelReallocMovesTheBlock)
{
    SKIP_WITHOUT_ROUTING();
    BaseAllocator* def = MM().GetAllocator(kMemDefault);
    BaseAllocator* gfx = MM().GetAllocator(kMemTexture);
    unsigned char* p = static_cast<unsigned char*>(KESTO_MALLOC(kMemDefault, 300));
    for (int i = 0; i < 300; i++)
        p[i] = static_cast<unsigned char>(i);
    EXPECT_TRUE(def->Contains(p));
    // Resizing under another label has to allocate from that label's allocator, carry over the
    // smaller of both sizes, here 200 of 300 bytes, and free the old block in its owner.
    unsigned char* q = static_cast<unsigned char*>(KESTO_REALLOC_(kMemTexture, p, 200));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(gfx->Contains(q));
    EXPECT_FALSE(def->Contains(p));
    for (int i = 0; i < 200; i++)
        ASSERT_EQ(q[i], static_cast<unsigned char>(i));

    // The temporary allocator does not know the block, so under the temporary label it moves
    // to the default allocator.
    StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
    unsigned char* t = static_cast<unsigned char*>(KESTO_REALLOC_(kMemTempAlloc, q, 500));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(stack->InBlock(t));
    EXPECT_TRUE(def->Contains(t));
    EXPECT_FALSE(gfx->Contains(q));
    for (int i = 0; i < 200; i++)
        ASSERT_EQ(t[i], static_cast<unsigned char>(i));
    // Freed under the temporary label although the default allocator owns it, so the owner has to
    // be found from the pointer. The overflow count is 0 because this block was not charged to the
    // stack.
    KESTO_FREE(kMemTempAlloc, t);
    EXPECT_FALSE(def->Contains(t));
    EXPECT_EQ(stack->GetOverflowBytes(), 0);

    // Freeing under the wrong label still finds the owner.
    void* g = KESTO_MALLOC(kMemTexture, 64);
    KESTO_FREE(kMemDefault, g);
    EXPECT_FALSE(gfx->Contains(g));
}

TEST(MemoryManager, TemporaryOverflowFallsBackToDefault)
{
    SKIP_WITHOUT_ROUTING();
    StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
    void* big = KESTO_MALLOC(kMemTempAlloc, 600 * 1024); // larger than the 512 KB stack
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(stack->InBlock(big));
    // The request is charged in full, 614400 bytes, and not just the part beyond the stack.
    // Contains still answers true for the block, though it lies outside the stack's memory;
    // freeing it takes the whole amount off again.
    EXPECT_EQ(stack->GetOverflowBytes(), 600 * 1024);
    EXPECT_TRUE(TempAllocator()->Contains(big));
    KESTO_FREE(kMemTempAlloc, big);
    EXPECT_EQ(stack->GetOverflowBytes(), 0);
}

TEST(MemoryManager, ThreadsGetTheirOwnStacks)
{
    SKIP_WITHOUT_ROUTING();
    void* mainBlock = KESTO_MALLOC(kMemTempAlloc, 64);
    struct Result
    {
        // The starting values are the opposite of what is expected, so a step that the worker did
        // not reach shows up as a failure.
        bool assignedBefore = true;
        void* tempWithoutStack = reinterpret_cast<void*>(1);
        bool fallbackToDefault = false;
        size_t blockSize = 0;
        size_t resized = 0;
        bool knowsMainBlock = true;
        bool ownBlockInStack = false;
    } r;
    std::thread worker([&r, mainBlock] {
        // Before ThreadInitialize this thread has no stack: the thread-local allocator itself
        // returns null, while the same label through the manager is served by the default
        // allocator.
        r.assignedBefore = TempAllocator()->IsAssigned();
        r.tempWithoutStack = TempAllocator()->Allocate(32, 16);
        void* p = KESTO_MALLOC(kMemTempAlloc, 32);
        r.fallbackToDefault = p != nullptr && MM().GetAllocator(kMemDefault)->Contains(p);
        KESTO_FREE(kMemTempAlloc, p);

        MemoryManager::ThreadInitialize(0);
        StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
        r.blockSize = stack != nullptr ? stack->GetBlockSize() : 0;
        void* own = KESTO_MALLOC(kMemTempAlloc, 32);
        r.ownBlockInStack = stack != nullptr && stack->InBlock(own);
        // Asked on the worker, the allocator looks at the worker's stack and so does not know a
        // live block of the main thread.
        r.knowsMainBlock = TempAllocator()->Contains(mainBlock);
        KESTO_FREE(kMemTempAlloc, own);
        MM().SetTempAllocatorSize(256 * 1024);
        r.resized = stack != nullptr ? stack->GetBlockSize() : 0;
        MemoryManager::ThreadCleanup();
    });
    worker.join();
    EXPECT_FALSE(r.assignedBefore);
    EXPECT_EQ(r.tempWithoutStack, nullptr);
    EXPECT_TRUE(r.fallbackToDefault);
    EXPECT_EQ(r.blockSize, 64u * 1024);
    EXPECT_TRUE(r.ownBlockInStack);
    EXPECT_FALSE(r.knowsMainBlock);
    EXPECT_EQ(r.resized, 256u * 1024);
    // Clean-up on a worker leaves the manager running.
    EXPECT_TRUE(MM().IsActive());
    KESTO_FREE(kMemTempAlloc, mainBlock);
}

// The frame maintenance grows the calling thread's temporary stack after a frame that overflowed
// it into the heap, once the stack is empty again, so the next such frame fits; other threads'
// stacks are left alone. (On a worker: the main thread's stack keeps its 512 KB for the tests
// that overflow it.)
TEST(MemoryManager, FrameMaintenanceGrowsTheCallingThreadsStackToTheFramesNeed)
{
    SKIP_WITHOUT_ROUTING();
    const size_t mainBlock = TempAllocator()->GetCurrentAllocator()->GetBlockSize();
    struct Result
    {
        size_t before = 0, whileInUse = 0, after = 0;
        bool overflowed = false, fitsAfter = false;
    } r;
    std::thread worker([&r] {
        MemoryManager::ThreadInitialize(0);
        StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
        r.before = stack->GetBlockSize();
        // The small block keeps the stack in use, and 100 KB is more than its whole 64 KB, so big
        // goes to the heap.
        void* held = KESTO_MALLOC(kMemTempAlloc, 32);
        void* big = KESTO_MALLOC(kMemTempAlloc, 100 * 1024);
        r.overflowed = !stack->InBlock(big);
        KESTO_FREE(kMemTempAlloc, big);
        MM().FrameMaintenance(false); // a block still in use: nothing moves
        r.whileInUse = stack->GetBlockSize();
        KESTO_FREE(kMemTempAlloc, held);
        // With held freed the stack is empty, and the need recorded earlier can take effect even
        // though big itself is already gone.
        MM().FrameMaintenance(false);
        r.after = stack->GetBlockSize();
        void* again = KESTO_MALLOC(kMemTempAlloc, 100 * 1024);
        r.fitsAfter = stack->InBlock(again);
        KESTO_FREE(kMemTempAlloc, again);
        MemoryManager::ThreadCleanup();
    });
    worker.join();
    EXPECT_EQ(r.before, 64u * 1024);
    EXPECT_TRUE(r.overflowed);
    EXPECT_EQ(r.whileInUse, 64u * 1024);
    EXPECT_EQ(r.after, 256u * 1024); // 64 KB + 100 KB, rounded up to a power of two
    EXPECT_TRUE(r.fitsAfter);
    EXPECT_EQ(TempAllocator()->GetCurrentAllocator()->GetBlockSize(), mainBlock);
}

TEST(MemoryManager, ThreadBeyondTheStatisticsTableStillGetsAStack)
{
    SKIP_WITHOUT_ROUTING();
    const int kThreads = 130; // the table records 128 stacks, the main thread has one already
    std::mutex mutex;
    std::condition_variable cv;
    int ready = 0;
    bool release = false;
    // Each worker writes its own element. Separate ints may be written at the same time, which the
    // packed bits of a vector<bool> would not allow.
    std::vector<int> worked(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; i++)
    {
        threads.emplace_back([&, i] {
            MemoryManager::ThreadInitialize(4096);
            void* p = KESTO_MALLOC(kMemTempAlloc, 100);
            StackAllocator* stack = TempAllocator()->GetCurrentAllocator();
            worked[i] = stack != nullptr && stack->InBlock(p);
            std::unique_lock<std::mutex> lock(mutex);
            ready++;
            cv.notify_all();
            // Workers wait here with their stacks in place, so all 130 exist at once and the table
            // has to overflow. Without the wait, early threads could clean up before later ones
            // start.
            cv.wait(lock, [&] { return release; });
            lock.unlock();
            KESTO_FREE(kMemTempAlloc, p);
            MemoryManager::ThreadCleanup();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return ready == kThreads; });
        // Statistics cover the recorded stacks only: at most 128 of them.
        EXPECT_LE(TempAllocator()->GetReservedSizeTotal(), 512u * 1024 + 127 * 4096);
        // The upper bound is 524288 + 127 * 4096 = 1044480 bytes; the lower one, with 100 worker
        // stacks, is 933888 and leaves some slack.
        EXPECT_GE(TempAllocator()->GetReservedSizeTotal(), 512u * 1024 + 100 * 4096);
        release = true;
        cv.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kThreads; i++)
        EXPECT_TRUE(worked[i]) << i;
    EXPECT_EQ(TempAllocator()->GetReservedSizeTotal(), 512u * 1024);
}

TEST(MemoryManager, TemporaryBlockFreedOnAnotherThreadIsReportedNotFreed)
{
    SKIP_WITHOUT_ROUTING();
    std::mutex mutex;
    std::condition_variable cv;
    void* block = nullptr;
    bool freedElsewhere = false;
    bool intact = false;
    std::thread owner([&] {
        MemoryManager::ThreadInitialize(0);
        void* p = KESTO_MALLOC(kMemTempAlloc, 48);
        std::memset(p, 0x11, 48);
        std::unique_lock<std::mutex> lock(mutex);
        block = p;
        cv.notify_all();
        // The owner stays here while the main thread tries the free, so its stack still exists and
        // the owner does not change it in the meantime. The wait gives up the mutex and rechecks
        // the flag on waking.
        cv.wait(lock, [&] { return freedElsewhere; });
        intact = static_cast<unsigned char*>(p)[47] == 0x11 &&
                 TempAllocator()->GetCurrentAllocator()->GetLastAllocation() == p;
        KESTO_FREE(kMemTempAlloc, p);
        MemoryManager::ThreadCleanup();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return block != nullptr; });
        // The mutex is held through the free and the check, so the owner cannot go on before the
        // report has been read.
        ConsoleCapture console;
        KESTO_FREE(kMemTempAlloc, block);
        EXPECT_NE(console.Text().find("released on a thread that did not allocate it"), std::string::npos);
        freedElsewhere = true;
        cv.notify_all();
    }
    owner.join();
    EXPECT_TRUE(intact);
}

TEST(MemoryManager, AcceptanceOutOfMemoryIsReportedAndNull)
{
    SKIP_WITHOUT_ROUTING();
    std::string text;
    {
        ConsoleCapture console;
        void* p = MM().Allocate(size_t(1) << 62, 16, kMemDefault, kAllocateOptionNone, "Here.cpp", 42);
        EXPECT_EQ(p, nullptr);
        text = console.Text();
    }
    EXPECT_NE(text.find("Could not allocate memory: System out of memory!\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Trying to allocate: 4611686018427387904B with 16 alignment. MemoryLabel: Default\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Allocation happend at: Line:42 in Here.cpp\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Memory overview\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[ ALLOC_DEFAULT ] used: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n[ ALLOC_PROFILER ] used: "), std::string::npos) << text;
    EXPECT_EQ(text.find("[ ALLOC_TEMP_THREAD ]"), std::string::npos);
    EXPECT_EQ(text.find("[ ALLOC_FALLBACK ]"), std::string::npos);

    {
        ConsoleCapture console;
        EXPECT_EQ(MM().Allocate(size_t(1) << 62, 16, kMemDefault, kAllocateOptionReturnNull), nullptr);
        void* p = KESTO_MALLOC(kMemDefault, 16);
        EXPECT_EQ(MM().Reallocate(p, size_t(1) << 62, 16, kMemDefault, kAllocateOptionReturnNull), nullptr);
        EXPECT_TRUE(MM().GetAllocator(kMemDefault)->Contains(p)); // the old block stays
        KESTO_FREE(kMemDefault, p);
        EXPECT_EQ(console.Text(), "");
    }
}

TEST(MemoryManager, ThrowingNewReportsOnceAndThrows)
{
    SKIP_WITHOUT_ROUTING();
    ConsoleCapture console;
    // Reading the size through a volatile keeps the compiler from knowing it, so that the call is
    // neither rejected nor optimized away on account of a constant.
    volatile size_t huge = size_t(1) << 62;
    EXPECT_THROW({ (void)::operator new(huge); }, std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    const std::string text = console.Text();
    size_t count = 0;
    for (size_t at = text.find("Could not allocate memory"); at != std::string::npos;
         at = text.find("Could not allocate memory", at + 1))
        count++;
    EXPECT_EQ(count, 4u); // printed and reported, once for each of the two calls
    EXPECT_NE(text.find("MemoryLabel: NewDelete"), std::string::npos);
    EXPECT_NE(text.find("in Overloaded New\n"), std::string::npos);
}

TEST(TLSAllocator, OnlyOneInstanceIsAllowed)
{
    ConsoleCapture console;
    {
        // The environment already made the first instance. The second is reported but still
        // constructed, so its name can be read.
        TLSAllocator<StackAllocator> second("second");
        EXPECT_STREQ(second.GetName(), "second");
    }
    EXPECT_NE(console.Text().find("Only one instance of the TLS allocator is allowed because of TLS implementation"),
              std::string::npos);
}

TEST(MemoryManager, ExternalGfxMemoryRegistration)
{
    int a = 0, b = 0;
    // The counter is static and may already hold other registrations, so later values are given
    // relative to this one: 1000 + 24 = 1024.
    const int64_t before = MemoryManager::m_RegisteredGfxDriverMemory;
    register_external_gfx_allocation(&a, 1000, 0, "Tex.cpp", 10);
    register_external_gfx_allocation(&b, 24, 7, "Buf.cpp", 20);
    EXPECT_EQ(MemoryManager::m_RegisteredGfxDriverMemory, before + 1024);
    {
        ConsoleCapture console;
        // A second registration of an address keeps the first record, with its place and size of
        // 1000, and the 5 bytes are not added.
        register_external_gfx_allocation(&a, 5, 0, "Other.cpp", 30);
        char expected[256];
        std::snprintf(
            expected, sizeof(expected),
            "allocation 0x%p already registered @ Tex.cpp:l10 size 1000; now calling from Other.cpp:l30 size 5?",
            static_cast<void*>(&a));
        EXPECT_NE(console.Text().find(expected), std::string::npos) << console.Text();
    }
    EXPECT_EQ(MemoryManager::m_RegisteredGfxDriverMemory, before + 1024);
    register_external_gfx_deallocation(&a, "Tex.cpp", 11);
    register_external_gfx_deallocation(&a, "Tex.cpp", 12); // no longer registered: nothing changes
    register_external_gfx_deallocation(nullptr, "Tex.cpp", 13);
    EXPECT_EQ(MemoryManager::m_RegisteredGfxDriverMemory, before + 24);
    register_external_gfx_deallocation(&b, "Buf.cpp", 21);
    EXPECT_EQ(MemoryManager::m_RegisteredGfxDriverMemory, before);
    // A buffer given a new store drops its record and registers another: the record's room is
    // taken again, and the size is the new one.
    register_external_gfx_allocation(&a, 100, 0, "Buf.cpp", 30);
    const size_t sizes[] = {200, 50, 300};
    // The totals are stored and compared after the second reading of the call count, which leaves
    // just the register and deallocate calls between the two readings.
    int64_t registered[3];
    const uint64_t callsBefore = GetMemoryManager().GetAllocationCallCount();
    for (int i = 0; i < 3; ++i)
    {
        // The old record has to go first; registering over it would be a duplicate and leave the
        // size as it was. With 200, 50 and 300 the total becomes before plus that size each time.
        register_external_gfx_deallocation(&a, "Buf.cpp", 31);
        register_external_gfx_allocation(&a, sizes[i], 0, "Buf.cpp", 32);
        registered[i] = MemoryManager::m_RegisteredGfxDriverMemory;
    }
    const uint64_t callsAfter = GetMemoryManager().GetAllocationCallCount();
    EXPECT_EQ(callsBefore, callsAfter);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(registered[i], before + int64_t(sizes[i]));
    register_external_gfx_deallocation(&a, "Buf.cpp", 33);
    EXPECT_EQ(MemoryManager::m_RegisteredGfxDriverMemory, before);
}

TEST(MemoryManager, ConcurrentAllocationsUnderManyLabels)
{
    std::vector<std::thread> threads;
    std::vector<int> ok(8, 0);
    for (int t = 0; t < 8; t++)
    {
        threads.emplace_back([t, &ok] {
            MemoryManager::ThreadInitialize(0);
            const MemLabelId labels[] = {kMemDefault,   kMemTexture,    kMemNewDelete,
                                         kMemTempAlloc, kMemBaseObject, kMemStaticString};
            std::vector<std::pair<unsigned char*, MemLabelId>> live;
            bool good = true;
            for (int i = 0; i < 3000; i++)
            {
                // Offsetting by t makes the threads start on different labels: at i = 0 thread 0
                // uses kMemDefault and thread 1 kMemTexture.
                const MemLabelId label = labels[(i + t) % 6];
                if (label == kMemTempAlloc)
                {
                    unsigned char* p = static_cast<unsigned char*>(KESTO_MALLOC(label, 64));
                    p[63] = 1;
                    KESTO_FREE(label, p);
                    continue;
                }
                const size_t size = 16 + (i * 37) % 2000;
                unsigned char* p = static_cast<unsigned char*>(KESTO_MALLOC(label, size));
                std::memset(p, t, size);
                live.push_back({p, label});
                if (live.size() > 50)
                {
                    // Picks a block from somewhere in the list, for example index 1300 % 51 = 25
                    // at i = 100 with 51 entries. It is copied before the last entry overwrites
                    // its place, and pop_back comes after that, so the index is the same in both
                    // uses.
                    auto victim = live[(i * 13) % live.size()];
                    // The first byte still holds the thread's number unless another thread was
                    // given the same memory.
                    good = good && victim.first[0] == t;
                    KESTO_FREE(victim.second, victim.first);
                    live[(i * 13) % live.size()] = live.back();
                    live.pop_back();
                }
            }
            for (auto& l : live)
                KESTO_FREE(l.second, l.first);
            MemoryManager::ThreadCleanup();
            ok[t] = good;
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 8; t++)
        EXPECT_TRUE(ok[t]);
    // kMemStaticString is routed to the fallback heap, so this checks a heap that all eight
    // threads have used at once.
    EXPECT_TRUE(MM().GetFallbackAllocator()->CheckIntegrity());
}
