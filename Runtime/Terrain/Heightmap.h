#pragma once
// The terrain's shape: a grid of 16-bit height samples with the spacing between them, and, per
// patch of 17 x 17 samples on every level of the patch quadtree, the largest height error the
// patch makes at its level and its lowest and highest sample. Answers height and normal queries,
// recomputes the patch data the asset marks invalid (an error of +infinity).
//
// A sample h stands for the height h × m_Scale.y / 32766; the sample at column x (world x) and
// row y (world z) is entry x × m_Height + y. On level l of L = m_Levels the samples of a patch are
// 2^l apart; a valid heightmap is 16 × 2^L + 1 samples along each axis.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h" // ListT
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

class NxHeightField;
struct NxHeightFieldDesc;
class PhysicMaterial;
class TerrainCollider;
class TerrainData;
class TerrainRenderer;
class VBO;
struct SubMesh;

class Heightmap
{
public:
    static constexpr int kPatchSize = 17;  // samples along a patch edge
    static constexpr int kPatchQuads = 16; // quads along a patch edge
    static constexpr float kMaxHeight = 32766.0F;

    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    // Releases the height field and unlinks every collider still listed.
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;
    // Does nothing: the terrain data wakes the heightmap through the non-virtual step below.
    virtual void AwakeFromLoad(AwakeFromLoadMode) {}
    // Builds (or reloads in place) the physics height field, then rebuilds every listed collider.
    void AwakeFromLoad();

    // The physics height field, made on first request; null without a physics module. All the
    // terrain colliders of the asset share it.
    NxHeightField* GetNxHeightField();
    // The physics scene's index of the default physic material, 0 without one.
    int GetMaterialIndex() const;
    // Fills the description; its samples are allocated under the terrain label and are the
    // caller's to free (FreeDescSamples) once the kit has taken them.
    void BuildDesc(NxHeightFieldDesc& desc) const;
    static void FreeDescSamples(NxHeightFieldDesc& desc);
    void CreateNx();
    void UpdateNx();
    void CleanupNx();
    // The colliders whose shapes use the height field; each collider owns its node.
    ListT<TerrainCollider>& GetTerrainColliders() { return m_TerrainColliders; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetMipLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    const std::vector<SInt16>& GetHeights() const { return m_Heights; }
    const std::vector<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    PPtr<PhysicMaterial> GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial; }
    // The surface of the physics height field; it takes effect at the field's next build or reload.
    void SetDefaultPhysicMaterial(PPtr<PhysicMaterial> material) { m_DefaultPhysicMaterial = material; }
    TerrainData* GetOwner() const { return m_Owner; }

    // Replaces the samples and the patch lists (for the asset's writers and tests); errors are
    // marked invalid (+infinity) and ranges zero, ready for RecomputeInvalidPatches.
    void SetHeights(int levels, const Vector3f& scale, const std::vector<SInt16>& heights);
    // Whether the lists agree with the sizes: 16 × 2^L + 1 samples square, one error and two range
    // entries per patch of every level.
    bool IsValid() const;
    // Empties the samples and the lists (an invalid asset keeps no heights).
    void Clear();

    // The height of a sample, x and y clamped to the grid.
    float GetHeight(int x, int y) const;
    Vector3f GetSize() const;
    static int GetPatchCountOnLevel(int levels, int level) { return 1 << (levels - level); }
    int GetPatchIndex(int px, int py, int level) const;
    // Patches of every level: (4^(L + 1) − 1) / 3.
    int GetTotalPatchCount() const;
    float GetMaximumHeightError(int px, int py, int level) const;
    AABB GetBounds(int px, int py, int level) const;
    // out[i × 17 + j]: the height of sample ((16 px + i) 2^l, (16 py + j) 2^l).
    void GetPatchData(int px, int py, int level, float* out) const;

    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    Vector3f CalculateNormalSobel(int x, int y) const;
    // Reads past the border continue in the renderer's neighbouring terrains.
    float GetHeightRespectingNeighbors(int x, int y, const TerrainRenderer* renderer) const;
    Vector3f CalculateNormalSobelRespectingNeighbors(int x, int y, const TerrainRenderer* renderer) const;

    float ComputeMaximumHeightError(int px, int py, int level) const;
    void RecalculateMinMaxHeight(int px, int py, int level);
    // Recomputes every patch whose error is +infinity; their indices into out.
    void RecomputeInvalidPatches(std::vector<int>& out);

    // Writes the patch's 289 vertices (position, normal, texture coordinates, the second set
    // reading the first's) into the buffer; the sub-mesh gets the patch bounds and 289 vertices.
    // The edge mask is not used here.
    void UpdatePatchMesh(VBO& vbo, SubMesh& subMesh, int px, int py, int level, int edgeMask,
                         const TerrainRenderer* renderer) const;
    // Writes the stitched index strip of the edge mask; the sub-mesh gets its length and the strip
    // topology.
    void UpdatePatchIndices(VBO& vbo, SubMesh& subMesh, int px, int py, int level, int edgeMask) const;

private:
    template <class Read> Vector3f Sobel(int x, int y, Read read) const;

    std::vector<SInt16> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale = Vector3f(1.0F, 1.0F, 1.0F);
    TerrainData* m_Owner;
    NxHeightField* m_NxHeightField = nullptr;
    ListT<TerrainCollider> m_TerrainColliders;
};
