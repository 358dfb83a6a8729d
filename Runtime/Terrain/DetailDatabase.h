#pragma once
// The terrain's grass and detail meshes: the detail patches with their layers and object counts,
// the detail prototypes, the random rotations, the waving-grass settings and the textures the
// atlas is built from. At run time it holds every prototype's geometry (a prefab's mesh or a
// textured quad), one texture atlas of all prototype textures, and builds the mesh of one patch
// and render mode. Its record also carries the tree database's two lists.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/Rand.h"

class GameObject;
class Heightmap;
class Mesh;
class TerrainData;
class Texture2D;
class TreeDatabase;

// How a prototype is drawn; selects the detail shader.
enum DetailRenderMode
{
    kDetailBillboard = 0, // a camera-facing quad
    kDetailMeshLit = 1,   // a vertex-lit mesh
    kDetailMeshGrass = 2, // a waving mesh
    kDetailRenderModeCount = 3
};

struct DetailPatch
{
    DECLARE_SERIALIZE(DetailPatch)
    AABB bounds;
    std::vector<UInt8> layerIndices;
    std::vector<UInt8> numberOfObjects;
    // Set only by editing tools; the renderers drop the patch's cached meshes when they see it.
    bool dirty = false;
};

struct DetailPrototype
{
    DECLARE_SERIALIZE(DetailPrototype)
    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0F;
    float maxWidth = 2.0F;
    float minHeight = 1.0F;
    float maxHeight = 2.0F;
    float noiseSpread = 10.0F;
    float bendFactor = 1.0F;
    ColorRGBAf healthyColor = ColorRGBAf(67.0F / 255.0F, 249.0F / 255.0F, 42.0F / 255.0F, 1.0F);
    ColorRGBAf dryColor = ColorRGBAf(205.0F / 255.0F, 188.0F / 255.0F, 26.0F / 255.0F, 1.0F);
    float lightmapFactor = 1.0F;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    // The geometry RefreshPrototypes builds; empty when the prototype draws nothing.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs; // already mapped into the prototype's atlas rectangle
    std::vector<ColorRGBA32> colors;
    std::vector<UInt16> triangles;
};

// destination[start + k] = source[k] times tint, per byte: c · (t + 1) / 256.
void CopyColor(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 tint, int start, int count);
// Writes the heightmap's interpolated normal at (u, v) into count normals from start.
void CopyNormalFromTerrain(const Heightmap& heightmap, float u, float v, Vector3f* normals, int start, int count);

class DetailDatabase
{
public:
    // The most vertices one patch mesh holds (16-bit indices).
    static constexpr int kMaxPatchVertices = 50000;
    // The 8 × 8 ordered-dither matrix, entries 1 to 64; cell (x, y) reads entry (x mod 8) · 8 + (y mod 8).
    static const UInt8 kDitherTable[64];

    DetailDatabase(TerrainData& owner, TreeDatabase& trees);
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    const std::vector<DetailPrototype>& GetDetailPrototypes() const { return m_DetailPrototypes; }
    std::vector<Vector3f>& GetRandomRotations() { return m_RandomRotations; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    const std::vector<Rectf>& GetPreloadTextureAtlasUVLayout() const { return m_PreloadTextureAtlasUVLayout; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchCount(int count) { m_PatchCount = count; }
    void SetPatchSamples(int samples) { m_PatchSamples = samples; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    void SetWavingGrassTint(const ColorRGBAf& tint) { m_WavingGrassTint = tint; }
    void SetWavingGrassStrength(float value) { m_WavingGrassStrength = value; }
    void SetWavingGrassAmount(float value) { m_WavingGrassAmount = value; }
    void SetWavingGrassSpeed(float value) { m_WavingGrassSpeed = value; }

    // The atlas of every prototype texture (null before the first refresh).
    Texture2D* GetTextureAtlas() const { return m_AtlasTexture; }
    // The scratch generator the mesh builds re-seed for every cell.
    Rand& GetRandom() { return m_Random; }

    // Patch queries; (x, y) must lie inside the patch grid.
    bool IsPatchEmpty(int x, int y) const;
    bool IsPatchDirty(int x, int y) const;

    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void SetDetailPrototypesDirty() { m_PrototypesDirty = true; }
    void UpdateDetailPrototypesIfDirty();
    // Rebuilds every prototype's geometry and the atlas.
    void RefreshPrototypes();
    // Packs the atlas from the preload list; runs on the loading thread.
    void GenerateTextureAtlasThreaded();

    // The mesh of one patch and render mode at a density, owned by the caller; null when it would
    // hold no vertices or no indices. The lightmap index is not used.
    Mesh* BuildMesh(int patchX, int patchY, const Vector3f& terrainSize, int lightmapIndex, DetailRenderMode mode,
                    float density);
    void ComputeVertexAndTriangleCount(const DetailPatch& patch, DetailRenderMode mode, float density, int& vertexCount,
                                       int& indexCount) const;
    void GenerateMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& terrainSize, DetailRenderMode mode,
                      float density, int vertexCount, int indexCount);

    // A random fraction in [0, 1): the low 23 bits of the next word times 2^-23.
    static float RandomFraction(Rand& random);

private:
    void RefreshPrototypesStep1(std::vector<Texture2D*>& textures);
    void RemapPrototypeUVs(const std::vector<Rectf>& rects);
    static void UpdateAtlasTextureColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& textures);

    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData& m_Owner;
    TreeDatabase& m_TreeDatabase;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_AtlasTexture = nullptr;
    int m_AtlasInstanceID = 0;
    ColorRGBAf m_WavingGrassTint = ColorRGBAf(0.7F, 0.6F, 0.5F, 0.0F);
    float m_WavingGrassStrength = 0.5F;
    float m_WavingGrassAmount = 0.5F;
    float m_WavingGrassSpeed = 0.5F;
    Rand m_Random{0};
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<Rectf> m_PreloadTextureAtlasUVLayout;
};
