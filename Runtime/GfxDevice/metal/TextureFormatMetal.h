#pragma once
// The engine's texture, render-texture and depth formats as Metal pixel formats, and back.
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderTextureFormat, DepthBufferFormat
#include "Runtime/Graphics/TextureFormat.h"
#include "stand-ins/metal/Metal.h"

namespace metal
{
// The pixel format for a texture format, and the format its data must be converted to before
// upload (the same format when none is needed). sRGB picks the sRGB variant where there is one.
MTLPixelFormat PixelFormat(TextureFormat format, bool sRGB, TextureFormat* uploadFormat);
MTLPixelFormat PixelFormat(RenderTextureFormat format, bool sRGB);
// Depth32Float for every depth format but none; Stencil8 for depth with stencil (format 2).
MTLPixelFormat DepthPixelFormat(DepthBufferFormat format);
MTLPixelFormat StencilPixelFormat(DepthBufferFormat format);
// The texture format read-back data has: RGBA half, RGBA 32-bit, else 32-bit BGRA.
TextureFormat KestoTextureFormat(MTLPixelFormat format);
} // namespace metal
