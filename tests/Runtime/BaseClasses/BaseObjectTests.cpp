/*
 * Exercises the object registry from creation to destruction: how ids are given out, how the id
 * map and references find objects, how events and hide flags behave, and how script wrappers are
 * compared and released. The fixture registers the classes for each test. Tests that involve
 * loading install a fake persistent manager, whose functions record their calls in global vectors
 * so that a test can check which reader was asked and for which ids. Those vectors and the event
 * records outlive a test, so they are cleared before they are used.
 */
#include "RegistryFixture.h"

#include <functional>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/HideFlagsChanges.h"
#include "Runtime/BaseClasses/KeptPPtrTarget.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"

namespace
{
// The base set-up runs before the classes are registered. On the way out the hooks are dropped
// first, so the base tear-down can't reach the fake persistent manager a test may have left
// installed.
class ObjectTest : public RegistryTest
{
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        SetPersistentManagerHooks(nullptr);
        RegistryTest::TearDown();
    }
};

// A persistent manager that "loads" positive ids by producing a game object with that id.
std::vector<int> gReads;
// Kept apart from `gReads` so that a test can tell which of the two readers a look-up chose.
std::vector<int> gThreadedReads;
// Each entry is an id and whether the object was also to be destroyed in its file.
std::vector<std::pair<int, bool>> gUnpersisted;
// Apart from 404, an id gets a game object entered in the id map, so a later look-up of the same
// id finds it there and adds nothing to `gReads`.
Object* FakeRead(int id)
{
    gReads.push_back(id);
    if (id == 404)
        return nullptr; // not in any file
    return Object::Produce(ClassID(GameObject), id);
}
// Gives null for every id, so no object is created on a worker thread and the recorded id is the
// only trace of the call.
Object* FakeReadThreaded(int id)
{
    gThreadedReads.push_back(id);
    return nullptr;
}
// Only 500 counts as loadable, which lets a test tell an id that could be loaded from one that is
// neither live nor loadable.
bool FakeLoadable(int id)
{
    return id == 500;
}
void FakeUnpersist(int id, bool destroyFromFile)
{
    gUnpersisted.push_back({id, destroyFromFile});
}
const PersistentManagerHooks kFakePersistentManager = {&FakeRead, &FakeReadThreaded, &FakeLoadable, &FakeUnpersist};

// The records are emptied before the hooks go in, so a test's expected lists hold only its own
// calls.
void InstallFakePersistentManager()
{
    gReads.clear();
    gThreadedReads.clear();
    gUnpersisted.clear();
    SetPersistentManagerHooks(&kFakePersistentManager);
}
} // namespace

TEST_F(ObjectTest, RunTimeIdsCountDownFromMinus12ThenFromMinus10002)
{
    // Ids go down in steps of two: -12, -14, -16. The first `DoneLoadingManagers` moves the
    // counter, so the next id is -10002. The second call must not move it back, or -10002 would be
    // given out again instead of -10004.
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(Object::Produce(ClassID(GameObject))->GetInstanceID());
    Object::DoneLoadingManagers();
    ids.push_back(Object::Produce(ClassID(GameObject))->GetInstanceID());
    Object::DoneLoadingManagers(); // the counter is already past -9999: no change
    ids.push_back(Object::Produce(ClassID(Component))->GetInstanceID());
    EXPECT_EQ(ids, (std::vector<int>{-12, -14, -16, -10002, -10004}));
}

TEST_F(ObjectTest, ProduceModesAndGivenIds)
{
    // A given id of 0 asks for a new run-time id, and any other is used as it stands. Only a given
    // id combined with the loading-thread mode leaves the object out of the map: 22 is missing
    // where 20 and 24 are found.
    struct Case
    {
        int givenID;
        ObjectCreationMode mode;
        int expectedID; // 0: a new run-time id
        bool inMap;
    } cases[] = {
        {0, kCreateObjectDefault, 0, true},
        {0, kCreateObjectFromLoadingThread, 0, true}, // still given an id and entered
        {0, kCreateObjectCallerHoldsLock, 0, true},
        {20, kCreateObjectDefault, 20, true},
        {22, kCreateObjectFromLoadingThread, 22, false}, // entered later, when integrated
        {24, kCreateObjectCallerHoldsLock, 24, true},
    };
    for (const Case& c : cases)
    {
        // This mode relies on the caller for the creation lock, so the lock is taken and released
        // around `Produce` for that case alone.
        if (c.mode == kCreateObjectCallerHoldsLock)
            LockObjectCreation();
        Object* obj = Object::Produce(ClassID(GameObject), c.givenID, kMemBaseObject, c.mode);
        if (c.mode == kCreateObjectCallerHoldsLock)
            UnlockObjectCreation();
        ASSERT_NE(obj, nullptr);
        const int id = obj->GetInstanceID();
        if (c.expectedID == 0)
        {
            EXPECT_LT(id, -10) << "mode " << c.mode;
        }
        else
        {
            EXPECT_EQ(id, c.expectedID);
        }
        EXPECT_EQ(id % 2, 0);
        EXPECT_EQ(obj->GetClassID(), ClassID(GameObject)) << "class id written with the instance id";
        EXPECT_EQ(Object::IDToPointerThreadSafe(id) == obj, c.inMap) << "given " << c.givenID << " mode " << c.mode;
        EXPECT_EQ(obj->GetMemoryLabel(), kMemBaseObject);
        // Does by hand what integration does for an object made on a loading thread: id 22 can be
        // found only after `RegisterInstanceID`.
        if (!c.inMap)
        {
            Object::RegisterInstanceID(obj);
            EXPECT_EQ(Object::IDToPointer(id), obj);
        }
    }
}

TEST_F(ObjectTest, EnteringAnIdTwiceKeepsTheFirstObject)
{
    Object* first = Object::Produce(ClassID(GameObject), 40);
    // The loading-thread mode keeps `Produce` from entering the object, so the clash over id 40
    // arises in `RegisterInstanceID`, the call under test.
    Object* second = Object::Produce(ClassID(Component), 40, kMemBaseObject, kCreateObjectFromLoadingThread);
    Object::RegisterInstanceID(second);
    EXPECT_EQ(Object::IDToPointer(40), first);
    // Only the second destruction step runs, because the first is the one that takes an id out of
    // the map, and the entry for 40 belongs to `first`.
    delete_object_internal_step2(second); // never in the map under its own entry
}

namespace
{
std::vector<std::pair<std::string, int>> gEvents;
Object* gEventSender;
// Read from the sender inside the callback, since the id is already 0 once the first destruction
// step has returned.
int gIdSeenDuringEvent;
void SubscriberA(void* userData, void* sender, int eventId)
{
    gEvents.push_back({static_cast<const char*>(userData), eventId});
    gEventSender = static_cast<Object*>(sender);
}
void SubscriberB(void* userData, void* sender, int eventId)
{
    gEvents.push_back({static_cast<const char*>(userData), eventId});
    gIdSeenDuringEvent = static_cast<Object*>(sender)->GetInstanceID();
}
// Removes its own entry while the event is being sent, so the walk over the subscribers must go on
// correctly after the current entry is gone. The function and the user data together name the
// entry, so `userData` is passed back unchanged.
void SelfRemoving(void* userData, void* sender, int eventId)
{
    gEvents.push_back({"self", eventId});
    static_cast<Object*>(sender)->RemoveEvent(&SelfRemoving, userData);
}
} // namespace

TEST_F(ObjectTest, DestroyNotifiesSubscribersNewestFirst)
{
    gEvents.clear();
    Object* obj = Object::Produce(ClassID(GameObject));
    const int id = obj->GetInstanceID();
    obj->AddEvent(&SubscriberA, (void*)"older");
    obj->AddEvent(&SubscriberB, (void*)"newer");
    ASSERT_EQ(GetEventManager().GetAllocatedEntryCount(), 2);
    EXPECT_TRUE(obj->HasEvent(&SubscriberA, (void*)"older"));
    EXPECT_FALSE(obj->HasEvent(&SubscriberA, (void*)"newer"));

    // Destruction is split so the test can look in between. The first step tells the subscribers,
    // then clears the id and the map entry, yet the memory stays readable until the second step,
    // which is why `obj->GetInstanceID()` can still be checked.
    delete_object_internal_step1(obj);
    EXPECT_EQ(gEvents, (std::vector<std::pair<std::string, int>>{{"newer", 2}, {"older", 2}}));
    EXPECT_EQ(gEventSender, obj);
    EXPECT_EQ(gIdSeenDuringEvent, id) << "subscribers still see the live object";
    EXPECT_EQ(obj->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(GetEventManager().GetAllocatedEntryCount(), 0) << "entries go back to the pool";
    delete_object_internal_step2(obj);
}

TEST_F(ObjectTest, EventsCanBeRemovedIncludingFromTheirOwnCallback)
{
    gEvents.clear();
    Object* obj = Object::Produce(ClassID(GameObject));
    obj->AddEvent(&SubscriberA, (void*)"a");
    obj->AddEvent(&SelfRemoving, nullptr);
    obj->AddEvent(&SubscriberA, (void*)"b");
    obj->RemoveEvent(&SubscriberA, (void*)"b");
    obj->RemoveEvent(&SubscriberA, (void*)"absent"); // ignored
    // The subscribers now stand, newest first, as self and a, because b was removed. The first
    // event reaches both and self drops out during it, so the second reaches only a. That gives
    // {self, 0}, {a, 0}, {a, 1} and leaves one entry allocated.
    obj->InvokeEvent(kWillBecomeVisibleEvent);
    obj->InvokeEvent(kWillBecomeInvisibleEvent);
    EXPECT_EQ(gEvents, (std::vector<std::pair<std::string, int>>{{"self", 0}, {"a", 0}, {"a", 1}}));
    EXPECT_EQ(GetEventManager().GetAllocatedEntryCount(), 1);
    UnloadObject(obj);
    EXPECT_EQ(GetEventManager().GetAllocatedEntryCount(), 0);
}

TEST_F(ObjectTest, HideFlagsLeavePersistentBitAndClassIdAlone)
{
    Object* obj = Object::Produce(ClassID(Component));
    obj->SetIsPersistent(true);
    // 13 is binary 1101, so the highest and lowest of the four hide-flag bits are both set. A
    // write that spilled over would show in the persistent bit, the class id or the memory label.
    // Later 0x35, binary 110101, keeps only 0101, which is 5.
    obj->SetHideFlags(13);
    EXPECT_EQ(obj->GetHideFlags(), 13);
    EXPECT_TRUE(obj->IsPersistent());
    EXPECT_EQ(obj->GetClassID(), ClassID(Component));
    EXPECT_EQ(obj->GetMemoryLabel(), kMemBaseObject);
    obj->SetHideFlags(0x35); // only the low 4 bits are kept
    EXPECT_EQ(obj->GetHideFlags(), 5);
    obj->SetTemporaryFlags(true);
    obj->SetIsPersistent(false);
    EXPECT_TRUE(obj->GetTemporaryFlags());
    EXPECT_FALSE(obj->IsPersistent());
    EXPECT_EQ(obj->GetHideFlags(), 5);
    EXPECT_EQ(obj->GetClassID(), ClassID(Component));
}

// Every change of an object's hide flags is counted, and setting the flags it already has is not:
// while the count stands, the flags read earlier are the flags now.
TEST_F(ObjectTest, HideFlagsChangesAreCounted)
{
    Object* obj = Object::Produce(ClassID(Component));
    // The rows run on one object, and each starts from the flags the row before left. The third
    // adds 0x10, which lies outside the four kept bits, so the stored flags stay the same and
    // nothing is counted. The last row counts because it clears flags that were set.
    const struct
    {
        const char* name;
        int flags;
        uint32_t counted;
    } cases[] = {
        {"new flags", kDontSave, 1},
        {"the same flags", kDontSave, 0},
        {"the same low bits", kDontSave | 0x10, 0},
        {"other flags", kHideAndDontSave, 1},
        {"none", 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the difference is compared, as the counter is shared by all objects and its
        // starting value depends on what ran earlier.
        const uint32_t before = GetHideFlagsChangeCount();
        obj->SetHideFlags(c.flags);
        EXPECT_EQ(GetHideFlagsChangeCount() - before, c.counted);
    }
    UnloadObject(obj);
}

TEST_F(ObjectTest, PPtrResolvesLiveObjectsAndLoadsOnlyPositiveIds)
{
    InstallFakePersistentManager();
    Object* live = Object::Produce(ClassID(GameObject));
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>(live)), live);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>()), nullptr);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>::FromInstanceID(-400)), nullptr);
    EXPECT_TRUE(gReads.empty()) << "ids 0 and negative ids never reach the persistent manager";

    // 300 is not live, so converting the reference asks the persistent manager, which produces the
    // object. 404 is asked for as well but yields null, so both ids show up in `gReads`.
    Object* loaded = PPtr<Object>::FromInstanceID(300);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 300);
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>::FromInstanceID(404)), nullptr) << "unloadable gives null";
    EXPECT_EQ(gReads, (std::vector<int>{300, 404}));

    // A reference resolves only to an object of its class (or a derived one): the id may come from a
    // file and name anything. A loaded object of another class stays loaded.
    EXPECT_EQ(static_cast<EditorExtension*>(PPtr<EditorExtension>::FromInstanceID(live->GetInstanceID())), live);
    EXPECT_EQ(static_cast<Component*>(PPtr<Component>::FromInstanceID(live->GetInstanceID())), nullptr);
    // Reading 302 produces a game object, which is no `Component`, so the reference gives null.
    // The next line shows that the object was loaded all the same and remains in the map.
    EXPECT_EQ(static_cast<Component*>(PPtr<Component>::FromInstanceID(302)), nullptr);
    EXPECT_NE(Object::IDToPointer(302), nullptr);
    ImmediatePtr<Component> immediate;
    // An `ImmediatePtr` makes the same class check when it is first converted, so a live object of
    // the wrong class gives null here too.
    immediate.SetInstanceID(live->GetInstanceID());
    EXPECT_EQ(static_cast<Component*>(immediate), nullptr);

    // The cast goes by the object's registered class: its own class and a base class give the
    // object back, an unrelated class gives null, and so does a null input.
    EXPECT_EQ(dynamic_pptr_cast<GameObject*>(live), live);
    EXPECT_EQ(dynamic_pptr_cast<Component*>(live), nullptr);
    EXPECT_EQ(dynamic_pptr_cast<EditorExtension*>(live), live);
    EXPECT_EQ(dynamic_pptr_cast<GameObject*>(nullptr), nullptr);
}

TEST_F(ObjectTest, ImmediatePtrResolvesOnce)
{
    InstallFakePersistentManager();
    ImmediatePtr<GameObject> ptr;
    ptr.SetInstanceID(600);
    // Setting an id looks nothing up. The first conversion below reads 600 and keeps the pointer,
    // so the second needs no read, and `GetInstanceID` answers 600 in both states.
    EXPECT_FALSE(ptr.IsResolved());
    EXPECT_EQ(ptr.GetInstanceID(), 600);
    GameObject* first = ptr;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ptr.IsResolved());
    GameObject* second = ptr;
    EXPECT_EQ(first, second);
    EXPECT_EQ(gReads, (std::vector<int>{600})) << "the second read makes no look-up";
    EXPECT_EQ(ptr.GetInstanceID(), 600);

    ImmediatePtr<GameObject> negative;
    negative.SetInstanceID(-20);
    EXPECT_EQ(negative.GetInstanceID(), -20) << "negative ids survive the tag bit";
}

// A kept target answers as the reference's own look-up does through every change: another id,
// its object destroyed, an object loaded for it, an unrelated removal, an id nothing loads.
TEST_F(ObjectTest, AKeptTargetAnswersAsTheReferenceThroughItsChanges)
{
    InstallFakePersistentManager();
    Object* a = Object::Produce(ClassID(GameObject));
    Object* b = Object::Produce(ClassID(GameObject));
    Object* bystander = Object::Produce(ClassID(GameObject));
    PPtr<GameObject> reference;
    KeptPPtrTarget<GameObject> kept;
    // The steps build on each other and must run in this order. `expected` is a function because
    // its answer is known only after the change: `b` is replaced along the way, and object 300
    // does not exist until it is loaded. `reads` is the whole record so far, not just what the
    // step adds.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        std::function<Object*()> expected;
        std::vector<int> reads; // persistent reads after both look-ups
    } steps[] = {
        {"null", [] {}, [] { return nullptr; }, {}},
        {"a", [&] { reference = PPtr<GameObject>(static_cast<GameObject*>(a)); }, [&] { return a; }, {}},
        {"b", [&] { reference = PPtr<GameObject>(static_cast<GameObject*>(b)); }, [&] { return b; }, {}},
        {"b destroyed",
         [&] {
             // The reference still holds the old id while the new object has another, even if it
             // lands at the same address. A kept target that compared only addresses would wrongly
             // answer with the new object.
             DestroySingleObject(b);
             // Made where b was, it must not pass for b.
             b = Object::Produce(ClassID(GameObject));
         },
         [] { return nullptr; },
         {}},
        {"an id to load",
         [&] { reference = PPtr<GameObject>::FromInstanceID(300); },
         [] { return Object::IDToPointer(300); },
         {300}},
        {"an unrelated removal",
         [&] { DestroySingleObject(bystander); },
         [] { return Object::IDToPointer(300); },
         {300}},
        {"an id nothing loads",
         [&] { reference = PPtr<GameObject>::FromInstanceID(404); },
         [] { return nullptr; },
         {300, 404, 404}},
        {"a again",
         [&] { reference = PPtr<GameObject>(static_cast<GameObject*>(a)); },
         [&] { return a; },
         {300, 404, 404}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        // The first pass makes the look-up after the change and the second tests what was kept. A
        // found object is not read again, so 300 appears once. A failed load is not kept, so 404
        // is read in both passes and appears twice.
        for (int read = 0; read < 2; ++read)
        {
            GameObject* got = kept.Resolve(reference);
            EXPECT_EQ(static_cast<Object*>(got), step.expected()) << "read " << read;
        }
        EXPECT_EQ(gReads, step.reads);
    }
}

TEST_F(ObjectTest, CheckInstanceIDsLoadedLeavesIdsToLoad)
{
    Object* live = Object::Produce(ClassID(GameObject));
    int ids[] = {live->GetInstanceID(), 1234};
    // The array is changed in place: the id of a live object becomes 0, and what remains non-zero
    // still has to be loaded. Here 1234 is not live, so it stays.
    Object::CheckInstanceIDsLoaded(ids, 2);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 1234);
}

TEST_F(ObjectTest, AvailabilityAndThreadSafeLookUp)
{
    InstallFakePersistentManager();
    Object* live = Object::Produce(ClassID(GameObject));
    const int id = live->GetInstanceID();
    // Three ways to answer: `id` is live, 500 is not live but `FakeLoadable` accepts it, and 502
    // is neither.
    EXPECT_TRUE(IsObjectAvailable(id));
    EXPECT_TRUE(IsObjectAvailable(500)) << "the persistent manager can load it";
    EXPECT_FALSE(IsObjectAvailable(502));

    // Each result starts at the opposite of what is expected, null where `live` should arrive and
    // `live` where null should. A value the worker failed to write would therefore fail its check.
    Object* fromThread = nullptr;
    Object* absentFromThread = live;
    Object* referencedFromThread = nullptr;
    Object* absentReferenceFromThread = live;
    ImmediatePtr<GameObject> cached;
    cached.SetInstanceID(704);
    Object* cachedFromThread = live;
    std::thread worker([&] {
        fromThread = InstanceIDToObjectThreadSafe(id);
        absentFromThread = InstanceIDToObjectThreadSafe(700);
        // References resolved while a file is read on a loading thread: a main-thread read would
        // register (and awaken) the object on this thread, under the main thread's unlocked look-ups.
        referencedFromThread = PPtr<GameObject>::FromInstanceID(id).Resolve();
        absentReferenceFromThread = PPtr<GameObject>::FromInstanceID(702).Resolve();
        // Converting an unresolved `ImmediatePtr` on the worker follows the same route as the
        // other look-ups: 704 goes to the threaded reader, which gives null.
        cachedFromThread = cached;
    });
    // The results are plain variables without a lock, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(fromThread, live);
    EXPECT_EQ(absentFromThread, nullptr);
    EXPECT_EQ(referencedFromThread, live);
    EXPECT_EQ(absentReferenceFromThread, nullptr);
    EXPECT_EQ(cachedFromThread, nullptr);
    EXPECT_EQ(gThreadedReads, (std::vector<int>{700, 702, 704}))
        << "off the main thread, loads go to the threaded reader";
    EXPECT_TRUE(gReads.empty());

    EXPECT_EQ(InstanceIDToObjectThreadSafe(id), live);
}

TEST_F(ObjectTest, DestroyingPersistentObjects)
{
    InstallFakePersistentManager();
    Object* persistent = Object::Produce(ClassID(GameObject), 800);
    persistent->SetIsPersistent(true);
    Object* runtime = Object::Produce(ClassID(GameObject));
    // Destroying a persistent object also tells the persistent manager to destroy it in its file,
    // hence {800, true}. The run-time object and the null pointer leave no record.
    DestroySingleObject(persistent);
    DestroySingleObject(runtime); // not persistent: the persistent manager is not told
    DestroySingleObject(nullptr);
    EXPECT_EQ(gUnpersisted, (std::vector<std::pair<int, bool>>{{800, true}}));
    EXPECT_EQ(Object::IDToPointer(800), nullptr);

    Object::Produce(ClassID(GameObject), 802);
    // Here the flag is false, so the file keeps its copy. The persistent manager is told for 804
    // too, although no such object is live, and `gReads` stays empty because nothing is loaded
    // merely to be destroyed.
    DestroyWithoutLoadingButDontDestroyFromFile(802);
    DestroyWithoutLoadingButDontDestroyFromFile(804); // not live: nothing is loaded
    EXPECT_EQ(Object::IDToPointer(802), nullptr);
    EXPECT_EQ(gUnpersisted, (std::vector<std::pair<int, bool>>{{800, true}, {802, false}, {804, false}}));
    EXPECT_TRUE(gReads.empty());
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0);
}

TEST_F(ObjectTest, EnumerationByClass)
{
    Object* go = Object::Produce(ClassID(GameObject));  // -12
    Object* comp = Object::Produce(ClassID(Component)); // -14
    Object* fileComp = Object::Produce(ClassID(Component), 30);
    Object* fileGo = Object::Produce(ClassID(GameObject), 10);

    std::vector<int> ids;
    // Passing true asks for ascending ids, which makes the order certain: -14, -12, 10, 30. That
    // is not the order of creation, as -12 was made first and 30 before 10. Both classes derive
    // from `EditorExtension`, so all four objects count.
    EXPECT_EQ(Object::FindAllDerivedObjects(ClassID(EditorExtension), &ids, true), 4);
    EXPECT_EQ(ids, (std::vector<int>{-14, -12, 10, 30}));
    EXPECT_EQ(Object::FindAllDerivedObjects(ClassID(Component), nullptr), 2) << "a null vector only counts";

    std::vector<Object*> objects;
    EXPECT_EQ(Object::FindObjectsOfType(ClassID(GameObject), &objects, true), 2);
    EXPECT_EQ(objects, (std::vector<Object*>{go, fileGo}));
    objects.clear();
    Object::FindObjectsOfType(ClassID(Component), &objects, true);
    EXPECT_EQ(objects, (std::vector<Object*>{comp, fileComp}));
    // No `Transform` was made, so the count is 0, again with no vector to fill.
    EXPECT_EQ(Object::FindObjectsOfType(ClassID(Transform), nullptr), 0);
}

TEST_F(ObjectTest, IdMapHolds65536ObjectsWithoutGrowing)
{
    // The table starts with two buckets for each of the 65,536 objects, so filling it to that
    // number leaves it half full and the bucket count must not change.
    EXPECT_EQ(Object::GetIDMapBucketCount(), 131072u);
    std::vector<Object*> objects;
    objects.reserve(65536);
    for (int i = 0; i < 65536; ++i)
        objects.push_back(Object::Produce(ClassID(GameObject)));
    EXPECT_EQ(Object::GetLoadedObjectCount(), 65536);
    EXPECT_EQ(Object::GetIDMapBucketCount(), 131072u);
    for (Object* o : objects)
        delete_object_internal(o);
    // The next insertion after the erasures shrinks the table (never below 32 buckets).
    Object* one = Object::Produce(ClassID(GameObject));
    EXPECT_LT(Object::GetIDMapBucketCount(), 131072u);
    EXPECT_GE(Object::GetIDMapBucketCount(), 32u);
    EXPECT_EQ(Object::IDToPointer(one->GetInstanceID()), one);
}

// Past 65,536 objects the map's buckets move to a larger block (4 MB, on huge pages like the
// first 2 MB): every object is found through the growth and after the erasures shrink it again.
TEST_F(ObjectTest, IdMapGrowingPast65536AndShrinkingBackFindsEveryObject)
{
    std::vector<Object*> objects;
    for (int i = 0; i < 70000; ++i)
        objects.push_back(Object::Produce(ClassID(GameObject)));
    // 70,000 objects are more than half of 131,072 buckets, so the table has doubled once to
    // 262,144.
    EXPECT_EQ(Object::GetIDMapBucketCount(), 262144u);
    for (Object* o : objects)
        ASSERT_EQ(Object::IDToPointer(o->GetInstanceID()), o);
    std::vector<int> ids;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // Every seventh object survives, from index 0 to 69,993, which makes 10,000. With the one
        // produced after the erasures, the final count is 10,001.
        if (i % 7 != 0)
        {
            delete_object_internal(objects[i]);
            continue;
        }
        ids.push_back(objects[i]->GetInstanceID());
    }
    // Erasing alone does not shrink the table. This insertion does, and it has to carry the
    // surviving entries over to the smaller block, which the look-ups below check.
    Object* one = Object::Produce(ClassID(GameObject));
    EXPECT_LT(Object::GetIDMapBucketCount(), 262144u);
    EXPECT_EQ(Object::IDToPointer(one->GetInstanceID()), one);
    for (int id : ids)
        ASSERT_NE(Object::IDToPointer(id), nullptr) << id;
    EXPECT_EQ(Object::GetLoadedObjectCount(), static_cast<int>(ids.size()) + 1);
}

TEST_F(ObjectTest, LookUpsBeforeTheMapExistsGiveNull)
{
    // Takes the id map away while the classes stay registered, so the look-ups have to cope with a
    // map that isn't there. It is created again at the end, so the test leaves things as it found
    // them.
    BaseObjectManager::StaticDestroy();
    EXPECT_EQ(Object::IDToPointerNoThreadCheck(-12), nullptr);
    EXPECT_FALSE(IsObjectAvailable(-12));
    EXPECT_EQ(static_cast<Object*>(PPtr<Object>::FromInstanceID(-12)), nullptr);
    BaseObjectManager::StaticInitialize();
}

namespace
{
// Plays the script-side object. `cached` is its pointer to the engine object and may be null,
// while `instanceID` stays even after that object is gone. `W` and `S` only cast between this type
// and the opaque `ScriptingObject`, so a wrapper must outlive the pointers made from it.
struct FakeWrapper
{
    Object* cached;
    int instanceID;
};
FakeWrapper* W(ScriptingObject* s)
{
    return reinterpret_cast<FakeWrapper*>(s);
}
ScriptingObject* S(FakeWrapper& w)
{
    return reinterpret_cast<ScriptingObject*>(&w);
}
std::vector<uint32_t> gFreedHandles;
// Starts above 0, as 0 means that an object has no handle. It is not reset between tests, so a
// test reads the handle it was given and does not expect a fixed number.
uint32_t nextHandle = 100;
// In order, the entries create a handle, free a handle, get the cached pointer, set it, and read
// the instance id.
const ScriptingWrapperHooks kFakeRuntime = {
    [](ScriptingObject*) { return nextHandle++; },       [](uint32_t h) { gFreedHandles.push_back(h); },
    [](ScriptingObject* s) { return W(s)->cached; },     [](ScriptingObject* s, Object* o) { W(s)->cached = o; },
    [](ScriptingObject* s) { return W(s)->instanceID; },
};
} // namespace

TEST_F(ObjectTest, CompareBaseObjects)
{
    SetScriptingWrapperHooks(&kFakeRuntime);
    Object* live = Object::Produce(ClassID(GameObject));
    Object* script = Object::Produce(ClassID(ZedaDurerurod));
    // The wrappers cover the ways an object can be found. `liveA` has its pointer, `liveB` only an
    // id that leads to the same object, and `dead` an id that no object here has. `deadScript`
    // names a live object but has lost its pointer, which for this class is enough to count as
    // destroyed.
    FakeWrapper liveA{live, live->GetInstanceID()};
    FakeWrapper liveB{nullptr, live->GetInstanceID()}; // found through its id
    FakeWrapper dead{nullptr, -9998};
    FakeWrapper deadScript{nullptr, script->GetInstanceID()}; // script components need their pointer
    FakeWrapper other{nullptr, Object::Produce(ClassID(GameObject))->GetInstanceID()};

    // Null and destroyed objects are tried on both sides, because the comparison has to give the
    // same answer either way round.
    struct Case
    {
        ScriptingObject* lhs;
        ScriptingObject* rhs;
        bool equal;
        const char* what;
    } cases[] = {
        {nullptr, S(dead), true, "null equals a destroyed object"},
        {S(dead), nullptr, true, "a destroyed object equals null"},
        {S(liveA), S(liveB), true, "two wrappers of one live object"},
        {S(liveA), nullptr, false, "a live object is not null"},
        {nullptr, S(liveA), false, "null is not a live object"},
        {nullptr, nullptr, true, "null equals null"},
        {S(liveA), S(other), false, "different objects"},
        {S(deadScript), nullptr, true, "a script component without its pointer is dead"},
        {S(liveA), S(dead), false, "live against destroyed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scripting::CompareBaseObjects(c.lhs, c.rhs), c.equal) << c.what;
}

TEST_F(ObjectTest, CachedScriptingObjectIsReleasedWithTheObject)
{
    SetScriptingWrapperHooks(&kFakeRuntime);
    gFreedHandles.clear();
    Object* obj = Object::Produce(ClassID(GameObject));
    FakeWrapper wrapper{obj, obj->GetInstanceID()};
    obj->SetCachedScriptingObject(S(wrapper));
    // The handle is read before the delete, since the object can't be asked for it afterwards.
    // Deleting must both free this handle once and clear the wrapper's pointer.
    const uint32_t handle = obj->GetScriptingObjectGCHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(obj->GetCachedScriptingObject(), S(wrapper));
    delete_object_internal(obj);
    EXPECT_EQ(wrapper.cached, nullptr) << "the wrapper no longer points at the freed object";
    EXPECT_EQ(gFreedHandles, (std::vector<uint32_t>{handle}));
}

TEST_F(ObjectTest, DisableImmediateDestructionFlag)
{
    EXPECT_FALSE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(true);
    EXPECT_TRUE(GetDisableImmediateDestruction());
    // The flag belongs to the process and not to an object, so it is set back for the tests that
    // follow.
    SetDisableImmediateDestruction(false);
}
