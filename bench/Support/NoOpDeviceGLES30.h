#pragma once
// The OpenGL ES 3.0 device over the compiling no-op GL table, for benchmarks that draw: the
// capabilities they draw with, the device made current, and GLSL programs made as the player's
// start-up has them made. Stopping undoes all of it.
#include <memory>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "bench/Support/CompilingNoOpGL.h"

inline std::unique_ptr<GfxDeviceGLES30> StartNoOpDeviceGLES30()
{
    SetGLCompilingNoOpFunctions();
    gGraphicsCaps = GraphicsCaps();
    gGraphicsCaps.gles.maxAttributes = 16;
    gGraphicsCaps.maxTexUnits = 8;
    gGraphicsCaps.maxTexCoords = 8;
    gGraphicsCaps.maxTextureSize = 4096;
    g_GraphicsCapsGLES = &gGraphicsCaps.gles;
    auto device = std::make_unique<GfxDeviceGLES30>(nullptr);
    SetGfxDevice(device.get());
    SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
    return device;
}

inline void StopNoOpDeviceGLES30(std::unique_ptr<GfxDeviceGLES30>& device)
{
    SetGfxDevice(nullptr);
    device.reset();
    SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
    RestoreGLFunctions();
}
