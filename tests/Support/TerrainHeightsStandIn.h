#pragma once
// A terrain manager that answers only height queries, through a function the test or benchmark
// gives; everything else it does nothing. Installed with SetITerrainManager until the terrain
// module provides the real one.
#include <functional>
#include <utility>

#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Math/Vector3.h"

class TerrainHeightsStandIn : public ITerrainManager
{
public:
    typedef std::function<bool(const Object* terrainData, const Vector3f& corner, const Vector3f& probe, float& out)>
        HeightFunction;
    explicit TerrainHeightsStandIn(HeightFunction heights) : m_Heights(std::move(heights)) {}

    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& corner, const Vector3f& probe,
                               float& out) override
    {
        return m_Heights(terrainData, corner, probe, out);
    }
    NxHeightField* Heightmap_GetNxHeightField(Heightmap&) override { return nullptr; }
    int Heightmap_GetMaterialIndex(Heightmap&) override { return 0; }
    Vector3f Heightmap_GetSize(Heightmap&) override { return Vector3f(0, 0, 0); }
    void CullAllTerrains(int) override {}
    void SetLightmapIndexOnAllTerrains(int) override {}
    void AddTerrainAndSetActive(TerrainInstance*) override {}
    void RemoveTerrain(TerrainInstance*) override {}
    TerrainInstance* GetActiveTerrain() override { return nullptr; }
    TerrainList& GetActiveTerrains() override { return m_List; }
    void UnloadTerrainsFromGfxDevice() override {}
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(SceneNodeArray&, dynamic_array<AABB>&) override {}

private:
    HeightFunction m_Heights;
    TerrainList m_List;
};
