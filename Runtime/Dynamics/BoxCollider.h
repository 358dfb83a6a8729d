#pragma once
// A box-shaped collider: half sizes |size x lossy scale x 0.5|, centred at the collider's centre
// offset. The toolkit gives every touchable widget one, normally on a static actor of its own.
#include "Runtime/Dynamics/Collider.h"

class BoxCollider : public CenteredCollider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    NxCCDSkeleton* CreateCCDSkeleton(float scale) override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    Vector3f GetGlobalExtents() const;

private:
    Vector3f m_Size;
};

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Size, "m_Size", 2048);
    transfer.Transfer(m_Center, "m_Center");
}

void RegisterClass_BoxCollider();
