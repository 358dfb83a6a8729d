// Writes the scenes the navigation acceptance loads into the running player:
//   make-navmesh-fixtures <folder>
// (see NavMeshFixtures.h for what each holds).
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h" // the classes the scene holds
#include "Runtime/NavMesh/OffMeshLink.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/NavMeshFixtures.h"
#include "tools/navmesh/NavMeshSceneWriters.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
// The settings (path id 2) naming the asset (path id 1) of this tile set, or none.
void AddSettings(accept::FixtureScene& scene, const std::vector<unsigned char>* tileSet)
{
    // Without a tile set the pointer stays null and id 1 stays unused, but the settings are still
    // written, so the scene then has navigation settings that name no asset.
    NavMesh* asset = nullptr;
    if (tileSet != nullptr)
    {
        asset = scene.Produce<NavMesh>(ClassID(NavMesh), 1);
        navmesh::WriteNavMeshAsset(*asset, "Field", *tileSet);
    }
    navmesh::WriteNavMeshSettings(*scene.Produce<NavMeshSettings>(ClassID(NavMeshSettings), 2), asset);
}

// A game object with a transform at (x, 0, z) and an agent, under path ids id, id + 1, id + 2.
NavMeshAgent* AddAgent(accept::FixtureScene& scene, SInt32 id, const std::string& name, float x, float z, int avoidance)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), id);
    go->SetName(name.c_str());
    auto* transform = scene.Produce<Transform>(ClassID(Transform), id + 1);
    transform->SetLocalPosition(Vector3f(x, 0.0f, z));
    GameObject::AddComponentInternal(*go, *transform);
    auto* agent = scene.Produce<NavMeshAgent>(ClassID(NavMeshAgent), id + 2);
    // Starts from the default agent settings and changes the avoidance type alone, so agents from
    // different scenes differ just in that value and their place.
    navmesh::AgentSettings settings;
    settings.avoidanceType = avoidance;
    // The settings are written into the agent before it is attached, and the object is activated
    // last, so it becomes active with its agent fully set up.
    navmesh::WriteNavMeshAgent(*agent, settings);
    GameObject::AddComponentInternal(*go, *agent);
    go->SetSelfActive(true);
    return agent;
}

// A game object named `name` with a transform at `position` turned `yaw` radians about y, under
// path ids id and id + 1.
GameObject* AddObject(accept::FixtureScene& scene, SInt32 id, const std::string& name, const Vector3f& position,
                      float yaw = 0.0f)
{
    auto* go = scene.Produce<GameObject>(ClassID(GameObject), id);
    go->SetName(name.c_str());
    auto* transform = scene.Produce<Transform>(ClassID(Transform), id + 1);
    transform->SetLocalPosition(position);
    // The angle is in radians, so a quarter turn is about 1.5708, and the default of 0 leaves the
    // object unrotated. The axis has to be of unit length for the result to be a proper rotation.
    transform->SetLocalRotationSafe(AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), yaw));
    GameObject::AddComponentInternal(*go, *transform);
    // The object is active from here on; callers configure their component first and attach it to
    // the active object afterwards.
    go->SetSelfActive(true);
    return go;
}

// A carving obstacle object under path ids id .. id + 2.
void AddCarvingBox(accept::FixtureScene& scene, SInt32 id, const accept::CarvingBox& box)
{
    GameObject* go = AddObject(scene, id, box.name, Vector3f(box.x, 0.0f, box.z), box.yaw);
    auto* obstacle = scene.Produce<NavMeshObstacle>(ClassID(NavMeshObstacle), id + 2);
    // The radius and the carve flag are set from here, and the remaining obstacle settings keep
    // their defaults.
    navmesh::ObstacleSettings settings;
    settings.radius = box.radius;
    settings.carve = true;
    navmesh::WriteNavMeshObstacle(*obstacle, settings);
    GameObject::AddComponentInternal(*go, *obstacle);
}

// One flat tile of 20 units with these carving boxes, stored (and so registered) in this order.
bool WriteCarvingBoxes(const std::string& path, const std::vector<accept::CarvingBox>& boxes)
{
    accept::FixtureScene scene(path);
    const std::vector<unsigned char> field = navmesh::BuildOpenField(1, 1, 20.0f, 20);
    AddSettings(scene, &field);
    // Three ids per box follow the position in the list: boxes 0, 1 and 2 start at 10, 13 and 16.
    // Reordering the list therefore changes both the ids and the storage order, which is how the
    // two order scenes differ.
    for (size_t i = 0; i < boxes.size(); ++i)
        AddCarvingBox(scene, static_cast<SInt32>(10 + 3 * i), boxes[i]);
    return scene.Write();
}

// The link is a component on its own object, while its two ends are the transforms of two other
// objects. The ids run 10 and 11 for the start, 12 and 13 for the end, 14 to 16 for the link and
// 20 to 22 for the agent.
bool WriteLink(const std::string& path)
{
    accept::FixtureScene scene(path);
    const std::vector<unsigned char> islands = navmesh::BuildTwoIslands(false);
    AddSettings(scene, &islands);
    GameObject* start = AddObject(scene, 10, "LinkStart", accept::kLinkStart);
    GameObject* end = AddObject(scene, 12, "LinkEnd", accept::kLinkEnd);
    GameObject* go = AddObject(scene, 14, "Link", Vector3f(10.0f, 0.0f, 10.0f));
    auto* link = scene.Produce<OffMeshLink>(ClassID(OffMeshLink), 16);
    navmesh::LinkSettings settings;
    // The settings hold pointers to the end transforms, so both end objects must have been made
    // before the link is written.
    settings.start = start->GetTransformPtr();
    settings.end = end->GetTransformPtr();
    settings.autoUpdatePositions = true;
    navmesh::WriteOffMeshLink(*link, settings);
    GameObject::AddComponentInternal(*go, *link);
    AddAgent(scene, 20, "Jumper", 4.0f, 10.0f, 0);
    return scene.Write();
}

// The obstacle shares its object with a Rigidbody, so physics can move it while the scene runs. It
// starts at y = 3, above the y = 0 at which this file places its agents, and is given no collider.
bool WriteMovingObstacle(const std::string& path)
{
    accept::FixtureScene scene(path);
    const std::vector<unsigned char> field = navmesh::BuildOpenField(1, 1, 20.0f, 20);
    AddSettings(scene, &field);
    GameObject* go = AddObject(scene, 10, "Mover", Vector3f(10.0f, 3.0f, 10.0f));
    GameObject::AddComponentInternal(*go, *scene.Produce<Rigidbody>(ClassID(Rigidbody), 12));
    auto* obstacle = scene.Produce<NavMeshObstacle>(ClassID(NavMeshObstacle), 13);
    // Default settings throughout, unlike AddCarvingBox, which turns carving on explicitly.
    navmesh::WriteNavMeshObstacle(*obstacle, navmesh::ObstacleSettings());
    GameObject::AddComponentInternal(*go, *obstacle);
    return scene.Write();
}

bool WriteOneAgent(const std::string& path)
{
    accept::FixtureScene scene(path);
    // Four by two tiles of 8 units make a field of 32 by 16, so a path along it has to cross tile
    // borders.
    const std::vector<unsigned char> field = navmesh::BuildOpenField(4, 2, 8.0f, 4);
    AddSettings(scene, &field);
    AddAgent(scene, 10, "Walker", 3.0f, 8.0f, 0);
    return scene.Write();
}

// Places the agents on a square lattice in shuffled order. The shuffle permutes distinct spot
// numbers, so no two agents start on the same spot; this needs kCrowdAgents to be at most
// kLatticeSide squared, or the loop would read past the end of the list.
bool WriteCrowd(const std::string& path)
{
    accept::FixtureScene scene(path);
    // Sixteen by sixteen tiles of 4 units give a field 64 units square.
    const std::vector<unsigned char> field = navmesh::BuildOpenField(16, 16, 4.0f, 2);
    AddSettings(scene, &field);
    std::vector<int> spots(accept::kLatticeSide * accept::kLatticeSide);
    for (size_t i = 0; i < spots.size(); ++i)
        spots[i] = static_cast<int>(i);
    // The fixed seed makes the placement repeat from run to run. The generator's numbers are set
    // by the C++ standard but the way std::shuffle uses them is not, so another standard library
    // may give a different layout.
    std::mt19937 random(150);
    std::shuffle(spots.begin(), spots.end(), random);
    for (int i = 0; i < accept::kCrowdAgents; ++i)
    {
        const int spot = spots[i];
        // The remainder picks the column and the quotient the row: with a side of 10, spot 37 is
        // column 7, row 3.
        const float x = accept::kLatticeOrigin + accept::kLatticeStep * (spot % accept::kLatticeSide);
        const float z = accept::kLatticeOrigin + accept::kLatticeStep * (spot / accept::kLatticeSide);
        AddAgent(scene, 10 + 3 * i, "Agent" + std::to_string(i), x, z, 4);
    }
    return scene.Write();
}

// The agent stands where WriteOneAgent puts its walker, but the settings name no asset, so the
// scene supplies no navigation mesh for it.
bool WriteNoAsset(const std::string& path)
{
    accept::FixtureScene scene(path);
    AddSettings(scene, nullptr);
    AddAgent(scene, 10, "Stray", 3.0f, 8.0f, 4);
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-navmesh-fixtures", [](const std::filesystem::path& folder) {
        // The two order scenes hold the same three boxes, stored as 0, 1, 2 and as 2, 0, 1, so box
        // 2 has object id 16 in the first and 10 in the second. The chain ends at the first scene
        // that cannot be written.
        return WriteOneAgent((folder / accept::kOneAgentScene).string()) &&
               WriteCrowd((folder / accept::kCrowdScene).string()) &&
               WriteNoAsset((folder / accept::kNoAssetScene).string()) &&
               WriteCarvingBoxes((folder / accept::kCarvingScene).string(), {accept::kCarvingBox}) &&
               WriteCarvingBoxes((folder / accept::kCarvingOrderScenes[0]).string(),
                                 {accept::kOrderBoxes[0], accept::kOrderBoxes[1], accept::kOrderBoxes[2]}) &&
               WriteCarvingBoxes((folder / accept::kCarvingOrderScenes[1]).string(),
                                 {accept::kOrderBoxes[2], accept::kOrderBoxes[0], accept::kOrderBoxes[1]}) &&
               WriteLink((folder / accept::kLinkScene).string()) &&
               WriteMovingObstacle((folder / accept::kMovingObstacleScene).string());
    });
}
