// The navigation module's engine classes: the mesh asset and its height query, the scene
// settings, the manager with its registry and frame step, the area layers and the agents.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/NavMesh/CrowdFixtures.h"
#include "tests/Runtime/NavMesh/NavigationWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Covers the built-in names and costs, the bounds check, a round trip through bytes, and the flags
// that tell an editor which fields may change.
TEST_F(NavigationWorld, LayersResetToTheirDefaultsAndRefuseOutOfRangeIndices)
{
    EXPECT_EQ(m_Layers->GetLayer(0).name, "Default");
    EXPECT_EQ(m_Layers->GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(m_Layers->GetLayer(2).name, "Jump");
    EXPECT_FLOAT_EQ(m_Layers->GetLayerCost(2), 2.0f);
    for (int i : {0, 1, 3, 31})
        EXPECT_FLOAT_EQ(m_Layers->GetLayerCost(i), 1.0f) << i;
    // One past the end and one below zero. The capture is made inside the loop, so each index is
    // expected to log its own single message, and the cost returned is 0 instead of the default 1.
    for (int bad : {32, -1})
    {
        LogCapture log;
        EXPECT_EQ(m_Layers->GetLayerCost(bad), 0.0f);
        EXPECT_EQ(LogCapture::Count("Index out of bounds"), 1) << bad;
    }

    NavMeshLayers* read = Produce<NavMeshLayers>();
    // The target is first filled with values that differ from the defaults, so a layer the reader
    // skipped would still show "x", 9 or 0.
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        read->SetLayer(i, "x", 9.0f, 0);
    ReadBackFromBytes(*read, WriteToBytes(*m_Layers));
    EXPECT_EQ(read->GetLayer(1).name, "Not Walkable");
    // A user layer starts without a name, and that empty name must replace the "x".
    EXPECT_EQ(read->GetLayer(30).name, "");
    EXPECT_FLOAT_EQ(read->GetLayerCost(2), 2.0f);
    EXPECT_EQ(read->GetLayer(5).editType, 3);
    DestroySingleObject(read);

    TypeTree tree;
    GenerateTypeTree(*m_Layers, &tree);
    const TypeTree* jump = tree.FindChild("Built-in Layer 2");
    const TypeTree* user = tree.FindChild("User Layer 28");
    const TypeTree* notWalkable = tree.FindChild("Built-in Layer 1");
    ASSERT_TRUE(jump && user && notWalkable);
    EXPECT_EQ(jump->m_Type, "NavMeshLayerData");
    // Bit 16 of the meta flags marks a field that cannot be edited. Edit type 3 leaves it clear on
    // both name and cost, and edit type 0 sets it on both. The edit type field has the bit set
    // itself, together with bit 1.
    EXPECT_EQ(user->FindChild("name")->m_MetaFlag & 16u, 0u) << "editType 3: editable name";
    EXPECT_EQ(user->FindChild("cost")->m_MetaFlag & 16u, 0u);
    EXPECT_EQ(notWalkable->FindChild("name")->m_MetaFlag & 16u, 16u) << "editType 0: neither";
    EXPECT_EQ(notWalkable->FindChild("cost")->m_MetaFlag & 16u, 16u);
    EXPECT_EQ(jump->FindChild("editType")->m_MetaFlag & 17u, 17u);
}

TEST_F(NavigationWorld, AssetBytesAndHeightmapsSurviveARoundTripWithTheirPadding)
{
    NavMesh* asset = Produce<NavMesh>();
    asset->SetMeshData({1, 2, 3, 4, 5});
    HeightmapData h;
    h.position = Vector3f(1.0f, 2.0f, 3.0f);
    h.terrainData.SetInstanceID(0);
    asset->GetHeightmaps().push_back(h);
    const std::vector<UInt8> bytes = WriteToBytes(*asset);
    NavMesh* read = Produce<NavMesh>();
    ReadBackFromBytes(*read, bytes);
    EXPECT_EQ(read->GetMeshData(), asset->GetMeshData());
    ASSERT_EQ(read->GetHeightmaps().size(), 1u);
    EXPECT_EQ(read->GetHeightmaps()[0].position.z, 3.0f);
    // After the name: the count, five bytes and three pad bytes, then the heightmap array.
    const size_t tail = 4 + 5 + 3 + 4 + 20;
    ASSERT_GE(bytes.size(), tail);
    // The low byte of the data count comes first, so it can be read as a single byte.
    EXPECT_EQ(bytes[bytes.size() - tail], 5u);
    EXPECT_EQ(bytes[bytes.size() - tail + 4 + 5], 0u);
    // 24 bytes from the end is the heightmap count: 4 for itself and 20 for the entry that
    // follows.
    EXPECT_EQ(bytes[bytes.size() - 24], 1u) << "one heightmap";
    DestroySingleObject(read);
    DestroySingleObject(asset);
}

// Separates having nothing to load from having bad data. Empty bytes and a valid set without tiles
// both leave the mesh null in silence, whereas bytes that cannot be read are logged.
TEST_F(NavigationWorld, CreatingReportsCorruptBytesOnceAndStaysQuietOnEmptyOnes)
{
    NavMesh* asset = Produce<NavMesh>();
    {
        LogCapture log;
        asset->Create();
        EXPECT_EQ(LogCapture::Size(), 0u) << "empty data: nothing";
        EXPECT_EQ(asset->GetInternalNavMesh(), nullptr);
        dtNavMeshParams params = GridParams(10.0f, 1, 16);
        asset->SetMeshData(navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{}));
        asset->Create();
        EXPECT_EQ(LogCapture::Size(), 0u) << "no tiles: nothing";
        EXPECT_EQ(asset->GetInternalNavMesh(), nullptr);
    }
    std::vector<unsigned char> corrupt = m_Field;
    // Flipping the bits of the first byte is certain to change it, whatever it was.
    corrupt[0] ^= 0xff;
    asset->SetMeshData(corrupt);
    LogCapture log;
    asset->Create();
    // The failure is not remembered: a second Create tries the same bytes again and logs again.
    // Both internal pointers must stay null, so callers have one state to test for after any
    // failure.
    asset->Create();
    EXPECT_EQ(LogCapture::Count("Creating NavMesh failed"), 2) << "once per Create";
    EXPECT_EQ(asset->GetInternalNavMesh(), nullptr);
    EXPECT_EQ(asset->GetInternalNavMeshQuery(), nullptr);
    DestroySingleObject(asset);
}

// Goes through the sources of height in turn: neither, a height mesh, a terrain, a terrain that
// ties with the geometry, a destroyed terrain, and a point off the field.
TEST_F(NavigationWorld, AHeightQueryExistsOnlyForAHeightMeshOrTerrainsAndATiePicksTheTerrain)
{
    NavMesh* asset = Produce<NavMesh>();
    asset->SetMeshData(m_Field);
    asset->Create();
    ASSERT_NE(asset->GetInternalNavMesh(), nullptr);
    EXPECT_EQ(asset->GetHeightMeshQuery(), nullptr);
    // The navigation query must not hold a height query either when the asset has none.
    EXPECT_EQ(asset->GetInternalNavMeshQuery()->getHeightQuery(), nullptr);

    dtNavMeshParams params = GridParams(20.0f, 1, 400);
    navmesh::TileInput tile;
    navmesh::AddGrid(tile, 0, 0, 0, 1, 4, 4);
    tile.heightMesh = true;
    asset->SetMeshData(navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{tile}));
    asset->Create();
    EXPECT_NE(asset->GetHeightMeshQuery(), nullptr) << "the height-mesh flag";

    // Going back to the field without the height-mesh flag leaves the terrain as the one possible
    // reason for a height query.
    asset->SetMeshData(m_Field);
    // One terrain over the field, answered by the terrain manager the terrain data class installs.
    ASSERT_NE(GetITerrainManager(), nullptr);
    auto* terrain = static_cast<TerrainData*>(Object::Produce(ClassID(TerrainData)));
    terrain->Reset();
    HeightmapData h;
    // The asset refers to the terrain by instance ID and not by pointer, which is what lets the
    // terrain be destroyed further down while the asset still lists it.
    h.terrainData.SetInstanceID(terrain->GetInstanceID());
    asset->GetHeightmaps().push_back(h);
    asset->Create();
    const HeightMeshQuery* heights = asset->GetHeightMeshQuery();
    ASSERT_NE(heights, nullptr) << "terrains only";
    // The probe starts this far above the position. With an offset of 0.42 the probe over the
    // ground is at 0.42, the terrain at 0.84 and the geometry at 0, so both are 0.42 away.
    // Doubling a float is exact, so the tie is exact as well.
    const float offset = heights->GetVerticalOffset();
    EXPECT_FLOAT_EQ(offset, 0.4f * 1.05f);
    // Flat at twice the probe's height (every sample the full height scale): over the ground at 0
    // the terrain and the geometry are then exactly equally far from the probe.
    terrain->GetHeightmap().SetHeights(0, Vector3f(20.0f / 16.0f, 2.0f * offset, 20.0f / 16.0f),
                                       std::vector<SInt16>(17 * 17, 32766));
    const dtNavMesh* mesh = asset->GetInternalNavMesh();
    const dtMeshTile* t = mesh->getTile(0);
    // The field is 20 cells wide, so the cell in column 5 of row 5 is polygon 5 * 20 + 5 = 105.
    const float pos[3] = {5.5f, 0.0f, 5.5f}; // over polygon 105, the cell (5, 5)
    // A value that none of the answers can equal, so a height that was not written would show.
    float height = -1.0f;
    EXPECT_EQ(heights->getHeight(t, &t->polys[105], pos, &height), DT_SUCCESS);
    EXPECT_EQ(height, 2.0f * offset) << "geometry (0) and terrain equally far: the terrain";

    // The heightmap entry stays in the asset but its ID now leads to nothing. The next query has
    // to pass over it and answer from the geometry, without Create being called again.
    DestroySingleObject(terrain);
    EXPECT_EQ(heights->getHeight(t, &t->polys[105], pos, &height), DT_SUCCESS);
    EXPECT_EQ(height, 0.0f) << "geometry only";
    // Beyond both the field and the terrain, which end at 20. The call fails but still writes a
    // height: the position's own y, without the offset that was added for the probe.
    const float outside[3] = {50.0f, 0.25f, 50.0f};
    EXPECT_EQ(heights->getHeight(t, &t->polys[105], outside, &height), DT_FAILURE);
    EXPECT_EQ(height, 0.25f) << "neither: the unraised y";
    DestroySingleObject(asset);
}

// A handle is the agent's index in the manager's array, so a removal must also correct the handle
// of the agent that is moved. From a, b, c, removing a gives c, b; removing b, now last, leaves c
// alone.
TEST_F(NavigationWorld, UnregisteringSwapsTheLastAgentIntoTheGap)
{
    LogCapture log; // no mesh: the agents warn
    NavMeshAgent* a = NewAgent(1.5f, 1.5f);
    NavMeshAgent* b = NewAgent(2.5f, 1.5f);
    NavMeshAgent* c = NewAgent(3.5f, 1.5f);
    NavMeshManager& manager = GetNavMeshManager();
    ASSERT_EQ(manager.GetAgents().size(), 3u);
    EXPECT_EQ(c->GetManagerHandle(), 2);
    // The manager resets the handle it is given to -1, and this one is a local copy. It is written
    // back to the agent, which would otherwise keep 0, the index that now belongs to c.
    int handle = a->GetManagerHandle();
    manager.UnregisterAgent(handle);
    a->SetManagerHandle(handle);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(c->GetManagerHandle(), 0) << "the last moved into the gap";
    EXPECT_EQ(manager.GetAgents()[0], c);
    EXPECT_EQ(b->GetManagerHandle(), 1);
    handle = b->GetManagerHandle();
    manager.UnregisterAgent(handle);
    b->SetManagerHandle(handle);
    EXPECT_EQ(c->GetManagerHandle(), 0) << "removing the last leaves the others";
    EXPECT_EQ(manager.GetAgents().size(), 1u);
}

// An agent that cannot join the crowd stays registered and is tried again when a mesh arrives.
// Until then its calls fail with a warning and return a harmless value: false, or infinity for the
// distance.
TEST_F(NavigationWorld, AgentsWithoutAMeshWarnAndJoinWhenOneLoads)
{
    LogCapture log;
    NavMeshAgent* agent = NewAgent(1.5f, 1.5f);
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_EQ(LogCapture::Count("Failed to create agent because there is no valid NavMesh"), 1);
    EXPECT_FALSE(agent->SetDestination(Vector3f(5, 0, 5)));
    EXPECT_EQ(LogCapture::Count(
                  "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."),
              1);
    EXPECT_EQ(agent->GetRemainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(LogCapture::Count("\"GetRemainingDistance\" can only be called"), 1);

    NavMeshAgent* far = NewAgent(500.0f, 500.0f);
    // Both waiting agents are retried here. The one at 1.5 lies on the field and joins, while the
    // one at 500 is too far away and gives the second kind of warning.
    LoadField();
    EXPECT_TRUE(agent->InCrowd()) << "retried at the mesh change";
    EXPECT_FALSE(far->InCrowd());
    EXPECT_EQ(LogCapture::Count("Failed to create agent because it is not close enough to the NavMesh"), 1);
}

TEST_F(NavigationWorld, TheManagerSetsUpAvoidanceAndReusesItsCrowd)
{
    LoadField();
    NavMeshManager& manager = GetNavMeshManager();
    dtCrowd* crowd = manager.GetCrowdSystem();
    ASSERT_NE(crowd, nullptr);
    // One row for each avoidance set of the crowd, with divisions, rings and depth in that order.
    // The other two values checked below are the same for the five sets.
    const unsigned char expected[5][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 5; ++i)
    {
        const dtObstacleAvoidanceParams* p = crowd->getObstacleAvoidanceParams(i);
        EXPECT_EQ(p->adaptiveDivs, expected[i][0]) << i;
        EXPECT_EQ(p->adaptiveRings, expected[i][1]) << i;
        EXPECT_EQ(p->adaptiveDepth, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(p->velBias, 0.7f);
        EXPECT_FLOAT_EQ(p->horizTime, 2.0f);
    }
    manager.Initialize(m_Asset->GetInternalNavMesh(), nullptr);
    // Pointers to the crowd that were taken earlier must stay usable, so the address is compared
    // and not just the settings.
    EXPECT_EQ(manager.GetCrowdSystem(), crowd) << "a second Initialize reuses the crowd";
    EXPECT_FLOAT_EQ(crowd->getQueryExtents()[0], 2.0f * 0.5f * 10.0f);
}

TEST_F(NavigationWorld, InvalidatingDynamicLinksClearsThemOnlyWithAnAsset)
{
    // Nothing is loaded yet, so this call has to return without touching a mesh.
    GetNavMeshManager().InvalidateDynamicLinks(); // no settings: nothing
    LoadField();
    dtNavMesh* mesh = m_Settings->GetInternalNavMesh();
    ASSERT_NE(mesh, nullptr);
    const float a[3] = {2.5f, 0, 2.5f}, b[3] = {6.5f, 0, 2.5f};
    const dtPolyRef link = mesh->AddDynamicOffMeshLink(a, b, 7, true, 0);
    ASSERT_NE(link, 0u);
    ASSERT_NE(mesh->GetDynamicOffMeshLinkData(link), nullptr);
    // A link can exist without being joined to the mesh. This makes sure it was joined, since
    // otherwise the check after invalidating would pass without proving anything.
    ASSERT_NE(mesh->GetDynamicOffMeshLinkData(link)->firstLink, DT_NULL_LINK) << "landed on the field";
    GetNavMeshManager().InvalidateDynamicLinks();
    const dtDynamicOffMeshLinkData* cleared = mesh->GetDynamicOffMeshLinkData(link);
    // Either outcome will do: the record is gone, or it remains but is no longer joined to
    // polygons.
    EXPECT_TRUE(cleared == nullptr || cleared->firstLink == DT_NULL_LINK) << "no longer part of the mesh";
}

TEST_F(NavigationWorld, ASceneWithoutAnAssetRemovesEveryAgentAndTheCrowd)
{
    LoadField();
    NavMeshAgent* a = NewAgent(1.5f, 1.5f);
    NavMeshAgent* b = NewAgent(4.5f, 1.5f);
    ASSERT_TRUE(a->InCrowd() && b->InCrowd());
    // Kept in a local because the context and the fixture both give up their pointer, and the
    // object still has to be destroyed at the end.
    NavMeshSettings* old = m_Settings;
    SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
    m_Settings = nullptr;
    LoadScene(nullptr);
    EXPECT_FALSE(a->InCrowd());
    EXPECT_FALSE(b->InCrowd());
    EXPECT_EQ(GetNavMeshManager().GetCrowdSystem(), nullptr);
    // Leaving the crowd is separate from leaving the manager. The agent keeps its place in the
    // array, which is where the manager finds it when a later mesh loads.
    EXPECT_EQ(a->GetManagerHandle(), 0) << "still registered";
    DestroySingleObject(old);
}

TEST_F(NavigationWorld, AgentParametersFollowTheComponent)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(5.5f, 5.5f, 7);
    // The component's scale runs the other way from the crowd's: its lowest number, 0, becomes the
    // crowd's highest priority, 99.
    agent->avoidancePriority = 0;
    dtCrowdAgentParams p;
    agent->FillAgentParams(p);
    EXPECT_EQ(p.priority, 99);
    // The agent was made with type 7, but the crowd has sets 0 to 4.
    EXPECT_EQ(p.obstacleAvoidanceType, 4) << "clamped to the crowd's sets";
    EXPECT_EQ(p.updateFlags, DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK | DT_CROWD_AUTO_BRAKING);
    agent->m_ObstacleAvoidanceType = -3;
    // Below the range the type is clamped to 0, and type 0 switches avoidance off altogether, so
    // the flag disappears as well.
    agent->FillAgentParams(p);
    EXPECT_EQ(p.obstacleAvoidanceType, 0);
    EXPECT_EQ(p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE, 0);
    agent->avoidancePriority = 140;
    // An out-of-range priority is brought back into range by the consistency check, here from 140
    // to 99.
    agent->CheckConsistency();
    EXPECT_EQ(agent->avoidancePriority, 99);

    // A scale change reaches the crowd radius at once.
    agent->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(2.0f, 1.0f, 3.0f));
    // The radius of 0.5 is multiplied by the largest factor of the scale, the 3 on z, which gives
    // 1.5. No frame runs in between, so the change cannot be waiting for the next update.
    EXPECT_FLOAT_EQ(agent->GetCrowdAgent()->params.radius, 0.5f * 3.0f);
    // The layer costs fill the agent's filter.
    const dtCrowd* crowd = GetNavMeshManager().GetCrowdSystem();
    EXPECT_FLOAT_EQ(crowd->getAgentFilter(agent->GetCrowdHandle())->getAreaCost(2), 2.0f);
}

// A new destination on the polygon where the corridor already ends just moves the target, while
// one on another polygon needs a new path search. The cells are one unit wide, so x = 12.5 and x =
// 12.7 share a polygon.
TEST_F(NavigationWorld, DestinationsOnTheSamePolygonAdjustAndOnAnotherRequest)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(1.5f, 1.5f);
    dtCrowd* crowd = GetNavMeshManager().GetCrowdSystem();
    ASSERT_TRUE(agent->SetDestination(Vector3f(12.5f, 0, 1.5f)));
    const dtPolyRef first = agent->GetDestinationPolyRef();
    // The first request has to be worked off before the next one, so that there is a finished
    // corridor to adjust.
    Frame(0.02f);
    ASSERT_EQ(crowd->getMoveRequestCount(), 0);
    ASSERT_TRUE(agent->SetDestination(Vector3f(12.7f, 0, 1.6f)));
    ASSERT_EQ(crowd->getMoveRequestCount(), 1);
    EXPECT_EQ(crowd->getMoveRequest(0)->state, DT_CROWDREQ_ADJUST) << "same polygon, fresh corridor";
    EXPECT_EQ(agent->GetDestinationPolyRef(), first);
    Frame(0.02f);
    // The adjustment has moved the corridor's target within the polygon that was already its last.
    EXPECT_FLOAT_EQ(agent->GetCrowdAgent()->corridor.getTarget()[0], 12.7f);
    ASSERT_TRUE(agent->SetDestination(Vector3f(15.5f, 0, 8.5f)));
    // No frame has run since the call, so the request is still waiting in its first state.
    EXPECT_EQ(crowd->getMoveRequest(0)->state, DT_CROWDREQ_REQUESTING) << "another polygon";
    EXPECT_NE(agent->GetDestinationPolyRef(), first);
    EXPECT_FALSE(agent->SetDestination(Vector3f(300, 0, 300))) << "no polygon near";
}

TEST_F(NavigationWorld, TheStoppingDistanceStopsTheAgentInTheCrowd)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(1.5f, 1.5f);
    // Set after the agent has joined the crowd, so the value must still take effect.
    agent->m_StoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3f(10.5f, 0, 1.5f)));
    const dtCrowd* crowd = GetNavMeshManager().GetCrowdSystem();
    // At most 200 frames, or 4 seconds at 0.02, so an agent that fails to stop ends the loop and
    // fails the assertion instead of hanging the test.
    for (int i = 0; i < 200 && !crowd->getAgent(agent->GetCrowdHandle())->stopped; ++i)
        Frame(0.02f);
    ASSERT_TRUE(crowd->getAgent(agent->GetCrowdHandle())->stopped);
    // The agent must stop just inside the stopping distance of 2. The lower bound rules out one
    // that runs on towards the target, so it covers a little over 7 of the 9 units.
    EXPECT_LT(agent->GetRemainingDistance(), 2.0f);
    EXPECT_GT(agent->GetRemainingDistance(), 1.5f);
    EXPECT_TRUE(agent->GetStateBits() & NavMeshAgent::kWithinStoppingDistance);
    // From about x = 8.5 the new target is some 10 units away, well beyond the stopping distance,
    // so the stop has to be lifted within a few frames.
    ASSERT_TRUE(agent->SetDestination(Vector3f(18.5f, 0, 1.5f)));
    for (int i = 0; i < 3; ++i)
        Frame(0.02f);
    EXPECT_FALSE(crowd->getAgent(agent->GetCrowdHandle())->stopped) << "a longer destination resumes it";
}

// The agent is sent sideways from rest and its heading is followed frame by frame: it may not turn
// faster than 90 degrees per second, nor turn back on the way.
TEST_F(NavigationWorld, TheHeadingTurnsAtMostTheAngularSpeed)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(5.5f, 5.5f, 0);
    agent->m_AngularSpeed = 90.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3f(5.5f, 0, 18.5f))); // +z: heading 0 from the start
    ASSERT_TRUE(agent->SetDestination(Vector3f(18.5f, 0, 5.5f))); // +x: a quarter turn
    float previous = 0.0f;                                        // the transform's own yaw
    for (int i = 0; i < 20; ++i)
    {
        Frame(0.05f);
        const float heading = agent->GetHeading();
        // The limit uses the time manager's own delta, which is what the agent is stepped with. At
        // 0.05 seconds it is 90 * pi / 180 * 0.05, about 0.079 radians. The small margin absorbs
        // rounding.
        EXPECT_LE(heading - previous, 90.0f * 3.14159265f / 180.0f * m_Time->GetDeltaTime() + 1e-5f);
        EXPECT_GE(heading, previous);
        previous = heading;
    }
    // Without this an agent that did not turn at all would pass the two checks in the loop.
    EXPECT_GT(previous, 0.5f);
    const Quaternionf q = agent->GetGameObject().GetTransformPtr()->GetRotation();
    // A rotation by h about the y axis has y = sin(h / 2) and x = 0, so this ties the transform to
    // the reported heading and shows that the agent does not tilt.
    EXPECT_NEAR(q.y, std::sin(previous * 0.5f), 1e-5f);
    EXPECT_EQ(q.x, 0.0f);
}

TEST_F(NavigationWorld, AFrameOfZeroDeltaTimeMovesNothing)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(1.5f, 1.5f);
    ASSERT_TRUE(agent->SetDestination(Vector3f(12.5f, 0, 1.5f)));
    // The agent is brought up to speed first, since one at rest would pass the test without
    // proving anything.
    for (int i = 0; i < 5; ++i)
        Frame(0.05f);
    const Vector3f before = agent->GetGameObject().GetTransformPtr()->GetPosition();
    ASSERT_GT(before.x, 1.6f);
    const float crowdX = agent->GetCrowdAgent()->npos[0];
    // With a time scale of 0 the frame still runs in full, but its delta is 0. Transform and crowd
    // position are compared for exact equality, because even a tiny drift would add up over a long
    // pause.
    m_Time->SetTimeScale(0.0f);
    Frame(0.05f);
    EXPECT_EQ(m_Time->GetDeltaTime(), 0.0f);
    EXPECT_EQ(agent->GetGameObject().GetTransformPtr()->GetPosition().x, before.x);
    EXPECT_EQ(agent->GetCrowdAgent()->npos[0], crowdX);
}

// The crowd has its own copy of the position, so moving the transform from outside must update it.
// Otherwise the next frame would pull the object back to where the crowd believes it is.
TEST_F(NavigationWorld, MovingAnIdleAgentsTransformRebasesItInTheCrowd)
{
    LoadField();
    NavMeshAgent* agent = NewAgent(1.5f, 1.5f);
    agent->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(6.5f, 0, 3.5f));
    // Checked without running a frame: the move reaches the crowd during SetPosition. The corridor
    // has to start at the new place as well, or later paths would begin at the old one.
    EXPECT_FLOAT_EQ(agent->GetCrowdAgent()->npos[0], 6.5f);
    EXPECT_FLOAT_EQ(agent->GetCrowdAgent()->corridor.getPos()[2], 3.5f);
}
} // namespace
