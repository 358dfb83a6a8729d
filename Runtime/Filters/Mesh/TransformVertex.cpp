// The reference strided transform and the dispatch to the packed kernels.
#include "Runtime/Filters/Mesh/TransformVertex.h"

#include <cstring>

namespace
{
// out is a reference to the caller's cursor, so each write leaves it at the next free byte.
// Writing in channel order is therefore all it takes to pack a vertex.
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

// Copying the bytes out means the source address needs no float alignment.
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
} // namespace

void TransformVerticesStridedREF(ChannelBytes position, ChannelBytes normal, ChannelBytes color, ChannelBytes uv0,
                                 ChannelBytes uv1, ChannelBytes tangent, uint8_t* out, const Matrix4x4f& matrix,
                                 unsigned count, bool multiStream)
{
    (void)multiStream;
    // Only the first column is measured. With a uniform scale of 2 the length is 2 and scale is
    // 0.5, so a unit normal comes out of the 3x3 with length 2 and ends at 1 again.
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
            // The fourth float follows the 12 bytes of xyz and is copied raw, since it is not part
            // of the direction.
            CopyBytes(out, t + 12, 4);
        }
    }
}

void TransformVerticesStridedARM(ChannelBytes position, ChannelBytes normal, ChannelBytes color, ChannelBytes uv0,
                                 ChannelBytes uv1, ChannelBytes tangent, uint8_t* out, const Matrix4x4f& matrix,
                                 unsigned count, bool multiStream)
{
    const bool hasNormal = normal.IsPresent();
    const bool hasTangent = tangent.IsPresent();
    // The kernels step every source by the position's stride, so channels in several streams
    // cannot use them. No table covers a tangent without a normal, and colour with uv1 but no uv0
    // falls outside the block of words the kernels copy.
    if (multiStream || (hasTangent && !hasNormal) || (color.IsPresent() && uv1.IsPresent() && !uv0.IsPresent()))
    {
        TransformVerticesStridedREF(position, normal, color, uv0, uv1, tangent, out, matrix, count, multiStream);
        return;
    }
    if (count == 0)
        return;
    // Colour with uv0 gives 1 + 2 = 3 and all three channels give 5, so the index stays within the
    // six entries of each table.
    const int extraWords = (color.IsPresent() ? 1 : 0) + (uv0.IsPresent() ? 2 : 0) + (uv1.IsPresent() ? 2 : 0);
    const uint8_t* extra = color.IsPresent() ? &color[0]
                           : uv0.IsPresent() ? &uv0[0]
                           : uv1.IsPresent() ? &uv1[0]
                                             : nullptr;
    // The kernels take no count: they stop once position reaches end, which lies a whole number of
    // strides past begin.
    const uint8_t* begin = &position[0];
    const size_t stride = position.GetStride();
    const uint8_t* end = begin + stride * count;
    // Testing the tangent first is enough, because a tangent without a normal has already gone to
    // the reference path.
    if (hasTangent)
        TransformNEON::TransformXYZNT[extraWords](begin, end, extra, matrix, out, stride, &tangent[0]);
    else if (hasNormal)
        TransformNEON::TransformXYZN[extraWords](begin, end, extra, matrix, out, stride);
    else
        TransformNEON::TransformXYZ[extraWords](begin, end, extra, matrix, out, stride);
}
