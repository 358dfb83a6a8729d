#pragma once
// The one-frame renderer that draws one sub-mesh of a mesh, its distance-sorted kind (the canvas
// orders its batches by the priority), and the calls that add either to the scene's or a camera's
// one-frame list. Each kind comes from a block pool of its own, so adding and clearing a frame's
// renderers makes no general heap calls once the pool has grown.
#include <cstdint>

#include "Runtime/Camera/IntermediateRenderer.h"

class Camera;
class Mesh;
class MemoryPool;

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    MeshIntermediateRenderer() : IntermediateRenderer(kRendererOneFrameMesh) {}

    // Joins the mesh's users list; a sub-mesh index outside the mesh's range becomes 0.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows, int subMeshIndex);

    // Nothing once the mesh is gone; otherwise the overrides, then the sub-mesh.
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnAssetDeleted() override { m_Mesh = nullptr; }

    Mesh* GetMesh() const { return m_Mesh; }

    static void* operator new(size_t size);
    static void operator delete(void* ptr);
    // The pool, made at run-time start-up (or at first use before it) and destroyed at clean-up.
    static MemoryPool& GetPool();
    static void StaticInitialize();
    static void StaticDestroy();

protected:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    int GetDistanceSortPriority() const override { return m_DistanceSortPriority; }
    void SetDistanceSortPriority(uint16_t priority) { m_DistanceSortPriority = priority; }

    static void* operator new(size_t size);
    static void operator delete(void* ptr);
    static MemoryPool& GetPool();
    static void StaticInitialize();
    static void StaticDestroy();

private:
    uint16_t m_DistanceSortPriority = 0;
};

// Adds to the camera's list when a camera is given, else to the scene's.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMeshIndex, Camera* camera);
// With the mesh's own local bounds (zero without a mesh).
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, Camera* camera);
MeshIntermediateRendererWithDistanceSortingOrder* AddMeshIntermediateRendererWithDistanceSortOrder(
    const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortPriority, const AABB& localBounds, PPtr<Material> material,
    int layer, bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera);
