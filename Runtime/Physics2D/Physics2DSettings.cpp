/*
 * Pushes serialized 2D physics settings into Box2D's global tuning values and the live world, and
 * supplies the physics material with its defaults and limits. Values are defaulted on construction
 * or reset and clamped after loading, then converted from degrees to radians where Box2D wants
 * radians. Class initialization starts the physics manager and hooks scene unloading; class
 * cleanup undoes both. The tuning values are process-wide, so the last settings object to push
 * them wins.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(PhysicsMaterial2D)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsMaterial2D)
IMPLEMENT_CLASS_HAS_INIT(Physics2DSettings)
IMPLEMENT_OBJECT_SERIALIZE(Physics2DSettings)

namespace
{
// Pi / 180: 180 degrees becomes about 3.14159 radians.
constexpr float kDegreesToRadians = 0.017453292f;
// Floor for the tuning values, keeping them strictly positive even when zero or a negative number
// was stored.
constexpr float kMinTuning = 0.0001f;
constexpr float kMaxTuning = 1000000.0f;

} // namespace

void Physics2DDidUnloadSceneHook()
{
    RecreatePhysicsWorld2D();
}

PhysicsMaterial2D::PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Friction(0.4f), m_Bounciness(0.0f)
{
}

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    // The setters store what they are given, so the limits hold only once this has run: a friction
    // of -1 becomes 0.
    m_Friction = std::clamp(m_Friction, 0.0f, 100000.0f);
    m_Bounciness = std::clamp(m_Bounciness, 0.0f, 100000.0f);
}

Physics2DSettings::Physics2DSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // The fields have no initializers, so the defaults must be in place before they are copied
    // into Box2D.
    SetDefaults();
    UpdateBox2DProperties();
}

void Physics2DSettings::InitializeClass()
{
    // Data stored under the first field name is read into the second, which is the name the
    // transfer uses.
    RegisterAllowNameConversion("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    CallbackArray& unload = GlobalCallbacks::Get().didUnloadScene;
    // Unregistering first keeps a repeated initialization from leaving the hook in the list twice.
    unload.Unregister(&Physics2DDidUnloadSceneHook);
    unload.Register(&Physics2DDidUnloadSceneHook);
    InitializePhysics2DManager();
}

void Physics2DSettings::CleanupClass()
{
    // The hook goes first, since it works on the world that the manager cleanup tears down.
    GlobalCallbacks::Get().didUnloadScene.Unregister(&Physics2DDidUnloadSceneHook);
    CleanupPhysics2DManager();
}

void Physics2DSettings::SetDefaults()
{
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // One 32-bit row per layer with every bit set, so all layer pairs collide by default.
    m_LayerCollisionMatrix.assign(kMaxLayer + 1, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    SetDefaults();
    UpdateBox2DProperties();
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection, &m_MaxTranslationSpeed,
                         &m_MaxRotationSpeed, &m_BaumgarteScale, &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,
                         &m_LinearSleepTolerance, &m_AngularSleepTolerance})
        *value = std::clamp(*value, kMinTuning, kMaxTuning);
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, kMinTuning, 1.0f);
    // A matrix stored shorter than 32 rows collides the missing layers with everything.
    if (m_LayerCollisionMatrix.size() < static_cast<size_t>(kMaxLayer + 1))
        m_LayerCollisionMatrix.resize(kMaxLayer + 1, 0xFFFFFFFFu);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loaded values out of range are clamped before they reach Box2D.
    CheckConsistency();
    UpdateBox2DGravity();
    UpdateBox2DProperties();
}

void Physics2DSettings::UpdateBox2DGravity()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // Without gravity nothing new pulls on a resting body, so sleeping bodies are left asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // Box2D does not apply gravity to sleeping bodies, and setting it wakes none. Static and
    // kinematic bodies, and those with a gravity scale of 0, ignore gravity and are skipped.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

void Physics2DSettings::UpdateBox2DProperties()
{
    b2_maxLinearCorrection = m_MaxLinearCorrection;
    // Angles are stored in degrees: the default 8 becomes about 0.14 radians.
    b2_maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    b2_maxTranslation = m_MaxTranslationSpeed;
    // The squares must change together with their plain limits, because Box2D tests the squared
    // motion before it scales it down; a limit of 100 gives 10000.
    b2_maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    b2_maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    b2_maxRotationSquared = b2_maxRotation * b2_maxRotation;
    b2_polygonRadius = m_MinPenetrationForPenalty;
    b2_baumgarte = m_BaumgarteScale;
    b2_toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    b2_timeToSleep = m_TimeToSleep;
    b2_linearSleepTolerance = m_LinearSleepTolerance;
    b2_angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
    // Box2D keeps the velocity threshold per fixture: the live ones take the new value, new ones
    // take it from the collider that builds them.
    if (b2World* world = GetPhysics2DWorld())
        for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
                fixture->SetRestitutionThreshold(m_VelocityThreshold);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int a, int b) const
{
    if (a < 0 || a > kMaxLayer || b < 0 || b > kMaxLayer)
    {
        ErrorString(
            Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kMaxLayer).c_str());
        return false;
    }
    // Only row a is read. With row 8 at 0xFFFFFDFF, bit 9 is clear, so (8, 9) is ignored and (8,
    // 10) is not. The unsigned 1 keeps the shift valid for layer 31.
    return (m_LayerCollisionMatrix[a] & (1u << b)) == 0;
}

Physics2DSettings* GetPhysics2DSettings()
{
    // The cast checks no type, so it relies on this slot holding only these settings; a null slot
    // stays null.
    return static_cast<Physics2DSettings*>(GetManagerPtrFromContext(ManagerContext::kPhysics2DSettings));
}
