// Adding components by id and name (requirements first, conflicts, abstract classes, multiple
// inclusion), creating game objects, and the game object's consistency repair.
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/UI/UIModule.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
// Fixture whose helpers flatten an object's component list and the event log into vectors of
// strings, so a single comparison checks content, order and duplicates together.
class AddComponentTest : public GameObjectsTest
{
protected:
    // Walks the list by index, so the names come out in attachment order and a class attached
    // twice appears twice.
    std::vector<std::string> ClassNames(GameObject& go)
    {
        std::vector<std::string> names;
        for (int i = 0; i < go.GetComponentCount(); ++i)
            names.push_back(go.GetComponentPtrAtIndex(i)->GetClassName());
        return names;
    }
    // The recorded AwakeFromLoad calls.
    static std::vector<std::string> Awakes()
    {
        std::vector<std::string> awakes;
        // The first character of an entry gives its kind: "A8:Probe" is kept, while
        // "M:OnDidAddComponent:Probe" is left out.
        for (const std::string& event : EventLog())
            if (event[0] == 'A')
                awakes.push_back(event);
        return awakes;
    }
};

typedef std::vector<std::string> Names;

TEST_F(AddComponentTest, AddsMissingRequirementsFirstAndReturnsTheRequestedComponent)
{
    GameObject* go = NewGameObject("Joint");
    std::string error;
    Component* joint = AddComponent(*go, "HingeJoint2D", &error);
    ASSERT_NE(joint, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_STREQ(joint->GetClassName(), "HingeJoint2D");
    // The requirement has to sit before the component that needs it. The Transform that
    // NewGameObject supplies is at 0, the added Rigidbody2D at 1 and the joint at 2, so the
    // returned pointer must be the last entry and not the requirement.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "Rigidbody2D", "HingeJoint2D"}));
    EXPECT_EQ(go->GetComponentPtrAtIndex(2), joint);
    EXPECT_EQ(joint->GetGameObjectPtr(), go);

    GameObject* plain = NewGameObject("Box");
    Component* box = AddComponent(*plain, "BoxCollider", &error);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ClassNames(*plain), (Names{"Transform", "BoxCollider"}));
}

struct RefusalCase
{
    const char* existing; // added first (by the unchecked add), or null
    const char* added;
    // Compared as a whole string, so the quotes, the object's name "Probe" and the class name are
    // all part of the expectation.
    const char* message;
};

TEST_F(AddComponentTest, RefusalsWriteTheirMessageAndAttachNothing)
{
    // Each row reaches a different ground for refusal or a different kind of name. An unknown
    // class and a known class that is no component get different texts, and "KestoEngine.Material"
    // is reported without its prefix.
    const RefusalCase cases[] = {
        {"BoxCollider2D", "Rigidbody",
         "Can't add component 'Rigidbody' to Probe because it conflicts with the existing 'BoxCollider2D' derived "
         "component!"},
        {nullptr, "AudioLowPassFilter",
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object "
         "'Probe' first."},
        {"Camera", "Camera",
         "Can't add component 'Camera' to Probe because such a component is already added to the game object!"},
        {nullptr, "Collider",
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from "
         "'Collider' instead."},
        {nullptr, "NoSuchThing", "Can't add component because class 'NoSuchThing' doesn't exist!"},
        {nullptr, "KestoEngine.Material", "Can't add component because 'Material' is not derived from Component."},
        {nullptr, "GameObject", "Can't add component because 'GameObject' is not derived from Component."},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.added);
        GameObject* go = NewGameObject("Probe");
        if (c.existing != nullptr)
        {
            // The conflicting component is set up through the unchecked add, so the rules under
            // test play no part in the setup. A failed ASSERT here leaves the whole test, and the
            // remaining rows do not run.
            ASSERT_NE(AddComponentUnchecked(*go, Object::StringToClassID(c.existing), nullptr, nullptr), nullptr);
        }
        // Taken after the existing component is in place, so a requirement attached before the
        // refusal would show up as a higher count.
        const int before = go->GetComponentCount();
        std::string error;
        EXPECT_EQ(AddComponent(*go, c.added, &error), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(go->GetComponentCount(), before);
        // Without a text the refusal is silent and still refused.
        Reports reports;
        // The same object can be asked again because the first refusal changed nothing. A null
        // error pointer must not divert the text to the log, unlike CreateGameObject, which
        // reports the names it could not add.
        EXPECT_EQ(AddComponent(*go, c.added, nullptr), nullptr);
        EXPECT_TRUE(Reports::Lines().empty());
    }
}

TEST_F(AddComponentTest, MultipleInclusionAndPrefixedNames)
{
    GameObject* go = NewGameObject("Probe");
    ASSERT_NE(AddComponent(*go, "BoxCollider", nullptr), nullptr);
    // BoxCollider may be attached repeatedly and Camera may not, which is why the same pair of
    // calls ends in a component here and in null for the second Camera.
    EXPECT_NE(AddComponent(*go, "BoxCollider", nullptr), nullptr);
    ASSERT_NE(AddComponent(*go, "Camera", nullptr), nullptr);
    EXPECT_EQ(AddComponent(*go, "Camera", nullptr), nullptr);
    // The prefix is dropped when the class is looked up, so the component reports plain "Light" as
    // its class name.
    Component* light = AddComponent(*go, "KestoEngine.Light", nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_STREQ(light->GetClassName(), "Light");
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "BoxCollider", "BoxCollider", "Camera", "Light"}));
    // The query has to agree with what AddComponent just did on the same object: a second Camera
    // is out, a third BoxCollider is still possible.
    EXPECT_FALSE(CanAddComponent(*go, Object::StringToClassID("Camera")));
    EXPECT_TRUE(CanAddComponent(*go, Object::StringToClassID("BoxCollider")));
}

TEST_F(AddComponentTest, PlannedAdditionsConflictingWithEachOtherAreRefused)
{
    // A 2D joint plans a 2D rigidbody; adding it where a 3D collider lives conflicts with the collider.
    GameObject* go = NewGameObject("Probe");
    ASSERT_NE(AddComponent(*go, "BoxCollider", nullptr), nullptr);
    std::string error;
    EXPECT_EQ(AddComponent(*go, "HingeJoint2D", &error), nullptr);
    // Just the start of the message is checked, because the class it names may be the joint that
    // was asked for or the rigidbody planned on its behalf.
    EXPECT_NE(error.find("Can't add component '"), std::string::npos) << error;
    // The plan stands or falls as a whole: no Rigidbody2D is left behind when the joint cannot be
    // added.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "BoxCollider"}));
}

TEST_F(AddComponentTest, GeneratedPrefabIsNotEditable)
{
    GameObject* go = NewGameObject("Prefab");
    go->SetIsPersistent(true);
    // The refusal is set up with both marks on the object, persistent and not editable. Light has
    // no conflict or missing requirement here, so the message comes from the object's state and
    // not from the class.
    go->SetHideFlags(kNotEditable);
    std::string error;
    EXPECT_EQ(AddComponent(*go, "Light", &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Light' to Prefab because the game object is a generated prefab and can only "
                     "be modified through an AssetPostprocessor.");
    // The persistent mark is needed just for the refusal and is taken off before the fixture tears
    // the object down.
    go->SetIsPersistent(false);
}

TEST_F(AddComponentTest, SecondPlainTransformIsRefusedByTheUncheckedAdd)
{
    GameObject* go = NewGameObject("Probe");
    std::string error;
    // The unchecked add still keeps one rule of its own: a plain Transform is not added beside
    // another plain one. A RectTransform in that place is replaced instead, as
    // AddingAPlainTransformReplacesARectTransform shows.
    EXPECT_EQ(AddComponentUnchecked(*go, ClassID(Transform), nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
    EXPECT_EQ(go->GetComponentCount(), 1);
}

TEST_F(AddComponentTest, CreateGameObjectAttachesActiveComponentsAwakenedTwice)
{
    // The class names are a variable argument list, and the closing nullptr marks its end; without
    // it the call would read past the arguments.
    GameObject& go = CreateGameObject("Probe", "Transform", "TestRecorder", nullptr);
    EXPECT_TRUE(go.IsActive());
    EXPECT_STREQ(go.GetName(), "Probe");
    EXPECT_LT(go.GetInstanceID(), 0);
    EXPECT_EQ(ClassNames(go), (Names{"Transform", "TestRecorder"}));
    // The recorder wakes twice, with 8 first and 4 second. Attaching to an existing object, as in
    // ComponentNotListedByItsGameObjectIsAttached, gives the A8 entry alone.
    EXPECT_EQ(Awakes(), (Names{"A8:Probe", "A4:Probe"}));

    GameObject& hidden =
        CreateGameObjectWithHideFlags("Hidden", false, kHideAndDontSave, "Transform", "Camera", nullptr);
    EXPECT_FALSE(hidden.IsSelfActive());
    EXPECT_EQ(hidden.GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(ClassNames(hidden), (Names{"Transform", "Camera"}));
    // The hide flags given for the object must reach its components as well.
    EXPECT_EQ(hidden.GetComponentPtrAtIndex(1)->GetHideFlags(), kHideAndDontSave);
}

TEST_F(AddComponentTest, CreateGameObjectReportsEachRefusedName)
{
    Reports reports;
    // A refused name does not end the list: "Nope" is reported once and skipped, and the Camera
    // after it is still attached.
    GameObject& go = CreateGameObject("Probe", "Transform", "Nope", "Camera", nullptr);
    EXPECT_EQ(ClassNames(go), (Names{"Transform", "Camera"}));
    EXPECT_EQ(reports.Count("Can't add component because class 'Nope' doesn't exist!"), 1);
}

// ---- Repair ----

class RepairTest : public AddComponentTest
{
};

TEST_F(RepairTest, TwoPlainTransformsMergeIntoTheFirstWithoutCopyingValues)
{
    GameObject* go = NewGameObject("Probe");
    TestRecorder* recorder = Add<TestRecorder>(go);
    Transform* first = TransformOf(go);
    first->SetLocalPosition(Vector3f(1, 2, 3));
    // Both AddComponent and AddComponentUnchecked refuse a second plain Transform, so the broken
    // state is built by producing the object and attaching it with AddComponentInternal.
    Transform* second = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    second->Reset();
    second->SetLocalPosition(Vector3f(7, 8, 9));
    GameObject::AddComponentInternal(*go, *second);
    GameObject* child = NewGameObject("Child");
    // Parent pointer and child list are written by hand on both sides, so the second transform has
    // a complete link to its child that the repair must move over.
    TransformOf(child)->GetParentPtrInternal() = second;
    second->GetChildrenInternal().push_back(ImmediatePtr<Transform>(TransformOf(child)));
    // Kept because the repair destroys the second transform; afterwards it can be looked up by id,
    // but its pointer must not be dereferenced.
    const int secondID = second->GetInstanceID();

    // Move the first transform away from index 0 to see it return there.
    std::swap(go->GetComponentContainerInternal()[0], go->GetComponentContainerInternal()[1]);
    // The repair starts from recorder, first, second. The transform with the lower index survives
    // and moves to 0, its own (1, 2, 3) stays, and just the child is taken over from the one
    // removed.
    go->CheckConsistency();

    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "TestRecorder"}));
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), first);
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), recorder);
    EXPECT_EQ(Object::IDToPointer(secondID), nullptr);
    EXPECT_EQ(first->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(first->GetChildrenCount(), 1);
    EXPECT_EQ(first->GetChildPtr(0), TransformOf(child));
    EXPECT_EQ(TransformOf(child)->GetParent(), first);
}

TEST_F(RepairTest, RectTransformWinsOnRepairAndTakesThePlainValues)
{
    GameObject* go = NewGameObject("Probe");
    Transform* plain = TransformOf(go);
    plain->SetLocalPosition(Vector3f(4, 5, 6));
    plain->SetLocalScale(Vector3f(2, 2, 2));
    GameObject* parent = NewGameObject("Parent");
    plain->GetParentPtrInternal() = TransformOf(parent);
    TransformOf(parent)->GetChildrenInternal().push_back(ImmediatePtr<Transform>(plain));
    Add<TestRecorder>(go);
    RectTransform* rect = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
    rect->Reset();
    GameObject::AddComponentInternal(*go, *rect);
    // Plain transform at index 2, rectangle transform at index 4.
    auto& list = go->GetComponentContainerInternal();
    std::swap(list[0], list[1]); // recorder, plain, rect
    // The reference is to the container and not to an element, so it stays valid while the list
    // grows.
    Add<TestRecorderChild>(go);  // recorder, plain, rect, child
    std::swap(list[2], list[3]); // recorder, plain, child, rect
    std::swap(list[1], list[0]); // plain, recorder, child, rect
    std::swap(list[1], list[2]); // plain, child, recorder, rect
    std::swap(list[0], list[2]); // recorder, child, plain, rect
    Add<TestRecorder>(go);       // recorder, child, plain, rect, recorder2
    std::swap(list[3], list[4]); // recorder, child, plain, recorder2, rect
    // Guards the hand-made order. With the transforms at 2 and 4 and a recorder between them, the
    // repair must find both, remove one and move the other to the front.
    ASSERT_EQ(list[2].first, ClassID(Transform));
    ASSERT_EQ(list[4].first, ClassID(RectTransform));

    go->CheckConsistency();
    ASSERT_EQ(go->GetComponentCount(), 4);
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), rect);
    // Five entries become four: the rectangle transform goes to 0, the plain one disappears, and
    // the others keep their relative order.
    EXPECT_EQ(ClassNames(*go), (Names{"RectTransform", "TestRecorderChild", "TestRecorder", "TestRecorder"}));
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2, 2, 2));
    // The copied local position (4, 5, 6) must also show in the anchored position, whose x and y
    // equal the local ones under this plain parent.
    EXPECT_EQ(rect->GetAnchoredPositionX(), 4.0F);
    EXPECT_EQ(rect->GetAnchoredPositionY(), 5.0F);
    EXPECT_EQ(rect->GetParent(), TransformOf(parent));
    // The parent's entry for the plain transform is replaced and not joined by a second one, so
    // the count stays 1.
    ASSERT_EQ(TransformOf(parent)->GetChildrenCount(), 1);
    EXPECT_EQ(TransformOf(parent)->GetChildPtr(0), rect);
    // Holds as soon as one of the bits 8, 2 or 1 is pending; it does not ask for all three.
    EXPECT_NE(rect->GetPendingChangeFlags() & 11, 0);
}

TEST_F(RepairTest, AddingAPlainTransformReplacesARectTransform)
{
    // Produced by hand because NewGameObject would bring a plain Transform along.
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("Probe");
    Add<TestRecorder>(go);
    RectTransform* rect = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
    rect->Reset();
    GameObject::AddComponentInternal(*go, *rect);
    go->Activate();
    // Set once the rect transform is awake: a rect transform lays its position out when it
    // awakes, and a later move carries its anchored position along.
    rect->SetLocalPosition(Vector3f(3, 0, 1));

    // The checked add refuses (a RectTransform is a Transform); the unchecked add of the repair
    // path accepts it and the added plain transform wins.
    EXPECT_EQ(AddComponent(*go, ClassID(Transform), nullptr, nullptr), nullptr);
    // The outcome is the reverse of CheckConsistency, which keeps the RectTransform: here the
    // plain transform being added wins, takes the local position (3, 0, 1) over and ends at index
    // 0 ahead of the recorder.
    Component* added = AddComponentUnchecked(*go, ClassID(Transform), nullptr, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "TestRecorder"}));
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), added);
    EXPECT_EQ(static_cast<Transform*>(added)->GetLocalPosition(), Vector3f(3, 0, 1));
}

TEST_F(RepairTest, MissingTransformIsAddedFirst)
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("Probe");
    TestRecorder* recorder = Add<TestRecorder>(go);
    Reports reports;
    go->CheckConsistency();
    EXPECT_EQ(reports.Count("Transform component could not be found on game object. Adding one!"), 1);
    // The added Transform goes to the front although the recorder was attached first, and the
    // recorder moves to 1 as the same instance.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "TestRecorder"}));
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), recorder);
}

TEST_F(RepairTest, PersistentGameObjectWithTwoTransformsIsLeftAsLoaded)
{
    GameObject* go = NewGameObject("Probe", false);
    Add<TestRecorder>(go);
    Transform* second = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    second->Reset();
    GameObject::AddComponentInternal(*go, *second);
    auto& list = go->GetComponentContainerInternal();
    // Gives recorder, first, second, which breaks two rules at once: two transforms, and none at
    // index 0. For a persistent object the repair may mend neither.
    std::swap(list[0], list[1]);
    const auto before = ClassNames(*go);
    go->SetIsPersistent(true);
    go->CheckConsistency();
    go->SetIsPersistent(false);
    EXPECT_EQ(ClassNames(*go), before);
    // Equal names could hide a swapped or recreated transform, so the pointer is compared too.
    EXPECT_EQ(go->GetComponentPtrAtIndex(2), second);
}

TEST_F(RepairTest, BrokenEntriesAreDroppedOrMended)
{
    GameObject* go = NewGameObject("Probe");
    GameObject* other = NewGameObject("Other");
    TestRecorder* foreign = Add<TestRecorder>(other);
    // Produced but not attached anywhere, so its game object reference is still unset when it
    // enters the list below.
    TestRecorder* orphan = static_cast<TestRecorder*>(Object::Produce(ClassID_TestRecorder));
    orphan->Reset();
    auto& list = go->GetComponentContainerInternal();
    // An entry naming an id nothing can load, a foreign component, and one with no back-reference.
    GameObject::ComponentPair missing(ClassID(Light), ImmediatePtr<Component>());
    missing.second.SetInstanceID(-123456);
    list.push_back(missing);
    list.push_back(GameObject::ComponentPair(ClassID_TestRecorder, ImmediatePtr<Component>(foreign)));
    list.push_back(GameObject::ComponentPair(ClassID_TestRecorder, ImmediatePtr<Component>(orphan)));

    Reports reports;
    go->CheckConsistency();
    // With no object behind the id, the name Light can come just from the class id stored in the
    // pair.
    EXPECT_EQ(reports.Count("Component Light could not be loaded when loading game object. Cleaning up!"), 1);
    EXPECT_EQ(reports.Count("Failed to load component (TestRecorder)! Removing it!"), 1);
    EXPECT_EQ(reports.Count("Component (TestRecorder) has a broken GameObject reference. Fixing!"), 1);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "TestRecorder"}));
    // Of the three bad entries just the orphan survives, since nobody else owns it: it gets its
    // reference set and moves up to index 1.
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), orphan);
    EXPECT_EQ(orphan->GetGameObjectPtr(), go);
    EXPECT_EQ(foreign->GetGameObjectPtr(), other);
    // The foreign component leaves this list but stays attached to its own object; being rejected
    // here still marks it with these hide flags.
    EXPECT_EQ(foreign->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(other->GetComponentPtrAtIndex(1), foreign);
}

TEST_F(RepairTest, ComponentNotListedByItsGameObjectIsAttached)
{
    GameObject* go = NewGameObject("Probe");
    TestRecorder* recorder = static_cast<TestRecorder*>(Object::Produce(ClassID_TestRecorder));
    recorder->Reset();
    // Half an attachment: the component points at the object, whose list does not hold it. The
    // check is therefore run on the component, not on the object.
    recorder->GetGameObjectPtrInternal() = go;
    Reports reports;
    recorder->CheckConsistency();
    EXPECT_EQ(reports.Count("CheckConsistency: GameObject does not reference component TestRecorder. Fixing."), 1);
    EXPECT_EQ(go->GetComponentIndex(recorder), 1);
    EXPECT_EQ(Awakes(), (Names{"A8:Probe"}));
    // The message is the last event, so the object is notified after the component has awakened.
    EXPECT_EQ(EventLog().back(), "M:OnDidAddComponent:Probe");
}
} // namespace
