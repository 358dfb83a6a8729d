// Awake order by class: managers, assets, rigid bodies, canvases, game objects and components,
// animators, terrain data, script behaviours (by execution order, then higher instance id first).
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

#include "Runtime/Serialize/AwakeFromLoadQueue.h"

namespace
{
// Lets a test choose an execution order by setting m_Value. The cast is unchecked, so the queue
// may call this for behaviours only.
int ExecutionOrderFromValue(Object& behaviour)
{
    return static_cast<SerializeTestBehaviour&>(behaviour).m_Value;
}

class AwakeFromLoadQueueTest : public ::testing::Test
{
protected:
    // The awake log and the execution order function are shared by all tests, so the log is
    // emptied and the function set anew each time.
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        GetSerializeTestAwakeLog().clear();
        AwakeFromLoadQueue::SetScriptExecutionOrderFunction(&ExecutionOrderFromValue);
    }
    // Removes the shared function, so later tests do not sort by m_Value, then destroys what Make
    // produced.
    void TearDown() override
    {
        AwakeFromLoadQueue::SetScriptExecutionOrderFunction(nullptr);
        for (Object* o : m_Objects)
            if (o)
                DestroySingleObject(o);
    }
    // The fixture owns the result and destroys it in TearDown. A test that destroys an object
    // itself must set its entry to null. Ids count down, so an object made earlier has the higher
    // id.
    template <class T> T* Make()
    {
        T* o = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(o);
        return o;
    }
    std::vector<int> AwakenedIDs()
    {
        std::vector<int> ids;
        for (const SerializeTestAwakeRecord& r : GetSerializeTestAwakeLog())
            ids.push_back(r.instanceID);
        return ids;
    }
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AwakeFromLoadQueueTest, QueueIndexByClass)
{
    struct Case
    {
        int classID;
        int queue;
    };
    // A lower queue wakes first. Game objects, transforms and other components share queue 4, so
    // their order among themselves is not settled by this index.
    const Case cases[] = {
        {ClassID_SerializeTestManager, 0},
        {ClassID_SerializeTestMaterial, 1},
        {ClassID_SerializeTestAsset, 1},
        {ClassID_SerializeTestRigidbody, 2},
        {50, 2},
        {ClassID_SerializeTestCanvas, 3},
        {ClassID_SerializeTestGameObject, 4},
        {ClassID_SerializeTestTransform, 4},
        {ClassID_SerializeTestComponent, 4},
        {ClassID_SerializeTestAnimator, 5},
        {156, 6},
        {ClassID_SerializeTestBehaviour, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AwakeFromLoadQueue::DetermineQueueIndex(c.classID), c.queue) << c.classID;
}

TEST_F(AwakeFromLoadQueueTest, AwakeOrderOfAMixedBatch)
{
    // Made and queued in an order unlike the expected one: the behaviour comes first here and
    // wakes last.
    SerializeTestBehaviour* behaviour = Make<SerializeTestBehaviour>();
    SerializeTestTransform* transform = Make<SerializeTestTransform>();
    SerializeTestAnimator* animator = Make<SerializeTestAnimator>();
    SerializeTestGameObject* gameObject = Make<SerializeTestGameObject>(); // lower id than the transform
    SerializeTestRigidbody* rigidbody = Make<SerializeTestRigidbody>();
    SerializeTestMaterial* material = Make<SerializeTestMaterial>();

    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Object* o : std::vector<Object*>{behaviour, transform, animator, gameObject, rigidbody, material})
        queue.Add(*o);
    // Within a queue this awake keeps the order of adding, so the transform wakes before the game
    // object in queue 4.
    queue.AwakeFromLoad(kDidLoadFromDisk);
    std::vector<int> insertionOrder = {material->GetInstanceID(),  rigidbody->GetInstanceID(),
                                       transform->GetInstanceID(), gameObject->GetInstanceID(),
                                       animator->GetInstanceID(),  behaviour->GetInstanceID()};
    EXPECT_EQ(AwakenedIDs(), insertionOrder);

    GetSerializeTestAwakeLog().clear();
    // The same queue is used again, as an awake does not empty it. This call sorts each queue by
    // ascending id, so the game object now precedes the transform.
    queue.PersistentManagerAwakeFromLoad((AwakeFromLoadMode)3);
    std::vector<int> byInstanceID = {material->GetInstanceID(),   rigidbody->GetInstanceID(),
                                     gameObject->GetInstanceID(), transform->GetInstanceID(),
                                     animator->GetInstanceID(),   behaviour->GetInstanceID()};
    EXPECT_EQ(AwakenedIDs(), byInstanceID);
    for (const SerializeTestAwakeRecord& r : GetSerializeTestAwakeLog())
        EXPECT_EQ(r.mode, 3);
}

// A class's repair runs on each of its queued objects before anything in the batch wakes (the
// canvas queue wakes before the transforms' own).
std::vector<std::pair<int, size_t>> gPrepared; // instance id, objects awakened by then

TEST_F(AwakeFromLoadQueueTest, PrepareFunctionRunsOnItsClassBeforeAnyAwake)
{
    gPrepared.clear();
    // Records how many objects had woken when each repair ran, so 0 means that it ran before the
    // whole batch.
    AwakeFromLoadQueue::SetPrepareFunction(ClassID_SerializeTestTransform, [](Object& object) {
        gPrepared.push_back({object.GetInstanceID(), GetSerializeTestAwakeLog().size()});
    });
    // The canvas sits in queue 3 and wakes before queue 4. Had the repairs run only when the
    // transforms' queue was reached, the recorded number would be 1 instead of 0.
    SerializeTestCanvas* canvas = Make<SerializeTestCanvas>();
    SerializeTestTransform* first = Make<SerializeTestTransform>();
    SerializeTestComponent* component = Make<SerializeTestComponent>();
    SerializeTestTransform* second = Make<SerializeTestTransform>();
    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Object* o : std::vector<Object*>{canvas, first, component, second})
        queue.Add(*o);
    // The component shares the transforms' queue but is missing here, as the function applies to
    // one class.
    const std::vector<std::pair<int, size_t>> expected = {{first->GetInstanceID(), 0}, {second->GetInstanceID(), 0}};
    queue.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(gPrepared, expected);
    EXPECT_EQ(GetSerializeTestAwakeLog().size(), 4u);

    gPrepared.clear();
    GetSerializeTestAwakeLog().clear();
    queue.PersistentManagerAwakeFromLoad(kDidLoadThreaded);
    // The repairs follow the order of adding even here: first has the higher id and would come
    // second if they followed the sorted awake order.
    EXPECT_EQ(gPrepared, expected);

    // The function is shared by all queues and TearDown does not remove it, so the test has to do
    // so itself.
    AwakeFromLoadQueue::SetPrepareFunction(ClassID_SerializeTestTransform, nullptr);
    gPrepared.clear();
    queue.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(gPrepared.empty());
}

// Both awakes take the scripts' execution order first; equal orders go by instance id, higher
// first for a batch made at run time, ascending (the file's order) for a loaded one.
TEST_F(AwakeFromLoadQueueTest, BehavioursByExecutionOrderThenInstanceID)
{
    SerializeTestBehaviour* late = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* early = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* sameA = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* sameB = Make<SerializeTestBehaviour>();
    late->m_Value = 0;
    early->m_Value = -10;
    sameA->m_Value = 5;
    sameB->m_Value = 5;
    AwakeFromLoadQueue queue(kMemTempAlloc);
    // Added in neither expected order. By value they sort as -10, 0, 5, 5, and only the two fives
    // need the instance id to decide.
    for (Object* o : std::vector<Object*>{sameB, late, sameA, early})
        queue.Add(*o);
    queue.AwakeFromLoad(kDidLoadFromDisk);
    // Run-time ids count down, so sameA (made first) has the higher id.
    EXPECT_EQ(AwakenedIDs(), std::vector<int>({early->GetInstanceID(), late->GetInstanceID(), sameA->GetInstanceID(),
                                               sameB->GetInstanceID()}));

    GetSerializeTestAwakeLog().clear();
    queue.PersistentManagerAwakeFromLoad(kDidLoadThreaded);
    // Only the equal pair swaps places: ascending ids put sameB, made last and so lower, before
    // sameA.
    EXPECT_EQ(AwakenedIDs(), std::vector<int>({early->GetInstanceID(), late->GetInstanceID(), sameB->GetInstanceID(),
                                               sameA->GetInstanceID()}));
}

TEST_F(AwakeFromLoadQueueTest, ObjectDestroyedBeforeItsAwakeIsSkipped)
{
    SerializeTestMaterial* material = Make<SerializeTestMaterial>();
    SerializeTestComponent* component = Make<SerializeTestComponent>();
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*material);
    queue.Add(*component);
    // The test does not tell the queue, so the awake has to notice by itself that the object is
    // gone.
    DestroySingleObject(component);
    // The component was made last, so its entry is at the back; null keeps TearDown from
    // destroying it twice.
    m_Objects.back() = nullptr;
    queue.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(AwakenedIDs(), std::vector<int>({material->GetInstanceID()}));
}
