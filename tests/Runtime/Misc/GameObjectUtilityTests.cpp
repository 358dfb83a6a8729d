// Destroying components, game objects and hierarchies, and batch deletion.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
// Labels of tracked objects in the order their destruction began. SetUp empties it, so each test
// sees only its own deletions.
std::vector<std::string> gDeleted;
// SetUp does not reset this counter; the test that reads it sets it to zero first.
int gSceneUnloads = 0;
void CountSceneUnload()
{
    gSceneUnloads++;
}

// Event callback that Track attaches to an object. The user data is the object's label, and events
// other than the coming destruction are ignored.
void RecordDeletion(void* userData, void*, int eventId)
{
    if (eventId == kWillDestroyEvent)
        gDeleted.push_back(static_cast<const char*>(userData));
}

// Fixture for checking destruction order: a test labels objects with Track, destroys something and
// compares gDeleted with the order it expects. Untracked objects leave no entry, so an expected
// list names only the labelled ones.
class DestroyTest : public GameObjectsTest
{
protected:
    void SetUp() override
    {
        GameObjectsTest::SetUp();
        gDeleted.clear();
    }
    // Where the programs load the engine from shared objects, a TextMesh added here is the real one
    // and leaves its text's mesh in the generator cache, which the engine's shut-down flushes.
    void TearDown() override
    {
        TextMeshGenerator2::Flush();
        GameObjectsTest::TearDown();
    }
    // Only the pointer to the label is handed over, so the text must outlive the object; the tests
    // pass string literals. The const_cast is there because user data is a plain void pointer, and
    // RecordDeletion casts it back to const.
    void Track(Object* object, const char* label) { object->AddEvent(&RecordDeletion, const_cast<char*>(label)); }
};
} // namespace

TEST_F(DestroyTest, HierarchyIsDeletedChildrenFirstAndComponentsBeforeTheirGameObject)
{
    GameObject* parent = NewGameObject("parent");
    GameObject* child1 = NewGameObject("child1");
    GameObject* child2 = NewGameObject("child2");
    // The order of these two calls sets the order of the children, and with it the order in which
    // their subtrees are expected to be deleted.
    TransformOf(child1)->SetParent(TransformOf(parent));
    TransformOf(child2)->SetParent(TransformOf(parent));
    TestRecorder* parentRecorder = Add<TestRecorder>(parent);
    TestRecorder* recorder1 = Add<TestRecorder>(child1);
    TestRecorder* recorder2 = Add<TestRecorder>(child2);
    Track(parent, "parent");
    Track(TransformOf(parent), "parent transform");
    Track(parentRecorder, "parent recorder");
    Track(child1, "child1");
    Track(TransformOf(child1), "child1 transform");
    Track(recorder1, "child1 recorder");
    Track(child2, "child2");
    Track(TransformOf(child2), "child2 transform");
    Track(recorder2, "child2 recorder");
    const int parentID = parent->GetInstanceID();

    DestroyObjectHighLevel(parent);
    // Each child is finished completely before the next one starts, and the parent comes last.
    // Within one game object the components go in list order, transform and then recorder,
    // followed by the object itself.
    EXPECT_EQ(gDeleted,
              (std::vector<std::string>{"child1 transform", "child1 recorder", "child1", "child2 transform",
                                        "child2 recorder", "child2", "parent transform", "parent recorder", "parent"}));
    EXPECT_EQ(Object::IDToPointer(parentID), nullptr);
}

TEST_F(DestroyTest, AChildBeingDeactivatedSurvivesItsParentsDestructionDetachedWhileItsSiblingsGo)
{
    // The busy child sits between two siblings, so the destruction has to step over the survivor
    // and still reach the one after it.
    GameObject* parent = NewGameObject("parent");
    GameObject* before = NewGameObject("before");
    GameObject* busy = NewGameObject("busy");
    GameObject* grandchild = NewGameObject("grandchild");
    GameObject* after = NewGameObject("after");
    for (GameObject* child : {before, busy, after})
        TransformOf(child)->SetParent(TransformOf(parent));
    TransformOf(grandchild)->SetParent(TransformOf(busy));
    TestRecorder* recorder = Add<TestRecorder>(busy);
    const int parentID = parent->GetInstanceID(), beforeID = before->GetInstanceID(), afterID = after->GetInstanceID();

    // The parent is destroyed from a component of the child while that child's deactivation runs.
    recorder->onDeactivate = [parent](TestRecorder&) { DestroyObjectHighLevel(parent); };
    Reports reports;
    busy->Deactivate(kNormalDeactivate);
    // The child and its recorder live on, so the hook must go: a later deactivation would run it
    // again with a pointer to the parent that no longer exists.
    recorder->onDeactivate = nullptr;

    // The ids were read before the destruction, since these three pointers can no longer be
    // followed.
    for (int id : {parentID, beforeID, afterID})
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << id;
    ASSERT_EQ(Object::IDToPointer(busy->GetInstanceID()), busy);
    EXPECT_EQ(TransformOf(busy)->GetParent(), nullptr) << "detached from the destroyed parent";
    EXPECT_EQ(TransformOf(grandchild)->GetParent(), TransformOf(busy)) << "its subtree stays with it";
    EXPECT_FALSE(busy->IsDestroying());
    EXPECT_EQ(Reports::Count("Cannot destroy GameObject while it is being activated or deactivated."), 2)
        << "one report per pass: " << Reports::All();
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone)
{
    Reports reports;
    GameObject* go = NewGameObject("Hero");
    Transform* transform = TransformOf(go);
    std::string error;
    // The transform is refused although no other component here depends on it, unlike the required
    // components in the tests below, which are refused because of a dependent.
    EXPECT_FALSE(CanReplaceComponent(*transform, &error));
    DestroyObjectHighLevel(transform);
    EXPECT_EQ(reports.Count("Can't destroy Transform component of 'Hero'. If you want to destroy the game object, "
                            "please call 'Destroy' on the game object instead. Destroying the transform component "
                            "is not allowed."),
              1);
    // The refusal must leave the object as it was, with the same transform still attached.
    EXPECT_EQ(TransformOf(go), transform);
}

TEST_F(DestroyTest, RequiredComponentIsProtectedWhileItIsTheLastOfItsKind)
{
    Reports reports;
    GameObject* go = NewGameObject("Label");
    // The list is now the transform at 0, the mesh renderer at 1 and the text mesh at 2. Finding
    // the renderer at index 1 after the refused destruction shows that it was neither removed nor
    // moved.
    Component* meshRenderer = AddByID(go, ClassID(MeshRenderer));
    AddByID(go, ClassID(TextMesh));
    std::string error;
    EXPECT_FALSE(CanReplaceComponent(*meshRenderer, &error));
    EXPECT_EQ(error, "Can't remove MeshRenderer because TextMesh depends on it");
    DestroyObjectHighLevel(meshRenderer);
    EXPECT_EQ(reports.Count("Can't remove MeshRenderer because TextMesh depends on it"), 1);
    EXPECT_EQ(go->GetComponentIndex(meshRenderer), 1);

    // Forced destruction skips the check.
    DestroyObjectHighLevel(meshRenderer, true);
    EXPECT_EQ(go->GetComponentCount(), 2);
}

TEST_F(DestroyTest, OnlyExactRequirementsOfTheLastOfAKindProtectAComponent)
{
    // One row of the table: the components to add, the one to ask about and the expected answer.
    // An allowed removal expects an empty error text.
    struct Case
    {
        const char* name;
        std::vector<int> components; // after the transform
        // Counts from the first listed component, so 0 is not the transform.
        int removed;                 // index into components
        bool allowed;
        const char* error;
    };
    // In the third case the box collider stands between the two joints but needs no rigidbody, so
    // the message names only HingeJoint and FixedJoint. In the second case index 1 is the first
    // box collider; a joint is present, but it does not need that kind of component.
    const Case cases[] = {
        {"one of two mesh renderers a text mesh needs",
         {ClassID(MeshRenderer), ClassID(MeshRenderer), ClassID(TextMesh)},
         0,
         true,
         ""},
        {"one of two box colliders beside a joint (joints need a rigidbody)",
         {ClassID(Rigidbody), ClassID(BoxCollider), ClassID(BoxCollider), ClassID(HingeJoint)},
         1,
         true,
         ""},
        {"the rigidbody two joints need, named in list order",
         {ClassID(Rigidbody), ClassID(HingeJoint), ClassID(BoxCollider), ClassID(FixedJoint)},
         0,
         false,
         "Can't remove Rigidbody because HingeJoint, FixedJoint depends on it"},
        {"an audio source an audio filter needs only through its abstract base",
         {ClassID(AudioSource), ClassID(AudioLowPassFilter)},
         0,
         true,
         ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        GameObject* go = NewGameObject("holder", false);
        std::vector<Component*> added;
        for (int classID : test.components)
            added.push_back(AddByID(go, classID));
        // The starting text shows whether the call writes the string. Allowed cases expect it to
        // be empty, so success has to clear it and not just leave it alone.
        std::string error = "unchanged";
        EXPECT_EQ(CanReplaceComponent(*added[test.removed], &error), test.allowed);
        EXPECT_EQ(error, test.error);
        // The error pointer is optional, and leaving it out must not change the answer.
        EXPECT_EQ(CanReplaceComponent(*added[test.removed], nullptr), test.allowed) << "without a text asked for";
        // Destroying the whole game object is not held up by the dependencies between its
        // components, which all go together.
        DestroyObjectHighLevel(go);
    }
}

TEST_F(DestroyTest, AComponentDestroyedFromItsOwnDeactivationIsNotTouchedAgain)
{
    Reports reports;
    GameObject* go = NewGameObject("go");
    TestRecorder* recorder = Add<TestRecorder>(go);
    const int id = recorder->GetInstanceID();
    // A static can be used in the hook without a capture. It keeps its value if the test runs
    // again in the same process, so it is set to zero each time.
    static int deactivations;
    deactivations = 0;
    // The first deactivation destroys the component by another path; the inner destroy deactivates it again.
    recorder->onDeactivate = [](TestRecorder& self) {
        if (deactivations++ == 0)
            DestroyObjectHighLevel(&self);
    };
    // The outer destroy deactivates the recorder and the count becomes 1; the hook then starts the
    // inner destroy, which deactivates it again, making 2, and deletes it. Back in the outer
    // destroy the component is already gone, so it must not be removed or deleted a second time.
    DestroyObjectHighLevel(recorder);
    EXPECT_EQ(deactivations, 2);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(go->GetComponentCount(), 1) << "removed once, by the inner destroy";
    EXPECT_EQ(reports.Lines().size(), 0u) << reports.All();
}

TEST_F(DestroyTest, ComponentIsDetachedAndDeleted)
{
    GameObject* go = NewGameObject("go");
    TestRecorder* recorder = Add<TestRecorder>(go);
    const int id = recorder->GetInstanceID();
    // Adding the component may already have logged events. Clearing the log makes its front entry
    // belong to the destruction.
    EventLog().clear();
    DestroyObjectHighLevel(recorder);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(go->GetComponentCount(), 1);
    ASSERT_FALSE(EventLog().empty());
    EXPECT_EQ(EventLog().front().substr(0, 2), "D2") << "deactivated for single destruction";
}

TEST_F(DestroyTest, DisabledImmediateDestructionRefusesAndChangesNothing)
{
    Reports reports;
    GameObject* go = NewGameObject("go");
    TestRecorder* recorder = Add<TestRecorder>(go);
    // The switch is set by a free function and not on an object, so it would outlast this test. It
    // is put back right after the two calls, before any check and before TearDown.
    SetDisableImmediateDestruction(true);
    DestroyObjectHighLevel(go);
    DestroyObjectHighLevel(recorder);
    SetDisableImmediateDestruction(false);
    EXPECT_EQ(reports.Count("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                            "animation event callbacks or OnValidate. You must use Destroy instead."),
              1);
    EXPECT_EQ(reports.Count("Destroying components immediately is not permitted during physics trigger/contact, "
                            "animation event callbacks or OnValidate. You must use Destroy instead."),
              1);
    // The transform and the recorder are both still there, and the object is still active, so the
    // refusal came before any deactivation.
    EXPECT_EQ(go->GetComponentCount(), 2);
    EXPECT_TRUE(go->IsActive());
}

TEST_F(DestroyTest, BatchDeleteSkipsIdsThatAreGone)
{
    Reports reports;
    GameObject* a = NewGameObject("a", false);
    GameObject* b = NewGameObject("b", false);
    TestRecorder* loose = static_cast<TestRecorder*>(Object::Produce(ClassID_TestRecorder));
    // Four kinds of id: a live object, one that is destroyed before the batch runs, zero, and a
    // negative id that no object here has. They are collected first because the id of a destroyed
    // object cannot be read from it.
    const int ids[] = {loose->GetInstanceID(), a->GetInstanceID(), 0, -999998};
    DestroyObjectHighLevel(a);
    BatchDeleteObjectInternal(ids, 4);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
    // This object was not in the batch and shows that nothing beyond the listed ids is deleted.
    EXPECT_NE(Object::IDToPointer(b->GetInstanceID()), nullptr);
    EXPECT_EQ(reports.Lines().size(), 0u);
}

// An object named by several entries of a batch (spread among many, so they are not neighbours)
// is deleted once; every other object of the batch goes too.
TEST_F(DestroyTest, BatchDeleteDeletesAnObjectNamedTwiceOnce)
{
    std::vector<int> ids;
    TestRecorder* twice = static_cast<TestRecorder*>(Object::Produce(ClassID_TestRecorder));
    ids.push_back(twice->GetInstanceID());
    for (int i = 0; i < 100; ++i)
        ids.push_back(Object::Produce(ClassID_TestRecorder)->GetInstanceID());
    // With this entry the first object stands at indexes 0 and 101. The next line repeats ids[50],
    // made in the loop, at index 102, which gives 103 entries for 101 objects.
    ids.push_back(twice->GetInstanceID());
    ids.push_back(ids[50]);
    BatchDeleteObjectInternal(ids.data(), static_cast<int>(ids.size()));
    for (int id : ids)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

// A committed batch's array serves the next batch it has room for, so a hierarchy taken down and
// made again takes no new array; a larger batch gets its own, which is kept in place of the
// smaller; the clean-up frees the kept one. Sanitizer builds keep no array: the commit frees it,
// so a use after the commit is reported.
TEST_F(DestroyTest, ACommittedBatchArrayServesTheNextBatchItHasRoomFor)
{
    // Frees an array that an earlier test may have left behind, so that the sizes checked below
    // come from this test's own batches.
    CleanupBatchDelete();
    BatchDelete first = CreateBatchDelete(4);
    ASSERT_NE(first.objects, nullptr);
    // The address is saved because the commit sets the batch's own pointer to null.
    Object** const firstArray = first.objects;
    AddToBatchDelete(first, NewGameObject("a", false));
    CommitBatchDelete(first);
    EXPECT_EQ(first.objects, nullptr);
    if (!kBatchDeleteKeepsSpareArray)
    {
#if defined(__SANITIZE_ADDRESS__)
        // EXPECT_DEATH runs the write in a child process, so this one carries on. The volatile
        // access keeps the compiler from dropping a write whose result is never read.
        EXPECT_DEATH(static_cast<Object* volatile*>(firstArray)[1] = nullptr, "heap-use-after-free");
#endif
        BatchDelete next = CreateBatchDelete(3);
        ASSERT_NE(next.objects, nullptr);
        EXPECT_EQ(next.reservedObjectCount, 3u) << "an array of its own size";
        // Four objects are offered to a batch with room for three; the fourth is not taken in and
        // the count stays at 3.
        for (int i = 0; i < 4; ++i)
            AddToBatchDelete(next, NewGameObject("b", false));
        EXPECT_EQ(next.objectCount, 3u) << "never past the room";
        CommitBatchDelete(next);
        CleanupBatchDelete();
        // What follows relies on a kept array, which this kind of build does not have.
        return;
    }

    // Three objects fit in the kept array of four, so it is handed out again whole: the room is
    // reported as 4 and not 3, and the count starts again at 0.
    BatchDelete smaller = CreateBatchDelete(3);
    EXPECT_EQ(smaller.objects, firstArray);
    EXPECT_EQ(smaller.reservedObjectCount, 4u) << "the room of the kept array";
    EXPECT_EQ(smaller.objectCount, 0u);
    // The only kept array is in use by the smaller batch, and with room for four it could not hold
    // eight anyway, so a new one is made.
    BatchDelete larger = CreateBatchDelete(8);
    ASSERT_NE(larger.objects, nullptr);
    EXPECT_NE(larger.objects, firstArray);
    Object** const largerArray = larger.objects;
    for (int i = 0; i < 9; ++i)
        AddToBatchDelete(larger, NewGameObject("b", false));
    EXPECT_EQ(larger.objectCount, 8u) << "never past the room";
    // The order matters: the first commit gives back the array of four, and the second gives back
    // the array of eight, which takes its place as the larger.
    CommitBatchDelete(smaller);
    CommitBatchDelete(larger);

    // Six objects fit in the array of eight but not in the array of four, so getting the larger
    // address shows which of the two was kept.
    BatchDelete again = CreateBatchDelete(6);
    EXPECT_EQ(again.objects, largerArray);
    CommitBatchDelete(again);
    CleanupBatchDelete();
    // After the clean-up nothing is kept, so the batch gets exactly the two places it asked for. A
    // leftover array would have reported 8.
    BatchDelete fresh = CreateBatchDelete(2);
    EXPECT_EQ(fresh.reservedObjectCount, 2u);
    // The new array is given back and then freed, so none is carried over into the next test.
    CommitBatchDelete(fresh);
    CleanupBatchDelete();
}

TEST_F(DestroyTest, UnloadGameSceneDestroysTheSceneAndKeepsDontSaveObjects)
{
    GameObject* root = NewGameObject("root");
    GameObject* middle = NewGameObject("middle");
    GameObject* leaf = NewGameObject("leaf");
    TransformOf(middle)->SetParent(TransformOf(root));
    TransformOf(leaf)->SetParent(TransformOf(middle));
    GameObject* kept = NewGameObject("kept");
    GameObject* keptChild = NewGameObject("kept child");
    TransformOf(keptChild)->SetParent(TransformOf(kept));
    // Only the parent is marked. Its child keeps the default flags, so being below a kept object
    // does not save it.
    kept->SetHideFlags(kDontSave);
    Track(root, "root");
    Track(leaf, "leaf");
    Track(keptChild, "kept child");
    const int keptChildID = keptChild->GetInstanceID();
    // One manager of each kind goes into its slot in the context, so a single unload shows which
    // slots are emptied and which are left.
    Object* levelManager = Object::Produce(ClassID(RenderSettings));
    Object* globalManager = Object::Produce(ClassID(TimeManager));
    SetManagerPtrInContext(ManagerContext::kRenderSettings, levelManager);
    SetManagerPtrInContext(ManagerContext::kTimeManager, globalManager);
    const int levelManagerID = levelManager->GetInstanceID();
    gSceneUnloads = 0;
    GlobalCallbacks::Get().didUnloadScene.Register(&CountSceneUnload);

    char* buffer = nullptr;
    size_t size = 0;
    FILE* console = open_memstream(&buffer, &size);
    // The unload writes its timing to the console, so the output is caught in memory for the
    // search below. As the stream is closed before the text is copied, buffer and size are final
    // by then.
    SetConsoleFile(console);
    UnloadGameScene();
    SetConsoleFile(stdout);
    fclose(console);
    const std::string text(buffer, size);
    free(buffer);

    // The root went first, taking its hierarchy (deepest first); the unmarked child of the kept
    // object went in the second pass.
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"leaf", "root", "kept child"}));
    EXPECT_EQ(Object::IDToPointer(keptChildID), nullptr);
    EXPECT_EQ(TransformOf(kept)->GetChildrenCount(), 0);
    EXPECT_NE(text.find("UnloadTime: "), std::string::npos) << text;
    // The level managers go with the scene; the global ones stay; the unload is announced once.
    EXPECT_EQ(Object::IDToPointer(levelManagerID), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), globalManager);
    EXPECT_EQ(gSceneUnloads, 1);
    // The callback list is global, so without this a scene unload in a later test would still call
    // the counter.
    GlobalCallbacks::Get().didUnloadScene.Unregister(&CountSceneUnload);
    // The unload left the global manager alive, so the test destroys it itself.
    DestroySingleObject(globalManager);
}

TEST_F(DestroyTest, CleanupAllObjectsLeavesNothingAliveAndClearsTheManagerSlots)
{
    GameObject* root = NewGameObject("root");
    GameObject* child = NewGameObject("child");
    TransformOf(child)->SetParent(TransformOf(root));
    Add<TestRecorder>(child);
    GameObject* kept = NewGameObject("kept");
    kept->SetHideFlags(kDontSave);
    // A component with no game object, marked DontSave, so that neither a hierarchy nor a scene
    // pass accounts for it.
    Object* looseComponent = Object::Produce(ClassID_TestRecorder);
    looseComponent->SetHideFlags(kDontSave);
    Object* manager = Object::Produce(ClassID(TimeManager));
    SetManagerPtrInContext(ManagerContext::kTimeManager, manager);
    // One object is tracked from each group the clean-up must order: scene, DontSave and manager.
    // The child and the loose component are untracked and show up only in the object count, which
    // has to reach zero.
    Track(root, "root");
    Track(kept, "kept");
    Track(manager, "manager");

    CleanupAllObjects(false);
    EXPECT_EQ(Object::GetLoadedObjectCount(), 0);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    // Scene objects before DontSave ones, managers last.
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"root", "kept", "manager"}));
}
