#include "Runtime/GfxDevice/GraphicsHelper.h"

#include "External/fennic/Library/SLParserData.h" // FloatVal, VectorVal
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

namespace
{
constexpr size_t kValueBlockAlignment = 16;
// A usual program's value block fits in this much of the stack; a larger one is taken from the
// temporary memory.
constexpr size_t kStackValueBlockBytes = 1024;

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
    alignas(kValueBlockAlignment) unsigned char stackBlocks[kShaderTypeCount][kStackValueBlockBytes];
    bool taken[kShaderTypeCount] = {};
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
        const size_t size = static_cast<size_t>(programParams->GetValuesSize());
        taken[type] = size > kStackValueBlockBytes;
        blocks[type] =
            taken[type] ? static_cast<unsigned char*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, size, kValueBlockAlignment))
                        : stackBlocks[type];
        programParams->PrepareValues(props, blocks[type]);
    }
    const ChannelAssigns* channels =
        programs[kShaderVertex] != nullptr ? &programs[kShaderVertex]->GetChannels() : nullptr;
    const unsigned char* const* prepared = blocks;
    threadable.SetShadersThreadable(channels, gpuPrograms, params, prepared);
    for (int type = 0; type < kShaderTypeCount; ++type)
        if (taken[type])
            KESTO_FREE(kMemTempAlloc, blocks[type]);
}

float GraphicsHelper::ResolveFloatVal(const Fennic::FloatVal& value, const Fennic::PropertySheet* props)
{
    if (!value.name.IsValid())
        return value.val;
    Fennic::shaderprops::PropertyLocation where;
    return *Fennic::shaderprops::GetFloat(props, value.name, where);
}

Vector4f GraphicsHelper::ResolveVectorVal(const Fennic::VectorVal& value, const Fennic::PropertySheet* props)
{
    if (value.name.IsValid())
    {
        Fennic::shaderprops::PropertyLocation where;
        return *Fennic::shaderprops::GetVector(props, value.name, where);
    }
    return Vector4f(ResolveFloatVal(value.val[0], props), ResolveFloatVal(value.val[1], props),
                    ResolveFloatVal(value.val[2], props), ResolveFloatVal(value.val[3], props));
}

void GraphicsHelper::SetBlendState(GfxDevice& device, const DeviceBlendState* state, const Fennic::FloatVal& alphaRef,
                                   const Fennic::PropertySheet* props)
{
    if (device.IsRecording())
        device.RecordSetBlendState(state, alphaRef, props);
    else
        device.SetBlendState(state, ResolveFloatVal(alphaRef, props));
}

void GraphicsHelper::SetMaterial(GfxDevice& device, const Fennic::VectorVal& ambient, const Fennic::VectorVal& diffuse,
                                 const Fennic::VectorVal& specular, const Fennic::VectorVal& emission,
                                 const Fennic::FloatVal& shininess, const Fennic::PropertySheet* props)
{
    if (device.IsRecording())
    {
        device.RecordSetMaterial(ambient, diffuse, specular, emission, shininess, props);
        return;
    }
    const Vector4f a = ResolveVectorVal(ambient, props), d = ResolveVectorVal(diffuse, props);
    const Vector4f s = ResolveVectorVal(specular, props), e = ResolveVectorVal(emission, props);
    device.SetMaterial(a.GetPtr(), d.GetPtr(), s.GetPtr(), e.GetPtr(), ResolveFloatVal(shininess, props));
}

void GraphicsHelper::SetColor(GfxDevice& device, const Fennic::VectorVal& color, const Fennic::PropertySheet* props)
{
    if (device.IsRecording())
    {
        device.RecordSetColor(color, props);
        return;
    }
    const Vector4f c = ResolveVectorVal(color, props);
    device.SetColor(c.GetPtr());
}

void GraphicsHelper::EnableFog(GfxDevice& device, FogMode mode, const Fennic::FloatVal& start,
                               const Fennic::FloatVal& end, const Fennic::FloatVal& density,
                               const Fennic::VectorVal& color, const Fennic::PropertySheet* props)
{
    if (device.IsRecording())
    {
        device.RecordEnableFog(mode, start, end, density, color, props);
        return;
    }
    GfxFogParams fog;
    fog.mode = mode;
    fog.color = ResolveVectorVal(color, props);
    fog.start = ResolveFloatVal(start, props);
    fog.end = ResolveFloatVal(end, props);
    fog.density = ResolveFloatVal(density, props);
    device.EnableFog(fog);
}
