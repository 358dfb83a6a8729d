// The crowd: agents, requests and obstacles, the step's phases and its split into jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Runtime/NavMesh/CrowdFixtures.h"

namespace
{
// Thirty updates a second; the step counts below turn into seconds with it, so 300 steps are 10 s.
const float kDt = 1.0f / 30.0f;

class CrowdOnField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = OpenField(1, 1, 20.0f, 20);
        ASSERT_NE(mesh, nullptr);
        crowd = MakeCrowd(mesh.get());
    }
    // The crowd goes first, then the job queries, which are shared between crowds and not owned by
    // this one. The mesh outlives both, as it is released with the fixture's members.
    void TearDown() override
    {
        crowd.reset();
        dtCrowdResetJobQueries();
    }
    void Step(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            crowd->update(dt, nullptr);
    }
    NavMeshPtr mesh;
    CrowdPtr crowd;
};

TEST_F(CrowdOnField, AgentsLandOnTheMeshAndSlotsAreReused)
{
    dtCrowdHandle far = AddAt(*crowd, 100.0f, 100.0f);
    EXPECT_EQ(far, -1) << "too far from the mesh";
    const dtCrowdHandle a = AddAt(*crowd, 3.2f, 4.1f);
    EXPECT_EQ(a, 0) << "the failed add left its slot for the next";
    const float above[3] = {5.5f, 1.0f, 5.5f};
    dtCrowdHandle b = -1;
    const dtCrowdAgentParams params = AgentParams();
    // Calls addAgent directly to give a height of 1, which the AddAt calls here do not pass.
    ASSERT_TRUE(crowd->addAgent(b, above, &params));
    EXPECT_EQ(crowd->getAgent(b)->npos[1], 0.0f) << "placed on the nearest mesh point";
    EXPECT_EQ(crowd->getAgent(b)->remainingDistance, -1.0f);
    EXPECT_EQ(crowd->getAgent(b)->state, DT_CROWDAGENT_STATE_IDLE);

    std::vector<dtCrowdHandle> more;
    EXPECT_EQ(crowd->getAgentCapacity(), 4);
    // Two agents are in already, so the third of these is the fifth agent and outgrows 4 slots.
    // The four added next make nine and outgrow 8.
    for (int i = 0; i < 3; ++i)
        more.push_back(AddAt(*crowd, 1.5f + i, 1.5f));
    EXPECT_EQ(crowd->getAgentCapacity(), 8);
    for (int i = 0; i < 4; ++i)
        more.push_back(AddAt(*crowd, 1.5f + i, 3.5f));
    EXPECT_EQ(crowd->getAgentCapacity(), 16) << "capacity doubles 4, 8, 16";
    // The capacity is 16 already, so there is nothing to grow and the call reports false.
    EXPECT_FALSE(crowd->ReserveAgents(16));

    dtCrowdHandle first = more[0], second = more[1];
    // removeAgent sets the handle it is given to -1, so the slot numbers are noted first.
    const int firstSlot = first, secondSlot = second;
    crowd->removeAgent(first);
    crowd->removeAgent(second);
    EXPECT_EQ(first, -1);
    // Free slots are reused last in, first out: second was freed after first and is therefore
    // handed out before it.
    EXPECT_EQ(AddAt(*crowd, 2.5f, 2.5f), secondSlot) << "the most recently freed slot first";
    EXPECT_EQ(AddAt(*crowd, 2.5f, 2.5f), firstSlot);
}

TEST_F(CrowdOnField, ARepeatedDestinationKeepsOneRequestWithTheNewerTarget)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    ASSERT_TRUE(RequestTo(*crowd, h, 10.5f, 1.5f));
    ASSERT_TRUE(RequestTo(*crowd, h, 12.5f, 1.5f));
    ASSERT_EQ(crowd->getMoveRequestCount(), 1);
    EXPECT_FLOAT_EQ(crowd->getMoveRequest(0)->pos[0], 12.5f);
    // The agent counts as walking as soon as the request is accepted, before any update has
    // searched for a path.
    EXPECT_EQ(crowd->getAgent(h)->state, DT_CROWDAGENT_STATE_WALKING);
    // A field of this size is searched within one update, so the request is gone and the corridor
    // leads to the second target.
    Step(1);
    EXPECT_EQ(crowd->getMoveRequestCount(), 0);
    EXPECT_FALSE(crowd->getAgent(h)->requestPending);
    EXPECT_FLOAT_EQ(crowd->getAgent(h)->corridor.getTarget()[0], 12.5f);
    EXPECT_GT(crowd->getAgent(h)->corridor.getPathCount(), 5);
}

TEST_F(CrowdOnField, AResultThatDoesNotJoinTheCorridorFails)
{
    NavMeshPtr big = OpenField(1, 1, 60.0f, 60);
    // Replaces the fixture's crowd, because the search has to be too long for one update and the
    // 20 m field is too small for that.
    crowd.reset();
    crowd = MakeCrowd(big.get());
    const dtCrowdHandle h = AddAt(*crowd, 0.5f, 0.5f);
    ASSERT_TRUE(RequestTo(*crowd, h, 59.5f, 59.5f));
    Step(1);
    ASSERT_EQ(crowd->getMoveRequestCount(), 1);
    ASSERT_EQ(crowd->getMoveRequest(0)->state, DT_CROWDREQ_WAITING) << "a long search spans updates";
    // The corridor jumps elsewhere while the search runs.
    const float elsewhere[3] = {30.5f, 0, 30.5f};
    dtPolyRef ref = 0;
    float nearest[3];
    // Uses the crowd's own extents and the agent's own filter, so the reference is one the crowd
    // itself could have chosen.
    crowd->getNavMeshQuery()->findNearestPoly(elsewhere, crowd->getQueryExtents(), crowd->getAgentFilter(h), &ref,
                                              nearest);
    // Leaves a corridor of one polygon in the middle of the field. The running search began at the
    // polygon near 0.5, so its path no longer joins where the agent now is.
    crowd->getAgent(h)->corridor.reset(ref, nearest);
    // A time step of 0 lets the search go on without time passing for the agent. The bound of 50
    // ends the loop if the request never leaves the list.
    for (int i = 0; i < 50 && crowd->getMoveRequestCount() > 0; ++i)
        crowd->prepareUpdate(0.0f, nullptr);
    EXPECT_EQ(crowd->getMoveRequestCount(), 0);
    EXPECT_EQ(crowd->getAgent(h)->corridor.getPathCount(), 1) << "the result was dropped";
    EXPECT_EQ(crowd->getAgent(h)->corridor.getFirstPoly(), ref);
}

TEST_F(CrowdOnField, ManyPendingDestinationsStayWithinTheSearchBudget)
{
    NavMeshPtr big = OpenField(1, 1, 60.0f, 60);
    crowd.reset();
    crowd = MakeCrowd(big.get());
    std::vector<dtCrowdHandle> agents;
    // Twenty columns and ten rows, 2 m apart. Each destination has the agent's own x and lies 28 m
    // further along z, so agent 0 goes from (0.5, 0.5) to (0.5, 28.5).
    for (int i = 0; i < 200; ++i)
    {
        agents.push_back(AddAt(*crowd, 0.5f + (i % 20) * 2.0f, 0.5f + (i / 20) * 2.0f));
        ASSERT_GE(agents.back(), 0);
        ASSERT_TRUE(RequestTo(*crowd, agents.back(), 0.5f + (i % 20) * 2.0f, 28.5f + (i / 20) * 2.0f));
    }
    int updates = 0;
    while (crowd->getMoveRequestCount() > 0 && updates < 2000)
    {
        crowd->prepareUpdate(kDt, nullptr);
        // The limit of 100 iterations is for the whole queue in one update, not for each request,
        // so it must hold however many agents are waiting.
        EXPECT_LE(crowd->getPathQueue()->getLastUpdateIterations(), 100);
        ++updates;
    }
    EXPECT_EQ(crowd->getMoveRequestCount(), 0);
    EXPECT_GT(updates, 20) << "the budget spreads the searches";
}

TEST_F(CrowdOnField, OnlyTheLargestTopologyTimerAboveHalfASecondIsRepaired)
{
    std::vector<dtCrowdHandle> agents;
    for (int i = 0; i < 3; ++i)
    {
        agents.push_back(AddAt(*crowd, 0.5f, 0.5f + 2 * i));
        ASSERT_TRUE(RequestTo(*crowd, agents.back(), 18.5f, 0.5f + 2 * i));
    }
    // Time step 0 again: the paths arrive while the topology timers stand still.
    for (int i = 0; i < 20 && crowd->getMoveRequestCount() > 0; ++i)
        crowd->prepareUpdate(0.0f, nullptr);
    // 0.6 and 0.9 are above the half second and 0.4 is below it. One agent is served per update,
    // the one that has waited longest, so 0.9 falls to 0 and 0.6 has to wait for a later update.
    const float timers[3] = {0.6f, 0.9f, 0.4f};
    for (int i = 0; i < 3; ++i)
    {
        // A corridor under three polygons cannot be repaired, which would leave its timer
        // untouched for another reason.
        ASSERT_GE(crowd->getAgent(agents[i])->corridor.getPathCount(), 3);
        crowd->getAgent(agents[i])->topologyOptTime = timers[i];
    }
    crowd->prepareUpdate(0.0f, nullptr);
    EXPECT_FLOAT_EQ(crowd->getAgent(agents[0])->topologyOptTime, 0.6f);
    EXPECT_FLOAT_EQ(crowd->getAgent(agents[1])->topologyOptTime, 0.0f);
    EXPECT_FLOAT_EQ(crowd->getAgent(agents[2])->topologyOptTime, 0.4f);
}

TEST_F(CrowdOnField, AWalkableMaskChangeOnASimpleCorridorDoesNotMarkItStale)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    dtCrowdAgentParams p = AgentParams();
    p.walkableMask = 1;
    // The filter takes the new mask at once. The corridor is just the polygon under the agent, so
    // there is no route that the change could spoil.
    crowd->updateAgentParameters(h, &p);
    EXPECT_EQ(crowd->getAgentFilter(h)->getIncludeFlags(), 1u);
    EXPECT_FALSE(crowd->getAgent(h)->corridor.isPathStale());
    ASSERT_TRUE(RequestTo(*crowd, h, 15.5f, 1.5f));
    Step(1);
    // Mask 3 keeps the bit of mask 1 and adds another, yet the long corridor goes stale: the
    // change itself counts, not whether it forbids anything. A wider mask may also open a better
    // route.
    p.walkableMask = 3;
    crowd->updateAgentParameters(h, &p);
    EXPECT_TRUE(crowd->getAgent(h)->corridor.isPathStale());
}

TEST_F(CrowdOnField, ObstaclesReuseTheLowestFreeSlot)
{
    dtCrowdHandle o[6];
    for (dtCrowdHandle& h : o)
        ASSERT_TRUE(crowd->AddObstacle(h));
    EXPECT_EQ(o[4], 4);
    EXPECT_EQ(crowd->getObstacleCapacity(), 8);
    // A copy, because RemoveObstacle sets the handle it is given to -1. Slot 1 is then the lowest
    // free one, ahead of the unused slots 6 and 7.
    dtCrowdHandle second = o[1];
    crowd->RemoveObstacle(second);
    EXPECT_EQ(second, -1);
    dtCrowdHandle again = -1;
    ASSERT_TRUE(crowd->AddObstacle(again));
    EXPECT_EQ(again, 1);
    EXPECT_EQ(crowd->getObstacleCount(), 6);
}

TEST_F(CrowdOnField, AutoBrakingEndsExactlyAtTheTargetWithZeroVelocity)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    ASSERT_TRUE(RequestTo(*crowd, h, 11.3f, 1.5f));
    // Ten seconds for 9.8 m, several times what the walk needs, so the checks see the agent at
    // rest.
    Step(300);
    const dtCrowdAgent* ag = crowd->getAgent(h);
    // Compared exactly: the agent has to end on the target itself, since a stop merely close by
    // would leave a remaining path above 0.
    EXPECT_EQ(ag->npos[0], ag->corridor.getTarget()[0]);
    EXPECT_EQ(ag->npos[2], ag->corridor.getTarget()[2]);
    EXPECT_FLOAT_EQ(ag->npos[0], 11.3f);
    EXPECT_EQ(ag->vel[0], 0.0f);
    EXPECT_EQ(ag->vel[2], 0.0f);
    EXPECT_EQ(crowd->CalculateRemainingPath(h), 0.0f);
}

TEST_F(CrowdOnField, AStoppedAgentGetsNoDesiredSpeed)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    ASSERT_TRUE(RequestTo(*crowd, h, 15.5f, 1.5f));
    // Stopped while the request is still pending. The path may arrive during the next steps, but
    // it must not set the agent moving until resumeAgent.
    crowd->stopAgent(h);
    Step(10);
    EXPECT_EQ(crowd->getAgent(h)->desiredSpeed, 0.0f);
    EXPECT_FLOAT_EQ(crowd->getAgent(h)->npos[0], 1.5f);
    crowd->resumeAgent(h);
    Step(10);
    EXPECT_GT(crowd->getAgent(h)->npos[0], 1.6f);
}

TEST_F(CrowdOnField, AHigherPriorityAgentIgnoresTheLowerWhichGivesWay)
{
    const float d = 0.8f; // overlapping: listed with key 0 even without relative motion
    const dtCrowdHandle low = AddAt(*crowd, 2.5f, 5.0f, AgentParams(DT_CROWD_OBSTACLE_AVOIDANCE, 10));
    const dtCrowdHandle high = AddAt(*crowd, 2.5f, 5.0f - d, AgentParams(DT_CROWD_OBSTACLE_AVOIDANCE, 90));
    ASSERT_TRUE(RequestTo(*crowd, low, 18.0f, 5.0f));
    ASSERT_TRUE(RequestTo(*crowd, high, 18.0f, 5.0f - d));
    Step(1);
    const dtCrowdAgent* l = crowd->getAgent(low);
    const dtCrowdAgent* h = crowd->getAgent(high);
    EXPECT_EQ(h->nneis, 0) << "the lower-priority agent is not listed";
    ASSERT_EQ(l->nneis, 1);
    // A neighbour entry holds an index into the list of active agents, not a handle, so it has to
    // be looked up before it can be compared.
    EXPECT_EQ(crowd->getActiveAgents()[l->neis[0].idx], high);

    // Separation with factor 2: the desired velocity gains (1 - (d/R)^2) * 0.7 * 2 along +z.
    const float R = 2.5f * 0.5f;
    float dv[3] = {3.5f, 0.0f, (1.0f - (d / R) * (d / R)) * 0.7f * 2.0f};
    const float lenSqr = dv[0] * dv[0] + dv[2] * dv[2];
    // The sum is longer than the top speed of 3.5, so it is scaled by the ratio of the squares,
    // 12.25 / 12.933 or about 0.947. This is not a plain normalising: the result is about (3.315,
    // 0.783), a speed near 3.41 and not 3.5.
    const float scale = 3.5f * 3.5f / lenSqr;
    EXPECT_NEAR(l->dvel[0], dv[0] * scale, 1e-4f);
    EXPECT_NEAR(l->dvel[2], dv[2] * scale, 1e-4f);
    EXPECT_NEAR(h->dvel[2], 0.0f, 1e-6f);
}

TEST_F(CrowdOnField, CollisionPushesOnlyTheLowerPriorityAgent)
{
    // The centres start 0.6 apart and should be rr = 1 apart, the sum of both radii, so they
    // overlap by 0.4. Neither agent has a destination, so nothing but the collision moves them.
    const float d0 = 0.6f, rr = 1.0f;
    const dtCrowdHandle low = AddAt(*crowd, 5.5f, 5.0f, AgentParams(DT_CROWD_OBSTACLE_AVOIDANCE, 10));
    const dtCrowdHandle high = AddAt(*crowd, 5.5f, 5.0f - d0, AgentParams(DT_CROWD_OBSTACLE_AVOIDANCE, 90));
    Step(1);
    // Weight 1 and factor 0.7: the gap shrinks to 0.3 of itself in each of the four rounds.
    const float gap = (rr - d0) * 0.3f * 0.3f * 0.3f * 0.3f;
    EXPECT_NEAR(crowd->getAgent(low)->npos[2] - crowd->getAgent(high)->npos[2], rr - gap, 1e-4f);
    EXPECT_FLOAT_EQ(crowd->getAgent(high)->npos[2], 5.0f - d0);
}

TEST_F(CrowdOnField, AgentsOnOneSpotArePushedApartPerpendicularlyBySlotOrder)
{
    const dtCrowdHandle a = AddAt(*crowd, 5.5f, 5.5f);
    const dtCrowdHandle b = AddAt(*crowd, 5.5f, 5.5f);
    // Agents on one spot have no direction between them to be pushed along. The walk along +x
    // supplies one: they part along z, and the slot order decides which takes which side, so they
    // cannot choose the same one.
    ASSERT_TRUE(RequestTo(*crowd, a, 15.5f, 5.5f));
    ASSERT_TRUE(RequestTo(*crowd, b, 15.5f, 5.5f));
    Step(1);
    const dtCrowdAgent* A = crowd->getAgent(a);
    const dtCrowdAgent* B = crowd->getAgent(b);
    EXPECT_LT(A->npos[2], 5.5f) << "the lower slot goes to the right of +x";
    EXPECT_GT(B->npos[2], 5.5f);
    // Twice 5.5: both moved by the same amount in opposite directions.
    EXPECT_NEAR(A->npos[2] + B->npos[2], 11.0f, 1e-4f) << "symmetric";
    EXPECT_FLOAT_EQ(A->npos[0], 5.5f) << "perpendicular to the desired velocity";
}

TEST_F(CrowdOnField, AnAgentWithoutAvoidanceIsListedButNeverPushed)
{
    // Flags of 0 switch avoidance off for this agent alone: it collects no neighbours and stays
    // put, while the other still lists it. At 0.5 apart they overlap, so the second one makes all
    // the room.
    const dtCrowdHandle a = AddAt(*crowd, 5.5f, 5.5f, AgentParams(0));
    const dtCrowdHandle b = AddAt(*crowd, 5.5f, 6.0f, AgentParams());
    Step(1);
    EXPECT_EQ(crowd->getAgent(a)->nneis, 0);
    EXPECT_FLOAT_EQ(crowd->getAgent(a)->npos[2], 5.5f);
    EXPECT_EQ(crowd->getAgent(b)->nneis, 1);
    EXPECT_GT(crowd->getAgent(b)->npos[2], 6.0f);
}

TEST_F(CrowdOnField, UpdatingThePositionOfAnIdleAgentRebasesItsCorridor)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    const float to[3] = {4.5f, 0, 1.5f};
    // An idle agent has no route to keep, so the corridor starts afresh as the single polygon at
    // the new place and the remaining distance goes back to -1, as after adding.
    crowd->updateAgentPosition(h, to);
    EXPECT_FLOAT_EQ(crowd->getAgent(h)->corridor.getPos()[0], 4.5f);
    EXPECT_EQ(crowd->getAgent(h)->corridor.getPathCount(), 1);
    EXPECT_EQ(crowd->getAgent(h)->remainingDistance, -1.0f);
    crowd->resetAgentPath(h);
    EXPECT_EQ(crowd->getAgent(h)->state, DT_CROWDAGENT_STATE_IDLE);
}

TEST_F(CrowdOnField, RemappingKeepsOneCornerOnTheNewStart)
{
    const dtCrowdHandle h = AddAt(*crowd, 1.5f, 1.5f);
    ASSERT_TRUE(RequestTo(*crowd, h, 15.5f, 1.5f));
    // The remap is tested on an agent that already has corners, and those exist once the path has
    // arrived.
    Step(2);
    ASSERT_GT(crowd->getAgent(h)->ncorners, 0);
    ASSERT_TRUE(crowd->remapAgentPathStart(h));
    const dtCrowdAgent* ag = crowd->getAgent(h);
    EXPECT_EQ(ag->ncorners, 1);
    EXPECT_EQ(ag->cornerFlags[0], DT_STRAIGHTPATH_END);
    // The single corner is no route to the destination, so the corridor must not pass for a
    // complete and current path.
    EXPECT_TRUE(ag->corridor.isPathStale());
    EXPECT_TRUE(ag->corridor.isPathPartial());
}

// Two fields joined by one off-mesh link along x.
class CrowdWithLink : public ::testing::Test
{
protected:
    // Fields of 6 by 6 cells at x 0 to 6 and x 12 to 18, with a one-way link from 5.5 to 12.5.
    // Nothing else joins them, so an agent bound for the second field has to cross the link.
    void SetUp() override
    {
        dtNavMeshParams params = GridParams(40.0f, 1, 256);
        navmesh::TileInput tile;
        navmesh::AddGrid(tile, 0, 0, 0, 1, 6, 6);
        navmesh::AddGrid(tile, 12, 0, 0, 1, 6, 6);
        navmesh::TileOffMesh link;
        dtVset(link.start, 5.5f, 0, 3.0f);
        dtVset(link.end, 12.5f, 0, 3.0f);
        link.bidirectional = false;
        tile.offMesh.push_back(link);
        mesh = LoadSet(navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{tile}));
        ASSERT_NE(mesh, nullptr);
        crowd = MakeCrowd(mesh.get());
    }
    void TearDown() override
    {
        crowd.reset();
        dtCrowdResetJobQueries();
    }
    NavMeshPtr mesh;
    CrowdPtr crowd;
};

TEST_F(CrowdWithLink, TheFirstInListOrderTakesAFreeLinkAndTheSecondWaits)
{
    // Both agents stand 0.7 before the link's start and 0.4 to either side of it. At equal
    // distance, their order in the list decides who goes first.
    const dtCrowdHandle a = AddAt(*crowd, 4.8f, 2.6f, AgentParams(DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK));
    const dtCrowdHandle b = AddAt(*crowd, 4.8f, 3.4f, AgentParams(DT_CROWD_AUTO_TRAVERSE_OFFMESH_LINK));
    ASSERT_TRUE(RequestTo(*crowd, a, 16.5f, 3.0f));
    ASSERT_TRUE(RequestTo(*crowd, b, 16.5f, 3.0f));
    crowd->update(kDt, nullptr); // paths arrive, corners found
    crowd->update(kDt, nullptr); // both reach the link's start
    EXPECT_EQ(crowd->getAgent(a)->state, DT_CROWDAGENT_STATE_OFFMESH);
    EXPECT_EQ(crowd->getAgent(b)->state, DT_CROWDAGENT_STATE_WAITING_OFFMESH);
    // The link is marked as taken under its polygon reference; this is what keeps the second agent
    // waiting.
    EXPECT_TRUE(crowd->IsRefOccupied(crowd->getAgentAnimation(a)->polyRef));

    // Stopped on the link: it does not advance.
    crowd->stopAgent(a);
    const float t = crowd->getAgentAnimation(a)->t;
    crowd->update(kDt, nullptr);
    EXPECT_EQ(crowd->getAgentAnimation(a)->t, t);
    // While an agent is on a link no finite remaining length is reported, so a caller cannot take
    // it for nearly arrived.
    EXPECT_EQ(crowd->CalculateRemainingPath(a), std::numeric_limits<float>::infinity());
    // Needed for the rest of the test: an agent halted on the link would hold it, and the other
    // would go on waiting.
    crowd->resumeAgent(a);

    bool bEntered = false;
    // At most 200 updates, about 6.7 s. Until it enters, the second agent must be seen waiting
    // after each one, so it can neither slip onto an occupied link nor give up.
    for (int i = 0; i < 200 && !bEntered; ++i)
    {
        crowd->update(kDt, nullptr);
        bEntered = crowd->getAgent(b)->state == DT_CROWDAGENT_STATE_OFFMESH;
        if (!bEntered)
        {
            EXPECT_EQ(crowd->getAgent(b)->state, DT_CROWDAGENT_STATE_WAITING_OFFMESH);
        }
    }
    EXPECT_TRUE(bEntered) << "the second enters once the first completed the link";
    // By the update in which the second agent enters, the first must be walking again, so the two
    // are not on the link together.
    EXPECT_EQ(crowd->getAgent(a)->state, DT_CROWDAGENT_STATE_WALKING);
    EXPECT_GT(crowd->getAgent(a)->npos[0], 12.0f);
}

TEST(CrowdJobs, SplitRule)
{
    JobScheduler one(1, 2), three(3, 2);
    struct Case
    {
        int agents;
        const JobScheduler* scheduler;
        int jobs;
    };
    // The counts fit one job per 50 agents, with at most four jobs per thread when the calling
    // thread is included. So 99 agents make 1 job and 200 make 4; 1000 would make 20, but three
    // workers limit that to 4 * 4 = 16 and one worker to 8. Without a scheduler there is one job.
    const Case cases[] = {{49, &three, 1}, {99, &three, 1},    {100, &one, 2},  {1000, &three, 16},
                          {1000, &one, 8}, {1000, nullptr, 1}, {200, &three, 4}};
    for (const Case& c : cases)
    {
        UpdateCrowdInfo all{nullptr, nullptr, 0, c.agents};
        EXPECT_EQ(CalculateNumberOfJobs(all, c.scheduler), c.jobs) << c.agents;
    }
    // 103 agents do not divide evenly by 2. The slices have to meet without a gap or an overlap: 0
    // to 50, then 51 to 102.
    UpdateCrowdInfo all{nullptr, nullptr, 0, 103};
    UpdateCrowdInfo slices[16];
    PrepareJobData(all, 2, slices);
    EXPECT_EQ(slices[0].count, 51);
    EXPECT_EQ(slices[1].start, 51);
    EXPECT_EQ(slices[1].count, 52) << "later slices at most one larger";
}

// Agents on a wide field in rows, each with a destination across.
void Populate(dtCrowd& crowd, int n, float spacing)
{
    // The root is cut to a whole number and raised by one, so the rows never fall short of a
    // square: 49 agents stand 8 to a row, 100 stand 11 and 1000 stand 32.
    const int perRow = static_cast<int>(std::sqrt(static_cast<float>(n))) + 1;
    for (int i = 0; i < n; ++i)
    {
        const float x = 1.0f + (i % perRow) * spacing, z = 1.0f + (i / perRow) * spacing;
        const dtCrowdHandle h = AddAt(crowd, x, z);
        // A fatal gtest assertion leaves just this function, not the calling test, and needs a
        // function that returns void.
        ASSERT_GE(h, 0);
        RequestTo(crowd, h, 127.0f - z * 0.5f, x);
    }
}

TEST(CrowdJobs, CrowdStepsSplitAndAreBitIdenticalAcrossWorkerCounts)
{
    NavMeshPtr mesh = OpenField(4, 4, 32.0f, 8);
    ASSERT_NE(mesh, nullptr);
    // The first number is the count of worker threads. Declared before the crowds that use them,
    // so the schedulers are destroyed after them.
    JobScheduler none(0, 4), one(1, 4), three(3, 4);

    CrowdPtr small = MakeCrowd(mesh.get(), &three);
    Populate(*small, 49, 2.0f);
    small->update(kDt, nullptr);
    EXPECT_EQ(small->getLastJobCount(), 1);
    small.reset();

    CrowdPtr hundred = MakeCrowd(mesh.get(), &one);
    // The smallest crowd that is split: 100 agents give two slices of 50, while the 49 above stay
    // in one job even with three workers.
    Populate(*hundred, 100, 2.0f);
    hundred->update(kDt, nullptr);
    ASSERT_EQ(hundred->getLastJobCount(), 2);
    EXPECT_EQ(hundred->getLastSlices()[0].count, 50);
    EXPECT_EQ(hundred->getLastSlices()[1].count, 50);
    hundred.reset();

    CrowdPtr serial = MakeCrowd(mesh.get(), &none);
    Populate(*serial, 1000, 1.5f);
    // Filled by the same calls in the same order as the serial crowd, so agent i is the same agent
    // in both and can be compared by index.
    CrowdPtr parallel = MakeCrowd(mesh.get(), &three);
    Populate(*parallel, 1000, 1.5f);
    for (int i = 0; i < 100; ++i)
    {
        serial->update(kDt, nullptr);
        parallel->update(kDt, nullptr);
    }
    EXPECT_EQ(serial->getLastJobCount(), 1);
    EXPECT_EQ(parallel->getLastJobCount(), 16);
    int differing = 0;
    // Compares bytes, not values within a tolerance. A result that depended on which job ran first
    // would, over 100 steps, show up as agents that differ.
    for (int i = 0; i < 1000; ++i)
        if (AgentBytes(*serial->getAgent(i)) != AgentBytes(*parallel->getAgent(i)))
            ++differing;
    EXPECT_EQ(differing, 0);
    float moved = 0.0f;
    for (int i = 0; i < 1000; ++i)
        moved += serial->getAgent(i)->npos[0];
    EXPECT_GT(moved, 1000.0f * 5.0f) << "the crowd really walked";
    serial.reset();
    parallel.reset();
    dtCrowdResetJobQueries();
}

// Eight agents on a one-tile field walking across it, crossing in the middle.
void PopulateCrossing(dtCrowd& crowd)
{
    // Even agents start at x 3 and odd ones at x 29, in rows 3 m apart from z 4 to 25. Each one's
    // target is on the other side at 31 - z, so agent 0 walks from (3, 4) to (29, 27), across the
    // paths of the others.
    for (int i = 0; i < 8; ++i)
    {
        const float z = 4.0f + 3.0f * static_cast<float>(i);
        const bool right = i % 2 == 0;
        const dtCrowdHandle h = AddAt(crowd, right ? 3.0f : 29.0f, z);
        ASSERT_GE(h, 0);
        ASSERT_TRUE(RequestTo(crowd, h, right ? 29.0f : 3.0f, 31.0f - z));
    }
}

std::vector<std::vector<unsigned char>> CrowdBytes(const dtCrowd& crowd)
{
    std::vector<std::vector<unsigned char>> bytes;
    // Goes by the slots 0 to 7, so it needs a crowd filled by PopulateCrossing.
    for (int i = 0; i < 8; ++i)
        bytes.push_back(AgentBytes(*crowd.getAgent(i)));
    return bytes;
}

// Ground heights 5 m above the mesh.
class RaisedHeights : public dtHeightQuery
{
public:
    // Ignores the polygon and the position. If these heights reached the observed crowd, its
    // agents' bytes would no longer match.
    dtStatus getHeight(const dtMeshTile*, const dtPoly*, const float*, float* height) const override
    {
        *height = 5.0f;
        return DT_SUCCESS;
    }
};

// Other crowds do not change what this crowd's steps compute: one on another mesh made after
// it, stepped, then freed while this one lives, and one on the same mesh with its own heights.
TEST(CrowdJobs, OtherCrowdsLeaveTheStepsUnchanged)
{
    NavMeshPtr referenceMesh = OpenField(1, 1, 32.0f, 8);
    CrowdPtr reference = MakeCrowd(referenceMesh.get());
    PopulateCrossing(*reference);
    // Indexed by step, then agent, then byte, so a deviation is caught in the step where it first
    // appears.
    std::vector<std::vector<std::vector<unsigned char>>> expected;
    for (int i = 0; i < 60; ++i)
    {
        reference->update(kDt, nullptr);
        expected.push_back(CrowdBytes(*reference));
    }
    reference.reset();

    // A second mesh built with the same arguments as the reference one, so that the other crowds
    // are the sole difference between the two runs.
    NavMeshPtr mesh = OpenField(1, 1, 32.0f, 8);
    NavMeshPtr otherMesh = OpenField(4, 4, 32.0f, 8);
    CrowdPtr crowd = MakeCrowd(mesh.get());
    PopulateCrossing(*crowd);
    CrowdPtr other = MakeCrowd(otherMesh.get());
    AddAt(*other, 60.0f, 60.0f);
    RaisedHeights raised;
    // The other crowd exists from the start, is updated once at step 20 and is freed before step
    // 40. From step 50 a new one shares the mesh and has its own heights set, but is not updated:
    // its mere presence must not matter.
    for (int i = 0; i < 60; ++i)
    {
        if (i == 20)
            other->update(kDt, nullptr);
        if (i == 40)
            other.reset();
        if (i == 50)
        {
            other = MakeCrowd(mesh.get());
            other->setHeightMeshQuery(&raised);
        }
        crowd->update(kDt, nullptr);
        // Comparing inside ASSERT_TRUE reports the step number on a mismatch instead of printing
        // the byte lists.
        ASSERT_TRUE(CrowdBytes(*crowd) == expected[i]) << "step " << i;
    }
    EXPECT_GT(crowd->getAgent(0)->npos[0], 6.0f) << "the crowd really walked";
    other.reset();
    crowd.reset();
    dtCrowdResetJobQueries();
}

TEST(CrowdJobs, StepsAllocateNothingAfterWarmUp)
{
    NavMeshPtr mesh = OpenField(2, 2, 32.0f, 8);
    CrowdPtr crowd = MakeCrowd(mesh.get());
    Populate(*crowd, 100, 2.0f);
    // Buffers that grow on demand reach their size in these steps, so the count is taken after
    // them.
    for (int i = 0; i < 10; ++i)
        crowd->update(kDt, nullptr);
    BaseAllocator* nav = GetMemoryManager().GetAllocator(kMemNavigation);
    const uint32_t before = nav->GetNumberOfAllocations();
    for (int i = 0; i < 100; ++i)
        crowd->update(kDt, nullptr);
    // Looks at the allocator behind kMemNavigation alone; what other allocators do during the
    // steps is not measured.
    EXPECT_EQ(nav->GetNumberOfAllocations(), before);
    crowd.reset();
    dtCrowdResetJobQueries();
}
} // namespace
