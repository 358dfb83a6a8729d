// Component queries by script type and their walk orders.
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/Runtime/Mono/MessagesTestSupport.h"

namespace
{
using ComponentList = std::vector<Component*>;
using ListOfComponents = System::Collections::Generic::List<brask::Ref<KestoEngine::Component>>;

// Root          Transform, Probe rootProbe, Camera
//   ChildA      Transform, DerivedProbe childA, Silent
//     GrandA    Transform, Probe grandA
//   ChildB      (inactive) Transform, Probe childB
//     GrandB    (active itself, inactive in the hierarchy) Transform, Probe grandB
//   ChildC      Transform, Probe childC
class ComponentQueries : public MessagesTest
{
protected:
    // Builds the tree drawn above. The order of the AddScript and AddComponentOfClass calls
    // matters: results are compared as ordered lists, and on one object they come in the order in
    // which its components were added.
    void SetUp() override
    {
        MessagesTest::SetUp();
        root = NewGameObject("Root");
        rootProbe = AddScript(root, ScriptClassOf<MessageProbes::Probe>());
        camera = AddComponentOfClass(root, ClassID(Camera));
        childA = NewGameObject("ChildA", true, root);
        childAProbe = AddScript(childA, ScriptClassOf<MessageProbes::DerivedProbe>());
        silent = AddScript(childA, ScriptClassOf<MessageProbes::Silent>());
        grandA = NewGameObject("GrandA", true, childA);
        grandAProbe = AddScript(grandA, ScriptClassOf<MessageProbes::Probe>());
        childB = NewGameObject("ChildB", true, root);
        childBProbe = AddScript(childB, ScriptClassOf<MessageProbes::Probe>());
        grandB = NewGameObject("GrandB", true, childB);
        grandBProbe = AddScript(grandB, ScriptClassOf<MessageProbes::Probe>());
        // Switched off only after GrandB and its probe are attached, so GrandB is inactive through
        // its parent alone. That is the case the walks with and without inactive objects have to
        // tell apart.
        childB->Deactivate(kNormalDeactivate);
        childC = NewGameObject("ChildC", true, root);
        childCProbe = AddScript(childC, ScriptClassOf<MessageProbes::Probe>());
    }

    // Runs the native form of the query, which appends to a temporary array, and copies the result
    // into a plain vector that can be compared and outlives that array. With `recursive` set,
    // `reverse` selects the walk: false goes down through the children, true goes up through the
    // parents. Without `recursive` only `go` itself is searched and `reverse` changes nothing.
    ComponentList Query(GameObject* go, ScriptingClass* klass, bool recursive, bool includeInactive, bool reverse)
    {
        dynamic_array<::Component*> found(kMemTempAlloc);
        ScriptingGetComponentsOfType(*go, TypeOf(klass), true, recursive, includeInactive, reverse, found);
        return ComponentList(found.begin(), found.end());
    }
    ScriptingClass* ProbeClass() { return ScriptClassOf<MessageProbes::Probe>(); }

    GameObject *root, *childA, *grandA, *childB, *grandB, *childC;
    ::Component* camera;
    ZedaDurerurod *rootProbe, *childAProbe, *silent, *grandAProbe, *childBProbe, *grandBProbe, *childCProbe;
};
} // namespace

TEST_F(ComponentQueries, WalkOrders)
{
    // Each row compares a whole ordered list, so a wrong order fails as much as a wrong member.
    // For the upward walk from GrandB without inactive objects, GrandB and ChildB are both passed
    // over, but the walk does not stop there: it reaches Root and returns rootProbe alone.
    const struct
    {
        const char* name;
        GameObject* start;
        bool recursive, includeInactive, reverse;
        ComponentList expected;
    } cases[] = {
        {"this object only", root, false, false, false, {rootProbe}},
        {"this object only, reverse ignored", childA, false, false, true, {childAProbe}},
        {"children without inactive: own first, depth first, inactive subtree skipped",
         root,
         true,
         false,
         false,
         {rootProbe, childAProbe, grandAProbe, childCProbe}},
        {"children with inactive",
         root,
         true,
         true,
         false,
         {rootProbe, childAProbe, grandAProbe, childBProbe, grandBProbe, childCProbe}},
        {"parents: the object, then each ancestor", grandA, true, false, true, {grandAProbe, childAProbe, rootProbe}},
        {"parents without inactive walk past inactive ancestors", grandB, true, false, true, {rootProbe}},
        {"parents with inactive", grandB, true, true, true, {grandBProbe, childBProbe, rootProbe}},
        {"an inactive object alone gives nothing", childB, false, false, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Query(c.start, ProbeClass(), c.recursive, c.includeInactive, c.reverse)) << c.name;
}

// Checks what counts as a match, apart from any walk. An engine type matches through its class ID,
// derived classes included, so Behaviour finds both a script component and the camera. A script
// type matches through the class of the script instance, so a base class finds its derived scripts
// but a derived class does not find its base.
TEST_F(ComponentQueries, EngineTypesMatchByClassIDAndScriptTypesByScriptClass)
{
    const struct
    {
        const char* name;
        ScriptingClass* klass;
        GameObject* on;
        ComponentList expected;
    } cases[] = {
        {"Behaviour takes the camera and script components by class id",
         ScriptClassOf<KestoEngine::Behaviour>(),
         root,
         {rootProbe, camera}},
        {"Camera takes exactly cameras", ScriptClassOf<KestoEngine::Camera>(), root, {camera}},
        {"Component takes every component in list order",
         ScriptClassOf<KestoEngine::Component>(),
         childA,
         {childA->GetTransformPtr(), childAProbe, silent}},
        {"a script base class takes every behaviour whose script derives from it",
         ScriptClassOf<MessageProbes::ProbeBase>(),
         childA,
         {childAProbe}},
        {"the script behaviour base class takes every script component",
         ScriptClassOf<KestoEngine::ZedaDurerurod>(),
         childA,
         {childAProbe, silent}},
        {"a derived script class does not take its base", ScriptClassOf<MessageProbes::DerivedProbe>(), root, {}},
    };
    // Not recursive, so each row sees the components of one object only, in list order.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Query(c.on, c.klass, false, true, false)) << c.name;

    // The choice between the two ways of matching depends on the searched class alone. Behaviour
    // is an engine type and goes by class ID; Probe exists only as a script and goes by script
    // class.
    EXPECT_EQ(kSearchByClassID, DetermineSearchMethod(ScriptClassOf<KestoEngine::Behaviour>()));
    EXPECT_EQ(kSearchByScriptClass, DetermineSearchMethod(ScriptClassOf<MessageProbes::Probe>()));
}

// The single-component query takes no flag for inactive objects: ChildB is switched off and still
// gives up both its Transform and its probe. A type that the object lacks gives null, while a null
// type raises a script exception.
TEST_F(ComponentQueries, SingleComponentFindsOnInactiveObjectsAndRefusesANullType)
{
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(childB->GetTransformPtr())),
              ScriptingGetComponentOfType(*childB, TypeOf(ScriptClassOf<KestoEngine::Transform>()), false));
    EXPECT_EQ(childBProbe->GetInstance(), ScriptingGetComponentOfType(*childB, TypeOf(ProbeClass()), true));
    // This overload takes the class itself instead of a type object. Searching for Probe finds the
    // DerivedProbe on ChildA, so a derived script satisfies the single query too.
    EXPECT_EQ(childAProbe->GetInstance(), ScriptingGetComponentOfType(*childA, ProbeClass()));
    EXPECT_EQ(nullptr, ScriptingGetComponentOfType(*childA, TypeOf(ScriptClassOf<KestoEngine::Camera>()), false));
    try
    {
        ScriptingGetComponentOfType(*root, static_cast<ScriptingObject*>(nullptr), false);
        ADD_FAILURE() << "no exception";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_STREQ("System.ArgumentException: Type cannot be null.", e.what());
    }
}

TEST_F(ComponentQueries, ArrayResultsTakeTheSearchedClassOrComponent)
{
    // The first flag after the type makes the array's element class the searched class. The walk
    // covers the active part of the tree, which holds four probes: Root, ChildA, GrandA and
    // ChildC.
    ScriptingArray* generic = ScriptingGetComponentsOfType(*root, TypeOf(ProbeClass()), true, true, false, false);
    ASSERT_NE(nullptr, generic);
    BraskArray* a = reinterpret_cast<BraskArray*>(generic);
    EXPECT_EQ(4u, brask_array_length(a));
    EXPECT_EQ(scripting_array_class_get(ProbeClass(), 1),
              scripting_object_get_class(reinterpret_cast<ScriptingObject*>(a)));
    // The array stores references, so the address of slot 0 is read through once more to reach the
    // object itself.
    EXPECT_EQ(rootProbe->GetInstance(), reinterpret_cast<ScriptingObject*>(
                                            *reinterpret_cast<BraskObject**>(brask_array_addr_with_size(a, 8, 0))));

    // With that flag off the array is one of Component, although the search was for Probe. Script
    // code that casts the result depends on this difference.
    ScriptingArray* plain = ScriptingGetComponentsOfType(*root, TypeOf(ProbeClass()), false, false, false, false);
    EXPECT_EQ(scripting_array_class_get(ScriptClassOf<KestoEngine::Component>(), 1),
              scripting_object_get_class(reinterpret_cast<ScriptingObject*>(plain)));
}

TEST_F(ComponentQueries, FillingACallersListReplacesAShortItemArrayAndClearsTheRestOfALongOne)
{
    // Six matches do not fit into 2 slots, so the list gets a new item array of exactly 6. Four
    // matches fit into 8, so the array keeps its length of 8 and slots 4 to 7 are set to null.
    const struct
    {
        int capacity;
        bool includeInactive;
        int matches;
        int expectedLength;
    } cases[] = {{2, true, 6, 6}, {8, false, 4, 8}};
    for (const auto& c : cases)
    {
        // A list whose items all hold the camera before the query.
        ListOfComponents* list = ListOfComponents::New();
        list->_items = brask::Array<brask::Ref<KestoEngine::Component>>::New(c.capacity);
        // The camera is no probe, so a slot that the query neither fills nor clears still shows it
        // and fails the checks below.
        for (int i = 0; i < c.capacity; ++i)
            list->_items->Data()[i] = reinterpret_cast<KestoEngine::Component*>(Scripting::ScriptingWrapperFor(camera));
        list->_size = c.capacity;
        list->_version = 7;
        ScriptingGetComponentsOfType(*root, TypeOf(ProbeClass()), TypeOf(ProbeClass()), true, c.includeInactive, false,
                                     reinterpret_cast<ScriptingObject*>(list));
        EXPECT_EQ(c.matches, list->_size) << c.capacity;
        // One fill raises the version once, from 7 to 8, however many items it writes. An
        // enumerator over a list compares this number to notice that the list has changed.
        EXPECT_EQ(8, list->_version) << c.capacity;
        ASSERT_EQ(c.expectedLength, static_cast<int>(list->_items->Length())) << c.capacity;
        EXPECT_EQ(reinterpret_cast<brask::Object*>(rootProbe->GetInstance()), list->_items->Data()[0].Get());
        // Stale references past the new size would keep their components reachable for the
        // collector, so the rest of a longer array has to be nulled. In the case with capacity 2
        // this loop has nothing to visit.
        for (int i = c.matches; i < c.expectedLength; ++i)
            EXPECT_EQ(nullptr, list->_items->Data()[i].Get()) << "slot " << i;
    }
    try
    {
        ScriptingGetComponentsOfType(*root, TypeOf(ProbeClass()), TypeOf(ProbeClass()), false, false, false, nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_STREQ("System.ArgumentException: The results list cannot be null", e.what());
    }
}

// Looks a component up by the name of its type. An engine class name such as "Transform" is
// matched as an engine type; for other names the full name of each behaviour's script class,
// namespace included, is compared.
TEST_F(ComponentQueries, ComponentByTypeName)
{
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(root->GetTransformPtr())),
              GetScriptingWrapperOfComponentOfGameObject(*root, "Transform"));
    EXPECT_EQ(nullptr, GetScriptingWrapperOfComponentOfGameObject(*childA, "Camera"))
        << "an engine name tries nothing else";
    // No runtime script of that name: the full class name of one of the object's behaviours.
    EXPECT_EQ(childAProbe->GetInstance(), GetScriptingWrapperOfComponentOfGameObject(*childA, "Game.DerivedProbe"));
    EXPECT_EQ(silent->GetInstance(), GetScriptingWrapperOfComponentOfGameObject(*childA, "Game.Silent"));
    // The name has to be that of the script's own class. ChildA holds a DerivedProbe, which a
    // search by the Probe class does find, but the name of the base class does not.
    EXPECT_EQ(nullptr, GetScriptingWrapperOfComponentOfGameObject(*childA, "Game.Probe"));
    EXPECT_EQ(nullptr, GetScriptingWrapperOfComponentOfGameObject(*childA, ""));
    EXPECT_EQ(nullptr, GetScriptingWrapperOfComponentOfGameObject(*childA, "Nothing"));
}
