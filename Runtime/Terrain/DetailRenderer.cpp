/*
 * Draws the grass and detail meshes of one terrain for a camera, keeping one cache of patch meshes
 * per render mode. Render updates the settings, picks the patches near the camera and passes them
 * to TestPatch, which fetches or builds each mesh through GrabCachedPatch and marks it visible or
 * not. The visible entries are then queued as intermediate renderers with the material and
 * property block of their mode. m_Frame ties the steps together: it stamps the entries a call
 * touches, and a collecting call ends by dropping the rest. The reload methods discard cached
 * meshes so that a later Render builds them again.
 */
#include "Runtime/Terrain/DetailRenderer.h"

#include <algorithm>
#include <cmath>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Large enough for a cache map's node (its links and the key with its entry).
const int kNodeBlockSize = 96;
// The pool grows by 64 nodes at a time, 6144 bytes.
const int kNodeBubbleSize = 64 * kNodeBlockSize;

Shader* FindShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// The table is built on the first call rather than at program start. The index is a constant of
// the enum below.
const Fennic::FastPropertyName& Name(int which)
{
    static const Fennic::FastPropertyName names[] = {
        Fennic::FastPropertyName("_maxDistanceSqr"), Fennic::FastPropertyName("_CameraPosition"),
        Fennic::FastPropertyName("_WaveAndDistance"), Fennic::FastPropertyName("_WavingTint"),
        Fennic::FastPropertyName("_CameraRight"),     Fennic::FastPropertyName("_CameraUp"),
        Fennic::FastPropertyName("_Cutoff"),          Fennic::FastPropertyName("_MainTex")};
    return names[which];
}
// The order must match the names table above: kCutoff is 6 and reads "_Cutoff". A new entry goes
// at the same place in both.
enum
{
    kMaxDistanceSqr,
    kCameraPosition,
    kWaveAndDistance,
    kWavingTint,
    kCameraRight,
    kCameraUp,
    kCutoff,
    kMainTex
};
} // namespace

// Indexed by DetailRenderMode, so the order follows that enum.
const char* const DetailRenderer::kShaderNames[kDetailRenderModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass"};

// The pool has to exist before the caches, because their allocators keep its raw pointer. The
// lightmap index is narrowed to 8 bits, so -1 is stored as 255.
DetailRenderer::DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_NodePool(std::make_unique<MemoryPool>(false, "DetailPatches", kNodeBlockSize, kNodeBubbleSize, kMemTerrain)),
      m_TerrainData(terrainData), m_LightmapIndex(static_cast<uint8_t>(lightmapIndex)),
      m_Patches{PatchCache(PatchCache::allocator_type(m_NodePool.get())),
                PatchCache(PatchCache::allocator_type(m_NodePool.get())),
                PatchCache(PatchCache::allocator_type(m_NodePool.get()))},
      m_Position(position)
{
    bool reported = false;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        Shader* shader = FindShader(kShaderNames[mode]);
        if (shader == nullptr)
        {
            // Any mode whose own shader is missing falls back to "Diffuse", and the error is
            // printed once however many modes fail. If the fallback is missing too, no material is
            // created for the mode.
            shader = FindShader("Diffuse");
            if (!reported)
                ErrorString("Unable to find shaders used for the terrain engine. Please include "
                            "Nature/Terrain/Diffuse shader in Graphics settings.");
            reported = true;
        }
        if (shader == nullptr)
            continue;
        m_Materials[mode] = Material::CreateMaterial(*shader, kHideAndDontSave);
        m_Materials[mode]->SetFloat(Name(kCutoff), 0.375F);
    }
}

DetailRenderer::~DetailRenderer()
{
    // Cleanup destroys the meshes but leaves the entries, so the caches are cleared afterwards,
    // while the pool that holds their nodes is still alive.
    Cleanup();
    for (PatchCache& cache : m_Patches)
        cache.clear();
}

// Keeps the entries but resets them, so the next GrabCachedPatch for the same key builds a new
// mesh instead of returning a null one.
void DetailRenderer::DestroyMeshes(PatchCache& cache)
{
    for (auto& [key, entry] : cache)
    {
        if (entry.mesh != nullptr)
            DestroySingleObject(entry.mesh);
        entry.mesh = nullptr;
        entry.initialized = false;
    }
}

void DetailRenderer::Cleanup()
{
    for (Material*& material : m_Materials)
    {
        if (material != nullptr)
            DestroySingleObject(material);
        // Nulling the pointer makes a second Cleanup harmless and makes Render skip the mode.
        material = nullptr;
    }
    for (PatchCache& cache : m_Patches)
        DestroyMeshes(cache);
}

void DetailRenderer::ReloadAllDetails()
{
    for (PatchCache& cache : m_Patches)
    {
        DestroyMeshes(cache);
        cache.clear();
    }
}

// Drops only the cached patches marked dirty; the flag itself is left set. The stored coordinates
// must still lie in the patch grid, so a smaller patch count calls for ReloadAllDetails first.
void DetailRenderer::ReloadDirtyDetails()
{
    TerrainData* data = m_TerrainData.Resolve();
    if (data == nullptr)
        return;
    DetailDatabase& database = *data->GetDetailDatabase();
    for (PatchCache& cache : m_Patches)
    {
        for (auto it = cache.begin(); it != cache.end();)
        {
            if (!database.IsPatchDirty(it->second.x, it->second.y))
            {
                ++it;
                continue;
            }
            if (it->second.mesh != nullptr)
                DestroySingleObject(it->second.mesh);
            it = cache.erase(it);
        }
    }
}

// Builds the mesh on first use and returns the cached entry after that. Density therefore matters
// only at build time: a cached mesh keeps the density it was built with until its entry is reset
// or dropped.
DetailPatchRender& DetailRenderer::GrabCachedPatch(int x, int y, int lightmapIndex, DetailRenderMode mode,
                                                   float density)
{
    TerrainData* data = m_TerrainData.Resolve();
    const int patchCount = data != nullptr ? data->GetDetailDatabase()->GetPatchCount() : 0;
    // The key depends on the patch count: patch (3, 2) is 35 in a grid of 16 but 67 in a grid of
    // 32.
    DetailPatchRender& entry = m_Patches[mode][x + y * patchCount];
    if (!entry.initialized)
    {
        entry.mesh = data != nullptr ? data->GetDetailDatabase()->BuildMesh(x, y, m_TerrainSize, lightmapIndex, mode,
                                                                             density)
                                     : nullptr;
        if (entry.mesh != nullptr)
            ++m_MeshesBuilt;
        // An empty result is cached as well, so a patch with nothing to draw in this mode isn't
        // built again on every call.
        entry.empty = entry.mesh == nullptr;
        entry.x = x;
        entry.y = y;
        entry.initialized = true;
    }
    entry.lastUsedFrame = m_Frame;
    return entry;
}

// Takes the camera position relative to the terrain and returns an inclusive range. With 16
// patches over 1000 units, the camera at 500 and a view distance of 80, the centre is 8 and the
// radius ceil(1.28) + 1 = 3, giving patches 5 to 11.
DetailRenderer::PatchRange DetailRenderer::ComputePatchRange(int patchCount, const Vector3f& terrainSize,
                                                             const Vector3f& c, float viewDistance)
{
    const float p = static_cast<float>(patchCount);
    PatchRange range;
    range.centerX = static_cast<int>(std::floor(p * c.x / terrainSize.x + 0.5F));
    range.centerZ = static_cast<int>(std::floor(p * c.z / terrainSize.z + 0.5F));
    // The extra patch makes up for rounding the centre to the nearest integer: a camera at 8.6
    // patches stands in patch 8 but gets centre 9.
    const int rx = static_cast<int>(std::ceil(p * viewDistance / terrainSize.x)) + 1;
    const int rz = static_cast<int>(std::ceil(p * viewDistance / terrainSize.z)) + 1;
    // A camera far outside the terrain gets a range collapsed onto the edge patch, not an empty
    // one; the distance test in TestPatch then rejects it. The patch count must be at least 1.
    auto clampPatch = [patchCount](int v) { return std::min(std::max(v, 0), patchCount - 1); };
    range.minX = clampPatch(range.centerX - rx);
    range.maxX = clampPatch(range.centerX + rx);
    range.minZ = clampPatch(range.centerZ - rz);
    range.maxZ = clampPatch(range.centerZ + rz);
    return range;
}

// The entry is fetched even when the patch is out of range, which renews its frame stamp and
// clears the visible flag of an earlier call.
void DetailRenderer::TestPatch(int x, int y, float density, bool inRange, bool billboardSupported)
{
    const int lightmapIndex = GetLightmapIndex();
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        if (mode == kDetailBillboard && !billboardSupported)
            continue;
        DetailPatchRender& entry = GrabCachedPatch(x, y, lightmapIndex, static_cast<DetailRenderMode>(mode), density);
        entry.visible = false;
        if (!inRange || entry.empty || entry.mesh == nullptr)
            continue;
        const AABB& bounds = entry.mesh->GetBounds();
        // Mesh bounds and m_CameraPosition are both relative to the terrain, so they compare
        // directly. The frustum planes are in world space, which is why the box is moved by
        // m_Position below.
        if (CalculateSqrDistance(m_CameraPosition, bounds) > m_SqrViewDistance)
            continue;
        const AABB world(bounds.GetCenter() + m_Position, bounds.GetExtent());
        entry.visible = IntersectAABBFrustumFull(world, m_Frustum);
    }
}

// Fills one block per mode, shared by all patches of that mode. The view distance must not be
// zero, since its square is divided by; at 80 the square is 6400 and the inverse 0.00015625.
void DetailRenderer::SetupProperties(DetailDatabase& database, float viewDistance, const Vector3f& c,
                                     const Vector3f& right, const Vector3f& up)
{
    const float d2 = viewDistance * viewDistance;
    const ColorRGBAf& tint = database.GetWavingGrassTint();
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        MaterialPropertyBlock& block = m_Properties[mode];
        block.Clear();
        block.AddPropertyFloat(Name(kMaxDistanceSqr), d2);
        block.AddPropertyVector(Name(kCameraPosition), Vector4f(c.x, c.y, c.z, 1.0F / d2));
        // Vertex-lit meshes get no waving; for the others an amount of 0.5 becomes 3.
        const float amount = mode == kDetailMeshLit ? 0.0F : database.GetWavingGrassAmount() * 6.0F;
        block.AddPropertyVector(Name(kWaveAndDistance),
                                Vector4f(m_WavePhase, database.GetWavingGrassSpeed() * 0.4F, amount, d2));
        block.AddPropertyVector(Name(kWavingTint), Vector4f(tint.r, tint.g, tint.b, tint.a));
        block.AddPropertyVector(Name(kCameraRight), Vector4f(right.x, right.y, right.z, 0.0F));
        block.AddPropertyVector(Name(kCameraUp), Vector4f(up.x, up.y, up.z, 0.0F));
    }
}

void DetailRenderer::Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches)
{
    density = std::clamp(density, 0.0F, 1.0F);
    TerrainData* data = m_TerrainData.Resolve();
    if (data == nullptr)
        return;
    DetailDatabase& database = *data->GetDetailDatabase();
    const int patchCount = database.GetPatchCount();

    if (IsWorldPlaying())
    {
        TimeManager* time = GetTimeManagerPtr();
        const float delta = time != nullptr ? time->GetDeltaTime() : 0.0F;
        // Strength sets how fast the phase runs, not how far the grass bends: at 0.5 and a delta
        // of 0.02 seconds it advances by 0.0005.
        m_WavePhase += delta * database.GetWavingGrassStrength() * 0.05F;
    }
    // Counts calls to Render, not engine frames. It must rise before any patch is fetched, or the
    // eviction at the end couldn't tell this call's entries from older ones.
    ++m_Frame;

    // Set before the patches are tested, because GrabCachedPatch passes it to BuildMesh.
    m_TerrainSize = data->GetHeightmap().GetSize();
    if (patchCount == 0)
        return;

    // Has to come before the atlas is read and any mesh is built: a refresh rebuilds the atlas and
    // the prototype geometry whose UVs point into it.
    database.UpdateDetailPrototypesIfDirty();
    Texture2D* atlas = database.GetTextureAtlas();
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(Name(kMainTex)))
            material->SetTexture(Name(kMainTex), atlas);

    Transform& cameraTransform = *camera.GetGameObject().GetTransformPtr();
    const Vector3f c = cameraTransform.GetPosition() - m_Position;
    m_CameraPosition = c;
    m_SqrViewDistance = viewDistance * viewDistance;
    const PatchRange range = ComputePatchRange(patchCount, m_TerrainSize, c, viewDistance);

    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), m_Frustum);
    Shader* billboardShader = m_Materials[kDetailBillboard] != nullptr ? m_Materials[kDetailBillboard]->GetShader()
                                                                       : nullptr;
    const bool billboardSupported = billboardShader != nullptr && billboardShader->IsSupported();

    if (collectPatches)
    {
        for (int z = range.minZ; z <= range.maxZ; ++z)
            for (int x = range.minX; x <= range.maxX; ++x)
                if (!database.IsPatchEmpty(x, z))
                    TestPatch(x, z, density, true, billboardSupported);
    }
    else
    {
        // Without collecting, every non-empty patch of the terrain is fetched and so has its
        // meshes built, even far from the camera; the range only decides what may be visible.
        for (int z = 0; z < patchCount; ++z)
            for (int x = 0; x < patchCount; ++x)
                if (!database.IsPatchEmpty(x, z))
                    TestPatch(x, z, density,
                              x >= range.minX && x <= range.maxX && z >= range.minZ && z <= range.maxZ,
                              billboardSupported);
    }

    // The billboards' plane: the world's up as the camera sees it without its tilt towards the view,
    // and the camera's sideways axis.
    const Quaternionf rotation = cameraTransform.GetRotation();
    // For a level camera pitched down by 30 degrees, world up has a camera-space y of 0.866 and a
    // z part; dropping z and normalising leaves the camera's own up axis. With roll, the result
    // still leans towards world up. Looking straight down leaves almost nothing, hence
    // NormalizeSafe.
    Vector3f cameraUp = RotateVectorByQuat(Inverse(rotation), Vector3f(0.0F, 1.0F, 0.0F));
    cameraUp.z = 0.0F;
    const Vector3f up = NormalizeSafe(RotateVectorByQuat(rotation, cameraUp));
    const Vector3f back = RotateVectorByQuat(rotation, Vector3f(0.0F, 0.0F, -1.0F));
    // The order of the operands sets the sign: without rotation, (0, 0, -1) × (0, 1, 0) gives (1,
    // 0, 0), the camera's right.
    const Vector3f right = NormalizeSafe(Cross(back, up));
    SetupProperties(database, viewDistance, c, right, up);

    Matrix4x4f matrix;
    // Patch meshes are built relative to the terrain, so a translation is all they need.
    matrix.SetTranslate(m_Position);
    const int lightmapIndex = GetLightmapIndex();
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        Material* material = m_Materials[mode];
        if (material == nullptr || (mode == kDetailBillboard && !billboardSupported))
            continue;
        for (auto& [key, entry] : m_Patches[mode])
        {
            if (!entry.visible || entry.mesh == nullptr)
                continue;
            MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
                matrix, entry.mesh, PPtr<Material>(material), layer, false, true, 0, &camera);
            if (renderer == nullptr)
                continue;
            // The renderer is given a pointer to the mode's block, not a block of its own, so
            // SetupProperties must have filled it before this loop.
            renderer->SetCustomProperties(&m_Properties[mode]);
            renderer->SetLightmapIndexIntNoDirty(lightmapIndex);
        }
    }

    if (!collectPatches)
        return;
    for (PatchCache& cache : m_Patches)
    {
        for (auto it = cache.begin(); it != cache.end();)
        {
            // Entries touched in this call carry the current m_Frame and stay. Patches outside the
            // range were never fetched, so their meshes are destroyed here and built again when
            // the camera returns.
            if (it->second.lastUsedFrame >= m_Frame)
            {
                ++it;
                continue;
            }
            if (it->second.mesh != nullptr)
                DestroySingleObject(it->second.mesh);
            it = cache.erase(it);
        }
    }
}
