#pragma once
// The one-frame renderer of one terrain patch: a mesh one-frame renderer without a mesh that draws
// its quadtree node's buffer, writing the node's vertices and stitched indices first when the
// node's flags ask for them. Instances come from a pool of their own.
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"

class TerrainRenderer;
struct QuadTreeNode;

class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
public:
    static constexpr int s_PoolSize = 65536;

    void Setup(TerrainRenderer* terrainRenderer, QuadTreeNode* node)
    {
        m_TerrainRenderer = terrainRenderer;
        m_Node = node;
    }
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    static void* operator new(size_t size);
    static void operator delete(void* ptr);
    static MemoryPool& GetPool();
    static void StaticInitialize();
    static void StaticDestroy();

private:
    TerrainRenderer* m_TerrainRenderer = nullptr;
    QuadTreeNode* m_Node = nullptr;
};

// Adds a patch renderer to the camera's one-frame renderers (the scene's without a camera).
QuadTreeNodeRenderer* AddQuadTreeNodeRenderer(const Matrix4x4f& matrix, const AABB& bounds, PPtr<Material> material,
                                              int layer, bool castShadows, bool receiveShadows, Camera* camera);
