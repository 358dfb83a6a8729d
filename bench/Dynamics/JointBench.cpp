// Joints through the kit against bare Bullet, and 2D hinge joints through the engine against bare
// Box2D (goal: each <= 1.3). A chain of 100 balls (radius 0.1, mass 1) 0.3 m apart along x, each
// hinged about z to the one before and the first to the world, falls from the horizontal for 300
// fixed steps of 0.02 s: once through the kit's revolute joints (with a finite break force and
// torque, so that every step checks them), once in a bare Bullet world with the same hinge
// constraints, feedback and body settings, the kit's cap on angular velocity among them. The same
// chain in 2D runs through the engine's HingeJoint2D components and in a bare Box2D world. The
// runs alternate and the best of each counts. A long chain is chaotic (it whips and tears at its
// end), so the least difference of set-up drives the two apart: their mean heights at the end must
// agree within 1 %. The kit's allocator counts its calls during the steps: break checks make none.
//
// Counters of BM_HingeChainKitAgainstBareBullet:
//   kit_vs_bullet          kit time / Bullet time                          (goal: <= 1.3)
//   kit_vs_bullet_goal_max the goal, 1.3
//   kit_ms, bullet_ms      the best run of each
//   kit_end_y, bullet_end_y the chain's mean height at the end
//   kit_heap_calls_per_step the kit's allocator calls per step                (goal: 0)
//   goal_met               1 when this run met both goals
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <box2d/box2d.h>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "bench/Dynamics/KitBenchSupport.h"
#include "bench/Physics2D/Physics2DBenchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kGoal = 1.3f;
constexpr float kSpacing = 0.3f;
constexpr float kRadius = 0.1f;
// The SDK's default maximum angular velocity, which the kit's bodies keep to.
constexpr float kMaxAngularVelocity = 7.0f;

class CountingAllocator final : public NxUserAllocator
{
public:
    long calls = 0;
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override
    {
        ++calls;
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void* realloc(void*, size_t) override { return nullptr; }
    void free(void* memory) override
    {
        ++calls;
        std::free(memory);
    }
};

struct EndState
{
    double seconds = 0.0;
    double endY = 0.0;
    double heapCallsPerStep = 0.0;
};

EndState RunKit(int links, int steps)
{
    CountingAllocator allocator;
    QuietErrors errors;
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), nullptr);
    NxScene* scene = sdk->createScene(NxSceneDesc());
    scene->setGravity(NxVec3{0.0f, kGravity, 0.0f});
    scene->setTiming(1.0f, 8, kNxTimestepVariable);
    NxSphereShapeDesc ball;
    ball.radius = kRadius;
    NxBodyDesc body;
    body.mass = 1.0f;
    const float inertia = 0.4f * kRadius * kRadius;
    body.massSpaceInertia = NxVec3{inertia, inertia, inertia};
    // Neighbours do not collide: only the joints act.
    scene->setGroupCollisionFlag(0, 0, false);
    std::vector<NxActor*> actors;
    NxActor* previous = nullptr;
    for (int i = 0; i < links; ++i)
    {
        NxActorDesc actor;
        actor.position = NxVec3{kSpacing * static_cast<float>(i + 1), 0.0f, 0.0f};
        actor.body = &body;
        actor.shapes.push_back(&ball);
        NxActor* a = scene->createActor(actor);
        actors.push_back(a);
        NxRevoluteJointDesc joint;
        joint.actor[0] = a;
        joint.actor[1] = previous;
        joint.localAnchor[0] = NxVec3{-kSpacing, 0.0f, 0.0f};
        // Side 1: the previous ball's centre, or the world's origin for the first.
        joint.localAnchor[1] = NxVec3{0.0f, 0.0f, 0.0f};
        joint.localAxis[0] = joint.localAxis[1] = NxVec3{0.0f, 0.0f, 1.0f};
        joint.localNormal[0] = joint.localNormal[1] = NxVec3{1.0f, 0.0f, 0.0f};
        joint.maxForce = 1e9f;
        joint.maxTorque = 1e9f;
        scene->createJoint(joint);
        previous = a;
    }
    EndState end;
    const long callsBefore = allocator.calls;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(kNxRigidBodyFinished, true);
    }
    end.seconds = ThreadSeconds() - start;
    end.heapCallsPerStep = static_cast<double>(allocator.calls - callsBefore) / steps;
    for (NxActor* actor : actors)
        end.endY += actor->getGlobalPosition().y / links;
    sdk->release();
    return end;
}

// Bullet alone, with the kit's hinge frames (z the axis, x the normal), feedback and damping.
EndState RunBullet(int links, int steps)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, kGravity, 0));
    btSphereShape sphere(kRadius);
    btVector3 inertia;
    sphere.calculateLocalInertia(1.0f, inertia);
    std::vector<btRigidBody*> bodies;
    std::vector<btHingeConstraint*> hinges;
    std::vector<btJointFeedback> feedback(static_cast<size_t>(links));
    btRigidBody* previous = nullptr;
    for (int i = 0; i < links; ++i)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(kSpacing * static_cast<float>(i + 1), 0, 0));
        auto* body = new btRigidBody(info);
        body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        body->setSleepingThresholds(0.15f, 0.14f);
        // Kit bodies collide with nothing here either.
        world.addRigidBody(body, 1, 0);
        bodies.push_back(body);
        const btTransform frameA(btQuaternion::getIdentity(), btVector3(-kSpacing, 0, 0));
        const btTransform frameB(btQuaternion::getIdentity(), btVector3(0, 0, 0));
        auto* hinge = new btHingeConstraint(*body, previous != nullptr ? *previous : btTypedConstraint::getFixedBody(),
                                            frameA, frameB);
        hinge->setJointFeedback(&feedback[static_cast<size_t>(i)]);
        hinge->enableFeedback(true);
        world.addConstraint(hinge, true);
        hinges.push_back(hinge);
        previous = body;
    }
    EndState end;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
    {
        world.stepSimulation(kStep, 0, kStep);
        // The kit caps each awake body's angular velocity at the SDK's maximum after each step.
        for (btRigidBody* body : bodies)
        {
            const btVector3 w = body->getAngularVelocity();
            if (body->isActive() && w.length() > kMaxAngularVelocity)
                body->setAngularVelocity(w * (kMaxAngularVelocity / w.length()));
        }
    }
    end.seconds = ThreadSeconds() - start;
    for (btRigidBody* body : bodies)
        end.endY += body->getWorldTransform().getOrigin().y() / links;
    for (btHingeConstraint* hinge : hinges)
    {
        world.removeConstraint(hinge);
        delete hinge;
    }
    for (btRigidBody* body : bodies)
    {
        world.removeRigidBody(body);
        delete body;
    }
    return end;
}

void BM_HingeChainKitAgainstBareBullet(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const int links = smoke ? 10 : 100;
    const int steps = smoke ? 30 : 300;
    RunKit(1, 1);
    EndState kit, bullet;
    KeepFastestInTurn(
        state, kit, bullet, [&] { return RunKit(links, steps); }, [&] { return RunBullet(links, steps); });
    ReportKitAgainstBullet(state, kit.seconds, bullet.seconds, kGoal);
    state.counters["kit_end_y"] = kit.endY;
    state.counters["bullet_end_y"] = bullet.endY;
    ReportGoal(state, "kit_heap_calls_per_step", kit.heapCallsPerStep, Goal::AtMost, 0);
    if (std::fabs(kit.endY - bullet.endY) > 0.01 * std::fabs(bullet.endY))
        state.SkipWithError("the kit's and Bullet's chains ended apart");
}
BENCHMARK(BM_HingeChainKitAgainstBareBullet)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same chain in 2D: game objects with a Rigidbody2D (mass 1), a circle collider of radius 0.1
// and a HingeJoint2D to the link before, stepped by Physics2DManager::FixedUpdate, against a bare
// Box2D world of the same bodies, circles and revolute joints.
EndState RunEngine2D(int links, int steps)
{
    DestroyAllGameObjectsAndComponents();
    RecreatePhysicsWorld2D();
    std::vector<GameObject*> objects;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < links; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("link");
        go->GetTransformPtr()->SetPosition(Vector3f(kSpacing * static_cast<float>(i + 1), 0.0f, 0.0f));
        auto* body = static_cast<Rigidbody2D*>(AddComponent(*go, ClassID(Rigidbody2D)));
        auto* circle = static_cast<CircleCollider2D*>(AddComponent(*go, ClassID(CircleCollider2D)));
        circle->SetRadius(kRadius);
        circle->RecreateCollider(false, nullptr);
        auto* hinge = static_cast<HingeJoint2D*>(AddComponent(*go, ClassID(HingeJoint2D)));
        hinge->SetConnectedRigidBody(PPtr<Rigidbody2D>(previous));
        hinge->SetAnchor(Vector2f(-kSpacing, 0.0f));
        hinge->SetConnectedAnchor(Vector2f(0.0f, 0.0f));
        hinge->ReCreate(true);
        objects.push_back(go);
        previous = body;
    }
    Physics2DManager& manager = GetPhysics2DManager();
    EndState end;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
        manager.FixedUpdate();
    end.seconds = ThreadSeconds() - start;
    for (GameObject* go : objects)
        end.endY += go->GetTransformPtr()->GetPosition().y / links;
    DestroyAllGameObjectsAndComponents();
    return end;
}

// Box2D alone, with the engine's body settings (angular damping 0.05) and its circle of mass 1.
EndState RunBox2D(int links, int steps)
{
    b2World world(b2Vec2(0.0f, kGravity));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Body*> bodies;
    b2Body* previous = ground;
    for (int i = 0; i < links; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.angularDamping = 0.05f;
        def.position.Set(kSpacing * static_cast<float>(i + 1), 0.0f);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0.4f;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
        b2MassData mass{1.0f, b2Vec2(0.0f, 0.0f), 0.5f * kRadius * kRadius};
        body->SetMassData(&mass);
        b2RevoluteJointDef joint;
        joint.bodyA = body;
        joint.bodyB = previous;
        joint.localAnchorA.Set(-kSpacing, 0.0f);
        joint.localAnchorB.Set(0.0f, 0.0f);
        world.CreateJoint(&joint);
        bodies.push_back(body);
        previous = body;
    }
    EndState end;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
        world.Step(kStep, 8, 3);
    end.seconds = ThreadSeconds() - start;
    for (b2Body* body : bodies)
        end.endY += body->GetPosition().y / links;
    return end;
}

// Counters of BM_HingeChain2DEngineAgainstBareBox2D:
//   engine_vs_box2d        engine time / Box2D time                     (goal: <= 1.3)
//   engine_vs_box2d_goal_max the goal, 1.3 (goal_met 1 when met)
//   engine_ms, box2d_ms    the best run of each
//   engine_end_y, box2d_end_y the chain's mean height at the end
void BM_HingeChain2DEngineAgainstBareBox2D(benchmark::State& state)
{
    SetUpPhysics2DBenchEngine(kStep);
    const bool smoke = IsBenchmarkSmokeRun();
    const int links = smoke ? 10 : 100;
    const int steps = smoke ? 30 : 300;
    EndState engine, box2d;
    KeepFastestInTurn(
        state, engine, box2d, [&] { return RunEngine2D(links, steps); }, [&] { return RunBox2D(links, steps); });
    const double ratio = engine.seconds / box2d.seconds;
    ReportGoal(state, "engine_vs_box2d", ratio, Goal::AtMost, kGoal);
    state.counters["engine_ms"] = engine.seconds * 1e3;
    state.counters["box2d_ms"] = box2d.seconds * 1e3;
    state.counters["engine_end_y"] = engine.endY;
    state.counters["box2d_end_y"] = box2d.endY;
    state.SetLabel(ratio <= kGoal ? "engine/Box2D within its goal of 1.3" : "engine/Box2D ABOVE its goal of 1.3");
    if (std::fabs(engine.endY - box2d.endY) > 0.01 * std::fabs(box2d.endY))
        state.SkipWithError("the engine's and Box2D's chains ended apart");
}
BENCHMARK(BM_HingeChain2DEngineAgainstBareBox2D)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
