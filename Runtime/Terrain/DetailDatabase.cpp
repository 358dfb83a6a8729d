/*
 * Turns a terrain's per-cell detail counts into patch meshes and packs the detail textures into
 * one atlas. A refresh reloads the prototypes' geometry, packs the textures or takes over an atlas
 * packed on the loading thread, and moves the texture coordinates into the atlas rectangles.
 * BuildMesh counts what a patch may hold, makes a mesh and lets GenerateMesh fill it. It uses the
 * prototypes as the last refresh left them, so a pending refresh has to run first. Counting and
 * filling share the layer test and the dither offset and must stay in step.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>
#include <cmath>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/TextureAtlas.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"

// DitherOffset reads this as an 8 x 8 grid repeated over the cells, x picking the row and y the
// column: cell (9, 2) reads row 1, column 2, which is 45.
const UInt8 DetailDatabase::kDitherTable[64] = {
    1,  49, 13, 61, 4,  52, 16, 64, //
    33, 17, 45, 29, 36, 20, 48, 32, //
    9,  57, 5,  53, 12, 60, 8,  56, //
    41, 25, 37, 21, 44, 28, 40, 24, //
    3,  51, 15, 63, 2,  50, 14, 62, //
    35, 19, 47, 31, 34, 18, 46, 30, //
    11, 59, 7,  55, 10, 58, 6,  54, //
    43, 27, 39, 23, 42, 26, 38, 22, //
};

// Reads source from its start and writes from destination[start]. Adding 1 to the tint makes 255 a
// factor of 256/256, which leaves a colour unchanged; 160 under a tint of 127 becomes 160 * 128 /
// 256 = 80.
void CopyColor(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, int start, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const ColorRGBA32& c = source[k];
        ColorRGBA32& out = destination[start + k];
        out.r = static_cast<UInt8>(c.r * (tint.r + 1) / 256);
        out.g = static_cast<UInt8>(c.g * (tint.g + 1) / 256);
        out.b = static_cast<UInt8>(c.b * (tint.b + 1) / 256);
        out.a = static_cast<UInt8>(c.a * (tint.a + 1) / 256);
    }
}

// Samples the terrain once at (u, v) and gives that normal to all count vertices, so an object is
// shaded like the ground at its base.
void CopyNormalFromTerrain(const Heightmap& heightmap, float u, float v, Vector3f* normals, int start, int count)
{
    const Vector3f normal = heightmap.GetInterpolatedNormal(u, v);
    for (int k = 0; k < count; ++k)
        normals[start + k] = normal;
}

namespace
{
constexpr int kAtlasMaxSize = 2048;
constexpr int kWrapClamp = 1;

const Fennic::FastPropertyName& MainTex()
{
    static const Fennic::FastPropertyName name("_MainTex");
    return name;
}

void ClearGeometry(DetailPrototype& proto)
{
    proto.vertices.clear();
    proto.normals.clear();
    proto.uvs.clear();
    proto.colors.clear();
    proto.triangles.clear();
}

// The prefab's mesh as prototype geometry, with the material's main texture; false (geometry
// untouched) when the prefab lacks one renderer material, a mesh filter, a mesh, or the mesh lacks
// positions, first texture coordinates or triangles.
bool TakeMeshGeometry(GameObject& go, DetailPrototype& proto, Texture2D*& texture)
{
    // Exactly one material is required because each prototype has a single entry in the texture
    // list that goes into the atlas.
    Renderer* renderer = go.QueryComponent<Renderer>();
    if (renderer == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    Material* material = renderer->GetMaterial(0).Resolve();
    MeshFilter* filter = go.QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().Resolve() : nullptr;
    if (material == nullptr || mesh == nullptr)
        return false;
    const uint32_t channels = mesh->GetAvailableChannels();
    const int count = mesh->GetVertexCount();
    if (count == 0 || (channels & (1u << kShaderChannelTexCoord0)) == 0)
        return false;
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return false;

    // The tests are over before the first write, so a refused prefab leaves no half-filled arrays.
    // From here each per-vertex array gets n entries, because GenerateMesh reads them with the
    // same vertex number.
    const size_t n = static_cast<size_t>(count);
    proto.vertices.resize(n);
    mesh->ExtractVertexArray(proto.vertices.data());
    // White stands in for missing colours and makes the tint the final colour: 255 under a tint of
    // 100 gives 255 * 101 / 256 = 100.
    if ((channels & (1u << kShaderChannelColor)) != 0)
    {
        proto.colors.resize(n);
        mesh->ExtractColorArray(proto.colors.data());
    }
    else
        proto.colors.assign(n, ColorRGBA32(255, 255, 255, 255));
    if ((channels & (1u << kShaderChannelNormal)) != 0)
    {
        proto.normals.resize(n);
        mesh->ExtractNormalArray(proto.normals.data());
    }
    else
        proto.normals.assign(n, Vector3f(0.0F, 1.0F, 0.0F));
    proto.uvs.resize(n);
    mesh->ExtractUvArray(0, proto.uvs.data());
    proto.triangles.assign(triangles.begin(), triangles.end());
    Texture* main = material->GetTexture(MainTex());
    // A main texture of another type counts as none, yet the geometry is still taken.
    texture = main != nullptr && main->IsDerivedFrom<Texture2D>() ? static_cast<Texture2D*>(main) : nullptr;
    return true;
}

// Makes an upright quad one unit wide and high that stands on y = 0. The corners run bottom left,
// top left, top right, bottom right. GenerateMesh lists its billboard corners in the same order,
// so a change here needs the same change there. The bottom corners are darker and have alpha 0,
// the top ones are white with alpha 255.
void TakeQuadGeometry(DetailPrototype& proto)
{
    proto.vertices = {Vector3f(-0.5F, 0.0F, 0.0F), Vector3f(-0.5F, 1.0F, 0.0F), Vector3f(0.5F, 1.0F, 0.0F),
                      Vector3f(0.5F, 0.0F, 0.0F)};
    proto.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                    ColorRGBA32(160, 160, 160, 0)};
    proto.uvs = {Vector2f(0.0F, 0.0F), Vector2f(0.0F, 1.0F), Vector2f(1.0F, 1.0F), Vector2f(1.0F, 0.0F)};
    proto.triangles = {0, 1, 2, 2, 3, 0};
    // The prototype may have held a mesh before. With no normals, GenerateMesh falls back to
    // straight up where it would use the prototype's own.
    proto.normals.clear();
}

// The dither offset of cell (x, y): below 1, so a whole count at density 1 stays whole.
float DitherOffset(int x, int y)
{
    // At density 0.5 a count of 3 gives 1.5 objects. Cell (0, 0) reads 1 and adds 0.008, which
    // truncates to 1 object; cell (0, 1) reads 49 and adds 0.758, which gives 2. Neighbouring
    // cells thus round differently and thin out evenly.
    const int entry = DetailDatabase::kDitherTable[(x & 7) * 8 + (y & 7)];
    return (static_cast<float>(entry) - 0.5F) / 64.0F;
}

// The atlas is a registered object once the main thread has it, which a sweep over all objects may
// have destroyed already: it is found again by its id. Before that only this database knows it.
void DestroyAtlas(Texture2D*& atlas, int instanceID)
{
    if (instanceID != 0)
    {
        if (Object* registered = Object::IDToPointer(instanceID))
            DestroySingleObject(registered);
    }
    else if (atlas != nullptr)
        delete_object_internal(atlas);
    atlas = nullptr;
}
} // namespace

// Only references are kept, so the terrain data and the tree database must outlive this object.
DetailDatabase::DetailDatabase(TerrainData& owner, TreeDatabase& trees) : m_Owner(owner), m_TreeDatabase(trees) {}

DetailDatabase::~DetailDatabase()
{
    DestroyAtlas(m_AtlasTexture, m_AtlasInstanceID);
}

float DetailDatabase::RandomFraction(Rand& random)
{
    // Keeps 23 bits and divides by 2^23, so the result runs from 0 to just under 1 and a float
    // holds it exactly. An offset of this fraction of a cell therefore stays below one cell.
    return static_cast<float>(random.Get() & 0x7FFFFFu) * (1.0F / 8388608.0F);
}

bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    // x and y must lie in 0 to m_PatchCount - 1; with 4 patches a side, (1, 2) is entry 9. Empty
    // means that no counts are stored, so a patch whose stored counts are all zero is not empty.
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].dirty;
}

// ---- Prototypes and the atlas ----------------------------------------------------------------

void DetailDatabase::UpdateDetailPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

void DetailDatabase::RefreshPrototypesStep1(std::vector<Texture2D*>& textures)
{
    // The list stays parallel to the prototypes, with null where there is no texture, because the
    // rectangles that packing fills in are matched to prototypes by index.
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        DetailPrototype& proto = m_DetailPrototypes[i];
        if (proto.usePrototypeMesh != 0)
        {
            GameObject* go = proto.prototype.Resolve();
            // An unusable prefab leaves its prototype in place without geometry. The layer indices
            // of the others stay right, and CountedPrototype skips the empty one.
            if (go == nullptr || !TakeMeshGeometry(*go, proto, textures[i]))
            {
                ClearGeometry(proto);
                textures[i] = nullptr;
            }
            continue;
        }
        Texture2D* texture = proto.prototypeTexture.Resolve();
        if (texture == nullptr)
        {
            ClearGeometry(proto);
            continue;
        }
        TakeQuadGeometry(proto);
        textures[i] = texture;
    }
}

void DetailDatabase::RemapPrototypeUVs(const std::vector<Rectf>& rects)
{
    const size_t n = std::min(rects.size(), m_DetailPrototypes.size());
    for (size_t i = 0; i < n; ++i)
    {
        const Rectf& r = rects[i];
        // Maps 0..1 coordinates into the rectangle: with x 0.5, y 0, width 0.25 and height 0.5,
        // the corner (1, 1) becomes (0.75, 0.5). The change is made in place, so it may run only
        // once per reload of the geometry.
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(r.x + r.width * uv.x, r.y + r.height * uv.y);
    }
}

void DetailDatabase::UpdateAtlasTextureColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& textures)
{
    // One texture that is not linear makes the whole atlas sRGB. Null entries are ignored, and
    // with no textures the atlas is linear.
    bool any = false;
    for (const Texture2D* t : textures)
        any = any || (t != nullptr && t->GetStoredColorSpace() != kTexColorSpaceLinear);
    atlas.SetStoredColorSpaceNoDirtyNoApply(any ? kTexColorSpaceSRGB : kTexColorSpaceLinear);
}

void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    // This has to come first because it restores the original texture coordinates. Without it a
    // second refresh would map mapped values again: in a half-width rectangle at 0, 1 would become
    // 0.5 and then 0.25.
    RefreshPrototypesStep1(textures);

    // An id of 0 marks an atlas that GenerateTextureAtlasThreaded made. Once it has an id, later
    // refreshes go on to the code below and pack into the same object.
    if (m_AtlasTexture != nullptr && m_AtlasTexture->GetInstanceID() == 0)
    {
        // Packed on the loading thread: registered, mapped and uploaded here.
        Object::AllocateAndAssignInstanceID(m_AtlasTexture);
        // The id is kept beside the pointer because DestroyAtlas looks the atlas up by it.
        m_AtlasInstanceID = m_AtlasTexture->GetInstanceID();
        m_AtlasTexture->SetHideFlags(kHideAndDontSave);
        m_AtlasTexture->SetWrapMode(kWrapClamp);
        // These rectangles follow the order of the preload list, so that list must be in the order
        // of the prototypes.
        RemapPrototypeUVs(m_PreloadTextureAtlasUVLayout);
        m_AtlasTexture->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_PrototypesDirty = false;
        return;
    }

    if (m_AtlasTexture == nullptr)
    {
        m_AtlasTexture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        // The dirty flag stays set on this return, so the next UpdateDetailPrototypesIfDirty tries
        // again.
        if (m_AtlasTexture == nullptr)
            return;
        m_AtlasInstanceID = m_AtlasTexture->GetInstanceID();
        m_AtlasTexture->Reset();
        m_AtlasTexture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_AtlasTexture->SetHideFlags(kHideAndDontSave);
        m_AtlasTexture->InitTexture(2, 2, kTexFormatARGB32, Texture2D::kMipmapMask, 1);
        m_AtlasTexture->SetWrapMode(kWrapClamp);
    }
    UpdateAtlasTextureColorSpace(*m_AtlasTexture, textures);
    std::vector<Rectf> rects(textures.size(), Rectf(0.0F, 0.0F, 0.0F, 0.0F));
    // A failed pack (sources too large even shrunk) leaves the rectangles empty: every prototype
    // then samples the atlas corner rather than a stale place.
    PackTextureAtlasSimple(m_AtlasTexture, kAtlasMaxSize, static_cast<int>(textures.size()), textures.data(),
                           rects.data(), 0, true, false);
    RemapPrototypeUVs(rects);
    m_PrototypesDirty = false;
}

void DetailDatabase::GenerateTextureAtlasThreaded()
{
    // An existing atlas is left alone; replacing the pointer here would lose the object it refers
    // to.
    if (m_PreloadTextureAtlasData.empty() || m_AtlasTexture != nullptr)
        return;
    std::vector<Texture2D*> textures;
    textures.reserve(m_PreloadTextureAtlasData.size());
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData)
    {
        bool mainThreadOwns = false;
        Texture2D* texture = ResolveTextureOnCallingThread(reference, mainThreadOwns);
        if (texture == nullptr)
            return; // the main thread packs the atlas from the prototypes at its refresh
        textures.push_back(texture);
    }
    Object::RTTI* rtti = Object::ClassIDToRTTI(ClassID(Texture2D));
    if (rtti == nullptr || rtti->factory == nullptr)
        return;
    // The factory is called directly, so the atlas is not registered yet. RefreshPrototypes does
    // that later on the main thread.
    auto* atlas = static_cast<Texture2D*>(rtti->factory(kMemBaseObject, kCreateObjectFromLoadingThread));
    if (atlas == nullptr)
        return;
    atlas->Reset();
    atlas->AwakeFromLoadThreaded();
    m_PreloadTextureAtlasUVLayout.assign(textures.size(), Rectf(0.0F, 0.0F, 0.0F, 0.0F));
    UpdateAtlasTextureColorSpace(*atlas, textures);
    if (!PackTextureAtlasSimple(atlas, kAtlasMaxSize, static_cast<int>(textures.size()), textures.data(),
                                m_PreloadTextureAtlasUVLayout.data(), 0, false, false))
    {
        // The atlas and its rectangles go together. m_AtlasTexture is still null, so
        // RefreshPrototypes makes and packs an atlas itself.
        delete_object_internal(atlas);
        m_PreloadTextureAtlasUVLayout.clear();
        return;
    }
    // Published last, so each early return above leaves the database as if no atlas had been
    // tried.
    m_AtlasTexture = atlas;
}

// ---- Patch meshes ----------------------------------------------------------------------------

namespace
{
// The layer's prototype when it counts for the mode: known, of that mode, with geometry, and the
// patch holds its cells.
const DetailPrototype* CountedPrototype(const std::vector<DetailPrototype>& prototypes, const DetailPatch& patch,
                                        size_t layer, int cells, DetailRenderMode mode)
{
    // Counts are stored layer after layer, one entry per cell: with 64 cells, the layer at
    // position 2 needs at least 192 entries. Refusing empty geometry also protects the callers,
    // which divide by the vertex count.
    const size_t index = patch.layerIndices[layer];
    if (index >= prototypes.size() || patch.numberOfObjects.size() < (layer + 1) * static_cast<size_t>(cells))
        return nullptr;
    const DetailPrototype& proto = prototypes[index];
    if (proto.renderMode != mode || proto.vertices.empty())
        return nullptr;
    return &proto;
}
} // namespace

// Adds up the objects of each layer, cuts the sum to the whole objects that still fit under
// kMaxPatchVertices, and adds their vertices and indices to the totals. Layers are served in
// order, so early ones can use up the room of later ones.
void DetailDatabase::ComputeVertexAndTriangleCount(const DetailPatch& patch, DetailRenderMode mode, float density,
                                                   int& vertexCount, int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    const int S = m_PatchSamples;
    const int cells = S * S;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* proto = CountedPrototype(m_DetailPrototypes, patch, l, cells, mode);
        if (proto == nullptr)
            continue;
        const int V = static_cast<int>(proto->vertices.size());
        const int T = static_cast<int>(proto->triangles.size());
        const UInt8* counts = patch.numberOfObjects.data() + l * static_cast<size_t>(cells);
        int sum = 0;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
            {
                const int n = counts[y * S + x];
                // Each cell is truncated by itself, as GenerateMesh does it; rounding only the
                // layer's sum would give a different number of objects.
                if (n > 0)
                    sum += static_cast<int>(static_cast<float>(n) * density + DitherOffset(x, y));
            }
        // With room for 10 vertices and 4 per object, at most 10 / 4 = 2 objects are counted, so
        // no object is ever cut in half.
        const int objects = std::max(0, std::min(sum, (kMaxPatchVertices - vertexCount) / V));
        indexCount += objects * T;
        vertexCount += objects * V;
    }
}

// Returns null for a patch outside the grid and for one with nothing to draw in this mode at this
// density. Both are tested before the mesh is made, so no empty mesh object is left behind. The
// database keeps no pointer to the mesh it returns.
Mesh* DetailDatabase::BuildMesh(int patchX, int patchY, const Vector3f& terrainSize, int /*lightmapIndex*/,
                                DetailRenderMode mode, float density)
{
    if (patchX < 0 || patchY < 0 || patchX >= m_PatchCount || patchY >= m_PatchCount)
        return nullptr;
    const size_t index = static_cast<size_t>(patchX + patchY * m_PatchCount);
    if (index >= m_Patches.size())
        return nullptr;
    int vertexCount = 0, indexCount = 0;
    ComputeVertexAndTriangleCount(m_Patches[index], mode, density, vertexCount, indexCount);
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    auto* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHideAndDontSave);
    GenerateMesh(*mesh, patchX, patchY, terrainSize, mode, density, vertexCount, indexCount);
    return mesh;
}

// Builds the geometry in plain arrays, then copies the used part into the mesh. vertexCount and
// indexCount must come from ComputeVertexAndTriangleCount for the same patch, mode and density,
// because they size the arrays and limit the writes. d and e are the vertices and indices written
// so far.
void DetailDatabase::GenerateMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& terrainSize,
                                  DetailRenderMode mode, float density, int vertexCount, int indexCount)
{
    const DetailPatch& patch = m_Patches[static_cast<size_t>(patchX + patchY * m_PatchCount)];
    const Heightmap& heightmap = m_Owner.GetHeightmap();
    const bool billboard = mode == kDetailBillboard;
    const size_t vertexTotal = static_cast<size_t>(std::max(vertexCount, 0));
    const size_t indexTotal = static_cast<size_t>(std::max(indexCount, 0));
    std::vector<Vector3f> positions(vertexTotal), normals(vertexTotal);
    std::vector<ColorRGBA32> colors(vertexTotal);
    std::vector<Vector2f> uv0(vertexTotal), uv1(vertexTotal);
    // Only billboards need tangents, which carry each corner's offset from the object's base.
    std::vector<Vector4f> tangents(billboard ? vertexTotal : 0);
    std::vector<UInt16> indices(indexTotal);

    const int P = m_PatchCount;
    const int S = m_PatchSamples;
    const int cells = S * S;
    const float perPatch = 1.0F / static_cast<float>(P);
    const float perCell = 1.0F / static_cast<float>(P * S);
    int d = 0, e = 0;
    float growWidth = 0.0F, growHeight = 0.0F;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* found = CountedPrototype(m_DetailPrototypes, patch, l, cells, mode);
        if (found == nullptr)
            continue;
        const DetailPrototype& proto = *found;
        const int V = static_cast<int>(proto.vertices.size());
        const int T = static_cast<int>(proto.triangles.size());
        const bool hasNormals = static_cast<int>(proto.normals.size()) >= V;
        const UInt8* counts = patch.numberOfObjects.data() + l * static_cast<size_t>(cells);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
            {
                const int n = counts[y * S + x];
                if (n == 0)
                    continue;
                // Reseeding for each cell makes its objects independent of the other cells: a
                // rebuild puts them in the same places, and a higher density adds objects after
                // the existing ones. With P = 4, S = 8, patch (1, 2), layer 1 and cell (3, 2) the
                // seed is 6 * 1013 + 64 + 16 + 3 = 6161.
                m_Random.SetSeed(static_cast<uint32_t>(P * patchX + patchY) * 1013u +
                                 static_cast<uint32_t>(static_cast<int>(l) * cells + y * S + x));
                // The limit applies before density here, but after it in the count. With room for
                // 5 objects, a cell of 10 at density 0.5 counts as 5, while here 5 * 0.5 plus the
                // dither offset gives 2 or 3. The mesh can therefore end up smaller than counted.
                const int capped = std::min(n, (kMaxPatchVertices - d) / V);
                const int objects = static_cast<int>(DitherOffset(x, y) + static_cast<float>(capped) * density);
                for (int k = 0; k < objects; ++k)
                {
                    // The arrays hold what the count allowed; the per-cell rule may ask for more.
                    if (d + V > vertexCount || e + T > indexCount)
                        break;
                    // The order of the draws is part of the result: u, then v, then the angle for
                    // meshes. Another draw in between would move or turn the objects of existing
                    // terrains.
                    const float r1 = RandomFraction(m_Random);
                    const float r2 = RandomFraction(m_Random);
                    // Position across the whole terrain from 0 to 1. With 4 patches of 8 cells,
                    // patch 1, cell 3 and r1 = 0.5 give 0.25 + 3/32 + 0.5/32 = 0.359.
                    const float u =
                        static_cast<float>(patchX) * perPatch + static_cast<float>(x) * perCell + r1 * perCell;
                    const float v =
                        static_cast<float>(patchY) * perPatch + static_cast<float>(y) * perCell + r2 * perCell;
                    const Vector3f p(u * terrainSize.x, heightmap.GetInterpolatedHeight(u, v), v * terrainSize.z);
                    // One blend factor drives both colour and size: 1 means the healthy colour and
                    // the largest size, 0 the dry colour and the smallest. A noise value of -0.69
                    // gives 0 and 0.793 gives 1. Noise is sampled by position, so nearby objects
                    // look alike.
                    const float f =
                        (PerlinNoise::Noise(p.x * proto.noiseSpread, p.z * proto.noiseSpread) + 0.69F) / 1.483F;
                    const ColorRGBA32 tint(proto.healthyColor * f + proto.dryColor * (1.0F - f));
                    for (int i = 0; i < V; ++i)
                    {
                        uv0[static_cast<size_t>(d + i)] = proto.uvs[static_cast<size_t>(i)];
                        // The second set holds the object's place on the terrain, the same for all
                        // its vertices, while the first set points into the atlas.
                        uv1[static_cast<size_t>(d + i)] = Vector2f(u, v);
                    }
                    CopyColor(proto.colors.data(), colors.data(), tint, d, V);
                    if (!billboard)
                    {
                        const float angle = RandomFraction(m_Random) * 6.283185F;
                        // A turn about the vertical axis; a quaternion takes half the angle, so a
                        // half turn is (0, 1, 0, 0).
                        const Quaternionf rotation(0.0F, std::sin(angle / 2.0F), 0.0F, std::cos(angle / 2.0F));
                        const float wd = proto.minWidth * (1.0F - f) + proto.maxWidth * f;
                        const float ht = proto.minHeight * (1.0F - f) + proto.maxHeight * f;
                        Matrix4x4f matrix;
                        // Width scales both x and z, so an object keeps its proportions seen from
                        // above, and p becomes the place of the prototype's origin.
                        matrix.SetTRS(p, rotation, Vector3f(wd, ht, wd));
                        for (int i = 0; i < V; ++i)
                            positions[static_cast<size_t>(d + i)] =
                                matrix.MultiplyPoint3(proto.vertices[static_cast<size_t>(i)]);
                        // Mesh grass takes the ground's normal; other meshes keep their own
                        // normals, turned by the same rotation as their vertices.
                        if (mode == kDetailMeshGrass)
                            CopyNormalFromTerrain(heightmap, u, v, normals.data(), d, V);
                        else
                            for (int i = 0; i < V; ++i)
                                normals[static_cast<size_t>(d + i)] =
                                    RotateVectorByQuat(rotation, hasNormals ? proto.normals[static_cast<size_t>(i)]
                                                                            : Vector3f(0.0F, 1.0F, 0.0F));
                    }
                    else
                    {
                        // This is half the width, since the corners reach hw to either side: for
                        // widths 1 to 2 and f = 0.5 it is 0.5 + 0.25 = 0.75, half of 1.5.
                        const float hw = proto.minWidth * 0.5F + (proto.maxWidth - proto.minWidth) * 0.5F * f;
                        const float ht = proto.minHeight + (proto.maxHeight - proto.minHeight) * f;
                        // The largest half width and height are kept for the bounds at the end,
                        // since the positions alone do not show the size of the quads.
                        growWidth = std::max(growWidth, hw);
                        growHeight = std::max(growHeight, ht);
                        const Vector4f corners[4] = {Vector4f(-hw, 0.0F, 0.0F, 0.0F), Vector4f(-hw, ht, 0.0F, 0.0F),
                                                     Vector4f(hw, ht, 0.0F, 0.0F), Vector4f(hw, 0.0F, 0.0F, 0.0F)};
                        for (int i = 0; i < V; ++i)
                        {
                            // The prototype's own vertices are not used here: all vertices share
                            // the base point, and the first four differ by their tangent. Further
                            // vertices get a zero offset and stay at the base.
                            positions[static_cast<size_t>(d + i)] = p;
                            tangents[static_cast<size_t>(d + i)] =
                                i < 4 ? corners[i] : Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
                        }
                        CopyNormalFromTerrain(heightmap, u, v, normals.data(), d, V);
                    }
                    // Prototype indices count from 0 and are moved to this object's first vertex:
                    // with d = 8 the quad's 0, 1, 2, 2, 3, 0 becomes 8, 9, 10, 10, 11, 8. They are
                    // stored in 16 bits, so kMaxPatchVertices must not exceed 65536.
                    for (int i = 0; i < T; ++i)
                        indices[static_cast<size_t>(e + i)] =
                            static_cast<UInt16>(proto.triangles[static_cast<size_t>(i)] + d);
                    d += V;
                    e += T;
                }
            }
    }

    mesh.Clear(false);
    uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelColor) |
                        (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    if (billboard)
        channels |= 1u << kShaderChannelTangent;
    // Sized by d, the vertices really written, which may be fewer than vertexCount; the unused
    // ends of the arrays are not copied. The iterators below point into the mesh's storage, so
    // they are made only after this call.
    mesh.ResizeVertices(static_cast<uint32_t>(d), channels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    const VertexData& data = mesh.GetVertexData();
    StrideIterator<Vector3f> outPositions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    StrideIterator<Vector3f> outNormals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    StrideIterator<ColorRGBA32> outColors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    StrideIterator<Vector2f> outUv0 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
    StrideIterator<Vector2f> outUv1 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1);
    std::copy(positions.begin(), positions.begin() + d, outPositions);
    std::copy(normals.begin(), normals.begin() + d, outNormals);
    std::copy(colors.begin(), colors.begin() + d, outColors);
    std::copy(uv0.begin(), uv0.begin() + d, outUv0);
    std::copy(uv1.begin(), uv1.begin() + d, outUv1);
    if (billboard)
        std::copy(tangents.begin(), tangents.begin() + d, data.MakeStrideIterator<Vector4f>(kShaderChannelTangent));
    mesh.SetIndicesComplex(indices.data(), static_cast<uint32_t>(e), 0, kPrimitiveTriangles, kIndicesAre16Bit);
    // The vertices were written straight into the mesh's storage, so the mesh is told here that
    // its channels have changed.
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    mesh.RecalculateBounds();
    if (billboard)
    {
        // Every vertex sits at its object's base; the shader lifts and widens the quads.
        AABB bounds = mesh.GetBounds();
        // The larger of half width and height is added on each side in x and z.
        const float grow = std::max(growWidth, growHeight);
        Vector3f extent = bounds.GetExtent();
        Vector3f centre = bounds.GetCenter();
        extent.x += grow;
        extent.z += grow;
        // Raising the centre and the half height by the same amount keeps the bottom in place and
        // lifts the top: for a height of 2 both grow by 1, and the top rises by 2.
        extent.y += growHeight / 2.0F;
        centre.y += growHeight / 2.0F;
        mesh.SetBounds(AABB(centre, extent));
    }
}
