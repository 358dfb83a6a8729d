#pragma once
// A capsule-shaped collider along local X, Y or Z (`m_Direction` 0, 1, 2). Its height is the
// full length including both caps; the kit's height is the distance between the cap centres,
// along the kit shape's Y axis, which CalculateTransform turns onto the direction.
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector2.h"

class CapsuleCollider : public CenteredCollider
{
    REGISTER_DERIVED_CLASS(CapsuleCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    CapsuleCollider(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    AABB GetBounds() override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out) override;
    void FetchPoseFromTransform() override;
    NxCCDSkeleton* CreateCCDSkeleton(float scale) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    // The kit's radius (x) and height between the cap centres (y).
    Vector2f GetGlobalExtents() const;
    Matrix4x4f CalculateTransform() const;

private:
    Quaternionf AxisTurn() const;

    float m_Radius;
    float m_Height;
    int32_t m_Direction;
};

template <class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

void RegisterClass_CapsuleCollider();
