/*
 * Draws terrain patches through short-lived renderers taken from a memory pool.
 * AddQuadTreeNodeRenderer creates one and puts it in a camera's or the scene's list; the caller
 * then links it to its patch with Setup. Render brings the node's buffer up to date and draws it.
 * The buffer and flags live in the node, so this work outlasts the renderer.
 */
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include <new>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
MemoryPool* gPool = nullptr;

void CleanupPool()
{
    // Patch renderers still listed go back to the pool before it goes.
    if (Kesto::Scene* scene = Kesto::GetScenePtr())
        scene->ClearIntermediateRenderers();
    QuadTreeNodeRenderer::StaticDestroy();
}

RegisterRuntimeInitializeAndCleanup sPoolCallbacks(&QuadTreeNodeRenderer::StaticInitialize, &CleanupPool);
} // namespace

// A failed allocation is thrown here, so a new expression does not yield null.
void* QuadTreeNodeRenderer::operator new(size_t size)
{
    void* block = GetPool().Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* ptr)
{
    // Once the pool is destroyed a late delete is ignored, since the block's memory went with the
    // pool.
    if (ptr != nullptr && gPool != nullptr)
        gPool->Deallocate(ptr);
}

MemoryPool& QuadTreeNodeRenderer::GetPool()
{
    // Created on first use, so an allocation before StaticInitialize works too.
    if (gPool == nullptr)
        gPool = new MemoryPool(true, "QuadTreeNodeRenderer", static_cast<int>(sizeof(QuadTreeNodeRenderer)), s_PoolSize,
                               kMemPoolAlloc);
    return *gPool;
}

void QuadTreeNodeRenderer::StaticInitialize()
{
    GetPool();
}

void QuadTreeNodeRenderer::StaticDestroy()
{
    delete gPool;
    // Cleared so that delete sees the pool is gone and GetPool can make a new one.
    gPool = nullptr;
}

void QuadTreeNodeRenderer::Render(int, const ChannelAssigns& channels)
{
    // A renderer that was added but not given its node by Setup draws nothing.
    if (m_TerrainRenderer == nullptr || m_Node == nullptr)
        return;
    TerrainData* data = m_TerrainRenderer->GetTerrainData();
    if (m_Node->buffer == nullptr)
        m_Node->buffer = m_TerrainRenderer->CreateVBO();
    if (m_Node->buffer == nullptr || data == nullptr)
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    // Flags are cleared only after the matching update, so a patch that returned early above is
    // still rebuilt at its next draw.
    if ((m_Node->flags & QuadTreeNode::kRebuildVertices) != 0)
    {
        heightmap.UpdatePatchMesh(*m_Node->buffer, m_Node->subMesh, m_Node->x, m_Node->y, m_Node->level,
                                  m_Node->edgeMask, m_TerrainRenderer);
        m_Node->flags &= ~unsigned(QuadTreeNode::kRebuildVertices);
    }
    if ((m_Node->flags & QuadTreeNode::kRebuildIndices) != 0)
    {
        heightmap.UpdatePatchIndices(*m_Node->buffer, m_Node->subMesh, m_Node->x, m_Node->y, m_Node->level,
                                     m_Node->edgeMask);
        m_Node->flags &= ~unsigned(QuadTreeNode::kRebuildIndices);
    }
    // Set just before the draw so that they apply to this patch.
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    const SubMesh& subMesh = m_Node->subMesh;
    m_Node->buffer->DrawVBO(channels, subMesh.firstByte, subMesh.indexCount,
                            static_cast<GfxPrimitiveType>(subMesh.topology), subMesh.firstVertex, subMesh.vertexCount);
}

QuadTreeNodeRenderer* AddQuadTreeNodeRenderer(const Matrix4x4f& matrix, const AABB& bounds, PPtr<Material> material,
                                              int layer, bool castShadows, bool receiveShadows, Camera* camera)
{
    QuadTreeNodeRenderer* renderer = new QuadTreeNodeRenderer();
    renderer->Initialize(matrix, nullptr, bounds, material, layer, castShadows, receiveShadows, 0);
    IntermediateRenderers& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : Kesto::GetScene().GetIntermediateRenderers();
    // The list holds the renderer from here on; the returned pointer is for finishing its setup.
    list.Add(renderer, layer);
    return renderer;
}
