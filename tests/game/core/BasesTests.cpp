// The singleton bases, the state machine, the child-singleton registry and ListExt.Swap, in the
// game-object world with the script runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ListExt.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonBehaviourChild.h"
#include "game/core/StateMachine.h"
#include "game/core/Util.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "scripting-api/bindings/EngineServices.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace BasesProbes
{
// Order log that the state probes below append to from their Awake and OnDestroy handlers, so a
// test can compare the exact sequence. SetUp empties it before each test.
std::vector<std::string> gEvents;

// Singleton probe that is its own template argument. Its Awake is registered under that name and
// counts its runs, so a test can tell that one get_Instance call woke the component exactly once.
class Foo : public game::SingletonBehaviour<Foo>
{
    BRASK_CLASS(Foo, game::SingletonBehaviour<Foo>)
public:
    int32_t m_Awakes;
    void Awake()
    {
        // Foo registers its own Awake under the same name, so the base class's version is called
        // explicitly here.
        SingletonBehaviour::Awake();
        ++m_Awakes;
    }
};
void Foo::Register(brask::ClassBuilder<Foo>& c)
{
    c.Name("", "Foo").Field("m_Awakes", &Foo::m_Awakes).Method("Awake", &Foo::Awake);
}

// A plain object, not a component, for game::Singleton. Ctor assigns 1, so a field reading 1 shows
// that the constructor ran; that it is made only once shows by comparing pointers, since a second
// Ctor run would also leave 1.
class Counter : public brask::Object
{
    BRASK_CLASS(Counter, brask::Object)
public:
    int32_t m_Made;
    void Ctor() { m_Made = 1; }
};
void Counter::Register(brask::ClassBuilder<Counter>& c)
{
    c.Name("", "Counter").Field("m_Made", &Counter::m_Made);
}

// States of one machine; "Hop" asks for "Land" in its own Awake.
class TestState : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TestState, KestoEngine::ZedaDurerurod)
};
void TestState::Register(brask::ClassBuilder<TestState>& c)
{
    c.Name("", "TestState");
}
// The machine Hop::Awake talks to. A test that enters "Hop" must set it first, because Hop uses it
// without a null check; SetUp puts it back to null.
game::CStateMachine<TestState>* gMachine = nullptr;

// The state that logs both ends of its life, which lets a test see whether the old component is
// destroyed before its replacement wakes.
class Walk : public TestState
{
    BRASK_CLASS(Walk, TestState)
public:
    void Awake() { gEvents.push_back("Walk.Awake"); }
    void OnDestroy() { gEvents.push_back("Walk.OnDestroy"); }
};
void Walk::Register(brask::ClassBuilder<Walk>& c)
{
    c.Name("", "Walk").Method("Awake", &Walk::Awake).Method("OnDestroy", &Walk::OnDestroy);
}

// Logs nothing, so passing through this state leaves gEvents as it was.
class Run : public TestState
{
    BRASK_CLASS(Run, TestState)
};
void Run::Register(brask::ClassBuilder<Run>& c)
{
    c.Name("", "Run");
}

class Land : public TestState
{
    BRASK_CLASS(Land, TestState)
public:
    void Awake() { gEvents.push_back("Land.Awake"); }
};
void Land::Register(brask::ClassBuilder<Land>& c)
{
    c.Name("", "Land").Method("Awake", &Land::Awake);
}

// Re-enters the machine: its Awake runs while the outer ChangeState("Hop") is still in progress,
// and asks for another state before that call has returned.
class Hop : public TestState
{
    BRASK_CLASS(Hop, TestState)
public:
    void Awake()
    {
        gEvents.push_back("Hop.Awake");
        gMachine->ChangeState(brask::String::New("Land"));
    }
};
void Hop::Register(brask::ClassBuilder<Hop>& c)
{
    c.Name("", "Hop").Method("Awake", &Hop::Awake);
}

// A component that is no TestState.
class Stranger : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Stranger, KestoEngine::ZedaDurerurod)
};
void Stranger::Register(brask::ClassBuilder<Stranger>& c)
{
    c.Name("", "Stranger");
}

// Marker component: the badge's base takes it as its second argument, and the game object carrying
// it becomes the badge's parent when a level is loaded.
class Panel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Panel, KestoEngine::ZedaDurerurod)
};
void Panel::Register(brask::ClassBuilder<Panel>& c)
{
    c.Name("", "Panel");
}

// Declared ahead because the base class below names Badge as its own template argument.
class Badge;
using BadgeBase = game::SingletonBehaviourChild<Badge, Panel>;
class Badge : public BadgeBase
{
    BRASK_CLASS(Badge, BadgeBase)
public:
    int32_t m_Detaches;
    // Counts the call, then lets the base do the detaching. The count shows how often the child
    // registry reached this badge, even when it had no parent left to drop.
    void DetachParent()
    {
        ++m_Detaches;
        SingletonBehaviourChild::DetachParent();
    }
};
void Badge::Register(brask::ClassBuilder<Badge>& c)
{
    c.Name("", "Badge").Field("m_Detaches", &Badge::m_Detaches).Method("DetachParent", &Badge::DetachParent);
}
} // namespace BasesProbes

namespace
{
using namespace BasesProbes;
using KGameObject = KestoEngine::GameObject;

// Instance ids of the objects handed to the dontDestroyOnLoad service. Ids stay comparable after
// the object itself is gone, which pointers would not.
std::vector<int> gKept;
// Stands in for the engine's service and only notes the request; nothing is moved or protected.
void RecordKept(Object& object)
{
    gKept.push_back(object.GetInstanceID());
}

class Bases : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // The states and the stranger are changed to by name.
        for (BraskClass* state : {Walk::StaticClass(), Run::StaticClass(), Land::StaticClass(), Hop::StaticClass(),
                                  Stranger::StaticClass()})
            (void)state;
        // Starts from the services already installed and replaces two entries, so the rest keep
        // working. The base suite set-up has to run before this read.
        ScriptingEngineServices services = GetScriptingEngineServices();
        services.dontDestroyOnLoad = &RecordKept;
        // As the player installs it: destroying a game object takes its components along.
        services.destroyObjectHighLevel = &DestroyObjectHighLevel;
        SetScriptingEngineServices(&services);
    }
    // The singletons, the child registry and the globals are static and outlive a test. Without
    // the resets, the quit message sent in the first test would keep Foo::get_Instance from making
    // an object in the next one.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        gEvents.clear();
        gKept.clear();
        gMachine = nullptr;
        Foo::ResetForTests();
        game::Singleton<Counter>::ResetForTests();
        Badge::ResetForTests();
        game::SingletonBehaviourChildList::ResetForTests();
    }
    // Counts game objects by exact name, whatever components they carry.
    static int CountNamed(const char* name)
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(GameObject), &objects);
        return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](Object* o) {
            return static_cast<GameObject*>(o)->GetName() == std::string(name);
        }));
    }
    // Needs a handle whose native object is still alive, as the cached pointer is dereferenced
    // unchecked.
    static bool Kept(brask::Object* handle)
    {
        const int id = Scripting::GetCachedPtrFromScriptingWrapper(handle)->GetInstanceID();
        return std::find(gKept.begin(), gKept.end(), id) != gKept.end();
    }
    // Components of derived classes count too: with T as TestState, a Walk or a Run is one.
    template <class T> static int CountComponents(KGameObject* go)
    {
        return static_cast<int>(go->GetComponents<T>()->Length());
    }
};

TEST_F(Bases, SingletonBehaviourMakesOneObjectNamedAfterItsClassUntilTheApplicationQuits)
{
    Foo* first = Foo::get_Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Foo::get_Instance(), first);
    EXPECT_EQ(CountNamed("Foo"), 1);
    EXPECT_EQ(first->m_Awakes, 1);
    EXPECT_TRUE(Kept(first->get_gameObject())) << "the singleton survives scene loads";

    // Destroyed: the next read makes a new one.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(first->get_gameObject()));
    Foo* second = Foo::get_Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(CountNamed("Foo"), 1);

    // After the quit message nothing is made again.
    second->SendMessage(Str("OnApplicationQuit"));
    // The living instance has to go first, or the next read could simply hand it back and would
    // prove nothing about the quit message.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(second->get_gameObject()));
    // Wrapped in a Ref so that the comparison follows the engine's rule, where a destroyed object
    // equals null even if the raw pointer does not.
    EXPECT_TRUE(brask::Ref<Foo>(Foo::get_Instance()) == nullptr);
    EXPECT_EQ(CountNamed("Foo"), 0);
}

// Foo does not adopt a component added by hand: get_Instance still makes its own object. The count
// stays 1 because the hand-made one is named "Placed".
TEST_F(Bases, APlacedComponentDoesNotBecomeTheInstance)
{
    KGameObject* placed = KGameObject::New(Str("Placed"));
    Foo* own = placed->AddComponent<Foo>();
    ASSERT_NE(own, nullptr);
    Foo* instance = Foo::get_Instance();
    EXPECT_NE(instance, own);
    EXPECT_EQ(CountNamed("Foo"), 1);
}

TEST_F(Bases, PlainSingletonIsMadeOnceByItsConstructor)
{
    Counter* counter = game::Singleton<Counter>::get_Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_Made, 1);
    EXPECT_EQ(game::Singleton<Counter>::get_Instance(), counter);
}

TEST_F(Bases, ChangeStateKeepsOneStateComponent)
{
    brask::Ref<KGameObject> owner = KGameObject::New(Str("Battle"));
    auto* machine = game::CStateMachine<TestState>::New(owner);
    TestState* walk = machine->ChangeState(Str("Walk"));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(brask_class_get_name(walk->GetClass()), std::string("Walk"));
    TestState* run = machine->ChangeState(Str("Run"));
    ASSERT_NE(run, nullptr);
    // Checked straight after the change: Walk is already gone, so the count is 1 and not 2. The
    // old component is destroyed at once, not at the end of the frame.
    EXPECT_EQ(CountComponents<TestState>(owner), 1);
    EXPECT_EQ(machine->get_CurrentState(), run);
    EXPECT_TRUE(brask::Ref<TestState>(machine->get_PrevState()) == nullptr) << "the destroyed state compares null";
    EXPECT_EQ(machine->get_PrevState(), walk) << "yet it is the old component";

    // The same name gives a fresh component; the old one's destroy handler ran first.
    TestState* again = machine->ChangeState(Str("Walk"));
    // Drops the three entries logged so far (Walk.Awake, Walk.OnDestroy, Walk.Awake), leaving only
    // those of the next change.
    gEvents.clear();
    TestState* fresh = machine->ChangeState(Str("Walk"));
    EXPECT_NE(fresh, again);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Walk.OnDestroy", "Walk.Awake"}));
    EXPECT_EQ(CountComponents<TestState>(owner), 1);
}

// The two failures end differently. An unknown name still removes the current state and leaves the
// machine with none, while a class that is no TestState throws before anything is added or
// removed.
TEST_F(Bases, UnknownAndForeignStateNames)
{
    brask::Ref<KGameObject> owner = KGameObject::New(Str("Battle"));
    auto* machine = game::CStateMachine<TestState>::New(owner);
    ASSERT_NE(machine->ChangeState(Str("Walk")), nullptr);
    EXPECT_EQ(machine->ChangeState(Str("NoSuchState")), nullptr);
    EXPECT_EQ(machine->get_CurrentState(), nullptr);
    EXPECT_EQ(CountComponents<TestState>(owner), 0);

    ASSERT_NE(machine->ChangeState(Str("Run")), nullptr);
    EXPECT_EQ(CatchScriptException([&] { machine->ChangeState(Str("Stranger")); }).type, "System.InvalidCastException");
    EXPECT_EQ(owner->GetComponent(Str("Stranger")), nullptr) << "nothing added";
    EXPECT_EQ(CountComponents<TestState>(owner), 1) << "the current state stays";
}

TEST_F(Bases, AStateAskingForAnotherInItsAwakeLeavesTheLaterStateCurrent)
{
    brask::Ref<KGameObject> owner = KGameObject::New(Str("Tutorial"));
    gMachine = game::CStateMachine<TestState>::New(owner);
    // The inner change to "Land" finishes inside this call. The outer call must not store Hop over
    // it afterwards, and it returns the Land component rather than the one it was asked for.
    TestState* result = gMachine->ChangeState(Str("Hop"));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Hop.Awake", "Land.Awake"}));
    ASSERT_TRUE(brask::Ref<TestState>(gMachine->get_CurrentState()) != nullptr);
    EXPECT_EQ(brask_class_get_name(gMachine->get_CurrentState()->GetClass()), std::string("Land"));
    EXPECT_EQ(result, gMachine->get_CurrentState());
}

TEST_F(Bases, StateAndMessageNamesResolveThroughTheClassRegistry)
{
    EXPECT_NE(game::FindGameClass(Str("Walk")), nullptr);
    EXPECT_EQ(game::FindGameClass(Str("NoSuchState")), nullptr);
    // Names read on the stack and names read through a native copy resolve alike: a name ends at
    // its first zero unit, a non-ASCII or a long name names no class.
    const uint16_t walkThenZero[] = {'W', 'a', 'l', 'k', 0, 'x'};
    // Six units long, but only the four before the zero count, so this is "Walk".
    EXPECT_EQ(game::FindGameClass(brask::String::NewUTF16(walkThenZero, 6)), game::FindGameClass(Str("Walk")));
    EXPECT_EQ(game::FindGameClass(Str("W\xC3\xA4lk")), nullptr);
    EXPECT_EQ(game::FindGameClass(Str(std::string(63, 'W').c_str())), nullptr);
    // 84 units that begin with a real class name: the trailing spaces must not be trimmed away to
    // find Walk.
    EXPECT_EQ(game::FindGameClass(Str(("Walk" + std::string(80, ' ')).c_str())), nullptr);
    EXPECT_NE(brask_class_get_method_from_name(Badge::StaticClass(), "DetachParent", 0), nullptr);
    // Foo registers only Awake itself, so this one is found through its base class; the quit
    // message in the singleton test relies on that.
    EXPECT_NE(brask_class_get_method_from_name(Foo::StaticClass(), "OnApplicationQuit", 0), nullptr);
}

TEST_F(Bases, RegisteredChildrenDetachOncePerCallAndSurviveLoads)
{
    game::SingletonBehaviourChildList::DetachParent(); // nothing registered: nothing happens

    KGameObject* panel = KGameObject::New(Str("Panel"));
    panel->AddComponent<Panel>();
    KGameObject* holder = KGameObject::New(Str("BadgeHolder"));
    Badge* badge = holder->AddComponent<Badge>();
    ASSERT_NE(badge, nullptr);
    // Unlike Foo, a badge added by hand does become the instance, and the same step enters it in
    // the registry and keeps it across loads.
    EXPECT_EQ(Badge::get_Instance(), badge);
    EXPECT_TRUE(Kept(holder));
    // Had this made a second entry, the first DetachParent below would raise m_Detaches to 2
    // instead of 1.
    game::SingletonBehaviourChildList::Add(badge); // entered again: no second entry

    // Called directly, as no level is loaded here. It finds the Panel's object and hangs the
    // badge's holder under it.
    badge->OnLevelWasLoaded(0);
    ASSERT_NE(brask::Ref<KestoEngine::Transform>(holder->get_transform()->get_parent()), nullptr);
    EXPECT_EQ(holder->get_transform()->get_parent(), panel->get_transform());

    game::SingletonBehaviourChildList::DetachParent();
    EXPECT_EQ(badge->m_Detaches, 1);
    EXPECT_TRUE(brask::Ref<KestoEngine::Transform>(holder->get_transform()->get_parent()) == nullptr);
    // Detaching does not use up the entry: the badge is called again although it has no parent by
    // now.
    game::SingletonBehaviourChildList::DetachParent();
    EXPECT_EQ(badge->m_Detaches, 2);

    // A destroyed child stays entered and is passed over.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(holder));
    // Nothing to compare: the test passes if this call gets by the dead entry without failing.
    game::SingletonBehaviourChildList::DetachParent();
}

TEST_F(Bases, SwapChecksBothIndicesBeforeWriting)
{
    auto* list = System::Collections::Generic::List<int32_t>::New();
    for (int32_t v : {10, 20, 30})
        list->Add(v);
    // {10, 20, 30} becomes {30, 20, 10}.
    game::ListExt::Swap(list, 0, 2);
    EXPECT_EQ(list->get_Item(0), 30);
    EXPECT_EQ(list->get_Item(2), 10);
    game::ListExt::Swap(list, 1, 1);
    EXPECT_EQ(list->get_Item(1), 20);
    // Index 0 is valid and 3 is not, so a swap that wrote before checking both would have changed
    // item 0; the read below still finds 30.
    EXPECT_EQ(CatchScriptException([&] { game::ListExt::Swap(list, 0, 3); }).type,
              "System.ArgumentOutOfRangeException");
    EXPECT_EQ(list->get_Item(0), 30);

    auto* array = brask::Array<int32_t>::New(2);
    (*array)[0] = 1;
    (*array)[1] = 2;
    game::ListExt::Swap(array, 0, 1);
    EXPECT_EQ((*array)[0], 2);
    // Arrays report a bad index with a different exception type than lists. Each call pairs one
    // valid index with one bad one, and the array must stay {2, 1}.
    EXPECT_EQ(CatchScriptException([&] { game::ListExt::Swap(array, 1, 2); }).type, "System.IndexOutOfRangeException");
    EXPECT_EQ(CatchScriptException([&] { game::ListExt::Swap(array, -1, 0); }).type, "System.IndexOutOfRangeException");
    EXPECT_EQ((*array)[0], 2);
    EXPECT_EQ((*array)[1], 1);
}
} // namespace

// Util's child helpers: direct children only, each by its own active flag; names ordered without
// case first, lower case before upper case on a tie, a prefix before the longer name.
TEST_F(Bases, ChildHelpersCountSwitchAndOrderDirectChildren)
{
    KGameObject* parent = KGameObject::New(Str("Panel"));
    KestoEngine::Transform* parentTransform = parent->get_transform();
    // Kept in creation order, since later lines pick by position: 0 is "b" and 1 is "Card".
    std::vector<KGameObject*> children;
    for (const char* name : {"b", "Card", "B", "a", "card", "ca"})
    {
        KGameObject* child = KGameObject::New(Str(name));
        child->get_transform()->SetParent(parentTransform);
        children.push_back(child);
    }
    // A grandchild named "0" would sort ahead of every letter and raise the active count, so it
    // exposes a helper that goes deeper than one level.
    KGameObject* grandchild = KGameObject::New(Str("0"));
    grandchild->get_transform()->SetParent(children[0]->get_transform());
    children[1]->SetActive(false);
    parent->SetActive(false); // children keep their own flags

    // Six children less the switched-off "Card" make 5. Judged by visibility in the hierarchy it
    // would be 0, as the parent is off.
    EXPECT_EQ(game::Util::GetActiveChildCount(parentTransform), 5);

    auto* ordered = game::Util::GetAlphaOrderChilds(parentTransform);
    std::vector<std::string> names;
    for (int32_t i = 0; i < ordered->get_Count(); ++i)
        names.push_back(ordered->get_Item(i)->get_name()->ToUTF8());
    // Without case, "b" ties with "B" and "card" with "Card", and the lower-case one goes first.
    // The inactive "Card" is listed all the same.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "B", "ca", "card", "Card"}));

    game::Util::AllActiveChildObject(parentTransform, false);
    EXPECT_EQ(game::Util::GetActiveChildCount(parentTransform), 0);
    EXPECT_TRUE(grandchild->get_activeSelf());
    game::Util::AllActiveChildObject(parentTransform, true);
    // 6 and not 5: switching on reaches every direct child, including "Card", which was off
    // before; earlier flags are not restored.
    EXPECT_EQ(game::Util::GetActiveChildCount(parentTransform), 6);
}
