// The OpenGL ES devices' draw preparation (BeforeDrawCall) on the no-op GL table, for draws without
// a GLSL program: the fixed-function key, the cached program, its built-in values and the per-draw
// matrices.
// - A steady draw makes no heap call (heap_calls_per_draw, expected 0): its cost is the same for
//   every draw.
// - With n generated programs cached, the cost grows with the logarithm of n: the complexity fit
//   over 8 to 512 programs (expected lgN), and 200 programs against 8 in the same run
//   (draw_200_vs_8_programs: close to 1, at most 1.5, for a logarithmic lookup beside the draw's fixed work, far
//   above it for a linear search).
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Draw n's fixed-function state: lit, two texture units whose combiners differ per draw.
void SetDrawState(DeviceStateGLES& state, int n)
{
    state.textureCount = 2;
    for (int i = 0; i < 2; ++i)
    {
        TextureUnitStateGLES& unit = state.textures[i];
        unit.texDim = kTexDim2D;
        unit.texGen = kTexGenNone;
        unit.combColor = 0x01010000u + static_cast<unsigned>(n) * (i + 1);
        unit.combAlpha = 0x01050004u;
    }
}

// A device of the given kind on the no-op table, with `programs` fixed-function programs cached.
template <class Device> struct Scene
{
    std::unique_ptr<Device> device;
    int count;

    // Scenes alive; the GL table goes back to the driver when the last one ends.
    static inline int s_Alive = 0;

    explicit Scene(int programs) : count(programs)
    {
        ++s_Alive;
        SetGLNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        device = std::make_unique<Device>(nullptr);
        const float grey[4] = {0.5F, 0.5F, 0.5F, 1.0F};
        device->SetMaterial(grey, grey, grey, grey, 0.5F);
        device->SetFFLighting(true, false, kColorMatDisabled);
        device->DisableLights(1);
        for (int i = 0; i < count; ++i)
            Draw(i);
    }
    ~Scene()
    {
        // The device deletes its programs through the no-op table.
        device.reset();
        if (--s_Alive == 0)
            RestoreGLFunctions();
    }

    // Draw i, with this device's mirror published (two scenes may be alive at once).
    void Draw(int i)
    {
        auto& mirror =
            const_cast<DeviceStateGLESCommon&>(static_cast<const DeviceStateGLESCommon&>(device->GetState()));
        g_DeviceStateGLES = &mirror;
        SetDrawState(mirror, i);
        device->BeforeDrawCall(false);
    }
};

template <class Device> void BM_BeforeDrawCall(benchmark::State& state)
{
    Scene<Device> scene(static_cast<int>(state.range(0)));
    long heapCalls = 0;
    long draws = 0;
    int i = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        scene.Draw(i);
        heapCalls += gProcessHeapCalls.load() - before;
        ++draws;
        i = (i + 1) % scene.count;
    }
    ReportGoal(state, "heap_calls_per_draw", draws > 0 ? static_cast<double>(heapCalls) / draws : 0.0, Goal::AtMost, 0);
    state.counters["programs"] = static_cast<double>(scene.device->GetFixedFunctionPrograms().GetProgramCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK_TEMPLATE(BM_BeforeDrawCall, GfxDeviceGLES30)->RangeMultiplier(4)->Range(8, 512)->Complexity(benchmark::oLogN);
BENCHMARK_TEMPLATE(BM_BeforeDrawCall, GfxDeviceGLES20)->RangeMultiplier(4)->Range(8, 512)->Complexity(benchmark::oLogN);

void BM_BeforeDrawCall200Versus8Programs(benchmark::State& state)
{
    Scene<GfxDeviceGLES30> large(200);
    Scene<GfxDeviceGLES30> small(8);
    BaselineRatio measured;
    int i = 0;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                large.Draw(i);
                i = (i + 1) % large.count;
            },
            [&] {
                for (int n = 0; n < 1000; ++n)
                    small.Draw(n % small.count);
            });
    }
    ReportGoal(state, "draw_200_vs_8_programs", measured.ratio, Goal::AtMost, 1.5);
}
BENCHMARK(BM_BeforeDrawCall200Versus8Programs)->Iterations(5);
} // namespace
