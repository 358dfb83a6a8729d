#pragma once
// Joints tie the rigid body of their game object to a connected body, or to a point of the world
// when there is none. The base keeps the settings every joint shares (connected body, anchors,
// axis, break force and torque, collision between the two bodies), turns them into the frames and
// actors of a kit joint descriptor and owns the kit joint; each joint fills its own descriptor.
// Joints come from scene data: they are made by loading and activation and released by
// deactivation, destruction or a break.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Math/Quaternion.h"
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
    // Also on a live kit joint, at once.
    void SetEnableCollision(bool value);
    // The world anchor and the joint's two world directions.
    virtual void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // Builds or updates the kit joint from the settings.
    virtual void Create() = 0;
    // Refreshes a live kit joint's frames: bit 0 the axes and normals, bit 1 the anchors.
    void ApplySetupAxesToDesc(int flags);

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
    template <class Desc> void SaveIfSimulating(Desc& desc) const;
    // Saves the live kit joint into a descriptor of its type, lets `change` alter it and loads it
    // back; nothing without a kit joint.
    template <class Change> void ChangeKitJoint(Change change);
    // What a saved descriptor needs before it is loaded again (the character's limited motions).
    virtual void RestoreSavedDesc(NxJointDesc&) {}
    // The own body's frames sit on side 1 of the kit joint (the configurable's swapped bodies).
    virtual bool OwnFramesOnSide1() const { return false; }
    // The world anchor and directions from the local axis (defaulted when zero) and normal, which
    // are made orthonormal; world-space directions are not turned by the transform.
    void GlobalHingeSpace(Vector3f localNormal, bool inWorldSpace, Vector3f& anchor, Vector3f& axis,
                          Vector3f& normal) const;
    Vector3f LocalAxis() const;
    bool IsActiveJoint() const;
    bool HasOwnBody();
    Transform* ConnectedTransform() const;

    template <class TransferFunction> void JointTransferPre(TransferFunction& transfer, bool withAxis = true);
    template <class TransferFunction> void JointTransferPost(TransferFunction& transfer);

    NxJoint* m_Joint = nullptr;
    NxScene* m_JointScene = nullptr; // the scene the kit joint was made in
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

struct SoftJointLimit
{
    float limit = 0.0f; // degrees for angles, a distance for the linear limit
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    DECLARE_SERIALIZE(SoftJointLimit)
};

template <class TransferFunction> void SoftJointLimit::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(limit, "limit");
    transfer.Transfer(bounciness, "bounciness");
    transfer.Transfer(spring, "spring");
    transfer.Transfer(damper, "damper");
}

struct JointDrive
{
    int mode = 0; // bit 0 position, bit 1 velocity
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.4028235e38f;

    DECLARE_SERIALIZE(JointDrive)
};

template <class TransferFunction> void JointDrive::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(mode, "mode");
    transfer.Transfer(positionSpring, "positionSpring");
    transfer.Transfer(positionDamper, "positionDamper");
    transfer.Transfer(maximumForce, "maximumForce");
}

// A ball and socket for limbs: the position locked, the turn limited by a twist range about the
// axis and two swing cones.
class CharacterJoint : public Joint
{
    REGISTER_DERIVED_CLASS(CharacterJoint, Joint)
    DECLARE_OBJECT_SERIALIZE()

public:
    CharacterJoint(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;
    void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    virtual void SetSwingAxis(const Vector3f& axis);

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetLowTwistLimit(const SoftJointLimit& limit) { m_LowTwistLimit = limit; }
    void SetHighTwistLimit(const SoftJointLimit& limit) { m_HighTwistLimit = limit; }
    void SetSwing1Limit(const SoftJointLimit& limit) { m_Swing1Limit = limit; }
    void SetSwing2Limit(const SoftJointLimit& limit) { m_Swing2Limit = limit; }
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }

private:
    void RestoreSavedDesc(NxJointDesc& desc) override;

    uint8_t m_RotationDriveMode = 0; // none: neither stored nor reachable, so nothing is driven
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    mutable Quaternionf m_JointFrameRotation = Quaternionf::identity();
    Vector3f m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    float m_RotationDriveSpring = 0.0f;
    float m_RotationDriveDamper = 0.0f;
    float m_RotationDriveMaximumForce = 0.0f;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};

// The whole six-motion joint: per axis locked, limited or free motions, soft limits, drives
// with their targets, projection, a world-space frame and swapped bodies.
class ConfigurableJoint : public Joint
{
    REGISTER_DERIVED_CLASS(ConfigurableJoint, Joint)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum Motion
    {
        kLocked = 0,
        kLimited = 1,
        kFree = 2
    };
    ConfigurableJoint(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Reset() override;
    void Create() override;
    void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    virtual void SetSecondaryAxis(const Vector3f& axis);

    void SetupD6Desc(NxD6JointDesc& desc) const;
    void FinalizeCreateD6(NxD6JointDesc& desc);

    // Settings; they take effect at the next Create.
    void SetMotions(int x, int y, int z, int angularX, int angularY, int angularZ)
    {
        m_XMotion = x, m_YMotion = y, m_ZMotion = z;
        m_AngularXMotion = angularX, m_AngularYMotion = angularY, m_AngularZMotion = angularZ;
    }
    void SetLinearLimit(const SoftJointLimit& limit) { m_LinearLimit = limit; }
    void SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high)
    {
        m_LowAngularXLimit = low, m_HighAngularXLimit = high;
    }
    void SetAngularYLimit(const SoftJointLimit& limit) { m_AngularYLimit = limit; }
    void SetAngularZLimit(const SoftJointLimit& limit) { m_AngularZLimit = limit; }
    void SetXDrive(const JointDrive& drive) { m_XDrive = drive; }
    void SetSlerpDrive(const JointDrive& drive) { m_SlerpDrive = drive; }
    void SetProjection(int mode, float distance, float angleDegrees)
    {
        m_ProjectionMode = mode, m_ProjectionDistance = distance, m_ProjectionAngle = angleDegrees;
    }
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = mode; }
    void SetConfiguredInWorldSpace(bool value) { m_ConfiguredInWorldSpace = value; }
    void SetSwapBodies(bool value) { m_SwapBodies = value; }
    void SetTargetPosition(const Vector3f& value) { m_TargetPosition = value; }
    void SetTargetRotation(const Quaternionf& value) { m_TargetRotation = value; }
    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }

private:
    bool OwnFramesOnSide1() const override { return m_SwapBodies; }

    int m_XMotion = kFree, m_YMotion = kFree, m_ZMotion = kFree;
    int m_AngularXMotion = kFree, m_AngularYMotion = kFree, m_AngularZMotion = kFree;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit, m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit, m_AngularZLimit;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    JointDrive m_AngularYZDrive, m_AngularXDrive, m_SlerpDrive;
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_SecondaryAxis = Vector3f(0.0f, 0.0f, 0.0f);
};

void RegisterClass_Joint();
void RegisterClass_HingeJoint();
void RegisterClass_FixedJoint();
void RegisterClass_CharacterJoint();
void RegisterClass_SpringJoint();
void RegisterClass_ConfigurableJoint();
