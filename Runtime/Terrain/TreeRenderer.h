#pragma once
// The trees of one terrain for one camera. Each render sorts the trees by horizontal distance:
// near trees are drawn as their prefab meshes through persistent one-sub-mesh renderers that join
// the camera's culling (bent by the wind, tinted, squashed into a camera-facing plane across the
// cross-fade band); farther trees are camera-facing quads showing their picture from the
// billboard atlas, either in the batch mesh of a far leaf of the batch tree or in one mesh of the
// single far trees rebuilt every render; beyond the tree distance nothing. It also publishes up to
// four directional lights for the tree shaders.
#include <memory>
#include <vector>

#include "Runtime/Allocator/LinearAllocator.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/dynamic_array.h"

class Camera;
class ImposterRenderTexture;
class Light;
class Material;
class Mesh;
class TreeBinaryTree;
class TreeDatabase;
struct TreeInstance;

// Draws one sub-mesh of one planted tree's mesh. Its storage comes from the owning tree
// renderer's linear allocator, named by the static pointer only while that renderer creates or
// destroys its renderers; deleting one frees nothing (the allocator is emptied as a whole).
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
public:
    // Layer, shadow casting and receiving, the lightmap index and a copy of the block's values as
    // the renderer's own overrides.
    void Update(int layer, bool shadows, int lightmapIndex, const MaterialPropertyBlock& block);

    static void* operator new(size_t size);
    static void operator delete(void* ptr);
    static ForwardLinearAllocator* s_Allocator;
};

class TreeRenderer
{
public:
    // A billboard mesh addresses its vertices with 16-bit indices: at most this many quads each.
    static constexpr int kMaxTreesPerBillboardMesh = 16384;
    static constexpr int kTreesPerLeaf = 500;
    static constexpr size_t kAllocatorBlockSize = 8192;

    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    const Vector3f& GetPosition() const { return m_TerrainPosition; }

    // The lights are the directional lights that light the terrain's layer; the maximum mesh-tree
    // count sets no limit.
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumMeshTrees, int layer);
    // The mesh trees of the last render: their scene nodes and world boxes.
    void CollectTreeRenderers(ITerrainManager::SceneNodeArray& nodes, dynamic_array<AABB>& boxes);
    // Takes in the database's last instance (the argument is not read).
    void InjectTree(const TreeInstance& tree);
    void RemoveTrees(const Vector3f& position, float radius, int prototypeIndex);
    void ReloadTrees();
    // Destroys every billboard mesh (batch and per-render); they are rebuilt when next needed.
    void CleanupBillboardMeshes();

    // Fills a mesh with one quad per listed tree; with `withIndices` also its triangles in list
    // order (else the caller orders them). At most kMaxTreesPerBillboardMesh trees.
    void GenerateBillboardMesh(Mesh& mesh, const int* trees, size_t count, bool withIndices);
    // The view sector (0..8) of a camera at (x, z) around a box.
    static int ViewSector(float cameraX, float cameraZ, const AABB& box);
    // The drawing order of a leaf's trees for a sector, as positions in the leaf's list: ascending by
    // the sector direction's dot with the normalized position (list order in the middle sector).
    static void SortForSector(const std::vector<TreeInstance>& instances, const std::vector<int>& leafTrees, int sector,
                              std::vector<int>& order);
    // The tint of a mesh tree: colour times (lightmap colour + 1), shifted down by 8 bits.
    static ColorRGBAf MeshTreeTint(const TreeInstance& tree);
    // The tint of a billboard: colour times lightmap colour, r, g, b made linear in linear space.
    static ColorRGBAf BillboardTint(const TreeInstance& tree, ColorSpace space);

    // Read access for tests, benchmarks and the acceptance scenes.
    bool IsInert() const { return m_Database == nullptr; }
    TreeBinaryTree* GetRoot() const { return m_Root.get(); }
    ImposterRenderTexture* GetAtlas() const { return m_Atlas.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<int>& GetBillboardTrees() const { return m_BillboardTrees; }
    const std::vector<TreeBinaryTree*>& GetRenderedBatches() const { return m_RenderedBatches; }
    const std::vector<Mesh*>& GetPerRenderMeshes() const { return m_PerRenderMeshes; }
    // The mesh renderers of instance i (none when its prototype has no mesh).
    std::vector<TreeMeshIntermediateRenderer*> GetTreeRenderers(int instance) const;
    size_t GetTreeRendererCount() const { return m_SceneNodes.size(); }
    size_t GetAllocatorBlockCount() const { return m_Allocator.GetBlockCount(); }
    float GetSqrTreeDistance() const { return m_SqrTreeDistance; }
    float GetSqrMeshTreeDistance() const { return m_SqrMeshTreeDistance; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    // Per-render counts: leaves reordered and batch meshes made in the last render, and the
    // nodes visited by its traversal.
    int GetReorderCount() const { return m_ReorderCount; }
    int GetBatchMeshesMade() const { return m_BatchMeshesMade; }
    int GetVisitedNodes() const { return m_VisitedNodes; }

private:
    struct Span
    {
        int first = -1;
        int count = 0;
    };

    void CreateAtlasAndMaterial();
    void CreateTreeRenderer(int instance);
    void DestroyTreeRenderers();
    void TraverseTree(TreeBinaryTree& node, const Vector3f& cameraPosition);
    void RenderFarLeaf(TreeBinaryTree& leaf, const Vector3f& cameraPosition);
    void RenderBatch(TreeBinaryTree& leaf);
    void ReorderBatch(TreeBinaryTree& leaf);
    void UpdateShaderProps(const Camera& camera);
    void SetupLights(const std::vector<Light*>& lights);
    void DrawBillboards(Camera& camera, int layer);
    void UpdateMeshTrees(const Camera& camera, int layer);
    void RenderMeshIdentityMatrix(Mesh& mesh, Camera& camera, int layer);
    Mesh* NewBillboardMesh(const char* name);
    Vector3f WorldRoot(const TreeInstance& tree) const;

    TreeDatabase* m_Database = nullptr; // null: inert
    Vector3f m_TerrainSize = Vector3f(0.0F, 0.0F, 0.0F);
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreeBinaryTree> m_Root;
    std::unique_ptr<ImposterRenderTexture> m_Atlas;
    Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties;
    std::vector<TreeBinaryTree*> m_RenderedBatches;
    std::vector<TreeBinaryTree*> m_PreviousBatches;
    std::vector<Mesh*> m_PerRenderMeshes;
    float m_SqrTreeDistance = 0.0F;
    float m_CrossFadeLength = 0.0F;
    float m_SqrMeshTreeDistance = 0.0F;
    int m_LightmapIndex;
    std::vector<int> m_MeshTrees;
    std::vector<int> m_BillboardTrees;
    ColorSpace m_ColorSpace;
    Plane m_Frustum[6];

    ForwardLinearAllocator m_Allocator;
    ITerrainManager::SceneNodeArray m_SceneNodes;
    dynamic_array<AABB> m_Boxes;
    std::vector<Span> m_TreeRendererSpans;
    MaterialPropertyBlock m_Scratch;

    // Scratch of the billboard meshes, kept between renders.
    std::vector<uint32_t> m_Indices;
    std::vector<int> m_SortOrder;

    int m_ReorderCount = 0;
    int m_BatchMeshesMade = 0;
    int m_VisitedNodes = 0;
};
