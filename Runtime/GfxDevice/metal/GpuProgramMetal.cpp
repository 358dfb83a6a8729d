/*
 * Turns Metal shading language text, or a function from a ready library, into a GPU program, and
 * feeds that program its values. Slot 0 of the function table holds the plain function; slots 1 to
 * 3 hold fog variants, patched from the kept text and compiled the first time GetShader asks for
 * them. At draw time a prepared block is read front to back: values go into the stage's constant
 * block, then texture records go to the device. The fixed-function path walks the same parameters
 * but takes values from the built-ins and binds no textures.
 */
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

#include <cmath>
#include <cstring>

#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/ShaderGeneratorMetal.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/UIKit.h" // NSError

namespace
{
const char* const kEntry = "xlatMtlMain";
const size_t kHeaderLength = 9; // "metal_vs" and the line break

GfxDeviceMetal* RealMetalDevice()
{
    // The renderer is compared before the static_cast because that cast checks nothing at run
    // time; callers must handle null.
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
    return device.GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(&device) : nullptr;
}
} // namespace

// Elements are packed tightly at their converted size, so three halves at offset 16 fill bytes 16
// to 21. The caller guarantees that the block has room, as no size is passed in.
void WriteToCB(unsigned char* block, ShaderParamType type, int offset, const float* values, int count)
{
    unsigned char* out = block + offset;
    switch (type)
    {
        case kShaderParamFloat: memcpy(out, values, sizeof(float) * static_cast<size_t>(count)); break;
        case kShaderParamHalf:
            for (int i = 0; i < count; ++i)
            {
                unsigned short half;
                g_FloatToHalf.Convert(values[i], half);
                // memcpy lets the value land at a byte offset that may not be aligned for its
                // type.
                memcpy(out + 2 * i, &half, 2);
            }
            break;
        case kShaderParamShort:
            for (int i = 0; i < count; ++i)
            {
                // The cast drops the fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
                const int16_t v = static_cast<int16_t>(values[i]);
                memcpy(out + 2 * i, &v, 2);
            }
            break;
        case kShaderParamBool:
            for (int i = 0; i < count; ++i)
                out[i] = values[i] != 0.0F ? 1 : 0;
            break;
        default:
            for (int i = 0; i < count; ++i)
            {
                const int32_t v = static_cast<int32_t>(values[i]);
                memcpy(out + 4 * i, &v, 4);
            }
            break;
    }
}

// A reported error doesn't by itself mean failure: Metal can also hand back an error object for
// warnings beside a usable library. The library is therefore returned as it came, and callers test
// it rather than the log.
std::shared_ptr<MTLLibrary> CreateMTLLibraryFromSource(const std::string& text)
{
    if (!metal::g_Device)
        return nullptr;
    std::shared_ptr<NSError> error;
    std::shared_ptr<MTLLibrary> library = metal::g_Device->newLibraryWithSource(text, nullptr, &error);
    if (error)
    {
        const std::string description = error->localizedDescription();
        printf_console("%s\n%s\n\n", description.empty() ? "<unknown>" : description.c_str(),
                       error->localizedFailureReason().c_str());
        DebugTextLineByLine(text.c_str());
    }
    return library;
}

GpuProgramMetal::GpuProgramMetal(ShaderType stage) : m_Stage(stage)
{
    m_ImplType = stage;
    m_GpuProgramLevel = 3;
}

GpuProgramMetal::~GpuProgramMetal() = default;

bool GpuProgramMetal::CreateFromFennicSource(const std::string& text)
{
    m_Source = text;
    // Any text that doesn't start with "metal_vs" is taken as a fragment program, including text
    // shorter than the prefix.
    m_Stage = text.compare(0, 8, "metal_vs") == 0 ? kShaderVertex : kShaderFragment;
    m_ImplType = m_Stage;
    // substr throws when its start lies beyond the end, so a text of, say, 5 characters is
    // compiled as an empty string instead.
    const bool ok = CompileSource(text.size() > kHeaderLength ? text.substr(kHeaderLength) : std::string(), kEntry, 0);
    if (!ok)
        SetNotSupported();
    return ok;
}

bool GpuProgramMetal::CompileSource(const std::string& text, const std::string& entry, int slot)
{
    std::shared_ptr<MTLLibrary> library = CreateMTLLibraryFromSource(text);
    return library && LoadBinary(*library, entry, slot);
}

// The slot is overwritten even when the lookup fails, leaving it null, which GetShader reads as
// "no variant yet". The slot must be 0 to 3.
bool GpuProgramMetal::LoadBinary(const MTLLibrary& library, const std::string& entry, int slot)
{
    m_Functions[slot] = library.newFunctionWithName(entry);
    if (!m_Functions[slot])
        printf_console("Metal: Failed to get shader entry point '%s'\n", entry.c_str());
    return m_Functions[slot] != nullptr;
}

// The result refers to a member slot, so it lives no longer than the program, and it can be null
// if slot 0 never loaded. Modes outside 1 to 3 get the plain function.
const std::shared_ptr<MTLFunction>& GpuProgramMetal::GetShader(int fogMode)
{
    if (fogMode >= 1 && fogMode <= 3)
    {
        if (m_Functions[fogMode])
            return m_Functions[fogMode];
        // One bit per mode records a failed attempt. If mode 2 failed, bit value 4 is set and the
        // patching and compiling aren't repeated on each request.
        if ((m_FailedFogModes & (1u << fogMode)) == 0)
            return CreatePatchedFogShader(fogMode);
    }
    return m_Functions[0];
}

const std::shared_ptr<MTLFunction>& GpuProgramMetal::CreatePatchedFogShader(int fogMode)
{
    // Patching works on a copy, so m_Source stays unchanged as the starting point for the other
    // modes.
    std::string text = m_Source;
    const bool patched = m_Stage == kShaderVertex ? PatchVertexShaderFogMetal(text, static_cast<FogMode>(fogMode))
                                                  : PatchPixelShaderFogMetal(text);
    if (patched && text.size() > kHeaderLength && CompileSource(text.substr(kHeaderLength), kEntry, fogMode))
        return m_Functions[fogMode];
    m_FailedFogModes |= 1u << fogMode;
    return m_Functions[0];
}

// Without a cursor, values can come only from the built-ins and the answer stays null. With one,
// it must move past every parameter even when there is no block to write to, since ApplyGpuProgram
// reads the texture records from the returned position.
const unsigned char* GpuProgramMetal::ApplyValueParams(const GpuProgramParameters& params,
                                                       const BuiltinShaderParamValues* builtins,
                                                       const unsigned char* cursor)
{
    // Plain value parameters come first in a prepared block; Metal programs keep theirs in the
    // first constant buffer, so any plain ones are stepped over.
    if (cursor != nullptr)
        for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
        {
            // Two record shapes exist: a vector takes a fixed stride however many columns it uses;
            // a matrix or array is an int count followed by that many floats. With a 4-byte int, a
            // count of 16 takes 4 + 64 = 68 bytes.
            if (param.rows == 1 && param.arraySize < 2)
                cursor += GpuProgramParameters::kVectorValueSize;
            else
            {
                int count = 0;
                memcpy(&count, cursor, sizeof count);
                cursor += sizeof count + sizeof(float) * static_cast<size_t>(count);
            }
        }
    const std::vector<GpuProgramParameters::ConstantBuffer>& buffers = params.GetConstantBuffers();
    if (buffers.empty() || buffers[0].valueParams.empty())
        return cursor;
    GfxDeviceMetal* device = RealMetalDevice();
    unsigned char* block = device != nullptr ? device->GetConstantBuffers().GetStageBlock(m_Stage) : nullptr;
    for (const GpuProgramParameters::ValueParameter& param : buffers[0].valueParams)
    {
        const float* values = nullptr;
        int count = 0;
        const bool vector = param.rows == 1 && param.arraySize < 2;
        Fennic::FastPropertyName name;
        name.index = param.name;
        // A name that isn't built in gives -1, which the range checks below reject before it can
        // index the built-in tables.
        const int builtin = name.IsBuiltin() ? (param.name & Fennic::FastPropertyName::kIndexMask) : -1;
        if (vector)
        {
            count = param.cols;
            if (cursor != nullptr)
            {
                values = reinterpret_cast<const float*>(cursor);
                cursor += GpuProgramParameters::kVectorValueSize;
            }
            else if (builtins != nullptr && name.IsBuiltinVector() && builtin >= 0 && builtin < kShaderVecCount)
                values = builtins->GetVectorParam(builtin).GetPtr();
        }
        else if (cursor != nullptr)
        {
            memcpy(&count, cursor, sizeof count);
            values = reinterpret_cast<const float*>(cursor + sizeof count);
            cursor += sizeof count + sizeof(float) * static_cast<size_t>(count);
        }
        else if (builtins != nullptr && name.IsBuiltinMatrix() && builtin >= 0 && builtin < kShaderMatCount)
        {
            count = 16;
            values = builtins->GetMatrixParam(builtin).m_Data;
        }
        // A parameter with no value source is skipped, so its bytes in the block keep what they
        // held.
        if (block != nullptr && values != nullptr)
            WriteToCB(block, param.type, param.index, values, count);
    }
    return cursor;
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& params, const unsigned char* buffer)
{
    const unsigned char* cursor = ApplyValueParams(params, nullptr, buffer);
    GfxDeviceMetal* device = RealMetalDevice();
    // A null buffer comes back as a null cursor, and then there are no texture records to read.
    if (cursor == nullptr || device == nullptr)
        return;
    for (const GpuProgramParameters::TextureParameter& param : params.GetTextureParams())
    {
        Fennic::TexEnvData data;
        // The record is copied out of the byte stream before use; the step to the next one is
        // kTextureValueSize, the stride the block was laid out with.
        memcpy(&data, cursor, sizeof data);
        cursor += GpuProgramParameters::kTextureValueSize;
        const TextureDimension dimension =
            static_cast<TextureDimension>(data.flags & Fennic::TexEnvProperties::kDimensionMask);
        const float bias = m_Stage == kShaderFragment ? data.mipBias : 0.0F;
        device->SetTexture(m_Stage, param.index, param.samplerIndex, data.textureID, dimension, bias);
        // Texture transforms are passed on only from the fragment stage and for texture indices up
        // to 7.
        if (m_Stage == kShaderFragment && param.index <= 7)
        {
            const TexGenMode texGen = static_cast<TexGenMode>((data.flags & Fennic::TexEnvProperties::kTexGenMask) >>
                                                              Fennic::TexEnvProperties::kTexGenShift);
            const bool identity = (data.flags & Fennic::TexEnvProperties::kIdentityMatrixFlag) != 0;
            device->SetTextureTransform(param.index, dimension, texGen, identity, data.matrix.m_Data);
        }
    }
}

void GpuProgramMetal::ApplyFFPGpuProgram(const GpuProgramParameters& params, const BuiltinShaderParamValues& builtins)
{
    ApplyValueParams(params, &builtins, nullptr);
}

GpuProgram* CreateMetalShaderFennic(const std::string& text, CreateGpuProgramOutput& output)
{
    (void)output;
    auto* program = new GpuProgramMetal(text.compare(0, 8, "metal_vs") == 0 ? kShaderVertex : kShaderFragment);
    // The result can be ignored here because a failed compile marks the program unsupported. The
    // caller gets a non-null object either way and owns it.
    program->CreateFromFennicSource(text);
    return program;
}

// Unlike CreateMetalShaderFennic, failure deletes the program and gives null. On success the
// caller owns it.
GpuProgramMetal* CreateMetalShaderSource(ShaderType stage, const std::string& text, const std::string& entry)
{
    auto* program = new GpuProgramMetal(stage);
    if (!program->CompileSource(text, entry, 0))
    {
        delete program;
        return nullptr;
    }
    return program;
}

GpuProgramMetal* CreateMetalShaderFromLibrary(ShaderType stage, const MTLLibrary& library, const std::string& entry)
{
    auto* program = new GpuProgramMetal(stage);
    if (!program->LoadBinary(library, entry, 0))
    {
        delete program;
        return nullptr;
    }
    return program;
}
