// Joints through the kit against bare Bullet (goal: kit / Bullet <= 1.3). A chain of 100 balls
// (radius 0.1, mass 1) 0.3 m apart along x, each hinged about z to the one before and the first
// to the world, falls from the horizontal for 300 fixed steps of 0.02 s: once through the kit's
// revolute joints (with a finite break force and torque, so that every step checks them), once
// in a bare Bullet world with the same hinge constraints, feedback and body settings. The runs
// alternate, the best of each counts, and the chain's end states must
// agree (the chain's mean height within 10 %: a long chain is chaotic, so single links drift
// apart with the order of floating-point sums). The kit's allocator counts its calls during the steps: break checks
// make none.
//
// Counters of BM_HingeChainKitAgainstBareBullet:
//   kit_vs_bullet          kit time / Bullet time                          (goal: <= 1.3)
//   goal_kit_vs_bullet     the goal, 1.3
//   kit_ms, bullet_ms      the best run of each
//   kit_end_y, bullet_end_y the chain's mean height at the end
//   kit_heap_calls_per_step the kit's allocator calls per step                (goal: 0)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/Dynamics/KitBenchSupport.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kGoal = 1.3f;
constexpr float kSpacing = 0.3f;
constexpr float kRadius = 0.1f;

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
        world.stepSimulation(kStep, 0, kStep);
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
    state.counters["kit_heap_calls_per_step"] = kit.heapCallsPerStep;
    if (std::fabs(kit.endY - bullet.endY) > 0.1 * std::fabs(bullet.endY))
        state.SkipWithError("the kit's and Bullet's chains ended apart");
}
BENCHMARK(BM_HingeChainKitAgainstBareBullet)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
