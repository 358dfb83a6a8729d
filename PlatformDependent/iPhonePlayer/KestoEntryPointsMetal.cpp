/*
 * Passes the shell's surfaces and frame steps to the Metal back end, logging the calls that
 * create, bind, blit or drive a frame. Opaque pointers from the shell are cast back to back-end
 * surface records or framework textures, and the back end's metal:: functions do the rendering
 * work. A frame runs from KestoStartMetalFrame through KestoPrepareEndMetalFrame to
 * KestoFinishedMetalFrame, which comes later on the completion thread. The log is therefore behind
 * a mutex, while the other globals here have no lock and rely on main-thread use.
 */
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"

#include <memory>
#include <mutex>

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/texenv.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalContext.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/metal/TexturesMetal.h"
#include "stand-ins/metal/Metal.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

// Defined by the shell (Classes): sets up the main display's surface when the device is made.
void KestoInitMainScreenRenderingCallback(int* width, int* height);

namespace
{
// Guards gCalls, which both the main thread and the completion thread append to. The list keeps
// growing until ClearMetalEntryPointCalls empties it.
std::mutex gCallsMutex;
std::vector<MetalEntryPointCall> gCalls;
// The last ended command buffer stays alive until the next frame ends (the shell commits it at
// once, and the framework keeps a committed buffer until it completed).
std::shared_ptr<MTLCommandBuffer> gEndedCommandBuffer;
// The texture id the screen blit samples, made on first use.
TextureID gBlitTextureID;

// Stamps the calling thread here, so callers leave that field alone. The stamp and the by-value
// copy are made before the lock is taken, which keeps the locked part down to the append.
void Record(MetalEntryPointCall call)
{
    call.thread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(gCallsMutex);
    gCalls.push_back(std::move(call));
}

// Logs what the surface holds after the back end filled it, not the arguments, so it must run
// after creation and needs a non-null record. The second texture (resolve or stencil) goes into
// the depth field, even for a colour surface.
void RecordSurface(const char* name, RenderSurfaceMetal* record)
{
    MetalEntryPointCall call;
    call.name = name;
    call.color = record->texture.get();
    call.depth = record->secondTexture.get();
    call.width = static_cast<unsigned>(record->width);
    call.height = static_cast<unsigned>(record->height);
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

// Turns the shell's raw pointer into a counted reference, so a surface record keeps its texture
// alive. shared_from_this works only on an object that a shared_ptr already owns; a null pointer
// gives an empty reference.
std::shared_ptr<MTLTexture> Shared(void* texture)
{
    auto* t = static_cast<MTLTexture*>(texture);
    return t != nullptr ? std::static_pointer_cast<MTLTexture>(t->shared_from_this()) : nullptr;
}

// Only bit 0 of the flags is carried over, as a bool: flags 1 or 3 give true, 0 or 2 give false.
RenderSurfaceDescMetal DescOf(const RenderSurfaceDesc& desc)
{
    return {static_cast<int>(desc.width), static_cast<int>(desc.height), desc.samples, (desc.flags & 1) != 0};
}

void* ExternalSurface(void* surface, bool color, void* texture, void* secondTexture, const RenderSurfaceDesc& desc)
{
    auto* record = static_cast<RenderSurfaceMetal*>(surface);
    auto* native = static_cast<MTLTexture*>(texture);
    // The id is looked up from the record as it was before the refill, together with the new
    // texture. The record may be null here, when the shell gave no surface.
    const TextureID id = metal::TextureIDFromSurface(record, native);
    record = metal::CreateUpdateRenderSurface(record, color, kTexDim2D, id,
                                              native != nullptr ? native->pixelFormat() : MTLPixelFormatInvalid, 0,
                                              DescOf(desc));
    // Set on the record the back end returned, which is a new one when none was passed in.
    // Assigning also drops the references to the textures the surface held before, and a null
    // argument leaves that slot empty.
    record->texture = Shared(texture);
    record->secondTexture = Shared(secondTexture);
    return record;
}

bool IsIOS81OrNewer()
{
    // The numeric comparison orders version parts as numbers: "10.0" counts as newer than "8.1",
    // though as plain text it would sort before it. An equal version counts too.
    return NSStringCompareNumeric(UIDevice::currentDevice()->systemVersion(), "8.1") != NSOrderedAscending;
}

// The shell's present function, read at the time of each present. The hook can thus be installed
// by KestoStartMetalFrame while this is still null, and presenting then does nothing.
void (*gPresent)() = nullptr;

void PresentThroughShell()
{
    if (gPresent != nullptr)
        gPresent();
}

// The callbacks a frame needs also when the shell drives frames without the player's set-up (the
// shell's own runs).
void EnsureShellHooks()
{
    // The command queue callback stands for the whole set: once it is filled, no hook is touched,
    // so repeated calls cost only this check.
    if (metal::GetShellHooks().getCommandQueue != nullptr)
        return;
    // Starts from the current hooks, so callbacks not assigned below keep their values.
    metal::ShellHooks hooks = metal::GetShellHooks();
    hooks.initMainScreenRendering = &KestoInitMainScreenRenderingCallback;
    hooks.getDevice = &KestoGetMetalDevice;
    hooks.getCommandQueue = &KestoGetMetalCommandQueue;
    hooks.getBundle = &KestoGetMetalBundle;
    hooks.startFrameRendering = &KestoStartFrameRendering;
    hooks.presentContext = &PresentThroughShell;
    hooks.isIOS81OrNewer = &IsIOS81OrNewer;
    metal::SetShellHooks(hooks);
}

GfxDeviceMetal* MetalDevice()
{
    // The renderer check is what makes the downcast valid, and the device is asked for only once
    // IsGfxDevice says there is one.
    if (!IsGfxDevice() || GetRealGfxDevice().GetRenderer() != kGfxRendererMetal)
        return nullptr;
    return static_cast<GfxDeviceMetal*>(&GetRealGfxDevice());
}

// Draws the texture over the whole current target with the fixed-function path: one unit whose
// combiners read the texture, identity matrices.
void DrawBlitQuad(GfxDeviceMetal& device, TextureID texture)
{
    // The combiners live for this one draw and are deleted only after ImmediateEnd, because the
    // quad is drawn with them.
    Fennic::TextureBinding binding;
    TextureCombinersHandle combiners = device.CreateTextureCombiners(1, &binding, nullptr, false, false);
    Fennic::TexEnvData data;
    data.textureID = texture;
    data.flags = static_cast<uint16_t>(static_cast<int>(kTexDim2D) | Fennic::TexEnvProperties::kIdentityMatrixFlag);
    const Vector4f white(1.0F, 1.0F, 1.0F, 1.0F);
    device.SetTextureCombinersThreadable(combiners, &data, &white);
    // With all three matrices identity, the corner positions below are already clip-space
    // coordinates, and -1 to 1 spans the whole viewport.
    const Matrix4x4f identity;
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity.m_Data);
    device.SetWorldMatrix(identity.m_Data);
    GfxDepthState depth;
    memset(&depth, 0, sizeof depth);
    device.SetDepthState(device.CreateDepthState(depth));
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-1.0F, -1.0F}, {1.0F, -1.0F}, {1.0F, 1.0F}, {-1.0F, 1.0F}};
    for (const auto& corner : corners)
    {
        // Maps a corner from -1..1 to texture coordinates 0..1: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 +
        // 0.5 = 1, so corner (1, -1) samples (1, 0).
        device.ImmediateTexCoordAll(corner[0] * 0.5F + 0.5F, corner[1] * 0.5F + 0.5F, 0.0F);
        device.ImmediateVertex(corner[0], corner[1], 0.0F);
    }
    device.ImmediateEnd();
    device.DeleteTextureCombiners(combiners);
}
} // namespace

void* KestoCreateExternalColorSurfaceMTL(void* surface, void* texture, void* resolveTexture,
                                         const RenderSurfaceDesc& desc)
{
    auto* record = static_cast<RenderSurfaceMetal*>(ExternalSurface(surface, true, texture, resolveTexture, desc));
    RecordSurface("KestoCreateExternalColorSurfaceMTL", record);
    return record;
}

void* KestoCreateExternalDepthSurfaceMTL(void* surface, void* depthTexture, void* stencilTexture,
                                         const RenderSurfaceDesc& desc)
{
    auto* record =
        static_cast<RenderSurfaceMetal*>(ExternalSurface(surface, false, depthTexture, stencilTexture, desc));
    RecordSurface("KestoCreateExternalDepthSurfaceMTL", record);
    return record;
}

void* KestoCreateDummySurfaceMTL(void* surface, bool isColor, const RenderSurfaceDesc& desc)
{
    RenderSurfaceDescMetal made = DescOf(desc);
    // A dummy surface is single-sampled whatever the shell's description asks for.
    made.samples = 1;
    auto* record = static_cast<RenderSurfaceMetal*>(surface);
    // A given record is refilled in place with an empty texture id and no pixel format, so the
    // shell's pointer stays usable.
    record = record == nullptr
                 ? metal::CreateDummySurface(isColor, made)
                 : metal::CreateUpdateRenderSurface(record, isColor, kTexDim2D, TextureID(), MTLPixelFormatInvalid,
                                                    RenderSurfaceBase::kSurfaceCreateNeverUsed, made);
    RecordSurface("KestoCreateDummySurfaceMTL", record);
    return record;
}

void KestoDestroyExternalSurfaceMTL(void* surface)
{
    if (surface == nullptr)
        return;
    // Logged before the record is freed. The pointer kept is the surface itself, whereas the
    // create calls log its textures.
    RecordPair("KestoDestroyExternalSurfaceMTL", surface, nullptr);
    auto* record = static_cast<RenderSurfaceMetal*>(surface);
    // Detaches the surface from the current frame buffer before it is freed, or g_KestoFBO would
    // keep a dangling pointer. The loop variable is a reference to the pointer, so the null
    // reaches the array slot.
    for (RenderSurfaceMetal*& attached : metal::g_KestoFBO.color)
        if (attached == record)
            attached = nullptr;
    if (metal::g_KestoFBO.depth == record)
        metal::g_KestoFBO.depth = nullptr;
    metal::DeallocRenderSurface(record);
}

void KestoSetAsDefaultFBOMetal(void* color, void* depth)
{
    RecordPair("KestoSetAsDefaultFBOMetal", color, depth);
    metal::SetAsDefaultFBO(static_cast<RenderSurfaceMetal*>(color), static_cast<RenderSurfaceMetal*>(depth));
}

void KestoSetFBOMetal(void* color, void* depth)
{
    RecordPair("KestoSetFBOMetal", color, depth);
    metal::FramebufferAttachmentsMetal attachments;
    // Zeroing leaves the colour slots after the first empty; only slot 0 is used here.
    memset(&attachments, 0, sizeof attachments);
    attachments.color[0] = static_cast<RenderSurfaceMetal*>(color);
    attachments.depth = static_cast<RenderSurfaceMetal*>(depth);
    attachments.colorCount = 1;
    metal::SetRenderTarget(attachments);
}

// Draws into whatever render target is current, so the system buffer has to be bound first. The
// texture's width and height only go into the log: the quad samples the full 0..1 range and is
// stretched to the system size by the viewport.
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
    GfxDeviceMetal* device = MetalDevice();
    // The call is already logged at this point, so it shows up even when nothing is drawn.
    if (device == nullptr || texture == nullptr)
        return;
    if (!gBlitTextureID.IsValid())
        gBlitTextureID = device->CreateTextureID();
    // The one blit id is pointed at the given texture on each call, so the shell may pass a
    // different texture every frame.
    TexturesMetal::AddCreatedTexture(gBlitTextureID, Shared(texture), false);
    device->SetTextureParams(gBlitTextureID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                             kTexColorSpaceLinear);
    const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    device->Clear(kGfxClearAll, black, 1.0F, 0);
    device->SetViewport(0, 0, static_cast<int>(systemWidth), static_cast<int>(systemHeight));
    DrawBlitQuad(*device, gBlitTextureID);
    metal::FinishCurrentRenderTarget();
}

void KestoStartMetalFrame(void* color, void* depth, uint32_t frameNumber)
{
    MetalEntryPointCall call;
    call.name = "KestoStartMetalFrame";
    call.color = color;
    call.depth = depth;
    call.frameNumber = frameNumber;
    Record(call);
    // Must come before StartFrame, which takes the frame's command buffer from the queue these
    // hooks supply.
    EnsureShellHooks();
    // Frame numbers above 2147483647 become negative in the cast; KestoFinishedMetalFrame casts
    // the same way, so start and finish still agree on the number.
    metal::StartFrame(static_cast<RenderSurfaceMetal*>(color), static_cast<RenderSurfaceMetal*>(depth),
                      static_cast<int>(frameNumber));
}

void* KestoPrepareEndMetalFrame()
{
    // Replacing the reference lets go of the previous frame's buffer. The raw pointer returned
    // below is kept valid by this global only until the next call.
    gEndedCommandBuffer = metal::PrepareEndFrame();
    RecordPair("KestoPrepareEndMetalFrame", gEndedCommandBuffer.get(), nullptr);
    return gEndedCommandBuffer.get();
}

void KestoFinishedMetalFrame(uint32_t frameNumber)
{
    MetalEntryPointCall call;
    call.name = "KestoFinishedMetalFrame";
    call.frameNumber = frameNumber;
    Record(call);
    metal::FinishedFrame(static_cast<int>(frameNumber));
}

void* KestoCurrentMTLCommandBuffer()
{
    return metal::g_CurrentCommandBuffer.get();
}

std::vector<MetalEntryPointCall> GetMetalEntryPointCalls()
{
    // Returns a copy made under the lock, so the caller can walk it while the completion thread
    // goes on appending.
    std::lock_guard<std::mutex> lock(gCallsMutex);
    return gCalls;
}

void ClearMetalEntryPointCalls()
{
    std::lock_guard<std::mutex> lock(gCallsMutex);
    gCalls.clear();
}

void InstallMetalGraphicsSetup(void (*present)())
{
    // The first non-null present function wins; later calls leave it in place.
    if (gPresent == nullptr)
        gPresent = present;
    EnsureShellHooks();
    if (GetGfxDeviceFactory(kGfxRendererMetal) == nullptr)
        RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateMetalGfxDevice);
    if (GetGpuProgramFactory(kGpuProgramFactoryMetal) == nullptr)
        SetGpuProgramFactory(kGpuProgramFactoryMetal, &CreateMetalShaderFennic);
    // Unlike the slots above, this one is set on every call.
    metal::SetClearQuadFunction(&GraphicsHelper::ClearByDrawingQuad);
}
