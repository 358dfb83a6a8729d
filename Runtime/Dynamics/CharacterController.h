#pragma once
// A collider that does not simulate: it wraps one capsule controller of the kit's controller
// library, an upright capsule moved by a displacement (the animator's root motion) that slides
// along walls, climbs steps and slopes and stops on what it hits. Each move reports the shapes it
// touched to the game object's scripts as "OnControllerColliderHit", writes the result back to
// the transform and keeps the velocity and collision flags of the move.
#include <vector>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector2.h"

class NxController;
class NxControllerManager;
struct RootMotionData;
struct ScriptingObject;

class CharacterController : public Collider
{
    REGISTER_DERIVED_CLASS(CharacterController, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Collision flags of a move.
    enum
    {
        kCollidedSides = 1,
        kCollidedAbove = 2,
        kCollidedBelow = 4,
    };

    CharacterController(MemLabelId label, ObjectCreationMode mode);
    ~CharacterController() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void SmartReset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    bool SupportsMaterial() const override { return false; }
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    uint32_t Move(const Vector3f& motion);
    void ApplyRootMotionBuiltin(RootMotionData& motion);

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetStepOffset() const { return m_StepOffset; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }
    // The kit's (radius, height between the cap centres) under the lossy world scale.
    Vector2f GetGlobalExtents() const;
    Vector3f GetWorldCenterPosition() const;
    NxController* GetController() const { return m_Controller; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCollisionFlags() const { return m_LastCollisionFlags; }

private:
    NxController* m_Controller;
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    bool m_DetectCollisions;
    float m_VerticalSpeed;
    Vector3f m_Velocity;
    uint32_t m_LastCollisionFlags;
};

// The controller writes none of the collider's fields.
template <class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 2048);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 2048);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 2048);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

// The hits of the move in progress: one process-wide list that the kit's controller callback
// fills and each Move empties right after the kit's move.
struct ControllerHitReport
{
    struct RecordedControllerColliderHit
    {
        Collider* collider;
        Vector3f point;
        Vector3f normal;
        Vector3f moveDirection;
        float moveLength;
    };
    std::vector<RecordedControllerColliderHit> hits;
};
ControllerHitReport& GetControllerHitReport();

// The script controller-hit object of one hit (controller, collider, point, normal, move
// direction, move length, push flag false). The scripting interface installs the maker when the
// script runtime starts; without it the message carries none.
using ControllerHitToScriptingFunction =
    ScriptingObject* (*)(CharacterController& controller,
                         const ControllerHitReport::RecordedControllerColliderHit& hit);
void SetControllerHitToScriptingConverter(ControllerHitToScriptingFunction convert);

// The process-wide controller manager of the kit's library, with its allocator on the process
// heap; made and released with the physics manager's class.
void CreateControllerManager();
void CleanupControllerManager();
NxControllerManager* GetControllerManager();

void RegisterClass_CharacterController();
