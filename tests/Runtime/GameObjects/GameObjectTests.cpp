/*
 * Tests how a game object keeps its component list, delivers messages and tracks activity through
 * its transform parents, along with the table of required and conflicting component classes. The
 * fixture tests build objects with NewGameObject and AddByID, then trigger one change and compare
 * results. Recorder components write awakes, deactivations and messages to the shared EventLog,
 * and Matching picks entries out of it. Attaching a recorder already writes entries, so tests that
 * count or compare entries clear the log after setup unless the setup entries are what they check.
 * Callbacks set on a recorder let a test alter the object in the middle of a delivery or
 * deactivation.
 */
#include "Runtime/BaseClasses/Tags.h"
#include <algorithm>
#include <functional>

#include "Runtime/BaseClasses/ComponentRequirement.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

// ---------------------------------------------------------------------------------------------
// Component list and queries

TEST_F(GameObjectsTest, QueriesPreferTheEarliestAttachedAndCountDerivedComponents)
{
    GameObject* go = NewGameObject("go");
    Component* first = AddByID(go, ClassID(BoxCollider));
    Component* second = AddByID(go, ClassID(BoxCollider));
    // The later checks tell the two colliders apart by pointer, so the test stops here if both
    // adds gave the same component.
    ASSERT_NE(first, second);
    // This query accepts derived classes, so asking for the base class finds a box collider, and
    // the one attached first wins.
    EXPECT_EQ(go->QueryComponentImplementation(ClassID(Collider)), first);
    EXPECT_EQ(go->CountDerivedComponents(ClassID(Collider)), 2);
    // The exact query does not accept derived classes: two box colliders are attached, yet asking
    // for Collider itself finds nothing.
    EXPECT_EQ(go->QueryComponentExactTypeImplementation(ClassID(Collider)), nullptr);
    EXPECT_EQ(go->QueryComponentExactTypeImplementation(ClassID(BoxCollider)), first);
    // NewGameObject has already attached a transform at index 0, so the colliders sit at 1 and 2.
    // A component that is not found, null here, gives -1.
    EXPECT_EQ(go->GetComponentIndex(second), 2);
    EXPECT_EQ(go->GetComponentIndex(nullptr), -1);
    // A box collider conflicts with the 2D physics classes, not with another box collider.
    EXPECT_EQ(go->FindConflictingComponentPtr(ClassID(BoxCollider)), nullptr);
    // AddByID attaches the body despite the conflict, which lets the two checks below look at the
    // conflict from both sides.
    Component* body2D = AddByID(go, ClassID(Rigidbody2D));
    EXPECT_EQ(go->FindConflictingComponentPtr(ClassID(BoxCollider)), body2D);
    // Both box colliders conflict with the 2D body; the answer is the earlier one in the list.
    EXPECT_EQ(go->FindConflictingComponentPtr(ClassID(Rigidbody2D)), first);
}

// A RectTransform takes the transform's place: the transform accessor and the derived query both
// return it, while the exact query for Transform finds nothing.
TEST_F(GameObjectsTest, RectTransformIsTheGameObjectsTransform)
{
    // Produced directly instead of through NewGameObject, which would attach a plain transform
    // before the RectTransform.
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    Component* rect = AddByID(go, ClassID(RectTransform));
    EXPECT_EQ(go->QueryComponentTransform(), rect);
    EXPECT_EQ(go->QueryComponentExactTypeImplementation(ClassID(Transform)), nullptr);
    EXPECT_EQ(go->QueryComponentImplementation(ClassID(Transform)), rect);
}

TEST_F(GameObjectsTest, RemoveComponentAtIndexShiftsLaterEntriesAndDetaches)
{
    // Built without NewGameObject so that the list starts empty: a, b and c take the indices 0, 1
    // and 2, with no transform before them.
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    Component* a = AddByID(go, ClassID(TestRecorder));
    Component* b = AddByID(go, ClassID(BoxCollider));
    Component* c = AddByID(go, ClassID(TestRecorderChild));
    go->RemoveComponentAtIndex(0);
    ASSERT_EQ(go->GetComponentCount(), 2);
    // With index 0 removed, b moves from 1 to 0 and c from 2 to 1; their relative order is kept.
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), b);
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), c);
    EXPECT_EQ(a->GetGameObjectPtr(), nullptr);
    // Removal only detaches the component and clears its game object pointer. The object itself
    // still exists, so the test has to delete it.
    delete_object_internal(a);
}

// A component has no name of its own: attached, it reads and writes the name of its game object,
// and unattached it falls back to its class name.
TEST_F(GameObjectsTest, UnattachedComponentAnswersItsClassNameAndIgnoresSetName)
{
    Component* c = static_cast<Component*>(Object::Produce(ClassID(BoxCollider)));
    EXPECT_STREQ(c->GetName(), "BoxCollider");
    c->SetName("renamed");
    EXPECT_STREQ(c->GetName(), "BoxCollider");
    GameObject* go = NewGameObject("owner");
    go->AddComponentInternal(c);
    // The same call that had no effect above now renames the owner, so both objects answer with
    // the new name.
    c->SetName("renamed");
    EXPECT_STREQ(go->GetName(), "renamed");
    EXPECT_STREQ(c->GetName(), "renamed");
}

TEST_F(GameObjectsTest, SetLayerRefusesOutOfRangeAndAlwaysAnnouncesValidOnes)
{
    GameObject* go = NewGameObject("layered");
    AddByID(go, ClassID(TestRecorder));
    // Sets a known valid layer first, so the refused calls can be shown to leave 5 in place and
    // the last call can repeat the current value.
    go->SetLayer(5);
    EventLog().clear();
    Reports reports;
    // These are the values just outside both ends of the range 0 to 31. Each must produce one
    // report, hence the count of 2.
    for (int bad : {32, -1})
        go->SetLayer(bad);
    EXPECT_EQ(reports.Count("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 2);
    EXPECT_EQ(go->GetLayer(), 5u);
    EXPECT_TRUE(Matching("M:OnLayersChanged").empty());
    // The layer is already 5, yet the message is still sent: a valid call is announced even when
    // the value does not change.
    go->SetLayer(5);
    EXPECT_EQ(Matching("M:OnLayersChanged:layered").size(), 1u);
}

TEST_F(GameObjectsTest, AddingAComponentAwakesWithTheActivityModeAndAnnouncesIt)
{
    GameObject* active = NewGameObject("active");
    GameObject* inactive = NewGameObject("inactive", false);
    AddByID(active, ClassID(TestRecorder));
    AddByID(inactive, ClassID(TestRecorder));
    // For both objects the awake comes before the announcement of the add. The awake entry carries
    // 8 on the active object and 0 on the inactive one, so an inactive object still awakes its new
    // component, with another mode.
    const std::vector<std::string> expected = {"A8:active", "M:OnDidAddComponent:active", "A0:inactive",
                                               "M:OnDidAddComponent:inactive"};
    EXPECT_EQ(EventLog(), expected);
}

// ---------------------------------------------------------------------------------------------
// Requirement and conflict table

TEST(ComponentRequirementTable, SetsFollowTheClassTree)
{
    struct Case
    {
        int classID;
        std::vector<int> required;
        std::vector<int> conflicting;
        bool multiple;
    };
    // BoxCollider and Collider share the same two sets but differ in the last column, so
    // permission for multiple inclusion has to be looked up separately from the sets. The vectors
    // are compared in order, so the lookup must also return the ids in the order written here.
    const Case cases[] = {
        {ClassID(MeshRenderer), {4}, {212}, false},
        {ClassID(TextMesh), {4, 23}, {}, false},
        {ClassID(HingeJoint2D), {4, 50}, {54, 56, 57, 75}, true},
        {ClassID(Transform), {}, {}, false},
        {ClassID(BoxCollider), {4}, {50, 53, 230}, true},
        {ClassID(SpriteRenderer), {4}, {23, 33}, false},
        {ClassID(Collider), {4}, {50, 53, 230}, false},
        {ClassID(Camera), {4}, {}, false},
    };
    for (const Case& c : cases)
    {
        // Adds the class id to a failure message, since the checks below are the same lines for
        // each row.
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(FindRequiredComponentsForComponent(c.classID), c.required);
        EXPECT_EQ(FindConflictingComponents(c.classID), c.conflicting);
        EXPECT_EQ(DoesComponentAllowMultipleInclusion(c.classID), c.multiple);
    }
    EXPECT_TRUE(ComponentRequirements::IsBuilt());
}

// ---------------------------------------------------------------------------------------------
// Messages

TEST_F(GameObjectsTest, SubclassReceivesThroughTheInheritedHandler)
{
    // The handler is asked by class and message, without an object: the child class answers yes
    // through the callback of its base class, and Camera has none for this message.
    const MessageHandler& handler = GameObject::GetMessageHandler();
    EXPECT_TRUE(handler.HasMessageCallback(ClassID_TestRecorderChild, kLayerChanged.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(ClassID(Camera), kLayerChanged.messageID));
    GameObject* go = NewGameObject("heir");
    AddByID(go, ClassID(TestRecorderChild));
    EventLog().clear();
    go->SetLayer(2);
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 1u);
    EXPECT_TRUE(go->WillHandleMessage(kLayerChanged));
    // The answer depends on the message as well as on the components: the same recorder that takes
    // the layer change does not handle this one.
    EXPECT_FALSE(go->WillHandleMessage(kPlayerPause));
}

// Delivery reads the list as it goes, so a component appended by a callback is reached by the same
// send.
TEST_F(GameObjectsTest, ComponentAddedDuringDeliveryAlsoReceivesTheMessage)
{
    GameObject* go = NewGameObject("grow");
    TestRecorder* first = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    bool added = false;
    first->onMessage = [&](TestRecorder&, int id) {
        // The id test matters because the add below sends its own message to the recorders while
        // this callback is still running. The flag limits the test to a single add.
        if (id == kLayerChanged.messageID && !added)
        {
            added = true;
            AddByID(go, ClassID(TestRecorderChild));
        }
    };
    EventLog().clear();
    go->SetLayer(1);
    // One entry comes from the first recorder and one from the component it added during the send.
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 2u);
}

TEST_F(GameObjectsTest, ComponentRemovedDuringDeliverySkipsTheEntryAfterIt)
{
    GameObject* go = NewGameObject("shrink");
    TestRecorder* a = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    TestRecorder* b = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    TestRecorder* c = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    int bCalls = 0, cCalls = 0;
    // The counters ignore the message id, so they are installed only after the three adds;
    // otherwise the add announcements would be counted too.
    b->onMessage = [&](TestRecorder&, int) { ++bCalls; };
    c->onMessage = [&](TestRecorder&, int) { ++cCalls; };
    // The transform is at 0 and a, b, c are at 1, 2, 3. When a removes itself at 1, b moves to 1
    // and c to 2; delivery goes on with index 2, so c is called and b is missed.
    a->onMessage = [&](TestRecorder& self, int id) {
        if (id == kLayerChanged.messageID)
            go->RemoveComponentAtIndex(go->GetComponentIndex(&self));
    };
    go->SetLayer(3);
    EXPECT_EQ(bCalls, 0); // shifted into the removed entry's place, not visited
    EXPECT_EQ(cCalls, 1);
    // The removed recorder no longer belongs to the game object, so it is deleted here, after the
    // send has returned.
    delete_object_internal(a);
}

// A send skips game objects whose components cannot answer: each way the list changes (an add,
// a removal, a write through the list itself as cloning writes it) is seen by the next send.
TEST_F(GameObjectsTest, SendsFollowEveryChangeOfTheComponentList)
{
    GameObject* go = NewGameObject("changing");
    EventLog().clear();
    // Sending once before any recorder exists lets the object settle on having no receiver, an
    // answer that the add below must overturn.
    go->SetLayer(1);
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 0u) << "only a transform: no receiver";

    Component* recorder = AddByID(go, ClassID(TestRecorder));
    go->SetLayer(2);
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 1u) << "after an add";

    go->RemoveComponentAtIndex(go->GetComponentIndex(recorder));
    go->SetLayer(3);
    // The log is not cleared between the steps, so the count is a running total: still 1 means
    // that this send reached nobody.
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 1u) << "after a removal";

    // Writes the entry directly instead of calling AddComponentInternal, reusing the recorder that
    // the removal left alive.
    go->GetComponentContainerInternal().push_back(
        GameObject::ComponentPair(ClassID(TestRecorder), ImmediatePtr<Component>(recorder)));
    // A direct write to the list does not set the component's link back to its game object, so the
    // test sets it by hand.
    recorder->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>(go);
    go->SetLayer(4);
    EXPECT_EQ(Matching("M:OnLayersChanged").size(), 2u) << "after a write through the list";
}

// A send to everyone must cope with a callback that destroys an object still waiting for its turn.
TEST_F(GameObjectsTest, SendMessageToEveryoneSkipsGameObjectsDestroyedOnTheWay)
{
    GameObject* first = NewGameObject("first");
    GameObject* second = NewGameObject("second");
    GameObject* inactive = NewGameObject("inactive", false);
    TestRecorder* r1 = static_cast<TestRecorder*>(AddByID(first, ClassID(TestRecorder)));
    TestRecorder* r2 = static_cast<TestRecorder*>(AddByID(second, ClassID(TestRecorder)));
    AddByID(inactive, ClassID(TestRecorder));
    // Run-time ids count down: the later game object has the lower id and is visited first.
    GameObject* early = first->GetInstanceID() < second->GetInstanceID() ? first : second;
    GameObject* late = early == first ? second : first;
    // Only the recorder visited first gets the callback, so the object it destroys has not been
    // visited yet.
    TestRecorder* earlyRecorder = early == first ? r1 : r2;
    earlyRecorder->onMessage = [&](TestRecorder&, int id) {
        if (id != kLayerChanged.messageID)
            return;
        // Both components are fetched before the list is cleared, because the query can find them
        // only while they are in it.
        Transform* t = late->GetTransformPtr();
        TestRecorder* lr =
            static_cast<TestRecorder*>(late->QueryComponentExactTypeImplementation(ClassID_TestRecorder));
        // Emptied before the deletes, so the list never holds pointers to deleted components.
        late->GetComponentContainerInternal().clear();
        delete_object_internal(t);
        delete_object_internal(lr);
        delete_object_internal(late);
    };
    EventLog().clear();
    SendMessageToEveryone(kLayerChanged, MessageData());
    // A single entry proves two things: the destroyed object was skipped, and the inactive one
    // with its recorder received nothing.
    const std::vector<std::string> expected = {std::string("M:OnLayersChanged:") + early->GetName()};
    EXPECT_EQ(EventLog(), expected);
}

TEST_F(GameObjectsTest, SupportedMessagesMaskAnnouncesOnlyChanges)
{
    GameObject* go = NewGameObject("mask");
    TestRecorder* quiet = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    // Attaching the recorder may already have announced a mask, so the calls are cleared before
    // counting starts.
    quiet->didChangeCalls.clear();
    const int before = go->GetSupportedMessages();
    AddByID(go, ClassID(BoxCollider)); // contributes nothing
    EXPECT_TRUE(quiet->didChangeCalls.empty());
    EXPECT_EQ(go->GetSupportedMessages(), before);
    quiet->supportedBits = 0x40;
    // The recorder's bits were changed behind the game object's back; this call makes it gather
    // the mask again and announce the difference.
    go->SetSupportedMessagesDirty();
    // Exactly one call, carrying the whole new mask and not just the added bit.
    EXPECT_EQ(quiet->didChangeCalls, std::vector<int>{before | 0x40});
    // From here on the object reports a mask of 0, and marking it dirty neither gathers the bits
    // again nor calls the recorder.
    go->WillDestroyGameObject();
    quiet->didChangeCalls.clear();
    go->SetSupportedMessagesDirty();
    EXPECT_EQ(go->GetSupportedMessages(), 0);
    EXPECT_TRUE(quiet->didChangeCalls.empty());
}

// ---------------------------------------------------------------------------------------------
// Activation

TEST_F(GameObjectsTest, DeactivatingAParentDeactivatesTheDeepestFirstAndActivationAwakesAfterThePass)
{
    GameObject* parent = NewGameObject("P");
    GameObject* child = NewGameObject("C");
    ASSERT_TRUE(TransformOf(child)->SetParent(TransformOf(parent)));
    AddByID(parent, ClassID(TestRecorder));
    AddByID(child, ClassID(TestRecorder));
    EventLog().clear();

    parent->SetSelfActive(false);
    // The child comes before its parent, although the switch was made on the parent.
    EXPECT_EQ(Matching("D"), (std::vector<std::string>{"D0:C", "D0:P"}));
    EXPECT_FALSE(child->IsActive());
    // Switching the parent off leaves the child's own flag set, which is why switching the parent
    // on again is enough to bring the child back.
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsInActiveList());

    EventLog().clear();
    TestRecorder* childRecorder =
        static_cast<TestRecorder*>(child->QueryComponentExactTypeImplementation(ClassID_TestRecorder));
    // Awakes run after the pass: by then no game object is still being activated.
    bool activatingDuringAwake = true;
    childRecorder->onMessage = nullptr;
    parent->SetSelfActive(true);
    activatingDuringAwake = parent->IsActivating() || child->IsActivating();
    EXPECT_FALSE(activatingDuringAwake);
    const std::vector<std::string> awakes = Matching("A");
    // Counting instead of comparing the whole list requires one awake per object but leaves their
    // order open.
    EXPECT_EQ(std::count(awakes.begin(), awakes.end(), "A8:C"), 1);
    EXPECT_EQ(std::count(awakes.begin(), awakes.end(), "A8:P"), 1);
    EXPECT_TRUE(child->IsActive());
    EXPECT_TRUE(child->IsInActiveList());
}

// Each answer is remembered once read: every change of an object's own flag, of an ancestor's or
// of the parent itself must reach the answers of the whole subtree, read before and after it.
TEST_F(GameObjectsTest, RememberedActivityFollowsEveryChangeAboveAndBelow)
{
    GameObject* root = NewGameObject("R");
    GameObject* middle = NewGameObject("M");
    GameObject* leaf = NewGameObject("L");
    GameObject* other = NewGameObject("O", false);
    ASSERT_TRUE(TransformOf(middle)->SetParent(TransformOf(root)));
    ASSERT_TRUE(TransformOf(leaf)->SetParent(TransformOf(middle)));
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        bool root, middle, leaf;
    };
    // The steps build on each other. For example, the leaf is switched off while the root is off,
    // so turning the root on gives true, true, false. Moving middle below the inactive object then
    // turns middle and leaf off but leaves the old root active.
    const Step steps[] = {
        {"nothing", [] {}, true, true, true},
        {"middle off under an active root", [&] { middle->SetSelfActive(false); }, true, false, false},
        {"middle on", [&] { middle->SetSelfActive(true); }, true, true, true},
        {"root off", [&] { root->SetSelfActive(false); }, false, false, false},
        {"leaf off under an inactive root", [&] { leaf->SetSelfActive(false); }, false, false, false},
        {"root on", [&] { root->SetSelfActive(true); }, true, true, false},
        {"leaf on", [&] { leaf->SetSelfActive(true); }, true, true, true},
        {"middle under an inactive parent", [&] { TransformOf(middle)->SetParent(TransformOf(other)); }, true, false,
         false},
        {"that parent on", [&] { other->SetSelfActive(true); }, true, true, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.change);
        step.apply();
        // The second read gets the remembered answer, which must agree with the first. These reads
        // also fill in the answers that the next step has to invalidate.
        for (int read = 0; read < 2; ++read)
        {
            EXPECT_EQ(root->IsActive(), step.root);
            EXPECT_EQ(middle->IsActive(), step.middle);
            EXPECT_EQ(leaf->IsActive(), step.leaf);
        }
    }
}

// The count of activity changes moves when an object's activity in its hierarchy turns (its own
// switch, an ancestor's, a parent of another activity), and not when a switch leaves it as it is.
TEST_F(GameObjectsTest, ActivityCountMovesWhenAnObjectsActivityTurns)
{
    GameObject* root = NewGameObject("R");
    GameObject* leaf = NewGameObject("L");
    GameObject* off = NewGameObject("O", false);
    ASSERT_TRUE(TransformOf(leaf)->SetParent(TransformOf(root)));
    ASSERT_TRUE(leaf->IsActive());
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    // The steps run in order on the same objects. While the root is off, switching the leaf off
    // and on leaves its activity in the hierarchy false, so the count stays still; the last step
    // moves it because the leaf was active until then.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"root off", [&] { root->SetSelfActive(false); }, true},
        {"leaf off under an inactive root", [&] { leaf->SetSelfActive(false); }, false},
        {"leaf on under an inactive root", [&] { leaf->SetSelfActive(true); }, false},
        {"root on", [&] { root->SetSelfActive(true); }, true},
        {"root on again", [&] { root->SetSelfActive(true); }, false},
        {"leaf under an inactive parent", [&] { TransformOf(leaf)->SetParent(TransformOf(off)); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.change);
        const uint32_t before = GameObject::GetActivityChangeCount();
        step.apply();
        // Checks only whether the count moved, not by how much, since one switch can turn several
        // objects. Testing for inequality also holds if the unsigned count wraps around.
        EXPECT_EQ(step.moves, GameObject::GetActivityChangeCount() != before);
    }
}

TEST_F(GameObjectsTest, ActivatingUnderAnInactiveParentChangesNothingButTheOwnFlag)
{
    GameObject* parent = NewGameObject("P", false);
    GameObject* child = NewGameObject("C", false);
    TransformOf(child)->SetParent(TransformOf(parent));
    AddByID(child, ClassID(TestRecorder));
    // Attaching the recorder to an inactive object still logs an awake and an announcement; they
    // are cleared so that the empty log below speaks for Activate alone.
    EventLog().clear();
    child->Activate();
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActive());
    EXPECT_FALSE(child->IsInActiveList());
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(GameObjectsTest, ReentrantActivationFromDeactivateIsReportedAndChangesNothing)
{
    GameObject* go = NewGameObject("again");
    TestRecorder* r = static_cast<TestRecorder*>(AddByID(go, ClassID(TestRecorder)));
    // Runs while the outer SetSelfActive(false) is still at work, so the nested call is refused
    // with a report and the outer one finishes as asked.
    r->onDeactivate = [&](TestRecorder&) { go->SetSelfActive(true); };
    Reports reports;
    go->SetSelfActive(false);
    EXPECT_EQ(reports.Count("GameObject is already being activated or deactivated."), 1);
    EXPECT_FALSE(go->IsActive());
    // The marker that refused the nested call must be cleared again afterwards, or later switches
    // would be refused too.
    EXPECT_FALSE(go->IsActivating());
}

// Persistence overrides the flag: Activate sets the object's own flag, but the object neither
// counts as active nor enters the active list.
TEST_F(GameObjectsTest, PersistentGameObjectIsNeverActive)
{
    GameObject* go = NewGameObject("asset", false);
    go->SetIsPersistent(true);
    go->Activate();
    EXPECT_TRUE(go->IsSelfActive());
    EXPECT_FALSE(go->IsActive());
    EXPECT_FALSE(go->IsInActiveList());
    go->SetIsPersistent(false);
}

TEST_F(GameObjectsTest, TaggedListsAndMainCamera)
{
    GameObject* tagged = NewGameObject("tagged");
    // The tag is set while the object is inactive, so activation has to enter it in the list for
    // its new tag.
    tagged->SetSelfActive(false);
    tagged->SetTag(3);
    tagged->SetSelfActive(true);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(3, found);
    EXPECT_EQ(found, std::vector<GameObject*>{tagged});
    found.clear();
    FindGameObjectsWithTag(0, found);
    EXPECT_TRUE(found.empty());

    EXPECT_EQ(FindMainCamera(), nullptr);
    GameObject* camA = NewGameObject("camA");
    GameObject* camB = NewGameObject("camB");
    camA->SetTag(kMainCameraTag);
    camB->SetTag(kMainCameraTag);
    Behaviour* disabled = static_cast<Behaviour*>(AddByID(camA, ClassID(Camera)));
    Behaviour* enabled = static_cast<Behaviour*>(AddByID(camB, ClassID(Camera)));
    disabled->SetEnabled(false);
    // Both game objects are active and carry the tag, so the only thing that rules out the first
    // camera is its disabled component.
    EXPECT_EQ(FindMainCamera(), enabled);
    camB->SetSelfActive(false);
    // One camera is disabled and the other sits on an inactive object, so the result is null and
    // not a fallback to either of them.
    EXPECT_EQ(FindMainCamera(), nullptr);
}

// A change of parent can turn activity just as a switch does: SetParent itself deactivates the
// child's components, once, without any call to SetSelfActive.
TEST_F(GameObjectsTest, ReparentingUnderAnInactiveParentDeactivatesTheComponents)
{
    GameObject* parent = NewGameObject("P", false);
    GameObject* child = NewGameObject("C");
    AddByID(child, ClassID(TestRecorder));
    EventLog().clear();
    ASSERT_TRUE(TransformOf(child)->SetParent(TransformOf(parent)));
    EXPECT_EQ(Matching("D"), std::vector<std::string>{"D0:C"});
    EXPECT_FALSE(child->IsActive());
}
