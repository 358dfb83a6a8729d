// Path corridors, the path queue, wall boundaries, the proximity grid and velocity sampling.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/DetourCrowd/DetourLocalBoundary.h"
#include "Runtime/NavMesh/DetourCrowd/DetourObstacleAvoidance.h"
#include "Runtime/NavMesh/DetourCrowd/DetourPathCorridor.h"
#include "Runtime/NavMesh/DetourCrowd/DetourPathQueue.h"
#include "Runtime/NavMesh/DetourCrowd/DetourProximityGrid.h"
#include "tests/Runtime/NavMesh/CrowdFixtures.h"

namespace
{
using Refs = std::vector<dtPolyRef>;

// Picks the splice helper that a table row goes through, so one loop can check all three against
// the same kind of input.
enum class Merge
{
    StartMoved,
    EndMoved,
    StartShortcut
};

struct MergeCase
{
    const char* name;
    Merge merge;
    Refs path;
    // The capacity told to the helper, not the real size of the buffer. Two rows set it to 4 so
    // that the spliced path has to be cut.
    int maxPath;
    // The visited polygons for the two moved cases, the replacement stretch for the shortcut. It
    // must share a polygon with the path, or the path stays as it is.
    Refs other;
    Refs expected;
};

TEST(CrowdCorridorMerge, HelpersSpliceAsDescribed)
{
    // Where the cut falls depends on the helper. StartMoved on {1, 2, 3, 4} with {1, 5, 6} would
    // give {6, 5, 1, 2, 3, 4}; at capacity 4 the old tail goes and the new start stays. EndMoved
    // on {1, 2, 3} with {3, 9, 10} loses 10, the newest end. In the row with {2, 5, 2}, polygon 2
    // matches at visited index 0 and 2; taking index 2 would give {2, 3} instead of {2, 5, 2, 3}.
    const MergeCase cases[] = {
        // Walked from 1 through 7 to 8: the visited polygons replace the start, newest first.
        {"start moved", Merge::StartMoved, {1, 2, 3, 4}, 8, {2, 7, 8}, {8, 7, 2, 3, 4}},
        {"start moved, lowest visited index wins", Merge::StartMoved, {1, 2, 3}, 8, {2, 5, 2}, {2, 5, 2, 3}},
        {"start moved, no match", Merge::StartMoved, {1, 2, 3}, 8, {7, 8}, {1, 2, 3}},
        {"start moved, cut at capacity", Merge::StartMoved, {1, 2, 3, 4}, 4, {1, 5, 6}, {6, 5, 1, 2}},
        {"end moved", Merge::EndMoved, {1, 2, 3}, 8, {3, 9, 10}, {1, 2, 3, 9, 10}},
        {"end moved, first match from the start", Merge::EndMoved, {1, 2, 3}, 8, {3, 2, 11}, {1, 2, 11}},
        {"end moved, no match", Merge::EndMoved, {1, 2, 3}, 8, {7}, {1, 2, 3}},
        {"end moved, cut at capacity", Merge::EndMoved, {1, 2, 3}, 4, {3, 9, 10}, {1, 2, 3, 9}},
        {"shortcut", Merge::StartShortcut, {1, 2, 3, 4, 5}, 8, {1, 9, 4}, {1, 9, 4, 5}},
        {"shortcut at index 0 does nothing", Merge::StartShortcut, {1, 2, 3}, 8, {3, 9}, {1, 2, 3}},
        {"shortcut, no match", Merge::StartShortcut, {1, 2, 3}, 8, {8, 9}, {1, 2, 3}},
    };
    for (const MergeCase& c : cases)
    {
        Refs path = c.path;
        // A splice can make the path longer than it was, so the buffer gets room for 16, twice the
        // largest maxPath in the table. The helper learns the real length from n.
        path.resize(16);
        const int n = static_cast<int>(c.path.size());
        const int no = static_cast<int>(c.other.size());
        int result = 0;
        switch (c.merge)
        {
            case Merge::StartMoved:
                result = dtMergeCorridorStartMoved(path.data(), n, c.maxPath, c.other.data(), no);
                break;
            case Merge::EndMoved:
                result = dtMergeCorridorEndMoved(path.data(), n, c.maxPath, c.other.data(), no);
                break;
            case Merge::StartShortcut:
                result = dtMergeCorridorStartShortcut(path.data(), n, c.maxPath, c.other.data(), no);
                break;
        }
        // Cutting to the returned count lets one comparison check both the count and the order. A
        // helper that finds no match must therefore return the old length, not 0.
        path.resize(result);
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

class CorridorOnField : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use the mesh and the
    // query without checking them again.
    void SetUp() override
    {
        mesh = OpenField(1, 1, 10.0f, 10);
        ASSERT_NE(mesh, nullptr);
        query.reset(dtAllocNavMeshQuery(mesh.get(), 2048));
    }
    // Declared before the query because members are destroyed in reverse order: the query made on
    // this mesh goes first.
    NavMeshPtr mesh;
    NavQueryPtr query;
    dtQueryFilter filter;
};

TEST_F(CorridorOnField, CornersTrimThoseWithinOneCentimetreAndFollowTheTarget)
{
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const float target[3] = {8.5f, 0.0f, 0.5f};
    const dtPolyRef a = NearestRef(*query, start[0], 0, start[2]);
    const dtPolyRef b = NearestRef(*query, target[0], 0, target[2]);
    // setCorridor below takes a target and polygons but no position. The position comes from this
    // reset, so the reset has to run first.
    corridor.reset(a, start);
    std::vector<dtPolyRef> path;
    ASSERT_TRUE(dtStatusSucceed(FindPath(*query, a, b, start, target, filter, path)));
    corridor.setCorridor(target, query.get(), path.data(), static_cast<int>(path.size()), false);

    float verts[12];
    unsigned char flags[4];
    dtPolyRef polys[4];
    // Starts at a count no call should return, so the check below can pass only if findCorners
    // wrote n.
    int n = -1;
    EXPECT_TRUE(dtStatusSucceed(corridor.findCorners(verts, flags, polys, &n, 4, query.get())));
    ASSERT_EQ(n, 1) << "a straight corridor's only corner is its end";
    // Compared for equality, so a corner that carried any further flag would fail as well.
    EXPECT_EQ(flags[0], DT_STRAIGHTPATH_END);
    EXPECT_FLOAT_EQ(verts[0], 8.5f);

    // A corridor whose only corner coincides with the position: no corners, success.
    dtPathCorridor still;
    ASSERT_TRUE(still.init(mesh.get(), 256));
    // With no setCorridor after it, the reset leaves the target on the position, which makes the
    // end corner fall on the agent itself.
    still.reset(a, start);
    EXPECT_TRUE(dtStatusSucceed(still.findCorners(verts, flags, polys, &n, 4, query.get())));
    EXPECT_EQ(n, 0);
    // Within 0.01 the end corner is trimmed as reached; just beyond it is kept.
    const float nearTarget[3] = {start[0] + 0.009f, 0.0f, start[2]};
    // Position and target share polygon a, so a path of one polygon is enough. The position stays
    // at x 0.5 from the reset; the targets at 0.509 and then 0.511 lie on either side of the 0.01
    // limit.
    still.setCorridor(nearTarget, query.get(), &a, 1, false);
    still.findCorners(verts, flags, polys, &n, 4, query.get());
    EXPECT_EQ(n, 0);
    const float farTarget[3] = {start[0] + 0.011f, 0.0f, start[2]};
    still.setCorridor(farTarget, query.get(), &a, 1, false);
    still.findCorners(verts, flags, polys, &n, 4, query.get());
    EXPECT_EQ(n, 1);
}

TEST_F(CorridorOnField, MovesFollowTheSurfaceAndSkipTheQueryForTheSameSpot)
{
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const dtPolyRef a = NearestRef(*query, 0.5f, 0, 0.5f);
    corridor.reset(a, start);
    const float next[3] = {2.5f, 0.0f, 0.5f};
    // The move crosses polygon borders, so the front of the corridor has to change with the
    // position: the first polygon must be the one under x 2.5.
    corridor.movePosition(next, query.get(), &filter);
    EXPECT_FLOAT_EQ(corridor.getPos()[0], 2.5f);
    EXPECT_EQ(corridor.getFirstPoly(), NearestRef(*query, 2.5f, 0, 0.5f));
    EXPECT_TRUE(corridor.isPathValid());

    // The same x and z: nothing happens, not even the height.
    const float above[3] = {2.5f, 5.0f, 0.5f};
    corridor.movePosition(above, query.get(), &filter);
    EXPECT_FLOAT_EQ(corridor.getPos()[1], 0.0f);

    // Leaving the mesh clamps at its border.
    const float outside[3] = {-3.0f, 0.0f, 0.5f};
    corridor.movePosition(outside, query.get(), &filter);
    // The expected value is 0, where EXPECT_FLOAT_EQ leaves practically no room for rounding, so
    // an absolute tolerance is used.
    EXPECT_NEAR(corridor.getPos()[0], 0.0f, 1e-5f);

    // Topology repair needs three polygons.
    EXPECT_FALSE(corridor.optimizePathTopology(query.get(), &filter));
    corridor.SetPathStale(true);
    EXPECT_TRUE(corridor.isPathStale());
    corridor.SetPathStale(false);
    EXPECT_FALSE(corridor.isPathStale());
}

// A refused move has to leave the corridor uncut. Polygon b is the last of the two, so nothing
// would remain after it to stand on, and 12345 is not in the path at all. The count of 2 is
// checked after each refusal.
TEST_F(CorridorOnField, OffMeshMoveRefusesALinkAtTheEnd)
{
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    const float start[3] = {0.5f, 0.0f, 0.5f};
    const dtPolyRef a = NearestRef(*query, 0.5f, 0, 0.5f);
    const dtPolyRef b = NearestRef(*query, 1.5f, 0, 0.5f);
    corridor.reset(a, start);
    const dtPolyRef path[2] = {a, b};
    corridor.setCorridor(start, query.get(), path, 2, false);
    float s[3], e[3];
    EXPECT_FALSE(corridor.moveOverOffmeshConnection(b, s, e, query.get()));
    EXPECT_EQ(corridor.getPathCount(), 2);
    EXPECT_FALSE(corridor.moveOverOffmeshConnection(12345, s, e, query.get()));
    EXPECT_EQ(corridor.getPathCount(), 2);
}

// Two strips of four cells lie at x 0 to 4 and x 8 to 12. The link from 3.5 to 8.5 is the sole way
// across the gap, so a path from 0.5 to 11.5 has to use it.
TEST(CrowdOffMeshCorners, TheCornerListEndsAtAnOffMeshStart)
{
    dtNavMeshParams params = GridParams(20.0f, 1, 64);
    navmesh::TileInput tile;
    navmesh::AddGrid(tile, 0, 0, 0, 1, 4, 1);
    navmesh::AddGrid(tile, 8, 0, 0, 1, 4, 1);
    navmesh::TileOffMesh link;
    dtVset(link.start, 3.5f, 0, 0.5f);
    dtVset(link.end, 8.5f, 0, 0.5f);
    tile.offMesh.push_back(link);
    NavMeshPtr mesh = LoadSet(navmesh::BuildTileSet(params, std::vector<navmesh::TileInput>{tile}));
    ASSERT_NE(mesh, nullptr);
    NavQueryPtr query(dtAllocNavMeshQuery(mesh.get(), 512));
    dtQueryFilter filter;
    const float start[3] = {0.5f, 0, 0.5f}, target[3] = {11.5f, 0, 0.5f};
    std::vector<dtPolyRef> path;
    ASSERT_TRUE(dtStatusSucceed(FindPath(*query, NearestRef(*query, 0.5f, 0, 0.5f), NearestRef(*query, 11.5f, 0, 0.5f),
                                         start, target, filter, path)));
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 256));
    corridor.reset(path[0], start);
    corridor.setCorridor(target, query.get(), path.data(), static_cast<int>(path.size()), false);
    float verts[12];
    unsigned char flags[4];
    dtPolyRef polys[4];
    int n = 0;
    // Without the stop at the link the list would go on to the far side, and an agent steering for
    // those corners would head straight into the gap.
    corridor.findCorners(verts, flags, polys, &n, 4, query.get());
    ASSERT_EQ(n, 1) << "cut after the link's start corner although 4 were asked";
    // Tests a single bit, since a corner may carry several flags at once.
    EXPECT_TRUE(flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION);

    float s[3], e[3];
    // For a corner where a link starts, polys holds the link's own reference, which is what this
    // call looks for in the corridor. It drops the path up to and including the link, so the
    // corridor then begins at the landing polygon.
    ASSERT_TRUE(corridor.moveOverOffmeshConnection(polys[0], s, e, query.get()));
    EXPECT_NEAR(e[0], 8.5f, 1e-4f);
    EXPECT_FLOAT_EQ(corridor.getPos()[0], e[0]);
    EXPECT_EQ(corridor.getFirstPoly(), NearestRef(*query, 8.5f, 0, 0.5f));
}

TEST_F(CorridorOnField, QueueHoldsEightAndFreesUncollectedResultsInTheThirdUpdate)
{
    dtPathQueue queue;
    ASSERT_TRUE(queue.init(256, 4096, mesh.get()));
    const float p[3] = {0.5f, 0, 0.5f}, q[3] = {9.5f, 0, 9.5f};
    const dtPolyRef a = NearestRef(*query, 0.5f, 0, 0.5f), b = NearestRef(*query, 9.5f, 0, 9.5f);
    std::vector<dtPathQueueRef> handles;
    // No update runs between the requests, so all eight stay pending and fill the queue.
    for (int i = 0; i < 8; ++i)
        handles.push_back(queue.request(a, b, p, q, &filter));
    for (size_t i = 0; i < handles.size(); ++i)
    {
        EXPECT_NE(handles[i], DT_PATHQ_INVALID);
        // Compares each handle with the earlier ones, 28 pairs for eight handles. Two equal
        // handles would let one caller collect the other's path.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(handles[i], handles[j]);
    }
    EXPECT_EQ(queue.request(a, b, p, q, &filter), DT_PATHQ_INVALID) << "a 9th request while 8 are pending";

    queue.update(1 << 20); // all eight finish
    for (dtPathQueueRef h : handles)
        ASSERT_TRUE(dtStatusSucceed(queue.getRequestStatus(h)));
    dtPolyRef path[256];
    int n = 0;
    unsigned int stamp = 0;
    // Collecting the result is what frees the slot; the status calls above did not. The buffer of
    // 256 matches the path limit given to init.
    EXPECT_TRUE(dtStatusSucceed(queue.getPathResult(handles[0], path, &n, &stamp, 256)));
    EXPECT_GT(n, 1);
    // The stamp ties the path to a state of the mesh. Nothing has changed the mesh since the
    // search, so it equals the current counter.
    EXPECT_EQ(stamp, mesh->getModificationCounter());
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(handles[0]))) << "collected: the slot is free";

    // handles[1] was asked for its status but not collected, so it ages. The update that finished
    // it is not counted: the next two keep it and the one after them frees it.
    queue.update(100);
    queue.update(100);
    EXPECT_TRUE(dtStatusSucceed(queue.getRequestStatus(handles[1]))) << "kept for two further updates";
    queue.update(100);
    EXPECT_TRUE(dtStatusFailed(queue.getRequestStatus(handles[1]))) << "freed in the third";
    EXPECT_TRUE(dtStatusFailed(queue.getPathResult(handles[1], path, &n, &stamp, 256)));
}

TEST_F(CorridorOnField, QueueSpendsAtMostItsBudgetAndMarksRunningSearchesStale)
{
    NavMeshPtr big = OpenField(1, 1, 60.0f, 60);
    ASSERT_NE(big, nullptr);
    NavQueryPtr bigQuery(dtAllocNavMeshQuery(big.get(), 64));
    dtPathQueue queue;
    ASSERT_TRUE(queue.init(256, 4096, big.get()));
    const float p[3] = {0.5f, 0, 0.5f}, q[3] = {59.5f, 0, 59.5f};
    const dtPathQueueRef h =
        queue.request(NearestRef(*bigQuery, 0.5f, 0, 0.5f), NearestRef(*bigQuery, 59.5f, 0, 59.5f), p, q, &filter);
    const dtPathQueueRef done =
        queue.request(NearestRef(*bigQuery, 0.5f, 0, 0.5f), NearestRef(*bigQuery, 0.5f, 0, 0.5f), p, p, &filter);
    // Ten iterations are far too few for a search from corner to corner over this field, so the
    // first request must still be running afterwards.
    queue.update(10);
    EXPECT_LE(queue.getLastUpdateIterations(), 10);
    EXPECT_TRUE(dtStatusInProgress(queue.getRequestStatus(h)));
    queue.setStaleInProgress(h);
    // The bound turns a search that never ends into a failure at the ASSERT below instead of a
    // hanging test. It allows 1000 updates of 100 iterations.
    for (int i = 0; i < 1000 && dtStatusInProgress(queue.getRequestStatus(h)); ++i)
        queue.update(100);
    ASSERT_TRUE(dtStatusSucceed(queue.getRequestStatus(h)));
    dtPolyRef path[256];
    int n = 0;
    // Starts at 1 so that the 0 expected below must have been written by getPathResult.
    unsigned int stamp = 1;
    queue.getPathResult(h, path, &n, &stamp, 256);
    EXPECT_EQ(stamp, 0u) << "a search marked stale while running delivers a stale corridor";
    (void)done;
}

TEST(CrowdLocalBoundary, KeepsTheEightNearestSegments)
{
    dtLocalBoundary boundary;
    // A centre at FLT_MAX marks a boundary that has collected nothing yet. It is far from any real
    // position, and the update without a polygon further down returns to it.
    EXPECT_EQ(boundary.getCenter()[0], FLT_MAX);
    float seg[6] = {0, 0, 0, 1, 0, 0};
    // Segment i starts at x = i and has distance i + 1, so the distances run from 1 to 9 in
    // ascending order and the last one finds the list full.
    for (int i = 0; i < 9; ++i)
    {
        seg[0] = static_cast<float>(i);
        boundary.addSegment(static_cast<float>(i + 1), seg);
    }
    ASSERT_EQ(boundary.getSegmentCount(), 8);
    EXPECT_EQ(boundary.getSegmentDistance(7), 8.0f) << "the 9th (farthest) is dropped";
    // The x of 42 identifies this segment. Distance 0.5 sorts before all others, so the entries
    // move back one place and 8 drops off: the list becomes 0.5, 1, 2 up to 7.
    seg[0] = 42.0f;
    boundary.addSegment(0.5f, seg);
    ASSERT_EQ(boundary.getSegmentCount(), 8);
    EXPECT_EQ(boundary.getSegmentDistance(0), 0.5f);
    EXPECT_EQ(boundary.getSegment(0)[0], 42.0f);
    EXPECT_EQ(boundary.getSegmentDistance(7), 7.0f) << "a nearer one pushes the farthest out";
    for (int i = 1; i < 8; ++i)
        EXPECT_LE(boundary.getSegmentDistance(i - 1), boundary.getSegmentDistance(i));

    // Polygon 0 means there is nowhere to collect from. The boundary is cleared without using the
    // query or the filter, so both can be null here.
    boundary.update(0, seg, 5.0f, nullptr, nullptr);
    EXPECT_EQ(boundary.getSegmentCount(), 0);
    EXPECT_EQ(boundary.getCenter()[1], FLT_MAX);
}

TEST(CrowdLocalBoundary, CollectsTheFieldBorderWithinRange)
{
    NavMeshPtr mesh = OpenField(1, 1, 10.0f, 10);
    NavQueryPtr query(dtAllocNavMeshQuery(mesh.get(), 64));
    dtQueryFilter filter;
    dtLocalBoundary boundary;
    const float pos[3] = {0.5f, 0, 5.5f};
    boundary.update(NearestRef(*query, 0.5f, 0, 5.5f), pos, 1.0f, query.get(), &filter);
    ASSERT_GT(boundary.getSegmentCount(), 0);
    // The number of segments is left open; what matters is that both ends of each, x at index 0
    // and 3, lie on the border at x 0. The other borders are at least 4.5 away.
    for (int i = 0; i < boundary.getSegmentCount(); ++i)
    {
        const float* s = boundary.getSegment(i);
        EXPECT_FLOAT_EQ(s[0], 0.0f) << "only the western border lies within 1";
        EXPECT_FLOAT_EQ(s[3], 0.0f);
    }
    // The stored distance is squared: the agent stands 0.5 from the border, and 0.5 * 0.5 is 0.25.
    // addSegment, by contrast, keeps the number it is given.
    EXPECT_NEAR(boundary.getSegmentDistance(0), 0.25f, 1e-5f);
}

TEST(CrowdProximityGrid, OneCellInChainOrderManyCellsWithoutDuplicates)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.init(64));
    grid.resetCellSize(1.0f, 1.0f);
    grid.addItem(1, 0.1f, 0.1f, 0.2f, 0.2f);
    grid.addItem(2, 0.3f, 0.3f, 1.5f, 0.4f); // cells (0,0) and (1,0)
    grid.addItem(3, 0.5f, 0.5f, 0.6f, 0.6f);
    unsigned short ids[16];
    // The query covers cell (0,0) alone, which holds all three items. New items go to the head of
    // the cell's chain, so they come back in reverse order of adding.
    int n = grid.queryItems(0.0f, 0.0f, 0.9f, 0.9f, ids, 16, 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(ids[0], 3) << "newest first";
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 1);

    n = grid.queryItems(0.0f, 0.0f, 1.9f, 0.9f, ids, 16, 0);
    ASSERT_EQ(n, 3) << "item 2 sits in two cells but is listed once";
    // The last argument turns the order of the columns round. Column 1 is read first and holds
    // just item 2, so item 2 now leads, whereas column 0 starts with item 3.
    n = grid.queryItems(0.0f, 0.0f, 1.9f, 0.9f, ids, 16, 1);
    EXPECT_EQ(ids[0], 2) << "columns from the maximum down";
    EXPECT_EQ(grid.queryItems(0.0f, 0.0f, 1.9f, 0.9f, ids, 2, 0), 2) << "stops at maxIds";
    EXPECT_EQ(grid.queryItems(5.0f, 5.0f, 6.0f, 6.0f, ids, 16, 0), 0);
}

TEST(CrowdProximityGrid, PoolCapsAtSixtyFiveThousandFiveHundredAndThirtyFive)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.init(70000));
    grid.resetCellSize(1.0f, 1.0f);
    // A 300 x 300 item cannot fit: the pool fills and the rest is dropped.
    grid.addItem(7, 0.5f, 0.5f, 299.5f, 299.5f);
    EXPECT_EQ(grid.getItemCountAt(0, 0), 1);
    EXPECT_EQ(grid.getItemCountAt(299, 299), 0);
}

// One sampling pattern and the number of samples it should take once its divisions and rings have
// been limited.
struct SampleCase
{
    unsigned char divs, rings;
    int expectedSamples;
};

TEST(CrowdObstacleAvoidance, SamplingLimitsAndShortcuts)
{
    dtObstacleAvoidanceParams params{0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 2.0f, 7, 3, 3};
    dtObstacleAvoidanceQuery query;
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0};
    // Filled with 9 so that a result left unwritten cannot pass for a velocity.
    float nvel[3] = {9, 9, 9};
    EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 3.5f, vel, dvel, nvel, &params), 0);
    EXPECT_EQ(nvel[0], 1.0f) << "nothing to avoid: the desired velocity";

    const float far[3] = {50, 0, 0}, zero[3] = {0, 0, 0};
    // Too far away to matter for steering; it is here because an empty query returns the desired
    // velocity at once and would skip what follows.
    query.addCircle(far, 0.5f, 0.5f, zero, zero);
    // A top speed of practically zero is the second shortcut: no samples, and a zero velocity
    // although the desired one is 1.
    EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 0.000001f, vel, dvel, nvel, &params), 0);
    EXPECT_EQ(nvel[0], 0.0f);

    // One round around a zero desired velocity: every pattern point lies within the speed.
    const SampleCase cases[] = {{0, 1, 1 + 1}, {200, 1, 1 + 32}, {5, 9, 1 + 5 * 4}, {7, 0, 1 + 7}};
    // The leading 1 is the centre sample, the rest is divisions times rings after limiting. 0
    // divisions become 1, 200 become 32, 9 rings become 4 and 0 rings become 1, so {5, 9} takes 1
    // + 5 * 4 = 21. A depth of 1 keeps it to a single round.
    for (const SampleCase& c : cases)
    {
        params.adaptiveDivs = c.divs;
        params.adaptiveRings = c.rings;
        params.adaptiveDepth = 1;
        EXPECT_EQ(query.sampleVelocityAdaptive(pos, 0.5f, 3.5f, vel, zero, nvel, &params), c.expectedSamples)
            << int(c.divs) << " divisions, " << int(c.rings) << " rings";
    }
    params.adaptiveDepth = 0;
    query.sampleVelocityAdaptive(pos, 0.5f, 3.5f, vel, dvel, nvel, &params);
    EXPECT_FLOAT_EQ(nvel[0], 0.7f) << "depth 0 gives the biased desired velocity";
}

TEST(CrowdObstacleAvoidance, ATouchingWallCostsTheFullImpactPenaltyTowardsIt)
{
    dtObstacleAvoidanceParams params{0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 2.0f, 7, 3, 3};
    dtObstacleAvoidanceQuery query;
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {0, 0, 0};
    const float p[3] = {-1, 0, 0}, q[3] = {1, 0, 0}; // the agent stands on it
    query.addSegment(p, q);
    // Must run after the obstacles are added and before sampling, because it works out the values
    // per obstacle that processSample reads.
    query.prepare(pos, dvel, 1.0f, &params);
    const float away[3] = {0, 0, -1}, into[3] = {0, 0, 1};
    // The penalty for an impact at time 0. The 0.1 in the divisor keeps it finite.
    const float toiFull = params.weightToi / (0.0f + 0.1f);
    // The sample differs by 1 from both the current and the desired velocity, which are zero, and
    // prepare was given a top speed of 1. Those two terms therefore add their full weights, 0.2
    // and 0.1.
    EXPECT_NEAR(query.processSample(into, pos, 0.5f, vel, dvel), 0.2f + 0.1f + toiFull, 1e-4f);
    EXPECT_LT(query.processSample(away, pos, 0.5f, vel, dvel), toiFull);

    // A circle on the agent's own spot gets dp.x = 1 before normalising.
    dtObstacleAvoidanceQuery q2;
    // Two centres on one spot give no direction to steer by. With x set to 1 the vector has length
    // 1, so normalising leaves it unchanged instead of dividing by zero.
    const float same[3] = {0, 0, 0};
    q2.addCircle(same, 0.5f, 0.5f, vel, vel);
    q2.prepare(pos, dvel, 1.0f, &params);
    EXPECT_FLOAT_EQ(q2.getCircle(0)->dp[0], 1.0f);
}
} // namespace
