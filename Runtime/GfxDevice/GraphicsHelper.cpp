#include "Runtime/GfxDevice/GraphicsHelper.h"

#include "External/fennic/Library/SubProgram.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

namespace
{
const size_t kValueBlockAlignment = 16;

// The OpenGL ES devices make parameters per fog mode (they patch fog into the programs); the
// others share the parameters of fog mode 0.
FogMode ParamsFogMode(const GfxDevice& device)
{
    const GfxDeviceRenderer renderer = device.GetRenderer();
    const bool perFogMode = renderer == 0 || renderer == kGfxRendererOpenGLES20 ||
                            renderer == kGfxRendererOpenGLES20Desktop || renderer == kGfxRendererOpenGLES30;
    const int mode = perFogMode ? device.GetFogParams().mode : kFogDisabled;
    return mode < 0 ? kFogDisabled : static_cast<FogMode>(mode);
}
} // namespace

void GraphicsHelper::SetShaders(GfxDevice& device, Fennic::SubProgram* programs[kShaderTypeCount],
                                const Fennic::PropertySheet* props)
{
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(programs, props);
        return;
    }
    GfxThreadableDevice& threadable = static_cast<GfxThreadableDevice&>(device);
    const FogMode fog = ParamsFogMode(device);
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    unsigned char* blocks[kShaderTypeCount] = {};
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        Fennic::SubProgram* program = programs[type];
        if (program == nullptr)
            continue;
        gpuPrograms[type] = program->GetGpuProgram();
        if (program->GetParams(fog) == nullptr || !program->GetParams(fog)->IsReady())
            threadable.CreateShaderParameters(program, fog);
        const GpuProgramParameters* programParams = program->GetParams(fog);
        params[type] = programParams;
        if (programParams == nullptr || programParams->GetValuesSize() <= 0)
            continue;
        blocks[type] = static_cast<unsigned char*>(KESTO_MALLOC_ALIGNED(
            kMemTempAlloc, static_cast<size_t>(programParams->GetValuesSize()), kValueBlockAlignment));
        programParams->PrepareValues(props, blocks[type]);
    }
    const ChannelAssigns* channels =
        programs[kShaderVertex] != nullptr ? &programs[kShaderVertex]->GetChannels() : nullptr;
    const unsigned char* const* prepared = blocks;
    threadable.SetShadersThreadable(channels, gpuPrograms, params, prepared);
    for (unsigned char* block : blocks)
        if (block != nullptr)
            KESTO_FREE(kMemTempAlloc, block);
}
