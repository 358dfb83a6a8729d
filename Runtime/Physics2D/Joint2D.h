#pragma once
// The 2D joints. A joint ties the Box2D body of its game object's Rigidbody2D (body A) to a
// connected rigid body's body (body B) or, with none, to the world's ground body. The base owns
// the Box2D joint: it creates it from the definition its class fills, destroys it, and rebuilds
// it when the component, its anchors or its bodies change.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class Rigidbody2D;
class b2Body;
class b2Joint;
struct b2JointDef;

class Joint2D : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint2D, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    Joint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~Joint2D() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the definition and hands it to FinalizeCreateJoint.
    virtual void Create() = 0;
    // Destroys the Box2D joint; `forgetState` drops what a joint remembers across rebuilds.
    virtual void Cleanup(bool forgetState);
    void ReCreate(bool forgetState);

    b2Joint* GetJoint() const { return m_Joint; }
    PPtr<Rigidbody2D> GetConnectedRigidBody() const { return m_ConnectedRigidBody; }
    void SetConnectedRigidBody(PPtr<Rigidbody2D> body) { m_ConnectedRigidBody = body; }
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool value) { m_CollideConnected = value; }

protected:
    void FinalizeCreateJoint(b2JointDef* def);
    // Body A: the own rigid body's (created when missing); none without a Rigidbody2D.
    b2Body* FetchBodyA() const;
    // Body B: the connected rigid body's (created when missing), or the ground body.
    b2Body* FetchBodyB() const;
    // The common checks of every Create: an active game object with its rigid body, and a
    // connected body (when set) on an active game object.
    bool CanCreate() const;
    Rigidbody2D* ConnectedBody() const;
    // Body B's angle less body A's, in radians.
    float RelativeAngle() const;

    bool m_CollideConnected = false;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    b2Joint* m_Joint = nullptr;
};

class AnchoredJoint2D : public Joint2D
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AnchoredJoint2D, Joint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    virtual void SetAnchor(const Vector2f& anchor);
    virtual void SetConnectedAnchor(const Vector2f& anchor);
    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }

protected:
    // The anchors in body space: scaled by the x and y of each side's lossy world scale.
    Vector2f ScaledAnchor() const;
    Vector2f ScaledConnectedAnchor() const;

    Vector2f m_Anchor = Vector2f(0.0f, 0.0f);
    Vector2f m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
};

struct JointMotor2D
{
    float m_MotorSpeed = 0.0f; // degrees per second
    float m_MaximumMotorForce = 10000.0f;
    DECLARE_SERIALIZE(JointMotor2D)
};
template <class TransferFunction> void JointMotor2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
    transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
}

struct JointAngleLimits2D
{
    float m_LowerAngle = 0.0f; // degrees
    float m_UpperAngle = 359.0f;
    DECLARE_SERIALIZE(JointAngleLimit2D)
};
template <class TransferFunction> void JointAngleLimits2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_LowerAngle, "m_LowerAngle");
    transfer.Transfer(m_UpperAngle, "m_UpperAngle");
}

struct JointTranslationLimits2D
{
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;
    DECLARE_SERIALIZE(JointTranslationLimits2D)
};
template <class TransferFunction> void JointTranslationLimits2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
    transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
}

struct JointSuspension2D
{
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f; // hertz
    float m_Angle = 90.0f;    // degrees
    void CheckConsistency();
    DECLARE_SERIALIZE(JointSuspension2D)
};
template <class TransferFunction> void JointSuspension2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_Angle, "m_Angle");
}

// The zero of a joint's angle (body B's angle less body A's), taken when the joint is first made
// and kept across rebuilds until the joint's state is forgotten.
class KeptReferenceAngle
{
public:
    float Or(float now) const { return m_Kept ? m_Angle : now; }
    // Keeps `angle` (a live joint's) before a rebuild, or forgets it.
    void Update(bool forget, bool live, float angle)
    {
        if (forget)
            m_Kept = false;
        else if (live)
            m_Angle = angle, m_Kept = true;
    }

private:
    float m_Angle = 0.0f;
    bool m_Kept = false;
};

// A revolute joint with an optional motor and angle limits. The zero of its angle, taken when
// it is first made, is kept across rebuilds until the component or its object goes away.
class HingeJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(HingeJoint2D, AnchoredJoint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void Cleanup(bool forgetState) override;

    void SetUseMotor(bool value) { m_UseMotor = value; }
    void SetUseLimits(bool value) { m_UseLimits = value; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }
    void SetLimits(const JointAngleLimits2D& limits) { m_AngleLimits = limits; }
    const JointMotor2D& GetMotor() const { return m_Motor; }
    const JointAngleLimits2D& GetLimits() const { return m_AngleLimits; }

private:
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimits2D m_AngleLimits;
    KeptReferenceAngle m_ReferenceAngle;
};

// A prismatic joint: motion along one axis of body A, with an optional motor and limits.
class SliderJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SliderJoint2D, AnchoredJoint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    SliderJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void Cleanup(bool forgetState) override;

    void SetAngle(float degrees) { m_Angle = degrees; }
    void SetUseMotor(bool value) { m_UseMotor = value; }
    void SetUseLimits(bool value) { m_UseLimits = value; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }
    void SetLimits(const JointTranslationLimits2D& limits) { m_TranslationLimits = limits; }
    const JointTranslationLimits2D& GetLimits() const { return m_TranslationLimits; }

private:
    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;
    KeptReferenceAngle m_ReferenceAngle;
};

// A wheel on a suspension axis with a spring, and an optional motor; it needs a connected body.
class WheelJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(WheelJoint2D, AnchoredJoint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    WheelJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    void SetSuspension(const JointSuspension2D& suspension) { m_Suspension = suspension; }
    const JointSuspension2D& GetSuspension() const { return m_Suspension; }
    void SetUseMotor(bool value) { m_UseMotor = value; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }

private:
    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};

// A fixed distance, or with `m_MaxDistanceOnly` a rope: the bodies may come closer, never farther.
class DistanceJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(DistanceJoint2D, AnchoredJoint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    void SetDistance(float value) { m_Distance = value; }
    float GetDistance() const { return m_Distance; }
    void SetMaxDistanceOnly(bool value) { m_MaxDistanceOnly = value; }

private:
    float m_Distance = 0.0f;
    bool m_MaxDistanceOnly = false;
};

// A soft distance: a spring of the given frequency and damping ratio (frequency 0: rigid).
class SpringJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SpringJoint2D, AnchoredJoint2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    void SetDistance(float value) { m_Distance = value; }
    void SetDampingRatio(float value) { m_DampingRatio = value; }
    void SetFrequency(float value) { m_Frequency = value; }
    float GetDistance() const { return m_Distance; }
    float GetDampingRatio() const { return m_DampingRatio; }
    float GetFrequency() const { return m_Frequency; }

private:
    float m_Distance = 0.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 0.0f;
};

void RegisterClass_Joint2D();
void RegisterClass_AnchoredJoint2D();
void RegisterClass_SpringJoint2D();
void RegisterClass_DistanceJoint2D();
void RegisterClass_HingeJoint2D();
void RegisterClass_SliderJoint2D();
void RegisterClass_WheelJoint2D();
