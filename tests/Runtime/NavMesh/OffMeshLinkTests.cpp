// Off-mesh link components, baked and dynamic, driven through the manager's step, and agents kept
// on the link they cross while the mesh under it is rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"
#include "tests/Runtime/NavMesh/NavigationWorld.h"
#include "tests/Support/TransferBytes.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
// Both ends lie 0.5 inside the edge of their island (8 - 7.5 and 12.5 - 12), so a link between
// them spans 5 units over a 4-unit gap.
const Vector3f kNear(7.5F, 0.0F, 10.0F);
const Vector3f kFar(12.5F, 0.0F, 10.0F);

// Scenes on navmesh::BuildTwoIslands: the near island ends at x = 8, the far one starts at 12.
class LinkWorld : public NavigationWorld
{
protected:
    // With baked set, the tile data brings its own off-mesh connection; with it off, a link exists
    // in the mesh once a component has added one.
    void LoadIslands(bool baked)
    {
        m_Islands = navmesh::BuildTwoIslands(baked);
        LoadScene(&m_Islands);
    }
    dtNavMesh& Mesh() const { return *m_Asset->GetInternalNavMesh(); }
    // Tests read the counter before and after a step and compare the difference, so changes made
    // while loading do not matter.
    unsigned int Counter() const { return Mesh().getModificationCounter(); }
    // Looks the record up by the link's current reference at each call, so it also finds a link
    // that was re-created under a new reference.
    const dtDynamicOffMeshLinkData* Data(const OffMeshLink& link) const
    {
        return Mesh().GetDynamicOffMeshLinkData(link.GetDynamicPolyRef());
    }
    static Transform& End(OffMeshLink& link) { return *static_cast<Transform*>(link.m_End); }

    // An agent on the near island sent to the far one, stepped until it is on a link.
    NavMeshAgent* AgentOnLink()
    {
        NavMeshAgent* agent = NewAgent(4.0F, 10.0F);
        EXPECT_TRUE(agent->SetDestination(Vector3f(16.0F, 0.0F, 10.0F)));
        // The limit of 400 frames ends the loop when the agent does not reach a link; the check
        // after it then fails instead of the test hanging.
        for (int i = 0; i < 400 && !agent->IsOnOffMeshLink(); ++i)
            Frame();
        EXPECT_TRUE(agent->IsOnOffMeshLink());
        return agent;
    }

    std::vector<unsigned char> m_Islands;
};
} // namespace

TEST_F(LinkWorld, TheStoredFormIsVersionTwoWithAHiddenPolygonAndPackedFlags)
{
    LoadIslands(false);
    OffMeshLink* link = NewLink(kNear, kFar, true);
    link->m_NavMeshLayer = 3;
    link->m_CostOverride = 2.5F;
    link->m_BiDirectional = false;
    TypeTree tree;
    GenerateTypeTree(*link, &tree);
    EXPECT_EQ(tree.m_Type, "OffMeshLink");
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    const std::vector<std::string> tail = {"m_NavMeshLayer", "m_Start",         "m_End",       "m_DtPolyRef",
                                           "m_CostOverride", "m_BiDirectional", "m_Activated", "m_AutoUpdatePositions"};
    // Guards the subtraction below: with fewer names, names.end() - tail.size() would point before
    // the first element. Comparing just the tail leaves the fields ahead of it out of the test.
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - tail.size(), names.end()), tail);
    EXPECT_EQ(tree.FindChild("m_DtPolyRef")->m_MetaFlag & 1U, 1U);
    EXPECT_EQ(tree.FindChild("m_Start")->m_Type, "PPtr<Transform>");

    const std::vector<UInt8> bytes = WriteToBytes(*link);
    // The three flags follow the aligned cost with no padding after them.
    ASSERT_GE(bytes.size(), 7U);
    // Counted from the end, the bytes are m_BiDirectional, m_Activated and m_AutoUpdatePositions,
    // one byte each, so this one-way link ends in 0, 1, 1.
    EXPECT_EQ(bytes[bytes.size() - 3], 0U) << "one-way";
    EXPECT_EQ(bytes[bytes.size() - 2], 1U);
    EXPECT_EQ(bytes[bytes.size() - 1], 1U);
    OffMeshLink* read = Produce<OffMeshLink>();
    ReadBackFromBytes(*read, bytes);
    EXPECT_EQ(read->m_NavMeshLayer, 3U);
    EXPECT_FLOAT_EQ(read->m_CostOverride, 2.5F);
    EXPECT_FALSE(read->m_BiDirectional);
    EXPECT_TRUE(read->m_AutoUpdatePositions);
    EXPECT_EQ(read->m_End.GetInstanceID(), link->m_End.GetInstanceID());
    // No game object owns this second link, so the test destroys it itself.
    DestroySingleObject(read);
}

TEST_F(LinkWorld, ABakedLinkOwnsItsConnectionUnlessThePolygonIsNoConnection)
{
    LoadIslands(true);
    const dtPolyRef connection = Mesh().GetPolyRefFromStaticOffMeshLinkIndex(0, 0);
    const dtPolyRef ground = Nearest(4.0F, 10.0F, 0.5F);
    struct Case
    {
        const char* name;
        dtPolyRef ref;
        bool owns;
    };
    const dtOffMeshConnection* con = nullptr;
    const dtPoly* poly = nullptr;
    // con and poly point into the mesh, so the checks in the loop see what a link has written
    // there. Both cases share this one connection: in reverse order, the ground case would find
    // the cost of 4 and the closed flags left by the other.
    ASSERT_TRUE(Mesh().getOffMeshConnectionAndPoly(connection, &con, &poly));
    // The ground polygon first: the connection keeps its stored cost, access and owner.
    for (const Case& c : {Case{"ground polygon", ground, false}, Case{"connection", connection, true}})
    {
        SCOPED_TRACE(c.name);
        const unsigned int before = Counter();
        // The fields are set before the component is added, because the checks come straight after
        // AddComponentInternal with no frame in between.
        GameObject* go = NewGameObjectWithTransform("baked", false);
        OffMeshLink* link = Produce<OffMeshLink>();
        link->m_DtPolyRef = c.ref;
        link->m_CostOverride = 4.0F;
        link->m_Activated = false;
        go->AddComponentInternal(link);
        int owner = 0;
        // The owner is asked of the connection in both cases, not of c.ref, which shows that a
        // link given the ground polygon leaves the connection alone.
        Mesh().getOffMeshLinkInstanceIDByRef(connection, &owner);
        EXPECT_EQ(owner == link->GetInstanceID(), c.owns);
        EXPECT_EQ(con->costOverride, c.owns ? 4.0F : -1.0F);
        EXPECT_EQ(poly->flags, c.owns ? 0U : 1U) << "closed: m_Activated is off";
        EXPECT_EQ(Counter() - before, c.owns ? 2U : 0U);
        EXPECT_EQ(link->GetManagerHandle(), -1) << "a baked link at fixed ends needs no updates";
        EXPECT_EQ(link->GetDynamicPolyRef(), 0U);
    }
}

TEST_F(LinkWorld, ALinkThatCannotBeMadeCreatesNothingAndStaysRegistered)
{
    LoadIslands(false);
    struct Case
    {
        const char* name;
        bool end;
        unsigned int layer;
        bool activated;
    };
    const Case cases[] = {
        {"only a start", false, 0, true}, {"layer Not Walkable", true, 1, true}, {"deactivated", true, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The object starts inactive and is activated after the fields are set, so the link's
        // first attempt already sees the values of the case.
        GameObject* go = NewGameObjectWithTransform("link", false);
        OffMeshLink* link = Produce<OffMeshLink>();
        link->m_Start = NewPoint(kNear);
        if (c.end)
            link->m_End = NewPoint(kFar);
        link->m_NavMeshLayer = c.layer;
        link->m_Activated = c.activated;
        go->AddComponentInternal(link);
        go->Activate();
        Frame();
        EXPECT_EQ(link->GetDynamicPolyRef(), 0U);
        // A link that could not be made must stay in the manager's list, or a later update could
        // not reach it to try again.
        ASSERT_EQ(GetNavMeshManager().GetOffMeshLinks().size(), 1U);
        EXPECT_EQ(GetNavMeshManager().GetOffMeshLinks()[0], link);
        if (!c.end)
        {
            // It tries again once it is marked as needing an update.
            link->m_End = NewPoint(kFar);
            // Writing m_End directly marks nothing, so this frame passes the link by although both
            // ends are now set. OnNavMeshChanged sets the mark, and the next frame creates the
            // link.
            Frame();
            EXPECT_EQ(link->GetDynamicPolyRef(), 0U) << "not marked";
            link->OnNavMeshChanged();
            Frame();
            EXPECT_NE(link->GetDynamicPolyRef(), 0U);
        }
        // Destroyed before the next case, which expects its own link to be the single entry in the
        // list.
        DestroyObjectHighLevel(go);
        EXPECT_TRUE(GetNavMeshManager().GetOffMeshLinks().empty());
    }
}

TEST_F(LinkWorld, ADynamicLinkFollowsItsEndsOnlyByTheRadiusAndOnlyWhenAsked)
{
    LoadIslands(false);
    struct Case
    {
        bool autoUpdate;
        float step;
        bool recreated;
    };
    // The link radius is the tile's walkable radius, 0.5.
    const Case cases[] = {{true, 0.45F, false}, {true, 0.5F, true}, {false, 2.0F, false}};
    // The move is compared with the radius inclusively: 0.45 leaves the link alone, exactly 0.5
    // re-creates it. The third case moves the end by four radii and still changes nothing, because
    // automatic updates are off.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.autoUpdate << " " << c.step);
        OffMeshLink* link = NewLink(kNear, kFar, c.autoUpdate);
        const dtPolyRef first = link->GetDynamicPolyRef();
        ASSERT_NE(first, 0U);
        ASSERT_NEAR(Data(*link)->rad, 0.5F, 1e-6F);
        // This frame runs before the counter is read, so that work left over from creating the
        // link is not counted as an effect of the move.
        Frame();
        const unsigned int before = Counter();
        End(*link).SetPosition(kFar + Vector3f(0.0F, 0.0F, c.step));
        Frame();
        EXPECT_EQ(Counter() - before, c.recreated ? 3U : 0U) << "removal, addition, cost override";
        ASSERT_NE(Data(*link), nullptr);
        // pos holds the start point in elements 0 to 2 and the end point in 3 to 5, so pos[5] is
        // the end's z: 10.5 after the 0.5 step, 10 when the link was left alone.
        EXPECT_FLOAT_EQ(Data(*link)->pos[5], c.recreated ? kFar.z + c.step : kFar.z);
        // Disabling removes the link from the mesh and the registry.
        link->GetGameObject().Deactivate(kNormalDeactivate);
        EXPECT_EQ(link->GetDynamicPolyRef(), 0U);
        // The old reference was saved for this check: the component's own is 0 by now, and the
        // ground under the start must no longer lead to the old link.
        EXPECT_FALSE(Mesh().IsPolyConnectedToDynamicOffMeshLink(Nearest(kNear.x, kNear.z, 0.5F), first));
        EXPECT_TRUE(GetNavMeshManager().GetOffMeshLinks().empty());
    }
}

TEST_F(LinkWorld, AnAgentOnABakedLinkKeepsItWhileCarvingRebuildsTheTile)
{
    LoadIslands(true);
    OffMeshLink* link = NewLink(kNear, kFar, false, Mesh().GetPolyRefFromStaticOffMeshLinkIndex(0, 0));
    ASSERT_EQ(link->GetDynamicPolyRef(), 0U);
    NavMeshAgent* agent = AgentOnLink();
    const dtPolyRef before = agent->GetInternalAnimationPolyRef();
    ASSERT_EQ(before, Mesh().GetPolyRefFromStaticOffMeshLinkIndex(0, 0));

    // The obstacle stands on the near island, 7 units in z from the link, so carving rebuilds the
    // tile without cutting the ground at the link's start.
    NewObstacle(Vector3f(4.0F, 0.0F, 3.0F), true);
    Frame();
    const dtPolyRef after = Mesh().GetPolyRefFromStaticOffMeshLinkIndex(0, 0);
    ASSERT_NE(after, before) << "the re-cut tile has new references";
    // The index survives the rebuild while the reference does not: connection 0 is still
    // connection 0, so its new reference can be looked up.
    EXPECT_EQ(Mesh().GetStaticOffMeshLinkIndexFromPolyRef(after), 0);
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_EQ(agent->GetInternalAnimationPolyRef(), after);
    Frame();
    // The crowd must count the link as occupied under the new reference; had it kept the old one,
    // this would be false while the agent is still crossing.
    EXPECT_TRUE(GetNavMeshManager().GetCrowdSystem()->IsRefOccupied(after));
    for (int i = 0; i < 400 && agent->IsOnOffMeshLink(); ++i)
        Frame();
    EXPECT_GT(agent->GetGameObject().GetTransformPtr()->GetPosition().x, 12.0F) << "it landed on the far island";
}

TEST_F(LinkWorld, AnAgentOnADynamicLinkTakesTheReCreatedLinksReference)
{
    LoadIslands(false);
    OffMeshLink* link = NewLink(kNear, kFar, true);
    NavMeshAgent* agent = AgentOnLink();
    const dtPolyRef before = link->GetDynamicPolyRef();
    ASSERT_EQ(agent->GetInternalAnimationPolyRef(), before);

    // Neither end moves, so the new reference comes from the rebuilt tile and not from the radius
    // rule for moved ends.
    NewObstacle(Vector3f(4.0F, 0.0F, 3.0F), true);
    // One frame has to cut the tile, re-create the link on the new polygons and hand the new
    // reference to the agent, which would otherwise hold one that no longer names its link.
    Frame();
    // Checked first, since a lost link would have reference 0, which also differs from the earlier
    // one.
    ASSERT_NE(link->GetDynamicPolyRef(), 0U);
    ASSERT_NE(link->GetDynamicPolyRef(), before) << "the tile's references changed";
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_EQ(agent->GetInternalAnimationPolyRef(), link->GetDynamicPolyRef());
}
