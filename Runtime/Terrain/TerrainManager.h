#pragma once
// The one terrain manager, the engine's terrain interface: the enabled terrains in the order they
// were enabled and the most recent of them, each camera's culling and submission of the terrains
// it sees (levels chosen for every terrain first, then the transitions across their borders, then
// the patches submitted), and height queries over terrain data for other modules.
#include <vector>

#include "Runtime/Interfaces/ITerrainManager.h"

class Light;

class TerrainManager : public ITerrainManager
{
public:
    // Creates the manager and installs it as the engine's terrain interface; the clean-up deletes
    // it and installs null (unless something else was installed over it since).
    static void InitializeClass();
    static void CleanupClass();

    NxHeightField* Heightmap_GetNxHeightField(Heightmap& heightmap) override;
    int Heightmap_GetMaterialIndex(Heightmap& heightmap) override;
    Vector3f Heightmap_GetSize(Heightmap& heightmap) override;
    // True for terrain data and a position whose x and z lie on the terrain (its far edges
    // included): the origin's y plus the interpolated height.
    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition, const Vector3f& position,
                               float& outHeight) override;
    void CullAllTerrains(int cullingMask) override;
    void SetLightmapIndexOnAllTerrains(int lightmapIndex) override;
    void AddTerrainAndSetActive(TerrainInstance* terrain) override;
    void RemoveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    TerrainList& GetActiveTerrains() override { return m_ActiveTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    // Patch buffers are made again when drawn.
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(SceneNodeArray& nodes, dynamic_array<AABB>& boxes) override;

    const TerrainList& GetCulledTerrains() const { return m_CulledTerrains; }

private:
    TerrainList m_CulledTerrains;
    TerrainList m_ActiveTerrains;
    TerrainInstance* m_ActiveTerrain = nullptr;
    std::vector<Light*> m_TreeLights;
};

TerrainManager* GetTerrainManagerPtr();
