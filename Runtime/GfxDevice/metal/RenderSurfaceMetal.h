#pragma once
// The Metal back end's render surfaces: the engine's surface record followed by the texture
// rendered into and a second texture (a colour surface's single-sample resolve texture or the
// shell's resolve target; a depth surface's separate stencil texture). The shell builds and reads
// the same records through its entry points. The process-wide back-buffer records stand for the
// shell's current default target.
#include <memory>

#include "Runtime/GfxDevice/GfxDevice.h" // RenderSurfaceBase
#include "stand-ins/metal/Metal.h"

struct RenderSurfaceMetal : RenderSurfaceBase
{
    std::shared_ptr<MTLTexture> texture;
    std::shared_ptr<MTLTexture> secondTexture;
};
struct ColorRenderSurfaceMetal : RenderSurfaceMetal
{
};
struct DepthRenderSurfaceMetal : RenderSurfaceMetal
{
};

// What a surface is made for: its size, sample count and whether it is one of the shell's back
// buffers.
struct RenderSurfaceDescMetal
{
    int width = 0;
    int height = 0;
    int samples = 1;
    bool backBuffer = false;
};

namespace metal
{
extern ColorRenderSurfaceMetal g_BackBufferColorSurface;
extern DepthRenderSurfaceMetal g_BackBufferDepthSurface;

RenderSurfaceMetal* CreateColorRenderSurfaceFull(RenderTextureFormat format, TextureID textureId,
                                                 TextureDimension dimension, unsigned flags,
                                                 const RenderSurfaceDescMetal& desc);
RenderSurfaceMetal* CreateDepthRenderSurfaceFull(DepthBufferFormat format, TextureID textureId,
                                                 TextureDimension dimension, unsigned flags,
                                                 const RenderSurfaceDescMetal& desc);
// Refills the record (a new one when null) for a surface: a dummy when flags has bit 6; the two
// textures stay as they are.
RenderSurfaceMetal* CreateUpdateRenderSurface(RenderSurfaceMetal* record, bool color, TextureDimension dimension,
                                              TextureID textureId, MTLPixelFormat pixelFormat, unsigned flags,
                                              const RenderSurfaceDescMetal& desc);
RenderSurfaceMetal* CreateDummySurface(bool color, const RenderSurfaceDescMetal& desc);
bool IsDummySurface(const RenderSurfaceBase* record);
// Makes the record's texture from its size, flags and sample count; answers the descriptor used.
std::shared_ptr<MTLTextureDescriptor> InitRenderSurfaceMetal(RenderSurfaceMetal& record, TextureDimension dimension,
                                                             MTLPixelFormat pixelFormat);
// The record's id; else a new id for the texture (0 without one), registered with the textures.
TextureID TextureIDFromSurface(RenderSurfaceMetal* record, MTLTexture* texture);
// Deletes the record's texture id and releases its textures, then frees it.
void DestroyRenderSurface(RenderSurfaceMetal* record);
// Frees the record and forgets its texture id (the shell's surfaces, whose textures the shell owns).
void DeallocRenderSurface(RenderSurfaceMetal* record);
// Copies the engine part and both textures of the given surfaces into the back-buffer records.
void SetAsDefaultFBO(RenderSurfaceMetal* color, RenderSurfaceMetal* depth);
} // namespace metal
