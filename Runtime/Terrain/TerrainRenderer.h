#pragma once
// The renderer of one terrain's heightmap for one camera: a complete quadtree of patches (16 x 16
// quads each) on every level of the heightmap, from which each frame chooses the coarsest patches
// whose projected height error stays under the pixel error, keeps neighbouring patches at most one
// level apart (across the borders of neighbouring terrains too), and gives each drawn patch the
// edge mask its stitched indices are built for.
#include <vector>

#include <memory>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/Mesh.h" // SubMesh
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Material;
class SplatMaterials;
class TerrainData;
class VBO;

struct QuadTreeNode
{
    enum Visibility
    {
        kHidden = 0, // an ancestor is drawn, or no chain of splits leads here
        kSplit = 1,  // the children decide
        kDrawn = 2,
    };
    enum Flags
    {
        kNear = 1, // drawn with the splat materials
        kRebuildVertices = 2,
        kRebuildIndices = 4,
    };

    VBO* buffer = nullptr; // while the patch is drawn
    SubMesh subMesh;       // its local bounds are the patch bounds relative to the terrain
    int edgeMask = -1;
    float maximumHeightError = 1.0F;
    int visibility = kHidden;
    int lastVisibility = kHidden;
    int x = 0, y = 0, level = 0;
    AABB worldBounds = AABB(Vector3f::zero, Vector3f::zero);
    unsigned flags = 0;
};

class TerrainRenderer
{
public:
    // The renderer's neighbour slots.
    enum NeighborSlot
    {
        kNeighborTop = 0,    // +z
        kNeighborRight = 1,  // +x
        kNeighborBottom = 2, // -z
        kNeighborLeft = 3,   // -x
        kNeighborCount = 4,
    };
    // The directions of a node's neighbours at its level.
    enum Direction
    {
        kDirectionLeft = 0,   // x - 1
        kDirectionRight = 1,  // x + 1
        kDirectionTop = 2,    // y + 1 (world +z)
        kDirectionBottom = 3, // y - 1
    };

    // The instance id is not used.
    TerrainRenderer(int instanceID, PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // The neighbours in the order the terrain instance gives them: left, top, right, bottom.
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom);
    TerrainRenderer* GetNeighbor(NeighborSlot slot) const { return m_Neighbors[slot]; }
    PPtr<TerrainData> GetTerrainDataReference() const { return m_TerrainData; }
    // The terrain data when it still exists.
    TerrainData* GetTerrainData() const;
    int GetLevels() const { return m_Levels; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    // Sizes the node array to the heightmap's patches and fills each node's coordinates, error and
    // world bounds.
    void RebuildNodes();
    void ReloadPrecomputedError();
    void ReloadBounds();

    // Level selection for the camera: the LOD factor from its near distance, field of view and
    // viewport height (its orthographic setting is not consulted).
    void RenderStep1(const Camera& camera, int maximumLOD, float pixelError, float splatDistance);
    // The same with the camera position and LOD factor given.
    void RenderStep1(const Vector3f& cameraPosition, float lodFactor, int maximumLOD, float splatDistance);
    // Level transitions: neighbours of drawn patches at most one level coarser. Run after step 1 of
    // every terrain and after their neighbours are set.
    void RenderStep2();
    // Bit i set when the neighbour in direction i is absent, split or drawn; clear when it is
    // hidden (drawn one level coarser).
    int CalculateEdgeMask(const QuadTreeNode& node) const;

    // The mesh pass: buffers taken, kept or returned as patches start, stay or stop being drawn,
    // and every drawn patch submitted as one-frame renderers for the camera: a near one once per
    // splat material, a far one once with the base-map material.
    void RenderStep3(Camera* camera, int layer, bool castShadows, Material* materialTemplate);
    // After the heightmap changed: meshes returned, new splat materials, nodes rebuilt.
    void ReloadAll();
    // Every node returns its buffer (rebuilt when next drawn); the free buffers are deleted.
    void UnloadVBOFromGfxDevice();
    void ReloadVBOToGfxDevice() {}
    // The most recently freed buffer, or a new one from the device.
    VBO* CreateVBO();
    void RemoveMesh(QuadTreeNode& node);
    void CleanupMeshes();
    size_t GetFreeBufferCount() const { return m_FreeBuffers.size(); }
    SplatMaterials& GetSplatMaterials() { return *m_SplatMaterials; }

    static float CalculateLODFactor(float nearClip, float fieldOfView, float viewportHeight, float pixelError);

    // The node, crossing into neighbouring terrains; null when there is none.
    QuadTreeNode* GetNode(int x, int y, int level);
    // The same, with the renderer the lookup ended in.
    QuadTreeNode* GetNodeAndRenderer(int x, int y, int level, TerrainRenderer*& renderer);
    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    QuadTreeNode& GetTopNode() { return m_Nodes.back(); }
    float GetLODFactor() const { return m_LODFactor; }
    int GetFinestLevel() const { return m_FinestLevel; }

private:
    int NodeIndex(int x, int y, int level) const;
    QuadTreeNode& Child(const QuadTreeNode& node, int child);
    void MarkDrawn(QuadTreeNode& node);
    void HideDescendants(QuadTreeNode& node);
    void SelectLevels(QuadTreeNode& node);
    void EnforceTransitions(QuadTreeNode& node);
    void ForceSplitParent(QuadTreeNode& node);
    void RecursiveRenderMeshes(QuadTreeNode& node);
    void RecursiveRemoveMeshes(QuadTreeNode& node);
    void BuildRenderer(QuadTreeNode& node, int edgeMask);
    void RenderNode(QuadTreeNode& node);

    TerrainRenderer* m_Neighbors[kNeighborCount] = {nullptr, nullptr, nullptr, nullptr};
    Vector3f m_Scale = Vector3f(1.0F, 1.0F, 1.0F);
    std::vector<QuadTreeNode> m_Nodes;
    std::vector<int> m_LevelOffsets; // index of each level's first node
    int m_Levels = 0;
    Vector3f m_Position;
    Vector3f m_CameraPosition = Vector3f::zero;
    int m_FinestLevel = 0;
    float m_LODFactor = 0.0F;
    float m_SqrSplatDistance = 0.0F;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    bool m_CastShadows = true;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Material* m_BaseMaterial = nullptr;
    Material** m_SplatMaterialArray = nullptr;
    int m_SplatMaterialCount = 0;
    std::vector<VBO*> m_FreeBuffers;
};
