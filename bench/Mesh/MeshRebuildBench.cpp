// A toolkit-sized mesh rebuild at unchanged counts: 4,000 positions, first UVs and colours and
// 6,000 triangle indices given through the four setters, then the shared buffer refilled on the
// OpenGL ES 3.0 device over the no-op GL table, one rebuild per device frame, against memcpy of the
// same bytes the setters take.
// - ratio: rebuild time / memcpy time (goal: at most 3).
// - reallocations: rebuilds after the first that moved the mesh's vertex or index storage
//   (goal: 0); heap_calls: process heap calls inside those rebuilds (goal: 0);
//   engine_allocations_per_rebuild: calls to the engine's allocators (operator new included) per
//   rebuild, which serve from their own pools and so are not all heap calls.
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr uint32_t kVertices = 4000;
constexpr uint32_t kIndices = 6000;

void BM_ToolkitRebuildAgainstMemcpy(benchmark::State& state)
{
    InitializeEngineClassesOnce(false);
    SetGLNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());

    std::vector<Vector3f> positions(kVertices);
    std::vector<Vector2f> uvs(kVertices);
    std::vector<ColorRGBA32> colors(kVertices);
    std::vector<uint32_t> triangles(kIndices);
    for (uint32_t i = 0; i < kVertices; ++i)
    {
        positions[i] = Vector3f(float(i % 64), float(i / 64), 0);
        uvs[i] = Vector2f(float(i % 2), float(i / 2 % 2));
        colors[i] = ColorRGBA32(255, uint8_t(i), 0, 255);
    }
    for (uint32_t q = 0; q < kIndices / 6; ++q)
    {
        const uint32_t v = q * 4;
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::memcpy(&triangles[q * 6], quad, sizeof(quad));
    }

    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->MarkDynamic();
    const auto rebuild = [&] {
        mesh->SetVertices(positions.data(), kVertices);
        mesh->SetUv(0, uvs.data(), kVertices);
        mesh->SetColors(colors.data(), kVertices);
        mesh->SetSubMeshCount(1, true);
        mesh->SetIndices(triangles.data(), kIndices, 0, kPrimitiveTriangles);
        benchmark::DoNotOptimize(mesh->GetSharedVBO(0x0d));
    };
    const size_t bytes =
        kVertices * (sizeof(Vector3f) + sizeof(Vector2f) + sizeof(ColorRGBA32)) + kIndices * sizeof(uint32_t);
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    rebuild(); // the first rebuild sizes the storage

    const int rounds = IsBenchmarkSmokeRun() ? 2 : 50;
    double rebuildSeconds = 0, copySeconds = 0;
    long reallocations = 0, heapCalls = 0;
    uint64_t engineAllocations = 0;
    for (auto _ : state)
    {
        for (int r = 0; r < rounds; ++r)
        {
            const void* vertexStorage = mesh->GetVertexData().m_DataPtr;
            const void* indexStorage = mesh->GetIndexBuffer16();
            const long heapBefore = gProcessHeapCalls.load();
            const uint64_t engineBefore = GetMemoryManager().GetAllocationCallCount();
            const auto t0 = Clock::now();
            rebuild();
            const auto t1 = Clock::now();
            heapCalls += gProcessHeapCalls.load() - heapBefore;
            engineAllocations += GetMemoryManager().GetAllocationCallCount() - engineBefore;
            rebuildSeconds += std::chrono::duration<double>(t1 - t0).count();
            reallocations +=
                (vertexStorage != mesh->GetVertexData().m_DataPtr) + (indexStorage != mesh->GetIndexBuffer16());
            // The toolkit rebuilds a mesh at most once a frame: the device ends the frame between
            // rebuilds, so its buffer pool recycles as it does in the player.
            device->EndFrame();
            device->BeginFrame();
        }
        const auto t2 = Clock::now();
        for (int r = 0; r < rounds; ++r)
        {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::ClobberMemory();
        }
        copySeconds += std::chrono::duration<double>(Clock::now() - t2).count();
    }
    ReportGoal(state, "ratio", copySeconds > 0 ? rebuildSeconds / copySeconds : 0, Goal::AtMost, 3);
    ReportGoal(state, "reallocations", static_cast<double>(reallocations), Goal::AtMost, 0);
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    state.counters["engine_allocations_per_rebuild"] =
        static_cast<double>(engineAllocations) / static_cast<double>(state.iterations() * rounds);
    if (reallocations != 0)
        state.SkipWithError("a rebuild at unchanged counts moved the mesh's storage");

    DestroySingleObject(mesh);
    SetGfxDevice(nullptr);
}
BENCHMARK(BM_ToolkitRebuildAgainstMemcpy);
} // namespace
