/*
 * Puts a display on screen through Metal, with the layer's drawable as the final image and
 * textures of the target size drawn first where a different size, readability or multisampling
 * asks for them. The creation functions decide which textures exist, and the later steps choose
 * their path by testing those textures for null. Engine surfaces over the drawable can only be set
 * once a frame has one, so PrepareRenderingMTL points them at it, PresentMTL queues it and
 * TeardownRenderingMTL lets it go. TeardownFrameRenderingMTL then commits the command buffer, so
 * presenting must come before it. The display manager reaches these steps through the table near
 * the end.
 */
#include "Classes/RenderingSurfaceMTL.h"

#include <atomic>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "Classes/DisplaySurfaceLayer.h"
#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
bool gSupportsMSAA = false;
// Number of the latest frame begun by PrepareFrameRenderingMTL: 0 before the first, and back to 0
// after 4294967295.
std::atomic<uint32_t> gFrameCounter{0};

// The cast is unchecked, so the surface must have been made as a KestoDisplaySurfaceMTL, as
// InitRenderingMTLDisplay does.
KestoDisplaySurfaceMTL& AsMTL(KestoDisplaySurfaceBase& surface)
{
    return static_cast<KestoDisplaySurfaceMTL&>(surface);
}

// The framework's descriptor class, looked up once in the Metal bundle the shell loaded.
Class* TextureDescriptorClass()
{
    // The first answer is kept for the life of the process, null included, so the bundle has to be
    // loaded before the first texture is described.
    static Class* cls = [] {
        KestoAppController* controller = GetAppController();
        NSBundle* bundle = controller != nullptr ? controller->metalBundle().get() : nullptr;
        return bundle != nullptr ? bundle->classNamed("MTLTextureDescriptor") : nullptr;
    }();
    return cls;
}

// Never returns null: without the class, or when its instance is of another type, a directly built
// descriptor takes its place. Callers rely on this and use the result unchecked.
std::shared_ptr<MTLTextureDescriptor> NewTextureDescriptor()
{
    Class* cls = TextureDescriptorClass();
    ObjectPtr made = cls != nullptr ? cls->createInstance() : nullptr;
    auto descriptor = std::dynamic_pointer_cast<MTLTextureDescriptor>(made);
    return descriptor ? descriptor : std::make_shared<MTLTextureDescriptor>();
}

// The third value is the sample count, as in TargetDesc. The system side is single-sampled even
// when the target has, say, 4 samples.
RenderSurfaceDesc SystemDesc(const KestoDisplaySurfaceMTL& s)
{
    return {s.systemWidth, s.systemHeight, 1, 1};
}

RenderSurfaceDesc TargetDesc(const KestoDisplaySurfaceMTL& s)
{
    return {s.targetWidth, s.targetHeight, s.sampleCount, 1};
}

// Null when there is no device or the device makes no texture. The descriptor stays the caller's,
// who may change it and use it for another texture.
std::shared_ptr<MTLTexture> NewTexture(KestoDisplaySurfaceMTL& s, MTLTextureDescriptor& d, const char* label)
{
    std::shared_ptr<MTLTexture> texture = s.device ? s.device->newTextureWithDescriptor(d) : nullptr;
    if (texture && label != nullptr)
        texture->setLabel(label);
    return texture;
}

// Takes the handle by reference and clears it, so a repeated call does nothing and later null
// tests see that the surface is gone.
void DestroyEngineSurface(void*& surface)
{
    if (surface != nullptr)
        KestoDestroyExternalSurfaceMTL(surface);
    surface = nullptr;
}
} // namespace

void InitRenderingMTL()
{
    gSupportsMSAA = true;
}

void CreateSystemRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface)
{
    surface.drawableTexture.reset();
    if (CAMetalLayer* layer = surface.metalLayer.get())
    {
        // Presentation goes through the command buffer in PresentMTL and does not wait for a Core
        // Animation transaction.
        layer->setPresentsWithTransaction(false);
        layer->setDrawsAsynchronously(true);
        layer->setBackgroundColor({0.0, 0.0, 0.0, 1.0});
        layer->setDevice(surface.device.get());
        // Must equal the format given to the target textures. Without targetColorRT the
        // multisampled texture resolves straight into the drawable's texture, and Metal resolves
        // only between equal formats.
        layer->setPixelFormat(MTLPixelFormatBGRA8Unorm);
        // A framebuffer-only drawable could serve only as a render target; this allows its texture
        // to be read, sampled or copied as well.
        layer->setFramebufferOnly(false);
    }
    surface.colorFormat = MTLPixelFormatBGRA8Unorm;
}

void DestroySystemRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface)
{
    surface.drawableTexture.reset();
}

void CreateRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface)
{
    // Clears the textures of the earlier setup first. One that is no longer needed must become
    // null, since later steps take its presence as the sign to use it.
    DestroyRenderingSurfaceMTL(surface);
    std::shared_ptr<MTLTextureDescriptor> d = NewTextureDescriptor();
    d->textureType = MTLTextureType2D;
    d->width = surface.targetWidth;
    d->height = surface.targetHeight;
    d->depth = 1;
    d->pixelFormat = MTLPixelFormatBGRA8Unorm;
    d->arrayLength = 1;
    d->mipmapLevelCount = 1;
    const bool differentSize =
        surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight;
    // A 1024x768 target on a 2048x1536 system surface needs its own texture and a scaling copy at
    // the end. With equal sizes and no wish for a readable target, targetColorRT stays null and
    // the frame goes to the drawable directly.
    if (differentSize || surface.wantsCVTextureCache)
    {
        // A readable target has a pixel buffer the texture cache made; the Metal layer here has
        // no textures over such buffers, so the target itself is a texture of the description.
        if (surface.wantsCVTextureCache)
            surface.cvTextureCache = CreateCVTextureCache();
        if (surface.cvTextureCache != nullptr)
            surface.cvTextureCacheTexture = CreateReadableRTFromCVTextureCache(
                surface.cvTextureCache, surface.targetWidth, surface.targetHeight, &surface.cvPixelBuffer);
        surface.targetColorRT = NewTexture(surface, *d, "targetColorRT");
    }
    // The descriptor is reused, so this must follow the making of targetColorRT, which has to stay
    // single-sampled to receive the resolve. With 4 samples and equal sizes, only the multisampled
    // texture is made.
    if (surface.sampleCount > 1)
    {
        d->textureType = MTLTextureType2DMultisample;
        d->sampleCount = static_cast<unsigned long>(surface.sampleCount);
        surface.targetAAColorRT = NewTexture(surface, *d, "targetAAColorRT");
    }
}

void DestroyRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface)
{
    surface.targetColorRT.reset();
    surface.targetAAColorRT.reset();
    ReleaseCVObject(surface.cvTextureCacheTexture);
    ReleaseCVObject(surface.cvPixelBuffer);
    ReleaseCVObject(surface.cvTextureCache);
}

void CreateSharedDepthbufferMTL(KestoDisplaySurfaceMTL& surface)
{
    DestroySharedDepthbufferMTL(surface);
    // Depth and stencil are two separate textures of the same size, each from a fresh descriptor.
    for (MTLPixelFormat format : {MTLPixelFormatDepth32Float, MTLPixelFormatStencil8})
    {
        std::shared_ptr<MTLTextureDescriptor> d = NewTextureDescriptor();
        d->pixelFormat = format;
        d->width = surface.targetWidth;
        d->height = surface.targetHeight;
        d->mipmapLevelCount = 1;
        // Metal requires the attachments of one pass to agree in sample count, so depth and
        // stencil follow the colour target.
        if (surface.sampleCount > 1)
        {
            d->textureType = MTLTextureType2DMultisample;
            d->sampleCount = static_cast<unsigned long>(surface.sampleCount);
        }
        (format == MTLPixelFormatDepth32Float ? surface.depthTexture : surface.stencilTexture) =
            NewTexture(surface, *d, nullptr);
    }
    // Records the depth half only; the stencil format is not kept in the surface.
    surface.depthFormat = MTLPixelFormatDepth32Float;
}

void DestroySharedDepthbufferMTL(KestoDisplaySurfaceMTL& surface)
{
    surface.depthTexture.reset();
    surface.stencilTexture.reset();
}

void CreateKestoRenderBuffersMTL(KestoDisplaySurfaceMTL& surface)
{
    const RenderSurfaceDesc target = TargetDesc(surface);
    const RenderSurfaceDesc system = SystemDesc(surface);
    // With both textures, drawing goes to the multisampled one and resolves into targetColorRT.
    // With only the multisampled one, the resolve texture is null until PrepareRenderingMTL
    // supplies the drawable's. With neither, a dummy holds the place until then.
    if (surface.targetAAColorRT)
        surface.kestoColorBuffer = KestoCreateExternalColorSurfaceMTL(
            surface.kestoColorBuffer, surface.targetAAColorRT.get(), surface.targetColorRT.get(), target);
    else if (surface.targetColorRT)
        surface.kestoColorBuffer =
            KestoCreateExternalColorSurfaceMTL(surface.kestoColorBuffer, surface.targetColorRT.get(), nullptr, target);
    else
        surface.kestoColorBuffer = KestoCreateDummySurfaceMTL(surface.kestoColorBuffer, true, system);
    surface.kestoDepthBuffer = KestoCreateExternalDepthSurfaceMTL(surface.kestoDepthBuffer, surface.depthTexture.get(),
                                                                  surface.stencilTexture.get(), target);
    // A separate system pair is needed only when the frame ends with a copy from targetColorRT.
    // Otherwise both handles are cleared, and the engine's own pair stands for the screen.
    if (surface.targetColorRT)
    {
        surface.systemColorBuffer = KestoCreateDummySurfaceMTL(surface.systemColorBuffer, true, system);
        surface.systemDepthBuffer = KestoCreateDummySurfaceMTL(surface.systemDepthBuffer, false, system);
    }
    else
    {
        DestroyEngineSurface(surface.systemColorBuffer);
        DestroyEngineSurface(surface.systemDepthBuffer);
    }
}

void DestroyKestoRenderBuffersMTL(KestoDisplaySurfaceMTL& surface)
{
    DestroyEngineSurface(surface.kestoColorBuffer);
    DestroyEngineSurface(surface.kestoDepthBuffer);
    DestroyEngineSurface(surface.systemColorBuffer);
    DestroyEngineSurface(surface.systemDepthBuffer);
}

void PrepareFrameRenderingMTL()
{
    // fetch_add returns the old value, so adding 1 makes the first frame number 1. The count
    // advances even when there is no main surface and the function returns early.
    const uint32_t frame = gFrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
    DisplayConnection* main = GetMainDisplay();
    if (main == nullptr || main->surface == nullptr)
        return;
    KestoDisplaySurfaceBase& s = *main->surface;
    // The pair is used only when complete; with either half missing, the system pair is taken
    // instead. PrepareRenderingMTL and the screenshot step choose the same way.
    if (s.kestoColorBuffer != nullptr && s.kestoDepthBuffer != nullptr)
        KestoStartMetalFrame(s.kestoColorBuffer, s.kestoDepthBuffer, frame);
    else
        KestoStartMetalFrame(s.systemColorBuffer, s.systemDepthBuffer, frame);
}

void PrepareRenderingMTL(KestoDisplaySurfaceMTL& surface)
{
    // The layer may have no drawable to give. The engine surfaces then keep what they had, and
    // PresentMTL skips this frame.
    surface.drawable = surface.metalLayer ? CAMetalLayerNextDrawable(*surface.metalLayer) : nullptr;
    if (!surface.drawable)
        return;
    surface.drawableTexture = surface.drawable->texture();
    // The drawable's texture goes where the frame ends: into the system colour buffer when a copy
    // follows, as the resolve texture when only multisampling is on, or else as the colour buffer
    // itself.
    if (surface.targetColorRT)
        surface.systemColorBuffer = KestoCreateExternalColorSurfaceMTL(
            surface.systemColorBuffer, surface.drawableTexture.get(), nullptr, SystemDesc(surface));
    else if (surface.targetAAColorRT)
        surface.kestoColorBuffer =
            KestoCreateExternalColorSurfaceMTL(surface.kestoColorBuffer, surface.targetAAColorRT.get(),
                                               surface.drawableTexture.get(), TargetDesc(surface));
    else
        surface.kestoColorBuffer = KestoCreateExternalColorSurfaceMTL(
            surface.kestoColorBuffer, surface.drawableTexture.get(), nullptr, TargetDesc(surface));
    if (surface.kestoColorBuffer != nullptr && surface.kestoDepthBuffer != nullptr)
        KestoSetAsDefaultFBOMetal(surface.kestoColorBuffer, surface.kestoDepthBuffer);
    else
        KestoSetAsDefaultFBOMetal(surface.systemColorBuffer, surface.systemDepthBuffer);
}

void PreparePresentMTL(KestoDisplaySurfaceMTL& surface)
{
    // Capture comes before the copy to the system buffers, so the screenshot is taken from the
    // engine's pair at target size when that pair exists.
    if (surface.captureAllowed != 0 && KestoIsCaptureScreenshotRequested())
    {
        if (surface.kestoColorBuffer != nullptr && surface.kestoDepthBuffer != nullptr)
            KestoSetFBOMetal(surface.kestoColorBuffer, surface.kestoDepthBuffer);
        else
            KestoSetFBOMetal(surface.systemColorBuffer, surface.systemDepthBuffer);
        KestoCaptureScreenshot();
    }
    // Without targetColorRT the frame is drawn or resolved into the drawable, so there is nothing
    // to copy. Plugins are still told, once on either path.
    if (!surface.targetColorRT)
    {
        AppController_RenderPluginMethod("onFrameResolved");
        return;
    }
    NSAssert(surface.systemColorBuffer != nullptr && surface.systemDepthBuffer != nullptr,
             "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
    // Tested again because assertions can be compiled out; without both buffers the copy is
    // skipped.
    if (surface.systemColorBuffer != nullptr && surface.systemDepthBuffer != nullptr)
    {
        // The blit is given a source texture and two sizes but no destination, so the system pair
        // has to be set before it.
        KestoSetAsDefaultFBOMetal(surface.systemColorBuffer, surface.systemDepthBuffer);
        KestoSetFBOMetal(surface.systemColorBuffer, surface.systemDepthBuffer);
        KestoBlitToSystemFBOMetal(surface.targetColorRT.get(), surface.targetWidth, surface.targetHeight,
                                  surface.systemWidth, surface.systemHeight);
    }
    AppController_RenderPluginMethod("onFrameResolved");
}

void PresentMTL(KestoDisplaySurfaceMTL& surface)
{
    if (!surface.drawable)
        return;
    // presentDrawable must be called before the buffer is committed. It only schedules the
    // presentation, and without a current buffer the drawable is not shown.
    if (auto* buffer = static_cast<MTLCommandBuffer*>(KestoCurrentMTLCommandBuffer()))
        buffer->presentDrawable(surface.drawable);
}

void TeardownRenderingMTL(KestoDisplaySurfaceMTL& surface)
{
    // A layer has a small pool of drawables, and holding one past its frame can make the next
    // request wait. Both references are dropped, since the texture belongs to the drawable.
    surface.drawableTexture.reset();
    surface.drawable.reset();
}

void TeardownFrameRenderingMTL()
{
    auto* buffer = static_cast<MTLCommandBuffer*>(KestoPrepareEndMetalFrame());
    if (buffer == nullptr)
        return;
    // The number is taken now: the next frame may have started when the buffer completes.
    const uint32_t frame = gFrameCounter.load(std::memory_order_seq_cst);
    // Metal accepts completion handlers only before commit. The number is captured by value: if
    // frame 8 has begun when frame 7 completes, 7 is still reported.
    buffer->addCompletedHandler([frame](MTLCommandBuffer*) { KestoFinishedMetalFrame(frame); });
    buffer->commit();
}

uint32_t CurrentMetalFrameNumber()
{
    return gFrameCounter.load();
}

// ---- the display manager's table -------------------------------------------------------------

namespace
{
// Makes the surface record of the display on its view's layer (the main display's view is the
// game view) with the shell's device and a new command queue. Its system size is the layer's
// bounds in pixels.
void InitRenderingMTLDisplay(DisplayConnection& display)
{
    std::shared_ptr<CAMetalLayer> layer = DisplaySurfaceLayer<CAMetalLayer>(display);
    if (!layer)
        return;
    // A later call for the same display keeps its surface, device and queue and only refreshes the
    // system size.
    if (display.surface == nullptr)
    {
        const std::shared_ptr<MTLDevice>& device = GetAppController()->metalDevice();
        // Without a device the display is left with no surface.
        if (!device)
            return;
        auto* surface = new KestoDisplaySurfaceMTL();
        surface->metalLayer = layer;
        surface->device = device;
        surface->commandQueue = device->newCommandQueue();
        // This tag is what KestoGetMetalCommandQueue tests before it casts the surface to the
        // Metal record.
        surface->api = KestoDisplaySurfaceBase::apiMetal;
        display.surface = surface;
    }
    SetSystemSizeFromLayer(display, *layer);
}

// Ends the life of the record made with new in InitRenderingMTLDisplay. The caller's pointer is
// invalid afterwards and is not cleared here.
void ReleaseMTL(KestoDisplaySurfaceBase* base)
{
    auto* surface = static_cast<KestoDisplaySurfaceMTL*>(base);
    DestroySystemRenderingSurfaceMTL(*surface);
    DestroyRenderingSurfaceMTL(*surface);
    DestroySharedDepthbufferMTL(*surface);
    DestroyKestoRenderBuffersMTL(*surface);
    delete surface;
}

const DisplaySurfaceInterface kInterfaceMTL = [] {
    DisplaySurfaceInterface table;
    table.initRendering = &InitRenderingMTLDisplay;
    // Reads the flag when asked, so the table, built at program start, still reports what
    // InitRenderingMTL sets later.
    table.supportsMSAA = [] { return gSupportsMSAA; };
    // The layer is set from the surface's creation on; the drawable texture only within a frame.
    table.hasSystemBuffer = [](const KestoDisplaySurfaceBase& s) {
        return static_cast<const KestoDisplaySurfaceMTL&>(s).metalLayer != nullptr;
    };
    table.createSystemSurface = [](KestoDisplaySurfaceBase& s) { CreateSystemRenderingSurfaceMTL(AsMTL(s)); };
    table.createRenderingSurface = [](KestoDisplaySurfaceBase& s) { CreateRenderingSurfaceMTL(AsMTL(s)); };
    table.createSharedDepthbuffer = [](KestoDisplaySurfaceBase& s) { CreateSharedDepthbufferMTL(AsMTL(s)); };
    table.createKestoRenderBuffers = [](KestoDisplaySurfaceBase& s) { CreateKestoRenderBuffersMTL(AsMTL(s)); };
    table.preparePresent = [](KestoDisplaySurfaceBase& s) { PreparePresentMTL(AsMTL(s)); };
    table.present = [](KestoDisplaySurfaceBase& s) { PresentMTL(AsMTL(s)); };
    table.release = &ReleaseMTL;
    table.prepareFrameRendering = &PrepareFrameRenderingMTL;
    table.prepareRendering = [](KestoDisplaySurfaceBase& s) { PrepareRenderingMTL(AsMTL(s)); };
    table.teardownRendering = [](KestoDisplaySurfaceBase& s) { TeardownRenderingMTL(AsMTL(s)); };
    table.teardownFrameRendering = &TeardownFrameRenderingMTL;
    return table;
}();
} // namespace

const DisplaySurfaceInterface& GetDisplaySurfaceInterfaceMTL()
{
    return kInterfaceMTL;
}

// The pointer is borrowed and adds no reference; it is null without a controller or a device.
void* KestoGetMetalDevice()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->metalDevice().get() : nullptr;
}

void* KestoGetMetalCommandQueue()
{
    DisplayConnection* main = GetMainDisplay();
    // The main display may have a surface of another interface, and casting that one to the Metal
    // record would be invalid.
    if (main == nullptr || main->surface == nullptr || main->surface->api != KestoDisplaySurfaceBase::apiMetal)
        return nullptr;
    return static_cast<KestoDisplaySurfaceMTL*>(main->surface)->commandQueue.get();
}

void* KestoGetMetalBundle()
{
    KestoAppController* controller = GetAppController();
    return controller != nullptr ? controller->metalBundle().get() : nullptr;
}
