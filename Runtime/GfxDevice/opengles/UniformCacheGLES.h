#pragma once
// The per-program cache of the vector values last sent to each uniform location, so that a draw
// sends only values that changed. Entry n holds the four floats last sent to location n; a new
// cache holds bit patterns no real value has, so the first upload always happens.
#include "Runtime/GfxDevice/GpuProgramParameters.h" // ShaderParamType

class UniformCacheGLES
{
public:
    UniformCacheGLES() = default;
    UniformCacheGLES(const UniformCacheGLES&) = delete;
    UniformCacheGLES& operator=(const UniformCacheGLES&) = delete;
    ~UniformCacheGLES() { Destroy(); }

    // Covers every location the program's vectors, its per-draw vector and the two fog uniforms
    // use (-1 for a fog uniform the program lacks); frees an earlier buffer first.
    void Create(const GpuProgramParameters* params, int fogParamsLocation, int fogColorLocation);
    void Destroy();

    int GetCount() const { return m_Count; }
    // The entry of a location, or null outside the cache.
    float* GetEntry(int location) const
    {
        return location >= 0 && location < m_Count ? m_Values + location * 4 : nullptr;
    }

private:
    float* m_Values = nullptr;
    int m_Count = 0;
};

// An int or bool uniform's float value as an integer: truncated toward zero; values an int cannot
// hold saturate, NaN gives 0.
int TruncateToIntGLES(float value);

// Send 1 to 4 components to the location unless they equal, bit for bit, what was sent last.
// Int and bool values go as integers, truncated toward zero. A location the cache does not cover
// is sent every time; location -1 is not sent.
void CachedUniform1(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values);
void CachedUniform2(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values);
void CachedUniform3(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values);
void CachedUniform4(UniformCacheGLES* cache, ShaderParamType type, int location, const float* values);
