/*
 * Builds, presents and tears down the OpenGL ES buffers of a display, and holds the contexts the
 * engine draws with. A display has a system frame buffer on its layer and, when needed, an
 * off-screen target, a multisampled buffer in front of either, and one depth buffer attached to
 * whichever the engine draws into. Creation runs in the order system surface, rendering surface,
 * depth buffer, engine records, as each step reads names the earlier ones left in the surface
 * record. Per frame, PrepareFrameRenderingGLES selects the engine's buffers, PreparePresentGLES
 * brings the picture to the system buffer and PresentGLES shows it. Other code reaches these steps
 * through a function table.
 */
#include "Classes/RenderingSurfaceGLES.h"

#include <cstdio>
#include <cstdlib>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "Classes/DisplaySurfaceLayer.h"
#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/Camera/RenderManager.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

// The do/while wrapper makes the call and its error check one statement, so it can stand without
// braces between an if and its else, as it does below.
#define GLESCHK(call) \
    do \
    { \
        call; \
        CheckGLESError(__FILE__, __LINE__); \
    } while (0)

// Set by InitRenderingGLES; until it has run all three are false, and surfaces are made without
// multisampling or a packed stencil.
bool supportsDiscard = false;
bool supportsMSAA = false;
bool supportsPackedDepthStencil = false;

namespace
{
// ContextGLES's contexts.
std::shared_ptr<EAGLContext> gDataContext;
// A second owner of the main display's context beside its surface record. ReleaseGLES compares
// against it to know when the engine's hold must end.
std::shared_ptr<EAGLContext> gMainScreenContext;

const GLenum kDiscardAll[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
const GLenum kDiscardDepth[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};

int ContextVersion(const KestoDisplaySurfaceGLES& surface)
{
    // The live context decides which entry points can be used; the recorded api serves only while
    // there is no context.
    return surface.eaglContext ? static_cast<int>(surface.eaglContext->API()) : surface.api;
}

// Drops the contents of the attachments of the frame buffer bound to `target`.
void DiscardAttachments(int version, GLenum target, int count, const GLenum* attachments)
{
    // Invalidation is core from version 3. On version 2 the extension pointer may be null, and
    // then nothing is dropped: a discard is only a hint that contents need not be kept, so the
    // picture does not depend on it.
    if (version > 2)
        GLESCHK(gGL.InvalidateFramebuffer(target, count, attachments));
    else if (gGL.DiscardFramebufferEXT != nullptr)
        GLESCHK(gGL.DiscardFramebufferEXT(target, count, attachments));
}

void RenderbufferStorageMultisample(int version, int samples, GLenum format, unsigned width, unsigned height)
{
    if (version > 2)
        GLESCHK(gGL.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, static_cast<GLsizei>(width),
                                                   static_cast<GLsizei>(height)));
    else if (gGL.RenderbufferStorageMultisampleAPPLE != nullptr)
        GLESCHK(gGL.RenderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, samples, format, static_cast<GLsizei>(width),
                                                        static_cast<GLsizei>(height)));
}

// The frame buffer the engine renders into.
unsigned EngineFramebuffer(const KestoDisplaySurfaceGLES& surface)
{
    // The order follows the drawing path backwards: with multisampling the engine draws into that
    // buffer even if a target exists, without it into the target, and into the system buffer only
    // when neither was made.
    if (surface.msaaFramebuffer != 0)
        return surface.msaaFramebuffer;
    return surface.targetFramebuffer != 0 ? surface.targetFramebuffer : surface.systemFramebuffer;
}

void DeleteFramebuffer(unsigned& name)
{
    if (name != 0)
        GLESCHK(gGL.DeleteFramebuffers(1, &name));
    // A zero name means "not there" throughout: it makes a repeated destroy do nothing, and
    // EngineFramebuffer and the depth buffer's reuse test rely on it.
    name = 0;
}

void DeleteRenderbuffer(unsigned& name)
{
    if (name != 0)
        GLESCHK(gGL.DeleteRenderbuffers(1, &name));
    name = 0;
}

KestoDisplaySurfaceGLES& AsGLES(KestoDisplaySurfaceBase& surface)
{
    // Unchecked: the caller must know that the record is a GLES one. DisplaySurfaceGLES is the
    // variant that looks at the api first.
    return static_cast<KestoDisplaySurfaceGLES&>(surface);
}
} // namespace

// ---- context helpers -------------------------------------------------------------------------

EAGLContextSetCurrentAutoRestore::EAGLContextSetCurrentAutoRestore(const std::shared_ptr<EAGLContext>& context)
    : m_Old(EAGLContext::currentContextShared()), m_New(context)
{
    // Switching only on a difference keeps nested guards cheap: when
    // CreateSystemRenderingSurfaceGLES calls its destroy counterpart, the inner guard finds the
    // context already current and neither switches nor restores.
    if (m_New != m_Old)
        EAGLContext::setCurrentContext(m_New);
}

EAGLContextSetCurrentAutoRestore::~EAGLContextSetCurrentAutoRestore()
{
    if (m_New != m_Old)
        EAGLContext::setCurrentContext(m_Old);
}

std::shared_ptr<EAGLContext> CreateContext(const std::shared_ptr<EAGLContext>& parent)
{
    // A child takes its parent's API and share group, so textures and renderbuffers are visible in
    // both. Frame buffer objects are not shared between contexts, so a surface's frame buffers
    // have to be used with the context they were made in.
    if (parent)
        return EAGLContext::create(parent->API(), parent->sharegroupShared());
    std::shared_ptr<EAGLContext> context;
    if (ios70orNewer && KestoIsRenderingAPISupported(3))
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    // Reached when version 3 is not supported and also when creating its context failed. The
    // result is null if version 2 fails too, so callers must check it.
    if (!context && KestoIsRenderingAPISupported(2))
        context = EAGLContext::create(kEAGLRenderingAPIOpenGLES2);
    return context;
}

void KestoMakeCurrentContextEAGL(const std::shared_ptr<EAGLContext>& context)
{
    EAGLContext::setCurrentContext(context);
}

void AllocateRenderBufferStorageFromEAGLLayer(EAGLContext* context, CAEAGLLayer* layer)
{
    // The storage goes to whichever renderbuffer is bound in the current context, so the caller
    // binds its buffer first.
    if (context != nullptr)
        context->renderbufferStorage(GL_RENDERBUFFER, layer);
}

void DeallocateRenderBufferStorageFromEAGLLayer(EAGLContext* context)
{
    if (context != nullptr)
        context->renderbufferStorage(GL_RENDERBUFFER, nullptr);
}

void CheckGLESError(const char* file, int line)
{
    if (gGL.GetError == nullptr)
        return;
    // Reading an error also clears it. Checking after each call therefore ties an error to its own
    // line; a skipped check would let it surface at a later, unrelated call.
    const GLenum error = gGL.GetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

// ---- surfaces --------------------------------------------------------------------------------

void InitRenderingGLES(int api)
{
    NSAssert(api == KestoDisplaySurfaceBase::apiOpenGLES2 || api == KestoDisplaySurfaceBase::apiOpenGLES3,
             "api == apiOpenGLES2 || api == apiOpenGLES3");
    if (api == KestoDisplaySurfaceBase::apiOpenGLES3)
    {
        // Version 3 has these features in its core, so no extension is looked up.
        supportsDiscard = supportsMSAA = supportsPackedDepthStencil = true;
        return;
    }
    supportsDiscard = KestoHasRenderingAPIExtension("GL_EXT_discard_framebuffer");
    supportsMSAA = KestoHasRenderingAPIExtension("GL_APPLE_framebuffer_multisample");
    supportsPackedDepthStencil = KestoHasRenderingAPIExtension("GL_OES_packed_depth_stencil");
}

void CreateSystemRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    // Lets the function run again for a layer that turned or changed size; otherwise the new names
    // would overwrite the old ones and leak them. When the engine draws straight into the system
    // buffer this also deletes the depth buffer, so CreateSharedDepthbufferGLES must follow.
    DestroySystemRenderingSurfaceGLES(surface);
    CAEAGLLayer* layer = surface.eaglLayer.get();
    if (layer != nullptr)
    {
        layer->setOpaque(true);
        NSDictionary properties;
        // Without retained backing the layer may lose its contents once presented, so a frame
        // cannot build on the previous one's pixels.
        properties[kEAGLDrawablePropertyRetainedBacking] = false;
        properties[kEAGLDrawablePropertyColorFormat] =
            std::string(surface.color32bit ? kEAGLColorFormatRGBA8 : kEAGLColorFormatRGB565);
        layer->setDrawableProperties(std::move(properties));
    }
    // The multisampled colour buffer is later allocated in this format, so that it matches what it
    // resolves into. This is one reason the system surface comes before the rendering surface.
    surface.colorFormat = surface.color32bit ? GL_RGBA8 : GL_RGB565;
    GLESCHK(gGL.GenRenderbuffers(1, &surface.systemColorRenderbuffer));
    GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer));
    AllocateRenderBufferStorageFromEAGLLayer(surface.eaglContext.get(), layer);
    GLESCHK(gGL.GenFramebuffers(1, &surface.systemFramebuffer));
    GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer));
    GLESCHK(gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        surface.systemColorRenderbuffer));
}

void DestroySystemRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, 0));
    GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface.systemColorRenderbuffer != 0)
    {
        // The storage is detached while the buffer is still bound, because the platform call acts
        // on the binding and not on a name. Deleting the buffer comes last.
        GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer));
        DeallocateRenderBufferStorageFromEAGLLayer(surface.eaglContext.get());
        GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface.systemColorRenderbuffer);
    }
    // Without a target or multisampled buffer the depth buffer hung on the system frame buffer.
    if (surface.targetFramebuffer == 0 && surface.msaaFramebuffer == 0)
        DeleteRenderbuffer(surface.depthRenderbuffer);
    DeleteFramebuffer(surface.systemFramebuffer);
}

void CreateRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    DestroyRenderingSurfaceGLES(surface);
    const bool differentSize =
        surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight;
    // A 1024x768 target on a 2048x1536 system buffer needs its own texture, which is stretched
    // when presenting. With equal sizes and no texture cache wanted, the block is skipped,
    // targetFramebuffer stays 0 and the extra copy is saved.
    if (differentSize || surface.wantsCVTextureCache)
    {
        const GLsizei width = static_cast<GLsizei>(surface.targetWidth);
        const GLsizei height = static_cast<GLsizei>(surface.targetHeight);
        // A readable target is a texture of a pixel buffer the texture cache made.
        if (surface.wantsCVTextureCache)
            surface.cvTextureCache = CreateCVTextureCache();
        // Tests the cache itself rather than the wish for one: if making it gave null, an ordinary
        // texture is generated and gets its storage from TexImage2D below.
        if (surface.cvTextureCache != nullptr)
        {
            surface.cvTextureCacheTexture = CreateReadableRTFromCVTextureCache(
                surface.cvTextureCache, surface.targetWidth, surface.targetHeight, &surface.cvPixelBuffer);
            surface.targetColorRT = GetGLTextureFromCVTextureCache(surface.cvTextureCacheTexture);
        }
        else
            GLESCHK(gGL.GenTextures(1, &surface.targetColorRT));
        GLESCHK(gGL.BindTexture(GL_TEXTURE_2D, surface.targetColorRT));
        GLESCHK(gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        // The texture has only level 0. The default minifying filter expects mipmaps and would
        // leave it incomplete, and version 2 also demands edge clamping for sizes that are not
        // powers of two.
        GLESCHK(gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLESCHK(gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLESCHK(gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (surface.cvTextureCache == nullptr)
        {
            if (surface.color32bit)
                GLESCHK(
                    gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
            else
                GLESCHK(gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                                       nullptr));
        }
        GLESCHK(gGL.GenFramebuffers(1, &surface.targetFramebuffer));
        GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer));
        GLESCHK(
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.targetColorRT, 0));
        GLESCHK(gGL.BindTexture(GL_TEXTURE_2D, 0));
    }
    // A sample count of 1 or less, or missing support, leaves msaaFramebuffer at 0 and the engine
    // draws unsampled. The buffer has the target's size, so the resolve in PreparePresentGLES
    // copies without scaling.
    if (supportsMSAA && surface.sampleCount > 1)
    {
        GLESCHK(gGL.GenRenderbuffers(1, &surface.msaaColorRenderbuffer));
        GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.msaaColorRenderbuffer));
        GLESCHK(gGL.GenFramebuffers(1, &surface.msaaFramebuffer));
        GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.msaaFramebuffer));
        RenderbufferStorageMultisample(ContextVersion(surface), surface.sampleCount, surface.colorFormat,
                                       surface.targetWidth, surface.targetHeight);
        GLESCHK(gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                            surface.msaaColorRenderbuffer));
    }
}

void DestroyRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    // A texture that came from the cache belongs to its cache object, so only a name from
    // GenTextures is deleted here. The test has to run before the cache objects are released,
    // while cvTextureCacheTexture still tells the two cases apart.
    if (surface.targetColorRT != 0 && surface.cvTextureCacheTexture == nullptr)
        GLESCHK(gGL.DeleteTextures(1, &surface.targetColorRT));
    surface.targetColorRT = 0;
    // The cache's texture, its buffer and the cache are the platform's counted objects.
    ReleaseCVObject(surface.cvTextureCacheTexture);
    ReleaseCVObject(surface.cvPixelBuffer);
    ReleaseCVObject(surface.cvTextureCache);
    DeleteFramebuffer(surface.targetFramebuffer);
    DeleteRenderbuffer(surface.msaaColorRenderbuffer);
    DeleteFramebuffer(surface.msaaFramebuffer);
}

void CreateSharedDepthbufferGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    // Only the packed format carries a stencil. With 16-bit depth, or 24-bit depth without the
    // packed extension, the surface has no stencil at all.
    const unsigned format = !surface.depth24bit          ? GL_DEPTH_COMPONENT16
                            : supportsPackedDepthStencil ? GL_DEPTH24_STENCIL8
                                                         : GL_DEPTH_COMPONENT24;
    // Brings the counts that mean "no multisampling" to one value: going from sampleCount 0 to 1
    // gives 0 both times and does not rebuild the buffer.
    const int samples = supportsMSAA && surface.sampleCount > 1 ? surface.sampleCount : 0;
    // A new system buffer alone (the view turned, the target kept its size) changes only the frame
    // buffer the engine draws into: the depth buffer of that size and format is attached to it
    // again instead of being made anew.
    const bool keep = surface.depthRenderbuffer != 0 && surface.depthFormat == format &&
                      surface.depthWidth == surface.targetWidth && surface.depthHeight == surface.targetHeight &&
                      surface.depthSamples == samples;
    // With a 1024x768 target and 4 samples, a turn of the view that leaves both alone keeps the
    // buffer; going to 2 samples replaces it. A depth buffer that hung on the system frame buffer
    // was deleted together with it, so its name is 0 and a new one is made.
    if (!keep)
    {
        DestroySharedDepthbufferGLES(surface);
        surface.depthFormat = format;
        GLESCHK(gGL.GenRenderbuffers(1, &surface.depthRenderbuffer));
        GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.depthRenderbuffer));
        if (samples > 0)
            RenderbufferStorageMultisample(ContextVersion(surface), samples, surface.depthFormat, surface.targetWidth,
                                           surface.targetHeight);
        else
            GLESCHK(gGL.RenderbufferStorage(GL_RENDERBUFFER, surface.depthFormat,
                                            static_cast<GLsizei>(surface.targetWidth),
                                            static_cast<GLsizei>(surface.targetHeight)));
        surface.depthWidth = surface.targetWidth;
        surface.depthHeight = surface.targetHeight;
        surface.depthSamples = samples;
    }
    // Runs for a kept buffer too, since the frame buffer may be new even if the depth buffer is
    // not. EngineFramebuffer gives the right answer only after the system and rendering surfaces
    // exist.
    GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, EngineFramebuffer(surface)));
    GLESCHK(
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer));
    // The same renderbuffer serves both attachments, as the packed format holds depth and stencil
    // together.
    if (supportsPackedDepthStencil && surface.depth24bit)
        GLESCHK(gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                            surface.depthRenderbuffer));
}

void DestroySharedDepthbufferGLES(KestoDisplaySurfaceGLES& surface)
{
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    DeleteRenderbuffer(surface.depthRenderbuffer);
}

void CreateKestoRenderBuffersGLES(KestoDisplaySurfaceGLES& surface)
{
    const int version = ContextVersion(surface);
    unsigned framebuffer = surface.systemFramebuffer;
    unsigned texture = 0;
    unsigned renderbuffer = surface.systemColorRenderbuffer;
    if (surface.msaaFramebuffer != 0)
    {
        framebuffer = surface.msaaFramebuffer;
        renderbuffer = surface.msaaColorRenderbuffer;
    }
    else if (surface.targetFramebuffer != 0)
    {
        framebuffer = surface.targetFramebuffer;
        texture = surface.targetColorRT;
        // The target's colour is a texture, so the renderbuffer name is cleared: the engine's
        // colour record is given one or the other, never both.
        renderbuffer = 0;
    }
    const int width = static_cast<int>(surface.targetWidth);
    const int height = static_cast<int>(surface.targetHeight);
    // The old record goes in and the returned one is stored, so code that kept the earlier pointer
    // must read the field again after this call.
    surface.kestoColorBuffer =
        KestoCreateUpdateExternalColorSurfaceGLES(version, surface.kestoColorBuffer, texture, renderbuffer, width,
                                                  height, surface.color32bit != 0, surface.sampleCount, true);
    surface.kestoDepthBuffer =
        KestoCreateUpdateExternalDepthSurfaceGLES(version, surface.kestoDepthBuffer, 0, surface.depthRenderbuffer,
                                                  width, height, surface.depth24bit != 0, surface.sampleCount, true);
    KestoRegisterFBO(version, surface.kestoColorBuffer, surface.kestoDepthBuffer, framebuffer);

    // When the engine draws elsewhere, the system frame buffer needs records of its own as the
    // destination of the final copy. They have one sample, and the depth record has no buffer
    // behind it (name 0).
    if (surface.msaaFramebuffer != 0 || surface.targetFramebuffer != 0)
    {
        const int systemWidth = static_cast<int>(surface.systemWidth);
        const int systemHeight = static_cast<int>(surface.systemHeight);
        surface.systemColorBuffer = KestoCreateUpdateExternalColorSurfaceGLES(
            version, surface.systemColorBuffer, 0, surface.systemColorRenderbuffer, systemWidth, systemHeight,
            surface.color32bit != 0, 1, true);
        surface.systemDepthBuffer = KestoCreateUpdateExternalDepthSurfaceGLES(
            version, surface.systemDepthBuffer, 0, 0, systemWidth, systemHeight, surface.depth24bit != 0, 1, true);
        KestoRegisterFBO(version, surface.systemColorBuffer, surface.systemDepthBuffer, surface.systemFramebuffer);
    }
    else
    {
        // The engine renders straight into the system frame buffer: no records of its own.
        KestoDestroyExternalColorSurfaceGLES(version, surface.systemColorBuffer);
        KestoDestroyExternalDepthSurfaceGLES(version, surface.systemDepthBuffer);
        surface.systemColorBuffer = surface.systemDepthBuffer = nullptr;
    }
}

void DestroyKestoRenderBuffersGLES(KestoDisplaySurfaceGLES& surface)
{
    const int version = ContextVersion(surface);
    KestoDestroyExternalColorSurfaceGLES(version, surface.kestoColorBuffer);
    KestoDestroyExternalColorSurfaceGLES(version, surface.systemColorBuffer);
    KestoDestroyExternalDepthSurfaceGLES(version, surface.kestoDepthBuffer);
    KestoDestroyExternalDepthSurfaceGLES(version, surface.systemDepthBuffer);
    surface.kestoColorBuffer = surface.kestoDepthBuffer = nullptr;
    surface.systemColorBuffer = surface.systemDepthBuffer = nullptr;
}

// The order matters: resolve the samples, take a queued screenshot, let the render delegate see
// the resolved frame, copy the target to the system buffer, and only then discard what is no
// longer read. Showing the result is left to PresentGLES.
void PreparePresentGLES(KestoDisplaySurfaceGLES& surface)
{
    const int version = ContextVersion(surface);
    {
        EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
        if (surface.sampleCount >= 2 && supportsMSAA && surface.msaaFramebuffer != 0)
        {
            const unsigned resolveInto =
                surface.targetFramebuffer != 0 ? surface.targetFramebuffer : surface.systemFramebuffer;
            GLESCHK(gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, surface.msaaFramebuffer));
            GLESCHK(gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveInto));
            // Depth and stencil are dropped before the resolve because only colour is copied; the
            // multisampled colour has to survive until the resolve is done.
            if (version > 2 || supportsDiscard)
                DiscardAttachments(version, GL_READ_FRAMEBUFFER, 2, kDiscardDepth);
            const GLint width = static_cast<GLint>(surface.targetWidth);
            const GLint height = static_cast<GLint>(surface.targetHeight);
            // Version 3 requires equal source and destination rectangles when the source is
            // multisampled. The version 2 extension takes no rectangles and works on the frame
            // buffers bound for reading and drawing just above.
            if (version > 2)
                GLESCHK(gGL.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            else if (gGL.ResolveMultisampleFramebufferAPPLE != nullptr)
                GLESCHK(gGL.ResolveMultisampleFramebufferAPPLE());
        }
        // A queued screenshot reads the resolved frame: the target, else the system buffer.
        if (surface.captureAllowed != 0 && KestoIsCaptureScreenshotRequested())
        {
            GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer != 0 ? surface.targetFramebuffer
                                                                                       : surface.systemFramebuffer));
            KestoCaptureScreenshot();
        }
    }
    // Called after the guard's block has closed, so the delegate runs with the context that was
    // current before this function and not necessarily the surface's own.
    AppController_RenderPluginMethod("onFrameResolved");

    if (surface.targetColorRT != 0)
    {
        EAGLContextSetCurrentAutoRestore guard(KestoGetMainScreenContextGLES());
        NSAssert(surface.systemColorBuffer != nullptr && surface.systemDepthBuffer != nullptr,
                 "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        if (surface.systemColorBuffer != nullptr && surface.systemDepthBuffer != nullptr)
        {
            KestoSetDefaultFBO(version, surface.systemColorBuffer, surface.systemDepthBuffer);
            // The two sizes may differ: this is where a 1024x768 target is stretched over a
            // 2048x1536 system buffer.
            KestoBlitToSystemFB(surface.targetColorRT, surface.targetWidth, surface.targetHeight, surface.systemWidth,
                                surface.systemHeight);
        }
    }

    // By now the picture is in the system buffer, so the multisampled buffer and the target lose
    // all their attachments. The system buffer loses only depth and stencil, as PresentGLES has
    // yet to show its colour.
    if (supportsDiscard)
    {
        EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
        if (surface.msaaFramebuffer != 0)
        {
            GLESCHK(gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, surface.msaaFramebuffer));
            DiscardAttachments(version, GL_READ_FRAMEBUFFER, 3, kDiscardAll);
        }
        if (surface.targetFramebuffer != 0)
        {
            GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer));
            DiscardAttachments(version, GL_FRAMEBUFFER, 3, kDiscardAll);
        }
        GLESCHK(gGL.BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer));
        DiscardAttachments(version, GL_FRAMEBUFFER, 2, kDiscardDepth);
    }
}

void PresentGLES(KestoDisplaySurfaceGLES& surface)
{
    // Before the first system surface is created, or after it is destroyed, there is nothing to
    // show and the call does nothing.
    if (!surface.eaglContext || surface.systemColorRenderbuffer == 0)
        return;
    EAGLContextSetCurrentAutoRestore guard(surface.eaglContext);
    // presentRenderbuffer shows the bound renderbuffer, and other steps leave other bindings
    // behind.
    GLESCHK(gGL.BindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer));
    surface.eaglContext->presentRenderbuffer(GL_RENDERBUFFER);
}

void PrepareFrameRenderingGLES()
{
    DisplayConnection* main = GetMainDisplay();
    if (main == nullptr || main->surface == nullptr)
        return;
    KestoDisplaySurfaceGLES& surface = AsGLES(*main->surface);
    // Repeated for each frame, because PreparePresentGLES makes the system buffers the default
    // when it copies a target. Without this the next frame would be drawn past the target.
    if (surface.kestoColorBuffer != nullptr && surface.kestoDepthBuffer != nullptr)
        KestoSetDefaultFBO(ContextVersion(surface), surface.kestoColorBuffer, surface.kestoDepthBuffer);
}

// ---- the display manager's table -------------------------------------------------------------

namespace
{
// Makes the surface record of a display on its view's layer, with a context in the data context's
// share group; the main display's view is the game view. Its system size is the layer's bounds in
// pixels.
void InitRenderingGLESDisplay(DisplayConnection& display)
{
    std::shared_ptr<CAEAGLLayer> layer = DisplaySurfaceLayer<CAEAGLLayer>(display);
    if (!layer)
        return;
    KestoAppController* controller = GetAppController();
    // The record and its context are made once; later calls only refresh the system size. If no
    // context can be made, the display keeps a null surface and the next call tries again.
    if (display.surface == nullptr)
    {
        std::shared_ptr<EAGLContext> context = CreateContext(controller->dataContext());
        if (!context)
            return;
        auto* surface = new KestoDisplaySurfaceGLES();
        // Presenting does not wait for the driver to finish the frame: it is read back only when
        // asked for, between frames.
        layer->setReadsBackLate(true);
        surface->eaglLayer = layer;
        surface->eaglContext = std::move(context);
        surface->api = controller->renderingAPI();
        display.surface = surface;
    }
    SetSystemSizeFromLayer(display, *layer);
}

void ReleaseGLES(KestoDisplaySurfaceBase* base)
{
    auto* surface = static_cast<KestoDisplaySurfaceGLES*>(base);
    if (surface->eaglContext)
    {
        DestroySystemRenderingSurfaceGLES(*surface);
        DestroyRenderingSurfaceGLES(*surface);
        DestroySharedDepthbufferGLES(*surface);
        // The three destroy functions above bring their own guard, but
        // DestroyKestoRenderBuffersGLES does not, so its caller sets the context, as the table
        // does for its creating counterpart.
        EAGLContextSetCurrentAutoRestore guard(surface->eaglContext);
        DestroyKestoRenderBuffersGLES(*surface);
    }
    // The engine lets go of a main screen context that is going away.
    if (surface->eaglContext == gMainScreenContext)
        ContextGLES::Reset();
    // The references go last, since deleting the buffers above needs the context alive.
    surface->eaglLayer.reset();
    surface->eaglContext.reset();
    delete surface;
}

// Built during static initialisation, before InitRenderingGLES has set the feature flags;
// supportsMSAA is therefore a function that reads the flag when asked and not a stored value. The
// other lambdas convert the base record to the GLES one.
const DisplaySurfaceInterface kInterfaceGLES = [] {
    DisplaySurfaceInterface table;
    table.initRendering = &InitRenderingGLESDisplay;
    table.supportsMSAA = [] { return supportsMSAA; };
    table.hasSystemBuffer = [](const KestoDisplaySurfaceBase& s) {
        return static_cast<const KestoDisplaySurfaceGLES&>(s).systemFramebuffer != 0;
    };
    table.createSystemSurface = [](KestoDisplaySurfaceBase& s) { CreateSystemRenderingSurfaceGLES(AsGLES(s)); };
    table.createRenderingSurface = [](KestoDisplaySurfaceBase& s) { CreateRenderingSurfaceGLES(AsGLES(s)); };
    table.createSharedDepthbuffer = [](KestoDisplaySurfaceBase& s) { CreateSharedDepthbufferGLES(AsGLES(s)); };
    table.createKestoRenderBuffers = [](KestoDisplaySurfaceBase& s) {
        EAGLContextSetCurrentAutoRestore guard(AsGLES(s).eaglContext);
        CreateKestoRenderBuffersGLES(AsGLES(s));
    };
    table.preparePresent = [](KestoDisplaySurfaceBase& s) { PreparePresentGLES(AsGLES(s)); };
    table.present = [](KestoDisplaySurfaceBase& s) { PresentGLES(AsGLES(s)); };
    table.release = &ReleaseGLES;
    table.prepareFrameRendering = &PrepareFrameRenderingGLES;
    table.makeMainContextCurrent = [] { KestoMakeCurrentContextEAGL(KestoGetMainScreenContextGLES()); };
    return table;
}();
} // namespace

const DisplaySurfaceInterface& GetDisplaySurfaceInterfaceGLES()
{
    return kInterfaceGLES;
}

KestoDisplaySurfaceGLES* DisplaySurfaceGLES(const DisplayConnection& display)
{
    if (display.surface == nullptr)
        return nullptr;
    if (display.surface->api == KestoDisplaySurfaceBase::apiMetal)
    {
        NSAssertionFailure("_surface->api != apiMetal");
        return nullptr;
    }
    return static_cast<KestoDisplaySurfaceGLES*>(display.surface);
}

std::shared_ptr<EAGLContext> KestoGetMainScreenContextGLES()
{
    DisplayConnection* main = GetMainDisplay();
    // Checks for Metal itself, so that asking for a GLES context on a Metal display quietly gives
    // null instead of raising the assertion in DisplaySurfaceGLES.
    if (main == nullptr || main->surface == nullptr || main->surface->api == KestoDisplaySurfaceBase::apiMetal)
        return nullptr;
    return DisplaySurfaceGLES(*main)->eaglContext;
}

// ---- the engine's hold on the contexts -------------------------------------------------------

bool ContextGLES::Create(int)
{
    gDataContext = KestoGetDataContextEAGL();
    int width = 0, height = 0;
    // Runs before the main context is asked for, as that context is read from the main display's
    // surface record. The sizes it reports become the engine's window rectangle; they start at 0.
    KestoInitMainScreenRenderingCallback(&width, &height);
    gMainScreenContext = KestoGetMainScreenContextGLES();
    if (!gMainScreenContext)
        gMainScreenContext = KestoGetMainScreenContextGLES();
    KestoMakeCurrentContextEAGL(gMainScreenContext);
    RenderManager::WindowRect rect;
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
    RenderManager::SetWindowRect(rect);
    // Success depends on the data context alone. A main screen context that is still null is
    // fetched later by Acquire.
    return gDataContext != nullptr;
}

bool ContextGLES::HandleInvalidState(bool* needsReset)
{
    if (needsReset != nullptr)
        *needsReset = false;
    return true;
}

void ContextGLES::Acquire()
{
    if (!gMainScreenContext)
        gMainScreenContext = KestoGetMainScreenContextGLES();
    KestoMakeCurrentContextEAGL(gMainScreenContext);
}

void ContextGLES::Reset()
{
    // Drops only the engine's references; a context stays alive while its surface record or
    // another owner holds it. The next Acquire looks the main one up again.
    gDataContext.reset();
    gMainScreenContext.reset();
}

void AcquireGLES20Context()
{
    ContextGLES::Acquire();
}

void AcquireGLES30Context()
{
    ContextGLES::Acquire();
}

void ReleaseGLES20Context()
{
    // Leaves no context current on the calling thread but keeps the stored ones, so a later
    // Acquire can make the same context current again.
    KestoMakeCurrentContextEAGL(nullptr);
}

void ReleaseGLES30Context()
{
    KestoMakeCurrentContextEAGL(nullptr);
}

void ShutdownGLES30() {}

bool KestoCreateContextGLES(int version)
{
    return ContextGLES::Create(version);
}

void KestoAcquireContextGLES(int version)
{
    // A version other than 2 takes the version 3 route. Both end in ContextGLES::Acquire, so the
    // number does not affect which context becomes current.
    if (version == 2)
        AcquireGLES20Context();
    else
        AcquireGLES30Context();
}

void KestoReleaseContextGLES(int version)
{
    if (version == 2)
        ReleaseGLES20Context();
    else
        ReleaseGLES30Context();
}
