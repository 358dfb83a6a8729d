#pragma once
// The component that makes a game object move under simulation. It owns one dynamic kit actor:
// in the main scene while its game object is active, in the inactive scene while it is not.
// The physics manager writes the actor's pose back to the transform after every fixed step and
// interpolates between steps; transform changes made by scripts or animation go into the actor.
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class NxActor;
struct InterpolationInfo;
struct RootMotionData;

class Rigidbody : public Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum Interpolation
    {
        kNoInterpolation = 0,
        kInterpolate = 1,
        kExtrapolate = 2,
    };
    // The kit's frozen-body flags: position x, y, z (2, 4, 8), rotation x, y, z (16, 32, 64).
    static constexpr int kConstraintsMask = 126;
    static constexpr float kMinMass = 1e-7f;

    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;
    void SupportedMessagesDidChange(int mask) override;

    // The actor in the main scene (true) or the inactive scene (false); kept across the move.
    void Create(bool inMainScene);
    // Releases the actor; with `recreateColliders` its colliders attach again to the new one.
    void CleanupInternal(bool recreateColliders);

    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetInterpolation(int interpolation);
    int GetInterpolation() const { return m_Interpolate; }

    void SetPosition(const Vector3f& position);
    Vector3f GetPosition() const;
    void SetRotation(const Quaternionf& rotation);
    Quaternionf GetRotation() const;
    void MoveRotation(const Quaternionf& rotation);
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    bool IsSleeping() const;

    // Force mode 0 is a force; the number goes to the kit unchanged.
    void AddForce(const Vector3f& force, int mode = 0);
    void AddRelativeForce(const Vector3f& force, int mode = 0);
    void AddTorque(const Vector3f& torque, int mode = 0);
    void AddRelativeTorque(const Vector3f& torque, int mode = 0);

    void UpdateMassDistribution();
    void UpdateInterpolationNode();
    void UpdateSortedBody();
    void FetchPoseFromTransform();
    void TransformChanged(int changeMask);
    void ApplyRootMotionBuiltin(RootMotionData& motion);
    // A sleeping body leaves the manager's write-back and interpolation lists, so the frame's
    // passes cost nothing for it; waking puts it back.
    void DidFallAsleep();
    void DidWakeUp();

    NxActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    bool GetDrivenByTransform() const { return m_DrivenByTransform != 0; }
    InterpolationInfo* GetInterpolationInfo() const { return m_Interpolation; }
    ListNode<Rigidbody>& GetSortedNode() { return m_SortedNode; }

private:
    bool IsKinematicActor() const;

    NxActor* m_Actor;
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_ImplicitMassDistribution;
    bool m_UseGravity;
    bool m_IsKinematic;
    int32_t m_Constraints;
    int32_t m_CollisionDetection;
    int32_t m_AppliedCollisionDetection;
    uint8_t m_Interpolate;
    int32_t m_DrivenByTransform;
    InterpolationInfo* m_Interpolation;
    bool m_InMainScene;
    ListNode<Rigidbody> m_SortedNode;
};

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_Drag, "m_Drag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

void RegisterClass_Rigidbody();
