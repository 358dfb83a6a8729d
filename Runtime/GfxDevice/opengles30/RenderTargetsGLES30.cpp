// The OpenGL ES 3.0 device's render targets: colour and depth surfaces, binding them through the
// framebuffer-object manager, resolves, discards, read-back into images and grabs into render
// textures. The current framebuffer object is null while the system framebuffer is bound.
#include <GLES3/gl3.h>

#include <algorithm> // std::clamp, std::find
#include <cmath>     // INFINITY
#include <iterator>  // std::begin, std::end
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/UtilsGLES30.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// An invalid handle becomes null, so callers test one pointer, and an empty colour slot can go
// straight into an attachment key.
RenderSurfaceGLES30* SurfaceOf(RenderSurfaceHandle handle)
{
    return handle.IsValid() ? RenderSurfaceGLES30::FromBase(handle.object) : nullptr;
}

RenderSurfaceHandle HandleOf(RenderSurfaceGLES30* surface)
{
    return RenderSurfaceHandle(surface);
}

// Both constructors allocate the texture's storage and leave it bound to its target, which the
// shadow map setup in CreateRenderDepthSurface relies on. A dimension other than 2D or cube gives
// null, and the caller then returns a handle around null.
RenderSurfaceGLES30* CreateRenderTexture(TextureID texture, unsigned internalFormat, int width, int height,
                                         TextureDimension dimension)
{
    if (dimension == kTexDimCUBE)
        return KESTO_NEW(RenderTextureCubeGLES30, kMemGfxDevice)(texture, internalFormat, width, height);
    if (dimension == kTexDim2D)
        return KESTO_NEW(RenderTexture2DGLES30, kMemGfxDevice)(texture, internalFormat, width, height, false);
    return nullptr;
}

RenderSurfaceGLES30* CreateRenderBuffer(unsigned internalFormat, int width, int height, int samples,
                                        TextureDimension dimension)
{
    // A request for 0 samples becomes 1, and 8 on a device with a limit of 4 becomes 4. The inner
    // max keeps the upper bound at 1 or more, because std::clamp needs its low bound not to exceed
    // the high one.
    samples = std::clamp(samples, 1, std::max(gGraphicsCaps.gles.maxSamples, 1));
    if (dimension == kTexDimCUBE)
        return KESTO_NEW(RenderBufferCubeGLES30, kMemGfxDevice)(internalFormat, width, height, samples);
    // The final 0 means there is no existing renderbuffer to adopt, so the constructor generates
    // its own.
    if (dimension == kTexDim2D)
        return KESTO_NEW(RenderBufferGLES30, kMemGfxDevice)(internalFormat, width, height, samples, 0);
    return nullptr;
}

// The index of the first colour attachment that has storage; -1 when none.
int FirstValidColorAttachment(const FramebufferObjectGLES30& fbo)
{
    const FramebufferAttachmentsGLES30& key = fbo.GetAttachments();
    // Dummy surfaces are skipped because they have no GL storage to read. The index is also the
    // attachment number, so callers add it to GL_COLOR_ATTACHMENT0.
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] != nullptr && key.color[i]->GetType() != RenderSurfaceGLES30::kTypeDummy)
            return i;
    return -1;
}

// Asks GL about the framebuffer bound at this moment, so it must run before anything is rebound.
// It serves the system framebuffer, for which no surface object records a sample count.
bool IsBoundFramebufferMultisampled()
{
    GLint sampleBuffers = 0, samples = 0;
    gGL.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    gGL.GetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

// GL rejects a blit between integer and non-integer colour buffers, so GrabIntoRenderTexture
// compares this answer for both sides first.
bool IsIntegerFormat(unsigned format)
{
    return format == GL_R32I || format == GL_RG32I || format == GL_RGBA32I;
}

// Channels of a colour format the copy path knows, and whether it has alpha; 0 for others.
int ChannelCount(unsigned format, bool* alpha)
{
    *alpha = false;
    // An unlisted format such as GL_SRGB8_ALPHA8 gives 0, which sends the grab down the blit path
    // instead of the texture copy.
    switch (format)
    {
        case GL_RGBA4:
        case GL_RGB5_A1:
        case GL_RGBA8:
        case GL_RGB10_A2:
        case GL_RGBA32F:
        case GL_RGBA16F:
        case GL_RGBA32I: *alpha = true; return 4;
        case GL_R11F_G11F_B10F:
        case GL_RGB565: return 3;
        case GL_RG16F:
        case GL_RG32F:
        case GL_RG32I: return 2;
        case GL_R8:
        case GL_R16F:
        case GL_R32F:
        case GL_R32I: return 1;
        default: return 0;
    }
}
} // namespace

// Keeps m_State.currentFBO in step with the GL binding. Code that binds framebuffers directly for
// a moment has to restore the binding itself, because SetRenderTargets skips the bind when
// currentFBO already matches.
void GfxDeviceGLES30::MakeFramebufferCurrent(FramebufferObjectGLES30* fbo)
{
    if (fbo != nullptr)
        BindFramebufferObjectGLES30(fbo);
    else
        BindDefaultFramebufferGLES30();
    m_State.currentFBO = fbo;
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int, TextureDimension dim, RenderTextureFormat format,
                                                              unsigned createFlags)
{
    // The sRGB flag wins over the requested format: the surface is then GL_SRGB8_ALPHA8 whatever
    // format says.
    const unsigned internalFormat =
        (createFlags & RenderSurfaceBase::kSurfaceCreateSRGB) != 0 ? GL_SRGB8_ALPHA8 : GetColorFormatGLES30(format);
    // A surface that is never used still needs an object to stand in attachment lists, but no GL
    // memory.
    if ((createFlags & RenderSurfaceBase::kSurfaceCreateNeverUsed) != 0)
        return HandleOf(KESTO_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice)(internalFormat, width, height));
    // A multisampled surface becomes a renderbuffer even when a texture ID is given, because
    // TexImage2D storage holds one sample per pixel. With a valid ID, 1 sample gives a texture and
    // 4 samples give a renderbuffer whose contents must be resolved before they can be sampled.
    RenderSurfaceGLES30* surface = textureID.IsValid() && samples < 2
                                       ? CreateRenderTexture(textureID, internalFormat, width, height, dim)
                                       : CreateRenderBuffer(internalFormat, width, height, samples, dim);
    if (surface != nullptr)
        surface->flags = createFlags;
    return HandleOf(surface);
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension dim, DepthBufferFormat depthFormat,
                                                              unsigned createFlags)
{
    const bool shadowMap = (createFlags & RenderSurfaceBase::kSurfaceCreateShadowmap) != 0;
    // A shadow map is sampled for depth alone, so it takes a format without stencil; other depth
    // surfaces get the depth-stencil choice.
    const unsigned internalFormat =
        shadowMap ? GetDepthOnlyFormatGLES30(depthFormat) : GetDepthStencilFormatGLES30(depthFormat);
    RenderSurfaceGLES30* surface = nullptr;
    // Depth format 0 means no depth buffer is wanted. The dummy keeps the size, so the surface can
    // still be paired with a colour surface.
    if (depthFormat == 0 || (createFlags & RenderSurfaceBase::kSurfaceCreateNeverUsed) != 0)
        surface = KESTO_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice)(internalFormat, width, height);
    else if (textureID.IsValid() && samples < 2)
    {
        surface = CreateRenderTexture(textureID, internalFormat, width, height, dim);
        if (surface != nullptr && shadowMap)
        {
            const GLenum target = dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            // These calls act on the texture the constructor has just left bound. Compare mode
            // makes a shadow sampler return the result of a depth test instead of the stored
            // depth, and GL_LEQUAL passes when the reference is no farther than the stored value.
            gGL.TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gGL.TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    else
        surface = CreateRenderBuffer(internalFormat, width, height, samples, dim);
    if (surface != nullptr)
    {
        surface->colorSurface = false;
        surface->flags = createFlags;
    }
    return HandleOf(surface);
}

// The order matters: leave the framebuffer that uses the surface, drop the cached framebuffers
// that name it, and only then delete it.
void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    RenderSurfaceGLES30* surface = SurfaceOf(rs);
    if (surface == nullptr)
        return;
    // InvalidateSurface deletes each framebuffer object holding this surface, which would leave
    // currentFBO dangling if it were one of them.
    if (m_State.currentFBO != nullptr &&
        IsInFramebufferAttachmentsGLES30(m_State.currentFBO->GetAttachments(), surface))
        MakeFramebufferCurrent(m_State.defaultFBO);
    // Asking first avoids creating a manager merely to find it empty.
    if (HasFramebufferObjectManagerGLES30())
        GetFramebufferObjectManagerGLES30().InvalidateSurface(surface);
    KESTO_DELETE(surface, kMemGfxDevice);
    // Clears the caller's handle, which would otherwise still point at the deleted surface.
    rs.Reset();
}

void GfxDeviceGLES30::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int, CubemapFace face)
{
    FramebufferObjectGLES30* target = m_State.defaultFBO;
    // The default framebuffer is chosen only when colour 0 and depth are both the back buffer's
    // surfaces. With a count of 0 the colour array is not read and the depth surface goes into a
    // key of its own.
    const bool backBuffer = count > 0 && colorHandles[0].object == GetBackBufferColorSurface() &&
                            depthHandle.object == GetBackBufferDepthSurface();
    if (!backBuffer)
    {
        FramebufferAttachmentsGLES30 key;
        // The key has four colour slots, so a count of 6 binds the first 4.
        key.colorCount = std::clamp(count, 0, 4);
        for (int i = 0; i < key.colorCount; ++i)
            key.color[i] = SurfaceOf(colorHandles[i]);
        key.depth = SurfaceOf(depthHandle);
        // The face is part of the key, so rendering to the six faces of one cube map uses six
        // cached framebuffers.
        key.face = static_cast<int>(face);
        target = GetFramebufferObjectManagerGLES30().GetFramebufferObject(key);
    }
    // Skips a redundant bind and keeps the statistic below to real changes.
    if (target == m_State.currentFBO)
        return;
    MakeFramebufferCurrent(target);
    ++GetFrameStats().GetDrawStats().renderTargetChanges;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    // Gives an empty handle while the system framebuffer is current, and for an index outside 0 to
    // 3.
    if (m_State.currentFBO == nullptr || index < 0 || index >= 4)
        return RenderSurfaceHandle();
    return HandleOf(m_State.currentFBO->GetColorAttachment(index));
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    return m_State.currentFBO != nullptr ? HandleOf(m_State.currentFBO->GetDepthStencilAttachment())
                                         : RenderSurfaceHandle();
}

// Copies a colour attachment of the current framebuffer into the destination, resolving samples on
// the way. The source must be attached to the current framebuffer, because the pixels are read
// through it. With the system framebuffer current, nothing happens.
void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    RenderSurfaceGLES30* source = SurfaceOf(srcHandle);
    RenderSurfaceGLES30* destination = SurfaceOf(dstHandle);
    FramebufferObjectGLES30* current = m_State.currentFBO;
    if (source == nullptr || destination == nullptr || current == nullptr)
        return;
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = destination;
    FramebufferObjectGLES30* target = GetFramebufferObjectManagerGLES30().GetFramebufferObject(key);
    const FramebufferAttachmentsGLES30& attached = current->GetAttachments();
    int index = 0;
    // Finds the source's attachment number by pointer; with the source in slot 2 the blit reads
    // GL_COLOR_ATTACHMENT2.
    while (index < attached.colorCount && attached.color[index] != source)
        ++index;
    GLint readBuffer = GL_COLOR_ATTACHMENT0;
    // The read buffer is state of the framebuffer bound for reading, so it is saved while the
    // current one is still bound.
    gGL.GetIntegerv(GL_READ_BUFFER, &readBuffer);
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, current->GetName());
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->GetName());
    gGL.ReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index));
    // A resolving blit needs equal source and destination rectangles, so the destination's size
    // serves for both.
    gGL.BlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Rebinding comes before the read buffer is restored, because ReadBuffer changes the
    // framebuffer bound at that moment. Binding GL_FRAMEBUFFER sets the read and draw bindings
    // together, and currentFBO never changed.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, current->GetName());
    gGL.ReadBuffer(static_cast<GLenum>(readBuffer));
}

// Tells the driver that the contents are no longer needed. A surface attached to the current
// framebuffer is invalidated at once; any other is marked, and BindFramebufferObjectGLES30 acts on
// the mark when it next binds a framebuffer containing it.
void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& rs)
{
    RenderSurfaceGLES30* surface = SurfaceOf(rs);
    if (surface == nullptr)
        return;
    if (m_State.currentFBO != nullptr)
    {
        const FramebufferAttachmentsGLES30& key = m_State.currentFBO->GetAttachments();
        // Room for four colours plus one entry that covers depth and stencil together.
        GLenum attachments[5];
        GLsizei count = 0;
        for (int i = 0; i < key.colorCount && i < 4; ++i)
            if (key.color[i] == surface)
                attachments[count++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (key.depth == surface)
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        if (count > 0)
        {
            gGL.InvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
            // Returning without setting the pending flag matters: a later bind would otherwise
            // throw away what is drawn after this discard.
            return;
        }
    }
    surface->surfaceFlags |= RenderSurfaceGLES30::kDiscardPending;
}

// Copies depth, not stencil, from the current framebuffer into the given depth surface. The colour
// handle may be empty; the framebuffer for the pair is then built without a colour attachment.
void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    RenderSurfaceGLES30* depth = SurfaceOf(depthHandle);
    FramebufferObjectGLES30* current = m_State.currentFBO;
    if (depth == nullptr || current == nullptr)
        return;
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = SurfaceOf(colorHandle);
    key.depth = depth;
    FramebufferObjectGLES30* target = GetFramebufferObjectManagerGLES30().GetFramebufferObject(key);
    // Bound for reading first so that the next call sets the target's own read buffer to none, not
    // that of the current framebuffer.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, target->GetName());
    gGL.ReadBuffer(GL_NONE);
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, current->GetName());
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->GetName());
    // Depth blits require GL_NEAREST and matching depth formats on both sides.
    gGL.BlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                        GL_NEAREST);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, current->GetName());
}

// Writes width * 4 bytes per row, bottom row first, so rgba32 must hold width * height * 4 bytes.
// On failure the buffer is left untouched.
bool GfxDeviceGLES30::CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32)
{
    FramebufferObjectGLES30* fbo = m_State.currentFBO;
    if (fbo != nullptr)
    {
        const int index = FirstValidColorAttachment(*fbo);
        const FramebufferAttachmentsGLES30& key = fbo->GetAttachments();
        // These are normalized formats, which GL can read as GL_RGBA with GL_UNSIGNED_BYTE. Float
        // and integer formats need other read types and are refused below.
        static const unsigned kReadable[] = {GL_RGB8, GL_RGBA4, GL_RGB5_A1, GL_RGBA8,        GL_RGB10_A2,
                                             GL_R8,   GL_RG8,   GL_SRGB8,   GL_SRGB8_ALPHA8, GL_RGB565};
        const RenderSurfaceGLES30* color = index >= 0 ? key.color[index] : nullptr;
        if (color == nullptr ||
            std::find(std::begin(kReadable), std::end(kReadable), color->GetInternalFormat()) == std::end(kReadable))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
        // ReadPixels fails on a multisampled framebuffer, so the samples are first resolved into a
        // cached single-sample one of the same format and size.
        if (color->samples > 1)
        {
            FramebufferObjectGLES30* resolve = GetResolveFramebufferObjectGLES30(
                GetFramebufferObjectManagerGLES30(), color->GetInternalFormat(), 0, color->width, color->height);
            const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
            gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->GetName());
            // This framebuffer is bound directly, not through BindFramebufferObjectGLES30, so its
            // draw buffer has to be set here.
            gGL.DrawBuffers(1, &drawBuffer);
            gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo->GetName());
            gGL.ReadBuffer(attachment);
            // The blit starts at the origin to keep coordinates unchanged. For left 10, bottom 20,
            // width 100 and height 50 it resolves 110 by 70 pixels, and the read then starts at
            // (10, 20) as it would in the source.
            gGL.BlitFramebuffer(0, 0, left + width, bottom + height, 0, 0, left + width, bottom + height,
                                GL_COLOR_BUFFER_BIT, GL_NEAREST);
            gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->GetName());
            gGL.ReadBuffer(GL_COLOR_ATTACHMENT0);
            gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
            // Restores both bindings and the draw buffers; currentFBO still names this
            // framebuffer.
            BindFramebufferObjectGLES30(fbo);
            return true;
        }
        gGL.ReadBuffer(attachment);
    }
    gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    // The whole rectangle has to fit in the image: in one 64 pixels wide, destX 60 with width 8
    // ends at 68 and is refused.
    if (!image.IsValid() || width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX + width > image.GetWidth() ||
        destY + height > image.GetHeight())
        return false;
    // When the rectangle spans full, unpadded RGBA32 rows, GL can write straight into the image
    // without a temporary copy.
    if (image.GetFormat() == kTexFormatRGBA32 && destX == 0 && image.GetRowBytes() == width * 4)
        return CaptureScreenshot(left, bottom, width, height, image.GetRowPtr(destY));
    // The cast comes first so that the whole product is computed in size_t.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    if (!CaptureScreenshot(left, bottom, width, height, pixels.data()))
        return false;
    ImageReference source(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    // Describes only the target rectangle but keeps the image's row stride, so the blit converts
    // the format and leaves the pixels around it alone. At 3 bytes a pixel, destX 10 starts 30
    // bytes into the row.
    ImageReference destination(width, height, image.GetRowBytes(), image.GetFormat(),
                               image.GetRowPtr(destY) + destX * GetBytesFromTextureFormat(image.GetFormat()));
    destination.BlitImage(source, ImageReference::kBlitCopy);
    return true;
}

// Copies a rectangle of the current framebuffer to the origin of the destination. It tries a
// direct texture copy, then a blit, with a separate resolve before the blit when GL could not do
// both in one step.
void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle, int x, int y, int width,
                                            int height)
{
    RenderSurfaceGLES30* destination = SurfaceOf(rs);
    if (destination == nullptr)
        return;
    if (destination->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    FramebufferObjectGLES30* current = m_State.currentFBO;
    unsigned sourceFormat = 0;
    bool sourceMultisampled = false;
    int sourceIndex = 0;
    // The system framebuffer has no surface to ask for its size, so the far corner of the
    // rectangle stands for it: x 10 and width 100 give 110, enough for a resolve that starts at
    // the origin.
    int sourceWidth = x + width, sourceHeight = y + height;
    if (current != nullptr)
    {
        sourceIndex = FirstValidColorAttachment(*current);
        // A framebuffer without colour has nothing to grab.
        if (sourceIndex < 0)
            return;
        const RenderSurfaceGLES30* source = current->GetColorAttachment(sourceIndex);
        sourceFormat = source->GetInternalFormat();
        sourceMultisampled = source->samples > 1;
        sourceWidth = source->width;
        sourceHeight = source->height;
    }
    else
    {
        sourceFormat = GetDefaultFramebufferColorFormatGLES30();
        sourceMultisampled = IsBoundFramebufferMultisampled();
    }
    const unsigned destinationFormat = destination->GetInternalFormat();
    if (IsIntegerFormat(sourceFormat) != IsIntegerFormat(destinationFormat))
    {
        ErrorString("GrabIntoRenderTexture(): Conversion between integer and non-integer RenderSurfaces is not "
                    "supported");
        return;
    }
    if (destination->GetType() == RenderSurfaceGLES30::kTypeTexture2D && current == nullptr && !sourceMultisampled)
    {
        bool sourceAlpha = false, destinationAlpha = false;
        const int sourceChannels = ChannelCount(sourceFormat, &sourceAlpha);
        const int destinationChannels = ChannelCount(destinationFormat, &destinationAlpha);
        // CopyTexSubImage2D can drop channels but not invent them. GL_RGBA8 into GL_RGB565 has 4
        // channels for 3 and is copied; GL_RGB565 into GL_RGBA8 has 3 for 4 and goes on to the
        // blit.
        if (sourceChannels > 0 && destinationChannels > 0 && sourceChannels >= destinationChannels &&
            (sourceAlpha || !destinationAlpha))
        {
            // The copy writes to the texture bound on the active unit, so the destination has to
            // be bound first.
            SetTexture(kShaderFragment, 0, 0, destination->textureID, kTexDim2D, INFINITY);
            gGL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
            return;
        }
    }
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = destination;
    FramebufferObjectGLES30* target = GetFramebufferObjectManagerGLES30().GetFramebufferObject(key);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    const GLuint sourceName = current != nullptr ? current->GetName() : 0;
    GLenum readBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(sourceIndex);
    GLuint readName = sourceName;
    // A multisampled GL_RGBA8 source grabbed from (0, 0) into GL_RGBA8 needs one blit; grabbed
    // from x 16, or into GL_RGB565, it needs two.
    if (sourceMultisampled && (sourceFormat != destinationFormat || x != 0 || y != 0))
    {
        // The blit resolves only between equal formats at the origin: resolve the whole source first.
        FramebufferObjectGLES30* resolve = GetResolveFramebufferObjectGLES30(
            GetFramebufferObjectManagerGLES30(), sourceFormat, 0, sourceWidth, sourceHeight);
        gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, sourceName);
        // Framebuffer 0 has no colour attachments; its colour buffer is named GL_BACK.
        gGL.ReadBuffer(current != nullptr ? readBuffer : GL_BACK);
        gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->GetName());
        gGL.DrawBuffers(1, &drawBuffer);
        gGL.BlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
        // The resolved copy takes the source's place. It kept the source's coordinates, so x and y
        // still apply in the final blit.
        readName = resolve->GetName();
        readBuffer = GL_COLOR_ATTACHMENT0;
    }
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, readName);
    gGL.ReadBuffer(readName == 0 ? GL_BACK : readBuffer);
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->GetName());
    gGL.DrawBuffers(1, &drawBuffer);
    gGL.BlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Puts back both bindings and the draw buffers, for the system framebuffer as well.
    MakeFramebufferCurrent(current);
    // The blit may have left this framebuffer reading from another attachment, such as number 2.
    if (current != nullptr)
        gGL.ReadBuffer(GL_COLOR_ATTACHMENT0);
}
