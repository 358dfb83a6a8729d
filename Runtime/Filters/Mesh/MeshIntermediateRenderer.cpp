/*
 * Allocates, fills and lists the renderers that draw a mesh for one frame. The Add functions
 * create an object from its class's pool, AddRenderer initializes it and puts it on the camera's
 * or the scene's list, and Render later draws the sub-mesh chosen at initialization. The two pool
 * pointers are shared by the allocation operators and the start-up and clean-up callbacks.
 * Clean-up must empty the scene's list before it destroys the pools, because the listed objects
 * live in pool memory.
 */
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"

#include <new>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// Each pool grows in bubbles of this many bytes.
constexpr int kPoolSize = 65536;

// Null both before the pool is made and after it is destroyed; the delete operators test for this.
MemoryPool* gMeshPool = nullptr;
MemoryPool* gSortedMeshPool = nullptr;

// Takes the pointer by reference so that the first call fills in the global itself; later calls
// return the same pool and ignore the name and block size.
MemoryPool& MakePool(MemoryPool*& pool, const char* name, size_t blockSize)
{
    if (pool == nullptr)
        pool = new MemoryPool(true, name, static_cast<int>(blockSize), kPoolSize, kMemPoolAlloc);
    return *pool;
}

void DestroyPool(MemoryPool*& pool)
{
    delete pool;
    pool = nullptr;
}

void InitializePools()
{
    MeshIntermediateRenderer::StaticInitialize();
    MeshIntermediateRendererWithDistanceSortingOrder::StaticInitialize();
}

void CleanupPools()
{
    // Renderers still listed go back to their pools before the pools go.
    if (Kesto::Scene* scene = Kesto::GetScenePtr())
        scene->ClearIntermediateRenderers();
    MeshIntermediateRendererWithDistanceSortingOrder::StaticDestroy();
    MeshIntermediateRenderer::StaticDestroy();
}

// Constructed during static initialization, which hands both callbacks over before any explicit
// call is needed.
RegisterRuntimeInitializeAndCleanup sPoolCallbacks(&InitializePools, &CleanupPools);

// A template so that the caller gets back the exact type it passed in, while both kinds share one
// path.
template <class T>
T* AddRenderer(T* renderer, const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material,
               int layer, bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    // Initialized before it is listed, so the list does not receive a renderer without its mesh,
    // material and bounds.
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    IntermediateRenderers& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : Kesto::GetScene().GetIntermediateRenderers();
    list.Add(renderer, layer);
    return renderer;
}
} // namespace

// ---- MeshIntermediateRenderer ---------------------------------------------------------------------

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          PPtr<Material> material, int layer, bool castShadows, bool receiveShadows,
                                          int subMeshIndex)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        mesh->GetIntermediateUsers().Add(*this);
        // With 3 sub-meshes, indices 0 to 2 are kept, while 3 and -1 both become 0. Without a mesh
        // the index is stored unchecked, which does no harm because Render returns before using
        // it.
        if (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount())
            subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

// The subset argument is ignored: the sub-mesh was fixed in Initialize, and GetSubsetIndex reports
// that same value.
void MeshIntermediateRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_Mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawUtil::DrawMeshRaw(channels, *m_Mesh, m_SubMeshIndex);
}

void* MeshIntermediateRenderer::operator new(size_t size)
{
    void* block = GetPool().Allocate(size);
    // An operator new that may throw must not return null, since the new expression would go on to
    // construct the object at that address.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void MeshIntermediateRenderer::operator delete(void* ptr)
{
    // After clean-up the block went with its pool's bubbles.
    if (ptr != nullptr && gMeshPool != nullptr)
        gMeshPool->Deallocate(ptr);
}

// Creates the pool on demand, so a renderer allocated before the start-up callback still finds
// one. The delete operator reads the pointer directly instead, because calling this after clean-up
// would make a new pool.
MemoryPool& MeshIntermediateRenderer::GetPool()
{
    return MakePool(gMeshPool, "MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer));
}

void MeshIntermediateRenderer::StaticInitialize()
{
    GetPool();
}

void MeshIntermediateRenderer::StaticDestroy()
{
    DestroyPool(gMeshPool);
}

// ---- MeshIntermediateRendererWithDistanceSortingOrder ---------------------------------------------

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size)
{
    // The inherited operator would take a block sized for the base class, so this class allocates
    // from a pool whose blocks have its own size.
    void* block = GetPool().Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* ptr)
{
    // After clean-up the block went with its pool's bubbles.
    if (ptr != nullptr && gSortedMeshPool != nullptr)
        gSortedMeshPool->Deallocate(ptr);
}

MemoryPool& MeshIntermediateRendererWithDistanceSortingOrder::GetPool()
{
    return MakePool(gSortedMeshPool, "MeshIntermediateRendererWithDistanceSortingOrder",
                    sizeof(MeshIntermediateRendererWithDistanceSortingOrder));
}

void MeshIntermediateRendererWithDistanceSortingOrder::StaticInitialize()
{
    GetPool();
}

// Leaves the pointer null, so a later delete of such a renderer skips the pool and a later GetPool
// builds a fresh one.
void MeshIntermediateRendererWithDistanceSortingOrder::StaticDestroy()
{
    DestroyPool(gSortedMeshPool);
}

// ---- Adding -----------------------------------------------------------------------------------------

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMeshIndex, Camera* camera)
{
    return AddRenderer(new MeshIntermediateRenderer(), matrix, mesh, localBounds, material, layer, castShadows,
                       receiveShadows, subMeshIndex, camera);
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, Camera* camera)
{
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB(Vector3f::zero, Vector3f::zero);
    return AddMeshIntermediateRenderer(matrix, mesh, bounds, material, layer, castShadows, receiveShadows, subMeshIndex,
                                       camera);
}

MeshIntermediateRendererWithDistanceSortingOrder* AddMeshIntermediateRendererWithDistanceSortOrder(
    const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortPriority, const AABB& localBounds, PPtr<Material> material,
    int layer, bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder();
    // Set before AddRenderer, so the priority is already final when the renderer enters the list.
    renderer->SetDistanceSortPriority(sortPriority);
    return AddRenderer(renderer, matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex,
                       camera);
}
