#pragma once
// Joints tie the rigid body of their game object to a connected body, or to a point of the world
// when there is none. The base keeps the settings every joint shares (connected body, anchors,
// axis, break force and torque, collision between the two bodies), turns them into the frames and
// actors of a kit joint descriptor and owns the kit joint; each joint fills its own descriptor.
// Joints come from scene data: they are made by loading and activation and released by
// deactivation, destruction or a break.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

class Rigidbody;
class Transform;

class Joint : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint, Component)

public:
    Joint(MemLabelId label, ObjectCreationMode mode);
    ~Joint() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void CheckConsistency() override;
    void Reset() override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool value);
    virtual void SetEnableCollision(bool value);
    // The world anchor and the joint's two world directions.
    virtual void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // Builds or updates the kit joint from the settings.
    virtual void Create() = 0;
    // Refreshes a live kit joint's frames: bit 0 the axes and normals, bit 1 the anchors.
    virtual void ApplySetupAxesToDesc(int flags) = 0;

    const Vector3f& GetAxis() const { return m_Axis; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    float GetBreakForce() const { return m_BreakForce; }
    float GetBreakTorque() const { return m_BreakTorque; }
    // The limits take effect at the next Create.
    void SetBreakForce(float force) { m_BreakForce = force; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body) { m_ConnectedBody = body; }

    // The kit joint; none once the kit released it (a broken joint).
    NxJoint* GetKitJoint() const { return m_Joint; }
    void SetKitJoint(NxJoint* joint) { m_Joint = joint; }
    // Releases the kit joint, if any.
    void Cleanup();

    // The world position of the connected anchor; with `autoConfigure` the stored connected
    // anchor is derived from the anchor first.
    Vector3f CalculateGlobalConnectedAnchor(bool autoConfigure);
    // Fills the descriptor's frames (flags as ApplySetupAxesToDesc).
    void SetupAxes(NxJointDesc& desc, int flags);

protected:
    // Fills the shared members and the actors; releases the kit joint when an actor changed.
    void FinalizeCreateImpl(NxJointDesc& desc, bool swapBodies);
    // The load-or-create ending every Create.
    template <class Desc> void LoadOrCreate(const Desc& desc);
    template <class Desc> void SetEnableCollisionFlag(bool value);
    template <class Desc> void ApplySetupAxes(int flags);
    template <class Desc> void SaveIfSimulating(Desc& desc) const;
    bool IsActiveJoint() const;
    bool HasOwnBody();
    Transform* ConnectedTransform() const;

    template <class TransferFunction> void JointTransferPre(TransferFunction& transfer, bool withAxis = true);
    template <class TransferFunction> void JointTransferPost(TransferFunction& transfer);

    NxJoint* m_Joint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis;
    bool m_DidSetupAxes = false;
    float m_BreakForce;
    float m_BreakTorque;
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};

template <class TransferFunction> void Joint::JointTransferPre(TransferFunction& transfer, bool withAxis)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    transfer.Transfer(m_Anchor, "m_Anchor");
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis");
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor");
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

template <class TransferFunction> void Joint::JointTransferPost(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}

// Holds the two bodies in the relative pose they have when the joint is made.
class FixedJoint : public Joint
{
    REGISTER_DERIVED_CLASS(FixedJoint, Joint)
    DECLARE_OBJECT_SERIALIZE()

public:
    FixedJoint(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Create() override;
    void ApplySetupAxesToDesc(int flags) override;
    void SetEnableCollision(bool value) override;
};

// Keeps the anchors' distance within [minimum, maximum] with a spring and damper.
class SpringJoint : public Joint
{
    REGISTER_DERIVED_CLASS(SpringJoint, Joint)
    DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Reset() override;
    void Create() override;
    void ApplySetupAxesToDesc(int flags) override;
    void SetEnableCollision(bool value) override;

    void SetMinDistance(float value) { m_MinDistance = value; }
    void SetMaxDistance(float value) { m_MaxDistance = value; }
    void SetSpring(float value) { m_Spring = value; }
    void SetDamper(float value) { m_Damper = value; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetSpring() const { return m_Spring; }
    float GetDamper() const { return m_Damper; }

private:
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    float m_Spring = 0.0f;
    float m_Damper = 0.0f;
};

struct JointMotor
{
    float targetVelocity = 0.0f; // degrees per second
    float force = 0.0f;
    int freeSpin = 0;

    DECLARE_SERIALIZE(JointMotor)
};

template <class TransferFunction> void JointMotor::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(targetVelocity, "targetVelocity");
    transfer.Transfer(force, "force");
    transfer.Transfer(freeSpin, "freeSpin", 256);
}

struct JointLimits
{
    float min = 0.0f; // degrees
    float minBounce = 0.0f;
    float minHardness = 0.0f; // neither stored nor set: stays 0
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    DECLARE_SERIALIZE(JointLimits)
};

template <class TransferFunction> void JointLimits::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(min, "min");
    transfer.Transfer(max, "max");
    transfer.Transfer(minBounce, "minBounce");
    transfer.Transfer(maxBounce, "maxBounce");
}

// Turns about its axis, with optional limits, motor and spring.
class HingeJoint : public Joint
{
    REGISTER_DERIVED_CLASS(HingeJoint, Joint)
    DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Create() override;
    void ApplySetupAxesToDesc(int flags) override;
    void SetEnableCollision(bool value) override;

    void SetUseLimits(bool value) { m_UseLimits = value; }
    void SetUseMotor(bool value) { m_UseMotor = value; }
    void SetUseSpring(bool value) { m_UseSpring = value; }
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    const JointLimits& GetLimits() const { return m_Limits; }
    const JointMotor& GetMotor() const { return m_Motor; }
    const JointSpring& GetSpring() const { return m_Spring; }

private:
    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};
