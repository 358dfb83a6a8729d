// 3D physics through the kit against bare Bullet (goal: kit / Bullet <= 1.3). 1,000 unit boxes
// fall on a static ground box (two layers of 500, each upper box landing on the one below) for
// 600 fixed steps of 0.02 s: once through the kit's scene, actors and shapes, once in a bare
// Bullet world made with the kit's settings (no box margins, the kit's damping, the kit's combined
// friction, one step of exactly 0.02 s per call). Every body on both sides has sleep thresholds of
// 0, so it stays awake to the last step: with the defaults the boxes had settled and slept by the
// 120th step, and the rest of the run compared a sleeping kit scene, which skips its steps, with
// Bullet's bookkeeping of a sleeping world. The two runs alternate, the best of each counts, and
// their end states (mean height, every body awake) must agree within a few percent. Times are the
// thread's CPU time, so that other work on the machine weighs on neither side.
//
// Counters of BM_KitAgainstBareBullet:
//   kit_vs_bullet          kit time / Bullet time                          (goal: <= 1.3)
//   kit_vs_bullet_goal_max the goal, 1.3
//   goal_met               1 when this run's ratio met the goal
//   kit_ms, bullet_ms      the best run of each
//   kit_mean_height, bullet_mean_height, kit_awake, bullet_awake: the end states
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include <btBulletDynamicsCommon.h>

#include "bench/Dynamics/KitBenchSupport.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "bench/Support/ThreadTime.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kGoal = 1.3f;

struct EndState
{
    double seconds = 0.0;
    double meanHeight = 0.0;
    int awake = 0;
};

// Where box i starts: a 20 x 25 grid 1.5 m apart, two layers 1.5 m apart, each box a little
// higher than its neighbour so that they land one after another.
btVector3 StartOf(int i, int boxes)
{
    const int layer = i < boxes / 2 ? 0 : 1;
    const int k = layer == 0 ? i : i - boxes / 2;
    return btVector3((static_cast<float>(k % 20) - 9.5f) * 1.5f, 1.5f + 1.5f * layer + 0.1f * (k % 7),
                     (static_cast<float>(k / 20) - 12.0f) * 1.5f);
}

EndState RunKit(int boxes, int steps)
{
    MallocAllocator allocator;
    QuietErrors errors;
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), nullptr);
    NxScene* scene = sdk->createScene(NxSceneDesc());
    scene->setGravity(NxVec3{0.0f, kGravity, 0.0f});
    scene->setTiming(1.0f, 8, kNxTimestepVariable);
    NxBoxShapeDesc ground;
    ground.dimensions = NxVec3{40.0f, 0.5f, 40.0f};
    NxActorDesc groundActor;
    groundActor.position = NxVec3{0.0f, -0.5f, 0.0f};
    groundActor.shapes.push_back(&ground);
    scene->createActor(groundActor);
    NxBoxShapeDesc cube;
    cube.dimensions = NxVec3{0.5f, 0.5f, 0.5f};
    NxBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = NxVec3{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};
    body.sleepLinearVelocity = 0.0f;
    body.sleepAngularVelocity = 0.0f;
    std::vector<NxActor*> actors;
    for (int i = 0; i < boxes; ++i)
    {
        const btVector3 at = StartOf(i, boxes);
        NxActorDesc actor;
        actor.position = NxVec3{at.x(), at.y(), at.z()};
        actor.body = &body;
        actor.shapes.push_back(&cube);
        actors.push_back(scene->createActor(actor));
    }
    EndState end;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(kNxRigidBodyFinished, true);
    }
    end.seconds = ThreadSeconds() - start;
    for (NxActor* actor : actors)
    {
        end.meanHeight += actor->getGlobalPosition().y / boxes;
        end.awake += actor->isSleeping() ? 0 : 1;
    }
    sdk->release();
    return end;
}

// Bullet alone, set up as the kit sets up its world and bodies.
EndState RunBullet(int boxes, int steps)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, kGravity, 0));
    // The kit combines the two materials' friction 0.5 by their average; Bullet multiplies.
    const btScalar friction = std::sqrt(0.5f);
    btBoxShape groundShape(btVector3(40.0f, 0.5f, 40.0f));
    groundShape.setMargin(0);
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setFriction(friction);
    world.addRigidBody(&ground);
    btBoxShape cube(btVector3(0.5f, 0.5f, 0.5f));
    cube.setMargin(0);
    btVector3 inertia;
    cube.calculateLocalInertia(1.0f, inertia);
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < boxes; ++i)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &cube, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), StartOf(i, boxes));
        auto* body = new btRigidBody(info);
        body->setFriction(friction);
        body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        body->setSleepingThresholds(0.0f, 0.0f);
        world.addRigidBody(body);
        bodies.push_back(body);
    }
    EndState end;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
        world.stepSimulation(kStep, 0, kStep);
    end.seconds = ThreadSeconds() - start;
    for (btRigidBody* body : bodies)
    {
        end.meanHeight += body->getWorldTransform().getOrigin().y() / boxes;
        end.awake += body->isActive() ? 1 : 0;
        world.removeRigidBody(body);
        delete body;
    }
    world.removeRigidBody(&ground);
    return end;
}

void BM_KitAgainstBareBullet(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const int boxes = smoke ? 100 : 1000;
    const int steps = smoke ? 60 : 600;
    // The kit first: it sets Bullet's process-wide sleep delay, which the bare world shares.
    RunKit(1, 1);
    EndState kit, bullet;
    KeepFastestInTurn(
        state, kit, bullet, [&] { return RunKit(boxes, steps); }, [&] { return RunBullet(boxes, steps); });
    ReportKitAgainstBullet(state, kit.seconds, bullet.seconds, kGoal);
    state.counters["kit_mean_height"] = kit.meanHeight;
    state.counters["bullet_mean_height"] = bullet.meanHeight;
    state.counters["kit_awake"] = kit.awake;
    state.counters["bullet_awake"] = bullet.awake;
    const bool heightsAgree = std::fabs(kit.meanHeight - bullet.meanHeight) <= 0.03 * std::fabs(bullet.meanHeight);
    if (!heightsAgree || kit.awake != boxes || bullet.awake != boxes)
        state.SkipWithError("the kit's and Bullet's end states differ, or bodies fell asleep");
}
BENCHMARK(BM_KitAgainstBareBullet)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
