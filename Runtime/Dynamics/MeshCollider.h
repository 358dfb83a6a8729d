#pragma once
// A collider whose shape is a cooked mesh: the mesh's triangles, or its convex hull. An unscaled
// collider on an unchanged mesh shares the kit mesh the mesh keeps for all its colliders; a
// scaled one (or one on a mesh edited after that cooking) cooks a private kit mesh with the scale
// in its points, which lives exactly as long as its shape. The collider listens to its mesh and
// lets go of the shape when the mesh is destroyed.
#include "Runtime/Dynamics/Collider.h"

class Mesh;

class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider)
    DECLARE_OBJECT_SERIALIZE()

public:
    MeshCollider(MemLabelId label, ObjectCreationMode mode);
    ~MeshCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void Create(const Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(int mask) override;

    // Builds the shape from an already cooked kit mesh (NxTriangleMesh or NxConvexMesh).
    void CreateShape(void* kitMesh, const Rigidbody* ignore);

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Rebuilds when the mesh is not the one the shape was last built from.
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex) { m_Convex = convex; }
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth) { m_SmoothSphereCollisions = smooth; }
    // Whether the shape's kit mesh is the mesh's shared one.
    bool UsesSharedCooking() const { return m_SharedCooking; }

private:
    bool m_SmoothSphereCollisions;
    bool m_Convex;
    bool m_SharedCooking;
    PPtr<Mesh> m_Mesh;
    int m_BuiltMeshID;
    ListNode<Object> m_MeshNode;
    // The private kit mesh this collider cooked (none while it shares): kept here, not read
    // from the shape, because a rigid body going away releases the shape without the collider.
    void* m_PrivateMesh = nullptr;
    bool m_PrivateConvex = false;
};

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void RegisterClass_MeshCollider();
