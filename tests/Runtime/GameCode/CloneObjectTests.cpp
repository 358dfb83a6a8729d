// Cloning game objects and hierarchies, path lookup through the transform hierarchy, and the
// component queries over a hierarchy. A probe component holds two references so the remapping
// of references inside and outside the copied island can be observed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "scripting-api/bindings/EngineServices.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "tests/Support/TestGameObjects.h"

// Checks cloning of game objects and components, and the path and component lookups over transform
// hierarchies, on objects produced directly in memory. The environment registers and initialises
// the classes once, before any test. Each test then builds a small hierarchy with NewGameObject
// and AddProbe, clones or searches it and inspects the result. CloneProbe makes the cloning
// visible: its transferred fields show what was copied and remapped, and its list of awake modes
// shows when and how a copy was woken. TearDown finds the remaining objects by type and deletes
// them by hand.
void RegisterAllClasses();

// Serves as the key for producing, finding and matching the probe, so it must differ from the id
// of every class that RegisterAllClasses registers.
constexpr int ClassID_CloneProbe = 7;

// The three transferred fields are what a copy takes over. The list of awake modes is left out of
// Transfer, so a copy starts with an empty one and records only its own wake-ups.
class CloneProbe : public Component
{
    REGISTER_DERIVED_CLASS(CloneProbe, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    CloneProbe(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // Appends instead of overwriting, so a test can tell a copy that was woken twice from one
    // woken once.
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeFromLoad(mode);
        awakeModes.push_back(mode);
    }

    SInt32 value = 0;
    PPtr<Object> target;
    PPtr<Object> outside;
    std::vector<int> awakeModes;
};
// References have to pass through here as PPtr fields, which lets the cloning recognise them and
// swap ids of copied objects for those of their copies.
template <class TransferFunction> void CloneProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(value, "value");
    transfer.Transfer(target, "target");
    transfer.Transfer(outside, "outside");
}
IMPLEMENT_CLASS(CloneProbe)
IMPLEMENT_OBJECT_SERIALIZE(CloneProbe)

namespace
{
class ClassesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Both registrations come before InitializeAllClasses, so the probe is set up together
        // with the engine's own classes. After that the message identifiers are set, the classes
        // run their own initialisation, and the handlers are set up last.
        RegisterAllClasses();
        RegisterClass_CloneProbe();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
    }
};
// Initialising this constant registers the environment before the tests start. GoogleTest takes
// ownership and deletes it, so nothing here may.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClassesEnvironment());

class CloningTest : public ::testing::Test
{
protected:
    // Links are cut first and objects deleted afterwards, so no destructor can follow a pointer to
    // something already gone. The objects are looked up by type, which also catches copies a test
    // never named.
    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(GameObject), &objects);
        std::vector<Object*> components;
        Object::FindObjectsOfType(ClassID(Component), &components);
        // With its container empty, a game object no longer refers to its components, which are
        // deleted from their own list below.
        for (Object* o : objects)
            static_cast<GameObject*>(o)->GetComponentContainerInternal().clear();
        for (Object* c : components)
        {
            if (c->IsDerivedFrom<Transform>())
            {
                // Parents and children point at each other, so both directions are cleared before
                // either side is deleted.
                static_cast<Transform*>(c)->GetChildrenInternal().clear();
                static_cast<Transform*>(c)->GetParentPtrInternal() = ImmediatePtr<Transform>();
            }
        }
        for (Object* o : objects)
        {
            // An active game object is linked into a list of active ones; deleting it while linked
            // would leave that list with a dangling node. Inactive ones are in no list, hence the
            // check.
            if (static_cast<GameObject*>(o)->GetActiveGONode().IsInList())
                static_cast<GameObject*>(o)->GetActiveGONode().RemoveFromList();
            delete_object_internal(o);
        }
        for (Object* c : components)
            delete_object_internal(c);
    }

    // Takes the parent as a transform, as the tests hold it, and passes on its game object.
    // Without a parent the result is a root.
    GameObject* NewGameObject(const char* name, Transform* parent = nullptr, bool active = true)
    {
        return NewGameObjectWithTransform(name, active, parent != nullptr ? parent->GetGameObjectPtr() : nullptr);
    }
    CloneProbe* AddProbe(GameObject* go)
    {
        CloneProbe* c = static_cast<CloneProbe*>(Object::Produce(ClassID_CloneProbe));
        c->Reset();
        go->AddComponentInternal(c);
        return c;
    }
};
} // namespace

// A component whose class cannot produce a copy (here: its factory taken away for the clone) is
// left out of the copy, which keeps only real components, in order.
TEST_F(CloningTest, ComponentsThatCannotBeCopiedLeaveNoEntryBehind)
{
    GameObject* root = NewGameObject("Root");
    AddProbe(root)->value = 1;
    Object::RTTI* probeClass = Object::ClassIDToRTTI(ClassID_CloneProbe);
    Object::FactoryFunction* factory = probeClass->factory;
    // The probe had to be added before this, since AddProbe itself produces one through the same
    // factory.
    probeClass->factory = nullptr;
    GameObject* copy = static_cast<GameObject*>(CloneObject(*root));
    // The class record is shared by all tests, so the factory is put back before the first
    // assertion: a failing ASSERT returns at once and would leave later tests unable to produce
    // probes.
    probeClass->factory = factory;
    ASSERT_NE(copy, nullptr);
    // The source has two components. A count of 2 here would mean an empty entry had been kept in
    // the probe's place.
    ASSERT_EQ(copy->GetComponentCount(), 1) << "the transform only";
    EXPECT_EQ(copy->GetComponentClassIDAtIndex(0), ClassID(Transform));
    EXPECT_NE(copy->GetComponentPtrAtIndex(0), nullptr);
    EXPECT_EQ(copy->GetTransformPtr(), copy->GetComponentPtrAtIndex(0));
}

TEST_F(CloningTest, ReferencesInsideTheHierarchyPointAtTheCopiesOutsideStayOnTheSource)
{
    // Stands outside the hierarchy under Root, so cloning Root must not copy it.
    GameObject* asset = NewGameObject("Asset");
    GameObject* root = NewGameObject("Root");
    GameObject* childA = NewGameObject("A", root->GetTransformPtr());
    GameObject* childB = NewGameObject("B", root->GetTransformPtr());
    CloneProbe* probe = AddProbe(root);
    probe->value = 42;
    // One reference points into the copied hierarchy and one out of it, so a single clone shows
    // both outcomes.
    probe->target = PPtr<Object>::FromInstanceID(childB->GetInstanceID());
    probe->outside = PPtr<Object>::FromInstanceID(asset->GetInstanceID());

    GameObject* copy = static_cast<GameObject*>(CloneObject(*root));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    EXPECT_STREQ(copy->GetName(), "Root(Clone)");
    CloneProbe* probeCopy = static_cast<CloneProbe*>(copy->QueryComponentExactTypeImplementation(ClassID_CloneProbe));
    ASSERT_NE(probeCopy, nullptr);
    ASSERT_NE(probeCopy, probe);
    EXPECT_EQ(probeCopy->value, 42);
    EXPECT_EQ(&probeCopy->GetGameObject(), copy);
    // Exactly one entry: the copy was woken once, in the mode for objects created from code.
    EXPECT_EQ(probeCopy->awakeModes, std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad});

    Transform* t = copy->GetTransformPtr();
    ASSERT_EQ(t->GetChildrenCount(), 2);
    EXPECT_STREQ(t->GetChild(0).GetName(), "A");
    EXPECT_STREQ(t->GetChild(1).GetName(), "B");
    EXPECT_NE(&t->GetChild(0).GetGameObject(), childA);
    EXPECT_EQ(t->GetChild(1).GetParent(), t);
    // The child at index 1 is the copy of B, so the reference moved from the source's B to its
    // counterpart in the copy.
    EXPECT_EQ(probeCopy->target.GetInstanceID(), t->GetChild(1).GetGameObject().GetInstanceID());
    EXPECT_EQ(probeCopy->outside.GetInstanceID(), asset->GetInstanceID());
    // The source is untouched.
    EXPECT_EQ(probe->target.GetInstanceID(), childB->GetInstanceID());
    EXPECT_EQ(root->GetTransformPtr()->GetChildrenCount(), 2);

    // The suffix is appended to whatever name the source has, even one that already ends in it.
    GameObject* second = static_cast<GameObject*>(CloneObject(*copy));
    EXPECT_STREQ(second->GetName(), "Root(Clone)(Clone)");
}

TEST_F(CloningTest, CloningAComponentCopiesItsWholeGameObjectAsANewRoot)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* go = NewGameObject("Hero", parent->GetTransformPtr());
    CloneProbe* probe = AddProbe(go);
    // The parent is above the cloned game object and therefore not copied, which makes this a
    // reference to the outside.
    probe->target = PPtr<Object>::FromInstanceID(parent->GetInstanceID());

    // The whole game object is copied, but the result is the counterpart of the component passed
    // in, not the new game object.
    CloneProbe* copy = static_cast<CloneProbe*>(CloneObject(*probe));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClassID(), ClassID_CloneProbe);
    GameObject& copyGO = copy->GetGameObject();
    EXPECT_NE(&copyGO, go);
    EXPECT_STREQ(copyGO.GetName(), "Hero(Clone)");
    EXPECT_EQ(copyGO.GetComponentCount(), 2);
    // The source hangs under Parent; the copy is attached to nothing.
    EXPECT_EQ(copyGO.GetTransformPtr()->GetParent(), nullptr);
    EXPECT_EQ(copy->target.GetInstanceID(), parent->GetInstanceID());
    EXPECT_TRUE(copyGO.IsActive());
}

TEST_F(CloningTest, InstantiatePlacesTheCopyAndLeavesItUnawokenWithACallerMap)
{
    GameObject* go = NewGameObject("Thing");
    CloneProbe* probe = AddProbe(go);
    (void)probe;
    TempRemapTable map;
    GameObject* copy = static_cast<GameObject*>(
        InstantiateObject(*go, Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), map));
    ASSERT_NE(copy, nullptr);
    // One pair for each copied object: the game object, its transform and the probe.
    EXPECT_EQ(map.size(), 3u);
    EXPECT_STREQ(copy->GetName(), "Thing(Clone)");
    Vector3f p = copy->GetTransformPtr()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    CloneProbe* probeCopy = static_cast<CloneProbe*>(copy->QueryComponentExactTypeImplementation(ClassID_CloneProbe));
    // With a map supplied by the caller the copy is placed and named but not yet woken, so the
    // caller can still change it before its components start.
    EXPECT_TRUE(probeCopy->awakeModes.empty());
    // The map is what tells this call which copies to wake, so it must be the one the
    // instantiation filled.
    AwakeAndActivateClonedObjects(map);
    EXPECT_EQ(probeCopy->awakeModes.size(), 1u);
}

TEST_F(CloningTest, BlockWriterKeepsBlocksForTheWrittenLength)
{
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    UInt8* begin = nullptr;
    UInt8* end = nullptr;
    // Locking block 3 creates all blocks up to it, indices 0 to 3, so the count becomes 4. The
    // returned range covers one block of 256 bytes.
    writer.LockCacheBlock(3, &begin, &end);
    EXPECT_EQ(writer.GetBlockCount(), 4u);
    EXPECT_EQ(end - begin, 256);
    EXPECT_EQ(writer.GetLockCount(), 1);
    writer.UnlockCacheBlock(3);
    // Completing trims the blocks to the length: 300 bytes need two blocks of 256, so two of the
    // four go. The lock was released first, as block 3 is among those dropped.
    EXPECT_TRUE(writer.CompleteWriting(300));
    EXPECT_EQ(writer.GetBlockCount(), 2u);
    EXPECT_EQ(writer.GetFileLength(), 300u);
    EXPECT_TRUE(writer.CompleteWriting(0));
    // A length of 0 still keeps one block.
    EXPECT_EQ(writer.GetBlockCount(), 1u);
}

TEST_F(CloningTest, RelativePathLookup)
{
    GameObject* root = NewGameObject("Root");
    Transform* r = root->GetTransformPtr();
    GameObject* first = NewGameObject("Arm", r);
    // Both children are called "Arm" and only the second has a "Hand", so the search has to go on
    // past the first match when the rest of the path fails there.
    GameObject* second = NewGameObject("Arm", r);
    GameObject* hand = NewGameObject("Hand", second->GetTransformPtr());
    (void)first;
    // An empty path means the starting transform itself.
    EXPECT_EQ(FindRelativeTransformWithPath(*r, ""), r);
    EXPECT_EQ(FindRelativeTransformWithPath(*r, "Arm/Hand"), hand->GetTransformPtr());
    // The root has no parent, so going up from it finds nothing, even if the rest of the path
    // would match.
    EXPECT_EQ(FindRelativeTransformWithPath(*r, "../Arm"), nullptr);
    EXPECT_EQ(FindRelativeTransformWithPath(*r, ".."), nullptr);
    EXPECT_EQ(FindRelativeTransformWithPath(*hand->GetTransformPtr(), ".."), second->GetTransformPtr());
    // Two steps down and two up end at the start, so ".." also works in the middle of a path.
    EXPECT_EQ(FindRelativeTransformWithPath(*r, "Arm/Hand/../.."), r);
    // Names are compared whole; the beginning of a name is not a match.
    EXPECT_EQ(FindRelativeTransformWithPath(*r, "Ar"), nullptr);
    EXPECT_EQ(GetTransformDepth(*r), 0);
    // Depth counts the ancestors: Hand has Arm and Root above it.
    EXPECT_EQ(GetTransformDepth(*hand->GetTransformPtr()), 2);
    EXPECT_TRUE(IsChildOrSameTransform(*r, *r));
    // The possible child is the first argument and the possible ancestor the second; swapping them
    // gives false, as the next check shows.
    EXPECT_TRUE(IsChildOrSameTransform(*hand->GetTransformPtr(), *r));
    EXPECT_FALSE(IsChildOrSameTransform(*r, *hand->GetTransformPtr()));
}

TEST_F(CloningTest, ActivePathLookupFromTheRoots)
{
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B", a->GetTransformPtr());
    GameObject* holder = NewGameObject("Holder");
    // A second "A", this time below Holder, shows whether a leading slash really limits the start
    // to roots.
    GameObject* nested = NewGameObject("A", holder->GetTransformPtr());
    GameObject* nestedB = NewGameObject("B", nested->GetTransformPtr(), false);
    (void)nestedB;
    EXPECT_EQ(FindActiveTransformWithPath("/A/B"), b->GetTransformPtr());
    EXPECT_EQ(FindActiveTransformWithPath("/Holder/A"), nested->GetTransformPtr());
    // A slash without a name addresses no object.
    EXPECT_EQ(FindActiveTransformWithPath("/"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("Hold"), nullptr);

    b->Deactivate(kNormalDeactivate);
    b->SetSelfActive(false);
    // No active "B" is left to find: this one has just been switched off, and the nested one was
    // created inactive.
    EXPECT_EQ(FindActiveTransformWithPath("/A/B"), nullptr);
    // Rooted: the nested A has a father, so it is not a start point either.
    GameObject* b2 = NewGameObject("C", nested->GetTransformPtr());
    EXPECT_EQ(FindActiveTransformWithPath("/A/C"), nullptr);
    // Without the leading slash a nested object may be the start. The root "A" has no "C", so the
    // search must also move on to the other "A".
    EXPECT_EQ(FindActiveTransformWithPath("A/C"), b2->GetTransformPtr());
}

TEST_F(CloningTest, UnrootedLookupPrefersTaggedGameObjectsAndNoPathFindsNothing)
{
    // The untagged one becomes active first, so only the tagged-first order finds the other.
    GameObject* holder = NewGameObject("Holder");
    GameObject* untagged = NewGameObject("Twin", holder->GetTransformPtr());
    GameObject* tagged = NewGameObject("Twin");
    // The tag alone puts this one ahead, although it became active second.
    tagged->SetTag(5);
    EXPECT_EQ(FindActiveTransformWithPath("Twin"), tagged->GetTransformPtr());
    tagged->SetTag(0);
    // With tag 0 neither is preferred, and the one that became active first is found.
    EXPECT_EQ(FindActiveTransformWithPath("Twin"), untagged->GetTransformPtr());
    EXPECT_EQ(FindActiveTransformWithPath("Twi"), nullptr);

    EXPECT_EQ(FindActiveTransformWithPath(nullptr), nullptr);
    // A null path finds nothing, unlike an empty one, which gives the starting transform.
    EXPECT_EQ(FindRelativeTransformWithPath(*holder->GetTransformPtr(), nullptr), nullptr);
}

TEST_F(CloningTest, ComponentsInChildrenRespectActivityAndOrder)
{
    GameObject* parent = NewGameObject("Parent");
    CloneProbe* parentProbe = AddProbe(parent);
    GameObject* inactive = NewGameObject("Off", parent->GetTransformPtr(), false);
    CloneProbe* inactiveProbe = AddProbe(inactive);
    GameObject* active = NewGameObject("On", parent->GetTransformPtr());
    CloneProbe* activeProbe = AddProbe(active);
    // Active by its own flag but below an inactive parent, so it tells the two meanings of active
    // apart.
    GameObject* belowInactive = NewGameObject("Below", inactive->GetTransformPtr());
    CloneProbe* belowProbe = AddProbe(belowInactive);

    dynamic_array<Component*> found(kMemTempAlloc);
    GetComponentsInChildren(*parent, false, ClassID_CloneProbe, found);
    // An inactive child takes its whole subtree out of the result, so the probe on "Below" is
    // missing as well.
    EXPECT_EQ(std::vector<Component*>(found.begin(), found.end()), (std::vector<Component*>{parentProbe, activeProbe}));

    found.clear();
    // Inactive objects are included now, and the order is depth first: "Below" was created last
    // but comes before "On", because its parent "Off" is the earlier child.
    GetComponentsInChildren(*parent, true, ClassID_CloneProbe, found);
    EXPECT_EQ(std::vector<Component*>(found.begin(), found.end()),
              (std::vector<Component*>{parentProbe, inactiveProbe, belowProbe, activeProbe}));

    // Derived classes count for the plain query, only the exact class for the exact one.
    found.clear();
    // The transform and the probe both derive from Component, which makes two.
    GetComponentsInChildren(*active, false, ClassID(Component), found);
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    GetComponentsInChildrenImpl<true>(*parent, ClassID(Component), found);
    // No object is of the class Component itself. The list stays empty, so the next query needs no
    // clearing.
    EXPECT_TRUE(found.empty());
    GetComponentsInChildrenImpl<true>(*parent, ClassID(Transform), found);
    // All four transforms are found, so the exact query also descends into inactive objects.
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(CloningTest, AncestorAndScriptQueries)
{
    GameObject* parent = NewGameObject("Parent");
    CloneProbe* parentProbe = AddProbe(parent);
    GameObject* child = NewGameObject("Child", parent->GetTransformPtr());
    GameObject* grandchild = NewGameObject("Grandchild", child->GetTransformPtr());
    // The search climbs from Grandchild past Child, which has no probe, up to Parent.
    EXPECT_EQ(FindAncestorComponentExactTypeImpl(*grandchild, ClassID_CloneProbe), parentProbe);
    CloneProbe* own = AddProbe(grandchild);
    // It begins at the given game object, so a probe there hides the one higher up.
    EXPECT_EQ(FindAncestorComponentExactTypeImpl(*grandchild, ClassID_CloneProbe), own);
    EXPECT_EQ(FindAncestorComponentExactTypeImpl(*grandchild, ClassID(Behaviour)), nullptr);

    // A null script leaves only the class to match. The transform is the first component on the
    // game object, so it answers for the base class.
    EXPECT_EQ(GetComponentWithScript(*grandchild, ClassID(Component), nullptr), grandchild->GetTransformPtr());
    EXPECT_EQ(GetComponentWithScript(*grandchild, ClassID_CloneProbe, nullptr), own);
    EXPECT_EQ(GetComponentWithScript(*grandchild, ClassID(ZedaDurerurod), nullptr), nullptr);
}

TEST_F(CloningTest, GameObjectWithoutTransformAndLooseObjects)
{
    // Produced by hand instead of through NewGameObject, because that helper adds a transform.
    GameObject* bare = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    bare->Reset();
    bare->SetName("Bare");
    CloneProbe* probe = AddProbe(bare);
    probe->target = PPtr<Object>::FromInstanceID(bare->GetInstanceID());
    GameObject* copy = static_cast<GameObject*>(CloneObject(*bare));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Bare(Clone)");
    // The copy wakes as a loaded batch does: a game object without a transform is given one, as the
    // consistency check gives it, beside the copied probe.
    ASSERT_EQ(copy->GetComponentCount(), 2);
    // The added transform sits at index 0, so the probe is at index 1 although it was the source's
    // only component.
    auto* copiedProbe = dynamic_cast<CloneProbe*>(&copy->GetComponentAtIndex(1));
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_EQ(copiedProbe->target.GetInstanceID(), copy->GetInstanceID());

    // A component on no game object is copied alone; a reference to itself follows the copy.
    CloneProbe* loose = static_cast<CloneProbe*>(Object::Produce(ClassID_CloneProbe));
    loose->Reset();
    loose->value = 5;
    loose->target = PPtr<Object>::FromInstanceID(loose->GetInstanceID());
    loose->outside = PPtr<Object>::FromInstanceID(bare->GetInstanceID());
    TempRemapTable map;
    CloneProbe* looseCopy = static_cast<CloneProbe*>(CloneObjectImpl(loose, map));
    ASSERT_NE(looseCopy, nullptr);
    // A single pair, as there is no game object to bring further objects along.
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(looseCopy->value, 5);
    // The copy's own id is in the map, so a component that refers to itself ends up referring to
    // its copy.
    EXPECT_EQ(looseCopy->target.GetInstanceID(), looseCopy->GetInstanceID());
    // The game object is not part of this copy, so the reference stays as it was.
    EXPECT_EQ(looseCopy->outside.GetInstanceID(), bare->GetInstanceID());
    EXPECT_EQ(looseCopy->GetGameObjectPtr(), nullptr);
    // Both are deleted before TearDown, which searches for objects afresh and so does not meet
    // them again.
    delete_object_internal(loose);
    delete_object_internal(looseCopy);
}

TEST_F(CloningTest, BindingsCloneThroughTheInstalledService)
{
    InstallCloningIntoBindings();
    GameObject* go = NewGameObject("Scripted");
    // Goes through the service table as the scripting bindings do, which proves that the installed
    // function is the real cloning.
    Object* copy = GetScriptingEngineServices().cloneObject(*go);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "Scripted(Clone)");
    SetScriptingEngineServices(nullptr);
}

// Copies share their names' storage: each game object's copy points at its original's name, and
// the copies of one root at one "(Clone)" name made at the first copy. A rename of any holder
// gives it its own name and reaches no other; a renamed original's next copies take the new name.
TEST_F(CloningTest, CopiesShareNamesAndARenameReachesNoOtherHolder)
{
    GameObject* root = NewGameObject("ShareProbeLine");
    GameObject* label = NewGameObject("ShareProbeLabel", root->GetTransformPtr());
    GameObject* first = static_cast<GameObject*>(CloneObject(*root));
    GameObject* second = static_cast<GameObject*>(CloneObject(*root));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    GameObject* firstLabel = first->GetTransformPtr()->GetChildPtr(0)->GetGameObjectPtr();
    GameObject* secondLabel = second->GetTransformPtr()->GetChildPtr(0)->GetGameObjectPtr();
    EXPECT_STREQ(first->GetName(), "ShareProbeLine(Clone)");
    EXPECT_STREQ(firstLabel->GetName(), "ShareProbeLabel");
    // Compares the storage words and not the text: two separate strings with equal content would
    // read the same but fail here.
    EXPECT_EQ(first->GetNameString().GetWord(), second->GetNameString().GetWord()) << "one copy name";
    EXPECT_EQ(firstLabel->GetNameString().GetWord(), label->GetNameString().GetWord()) << "the original's name";

    // The label copy shares its name with the original, and the root copy shares its own with the
    // other copy, so these two renames test both kinds of sharing.
    firstLabel->SetName("Renamed");
    first->SetName("RenamedLine");
    EXPECT_STREQ(label->GetName(), "ShareProbeLabel");
    EXPECT_STREQ(secondLabel->GetName(), "ShareProbeLabel");
    EXPECT_STREQ(second->GetName(), "ShareProbeLine(Clone)");

    // The kept copy name must follow the original's name exactly, also for names that begin or
    // end like the old one.
    for (const char* name : {"ShareProbeLin", "ShareProbeLineX", "ShareProbeLine(Clone)", "", "ShareProbeLine"})
    {
        SCOPED_TRACE(name);
        // The names are one character shorter, one longer, equal to the copy name, empty, and
        // finally the first one again. A kept copy name matched only by prefix, suffix or length
        // would be reused wrongly for one of them.
        root->SetName(name);
        GameObject* copy = static_cast<GameObject*>(CloneObject(*root));
        ASSERT_NE(copy, nullptr);
        // The empty name gives just "(Clone)".
        EXPECT_EQ(std::string(copy->GetName()), std::string(name) + "(Clone)");
        EXPECT_STREQ(second->GetName(), "ShareProbeLine(Clone)") << "an earlier copy keeps its name";
    }
    // A copy made from a copy takes that copy's name.
    GameObject* copyOfCopy = static_cast<GameObject*>(CloneObject(*second));
    ASSERT_NE(copyOfCopy, nullptr);
    EXPECT_STREQ(copyOfCopy->GetName(), "ShareProbeLine(Clone)(Clone)");
}

// The island's table is sorted once it is complete: by source id, the first pair of a repeated
// source id kept, whatever order the pairs came in (descending as ids are handed out, ascending,
// mixed, short or long).
TEST_F(CloningTest, RemapTableSortOrdersBySourceAndKeepsTheFirstOfARepeatedId)
{
    // The value is 1000 plus the position, so it records when a pair arrived and shows which pair
    // of a repeated id survived.
    const auto pairs = [](int count, auto source) {
        std::vector<TempRemapTable::value_type> made;
        for (int i = 0; i < count; ++i)
            made.emplace_back(source(i), 1000 + i);
        return made;
    };
    // In the short mixed case i = 0 to 4 give the ids -2, 0, 2, -1, 1 and i = 5 gives -2 again.
    // Twelve pairs shrink to five, and -2 keeps 1000 instead of 1005. The long mixed case has 101
    // different ids among its 300 pairs.
    const struct
    {
        const char* name;
        std::vector<TempRemapTable::value_type> pairs;
    } cases[] = {
        {"empty", {}},
        {"descending", pairs(10, [](int i) { return -2 - 2 * i; })},
        {"ascending", pairs(10, [](int i) { return 2 * i; })},
        {"mixed with repeats", pairs(12, [](int i) { return (i * 7) % 5 - 2; })},
        {"long descending", pairs(300, [](int i) { return 5000 - 3 * i; })},
        {"long mixed with repeats", pairs(300, [](int i) { return (i * 37) % 101; })},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempRemapTable table;
        for (const auto& pair : c.pairs)
            table.push_back_unsorted(pair.first, pair.second);
        // Adding unsorted leaves the pairs in arrival order, so the table has to be sorted before
        // find is used on it.
        table.Sort();

        std::vector<TempRemapTable::value_type> expected = c.pairs;
        // The expected result is built with the standard library. The sort must be stable: equal
        // ids then stay in arrival order, and the first of them is the one kept below.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // std::unique drops only neighbouring repeats, so this works only after the sort.
        expected.erase(std::unique(expected.begin(), expected.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       expected.end());
        EXPECT_EQ(std::vector<TempRemapTable::value_type>(table.begin(), table.end()), expected);
        // Looks up each surviving id as well, since a correct order alone does not show that find
        // reaches every entry.
        for (const auto& pair : expected)
            EXPECT_EQ(table.find(pair.first), pair.second);
    }
}
