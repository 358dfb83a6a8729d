/*
 * Registers the engine's classes and the recorder's message handlers once per test program, then
 * gives each physics test a fresh scene, clock and pair of managers. A test moves the virtual
 * clock through Frame, which runs one pass of the player loop. Messages sent on the way reach the
 * record functions, which append to two process-wide logs that the test reads afterwards. SetUp
 * empties those logs and TearDown destroys objects before the managers, so no test sees another's
 * state.
 */
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"

IMPLEMENT_CLASS(TransformWriteRecorder)

namespace
{
// The virtual time in seconds. Only SetUp and Frame change it, so the engine sees no time pass
// between frames.
double gNow = 10.0;
double VirtualNow()
{
    return gNow;
}

// Logs a name instead of a pointer, so an entry stays readable after its object is destroyed.
void RecordWrite(void* receiver, int, MessageData&)
{
    TransformWrites().push_back(static_cast<TransformWriteRecorder*>(receiver)->GetName());
}

// The message is a template argument because the handler signature carries no message identity;
// each instantiation thus knows which name to log.
template <const MessageIdentifier& kMessage> void RecordReport(void* receiver, int, MessageData& data)
{
    ReceivedReport report;
    report.object = static_cast<TransformWriteRecorder*>(receiver)->GetName();
    report.message = kMessage.messageName;
    // The parameter's type tells which field to fill, and the others keep their defaults. A type
    // not named here is read as a collider pointer, so a message with a new parameter type needs
    // its own branch first.
    if (data.type == ClassID_Collision)
    {
        const Collision& collision = *data.GetData<Collision*>();
        report.collision = ViewCollision(collision);
        for (const ContactPoint& contact : collision.contacts)
            report.contacts.push_back(ViewContact(collision, contact));
    }
    else if (data.type == ClassID_float)
        report.impulse = data.GetData<float>();
    else if (data.type == ClassID_MonoObject)
        report.scriptObject = data.scriptData;
    else
        report.collider = data.GetData<Collider*>();
    ReceivedReports().push_back(report);
    // The callback gets a reference into the log, which holds only until the log next grows or is
    // cleared.
    if (gOnReport != nullptr)
        gOnReport(ReceivedReports().back());
}

template <const MessageIdentifier& kMessage> void HandleReport()
{
    GameObject::RegisterMessageHandler(ClassID_TransformWriteRecorder, kMessage, &RecordReport<kMessage>,
                                       kMessage.parameterClassId);
}

// Keep the order when extending this: a new class is registered before InitializeAllClasses, and a
// new handler before InitializeMessageHandlers.
class PhysicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        RegisterClass_TransformWriteRecorder();
        RegisterTestRenderer();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        ManagerContextInitializeClasses();
        Object::CallInitializeClass();
        GameObject::RegisterMessageHandler(ClassID_TransformWriteRecorder, kTransformChanged, &RecordWrite,
                                           ClassID_int);
        HandleReport<kEnterTrigger>();
        HandleReport<kExitTrigger>();
        HandleReport<kStayTrigger>();
        HandleReport<kEnterContact>();
        HandleReport<kExitContact>();
        HandleReport<kStayContact>();
        HandleReport<kJointBreak>();
        HandleReport<kControllerColliderHit>();
        GameObject::InitializeMessageHandlers();
    }
};
// The initializer runs before main, so the environment is in place when the tests start.
// GoogleTest takes ownership of the object and deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment());

} // namespace

std::vector<std::string>& TransformWrites()
{
    // A function-local static is built on first use, so it does not depend on the initialization
    // order of other files.
    static std::vector<std::string> writes;
    return writes;
}

std::vector<ReceivedReport>& ReceivedReports()
{
    static std::vector<ReceivedReport> reports;
    return reports;
}

void PhysicsTest::SetUp()
{
    physicskit::ResetForTests();
    // A fresh main scene: earlier tests may have left it without its extra materials.
    PhysicsManager::RecreateScene();
    TransformWrites().clear();
    ReceivedReports().clear();
    gOnReport = nullptr;
    gNow = 10.0;
    // The time source and gNow are set before the time manager is made and reset, so its first
    // reading is already 10.0.
    SetTimeSinceStartupSource(&VirtualNow);
    ResetPlayerLoopState();
    gPlayerLoopServices = PlayerLoopServices();
    // The services were just replaced by defaults; this hook makes fixed behaviour updates run
    // inside the player loop.
    gPlayerLoopServices.fixedBehaviourUpdate = [] { GetFixedBehaviourManager().Update(); };
    m_Time = Produce<TimeManager>();
    m_Time->SetFixedDeltaTime(kFixedStep);
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    m_Time->ResetTime();
    m_Manager = Produce<PhysicsManager>();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, m_Manager);
    m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void PhysicsTest::TearDown()
{
    // Game objects and their components go first, while both managers are still in their slots.
    // The managers are destroyed only after the slots are cleared, so no slot points to a dead
    // manager.
    DestroyAllGameObjectsAndComponents();
    // The materials are collected before any is destroyed, so the search does not run over a
    // changing set of objects.
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ClassID(PhysicMaterial), &materials);
    for (Object* material : materials)
        DestroySingleObject(material);
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(m_Manager);
    DestroySingleObject(m_Time);
    gPlayerLoopServices = PlayerLoopServices();
    SetTimeSinceStartupSource(nullptr);
    ResetPlayerLoopState();
    physicskit::ResetForTests();
}

void PhysicsTest::Frame(double seconds)
{
    // Time moves before the pass, so the pass sees it: from 10.0, Frame(0.02) runs at 10.02.
    gNow += seconds;
    PlayerLoop(true, false, nullptr);
}

void PhysicsTest::StartClock()
{
    Frame(0.0);
    Frame(kFixedStep);
}

Rigidbody* PhysicsTest::AttachLoadedBody(GameObject& go)
{
    // Bypasses AddComponent and its awake, so the body is first awakened by the object's
    // activation.
    Rigidbody* body = Produce<Rigidbody>();
    go.AddComponentInternal(body);
    return body;
}

GameObject* PhysicsTest::NewObject(const char* name, const Vector3f& position, GameObject* parent)
{
    GameObject* go = NewGameObjectWithTransform(name, true, parent);
    go->GetTransformPtr()->SetPosition(position);
    return go;
}

Rigidbody* PhysicsTest::AddBody(GameObject& go, int interpolation)
{
    Rigidbody* body = static_cast<Rigidbody*>(AddComponent(go, ClassID(Rigidbody)));
    body->SetInterpolation(interpolation);
    return body;
}

TransformWriteRecorder* PhysicsTest::AddRecorder(GameObject& go)
{
    return static_cast<TransformWriteRecorder*>(AddComponent(go, ClassID_TransformWriteRecorder));
}
