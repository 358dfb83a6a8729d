// The packed strided and sprite transform kernels. Portable C++ with the arithmetic of the Arm
// NEON kernels: each output row is built by multiply-adds in one fixed order (never contracted);
// normals and tangents go through the upper 3x3 without rescaling. Colour and uv data are copied
// as raw words.
#include <cstring>

#include "Runtime/Filters/Mesh/TransformVertex.h"

namespace
{
// Each row is stored as soon as it is made, four bytes at a time: rows gathered in a small array
// and copied out together were read back wider than they were written, which the processor cannot
// forward from its pending stores, and every vertex waited for them.
inline void Transform3(const float* m, const float* v, uint8_t* out, bool point)
{
    // The matrix is stored by columns, so row r takes elements r, 4 + r, 8 + r and, for a point,
    // 12 + r. With an identity 3x3 and a translation of (5, 0, 0), the point (1, 2, 3) gives 1 + 0
    // + 0 + 5 = 6 in row 0. Row 0 is stored before row 1 reads v, so out must not overlap v.
    // Changing the order of the additions can change the rounding.
    for (int r = 0; r < 3; ++r)
    {
        float acc = m[r] * v[0];
        acc = m[4 + r] * v[1] + acc;
        acc = m[8 + r] * v[2] + acc;
        if (point)
            acc = acc + m[12 + r];
        std::memcpy(out + 4 * r, &acc, 4);
    }
}

// kNormal: the normal is the 12 bytes after the position; kExtraWords of colour and uv data from
// extra; with kTangent the tangent (4 floats) follows them.
template <bool kNormal, bool kTangent, int kExtraWords>
void TransformStrided(const uint8_t* position, const uint8_t* end, const uint8_t* extra, const Matrix4x4f& matrix,
                      uint8_t* out, size_t stride, const uint8_t* tangent)
{
    const float* m = matrix.m_Data;
    // The sources advance by the stride of the mesh while out advances by the packed size: with a
    // normal and three extra words that is 12 + 12 + 12 = 36 bytes per vertex, whatever the
    // stride.
    for (; position < end; position += stride)
    {
        float in[6];
        // One copy fetches position and normal together, which is why the normal has to follow the
        // position directly. Without a normal the last three floats stay unset and are not read.
        std::memcpy(in, position, kNormal ? 24 : 12);
        Transform3(m, in, out, true);
        out += 12;
        if constexpr (kNormal)
        {
            Transform3(m, in + 3, out, false);
            out += 12;
        }
        // With no extra words this block is compiled out, so extra may be null: it is neither read
        // nor advanced.
        if constexpr (kExtraWords > 0)
        {
            std::memcpy(out, extra, kExtraWords * 4);
            out += kExtraWords * 4;
            // The step is the position's stride, so the colour and uv words must lie in the same
            // interleaved vertices as the position.
            extra += stride;
        }
        // The tangent has its own pointer, so it need not follow the uv words, but it too is
        // stepped by the shared stride. Kernels without a tangent receive null here and skip the
        // block.
        if constexpr (kTangent)
        {
            float t[4];
            std::memcpy(t, tangent, 16);
            Transform3(m, t, out, false);
            // Transform3 fills only the first 12 bytes; w is passed through unchanged behind them.
            std::memcpy(out + 12, &t[3], 4);
            out += 16;
            tangent += stride;
        }
    }
}
} // namespace

// Makes six functions per table, one for each count of extra words from 0 to 5, so that the count
// is a compile-time constant in each copy. The two KESTO_TANGENT macros are not parameters: they
// are expanded where this macro is used, so they must be defined at that point.
#define KESTO_STRIDED_KERNELS(table, normal, tangent) \
    void s_TransformVertices_Strided_##table##_0_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 0>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    } \
    void s_TransformVertices_Strided_##table##_1_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 1>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    } \
    void s_TransformVertices_Strided_##table##_2_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 2>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    } \
    void s_TransformVertices_Strided_##table##_3_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 3>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    } \
    void s_TransformVertices_Strided_##table##_4_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 4>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    } \
    void s_TransformVertices_Strided_##table##_5_NEON(const uint8_t* p, const uint8_t* e, const uint8_t* x, \
                                                      const Matrix4x4f& m, uint8_t* o, size_t s KESTO_TANGENT_ARG) \
    { \
        TransformStrided<normal, tangent, 5>(p, e, x, m, o, s, KESTO_TANGENT_VALUE); \
    }

namespace
{
#define KESTO_TANGENT_ARG
// With an empty argument macro the XYZ and XYZN functions match StridedKernel and hand null on as
// the tangent. Both macros are redefined before XYZNT, whose functions need the additional
// parameter of StridedTangentKernel.
#define KESTO_TANGENT_VALUE nullptr
KESTO_STRIDED_KERNELS(XYZ, false, false)
KESTO_STRIDED_KERNELS(XYZN, true, false)
#undef KESTO_TANGENT_ARG
#undef KESTO_TANGENT_VALUE
#define KESTO_TANGENT_ARG , const uint8_t* t
#define KESTO_TANGENT_VALUE t
KESTO_STRIDED_KERNELS(XYZNT, true, true)
#undef KESTO_TANGENT_ARG
#undef KESTO_TANGENT_VALUE
#undef KESTO_STRIDED_KERNELS

// Sprite vertices: 20 bytes each in, the packed batch layout out.
template <bool kNormal, bool kTangent>
void TransformSprite(uint8_t* out, const Matrix4x4f& matrix, size_t byteSpan, const SpriteVertex* vertices,
                     ColorRGBA32 color)
{
    const float* m = matrix.m_Data;
    // Normal and tangent depend on the matrix alone, so they are made once and copied to each
    // vertex. An identity matrix gives the normal (0, 0, -1) and the tangent (1, 0, 0, -1).
    // Neither is normalised, so a scale in the matrix shows in their length.
    const float normal[3] = {-m[8], -m[9], -m[10]};
    const float tangent[4] = {m[0], m[1], m[2], -1.0F};
    // The division drops an incomplete vertex at the end: a span of 50 bytes gives 2 vertices of
    // 20.
    const size_t count = byteSpan / sizeof(SpriteVertex);
    for (size_t i = 0; i < count; ++i)
    {
        Transform3(m, &vertices[i].pos.x, out, true);
        out += 12;
        if constexpr (kNormal)
        {
            std::memcpy(out, normal, 12);
            out += 12;
        }
        // The one colour passed in goes to every vertex. Colour and uv are written side by side, 4
        // + 8 bytes, and out then moves past both at once.
        std::memcpy(out, &color.m_Packed, 4);
        std::memcpy(out + 4, &vertices[i].uv.x, 8);
        out += 12;
        if constexpr (kTangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
}

// These three wrappers fix the layouts that exist for sprites; there is none with a tangent but no
// normal.
void s_TransformSpriteVertices_XYZ_NEON(uint8_t* out, const Matrix4x4f& m, size_t span, const SpriteVertex* v,
                                        ColorRGBA32 c)
{
    TransformSprite<false, false>(out, m, span, v, c);
}
void s_TransformSpriteVertices_XYZN_NEON(uint8_t* out, const Matrix4x4f& m, size_t span, const SpriteVertex* v,
                                         ColorRGBA32 c)
{
    TransformSprite<true, false>(out, m, span, v, c);
}
void s_TransformSpriteVertices_XYZNT_NEON(uint8_t* out, const Matrix4x4f& m, size_t span, const SpriteVertex* v,
                                          ColorRGBA32 c)
{
    TransformSprite<true, true>(out, m, span, v, c);
}
} // namespace

namespace TransformNEON
{
// The position in the array must equal the number of extra words in the function's name, because
// the dispatcher indexes by that number. The extern declarations in the header give these const
// arrays external linkage.
const StridedKernel TransformXYZ[6] = {
    s_TransformVertices_Strided_XYZ_0_NEON, s_TransformVertices_Strided_XYZ_1_NEON,
    s_TransformVertices_Strided_XYZ_2_NEON, s_TransformVertices_Strided_XYZ_3_NEON,
    s_TransformVertices_Strided_XYZ_4_NEON, s_TransformVertices_Strided_XYZ_5_NEON,
};
const StridedKernel TransformXYZN[6] = {
    s_TransformVertices_Strided_XYZN_0_NEON, s_TransformVertices_Strided_XYZN_1_NEON,
    s_TransformVertices_Strided_XYZN_2_NEON, s_TransformVertices_Strided_XYZN_3_NEON,
    s_TransformVertices_Strided_XYZN_4_NEON, s_TransformVertices_Strided_XYZN_5_NEON,
};
const StridedTangentKernel TransformXYZNT[6] = {
    s_TransformVertices_Strided_XYZNT_0_NEON, s_TransformVertices_Strided_XYZNT_1_NEON,
    s_TransformVertices_Strided_XYZNT_2_NEON, s_TransformVertices_Strided_XYZNT_3_NEON,
    s_TransformVertices_Strided_XYZNT_4_NEON, s_TransformVertices_Strided_XYZNT_5_NEON,
};
} // namespace TransformNEON

void TransformSpriteVerticesNEON(uint8_t* out, const Matrix4x4f& matrix, size_t byteSpan,
                                 const SpriteVertex* spriteVertices, ColorRGBA32 color, bool hasNormal, bool hasTangent)
{
    // The choice sets the bytes written per vertex, which out must have room for: 52 with normal
    // and tangent, 36 with a normal, 24 otherwise. A tangent requested without a normal takes the
    // last branch and is not written.
    if (hasNormal && hasTangent)
        s_TransformSpriteVertices_XYZNT_NEON(out, matrix, byteSpan, spriteVertices, color);
    else if (hasNormal)
        s_TransformSpriteVertices_XYZN_NEON(out, matrix, byteSpan, spriteVertices, color);
    else
        s_TransformSpriteVertices_XYZ_NEON(out, matrix, byteSpan, spriteVertices, color);
}
