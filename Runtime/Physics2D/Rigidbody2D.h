#pragma once
#include <vector>
// The component that moves a game object's 2D colliders under physics. It owns one Box2D body
// (dynamic, or kinematic), keeps body and transform in step both ways, takes an animator's root
// motion and hands its body to the colliders of its game object and of children without a rigid
// body of their own. A dynamic body's mass is `m_Mass` whatever its fixtures; the fixtures give
// only the centre of mass and the shape of the rotational inertia.
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class b2Body;
class Rigidbody2D;
struct RootMotionData;

enum RigidbodySleepMode2D
{
    kNeverSleep2D = 0,
    kStartAwake2D = 1,
    kStartAsleep2D = 2,
};

enum RigidbodyInterpolation2D
{
    kNoInterpolation2D = 0,
    kInterpolate2D = 1,
    kExtrapolate2D = 2,
};

struct Pose2D
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
};

// The poses the manager interpolates between, and the state of an angular move (a body turned
// to a target angle within one step by its angular velocity).
struct RigidbodyMovementState2D
{
    explicit RigidbodyMovementState2D(Rigidbody2D* owner) : node(this), rigidbody(owner) {}

    void SetInterpolationState();
    void SetAngularMoveState(float targetAngle);
    void ResetAngularMoveState();

    ListNode<RigidbodyMovementState2D> node;
    Rigidbody2D* rigidbody;
    Pose2D previous;
    Pose2D current;
    Pose2D stepped;
    float savedAngularVelocity = 0.0f;
    bool writingTransform = false;
    bool interpolationValid = false;
    bool angularMoveActive = false;
};

class Rigidbody2D : public Component
{
    REGISTER_DERIVED_CLASS(Rigidbody2D, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    Rigidbody2D(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Builds the body when there is none.
    void Create();
    b2Body* GetBody() const { return m_Body; }

    void TransformChanged(int flags);
    void ApplyRootMotionBuiltin(RootMotionData& data);

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool GetFixedAngle() const { return m_FixedAngle; }
    void SetFixedAngle(bool fixed);
    int GetSleepMode() const { return m_SleepingMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(RigidbodyInterpolation2D mode);
    float GetLinearDrag() const { return m_LinearDrag; }
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetDrag(float linear, float angular);
    int GetCollisionDetection() const { return m_CollisionDetection; }
    void SetCollisionDetection(int mode);

    // Mode 0: force; mode 1: impulse at the centre of mass.
    void AddForce(const Vector2f& force, int mode);
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    // Degrees per second.
    float GetAngularVelocity() const;
    bool IsSleeping() const;
    bool GetSimulated() const;

    // The rigid body on the game object (not `ignore`, on an active game object), else on the
    // nearest ancestor that has one; null when none.
    static Rigidbody2D* FindRigidbody(GameObject* gameObject, const Rigidbody2D* ignore);
    void InformCollidersOfNewBody();
    void RecreateJoints();
    // The joint components whose Box2D joints hang on the body.
    std::vector<class Joint2D*> AttachedJoints() const;
    void CorrectBodyState();
    // The mass rule, applied after every fixture and body-type change.
    void UpdateMassData();

    RigidbodyMovementState2D& GetMovementState() { return m_MovementState; }
    ListNode<Rigidbody2D>& GetDepthNode() { return m_DepthNode; }

private:
    void Cleanup(DeactivateOperation operation);

    b2Body* m_Body;
    ListNode<Rigidbody2D> m_DepthNode;
    RigidbodyMovementState2D m_MovementState;
    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_FixedAngle;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;
};

template <class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}

// The z angle of a rotation, 2·atan2(z, w).
float ZAngle(const Quaternionf& q);

void RegisterClass_Rigidbody2D();
