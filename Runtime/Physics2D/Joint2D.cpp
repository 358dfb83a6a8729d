/*
 * Creates and destroys the Box2D joints behind the 2D joint components. ReCreate is the shared
 * path: Cleanup destroys the current joint, then, on an active and enabled component, the
 * subclass's Create fills a joint definition and passes it to FinalizeCreateJoint, which adds the
 * two bodies and stores m_Joint. Hinge and slider also hand the joint's reference angle to
 * m_ReferenceAngle in Cleanup, before the base destroys the joint, and ask for it again in Create.
 * Angles are stored in degrees and anchors without scale; Create converts both, and
 * CheckConsistency bounds the stored values.
 */
#include "Runtime/Physics2D/Joint2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_ABSTRACT_CLASS(Joint2D)
IMPLEMENT_ABSTRACT_CLASS(AnchoredJoint2D)
IMPLEMENT_CLASS(HingeJoint2D)
IMPLEMENT_CLASS(SliderJoint2D)
IMPLEMENT_CLASS(WheelJoint2D)
IMPLEMENT_CLASS(DistanceJoint2D)
IMPLEMENT_CLASS(SpringJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(Joint2D)
IMPLEMENT_OBJECT_SERIALIZE(AnchoredJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(SliderJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(WheelJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(DistanceJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(SpringJoint2D)

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kLimit = 1000000.0f;

float Limit(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}
// The speed keeps its sign, which is the motor's direction, while the force is a magnitude and so
// starts at 0.
void LimitMotor(JointMotor2D& motor)
{
    motor.m_MotorSpeed = Limit(motor.m_MotorSpeed, -kLimit, kLimit);
    motor.m_MaximumMotorForce = Limit(motor.m_MaximumMotorForce, 0.0f, kLimit);
}
bool Finite(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// The optional motor and limits of the hinge and the slider, stored alike.
template <class TransferFunction, class Limits>
void TransferMotorAndLimits(TransferFunction& transfer, bool& useMotor, JointMotor2D& motor, bool& useLimits,
                            Limits& limits, const char* limitsName)
{
    transfer.Transfer(useMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(motor, "m_Motor");
    transfer.Transfer(useLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(limits, limitsName);
}
// A Box2D range from two ends given in either order.
void SetRange(float& lower, float& upper, float a, float b)
{
    // Box2D expects lower <= upper, so ends of 30 and -45 become the range -45 to 30.
    lower = std::min(a, b);
    upper = std::max(a, b);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Joint2D

Joint2D::~Joint2D()
{
    // The body may already be gone with its joints (its cleanup clears ours first).
    if (m_Joint != nullptr)
        Joint2D::Cleanup(true);
}

template <class TransferFunction> void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass only visits object references, and the connected body is the one reference
    // here. The subclasses below have none of their own, so they return early in that pass.
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
        return;
    }
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Other load modes leave the joint alone. ReCreate cleans up first, so a joint already built
    // by AddToManager is replaced, not doubled.
    if (mode == kDefaultAwakeFromLoad || (mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        ReCreate(false);
}

void Joint2D::Reset()
{
    Super::Reset();
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    // State is forgotten only when the component or its game object is being destroyed. A plain
    // deactivation passes false, so hinge and slider can come back with their old reference angle.
    Cleanup(operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate);
    Super::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    ReCreate(false);
}

void Joint2D::RemoveFromManager()
{
    Cleanup(false);
}

// The flag matters only to the overrides, which read the joint before calling this. Without a
// world there is nothing to destroy it in, so just the pointer is dropped; calling again is
// harmless because m_Joint is then null.
void Joint2D::Cleanup(bool)
{
    if (m_Joint == nullptr)
        return;
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

// Cleanup and Create are virtual, so this runs the subclass's versions. An inactive or disabled
// component ends up with no joint.
void Joint2D::ReCreate(bool forgetState)
{
    Cleanup(forgetState);
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActive() && GetEnabled())
        Create();
}

Rigidbody2D* Joint2D::ConnectedBody() const
{
    return m_ConnectedRigidBody;
}

// Builds the rigid body's Box2D body on demand, since a joint may be created before its body has
// been. Needs a game object, and gives null when that object has no Rigidbody2D.
b2Body* Joint2D::FetchBodyA() const
{
    auto* body = static_cast<Rigidbody2D*>(GetGameObject().QueryComponentExactTypeImplementation(ClassID(Rigidbody2D)));
    if (body == nullptr)
        return nullptr;
    if (body->GetBody() == nullptr)
        body->Create();
    return body->GetBody();
}

// No connected body means the joint holds its own body to the world's ground body.
b2Body* Joint2D::FetchBodyB() const
{
    Rigidbody2D* body = ConnectedBody();
    if (body == nullptr)
        return GetPhysicsGroundBody2D();
    if (body->GetBody() == nullptr)
        body->Create();
    return body->GetBody();
}

bool Joint2D::CanCreate() const
{
    if (GetPhysics2DWorld() == nullptr || GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
        return false;
    // A joint needs the rigid body of its own object; scene data may lack one.
    if (GetGameObject().QueryComponentExactTypeImplementation(ClassID(Rigidbody2D)) == nullptr)
        return false;
    // No connected body is fine, as the ground body then takes its place, but one on an inactive
    // object refuses the joint.
    Rigidbody2D* connected = ConnectedBody();
    if (connected != nullptr && (connected->GetGameObjectPtr() == nullptr || !connected->GetGameObject().IsActive()))
        return false;
    return true;
}

// In radians, B minus A: angles 0.5 and 2.0 give 1.5. Fetching may create the bodies, so this call
// is more than a plain query.
float Joint2D::RelativeAngle() const
{
    b2Body* a = FetchBodyA();
    b2Body* b = FetchBodyB();
    return a != nullptr && b != nullptr ? b->GetAngle() - a->GetAngle() : 0.0f;
}

// Completes a definition whose anchors, limits and motor the caller has filled. Each early return
// leaves m_Joint untouched, which after ReCreate's Cleanup means null.
void Joint2D::FinalizeCreateJoint(b2JointDef* def)
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
        return;
    b2Body* a = FetchBodyA();
    b2Body* b = FetchBodyB();
    if (a == nullptr || b == nullptr)
        return;
    // Box2D asserts that a joint's bodies differ, and scene data can name a joint's own body as
    // the connected one, so this is logged and refused.
    if (a == b)
    {
        DebugStringToFile(
            Format("Cannot create 2D joint on '%s' as it connects to itself.\n", GetGameObject().GetName()).c_str(), 0,
            __FILE__, __LINE__, 512, GetInstanceID());
        return;
    }
    def->bodyA = a;
    def->bodyB = b;
    def->collideConnected = m_CollideConnected;
    // Leads from the Box2D joint back to this component.
    def->userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateJoint copies the definition, so callers can keep it on the stack.
    m_Joint = world->CreateJoint(def);
    // A sleeping body would not respond to the new joint until something else woke it.
    a->SetAwake(true);
    b->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// AnchoredJoint2D

template <class TransferFunction> void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!Finite(m_Anchor))
        m_Anchor = Vector2f(0.0f, 0.0f);
    if (!Finite(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

// The running joint took its anchor from the definition, so a change means building it again.
// Without a joint the value simply waits for the next Create.
void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    if (m_Joint != nullptr)
        ReCreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (m_Joint != nullptr)
        ReCreate(false);
}

// Box2D bodies have no scale, so it is applied here: anchor (0.5, 1) under world scale (2, 3)
// becomes (1, 3).
Vector2f AnchoredJoint2D::ScaledAnchor() const
{
    const Vector3f scale = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    return Vector2f(scale.x * m_Anchor.x, scale.y * m_Anchor.y);
}

Vector2f AnchoredJoint2D::ScaledConnectedAnchor() const
{
    Rigidbody2D* connected = ConnectedBody();
    // The ground body has no transform to scale by, so the anchor is used as given in that body's
    // space.
    if (connected == nullptr)
        return m_ConnectedAnchor;
    const Vector3f scale = connected->GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    return Vector2f(scale.x * m_ConnectedAnchor.x, scale.y * m_ConnectedAnchor.y);
}

namespace
{
b2Vec2 ToB2(const Vector2f& v)
{
    return b2Vec2(v.x, v.y);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// HingeJoint2D

template <class TransferFunction> void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    TransferMotorAndLimits(transfer, m_UseMotor, m_Motor, m_UseLimits, m_AngleLimits, "m_AngleLimits");
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // The two angle limits are bounded separately and may stay in reverse order; Create sorts
    // them.
    LimitMotor(m_Motor);
    m_AngleLimits.m_LowerAngle = Limit(m_AngleLimits.m_LowerAngle, -kLimit, kLimit);
    m_AngleLimits.m_UpperAngle = Limit(m_AngleLimits.m_UpperAngle, -kLimit, kLimit);
}

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_AngleLimits = JointAngleLimits2D();
}

void HingeJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2RevoluteJointDef def;
    def.localAnchorA = ToB2(ScaledAnchor());
    def.localAnchorB = ToB2(ScaledConnectedAnchor());
    // RelativeAngle is evaluated even if m_ReferenceAngle does not need it. Box2D measures the
    // hinge angle from this reference, so the limits below count from it: a reference of 0.5 and a
    // current difference of 0.7 make a hinge angle of 0.2.
    def.referenceAngle = m_ReferenceAngle.Or(RelativeAngle());
    def.enableLimit = m_UseLimits;
    // Limits and motor speed go from degrees to radians, so a limit of 90 becomes about 1.571; the
    // motor's maximum is used unconverted as a torque.
    SetRange(def.lowerAngle, def.upperAngle, m_AngleLimits.m_LowerAngle * kDegreesToRadians,
             m_AngleLimits.m_UpperAngle * kDegreesToRadians);
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinalizeCreateJoint(&def);
}

// The cast holds because HingeJoint2D::Create makes m_Joint from a revolute definition. The angle
// must be read before Super::Cleanup, which destroys the joint.
void HingeJoint2D::Cleanup(bool forgetState)
{
    auto* joint = static_cast<b2RevoluteJoint*>(m_Joint);
    m_ReferenceAngle.Update(forgetState, joint != nullptr, joint != nullptr ? joint->GetReferenceAngle() : 0.0f);
    Super::Cleanup(forgetState);
}

// ---------------------------------------------------------------------------------------------
// SliderJoint2D

template <class TransferFunction> void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.SetVersion(2);
    transfer.Transfer(m_Angle, "m_Angle");
    TransferMotorAndLimits(transfer, m_UseMotor, m_Motor, m_UseLimits, m_TranslationLimits, "m_TranslationLimits");
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    LimitMotor(m_Motor);
    JointTranslationLimits2D& l = m_TranslationLimits;
    l.m_LowerTranslation = Limit(l.m_LowerTranslation, -kLimit, kLimit);
    // The upper limit is raised to the lower one, not swapped with it: 5 and 2 become 5 and 5.
    l.m_UpperTranslation = std::max(Limit(l.m_UpperTranslation, -kLimit, kLimit), l.m_LowerTranslation);
    m_Angle = Limit(m_Angle, -kLimit, kLimit);
}

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2PrismaticJointDef def;
    def.localAnchorA = ToB2(ScaledAnchor());
    def.localAnchorB = ToB2(ScaledConnectedAnchor());
    const float angle = m_Angle * kDegreesToRadians;
    // A unit vector in body A's local space, so the slide direction turns with that body: an angle
    // of 0 slides along its x axis, 90 along its y axis.
    def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
    def.referenceAngle = m_ReferenceAngle.Or(RelativeAngle());
    def.enableLimit = m_UseLimits;
    // Values set since the last CheckConsistency may still be in reverse order, so the ends are
    // sorted here as well.
    SetRange(def.lowerTranslation, def.upperTranslation, m_TranslationLimits.m_LowerTranslation,
             m_TranslationLimits.m_UpperTranslation);
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    FinalizeCreateJoint(&def);
}

// Same order as in the hinge: the prismatic joint's angle is read first, then the base destroys
// the joint.
void SliderJoint2D::Cleanup(bool forgetState)
{
    auto* joint = static_cast<b2PrismaticJoint*>(m_Joint);
    m_ReferenceAngle.Update(forgetState, joint != nullptr, joint != nullptr ? joint->GetReferenceAngle() : 0.0f);
    Super::Cleanup(forgetState);
}

// ---------------------------------------------------------------------------------------------
// WheelJoint2D

void JointSuspension2D::CheckConsistency()
{
    // A ratio of 1 is critical damping, where the spring settles without swinging; 0 lets it swing
    // on.
    m_DampingRatio = Limit(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = Limit(m_Frequency, 0.0f, kLimit);
    m_Angle = Limit(m_Angle, -kLimit, kLimit);
}

template <class TransferFunction> void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    LimitMotor(m_Motor);
    m_Suspension.CheckConsistency();
}

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::Create()
{
    // A wheel is never attached to the ground body.
    if (!CanCreate() || ConnectedBody() == nullptr)
        return;
    b2WheelJointDef def;
    def.localAnchorA = ToB2(ScaledAnchor());
    def.localAnchorB = ToB2(ScaledConnectedAnchor());
    // Degrees to radians by way of half turns: 90 gives (0.25 + 0.25) * pi, about 1.571, and so an
    // axis along body A's local y.
    const float a = (m_Suspension.m_Angle / 360.0f + m_Suspension.m_Angle / 360.0f) * 3.1415927f;
    def.localAxisA = b2Vec2(std::cos(a), std::sin(a));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    // Both bodies are fetched before the definition is finished because the spring's stiffness
    // depends on their masses. Two bodies of mass 2 act as a mass of 1, so a frequency of 1 gives
    // a stiffness of about 39.5.
    b2Body* bodyA = FetchBodyA();
    b2Body* bodyB = FetchBodyB();
    // The suspension's frequency and damping ratio as Box2D's stiffness and damping.
    if (m_Suspension.m_Frequency > 0.0f && bodyA != nullptr && bodyB != nullptr)
        b2LinearStiffness(def.stiffness, def.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio, bodyA,
                          bodyB);
    else
        def.stiffness = def.damping = 0.0f;
    // With a frequency of 0 the definition has no spring, and the wheel then moves freely along
    // its axis.
    FinalizeCreateJoint(&def);
}

// ---------------------------------------------------------------------------------------------
// DistanceJoint2D and SpringJoint2D: Box2D's distance joint with its range and stiffness.

template <class TransferFunction> void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    transfer.Align();
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // The lower bound keeps the length above zero, as Box2D needs a distance to hold the anchors
    // at.
    m_Distance = Limit(m_Distance, 0.005f, kLimit);
}

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2DistanceJointDef def;
    def.localAnchorA = ToB2(ScaledAnchor());
    def.localAnchorB = ToB2(ScaledConnectedAnchor());
    // A distance of 3 allows 0 to 3 with m_MaxDistanceOnly set and exactly 3 without it.
    def.length = m_Distance;
    // A rope may shorten to nothing; a rigid rod keeps its length. Neither is springy.
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    def.maxLength = m_Distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    FinalizeCreateJoint(&def);
}

template <class TransferFunction> void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

// Bounds the rest length, then the two spring values: a negative frequency becomes 0, which makes
// Create build a rigid rod.
void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = Limit(m_Distance, 0.005f, kLimit);
    m_Frequency = Limit(m_Frequency, 0.0f, kLimit);
    m_DampingRatio = Limit(m_DampingRatio, 0.0f, 1.0f);
}

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::Create()
{
    if (!CanCreate())
        return;
    b2DistanceJointDef def;
    def.localAnchorA = ToB2(ScaledAnchor());
    def.localAnchorB = ToB2(ScaledConnectedAnchor());
    // The rest length the spring pulls back to; in the rigid case below it is the fixed length.
    def.length = m_Distance;
    b2Body* bodyA = FetchBodyA();
    b2Body* bodyB = FetchBodyB();
    // The spring needs both bodies for their masses, as the wheel does.
    if (m_Frequency > 0.0f && bodyA != nullptr && bodyB != nullptr)
    {
        // A spring pulls from any distance.
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, bodyA, bodyB);
    }
    else
    {
        // Equal ends leave no play, so a frequency of 0 holds the anchors exactly m_Distance
        // apart.
        def.minLength = def.maxLength = m_Distance;
        def.stiffness = def.damping = 0.0f;
    }
    FinalizeCreateJoint(&def);
}
