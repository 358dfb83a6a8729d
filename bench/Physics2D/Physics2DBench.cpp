// 2D physics through the engine against bare patched Box2D (goal: engine / Box2D <= 1.3). 500
// unit boxes fall on an edge ground for 300 fixed steps of 0.02 s: once as rigid bodies with box
// colliders stepped by Physics2DManager::FixedUpdate (the world step, the depth-ordered
// write-back to the transforms, the contact report), once in a bare Box2D world of the same
// bodies and shapes stepped directly. The two runs alternate, the best of each counts, and their
// end states (mean height, bodies awake) must agree. Times are the thread's CPU time.
//
// BM_Rebuild248PointPolygon rebuilds a polygon collider of one 248-point path (a wavy ring of
// convex pieces) on the ground body. It counts engine allocations: the calls the engine's memory
// manager serves (labelled allocations and operator new), not libc malloc, so Box2D's blocks and
// the GLU tessellator's own are not among them. Its counters:
//   non_temp_allocations_per_rebuild   engine allocation calls not served by the temporary
//                                      allocator, per rebuild               (goal: 0)
//   temp_allocations_per_rebuild       those the temporary allocator served
//   tessellation_allocations           engine allocation calls of the tessellation alone
//   tessellation_non_temp_allocations  those not served by the temporary allocator (goal: 0)
// A rebuild empties the collider's fixture list and releases its storage, then reserves it again
// for the new pieces: that one block outlives the rebuild, so it cannot be temporary.
//   fixtures                           the convex pieces built
//
// Counters of BM_EngineAgainstBareBox2D:
//   engine_vs_box2d        engine time / Box2D time                 (goal: <= 1.3)
//   engine_vs_box2d_goal_max the goal, 1.3
//   goal_met               1 when this run met the goal
//   engine_ms, box2d_ms    the best run of each
//   engine_mean_height, box2d_mean_height, engine_awake, box2d_awake: the end states
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "bench/Physics2D/Physics2DBenchWorld.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr double kGoal = 1.3;

struct Run
{
    double seconds = 0.0;
    double meanHeight = 0.0;
    int awake = 0;
};

// Box i: a column of 25 per x position, 20 columns 1.5 apart, rows 1.1 apart from y 1.
Vector2f BoxPosition(int i)
{
    return Vector2f(-15.0f + 1.5f * static_cast<float>(i % 20), 1.0f + 1.1f * static_cast<float>(i / 20));
}

void SetUpEngine()
{
    SetUpPhysics2DBenchEngine(kStep);
}

Run EngineRun(int boxes, int steps)
{
    DestroyAllGameObjectsAndComponents();
    RecreatePhysicsWorld2D();
    GameObject* ground = NewGameObjectWithTransform("ground");
    auto* edge = static_cast<EdgeCollider2D*>(AddComponent(*ground, ClassID(EdgeCollider2D)));
    const Vector2f ends[] = {Vector2f(-40, 0), Vector2f(40, 0)};
    edge->SetPoints(ends, 2);
    std::vector<GameObject*> objects;
    for (int i = 0; i < boxes; ++i)
    {
        GameObject* go = NewGameObjectWithTransform("box");
        const Vector2f p = BoxPosition(i);
        go->GetTransformPtr()->SetPosition(Vector3f(p.x, p.y, 0));
        AddComponent(*go, ClassID(Rigidbody2D));
        AddComponent(*go, ClassID(BoxCollider2D));
        objects.push_back(go);
    }
    Physics2DManager& manager = GetPhysics2DManager();
    Run run;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
        manager.FixedUpdate();
    run.seconds = ThreadSeconds() - start;
    for (GameObject* go : objects)
    {
        run.meanHeight += go->GetTransformPtr()->GetPosition().y;
        run.awake += go->QueryComponent<Rigidbody2D>()->IsSleeping() ? 0 : 1;
    }
    run.meanHeight /= boxes;
    DestroyAllGameObjectsAndComponents();
    return run;
}

Run Box2DRun(int boxes, int steps)
{
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2ChainShape chain;
    const b2Vec2 ends[] = {b2Vec2(-40, 0), b2Vec2(40, 0)};
    chain.CreateChain(ends, 2, ends[0], ends[1]);
    b2FixtureDef groundFixture;
    groundFixture.shape = &chain;
    groundFixture.friction = 0.4f;
    groundFixture.density = 1.0f;
    ground->CreateFixture(&groundFixture);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < boxes; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.angularDamping = 0.05f;
        const Vector2f p = BoxPosition(i);
        def.position.Set(p.x, p.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    Run run;
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
        world.Step(kStep, 8, 3);
    run.seconds = ThreadSeconds() - start;
    for (b2Body* body : bodies)
    {
        run.meanHeight += body->GetPosition().y;
        run.awake += body->IsAwake() ? 1 : 0;
    }
    run.meanHeight /= boxes;
    return run;
}

void BM_EngineAgainstBareBox2D(benchmark::State& state)
{
    SetUpEngine();
    const int boxes = 500;
    const int steps = IsBenchmarkSmokeRun() ? 20 : 300;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    Run engine, box2d;
    engine.seconds = box2d.seconds = 1e30;
    for (auto _ : state)
    {
        for (int r = 0; r < rounds; ++r)
        {
            const Run e = EngineRun(boxes, steps);
            const Run b = Box2DRun(boxes, steps);
            if (e.seconds < engine.seconds)
                engine = e;
            if (b.seconds < box2d.seconds)
                box2d = b;
        }
    }
    if (std::fabs(engine.meanHeight - box2d.meanHeight) > 0.05 * std::max(1.0, std::fabs(box2d.meanHeight)) ||
        std::abs(engine.awake - box2d.awake) > boxes / 20)
        state.SkipWithError("the engine's world and the bare Box2D world ended in different states");
    ReportGoal(state, "engine_vs_box2d", engine.seconds / box2d.seconds, Goal::AtMost, kGoal);
    state.counters["engine_ms"] = engine.seconds * 1e3;
    state.counters["box2d_ms"] = box2d.seconds * 1e3;
    state.counters["engine_mean_height"] = engine.meanHeight;
    state.counters["box2d_mean_height"] = box2d.meanHeight;
    state.counters["engine_awake"] = engine.awake;
    state.counters["box2d_awake"] = box2d.awake;
}
BENCHMARK(BM_EngineAgainstBareBox2D)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Rebuild248PointPolygon(benchmark::State& state)
{
    SetUpEngine();
    DestroyAllGameObjectsAndComponents();
    RecreatePhysicsWorld2D();
    GameObject* go = NewGameObjectWithTransform("outline");
    auto* polygon = static_cast<PolygonCollider2D*>(AddComponent(*go, ClassID(PolygonCollider2D)));
    Polygon2D::Path path;
    for (int k = 0; k < 248; ++k)
    {
        const float angle = 6.2831853f * static_cast<float>(k) / 248.0f;
        const float radius = 10.0f + 0.5f * std::sin(8.0f * angle);
        path.push_back(Vector2f(radius * std::cos(angle), radius * std::sin(angle)));
    }
    polygon->GetPoly().SetPathCount(1);
    polygon->GetPoly().SetPath(0, path);
    polygon->RecreateCollider(false, nullptr);
    MemoryManager& memory = GetMemoryManager();
    uint64_t calls = 0, temp = 0;
    int64_t rebuilds = 0;
    for (auto _ : state)
    {
        const uint64_t callsBefore = memory.GetAllocationCallCount();
        const uint64_t tempBefore = memory.GetTempAllocationCallCount();
        polygon->RecreateCollider(true, nullptr);
        calls += memory.GetAllocationCallCount() - callsBefore;
        temp += memory.GetTempAllocationCallCount() - tempBefore;
        ++rebuilds;
    }
    if (polygon->GetFixtures().empty())
        state.SkipWithError("the outline built no fixture");
    // The tessellation's share: the convex pieces extracted alone.
    dynamic_array<b2Shape*> shapes(kMemTempAlloc);
    Matrix4x4f identity;
    identity.SetIdentity();
    const uint64_t beforeExtract = memory.GetAllocationCallCount();
    const uint64_t tempBeforeExtract = memory.GetTempAllocationCallCount();
    b2PolygonShape* block = polygon->ExtractConvexShapes(shapes, identity);
    const uint64_t extractCalls = memory.GetAllocationCallCount() - beforeExtract;
    state.counters["tessellation_allocations"] = static_cast<double>(extractCalls);
    ReportGoal(state, "tessellation_non_temp_allocations",
               static_cast<double>(extractCalls - (memory.GetTempAllocationCallCount() - tempBeforeExtract)),
               Goal::AtMost, 0);
    KESTO_FREE(kMemTempAlloc, block);
    state.counters["non_temp_allocations_per_rebuild"] =
        static_cast<double>(calls - temp) / static_cast<double>(rebuilds);
    state.counters["temp_allocations_per_rebuild"] = static_cast<double>(temp) / static_cast<double>(rebuilds);
    state.counters["fixtures"] = static_cast<double>(polygon->GetFixtures().size());
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(BM_Rebuild248PointPolygon)->Unit(benchmark::kMicrosecond);
} // namespace
