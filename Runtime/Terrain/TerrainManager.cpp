#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>

#include "Runtime/Terrain/TerrainData.h"

namespace
{
TerrainManager* gManager = nullptr;
} // namespace

void TerrainManager::InitializeClass()
{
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
    gManager = nullptr;
}

TerrainManager* GetTerrainManagerPtr()
{
    return gManager;
}

NxHeightField* TerrainManager::Heightmap_GetNxHeightField(Heightmap&)
{
    return nullptr; // the physics height field is not built
}

int TerrainManager::Heightmap_GetMaterialIndex(Heightmap&)
{
    return 0;
}

Vector3f TerrainManager::Heightmap_GetSize(Heightmap& heightmap)
{
    return heightmap.GetSize();
}

bool TerrainManager::GetInterpolatedHeight(const Object* object, const Vector3f& origin, const Vector3f& position,
                                           float& outHeight)
{
    const TerrainData* data = dynamic_pptr_cast<TerrainData*>(const_cast<Object*>(object));
    if (data == nullptr)
        return false;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    const float u = (position.x - origin.x) * (1.0F / size.x);
    const float v = (position.z - origin.z) * (1.0F / size.z);
    if (!(u >= 0.0F && u <= 1.0F && v >= 0.0F && v <= 1.0F))
        return false;
    outHeight = origin.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(int)
{
    m_CulledTerrains.clear();
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int) {}

void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain)
{
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveTerrain(TerrainInstance* terrain)
{
    auto it = std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain);
    if (it != m_ActiveTerrains.end())
        m_ActiveTerrains.erase(it);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::CollectTreeRenderers(SceneNodeArray&, dynamic_array<AABB>&) {}
