/*
 * Creates render surfaces and binds them through framebuffer objects cached by their set of
 * attachments. Changing target is lazy: SetRenderTargetGLES2 records the request, and
 * PrepareDrawIntoActiveFBO later binds it, applies the saved viewport and scissor and performs
 * pending clears. Discards and clears wait as flags on the surfaces in between.
 * InitBackBufferGLES2 must run first, because it sets up the default target that the rest falls
 * back to; its framebuffer is either adopted from the GL binding or handed in by the shell.
 * Surfaces are cache keys by address, so their entries must go before they are freed.
 */
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // INFINITY
#include <iterator>  // std::next
#include <map>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h" // GfxDeviceGLES20_InitFramebufferDepthFormat
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

// After the core header it extends: the OES, EXT, NV and APPLE names of the 2.0 extensions.
#include <GLES2/gl2ext.h>

namespace
{
// Clear flags of GfxDevice::Clear.
constexpr unsigned kClearColor = 1;
// Depth and stencil are cleared together: 2 | 4 is 6, and with colour the flags become 7.
constexpr unsigned kClearDepthStencil = 2 | 4;

// Lets std::map order its keys by the comparison declared in the header.
struct KeyLess
{
    bool operator()(const FramebufferAttachmentsGLES2& a, const FramebufferAttachmentsGLES2& b) const
    {
        return internal::FramebufferAttachmentsGLES2Compare(a, b);
    }
};

// Their addresses are part of cache keys, so a new default is copied into these records and they
// are never replaced by others.
RenderColorSurfaceGLES2 s_BackBufferColor;
RenderDepthSurfaceGLES2 s_BackBufferDepth;
// Stand in for a missing colour or depth surface. Having addresses of their own, they keep such
// keys distinct from the default target.
RenderColorSurfaceGLES2 s_PlaceholderColor;
RenderDepthSurfaceGLES2 s_PlaceholderDepth;
FramebufferAttachmentsGLES2 s_DefaultTarget;
// Runs ahead of s_BoundTarget from a target change until the next PrepareDrawIntoActiveFBO.
// Queries about the active target read this one, while pending discards and clears are taken from
// the bound one.
FramebufferAttachmentsGLES2 s_RequestedTarget; // what SetRenderTargetGLES2 last asked for
FramebufferAttachmentsGLES2 s_BoundTarget;     // what is bound in GL now
// False means that the GL binding may not match the request; the next prepare then binds again,
// and until then viewport and scissor are merely stored.
bool s_Prepared = false;
// Keys hold raw surface pointers, so each entry that uses a surface is removed when that surface
// is destroyed.
std::map<FramebufferAttachmentsGLES2, GLuint, KeyLess> s_FramebufferCache;
GLuint gDefaultFBO = 0;
RenderTextureFormat s_DefaultColorFormat = kRTFormatARGB32;
// Once true, EnsureDefaultFBInitedGLES2 no longer adopts the bound framebuffer.
bool s_DefaultFBKnown = false;
bool s_DefaultFromShell = false; // the shell handed its framebuffer in as the default
// Held as x, y, width and height, for ForceSetActiveFBO to apply after a bind.
int s_Viewport[4] = {};
int s_Scissor[4] = {};

bool IsDepthFormat(RenderTextureFormat format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

// Callers treat zero as having no GL texture behind the ID.
GLuint TextureNameOf(TextureID id)
{
    return static_cast<GLuint>(TextureIdMap::QueryNativeTexture(id));
}

GLenum TextureTarget(TextureDimension dim)
{
    return dim == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// Binds the texture to unit 0, through the device so that its texture cache stays true.
void BindTexture(TextureID id, TextureDimension dim)
{
    if (IsGfxDevice())
        GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, id, dim, INFINITY);
    else
        gGL.BindTexture(TextureTarget(dim), TextureNameOf(id));
}

// Without a device the ID comes straight from the counter, so surfaces can be made before one
// exists.
TextureID NewTextureID()
{
    return IsGfxDevice() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDFromCounter();
}

struct ColorFormatGLES2
{
    GLenum format;
    GLenum type;
};

// Gives the format and type for TexImage2D; the same format serves as internal format, as OpenGL
// ES 2.0 demands. For example, format 4 gives GL_RGB with 5_6_5 data. Formats not listed, the
// depth ones among them, give zeros.
ColorFormatGLES2 ColorFormatOf(RenderTextureFormat format)
{
    const GLenum half = g_GraphicsCapsGLES != nullptr ? g_GraphicsCapsGLES->halfFloatPixelType : 0;
    switch (format)
    {
        case 0: return {GL_RGBA, GL_UNSIGNED_BYTE};
        case 2: return {GL_RGBA, half};
        case 4: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case 5: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case 6: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case 11: return {GL_RGBA, GL_FLOAT};
        case 12: return {GL_RG_EXT, GL_FLOAT};
        case 13: return {GL_RG_EXT, half};
        case 14: return {GL_RED_EXT, GL_FLOAT};
        case 15: return {GL_RED_EXT, half};
        case 16: return {GL_RED_EXT, GL_UNSIGNED_BYTE};
        default: return {0, 0};
    }
}

// The colour format of a framebuffer from its bit depths.
RenderTextureFormat FormatFromBoundBits()
{
    // Reads whichever framebuffer is bound, so the caller must have the right one in place. The
    // zeros stand if a query writes nothing.
    GLint r = 0, g = 0, b = 0, a = 0;
    gGL.GetIntegerv(GL_RED_BITS, &r);
    gGL.GetIntegerv(GL_GREEN_BITS, &g);
    gGL.GetIntegerv(GL_BLUE_BITS, &b);
    gGL.GetIntegerv(GL_ALPHA_BITS, &a);
    // Depths must match exactly: 5, 6, 5, 0 gives format 4, while 8, 8, 8, 8 and also 8, 8, 8, 0
    // fall through to ARGB32.
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return 5;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return 6;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return 4;
    return kRTFormatARGB32;
}

// Works on the renderbuffer bound at the time. A request for 4 samples without multisampling
// support quietly gets single-sample storage.
void RenderbufferStorage(GLenum storage, int width, int height, int samples)
{
    const bool multisample =
        samples > 1 && gGraphicsCaps.gles.hasMSAA && gExtFuncGLES2.glRenderbufferStorageMultisample != nullptr;
    if (multisample)
        gExtFuncGLES2.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
    else
        gGL.RenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
}

// Leaves the new renderbuffer bound; the caller owns the name.
GLuint MakeRenderbuffer(GLenum storage, int width, int height, int samples)
{
    GLuint name = 0;
    gGL.GenRenderbuffers(1, &name);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, name);
    RenderbufferStorage(storage, width, height, samples);
    return name;
}

void FillSurface(RenderSurfaceBase& surface, TextureID texture, int width, int height, unsigned flags, int samples)
{
    surface.textureID = texture;
    surface.width = width;
    surface.height = height;
    surface.flags = flags;
    // Keeps the count between 1 and the device limit, and treats a limit of 0 as 1. With a limit
    // of 4, a request for 8 becomes 4 and a request for 0 becomes 1.
    surface.samples = std::max(1, std::min(samples, std::max(1, gGraphicsCaps.gles.maxSamples)));
    // Callers that describe a back buffer must set this again after filling the record.
    surface.backBuffer = false;
    surface.shouldDiscard = false;
    surface.shouldClear = false;
}

void FillColorSurface(RenderColorSurfaceGLES2& surface, TextureID texture, unsigned renderbuffer, int width, int height,
                      TextureDimension dim, unsigned flags, RenderTextureFormat format, int samples)
{
    FillSurface(surface, texture, width, height, flags, samples);
    // This tag decides which derived type a base pointer is cast to, for instance in
    // DestroySurface, so it must match the record's real type.
    surface.colorSurface = true;
    surface.renderbuffer = renderbuffer;
    surface.dim = dim;
    surface.format = format;
}

void FillDepthSurface(RenderDepthSurfaceGLES2& surface, TextureID texture, unsigned renderbuffer, int width, int height,
                      unsigned flags, DepthBufferFormat depthFormat, int samples)
{
    FillSurface(surface, texture, width, height, flags, samples);
    surface.colorSurface = false;
    surface.renderbuffer = renderbuffer;
    surface.depthFormat = depthFormat;
    // CreateRenderDepthSurfaceGLES2 turns this on when it picks packed storage.
    surface.hasStencil = false;
}

// Compares addresses, not contents. The extra bound of four protects the array when colorCount is
// larger.
bool UsesSurface(const FramebufferAttachmentsGLES2& key, const RenderSurfaceBase* surface)
{
    if (key.depth == surface)
        return true;
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] == surface)
            return true;
    return false;
}

GLint BoundFramebuffer()
{
    GLint name = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

void DiscardCurrentFBImpl(bool color, bool depth, GLenum target)
{
    // A discard is a hint for the driver, so doing nothing without the extension costs speed but
    // not correctness.
    if (!gGraphicsCaps.gles.hasDiscardFramebuffer || gExtFuncGLES2.glDiscardFramebuffer == nullptr)
        return;
    // The order lets each case pass one contiguous range: colour is the first name, depth with
    // stencil the last two, and both together all three.
    GLenum names[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // Reading the request works during a target change because SetRenderTargetGLES2 discards
    // before it overwrites the old request.
    const RenderColorSurfaceGLES2* requested = s_RequestedTarget.color[0];
    // The window system's own framebuffer names its buffers, not attachment points.
    if (requested != nullptr && requested->backBuffer && BoundFramebuffer() == 0)
    {
        names[0] = GL_COLOR_EXT;
        names[1] = GL_DEPTH_EXT;
        names[2] = GL_STENCIL_EXT;
    }
    if (color && depth)
        gExtFuncGLES2.glDiscardFramebuffer(target, 3, names);
    else if (color)
        gExtFuncGLES2.glDiscardFramebuffer(target, 1, names);
    else if (depth)
        gExtFuncGLES2.glDiscardFramebuffer(target, 2, names + 1);
}

// Applies just where dropped contents have to be cleared, and needs a device to do it. Colour
// becomes opaque black, depth 1 and stencil 0.
void ClearCurrentFBImpl(bool color, bool depth)
{
    if (!gGraphicsCaps.gles.clearDroppedContents || !IsGfxDevice())
        return;
    const float black[4] = {0, 0, 0, 1};
    const unsigned flags = (color ? kClearColor : 0u) | (depth ? kClearDepthStencil : 0u);
    if (flags != 0)
        GetRealGfxDevice().Clear(flags, black, 1.0f, 0);
}

// Takes one pending flag of the bound colour 0 and depth, resetting both.
void TakePending(bool RenderSurfaceBase::*flag, bool& color, bool& depth)
{
    // The member pointer selects shouldDiscard or shouldClear, so one routine serves both. Colour
    // surfaces after the first are not looked at.
    color = depth = false;
    if (RenderColorSurfaceGLES2* c = s_BoundTarget.color[0])
    {
        color = c->*flag;
        c->*flag = false;
    }
    if (RenderDepthSurfaceGLES2* d = s_BoundTarget.depth)
    {
        depth = d->*flag;
        d->*flag = false;
    }
}

// Null arguments become placeholders, so lookups and registrations made through here produce the
// same key for the same surfaces. Mip level and face keep their defaults.
FramebufferAttachmentsGLES2 SingleColorKey(RenderColorSurfaceGLES2* color, RenderDepthSurfaceGLES2* depth)
{
    FramebufferAttachmentsGLES2 key;
    key.color[0] = color != nullptr ? color : &s_PlaceholderColor;
    key.depth = depth != nullptr ? depth : &s_PlaceholderDepth;
    key.colorCount = 1;
    return key;
}

bool HasAppleResolve()
{
    return gGraphicsCaps.gles.hasAppleMSAA && gExtFuncGLES2.glResolveMultisampleFramebufferAPPLE != nullptr;
}

// Resolves the bound multisampled framebuffer into the destination; leaves the resolve's draw
// and read bindings in place.
void ResolveMSAA(RenderColorSurfaceGLES2* destination)
{
    if (!HasAppleResolve())
        return;
    // Depth is not part of the resolve, so a pending depth discard is issued first, while the
    // multisampled framebuffer is still bound. Clearing the flag stops a second discard at the
    // next target change.
    if (RenderDepthSurfaceGLES2* depth = s_BoundTarget.depth; depth != nullptr && depth->shouldDiscard)
    {
        DiscardCurrentFBImpl(false, true, GL_FRAMEBUFFER);
        depth->shouldDiscard = false;
    }
    // Read before the lookup below, because GetFBOFromAttachments leaves a newly made framebuffer
    // bound.
    const GLint source = BoundFramebuffer();
    const GLuint target = internal::GetFBOFromAttachments(SingleColorKey(destination, nullptr));
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, target);
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, static_cast<GLuint>(source));
    reinterpret_cast<void (*)()>(gExtFuncGLES2.glResolveMultisampleFramebufferAPPLE)();
    DiscardCurrentFBImpl(true, false, GL_FRAMEBUFFER);
    if (RenderColorSurfaceGLES2* color = s_BoundTarget.color[0])
        color->shouldDiscard = false;
}

// Steps shared by destroying a surface and tearing down a read-back copy: the texture, the
// framebuffers that use the surface, the target, the renderbuffer and the record.
void DestroySurface(RenderSurfaceBase* surface)
{
    // Deletion goes through the device, which keeps a texture cache of its own.
    if (surface->textureID.m_ID != 0 && IsGfxDevice())
        GetRealGfxDevice().DeleteTexture(surface->textureID);

    // Detaching needs each affected framebuffer bound in turn, so the current binding is noted
    // here and put back after each one.
    const GLint remembered = BoundFramebuffer();
    for (auto it = s_FramebufferCache.begin(); it != s_FramebufferCache.end();)
    {
        if (!UsesSurface(it->first, surface))
        {
            ++it;
            continue;
        }
        // Copied out because the map entry is erased below while the delete call needs an address
        // to read from.
        GLuint name = it->second;
        gGL.BindFramebuffer(GL_FRAMEBUFFER, name);
        for (int i = 0; i < it->first.colorCount; ++i)
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D, 0,
                                     0);
        // Depth and stencil are separate attachment points in OpenGL ES 2.0, so both are released.
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(remembered));
        gGL.DeleteFramebuffers(1, &name);
        // Erase returns the next entry; advancing the old iterator afterwards would be invalid.
        it = s_FramebufferCache.erase(it);
    }

    if (UsesSurface(s_RequestedTarget, surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        // The request must stop naming the surface before ForceSetActiveFBO looks it up, or a new
        // framebuffer would be cached for a surface about to be freed.
        s_RequestedTarget = s_DefaultTarget;
        internal::ForceSetActiveFBO();
    }
    else if (UsesSurface(s_BoundTarget, surface))
    {
        // Here another target has already been requested but not prepared. The bound record falls
        // back to the default so that it no longer points at the freed surface, and the call below
        // binds the requested target.
        s_BoundTarget = s_DefaultTarget;
        internal::ForceSetActiveFBO();
    }

    // The record is deleted through its derived type, which the tag identifies. Surfaces backed by
    // a texture have renderbuffer 0 and skip the renderbuffer delete.
    if (surface->colorSurface)
    {
        auto* color = static_cast<RenderColorSurfaceGLES2*>(surface);
        if (color->renderbuffer != 0)
            gGL.DeleteRenderbuffers(1, &color->renderbuffer);
        KESTO_DELETE(color, kMemGfxDevice);
    }
    else
    {
        auto* depth = static_cast<RenderDepthSurfaceGLES2*>(surface);
        if (depth->renderbuffer != 0)
            gGL.DeleteRenderbuffers(1, &depth->renderbuffer);
        KESTO_DELETE(depth, kMemGfxDevice);
    }
}

// A record the shell frees: the cache forgets the framebuffers keyed by it (the shell deletes its
// own), so that a later record at the same address never finds them.
void ForgetSurface(const RenderSurfaceBase* surface)
{
    std::erase_if(s_FramebufferCache, [surface](const auto& entry) { return UsesSurface(entry.first, surface); });
}
} // namespace

// All four colour slots count, even those past colorCount. Has to agree with
// FramebufferAttachmentsGLES2Compare, so a new field belongs in both.
bool FramebufferAttachmentsGLES2::operator==(const FramebufferAttachmentsGLES2& other) const
{
    return std::equal(color, color + 4, other.color) && depth == other.depth && colorCount == other.colorCount &&
           mipLevel == other.mipLevel && face == other.face;
}

// Orders by the colours, then depth, colour count, mip level and face; the first difference
// decides. Two keys are equivalent only when every field matches, so differing mips or faces of
// one texture get framebuffers of their own.
bool internal::FramebufferAttachmentsGLES2Compare(const FramebufferAttachmentsGLES2& a,
                                                  const FramebufferAttachmentsGLES2& b)
{
    for (int i = 0; i < 4; ++i)
    {
        // Converted to integers because C++ leaves the built-in less-than between unrelated
        // pointers unspecified.
        const auto x = reinterpret_cast<uintptr_t>(a.color[i]);
        const auto y = reinterpret_cast<uintptr_t>(b.color[i]);
        if (x != y)
            return x < y;
    }
    const auto x = reinterpret_cast<uintptr_t>(a.depth);
    const auto y = reinterpret_cast<uintptr_t>(b.depth);
    if (x != y)
        return x < y;
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    if (a.mipLevel != b.mipLevel)
        return a.mipLevel < b.mipLevel;
    return a.face < b.face;
}

// ---- surfaces --------------------------------------------------------------------------------

RenderColorSurfaceGLES2* CreateRenderColorSurfaceGLES2(TextureID texture, unsigned renderbuffer, int width, int height,
                                                       TextureDimension dim, unsigned flags, RenderTextureFormat format,
                                                       int samples)
{
    if (!gGraphicsCaps.hasRenderToTexture)
        return nullptr;
    // The range check comes first because the format is used as an array index.
    if (format < 0 || format >= kRTFormatCount || !gGraphicsCaps.supportsRenderTextureFormat[format])
        return nullptr;
    auto* surface = KESTO_NEW(RenderColorSurfaceGLES2, kMemGfxDevice);
    FillColorSurface(*surface, texture, renderbuffer, width, height, dim, flags, format, samples);
    // An ID that has no GL texture yet gets one here, unless the caller supplied a renderbuffer;
    // the ID then maps to that name.
    if (texture.m_ID != 0 && renderbuffer == 0 && TextureNameOf(texture) == 0)
    {
        GLuint name = 0;
        gGL.GenTextures(1, &name);
        TextureIdMap::UpdateTexture(texture, static_cast<intptr_t>(name));
    }
    // Depth formats get a colour record without storage. GetFBOFromAttachments attaches its
    // renderbuffer in place of a texture, and with renderbuffer 0 it turns the draw buffer off,
    // which gives a depth-only target.
    if (IsDepthFormat(format))
        return surface;

    // The TexImage2D and TexParameteri calls below act on the bound texture.
    BindTexture(texture, dim);
    ColorFormatGLES2 transfer = ColorFormatOf(format);
    GLint internalFormat = static_cast<GLint>(transfer.format);
    // GL_EXT_sRGB wants the sRGB enumerant as both internal format and format, so one assignment
    // changes the two.
    if (format == kRTFormatARGB32 && (flags & RenderSurfaceBase::kSurfaceCreateSRGB) != 0)
        internalFormat = static_cast<GLint>(transfer.format = GL_SRGB_ALPHA_EXT);
    if (dim == kTexDimCUBE)
    {
        // The six face enumerants are consecutive, so adding 0 to 5 reaches each face.
        for (GLenum face = 0; face < 6; ++face)
            gGL.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, internalFormat, width, height, 0, transfer.format,
                           transfer.type, nullptr);
    }
    else if (texture.m_ID == 0)
    {
        // No texture ID means that the surface lives in a renderbuffer, the form that can hold
        // several samples through RenderbufferStorage. It has no mip levels, hence the early
        // return.
        const GLenum storage = format == kRTFormatARGB32 ? GL_RGBA8_OES : format == 4 ? GL_RGB565 : 0;
        surface->renderbuffer = MakeRenderbuffer(storage, width, height, surface->samples);
        return surface;
    }
    else
    {
        // Clamping and filtering without mipmaps also keep a texture complete in OpenGL ES 2.0
        // when its size is not a power of two.
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gGL.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, transfer.format, transfer.type, nullptr);
    }
    // Nothing has been drawn yet; this gives the smaller levels their storage. Their contents are
    // made in PrepareDrawIntoActiveFBO.
    if ((flags & RenderSurfaceBase::kSurfaceCreateMipmap) != 0)
        gGL.GenerateMipmap(TextureTarget(dim));
    return surface;
}

RenderDepthSurfaceGLES2* CreateRenderDepthSurfaceGLES2(TextureID texture, unsigned renderbuffer, int width, int height,
                                                       unsigned flags, DepthBufferFormat depthFormat, int samples)
{
    if (!gGraphicsCaps.hasRenderToTexture)
        return nullptr;
    auto* surface = KESTO_NEW(RenderDepthSurfaceGLES2, kMemGfxDevice);
    FillDepthSurface(*surface, texture, renderbuffer, width, height, flags, depthFormat, samples);

    // The defaults describe 16-bit depth. Storage applies to a renderbuffer, format and type to a
    // texture, so each branch below adjusts what its case needs.
    GLenum storage = GL_DEPTH_COMPONENT16;
    GLenum format = GL_DEPTH_COMPONENT;
    GLenum type = GL_UNSIGNED_SHORT;
    // Packed storage is preferred because it brings stencil. If 24 bits are asked for without
    // packed support but with hasDepth24, the result is 24-bit depth and no stencil; with neither,
    // it stays at 16 bits, nonlinear where available.
    if (depthFormat == kDepthFormat24 && gGraphicsCaps.hasPackedDepthStencil)
    {
        surface->hasStencil = true;
        storage = GL_DEPTH24_STENCIL8_OES;
        format = GL_DEPTH_STENCIL_OES;
        type = GL_UNSIGNED_INT_24_8_OES;
    }
    else if (depthFormat == kDepthFormat24 && gGraphicsCaps.gles.hasDepth24)
    {
        storage = GL_DEPTH_COMPONENT24_OES;
        type = GL_UNSIGNED_INT;
    }
    else if (gGraphicsCaps.gles.hasNVDepthNonlinear)
        storage = GL_DEPTH_COMPONENT16_NONLINEAR_NV;

    // Unlike the colour version, this makes no GL texture: an ID without one gets a renderbuffer,
    // unless the depth format is none.
    if (texture.m_ID != 0 && TextureNameOf(texture) != 0)
    {
        BindTexture(texture, kTexDim2D);
        gGL.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type, nullptr);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if ((flags & RenderSurfaceBase::kSurfaceCreateShadowmap) != 0)
        {
            // Makes sampling return the result of a depth comparison, as shadow samplers expect,
            // instead of the stored depth.
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        BindTexture(TextureID(), kTexDim2D);
    }
    else if (depthFormat != kDepthFormatNone)
        surface->renderbuffer = MakeRenderbuffer(storage, width, height, surface->samples);
    return surface;
}

void DestroyRenderSurfaceGLES2(RenderSurfaceHandle& handle)
{
    // Back buffer records are skipped because they may be the static ones above, which were not
    // allocated. Resetting the handle afterwards keeps it from pointing at freed memory.
    RenderSurfaceBase* surface = handle.object;
    if (surface == nullptr || surface->backBuffer)
        return;
    DestroySurface(surface);
    handle.Reset();
}

// ---- the target ------------------------------------------------------------------------------

unsigned internal::GetFBOFromAttachments(const FramebufferAttachmentsGLES2& key)
{
    // A hit leaves the GL binding alone, whereas a miss leaves the new framebuffer bound. Callers
    // must therefore bind what they want themselves.
    if (auto found = s_FramebufferCache.find(key); found != s_FramebufferCache.end())
        return found->second;

    const GraphicsCaps::GLES& gles = gGraphicsCaps.gles;
    GLuint name = 0;
    gGL.GenFramebuffers(1, &name);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, name);
    // Slots stay at GL_NONE unless a colour surface fills them, which keeps output to absent
    // attachments switched off.
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    bool multisampled = false;
    for (int i = 0; i < key.colorCount && i < 4; ++i)
    {
        const RenderColorSurfaceGLES2* color = key.color[i];
        const GLenum point = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        drawBuffers[i] = point;
        if (color == nullptr)
        {
            drawBuffers[i] = GL_NONE;
            continue;
        }
        const GLuint texture = TextureNameOf(color->textureID);
        if (texture == 0 || IsDepthFormat(color->format))
        {
            gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, color->renderbuffer);
            // Remembered for the depth attachment below, which then has to be a renderbuffer as
            // well.
            if (color->samples > 1 && !gles.hasMSRenderToTexture)
                multisampled = true;
            if (color->renderbuffer == 0)
                drawBuffers[i] = GL_NONE;
        }
        else if (color->dim == kTexDimCUBE)
        {
            // Keeps the enumerant within the six faces: a face of -1 becomes 0.
            const int face = std::clamp(key.face, 0, 5);
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                                     texture, key.mipLevel);
        }
        else if (color->samples >= 2 && gles.hasMSRenderToTexture &&
                 gExtFuncGLES2.glFramebufferTexture2DMultisample != nullptr)
        {
            // Renders with several samples into a single-sample texture that the driver resolves
            // by itself; the extension accepts level 0 alone.
            gExtFuncGLES2.glFramebufferTexture2DMultisample(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, texture, 0,
                                                            color->samples);
            multisampled = true;
        }
        else
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, texture, key.mipLevel);
    }
    // The draw buffer list is stored in the framebuffer object, so setting it at creation is
    // enough.
    if (gles.hasDrawBuffers && gExtFuncGLES2.glDrawBuffers != nullptr)
        gExtFuncGLES2.glDrawBuffers(key.colorCount, drawBuffers);

    if (const RenderDepthSurfaceGLES2* depth = key.depth)
    {
        const bool stencil = gGraphicsCaps.hasPackedDepthStencil && depth->hasStencil;
        const GLuint texture = TextureNameOf(depth->textureID);
        // A depth texture has one sample per pixel and would not match a multisampled colour
        // attachment, so the renderbuffer is used in that case.
        if (texture != 0 && !multisampled)
        {
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            // Without stencil in the texture, the stencil point is explicitly left empty.
            if (gGraphicsCaps.hasStencilInDepthTexture && stencil)
                gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            else
                gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        }
        else
        {
            gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderbuffer);
            gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                        stencil ? depth->renderbuffer : 0);
        }
    }
    // An incomplete framebuffer is kept all the same: drawing into it does nothing.
    gGL.CheckFramebufferStatus(GL_FRAMEBUFFER);
    s_FramebufferCache.emplace(key, name);
    return name;
}

bool SetRenderTargetGLES2(int colorCount, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          CubemapFace face, unsigned)
{
    FramebufferAttachmentsGLES2 key;
    key.colorCount = colorCount;
    for (int i = 0; i < colorCount && i < 4; ++i)
        key.color[i] = static_cast<RenderColorSurfaceGLES2*>(colors[i].object);
    // A null depth becomes the placeholder, so requests without depth compare equal to each other.
    key.depth = depth.object != nullptr ? static_cast<RenderDepthSurfaceGLES2*>(depth.object) : &s_PlaceholderDepth;
    key.mipLevel = mipLevel;
    key.face = face;
    // A repeated request returns false and changes nothing: no statistics, no discard, no new
    // bind.
    if (key == s_RequestedTarget)
        return false;

    if (IsGfxDevice())
        ++GetRealGfxDevice().GetFrameStats().GetDrawStats().renderTargetChanges;
    // Must run before another framebuffer is bound, since the default is found by asking GL what
    // is bound at its first use.
    EnsureDefaultFBInitedGLES2();
    bool color = false, depthPending = false;
    // Concerns the target being left: its framebuffer is still bound, which is the last moment a
    // discard can reach it.
    TakePending(&RenderSurfaceBase::shouldDiscard, color, depthPending);
    if (color || depthPending)
        DiscardCurrentFBImpl(color, depthPending, GL_FRAMEBUFFER);
    // Binding waits for PrepareDrawIntoActiveFBO, so a target replaced before anything is drawn is
    // never bound.
    s_RequestedTarget = key;
    s_Prepared = false;
    return true;
}

void internal::PrepareDrawIntoActiveFBO()
{
    if (s_Prepared)
        return;
    // Set ahead of the work so that a nested call, should the clear below lead to one, returns at
    // once.
    s_Prepared = true;
    // Taken before the next line overwrites it; needed at the end for the mipmaps.
    RenderColorSurfaceGLES2* previous = s_BoundTarget.color[0];
    s_BoundTarget = s_RequestedTarget;
    EnsureDefaultFBInitedGLES2();
    ForceSetActiveFBO();
    bool color = false, depth = false;
    // Clears come after the bind because they act on the bound framebuffer.
    TakePending(&RenderSurfaceBase::shouldClear, color, depth);
    if (color || depth)
        ClearCurrentFBImpl(color, depth);
    if (s_RequestedTarget.color[0] != nullptr)
        s_RequestedTarget.color[0]->shouldClear = false;
    if (s_RequestedTarget.depth != nullptr)
        s_RequestedTarget.depth->shouldClear = false;

    // Mips of a texture rendered into are made once it is left.
    constexpr unsigned kAutoMips =
        RenderSurfaceBase::kSurfaceCreateMipmap | RenderSurfaceBase::kSurfaceCreateAutoGenMips;
    // Both flags are required: a surface with mip levels but no automatic generation is left
    // alone.
    if (previous != nullptr && (previous->flags & kAutoMips) == kAutoMips)
    {
        BindTexture(previous->textureID, previous->dim);
        gGL.GenerateMipmap(TextureTarget(previous->dim));
    }
}

// Binds the request whether or not it is prepared. Viewport and scissor belong to the context, not
// the framebuffer, and may have been changed while merely stored, so they are sent again.
void internal::ForceSetActiveFBO()
{
    gGL.BindFramebuffer(GL_FRAMEBUFFER, GetFBOFromAttachments(s_RequestedTarget));
    gGL.Viewport(s_Viewport[0], s_Viewport[1], s_Viewport[2], s_Viewport[3]);
    gGL.Scissor(s_Scissor[0], s_Scissor[1], s_Scissor[2], s_Scissor[3]);
}

void internal::SetActiveFBOViewport(int x, int y, int width, int height)
{
    s_Viewport[0] = x;
    s_Viewport[1] = y;
    s_Viewport[2] = width;
    s_Viewport[3] = height;
    // While unprepared, GL may still have the previous target bound; the stored values then follow
    // with the next bind.
    if (s_Prepared)
        gGL.Viewport(x, y, width, height);
}

void internal::SetActiveFBOScissor(int x, int y, int width, int height)
{
    s_Scissor[0] = x;
    s_Scissor[1] = y;
    s_Scissor[2] = width;
    s_Scissor[3] = height;
    if (s_Prepared)
        gGL.Scissor(x, y, width, height);
}

// Answers from the request, so it is right immediately after SetRenderTargetGLES2, before anything
// is bound.
RenderSurfaceHandle GetActiveRenderColorSurfaceGLES2()
{
    return RenderSurfaceHandle(s_RequestedTarget.color[0]);
}

RenderSurfaceHandle GetActiveRenderDepthSurfaceGLES2()
{
    return RenderSurfaceHandle(s_RequestedTarget.depth);
}

// A missing colour surface counts as having colour, and so does a back buffer whatever its format
// field holds.
bool IsActiveRenderTargetWithColorGLES2()
{
    const RenderColorSurfaceGLES2* color = s_RequestedTarget.color[0];
    return color == nullptr || color->backBuffer || !IsDepthFormat(color->format);
}

bool IsActiveMSAARenderTargetGLES2()
{
    const RenderColorSurfaceGLES2* color = s_RequestedTarget.color[0];
    return color != nullptr && color->samples > 1;
}

RenderTextureFormat GetCurrentFBColorFormatGLES20()
{
    const RenderColorSurfaceGLES2* color = s_RequestedTarget.color[0];
    // Without a colour record the answer comes from the bit depths of the framebuffer bound in GL.
    return color != nullptr ? color->format : FormatFromBoundBits();
}

// Null stands for the back buffer, whose format was read when the default was adopted. Any other
// argument must be a colour surface, because it is cast without a check.
RenderTextureFormat GetColorFormatGLES20(RenderSurfaceBase* surface)
{
    if (surface == nullptr || surface->backBuffer)
        return s_DefaultColorFormat;
    return static_cast<RenderColorSurfaceGLES2*>(surface)->format;
}

// ---- contents --------------------------------------------------------------------------------

void DiscardContentsGLES2(RenderSurfaceHandle& handle)
{
    RenderSurfaceBase* surface = handle.object;
    if (surface == nullptr)
        return;
    // The tag picks the slot to compare with, so a depth surface is never matched against colour.
    const RenderSurfaceBase* active = surface->colorSurface
                                          ? static_cast<const RenderSurfaceBase*>(s_RequestedTarget.color[0])
                                          : static_cast<const RenderSurfaceBase*>(s_RequestedTarget.depth);
    // Nothing is discarded yet; the flag is acted on at the next target change or resolve. A
    // surface that is not active has the flag reset, because its framebuffer may not be bound
    // then.
    surface->shouldDiscard = gGraphicsCaps.gles.hasDiscardFramebuffer && surface == active;
    // Independent of the discard: the clear happens when the surface is next prepared as a target.
    surface->shouldClear = gGraphicsCaps.gles.clearDroppedContents;
}

// Looks at the bound target, not the requested one, because the discard affects what GL has bound
// now.
void DiscardDefaultFBODepthIfCurrent()
{
    if (s_BoundTarget.depth == &s_BackBufferDepth)
        DiscardCurrentFBImpl(false, true, GL_FRAMEBUFFER);
}

void ResolveColorSurfaceGLES2(RenderSurfaceHandle source, RenderSurfaceHandle destination, unsigned, unsigned)
{
    RenderSurfaceBase* from = source.object;
    RenderSurfaceBase* to = destination.object;
    if (from == nullptr || to == nullptr || !from->colorSurface || !to->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    // The source has to be a renderbuffer and the destination a real texture. The source is merely
    // checked here: ResolveMSAA reads from the bound framebuffer, so the source must be bound
    // already.
    if (static_cast<RenderColorSurfaceGLES2*>(from)->renderbuffer == 0 || TextureNameOf(to->textureID) == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveMSAA(static_cast<RenderColorSurfaceGLES2*>(to));
}

// Returns a single-sample copy of the active colour surface, bound for reading, or null when the
// bound framebuffer should be read directly. The caller must note the binding beforehand and pass
// it to the teardown along with the copy.
RenderColorSurfaceGLES2* ResolveMSAAForReadback_Setup()
{
    const RenderColorSurfaceGLES2* active = s_RequestedTarget.color[0];
    if (active == nullptr || active->samples < 2 || !HasAppleResolve())
        return nullptr;
    RenderColorSurfaceGLES2* temporary = CreateRenderColorSurfaceGLES2(NewTextureID(), 0, active->width, active->height,
                                                                       kTexDim2D, 0, active->format, 1);
    if (temporary == nullptr)
        return nullptr;
    ResolveMSAA(temporary);
    // The resolve leaves separate draw and read bindings; binding GL_FRAMEBUFFER points both at
    // the copy.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, internal::GetFBOFromAttachments(SingleColorKey(temporary, nullptr)));
    return temporary;
}

void ResolveMSAAForReadback_Teardown(int framebuffer, RenderSurfaceBase* temporary)
{
    if (temporary == nullptr)
        return;
    // Comes before the destroy, which notes the current binding and restores it; the copy's own
    // framebuffer would otherwise be noted and then deleted.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    DestroySurface(temporary);
}

void GrabIntoRenderTextureGLES2(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width, int height,
                                unsigned, unsigned)
{
    auto* destination = static_cast<RenderColorSurfaceGLES2*>(color.object);
    if (destination == nullptr || destination->backBuffer)
        return;
    const GLint remembered = BoundFramebuffer();
    const RenderColorSurfaceGLES2* active = s_RequestedTarget.color[0];
    RenderColorSurfaceGLES2* temporary = nullptr;
    if (active != nullptr && active->samples >= 2 && HasAppleResolve())
    {
        // A grab of the whole target resolves straight into the destination. With a 512 by 512
        // target, 0, 0, 512, 512 takes this way, while a 256 by 256 part goes through a temporary
        // copy.
        if (x == 0 && y == 0 && width == active->width && height == active->height)
        {
            ResolveMSAA(destination);
            gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(remembered));
            return;
        }
        temporary = ResolveMSAAForReadback_Setup();
    }
    BindTexture(destination->textureID, kTexDim2D);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rectangle is read at x, y but written from the destination's origin.
    gGL.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    // Does nothing when there was no temporary copy, as then the binding was not changed either.
    ResolveMSAAForReadback_Teardown(remembered, temporary);
}

// ---- back buffer -----------------------------------------------------------------------------

void InitBackBufferGLES2(RenderSurfaceBase** color, RenderSurfaceBase** depth)
{
    // Starts from fresh records so that no flags or sizes of an earlier device remain.
    s_BackBufferColor = RenderColorSurfaceGLES2();
    s_BackBufferColor.backBuffer = true;
    s_BackBufferDepth = RenderDepthSurfaceGLES2();
    s_BackBufferDepth.backBuffer = true;
    // Copied after backBuffer is set, so the placeholders count as back buffers and
    // DestroyRenderSurfaceGLES2 refuses them.
    s_PlaceholderColor = s_BackBufferColor;
    s_PlaceholderDepth = s_BackBufferDepth;
    s_DefaultTarget = FramebufferAttachmentsGLES2();
    s_DefaultTarget.color[0] = &s_BackBufferColor;
    s_DefaultTarget.depth = &s_BackBufferDepth;
    s_DefaultTarget.colorCount = 1;
    s_RequestedTarget = s_BoundTarget = s_DefaultTarget;
    s_Prepared = false;
    // A first entry with framebuffer 0, so the default target is always found and never built from
    // attachments. It is overwritten once the real default is known.
    s_FramebufferCache[s_DefaultTarget] = 0;
    // A new device adopts the framebuffer bound at its first use unless the shell hands one in.
    s_DefaultFBKnown = false;
    s_DefaultFromShell = false;
    *color = &s_BackBufferColor;
    *depth = &s_BackBufferDepth;
}

// Unlike SetRenderTargetGLES2, this goes back to the default without comparing targets or issuing
// pending discards. The flags lead to a clear at the next prepare if the device clears dropped
// contents.
void SetBackBufferGLES2(bool clear)
{
    s_BackBufferColor.shouldClear = clear;
    s_BackBufferDepth.shouldClear = clear;
    s_RequestedTarget = s_DefaultTarget;
    s_Prepared = false;
}

// For when the GL binding was changed elsewhere: the next prepare binds the requested target
// again.
void ForgetBoundFramebufferGLES2()
{
    s_Prepared = false;
}

void EnsureDefaultFBInitedGLES2()
{
    if (s_DefaultFBKnown)
        return;
    // Relies on the window's framebuffer being bound at the first call; both the name and the bit
    // depths below come from that binding.
    gDefaultFBO = static_cast<GLuint>(BoundFramebuffer());
    s_DefaultColorFormat = FormatFromBoundBits();
    s_FramebufferCache[s_DefaultTarget] = gDefaultFBO;
    GfxDeviceGLES20_InitFramebufferDepthFormat();
    s_DefaultFBKnown = true;
}

void internal::ClearFBMapping()
{
    // The shell's framebuffers are the shell's to renew and hand in again (it may already have
    // done so for the new context): their entries stay, every framebuffer made here is forgotten.
    for (auto it = s_FramebufferCache.begin(); it != s_FramebufferCache.end();)
    {
        // Entries are dropped without deleting the GL names, which belonged to the old context and
        // could mean something else in the new one.
        const RenderColorSurfaceGLES2* color = it->first.color[0];
        const bool shell = color != nullptr && color->backBuffer && s_DefaultFromShell;
        it = shell ? std::next(it) : s_FramebufferCache.erase(it);
    }
    // A default adopted from the bound framebuffer is adopted again in the new context.
    if (!s_DefaultFromShell)
        s_DefaultFBKnown = false;
}

// Registering the same pair again replaces the name, so a renewed framebuffer takes over the old
// entry. Null surfaces map to the placeholders.
void internal::RegisterExternalFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth, unsigned framebuffer)
{
    s_FramebufferCache[SingleColorKey(static_cast<RenderColorSurfaceGLES2*>(color),
                                      static_cast<RenderDepthSurfaceGLES2*>(depth))] = framebuffer;
}

// Both records must be non-null, since they are copied by value. The shell's pair should already
// be registered: the lookup then yields its framebuffer, where an unknown pair would have one
// built from its attachments.
void internal::SetAsDefaultFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    auto* shellColor = static_cast<RenderColorSurfaceGLES2*>(color);
    auto* shellDepth = static_cast<RenderDepthSurfaceGLES2*>(depth);
    s_BackBufferColor = *shellColor;
    s_BackBufferDepth = *shellDepth;
    s_FramebufferCache[s_DefaultTarget] = GetFBOFromAttachments(SingleColorKey(shellColor, shellDepth));
}

void internal::SetExternalDefaultFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetAsDefaultFBO(color, depth);
    // Stops EnsureDefaultFBInitedGLES2 from later replacing the shell's framebuffer with whatever
    // is bound.
    s_DefaultFBKnown = true;
    s_DefaultFromShell = true;
    // Set after SetAsDefaultFBO, whose copy would overwrite the flags.
    s_BackBufferColor.shouldClear = true;
    s_BackBufferDepth.shouldClear = true;
    s_RequestedTarget = s_DefaultTarget;
    s_Prepared = false;
}

// ---- the shell's surfaces --------------------------------------------------------------------

RenderSurfaceBase* KestoCreateUpdateExternalColorSurfaceGLES2(void* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool is32bit, int samples, bool isBackBuffer)
{
    auto* record = static_cast<RenderColorSurfaceGLES2*>(surface);
    // An update keeps the ID and points it at the new GL texture, so holders of the ID see the
    // replacement.
    const TextureID texture = record != nullptr ? record->textureID : NewTextureID();
    TextureIdMap::UpdateTexture(texture, static_cast<intptr_t>(glTexture));
    if (record == nullptr)
        record = KESTO_NEW(RenderColorSurfaceGLES2, kMemGfxDevice);
    // Refills an existing record in place. Its address stays the same, so cache keys made with it
    // still match and the shell can register a new framebuffer under them.
    FillColorSurface(*record, texture, glRenderbuffer, width, height, kTexDim2D, 0, is32bit ? kRTFormatARGB32 : 4,
                     samples);
    // Set last because filling the record resets it.
    record->backBuffer = isBackBuffer;
    return record;
}

RenderSurfaceBase* KestoCreateUpdateExternalDepthSurfaceGLES2(void* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool is24bit, int samples, bool isBackBuffer)
{
    auto* record = static_cast<RenderDepthSurfaceGLES2*>(surface);
    const TextureID texture = record != nullptr ? record->textureID : NewTextureID();
    // As for colour, the ID survives an update while the GL texture behind it changes.
    TextureIdMap::UpdateTexture(texture, static_cast<intptr_t>(glTexture));
    if (record == nullptr)
        record = KESTO_NEW(RenderDepthSurfaceGLES2, kMemGfxDevice);
    // The record is filled with hasStencil false, so a framebuffer built from it here gets no
    // stencil attachment.
    FillDepthSurface(*record, texture, glRenderbuffer, width, height, 0, is24bit ? kDepthFormat24 : kDepthFormat16,
                     samples);
    record->backBuffer = isBackBuffer;
    return record;
}

void KestoDestroyExternalColorSurfaceGLES2(void* surface)
{
    auto* record = static_cast<RenderColorSurfaceGLES2*>(surface);
    if (record == nullptr)
        return;
    // Has to precede the delete, so that no cache key is left holding the freed address. The GL
    // texture and renderbuffer are left alone.
    ForgetSurface(record);
    KESTO_DELETE(record, kMemGfxDevice);
}

void KestoDestroyExternalDepthSurfaceGLES2(void* surface)
{
    auto* record = static_cast<RenderDepthSurfaceGLES2*>(surface);
    if (record == nullptr)
        return;
    // Same order as for colour: cache entries go first, then the record.
    ForgetSurface(record);
    KESTO_DELETE(record, kMemGfxDevice);
}
