// The skinning kernels on 10,000 vertices: the packed kernels against the generic ones (goal:
// packed_over_generic <= 1), and a deformation without bones or blend shapes against a plain
// memcpy of the same bytes (goal: over_memcpy <= 1.2). Both sides run in the same iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "bench/Support/GoalCounter.h"

namespace
{
// Times pairs of skinning routines over one set of vertex data and reports each pair as a quotient
// of summed times. World owns the arrays, and Record describes them to the kernels through raw
// pointers. Each benchmark builds its own World, takes a record from it and alternates the two
// sides within an iteration, both writing the same destination.
constexpr int kVertices = 10000;
constexpr int kBones = 32;

struct World
{
    std::vector<Matrix4x4f> poses = std::vector<Matrix4x4f>(kBones);
    std::vector<BoneInfluence> influences = std::vector<BoneInfluence>(kVertices);
    // Six floats per vertex: three for the position, then three for the normal.
    std::vector<float> source = std::vector<float>(size_t(kVertices) * 6, 0.5F);
    std::vector<float> dest = std::vector<float>(size_t(kVertices) * 6);
    World()
    {
        for (int b = 0; b < kBones; ++b)
            poses[b].SetTranslate(Vector3f(float(b), 0, 0));
        // Four different bones per vertex with weights that sum to 1. The modulo keeps indices
        // below kBones: vertex 31 uses bones 31, 0, 1 and 2.
        for (int v = 0; v < kVertices; ++v)
            influences[v] = {{0.4F, 0.3F, 0.2F, 0.1F},
                             {v % kBones, (v + 1) % kBones, (v + 2) % kBones, (v + 3) % kBones}};
    }
    // The record borrows pointers into this object's vectors, so the World must outlive it and the
    // vectors must not be resized while it is in use.
    SkinMeshInfo Record()
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 4;
        info.influences = influences.data();
        info.boneCount = kBones;
        info.poses = poses.data();
        info.sourceVertices = reinterpret_cast<const uint8_t*>(source.data());
        info.destVertices = reinterpret_cast<uint8_t*>(dest.data());
        // 24 bytes is six floats of 4 bytes. The normal starts at byte 12, after the three
        // position floats, in source and destination alike.
        info.sourceStride = info.destStride = 24;
        info.normalOffset = 12;
        info.skinNormals = true;
        info.vertexCount = kVertices;
        return info;
    }
};

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PackedAgainstGenericSkinning(benchmark::State& state)
{
    World world;
    SkinMeshInfo info = world.Record();
    double packed = 0;
    double generic = 0;
    for (auto _ : state)
    {
        packed += Seconds([&] { SkinMeshOptimizedMobile(info); });
        generic += Seconds([&] { SkinMesh(info); });
        benchmark::DoNotOptimize(world.dest.data());
    }
    ReportGoal(state, "packed_over_generic", generic > 0 ? packed / generic : 0.0, Goal::AtMost, 1);
}
BENCHMARK(BM_PackedAgainstGenericSkinning);

void BM_NoBoneDeformationAgainstMemcpy(benchmark::State& state)
{
    World world;
    SkinMeshInfo info = world.Record();
    // The influences and poses pointers stay set, so the zero count alone tells the deformation
    // that there are no bones.
    info.boneCount = 0;
    double deform = 0;
    double copy = 0;
    for (auto _ : state)
    {
        deform += Seconds([&] { DeformSkinnedMesh(info); });
        // 60,000 floats of 4 bytes are 240,000 bytes, the same as 10,000 vertices at a stride of
        // 24.
        copy += Seconds([&] { std::memcpy(world.dest.data(), world.source.data(), world.source.size() * 4); });
        benchmark::DoNotOptimize(world.dest.data());
    }
    ReportGoal(state, "over_memcpy", copy > 0 ? deform / copy : 0.0, Goal::AtMost, 1.2);
}
BENCHMARK(BM_NoBoneDeformationAgainstMemcpy);
} // namespace
