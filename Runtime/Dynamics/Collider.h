#pragma once
// The base of the 3D collider components. A collider owns at most one kit shape, which sits on
// the actor of the nearest rigid body (its own game object's first, then its ancestors', nearest
// first) or, without one, on a static actor of its own. The base turns a subclass's shape
// description into the shape, carries trigger flag, material, layer and contact-report group into
// the kit, keeps the shape's pose in step with the transform, re-attaches the shape when the
// rigid body above it changes, and releases everything again.
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class NxShape;
class NxCCDSkeleton;
struct NxShapeDesc;
class Rigidbody;
class Transform;

class Collider : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    // The colliders' own change-mask bit: the collider's centre offset changed.
    static constexpr int kOwnOffsetChanged = static_cast<int>(0x80000000u);

    Collider(MemLabelId label, ObjectCreationMode mode);
    ~Collider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // The collider's own operations, in the order subclasses override them.
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual AABB GetBounds();
    virtual void Create(const Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void ReCreate();
    virtual bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out);
    virtual void TransformChanged(int mask);
    virtual void FetchPoseFromTransform();
    virtual NxCCDSkeleton* CreateCCDSkeleton(float scale) { return nullptr; }

    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    NxShape* GetShape() const { return m_Shape; }
    NxShape* CreateShapeIfNeeded();
    void RecreateCollider(const Rigidbody* ignore);
    void CreateWithoutIgnoreAttach();
    // The rigid body whose actor holds the shape; none without a shape or on a static actor.
    Rigidbody* GetRigidbody() const;
    Rigidbody* FindNewAttachedRigidbody(const Rigidbody* ignore);

    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicMaterial> material);
    int GetMaterialIndex() const;
    void SetupLayer();
    void RigidbodyMassDistributionChanged();
    void UpdateCCDSkeleton();

    // A shape released together with its actor by someone else (the rigid body going away).
    void ForgetShape() { m_Shape = nullptr; }

protected:
    void FinalizeCreate(NxShapeDesc& desc, bool setMaterial, const Rigidbody* ignore);
    bool GetRelativeToParentPositionAndRotationUtility(Transform& transform, Transform& parent,
                                                       const Vector3f& localOffset, Matrix4x4f& out);
    void FetchPoseFromTransformUtility(const Vector3f& localOffset);
    // The transform change of the colliders whose shape follows its transform (box, sphere,
    // capsule): re-attach, re-pose, mass update, then the size for a scale change.
    void ShapeFollowingTransformChanged(int mask);
    // A continuous-collision skeleton from a closed triangle mesh; none without an SDK.
    static NxCCDSkeleton* MakeSkeleton(const float* points, int vertexCount, const uint32_t* triangles,
                                       int triangleCount);

    PPtr<PhysicMaterial> m_Material;
    NxShape* m_Shape;
    bool m_IsTrigger;
    bool m_Enabled;
};

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", 2048);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", 2048);
    transfer.Transfer(m_Enabled, "m_Enabled", 257);
    transfer.Align();
}

// The colliders whose shape sits at their own centre offset and follows their transform (box,
// sphere, capsule): the offset, and the pose and transform-change handling built on it. A plain
// C++ layer: the class registry still names Collider as their parent.
class CenteredCollider : public Collider
{
public:
    CenteredCollider(MemLabelId label, ObjectCreationMode mode);

    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, Matrix4x4f& out) override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;

    const Vector3f& GetCenter() const { return m_Center; }
    // Re-poses the shape, if there is one, also for an unchanged offset.
    void SetCenter(const Vector3f& center);

protected:
    Vector3f m_Center;
};

// The matrix of a rigid pose, and its check: a pose with an element that is infinite or not a
// number is reported with the kit's message and refused.
bool CheckFinitePose(const Matrix4x4f& m);

void RegisterClass_Collider();
