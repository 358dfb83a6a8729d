#pragma once
// The terrain module's interface.
#include <list>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

class Heightmap;
class NxHeightField;
class Object;
class Vector3f;
class TerrainInstance;
struct SceneNode;

class ITerrainManager
{
public:
    typedef std::list<TerrainInstance*> TerrainList;
    // The same type as dynamic_array<SceneNode> (a scene node needs no more than the default
    // alignment), spelled out so the node may stay an incomplete type here.
    typedef dynamic_array<SceneNode, kDefaultMemoryAlignment> SceneNodeArray;

    virtual ~ITerrainManager() = default;
    virtual NxHeightField* Heightmap_GetNxHeightField(Heightmap& heightmap) = 0;
    virtual int Heightmap_GetMaterialIndex(Heightmap& heightmap) = 0;
    virtual Vector3f Heightmap_GetSize(Heightmap& heightmap) = 0;
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& position, float& outHeight) = 0;
    virtual void CullAllTerrains(int cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int lightmapIndex) = 0;
    virtual void AddTerrainAndSetActive(TerrainInstance* terrain) = 0;
    virtual void RemoveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    virtual TerrainList& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    virtual void CollectTreeRenderers(SceneNodeArray& nodes, dynamic_array<AABB>& boxes) = 0;
};

ITerrainManager* GetITerrainManager();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetITerrainManager(ITerrainManager* manager);
