#pragma once
// The grass and detail objects of one terrain for one camera. The renderer keeps, per render mode, a
// cache of patch meshes built by the detail database; each render chooses the patches around the
// camera within the detail distance, builds the missing ones, culls them against the view and
// submits the visible ones as one-frame mesh renderers with the mode's material. The wind and camera
// values the detail shaders read go into one property block per mode that the renderer owns, so the
// shared materials are not changed per frame and the one-frame renderers copy nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/DetailDatabase.h"

class Camera;
class Material;
class Mesh;
class TerrainData;

// One cached patch mesh of one render mode.
struct DetailPatchRender
{
    Mesh* mesh = nullptr; // owned; null when the patch gave no mesh
    bool visible = false;
    bool empty = false;
    bool initialized = false;
    int lastUsedFrame = 0;
    int x = 0;
    int y = 0;
};

// Hands the cache maps' nodes out of one fixed-block pool shared by the renderer's three maps, so
// that building and dropping patches does not go to the general heap once the pool has grown.
template <class T> class DetailPatchNodeAllocator
{
public:
    using value_type = T;
    // Moving or copying a cache takes its pool along.
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit DetailPatchNodeAllocator(MemoryPool* pool) noexcept : m_Pool(pool) {}
    template <class U>
    DetailPatchNodeAllocator(const DetailPatchNodeAllocator<U>& other) noexcept : m_Pool(other.m_Pool)
    {
    }

    T* allocate(size_t n)
    {
        if (n == 1 && sizeof(T) <= m_Pool->GetBlockSize())
            return static_cast<T*>(m_Pool->Allocate());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n == 1 && sizeof(T) <= m_Pool->GetBlockSize())
            m_Pool->Deallocate(p);
        else
            ::operator delete(p);
    }
    template <class U> bool operator==(const DetailPatchNodeAllocator<U>& other) const noexcept
    {
        return m_Pool == other.m_Pool;
    }
    template <class U> bool operator!=(const DetailPatchNodeAllocator<U>& other) const noexcept
    {
        return m_Pool != other.m_Pool;
    }

    MemoryPool* m_Pool;
};

class DetailRenderer
{
public:
    using PatchCache = std::map<int, DetailPatchRender, std::less<int>,
                                DetailPatchNodeAllocator<std::pair<const int, DetailPatchRender>>>;

    // The patches a render considers: x from minX to maxX and z from minZ to maxZ, both inclusive.
    struct PatchRange
    {
        int centerX = 0;
        int centerZ = 0;
        int minX = 0;
        int maxX = 0;
        int minZ = 0;
        int maxZ = 0;
    };

    static const char* const kShaderNames[kDetailRenderModeCount];

    DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    // Stored in 8 bits, -1 as 255 (no lightmap).
    void SetLightmapIndex(int index) { m_LightmapIndex = static_cast<uint8_t>(index); }
    int GetLightmapIndex() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }

    // Draws the details within `viewDistance` of the camera at `density` (clamped to 0..1). With
    // `collectPatches` only the patches around the camera are built and kept; without, every
    // non-empty patch of the terrain is built at the first render and none is dropped.
    void Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches);
    // The cache entry of the patch and mode, its mesh built now when it has not been; marked used in
    // the current frame.
    DetailPatchRender& GrabCachedPatch(int x, int y, int lightmapIndex, DetailRenderMode mode, float density);
    // Empties the three caches, destroying their meshes.
    void ReloadAllDetails();
    // Drops, with their meshes, the entries whose patch the database marks dirty.
    void ReloadDirtyDetails();
    // Destroys the materials and every cached mesh; the entries stay, uninitialized.
    void Cleanup();

    // The centre patch and the range of patches within `viewDistance` (plus one) of the point `c`
    // given in the terrain's own space.
    static PatchRange ComputePatchRange(int patchCount, const Vector3f& terrainSize, const Vector3f& c,
                                        float viewDistance);

    // Read access for tests, benchmarks and the acceptance scenes.
    Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    const PatchCache& GetPatchCache(int mode) const { return m_Patches[mode]; }
    const MaterialPropertyBlock& GetProperties(int mode) const { return m_Properties[mode]; }
    const Vector3f& GetPosition() const { return m_Position; }
    const Vector3f& GetTerrainSize() const { return m_TerrainSize; }
    int GetFrame() const { return m_Frame; }
    float GetWavePhase() const { return m_WavePhase; }
    // Patch meshes built since construction.
    int GetMeshesBuilt() const { return m_MeshesBuilt; }

private:
    void DestroyMeshes(PatchCache& cache);
    void TestPatch(int x, int y, float density, bool inRange, bool billboardSupported);
    void SetupProperties(DetailDatabase& database, float viewDistance, const Vector3f& cameraPosition,
                         const Vector3f& right, const Vector3f& up);

    std::unique_ptr<MemoryPool> m_NodePool;
    Material* m_Materials[kDetailRenderModeCount] = {nullptr, nullptr, nullptr};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize = Vector3f(0.0F, 0.0F, 0.0F);
    uint8_t m_LightmapIndex;
    PatchCache m_Patches[kDetailRenderModeCount];
    Vector3f m_Position;
    int m_Frame = 0;
    float m_WavePhase = 0.0F;
    int m_MeshesBuilt = 0;
    MaterialPropertyBlock m_Properties[kDetailRenderModeCount];
    // The render's view, for the patch tests.
    Plane m_Frustum[6];
    Vector3f m_CameraPosition = Vector3f(0.0F, 0.0F, 0.0F);
    float m_SqrViewDistance = 0.0F;
};
