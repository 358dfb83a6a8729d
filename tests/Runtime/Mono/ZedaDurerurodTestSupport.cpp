/*
 * Test doubles and fixture plumbing for the script behaviour tests. Probe script classes append
 * short strings to one shared event list, and settable slots let a test inject an action or an
 * exception into a probe while the engine is calling it. A global test environment sets up the
 * script world, the probe classes and the delayed-call manager on a hand-driven clock before the
 * first test runs. The fixture clears the event list and several slots before each test and
 * destroys leftover game objects after it. Neither the render action nor the relay's throw flag is
 * cleared there, so a test that sets one has to put it back itself.
 */
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Runtime/Mono/ScriptTestWorld.h"
#include "tests/Support/TestGameObjects.h"

namespace KestoEngine
{
void ImageEffectOpaque::Register(brask::ClassBuilder<ImageEffectOpaque>& c)
{
    c.Name("KestoEngine", "ImageEffectOpaque", brask::kEngineImage);
}

// The flag lives in a function-local static and is handed out by reference, so tests switch it by
// plain assignment. The fixture's SetUp turns it off again before each test.
bool& AcceptGUIException()
{
    static bool accept = false;
    return accept;
}
void GUIUtility::BeginGUI(int32_t skin, int32_t instanceID, int32_t layoutType)
{
    // The instance id differs from run to run, so only whether it is zero is recorded. A call with
    // skin 7, a nonzero id and layout type 1 becomes "BeginGUI(7,id,1)", which tests can compare
    // literally.
    BehaviourProbes::Events().push_back("BeginGUI(" + std::to_string(skin) + "," + (instanceID != 0 ? "id" : "0") +
                                        "," + std::to_string(layoutType) + ")");
}
void GUIUtility::EndGUI(int32_t layoutType)
{
    BehaviourProbes::Events().push_back("EndGUI(" + std::to_string(layoutType) + ")");
}
bool GUIUtility::EndGUIFromException(brask::Object*)
{
    BehaviourProbes::Events().push_back("EndGUIFromException");
    // The result tells the caller whether the GUI side took the exception; the exception tests
    // expect a log report only when this is false.
    return AcceptGUIException();
}
void GUIUtility::Register(brask::ClassBuilder<GUIUtility>& c)
{
    c.Name("KestoEngine", "GUIUtility", brask::kEngineImage)
        .Method("BeginGUI", &GUIUtility::BeginGUI)
        .Method("EndGUI", &GUIUtility::EndGUI)
        .Method("EndGUIFromException", &GUIUtility::EndGUIFromException);
}
} // namespace KestoEngine

namespace BehaviourProbes
{
std::function<void()>& WillRenderAction()
{
    static std::function<void()> action;
    return action;
}

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

std::function<void(brask::Object*)>& AwakeAction()
{
    static std::function<void(brask::Object*)> action;
    return action;
}

std::string& GUIRaise()
{
    static std::string name;
    return name;
}
std::function<void(::ZedaDurerurod&)>& GUIAction()
{
    static std::function<void(::ZedaDurerurod&)> action;
    return action;
}

namespace
{
void Record(const std::string& what)
{
    Events().push_back(what);
}

// Takes the pending action out of the shared slot and runs it at most once.
void RunAwakeAction(brask::Object* self)
{
    std::function<void(brask::Object*)> action;
    // Swapping empties the slot before the call and keeps the function alive in the local. The
    // action may destroy the behaviour or raise, and in both cases a later Awake finds no action
    // left.
    action.swap(AwakeAction());
    if (action)
        action(self);
}
} // namespace

void Life::Awake()
{
    // Recorded before the action runs, so the event is in the list even when the action raises and
    // Awake never returns normally.
    Record("Awake");
    RunAwakeAction(this);
}
void Life::OnEnable()
{
    Record("OnEnable");
}
void Life::Start()
{
    Record("Start");
}
void Life::Update()
{
    Record("Update");
}
void Life::LateUpdate()
{
    Record("LateUpdate");
}
void Life::FixedUpdate()
{
    Record("FixedUpdate");
}
void Life::OnDisable()
{
    Record("OnDisable");
}
void Life::OnDestroy()
{
    Record("OnDestroy");
}
void Life::Register(brask::ClassBuilder<Life>& c)
{
    c.Name("Game", "Life")
        .Method("Awake", &Life::Awake)
        .Method("OnEnable", &Life::OnEnable)
        .Method("Start", &Life::Start)
        .Method("Update", &Life::Update)
        .Method("LateUpdate", &Life::LateUpdate)
        .Method("FixedUpdate", &Life::FixedUpdate)
        .Method("OnDisable", &Life::OnDisable)
        .Method("OnDestroy", &Life::OnDestroy);
}

bool& RelayThrows()
{
    static bool throws = false;
    return throws;
}
void Relay::Update()
{
    // The event comes before the raise, so a pass whose Update fails still shows that the method
    // was called.
    Record("Relay.Update");
    if (RelayThrows())
        brask::RaiseByName("System", "Exception", "relay update went wrong");
}
void Relay::LateUpdate()
{
    Record("Relay.LateUpdate");
}
void Relay::Register(brask::ClassBuilder<Relay>& c)
{
    c.Name("Game", "Relay").Method("Update", &Relay::Update).Method("LateUpdate", &Relay::LateUpdate);
}

void Lazy::Awake()
{
    Record("Lazy.Awake");
}
void Lazy::Start()
{
    Record("Lazy.Start");
}
void Lazy::Register(brask::ClassBuilder<Lazy>& c)
{
    c.Name("Game", "Lazy").Method("Awake", &Lazy::Awake).Method("Start", &Lazy::Start);
}

brask::Enumerator Runner::Start()
{
    Record("Start");
    // The body up to here runs when the coroutine is started. The second event appears only once
    // the delayed-call manager resumes it, so the two events mark the two steps separately.
    co_yield nullptr;
    Record("Start resumed");
}
void Runner::Update()
{
    Record("Update");
}
void Runner::Register(brask::ClassBuilder<Runner>& c)
{
    c.Name("Game", "Runner").Method("Start", &Runner::Start).Method("Update", &Runner::Update);
}

void Caller::Scale(float value)
{
    // std::to_string prints a float with six decimals, so 3 is recorded as "Scale(3.000000)".
    Record("Scale(" + std::to_string(value) + ")");
}
void Caller::Count(int32_t value)
{
    Record("Count(" + std::to_string(value) + ")");
}
void Caller::Two(int32_t, int32_t)
{
    Record("Two");
}
void Caller::Plain()
{
    Record("Plain");
}
void Caller::Register(brask::ClassBuilder<Caller>& c)
{
    c.Name("Game", "Caller")
        .Method("Scale", &Caller::Scale)
        .Method("Count", &Caller::Count)
        .Method("Two", &Caller::Two)
        .Method("Plain", &Caller::Plain);
}

void Listener::OnApplicationPause(bool paused)
{
    Record(paused ? "Pause(true)" : "Pause(false)");
}
void Listener::OnAnimatorIK(int32_t layer)
{
    Record("IK(" + std::to_string(layer) + ")");
}
void Listener::OnControllerColliderHit(KestoEngine::Collision*)
{
    // The argument is not looked at, so this probe cannot tell a null collision from a real one;
    // Watcher records the two differently.
    Record("Hit");
}
void Listener::OnLevelWasLoaded()
{
    Record("LevelWasLoaded");
}
void Listener::OnCollisionEnter()
{
    Record("CollisionEnter");
}
void Listener::OnCollisionStay()
{
    Record("CollisionStay");
}
void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    c.Name("Game", "Listener")
        .Method("OnApplicationPause", &Listener::OnApplicationPause)
        .Method("OnAnimatorIK", &Listener::OnAnimatorIK)
        .Method("OnControllerColliderHit", &Listener::OnControllerColliderHit)
        .Method("OnLevelWasLoaded", &Listener::OnLevelWasLoaded)
        .Method("OnCollisionEnter", &Listener::OnCollisionEnter)
        .Method("OnCollisionStay", &Listener::OnCollisionStay);
}

void Watcher::OnWillRenderObject()
{
    Record("WillRender");
    // The slot is tested first because calling an empty std::function throws. Unlike the Awake
    // action it is not emptied, so it runs on every delivery until a test replaces it.
    if (WillRenderAction())
        WillRenderAction()();
}
void Watcher::OnControllerColliderHit(KestoEngine::Collision* hit)
{
    // A null argument gets its own event, which lets tests tell a message sent without data from
    // one that carried a collision.
    Record(hit != nullptr ? "Hit" : "Hit(null)");
}
void Watcher::Register(brask::ClassBuilder<Watcher>& c)
{
    c.Name("Game", "Watcher")
        .Method("OnWillRenderObject", &Watcher::OnWillRenderObject)
        .Method("OnControllerColliderHit", &Watcher::OnControllerColliderHit);
}
void SubWatcher::OnWillRenderObject()
{
    Record("SubWillRender");
}
void SubWatcher::Register(brask::ClassBuilder<SubWatcher>& c)
{
    c.Name("Game", "SubWatcher").Method("OnWillRenderObject", &SubWatcher::OnWillRenderObject);
}

void Stay2D::Register(brask::ClassBuilder<Stay2D>& c)
{
    // The registered method has an empty body and records nothing. The class serves tests of which
    // messages a script supports, not of which calls arrive.
    c.Name("Game", "Stay2D").Method("OnCollisionStay2D", &Stay2D::OnCollisionStay2D);
}

void Drawer::Start()
{
    Record("Drawer.Start");
}
void Drawer::OnGUI()
{
    Record("OnGUI");
    // The action wants the native component, while this method runs on the script object. The
    // instance id is the link from one to the other.
    if (GUIAction())
        GUIAction()(*static_cast<::ZedaDurerurod*>(::Object::IDToPointer(GetInstanceID())));
    // Checked after the action, so a test can have both: the action runs first and the exception
    // then leaves OnGUI.
    if (!GUIRaise().empty())
        brask::RaiseByName("System", GUIRaise().c_str(), "gui failed");
}
void Drawer::OnRenderObject()
{
    Record("OnRenderObject");
}
void Drawer::OnAudioFilterRead(brask::Array<float>*, int32_t)
{
    Record("OnAudioFilterRead");
}
void Drawer::Register(brask::ClassBuilder<Drawer>& c)
{
    c.Name("Game", "Drawer")
        .Method("Start", &Drawer::Start)
        .Method("OnGUI", &Drawer::OnGUI)
        .Method("OnRenderObject", &Drawer::OnRenderObject)
        .Method("OnAudioFilterRead", &Drawer::OnAudioFilterRead);
}
void NotAScript::Register(brask::ClassBuilder<NotAScript>& c)
{
    c.Name("Game", "NotAScript");
}

void Effect::OnRenderImage(KestoEngine::RenderTexture*, KestoEngine::RenderTexture*)
{
    Record("OnRenderImage");
}
void Effect::Register(brask::ClassBuilder<Effect>& c)
{
    c.Name("Game", "Effect")
        .Method("OnRenderImage", &Effect::OnRenderImage)
        .Attribute(KestoEngine::ImageEffectOpaque::StaticClass());
}
} // namespace BehaviourProbes

namespace
{
// Time and frame number move only when Pass is called. They are not reset between tests, so tests
// can rely on how far they advance but not on their absolute values.
double gClockTime = 0.0;
int gClockFrame = 0;
// The delayed-call manager is given the address of this table, so it has static storage. The
// callbacks ignore their argument and read the two globals above.
const DelayedCallTimeSource kTestClock = {[](void*) { return gClockTime; }, [](void*) { return gClockFrame; }, nullptr};

// Process-wide set-up, once: classes (with the behaviour's message handler), the script classes,
// the script manager, the delayed-call manager on the test clock and the handle operations.
class BehaviourEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartScriptBehaviourTestWorld();
        using namespace BehaviourProbes;
        Life::StaticClass();
        Lazy::StaticClass();
        Relay::StaticClass();
        Runner::StaticClass();
        Caller::StaticClass();
        Listener::StaticClass();
        Stay2D::StaticClass();
        Watcher::StaticClass();
        SubWatcher::StaticClass();
        Drawer::StaticClass();
        KestoEngine::ImageEffectOpaque::StaticClass();
        KestoEngine::GUIUtility::StaticClass();
        Effect::StaticClass();
        NotAScript::StaticClass();
        MakeScriptManager();
        KestoEngine::RegisterCoreScriptingClasses();
        Scripting::RegisterScriptClassForClassID(ClassID(Component), KestoEngine::Component::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(Behaviour), KestoEngine::Behaviour::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(ZedaDurerurod), KestoEngine::ZedaDurerurod::StaticClass());
        StartDelayedCallManager(&kTestClock);
    }
};
// Registration happens during static initialisation, before any test runs. The test framework
// takes ownership of the environment object, so nothing here deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BehaviourEnvironment());
} // namespace

// Clears state that outlives a single test, so that an action, exception name or delayed call left
// by one test does not reach the next.
void ScriptBehaviourTest::SetUp()
{
    Events().clear();
    BehaviourProbes::AwakeAction() = nullptr;
    BehaviourProbes::GUIRaise().clear();
    BehaviourProbes::GUIAction() = nullptr;
    KestoEngine::AcceptGUIException() = false;
    GetDelayedCallManager().ClearAll();
}

void ScriptBehaviourTest::TearDown()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (Object::IDToPointer(object->GetInstanceID()) != nullptr)
        {
            GameObject* go = static_cast<GameObject*>(object);
            // Only objects without a transform or without a parent are destroyed by this loop; an
            // object that has a parent is left to the destruction of its root.
            if (go->GetTransformPtr() == nullptr || go->GetTransformPtr()->GetParent() == nullptr)
                DestroyObjectHighLevel(go);
        }
    GetDelayedCallManager().ClearAll();
    SetZedaDurerurodServices(nullptr);
}

GameObject* ScriptBehaviourTest::NewGameObject(const char* name, bool active)
{
    return NewGameObjectWithTransform(name, active);
}

// Builds the component in loading order: attach, set the enabled state, bind the class, then
// awake. Tests that need to bind through a script asset repeat these steps by hand.
ZedaDurerurod* ScriptBehaviourTest::AddBehaviour(GameObject* go, ScriptingClass* klass, bool enabled)
{
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    GameObject::AddComponentInternal(*go, *behaviour); // attached as a loader attaches: no awake yet
    // Disabling comes before binding and awaking, so the script never sees a change of state. A
    // Life behaviour loaded disabled on an active object records "Awake" alone, with no "OnEnable"
    // or "OnDisable".
    if (!enabled)
        behaviour->SetEnabled(false);
    behaviour->SetClass(klass, nullptr);
    // Awake and OnEnable can run inside this call. If an Awake action destroys the behaviour here,
    // the returned pointer must not be used.
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    return behaviour;
}

void ScriptBehaviourTest::Pass(double seconds)
{
    // The clock moves before any call runs, so a coroutine that yielded null in the previous pass
    // sees a new frame number and can resume in this one.
    gClockTime += seconds;
    gClockFrame++;
    DelayedCallManager& calls = GetDelayedCallManager();
    // A delayed Start that is due runs here, which puts it ahead of the first FixedUpdate in the
    // recorded order.
    calls.Update(DelayedCallMode::FrameStart);
    GetFixedBehaviourManager().Update();
    calls.Update(DelayedCallMode::FixedStep);
    GetBehaviourManager().Update();
    calls.Update(DelayedCallMode::AfterUpdate);
    GetLateBehaviourManager().Update();
    // The same mode runs a second time with unchanged time and frame, which picks up after-update
    // calls that became due during the late update.
    calls.Update(DelayedCallMode::AfterUpdate);
}
