#include "Runtime/Math/Matrix4x4_NEON64.h"

#include <cmath>
#include <cstring>

#include "Runtime/Math/Matrix4x4.h"

// std::fma is exactly rounded everywhere, but without the instruction it is a slow library
// call. On x86-64 each routine is compiled twice, with and without the FMA instruction set, and
// the first call picks the one the processor supports; both give the same bits. The pick is made
// in code rather than by the compilers' function clones: gcc and clang name and export clones
// differently (clang 14 leaves callers in other files without a definition).
// ThreadSanitizer builds keep only the default variant.
#if defined(__SANITIZE_THREAD__)
#define KESTO_NO_FMA_VARIANT 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KESTO_NO_FMA_VARIANT 1
#endif
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(KESTO_NO_FMA_VARIANT)
#define KESTO_FMA_VARIANT 1
#endif
#define KESTO_ALWAYS_INLINE inline __attribute__((always_inline))

namespace
{
// r = a × b, column by column: a.col0·b[4c] then fused adds of col1, col2, col3. r must not
// alias a or b.
KESTO_ALWAYS_INLINE void MultiplyColumns(const float* a, const float* b, float* r)
{
    for (int c = 0; c < 4; ++c)
    {
        const float b0 = b[4 * c], b1 = b[4 * c + 1], b2 = b[4 * c + 2], b3 = b[4 * c + 3];
        for (int row = 0; row < 4; ++row)
        {
            float v = a[row] * b0;
            v = std::fma(a[4 + row], b1, v);
            v = std::fma(a[8 + row], b2, v);
            v = std::fma(a[12 + row], b3, v);
            r[4 * c + row] = v;
        }
    }
}

KESTO_ALWAYS_INLINE void MultiplyMatrices(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    float r[16];
    MultiplyColumns(a->m_Data, b->m_Data, r);
    std::memcpy(out->m_Data, r, sizeof r);
}

KESTO_ALWAYS_INLINE void MultiplyMatrixArray(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The product goes to a local first, so out may be the same array as a or b.
        float r[16];
        MultiplyColumns(a[i].m_Data, b[i].m_Data, r);
        std::memcpy(out[i].m_Data, r, sizeof r);
    }
}

KESTO_ALWAYS_INLINE void MultiplyMatrixArrayWithBase(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                                     Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        float baseTimesA[16];
        float r[16];
        MultiplyColumns(base->m_Data, a[i].m_Data, baseTimesA);
        MultiplyColumns(baseTimesA, b[i].m_Data, r);
        std::memcpy(out[i].m_Data, r, sizeof r);
    }
}

#if defined(KESTO_FMA_VARIANT)
__attribute__((target("fma"))) void MultiplyMatricesFMA(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices(a, b, out);
}
__attribute__((target("fma"))) void MultiplyMatrixArrayFMA(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                                           int count)
{
    MultiplyMatrixArray(a, b, out, count);
}
__attribute__((target("fma"))) void MultiplyMatrixArrayWithBaseFMA(const Matrix4x4f* base, const Matrix4x4f* a,
                                                                   const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    MultiplyMatrixArrayWithBase(base, a, b, out, count);
}

bool HasFMA()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") != 0;
    }();
    return has;
}
#endif
} // namespace

void CopyMatrix_NEON(const float* src, float* dst)
{
    std::memcpy(dst, src, 16 * sizeof(float));
}

void TransposeMatrix4x4_NEON(const Matrix4x4f* src, Matrix4x4f* dst)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            dst->m_Data[c + 4 * r] = src->m_Data[r + 4 * c];
}

void MultiplyMatrices4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
#if defined(KESTO_FMA_VARIANT)
    if (HasFMA())
        return MultiplyMatricesFMA(a, b, out);
#endif
    MultiplyMatrices(a, b, out);
}

void MultiplyMatrixArray4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
#if defined(KESTO_FMA_VARIANT)
    if (HasFMA())
        return MultiplyMatrixArrayFMA(a, b, out, count);
#endif
    MultiplyMatrixArray(a, b, out, count);
}

void MultiplyMatrixArrayWithBase4x4_NEON(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                         Matrix4x4f* out, int count)
{
#if defined(KESTO_FMA_VARIANT)
    if (HasFMA())
        return MultiplyMatrixArrayWithBaseFMA(base, a, b, out, count);
#endif
    MultiplyMatrixArrayWithBase(base, a, b, out, count);
}
