#pragma once
// The terrain asset: the splat database (paint layers, alphamaps, base map), the detail database
// (grass and detail meshes, whose record carries the tree lists), the tree database and the
// heightmap. The game objects whose terrains show the asset register as its users and are told
// when it changes ("OnTerrainChanged" with the flags below).
#include <set>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

class GameObject;

class TerrainData : public NamedObject
{
    REGISTER_DERIVED_CLASS(TerrainData, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // What changed, for the users (the same values as the scripts' TerrainChangedFlags).
    enum ChangedFlags
    {
        NoChange = 0,
        Heightmap = 1,
        TreeInstances = 2,
        DelayedHeightmapUpdate = 4,
        FlushEverythingImmediately = 8,
        RemoveDirtyDetailsImmediately = 16,
        WillBeDestroyed = 256,
    };

    TerrainData(MemLabelId label, ObjectCreationMode mode);
    ~TerrainData() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void CheckConsistency() override;

    SplatDatabase* GetSplatDatabase() { return &m_SplatDatabase; }
    DetailDatabase* GetDetailDatabase() { return &m_DetailDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    ::Heightmap& GetHeightmap() { return m_Heightmap; }
    const ::Heightmap& GetHeightmap() const { return m_Heightmap; }

    // Users by instance id; a null game object is entered as instance id 0.
    void AddUser(GameObject* user);
    void RemoveUser(GameObject* user);
    bool HasUser(GameObject* user) const;
    // Sends "OnTerrainChanged" with the flags to every user that still exists, in instance-id order.
    void UpdateUsers(ChangedFlags flags);

private:
    // An asset whose heightmap lists disagree with its sizes is reported and keeps no heights.
    void ValidateHeightmap();

    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    ::Heightmap m_Heightmap;
    std::set<int> m_Users;
};

void RegisterClass_TerrainData();
