/*
 * Starts the engine's classes once for the test program and gives each test its own time manager,
 * 2D settings and world. Time is virtual: it advances when a test calls Frame, directly or through
 * StartClock and Steps, and each such call runs one pass of the player loop. Messages raised for a
 * recorder go through Record into one shared list, which TakeMessages turns into strings and
 * empties. The clock, the list and the callback are globals, so SetUp resets them before anything
 * else is built.
 */
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "tests/Support/TestGameObjects.h"

IMPLEMENT_CLASS(MessageRecorder2D)

namespace
{
double gNow = 10.0;
double VirtualNow()
{
    return gNow;
}

// The message is a template argument, so each instantiation is a plain function that already knows
// which message it logs.
template <const MessageIdentifier& kMessage> void Record(void* receiver, int, MessageData& data)
{
    Received2D received;
    received.object = static_cast<MessageRecorder2D*>(receiver)->GetName();
    received.message = kMessage.messageName;
    // The class ID in the data decides how its pointer may be read; taking a collider for a
    // collision would misread memory.
    if (data.type == ClassID_Collision2D)
        received.collision = ViewCollision2D(*data.GetData<Collision2D*>());
    else
        received.collider = data.GetData<Collider2D*>();
    ReceivedMessages().push_back(received);
    // The message is in the list before the callback runs. The reference points into that vector,
    // so it is good only until the list grows or is cleared.
    if (gOnMessage2D != nullptr)
        gOnMessage2D(ReceivedMessages().back());
}

template <const MessageIdentifier& kMessage> void Handle()
{
    GameObject::RegisterMessageHandler(ClassID_MessageRecorder2D, kMessage, &Record<kMessage>,
                                       kMessage.parameterClassId);
}

class Physics2DEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        // The recorder's class joins the engine's before InitializeAllClasses, and the six
        // handlers are registered before InitializeMessageHandlers, so both are present when those
        // calls run.
        RegisterClass_MessageRecorder2D();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        ManagerContextInitializeClasses();
        Object::CallInitializeClass();
        Handle<kCollisionEnter2D>();
        Handle<kCollisionStay2D>();
        Handle<kCollisionExit2D>();
        Handle<kTriggerEnter2D>();
        Handle<kTriggerStay2D>();
        Handle<kTriggerExit2D>();
        GameObject::InitializeMessageHandlers();
    }
};
// The initializer registers the environment before main runs. googletest owns the object and calls
// its SetUp ahead of the first test.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Physics2DEnvironment());

template <class T> T* Produce()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID));
    object->Reset();
    return object;
}
} // namespace

std::vector<Received2D>& ReceivedMessages()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static std::vector<Received2D> messages;
    return messages;
}

void Physics2DTest::SetUp()
{
    ReceivedMessages().clear();
    gOnMessage2D = nullptr;
    gNow = 10.0;
    // The virtual source goes in before the time manager is made and reset, so that ResetTime
    // starts from 10 and not from real time.
    SetTimeSinceStartupSource(&VirtualNow);
    ResetPlayerLoopState();
    gPlayerLoopServices = PlayerLoopServices();
    m_Time = Produce<TimeManager>();
    m_Time->SetFixedDeltaTime(kFixedStep);
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    m_Time->ResetTime();
    m_Settings = Produce<Physics2DSettings>();
    // The settings are in their slot before the world is recreated and awake only once it exists.
    SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, m_Settings);
    // A fresh world: the last test left nothing but the ground body.
    RecreatePhysicsWorld2D();
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void Physics2DTest::TearDown()
{
    // Objects go first, while the settings and the time manager are still in their slots for
    // components that are being destroyed.
    DestroyAllGameObjectsAndComponents();
    std::vector<Object*> materials;
    // The materials are gathered in a list first, so destroying them does not disturb the search.
    Object::FindObjectsOfType(ClassID(PhysicsMaterial2D), &materials);
    for (Object* material : materials)
        DestroySingleObject(material);
    // The slots are emptied before the managers are destroyed, so the context holds no dangling
    // pointer in between.
    SetManagerPtrInContext(ManagerContext::kPhysics2DSettings, nullptr);
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(m_Settings);
    DestroySingleObject(m_Time);
    // The stock tuning values again for the next test.
    Physics2DSettings* defaults = Produce<Physics2DSettings>();
    DestroySingleObject(defaults);
    gPlayerLoopServices = PlayerLoopServices();
    SetTimeSinceStartupSource(nullptr);
    ResetPlayerLoopState();
    gOnMessage2D = nullptr;
}

void Physics2DTest::Frame(double seconds)
{
    // The clock moves before the loop runs, so this pass already sees the new time.
    gNow += seconds;
    PlayerLoop(true, false, nullptr);
}

void Physics2DTest::StartClock()
{
    m_Time->ResetTime();
    // This pass counts as a step: StartClock followed by Steps(10) makes eleven fixed steps.
    Frame(0.0);
}

void Physics2DTest::Steps(int steps)
{
    for (int i = 0; i < steps; ++i)
        Frame(kFixedStep);
}

GameObject* Physics2DTest::NewObject(const char* name, const Vector3f& position, GameObject* parent)
{
    GameObject* go = NewGameObjectWithTransform(name, true, parent);
    go->GetTransformPtr()->SetPosition(position);
    return go;
}

Rigidbody2D* Physics2DTest::AddBody(GameObject& go)
{
    return static_cast<Rigidbody2D*>(AddComponent(go, ClassID(Rigidbody2D)));
}

BoxCollider2D* Physics2DTest::AddBox(GameObject& go, const Vector2f& size, const Vector2f& center)
{
    auto* box = static_cast<BoxCollider2D*>(AddComponent(go, ClassID(BoxCollider2D)));
    box->SetSize(size);
    box->SetCenter(center);
    // Rebuilds the fixture after size and centre are set, so the shape carries both.
    box->RecreateCollider(false, nullptr);
    return box;
}

CircleCollider2D* Physics2DTest::AddCircle(GameObject& go, float radius, const Vector2f& center)
{
    auto* circle = static_cast<CircleCollider2D*>(AddComponent(go, ClassID(CircleCollider2D)));
    circle->SetRadius(radius);
    circle->SetCenter(center);
    circle->RecreateCollider(false, nullptr);
    return circle;
}

EdgeCollider2D* Physics2DTest::AddEdge(GameObject& go, const std::vector<Vector2f>& points)
{
    auto* edge = static_cast<EdgeCollider2D*>(AddComponent(go, ClassID(EdgeCollider2D)));
    edge->SetPoints(points.data(), points.size());
    return edge;
}

MessageRecorder2D* Physics2DTest::AddRecorder(GameObject& go)
{
    return static_cast<MessageRecorder2D*>(AddComponent(go, ClassID_MessageRecorder2D));
}

std::vector<std::string> Physics2DTest::TakeMessages()
{
    std::vector<std::string> out;
    // Entries keep their order of arrival and read like "ball:OnCollisionEnter2D".
    for (const Received2D& m : ReceivedMessages())
        out.push_back(m.object + ":" + m.message);
    ReceivedMessages().clear();
    return out;
}

std::vector<Vector2f> Physics2DTest::WorldVertices(const Collider2D& collider, size_t fixture)
{
    std::vector<Vector2f> out;
    // An index past the last fixture throws. The cast below is unchecked, so the collider must be
    // one whose fixtures are polygons.
    const b2Fixture* f = collider.GetFixtures().at(fixture);
    const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
    for (int i = 0; i < polygon->m_count; ++i)
    {
        // Applies the body's rotation and then its position to the vertex.
        const b2Vec2 p = b2Mul(f->GetBody()->GetTransform(), polygon->m_vertices[i]);
        out.emplace_back(p.x, p.y);
    }
    return out;
}
