#pragma once
// The terrain's trees as stored: the tree prototypes (a prefab each) and the planted instances
// (normalized positions, sizes, colours, the prototype index). The stored lists travel inside the
// detail database's record. Building the prototypes' render records and the tree renderer come
// later; refreshing the prototypes only tells the asset's users to drop what they built.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

class GameObject;
class TerrainData;

struct TreePrototype
{
    DECLARE_SERIALIZE(TreePrototype)
    PPtr<GameObject> prefab;
    float bendFactor = 1.0F;
};

struct TreeInstance
{
    DECLARE_SERIALIZE(TreeInstance)
    Vector3f position = Vector3f(0.0F, 0.0F, 0.0F); // x and z 0 to 1 across the terrain, y a fraction of its height
    float widthScale = 0.0F;
    float heightScale = 0.0F;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int index = 0; // the prototype
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData& owner) : m_Owner(owner) {}

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_TreePrototypes; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }

    // Rebuilds the prototypes' records (none are kept yet) and tells the users to drop everything
    // built from the asset.
    void RefreshPrototypes();
    // Nothing to check while no prototype records are built.
    void ValidateTrees() {}

private:
    TerrainData& m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_Instances;
};
