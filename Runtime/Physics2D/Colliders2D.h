#pragma once
// The simple 2D colliders: a box (a four-sided polygon), a circle and an open edge chain. Each
// keeps its shape in its own local space and builds one Box2D shape in the coordinates of the
// body its base class chose; the transform's scale is baked into the shape.
#include <vector>

#include "Runtime/Physics2D/Collider2D.h"

struct b2Vec2;

class BoxCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(BoxCollider2D, Collider2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void CheckConsistency() override;
    void CreateInternal(Rigidbody2D* ignore) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size) { m_Size = size; }
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }

private:
    Vector2f m_Size;
    Vector2f m_Center;
};

template <class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

class CircleCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(CircleCollider2D, Collider2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    CircleCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void CheckConsistency() override;
    void CreateInternal(Rigidbody2D* ignore) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }

private:
    float m_Radius;
    Vector2f m_Center;
};

template <class TransferFunction> void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

class EdgeCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(EdgeCollider2D, Collider2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    EdgeCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    void CreateInternal(Rigidbody2D* ignore) override;

    // Refuses fewer than two points (keeping the old ones); otherwise replaces them and rebuilds
    // with the contacts kept.
    bool SetPoints(const Vector2f* points, size_t count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // The body-space points kept (each farther than the weld distance from its predecessor).
    int TransformPoints(const Matrix4x4f& matrix, b2Vec2* out) const;

private:
    std::vector<Vector2f> m_Points;
};

template <class TransferFunction> void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Points, "m_Points");
}

void RegisterClass_CircleCollider2D();
void RegisterClass_BoxCollider2D();
void RegisterClass_EdgeCollider2D();
