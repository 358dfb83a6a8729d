#include "Runtime/GfxDevice/GraphicsHelper.h"

#include <cstring> // memcmp, memcpy

#include "External/fennic/Library/SLParserData.h" // FloatVal, VectorVal
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/fennic.h" // g_GlobalProperties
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

namespace
{
// The kept blocks of the sheet for these parameters, or null: the same layouts in every slot, and
// neither the sheet's values nor, when a block read any, the global sheet's changed since they were
// prepared (the global sheet takes new values every frame, the time and the camera's among them).
const Fennic::PropertySheet::PreparedProgramValues* FindPreparedValues(const Fennic::PropertySheet& sheet,
                                                                       const uint64_t layouts[kShaderTypeCount])
{
    const Fennic::PropertySheet* globals = Fennic::g_GlobalProperties;
    const uint64_t sheetStamp = sheet.GetValuesStamp();
    const uint64_t globalsStamp = globals != nullptr ? globals->GetValuesStamp() : 0;
    const Fennic::PropertySheet::PreparedProgramValues* entries = sheet.GetPreparedProgramValues();
    for (int i = 0; i < Fennic::PropertySheet::kPreparedProgramValuesCount; ++i)
    {
        const Fennic::PropertySheet::PreparedProgramValues& entry = entries[i];
        if (entry.sheetStamp == sheetStamp &&
            (!entry.readsGlobals || (entry.globalsStamp == globalsStamp && entry.globals == globals)) &&
            std::memcmp(entry.layouts, layouts, sizeof(entry.layouts)) == 0)
            return &entry;
    }
    return nullptr;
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
    const unsigned char* blocks[kShaderTypeCount] = {};
    uint64_t layouts[kShaderTypeCount] = {};
    size_t sizes[kShaderTypeCount] = {};
    size_t total = 0;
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
        sizes[type] = static_cast<size_t>(programParams->GetValuesSize());
        // Each block starts aligned, as a block of its own would.
        total += (sizes[type] + kValueBlockAlignment - 1) / kValueBlockAlignment * kValueBlockAlignment;
        // A set whose lists wait to be made ready has no standing layout yet.
        layouts[type] = programParams->IsReady() ? programParams->GetLayoutStamp() : 0;
    }
    const ChannelAssigns* channels =
        programs[kShaderVertex] != nullptr ? &programs[kShaderVertex]->GetChannels() : nullptr;
    if (total == 0)
    {
        threadable.SetShadersThreadable(channels, gpuPrograms, params, blocks);
        return;
    }

    // The blocks a pass prepared from this sheet before stand while its programs' layouts and the
    // values they were read from stand: an idle screen's passes find every value where it was in
    // the frame before, and the device takes the kept blocks instead of newly prepared ones.
    const Fennic::PropertySheet::PreparedProgramValues* kept =
        props != nullptr ? FindPreparedValues(*props, layouts) : nullptr;
    if (kept != nullptr)
    {
        for (int type = 0; type < kShaderTypeCount; ++type)
            if (sizes[type] > 0)
                blocks[type] = kept->bytes.data() + kept->offsets[type];
        threadable.SetShadersThreadable(channels, gpuPrograms, params, blocks);
        return;
    }

    alignas(kValueBlockAlignment) unsigned char stackBlock[kStackValueBlockBytes];
    unsigned char* block =
        total <= kStackValueBlockBytes
            ? stackBlock
            : static_cast<unsigned char*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, total, kValueBlockAlignment));
    // The stamps as the values are read: whatever changes from here on is seen at the next set-up.
    const Fennic::PropertySheet* globals = Fennic::g_GlobalProperties;
    const uint64_t sheetStamp = props != nullptr ? props->GetValuesStamp() : 0;
    const uint64_t globalsStamp = globals != nullptr ? globals->GetValuesStamp() : 0;
    bool keepable = props != nullptr;
    bool readsGlobals = false;
    uint32_t offsets[kShaderTypeCount] = {};
    size_t offset = 0;
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        if (sizes[type] == 0)
            continue;
        offsets[type] = static_cast<uint32_t>(offset);
        blocks[type] = block + offset;
        int reads = 0;
        params[type]->PrepareValuesTellingReads(props, block + offset, reads);
        keepable = keepable && (reads & GpuProgramParameters::kReadsBuiltins) == 0 && layouts[type] != 0;
        readsGlobals = readsGlobals || (reads & GpuProgramParameters::kReadsGlobals) != 0;
        offset += (sizes[type] + kValueBlockAlignment - 1) / kValueBlockAlignment * kValueBlockAlignment;
    }
    threadable.SetShadersThreadable(channels, gpuPrograms, params, blocks);
    if (keepable)
    {
        // Into the sheet's entry not found last: two passes drawn in turn with one sheet both keep theirs.
        Fennic::PropertySheet::PreparedProgramValues* entries = props->GetPreparedProgramValues();
        Fennic::PropertySheet::PreparedProgramValues& entry = entries[props->TakePreparedProgramValuesSlot()];
        std::memcpy(entry.layouts, layouts, sizeof(entry.layouts));
        std::memcpy(entry.offsets, offsets, sizeof(entry.offsets));
        entry.sheetStamp = sheetStamp;
        entry.readsGlobals = readsGlobals;
        entry.globals = globals;
        entry.globalsStamp = globalsStamp;
        entry.bytes.assign(block, block + offset);
    }
    if (block != stackBlock)
        KESTO_FREE(kMemTempAlloc, block);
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
