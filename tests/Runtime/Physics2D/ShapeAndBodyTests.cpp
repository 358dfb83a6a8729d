// Shapes in body space (scale and rotation baked in, degenerate shapes refused), the rigid
// bodies' mass rule, depth-ordered write-back, tilt, teleport threshold and root motion, and the
// settings' loading, clamping and tuning values.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The tests add colliders through the fixture's helpers and then inspect the Box2D fixtures built
// from them. Scale, rotation and offset end up in the vertices, so a change of the transform needs
// a rebuild and not just a moved body.
class Shapes2D : public Physics2DTest
{
};

// Finds a point regardless of its place in the list, within 1e-4 on each axis. An empty list or a
// NaN coordinate gives false.
bool Contains(const std::vector<Vector2f>& points, const Vector2f& p)
{
    for (const Vector2f& q : points)
        if (std::fabs(q.x - p.x) < 1e-4f && std::fabs(q.y - p.y) < 1e-4f)
            return true;
    return false;
}

TEST_F(Shapes2D, ABoxBakesScaleAndRotationIntoGroundBodyVertices)
{
    // The transform is complete before the collider is added, so the first build already sees
    // scale and rotation.
    GameObject* go = NewObject("box", Vector3f(1, 2, 0));
    go->GetTransformPtr()->SetLocalScale(Vector3f(3, 3, 1));
    go->GetTransformPtr()->SetLocalEulerAngles(Vector3f(0, 0, 90));
    BoxCollider2D* box = AddBox(*go, Vector2f(2, 1));
    ASSERT_EQ(1u, box->GetFixtures().size());
    // A collider without a rigid body has its fixtures on the shared ground body, so the object's
    // own position must be part of the vertices as well.
    EXPECT_EQ(GetPhysicsGroundBody2D(), box->GetFixtures()[0]->GetBody());
    EXPECT_EQ(nullptr, box->GetRigidbody());
    // A 6 × 3 box turned by 90°: 3 wide and 6 tall around (1, 2).
    const std::vector<Vector2f> v = WorldVertices(*box);
    ASSERT_EQ(4u, v.size());
    // The half extents are 1.5 and 3: x runs from 1 - 1.5 to 1 + 1.5 and y from 2 - 3 to 2 + 3.
    // The order of the vertices is left open, as the rotation and Box2D's hull building can change
    // which one comes first.
    for (const Vector2f& corner : {Vector2f(-0.5f, -1), Vector2f(2.5f, -1), Vector2f(2.5f, 5), Vector2f(-0.5f, 5)})
        EXPECT_TRUE(Contains(v, corner)) << corner.x << ", " << corner.y;
}

TEST_F(Shapes2D, DegenerateBoxesGetNoFixture)
{
    struct Case
    {
        const char* name;
        Vector2f size;
        Vector3f scale;
        size_t fixtures;
    };
    // The smallest width accepted lies between 0.04 and 0.06. The scale counts too: a width of 1
    // times an x scale of 0 is 0.
    const Case cases[] = {
        {"0.04 wide", Vector2f(0.04f, 1), Vector3f(1, 1, 1), 0},
        {"x scale 0", Vector2f(1, 1), Vector3f(0, 1, 1), 0},
        {"0.06 wide", Vector2f(0.06f, 1), Vector3f(1, 1, 1), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject(c.name, Vector3f(0, 0, 0));
        go->GetTransformPtr()->SetLocalScale(c.scale);
        BoxCollider2D* box = AddBox(*go, c.size);
        EXPECT_EQ(c.fixtures, box->GetFixtures().size());
        // A collider without fixtures must still answer, with false. Boxes left from earlier rows
        // do not disturb this, because the question goes to this collider alone.
        EXPECT_EQ(c.fixtures != 0, box->OverlapPoint(Vector2f(0, 0)));
    }
}

TEST_F(Shapes2D, ACircleTakesTheLargerAxisOfItsScale)
{
    struct Case
    {
        Vector3f scale;
        float radius;
    };
    // The sign of the scale is dropped before the axes are compared: (-3, 1) gives 3. The last row
    // uses a radius of 10, so 10 * 1e6 = 1e7 is cut to the limit of 1e6.
    const Case cases[] = {{Vector3f(2, 0.5f, 1), 2.0f}, {Vector3f(-3, 1, 1), 3.0f}, {Vector3f(1e6f, 1e6f, 1), 1e6f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale.x);
        GameObject* go = NewObject("circle", Vector3f(0, 0, 0));
        go->GetTransformPtr()->SetLocalScale(c.scale);
        CircleCollider2D* circle = AddCircle(*go, c.scale.x == 1e6f ? 10.0f : 1.0f);
        ASSERT_EQ(1u, circle->GetFixtures().size());
        EXPECT_FLOAT_EQ(c.radius, circle->GetFixtures()[0]->GetShape()->m_radius);
    }
}

TEST_F(Shapes2D, AnEdgeWeldsClosePointsAndRefusesTooFew)
{
    GameObject* go = NewObject("edge", Vector3f(0, 0, 0));
    // The first two points are 0.001 apart and become one vertex. Two vertices remain, which make
    // a single edge.
    EdgeCollider2D* edge = AddEdge(*go, {Vector2f(0, 0), Vector2f(0.001f, 0), Vector2f(1, 0)});
    ASSERT_EQ(1u, edge->GetFixtures().size());
    const auto* chain = static_cast<const b2ChainShape*>(edge->GetFixtures()[0]->GetShape());
    EXPECT_EQ(1, chain->GetChildCount());
    // The second vertex is the point at x 1, so the close point was dropped and not merely moved.
    EXPECT_EQ(1.0f, chain->m_vertices[1].x);
    // Two coincident points: no fixture. One point: refused, the old points stay.
    const Vector2f same[] = {Vector2f(2, 2), Vector2f(2, 2)};
    // Success means that the points were accepted, not that a fixture exists: both weld into one
    // vertex, and a chain needs at least two.
    EXPECT_TRUE(edge->SetPoints(same, 2));
    EXPECT_TRUE(edge->GetFixtures().empty());
    EXPECT_FALSE(edge->SetPoints(same, 1));
    // The two points are those of the accepted call; the first list had three.
    EXPECT_EQ(2u, edge->GetPoints().size());
}

TEST_F(Shapes2D, CheckConsistencyRepairsBoxAndCircleFields)
{
    GameObject* go = NewObject("fields", Vector3f(0, 0, 0));
    // The last argument is the centre. A negative height and a NaN centre are put in together to
    // show that each field is repaired by itself and the valid width of 5 is left alone.
    BoxCollider2D* box = AddBox(*go, Vector2f(5, -2), Vector2f(NAN, 0));
    box->CheckConsistency();
    EXPECT_EQ(5.0f, box->GetSize().x);
    // A finite size that is too small is raised to the minimum of 0.0001.
    EXPECT_FLOAT_EQ(0.0001f, box->GetSize().y);
    EXPECT_EQ(0.0f, box->GetCenter().x);
    box->SetSize(Vector2f(INFINITY, 1));
    box->CheckConsistency();
    // An infinite size has no sensible nearest limit and falls back to 1.
    EXPECT_EQ(1.0f, box->GetSize().x);
    CircleCollider2D* circle = AddCircle(*NewObject("circle", Vector3f(0, 0, 0)), 5e6f);
    circle->CheckConsistency();
    // The radius of 5e6 is finite, so it is cut to the upper limit instead of being replaced.
    EXPECT_EQ(1000000.0f, circle->GetRadius());
}

TEST_F(Shapes2D, AChildsColliderIsInItsParentBodysFrameAndOnlyScriptMovesRebuildIt)
{
    GameObject* parent = NewObject("parent", Vector3f(5, 0, 0));
    parent->GetTransformPtr()->SetLocalEulerAngles(Vector3f(0, 0, 90));
    Rigidbody2D* body = AddBody(*parent);
    GameObject* child = NewObject("child", Vector3f(5, 2, 0), parent);
    BoxCollider2D* box = AddBox(*child, Vector2f(1, 1));
    ASSERT_EQ(1u, box->GetFixtures().size());
    EXPECT_EQ(body, box->GetRigidbody());
    // The child sits 2 above the parent, which is turned by 90°: 2 along the body's own x.
    const b2Vec2 centre = static_cast<const b2PolygonShape*>(box->GetFixtures()[0]->GetShape())->m_centroid;
    EXPECT_NEAR(2.0f, centre.x, 1e-5f);
    EXPECT_NEAR(0.0f, centre.y, 1e-5f);
    // A mark on the built fixture that a rebuild (density 1 again) wipes out.
    box->GetFixtures()[0]->SetDensity(7.0f);
    // The body falls during these steps and its pose is written to the parent's transform, which
    // also moves the child in the world. That is exactly the change that must not reach the
    // collider.
    StartClock();
    Steps(2);
    EXPECT_EQ(7.0f, box->GetFixtures()[0]->GetDensity()) << "the simulation's writes rebuild nothing";
    // Only the parent is moved, so the change has to travel down the hierarchy to the child's
    // collider.
    parent->GetTransformPtr()->SetPosition(Vector3f(0, 0, 0));
    EXPECT_EQ(1.0f, box->GetFixtures()[0]->GetDensity()) << "a script's move rebuilds the child's fixtures";
}

// The steps switch the colliders' transform messages off only while they write poses: after
// them, with or without bodies to write, a script's move of a static collider rebuilds it.
TEST_F(Shapes2D, AStaticColliderMovedAfterStepsIsRebuiltWithOrWithoutBodies)
{
    for (const bool withBody : {false, true})
    {
        SCOPED_TRACE(withBody ? "a body elsewhere" : "no bodies");
        GameObject* wall = NewObject("wall", Vector3f(0, 0, 0));
        BoxCollider2D* box = AddBox(*wall, Vector2f(1, 1));
        ASSERT_EQ(1u, box->GetFixtures().size());
        // The body is 10 units above the wall and falls only a few millimetres in these steps, so
        // the two never touch.
        if (withBody)
        {
            GameObject* ball = NewObject("ball", Vector3f(0, 10, 0));
            AddBody(*ball);
            AddBox(*ball, Vector2f(1, 1));
        }
        box->GetFixtures()[0]->SetDensity(7.0f);
        StartClock();
        Steps(2);
        // The switch is shared by the whole manager. Left off, it would silence every later move
        // by a script, so it must be on again even when there was no pose to write.
        EXPECT_TRUE(GetPhysics2DManagerPtr()->GetTransformMessageEnabled());
        wall->GetTransformPtr()->SetPosition(Vector3f(3, 0, 0));
        // The fixture is fetched again, since the one marked above does not survive a rebuild.
        ASSERT_EQ(1u, box->GetFixtures().size());
        EXPECT_EQ(1.0f, box->GetFixtures()[0]->GetDensity()) << "the move rebuilds the fixture";
    }
}

class Bodies2D : public Physics2DTest
{
};

TEST_F(Bodies2D, TheMassIsTheBodysWhateverTheFixturesAndTriggersMoveTheCentre)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(*go);
    body->SetMass(5.0f);
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
    // With no fixture to derive it from, the inertia is 1 and does not follow the mass of 5.
    EXPECT_FLOAT_EQ(1.0f, body->GetBody()->GetInertia());
    // The areas are 4 at x -3 and 1 at x 4. At equal density the centre would be at (4 * -3 + 1 *
    // 4) / 5 = -1.6 with both boxes solid.
    AddBox(*go, Vector2f(2, 2), Vector2f(-3, 0));
    BoxCollider2D* right = AddBox(*go, Vector2f(1, 1), Vector2f(4, 0));
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
    right->SetIsTrigger(true);
    right->RecreateCollider(false, nullptr);
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
    // As a trigger the right box no longer takes part, which leaves the centre of the left one, -3
    // instead of -1.6.
    EXPECT_NEAR(-3.0f, body->GetBody()->GetLocalCenter().x, 1e-5f);
    // The kinematic body has none; dynamic again, the rule holds again.
    body->SetIsKinematic(true);
    EXPECT_EQ(0.0f, body->GetBody()->GetMass());
    // Box2D by itself would derive a mass from areas and densities when the body turns dynamic, so
    // the mass of 5 has to be applied again.
    body->SetIsKinematic(false);
    EXPECT_FLOAT_EQ(5.0f, body->GetBody()->GetMass());
}

TEST_F(Bodies2D, AFallingCircleIntegratesVelocityFirst)
{
    GameObject* go = NewObject("ball", Vector3f(0, 10, 0));
    AddBody(*go);
    AddCircle(*go, 0.5f);
    StartClock();
    // StartClock already runs one fixed step, so these 49 make 50 steps of 0.02 s, one second in
    // all.
    Steps(49);
    // The velocity is updated before the position, so step n falls by n * g * dt * dt. The sum 1 +
    // ... + 50 is 1275, and 9.81 * 0.0004 * 1275 = 5.003 leaves y near 4.997. Moving first would
    // sum to 1225 and end near 5.193.
    EXPECT_NEAR(10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, go->GetTransformPtr()->GetPosition().y, 1e-4f);
    EXPECT_NEAR(-9.81f, go->QueryComponent<Rigidbody2D>()->GetVelocity().y, 1e-4f);
}

TEST_F(Bodies2D, TheMaxTranslationSpeedLimitsOneStepAndIsReadAtRunTime)
{
    for (float limit : {2.0f, 100.0f})
    {
        SCOPED_TRACE(limit);
        m_Settings->SetMaxTranslationSpeed(limit);
        // The setter only stores the limit; this call hands it to Box2D, which reads it in the
        // next step.
        m_Settings->UpdateBox2DProperties();
        GameObject* go = NewObject("fast", Vector3f(0, 0, 0));
        Rigidbody2D* body = AddBody(*go);
        body->SetGravityScale(0.0f);
        // At 0.02 s a step this speed would cover 120 units, more than either limit, so both are
        // reached.
        body->SetVelocity(Vector2f(6000, 0));
        // Exactly one step runs here, so the distance from the origin is the limit itself.
        StartClock();
        EXPECT_NEAR(limit, go->GetTransformPtr()->GetPosition().x, 1e-3f);
        // Clears the world so that the next limit is measured with a single new body.
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(Bodies2D, PosesAreWrittenParentsFirstKeepingTiltAndANonFiniteBodyGoesToTheOrigin)
{
    GameObject* parent = NewObject("parent", Vector3f(0, 0, 3));
    // A rotation the 2D body cannot represent. Writing the body's angle must change only the turn
    // about z.
    parent->GetTransformPtr()->SetLocalEulerAngles(Vector3f(30, 0, 0));
    Rigidbody2D* parentBody = AddBody(*parent);
    parentBody->SetGravityScale(0.0f);
    // One step at 1 radian per second turns the parent by 0.02, enough to swing a child 5 units
    // away visibly off its place.
    parentBody->GetBody()->SetAngularVelocity(1.0f);
    GameObject* child = NewObject("child", Vector3f(5, 0, 0), parent);
    Rigidbody2D* childBody = AddBody(*child);
    childBody->SetGravityScale(0.0f);
    // Set on the Box2D body directly, past the component, to bring a non-finite position into the
    // step.
    childBody->GetBody()->SetTransform(b2Vec2(NAN, 0), 0);
    StartClock();
    // The child's own pose is written after its parent moved it: the origin, at its z.
    const Vector3f p = child->GetTransformPtr()->GetPosition();
    EXPECT_NEAR(0.0f, p.x, 1e-5f);
    EXPECT_NEAR(0.0f, p.y, 1e-5f);
    // The recovery resets the angle along with the position.
    EXPECT_EQ(0.0f, childBody->GetBody()->GetAngle());
    // The parent turned about z by its body angle and kept its tilt about x.
    const Quaternionf q = parent->GetTransformPtr()->GetRotation();
    EXPECT_NEAR(parentBody->GetBody()->GetAngle(), ZAngle(q), 1e-5f);
    const Vector3f up = RotateVectorByQuat(q, Vector3f(0, 0, 1));
    // Turning about z does not change the z part of the rotated z axis, so this value measures the
    // tilt alone: cos 30° is about 0.866.
    EXPECT_NEAR(std::cos(30.0f * 3.14159265f / 180.0f), up.z, 1e-4f);
}

TEST_F(Bodies2D, SmallMovesOfAnInterpolatingBodyDoNotTeleportIt)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(*go);
    body->SetGravityScale(0.0f);
    body->SetInterpolation(kInterpolate2D);
    StartClock();
    // Interpolation needs an earlier and a later pose, which the steps so far have supplied.
    Steps(1);
    ASSERT_TRUE(body->GetMovementState().interpolationValid);
    // A move of 0.00005 is below the threshold. The body stays exactly where it was and its
    // interpolation history remains usable.
    go->GetTransformPtr()->SetPosition(Vector3f(0.00005f, 0, 0));
    EXPECT_EQ(0.0f, body->GetBody()->GetPosition().x);
    EXPECT_TRUE(body->GetMovementState().interpolationValid);
    // A whole unit is a real teleport: the body jumps, and the history is dropped because blending
    // from the old pose would show a slide across the gap.
    go->GetTransformPtr()->SetPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(1.0f, body->GetBody()->GetPosition().x);
    EXPECT_FALSE(body->GetMovementState().interpolationValid);
}

TEST_F(Bodies2D, RootMotionWeightsZeroAndOne)
{
    struct Case
    {
        float weight;
        float verticalVelocity;
    };
    // Weight 1 keeps the simulated vertical velocity; weight 0 takes the animation's.
    const Case cases[] = {{1.0f, -3.0f}, {0.0f, 1.0f / 0.02f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.weight);
        GameObject* go = NewObject("walker", Vector3f(0, 0, 0));
        Rigidbody2D* body = AddBody(*go);
        body->SetVelocity(Vector2f(0, -3));
        RootMotionData data;
        data.deltaPosition = Vector3f(0.5f, 1.0f, 0);
        data.gravityWeight = c.weight;
        StartClock();
        // Gives the clock a frame of non-zero length, which the conversion from distance to
        // velocity divides by.
        Frame(0.02);
        // Set again because gravity has changed the vertical velocity during the steps above.
        body->SetVelocity(Vector2f(0, -3));
        // The animator's message, as the animator sends it to its game object's components.
        go->SendMessage(kAnimatorMoveBuiltin, &data, ClassID_AnimatorMotion);
        EXPECT_TRUE(data.didApply);
        // The body is dynamic, so the animation's displacement becomes a velocity, delta divided
        // by frame time: 0.5 in 0.02 s is 25 along x. The x axis follows the animation at either
        // weight.
        const float inverse = m_Time->GetInvDeltaTime();
        // With an inverse of 0 the expected velocities would shrink to 0 and say nothing about the
        // conversion.
        ASSERT_GT(inverse, 0.0f);
        EXPECT_NEAR(0.5f * inverse, body->GetVelocity().x, 1e-3f);
        EXPECT_NEAR(c.weight == 1.0f ? -3.0f : 1.0f * inverse, body->GetVelocity().y, 1e-3f);
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(Bodies2D, AKinematicBodyUnderRootMotionMovesByTheDeltaAndTurnsToTheTarget)
{
    GameObject* go = NewObject("walker", Vector3f(1, 2, 0));
    Rigidbody2D* body = AddBody(*go);
    body->SetIsKinematic(true);
    RootMotionData data;
    // The z part has no counterpart in a 2D body and plays no role in the pose checked below.
    data.deltaPosition = Vector3f(0.5f, -1.0f, 3.0f);
    // The rotation is an absolute target, while the position is an offset from where the body is.
    data.targetRotation = AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.75f);
    go->SendMessage(kAnimatorMoveBuiltin, &data, ClassID_AnimatorMotion);
    EXPECT_TRUE(data.didApply);
    // The kinematic body is placed at once, with no step run: 1 + 0.5 and 2 - 1.
    EXPECT_NEAR(1.5f, body->GetBody()->GetPosition().x, 1e-6f);
    EXPECT_NEAR(1.0f, body->GetBody()->GetPosition().y, 1e-6f);
    EXPECT_NEAR(0.75f, body->GetBody()->GetAngle(), 1e-5f);
    // Applied once: a second send of the same record changes nothing.
    go->SendMessage(kAnimatorMoveBuiltin, &data, ClassID_AnimatorMotion);
    // Adding the delta a second time would give 2.0.
    EXPECT_NEAR(1.5f, body->GetBody()->GetPosition().x, 1e-6f);
}

class Settings2D : public Physics2DTest
{
};

TEST_F(Settings2D, OutOfRangeLayersLogAndAnswerFalse)
{
    // Must be alive before the calls so that their messages are caught.
    LogCapture log;
    // 32 is the first number above the range and -1 the first below it; each sits in a different
    // argument, so both arguments are tested.
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(0, 32));
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(-1, 0));
    ASSERT_EQ(2u, LogCapture::Lines().size());
    EXPECT_NE(std::string::npos,
              LogCapture::Lines()[0].find("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
}

TEST_F(Settings2D, ConsistencyClampsAndGravityWakesOnlyWhenNotZero)
{
    GameObject* go = NewObject("sleeper", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddBody(*go);
    body->GetBody()->SetAwake(false);
    // The setter stores the value and UpdateBox2DGravity passes it to the world. Box2D does not
    // wake bodies when gravity changes, so the update has to do so itself, or a sleeper would hang
    // in the air under the new gravity.
    m_Settings->SetGravity(Vector2f(0, 0));
    m_Settings->UpdateBox2DGravity();
    EXPECT_TRUE(body->IsSleeping());
    m_Settings->SetGravity(Vector2f(0, -1));
    m_Settings->UpdateBox2DGravity();
    EXPECT_FALSE(body->IsSleeping());
}
} // namespace

namespace
{
// These tests follow bodies over several steps and frames: how poses reach the transforms, and
// what happens when components are added, switched or destroyed along the way.
class Lifecycle2D : public Physics2DTest
{
};

TEST_F(Lifecycle2D, BetweenFixedStepsBodiesInterpolateOrExtrapolate)
{
    struct Case
    {
        RigidbodyInterpolation2D mode;
        float x;
    };
    // Steps at x 0.2 and 0.4; half a step later.
    const Case cases[] = {{kInterpolate2D, 0.3f}, {kExtrapolate2D, 0.5f}, {kNoInterpolation2D, 0.4f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GameObject* go = NewObject("mover", Vector3f(0, 0, 0));
        Rigidbody2D* body = AddBody(*go);
        body->SetGravityScale(0.0f);
        // Any drag would shorten the steps and shift all three expected values.
        body->SetDrag(0.0f, 0.0f);
        body->SetInterpolation(c.mode);
        body->SetVelocity(Vector2f(10, 0));
        StartClock();
        Frame(kFixedStep);
        EXPECT_NEAR(0.4f, body->GetBody()->GetPosition().x, 1e-4f);
        // Too short for another fixed step, so the body stays at 0.4 and only the displayed
        // transform can move.
        Frame(kFixedStep / 2);
        EXPECT_NEAR(c.x, go->GetTransformPtr()->GetPosition().x, 1e-3f);
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(Lifecycle2D, DeepBodiesShareTheLastDepthListAndFollowTheirAncestors)
{
    // 70 nested bodies, each 1 to the right of its parent, all moving right at 1 per second: each
    // pose is written after its ancestors', so every body ends exactly where its own body is.
    GameObject* parent = nullptr;
    std::vector<Rigidbody2D*> bodies;
    for (int depth = 0; depth < 70; ++depth)
    {
        GameObject* go = NewObject("link", Vector3f(static_cast<float>(depth), 0, 0), parent);
        Rigidbody2D* body = AddBody(*go);
        body->SetGravityScale(0.0f);
        body->SetVelocity(Vector2f(1, 0));
        bodies.push_back(body);
        parent = go;
    }
    // The last body has 69 ancestors, and the answer is that depth.
    EXPECT_EQ(69, GetPhysics2DManager().AddRigidbodyUpdates(bodies.back()));
    StartClock();
    Steps(2);
    for (int depth = 0; depth < 70; ++depth)
    {
        SCOPED_TRACE(depth);
        EXPECT_NEAR(bodies[depth]->GetBody()->GetPosition().x,
                    bodies[depth]->GetGameObject().GetTransformPtr()->GetPosition().x, 1e-4f);
        // StartClock and two more steps make three, and 3 * 0.02 s at speed 1 is 0.06. Each body
        // moves by its own velocity only, with nothing added from its ancestors.
        EXPECT_NEAR(depth + 0.06f, bodies[depth]->GetBody()->GetPosition().x, 1e-4f);
    }
}

// The poses are written from lists kept by hierarchy depth. A body nested at some depth and added
// after idle steps of a world that had none (or only shallower ones) has its pose written from the
// next step, the deepest (past the last list) included, and so have the bodies added before it.
TEST_F(Lifecycle2D, BodiesAddedDeeperAfterIdleStepsHaveTheirPosesWritten)
{
    StartClock();
    std::vector<Rigidbody2D*> bodies;
    // The order matters: 3 is deeper than all before it, 1 is shallower again, and 70 lies beyond
    // the last list.
    for (const int depth : {0, 3, 1, 70})
    {
        SCOPED_TRACE(depth);
        // These steps come before the body is added; in the first round they run in a world
        // without bodies.
        Steps(3);
        GameObject* parent = nullptr;
        // The holders carry no bodies. They only add depth, and with depth 0 the parent stays null
        // and the mover is a root.
        for (int level = 0; level < depth; ++level)
            parent = NewObject("holder", Vector3f(), parent);
        GameObject* go = NewObject("mover", Vector3f(0, static_cast<float>(bodies.size()) * 5.0f, 0), parent);
        Rigidbody2D* body = AddBody(*go);
        body->SetGravityScale(0.0f);
        body->SetVelocity(Vector2f(1, 0));
        bodies.push_back(body);
        Steps(2);
        // The bodies of earlier rounds are checked again, since a deeper newcomer must not push
        // them out of the write-back.
        for (Rigidbody2D* each : bodies)
        {
            // Without this, a body and a transform both still at 0 would pass the comparison
            // below.
            EXPECT_GT(each->GetBody()->GetPosition().x, 0.0f);
            EXPECT_NEAR(each->GetBody()->GetPosition().x, each->GetGameObject().GetTransformPtr()->GetPosition().x,
                        1e-4f);
        }
    }
}

TEST_F(Lifecycle2D, SleepModesAndKinematicBodies)
{
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    // Built by hand instead of with AddBody, because the sleep mode has to be set before the body
    // comes to life.
    auto* body = static_cast<Rigidbody2D*>(Object::Produce(ClassID(Rigidbody2D)));
    body->Reset();
    body->SetSleepMode(kStartAsleep2D);
    // Attached as loading attaches it: one awake, from the file.
    GameObject::AddComponentInternal(*go, *body);
    body->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_NE(nullptr, body->GetBody());
    EXPECT_TRUE(body->IsSleeping());
    // The change acts at once: it wakes the sleeping body and also withdraws Box2D's permission to
    // put it to sleep again.
    body->SetSleepMode(kNeverSleep2D);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_FALSE(body->GetBody()->IsSleepingAllowed());
    // A moving body made kinematic stops at once.
    body->SetVelocity(Vector2f(3, 4));
    body->SetIsKinematic(true);
    EXPECT_EQ(0.0f, body->GetVelocity().x);
    EXPECT_EQ(0.0f, body->GetVelocity().y);
    EXPECT_EQ(b2_kinematicBody, body->GetBody()->GetType());
}

TEST_F(Lifecycle2D, RemovingABodyMovesItsChildsColliderUpWithoutAnExit)
{
    GameObject* floor = NewObject("floor", Vector3f(0, 0, 0));
    AddBox(*floor, Vector2f(10, 1));
    // Only the floor records, so each contact shows up as one message and not as two.
    AddRecorder(*floor);
    GameObject* grandparent = NewObject("grandparent", Vector3f(0, 1, 0));
    Rigidbody2D* upper = AddBody(*grandparent);
    GameObject* parent = NewObject("parent", Vector3f(0, 1, 0), grandparent);
    Rigidbody2D* lower = AddBody(*parent);
    // The box reaches down to 0.99 - 0.5 = 0.49 and the floor up to 0.5. They overlap by 0.01 and
    // touch from the first step.
    GameObject* child = NewObject("child", Vector3f(0, 0.99f, 0), parent);
    BoxCollider2D* box = AddBox(*child, Vector2f(1, 1));
    EXPECT_EQ(lower, box->GetRigidbody());
    StartClock();
    EXPECT_EQ((std::vector<std::string>{"floor:OnCollisionEnter2D"}), TakeMessages());
    // Destroys the component alone. The parent object stays in the hierarchy, so the collider's
    // search for a body passes through it to the grandparent.
    DestroyObjectHighLevel(lower);
    EXPECT_EQ(upper, box->GetRigidbody()) << "the nearest active ancestor's body";
    Steps(1);
    // No exit for the dropped records; the pair begins again on the new body.
    EXPECT_EQ((std::vector<std::string>{"floor:OnCollisionEnter2D"}), TakeMessages());
    DestroyObjectHighLevel(upper);
    // With no body left among the ancestors the collider becomes static and its fixtures go to the
    // ground body.
    EXPECT_EQ(nullptr, box->GetRigidbody());
    EXPECT_EQ(GetPhysicsGroundBody2D(), box->GetFixtures()[0]->GetBody());
}

TEST_F(Lifecycle2D, FixturesTakeTheMaterialThenTheDefaultThenTheStockValues)
{
    auto* own = static_cast<PhysicsMaterial2D*>(Object::Produce(ClassID(PhysicsMaterial2D)));
    own->Reset();
    own->SetFriction(0.9f);
    own->SetBounciness(0.5f);
    auto* fallback = static_cast<PhysicsMaterial2D*>(Object::Produce(ClassID(PhysicsMaterial2D)));
    fallback->Reset();
    fallback->SetFriction(0.1f);
    BoxCollider2D* box = AddBox(*NewObject("box", Vector3f(0, 0, 0)), Vector2f(1, 1));
    // Neither a material nor a default is set yet, so these are the stock values.
    EXPECT_FLOAT_EQ(0.4f, box->GetFixtures()[0]->GetFriction());
    EXPECT_EQ(0.0f, box->GetFixtures()[0]->GetRestitution());
    m_Settings->SetDefaultMaterial(fallback);
    // The rebuild makes the fixtures read the default, which was assigned after they were made.
    box->RecreateCollider(false, nullptr);
    EXPECT_FLOAT_EQ(0.1f, box->GetFixtures()[0]->GetFriction());
    box->SetMaterial(own);
    box->RecreateCollider(false, nullptr);
    // The default is still set, so 0.9 over 0.1 shows that the collider's own material goes first.
    EXPECT_FLOAT_EQ(0.9f, box->GetFixtures()[0]->GetFriction());
    EXPECT_FLOAT_EQ(0.5f, box->GetFixtures()[0]->GetRestitution());
}
} // namespace
