// Mesh.vertices set from a script array of 10,000 positions, through its internal-call slot,
// against a plain copy of the same 120,000 bytes in the same run.
// - ratio: setter time / memcpy time (best batch of each).
// - collected_bytes: collected-heap bytes allocated per set (goal: 0, the array is read in place).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Mesh.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr uint32_t kVertices = 10000;

void BM_ScriptMeshVerticesVsMemcpy(benchmark::State& state)
{
    static const bool started = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        InitializeScriptingBackend();
        return true;
    }();
    (void)started;
    KestoEngine::Mesh* mesh = KestoEngine::Mesh::New();
    auto* positions = brask::Array<KestoEngine::Vector3>::New(kVertices);
    for (uint32_t i = 0; i < kVertices; ++i)
        positions->Data()[i] = KestoEngine::Vector3(float(i % 100), float(i / 100), 0);
    const size_t bytes = kVertices * sizeof(KestoEngine::Vector3);
    std::vector<uint8_t> to(bytes);
    // The first set sizes the mesh and resolves the slot before anything is counted.
    mesh->set_vertices(positions);

    constexpr int kBatch = 64;
    double best = 1e30, bestBase = 1e30;
    long collectedBytes = 0, sets = 0;
    for (auto _ : state)
    {
        const long collectedBefore = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            mesh->set_vertices(positions);
        const auto t1 = Clock::now();
        collectedBytes += CollectedHeapBytes() - collectedBefore;
        sets += kBatch;
        for (int i = 0; i < kBatch; ++i)
        {
            std::memcpy(to.data(), positions->Data(), bytes);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
        bestBase = std::min(bestBase, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = bestBase > 0 ? best / bestBase : 0;
    ReportGoal(state, "collected_bytes", sets > 0 ? static_cast<double>(collectedBytes) / sets : 0, Goal::AtMost, 0);
    state.counters["vertex_count"] = mesh->get_vertexCount();
    DestroySingleObject(Scripting::GetCachedPtrFromScriptingWrapper(mesh));
}
BENCHMARK(BM_ScriptMeshVerticesVsMemcpy);
} // namespace
