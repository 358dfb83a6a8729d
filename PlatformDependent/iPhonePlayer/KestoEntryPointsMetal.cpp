#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"

#include <memory>
#include <mutex>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "stand-ins/metal/Metal.h"

// Defined by the shell (Classes): sets up the main display's surface when the device is made.
void KestoInitMainScreenRenderingCallback(int* width, int* height);

namespace
{
std::mutex gCallsMutex;
std::vector<MetalEntryPointCall> gCalls;
// The frame's command buffer, from KestoStartMetalFrame to KestoPrepareEndMetalFrame; the last
// ended one stays alive until the next frame ends (the shell commits it at once, and the
// framework keeps a committed buffer until it completed).
std::shared_ptr<MTLCommandBuffer> gFrameCommandBuffer;
std::shared_ptr<MTLCommandBuffer> gEndedCommandBuffer;

void Record(MetalEntryPointCall call)
{
    call.thread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(gCallsMutex);
    gCalls.push_back(std::move(call));
}

MetalSurfaceRecord* Fill(void* surface, const MetalSurfaceRecord& values)
{
    auto* record = surface != nullptr ? static_cast<MetalSurfaceRecord*>(surface) : new MetalSurfaceRecord();
    *record = values;
    return record;
}

void RecordSurface(const char* name, MetalSurfaceRecord* record)
{
    MetalEntryPointCall call;
    call.name = name;
    call.color = record->texture;
    call.depth = record->color ? record->resolveTexture : record->stencilTexture;
    call.width = record->desc.width;
    call.height = record->desc.height;
    Record(call);
}

void RecordPair(const char* name, void* color, void* depth)
{
    MetalEntryPointCall call;
    call.name = name;
    call.color = color;
    call.depth = depth;
    Record(call);
}

class MetalRecordingDevice : public HostGfxDevice
{
public:
    MetalRecordingDevice() : HostGfxDevice(kGfxRendererMetal) {}

    void BeginFrame() override
    {
        HostGfxDevice::BeginFrame();
        KestoStartFrameRendering();
    }

    void PresentFrame() override
    {
        HostGfxDevice::PresentFrame();
        KestoFrameStats stats;
        PresentContext_KestoCallback(&stats);
    }
};

GfxDevice* CreateShellMetalDevice()
{
    if (KestoGetMetalDevice() == nullptr)
        return nullptr;
    int width = 0, height = 0;
    KestoInitMainScreenRenderingCallback(&width, &height);
    RenderManager::WindowRect rect;
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
    RenderManager::SetWindowRect(rect);
    return new MetalRecordingDevice();
}
} // namespace

void* KestoCreateExternalColorSurfaceMTL(void* surface, void* texture, void* resolveTexture,
                                         const RenderSurfaceDesc& desc)
{
    MetalSurfaceRecord* record = Fill(surface, {true, false, texture, resolveTexture, nullptr, desc});
    RecordSurface("KestoCreateExternalColorSurfaceMTL", record);
    return record;
}

void* KestoCreateExternalDepthSurfaceMTL(void* surface, void* depthTexture, void* stencilTexture,
                                         const RenderSurfaceDesc& desc)
{
    MetalSurfaceRecord* record = Fill(surface, {false, false, depthTexture, nullptr, stencilTexture, desc});
    RecordSurface("KestoCreateExternalDepthSurfaceMTL", record);
    return record;
}

void* KestoCreateDummySurfaceMTL(void* surface, bool isColor, const RenderSurfaceDesc& desc)
{
    MetalSurfaceRecord* record = Fill(surface, {isColor, true, nullptr, nullptr, nullptr, desc});
    RecordSurface("KestoCreateDummySurfaceMTL", record);
    return record;
}

void KestoDestroyExternalSurfaceMTL(void* surface)
{
    if (surface == nullptr)
        return;
    RecordPair("KestoDestroyExternalSurfaceMTL", surface, nullptr);
    delete static_cast<MetalSurfaceRecord*>(surface);
}

void KestoSetAsDefaultFBOMetal(void* color, void* depth)
{
    // Only recorded: the screen size follows a rebuilt surface (KestoReportBackbufferChange), not
    // the buffers each frame or the copy to the drawable make the default.
    RecordPair("KestoSetAsDefaultFBOMetal", color, depth);
}

void KestoSetFBOMetal(void* color, void* depth)
{
    RecordPair("KestoSetFBOMetal", color, depth);
}

void KestoBlitToSystemFBOMetal(void* texture, unsigned width, unsigned height, unsigned systemWidth,
                               unsigned systemHeight)
{
    MetalEntryPointCall call;
    call.name = "KestoBlitToSystemFBOMetal";
    call.color = texture;
    call.width = width;
    call.height = height;
    call.systemWidth = systemWidth;
    call.systemHeight = systemHeight;
    Record(call);
}

void KestoStartMetalFrame(void* color, void* depth, uint32_t frameNumber)
{
    MetalEntryPointCall call;
    call.name = "KestoStartMetalFrame";
    call.color = color;
    call.depth = depth;
    call.frameNumber = frameNumber;
    Record(call);
    auto* queue = static_cast<MTLCommandQueue*>(KestoGetMetalCommandQueue());
    gFrameCommandBuffer = queue != nullptr ? queue->commandBuffer() : nullptr;
}

void* KestoPrepareEndMetalFrame()
{
    RecordPair("KestoPrepareEndMetalFrame", gFrameCommandBuffer.get(), nullptr);
    gEndedCommandBuffer = std::move(gFrameCommandBuffer);
    gFrameCommandBuffer.reset();
    return gEndedCommandBuffer.get();
}

void KestoFinishedMetalFrame(uint32_t frameNumber)
{
    MetalEntryPointCall call;
    call.name = "KestoFinishedMetalFrame";
    call.frameNumber = frameNumber;
    Record(call);
}

void* KestoCurrentMTLCommandBuffer()
{
    return gFrameCommandBuffer.get();
}

std::vector<MetalEntryPointCall> GetMetalEntryPointCalls()
{
    std::lock_guard<std::mutex> lock(gCallsMutex);
    return gCalls;
}

void ClearMetalEntryPointCalls()
{
    std::lock_guard<std::mutex> lock(gCallsMutex);
    gCalls.clear();
}

void InstallMetalDeviceFactory()
{
    if (GetGfxDeviceFactory(kGfxRendererMetal) == nullptr)
        RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateShellMetalDevice);
}
