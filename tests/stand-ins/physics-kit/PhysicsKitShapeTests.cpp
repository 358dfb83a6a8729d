// A body's Bullet shape is its one colliding shape when that shape sits at the body's frame, a
// compound otherwise: both kinds fall, rest and report their contacts alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
// Keeps what the scene reports about contacts so a test can check it after stepping. Events and
// weights grow by one entry per notification, while the shapes and normals are replaced each time
// and so describe the latest one.
class Contacts final : public NxUserContactReport
{
public:
    void onContactNotify(NxContactPair& pair, uint32_t events) override
    {
        // The parameter hides the member of the same name, so the member needs "this".
        this->events.push_back(events);
        first = pair.actors[0];
        weights.push_back(pair.sumNormalForce.y);
        shapes.clear();
        normals.clear();
        // A pair of actors can touch through several shape pairs, each with several patches, so
        // normals may hold more entries than shapes.
        for (uint32_t i = 0; i < pair.nbShapePairs; ++i)
        {
            shapes.push_back(pair.shapePairs[i].shapes[0]);
            for (uint32_t j = 0; j < pair.shapePairs[i].nbPatches; ++j)
                normals.push_back(pair.shapePairs[i].patches[j].normal);
        }
    }
    std::vector<uint32_t> events;
    NxActor* first = nullptr;
    std::vector<float> weights;   // the summed normal force along y of each report
    std::vector<NxShape*> shapes; // the first actor's shape of each shape pair
    std::vector<NxVec3> normals;
};

// The ray of the query-revision tests, through a unit box at the origin, and a report that takes
// every hit: a query that changes nothing.
struct Hits final : NxUserRaycastReport
{
    bool onHit(const NxRaycastHit&) override { return true; }
} hits;
const NxRay ray{NxVec3{0, 0, -10}, NxVec3{0, 0, 1}};

TEST_F(PhysicsKit, OneShapeBodiesAndCompoundBodiesCollideAndReportAlike)
{
    struct Part
    {
        // Position in the body's frame, which need not be the body's centre of mass.
        NxVec3 at;
        bool trigger;
    };
    struct Case
    {
        const char* name;
        std::vector<Part> parts; // unit boxes
        // When set, the mass properties are recomputed from the attached shapes, with a total mass
        // of 1; otherwise the body keeps those it was made with.
        bool massFromShapes;
        // Height of the actor's origin, not of its box. A box 1 above the origin has its bottom
        // face at 1 - 0.5 = 0.5 above it, so the origin rests at -0.5, below the ground's surface.
        // The trigger 3 below the origin must not hold its body up: that one still rests at 0.5.
        float restsAt; // the body's height on the ground
    };
    const Case cases[] = {
        {"one box at the body's origin", {{{0, 0, 0}, false}}, false, 0.5f},
        {"one box above the body's origin", {{{0, 1, 0}, false}}, false, -0.5f},
        {"one box above the origin at its centre of mass", {{{0, 1, 0}, false}}, true, -0.5f},
        {"one box and a trigger", {{{0, 0, 0}, false}, {{0, -3, 0}, true}}, false, 0.5f},
        {"two boxes side by side", {{{-0.6f, 0, 0}, false}, {{0.6f, 0, 0}, false}}, false, 0.5f},
        {"two boxes side by side, mass from the shapes", {{{-0.6f, 0, 0}, false}, {{0.6f, 0, 0}, false}}, true, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Contacts contacts;
        m_Scene->setUserContactReport(&contacts);
        // Asks for events between group 1, which the body joins below, and group 0, where the
        // ground stays.
        m_Scene->setActorGroupPairFlags(1, 0, kNxNotifyOnStartTouch | kNxNotifyOnTouch | kNxNotifyOnEndTouch);
        NxBoxShapeDesc floor;
        floor.dimensions = NxVec3{10.0f, 0.5f, 10.0f};
        NxActorDesc groundDesc;
        // Half a height of 0.5 around y = -0.5 puts the top face at y = 0, the level the resting
        // heights are measured from.
        groundDesc.position = NxVec3{0.0f, -0.5f, 0.0f};
        groundDesc.shapes.push_back(&floor);
        NxActor* ground = m_Scene->createActor(groundDesc);
        NxActor* body = Body(NxVec3{0.0f, 2.0f, 0.0f});
        body->setGroup(1);
        std::vector<NxShape*> colliding;
        for (const Part& part : c.parts)
        {
            NxBoxShapeDesc box;
            box.dimensions = NxVec3{0.5f, 0.5f, 0.5f};
            box.localPose.t = part.at;
            if (part.trigger)
                box.shapeFlags |= kNxTriggerEnable;
            NxShape* shape = body->createShape(box);
            if (!part.trigger)
                colliding.push_back(shape);
        }
        // Has to follow the creation of the shapes, since the mass properties are computed from
        // them.
        if (c.massFromShapes)
            body->updateMassFromShapes(0.0f, 1.0f);
        // Two seconds in all. The longest drop, 2.5 m for a box 1 above the origin, takes about
        // 0.7 s at gravity 10, which leaves over a second to settle.
        for (int i = 0; i < 100; ++i)
            Step(0.02f);
        EXPECT_NEAR(body->getGlobalPosition().y, c.restsAt, 0.01f);
        EXPECT_TRUE(body->isSleeping() || std::fabs(body->getLinearVelocity().y) < 0.05f);
        ASSERT_FALSE(contacts.events.empty());
        // Masked because one report can carry several event bits.
        EXPECT_EQ(contacts.events.front() & kNxNotifyOnStartTouch, kNxNotifyOnStartTouch);
        EXPECT_EQ(contacts.first, body) << "the dynamic actor first";
        ASSERT_FALSE(contacts.shapes.empty());
        for (NxShape* shape : contacts.shapes)
            EXPECT_NE(std::find(colliding.begin(), colliding.end(), shape), colliding.end())
                << "contacts name the body's colliding shapes";
        for (const NxVec3& normal : contacts.normals)
            EXPECT_NEAR(normal.y, 1.0f, 1e-4f) << "from the ground towards the body";
        // Resting, the ground carries the body's weight (mass 1, gravity 10).
        EXPECT_NE(std::find_if(contacts.weights.begin(), contacts.weights.end(),
                               [](float w) { return std::fabs(w - 10.0f) < 0.2f; }),
                  contacts.weights.end());
        // Lifted off, the pair ends.
        contacts.events.clear();
        // The events were just cleared, so whatever is found after this step comes from the
        // separation and not from the landing.
        body->setGlobalPosition(NxVec3{0.0f, 10.0f, 0.0f});
        Step(0.02f);
        ASSERT_FALSE(contacts.events.empty());
        EXPECT_EQ(contacts.events.back() & kNxNotifyOnEndTouch, kNxNotifyOnEndTouch);
        // The cases share one scene, so a body or ground left behind would be in the way of the
        // next case.
        m_Scene->releaseActor(*body);
        m_Scene->releaseActor(*ground);
        // The report is local to this iteration, so the scene must let go of it before it is
        // destroyed.
        m_Scene->setUserContactReport(nullptr);
    }
}

// The scenes' query revision moves with every change to what a ray can meet, and stays while only
// queries and steps that move nothing run.
TEST_F(PhysicsKit, QueryRevisionMovesWithWhatARayMeets)
{
    NxBoxShapeDesc boxDesc;
    boxDesc.dimensions = NxVec3{1.0f, 1.0f, 1.0f};
    NxActorDesc wallDesc;
    wallDesc.shapes.push_back(&boxDesc);
    // Revisions are compared only for being different; the test does not rely on how far one
    // change moves the number.
    uint64_t seen = NxScene::getQueryRevision();
    NxActor* wall = m_Scene->createActor(wallDesc);
    EXPECT_NE(NxScene::getQueryRevision(), seen) << "a shape made";
    NxShape* box = wall->getShapes()[0];
    struct Change
    {
        const char* name;
        std::function<void()> make;
        bool moves;
    };
    // The rows run in order on the same wall and box, each starting from the state the previous
    // one left. The release comes last because the earlier rows still use both.
    const Change changes[] = {
        {"a ray cast", [&] { m_Scene->raycastAllShapes(ray, hits, kNxAllShapes); }, false},
        {"bounds read",
         [&] {
             NxBounds3 b;
             box->getWorldBounds(b);
         },
         false},
        {"a step of a scene at rest", [&] { Step(1.0f / 30); }, false},
        {"the actor placed",
         [&] {
             wall->setGlobalPosition(NxVec3{2, 0, 0});
         },
         true},
        {"the shape resized",
         [&] {
             box->setDimensions(NxVec3{2, 2, 2});
         },
         true},
        {"the shape's pose set", [&] { box->setLocalPose(NxMat34{}); }, true},
        {"the shape's group set", [&] { box->setGroup(3); }, true},
        {"the shape left out of rays", [&] { box->setFlag(kNxShapeDisableRaycasting, true); }, true},
        {"a falling body stepped",
         [&] {
             NxActor* body = Body(NxVec3{0, 5, 0});
             NxSphereShapeDesc ball;
             ball.radius = 0.5f;
             body->createShape(ball);
             // Read again after the body and its ball are made, replacing the value the loop took.
             // Otherwise creating the shape would already move the revision and the step itself
             // would go untested.
             seen = NxScene::getQueryRevision();
             Step(1.0f / 30);
         },
         true},
        {"the actor released", [&] { m_Scene->releaseActor(*wall); }, true},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        seen = NxScene::getQueryRevision();
        change.make();
        EXPECT_EQ(NxScene::getQueryRevision() != seen, change.moves);
    }
}
// The shape journal lists the shape of each change the query revision counts; a reader that sees
// it whole knows that no shape it does not list moved. A change laid to no shape of its own (a
// step that moved a body, an actor released) leaves it short.
TEST_F(PhysicsKit, ShapeJournalListsTheShapesThatChanged)
{
    NxBoxShapeDesc boxDesc;
    boxDesc.dimensions = NxVec3{1.0f, 1.0f, 1.0f};
    NxActorDesc wallDesc;
    wallDesc.shapes.push_back(&boxDesc);
    NxActor* wall = m_Scene->createActor(wallDesc);
    // The second wall stands 10 m away, beyond the reach of the first even when that one is moved
    // to x = 2 and resized to span 0 to 4.
    wallDesc.position = NxVec3{10, 0, 0};
    NxActor* other = m_Scene->createActor(wallDesc);
    NxShape* box = wall->getShapes()[0];
    const NxShape* still = other->getShapes()[0];
    std::vector<const NxShape*> listed;
    // Drains what creating the walls left in the journal. Its result goes unchecked; the take
    // after it must then be whole and empty.
    NxScene::takeShapeJournal(listed);
    EXPECT_TRUE(NxScene::takeShapeJournal(listed));
    EXPECT_TRUE(listed.empty());
    struct Change
    {
        const char* name;
        std::function<void()> make;
        // "whole" is the expected result of taking the journal; "boxListed" counts only when that
        // is true.
        bool whole, boxListed;
    };
    const Change changes[] = {
        {"a ray cast", [&] { m_Scene->raycastAllShapes(ray, hits, kNxAllShapes); }, true, false},
        {"a step of a scene at rest", [&] { Step(1.0f / 30); }, true, false},
        {"the actor placed",
         [&] {
             wall->setGlobalPosition(NxVec3{2, 0, 0});
         },
         true, true},
        {"the actor turned",
         [&] {
             // A turn of 45 degrees about z: the last two components are the sine and cosine of
             // 22.5 degrees.
             wall->setGlobalOrientationQuat(NxQuat{0, 0, 0.3826834f, 0.9238795f});
         },
         true, true},
        {"the shape resized",
         [&] {
             box->setDimensions(NxVec3{2, 2, 2});
         },
         true, true},
        {"the shape's pose set", [&] { box->setLocalPose(NxMat34{}); }, true, true},
        {"the shape's group set", [&] { box->setGroup(3); }, true, true},
        {"the shape left out of rays", [&] { box->setFlag(kNxShapeDisableRaycasting, true); }, true, true},
        {"a falling body stepped",
         [&] {
             NxActor* body = Body(NxVec3{0, 5, 0});
             NxSphereShapeDesc ball;
             ball.radius = 0.5f;
             body->createShape(ball);
             // Takes the entries for the new ball out of the journal, so that the result after the
             // change speaks for the step alone.
             NxScene::takeShapeJournal(listed);
             Step(1.0f / 30);
         },
         false, false},
        {"the actor released", [&] { m_Scene->releaseActor(*wall); }, false, false},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        NxScene::takeShapeJournal(listed);
        NxBounds3 before;
        still->getWorldBounds(before);
        change.make();
        EXPECT_EQ(NxScene::takeShapeJournal(listed), change.whole);
        // A short journal proves nothing about the shapes it lacks, so its contents are not
        // checked. This also skips the row that released the wall, after which the box must not be
        // used.
        if (!change.whole)
            continue;
        EXPECT_EQ(std::find(listed.begin(), listed.end(), box) != listed.end(), change.boxListed);
        EXPECT_EQ(std::find(listed.begin(), listed.end(), still), listed.end());
        NxBounds3 after;
        still->getWorldBounds(after);
        // Compares the bytes, not within a tolerance: a shape absent from a whole journal must not
        // have moved at all, or a reader keeping its old bounds would be wrong.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
    // The wall was already released by the last change, so only the second one is left to release
    // here.
    m_Scene->releaseActor(*other);
}
} // namespace
