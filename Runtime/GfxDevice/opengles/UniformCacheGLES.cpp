// The uniform cache of the OpenGL ES programs.
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"

#include <algorithm> // std::max
#include <cmath>     // std::isnan
#include <cstring>   // memcmp, memcpy, memset

#include "Runtime/Allocator/MemoryMacros.h"             // KESTO_MALLOC_ALIGNED, KESTO_FREE
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h" // g_DeviceStateGLES
#include "stand-ins/uikit/gl/GLFunctions.h"             // gGL

void UniformCacheGLES::Create(const GpuProgramParameters* params, int fogParamsLocation, int fogColorLocation)
{
    Destroy();
    int last = std::max(fogParamsLocation, fogColorLocation);
    if (params != nullptr)
    {
        for (const GpuProgramParameters::ValueParameter& param : params->GetValueParams())
            if (param.rows == 1 && param.arraySize == 1)
                last = std::max(last, param.index);
        last = std::max(last, params->GetBuiltinParams().vec[kShaderInstanceVecScale].gpuIndex);
    }
    m_Count = last + 1;
    if (m_Count == 0)
        return;
    const size_t bytes = size_t(m_Count) * 4 * sizeof(float);
    m_Values = static_cast<float*>(KESTO_MALLOC_ALIGNED(kMemShader, bytes, 16));
    memset(m_Values, 0xFF, bytes);
}

void UniformCacheGLES::Destroy()
{
    // The program it belongs to goes or is built again: the device no longer filters through it.
    if (g_DeviceStateGLES != nullptr)
        gles::ForgetProgramCache(*g_DeviceStateGLES, *this);
    KESTO_FREE(kMemShader, m_Values);
    m_Values = nullptr;
    m_Count = 0;
    for (MatrixEntry& entry : m_Matrices)
        entry.location = -1;
}

bool UniformCacheGLES::MatrixChanged(int location, const float* values, int floats)
{
    if (location < 0 || floats <= 0 || floats > 16)
        return true;
    const size_t bytes = size_t(floats) * sizeof(float);
    MatrixEntry* unused = nullptr;
    for (MatrixEntry& entry : m_Matrices)
    {
        if (entry.location == location)
        {
            if (memcmp(entry.values, values, bytes) == 0)
                return false;
            memcpy(entry.values, values, bytes);
            return true;
        }
        if (entry.location == -1 && unused == nullptr)
            unused = &entry;
    }
    if (unused != nullptr)
    {
        unused->location = location;
        memcpy(unused->values, values, bytes);
    }
    return true;
}

void UniformCacheGLES::ForgetMatrix(int location)
{
    for (MatrixEntry& entry : m_Matrices)
        if (entry.location == location)
            entry.location = -1;
}

int TruncateToIntGLES(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0F)
        return 2147483647;
    if (value <= -2147483648.0F)
        return -2147483647 - 1;
    return GLint(value);
}

namespace
{
template <int N> void CachedUniform(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values)
{
    if (location < 0)
        return;
    float* entry = cache != nullptr ? cache->GetEntry(location) : nullptr;
    if (entry != nullptr)
    {
        if (memcmp(entry, values, N * sizeof(float)) == 0)
            return;
        memcpy(entry, values, N * sizeof(float));
    }
    if (type == kShaderParamInt || type == kShaderParamBool)
    {
        GLint ints[N];
        for (int i = 0; i < N; ++i)
            ints[i] = TruncateToIntGLES(values[i]);
        if constexpr (N == 1)
            gGL.Uniform1iv(location, 1, ints);
        else if constexpr (N == 2)
            gGL.Uniform2iv(location, 1, ints);
        else if constexpr (N == 3)
            gGL.Uniform3iv(location, 1, ints);
        else
            gGL.Uniform4iv(location, 1, ints);
        return;
    }
    if constexpr (N == 1)
        gGL.Uniform1fv(location, 1, values);
    else if constexpr (N == 2)
        gGL.Uniform2fv(location, 1, values);
    else if constexpr (N == 3)
        gGL.Uniform3fv(location, 1, values);
    else
        gGL.Uniform4fv(location, 1, values);
}
} // namespace

void CachedUniform1(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values)
{
    CachedUniform<1>(cache, type, location, values);
}
void CachedUniform2(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values)
{
    CachedUniform<2>(cache, type, location, values);
}
void CachedUniform3(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values)
{
    CachedUniform<3>(cache, type, location, values);
}
void CachedUniform4(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values)
{
    CachedUniform<4>(cache, type, location, values);
}
