// What the kit's simulation does with materials, groups and shapes: each contact's combined
// bounciness and friction against their closed forms, the group table between shapes rather than
// bodies, mass properties from the shapes, rays that are not finite, and the scene's counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/stand-ins/physics-kit/KitTestFixture.h"

namespace
{
constexpr float kPi = 3.14159265f;

class KitSimulation : public PhysicsKit
{
protected:
    NxMaterial* Material(float staticFriction, float dynamicFriction, float restitution, int frictionMode,
                         int restitutionMode)
    {
        NxMaterialDesc desc;
        desc.staticFriction = staticFriction;
        desc.dynamicFriction = dynamicFriction;
        desc.restitution = restitution;
        desc.frictionCombineMode = frictionMode;
        desc.restitutionCombineMode = restitutionMode;
        return m_Scene->createMaterial(desc);
    }
    // A static box with its top face at y = 0, wide enough for everything here.
    NxActor* Ground(uint16_t material = 0, uint16_t group = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = NxVec3{20.0f, 0.5f, 20.0f};
        box.materialIndex = material;
        box.group = group;
        NxActorDesc actor;
        actor.position = NxVec3{0.0f, -0.5f, 0.0f};
        actor.shapes.push_back(&box);
        return m_Scene->createActor(actor);
    }
    // The highest a body rises after it first moves up again (its first bounce), in steps of
    // `dt`; where it rests when it never does.
    float PeakAfterFirstImpact(NxActor& body, float dt)
    {
        bool rising = false;
        float peak = -1e9f;
        for (int i = 0; i < static_cast<int>(4.0f / dt); ++i)
        {
            Step(dt);
            const float vy = body.getLinearVelocity().y;
            rising = rising || vy > 0.0f;
            if (!rising)
                continue;
            peak = std::max(peak, body.getGlobalPosition().y);
            if (vy < 0.0f)
                return peak;
        }
        return rising ? peak : body.getGlobalPosition().y;
    }
};

TEST_F(KitSimulation, ABallBouncesToTheHeightItsCombinedBouncinessGives)
{
    // A ball of radius 0.5 whose lowest point starts 3 m above the ground: after the first
    // impact it rises to e^2 x 3 m, e the pair's combined restitution, in the engine's fixed
    // step and in a shorter one.
    struct Case
    {
        const char* name;
        float ball, ground;
        int mode;
        float combined;
    };
    const Case cases[] = {
        {"both 1", 1.0f, 1.0f, kNxCombineAverage, 1.0f},
        {"1 and 0 by maximum", 1.0f, 0.0f, kNxCombineMax, 1.0f},
        {"both 0.5", 0.5f, 0.5f, kNxCombineAverage, 0.5f},
        {"1 and 0 by average", 1.0f, 0.0f, kNxCombineAverage, 0.5f},
        {"1 and 0 by minimum", 1.0f, 0.0f, kNxCombineMin, 0.0f},
        {"0.8 and 0.625 by product", 0.8f, 0.625f, kNxCombineMultiply, 0.5f},
    };
    for (const Case& c : cases)
        for (float dt : {0.02f, 0.005f})
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(dt);
            NxMaterial* ballMaterial = Material(0.0f, 0.0f, c.ball, kNxCombineAverage, c.mode);
            NxMaterial* groundMaterial = Material(0.0f, 0.0f, c.ground, kNxCombineAverage, kNxCombineAverage);
            NxActor* ground = Ground(static_cast<uint16_t>(groundMaterial->getMaterialIndex()));
            NxActor* ball = Body(NxVec3{0.0f, 3.5f, 0.0f});
            NxSphereShapeDesc sphere;
            sphere.radius = 0.5f;
            sphere.materialIndex = static_cast<uint16_t>(ballMaterial->getMaterialIndex());
            ball->createShape(sphere);
            const float bounce = PeakAfterFirstImpact(*ball, dt) - 0.5f;
            const float expected = c.combined * c.combined * 3.0f;
            if (expected > 0.0f)
                EXPECT_NEAR(bounce, expected, 0.02f * expected);
            else
                EXPECT_LT(bounce, 0.02f) << "no bounce";
            m_Scene->releaseActor(*ball);
            m_Scene->releaseActor(*ground);
            m_Scene->releaseMaterial(*ballMaterial);
            m_Scene->releaseMaterial(*groundMaterial);
        }
}

TEST_F(KitSimulation, ABoxOnASlopeStopsOrSlidesByItsFriction)
{
    // A unit box at rest on a 30 degree slope: static friction above tan 30 (0.577) holds it;
    // below, it slides down with acceleration g (sin 30 - mu cos 30) under its dynamic friction.
    struct Case
    {
        const char* name;
        float staticFriction, dynamicFriction;
        bool slides;
    };
    const Case cases[] = {
        {"holds", 0.8f, 0.8f, false},
        {"static friction holds what dynamic friction would let slide", 0.8f, 0.2f, false},
        {"slides", 0.2f, 0.2f, true},
        {"slides on a frictionless slope", 0.0f, 0.0f, true},
    };
    const float angle = 30.0f * kPi / 180.0f;
    const NxQuat tilt{0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f)};
    const NxVec3 normal{-std::sin(angle), std::cos(angle), 0.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxMaterial* material =
            Material(c.staticFriction, c.dynamicFriction, 0.0f, kNxCombineAverage, kNxCombineAverage);
        const auto index = static_cast<uint16_t>(material->getMaterialIndex());
        NxBoxShapeDesc plank;
        plank.dimensions = NxVec3{20.0f, 0.5f, 5.0f};
        plank.materialIndex = index;
        NxActorDesc slopeDesc;
        slopeDesc.orientation = tilt;
        slopeDesc.shapes.push_back(&plank);
        NxActor* slope = m_Scene->createActor(slopeDesc);
        // The box's lowest face on the slope's top face.
        const float lift = 1.0f;
        NxActor* box = Body(NxVec3{normal.x * lift, normal.y * lift, 0.0f});
        box->setGlobalOrientationQuat(tilt);
        NxBoxShapeDesc cube;
        cube.dimensions = NxVec3{0.5f, 0.5f, 0.5f};
        cube.materialIndex = index;
        box->createShape(cube);
        const NxVec3 start = box->getGlobalPosition();
        for (int i = 0; i < 50; ++i)
            Step(0.02f);
        const NxVec3 end = box->getGlobalPosition();
        // Down the slope: along (-cos 30, -sin 30, 0).
        const float travelled = -(end.x - start.x) * std::cos(angle) - (end.y - start.y) * std::sin(angle);
        if (c.slides)
        {
            const float acceleration = 10.0f * (std::sin(angle) - c.dynamicFriction * std::cos(angle));
            const float expected = 0.5f * acceleration * 1.0f * 1.0f;
            EXPECT_NEAR(travelled, expected, 0.03f * expected);
        }
        else
            EXPECT_LT(std::fabs(travelled), 0.01f);
        m_Scene->releaseActor(*box);
        m_Scene->releaseActor(*slope);
        m_Scene->releaseMaterial(*material);
    }
}

TEST_F(KitSimulation, TheGroupTableDecidesShapeByShape)
{
    // A body of two unit boxes falling on the ground (group 3): the upper box (group 1) comes
    // first on the body, the lower one (group 2) 1 m below it. Whichever box's group collides
    // with the ground stands on it.
    struct Case
    {
        const char* name;
        bool upperCollides, lowerCollides;
        float restsAt; // the body's height; below -5: it fell through
    };
    const Case cases[] = {
        {"the lower box collides", false, true, 0.5f},
        {"only the upper box collides", true, false, -0.5f},
        {"both collide", true, true, 0.5f},
        {"neither collides", false, false, -10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Scene->setGroupCollisionFlag(1, 3, c.upperCollides);
        m_Scene->setGroupCollisionFlag(2, 3, c.lowerCollides);
        NxActor* ground = Ground(0, 3);
        NxActor* body = Body(NxVec3{0.0f, 2.0f, 0.0f});
        NxBoxShapeDesc upper, lower;
        upper.dimensions = lower.dimensions = NxVec3{0.5f, 0.5f, 0.5f};
        upper.localPose.t = NxVec3{0.0f, 1.0f, 0.0f};
        upper.group = 1;
        lower.group = 2;
        body->createShape(upper);
        body->createShape(lower);
        for (int i = 0; i < 100; ++i)
            Step(0.02f);
        const float y = body->getGlobalPosition().y;
        if (c.restsAt < -5.0f)
            EXPECT_LT(y, -5.0f);
        else
            EXPECT_NEAR(y, c.restsAt, 0.02f);
        m_Scene->releaseActor(*body);
        m_Scene->releaseActor(*ground);
    }
}

TEST_F(KitSimulation, MassPropertiesComeFromTheShapesAboutTheirCentre)
{
    struct Shape
    {
        int type;
        NxVec3 size; // box half sizes; sphere and capsule radius in x, capsule height in y
        NxVec3 at;
    };
    struct Case
    {
        const char* name;
        std::vector<Shape> shapes;
        float density, totalMass;
        float mass;
        NxVec3 centre, inertia;
    };
    const float sphere = 4.0f / 3.0f * kPi;
    const Case cases[] = {
        {"a unit box at (0, 3, 0)",
         {{kNxShapeBox, {0.5f, 0.5f, 0.5f}, {0, 3, 0}}},
         0.0f,
         2.0f,
         2.0f,
         {0, 3, 0},
         {1.0f / 3, 1.0f / 3, 1.0f / 3}},
        // Each box of mass 1: 1/6 about its own centre, plus 1 x 1^2 about y and z.
        {"two unit boxes 2 m apart",
         {{kNxShapeBox, {0.5f, 0.5f, 0.5f}, {-1, 0, 0}}, {kNxShapeBox, {0.5f, 0.5f, 0.5f}, {1, 0, 0}}},
         0.0f,
         2.0f,
         2.0f,
         {0, 0, 0},
         {1.0f / 3, 7.0f / 3, 7.0f / 3}},
        // Masses by volume, 4 and 1: the centre 1 m from the large box, towards the small one.
        {"a box of volume 4 and a unit box 5 m apart",
         {{kNxShapeBox, {2.0f, 0.5f, 0.5f}, {0, 0, 0}}, {kNxShapeBox, {0.5f, 0.5f, 0.5f}, {5, 0, 0}}},
         0.0f,
         5.0f,
         5.0f,
         {1, 0, 0},
         {4.0f * 0.5f / 3 + 1.0f / 6, 4.0f * 4.25f / 3 + 4.0f + 1.0f / 6 + 16.0f,
          4.0f * 4.25f / 3 + 4.0f + 1.0f / 6 + 16.0f}},
        {"a sphere by density",
         {{kNxShapeSphere, {1.0f, 0, 0}, {0, 0, 2}}},
         2.0f,
         0.0f,
         2.0f * sphere,
         {0, 0, 2},
         {0.8f * sphere, 0.8f * sphere, 0.8f * sphere}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxActor* body = Body(NxVec3{1.0f, 2.0f, 3.0f}, kNxBodyDisableGravity);
        for (const Shape& s : c.shapes)
        {
            NxBoxShapeDesc box;
            NxSphereShapeDesc ball;
            NxShapeDesc& desc = s.type == kNxShapeBox ? static_cast<NxShapeDesc&>(box) : ball;
            box.dimensions = s.size;
            ball.radius = s.size.x;
            desc.localPose.t = s.at;
            body->createShape(desc);
        }
        body->updateMassFromShapes(c.density, c.totalMass);
        EXPECT_NEAR(body->getMass(), c.mass, 1e-4f * c.mass);
        const NxVec3 centre = body->getCMassLocalPosition();
        EXPECT_NEAR(centre.x, c.centre.x, 1e-5f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-5f);
        EXPECT_NEAR(centre.z, c.centre.z, 1e-5f);
        const NxVec3 inertia = body->getMassSpaceInertiaTensor();
        EXPECT_NEAR(inertia.x, c.inertia.x, 1e-4f * c.inertia.x);
        EXPECT_NEAR(inertia.y, c.inertia.y, 1e-4f * c.inertia.y);
        EXPECT_NEAR(inertia.z, c.inertia.z, 1e-4f * c.inertia.z);
        const NxVec3 position = body->getGlobalPosition();
        EXPECT_NEAR(position.x, 1.0f, 1e-6f) << "the actor stays where it is";
        EXPECT_NEAR(position.y, 2.0f, 1e-6f);
        EXPECT_NEAR(position.z, 3.0f, 1e-6f);
        m_Scene->releaseActor(*body);
    }
}

TEST_F(KitSimulation, ABodySpinsAboutItsCentreOfMass)
{
    // One unit box 3 m above the actor's origin: spinning, the box turns in place and the
    // actor's origin circles around it.
    NxActor* body = Body(NxVec3{0.0f, 0.0f, 0.0f}, kNxBodyDisableGravity);
    NxBoxShapeDesc box;
    box.dimensions = NxVec3{0.5f, 0.5f, 0.5f};
    box.localPose.t = NxVec3{0.0f, 3.0f, 0.0f};
    NxShape* shape = body->createShape(box);
    body->updateMassFromShapes(0.0f, 2.0f);
    body->setAngularVelocity(NxVec3{0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 40; ++i)
        Step(0.02f);
    const NxMat34 pose = shape->getGlobalPose();
    EXPECT_NEAR(pose.t.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pose.t.y, 3.0f, 1e-4f);
    const NxVec3 origin = body->getGlobalPosition();
    EXPECT_NEAR(std::hypot(origin.x, origin.y - 3.0f), 3.0f, 1e-4f);
    EXPECT_GT(std::fabs(origin.x), 1.0f) << "the origin moved around the centre";
    // With only a trigger left, the mass stays and the distribution is the caller's.
    shape->setFlag(kNxTriggerEnable, true);
    body->updateMassFromShapes(0.0f, 3.0f);
    EXPECT_EQ(body->getMass(), 3.0f);
}

TEST_F(KitSimulation, RaysThatAreNotFiniteHitNothing)
{
    // A box around the ray origins, so any ray that is tested at all starts inside it.
    NxBoxShapeDesc box;
    box.dimensions = NxVec3{5.0f, 5.0f, 5.0f};
    NxActorDesc actor;
    actor.shapes.push_back(&box);
    NxShape* shape = m_Scene->createActor(actor)->getShapes()[0];
    struct Case
    {
        const char* name;
        NxRay ray;
        float distance;
    };
    const Case cases[] = {
        {"NaN direction", {{0, 0, 0}, {kNaN, kNaN, kNaN}}, 10.0f},
        {"one NaN component", {{0, 0, 0}, {0, kNaN, 0}}, 10.0f},
        {"infinite direction", {{0, 0, 0}, {kInf, 0, 0}}, 10.0f},
        {"NaN origin", {{kNaN, 0, 0}, {0, 0, 1}}, 10.0f},
        {"infinite origin", {{0, -kInf, 0}, {0, 1, 0}}, 10.0f},
        {"NaN distance", {{0, 0, 0}, {0, 0, 1}}, kNaN},
    };
    struct Count final : NxUserRaycastReport
    {
        bool onHit(const NxRaycastHit&) override { return ++hits, true; }
        int hits = 0;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxRaycastHit hit;
        EXPECT_EQ(m_Scene->raycastClosestShape(c.ray, kNxAllShapes, hit, ~0u, c.distance), nullptr);
        Count count;
        EXPECT_EQ(m_Scene->raycastAllShapes(c.ray, count, kNxAllShapes, ~0u, c.distance), 0u);
        EXPECT_EQ(count.hits, 0);
        EXPECT_FALSE(shape->raycast(c.ray, c.distance, hit));
    }
    NxRaycastHit hit;
    EXPECT_NE(m_Scene->raycastClosestShape(NxRay{{0, 0, 0}, {0, 0, 1}}, kNxAllShapes, hit, ~0u, kInf), nullptr)
        << "an infinite distance has no limit";
}

// A ray along a long row of boxes meets every one of them once and the nearest first, whatever
// depth the scene's tree of bounds takes for them (a walk that outgrows its room on the stack goes
// on in the heap's).
TEST_F(KitSimulation, ARayAlongARowOfShapesMeetsEachOnce)
{
    constexpr int kBoxes = 300;
    for (int i = 0; i < kBoxes; ++i)
    {
        NxBoxShapeDesc box;
        box.dimensions = NxVec3{0.25f, 0.25f, 0.25f};
        box.localPose.t = NxVec3{0.0f, 0.0f, 1.0f + static_cast<float>(i)};
        NxActorDesc actor;
        actor.shapes.push_back(&box);
        m_Scene->createActor(actor);
    }
    struct Count final : NxUserRaycastReport
    {
        bool onHit(const NxRaycastHit&) override { return ++hits, true; }
        int hits = 0;
    };
    const NxRay ray{{0, 0, 0}, {0, 0, 1}};
    Count count;
    EXPECT_EQ(m_Scene->raycastAllShapes(ray, count, kNxAllShapes, ~0u, kInf), static_cast<uint32_t>(kBoxes));
    EXPECT_EQ(count.hits, kBoxes);
    NxRaycastHit hit;
    ASSERT_NE(m_Scene->raycastClosestShape(ray, kNxAllShapes, hit, ~0u, kInf), nullptr);
    EXPECT_FLOAT_EQ(hit.distance, 0.75f);
}

TEST_F(KitSimulation, TheSceneCountsItsShapesAndJoints)
{
    NxBoxShapeDesc a, b, c;
    c.shapeFlags |= kNxTriggerEnable;
    NxActorDesc wall;
    wall.shapes = {&a, &b};
    NxActor* fixed = m_Scene->createActor(wall);
    NxActor* body = Body();
    body->createShape(a);
    NxShape* trigger = body->createShape(c);
    body->createShape(b);
    EXPECT_EQ(m_Scene->getNbStaticShapes(), 2);
    EXPECT_EQ(m_Scene->getNbDynamicShapes(), 3);
    body->releaseShape(*trigger);
    EXPECT_EQ(m_Scene->getNbDynamicShapes(), 2);
    m_Scene->releaseActor(*fixed);
    EXPECT_EQ(m_Scene->getNbStaticShapes(), 0);

    struct Notify final : NxUserNotify
    {
        NxScene* scene;
        int jointsDuringBreak = -1;
        bool onJointBreak(float, NxJoint&) override { return jointsDuringBreak = scene->getNbJoints(), true; }
        void onWake(NxActor**, uint32_t) override {}
        void onSleep(NxActor**, uint32_t) override {}
    } notify;
    notify.scene = m_Scene;
    m_Scene->setUserNotify(&notify);
    EXPECT_EQ(m_Scene->getNbJoints(), 0);
    physicskit::BreakJointInNextFetch(*m_Scene, 5.0f, nullptr);
    Step(0.02f);
    EXPECT_EQ(notify.jointsDuringBreak, 1);
    EXPECT_EQ(m_Scene->getNbJoints(), 0) << "a broken joint is released";
    m_Scene->setUserNotify(nullptr);
    m_Scene->releaseActor(*body);
    EXPECT_EQ(m_Scene->getNbDynamicShapes(), 0);
}
// A scene whose bodies all sleep is not stepped; what a step would still act on is. A sleeping
// body stays put and a woken one falls as it would have; a force given to a sleeping body without
// waking it is dropped by the step, as it was before any step was left out, so it does not push the
// body once it wakes; a falling body beside a sleeping one falls.
TEST_F(KitSimulation, AStepWithEveryBodyAsleepChangesNothing)
{
    const float dt = 0.02f;
    struct Case
    {
        const char* name;
        float pushWhileAsleep; // along x, given without waking the body
        bool awakeNeighbour;
    };
    for (const Case c : {Case{"asleep", 0.0f, false}, Case{"a force held asleep", 50.0f, false},
                         Case{"an awake neighbour", 0.0f, true}})
    {
        SCOPED_TRACE(c.name);
        NxActor* body = Body(NxVec3{0, 5, 0});
        NxActor* neighbour = c.awakeNeighbour ? Body(NxVec3{10, 5, 0}) : nullptr;
        body->putToSleep();
        ASSERT_TRUE(body->isSleeping());
        if (c.pushWhileAsleep != 0.0f)
            body->addForce(NxVec3{c.pushWhileAsleep, 0, 0}, kNxForce, false);
        for (int i = 0; i < 5; ++i)
            Step(dt);
        EXPECT_TRUE(body->isSleeping());
        EXPECT_EQ(body->getGlobalPosition().y, 5.0f);
        if (neighbour != nullptr)
        {
            EXPECT_LT(neighbour->getGlobalPosition().y, 5.0f) << "the awake body falls";
        }
        body->wakeUp(0.4f);
        Step(dt);
        EXPECT_NEAR(body->getLinearVelocity().y, -10.0f * dt, 1e-5f);
        EXPECT_EQ(body->getLinearVelocity().x, 0.0f) << "the force given asleep went with the first step";
        m_Scene->releaseActor(*body);
        if (neighbour != nullptr)
            m_Scene->releaseActor(*neighbour);
    }
}
} // namespace
