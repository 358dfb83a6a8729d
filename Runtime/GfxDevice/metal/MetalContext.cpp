/*
 * Runs the shell-facing steps of a Metal frame over the shared handles in MetalSupport. StartFrame
 * gets a queue and command buffer, makes the given surfaces the default target and passes the
 * frame number to the device. PrepareEndFrame then empties the command buffer handle, so the next
 * start creates a new one.
 */
#include "Runtime/GfxDevice/metal/MetalContext.h"

#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"

namespace metal
{
namespace
{
// Checks the renderer before the downcast, which static_cast itself would not do; on null the
// callers skip the device work.
GfxDeviceMetal* Device()
{
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
    return device.GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(&device) : nullptr;
}
} // namespace

void StartFrameRendering()
{
    const ShellHooks& hooks = GetShellHooks();
    g_CommandQueue =
        static_cast<MTLCommandQueue*>(hooks.getCommandQueue != nullptr ? hooks.getCommandQueue() : nullptr);
    // A buffer that is still current is kept, so a second call within a frame goes on using it.
    if (!g_CurrentCommandBuffer && g_CommandQueue != nullptr)
        g_CurrentCommandBuffer = g_CommandQueue->commandBuffer();
}

void StartFrame(RenderSurfaceMetal* color, RenderSurfaceMetal* depth, int frameIndex)
{
    StartFrameRendering();
    SetAsDefaultFBO(color, depth);
    g_BackBufferColorSurface.loadActionOverride = 2;
    g_BackBufferDepthSurface.loadActionOverride = 2;
    GfxDeviceMetal* device = Device();
    if (device == nullptr)
        return;
    RenderSurfaceHandle colorHandle(&g_BackBufferColorSurface);
    device->SetRenderTargets(1, &colorHandle, RenderSurfaceHandle(&g_BackBufferDepthSurface), 0, kCubeFacePX);
    device->StartFrameRendering(frameIndex);
}

std::shared_ptr<MTLCommandBuffer> PrepareEndFrame()
{
    std::shared_ptr<MTLCommandBuffer> buffer = std::move(g_CurrentCommandBuffer);
    g_CurrentCommandBuffer.reset();
    return buffer;
}

void FinishedFrame(int frameIndex)
{
    if (GfxDeviceMetal* device = Device())
        device->FrameFinishedRendering(frameIndex);
}
} // namespace metal
