/*
 * Draws one terrain for one camera as a quadtree of patches held in a flat array. RenderStep1
 * marks nodes as drawn, split or hidden by comparing their height error with their distance;
 * RenderStep2 splits coarse patches, also in neighbouring terrains, where the levels differ too
 * much. RenderStep3 compares this state with that of the last draw, releases or requests mesh data
 * and submits the drawn nodes. The steps must run in this order. Vertex buffers pass between nodes
 * through m_FreeBuffers.
 */
#include "Runtime/Terrain/TerrainRenderer.h"

#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"

TerrainRenderer::TerrainRenderer(int, PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex),
      m_SplatMaterials(std::make_unique<SplatMaterials>(terrainData))
{
    // Scale and level count must be known before RebuildNodes, which sizes the tree by them.
    // Without terrain data the node array stays empty and the three steps draw nothing.
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetMipLevels();
    }
    RebuildNodes();
}

TerrainRenderer::~TerrainRenderer()
{
    m_SplatMaterials.reset();
    // Collects the nodes' buffers in the free list, so that the one loop below deletes used and
    // spare ones alike.
    for (QuadTreeNode& node : m_Nodes)
        RemoveMesh(node);
    if (IsGfxDevice())
        for (VBO* buffer : m_FreeBuffers)
            GetGfxDevice().DeleteVBO(buffer);
    m_FreeBuffers.clear();
}

// Spare buffers are reused before the device is asked for a new one. Null when there is neither a
// spare nor a device.
VBO* TerrainRenderer::CreateVBO()
{
    if (!m_FreeBuffers.empty())
    {
        VBO* buffer = m_FreeBuffers.back();
        m_FreeBuffers.pop_back();
        return buffer;
    }
    return IsGfxDevice() ? GetGfxDevice().CreateVBO() : nullptr;
}

void TerrainRenderer::RemoveMesh(QuadTreeNode& node)
{
    if (node.buffer == nullptr)
        return;
    m_FreeBuffers.push_back(node.buffer);
    node.buffer = nullptr;
    // The requests to fill the buffer go with it, so a caller that wants a rebuild has to set the
    // flags after this call.
    node.flags &= ~unsigned(QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices);
}

void TerrainRenderer::CleanupMeshes()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        if (node.visibility == QuadTreeNode::kDrawn)
            RemoveMesh(node);
        // With both states hidden, the next RenderStep3 treats a drawn node as new and sends it
        // through BuildRenderer.
        node.visibility = node.lastVisibility = QuadTreeNode::kHidden;
    }
}

void TerrainRenderer::UnloadVBOFromGfxDevice()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        RemoveMesh(node);
        // Set after RemoveMesh, which clears them. A node that stays drawn does not pass through
        // BuildRenderer again, so these flags are what gets its mesh refilled.
        node.flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
    }
    if (IsGfxDevice())
        for (VBO* buffer : m_FreeBuffers)
            GetGfxDevice().DeleteVBO(buffer);
    m_FreeBuffers.clear();
}

void TerrainRenderer::ReloadAll()
{
    // Must come before the level count changes: RebuildNodes resizes the array in place, and a
    // node cut off while holding a buffer would lose it.
    CleanupMeshes();
    m_SplatMaterials->Cleanup();
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetMipLevels();
    }
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    RebuildNodes();
}

void TerrainRenderer::RenderStep3(Camera* camera, int layer, bool castShadows, Material* materialTemplate)
{
    // Kept in members because RenderNode reads them for each patch further down the recursion.
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    m_SplatMaterialArray = m_SplatMaterials->GetMaterials(materialTemplate, m_SplatMaterialCount);
    m_BaseMaterial = m_SplatMaterials->GetSplatBaseMaterial(materialTemplate);
    if (!m_Nodes.empty())
        RecursiveRenderMeshes(GetTopNode());
}

// Writes no mesh data: it only marks vertices and indices as wanted and records the edges. The box
// is relative to the terrain, as RenderNode submits it together with a translation to m_Position.
void TerrainRenderer::BuildRenderer(QuadTreeNode& node, int edgeMask)
{
    RemoveMesh(node);
    if (TerrainData* data = GetTerrainData())
        node.subMesh.localAABB = data->GetHeightmap().GetBounds(node.x, node.y, node.level);
    node.flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
    node.edgeMask = edgeMask;
}

// Follows lastVisibility, the tree as it was last drawn, because visibility already describes the
// new one and no longer tells which nodes hold buffers.
void TerrainRenderer::RecursiveRemoveMeshes(QuadTreeNode& node)
{
    if (node.lastVisibility == QuadTreeNode::kSplit && node.level > 0)
        for (int c = 0; c < 4; ++c)
            RecursiveRemoveMeshes(Child(node, c));
    else if (node.lastVisibility == QuadTreeNode::kDrawn)
        RemoveMesh(node);
    node.lastVisibility = QuadTreeNode::kHidden;
}

void TerrainRenderer::RecursiveRenderMeshes(QuadTreeNode& node)
{
    if (node.visibility == QuadTreeNode::kDrawn)
    {
        // Depends on the neighbours' final state, so RenderStep2 must be done for the terrains
        // around as well.
        const int mask = CalculateEdgeMask(node);
        if (node.lastVisibility != QuadTreeNode::kDrawn)
            BuildRenderer(node, mask);
        else if (node.maximumHeightError == std::numeric_limits<float>::infinity())
        {
            // An infinite error makes the node take fresh vertices at each draw, even if nothing
            // else about it changed.
            node.flags |= QuadTreeNode::kRebuildVertices;
            if (mask != node.edgeMask)
            {
                node.flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
                node.edgeMask = mask;
            }
        }
        else if (mask != node.edgeMask)
        {
            // A neighbour changed its level. The stitching is in the index list alone, so the
            // vertices can stay.
            node.flags |= QuadTreeNode::kRebuildIndices;
            node.edgeMask = mask;
        }
        RenderNode(node);
        // The patch replaces finer ones from the last draw, whose buffers now return to the free
        // list.
        if (node.lastVisibility == QuadTreeNode::kSplit && node.level > 0)
            for (int c = 0; c < 4; ++c)
                RecursiveRemoveMeshes(Child(node, c));
    }
    else if (node.visibility == QuadTreeNode::kSplit)
    {
        // The opposite case: the patch gives way to its children, and its buffer is released first
        // so that it can be reused.
        if (node.lastVisibility == QuadTreeNode::kDrawn)
            RemoveMesh(node);
        for (int c = 0; c < 4; ++c)
            RecursiveRenderMeshes(Child(node, c));
    }
    else
    {
        if (node.lastVisibility == QuadTreeNode::kDrawn)
            RemoveMesh(node);
        else if (node.lastVisibility == QuadTreeNode::kSplit && node.level > 0)
            for (int c = 0; c < 4; ++c)
                RecursiveRemoveMeshes(Child(node, c));
    }
    // Has to come last, since the branches above compare with the previous draw.
    node.lastVisibility = node.visibility;
}

void TerrainRenderer::RenderNode(QuadTreeNode& node)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    auto submit = [&](Material* material) {
        if (material == nullptr)
            return;
        QuadTreeNodeRenderer* renderer = AddQuadTreeNodeRenderer(
            matrix, node.subMesh.localAABB, PPtr<Material>(material), m_Layer, m_CastShadows, true, m_Camera);
        renderer->Setup(this, &node);
        renderer->SetLightmapIndexIntNoDirty(m_LightmapIndex);
    };
    // A near node is submitted once per splat material, so three materials mean three renderers
    // over the same mesh; a far one is submitted once with the base material.
    if ((node.flags & QuadTreeNode::kNear) != 0)
        for (int i = 0; i < m_SplatMaterialCount; ++i)
            submit(m_SplatMaterialArray[i]);
    else
        submit(m_BaseMaterial);
}

void TerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                                   TerrainRenderer* bottom)
{
    m_Neighbors[kNeighborTop] = top;
    m_Neighbors[kNeighborRight] = right;
    m_Neighbors[kNeighborBottom] = bottom;
    m_Neighbors[kNeighborLeft] = left;
}

TerrainData* TerrainRenderer::GetTerrainData() const
{
    return m_TerrainData.Resolve();
}

// Levels are stored finest first, row by row. With m_Levels = 2, level 0 takes indices 0 to 15,
// level 1 takes 16 to 19 and the root is 20; node (1, 1) of level 1 is 16 + 1 + 2 = 19.
// Coordinates are not checked.
int TerrainRenderer::NodeIndex(int x, int y, int level) const
{
    return m_LevelOffsets[static_cast<size_t>(level)] + x + (y << (m_Levels - level));
}

void TerrainRenderer::RebuildNodes()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || !data->GetHeightmap().IsValid())
    {
        // An empty array is what the three steps and the lookups test before they touch the root.
        m_Nodes.clear();
        m_LevelOffsets.clear();
        return;
    }
    const Heightmap& heightmap = data->GetHeightmap();
    // Where each level's nodes begin, so that finding a node costs the same on every level.
    m_LevelOffsets.assign(static_cast<size_t>(m_Levels) + 1, 0);
    for (int level = 1; level <= m_Levels; ++level)
        m_LevelOffsets[static_cast<size_t>(level)] =
            m_LevelOffsets[static_cast<size_t>(level) - 1] + (1 << (2 * (m_Levels - level + 1)));
    // The root comes last, so its index plus one is the node count: 21 for two levels above the
    // finest. The heightmap has to number its patches in the same order.
    m_Nodes.resize(static_cast<size_t>(heightmap.GetPatchIndex(0, 0, m_Levels) + 1));
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int count = 1 << (m_Levels - level);
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < count; ++x)
            {
                QuadTreeNode& node = m_Nodes[static_cast<size_t>(NodeIndex(x, y, level))];
                node.x = x;
                node.y = y;
                node.level = level;
                node.maximumHeightError = heightmap.GetMaximumHeightError(x, y, level);
                AABB bounds = heightmap.GetBounds(x, y, level);
                // Moved into world space, so that the camera position can be compared with the box
                // directly.
                bounds.m_Center += m_Position;
                node.worldBounds = bounds;
            }
    }
}

// Touches only the errors; they take effect at the next RenderStep1.
void TerrainRenderer::ReloadPrecomputedError()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.maximumHeightError = data->GetHeightmap().GetMaximumHeightError(node.x, node.y, node.level);
}

void TerrainRenderer::ReloadBounds()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        return;
    for (QuadTreeNode& node : m_Nodes)
    {
        AABB bounds = data->GetHeightmap().GetBounds(node.x, node.y, node.level);
        bounds.m_Center += m_Position;
        node.worldBounds = bounds;
    }
}

// Takes coordinates one step outside the terrain and continues in the neighbour there. With two
// nodes per side, x = 2 becomes x = 0 of the right neighbour, and x = -1 becomes the last column
// of the left one. On failure both the result and renderer are null.
QuadTreeNode* TerrainRenderer::GetNodeAndRenderer(int x, int y, int level, TerrainRenderer*& renderer)
{
    renderer = nullptr;
    TerrainRenderer* current = this;
    // At most one crossing per direction: a lookup never needs more than two.
    for (int crossing = 0; crossing < 3 && current != nullptr; ++crossing)
    {
        if (level < 0 || current->m_Levels < level || current->m_Nodes.empty())
            return nullptr;
        // Computed anew for each terrain reached, as the neighbour's own level count sets its
        // nodes per side.
        const int n = 1 << (current->m_Levels - level);
        if (x >= 0 && x < n && y >= 0 && y < n)
        {
            renderer = current;
            return &current->m_Nodes[static_cast<size_t>(current->NodeIndex(x, y, level))];
        }
        if (x == -1 && current->m_Neighbors[kNeighborLeft] != nullptr)
        {
            current = current->m_Neighbors[kNeighborLeft];
            x = (1 << (current->m_Levels - level)) - 1;
        }
        else if (x == n && current->m_Neighbors[kNeighborRight] != nullptr)
        {
            current = current->m_Neighbors[kNeighborRight];
            x = 0;
        }
        else if (y == n && current->m_Neighbors[kNeighborTop] != nullptr)
        {
            current = current->m_Neighbors[kNeighborTop];
            y = 0;
        }
        else if (y == -1 && current->m_Neighbors[kNeighborBottom] != nullptr)
        {
            current = current->m_Neighbors[kNeighborBottom];
            y = (1 << (current->m_Levels - level)) - 1;
        }
        else
            return nullptr;
    }
    return nullptr;
}

QuadTreeNode* TerrainRenderer::GetNode(int x, int y, int level)
{
    TerrainRenderer* renderer = nullptr;
    return GetNodeAndRenderer(x, y, level, renderer);
}

// Bit 0 of the child number steps in x and bit 1 in y: child 2 of node (1, 0) is (2, 1) one level
// finer. The node must not be on level 0.
QuadTreeNode& TerrainRenderer::Child(const QuadTreeNode& node, int child)
{
    return m_Nodes[static_cast<size_t>(NodeIndex(2 * node.x + (child & 1), 2 * node.y + (child >> 1), node.level - 1))];
}

// Gives the distance per unit of height error at which that error covers pixelError pixels; the
// near distance cancels out. A 90 degree view, 1000 pixels high, with an error of 5 gives 1 / (10
// / 1000) = 100, so a patch with error 2 is split up to a distance of 200.
float TerrainRenderer::CalculateLODFactor(float nearClip, float fieldOfView, float viewportHeight, float pixelError)
{
    const float n = nearClip;
    const float halfAngle = 0.5F * fieldOfView * 2.0F * 3.1415927F / 360.0F;
    return n / std::fabs(n * std::tan(halfAngle)) / (2.0F * pixelError / viewportHeight);
}

void TerrainRenderer::RenderStep1(const Camera& camera, int maximumLOD, float pixelError, float splatDistance)
{
    const float k =
        CalculateLODFactor(camera.GetNear(), camera.GetFov(), camera.GetCameraRect(true).height, pixelError);
    RenderStep1(camera.GetPosition(), k, maximumLOD, splatDistance);
}

void TerrainRenderer::RenderStep1(const Vector3f& cameraPosition, float lodFactor, int maximumLOD, float splatDistance)
{
    // The level at which splitting stops. A negative maximum counts as 0, full detail, and one
    // above the root's level leaves only the root.
    m_FinestLevel = maximumLOD >= 0 ? std::min(m_Levels, maximumLOD) : 0;
    m_CameraPosition = cameraPosition;
    m_LODFactor = lodFactor;
    // FLT_MAX squared overflows to infinity, so any finite distance then counts as near.
    m_SqrSplatDistance = splatDistance * splatDistance;
    if (!m_Nodes.empty())
        SelectLevels(GetTopNode());
}

void TerrainRenderer::MarkDrawn(QuadTreeNode& node)
{
    node.visibility = QuadTreeNode::kDrawn;
    // Uses the camera position stored by RenderStep1, so it also works for nodes split later, when
    // a neighbouring terrain forces it.
    const float d2 = CalculateSqrDistance(m_CameraPosition, node.worldBounds);
    if (d2 < m_SqrSplatDistance)
        node.flags |= QuadTreeNode::kNear;
    else
        node.flags &= ~unsigned(QuadTreeNode::kNear);
    HideDescendants(node);
}

void TerrainRenderer::HideDescendants(QuadTreeNode& node)
{
    if (node.level == 0)
        return;
    for (int c = 0; c < 4; ++c)
    {
        QuadTreeNode& child = Child(node, c);
        // Stops at a hidden child, which relies on nothing below a hidden node being visible. This
        // saves walking the whole subtree.
        if (child.visibility == QuadTreeNode::kHidden)
            continue;
        child.visibility = QuadTreeNode::kHidden;
        HideDescendants(child);
    }
}

void TerrainRenderer::SelectLevels(QuadTreeNode& node)
{
    const float d2 = CalculateSqrDistance(m_CameraPosition, node.worldBounds);
    const float projected = m_LODFactor * node.maximumHeightError;
    // An infinite error is not exceeded by any distance, so such a node splits down to the finest
    // level allowed. As that level is at least 0, Child is not asked for children of level 0.
    if (d2 > projected * projected || node.level <= m_FinestLevel)
    {
        MarkDrawn(node);
        return;
    }
    node.visibility = QuadTreeNode::kSplit;
    for (int c = 0; c < 4; ++c)
        SelectLevels(Child(node, c));
}

void TerrainRenderer::RenderStep2()
{
    if (!m_Nodes.empty())
        EnforceTransitions(GetTopNode());
}

// Keeps adjoining patches at most one level apart, the only difference the edge stitching can
// bridge. Split nodes just pass the call on; the work is done from the drawn ones.
void TerrainRenderer::EnforceTransitions(QuadTreeNode& node)
{
    if (node.visibility == QuadTreeNode::kHidden)
        return;
    if (node.visibility == QuadTreeNode::kSplit)
    {
        for (int c = 0; c < 4; ++c)
            EnforceTransitions(Child(node, c));
        return;
    }
    static const int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : kOffsets)
    {
        TerrainRenderer* owner = nullptr;
        QuadTreeNode* neighbour = GetNodeAndRenderer(node.x + offset[0], node.y + offset[1], node.level, owner);
        // A visible neighbour is equally fine or finer. A hidden one lies under a coarser patch,
        // and if it is a root it has no parent to look at.
        if (neighbour == nullptr || neighbour->visibility != QuadTreeNode::kHidden ||
            neighbour->level >= owner->m_Levels)
            continue;
        QuadTreeNode& parent = owner->m_Nodes[static_cast<size_t>(
            owner->NodeIndex(neighbour->x / 2, neighbour->y / 2, neighbour->level + 1))];
        // A drawn parent is one level coarser, which is allowed. A hidden one means two or more: a
        // level 0 patch beside one drawn at level 2 finds both its neighbour and that neighbour's
        // level 1 parent hidden.
        if (parent.visibility == QuadTreeNode::kHidden)
            owner->ForceSplitParent(*neighbour);
    }
}

// Splits the covering patch until the given node is itself drawn. For a level 0 node under a patch
// drawn at level 2, the recursion first splits level 2 into four level 1 patches, then this call
// splits the level 1 parent.
void TerrainRenderer::ForceSplitParent(QuadTreeNode& node)
{
    if (node.level >= m_Levels)
        return;
    QuadTreeNode& parent = m_Nodes[static_cast<size_t>(NodeIndex(node.x / 2, node.y / 2, node.level + 1))];
    if (parent.visibility == QuadTreeNode::kHidden)
        ForceSplitParent(parent);
    // The parent may have been split already during the recursion, and then nothing is left to do.
    if (parent.visibility != QuadTreeNode::kDrawn)
        return;
    for (int c = 0; c < 4; ++c)
        MarkDrawn(Child(parent, c));
    // Set before the calls below, which can come back to this parent and would otherwise split it
    // again.
    parent.visibility = QuadTreeNode::kSplit;
    for (int c = 0; c < 4; ++c)
        EnforceTransitions(Child(parent, c));
}

int TerrainRenderer::CalculateEdgeMask(const QuadTreeNode& node) const
{
    // The order gives the bits: left 1, right 2, top 4, bottom 8, as in TerrainIndexGenerator.
    static const int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    int mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        const QuadTreeNode* neighbour =
            const_cast<TerrainRenderer*>(this)->GetNode(node.x + kOffsets[i][0], node.y + kOffsets[i][1], node.level);
        // A hidden neighbour is covered by a coarser patch and leaves its bit clear; a missing one
        // counts as full resolution. With only the left neighbour coarser, the mask is 2 + 4 + 8 =
        // 14.
        if (neighbour == nullptr || neighbour->visibility != QuadTreeNode::kHidden)
            mask |= 1 << i;
    }
    return mask;
}
