// The script behaviour component: lifecycle order, the start step, destruction and exceptions
// inside lifecycle calls, calls by name with one argument, engine messages and the GUI, render
// and audio callbacks.
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/bindings/ScriptingObjects.h"

using namespace BehaviourProbes;
using Events_t = std::vector<std::string>;

namespace
{
// Adds active and pending entries, so a behaviour that has joined the Update list is counted even
// before a pass has taken it over from the pending ones. The fixed and late lists are not
// included.
size_t UpdateListCount()
{
    return GetBehaviourManager().GetActiveCount() + GetBehaviourManager().GetPendingCount();
}

// The target position is fixed, so moving the same object twice would not change it the second
// time. Tests that depend on the change use a fresh object for each case.
void Move(GameObject* go)
{
    go->GetTransformPtr()->SetLocalPosition(Vector3f(1, 2, 3));
}

// The value pointer carries no type, so the caller has to pair the class with a pointer to a value
// of that same type, such as the int class with an int32_t.
ScriptingObject* Box(ScriptingClass* klass, const void* value)
{
    return reinterpret_cast<ScriptingObject*>(brask_value_box(reinterpret_cast<BraskClass*>(klass), value));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

struct LoadCase
{
    const char* name;
    bool active;
    bool enabled;
    // What loading alone records, before any pass has run.
    Events_t afterLoad;
    // What the first pass adds, compared after the list has been cleared.
    Events_t firstPass;
};

// Awake needs only an active object, while OnEnable, Start and the updates also need an enabled
// behaviour. That is why a disabled behaviour on an active object gets "Awake" and nothing in the
// pass, and an inactive object gets nothing whatever the behaviour's own state is.
TEST_F(ScriptBehaviourTest, LoadGivesAwakeOnEnableAndStartByObjectAndBehaviourState)
{
    const LoadCase cases[] = {
        {"enabled on an active object",
         true,
         true,
         {"Awake", "OnEnable"},
         {"Start", "FixedUpdate", "Update", "LateUpdate"}},
        {"disabled on an active object", true, false, {"Awake"}, {}},
        {"enabled on an inactive object", false, true, {}, {}},
        {"disabled on an inactive object", false, false, {}, {}},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Events().clear();
        GameObject* go = NewGameObject(c.name, c.active);
        AddBehaviour<Life>(go, c.enabled);
        EXPECT_EQ(c.afterLoad, Events());
        // Clearing between load and pass keeps the two expectations apart, so a Start that ran too
        // early would fail the first one.
        Events().clear();
        Pass();
        EXPECT_EQ(c.firstPass, Events());
        // The behaviour must be gone before the next case. If the enabled Life of the first case
        // survived, its updates would show up in the second case, whose pass expects an empty
        // list.
        DestroyObjectHighLevel(go);
    }
}

TEST_F(ScriptBehaviourTest, EnablingLaterGivesOnEnableAndStartButNeverAwakeAgain)
{
    GameObject* go = NewGameObject("Player");
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go, false);
    // A pass while disabled gives a wrongly scheduled Start the chance to run. What it records is
    // cleared, because the point of interest is what enabling adds afterwards.
    Pass();
    Events().clear();
    behaviour->SetEnabled(true);
    EXPECT_EQ((Events_t{"OnEnable"}), Events());
    Pass();
    // The list was not cleared after enabling, so it holds the whole sequence: OnEnable at once,
    // Start only with the next pass.
    EXPECT_EQ((Events_t{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}), Events());
}

TEST_F(ScriptBehaviourTest, ActivatingTheObjectGivesAwakeOnEnableThenStartBeforeTheFirstUpdate)
{
    GameObject* go = NewGameObject("Sleeper", false);
    AddBehaviour<Life>(go);
    // On an inactive object even Awake waits, although AwakeFromLoad has already been called.
    EXPECT_TRUE(Events().empty());
    go->Activate();
    EXPECT_EQ((Events_t{"Awake", "OnEnable"}), Events());
    Events().clear();
    Pass();
    EXPECT_EQ((Events_t{"Start", "FixedUpdate", "Update", "LateUpdate"}), Events());
}

TEST_F(ScriptBehaviourTest, UpdateBeforeTheDelayedStartRunsStartFirstAndOnlyOnce)
{
    GameObject* go = NewGameObject("Early");
    AddBehaviour<Life>(go);
    Events().clear();
    // The Start queued at load has not been run yet, because no delayed calls have been processed.
    // The update step therefore has to start the behaviour itself before calling Update.
    GetBehaviourManager().Update(); // before any delayed-call run of the pass
    EXPECT_EQ((Events_t{"Start", "Update"}), Events());
    Events().clear();
    // This pass processes delayed calls first, so it would reveal a second Start at the front of
    // the list if the queued call were not ignored.
    Pass();
    EXPECT_EQ((Events_t{"FixedUpdate", "Update", "LateUpdate"}), Events()) << "the delayed Start does nothing";
}

// Follows a coroutine over two frames. In the first pass Start runs up to its yield and Update
// follows; the after-update calls of that same frame do not resume it. In the second pass the
// frame number has grown by one, so it resumes after Update and finishes.
TEST_F(ScriptBehaviourTest, AStartCoroutineRunsItsFirstStepAtStartAndResumesAfterTheNextUpdate)
{
    GameObject* go = NewGameObject("Runner");
    ZedaDurerurod* behaviour = AddBehaviour<Runner>(go);
    Pass();
    EXPECT_EQ((Events_t{"Start", "Update"}), Events());
    // The suspended coroutine is held by the behaviour until its second step ends, which is when
    // the list becomes empty.
    EXPECT_FALSE(behaviour->GetActiveCoroutines().empty());
    Events().clear();
    Pass();
    EXPECT_EQ((Events_t{"Update", "Start resumed"}), Events());
    EXPECT_TRUE(behaviour->GetActiveCoroutines().empty());
}

TEST_F(ScriptBehaviourTest, DestroyingItselfInAwakeEndsTheSequence)
{
    GameObject* go = NewGameObject("Doomed");
    AwakeAction() = [](brask::Object* self) {
        // The action receives the script object, so the native component behind it has to be
        // looked up before it can be destroyed.
        DestroyObjectHighLevel(Scripting::GetCachedPtrFromScriptingWrapper(self));
    };
    LogCapture reports;
    // The returned pointer is ignored on purpose: the component is already destroyed when the call
    // returns.
    AddBehaviour<Life>(go);
    EXPECT_EQ(0, std::count(Events().begin(), Events().end(), "OnEnable")) << ::testing::PrintToString(Events());
    EXPECT_EQ(nullptr, go->QueryComponentImplementation(ClassID(ZedaDurerurod)));
    // Pending entries count too, so this also shows that the unfinished load did not queue the
    // behaviour for a later pass.
    EXPECT_EQ(0u, UpdateListCount());
    Events().clear();
    Pass();
    EXPECT_TRUE(Events().empty());
}

TEST_F(ScriptBehaviourTest, AnExceptionInAwakeIsReportedOnceAndDisablesTheBehaviour)
{
    GameObject* go = NewGameObject("Faulty");
    // The action is taken out of its slot before it runs, so the exception is raised by the first
    // Awake only.
    AwakeAction() = [](brask::Object*) { brask::RaiseByName("System", "Exception", "awake went wrong"); };
    LogCapture reports;
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go);
    EXPECT_EQ(1, reports.Count("awake went wrong")) << reports.All();
    // The component survives the exception and stays attached, so the pointer is still usable
    // here, unlike in the case where Awake destroys the behaviour.
    EXPECT_FALSE(behaviour->GetEnabled());
    // Disabling an awoken behaviour calls OnDisable; OnEnable and Start never run.
    EXPECT_EQ((Events_t{"Awake", "OnDisable"}), Events());
    EXPECT_EQ(0u, UpdateListCount());
    // The pass checks that no delayed Start was left behind; the list has to stay exactly as it
    // was.
    Pass();
    EXPECT_EQ((Events_t{"Awake", "OnDisable"}), Events());
}

TEST_F(ScriptBehaviourTest, DisablingCallsOnDisableAndLeavesTheListsDestroyingCallsOnDestroy)
{
    GameObject* go = NewGameObject("Toggle");
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go);
    Pass();
    Events().clear();
    behaviour->SetEnabled(false);
    EXPECT_EQ((Events_t{"OnDisable"}), Events());
    EXPECT_EQ(0u, UpdateListCount());
    // A pass after disabling shows that the fixed and late lists have dropped the behaviour as
    // well, which the count above does not cover.
    Pass();
    EXPECT_EQ((Events_t{"OnDisable"}), Events());
    Events().clear();
    DestroyObjectHighLevel(behaviour);
    // The behaviour was already disabled, so destroying it gives OnDestroy without a second
    // OnDisable.
    EXPECT_EQ((Events_t{"OnDestroy"}), Events());
}

TEST_F(ScriptBehaviourTest, DeactivatingTheObjectCallsOnDisableAndReactivatingOnEnableOnly)
{
    GameObject* go = NewGameObject("Blink");
    AddBehaviour<Life>(go);
    // This pass uses up Start. When the object comes back later, neither Awake nor Start is
    // repeated.
    Pass();
    Events().clear();
    go->Deactivate(kNormalDeactivate);
    // Deactivating and activating again happen between two passes, yet both calls are delivered at
    // once and in order, not merged into no change.
    go->Activate();
    Pass();
    EXPECT_EQ((Events_t{"OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate"}), Events());
}

// A behaviour whose late update is idle is passed over by the late pass alone, until a change of
// an object it watches wakes it: the watched transform moved, one below or above it, the watched
// game object's layer set, a watched object destroyed, the transform watched for its pose moved or
// one above it (not one below it); or it joins the lists again. A wake ends every watch; a change
// of anything else leaves it idle.
TEST_F(ScriptBehaviourTest, AnIdleLateUpdateWakesOnAChangeOfWhatItWatches)
{
    // Two chains of three: "above" holds "watched", which holds "below"; "poseAbove" holds
    // "posed", which holds "poseBelow". "gone" and "other" stand alone. The chains have the same
    // shape so that the two kinds of watch can be compared step by step.
    struct World
    {
        GameObject* above;
        GameObject* watched; // its transform and itself watched
        GameObject* below;
        GameObject* gone;  // watched, destroyed by one case
        GameObject* other; // not watched
        GameObject* poseAbove;
        GameObject* posed; // its transform watched for its pose
        GameObject* poseBelow;
        ZedaDurerurod* behaviour;
    };
    struct Case
    {
        const char* name;
        // Takes the world by reference because one case destroys an object and has to clear its
        // pointer for the clean-up.
        void (*change)(World& w);
        bool wakes;
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, false},
        {"an unwatched object moved", [](World& w) { Move(w.other); }, false},
        {"an unwatched object's layer set", [](World& w) { w.other->SetLayer(4); }, false},
        {"the watched transform moved", [](World& w) { Move(w.watched); }, true},
        {"a transform below it moved", [](World& w) { Move(w.below); }, true},
        {"a transform above it moved", [](World& w) { Move(w.above); }, true},
        {"a child taken from below it", [](World& w) { w.below->GetTransformPtr()->SetParent(nullptr); }, true},
        {"the watched game object's layer set", [](World& w) { w.watched->SetLayer(4); }, true},
        {"the pose-watched transform moved", [](World& w) { Move(w.posed); }, true},
        {"a transform above the pose-watched one moved", [](World& w) { Move(w.poseAbove); }, true},
        {"a transform below the pose-watched one moved", [](World& w) { Move(w.poseBelow); }, false},
        {"a child taken from below the pose-watched one",
         [](World& w) { w.poseBelow->GetTransformPtr()->SetParent(nullptr); }, false},
        {"a watched object destroyed",
         [](World& w) {
             DestroyObjectHighLevel(w.gone);
             // The clean-up at the end of the loop skips null entries, so clearing the pointer
             // prevents a second destroy.
             w.gone = nullptr;
         },
         true},
        {"enabled again",
         [](World& w) {
             // No watched object changes here. Leaving and joining the update lists is by itself
             // enough to end the idle state.
             w.behaviour->SetEnabled(false);
             w.behaviour->SetEnabled(true);
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World w;
        w.above = NewGameObject("Above");
        w.watched = NewGameObject("Watched");
        w.below = NewGameObject("Below");
        w.gone = NewGameObject("Gone");
        w.other = NewGameObject("Other");
        w.poseAbove = NewGameObject("PoseAbove");
        w.posed = NewGameObject("Posed");
        w.poseBelow = NewGameObject("PoseBelow");
        w.watched->GetTransformPtr()->SetParent(w.above->GetTransformPtr());
        w.below->GetTransformPtr()->SetParent(w.watched->GetTransformPtr());
        w.posed->GetTransformPtr()->SetParent(w.poseAbove->GetTransformPtr());
        w.poseBelow->GetTransformPtr()->SetParent(w.posed->GetTransformPtr());
        GameObject* go = NewGameObject("Resting");
        w.behaviour = AddBehaviour<Life>(go);
        // Start and the first updates are over before the behaviour goes idle, so later passes
        // record update calls only.
        Pass();
        // Has to come before the watches are set, because a behaviour whose late update is not
        // idle accepts none.
        w.behaviour->SetLateUpdateIdle(true);
        w.behaviour->WakeLateUpdateOn(*w.watched->GetTransformPtr());
        w.behaviour->WakeLateUpdateOn(*w.watched);
        w.behaviour->WakeLateUpdateOn(*w.gone);
        w.behaviour->WakeLateUpdateOn(*w.gone); // watched once
        w.behaviour->WakeLateUpdateOnPose(*w.posed->GetTransformPtr());
        // Five calls give four watches: the transform, its game object, "gone" once although it
        // was asked for twice, and the pose transform.
        EXPECT_EQ(4u, w.behaviour->GetLateWakeWatchCount());
        Events().clear();
        Pass();
        EXPECT_EQ((Events_t{"FixedUpdate", "Update"}), Events()) << "only LateUpdate is skipped";
        EXPECT_EQ(0u, GetLateBehaviourManager().GetActiveCount()) << "the late pass does not walk it";

        c.change(w);
        // The wake is immediate: the flag is already cleared when the change returns, without
        // waiting for a pass.
        EXPECT_EQ(c.wakes, !w.behaviour->GetLateUpdateIdle());
        // A wake drops all four watches together, not just the one that fired. A behaviour that
        // wants to rest again has to set its watches anew.
        EXPECT_EQ(c.wakes ? 0u : 4u, w.behaviour->GetLateWakeWatchCount());
        Events().clear();
        Pass();
        const Events_t woken = {"FixedUpdate", "Update", "LateUpdate"}, idle = {"FixedUpdate", "Update"};
        EXPECT_EQ(c.wakes ? woken : idle, Events());
        // Checked after the pass, when a woken behaviour has been taken into the active entries;
        // right after the change it might still be pending.
        EXPECT_EQ(c.wakes ? 1u : 0u, GetLateBehaviourManager().GetActiveCount());
        // A late update that is not idle watches nothing.
        w.behaviour->SetLateUpdateIdle(false);
        w.behaviour->WakeLateUpdateOn(*w.other);
        EXPECT_EQ(0u, w.behaviour->GetLateWakeWatchCount());
        // Children are listed before their parents, so no pointer later in the list depends on
        // what destroying a parent does to its children.
        for (GameObject* o : {go, w.below, w.watched, w.above, w.gone, w.other, w.poseBelow, w.posed, w.poseAbove})
            if (o != nullptr)
                DestroyObjectHighLevel(o);
    }
}

// Shows that resting Update leaves the fixed and late passes alone, and that there are two ways
// back: clearing the flag, or disabling and enabling the behaviour.
TEST_F(ScriptBehaviourTest, AnIdleUpdateIsOffTheListUntilClearedOrEnabledAgain)
{
    GameObject* go = NewGameObject("Resting");
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go);
    Pass();
    Events().clear();
    behaviour->SetUpdateIdle(true);
    Pass();
    EXPECT_EQ((Events_t{"FixedUpdate", "LateUpdate"}), Events()) << "only Update is skipped";
    EXPECT_EQ(0u, UpdateListCount()) << "the pass does not walk an idle behaviour";
    Events().clear();
    behaviour->SetUpdateIdle(false);
    // The behaviour is back on the list as soon as the flag is cleared, before the next pass.
    EXPECT_EQ(1u, UpdateListCount());
    Pass();
    EXPECT_EQ((Events_t{"FixedUpdate", "Update", "LateUpdate"}), Events());

    behaviour->SetUpdateIdle(true);
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    // Joining the lists again clears the flag itself, so an idle state set earlier does not
    // survive being disabled.
    EXPECT_FALSE(behaviour->GetUpdateIdle());
    Events().clear();
    Pass();
    EXPECT_EQ((Events_t{"FixedUpdate", "Update", "LateUpdate"}), Events()) << "enabled again, it updates";
}

TEST_F(ScriptBehaviourTest, AClassWithoutUpdateMethodsJoinsNoUpdateList)
{
    GameObject* go = NewGameObject("Idle");
    AddBehaviour<Lazy>(go);
    EXPECT_EQ(0u, UpdateListCount());
    Pass();
    // Start still arrives, because it comes from a delayed call and not from an update list.
    EXPECT_EQ((Events_t{"Lazy.Awake", "Lazy.Start"}), Events());
}

// Calls the destruction hook directly instead of destroying the component, so the same object can
// be asked twice. The first call records OnDestroy; the second only logs the refusal.
TEST_F(ScriptBehaviourTest, DestroyingTwiceDuringDestructionIsRefused)
{
    GameObject* go = NewGameObject("Twice");
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go);
    LogCapture reports;
    behaviour->WillDestroyComponent();
    behaviour->WillDestroyComponent();
    EXPECT_EQ(1, std::count(Events().begin(), Events().end(), "OnDestroy"));
    EXPECT_EQ(1, reports.Count("DestroyImmediate should not be called on the same game object when destroying a "
                               "ZedaDurerurod"));
}

// Binds through a script asset before the behaviour is awoken. The second binding has to notice
// that the script is unchanged; making a new instance would lose the state held in the first one.
TEST_F(ScriptBehaviourTest, BindingTheSameScriptAgainKeepsTheInstance)
{
    GameObject* go = NewGameObject("Bound");
    MonoScript* script = CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Life::StaticClass()));
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    GameObject::AddComponentInternal(*go, *behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
    // The instance exists as soon as the script is bound, while Awake waits for AwakeFromLoad.
    ScriptingObject* instance = behaviour->GetInstance();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ(script, behaviour->GetScriptAsset());
    EXPECT_EQ("Life", behaviour->GetScriptClassName());
    EXPECT_EQ("Game.Life", behaviour->GetScriptFullClassName());
    behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
    EXPECT_EQ(instance, behaviour->GetInstance());
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    // One Awake after two bindings: the repeated binding neither recreated nor reinitialised the
    // script object.
    EXPECT_EQ((Events_t{"Awake", "OnEnable"}), Events());
    // The script is not a game object, so the fixture's clean-up would not find it.
    DestroySingleObject(script);
}

// The update passes call what the behaviour's script has at the time of the pass: another script
// bound between two passes gives its own methods (and none it lacks), a destroyed behaviour none,
// and an exception in an update method is reported at each pass without keeping the next pass
// from calling again.
TEST_F(ScriptBehaviourTest, TheUpdatePassesCallTheMethodsOfTheScriptBoundAtThePass)
{
    GameObject* go = NewGameObject("Rebound");
    ZedaDurerurod* behaviour = AddBehaviour<Life>(go);
    // The first pass includes Start; clearing and passing again leaves a plain update sequence to
    // compare with.
    Pass();
    Events().clear();
    Pass();
    EXPECT_EQ((Events_t{"FixedUpdate", "Update", "LateUpdate"}), Events());

    MonoScript* relay = CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Relay::StaticClass()));
    // The component stays enabled and attached while its class changes. FixedUpdate has to
    // disappear because Relay has none; a method remembered from Life would still record it.
    behaviour->SetScript(PPtr<MonoScript>(relay), nullptr);
    Events().clear();
    Pass();
    EXPECT_EQ((Events_t{"Relay.Update", "Relay.LateUpdate"}), Events());

    {
        LogCapture reports;
        // The flag is read on each Update, so both passes raise. An exception in Update leaves the
        // behaviour enabled and LateUpdate still runs in the same pass, whereas an exception in
        // Awake disables it.
        RelayThrows() = true;
        Events().clear();
        Pass();
        Pass();
        // The fixture does not reset this flag, so leaving it set would make Relay raise in other
        // tests.
        RelayThrows() = false;
        EXPECT_EQ((Events_t{"Relay.Update", "Relay.LateUpdate", "Relay.Update", "Relay.LateUpdate"}), Events());
        EXPECT_EQ(2, reports.Count("relay update went wrong")) << reports.All();
    }

    DestroyObjectHighLevel(behaviour);
    Events().clear();
    Pass();
    EXPECT_TRUE(Events().empty()) << ::testing::PrintToString(Events());
    DestroySingleObject(relay);
}

TEST_F(ScriptBehaviourTest, AMissingScriptLeavesNoInstanceAndNoCalls)
{
    GameObject* go = NewGameObject("Empty");
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    GameObject::AddComponentInternal(*go, *behaviour);
    // The reference resolves to no script in this test, which is what the state "nothing assigned"
    // below reports.
    behaviour->SetScript(PPtr<MonoScript>::FromInstanceID(123456), nullptr);
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ(kScriptTypeNothingAssigned, behaviour->GetScriptType());
    Pass();
    // There is no script object to call, so changing the enabled state must pass quietly as well.
    behaviour->SetEnabled(false);
    EXPECT_TRUE(Events().empty());
}

// The runtime may refuse to make an object of a valid behaviour class (for the stand-in: a class
// without an in-place constructor). The behaviour warns once while playing, keeps no instance and
// calls nothing, and a later working binding is unaffected.
TEST_F(ScriptBehaviourTest, AnInstanceTheRuntimeCannotMakeIsReportedAndTheBehaviourStaysIdle)
{
    BraskClass* klass = BehaviourProbes::Life::StaticClass();
    // Puts the class's constructor back when the scope ends, including an early exit. The class is
    // shared by many tests, which would otherwise get no Life instances.
    struct RestoreConstructor
    {
        BraskClass* klass;
        void (*construct)(void*);
        ~RestoreConstructor() { klass->construct = construct; }
    } restore{klass, klass->construct};
    // The original pointer is already saved in the guard above; clearing it first would make the
    // guard restore null.
    klass->construct = nullptr;

    GameObject* go = NewGameObject("Unmade");
    LogCapture reports;
    ZedaDurerurod* behaviour = AddBehaviour<BehaviourProbes::Life>(go);
    EXPECT_EQ(1, reports.Count("The script behaviour 'Game.Life' could not be instantiated!")) << reports.All();
    // Not just one matching message but one line in total, so the failure sets off no further
    // reports.
    EXPECT_EQ(1u, LogCapture::Lines().size()) << reports.All();
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, behaviour->GetScriptType()) << "the class itself is valid";
    Pass();
    // Disabling and enabling again does not call into the script, because there is still no
    // instance.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_TRUE(Events().empty());

    // Restored before the end of the scope because the rest of the test needs a working class. The
    // guard later writes the same pointer once more, which changes nothing.
    klass->construct = restore.construct;
    ZedaDurerurod* working = AddBehaviour<BehaviourProbes::Life>(NewGameObject("Made"));
    EXPECT_NE(nullptr, working->GetInstance());
    EXPECT_FALSE(Events().empty());
}

TEST_F(ScriptBehaviourTest, BindingAClassWhoseRegisteredScriptIsNoComponentReportsAndCreatesNoInstance)
{
    ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(NotAScript::StaticClass());
    MonoScript* script = CreateMonoScriptFromScriptingType(klass);
    // With the script registered, binding by class can find the script asset that belongs to it,
    // and that asset is what reports the unsuitable base class.
    GetScriptingManager()->GetMonoScriptManager().RegisterRuntimeScript(*script);
    GameObject* go = NewGameObject("Wrong");
    LogCapture reports;
    ZedaDurerurod* behaviour = AddBehaviour(go, klass);
    EXPECT_EQ(1, reports.Count("Instance of NotAScript couldn't be created. The the script class needs to derive from "
                               "ScriptableObject."))
        << reports.All();
    // Binding and instantiating are separate: the class is remembered although no object of it can
    // serve as a behaviour.
    EXPECT_EQ(klass, behaviour->GetClass()) << "still bound to the class directly";
    EXPECT_EQ(kScriptTypeClassNotInherited, behaviour->GetScriptType());
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    DestroySingleObject(script);
}

// ---------------------------------------------------------------------------------------------
// Calls by name with one argument

TEST_F(ScriptBehaviourTest, CallsWithOneArgumentConvertOrRefuseByTheParameter)
{
    GameObject* go = NewGameObject("Caller");
    ZedaDurerurod* behaviour = AddBehaviour<Caller>(go);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const int32_t three = 3;
    const float twoPointSeven = 2.7F;
    // Arguments travel as script objects, so the numbers are boxed first. The same two boxes serve
    // several cases.
    ScriptingObject* anInt = Box(common.int_32, &three);
    ScriptingObject* aFloat = Box(common.floatSingle, &twoPointSeven);
    struct Case
    {
        const char* method;
        ScriptingObject* argument;
        const char* called; // nullptr: nothing is called
        const char* report; // nullptr: no report
    };
    // An int 3 is widened for Scale and prints as 3.000000, while 2.7 for Count loses its fraction
    // and arrives as 2. A surplus argument to Plain is dropped. Two needs 2 arguments and gets 1,
    // and Count needs 1 and gets none, so both are refused with a message and not called.
    const Case cases[] = {
        {"Scale", anInt, "Scale(3.000000)", nullptr},
        {"Count", aFloat, "Count(2)", nullptr},
        {"Count", anInt, "Count(3)", nullptr},
        {"Plain", anInt, "Plain", nullptr},
        {"Two", anInt, nullptr,
         "Failed to call function Two of class Caller\nCalling function Two with 1 parameter but the function requires "
         "2."},
        {"Count", nullptr, nullptr,
         "Failed to call function Count of class Caller\nCalling function Count with no parameters but the function "
         "requires 1."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        Events().clear();
        LogCapture reports;
        behaviour->InvokeMethodOrCoroutineChecked(behaviour->FindMethod(c.method), c.argument);
        // A null name has to become an empty list; putting it into the list would construct a
        // string from a null pointer.
        EXPECT_EQ(c.called ? Events_t{c.called} : Events_t{}, Events());
        if (c.report)
        {
            EXPECT_EQ(1, reports.Count(c.report)) << reports.All();
        }
        else
        {
            EXPECT_EQ(0u, reports.Size()) << reports.All();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Engine messages

TEST_F(ScriptBehaviourTest, MessagesMarkedSoAreNotDeliveredToDisabledBehaviours)
{
    GameObject* go = NewGameObject("Listener");
    ZedaDurerurod* behaviour = AddBehaviour<Listener>(go);
    // The payload is an integer tagged with its type: 1 sent as a bool reaches the method as true,
    // 2 sent as an int stays 2.
    go->SendMessage(kPlayerPause, 1, ClassID_bool);
    go->SendMessage(kAnimatorIK, 2, ClassID_int);
    EXPECT_EQ((Events_t{"Pause(true)", "IK(2)"}), Events());
    Events().clear();
    behaviour->SetEnabled(false);
    // Same two messages with the behaviour disabled. Pause is still delivered and the animator one
    // is not, so the difference lies in the message and not in the receiver.
    go->SendMessage(kPlayerPause, 0, ClassID_bool);
    go->SendMessage(kAnimatorIK, 2, ClassID_int);
    EXPECT_EQ((Events_t{"Pause(false)"}), Events());
}

struct ReplaceCase
{
    const char* name;
    ScriptingClass* klass;
    // When false, the behaviour is disabled after its first pass and destroyed in that state.
    bool enabledBefore;
    // The way of destroying under test; each variant has to leave the game object in the same
    // condition.
    void (*destroy)(ZedaDurerurod* old);
};

namespace
{
void DestroyHighLevel(ZedaDurerurod* old)
{
    DestroyObjectHighLevel(old);
}
// A script's DestroyImmediate with the given engine destroy installed (none: the object is deleted
// directly); the services are put back afterwards.
void DestroyFromScriptWith(ZedaDurerurod* old, void (*highLevel)(Object*, bool))
{
    // Two copies are made: one stays untouched for restoring, the other has a single entry
    // replaced, so everything else in the table works as usual during the call.
    const ScriptingEngineServices saved = GetScriptingEngineServices();
    ScriptingEngineServices services = saved;
    services.destroyObjectHighLevel = highLevel;
    SetScriptingEngineServices(&services);
    // The script-side entry point takes the script object, so the wrapper of the native component
    // is passed.
    Object_CUSTOM_DestroyImmediate(reinterpret_cast<BraskObject*>(Scripting::ScriptingWrapperFor(old)), false);
    SetScriptingEngineServices(&saved);
}
void DestroyFromScriptDirectly(ZedaDurerurod* old)
{
    DestroyFromScriptWith(old, nullptr);
}
void DestroyFromScriptHighLevel(ZedaDurerurod* old)
{
    DestroyFromScriptWith(old, &DestroyObjectHighLevel);
}
} // namespace

// A behaviour destroyed at once and replaced by a new one of the same class in the same frame: the
// object's message cache and list hold only the new one, which receives the object's messages.
TEST_F(ScriptBehaviourTest, ReplacingADestroyedBehaviourInTheSameFrameDeliversToTheNewOne)
{
    const ReplaceCase cases[] = {
        {"message listener", reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), true, &DestroyHighLevel},
        {"disabled message listener", reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), false,
         &DestroyHighLevel},
        {"lifecycle only", reinterpret_cast<ScriptingClass*>(Life::StaticClass()), true, &DestroyHighLevel},
        {"listener deleted directly from script", reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), true,
         &DestroyFromScriptDirectly},
        {"lifecycle deleted directly from script", reinterpret_cast<ScriptingClass*>(Life::StaticClass()), true,
         &DestroyFromScriptDirectly},
        {"listener destroyed from script", reinterpret_cast<ScriptingClass*>(Listener::StaticClass()), true,
         &DestroyFromScriptHighLevel},
    };
    for (const ReplaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewGameObject(c.name);
        ZedaDurerurod* old = AddBehaviour(go, c.klass);
        // Uses up the old behaviour's Start. A "Start" recorded further down can then only come
        // from the replacement.
        Pass();
        // Taken while the old behaviour is alive and enabled. The replacement has the same class,
        // so the object's mask has to come back to this value.
        const int expectedMask = old->CalculateSupportedMessages();
        const int componentsBefore = go->GetComponentCount();
        if (!c.enabledBefore)
            old->SetEnabled(false);
        c.destroy(old);
        // The count drops as soon as the destroy call returns, not at the end of the frame.
        EXPECT_EQ(componentsBefore - 1, go->GetComponentCount());
        Component* added = AddComponent(*go, ClassID(ZedaDurerurod), c.klass);
        ASSERT_NE(nullptr, added);
        ASSERT_EQ(componentsBefore, go->GetComponentCount());
        // The new component takes the last place in the list, which is free again after the
        // removal.
        EXPECT_EQ(added, go->GetComponentPtrAtIndex(componentsBefore - 1));
        EXPECT_EQ(expectedMask, go->GetSupportedMessagesRecalculate());
        // Checks the mask kept by the object as well as the one worked out anew from its
        // components just before.
        EXPECT_EQ(expectedMask, go->GetSupportedMessages());
        // Adding the component already ran Awake and OnEnable where the class has them; only
        // messages and the pass are compared.
        Events().clear();
        go->SendMessage(kLevelWasLoaded, 3, ClassID_int);
        go->SendMessage(kPlayerPause, 1, ClassID_bool);
        Pass();
        // Listener has no update methods, so the pass adds nothing to its two messages, and a
        // leftover entry of the old behaviour would show as a repeated event. Life has no handler
        // for either message, so only its start and updates appear.
        if (c.klass == reinterpret_cast<ScriptingClass*>(Listener::StaticClass()))
            EXPECT_EQ((Events_t{"LevelWasLoaded", "Pause(true)"}), Events());
        else
            EXPECT_EQ((Events_t{"Start", "FixedUpdate", "Update", "LateUpdate"}), Events());
        DestroyObjectHighLevel(go);
    }
}

TEST_F(ScriptBehaviourTest, AScriptObjectArgumentOfTheWrongClassIsRefused)
{
    GameObject* go = NewGameObject("Hit");
    AddBehaviour<Listener>(go);
    LogCapture reports;
    // A RenderTexture object is sent where the method declares a Collision. The class is compared
    // before the call, so the probe records nothing and the mismatch is logged.
    MessageData wrong;
    wrong.SetScriptingObjectData(
        reinterpret_cast<ScriptingObject*>(brask_object_new(KestoEngine::RenderTexture::StaticClass())));
    go->SendMessageAny(kControllerColliderHit, wrong);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(1, reports.Count("OnControllerColliderHit couldn't be called because the expected parameter Collision "
                               "doesn't match RenderTexture."))
        << reports.All();
    // Sending a fitting object afterwards shows that the refusal concerned that one message and
    // did not switch the method off.
    MessageData right;
    right.SetScriptingObjectData(
        reinterpret_cast<ScriptingObject*>(brask_object_new(KestoEngine::Collision::StaticClass())));
    go->SendMessageAny(kControllerColliderHit, right);
    EXPECT_EQ((Events_t{"Hit"}), Events());
}

TEST_F(ScriptBehaviourTest, AMessageMethodWithoutParameterIgnoresTheMessageData)
{
    GameObject* go = NewGameObject("Level");
    AddBehaviour<Listener>(go);
    // The integer 3 has no parameter to go to. The method is still called, and called once.
    go->SendMessage(kLevelWasLoaded, 3, ClassID_int);
    EXPECT_EQ((Events_t{"LevelWasLoaded"}), Events());
}

// The culling's per-frame message carries no data; a message method with a parameter sent without
// data reads null. Both hold for a behaviour added after still frames, disabled, enabled again and
// bound to a subclass, with the calls in the order of the components.
TEST_F(ScriptBehaviourTest, MessagesWithoutDataReachEveryReceiverAsBeforeThroughItsChanges)
{
    GameObject* go = NewGameObject("Watched");
    for (int i = 0; i < 3; ++i)
        Pass();
    ZedaDurerurod* first = AddBehaviour<Watcher>(go);
    ZedaDurerurod* second = AddBehaviour<Watcher>(go);
    MonoScript* subScript =
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(SubWatcher::StaticClass()));
    MonoScript* baseScript =
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Watcher::StaticClass()));
    MessageData hit;
    hit.SetScriptingObjectData(
        reinterpret_cast<ScriptingObject*>(brask_object_new(KestoEngine::Collision::StaticClass())));
    struct Step
    {
        const char* name;
        // A std::function rather than a plain function pointer, because the steps capture the two
        // behaviours and the scripts.
        std::function<void()> change;
        Events_t received; // after OnWillRenderObject, OnControllerColliderHit without data, then with one
    };
    // Each list is three sends in a row. With both watchers enabled that is 2 + 2 + 2 = 6 events.
    // With the first disabled, the culling message reaches one and the collider message still
    // reaches both, giving 1 + 2 + 2 = 5.
    const Step steps[] = {
        {"added after still frames", [] {}, {"WillRender", "WillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
        {"first disabled (the culling's message skips it)",
         [&] { first->SetEnabled(false); },
         {"WillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
        {"first enabled again",
         [&] { first->SetEnabled(true); },
         {"WillRender", "WillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
        {"first bound to the subclass",
         [&] { first->SetScript(PPtr<MonoScript>(subScript), nullptr); },
         {"SubWillRender", "WillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
        {"a frame later", [&] { Pass(); }, {"SubWillRender", "WillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
        {"second bound to the subclass, first back",
         [&] {
             second->SetScript(PPtr<MonoScript>(subScript), nullptr);
             first->SetScript(PPtr<MonoScript>(baseScript), nullptr);
         },
         {"WillRender", "SubWillRender", "Hit(null)", "Hit(null)", "Hit", "Hit"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The change is made before the list is cleared and the log capture starts, so only the
        // three sends are judged.
        step.change();
        Events().clear();
        LogCapture reports;
        MessageData none;
        go->SendMessageAny(kOnWillRenderObject, none);
        go->SendMessageAny(kControllerColliderHit, none);
        go->SendMessageAny(kControllerColliderHit, hit);
        EXPECT_EQ(step.received, Events());
        EXPECT_EQ(0u, reports.Size()) << reports.All();
    }
    // The game object goes first, so no behaviour is still bound to a script when that script is
    // destroyed.
    DestroyObjectHighLevel(go);
    DestroySingleObject(subScript);
    DestroySingleObject(baseScript);
}

// A sender that keeps the one answering component between sends (the culling's) reaches the
// same receivers, in the same order, as the plain send through every change of the object: a
// receiver added or destroyed, disabled, bound to another class, the message turned off for the
// class, and a receiver added by the receiver while it is told.
TEST_F(ScriptBehaviourTest, AKeptReceiverSendReachesWhatThePlainSendReaches)
{
    GameObject* go = NewGameObject("Kept");
    ZedaDurerurod* first = AddBehaviour<Watcher>(go);
    // Filled by the second step and destroyed by the third; later steps must not use it.
    ZedaDurerurod* second = nullptr;
    MonoScript* subScript =
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(SubWatcher::StaticClass()));
    MonoScript* baseScript =
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Watcher::StaticClass()));
    // This handler is not tied to one object, so the step that turns the message off is followed
    // by one that turns it on again. Without that, later tests would miss the message.
    MessageHandler& handler = GameObject::GetMessageHandler();
    // The action below runs for each watcher that is told. The flag limits it to a single
    // addition; otherwise the number of receivers would grow with every send.
    bool addedByReceiver = false;
    struct Step
    {
        const char* name;
        std::function<void()> change;
        // The first send after a change may have to find the receiver again, so its result is
        // listed apart from those that follow.
        Events_t firstSend, laterSends;
    };
    const Step steps[] = {
        {"one watcher", [] {}, {"WillRender"}, {"WillRender"}},
        {"a second added",
         [&] { second = AddBehaviour<Watcher>(go); },
         {"WillRender", "WillRender"},
         {"WillRender", "WillRender"}},
        {"the second destroyed", [&] { DestroyObjectHighLevel(second); }, {"WillRender"}, {"WillRender"}},
        {"first disabled", [&] { first->SetEnabled(false); }, {}, {}},
        {"first enabled again", [&] { first->SetEnabled(true); }, {"WillRender"}, {"WillRender"}},
        {"first bound to the subclass",
         [&] { first->SetScript(PPtr<MonoScript>(subScript), nullptr); },
         {"SubWillRender"},
         {"SubWillRender"}},
        {"the message off for scripts",
         [&] { handler.SetMessageEnabled(ClassID(ZedaDurerurod), kOnWillRenderObject.messageID, false); },
         {},
         {}},
        {"the message on again",
         [&] { handler.SetMessageEnabled(ClassID(ZedaDurerurod), kOnWillRenderObject.messageID, true); },
         {"SubWillRender"},
         {"SubWillRender"}},
        {"first back, adding a watcher while it is told",
         [&] {
             first->SetScript(PPtr<MonoScript>(baseScript), nullptr);
             WillRenderAction() = [&] {
                 if (!addedByReceiver)
                 {
                     addedByReceiver = true;
                     // The watcher is added in the middle of a delivery and still receives that
                     // same message, which is why the first send already expects two events.
                     AddBehaviour<Watcher>(go);
                 }
             };
         },
         {"WillRender", "WillRender"},
         {"WillRender", "WillRender"}},
    };
    // Lives across all steps, so whatever it remembers from one step is out of date in the next
    // and has to be noticed as such.
    KeptMessageReceiver kept;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        LogCapture reports;
        MessageData none;
        for (int send = 0; send < 3; ++send)
        {
            Events().clear();
            // Sends 0 and 1 go through the kept receiver, once right after the change and once
            // with it settled. Send 2 takes the plain route and serves as the reference for the
            // same state.
            if (send < 2)
                go->SendMessageAny(kOnWillRenderObject, none, kept);
            else
                go->SendMessageAny(kOnWillRenderObject, none);
            EXPECT_EQ(send == 0 ? step.firstSend : step.laterSends, Events()) << "send " << send;
        }
        EXPECT_EQ(0u, reports.Size()) << reports.All();
    }
    // The action captures locals of this test by reference, so it must not outlive the test, and
    // the fixture does not clear it.
    WillRenderAction() = nullptr;
    DestroyObjectHighLevel(go);
    DestroySingleObject(subScript);
    DestroySingleObject(baseScript);
}

TEST_F(ScriptBehaviourTest, SupportedMessagesFollowTheCollisionAndRenderingMethods)
{
    GameObject* go = NewGameObject("Mask");
    ZedaDurerurod* listener = AddBehaviour<Listener>(go);
    ZedaDurerurod* stay2D = AddBehaviour<Stay2D>(go);
    ZedaDurerurod* life = AddBehaviour<Life>(go);
    // The bits add up to 131. Listener's pause, level and controller-hit methods contribute none,
    // so a supported message is not the same as any message method the class has.
    EXPECT_EQ(1 | 2 | 128, listener->CalculateSupportedMessages()) << "stay, enter and OnAnimatorIK";
    EXPECT_EQ(256, stay2D->CalculateSupportedMessages());
    // Lifecycle and update methods are not part of the mask, so a class with all of them still
    // gives 0.
    EXPECT_EQ(0, life->CalculateSupportedMessages());
}

// ---------------------------------------------------------------------------------------------
// GUI, rendering and audio through the module services

namespace
{
// Counts what the behaviour asks of the GUI, rendering and audio modules. The list of bypass
// values keeps their order, because the order is what the audio test checks.
struct ServiceLog
{
    int guiScripts = 0;
    int renderObjects = 0;
    int filtersCreated = 0;
    std::vector<bool> bypass;
};
ServiceLog gServiceLog;
// Only the addresses of these two are used, as non-null handles. The callbacks below never read
// through them.
int gFilter;
int gDSP;

ZedaDurerurodServices MakeServices()
{
    // Starts the counts afresh for each test, since the log is global so that the captureless
    // callbacks can reach it.
    gServiceLog = ServiceLog();
    // Entries not set below stay null because the table is value-initialised.
    ZedaDurerurodServices services = {};
    services.addGUIScript = [](BehaviourListNode&) { gServiceLog.guiScripts++; };
    services.addOnRenderObject = [](BehaviourListNode&) { gServiceLog.renderObjects++; };
    services.createAudioCustomFilter = [](ZedaDurerurod&) {
        gServiceLog.filtersCreated++;
        return reinterpret_cast<AudioCustomFilter*>(&gFilter);
    };
    services.getOrCreateDSPFromCustomFilter = [](AudioCustomFilter*) { return reinterpret_cast<AudioDSP*>(&gDSP); };
    services.getDSPFromCustomFilter = [](AudioCustomFilter*) { return reinterpret_cast<AudioDSP*>(&gDSP); };
    services.setBypassOnDSP = [](AudioDSP*, bool bypass) { gServiceLog.bypass.push_back(bypass); };
    return services;
}
} // namespace

TEST_F(ScriptBehaviourTest, GUIAndRenderCallbacksRunStartFirst)
{
    const ZedaDurerurodServices services = MakeServices();
    SetZedaDurerurodServices(&services);
    GameObject* go = NewGameObject("Drawer");
    ZedaDurerurod* behaviour = AddBehaviour<Drawer>(go);
    // The behaviour joins the GUI and render lists while it is being added, before Start or any
    // pass.
    EXPECT_EQ(1, gServiceLog.guiScripts);
    EXPECT_EQ(1, gServiceLog.renderObjects);
    // No pass has run, so Start is still outstanding and the GUI call has to run it first. The
    // render call afterwards finds it done and does not repeat it.
    EXPECT_FALSE(behaviour->DoGUI(kGUILayoutOn, 7));
    behaviour->InvokeOnRenderObject();
    EXPECT_EQ((Events_t{"Drawer.Start", "BeginGUI(7,id,1)", "OnGUI", "EndGUI(1)", "OnRenderObject"}), Events());
}

TEST_F(ScriptBehaviourTest, AnOnGUIExceptionIsReportedOnceUnlessTheGUILibraryTakesIt)
{
    GameObject* go = NewGameObject("Broken GUI");
    ZedaDurerurod* behaviour = AddBehaviour<Drawer>(go);
    GUIRaise() = "InvalidOperationException";
    // Runs Start ahead of the loop, so both rounds record the GUI calls alone.
    behaviour->CallDelayedStartIfNeeded();
    for (bool accepted : {false, true})
    {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        KestoEngine::AcceptGUIException() = accepted;
        Events().clear();
        LogCapture reports;
        EXPECT_FALSE(behaviour->DoGUI(kGUILayoutOn, 0));
        // After an exception the closing call is EndGUIFromException in place of EndGUI, so each
        // BeginGUI still has exactly one counterpart.
        EXPECT_EQ((Events_t{"BeginGUI(0,id,1)", "OnGUI", "EndGUIFromException"}), Events());
        // Refused means the behaviour logs the exception itself, once. Accepted means the GUI
        // library owns it, and logging it as well would report it twice.
        EXPECT_EQ(accepted ? 0 : 1, reports.Count("gui failed")) << reports.All();
    }
}

TEST_F(ScriptBehaviourTest, TheAudioFilterIsMadeWhenActiveAndBypassedWhileInactive)
{
    const ZedaDurerurodServices services = MakeServices();
    SetZedaDurerurodServices(&services);
    GameObject* sleeping = NewGameObject("Never active", false);
    ZedaDurerurod* idle = AddBehaviour<Drawer>(sleeping);
    // A filter is created only once the behaviour becomes active, so an object that never wakes
    // costs none.
    EXPECT_EQ(nullptr, idle->GetAudioCustomFilter());
    EXPECT_EQ(0, gServiceLog.filtersCreated);

    GameObject* go = NewGameObject("Speaker");
    ZedaDurerurod* behaviour = AddBehaviour<Drawer>(go);
    EXPECT_NE(nullptr, behaviour->GetAudioCustomFilter());
    behaviour->SetEnabled(false);
    EXPECT_NE(nullptr, behaviour->GetAudioCustomFilter()) << "a disabled behaviour keeps its filter";
    behaviour->SetEnabled(true);
    // Enabled twice but created once: the filter kept through the disabled time is used again.
    EXPECT_EQ(1, gServiceLog.filtersCreated);
    // The three values follow the three changes: false when the behaviour first becomes active,
    // true when it is disabled, false when it is enabled again.
    EXPECT_EQ((std::vector<bool>{false, true, false}), gServiceLog.bypass);
}

namespace
{
// Holds copies of the filters, so they can be inspected and called after the callback has
// returned.
std::vector<ImageFilter> gFiltersAdded;
int gFiltersRemoved = 0;
} // namespace

TEST_F(ScriptBehaviourTest, AnImageEffectJoinsTheCameraWithItsAttributeFlagsWhileEnabled)
{
    // Global state is cleared by the test itself, because the fixture does not know about it.
    gFiltersAdded.clear();
    gFiltersRemoved = 0;
    ZedaDurerurodServices services = {};
    services.addImageFilter = [](Component&, const ImageFilter& filter) { gFiltersAdded.push_back(filter); };
    services.removeImageFilter = [](Component&, Component*, ImageFilter::Function) { gFiltersRemoved++; };
    SetZedaDurerurodServices(&services);
    GameObject* go = NewGameObject("Camera");
    // A plain component of the camera class is enough, since the service callbacks stand in for
    // the camera's filter list. It is attached before the effect, because the effect joins when it
    // becomes enabled.
    Component* camera = static_cast<Component*>(Object::Produce(ClassID(Camera)));
    camera->Reset();
    GameObject::AddComponentInternal(*go, *camera);
    ZedaDurerurod* behaviour = AddBehaviour<Effect>(go);

    ASSERT_EQ(1u, gFiltersAdded.size());
    EXPECT_EQ(behaviour, gFiltersAdded[0].component);
    // The flag comes from the ImageEffectOpaque attribute registered on the effect's class. That
    // class carries no other attribute, so the second flag stays false.
    EXPECT_TRUE(gFiltersAdded[0].afterOpaque);
    EXPECT_FALSE(gFiltersAdded[0].transformsToLDR);
    // Calls the stored function the way a renderer would. Null textures are fine here because the
    // probe does not use its arguments.
    gFiltersAdded[0].function(behaviour, nullptr, nullptr);
    EXPECT_EQ((Events_t{"OnRenderImage"}), Events());
    behaviour->SetEnabled(false);
    EXPECT_EQ(1, gFiltersRemoved);

    GameObject* noCamera = NewGameObject("No camera");
    AddBehaviour<Effect>(noCamera);
    // The count is still the one from the first object; an enabled effect without a camera beside
    // it asks for nothing.
    EXPECT_EQ(1u, gFiltersAdded.size()) << "without a camera no filter is added";
}
