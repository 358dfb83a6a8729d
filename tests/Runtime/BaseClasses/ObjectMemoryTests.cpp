// The memory of destroyed objects kept for the next object of the same label and size: which
// objects reuse a block, what the labels' allocators count meanwhile, the bound on kept blocks,
// and that nothing that named a destroyed object reaches the object made in its block.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/BaseObject.h"

// Three small classes (under ids no engine class uses): two whose sizes round to the same 16-byte
// unit, one larger.
constexpr int ClassID_KeptSmallObject = 226;
constexpr int ClassID_KeptSameUnitObject = 227;
constexpr int ClassID_KeptLargerObject = 228;

class KeptSmallObject : public Object
{
    REGISTER_DERIVED_CLASS(KeptSmallObject, Object)
public:
    KeptSmallObject(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    char payload[24] = {};
};
class KeptSameUnitObject : public Object
{
    REGISTER_DERIVED_CLASS(KeptSameUnitObject, Object)
public:
    KeptSameUnitObject(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    char payload[16] = {};
};
class KeptLargerObject : public Object
{
    REGISTER_DERIVED_CLASS(KeptLargerObject, Object)
public:
    KeptLargerObject(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    char payload[200] = {};
};
IMPLEMENT_CLASS(KeptSmallObject)
IMPLEMENT_CLASS(KeptSameUnitObject)
IMPLEMENT_CLASS(KeptLargerObject)

static_assert(((sizeof(KeptSmallObject) + 15) / 16) == ((sizeof(KeptSameUnitObject) + 15) / 16) &&
                  sizeof(KeptSmallObject) != sizeof(KeptSameUnitObject),
              "two sizes of one 16-byte unit");
static_assert(sizeof(KeptLargerObject) > sizeof(KeptSmallObject) + 16, "another unit");

namespace
{
// The player runs with the main-thread allocators in place; so does this program.
class MemoryManagerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { MemoryManager::StaticInitialize(); }
};
::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new MemoryManagerEnvironment);

constexpr bool kKeeps = MemoryManager::kKeepsBlocks;
// Sanitizer builds keep no blocks and give every allocation to the system: their allocators
// count nothing.
#define SKIP_WITHOUT_KEEPING() \
    if (!kKeeps) \
    GTEST_SKIP() << "sanitizer builds keep no blocks"

// A fresh registry with the three classes only.
class ObjectMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Reset();
        KeptSmallObject::RegisterClass();
        KeptSameUnitObject::RegisterClass();
        KeptLargerObject::RegisterClass();
        Object::InitializeAllClasses();
        // The id map's first erasure shrinks it at the next insertion, a heap call of its own.
        DestroySingleObject(Make(ClassID(KeptLargerObject)));
        DestroySingleObject(Make(ClassID(KeptLargerObject)));
        GetMemoryManager().FreeKeptBlocks();
    }
    void TearDown() override
    {
        Reset();
        EXPECT_EQ(GetMemoryManager().GetKeptBlockCount(), 0) << "class clean-up frees the kept blocks";
    }
    static void Reset()
    {
        SetScriptingWrapperHooks(nullptr);
        Object::CleanupAllClasses();
        BaseObjectManager::StaticDestroy();
        BaseObjectManager::StaticInitialize();
    }

    static Object* Make(int classID, MemLabelId label = kMemBaseObject) { return Object::Produce(classID, 0, label); }
    static BaseAllocator& ObjectAllocator() { return *GetMemoryManager().GetAllocator(kMemBaseObject); }
    static uint64_t HeapCalls() { return GetMemoryManager().GetAllocationCallCount(); }
};

TEST_F(ObjectMemoryTest, ADestroyedObjectsBlockServesTheNextObjectOfItsSizeUnit)
{
    struct Case
    {
        const char* name;
        int destroyed, made;
        bool reused;
    };
    const Case cases[] = {
        {"the same class", ClassID(KeptSmallObject), ClassID(KeptSmallObject), true},
        {"another class of the same 16-byte unit", ClassID(KeptSmallObject), ClassID(KeptSameUnitObject), true},
        {"a smaller class's block for a larger class", ClassID(KeptSmallObject), ClassID(KeptLargerObject), false},
        {"a larger class's block for a smaller class", ClassID(KeptLargerObject), ClassID(KeptSmallObject), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* first = Make(c.destroyed);
        void* block = first;
        DestroySingleObject(first);
        const uint64_t callsBefore = HeapCalls();
        Object* second = Make(c.made);
        ASSERT_NE(second, nullptr);
        const bool reused = static_cast<void*>(second) == block;
        EXPECT_EQ(reused, kKeeps && c.reused);
        if (reused)
        {
            EXPECT_EQ(HeapCalls(), callsBefore) << "a reused block costs no heap call";
        }
        EXPECT_EQ(second->GetClassID(), c.made);
        EXPECT_TRUE(Object::IDToPointer(second->GetInstanceID()) == second);
        DestroySingleObject(second);
        GetMemoryManager().FreeKeptBlocks();
    }
}

TEST_F(ObjectMemoryTest, ALabelsMemoryReadsAsFreedWhileItsBlocksAreKept)
{
    SKIP_WITHOUT_KEEPING();
    BaseAllocator& allocator = ObjectAllocator();
    const size_t bytesBefore = allocator.GetAllocatedMemorySize();
    const uint32_t countBefore = allocator.GetNumberOfAllocations();

    std::vector<Object*> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(Make(ClassID(KeptSmallObject)));
    for (Object* o : objects)
        DestroySingleObject(o);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), bytesBefore);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), countBefore);
    const size_t unit = (sizeof(KeptSmallObject) + 15) & ~size_t(15);
    EXPECT_EQ(allocator.GetNumberOfKeptBlocks(), 5u);
    EXPECT_EQ(allocator.GetKeptMemorySize(), 5 * unit);

    // Taken again, the blocks count as the label's memory once more.
    objects.clear();
    for (int i = 0; i < 5; ++i)
        objects.push_back(Make(ClassID(KeptSameUnitObject)));
    EXPECT_EQ(allocator.GetNumberOfKeptBlocks(), 0u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), bytesBefore + 5 * unit);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), countBefore + 5);
    for (Object* o : objects)
        DestroySingleObject(o);

    // Class clean-up frees them (the fixture's tear-down checks that none is left).
    Object::CleanupAllClasses();
    EXPECT_EQ(allocator.GetKeptMemorySize(), 0u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), bytesBefore);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), countBefore);
}

TEST_F(ObjectMemoryTest, KeptBlocksServeOnlyTheirOwnLabel)
{
    // kMemDefault and kMemAnimation share an allocator: the kept lists still tell them apart.
    ASSERT_EQ(GetMemoryManager().GetAllocator(kMemDefault), GetMemoryManager().GetAllocator(kMemAnimation));
    Object* first = Make(ClassID(KeptSmallObject), kMemDefault);
    void* block = first;
    DestroySingleObject(first);
    Object* other = Make(ClassID(KeptSmallObject), kMemAnimation);
    EXPECT_NE(static_cast<void*>(other), block);
    EXPECT_EQ(other->GetMemoryLabel(), kMemAnimation);
    EXPECT_EQ(GetMemoryManager().GetKeptBlockCount(), kKeeps ? 1 : 0);
    Object* same = Make(ClassID(KeptSmallObject), kMemDefault);
    EXPECT_EQ(static_cast<void*>(same) == block, kKeeps);
    DestroySingleObject(other);
    DestroySingleObject(same);
}

TEST_F(ObjectMemoryTest, KeptBlocksOfOneSizeAreBounded)
{
    SKIP_WITHOUT_KEEPING();
    BaseAllocator& allocator = ObjectAllocator();
    const uint32_t countBefore = allocator.GetNumberOfAllocations();
    const int made = MemoryManager::kMaxKeptBlocks + 8;
    std::vector<Object*> objects;
    for (int i = 0; i < made; ++i)
        objects.push_back(Make(ClassID(KeptSmallObject)));
    const std::set<void*> keptFirst(objects.begin(), objects.begin() + MemoryManager::kMaxKeptBlocks);
    for (Object* o : objects)
        DestroySingleObject(o);
    EXPECT_EQ(GetMemoryManager().GetKeptBlockCount(), int(MemoryManager::kMaxKeptBlocks));
    EXPECT_EQ(allocator.GetNumberOfKeptBlocks(), uint32_t(MemoryManager::kMaxKeptBlocks));
    EXPECT_EQ(allocator.GetNumberOfAllocations(), countBefore) << "the blocks past the bound were freed";

    // Made again, the first objects take the kept blocks, the rest come from the heap.
    objects.clear();
    for (int i = 0; i < made; ++i)
        objects.push_back(Make(ClassID(KeptSmallObject)));
    const std::set<void*> takenFirst(objects.begin(), objects.begin() + MemoryManager::kMaxKeptBlocks);
    EXPECT_TRUE(takenFirst == keptFirst);
    EXPECT_EQ(GetMemoryManager().GetKeptBlockCount(), 0);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), countBefore + made);
    for (Object* o : objects)
        DestroySingleObject(o);
}

// A stand-in for the script side: one wrapper that remembers its object's pointer and id.
struct FakeWrapper
{
    Object* cached = nullptr;
    int instanceID = 0;
};
FakeWrapper& Wrapper(ScriptingObject* wrapper)
{
    return *reinterpret_cast<FakeWrapper*>(wrapper);
}
const ScriptingWrapperHooks kFakeWrapperHooks = {
    [](ScriptingObject*) -> uint32_t { return 1; },
    [](uint32_t) {},
    [](ScriptingObject* w) { return Wrapper(w).cached; },
    [](ScriptingObject* w, Object* o) { Wrapper(w).cached = o; },
    [](ScriptingObject* w) { return Wrapper(w).instanceID; },
};

TEST_F(ObjectMemoryTest, ReferencesToADestroyedObjectStayNullWhenItsBlockIsReused)
{
    SetScriptingWrapperHooks(&kFakeWrapperHooks);
    Object* old = Make(ClassID(KeptSmallObject));
    const int oldID = old->GetInstanceID();
    void* block = old;
    const PPtr<Object> reference(old);
    ImmediatePtr<Object> immediate;
    immediate.SetInstanceID(oldID);
    FakeWrapper wrapper{old, oldID};
    old->SetCachedScriptingObject(reinterpret_cast<ScriptingObject*>(&wrapper));

    DestroySingleObject(old);
    Object* reborn = Make(ClassID(KeptSmallObject));
    EXPECT_EQ(static_cast<void*>(reborn) == block, kKeeps);
    EXPECT_NE(reborn->GetInstanceID(), oldID);
    EXPECT_EQ(reference.Resolve(), nullptr);
    EXPECT_EQ(Object::IDToPointer(oldID), nullptr);
    EXPECT_EQ(immediate.Resolve(), nullptr) << "an unresolved cached reference resolves by id";
    EXPECT_EQ(wrapper.cached, nullptr);
    EXPECT_FALSE(Scripting::IsValidObjectReference(reinterpret_cast<ScriptingObject*>(&wrapper)));
    EXPECT_TRUE(Scripting::CompareBaseObjects(reinterpret_cast<ScriptingObject*>(&wrapper), nullptr));

    // The new object's own references work as always.
    EXPECT_EQ(PPtr<KeptSmallObject>(static_cast<KeptSmallObject*>(reborn)).Resolve(), reborn);
    DestroySingleObject(reborn);
    SetScriptingWrapperHooks(nullptr);
}
} // namespace
