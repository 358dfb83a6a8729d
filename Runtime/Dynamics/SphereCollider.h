/*
 * Declares the sphere collider, which stores only unscaled values and derives world-space size and
 * centre on request.
 */
#pragma once
// A sphere-shaped collider: radius |radius x the largest lossy scale axis|, at least 1e-5,
// centred at the collider's centre offset.
#include "Runtime/Dynamics/Collider.h"

class SphereCollider : public CenteredCollider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    SphereCollider(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    AABB GetBounds() override;
    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    NxCCDSkeleton* CreateCCDSkeleton(float scale) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetScaledRadius() const;
    Vector3f GetGlobalCenter() const;

private:
    // Unscaled and stored as given; sign and minimum size are dealt with in GetScaledRadius.
    float m_Radius;
};

// Writes the fields directly when loading, past the setters, so an existing shape stays out of
// date until AwakeFromLoad applies them.
template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_Center, "m_Center");
}

void RegisterClass_SphereCollider();
