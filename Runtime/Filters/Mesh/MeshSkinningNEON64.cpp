// The packed skinning kernels. Portable C++ with the arithmetic of the Arm NEON kernels: the
// blended matrix columns and the transformed vertex are built by multiply-adds in one fixed order
// (never contracted), so results are the same on every machine and every worker thread.
#include <cstring>

#include "Runtime/Filters/Mesh/MeshSkinning.h"

namespace
{
// Indexed as c[column][row]; c[3] holds the translation.
struct Columns
{
    float c[4][4];
};

// A straight copy of 16 floats, which works because m_Data is laid out column after column like c.
inline void LoadColumns(Columns& out, const Matrix4x4f& m)
{
    std::memcpy(out.c, m.m_Data, sizeof(out.c));
}

// out = out + w × m, column by column.
inline void AccumulateColumns(Columns& out, float w, const Matrix4x4f& m)
{
    float* flat = &out.c[0][0];
    for (int e = 0; e < 16; ++e)
        flat[e] = w * m.m_Data[e] + flat[e];
}

// Starts a blend by overwriting out, so no zeroing is needed before the AccumulateColumns calls
// that follow.
inline void ScaleColumns(Columns& out, float w, const Matrix4x4f& m)
{
    float* flat = &out.c[0][0];
    for (int e = 0; e < 16; ++e)
        flat[e] = w * m.m_Data[e];
}

// Reads the upper three rows only and does no divide by w. out must not overlap v, since out[0] is
// written before v[0] is read again for the next row. With an identity 3x3 part and translation
// (5, 0, 0), v = (1, 2, 3) gives (6, 2, 3) as a point and (1, 2, 3) as a vector.
inline void Transform3(const Columns& m, const float* v, float* out, bool point)
{
    for (int r = 0; r < 3; ++r)
    {
        float acc = m.c[0][r] * v[0];
        acc = m.c[1][r] * v[1] + acc;
        acc = m.c[2][r] * v[2] + acc;
        out[r] = point ? acc + m.c[3][r] : acc;
    }
}

// Overwrites the whole of m in each form, which lets SkinPacked reuse one Columns for all its
// vertices.
template <int kBones> inline void Blend(Columns& m, const Matrix4x4f* poses, const void* influences, size_t i)
{
    if constexpr (kBones == 1)
        LoadColumns(m, poses[static_cast<const int*>(influences)[i]]);
    else if constexpr (kBones == 2)
    {
        const BoneInfluence2& inf = static_cast<const BoneInfluence2*>(influences)[i];
        ScaleColumns(m, inf.weight[0], poses[inf.boneIndex[0]]);
        AccumulateColumns(m, inf.weight[1], poses[inf.boneIndex[1]]);
    }
    else
    {
        const BoneInfluence& inf = static_cast<const BoneInfluence*>(influences)[i];
        // The first influence is scaled and the rest added in index order. Float addition depends
        // on order, so rearranging these steps can change the last bits of the result.
        ScaleColumns(m, inf.weight[0], poses[inf.boneIndex[0]]);
        for (int k = 1; k < 4; ++k)
            AccumulateColumns(m, inf.weight[k], poses[inf.boneIndex[k]]);
    }
}

// kFloats: 3 (position), 6 (+ normal) or 10 (+ tangent) floats per packed vertex.
template <int kBones, int kFloats>
void SkinPacked(const Matrix4x4f* poses, const void* begin, const void* end, const void* influences, void* dest)
{
    const size_t bytes = kFloats * sizeof(float);
    const auto* source = static_cast<const uint8_t*>(begin);
    const auto* sourceEnd = static_cast<const uint8_t*>(end);
    auto* out = static_cast<uint8_t*>(dest);
    Columns m;
    // The source pointer alone ends the loop, so begin to end must span whole vertices; an empty
    // span writes nothing. i advances beside it to pick the vertex's influences.
    for (size_t i = 0; source < sourceEnd; ++i, source += bytes, out += bytes)
    {
        // The vertex is copied in whole and stored only once complete, so dest may be the same
        // buffer as the source.
        float in[kFloats];
        float result[kFloats];
        std::memcpy(in, source, bytes);
        Blend<kBones>(m, poses, influences, i);
        Transform3(m, in, result, true);
        if constexpr (kFloats >= 6)
            Transform3(m, in + 3, result + 3, false);
        if constexpr (kFloats == 10)
        {
            Transform3(m, in + 6, result + 6, false);
            // Float 9 is the tangent's w: 3 position floats, 3 normal floats, then tangent x, y, z
            // at 6 to 8.
            result[9] = in[9];
        }
        std::memcpy(out, result, bytes);
    }
}
} // namespace

namespace
{
using SkinKernel = void (*)(const Matrix4x4f*, const void*, const void*, const void*, void*);

// Gives each instantiation a plain function of the SkinKernel signature, so that the table below
// can hold it.
#define KESTO_SKIN_KERNEL(name, bones, floats) \
    void name(const Matrix4x4f* poses, const void* begin, const void* end, const void* influences, void* dest) \
    { \
        SkinPacked<bones, floats>(poses, begin, end, influences, dest); \
    }
KESTO_SKIN_KERNEL(s_SkinVertices_NoNormals_NEON, 1, 3)
KESTO_SKIN_KERNEL(s_SkinVertices_NEON, 1, 6)
KESTO_SKIN_KERNEL(s_SkinVertices_Tangents_NEON, 1, 10)
KESTO_SKIN_KERNEL(s_SkinVertices2Bones_NoNormals_NEON, 2, 3)
KESTO_SKIN_KERNEL(s_SkinVertices2Bones_NEON, 2, 6)
KESTO_SKIN_KERNEL(s_SkinVertices2Bones_Tangents_NEON, 2, 10)
KESTO_SKIN_KERNEL(s_SkinVertices4Bones_NoNormals_NEON, 4, 3)
KESTO_SKIN_KERNEL(s_SkinVertices4Bones_NEON, 4, 6)
KESTO_SKIN_KERNEL(s_SkinVertices4Bones_Tangents_NEON, 4, 10)
#undef KESTO_SKIN_KERNEL
} // namespace

// Each check that returns false comes before the first write, which is what lets DeformSkinnedMesh
// fall back to SkinMesh.
bool SkinMeshOptimizedMobile(SkinMeshInfo& info)
{
    if (info.skinTangents && !info.skinNormals)
        return false;
    // A packed vertex holds exactly the skinned channels; any other stride means the stream holds
    // more, which only the generic kernels walk past.
    const int packed = !info.skinNormals ? 12 : (info.skinTangents ? 40 : 24);
    // With normals and no tangents packed is 24, so a 32-byte stride, carrying 8 further bytes per
    // vertex, is declined.
    if (info.sourceStride != packed || info.destStride != packed)
        return false;
    // Offsets are compared only for channels being skinned; those of unused channels may hold
    // anything.
    if (info.skinNormals && info.normalOffset != 12)
        return false;
    if (info.skinTangents && info.tangentOffset != 24)
        return false;
    // Rows go by bones per vertex, columns by channels: two bones with normals and tangents pick
    // kKernels[1][2]. The order must match row and column below.
    static const SkinKernel kKernels[3][3] = {
        {s_SkinVertices_NoNormals_NEON, s_SkinVertices_NEON, s_SkinVertices_Tangents_NEON},
        {s_SkinVertices2Bones_NoNormals_NEON, s_SkinVertices2Bones_NEON, s_SkinVertices2Bones_Tangents_NEON},
        {s_SkinVertices4Bones_NoNormals_NEON, s_SkinVertices4Bones_NEON, s_SkinVertices4Bones_Tangents_NEON},
    };
    int row;
    switch (info.bonesPerVertex)
    {
        case 1: row = 0; break;
        case 2: row = 1; break;
        case 4: row = 2; break;
        // True keeps DeformSkinnedMesh from calling SkinMesh, which would write nothing for such a
        // count either.
        default: return true;
    }
    const int column = !info.skinNormals ? 0 : (info.skinTangents ? 2 : 1);
    // One past the last vertex: 100 vertices of 40 bytes end 4000 bytes after the start. The
    // stride was checked above, so the kernel's fixed step lands exactly here.
    const uint8_t* end = info.sourceVertices + size_t(info.sourceStride) * size_t(info.vertexCount);
    kKernels[row][column](info.poses, info.sourceVertices, end, info.influences, info.destVertices);
    return true;
}
