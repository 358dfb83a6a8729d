#pragma once
// Format helpers of the OpenGL ES 3.0 back end: the sized GL formats of render-texture and depth
// formats, the transfer format and type of each sized format, and the colour format of the bound
// framebuffer.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderTextureFormat, DepthBufferFormat

// The sized colour format of a render-texture format; 0 for the depth formats 1 and 3, GL_RGBA8
// for any number above 19.
unsigned GetColorFormatGLES30(RenderTextureFormat format);
// 0 none, 1 GL_DEPTH_COMPONENT16, 2 GL_DEPTH_COMPONENT24; any other 0.
unsigned GetDepthOnlyFormatGLES30(DepthBufferFormat format);
// 0 GL_STENCIL_INDEX8, 1 and 2 GL_DEPTH24_STENCIL8; any other 0.
unsigned GetDepthStencilFormatGLES30(DepthBufferFormat format);
// The transfer format (low 32 bits) and type (high 32 bits) of a sized internal format; 0 for an
// unsized or unknown one.
uint64_t GetTransferFormatGLES30(unsigned internalFormat);
inline unsigned TransferFormatOf(uint64_t packed)
{
    return static_cast<unsigned>(packed & 0xFFFFFFFFu);
}
inline unsigned TransferTypeOf(uint64_t packed)
{
    return static_cast<unsigned>(packed >> 32);
}
// The sized format of the bound framebuffer's colour by its bit depths (4/4/4/4, 5/5/5/1, 5/6/5/0,
// 8/8/8/0, 8/8/8/8); 0 for any other.
unsigned GetDefaultFramebufferColorFormatGLES30();
