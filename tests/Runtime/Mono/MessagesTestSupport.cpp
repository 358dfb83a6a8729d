/*
 * Keeps one process-wide list of strings that the probe scripts append to when they are called,
 * and builds the world those scripts run in. A global gtest environment sets up the script
 * classes, the script manager and the delayed-call manager once, before the first test. The
 * fixture then resets the event list and the clock for each test and destroys the objects the test
 * left. The delayed-call manager reads time and frame from two file-level variables, so its clock
 * moves only when the fixture writes them.
 */
#include "tests/Runtime/Mono/MessagesTestSupport.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Runtime/Mono/ScriptTestWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace KestoEngine
{
void Transform::Register(brask::ClassBuilder<Transform>& c)
{
    c.Name("KestoEngine", "Transform", brask::kEngineImage);
}
void Camera::Register(brask::ClassBuilder<Camera>& c)
{
    c.Name("KestoEngine", "Camera", brask::kEngineImage);
}
} // namespace KestoEngine

namespace MessageProbes
{
std::vector<std::string>& Events()
{
    // Built on the first call; probes and tests get the same vector by reference, so clearing it
    // in one place clears it for both.
    static std::vector<std::string> events;
    return events;
}

namespace
{
// The name of the game object of the behaviour whose script instance this is.
std::string OwnerName(brask::Object* self)
{
    ::Object* behaviour = Scripting::GetCachedPtrFromScriptingWrapper(self);
    // A wrapper without a native object still yields an entry, for example "Ping:?", rather than a
    // null dereference.
    return behaviour != nullptr ? behaviour->GetName() : "?";
}
void Record(brask::Object* self, const std::string& what)
{
    Events().push_back(what + ":" + OwnerName(self));
}
} // namespace

void ProbeBase::Step()
{
    Record(this, "Step");
}
void Probe::OnMsg(brask::String* text)
{
    Record(this, "OnMsg");
    // Record has just pushed this call's entry, so back() is the one to extend. Text "hi" on
    // object "A" gives "OnMsg:A:hi", a null string "OnMsg:A:<null>".
    Events().back() += ":" + (text == nullptr ? std::string("<null>") : ICallString(text).AsUTF8());
}
void Probe::Ping()
{
    Record(this, "Ping");
}
void Probe::Count()
{
    Record(this, "Count");
}
void Probe::Step(int32_t)
{
    // The label differs from the base's "Step", so the list shows which of the two overloads ran.
    Record(this, "Step(int)");
}
void Probe::TakesTwo(int32_t, int32_t)
{
    Record(this, "TakesTwo");
}
void Probe::Fail()
{
    // Recorded before the exception is raised, so the list shows that the call arrived even though
    // it fails.
    Record(this, "Fail");
    brask::RaiseByName("System", "Exception", "Boom");
}
void Probe::KillGameObject()
{
    // Must come before the destruction, because the entry takes its name from the behaviour that
    // is about to go.
    Record(this, "KillGameObject");
    ::Object* behaviour = Scripting::GetCachedPtrFromScriptingWrapper(this);
    DestroyObjectHighLevel(static_cast<::Component*>(behaviour)->GetGameObjectPtr());
}
void Probe::SendAgain()
{
    // Recorded before the send, so this entry precedes the "Ping:Second" entry that the message
    // leads to.
    Record(this, "SendAgain");
    KestoSendMessage("Second", "Ping", "");
}

void Probe::DeliverAgain()
{
    // Entries made by the nested pass follow this one, which makes the nesting visible in the
    // list.
    Record(this, "DeliverAgain");
    ProcessKestoSendMessages();
}

void ProbeBase::Register(brask::ClassBuilder<ProbeBase>& c)
{
    c.Name("Game", "ProbeBase").Method("Step", &ProbeBase::Step);
}
void Probe::Register(brask::ClassBuilder<Probe>& c)
{
    // &Probe::Step needs no cast: the overload declared in Probe hides the base's, so the name
    // means the int32_t one alone.
    c.Name("Game", "Probe")
        .Method("OnMsg", &Probe::OnMsg)
        .Method("Ping", &Probe::Ping)
        .Method("Count", &Probe::Count)
        .Method("Step", &Probe::Step)
        .Method("TakesTwo", &Probe::TakesTwo)
        .Method("Fail", &Probe::Fail)
        .Method("KillGameObject", &Probe::KillGameObject)
        .Method("SendAgain", &Probe::SendAgain)
        .Method("DeliverAgain", &Probe::DeliverAgain);
}
void DerivedProbe::Register(brask::ClassBuilder<DerivedProbe>& c)
{
    c.Name("Game", "DerivedProbe");
}
void Silent::Register(brask::ClassBuilder<Silent>& c)
{
    c.Name("Game", "Silent");
}
void Settings::Register(brask::ClassBuilder<Settings>& c)
{
    c.Name("Game", "Settings");
}
void Plain::Register(brask::ClassBuilder<Plain>& c)
{
    c.Name("", "Plain");
}
} // namespace MessageProbes

namespace
{
double gClockTime = 0.0;
int gClockFrame = 0;
// The lambdas capture nothing, so they convert to plain function pointers and read the globals
// anew at each call. Static storage keeps the address passed to StartDelayedCallManager valid
// until the process ends.
const DelayedCallTimeSource kTestClock = {[](void*) { return gClockTime; }, [](void*) { return gClockFrame; }, nullptr};

void DestroyWhenDue(Object* object)
{
    DestroyObjectHighLevel(object);
}

// Process-wide set-up, once: classes, script classes, the script manager, the delayed-call
// manager on the test clock, and the script bindings' destroy and find operations.
class MessagesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartScriptBehaviourTestWorld();
        using namespace MessageProbes;
        KestoEngine::Transform::StaticClass();
        KestoEngine::Camera::StaticClass();
        Probe::StaticClass();
        DerivedProbe::StaticClass();
        Silent::StaticClass();
        Settings::StaticClass();
        Plain::StaticClass();
        MakeScriptManager();

        KestoEngine::RegisterCoreScriptingClasses();
        Scripting::RegisterScriptClassForClassID(ClassID(Component), KestoEngine::Component::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(Behaviour), KestoEngine::Behaviour::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(Transform), KestoEngine::Transform::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(Camera), KestoEngine::Camera::StaticClass());
        Scripting::RegisterScriptClassForClassID(ClassID(ZedaDurerurod), KestoEngine::ZedaDurerurod::StaticClass());

        StartDelayedCallManager(&kTestClock);
        SetDelayedDestroyFunction(&DestroyWhenDue);
        Scripting::InstallScriptMessagesIntoBindings();
    }
};
// Runs during static initialisation, so the environment is known before the tests start. gtest
// takes ownership of the pointer; it must not be deleted here.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MessagesEnvironment());
} // namespace

ScriptingObject* TypeOf(ScriptingClass* klass)
{
    return scripting_class_get_object(klass);
}

void MessagesTest::SetUp()
{
    MessageProbes::Events().clear();
    // gtest makes a new fixture object for each test, so the clock starts again at second 1.0 and
    // frame 1 whatever the previous test did.
    gClockTime = m_Time;
    gClockFrame = m_Frame;
}

void MessagesTest::TearDown()
{
    // Pending calls go before the objects they may refer to.
    GetDelayedCallManager().ClearAll();
    DestroyAllGameObjectsAndComponents();
    MessageProbes::Events().clear();
}

GameObject* MessagesTest::NewGameObject(const char* name, bool active, GameObject* parent)
{
    return NewGameObjectWithTransform(name, active, parent);
}

ZedaDurerurod* MessagesTest::AddScript(GameObject* go, ScriptingClass* klass, bool enabled)
{
    return AddScriptBehaviour(go, klass, enabled, go->IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
}

Component* MessagesTest::AddComponentOfClass(GameObject* go, int classID)
{
    // The cast is unchecked, so classID must name a class derived from Component.
    Component* component = static_cast<Component*>(Object::Produce(classID));
    component->Reset();
    go->AddComponentInternal(component);
    return component;
}

void MessagesTest::RunDelayedCalls(int mask, float advanceSeconds)
{
    m_Time += advanceSeconds;
    // The frame advances even when no time passes. The first call with 0.5 seconds moves the clock
    // from 1.0 to 1.5 and the frame from 1 to 2; both globals must be written before Update reads
    // them.
    ++m_Frame;
    gClockTime = m_Time;
    gClockFrame = m_Frame;
    GetDelayedCallManager().Update(mask);
}
