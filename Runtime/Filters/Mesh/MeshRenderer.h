#pragma once
// The renderer that draws a Mesh (class 23, renderer kind 1): material i draws sub-mesh
// GetSubsetIndex(i), clamped to the last sub-mesh. It follows its mesh through the mesh's user
// list (modified, bounds changed, deleted) and, under a non-uniform scale, draws a private copy of
// the mesh with that scale applied to the vertices, so that its world matrix keeps at most a
// uniform scale. RenderMultiple draws runs of queued instances as static batches (sub-meshes of
// one combined mesh, one index list) or dynamic batches (small meshes transformed on the CPU into
// one chunk); what cannot batch is drawn one by one.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h" // ListNode
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Math/Matrix4x4.h"

class Mesh;

class MeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(MeshRenderer, Renderer)

public:
    // Dynamic batching takes sub-meshes of at most this many vertices and vertex attributes
    // (vertices times channels the pass reads).
    static constexpr int kDynamicBatchingMaxVertices = 300;
    static constexpr int kDynamicBatchingMaxAttributes = 900;

    MeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int subsetIndex, int index) override;

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetStaticBatchIndex() const override;
    int GetMeshIDSmall() const override;
    void RenderBatch(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels) override
    {
        MeshRenderer::RenderMultiple(instances, count, channels);
    }

    // Draws two or more queued mesh-renderer instances that share one pass.
    static void RenderMultiple(const BatchInstanceData* instances, size_t count, const ChannelAssigns& channels);
    static bool CanUseDynamicBatching(const Mesh& mesh, uint32_t channelMask, int vertexCount);

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Follows the mesh reference: a new mesh resets the static-batch mapping and the scaled copy.
    void UpdateCachedMesh();
    // The scaled copy under a non-uniform scale, else the mesh; null without a mesh.
    Mesh* GetMeshUsedForRendering();
    // The scaled copy or null (tests and the garbage collector look at it).
    Mesh* GetScaledMesh() const { return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : nullptr; }

    // Message handlers (registered for the class).
    void OnTransformChanged(int changeMask);
    void OnMeshBoundsChanged();
    void OnMeshDeleted();
    void OnMeshModified();

private:
    struct ScaledMesh
    {
        Matrix4x4f matrix;
        Mesh* mesh = nullptr;
    };
    void FreeScaledMesh();
    void MarkPlacementChanged();

    ListNode<Object> m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};

void RegisterClass_MeshRenderer();
