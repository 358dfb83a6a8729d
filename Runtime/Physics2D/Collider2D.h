#pragma once
// The base of the 2D collider components. A collider turns its subclass's shape description into
// Box2D fixtures on one body: the nearest 2D rigid body's (its own game object's first, then its
// ancestors', nearest first) or the world's static ground body. The base chooses that body and
// the matrix that bakes the collider's transform into body-space shape coordinates, carries the
// material and the trigger flag into the fixtures, and rebuilds them on every change.
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class Rigidbody2D;

class Collider2D : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider2D, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    Collider2D(MemLabelId label, ObjectCreationMode mode);
    ~Collider2D() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the subclass's shapes on the chosen body; `ignore` must not be chosen.
    virtual void CreateInternal(Rigidbody2D* ignore) = 0;

    void RecreateCollider(bool keepContacts, Rigidbody2D* ignore);
    void Cleanup(bool keepContacts);
    // The rigid body the fixtures sit on; null without fixtures or on the ground body.
    Rigidbody2D* GetRigidbody() const;
    bool OverlapPoint(const Vector2f& point) const;

    void TransformChanged(int flags);
    void LayerChanged();

    PPtr<PhysicsMaterial2D> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicsMaterial2D> material) { m_Material = material; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }

protected:
    // Creates one fixture per shape (one with the shape in `def` when `shapes` is null).
    void FinalizeCreate(b2FixtureDef& def, b2Body* body, const dynamic_array<b2Shape*>* shapes);
    // The body and the matrix from the collider's local space to that body's space.
    void CalculateColliderTransformation(b2Body** body, Matrix4x4f& matrix, Rigidbody2D* ignore);

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger;
    std::vector<b2Fixture*> m_Fixtures;
};

template <class TransferFunction> void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

// A local shape point mapped by the matrix into body space (z taken as 0, dropped).
inline Vector2f MapColliderPoint(const Matrix4x4f& m, float x, float y)
{
    return Vector2f(m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3), m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3));
}

void RegisterClass_Collider2D();
