#pragma once
// The terrain's trees: the tree prototypes (a prefab each, with a bend factor), the planted
// instances (normalized positions, sizes, colours, the prototype index) and, rebuilt from the
// prototypes when the asset wakes, one render record per prototype: the prefab's mesh, hidden
// copies of its materials, the billboard materials and the tree's measured sizes. The stored lists
// travel inside the detail database's record. Every change tells the asset's users what changed.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

class GameObject;
class Material;
class Mesh;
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
    // Not stored: the squared horizontal distance to the camera that rendered last.
    float m_TemporaryDistance = 0.0F;
};

class TreeDatabase
{
public:
    // What the renderers draw one prototype from. Owns its material copies.
    class Prototype
    {
    public:
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;
        Prototype(Prototype&& other) noexcept;
        Prototype& operator=(Prototype&& other) noexcept;

        // Fills the record from the prefab; `data` only names the asset in the error report.
        void Set(const PPtr<GameObject>& prefab, float bendFactor, const TerrainData& data);
        // Builds the copies of one material slot; false when the source's shader names no
        // billboard shader (the slot's billboard material then keeps the source's shader).
        bool SetMaterial(int index, Material* source);

        PPtr<GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> halfOverCutoff;
        std::vector<Material*> materials;
        std::vector<ColorRGBAf> sourceMaterialColors;
        std::vector<Material*> imposterMaterials;
        float treeVisibleHeight = 1.0F;
        float treeHeight = 1.0F;
        float treeWidth = 1.0F;
        float treeAspectRatio = 1.0F;
        AABB bounds = AABB(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));
        float bendFactor = 0.0F;

    private:
        void DestroyMaterials();
    };

    explicit TreeDatabase(TerrainData& owner) : m_Owner(owner) {}

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_TreePrototypes; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<Prototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData& GetTerrainData() const { return m_Owner; }

    // Rebuilds one record per tree prototype and tells the users to drop everything built from
    // the asset.
    void RefreshPrototypes();
    // Clamps positions into the terrain and removes the trees of unknown prototypes, reporting
    // each removed index once, ascending.
    void ValidateTrees();
    // Stands every tree on the heightmap.
    void RecalculateTreePositions();
    // Appends a tree standing on the heightmap (its y is ignored); false for an unknown prototype.
    bool AddTree(const TreeInstance& tree);
    // Removes the trees of the prototype (-1: of all) within the radius of the normalized (x, z)
    // point; returns how many went.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

private:
    float GroundHeight(const TreeInstance& tree) const;

    TerrainData& m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_Instances;
    std::vector<Prototype> m_Prototypes;
};
