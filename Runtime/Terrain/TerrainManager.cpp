/*
 * Owns the single terrain manager and runs the drawing of the active terrains for the current
 * camera. CullAllTerrains works in passes over the terrains that match the mask, and a pass
 * finishes for the whole list before the next begins, because evening out levels in one terrain
 * can split patches in another. The renderers belong to the terrains' per-camera entries; the
 * manager holds plain pointers to terrains, which come and go through AddTerrainAndSetActive and
 * RemoveTerrain.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>

#include <cfloat>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"

namespace
{
TerrainManager* gManager = nullptr;
} // namespace

void TerrainManager::InitializeClass()
{
    // Makes a second call replace the manager instead of leaking the first.
    CleanupClass();
    gManager = new TerrainManager();
    SetITerrainManager(gManager);
}

void TerrainManager::CleanupClass()
{
    if (gManager == nullptr)
        return;
    if (GetITerrainManager() == gManager)
        SetITerrainManager(nullptr);
    delete gManager;
    // With the pointer null, a repeated clean-up returns at the first check.
    gManager = nullptr;
}

TerrainManager* GetTerrainManagerPtr()
{
    return gManager;
}

NxHeightField* TerrainManager::Heightmap_GetNxHeightField(Heightmap& heightmap)
{
    return heightmap.GetNxHeightField();
}

int TerrainManager::Heightmap_GetMaterialIndex(Heightmap& heightmap)
{
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::Heightmap_GetSize(Heightmap& heightmap)
{
    return heightmap.GetSize();
}

// On false, outHeight is left untouched, so callers must look at the result first.
bool TerrainManager::GetInterpolatedHeight(const Object* object, const Vector3f& origin, const Vector3f& position,
                                           float& outHeight)
{
    const TerrainData* data = dynamic_pptr_cast<TerrainData*>(const_cast<Object*>(object));
    if (data == nullptr)
        return false;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    // The fraction across the terrain: origin 100, size 500 and position 350 give 0.5.
    const float u = (position.x - origin.x) * (1.0F / size.x);
    const float v = (position.z - origin.z) * (1.0F / size.z);
    // Written as a negated range so that NaN fails too, as when the size is zero and the position
    // equals the origin (0 times infinity).
    if (!(u >= 0.0F && u <= 1.0F && v >= 0.0F && v <= 1.0F))
        return false;
    outHeight = origin.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(int cullingMask)
{
    // Cleared before the camera check, so that without a camera the list is empty rather than left
    // from the previous cull.
    m_CulledTerrains.clear();
    RenderManager* renderManager = GetRenderManagerPtr();
    Camera* camera = renderManager != nullptr ? renderManager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr)
        return;
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        if ((static_cast<uint32_t>(cullingMask) & (1u << terrain->GetLayer())) == 0)
            continue;
        // Listed before it is known whether this camera gets a renderer, so the later passes check
        // for null again.
        m_CulledTerrains.push_back(terrain);
        // The order saves work: a move or old age removes entries before FlushDirty reloads the
        // rest, and GetRenderer comes last so that a new entry is not reloaded straight away.
        terrain->UpdatePosition();
        terrain->GarbageCollectRenderers();
        terrain->FlushDirty();
        TerrainInstance::Renderer* renderer = terrain->GetRenderer();
        if (renderer == nullptr)
            continue;
        // Brought up to date before the patches are submitted, since patches beyond the splat
        // distance are drawn with the base material.
        if (TerrainData* data = terrain->GetTerrainData())
            data->GetSplatDatabase()->RecalculateBasemapIfDirty();
        if ((terrain->m_RenderFlags & kTerrainRenderHeightmap) != 0)
        {
            // Heightmap alone: splat passes at any distance.
            const float splatDistance =
                terrain->m_RenderFlags == kTerrainRenderHeightmap ? FLT_MAX : terrain->m_SplatMapDistance;
            renderer->terrain->RenderStep1(*camera, terrain->m_HeightmapMaximumLOD, terrain->m_HeightmapPixelError,
                                           splatDistance);
        }
    }
    // Null for a terrain that does not draw its heightmap or has no entry for this camera; such
    // terrains sit out the two passes below.
    auto heightmapRenderer = [](TerrainInstance* terrain) -> TerrainRenderer* {
        return terrain != nullptr && (terrain->m_RenderFlags & kTerrainRenderHeightmap) != 0
                   ? terrain->GetTerrainRendererDontCreate()
                   : nullptr;
    };
    for (TerrainInstance* terrain : m_CulledTerrains)
    {
        TerrainRenderer* renderer = heightmapRenderer(terrain);
        if (renderer == nullptr)
            continue;
        // Null when there is no neighbour or it has no renderer for this camera. The patches along
        // that border then keep their full-resolution edge.
        auto neighbour = [&](int direction) {
            TerrainInstance* other = terrain->GetNeighbor(direction);
            return other != nullptr ? other->GetTerrainRendererDontCreate() : nullptr;
        };
        // Linked again at each cull, because the renderers are per camera and may have been
        // rebuilt since. The links have to be complete before the first RenderStep2, which can
        // walk from one terrain through the next.
        renderer->SetNeighbors(neighbour(TerrainInstance::kLeft), neighbour(TerrainInstance::kTop),
                               neighbour(TerrainInstance::kRight), neighbour(TerrainInstance::kBottom));
    }
    // Runs for the whole list before any patch is submitted: a later terrain can still split
    // patches of an earlier one, and RenderStep3 derives the stitched edges from the final state.
    for (TerrainInstance* terrain : m_CulledTerrains)
        if (TerrainRenderer* renderer = heightmapRenderer(terrain))
            renderer->RenderStep2();
    for (TerrainInstance* terrain : m_CulledTerrains)
    {
        TerrainInstance::Renderer* renderer = terrain->GetRenderer();
        if (renderer == nullptr)
            continue;
        const int layer = terrain->GetLayer();
        if ((terrain->m_RenderFlags & kTerrainRenderHeightmap) != 0)
            renderer->terrain->RenderStep3(camera, layer, terrain->m_CastShadows,
                                           terrain->m_MaterialTemplate.Resolve());
        // A distance of 0.001 or less switches the details off; the trees below follow the same
        // rule.
        if ((terrain->m_RenderFlags & kTerrainRenderDetails) != 0 && terrain->m_DrawTreesAndFoliage &&
            double(terrain->m_DetailObjectDistance) > 0.001)
            renderer->details->Render(*camera, terrain->m_DetailObjectDistance, layer, terrain->m_DetailObjectDensity,
                                      terrain->m_CollectDetailPatches);
        if ((terrain->m_RenderFlags & kTerrainRenderTrees) != 0 && terrain->m_DrawTreesAndFoliage &&
            double(terrain->m_TreeDistance) > 0.001)
        {
            // The trees' directional lights, into storage kept from camera to camera.
            m_TreeLights.clear();
            // Asked for each terrain anew, as the lights depend on its layer. Without a light
            // manager the trees are drawn with an empty list.
            if (LightManager* manager = GetLightManagerPtr())
                manager->GetLights(kLightDirectional, layer, m_TreeLights);
            renderer->trees->Render(*camera, m_TreeLights, terrain->m_TreeBillboardDistance, terrain->m_TreeDistance,
                                    terrain->m_TreeCrossFadeLength, terrain->m_TreeMaximumFullLODCount, layer);
        }
    }
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int lightmapIndex)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::UnloadTerrainsFromGfxDevice()
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        std::vector<TerrainRenderer*> renderers;
        for (TerrainInstance::Renderer& entry : terrain->GetRenderers())
            renderers.push_back(entry.terrain.get());
        // Only the buffers go. The entries stay, with their nodes marked for rebuilding, which is
        // why the reload counterpart has nothing to do.
        for (TerrainRenderer* renderer : renderers)
            renderer->UnloadVBOFromGfxDevice();
    }
}

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    // Enabling a terrain twice keeps its one place in the list but still makes it the active one.
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    auto it = std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain);
    if (it != m_ActiveTerrains.end())
        m_ActiveTerrains.erase(it);
    // Removing the active terrain leaves none active; an earlier one is not put back.
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::CollectTreeRenderers(SceneNodeArray& nodes, dynamic_array<AABB>& boxes)
{
    for (TerrainInstance* terrain : m_ActiveTerrains)
    {
        // The same switches as for drawing trees in CullAllTerrains, so that trees which are not
        // drawn are not collected either.
        if ((terrain->m_RenderFlags & kTerrainRenderTrees) == 0 || !terrain->m_DrawTreesAndFoliage ||
            double(terrain->m_TreeDistance) <= 0.001)
            continue;
        // Depends on the current camera and makes its entry when missing, so this also works
        // before that camera's first cull.
        if (TerrainInstance::Renderer* renderer = terrain->GetRenderer())
            if (renderer->trees != nullptr)
                renderer->trees->CollectTreeRenderers(nodes, boxes);
    }
}
