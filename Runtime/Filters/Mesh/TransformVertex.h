#pragma once
// The processor-side vertex transforms the graphics device's batching uses: strided mesh vertices
// and sprite vertices into the packed layout of a batch (the present channels in channel order:
// position 12 bytes, normal 12, colour 4, uv0 8, uv1 8, tangent 16). Plain loops, inline, because
// the device sits below the mesh library and links nothing of it.
#include <cmath>   // sqrt
#include <cstddef> // size_t
#include <cstdint>
#include <cstring> // memcpy

#include "Runtime/Filters/Mesh/StrideIterator.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// One channel of a source: its first byte and the bytes to the next (null: channel absent).
using ChannelBytes = StrideIterator<const uint8_t>;

// One vertex of a sprite's mesh: its position and texture coordinate (20 bytes).
struct SpriteVertex
{
    Vector3f pos;
    Vector2f uv;
};
static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are 20 bytes");

namespace transformvertex
{
inline void WriteFloats(uint8_t*& out, const float* values, int count)
{
    std::memcpy(out, values, size_t(count) * sizeof(float));
    out += size_t(count) * sizeof(float);
}

inline void CopyBytes(uint8_t*& out, const uint8_t* source, size_t bytes)
{
    std::memcpy(out, source, bytes);
    out += bytes;
}

inline Vector3f ReadVector3(const uint8_t* at)
{
    Vector3f v;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

// The upper 3x3 of m applied to v, scaled.
inline Vector3f MultiplyDirection(const Matrix4x4f& m, const Vector3f& v, float scale)
{
    const float* d = m.m_Data;
    return Vector3f((d[0] * v.x + d[4] * v.y + d[8] * v.z) * scale, (d[1] * v.x + d[5] * v.y + d[9] * v.z) * scale,
                    (d[2] * v.x + d[6] * v.y + d[10] * v.z) * scale);
}
} // namespace transformvertex

// Writes count packed vertices to out: the position as a point, normal and tangent as directions
// by the upper 3x3 rescaled by the inverse length of the matrix's first column (so a uniform scale
// keeps them unit length; 1 when that length is 0.000001 or less), tangent w, colour and uv sets
// copied. multiStream only says the channels lie in several streams; every channel walks its own
// stride either way.
inline void TransformVerticesStrided(ChannelBytes position, ChannelBytes normal, ChannelBytes color, ChannelBytes uv0,
                                     ChannelBytes uv1, ChannelBytes tangent, uint8_t* out, const Matrix4x4f& matrix,
                                     unsigned count, bool multiStream)
{
    (void)multiStream;
    using namespace transformvertex;
    const float columnLength = Magnitude(matrix.GetAxisX());
    const float scale = columnLength > 0.000001F ? 1.0F / columnLength : 1.0F;
    for (unsigned i = 0; i < count; ++i)
    {
        const Vector3f p = matrix.MultiplyPoint3(ReadVector3(&position[i]));
        WriteFloats(out, &p.x, 3);
        if (normal.IsPresent())
        {
            const Vector3f n = MultiplyDirection(matrix, ReadVector3(&normal[i]), scale);
            WriteFloats(out, &n.x, 3);
        }
        if (color.IsPresent())
            CopyBytes(out, &color[i], 4);
        if (uv0.IsPresent())
            CopyBytes(out, &uv0[i], 8);
        if (uv1.IsPresent())
            CopyBytes(out, &uv1[i], 8);
        if (tangent.IsPresent())
        {
            const uint8_t* t = &tangent[i];
            const Vector3f xyz = MultiplyDirection(matrix, ReadVector3(t), scale);
            WriteFloats(out, &xyz.x, 3);
            CopyBytes(out, t + 12, 4);
        }
    }
}

// Writes the sprite's vertices (byteCount / 20 of them) to out: the position as a point, with a
// normal the negated third axis of the matrix, the colour, the uv, with a tangent (and a normal)
// the first axis with w -1.
inline void TransformSpriteVertices(uint8_t* out, const Matrix4x4f& matrix, size_t byteCount,
                                    const SpriteVertex* vertices, ColorRGBA32 color, bool hasNormal, bool hasTangent)
{
    using namespace transformvertex;
    const size_t count = byteCount / sizeof(SpriteVertex);
    const Vector3f axisZ = matrix.GetAxisZ();
    const float normal[3] = {-axisZ.x, -axisZ.y, -axisZ.z};
    const Vector3f axisX = matrix.GetAxisX();
    const float tangent[4] = {axisX.x, axisX.y, axisX.z, -1.0F};
    const bool writeTangent = hasNormal && hasTangent;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f p = matrix.MultiplyPoint3(vertices[i].pos);
        WriteFloats(out, &p.x, 3);
        if (hasNormal)
            WriteFloats(out, normal, 3);
        CopyBytes(out, reinterpret_cast<const uint8_t*>(&color.m_Packed), 4);
        WriteFloats(out, &vertices[i].uv.x, 2);
        if (writeTangent)
            WriteFloats(out, tangent, 4);
    }
}
