#pragma once
// The physics triangle and convex meshes cooked from a mesh's vertices, shared by every collider
// that uses the mesh without a transform of its own. Cooking is the physics module's (GetIPhysics);
// this decides when the shared meshes are cooked, when cooking moves to the loading thread, when
// they are stale and when they are released.
//
// Between the loading-thread and main-thread halves of loading, each pointer holds a cooked memory
// stream instead of a physics mesh. A null pointer means nothing is cooked.
#include "Runtime/BaseClasses/BaseObject.h" // AwakeFromLoadMode

class Mesh;

class CollisionMeshData
{
public:
    CollisionMeshData() = default;
    ~CollisionMeshData() { Cleanup(); }
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // The shared meshes, cooked on first request (again on the next request when cooking failed).
    void* GetSharedNxMesh(Mesh& mesh);
    void* GetSharedNxConvexMesh(Mesh& mesh);
    // Positions or indices changed: an existing shared mesh no longer matches (never cleared).
    void VertexDataHasChanged();
    bool IsSharedPhysicsMeshDirty() const { return m_Stale; }

    // Loading thread: cook streams for the colliders the mesh's usage flags name.
    void AwakeFromLoadThreaded(Mesh& mesh);
    // Main thread: turn the streams into physics meshes.
    void AwakeFromLoad(AwakeFromLoadMode mode);
    // Releases both physics meshes.
    void Cleanup();

    void* GetSharedTriangleMeshPointer() const { return m_SharedTriangleMesh; }
    void* GetSharedConvexMeshPointer() const { return m_SharedConvexMesh; }

private:
    void* m_SharedConvexMesh = nullptr;
    void* m_SharedTriangleMesh = nullptr;
    bool m_Stale = false;
};
