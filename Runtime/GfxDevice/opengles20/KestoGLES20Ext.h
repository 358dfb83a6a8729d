#pragma once
// The OpenGL ES 2.0 back end's entry points: the shared table, looked up by name with suffix
// fallbacks, and the entries of its own (discard, buffer mapping, the multisampling paths, draw
// buffers); then the capabilities that depend on them.
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"

struct ExtFuncGLES2 : ExtFuncGLES
{
    KestoPFNGLDISCARDFRAMEBUFFEREXTPROC glDiscardFramebuffer = nullptr;
    KestoPFNGLMAPBUFFEROESPROC glMapBuffer = nullptr;
    KestoPFNGLVOIDPROC glResolveMultisampleFramebufferAPPLE = nullptr;
    KestoPFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEPROC glFramebufferTexture2DMultisample = nullptr;
    decltype(&::glDrawBuffers) glDrawBuffers = nullptr;
};

extern ExtFuncGLES2 gExtFuncGLES2;

// Fills gExtFuncGLES2 and points gExtFuncGLES at it; the multisampling entries stay null.
void ExtFuncGLES2_InitExt();
// Finds the APPLE resolve path and the render-to-texture path (IMG preferred over EXT); sets only
// the outputs it reports as true.
void ExtFuncGLES2_InitMSAASupport(bool* appleMultisample, bool* renderToTextureMultisample, int* maxSamplesQuery);
// The first step of GraphicsCaps::InitGLES20.
void InitCommonExtensionsGLES2(GraphicsCaps* caps);
