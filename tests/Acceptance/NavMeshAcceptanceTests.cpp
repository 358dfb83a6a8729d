// The player walks navigation agents on its virtual clock: scenes written by the project's writer
// are loaded into the running player, whose navigation step (installed by the scene settings'
// class initialisation) moves one agent to its destination, a crowd of 200 to theirs, the same way
// with and without worker threads, and drops the crowd when a scene names no mesh; carving boxes
// cut the mesh in that step, and an agent crosses a dynamic off-mesh link that follows its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Acceptance/NavMeshFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
// No script classes of their own.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
// The static path is computed once, so the fixture writer in SetUpTestSuite and every later Scene
// call use the same folder.
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string Scene(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

// Walks all loaded game objects and lets the first one with the name decide: a namesake after it
// is not looked at, so names must be unique within a scene. Null when no object has the name.
template <class T> T* FindComponent(const std::string& name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (name == object->GetName())
            return static_cast<GameObject*>(object)->QueryComponent<T>();
    return nullptr;
}

NavMeshAgent* FindAgent(const std::string& name)
{
    return FindComponent<NavMeshAgent>(name);
}

// Looks the mesh up anew on each call, so it follows the scene loaded last. Both pointers are
// dereferenced unchecked: call it only while a scene that names a mesh is loaded, not after
// kNoAssetScene.
NavMesh& SceneAsset()
{
    return *GetNavMeshSettingsPtr()->GetNavMesh();
}

// Reads tile 0 alone, which is the whole mesh in the single-tile carving scenes but not in the
// fields of several tiles. Callers fetch it again after each pass, because carving changes the
// tile.
const dtMeshTile& SceneTile()
{
    return *SceneAsset().GetInternalNavMesh()->getTile(0);
}

// Searches a box reaching `extent` to each side in x and z and 1 up and down. The status is
// dropped because `ref` starts at 0 and stays 0 when no polygon is found, which the carving test
// reads as "nothing walkable here".
dtPolyRef NearestPoly(const Vector3f& at, float extent)
{
    const float ext[3] = {extent, 1.0f, extent};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    SceneAsset().GetInternalNavMeshQuery()->findNearestPoly(&at.x, ext, &filter, &ref, nullptr);
    return ref;
}

// The corners of the shortest path between two points of the scene's mesh.
std::vector<Vector3f> PathCorners(const Vector3f& from, const Vector3f& to)
{
    dtNavMeshQuery& query = *SceneAsset().GetInternalNavMeshQuery();
    dtQueryFilter filter;
    // Both ends must lie within 0.1 of the mesh sideways, or the search starts from a null
    // reference.
    const dtPolyRef start = NearestPoly(from, 0.1f), end = NearestPoly(to, 0.1f);
    std::vector<dtPolyRef> path(256);
    int count = 0;
    // With both ends in one polygon the search is complete on initialisation and there is nothing
    // to update. Otherwise the budget of about a million iterations lets a single call finish what
    // is normally spread over frames.
    if (dtStatusInProgress(query.initSlicedFindPath(start, end, &from.x, &to.x, &filter)))
        query.updateSlicedFindPath(1 << 20, nullptr);
    query.finalizeSlicedFindPath(path.data(), &count, 256);
    std::vector<float> corners(3 * 64);
    int cornerCount = 0;
    // The corners include both end points, so a straight walk gives two and a third one means the
    // path bends. At most 64 corners, of three floats each, fit the buffer.
    query.findStraightPath(&from.x, &to.x, path.data(), count, corners.data(), nullptr, nullptr, &cornerCount, 64);
    std::vector<Vector3f> result;
    for (int i = 0; i < cornerCount; ++i)
        result.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return result;
}

// Copies the tile's whole data block, so the result outlives later cuts and loads, and comparing
// two results compares the tiles byte for byte.
std::vector<unsigned char> TileBytes(const dtMeshTile& tile)
{
    return std::vector<unsigned char>(tile.data, tile.data + tile.dataSize);
}

// One pass as the navigation step left it.
struct PassRecord
{
    float dt;
    // The first two come from the crowd's agent and transformX from the game object, so a test can
    // tell the simulation from what was written back to the scene.
    float x, speed, transformX;
};
// The player loop takes a plain function pointer, which can carry no state, so the recording hook
// works through these three globals. TearDown leaves the records alone; a test clears them before
// it records.
std::vector<PassRecord> gRecords;
NavMeshAgent* gWatched = nullptr;
// The navigation step that the hook stands in for. Non-null means the hook may be in place, which
// is how TearDown knows it has something to put back.
PlayerLoopCallbacks::Callback gInstalled = nullptr;

void RecordingNavMeshUpdate()
{
    // The real step runs first, so that the record shows its result and not the state before it.
    // gInstalled must therefore be set before this function is hooked in.
    gInstalled();
    if (gWatched == nullptr || gWatched->GetCrowdAgent() == nullptr)
        return;
    const dtCrowdAgent* a = gWatched->GetCrowdAgent();
    gRecords.push_back({GetTimeManager().GetDeltaTime(), a->npos[0], std::sqrt(dtVdot(a->vel, a->vel)),
                        gWatched->GetGameObject().GetTransformPtr()->GetPosition().x});
}

// The lattice spot (i, j) of the crowd scene's destination for the spot an agent starts on:
// (i xor 3, j xor 1) where that stays on the lattice, a one-to-one map within blocks of 4 x 2.
Vector3f DestinationFor(const Vector3f& start)
{
    // Rounding, not truncation, recovers the index, since a quotient such as 2.9999 must give 3.
    // For x = 9.0: (9.0 - 1.5) / 2.5 = 3, then 3 xor 3 = 0, so the destination's x is 1.5.
    const int i = static_cast<int>(std::lround((start.x - accept::kLatticeOrigin) / accept::kLatticeStep));
    const int j = static_cast<int>(std::lround((start.z - accept::kLatticeOrigin) / accept::kLatticeStep));
    // Only the last index falls off the lattice: 24 xor 3 is 27, so i = 24 keeps its column, and
    // 24 xor 1 is 25, so j = 24 keeps its row.
    const int di = (i ^ 3) < accept::kLatticeSide ? (i ^ 3) : i;
    const int dj = (j ^ 1) < accept::kLatticeSide ? (j ^ 1) : j;
    return Vector3f(accept::kLatticeOrigin + accept::kLatticeStep * di, 0.0f,
                    accept::kLatticeOrigin + accept::kLatticeStep * dj);
}

// The order follows the number in the name, not the order of loading, so entry n is the same agent
// in each run and positions can be compared index by index. A missing agent gives a null entry.
std::vector<NavMeshAgent*> CrowdAgents()
{
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < accept::kCrowdAgents; ++i)
        agents.push_back(FindAgent("Agent" + std::to_string(i)));
    return agents;
}

// One player serves the whole suite, and each test that needs a scene loads its own. Tests may
// change the loop's navigation callback and the time scale, which TearDown resets.
class PlayerNavigation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_NAVMESH_FIXTURES) + " " + FixtureFolder();
        // The player is started only if the fixture writer exits with 0.
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }
    // A failed ASSERT leaves a test in the middle, so the undoing is done here and not only at the
    // end of the test. It also runs when SetUp failed, hence the null check on the time manager.
    void TearDown() override
    {
        if (gInstalled != nullptr)
            gPlayerLoopCallbacks.NavMeshUpdate = gInstalled;
        gInstalled = nullptr;
        // The agent belongs to the loaded scene and would dangle once the next test loads another.
        gWatched = nullptr;
        if (TimeManager* time = GetTimeManagerPtr())
            time->SetTimeScale(1.0f);
    }
    static inline bool s_Launched = false;
};

TEST_F(PlayerNavigation, TheLayersLoadWithTheGlobalManagersAndTheStepIsInstalled)
{
    NavMeshLayers* layers = GetNavMeshLayersPtr();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetLayer(2).name, "Jump");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_NE(gPlayerLoopCallbacks.NavMeshUpdate, nullptr);
    EXPECT_NE(GetNavMeshManagerPtr(), nullptr);
    // The journal would hold this line if a manager had been made by code instead of loaded from
    // the data.
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Loading manager failed, creating from code 126"), -1);
}

TEST_F(PlayerNavigation, OneAgentAcceleratesWalksAndStopsExactlyAtItsDestination)
{
    accept::LoadScene(Scene(accept::kOneAgentScene));
    NavMeshAgent* walker = FindAgent("Walker");
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->InCrowd());
    const Vector3f start = walker->GetGameObject().GetTransformPtr()->GetPosition();
    ASSERT_TRUE(walker->SetDestination(start + Vector3f(10.0f, 0.0f, 0.0f)));
    // The goal as placed on the mesh, which is what the agent's final position is compared with,
    // not the point that was asked for.
    const Vector3f target = walker->GetDestinationOnMesh();

    gRecords.clear();
    gWatched = walker;
    gInstalled = gPlayerLoopCallbacks.NavMeshUpdate;
    ASSERT_NE(gInstalled, nullptr);
    gPlayerLoopCallbacks.NavMeshUpdate = &RecordingNavMeshUpdate;
    ASSERT_TRUE(accept::RunPasses(600));
    gPlayerLoopCallbacks.NavMeshUpdate = gInstalled;
    // Tells TearDown that the callback is already back in place.
    gInstalled = nullptr;

    ASSERT_GT(gRecords.size(), 100u);
    float x = start.x, speed = 0.0f;
    int checked = 0;
    for (const PassRecord& r : gRecords)
    {
        // The plain acceleration model holds on the open stretch only; the last metre, where the
        // agent comes to rest, is left to the checks after the loop. A pass without time would add
        // nothing.
        if (target.x - r.x < 1.0f || r.dt == 0.0f)
            break;
        // Speed grows by 8 per second up to 3.5, which is reached after 3.5 / 8 = 0.4375 s and
        // about 0.77 m.
        EXPECT_NEAR(r.speed, std::min(speed + 8.0f * r.dt, 3.5f), 1e-5f) << "pass " << checked;
        // The position advances by the speed of the pass before, not by the one just reached, so x
        // is checked with the old `speed`.
        EXPECT_NEAR(r.x, x + speed * r.dt, 1e-5f) << "pass " << checked;
        EXPECT_EQ(r.transformX, r.x) << "the transform follows";
        // Each pass is predicted from the recorded values of the last one, so rounding errors do
        // not add up against the tolerance.
        x = r.x;
        speed = r.speed;
        ++checked;
    }
    // Keeps the loop from passing without having compared anything.
    EXPECT_GT(checked, 50);
    EXPECT_FLOAT_EQ(speed, 3.5f) << "it reached its top speed";
    const dtCrowdAgent* a = walker->GetCrowdAgent();
    EXPECT_EQ(a->npos[0], target.x);
    EXPECT_EQ(a->npos[2], target.z);
    EXPECT_EQ(a->vel[0], 0.0f);
    EXPECT_EQ(a->vel[2], 0.0f);
    EXPECT_EQ(walker->GetGameObject().GetTransformPtr()->GetPosition().x, target.x);

    // A pass with delta time 0 moves nothing.
    ASSERT_TRUE(walker->SetDestination(start));
    // Gets the agent moving first, because only an agent with a velocity could wrongly move in the
    // pass without time.
    ASSERT_TRUE(accept::RunPasses(20));
    const float crowdX = walker->GetCrowdAgent()->npos[0];
    const float transformX = walker->GetGameObject().GetTransformPtr()->GetPosition().x;
    ASSERT_LT(crowdX, target.x - 0.5f) << "walking back";
    GetTimeManager().SetTimeScale(0.0f);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(GetTimeManager().GetDeltaTime(), 0.0f);
    EXPECT_EQ(walker->GetCrowdAgent()->npos[0], crowdX);
    EXPECT_EQ(walker->GetGameObject().GetTransformPtr()->GetPosition().x, transformX);
    GetTimeManager().SetTimeScale(1.0f);
}

TEST_F(PlayerNavigation, TwoHundredAgentsReachTheirDestinationsAndWorkersChangeNothing)
{
    accept::LoadScene(Scene(accept::kCrowdScene));
    std::vector<NavMeshAgent*> agents = CrowdAgents();
    for (NavMeshAgent* agent : agents)
    {
        ASSERT_NE(agent, nullptr);
        ASSERT_TRUE(agent->InCrowd());
        // The destination is derived from the start position, so it has to be set before a pass
        // moves the agent.
        ASSERT_TRUE(agent->SetDestination(DestinationFor(agent->GetGameObject().GetTransformPtr()->GetPosition())));
    }
    ASSERT_TRUE(accept::RunPasses(600));
    int arrived = 0;
    for (NavMeshAgent* agent : agents)
    {
        const dtCrowdAgent* a = agent->GetCrowdAgent();
        const Vector3f goal = agent->GetDestinationOnMesh();
        const float dx = a->npos[0] - goal.x, dz = a->npos[2] - goal.z;
        // Arrived means within its own radius of the goal, seen from above, and at a full stop; an
        // agent merely passing its goal does not count.
        if (std::sqrt(dx * dx + dz * dz) <= a->params.radius && a->vel[0] == 0.0f && a->vel[2] == 0.0f)
            ++arrived;
    }
    EXPECT_EQ(arrived, accept::kCrowdAgents);

    // The same scene with no worker and with three: bit-identical positions after 100 frames.
    std::vector<std::vector<float>> positions;
    for (int workers : {0, 3})
    {
        JobScheduler scheduler(workers, 4);
        // Reloading puts every agent back on its start. The crowd and the agents have to be looked
        // up again afterwards.
        accept::LoadScene(Scene(accept::kCrowdScene));
        dtCrowd* crowd = GetNavMeshManager().GetCrowdSystem();
        ASSERT_NE(crowd, nullptr);
        crowd->setJobScheduler(&scheduler);
        agents = CrowdAgents();
        for (NavMeshAgent* agent : agents)
            ASSERT_TRUE(agent->SetDestination(DestinationFor(agent->GetGameObject().GetTransformPtr()->GetPosition())));
        ASSERT_TRUE(accept::RunPasses(100));
        // Shows that the two runs really differ: one job without workers, four with three workers.
        EXPECT_EQ(crowd->getLastJobCount(), workers == 0 ? 1 : 4);
        std::vector<float> p;
        for (NavMeshAgent* agent : agents)
            p.insert(p.end(), agent->GetCrowdAgent()->npos, agent->GetCrowdAgent()->npos + 3);
        positions.push_back(p);
        // The scheduler ends with this iteration while the crowd lives on, so the crowd has to let
        // go of it first.
        crowd->setJobScheduler(nullptr);
    }
    ASSERT_EQ(positions[0].size(), positions[1].size());
    // Compares the bits of 200 x 3 floats, so even 0.0 against -0.0 would count as a difference.
    EXPECT_EQ(std::memcmp(positions[0].data(), positions[1].data(), positions[0].size() * sizeof(float)), 0);
}

TEST_F(PlayerNavigation, ASceneWhoseSettingsNameNoMeshLeavesNoCrowd)
{
    accept::LoadScene(Scene(accept::kOneAgentScene));
    // The crowd must exist first, or its absence after the second load would prove nothing.
    ASSERT_NE(GetNavMeshManager().GetCrowdSystem(), nullptr);
    accept::LoadScene(Scene(accept::kNoAssetScene));
    EXPECT_EQ(GetNavMeshManager().GetCrowdSystem(), nullptr);
    NavMeshAgent* stray = FindAgent("Stray");
    ASSERT_NE(stray, nullptr);
    EXPECT_FALSE(stray->InCrowd());
    EXPECT_EQ(FindAgent("Walker"), nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
}

TEST_F(PlayerNavigation, ACarvingBoxIsCutInOnePassAndRestoredWhenDisabled)
{
    accept::LoadScene(Scene(accept::kCarvingScene));
    NavMeshObstacle* box = FindComponent<NavMeshObstacle>(accept::kCarvingBox.name);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->m_Carve);
    const std::vector<unsigned char> stored = TileBytes(SceneTile());
    // Plain copies of the counts, since the header they come from changes with the cut.
    const int storedPolys = SceneTile().header->polyCount;
    const int storedVerts = SceneTile().header->vertCount;
    const Vector3f centre(accept::kCarvingBox.x, 0.0f, accept::kCarvingBox.z);
    // Before the first pass the mesh is still whole under the box: loading alone does not cut it.
    ASSERT_NE(NearestPoly(centre, 0.5f), 0u);

    ASSERT_TRUE(accept::RunPasses(1));
    // The box (1, 2, 1) grown by the walkable radius 0.5: nothing walkable within 1.5 sideways.
    EXPECT_EQ(NearestPoly(centre, 1.4f), 0u);
    // Runs from x = 2 to x = 18 along z = 10, straight through the box at the centre.
    const std::vector<Vector3f> corners = PathCorners(centre - Vector3f(8, 0, 0), centre + Vector3f(8, 0, 0));
    ASSERT_GE(corners.size(), 3u) << "the straight line is blocked";
    float widest = 0.0f;
    for (const Vector3f& c : corners)
        widest = std::max(widest, std::fabs(c.z - centre.z));
    // Half the box, 1, plus the walkable radius, 0.5, is the least sideways step around it; the
    // small allowance covers rounding.
    EXPECT_GE(widest, 1.5f - 1e-3f) << "the path goes around the grown box";

    box->GetGameObject().Deactivate(kNormalDeactivate);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(SceneTile().header->polyCount, storedPolys);
    EXPECT_EQ(SceneTile().header->vertCount, storedVerts);
    EXPECT_NE(NearestPoly(centre, 0.5f), 0u);
    for (const Vector3f& c : PathCorners(centre - Vector3f(8, 0, 0), centre + Vector3f(8, 0, 0)))
        EXPECT_NEAR(c.z, centre.z, 1e-3f) << "straight across again";
}

TEST_F(PlayerNavigation, BoxesRegisteredInTwoOrdersCutByteIdenticalTiles)
{
    std::vector<std::vector<unsigned char>> carved;
    std::vector<std::string> firstRecords;
    for (const char* scene : accept::kCarvingOrderScenes)
    {
        accept::LoadScene(Scene(scene));
        const NavMeshCarving* carving = GetNavMeshManager().GetCarvingSystem();
        ASSERT_NE(carving, nullptr);
        ASSERT_EQ(carving->GetRecordCount(), 3u);
        // Read before any pass, to show below that the scenes do register their boxes in different
        // orders; otherwise equal tiles would say nothing about order.
        firstRecords.push_back(carving->GetRecord(0).obstacle->GetGameObject().GetName());
        const int storedPolys = SceneTile().header->polyCount;
        ASSERT_TRUE(accept::RunPasses(1));
        // Two tiles that were both left uncut would also be equal, so each has to show a cut.
        ASSERT_NE(SceneTile().header->polyCount, storedPolys) << "cut";
        carved.push_back(TileBytes(SceneTile()));
    }
    EXPECT_NE(firstRecords[0], firstRecords[1]) << "registered in another order";
    EXPECT_EQ(carved[0], carved[1]);
}

TEST_F(PlayerNavigation, AnAgentCrossesADynamicLinkThatFollowsItsEnd)
{
    accept::LoadScene(Scene(accept::kLinkScene));
    OffMeshLink* link = FindComponent<OffMeshLink>("Link");
    NavMeshAgent* jumper = FindAgent("Jumper");
    ASSERT_TRUE(link != nullptr && jumper != nullptr);
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_NE(link->GetDynamicPolyRef(), 0u) << "the link was made when the scene loaded";
    const dtNavMesh& mesh = *SceneAsset().GetInternalNavMesh();

    ASSERT_TRUE(jumper->SetDestination(Vector3f(16.0f, 0.0f, 10.0f)));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return jumper->IsOnOffMeshLink(); }));
    EXPECT_EQ(jumper->GetInternalAnimationPolyRef(), link->GetDynamicPolyRef());
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !jumper->IsOnOffMeshLink(); }));
    ASSERT_TRUE(accept::RunPasses(10));
    // The link spans the gap from x = 7.5 to x = 12.5, so beyond 12 the agent has left the near
    // island behind.
    EXPECT_GT(jumper->GetGameObject().GetTransformPtr()->GetPosition().x, 12.0f) << "walking on the far island";

    // The end moved by the link radius: removal, addition and cost override.
    Transform& end = *FindComponent<Transform>("LinkEnd");
    // The link's data is looked up by its current reference each time, because re-creating the
    // link can change that reference.
    const float radius = mesh.GetDynamicOffMeshLinkData(link->GetDynamicPolyRef())->rad;
    unsigned int before = mesh.getModificationCounter();
    end.SetPosition(accept::kLinkEnd + Vector3f(0.0f, 0.0f, radius));
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(mesh.getModificationCounter() - before, 3u);
    // The positions hold the two ends as three floats each, so index 5 is the z of the far end.
    EXPECT_FLOAT_EQ(mesh.GetDynamicOffMeshLinkData(link->GetDynamicPolyRef())->pos[5], accept::kLinkEnd.z + radius);

    // Back across; re-created again while the agent is on it, it holds the current reference.
    ASSERT_TRUE(jumper->SetDestination(Vector3f(4.0f, 0.0f, 10.0f)));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return jumper->IsOnOffMeshLink(); }));
    before = mesh.getModificationCounter();
    // Puts the end back where it was while the agent is in the middle of crossing, which makes the
    // step re-create the link under it.
    end.SetPosition(accept::kLinkEnd);
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(mesh.getModificationCounter() - before, 3u);
    ASSERT_TRUE(jumper->IsOnOffMeshLink());
    // A reference kept from before the re-creation would name a link that has been removed.
    EXPECT_EQ(jumper->GetInternalAnimationPolyRef(), link->GetDynamicPolyRef());
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !jumper->IsOnOffMeshLink(); }));
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_LT(jumper->GetGameObject().GetTransformPtr()->GetPosition().x, 8.0f) << "back on the near island";
}

TEST_F(PlayerNavigation, AFallingRigidBodyGivesItsObstacleItsVelocity)
{
    accept::LoadScene(Scene(accept::kMovingObstacleScene));
    NavMeshObstacle* mover = FindComponent<NavMeshObstacle>("Mover");
    ASSERT_NE(mover, nullptr);
    ASSERT_TRUE(mover->InCrowd());
    const float startY = mover->GetGameObject().GetTransformPtr()->GetPosition().y;
    ASSERT_TRUE(accept::RunPasses(20));
    EXPECT_LT(mover->GetGameObject().GetTransformPtr()->GetPosition().y, startY) << "the physics step moved it";
    EXPECT_LT(mover->GetVelocity().y, -0.1f);
    const dtCrowdObstacle* inCrowd = GetNavMeshManager().GetCrowdSystem()->getObstacle(mover->GetCrowdHandle());
    // Exact equality: the crowd's obstacle must hold the very values the component and its
    // transform have after the pass, not ones from a pass earlier.
    EXPECT_EQ(inCrowd->vel[1], mover->GetVelocity().y);
    EXPECT_EQ(inCrowd->npos[1], mover->GetGameObject().GetTransformPtr()->GetPosition().y);
}
} // namespace
