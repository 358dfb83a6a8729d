#pragma once
// A collider that is a thin line hanging down from a centre point along the object's -Y axis: a
// kit capsule of tiny radius (0.05 for a trigger) flagged as a swept shape. A rigid body does not
// count it when it computes its mass.
#include "Runtime/Dynamics/Collider.h"

class RaycastCollider : public Collider
{
    REGISTER_DERIVED_CLASS(RaycastCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    RaycastCollider(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void FetchPoseFromTransform() override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out) override;
    void TransformChanged(int mask) override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // |length x the lossy world scale's y|, at least 1e-5.
    float GetGlobalLength() const;
    // The capsule's world pose: its middle, turned so that its axis runs down the object's y axis.
    Matrix4x4f CalculateTransform() const;

private:
    Vector3f m_Center;
    float m_Length;
};

template <class TransferFunction> void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Length, "m_Length");
}

void RegisterClass_RaycastCollider();
