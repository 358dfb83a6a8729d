#pragma once
// The per-program cache of the vector values last sent to each uniform location, so that a draw
// sends only values that changed. Entry n holds the four floats last sent to location n; a new
// cache holds bit patterns no real value has, so the first upload always happens. Beside them, the
// per-draw matrices last sent (the model-view-projection and its kin), by location: the draws of
// one camera mostly send the same ones again.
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

    // Whether `floats` values (9 or 16) for the matrix at `location` must be sent: false when they
    // equal, bit for bit, what was last sent there; else they are kept as the last sent. A
    // location beyond the kept few is always sent.
    bool MatrixChanged(int location, const float* values, int floats);
    // Forgets the matrix kept for a location, for a matrix sent there another way.
    void ForgetMatrix(int location);

private:
    struct MatrixEntry
    {
        int location = -1;
        float values[16] = {};
    };
    // As many as the per-draw matrices a program may use.
    static constexpr int kMatrixEntries = 8;

    float* m_Values = nullptr;
    int m_Count = 0;
    MatrixEntry m_Matrices[kMatrixEntries];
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
