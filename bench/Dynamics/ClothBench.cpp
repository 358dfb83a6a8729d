// The kit's cloth against a bare Bullet soft body (goal: kit / Bullet <= 1.3). A 32 x 32 sheet
// 0.1 m apart, hanging from its two far corners, steps 300 times by 0.02 s: once as a kit cloth
// fastened to two small static boxes and writing its receive buffers each step, once as a bare
// soft body with the same particles, masses, edge links, solver rounds and pinned corners. The
// runs alternate, the best of each counts, and the lowest particle of both must agree.
//
// Counters of BM_ClothKitAgainstBareBullet:
//   kit_vs_bullet, kit_vs_bullet_goal_max   kit time / Bullet time, and its goal 1.3
//   kit_ms, bullet_ms                   the best run of each
//   kit_lowest, bullet_lowest           the lowest particle's height at the end
//
// BM_ClothOnLargeMesh: the same kit sheet falls onto a flat triangle mesh 2 m below its corners,
// once a 40 m square of two triangles and once the same square of 0.2 m cells (80,000 triangles),
// so that the mesh's tree, not its size, sets the cost (goal: large / small <= 1.5). Counters:
//   large_vs_small, large_vs_small_goal_max, large_ms, small_ms; large_lowest, small_lowest (both
//   must rest on the mesh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench/Dynamics/ClothBenchSupport.h"
#include "bench/Dynamics/KitBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
using clothbench::kSpacing;
using clothbench::kStep;
using clothbench::Result;
using clothbench::RunBullet;
using clothbench::Sheet;
constexpr float kGoal = 1.3f;

class ByteStream final : public NxStream
{
public:
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override
    {
        for (uint32_t i = 0; i < size; ++i)
            static_cast<uint8_t*>(buffer)[i] = Read<uint8_t>();
    }
    NxStream& storeByte(uint8_t b) override { return Store(b); }
    NxStream& storeWord(uint16_t w) override { return Store(w); }
    NxStream& storeDword(uint32_t d) override { return Store(d); }
    NxStream& storeFloat(float f) override { return Store(f); }
    NxStream& storeDouble(double f) override { return Store(f); }
    NxStream& storeBuffer(const void* buffer, uint32_t size) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    template <class T> T Read() const
    {
        T value{};
        if (m_Read + sizeof(T) <= bytes.size())
            std::memcpy(&value, bytes.data() + m_Read, sizeof(T));
        m_Read += sizeof(T);
        return value;
    }
    template <class T> NxStream& Store(T value) { return storeBuffer(&value, sizeof(T)); }
    mutable size_t m_Read = 0;
};

// A flat square mesh of cells x cells at height y, centred under the sheet.
struct Floor
{
    Floor(int cells, float size, float y, float centre)
    {
        const float cell = size / cells, origin = centre - 0.5f * size;
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
                points.insert(points.end(), {origin + cell * i, y, origin + cell * j});
        for (uint32_t i = 0; i < uint32_t(cells); ++i)
            for (uint32_t j = 0; j < uint32_t(cells); ++j)
            {
                const uint32_t a = i * (cells + 1) + j, b = a + cells + 1;
                triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
            }
    }
    std::vector<float> points;
    std::vector<uint32_t> triangles;
};

Result RunKit(const Sheet& sheet, int steps, const Floor* floor = nullptr)
{
    MallocAllocator allocator;
    QuietErrors errors;
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(kNxSdkVersion, &allocator, &errors, NxPhysicsSDKDesc(), nullptr);
    NxSceneDesc sceneDesc;
    sceneDesc.gravity = NxVec3{0.0f, -9.81f, 0.0f};
    NxScene* scene = sdk->createScene(sceneDesc);
    scene->setTiming(1.0f, 8, kNxTimestepVariable);
    NxClothMeshDesc meshDesc;
    meshDesc.numVertices = static_cast<uint32_t>(sheet.points.size() / 3);
    meshDesc.numTriangles = static_cast<uint32_t>(sheet.indices.size() / 3);
    meshDesc.triangleStrideBytes = 6;
    meshDesc.points = sheet.points.data();
    meshDesc.triangles = sheet.indices.data();
    meshDesc.flags = kNxClothMesh16BitIndices;
    ByteStream stream;
    NxCookClothMesh(meshDesc, stream);
    NxClothMesh* mesh = sdk->createClothMesh(stream);
    std::vector<NxVec3> positions(meshDesc.numVertices), normals(meshDesc.numVertices);
    std::vector<uint16_t> indices(sheet.indices.size());
    uint32_t vertexCount = 0, indexCount = 0;
    NxClothDesc desc;
    desc.clothMesh = mesh;
    desc.thickness = 0.01f;
    desc.flags = kNxClfGravity;
    desc.meshData.verticesPosBegin = positions.data();
    desc.meshData.verticesNormalBegin = normals.data();
    desc.meshData.maxVertices = meshDesc.numVertices;
    desc.meshData.numVerticesPtr = &vertexCount;
    desc.meshData.indicesBegin = indices.data();
    desc.meshData.maxIndices = static_cast<uint32_t>(indices.size());
    desc.meshData.numIndicesPtr = &indexCount;
    desc.meshData.flags = kNxMeshData16BitIndices;
    NxCloth* cloth = scene->createCloth(desc);
    const float far = (sheet.n - 1) * kSpacing;
    for (float x : {0.0f, far})
    {
        NxBoxShapeDesc box;
        box.dimensions = NxVec3{0.02f, 0.02f, 0.02f};
        NxActorDesc actor;
        actor.position = NxVec3{x, 0.0f, far};
        actor.shapes.push_back(&box);
        cloth->attachToShape(scene->createActor(actor)->getShapes()[0], 0);
    }
    NxTriangleMesh* floorMesh = nullptr;
    if (floor != nullptr)
    {
        NxTriangleMeshDesc floorDesc;
        floorDesc.numVertices = static_cast<uint32_t>(floor->points.size() / 3);
        floorDesc.numTriangles = static_cast<uint32_t>(floor->triangles.size() / 3);
        floorDesc.points = floor->points.data();
        floorDesc.triangles = floor->triangles.data();
        ByteStream floorStream;
        NxCookTriangleMesh(floorDesc, floorStream);
        NxTriangleMeshShapeDesc shape;
        floorMesh = sdk->createTriangleMesh(floorStream);
        shape.meshData = floorMesh;
        NxActorDesc actor;
        actor.shapes.push_back(&shape);
        scene->createActor(actor);
    }
    Result result;
    const double start = ThreadSeconds();
    for (int i = 0; i < steps; ++i)
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(kNxRigidBodyFinished, true);
    }
    result.seconds = ThreadSeconds() - start;
    result.lowest = 1e9f;
    for (const NxVec3& p : positions)
        result.lowest = std::min(result.lowest, p.y);
    // The meshes are the program's to release, once the scene that uses them is gone.
    sdk->releaseScene(*scene);
    sdk->releaseClothMesh(*mesh);
    if (floorMesh != nullptr)
        sdk->releaseTriangleMesh(*floorMesh);
    sdk->release();
    return result;
}

void BM_ClothKitAgainstBareBullet(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const Sheet sheet(smoke ? 8 : 32);
    const int steps = smoke ? 20 : 300;
    Result kit, bullet;
    KeepFastestInTurn(
        state, kit, bullet, [&] { return RunKit(sheet, steps); }, [&] { return RunBullet(sheet, steps); });
    ReportKitAgainstBullet(state, kit.seconds, bullet.seconds, kGoal);
    state.counters["kit_lowest"] = kit.lowest;
    state.counters["bullet_lowest"] = bullet.lowest;
    if (std::fabs(kit.lowest - bullet.lowest) > 0.05f * std::max(1.0f, std::fabs(bullet.lowest)))
        state.SkipWithError("the kit's and Bullet's sheets hang differently");
}
BENCHMARK(BM_ClothKitAgainstBareBullet)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ClothOnLargeMesh(benchmark::State& state)
{
    constexpr float kFloorGoal = 1.5f, kFloorY = -2.0f;
    const bool smoke = IsBenchmarkSmokeRun();
    const Sheet sheet(smoke ? 8 : 32);
    const int steps = smoke ? 20 : 300;
    const float centre = 0.5f * (sheet.n - 1) * kSpacing;
    const Floor small(1, 40.0f, kFloorY, centre), large(smoke ? 40 : 200, 40.0f, kFloorY, centre);
    Result onSmall, onLarge;
    KeepFastestInTurn(
        state, onLarge, onSmall, [&] { return RunKit(sheet, steps, &large); },
        [&] { return RunKit(sheet, steps, &small); });
    const double ratio = onLarge.seconds / onSmall.seconds;
    ReportGoal(state, "large_vs_small", ratio, Goal::AtMost, kFloorGoal);
    state.counters["large_ms"] = onLarge.seconds * 1e3;
    state.counters["small_ms"] = onSmall.seconds * 1e3;
    state.counters["large_lowest"] = onLarge.lowest;
    state.counters["small_lowest"] = onSmall.lowest;
    state.SetLabel(ratio <= kFloorGoal ? "large/small mesh within its goal of 1.5"
                                       : "large/small mesh ABOVE its goal of 1.5");
    if (!smoke && (onLarge.lowest < kFloorY || onSmall.lowest < kFloorY))
        state.SkipWithError("the sheet fell through the floor");
}
BENCHMARK(BM_ClothOnLargeMesh)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
