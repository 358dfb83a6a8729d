// The legacy world collider against the physics kit's exact ray casts: the bounce and its
// placement, still particles, the kill speed, local space, no ray-cast service, and the collision
// messages reaching script behaviours on both sides, with handlers that destroy either object or
// empty the particle array in the middle of the loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace legacycollider
{
// What a catcher does besides recording the message.
enum class OnHit
{
    // The default, and the value SetUp returns to before each test.
    kRecord,
    kDestroyOwnObject,
    kDestroyOtherObject,
    kEmptyTheEmitter,
};
// A global because the script behaviour has no link to the fixture. Tests set it before the
// collisions, and the handler reads it at each message.
inline OnHit gOnHit = OnHit::kRecord;

// Records each message as "<own> hit by <other>", then acts as gOnHit says.
class LegacyCatcher : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LegacyCatcher, KestoEngine::ZedaDurerurod)
public:
    void OnParticleCollision(KestoEngine::GameObject* other)
    {
        ::Object* engine = other != nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(other) : nullptr;
        ::Object* self = Scripting::GetCachedPtrFromScriptingWrapper(this);
        // The behaviour is a component, so its game object is reached through the native pointer
        // behind the script wrapper. Both sides are checked for null before use.
        GameObject* own = self != nullptr ? &static_cast<::Component*>(self)->GetGameObject() : nullptr;
        // The names are recorded before any action below, because those actions may destroy the
        // very objects the names are read from.
        RecordedFrames::Record((own != nullptr ? own->GetName() : std::string("?")) + " hit by " +
                               (engine != nullptr ? engine->GetName() : "(null)"));
        // What a script's Object.DestroyImmediate does in the player.
        if (gOnHit == OnHit::kDestroyOwnObject && own != nullptr)
            DestroyObjectHighLevel(own);
        if (gOnHit == OnHit::kDestroyOtherObject && engine != nullptr)
            DestroyObjectHighLevel(engine);
        // The query finds an emitter on the emitter's own object. The floor has none, so its
        // handler only records.
        if (gOnHit == OnHit::kEmptyTheEmitter && own != nullptr)
            if (ParticleEmitter* emitter = own->QueryComponent<ParticleEmitter>())
                emitter->ClearParticles();
    }
};
void LegacyCatcher::Register(brask::ClassBuilder<LegacyCatcher>& c)
{
    // Binds the method under the name the collision message is sent by; the catcher hears nothing
    // if the two differ.
    c.Name("Game", "LegacyCatcher").Method("OnParticleCollision", &LegacyCatcher::OnParticleCollision);
}
} // namespace legacycollider

namespace
{
using legacycollider::gOnHit;
using legacycollider::LegacyCatcher;
using legacycollider::OnHit;

// Starts the script runtime once for the whole program rather than per test. The callback touches
// StaticClass so that the catcher class is registered while that world starts.
class LegacyColliderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartBehaviourScriptWorld([] { LegacyCatcher::StaticClass(); });
        InstallFrameManagers();
    }
};
// Registered during static initialisation, before the tests run. The framework takes ownership, so
// the object must not be deleted here.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LegacyColliderEnvironment());

// Holds one static floor and helpers for hand-placed particles. m_Collider refers to the collider
// of the last emitter created, and Collide uses that one whatever emitter it is given, so a test
// works with one emitter at a time.
class LegacyCollider : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordedFrames::ResetFrames();
        gOnHit = OnHit::kRecord;
        ResetLegacyParticlesForTests();
        // The physics manager has to exist before the floor's collider is added.
        m_Scope = std::make_unique<PhysicsManagerScope>();
        // The floor: a static box whose top is the plane y = 0.
        m_Floor = NewGameObjectWithTransform("floor");
        auto* box = static_cast<BoxCollider*>(AddComponent(*m_Floor, ClassID(BoxCollider)));
        box->SetSize(Vector3f(20.0f, 1.0f, 20.0f));
        // The box is 1 high and centred at -0.5, so it fills y = -1 to 0.
        box->SetCenter(Vector3f(0.0f, -0.5f, 0.0f));
    }
    void TearDown() override
    {
        // The objects go before the physics scope, in the reverse of SetUp, so no collider
        // outlives the manager it was created under.
        DestroyAllGameObjectsAndComponents();
        m_Scope.reset();
        ResetLegacyParticlesForTests();
    }
    // A world-space emitter that does not emit, with the collider (bounce 1).
    EllipsoidParticleEmitter& NewEmitter(const char* name = "emitter")
    {
        GameObject* go = NewGameObjectWithTransform(name);
        auto* emitter = static_cast<EllipsoidParticleEmitter*>(AddComponent(*go, ClassID(EllipsoidParticleEmitter)));
        emitter->SetEmit(false);
        m_Collider = static_cast<WorldParticleCollider*>(AddComponent(*go, ClassID(WorldParticleCollider)));
        // With a factor of 1 a bounce keeps the full speed, so expected velocities are plain
        // mirror images.
        m_Collider->SetBounceFactor(1.0f);
        return *emitter;
    }
    static Particle Moving(const Vector3f& position, const Vector3f& velocity, float size = 0.2f)
    {
        Particle p{};
        p.position = position;
        p.velocity = velocity;
        p.size = size;
        p.energy = p.startEnergy = 5.0f;
        return p;
    }
    // Runs the collision step alone, without the emitter's simulation, so particles are not moved
    // first. The state the emitter would have passed on is filled in by hand.
    void Collide(EllipsoidParticleEmitter& emitter, float dt)
    {
        PrivateParticleInfo& info = emitter.GetPrivateInfo();
        info.useWorldSpace = emitter.GetUseWorldSpace();
        // An emptied box means that whatever it holds afterwards came from the collision step.
        info.aabb.Init();
        m_Collider->UpdateParticleCollider(emitter.GetParticles(), info, dt);
    }
    static void Catch(GameObject& go)
    {
        AddScriptBehaviour(&go, reinterpret_cast<ScriptingClass*>(LegacyCatcher::StaticClass()), true,
                           kActivateAwakeFromLoad);
    }

    std::unique_ptr<PhysicsManagerScope> m_Scope;
    GameObject* m_Floor = nullptr;
    WorldParticleCollider* m_Collider = nullptr;
};

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The step is (0.1, -0.2, 0), and the ray starts one step behind the particle. From y = 0.25 it
// falls to 0 after 1.25 steps, at x = -0.1 + 0.125 = 0.025, so a hit slightly ahead of the
// particle counts too.
TEST_F(LegacyCollider, BounceMirrorsTheVelocityAndPlacesTheParticleOffTheSurface)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.GetParticles().push_back(Moving(Vector3f(0.0f, 0.05f, 0.0f), Vector3f(1.0f, -2.0f, 0.0f)));
    Collide(emitter, 0.1f);
    ASSERT_EQ(1u, emitter.GetParticles().size());
    const Particle& p = emitter.GetParticles()[0];
    ExpectNear(Vector3f(1.0f, 2.0f, 0.0f), p.velocity);
    // The ray from (-0.1, 0.25, 0) along the step meets the floor at x = 0.025.
    ExpectNear(Vector3f(0.025f, 0.51f * 0.2f, 0.0f), p.position);
    // The box was emptied before the step, so this holds only if the new position was added to it.
    EXPECT_TRUE(emitter.GetPrivateInfo().aabb.IsInside(p.position));
}

TEST_F(LegacyCollider, StillParticlesAndMissesAreUntouched)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    // With a loss of 1, a hit would lower the energy from 5 to 4, so an energy of exactly 5 shows
    // that no hit was counted.
    m_Collider->SetCollisionEnergyLoss(1.0f);
    // Close enough to the floor to touch it, but too slow to be tested at all, unlike the second
    // particle, which is fast enough and far from any surface.
    const Particle still = Moving(Vector3f(0.0f, 0.001f, 0.0f), Vector3f(0.0f, -0.00001f, 0.0f));
    const Particle high = Moving(Vector3f(0.0f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    emitter.GetParticles().push_back(still);
    emitter.GetParticles().push_back(high);
    Collide(emitter, 0.1f);
    ASSERT_EQ(2u, emitter.GetParticles().size());
    EXPECT_EQ(still.velocity, emitter.GetParticles()[0].velocity);
    EXPECT_EQ(5.0f, emitter.GetParticles()[0].energy);
    EXPECT_EQ(high.position, emitter.GetParticles()[1].position);
    EXPECT_FALSE(emitter.GetPrivateInfo().aabb.IsValid()) << "only hits grow the bounds";
}

TEST_F(LegacyCollider, KillSpeedAndEnergyLossOnlyTakeParticlesThatHit)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    // The particles are, in order, a slow one that hits, a slow one that misses and a fast one
    // that hits. The bounced speed 0.5 is below the limit of 1 and kills, while 3 survives.
    m_Collider->SetMinKillVelocity(1.0f);
    emitter.GetParticles().push_back(Moving(Vector3f(0.0f, 0.02f, 0.0f), Vector3f(0.0f, -0.5f, 0.0f)));
    emitter.GetParticles().push_back(Moving(Vector3f(0.0f, 5.0f, 0.0f), Vector3f(0.0f, -0.5f, 0.0f)));
    emitter.GetParticles().push_back(Moving(Vector3f(1.0f, 0.02f, 0.0f), Vector3f(0.0f, -3.0f, 0.0f)));
    Collide(emitter, 0.1f);
    // A removed slot is refilled from the end of the array, so the order is not kept and the loop
    // has to look at the same index again before moving on.
    ASSERT_EQ(2u, emitter.GetParticles().size());
    // The slow bounced one died; its slot holds the last particle, examined in its turn.
    EXPECT_EQ(1.0f, emitter.GetParticles()[0].position.x);
    EXPECT_EQ(5.0f, emitter.GetParticles()[1].position.y) << "the slow particle that hit nothing lives";

    // The kill speed is switched off so that the energy loss alone decides: the refilled slot has
    // energy 5, the hit takes 5, and nothing is left.
    m_Collider->SetMinKillVelocity(0.0f);
    m_Collider->SetCollisionEnergyLoss(5.0f);
    emitter.GetParticles()[0] = Moving(Vector3f(1.0f, 0.02f, 0.0f), Vector3f(0.0f, -3.0f, 0.0f));
    Collide(emitter, 0.1f);
    ASSERT_EQ(1u, emitter.GetParticles().size()) << "a hit that takes all energy kills";
}

// The same bounce as in world space, seen from an emitter turned upside down and raised by 1. The
// cast has to run in world space, and both position and velocity have to be turned back.
TEST_F(LegacyCollider, LocalSpaceResultsComeBackIntoTheEmitterFrame)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.SetUseWorldSpace(false);
    Transform& transform = *emitter.GetGameObject().GetTransformPtr();
    transform.SetPosition(Vector3f(0.0f, 1.0f, 0.0f));
    const Quaternionf turn = AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 3.14159265f); // upside down
    transform.SetRotation(turn);
    // World (0, 0.05, 0) moving (1, -2, 0) is local (0, 0.95, 0) moving (-1, 2, 0).
    emitter.GetParticles().push_back(Moving(Vector3f(0.0f, 0.95f, 0.0f), Vector3f(-1.0f, 2.0f, 0.0f)));
    Collide(emitter, 0.1f);
    ASSERT_EQ(1u, emitter.GetParticles().size());
    const Particle& p = emitter.GetParticles()[0];
    // In the world the velocity leaves as (1, 2, 0), and the half turn makes it (-1, -2, 0). The
    // tolerance is wider here because the turn adds rounding.
    ExpectNear(Vector3f(-1.0f, -2.0f, 0.0f), p.velocity, 1e-4f);
    // World (0.025, 0.102) less the offset of 1 in y is (0.025, -0.898), and the half turn gives
    // (-0.025, 0.898).
    ExpectNear(Vector3f(-0.025f, 1.0f - 0.102f, 0.0f), p.position, 1e-4f);
}

TEST_F(LegacyCollider, NoRaycastServiceMeansNoCollisions)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    // The particle of the bounce test, which would be reflected if a ray were cast.
    const Particle p = Moving(Vector3f(0.0f, 0.05f, 0.0f), Vector3f(1.0f, -2.0f, 0.0f));
    emitter.GetParticles().push_back(p);
    IRaycast* service = GetRaycastInterface();
    ASSERT_NE(service, nullptr);
    SetRaycastInterface(nullptr);
    Collide(emitter, 0.1f);
    // Put back before the check, because the interface is global and later tests depend on it.
    SetRaycastInterface(service);
    EXPECT_EQ(p.velocity, emitter.GetParticles()[0].velocity);
}

// Messages are sent hit by hit and not gathered per object: two hits give four messages with the
// sides alternating.
TEST_F(LegacyCollider, EachCollisionTellsTheColliderSideFirstThenTheHitSide)
{
    EllipsoidParticleEmitter& emitter = NewEmitter("sparks");
    m_Collider->SetSendCollisionMessage(true);
    Catch(emitter.GetGameObject());
    Catch(*m_Floor);
    emitter.GetParticles().push_back(Moving(Vector3f(0.0f, 0.05f, 0.0f), Vector3f(1.0f, -2.0f, 0.0f)));
    emitter.GetParticles().push_back(Moving(Vector3f(2.0f, 0.05f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f)));
    Collide(emitter, 0.1f);
    std::vector<std::string> plain;
    // Recorded tags may carry a suffix from '@' on, which is cut off. A tag without one is kept
    // whole, since substr accepts npos as a length.
    for (const std::string& tag : RecordedFrames::gEvents)
        plain.push_back(tag.substr(0, tag.find('@')));
    EXPECT_EQ((std::vector<std::string>{"sparks hit by floor", "floor hit by sparks", "sparks hit by floor",
                                        "floor hit by sparks"}),
              plain);
}

// Handlers run in the middle of the collision loop and may destroy or empty what it works on. The
// message count shows how far the loop went, and the instance IDs show what was left afterwards.
TEST_F(LegacyCollider, HandlersThatDestroyOrEmptyNeverLeaveTheLoopOnStaleSlots)
{
    struct Case
    {
        const char* name;
        OnHit onHit;
        bool emitterGone;
        bool floorGone;
        // Three particles that hit, two sides each, give 6. Emptying the array at the first
        // message still lets the floor hear of that hit, and then no particles remain, so the
        // count is 2.
        size_t messages;
    };
    const Case cases[] = {
        // The emitter's side destroys itself at its first message: it lives to the loop's end, so
        // every hit still tells both sides.
        {"the emitter's handler destroys its game object", OnHit::kDestroyOwnObject, true, true, 6},
        {"the handlers destroy the other side", OnHit::kDestroyOtherObject, true, true, 6},
        {"the handler empties the array", OnHit::kEmptyTheEmitter, false, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordedFrames::ResetFrames();
        gOnHit = c.onHit;
        EllipsoidParticleEmitter& emitter = NewEmitter("sparks");
        // IDs are taken while both objects exist, because the pointers may dangle after the update
        // and an ID can still be looked up.
        const int emitterObject = emitter.GetGameObject().GetInstanceID();
        const int floorObject = m_Floor->GetInstanceID();
        m_Collider->SetSendCollisionMessage(true);
        Catch(emitter.GetGameObject());
        Catch(*m_Floor);
        for (int i = 0; i < 3; ++i)
            emitter.GetParticles().push_back(Moving(Vector3f(float(i), 0.05f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f)));
        emitter.UpdateParticleSystem(0.1f); // the emitter's whole frame, as the player runs it
        EXPECT_EQ(c.messages, RecordedFrames::gEvents.size());
        EXPECT_EQ(c.emitterGone || c.floorGone,
                  Object::IDToPointer(emitterObject) == nullptr || Object::IDToPointer(floorObject) == nullptr);
        EXPECT_EQ(c.emitterGone, Object::IDToPointer(emitterObject) == nullptr);
        EXPECT_EQ(c.floorGone, Object::IDToPointer(floorObject) == nullptr);
        // Back to plain recording before the clean-up, so that no handler acts on the objects
        // removed or rebuilt below.
        gOnHit = OnHit::kRecord;
        // A looked-up null passes through dynamic_cast as null, so an emitter that is already gone
        // is skipped.
        if (GameObject* go = dynamic_cast<GameObject*>(Object::IDToPointer(emitterObject)))
            DestroyObjectHighLevel(go);
        // The floor is rebuilt with the same size and centre when a case has destroyed it.
        // Otherwise m_Floor would dangle and the next case would read its instance ID through it.
        if (Object::IDToPointer(floorObject) == nullptr)
        {
            m_Floor = NewGameObjectWithTransform("floor");
            auto* box = static_cast<BoxCollider*>(AddComponent(*m_Floor, ClassID(BoxCollider)));
            box->SetSize(Vector3f(20.0f, 1.0f, 20.0f));
            box->SetCenter(Vector3f(0.0f, -0.5f, 0.0f));
        }
    }
}
} // namespace
