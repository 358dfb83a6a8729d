#pragma once
// Render targets of the OpenGL ES 2.0 back end.
//
// Sections: the surface records behind render-surface handles; the attachment set that keys the
// framebuffer cache; creating and destroying surfaces; choosing a target (recorded at once, bound
// before the next draw, clear or read); discarding, clearing and resolving contents; the back
// buffer and the shell's own surfaces and framebuffer.
//
// All of it is process-wide state of the thread that owns the GL context: one requested target,
// one bound target and one cache of framebuffer objects keyed by what they attach.
#include "Runtime/GfxDevice/GfxDevice.h" // RenderSurfaceBase, RenderSurfaceHandle, TextureID

// The base's shouldDiscard and shouldClear are the two pending flags of a surface: its contents
// may be dropped when the target is left, or must be cleared when it is next bound.
struct RenderColorSurfaceGLES2 : RenderSurfaceBase
{
    unsigned renderbuffer = 0; // the shell's for its surfaces, else made here (0: a texture)
    RenderTextureFormat format = kRTFormatARGB32;
    TextureDimension dim = kTexDim2D;
};

struct RenderDepthSurfaceGLES2 : RenderSurfaceBase
{
    RenderDepthSurfaceGLES2() { colorSurface = false; }
    unsigned renderbuffer = 0;
    DepthBufferFormat depthFormat = kDepthFormatNone;
    bool hasStencil = false; // packed depth-stencil storage was made
};

// A target: colour slots past the count are null; depth is never null (a placeholder stands in).
struct FramebufferAttachmentsGLES2
{
    RenderColorSurfaceGLES2* color[4] = {};
    RenderDepthSurfaceGLES2* depth = nullptr;
    int colorCount = 0;
    int mipLevel = 0;
    int face = -1;

    bool operator==(const FramebufferAttachmentsGLES2& other) const;
};

// ---- surfaces --------------------------------------------------------------------------------

// Null when the device has no render textures or cannot render into the format.
RenderColorSurfaceGLES2* CreateRenderColorSurfaceGLES2(TextureID texture, unsigned renderbuffer, int width, int height,
                                                       TextureDimension dim, unsigned flags, RenderTextureFormat format,
                                                       int samples);
RenderDepthSurfaceGLES2* CreateRenderDepthSurfaceGLES2(TextureID texture, unsigned renderbuffer, int width, int height,
                                                       unsigned flags, DepthBufferFormat depthFormat, int samples);
// Back-buffer surfaces are left alone; others lose their GL objects and the framebuffers using
// them, and the handle becomes null.
void DestroyRenderSurfaceGLES2(RenderSurfaceHandle& handle);

// ---- the target ------------------------------------------------------------------------------

// Records the target; true when it differs from the one requested before. Nothing is bound yet.
bool SetRenderTargetGLES2(int colorCount, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          CubemapFace face, unsigned flags);
RenderSurfaceHandle GetActiveRenderColorSurfaceGLES2();
RenderSurfaceHandle GetActiveRenderDepthSurfaceGLES2();
bool IsActiveRenderTargetWithColorGLES2();
bool IsActiveMSAARenderTargetGLES2();
RenderTextureFormat GetCurrentFBColorFormatGLES20();
// The format of a surface; the back buffer's for null or a back-buffer record.
RenderTextureFormat GetColorFormatGLES20(RenderSurfaceBase* surface);

// ---- contents --------------------------------------------------------------------------------

void DiscardContentsGLES2(RenderSurfaceHandle& handle);
void DiscardDefaultFBODepthIfCurrent();
void ResolveColorSurfaceGLES2(RenderSurfaceHandle source, RenderSurfaceHandle destination, unsigned, unsigned);
void GrabIntoRenderTextureGLES2(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                                int height, unsigned, unsigned);
// A single-sample copy of a multisampled target, bound for reading; null when none is needed.
RenderColorSurfaceGLES2* ResolveMSAAForReadback_Setup();
void ResolveMSAAForReadback_Teardown(int framebuffer, RenderSurfaceBase* temporary);

// ---- back buffer -----------------------------------------------------------------------------

// Sets up the static records and the default target (device creation).
void InitBackBufferGLES2(RenderSurfaceBase** color, RenderSurfaceBase** depth);
// Frame start: the back buffer is requested again, cleared on first use when clear is set.
void SetBackBufferGLES2(bool clear);
// Something other than the device bound a framebuffer (the shell's present): the requested
// target is bound again when it is next prepared.
void ForgetBoundFramebufferGLES2();
// Adopts the bound framebuffer and its colour bits as the back buffer, once.
void EnsureDefaultFBInitedGLES2();

namespace internal
{
void PrepareDrawIntoActiveFBO();
void ForceSetActiveFBO();
void SetActiveFBOViewport(int x, int y, int width, int height);
void SetActiveFBOScissor(int x, int y, int width, int height);
bool FramebufferAttachmentsGLES2Compare(const FramebufferAttachmentsGLES2& a, const FramebufferAttachmentsGLES2& b);
unsigned GetFBOFromAttachments(const FramebufferAttachmentsGLES2& key);
// Forgets every cached framebuffer without deleting it (the context that held them is gone).
void ClearFBMapping();
void RegisterExternalFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth, unsigned framebuffer);
void SetAsDefaultFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetExternalDefaultFBO(RenderSurfaceBase* color, RenderSurfaceBase* depth);
} // namespace internal

// ---- the shell's surfaces --------------------------------------------------------------------

// Refills the given record (or a new one) with the shell's texture or renderbuffer; makes no GL
// object. A record given again keeps its texture id.
RenderSurfaceBase* KestoCreateUpdateExternalColorSurfaceGLES2(void* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool is32bit, int samples, bool isBackBuffer);
RenderSurfaceBase* KestoCreateUpdateExternalDepthSurfaceGLES2(void* surface, unsigned glTexture,
                                                              unsigned glRenderbuffer, int width, int height,
                                                              bool is24bit, int samples, bool isBackBuffer);
// Frees the record only; the shell deletes its GL objects.
void KestoDestroyExternalColorSurfaceGLES2(void* surface);
void KestoDestroyExternalDepthSurfaceGLES2(void* surface);
