/*
 * Draws a terrain's planted trees, near ones as meshes and far ones as camera-facing billboards
 * textured from an atlas. Render walks a spatial tree and sorts what it finds into three groups:
 * leaves far enough to be one cached billboard batch, single billboards refilled each frame, and
 * mesh trees. Mesh trees have renderers made in advance, and Render only updates their properties;
 * CollectTreeRenderers hands their nodes out afterwards. Spatial leaves, renderer spans and the
 * frame's lists refer to trees by their index in the database, so a change to the instance list
 * must be followed by InjectTree, RemoveTrees or ReloadTrees before the next Render.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/Wind.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const float kDegToRad = 0.017453292F;
// The four vertex streams GenerateBillboardMesh fills; a channel left out here would have no
// storage for its iterator to write to.
const uint32_t kBillboardChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) |
                                    (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);

// The view sector directions, x and z (y is 0).
const float kSectorDirections[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

Shader* FindShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

bool HasRenderTextures()
{
    return RenderTexture::IsEnabled();
}

// The name object is built on the first call and reused, so the property string is not looked up
// again in each frame.
const Fennic::FastPropertyName& MainTex()
{
    static const Fennic::FastPropertyName name("_MainTex");
    return name;
}

// Does nothing for a null material, a null atlas or a shader without the property, so callers pass
// the members on without testing them.
void SetMainTexture(Material* material, ImposterRenderTexture* atlas)
{
    if (material != nullptr && atlas != nullptr && material->HasProperty(MainTex()))
        material->SetTexture(MainTex(), atlas->GetTexture());
}

// Gives null for a negative or too large prototype index, so a tree whose prototype has gone is
// skipped or drawn with defaults instead of reading past the list.
const TreeDatabase::Prototype* PrototypeOf(const TreeDatabase& database, const TreeInstance& tree)
{
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetPrototypes();
    if (tree.index < 0 || tree.index >= static_cast<int>(prototypes.size()))
        return nullptr;
    return &prototypes[static_cast<size_t>(tree.index)];
}

// Eases a 0 to 1 value with zero slope at both ends: 0 stays 0, 0.25 becomes 0.15625, 0.5 stays
// 0.5 and 1 stays 1. The argument must already be clamped.
float Smooth(float x)
{
    return 3.0F * x * x - 2.0F * x * x * x;
}
} // namespace

// ---- TreeMeshIntermediateRenderer ---------------------------------------------------------------

ForwardLinearAllocator* TreeMeshIntermediateRenderer::s_Allocator = nullptr;

// Takes its memory from the static allocator pointer, which is set only while a TreeRenderer
// creates or destroys its renderers. A plain new elsewhere would hit the assertion.
void* TreeMeshIntermediateRenderer::operator new(size_t size)
{
    Assert(s_Allocator != nullptr);
    return s_Allocator->Allocate(size, alignof(TreeMeshIntermediateRenderer));
}

// Gives no memory back: delete is used here to run the destructor, and the block is reclaimed by
// the Purge in DestroyTreeRenderers.
void TreeMeshIntermediateRenderer::operator delete(void*)
{
    // The owning renderer empties its allocator as a whole.
    Assert(s_Allocator != nullptr);
}

void TreeMeshIntermediateRenderer::Update(int layer, bool shadows, int lightmapIndex,
                                          const MaterialPropertyBlock& block)
{
    // A layer outside 0 to 31 falls back to layer 0.
    m_Layer = layer >= 0 && layer <= 31 ? layer : 0;
    SetCastShadows(shadows);
    SetReceiveShadows(shadows);
    SetLightmapIndexIntNoDirty(lightmapIndex);
    // The block is copied first because the renderer keeps a pointer to its properties.
    // UpdateMeshTrees refills one scratch block for each submesh, so pointing at the argument
    // would give every renderer the last submesh's values.
    m_Properties = block;
    SetCustomProperties(&m_Properties);
}

// ---- Construction --------------------------------------------------------------------------------

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex)
    : m_TerrainPosition(terrainPosition), m_LightmapIndex(lightmapIndex), m_ColorSpace(GetActiveColorSpace()),
      m_Allocator(kAllocatorBlockSize, kMemTerrain)
{
    // With no materials in any prototype there is nothing to draw. The constructor then returns
    // before it sets m_Database, and the other entry points test that pointer for null and do
    // nothing.
    bool anyMaterials = false;
    for (const TreeDatabase::Prototype& p : database.GetPrototypes())
        anyMaterials = anyMaterials || !p.materials.empty();
    if (!anyMaterials)
        return;
    // The database and terrain size come first: the atlas is built from the database, and both the
    // spatial tree and WorldRoot place trees with the size.
    m_Database = &database;
    m_TerrainSize = database.GetTerrainData().GetHeightmap().GetSize();
    CreateAtlasAndMaterial();
    if (!database.GetInstances().empty())
    {
        m_Root = TreeBinaryTreeBuilder::Build(database, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
        // Runs in instance order and adds one span per call, which makes a tree's instance index
        // also its index in m_TreeRendererSpans.
        for (size_t i = 0; i < database.GetInstances().size(); ++i)
            CreateTreeRenderer(static_cast<int>(i));
    }
}

// The billboard meshes go first because m_RenderedBatches holds raw pointers to leaves owned by
// m_Root. The mesh renderers are deleted while the allocator that holds them still exists.
TreeRenderer::~TreeRenderer()
{
    CleanupBillboardMeshes();
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
    DestroyTreeRenderers();
    m_Atlas.reset();
    m_Root.reset();
}

void TreeRenderer::CreateAtlasAndMaterial()
{
    m_Atlas = std::make_unique<ImposterRenderTexture>(*m_Database);
    Shader* shader = FindShader("Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
        // The plain shader keeps billboards drawing after the error. If it is missing too, the
        // material stays null and RenderMeshIdentityMatrix adds nothing.
        shader = FindShader("Diffuse");
    }
    if (shader != nullptr)
        m_BillboardMaterial = Material::CreateMaterial(*shader, kHideAndDontSave);
    SetMainTexture(m_BillboardMaterial, m_Atlas.get());
}

// Uses the tree builder's own function, so drawing, distances and the spatial tree agree on where
// a trunk stands.
Vector3f TreeRenderer::WorldRoot(const TreeInstance& tree) const
{
    return TreeBinaryTreeBuilder::WorldRoot(tree, m_TerrainPosition, m_TerrainSize);
}

// ---- Mesh-tree renderers ---------------------------------------------------------------------------

void TreeRenderer::CreateTreeRenderer(int instance)
{
    // The span is added before any early return, so a tree without a usable mesh still takes its
    // place. Without that, the spans of later trees would no longer match their instance indices.
    m_TreeRendererSpans.push_back(Span());
    const TreeInstance& tree = m_Database->GetInstances()[static_cast<size_t>(instance)];
    const TreeDatabase::Prototype* p = PrototypeOf(*m_Database, tree);
    Mesh* mesh = p != nullptr ? p->mesh.Resolve() : nullptr;
    if (mesh == nullptr)
        return;
    // The matrix only moves the tree. Its size reaches the shader through the _Scale property, so
    // the bounds below have to be scaled by hand.
    Matrix4x4f matrix;
    matrix.SetTranslate(WorldRoot(tree));
    const Vector3f& c = mesh->GetBounds().GetCenter();
    const Vector3f& e = mesh->GetBounds().GetExtent();
    const float ws = tree.widthScale;
    const float hs = tree.heightScale;
    // Scales the box while its bottom stays in place. With a centre height of 3, an extent of 2
    // and a height scale of 1.5, the new centre is 3 + 2 * 0.5 = 4 and the extent 3, so the bottom
    // is at 1 before and after.
    const AABB local(Vector3f(c.x, c.y + e.y * (hs - 1.0F), c.z), Vector3f(e.x * ws, e.y * hs, e.z * ws));
    // Material k is paired with submesh k, so surplus materials or submeshes get no renderer.
    const int n = std::min(static_cast<int>(p->materials.size()), mesh->GetSubMeshCount());
    Span& span = m_TreeRendererSpans.back();
    span.first = static_cast<int>(m_SceneNodes.size());
    span.count = n;
    TreeMeshIntermediateRenderer::s_Allocator = &m_Allocator;
    for (int k = 0; k < n; ++k)
    {
        auto* renderer = new TreeMeshIntermediateRenderer();
        // Layer 0 and no shadows are starting values; UpdateMeshTrees sets the real ones in each
        // frame that draws the tree as a mesh.
        renderer->Initialize(matrix, mesh, local, PPtr<Material>(p->materials[static_cast<size_t>(k)]), 0, false, false,
                             k);
        SceneNode node;
        node.renderer = renderer;
        node.layer = 0;
        m_SceneNodes.push_back(node);
        AABB world;
        TransformAABB(local, matrix, world);
        // Boxes and scene nodes grow together, so one span index addresses both lists.
        m_Boxes.push_back(world);
    }
    TreeMeshIntermediateRenderer::s_Allocator = nullptr;
}

// Destructors run before Purge, since they need the memory the renderers live in. The mesh-tree
// list is emptied as well because its entries index the spans that are dropped here.
void TreeRenderer::DestroyTreeRenderers()
{
    TreeMeshIntermediateRenderer::s_Allocator = &m_Allocator;
    for (SceneNode& node : m_SceneNodes)
        delete static_cast<TreeMeshIntermediateRenderer*>(node.renderer);
    TreeMeshIntermediateRenderer::s_Allocator = nullptr;
    m_Allocator.Purge();
    m_SceneNodes.clear();
    m_Boxes.clear();
    m_TreeRendererSpans.clear();
    m_MeshTrees.clear();
}

// An index out of range or a tree without renderers gives an empty list. The returned pointers are
// valid until DestroyTreeRenderers runs, which ReloadTrees also triggers.
std::vector<TreeMeshIntermediateRenderer*> TreeRenderer::GetTreeRenderers(int instance) const
{
    std::vector<TreeMeshIntermediateRenderer*> renderers;
    if (instance < 0 || instance >= static_cast<int>(m_TreeRendererSpans.size()))
        return renderers;
    const Span& span = m_TreeRendererSpans[static_cast<size_t>(instance)];
    for (int k = 0; span.first >= 0 && k < span.count; ++k)
        renderers.push_back(
            static_cast<TreeMeshIntermediateRenderer*>(m_SceneNodes[static_cast<size_t>(span.first + k)].renderer));
    return renderers;
}

// Reads the mesh-tree list and the node layers left by the last Render, so it must be called after
// it. Nodes and boxes are appended in pairs, which keeps the two outputs parallel if they came in
// with equal lengths.
void TreeRenderer::CollectTreeRenderers(ITerrainManager::SceneNodeArray& nodes, dynamic_array<AABB>& boxes)
{
    for (int i : m_MeshTrees)
    {
        const Span& span = m_TreeRendererSpans[static_cast<size_t>(i)];
        if (span.first < 0 || span.count <= 0)
            continue;
        for (int k = 0; k < span.count; ++k)
        {
            nodes.push_back(m_SceneNodes[static_cast<size_t>(span.first + k)]);
            boxes.push_back(m_Boxes[static_cast<size_t>(span.first + k)]);
        }
    }
}

// Ignores its argument and takes the last instance in the database as the new tree, so the tree
// must be appended there before the call.
void TreeRenderer::InjectTree(const TreeInstance&)
{
    if (m_Database == nullptr || m_Database->GetInstances().empty())
        return;
    if (m_Root == nullptr ||
        !TreeBinaryTreeBuilder::AddLastTree(*m_Root, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf))
    {
        // Replacing the root frees the old leaves, so the raw pointers to them are dropped first.
        m_RenderedBatches.clear();
        m_Root = TreeBinaryTreeBuilder::Build(*m_Database, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
    }
    // The new span lands at the last instance's index only if every earlier instance already has
    // one, so trees must be injected one at a time.
    CreateTreeRenderer(static_cast<int>(m_Database->GetInstances().size()) - 1);
}

// The area and prototype are not needed: removing instances can shift the indices of later ones,
// and leaves and spans both store indices, so everything is rebuilt from the current list.
void TreeRenderer::RemoveTrees(const Vector3f&, float, int)
{
    ReloadTrees();
}

void TreeRenderer::ReloadTrees()
{
    if (m_Database == nullptr)
        return;
    // Cleared before the root is released, because the entries point to its leaves. With no
    // instances left the root stays null and Render returns early.
    m_RenderedBatches.clear();
    m_Root.reset();
    if (!m_Database->GetInstances().empty())
        m_Root = TreeBinaryTreeBuilder::Build(*m_Database, m_TerrainPosition, m_TerrainSize, kTreesPerLeaf);
    DestroyTreeRenderers();
    for (size_t i = 0; i < m_Database->GetInstances().size(); ++i)
        CreateTreeRenderer(static_cast<int>(i));
}

// ---- Billboard meshes ---------------------------------------------------------------------------

ColorRGBAf TreeRenderer::MeshTreeTint(const TreeInstance& tree)
{
    // Adding 1 to the light makes full light neutral in integer arithmetic: colour 200 with light
    // 255 gives 200 * 256 >> 8 = 200, and with light 127 it gives 100. The result is then scaled
    // to 0 to 1.
    auto channel = [](uint8_t c, uint8_t light) {
        return static_cast<float>((unsigned(c) * (unsigned(light) + 1u)) >> 8) / 255.0F;
    };
    return ColorRGBAf(channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
                      channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
}

ColorRGBAf TreeRenderer::BillboardTint(const TreeInstance& tree, ColorSpace space)
{
    // Multiplies in floating point, unlike the mesh tint: colour 255 with light 51 gives 0.2.
    auto channel = [](uint8_t c, uint8_t light) {
        return (static_cast<float>(c) / 255.0F) * (static_cast<float>(light) / 255.0F);
    };
    ColorRGBAf tint(channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
                    channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
    // Colour channels are converted after the multiplication; alpha is left as it is. The result
    // is baked into vertex colours, which is why Render drops the cached meshes when the colour
    // space changes.
    if (space == kLinearColorSpace)
    {
        tint.r = GammaToLinearSpace(tint.r);
        tint.g = GammaToLinearSpace(tint.g);
        tint.b = GammaToLinearSpace(tint.b);
    }
    return tint;
}

// Writes four vertices per tree, in the order of the given instance indices. Without indices the
// caller must set them afterwards, as ReorderBatch does for a new batch.
void TreeRenderer::GenerateBillboardMesh(Mesh& mesh, const int* trees, size_t count, bool withIndices)
{
    // Trees beyond the limit would be dropped here, so callers split their lists into pieces
    // first.
    count = std::min(count, static_cast<size_t>(kMaxTreesPerBillboardMesh));
    mesh.ResizeVertices(static_cast<uint32_t>(4 * count), kBillboardChannels);
    const VertexData& data = mesh.GetVertexData();
    StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    StrideIterator<Vector2f> uv0 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
    StrideIterator<Vector2f> uv1 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1);
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const std::vector<Rectf>& areas = m_Atlas->GetAreas();
    const ColorSpace space = GetActiveColorSpace();
    AABB bounds(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));
    for (size_t k = 0; k < count; ++k)
    {
        const TreeInstance& t = instances[static_cast<size_t>(trees[k])];
        const TreeDatabase::Prototype* p = PrototypeOf(*m_Database, t);
        // A tree of an unknown prototype still gets four vertices, with default sizes and an empty
        // atlas area, so tree k starts at vertex 4 * k whatever came before it.
        const TreeDatabase::Prototype fallback;
        const TreeDatabase::Prototype& proto = p != nullptr ? *p : fallback;
        const Rectf area =
            p != nullptr && static_cast<size_t>(t.index) < areas.size() ? areas[static_cast<size_t>(t.index)] : Rectf();
        const Vector3f root = WorldRoot(t);
        const ColorRGBA32 tint(BillboardTint(t, space));
        // The quad is as tall as the larger of visible height and width. With visible height 10,
        // tree height 8, width 14 and scales of 1, r is 14, bottom is -(2 + 2) = -4 and top is 8 +
        // 2 = 10, a span of 14.
        const float r = std::max(proto.treeVisibleHeight, proto.treeWidth);
        const float s = t.widthScale * r / 2.0F;
        const float x = proto.treeWidth * t.widthScale / 2.0F;
        const float bottom =
            -t.heightScale * (proto.treeVisibleHeight - proto.treeHeight + (r - proto.treeVisibleHeight) / 2.0F);
        const float top = t.heightScale * (proto.treeHeight + (r - proto.treeVisibleHeight) / 2.0F);
        const Vector2f corners0[4] = {Vector2f(area.x, -s), Vector2f(area.x + area.width, -s), Vector2f(area.x, s),
                                      Vector2f(area.x + area.width, s)};
        const Vector2f corners1[4] = {Vector2f(-x, bottom), Vector2f(x, bottom), Vector2f(-x, top), Vector2f(x, top)};
        for (int corner = 0; corner < 4; ++corner)
        {
            const size_t v = 4 * k + static_cast<size_t>(corner);
            // The four corners share the root position; the offsets that spread them apart travel
            // in the texture coordinates.
            positions[v] = root;
            colors[v] = tint;
            uv0[v] = corners0[corner];
            uv1[v] = corners1[corner];
        }
        // Bounds are computed from the prototype because the vertices alone would give a box with
        // no size around each root. With tree height 8, visible height 10 and scale 1 the box runs
        // from 2 below the root to 8 above it.
        const AABB box(
            Vector3f(root.x, root.y + t.heightScale * (proto.treeHeight - proto.treeVisibleHeight / 2.0F), root.z),
            Vector3f(x, proto.treeVisibleHeight * t.heightScale / 2.0F, x));
        // The first tree's box replaces the empty one; encapsulating into it would stretch the
        // bounds to the world origin.
        if (k == 0)
            bounds = box;
        else
        {
            bounds.Encapsulate(box.GetMin());
            bounds.Encapsulate(box.GetMax());
        }
    }
    if (mesh.GetSubMeshCount() == 0)
        mesh.SetSubMeshCount(1, false);
    if (withIndices)
    {
        m_Indices.resize(6 * count);
        for (uint32_t k = 0; k < count; ++k)
        {
            const uint32_t b = 4 * k;
            // Two triangles that share the edge between corners 1 and 2. Tree 2 starts at vertex 8
            // and gets 8, 9, 10, 10, 9, 11.
            const uint32_t six[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(six, six + 6, m_Indices.begin() + static_cast<std::ptrdiff_t>(6 * k));
        }
        mesh.SetIndicesComplex(m_Indices.data(), static_cast<uint32_t>(m_Indices.size()), 0, kPrimitiveTriangles,
                               kIndicesKeepBounds);
    }
    mesh.SetBounds(bounds);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), withIndices);
}

// The caller owns the mesh: leaf batches release theirs through DestroyMesh, the per-frame ones go
// in CleanupBillboardMeshes.
Mesh* TreeRenderer::NewBillboardMesh(const char* name)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->Reset();
    mesh->SetHideFlags(kDontSave);
    mesh->SetName(name);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

// Numbers the nine regions around a box seen from above, matching the rows of kSectorDirections. A
// camera beyond the +x side and level with the box in z gives 2 + 3 = 5, whose direction is (1,
// 0); 4 means the camera is over the box.
int TreeRenderer::ViewSector(float cameraX, float cameraZ, const AABB& box)
{
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    const int column = cameraX > c.x + e.x ? 2 : (cameraX > c.x - e.x ? 1 : 0);
    const int row = cameraZ > c.z + e.z ? 0 : (cameraZ > c.z - e.z ? 3 : 6);
    return column + row;
}

void TreeRenderer::SortForSector(const std::vector<TreeInstance>& instances, const std::vector<int>& leafTrees,
                                 int sector, std::vector<int>& order)
{
    // The order holds positions within the leaf's list, not instance indices; ReorderBatch relies
    // on this to find vertices.
    order.resize(leafTrees.size());
    std::iota(order.begin(), order.end(), 0);
    // Over the box there is no single far side, so the trees keep their list order, as they do for
    // an unknown sector.
    if (sector == 4 || sector < 0 || sector > 8)
        return;
    const float dx = kSectorDirections[sector][0];
    const float dz = kSectorDirections[sector][1];
    // Projects a tree onto the direction towards the camera, so ascending keys run from far to
    // near. For sector 5 a tree at x 0.2 comes before one at x 0.7.
    auto key = [&](int k) {
        const Vector3f& p = instances[static_cast<size_t>(leafTrees[static_cast<size_t>(k)])].position;
        return dx * p.x + dz * p.z;
    };
    // Ties keep their list order; std::sort takes no scratch memory, unlike std::stable_sort.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const float ka = key(a), kb = key(b);
        return ka < kb || (ka == kb && a < b);
    });
}

// Marks a leaf as drawn in this frame and builds its meshes only in state 0. A leaf kept from the
// previous frame arrives in state -1 and reuses them.
void TreeRenderer::RenderBatch(TreeBinaryTree& leaf)
{
    if (leaf.batchState == 0)
    {
        leaf.DestroyMesh();
        const size_t count = leaf.instances.size();
        // Rounds up, with at least one piece so that leaf.mesh is set even for an empty leaf. If
        // the limit were 4, 9 trees would need (9 + 3) / 4 = 3 pieces.
        const size_t pieces = std::max<size_t>(1, (count + kMaxTreesPerBillboardMesh - 1) / kMaxTreesPerBillboardMesh);
        for (size_t piece = 0; piece < pieces; ++piece)
        {
            Mesh* mesh = NewBillboardMesh("tree billboard");
            const size_t first = piece * kMaxTreesPerBillboardMesh;
            GenerateBillboardMesh(*mesh, leaf.instances.data() + first,
                                  std::min<size_t>(kMaxTreesPerBillboardMesh, count - first), false);
            if (piece == 0)
                leaf.mesh = mesh;
            else
                leaf.moreMeshes.push_back(mesh);
            m_BatchMeshesMade++;
        }
        // No result of ViewSector is -1, so RenderFarLeaf always reorders a new batch and thereby
        // writes the indices left out above.
        leaf.sortSector = -1;
    }
    leaf.batchState = 1;
    m_RenderedBatches.push_back(&leaf);
}

// Expects the leaf's meshes and its new sortSector to be in place, so RenderBatch must come first.
void TreeRenderer::ReorderBatch(TreeBinaryTree& leaf)
{
    m_ReorderCount++;
    SortForSector(m_Database->GetInstances(), leaf.instances, leaf.sortSector, m_SortOrder);
    if (leaf.moreMeshes.empty())
    {
        // One mesh: only the triangle order changes.
        m_Indices.resize(6 * m_SortOrder.size());
        for (size_t j = 0; j < m_SortOrder.size(); ++j)
        {
            // Vertices stay in leaf order and only the triangles move. If the sorted order starts
            // with tree 2, the first six indices start from vertex 8.
            const uint32_t b = 4u * static_cast<uint32_t>(m_SortOrder[j]);
            const uint32_t six[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(six, six + 6, m_Indices.begin() + static_cast<std::ptrdiff_t>(6 * j));
        }
        leaf.mesh->SetIndicesComplex(m_Indices.data(), static_cast<uint32_t>(m_Indices.size()), 0, kPrimitiveTriangles,
                                     kIndicesKeepBounds);
        return;
    }
    // Several pieces: the far-to-near order runs across them, so each piece is refilled with its
    // run of the sorted trees.
    std::vector<int> sorted(m_SortOrder.size());
    for (size_t j = 0; j < m_SortOrder.size(); ++j)
        sorted[j] = leaf.instances[static_cast<size_t>(m_SortOrder[j])];
    // Counts leaf.mesh as piece 0 and the extra meshes after it, hence the inclusive upper bound.
    for (size_t piece = 0; piece <= leaf.moreMeshes.size(); ++piece)
    {
        Mesh* mesh = piece == 0 ? leaf.mesh : leaf.moreMeshes[piece - 1];
        const size_t first = piece * kMaxTreesPerBillboardMesh;
        GenerateBillboardMesh(*mesh, sorted.data() + first,
                              std::min<size_t>(kMaxTreesPerBillboardMesh, sorted.size() - first), true);
    }
}

// State 0 makes RenderBatch rebuild a leaf at its next use. It reaches only leaves listed in
// m_RenderedBatches, so the spatial tree must still exist and the list must not have been swapped
// out yet.
void TreeRenderer::CleanupBillboardMeshes()
{
    for (TreeBinaryTree* leaf : m_RenderedBatches)
    {
        if (leaf->batchState != 0)
        {
            leaf->DestroyMesh();
            leaf->batchState = 0;
        }
    }
    m_RenderedBatches.clear();
    for (Mesh* mesh : m_PerRenderMeshes)
        DestroySingleObject(mesh);
    m_PerRenderMeshes.clear();
}

void TreeRenderer::UpdateShaderProps(const Camera& camera)
{
    static const Fennic::FastPropertyName kRight("_TreeBillboardCameraRight");
    static const Fennic::FastPropertyName kUp("_TreeBillboardCameraUp");
    static const Fennic::FastPropertyName kFront("_TreeBillboardCameraFront");
    static const Fennic::FastPropertyName kPos("_TreeBillboardCameraPos");
    static const Fennic::FastPropertyName kDistances("_TreeBillboardDistances");
    // Columns 0, 1 and 2 of the atlas camera's matrix become the right, up and front vectors, and
    // two of the spare w components carry the atlas parameters. Render calls this after
    // UpdateImposters so the values match the current atlas.
    const Matrix4x4f& m = m_Atlas->GetCameraToWorld();
    float out1 = 0.0F, out2 = 0.0F;
    m_Atlas->GetBillboardParams(out1, out2);
    const Vector3f position = camera.GetGameObject().GetTransformPtr()->GetPosition();
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddPropertyVector(kRight, Vector4f(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0F));
    m_BillboardProperties.AddPropertyVector(kUp, Vector4f(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), out2));
    m_BillboardProperties.AddPropertyVector(kFront, Vector4f(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0F));
    m_BillboardProperties.AddPropertyVector(kPos, Vector4f(position.x, position.y, position.z, out1));
    m_BillboardProperties.AddPropertyVector(kDistances, Vector4f(m_SqrTreeDistance, 0.0F, 0.0F, 0.0F));
}

void TreeRenderer::RenderMeshIdentityMatrix(Mesh& mesh, Camera& camera, int layer)
{
    if (m_BillboardMaterial == nullptr)
        return;
    MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
        Matrix4x4f::identity, &mesh, PPtr<Material>(m_BillboardMaterial), layer, true, true, 0, &camera);
    // Each billboard renderer gets a pointer to the same member block, so it must be filled before
    // drawing and left unchanged while those renderers are in use.
    if (renderer != nullptr)
        renderer->SetCustomProperties(&m_BillboardProperties);
}

void TreeRenderer::DrawBillboards(Camera& camera, int layer)
{
    for (TreeBinaryTree* leaf : m_RenderedBatches)
    {
        if (leaf->mesh != nullptr)
            RenderMeshIdentityMatrix(*leaf->mesh, camera, layer);
        for (Mesh* piece : leaf->moreMeshes)
            RenderMeshIdentityMatrix(*piece, camera, layer);
    }
    if (m_BillboardTrees.empty())
        return;
    const size_t pieces = (m_BillboardTrees.size() + kMaxTreesPerBillboardMesh - 1) / kMaxTreesPerBillboardMesh;
    // The pool grows to the largest number of pieces needed so far. In a frame with fewer trees
    // the surplus meshes are kept but not drawn.
    while (m_PerRenderMeshes.size() < pieces)
    {
        Mesh* mesh = NewBillboardMesh("tree billboards");
        mesh->MarkDynamic();
        m_PerRenderMeshes.push_back(mesh);
    }
    for (size_t piece = 0; piece < pieces; ++piece)
    {
        const size_t first = piece * kMaxTreesPerBillboardMesh;
        GenerateBillboardMesh(*m_PerRenderMeshes[piece], m_BillboardTrees.data() + first,
                              std::min<size_t>(kMaxTreesPerBillboardMesh, m_BillboardTrees.size() - first), true);
        RenderMeshIdentityMatrix(*m_PerRenderMeshes[piece], camera, layer);
    }
}

// ---- Rendering -------------------------------------------------------------------------------------

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                          float treeDistance, float crossFadeLength, int, int layer)
{
    // Counters are reset before the early return, so they read zero when nothing is drawn.
    m_ReorderCount = 0;
    m_BatchMeshesMade = 0;
    m_VisitedNodes = 0;
    if (m_Database == nullptr || m_Root == nullptr)
        return;
    if (HasRenderTextures() != m_Atlas->HasRenderTextures())
    {
        m_Atlas = std::make_unique<ImposterRenderTexture>(*m_Database);
        SetMainTexture(m_BillboardMaterial, m_Atlas.get());
    }
    float meshDistance = 0.0F;
    float fade = 0.0F;
    if (m_Atlas->HasRenderTextures())
    {
        // Limiting the mesh distance to the tree distance keeps the upper bound of the clamp from
        // going negative. With distances 198 and 200 and a fade of 5, the fade shrinks to 2 and
        // meshes end at 200; with 50 and 2000 they end at 55.
        meshDistance = std::min(billboardDistance, treeDistance);
        fade = std::clamp(crossFadeLength, 0.0F, treeDistance - meshDistance);
    }
    else
    {
        // Without an atlas both limits become the billboard distance, so no range is left for
        // billboards and trees beyond it are not drawn.
        meshDistance = billboardDistance;
        treeDistance = billboardDistance;
    }
    m_SqrTreeDistance = treeDistance * treeDistance;
    m_CrossFadeLength = fade;
    m_SqrMeshTreeDistance = (meshDistance + fade) * (meshDistance + fade);

    Transform& cameraTransform = *camera.GetGameObject().GetTransformPtr();
    const Vector3f position = cameraTransform.GetPosition();
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), m_Frustum);

    const ColorSpace space = GetActiveColorSpace();
    if (space != m_ColorSpace)
    {
        m_ColorSpace = space;
        // Must run before the swap below, while m_RenderedBatches still lists the previous frame's
        // leaves.
        CleanupBillboardMeshes();
    }

    // Last frame's leaves are set to -1, the traversal sets those it draws again to 1, and the
    // ones still at -1 afterwards lose their meshes. Cached batches thus live only as long as they
    // are drawn in consecutive frames.
    m_PreviousBatches.swap(m_RenderedBatches);
    for (TreeBinaryTree* leaf : m_PreviousBatches)
        if (leaf->batchState == 1)
            leaf->batchState = -1;
    m_RenderedBatches.clear();
    m_MeshTrees.clear();
    m_BillboardTrees.clear();

    TraverseTree(*m_Root, position);

    for (TreeBinaryTree* leaf : m_PreviousBatches)
    {
        if (leaf->batchState == -1)
        {
            leaf->DestroyMesh();
            leaf->batchState = 0;
        }
    }
    m_PreviousBatches.clear();
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    // Sorts far to near for blending, with the index as a tie-break so that equally distant trees
    // do not swap places between frames. It needs the distances the traversal just stored.
    std::sort(m_BillboardTrees.begin(), m_BillboardTrees.end(), [&](int a, int b) {
        const float da = instances[static_cast<size_t>(a)].m_TemporaryDistance;
        const float db = instances[static_cast<size_t>(b)].m_TemporaryDistance;
        return da > db || (da == db && a < b);
    });

    // Lights and ambient are set up before the imposters are updated, so this frame's values are
    // already in place then.
    SetupLights(lights);
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();

    if (m_Atlas->HasRenderTextures() && m_Atlas->UpdateImposters(camera))
        SetMainTexture(m_BillboardMaterial, m_Atlas.get());
    UpdateShaderProps(camera);
    DrawBillboards(camera, layer);

    // The traversal also lists trees between the mesh and tree distances whose box is outside the
    // frustum. They are removed here, so UpdateMeshTrees and CollectTreeRenderers see only trees
    // within mesh range.
    m_MeshTrees.erase(std::remove_if(m_MeshTrees.begin(), m_MeshTrees.end(),
                                     [&](int i) {
                                         return !(instances[static_cast<size_t>(i)].m_TemporaryDistance <
                                                  m_SqrMeshTreeDistance);
                                     }),
                      m_MeshTrees.end());
    UpdateMeshTrees(camera, layer);
}

void TreeRenderer::TraverseTree(TreeBinaryTree& node, const Vector3f& p)
{
    m_VisitedNodes++;
    const Vector3f& c = node.bounds.GetCenter();
    const Vector3f& e = node.bounds.GetExtent();
    // Horizontal distance from the camera to the box, zero along an axis where the camera is
    // within it. With the camera at x 30, a centre of 10 and an extent of 5, ox is 15. Height
    // plays no part.
    const float ox = std::max(std::fabs(p.x - c.x) - e.x, 0.0F);
    const float oz = std::max(std::fabs(p.z - c.z) - e.z, 0.0F);
    const float d2 = ox * ox + oz * oz;
    if (d2 > m_SqrTreeDistance)
        return;
    if (!node.IsLeaf())
    {
        // The camera's side of the splitting plane decides which child is visited first, and so
        // the order in which batches are listed and drawn.
        const bool positiveSide = node.plane.distance + Dot(node.plane.normal, p) > 0.0F;
        TreeBinaryTree* first = positiveSide ? node.right.get() : node.left.get();
        TreeBinaryTree* second = positiveSide ? node.left.get() : node.right.get();
        if (first != nullptr)
            TraverseTree(*first, p);
        if (second != nullptr)
            TraverseTree(*second, p);
        return;
    }
    // The nearest point of the box is already beyond mesh range, so no tree in it needs a mesh and
    // the leaf can be drawn as one batch.
    if (d2 > m_SqrMeshTreeDistance)
    {
        if (IntersectAABBFrustumFull(node.bounds, m_Frustum))
            RenderFarLeaf(node, p);
        return;
    }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    for (int i : node.instances)
    {
        TreeInstance& t = instances[static_cast<size_t>(i)];
        const Vector3f root = WorldRoot(t);
        // Stored on the instance for the sort, the final filter and the cross-fade. Trees in
        // skipped or batched leaves keep an older value, so only indices in this frame's two lists
        // may be compared by it.
        t.m_TemporaryDistance = (root.x - p.x) * (root.x - p.x) + (root.z - p.z) * (root.z - p.z);
        if (t.m_TemporaryDistance >= m_SqrTreeDistance)
            continue;
        if (t.m_TemporaryDistance < m_SqrMeshTreeDistance)
        {
            m_MeshTrees.push_back(i);
            continue;
        }
        const TreeDatabase::Prototype* proto = PrototypeOf(*m_Database, t);
        if (proto == nullptr)
            continue;
        const Vector3f& bc = proto->bounds.GetCenter();
        const Vector3f& be = proto->bounds.GetExtent();
        const float ws = t.widthScale;
        const float hs = t.heightScale;
        // The prototype's bounds are scaled about the trunk's root, the width scale serving both x
        // and z.
        const AABB box(Vector3f(root.x + ws * bc.x, root.y + hs * bc.y, root.z + ws * bc.z),
                       Vector3f(ws * be.x, hs * be.y, ws * be.z));
        if (IntersectAABBFrustumFull(box, m_Frustum))
            m_BillboardTrees.push_back(i);
        else
            m_MeshTrees.push_back(i);
    }
}

void TreeRenderer::RenderFarLeaf(TreeBinaryTree& leaf, const Vector3f& p)
{
    leaf.visibleSortSector = ViewSector(p.x, p.z, leaf.bounds);
    RenderBatch(leaf);
    // Compared after RenderBatch, which resets the sector of a new batch. While the camera stays
    // in one sector, the batch is reused without sorting.
    if (leaf.visibleSortSector != leaf.sortSector)
    {
        leaf.sortSector = leaf.visibleSortSector;
        ReorderBatch(leaf);
    }
}

void TreeRenderer::SetupLights(const std::vector<Light*>& lights)
{
    static const Fennic::FastPropertyName kDirections[4] = {Fennic::FastPropertyName("_TerrainTreeLightDirections0"),
                                                            Fennic::FastPropertyName("_TerrainTreeLightDirections1"),
                                                            Fennic::FastPropertyName("_TerrainTreeLightDirections2"),
                                                            Fennic::FastPropertyName("_TerrainTreeLightDirections3")};
    static const Fennic::FastPropertyName kColors[4] = {
        Fennic::FastPropertyName("_TerrainTreeLightColors0"), Fennic::FastPropertyName("_TerrainTreeLightColors1"),
        Fennic::FastPropertyName("_TerrainTreeLightColors2"), Fennic::FastPropertyName("_TerrainTreeLightColors3")};
    Fennic::PropertySheet* globals = Fennic::g_GlobalProperties;
    if (globals == nullptr)
        return;
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    const size_t used = std::min<size_t>(4, lights.size());
    for (size_t j = 0; j < used; ++j)
    {
        const Light& light = *lights[j];
        const Vector3f forward =
            RotateVectorByQuat(light.GetGameObject().GetTransformPtr()->GetRotation(), Vector3f(0.0F, 0.0F, 1.0F));
        // The forward vector is negated so that the shader gets the direction towards the light.
        globals->SetVector(kDirections[j], -forward.x, -forward.y, -forward.z, 0.0F);
        ColorRGBAf color = light.GetColor();
        // The colour is converted before the intensity is applied, so intensity scales the linear
        // value.
        if (linear)
            color = GammaToLinearSpace(color);
        const float intensity = light.GetIntensity();
        globals->SetVector(kColors[j], color.r * intensity, color.g * intensity, color.b * intensity,
                           color.a * intensity);
    }
    // Unused slots are set to black so that lights from an earlier call do not linger; their
    // directions are left alone because a black light adds nothing.
    for (size_t j = used; j < 4; ++j)
        globals->SetVector(kColors[j], 0.0F, 0.0F, 0.0F, 0.0F);
}

void TreeRenderer::UpdateMeshTrees(const Camera& camera, int layer)
{
    static const Fennic::FastPropertyName kBend("_TerrainEngineBendTree");
    static const Fennic::FastPropertyName kColor("_Color");
    static const Fennic::FastPropertyName kCutoff("_Cutoff");
    static const Fennic::FastPropertyName kScale("_Scale");
    static const Fennic::FastPropertyName kSquashPlane("_SquashPlaneNormal");
    static const Fennic::FastPropertyName kSquashAmount("_SquashAmount");
    static const Fennic::FastPropertyName kWind("_Wind");
    if (m_MeshTrees.empty())
        return;
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const float meshEnd = std::sqrt(m_SqrMeshTreeDistance);
    const float time = WindManager::GetWindTime();
    const Vector3f forward =
        RotateVectorByQuat(camera.GetGameObject().GetTransformPtr()->GetRotation(), Vector3f(0.0F, 0.0F, 1.0F));
    float out1 = 0.0F, out2 = 0.0F;
    m_Atlas->GetBillboardParams(out1, out2);
    // An index of -1 is passed on; any other terrain lightmap index becomes 254.
    const int lightmapIndex = m_LightmapIndex != -1 ? 254 : -1;
    for (int i : m_MeshTrees)
    {
        const Span& span = m_TreeRendererSpans[static_cast<size_t>(i)];
        const TreeInstance& t = instances[static_cast<size_t>(i)];
        const TreeDatabase::Prototype* p = PrototypeOf(*m_Database, t);
        if (span.first < 0 || span.count == 0 || p == nullptr)
            continue;
        Mesh* mesh = p->mesh.Resolve();
        if (mesh == nullptr)
            continue;
        float f = 1.0F;
        // f is 1 for a full mesh and falls to 0 at the end of mesh range. With meshes ending at 55
        // and a fade of 5, a tree at 52.5 gets 0.5 and one at 50 or nearer gets 1. A fade of
        // practically zero skips the division and leaves f at 1.
        if (std::fabs(m_CrossFadeLength) >= 1e-6F)
            f = Smooth(std::clamp((meshEnd - std::sqrt(t.m_TemporaryDistance)) / m_CrossFadeLength, 0.0F, 1.0F));

        const Vector3f root = WorldRoot(t);
        const float ws = t.widthScale;
        const float hs = t.heightScale;
        const Vector3f& e = p->bounds.GetExtent();
        const Vector4f wind =
            WindManager::GetInstance().ComputeWindForce(AABB(root, Vector3f(ws * e.x, hs * e.y, ws * e.z)));
        const float horizontal = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        // Bending shrinks with the fade, so a tree stands straight by the time its billboard takes
        // over.
        const float b = f * p->bendFactor;
        const float g = b * kDegToRad * wind.w;
        // The root position feeds the noise, so trees flutter out of step, and time scrolls it.
        // The remapping below turns a noise value of -0.69 into 0 and 0.793 into 1.
        const float n1 = PerlinNoise::Noise(root.x * 0.22F - time * 4.7F, root.x * 9.005F);
        const float n2 = PerlinNoise::Noise(root.z * 0.22F - time * 4.3F, root.z * 9.005F);
        const Quaternionf flutter =
            EulerToQuaternion(Vector3f(g * (n1 + 0.69F) / 1.483F * 0.7F, 0.0F, g * (n2 + 0.69F) / 1.483F * 0.5F));
        Quaternionf bend = Quaternionf::identity();
        // The axis is horizontal and at right angles to the wind, so the crown leans downwind:
        // wind along +x gives the axis (0, 0, -1). A factor b of 1 and a horizontal strength of 1
        // tilt by 7 degrees. The test avoids dividing by zero in still air.
        if (horizontal > 1e-5F)
            bend = AxisAngleToQuaternion(Vector3f(wind.z / horizontal, 0.0F, -wind.x / horizontal),
                                         b * 7.0F * kDegToRad * horizontal);
        Matrix4x4f bendMatrix;
        bendMatrix.SetTRS(Vector3f(0.0F, 0.0F, 0.0F), bend * flutter, Vector3f(1.0F, 1.0F, 1.0F));
        const ColorRGBAf tint = MeshTreeTint(t);
        // Goes from 1 for a full mesh to 0.04 at the end of the fade, so the mesh is nearly flat
        // but never fully; f of 0.5 gives 0.52.
        const float squash = f + (1.0F - f) * 0.04F;
        // Limited by the span so that k never reaches renderers belonging to the next tree, even
        // if the prototype now has more materials.
        const int n = std::min({span.count, static_cast<int>(p->materials.size()), mesh->GetSubMeshCount()});
        for (int k = 0; k < n; ++k)
        {
            const ColorRGBAf source = static_cast<size_t>(k) < p->sourceMaterialColors.size()
                                          ? p->sourceMaterialColors[static_cast<size_t>(k)]
                                          : ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
            const float half =
                static_cast<size_t>(k) < p->halfOverCutoff.size() ? p->halfOverCutoff[static_cast<size_t>(k)] : 1.0F;
            m_Scratch.Clear();
            m_Scratch.AddPropertyMatrix(kBend, bendMatrix);
            m_Scratch.AddPropertyColor(
                kColor, ColorRGBAf(tint.r * source.r, tint.g * source.g, tint.b * source.b, tint.a * source.a));
            // A missing entry counts as 1 and gives a cutoff of 0.5; an entry of 2 gives 0.25.
            m_Scratch.AddPropertyFloat(kCutoff, 0.5F / half);
            m_Scratch.AddPropertyVector(kScale, Vector4f(ws, hs, ws, 1.0F));
            m_Scratch.AddPropertyVector(kSquashPlane,
                                        Vector4f(forward.x, forward.y, forward.z, p->treeWidth * ws * 0.5F * out2));
            m_Scratch.AddPropertyFloat(kSquashAmount, squash);
            m_Scratch.AddPropertyVector(kWind, wind);
            SceneNode& node = m_SceneNodes[static_cast<size_t>(span.first + k)];
            // Shadows are on only for a tree that is fully a mesh; once it starts to fade it
            // neither casts nor receives them.
            static_cast<TreeMeshIntermediateRenderer*>(node.renderer)
                ->Update(layer, f >= 1.0F, lightmapIndex, m_Scratch);
            // CollectTreeRenderers copies this node, so the layer has to be stored here as well as
            // in the renderer.
            node.layer = layer;
        }
    }
}
