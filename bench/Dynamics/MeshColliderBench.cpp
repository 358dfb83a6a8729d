// Cooked meshes and character controllers through the kit against bare Bullet doing the same
// work (goal for each: kit / Bullet <= 1.3). Runs alternate, the best of each counts; times are
// the thread's CPU time.
//
// BM_SpheresOnMesh: 500 spheres fall on a static 10,000-triangle mesh for 300 fixed steps of
// 0.02 s, once through the kit (a cooked mesh, a static actor, sphere actors), once in a bare
// Bullet world (a BVH triangle mesh shape, sphere bodies). The end states (mean height) must agree.
// BM_CookMesh: cooking the mesh into a stream against Bullet building and serializing the same
// bounding-volume tree.
// BM_ControllerMoves: 1,000 controller moves against the bare capsule sweeps they issue (the kit
// counts them) made in a Bullet world with the same ground.
//
// Counters: kit_vs_bullet (goal 1.3), kit_ms, bullet_ms, and the end states or counts compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include "bench/Dynamics/KitBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kGoal = 1.3f;

// A growable stream for the kit's cooking.
class VectorStream final : public NxStream
{
public:
    // The typed reads share Read, so a value comes back as the raw bytes it was stored as, in the
    // machine's own byte order.
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override
    {
        // A read that would pass the end copies nothing and leaves the position where it was. Read
        // starts its value at zero, so a short stream yields 0 from the typed reads, while a
        // direct caller of readBuffer keeps whatever its buffer held.
        if (m_At + size > m_Data.size())
            return;
        std::memcpy(buffer, m_Data.data() + m_At, size);
        m_At += size;
    }
    NxStream& storeByte(uint8_t b) override { return storeBuffer(&b, 1); }
    NxStream& storeWord(uint16_t w) override { return storeBuffer(&w, 2); }
    NxStream& storeDword(uint32_t d) override { return storeBuffer(&d, 4); }
    NxStream& storeFloat(float f) override { return storeBuffer(&f, 4); }
    NxStream& storeDouble(double f) override { return storeBuffer(&f, 8); }
    // Writing appends at the end and leaves m_At alone, so a stream just filled by cooking can be
    // read from its first byte without rewinding.
    NxStream& storeBuffer(const void* buffer, uint32_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        m_Data.insert(m_Data.end(), bytes, bytes + size);
        return *this;
    }

private:
    template <class T> T Read() const
    {
        T value{};
        readBuffer(&value, sizeof(T));
        return value;
    }
    std::vector<uint8_t> m_Data;
    // Mutable because the stream interface declares its reads const, yet each successful read has
    // to advance the position.
    mutable size_t m_At = 0;
};

// A rolling terrain of columns x rows quads (two triangles each), 1 m apart, centred.
struct Terrain
{
    std::vector<float> points;
    // The same triangles twice: 16-bit indices for the kit's descriptor, 32-bit ones for Bullet's
    // triangle array. Both are filled in one loop, so the two sides see identical geometry.
    std::vector<uint16_t> indices;
    std::vector<int> wideIndices;
};

// Makes (columns + 1) * (rows + 1) vertices, which must not exceed 65,536 or the 16-bit indices
// wrap. The full size of 100 x 50 gives 5,151 vertices and 10,000 triangles; 20 x 20 gives 441 and
// 800.
Terrain MakeTerrain(int columns, int rows)
{
    Terrain t;
    for (int z = 0; z <= rows; ++z)
        for (int x = 0; x <= columns; ++x)
        {
            const float fx = static_cast<float>(x) - columns * 0.5f, fz = static_cast<float>(z) - rows * 0.5f;
            t.points.insert(t.points.end(), {fx, 0.3f * std::sin(fx * 0.3f) * std::cos(fz * 0.2f), fz});
        }
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
        {
            // The quad's corners: a and b on row z, c and d on the next row. With 20 columns, z =
            // 1 and x = 2 give a = 23, b = 24, c = 44, d = 45. The orders a, c, b and b, c, d wind
            // both triangles the same way, with their normals upwards.
            const int a = z * (columns + 1) + x, b = a + 1, c = a + columns + 1, d = c + 1;
            for (int i : {a, c, b, b, c, d})
            {
                t.indices.push_back(static_cast<uint16_t>(i));
                t.wideIndices.push_back(i);
            }
        }
    return t;
}

// The descriptor only points into the terrain's vectors, so the terrain must outlive it and must
// not grow meanwhile. The strides are three floats (12 bytes) per vertex and three 16-bit indices
// (6 bytes) per triangle, and the flag has to match that index width.
NxTriangleMeshDesc DescOf(const Terrain& t)
{
    NxTriangleMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(t.points.size() / 3);
    desc.numTriangles = static_cast<uint32_t>(t.indices.size() / 3);
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = t.points.data();
    desc.triangles = t.indices.data();
    desc.flags = kNxMesh16BitIndices;
    return desc;
}

// Rows of 25 spheres, 2 m apart both ways, so balls of radius 0.5 start clear of each other.
// Sphere 0 starts at (-24, 2, -19) and sphere 499 at (24, 2.2, 19), within the full-size terrain's
// 50 m and 25 m half extents. The i % 9 term staggers the landings.
btVector3 SphereStart(int i)
{
    return btVector3(static_cast<float>(i % 25) * 2.0f - 24.0f, 2.0f + 0.05f * (i % 9),
                     static_cast<float>(i / 25) * 2.0f - 19.0f);
}

struct Run
{
    // Starts huge so that the first timed run beats it. A run that returns this value is never
    // kept, because the comparison in Alternate is strict.
    double seconds = 1e30;
    double state = 0.0;
};

// Both callables are deduced as one type F, so two different lambdas would not compile; the
// callers wrap theirs in std::function<Run()> for this reason. The ratio comes from the seconds
// each run measures itself, not from the library's iteration time, which covers both sides and
// their setup.
template <class F> void Alternate(benchmark::State& state, F&& kitRun, F&& bulletRun, Run& kit, Run& bullet)
{
    int round = 0;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            // Round 0 runs kit then Bullet, round 1 Bullet then kit, and so on. The kit going
            // first in round 0 matters to BM_ControllerMoves, whose Bullet side replays what the
            // kit's first run recorded.
            const bool kitNow = (side + round) % 2 == 0;
            const Run run = kitNow ? kitRun() : bulletRun();
            Run& best = kitNow ? kit : bullet;
            // The whole Run is copied, so the end state reported belongs to the same run as the
            // time.
            if (run.seconds < best.seconds)
                best = run;
        }
        ++round;
    }
    const double ratio = kit.seconds / bullet.seconds;
    ReportGoal(state, "kit_vs_bullet", ratio, Goal::AtMost, kGoal);
    state.counters["kit_ms"] = kit.seconds * 1e3;
    state.counters["bullet_ms"] = bullet.seconds * 1e3;
    state.SetLabel(ratio <= kGoal ? "kit/Bullet within its goal of 1.3" : "kit/Bullet ABOVE its goal of 1.3");
}

// Owns the SDK, the scene and the meshes made through AddMesh. The SDK is given the addresses of
// the allocator and error stream held here, so a KitWorld must stay where it was built and not be
// copied.
struct KitWorld
{
    MallocAllocator allocator;
    QuietErrors errors;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    std::vector<NxTriangleMesh*> meshes;
    KitWorld()
    {
        sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), nullptr);
        scene = sdk->createScene(NxSceneDesc());
        scene->setGravity(NxVec3{0.0f, kGravity, 0.0f});
        scene->setTiming(1.0f, 8, kNxTimestepVariable);
    }
    // The meshes are the program's to release, once the scene that uses them is gone.
    ~KitWorld()
    {
        sdk->releaseScene(*scene);
        for (NxTriangleMesh* mesh : meshes)
            sdk->releaseTriangleMesh(*mesh);
        // The SDK goes last, since the scene and the meshes are released through it.
        sdk->release();
    }
    // Cooks into memory and creates the mesh from the same stream, then places it in an actor with
    // no body, which makes it static. The returned pointer stays owned by this world, so callers
    // must not release it.
    NxTriangleMesh* AddMesh(const Terrain& terrain)
    {
        VectorStream stream;
        NxCookTriangleMesh(DescOf(terrain), stream);
        NxTriangleMesh* mesh = sdk->createTriangleMesh(stream);
        meshes.push_back(mesh);
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        NxActorDesc actor;
        actor.shapes.push_back(&shape);
        scene->createActor(actor);
        return mesh;
    }
};

Run KitSpheres(const Terrain& terrain, int spheres, int steps)
{
    KitWorld kit;
    kit.AddMesh(terrain);
    NxSphereShapeDesc ball;
    ball.radius = 0.5f;
    NxBodyDesc body;
    body.mass = 1.0f;
    // A solid sphere's inertia, 2/5 * m * r^2 = 0.4 * 1 * 0.25 = 0.1, the same figure the Bullet
    // bodies get.
    body.massSpaceInertia = NxVec3{0.1f, 0.1f, 0.1f};
    std::vector<NxActor*> actors;
    for (int i = 0; i < spheres; ++i)
    {
        const btVector3 at = SphereStart(i);
        NxActorDesc actor;
        actor.position = NxVec3{at.x(), at.y(), at.z()};
        actor.body = &body;
        actor.shapes.push_back(&ball);
        actors.push_back(kit.scene->createActor(actor));
    }
    Run run;
    // The clock starts after the mesh is cooked and the actors exist, so only the stepping is
    // timed.
    const double start = ThreadSeconds();
    for (int s = 0; s < steps; ++s)
    {
        kit.scene->simulate(kStep);
        kit.scene->flushStream();
        // Waits for the step's results, so each step is finished before the next begins and its
        // cost falls inside the timed loop.
        kit.scene->fetchResults(kNxRigidBodyFinished, true);
    }
    run.seconds = ThreadSeconds() - start;
    run.state = 0.0;
    for (NxActor* actor : actors)
        run.state += actor->getGlobalPosition().y / spheres;
    return run;
}

// The world keeps plain pointers to everything added to it. The ground is declared after the world
// and so destroyed before it, which is why every body is taken out by hand at the end.
Run BulletSpheres(const Terrain& terrain, int spheres, int steps)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, kGravity, 0));
    // Bullet's array takes non-const pointers and keeps them without copying the data, so this
    // private copy has to live as long as the mesh shape.
    Terrain copy = terrain;
    btTriangleIndexVertexArray array(static_cast<int>(copy.wideIndices.size() / 3), copy.wideIndices.data(),
                                     3 * sizeof(int), static_cast<int>(copy.points.size() / 3), copy.points.data(),
                                     3 * sizeof(float));
    btBvhTriangleMeshShape meshShape(&array, true);
    // The same smoothing of contacts on inner edges as the kit's (Bullet's own edge utility,
    // through the contact callback the kit installs).
    btTriangleInfoMap edges;
    // This also attaches the edge map to the shape, so the map must outlive its use in the world.
    btGenerateInternalEdgeInfo(&meshShape, &edges);
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &meshShape));
    // Bullet calls the contact-added callback only for objects with this flag. The callback is
    // global to the process and is installed by the kit, so a kit run has to come before this one.
    ground.setCollisionFlags(ground.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    world.addRigidBody(&ground);
    btSphereShape ball(0.5f);
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < spheres; ++i)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball, btVector3(0.1f, 0.1f, 0.1f));
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), SphereStart(i));
        auto* body = new btRigidBody(info);
        // Bullet multiplies the spin by (1 - damping)^dt each step. With this value that is
        // exp(-0.05 * dt), about 0.999 for a step of 0.02 s.
        body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        // The kit combines the two materials' friction 0.5 by their average; Bullet multiplies.
        body->setFriction(std::sqrt(0.5f));
        body->setSleepingThresholds(0.15f, 0.14f);
        world.addRigidBody(body);
        bodies.push_back(body);
    }
    // The ground needs the same root as the balls: sqrt(0.5) * sqrt(0.5) = 0.5, the average of 0.5
    // and 0.5.
    ground.setFriction(std::sqrt(0.5f));
    Run run;
    const double start = ThreadSeconds();
    // Zero substeps makes Bullet take one step of exactly the time given, with no accumulator or
    // interpolation, to match one simulate call.
    for (int s = 0; s < steps; ++s)
        world.stepSimulation(kStep, 0, kStep);
    run.seconds = ThreadSeconds() - start;
    run.state = 0.0;
    // The height is read before the body is deleted, and the body leaves the world first so that
    // the world holds no dangling pointer.
    for (btRigidBody* body : bodies)
    {
        run.state += body->getWorldTransform().getOrigin().y() / spheres;
        world.removeRigidBody(body);
        delete body;
    }
    world.removeRigidBody(&ground);
    return run;
}

void BM_SpheresOnMesh(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const Terrain terrain = smoke ? MakeTerrain(20, 20) : MakeTerrain(100, 50);
    const int spheres = smoke ? 50 : 500, steps = smoke ? 30 : 300;
    KitSpheres(terrain, 1, 1); // the kit's process-wide Bullet settings first
    Run kit, bullet;
    std::function<Run()> kitRun = [&] { return KitSpheres(terrain, spheres, steps); };
    std::function<Run()> bulletRun = [&] { return BulletSpheres(terrain, spheres, steps); };
    Alternate(state, kitRun, bulletRun, kit, bullet);
    state.counters["kit_mean_height"] = kit.state;
    state.counters["bullet_mean_height"] = bullet.state;
    // Times are only comparable if both sides did the same work, so a gap of more than 5 cm in
    // mean height turns the result into an error.
    if (std::fabs(kit.state - bullet.state) > 0.05)
        state.SkipWithError("the kit's and Bullet's end states differ");
}
BENCHMARK(BM_SpheresOnMesh)->Iterations(3)->Unit(benchmark::kMillisecond);

// There is no end state to compare here, so Run::state stays 0 and only the time counts. Growing
// the output buffer is timed on both sides, while Bullet's copy of the terrain is made before its
// clock starts.
void BM_CookMesh(benchmark::State& state)
{
    const Terrain terrain = IsBenchmarkSmokeRun() ? MakeTerrain(20, 20) : MakeTerrain(100, 50);
    Run kit, bullet;
    std::function<Run()> kitRun = [&] {
        Run run;
        const double start = ThreadSeconds();
        VectorStream stream;
        NxCookTriangleMesh(DescOf(terrain), stream);
        run.seconds = ThreadSeconds() - start;
        return run;
    };
    std::function<Run()> bulletRun = [&] {
        Run run;
        Terrain copy = terrain;
        const double start = ThreadSeconds();
        btTriangleIndexVertexArray array(static_cast<int>(copy.wideIndices.size() / 3), copy.wideIndices.data(),
                                         3 * sizeof(int), static_cast<int>(copy.points.size() / 3), copy.points.data(),
                                         3 * sizeof(float));
        btVector3 lo(-1e9f, -1e9f, -1e9f), hi(1e9f, 1e9f, 1e9f);
        // Replaces lo and hi with the mesh's real bounds. The quantized tree stores its boxes as
        // 16-bit steps within these bounds, so they must be known before build.
        array.calculateAabbBruteForce(lo, hi);
        btOptimizedBvh tree;
        tree.build(&array, true, lo, hi);
        // The 16 spare bytes leave room to round the start up to a multiple of 16, which skips at
        // most 15. An address ending in 8 moves up by 8. The size passed to serializeInPlace
        // leaves the spare bytes out.
        std::vector<unsigned char> bytes(tree.calculateSerializeBufferSize() + 16);
        void* aligned = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(bytes.data()) + 15) & ~uintptr_t(15));
        tree.serializeInPlace(aligned, static_cast<unsigned>(bytes.size() - 16), false);
        run.seconds = ThreadSeconds() - start;
        return run;
    };
    Alternate(state, kitRun, bulletRun, kit, bullet);
}
BENCHMARK(BM_CookMesh)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ControllerMoves(benchmark::State& state)
{
    const int moves = IsBenchmarkSmokeRun() ? 100 : 1000;
    const Terrain terrain = MakeTerrain(20, 20);
    // Overwritten by every kit run, so the counter reports the last one.
    uint64_t sweeps = 0;
    Run kit, bullet;
    // The sweeps the kit's moves issue, recorded once outside the timed runs and replayed bare.
    std::vector<physicskit::Call> issued;
    std::function<Run()> kitRun = [&] {
        // A fresh world and controller each time, so every run makes the same moves from the same
        // start and the sweeps recorded once can stand for all of them.
        KitWorld world;
        world.AddMesh(terrain);
        NxControllerManager* manager = NxCreateControllerManager(&world.allocator);
        NxCapsuleControllerDesc desc;
        desc.position = NxExtendedVec3{0.0, 1.5, 0.0};
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = 0.08f;
        desc.stepOffset = 0.3f;
        NxController* controller = manager->createController(world.scene, desc);
        // Taken after the controller is created, so the difference counts only the sweeps made by
        // the moves.
        const uint64_t before = world.scene->getSweeps();
        // True until a run has stored some sweeps, which in practice means the first kit run.
        const bool record = issued.empty();
        if (record)
            physicskit::StartRecording();
        Run run;
        const double start = ThreadSeconds();
        // Each move asks for 1 cm along a heading that turns 0.01 radian, a circle of 1 m radius
        // that stays well inside the 20 m terrain. The 5 cm downward part keeps pressing the
        // controller towards the ground.
        for (int i = 0; i < moves; ++i)
        {
            uint32_t flags = 0;
            controller->move(NxVec3{0.01f * std::cos(i * 0.01f), -0.05f, 0.01f * std::sin(i * 0.01f)}, ~0u, 0.0f,
                             flags);
        }
        run.seconds = ThreadSeconds() - start;
        if (record)
        {
            physicskit::StopRecording();
            // Only the capsule sweeps are kept, and they are copied out before the recording is
            // cleared.
            for (const physicskit::Call& call : physicskit::RecordedCalls())
                if (std::strcmp(call.op, "NxScene::linearCapsuleSweep") == 0)
                    issued.push_back(call);
            physicskit::ClearRecording();
            run.seconds = 1e30; // the recording run does not count
        }
        sweeps = world.scene->getSweeps() - before;
        // Released while the scene and the allocator it was made with still exist; world is
        // destroyed when the lambda returns.
        NxReleaseControllerManager(manager);
        return run;
    };
    std::function<Run()> bulletRun = [&] {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        // A collision world without dynamics is enough, as the replay only makes queries and never
        // steps.
        btCollisionWorld world(&dispatcher, &broadphase, &configuration);
        Terrain copy = terrain;
        btTriangleIndexVertexArray array(static_cast<int>(copy.wideIndices.size() / 3), copy.wideIndices.data(),
                                         3 * sizeof(int), static_cast<int>(copy.points.size() / 3), copy.points.data(),
                                         3 * sizeof(float));
        btBvhTriangleMeshShape meshShape(&array, true);
        btCollisionObject ground;
        ground.setCollisionShape(&meshShape);
        world.addCollisionObject(&ground);
        // Bullet's capsule height is the distance between the centres of its end spheres, so this
        // one is 1.4 + 2 * 0.3 = 2 m tall, upright along Y.
        btCapsuleShape capsule(0.3f, 1.4f);
        Run run;
        const double start = ThreadSeconds();
        for (const physicskit::Call& call : issued)
        {
            // Values 0 to 2 are the sweep's start and 3 to 5 its displacement: (0, 1.5, 0) with
            // (0, -0.05, 0) ends at (0, 1.45, 0).
            const btVector3 from(call.values[0], call.values[1], call.values[2]);
            const btVector3 to = from + btVector3(call.values[3], call.values[4], call.values[5]);
            // A new callback for each sweep, because it remembers the closest hit fraction so far
            // and would cut later sweeps short if reused.
            btCollisionWorld::ClosestConvexResultCallback hit(from, to);
            world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), hit, 0.0f);
        }
        run.seconds = ThreadSeconds() - start;
        world.removeCollisionObject(&ground);
        return run;
    };
    Alternate(state, kitRun, bulletRun, kit, bullet);
    state.counters["sweeps"] = static_cast<double>(sweeps);
}
// Of the five rounds, the kit's first run only records, so the kit's best comes from four runs and
// Bullet's from five.
BENCHMARK(BM_ControllerMoves)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
