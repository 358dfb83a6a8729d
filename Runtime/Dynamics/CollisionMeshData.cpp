/*
 * Keeps up to two cooked physics meshes for one mesh, a triangle mesh and a convex one. A request
 * finding a null pointer cooks straight from the mesh and keeps the result. Alternatively
 * AwakeFromLoadThreaded leaves cooked streams in the same two pointers and AwakeFromLoad turns
 * them into meshes; that awake has to come before a request or Cleanup, since both take the
 * pointers for finished meshes.
 */
#include "Runtime/Dynamics/CollisionMeshData.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Loading hands the cooked stream over in the mesh pointer until the main-thread awake.
MemoryStream* AsStream(void* pointer)
{
    return static_cast<MemoryStream*>(pointer);
}

void* CookShared(Mesh& mesh, bool convex)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return nullptr;
    return physics->CreateNxMeshFromKestoMesh(&mesh, convex, Matrix4x4f::identity, TransformType(0));
}

// Replaces a cooked stream by the physics mesh made from it, and frees the stream.
void* MeshFromStream(IPhysics& physics, void* stream, bool convex)
{
    MemoryStream* memory = AsStream(stream);
    // The module's memory stream is the stream the physics kit reads cooked data from.
    void* mesh = physics.CreateNxMeshFromNxStream(convex, *reinterpret_cast<const NxStream*>(memory));
    // The stream is freed whether or not a mesh came out of it; after a failure the null result
    // lets a later request cook from the mesh.
    physics.DeleteMemoryStream(memory);
    return mesh;
}
} // namespace

void* CollisionMeshData::GetSharedNxMesh(Mesh& mesh)
{
    if (m_SharedTriangleMesh == nullptr)
        m_SharedTriangleMesh = CookShared(mesh, false);
    return m_SharedTriangleMesh;
}

void* CollisionMeshData::GetSharedNxConvexMesh(Mesh& mesh)
{
    if (m_SharedConvexMesh == nullptr)
        m_SharedConvexMesh = CookShared(mesh, true);
    return m_SharedConvexMesh;
}

void CollisionMeshData::VertexDataHasChanged()
{
    // With nothing cooked there is nothing to outdate: the first request will read the current
    // vertices.
    if (m_SharedTriangleMesh != nullptr || m_SharedConvexMesh != nullptr)
        m_Stale = true;
}

void CollisionMeshData::AwakeFromLoadThreaded(Mesh& mesh)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // The two usage bits are tested independently, so a mesh may get no stream, one or both.
    if ((mesh.GetMeshUsageFlags() & kMeshUsageMeshCollider) != 0)
        m_SharedTriangleMesh = physics->CreateNxStreamFromKestoMesh(mesh, false);
    if ((mesh.GetMeshUsageFlags() & kMeshUsageConvexCollider) != 0)
        m_SharedConvexMesh = physics->CreateNxStreamFromKestoMesh(mesh, true);
}

void CollisionMeshData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Tested before the streams are converted.
    if ((m_SharedTriangleMesh != nullptr || m_SharedConvexMesh != nullptr) && (mode & kDidLoadFromDisk) == 0)
        m_Stale = true;
    if ((mode & kDidLoadThreaded) == 0)
        return;
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    if (m_SharedTriangleMesh != nullptr)
        m_SharedTriangleMesh = MeshFromStream(*physics, m_SharedTriangleMesh, false);
    if (m_SharedConvexMesh != nullptr)
        m_SharedConvexMesh = MeshFromStream(*physics, m_SharedConvexMesh, true);
}

void CollisionMeshData::Cleanup()
{
    IPhysics* physics = GetIPhysics();
    if (physics != nullptr)
    {
        if (m_SharedTriangleMesh != nullptr)
            physics->ReleaseNxTriangleMesh(*static_cast<NxTriangleMesh*>(m_SharedTriangleMesh));
        if (m_SharedConvexMesh != nullptr)
            physics->ReleaseNxConvexMesh(*static_cast<NxConvexMesh*>(m_SharedConvexMesh));
    }
    // Cleared even without a physics module, so a second call, as from the destructor, releases
    // nothing twice.
    m_SharedTriangleMesh = nullptr;
    m_SharedConvexMesh = nullptr;
}
