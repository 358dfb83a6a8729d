/*
 * Holds a terrain's tree instances and derives from each prefab what is needed to draw it: the
 * mesh, its measurements, and private copies of the materials for the mesh and for the billboard.
 * RefreshPrototypes rebuilds that derived data from the prototype list. Changes to the instances
 * pass through ValidateTrees and then notify the terrain data's users, so these see only clamped
 * positions and valid prototype indices. Instance positions are normalized to the terrain's size.
 */
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// "The tree <prefab name>" and the reason, with the prefab as context.
void WarnAbout(const GameObject& prefab, const char* reason)
{
    const std::string message = std::string("The tree ") + prefab.GetName() + reason;
    DebugStringToFile(message.c_str(), 0, "", __LINE__, kScriptingWarning, prefab.GetInstanceID());
}
} // namespace

TreeDatabase::Prototype::~Prototype()
{
    DestroyMaterials();
}

// The new object's lists start empty, so the assignment's DestroyMaterials has nothing to destroy.
TreeDatabase::Prototype::Prototype(Prototype&& other) noexcept
{
    *this = std::move(other);
}

TreeDatabase::Prototype& TreeDatabase::Prototype::operator=(Prototype&& other) noexcept
{
    // Without this test a self-assignment would destroy the very materials it is about to keep.
    if (this == &other)
        return *this;
    // The lists hold raw owning pointers, so the old copies must go before the lists are
    // overwritten.
    DestroyMaterials();
    prefab = other.prefab;
    mesh = other.mesh;
    halfOverCutoff = std::move(other.halfOverCutoff);
    materials = std::move(other.materials);
    sourceMaterialColors = std::move(other.sourceMaterialColors);
    imposterMaterials = std::move(other.imposterMaterials);
    treeVisibleHeight = other.treeVisibleHeight;
    treeHeight = other.treeHeight;
    treeWidth = other.treeWidth;
    treeAspectRatio = other.treeAspectRatio;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    // A moved-from vector has no guaranteed content. Clearing makes sure the other prototype's
    // destructor can't destroy materials that now belong here.
    other.materials.clear();
    other.imposterMaterials.clear();
    return *this;
}

void TreeDatabase::Prototype::DestroyMaterials()
{
    for (std::vector<Material*>* list : {&materials, &imposterMaterials})
    {
        // Entries can be null: Set fills the lists with null before SetMaterial creates the
        // copies.
        for (Material* material : *list)
            if (material != nullptr)
                DestroySingleObject(material);
        list->clear();
    }
}

// Every early return reports the reason and leaves the remaining fields as they were. The prefab
// is stored in any case, and the mesh is stored before the materials are checked.
void TreeDatabase::Prototype::Set(const PPtr<GameObject>& newPrefab, float newBendFactor, const TerrainData& data)
{
    prefab = newPrefab;
    GameObject* go = newPrefab.Resolve();
    if (go == nullptr)
    {
        const std::string name = data.GetName();
        const std::string message =
            Format("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the %s "
                   "asset in a scene and make it reference only tree prefabs that exist.",
                   name.c_str());
        DebugStringToFile(message.c_str(), 0, "", __LINE__, kError, data.GetInstanceID());
        return;
    }
    MeshFilter* filter = go->QueryComponent<MeshFilter>();
    Renderer* renderer = go->QueryComponent<Renderer>();
    Mesh* sharedMesh = filter != nullptr ? filter->GetSharedMesh().Resolve() : nullptr;
    if (sharedMesh == nullptr || renderer == nullptr)
    {
        WarnAbout(*go, " couldn't be instanced because the prefab contains no valid mesh renderer");
        return;
    }
    mesh = sharedMesh;
    const int count = renderer->GetMaterialCount();
    // All materials are checked before the old copies are destroyed, so one missing material
    // refuses the whole set.
    for (int i = 0; i < count; ++i)
    {
        if (renderer->GetMaterial(i).Resolve() == nullptr)
        {
            WarnAbout(*go, " couldn't be instanced because one of the materials is missing");
            return;
        }
    }
    DestroyMaterials();
    // SetMaterial checks its index against these sizes and destroys any non-null entry, so the
    // lists must be sized and nulled first.
    imposterMaterials.assign(static_cast<size_t>(count), nullptr);
    materials.assign(static_cast<size_t>(count), nullptr);
    sourceMaterialColors.assign(static_cast<size_t>(count), ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F));
    halfOverCutoff.assign(static_cast<size_t>(count), 0.0F);
    for (int i = 0; i < count; ++i)
    {
        // A failure here only warns; the remaining materials and the measurements are still set.
        if (!SetMaterial(i, renderer->GetMaterial(i).Resolve()))
            WarnAbout(*go, " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                           "work correctly.");
    }
    bounds = sharedMesh->GetBounds();
    const Vector3f& c = bounds.GetCenter();
    const Vector3f& e = bounds.GetExtent();
    // The height is the top of the box above the pivot, the visible height the whole box. Centre y
    // 4 and extent y 5 give 9 and 10, with 1 below the pivot.
    treeHeight = c.y + e.y;
    treeVisibleHeight = 2.0F * e.y;
    // The farthest reach from the pivot, not the half width: centre x 1 and extent x 2 span -1 to
    // 3 and give 3. If z reaches no farther, the width is 1.9 * 3 = 5.7.
    const float alongX = std::max(std::fabs(c.x - e.x), std::fabs(c.x + e.x));
    const float alongZ = std::max(std::fabs(c.z - e.z), std::fabs(c.z + e.z));
    treeWidth = 1.9F * std::max(alongX, alongZ);
    treeAspectRatio = treeWidth / treeVisibleHeight;
    bendFactor = newBendFactor;
}

// False means only that the shader names no billboard shader; both copies exist even then, and the
// imposter keeps the source's shader. A bad index or null source is skipped and returns true.
bool TreeDatabase::Prototype::SetMaterial(int index, Material* source)
{
    if (index < 0 || index >= static_cast<int>(materials.size()) || source == nullptr)
        return true;
    const size_t slot = static_cast<size_t>(index);
    static const Material::Name kColor("_Color");
    static const Material::Name kCutoff("_Cutoff");
    static const Material::Name kHalfOverCutoff("_HalfOverCutoff");
    static const Material::Name kBendTree("_TerrainEngineBendTree");
    const ColorRGBAf color =
        source->HasProperty(kColor) ? source->GetColor(kColor) : ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    sourceMaterialColors[slot] = color;
    // The factor that scales an alpha equal to the cutoff to 0.5: a cutoff of 0.25 gives 2, a
    // cutoff of 0.5 gives 1.
    halfOverCutoff[slot] = source->HasProperty(kCutoff) ? 0.5F / source->GetFloat(kCutoff) : 1.0F;
    if (materials[slot] != nullptr)
        DestroySingleObject(materials[slot]);
    // Working on copies keeps the prefab's own material unchanged. Objects with this flag aren't
    // saved with the scene and have to be destroyed explicitly, which DestroyMaterials does.
    materials[slot] = Material::CreateMaterial(*source, kHideAndDontSave);
    if (imposterMaterials[slot] != nullptr)
        DestroySingleObject(imposterMaterials[slot]);
    Material* imposter = Material::CreateMaterial(*source, kHideAndDontSave);
    imposterMaterials[slot] = imposter;
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    imposter->SetColor(kColor, color);
    imposter->SetFloat(kHalfOverCutoff, halfOverCutoff[slot]);
    Matrix4x4f identity;
    identity.SetIdentity();
    // The identity matrix leaves the tree unbent.
    imposter->SetMatrix(kBendTree, identity);
    return true;
}

void TreeDatabase::RefreshPrototypes()
{
    // Clearing first destroys the old material copies and gives Set fresh prototypes. A plain
    // resize would keep old entries, and an early return in Set would leave their former mesh in
    // place.
    m_Prototypes.clear();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        m_Prototypes[i].Set(m_TreePrototypes[i].prefab, m_TreePrototypes[i].bendFactor, m_Owner);
    m_Owner.UpdateUsers(TerrainData::FlushEverythingImmediately);
}

// Compacts the array in place and keeps the order. With two prototypes, instances of index 0, 7,
// 1, 7 become 0, 1.
void TreeDatabase::ValidateTrees()
{
    const int prototypeCount = static_cast<int>(m_TreePrototypes.size());
    // A set, so that each invalid index is reported once however many trees used it.
    std::set<int> removed;
    size_t kept = 0;
    for (size_t i = 0; i < m_Instances.size(); ++i)
    {
        TreeInstance& tree = m_Instances[i];
        tree.position.x = std::clamp(tree.position.x, 0.0F, 1.0F);
        tree.position.y = std::clamp(tree.position.y, 0.0F, 1.0F);
        tree.position.z = std::clamp(tree.position.z, 0.0F, 1.0F);
        if (tree.index < 0 || tree.index >= prototypeCount)
        {
            removed.insert(tree.index);
            continue;
        }
        if (kept != i)
            m_Instances[kept] = tree;
        kept++;
    }
    m_Instances.resize(kept);
    for (int index : removed)
        ErrorString(Format("Tree removed: invalid prototype index %d", index).c_str());
}

float TreeDatabase::GroundHeight(const TreeInstance& tree) const
{
    const ::Heightmap& heightmap = m_Owner.GetHeightmap();
    const float sizeY = heightmap.GetSize().y;
    // A terrain without height would divide by zero below.
    if (sizeY == 0.0F)
        return 0.0F;
    // Turns the height into a fraction of the terrain's height: 30 on a terrain 600 high gives
    // 0.05.
    return heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / sizeY;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_Instances)
        tree.position.y = GroundHeight(tree);
    ValidateTrees();
    m_Owner.UpdateUsers(TerrainData::TreeInstances);
}

bool TreeDatabase::AddTree(const TreeInstance& tree)
{
    // Refused before it is stored, so ValidateTrees can't remove the new tree again and it stays
    // the last instance, where TreeBinaryTreeBuilder::AddLastTree looks for it.
    if (tree.index < 0 || tree.index >= static_cast<int>(m_TreePrototypes.size()))
    {
        ErrorString(Format("Cannot add tree instance: invalid prototype index %d", tree.index).c_str());
        return false;
    }
    m_Instances.push_back(tree);
    TreeInstance& added = m_Instances.back();
    // The caller's y is replaced: trees always stand on the ground.
    added.position.y = GroundHeight(added);
    ValidateTrees();
    m_Owner.UpdateUsers(TerrainData::TreeInstances);
    return true;
}

// The position's y is the terrain's z, and the radius is normalized too: 0.1 on a terrain of 1000
// by 500 covers an ellipse reaching 100 along x and 50 along z.
int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    const float radiusSquared = radius * radius;
    std::vector<TreeInstance> kept;
    kept.reserve(m_Instances.size());
    for (const TreeInstance& tree : m_Instances)
    {
        const float dx = tree.position.x - position.x;
        const float dz = tree.position.z - position.y;
        // A prototype index of -1 matches every tree, and a tree exactly on the radius is removed.
        if ((prototypeIndex != -1 && prototypeIndex != tree.index) || dx * dx + dz * dz > radiusSquared)
            kept.push_back(tree);
    }
    const int removed = static_cast<int>(m_Instances.size() - kept.size());
    // When nothing matched, the instances stay as they are and no user is notified.
    if (removed == 0)
        return 0;
    // Later trees move to lower indices here, so index lists made before this no longer match.
    m_Instances = std::move(kept);
    ValidateTrees();
    m_Owner.UpdateUsers(TerrainData::TreeInstances);
    return removed;
}
