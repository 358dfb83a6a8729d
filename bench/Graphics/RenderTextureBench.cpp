// Switching the active render target between two created render textures on the OpenGL ES 3.0
// device over the no-op GL table.
// - setactive_vs_device_targets: RenderTexture::SetActive against the device's SetRenderTargets
//   alone on the same two surface sets; the ratio is the bookkeeping (resolve checks, active list,
//   viewport and projection) the texture adds to the switch.
// - device_calls_for_current_target: the device bindings (framebuffer and attachment binds
//   through the GL table) made by setting the current target active again (goal 0). The device's
//   SetRenderTargets is still called then: it skips a binding it already has, by design.
// - surfaces_per_texture: colour and depth surfaces made per created texture over all switches
//   (expected 2: made once, at the first use).
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The 3.0 device counting what reaches it from the render textures.
class CountingDevice : public GfxDeviceGLES30
{
public:
    CountingDevice() : GfxDeviceGLES30(nullptr) {}
    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override
    {
        ++surfaces;
        return GfxDeviceGLES30::CreateRenderColorSurface(textureID, width, height, samples, depth, dim, format,
                                                         createFlags);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override
    {
        ++surfaces;
        return GfxDeviceGLES30::CreateRenderDepthSurface(textureID, width, height, samples, dim, depthFormat,
                                                         createFlags);
    }
    long surfaces = 0;
};

CountingDevice* gDevice = nullptr;
GfxDevice* BenchDevice()
{
    return gDevice;
}
const GraphicsCaps* BenchCaps()
{
    return &gGraphicsCaps;
}

struct Scene
{
    std::unique_ptr<CountingDevice> device;
    RenderTexture* textures[2] = {};

    Scene()
    {
        static const bool registered = [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
            return true;
        }();
        (void)registered;
        SetGLNoOpFunctions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.maxRenderTextureSize = 1024;
        gGraphicsCaps.npotRT = 2;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        device = std::make_unique<CountingDevice>();
        gDevice = device.get();
        Texture::SetDeviceSource(&BenchDevice);
        Texture::SetCapsSource(&BenchCaps);
        for (RenderTexture*& rt : textures)
        {
            rt = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
            rt->SetWidth(128);
            rt->SetHeight(128);
            rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        }
    }
    ~Scene()
    {
        RenderTexture::SetActive(nullptr);
        for (RenderTexture* rt : textures)
            DestroySingleObject(rt);
        Texture::SetDeviceSource(nullptr);
        Texture::SetCapsSource(nullptr);
        device.reset();
        gDevice = nullptr;
        RestoreGLFunctions();
    }
};

void BM_RenderTextureSetActive(benchmark::State& state)
{
    Scene scene;
    RenderSurfaceHandle colors[2] = {};
    RenderSurfaceHandle depths[2] = {};
    BaselineRatio measured;
    int i = 0;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                RenderTexture::SetActive(scene.textures[i]);
                i ^= 1;
            },
            [&] {
                for (int n = 0; n < 2; ++n)
                {
                    colors[n] = scene.textures[n]->GetColorSurfaceHandle();
                    depths[n] = scene.textures[n]->GetDepthSurfaceHandle();
                }
                for (int n = 0; n < 1000; ++n)
                    scene.device->SetRenderTargets(1, &colors[n & 1], depths[n & 1], 0, kCubeFaceUnknown);
            });
    }
    // The current target is the one set last; setting it again must bind nothing.
    SetGLCallCounting(true);
    ResetGLCallCounts();
    RenderTexture::SetActive(scene.textures[i ^ 1]);
    const uint64_t bindings = GetGLCallCount(kGL_BindFramebuffer) + GetGLCallCount(kGL_FramebufferTexture2D) +
                              GetGLCallCount(kGL_FramebufferRenderbuffer) + GetGLCallCount(kGL_BindRenderbuffer);
    SetGLCallCounting(false);
    state.counters["setactive_vs_device_targets"] = measured.ratio;
    ReportGoal(state, "device_calls_for_current_target", double(bindings), Goal::AtMost, 0);
    ReportGoal(state, "surfaces_per_texture", double(scene.device->surfaces) / 2.0, Goal::Exactly, 2);
}
BENCHMARK(BM_RenderTextureSetActive)->Iterations(5);
} // namespace
