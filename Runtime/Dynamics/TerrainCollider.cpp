/*
 * Builds a height-field shape from the terrain data and, while the world is playing, a capsule
 * actor for each usable tree. Create starts with Cleanup, so a rebuild never piles shapes or trees
 * on top of old ones. A collider with a shape is linked into the heightmap's list through m_Node,
 * and a terrain message about the asset's destruction leads back to Cleanup.
 */
#include "Runtime/Dynamics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

IMPLEMENT_CLASS_HAS_INIT(TerrainCollider)
IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)

namespace
{
constexpr float kMinimumSize = 0.00001f;
constexpr int kWillBeDestroyed = 256;

void OnTerrainChanged(void* receiver, int, MessageData& data)
{
    // Only the asset going away matters: every other change keeps the shape valid (a reload
    // in place keeps the shared height field).
    if (data.GetData<int>() == kWillBeDestroyed)
        static_cast<TerrainCollider*>(receiver)->Cleanup();
}
} // namespace

TerrainCollider::TerrainCollider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_CreateTreeColliders(true), m_Node(this)
{
}

TerrainCollider::~TerrainCollider()
{
    m_Node.RemoveFromList();
}

// The handler reads its payload as an int, so the type registered here has to stay ClassID_int.
void TerrainCollider::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(TerrainCollider), kTerrainChanged, &OnTerrainChanged, ClassID_int);
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> terrainData)
{
    if (terrainData == m_TerrainData)
        return;
    m_TerrainData = terrainData;
    // With a null reference this just removes the old shape and trees, as Create cleans up before
    // it looks at the data.
    Create(nullptr);
}

void TerrainCollider::Create(const Rigidbody* ignore)
{
    Cleanup();
    TerrainData* data = m_TerrainData;
    ITerrainManager* terrain = GetITerrainManager();
    if (data == nullptr || terrain == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    NxHeightField* field = terrain->Heightmap_GetNxHeightField(heightmap);
    if (field == nullptr)
        return;
    const Vector3f& scale = heightmap.GetScale();
    NxHeightFieldShapeDesc desc;
    desc.heightField = field;
    // Converts raw samples to world height: a sample equal to kMaxHeight comes out as scale.y.
    desc.heightScale = scale.y / Heightmap::kMaxHeight;
    desc.rowScale = scale.x;
    desc.columnScale = scale.z;
    // Keeps the bits above the lowest seven: material index 300 gives 2.
    desc.materialIndexHighBits = static_cast<uint16_t>(terrain->Heightmap_GetMaterialIndex(heightmap) >> 7);
    desc.holeMaterial = 1;
    desc.meshFlags = kNxMeshSmoothSphereCollisions;
    FinalizeCreate(desc, true, ignore);
    if (m_Shape == nullptr)
        return;
    ListT<TerrainCollider>& colliders = heightmap.GetTerrainColliders();
    // Links this collider at the front of the list; the test keeps a node from being inserted
    // before itself.
    if (colliders.begin() != &m_Node)
        m_Node.InsertBefore(*colliders.begin());
    if (m_CreateTreeColliders && IsWorldPlaying())
        CreateTrees();
}

// Places one actor per tree whose prototype index is valid and whose prefab has a capsule
// collider. Other trees are skipped, so positions in m_TreeShapes do not match tree instance
// indices.
void TerrainCollider::CreateTrees()
{
    TerrainData* data = m_TerrainData;
    NxScene* scene = GetDynamicsScene();
    ITerrainManager* terrain = GetITerrainManager();
    if (data == nullptr || scene == nullptr || terrain == nullptr)
        return;
    const Vector3f origin = GetGameObject().GetTransformPtr()->GetPosition();
    const Vector3f size = terrain->Heightmap_GetSize(data->GetHeightmap());
    NxCapsuleShapeDesc capsule;
    capsule.materialIndex = static_cast<uint16_t>(GetMaterialIndex());
    // Lets a hit on a tree capsule be traced back to this terrain collider.
    capsule.userData = this;
    NxActorDesc actorDesc;
    actorDesc.group = ContactReportGroup(GetGameObject().GetSupportedMessages());
    // The descriptor holds a pointer to the one capsule, so the changes made to it in the loop
    // reach each new actor.
    actorDesc.shapes.push_back(&capsule);
    TreeDatabase& trees = data->GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = trees.GetTreePrototypes();
    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || tree.index >= static_cast<int>(prototypes.size()))
            continue;
        GameObject* prefab = prototypes[tree.index].prefab;
        if (prefab == nullptr)
            continue;
        const CapsuleCollider* source = prefab->QueryComponent<CapsuleCollider>();
        if (source == nullptr)
            continue;
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float width = std::fabs(ws) * source->GetRadius();
        capsule.radius = std::max(width, kMinimumSize);
        // The kit's height excludes the two round caps. Radius 0.5 and height 4 with width scale
        // 1.2 and height scale 1.5 give 6 - 2 x 0.6 = 4.8. A tree wider than tall ends at the
        // minimum, practically a sphere.
        capsule.height =
            std::max(std::max(std::fabs(source->GetHeight() * hs), kMinimumSize) - 2.0f * width, kMinimumSize);
        capsule.group = static_cast<uint16_t>(prefab->GetLayer());
        const Vector3f& centre = source->GetCenter();
        // Tree positions are fractions of the terrain size, whereas the capsule's centre offset
        // follows the tree's own scales. At size 500, a position of 0.5 lies 250 from the origin.
        actorDesc.position =
            ToKit(origin + Vector3f(size.x * tree.position.x + centre.x * ws, size.y * tree.position.y + centre.y * hs,
                                    size.z * tree.position.z + centre.z * ws));
        NxActor* actor = scene->createActor(actorDesc);
        if (actor == nullptr || actor->getNbShapes() == 0)
        {
            if (actor != nullptr)
                scene->releaseActor(*actor);
            DebugStringToFile("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?", 0,
                              "", __LINE__, kError, GetInstanceID());
            // One failure drops the trees made so far as well: the terrain ends up with all its
            // usable trees or none.
            ReleaseTrees();
            return;
        }
        m_TreeShapes.push_back(actor->getShapes()[0]);
    }
}

// Each actor is reached through its stored shape. The list is emptied even without a scene, so no
// stale pointers stay behind.
void TerrainCollider::ReleaseTrees()
{
    NxScene* scene = GetDynamicsScene();
    for (NxShape* shape : m_TreeShapes)
        if (scene != nullptr)
            scene->releaseActor(shape->getActor());
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup()
{
    Super::Cleanup();
    ReleaseTrees();
    m_Node.RemoveFromList();
}

void TerrainCollider::TransformChanged(int mask)
{
    Super::TransformChanged(mask);
    if (m_Shape != nullptr)
        FetchPoseFromTransform();
}

void TerrainCollider::FetchPoseFromTransform()
{
    const Vector3f position = GetGameObject().GetTransformPtr()->GetPosition();
    // Uses m_Shape unchecked; TransformChanged tests it before calling.
    m_Shape->setGlobalPose(ToKitPose(position, Quaternionf::identity()));
}
