// Deformation of one skinned mesh (blend shapes, then 1, 2 or 4 bones per vertex) and the generic
// skinning kernels, which take any stride and channel offsets.
#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include <cstring>

#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Math/Vector3.h"

namespace
{
// Positions with translation, normals and tangents by the 3x3 part: the one instruction the
// deformation uses.
constexpr int kTransformPointsAndVectors = 3;

// Goes through memcpy because stride and offsets are free, so the address need not be aligned for
// a Vector3f.
inline Vector3f Read3(const uint8_t* at)
{
    Vector3f v;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

inline void Write3(uint8_t* at, const Vector3f& v)
{
    std::memcpy(at, &v, sizeof(v));
}

// Adds to what m already holds, so the caller has to zero it before the first influence.
inline void AddWeighted(Matrix4x4f& m, float weight, const Matrix4x4f& pose)
{
    for (int e = 0; e < 16; ++e)
        m.m_Data[e] += weight * pose.m_Data[e];
}

// The blended matrix of vertex i's influences.
template <int kBones> inline Matrix4x4f BlendedPose(const Matrix4x4f* poses, const void* influences, int i)
{
    // The one-bone form is a bare int array, one bone index per vertex with no weight, so the pose
    // is used unscaled.
    if constexpr (kBones == 1)
        return poses[static_cast<const int*>(influences)[i]];
    Matrix4x4f m;
    m.SetZero();
    if constexpr (kBones == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(influences)[i];
        AddWeighted(m, influence.weight[0], poses[influence.boneIndex[0]]);
        AddWeighted(m, influence.weight[1], poses[influence.boneIndex[1]]);
    }
    else
    {
        // The weights are used as given, without dividing by their sum. An influence of weight 0
        // still reads its pose, so its index must lie within the poses too.
        const BoneInfluence& influence = static_cast<const BoneInfluence*>(influences)[i];
        for (int k = 0; k < 4; ++k)
            AddWeighted(m, influence.weight[k], poses[influence.boneIndex[k]]);
    }
    return m;
}
} // namespace

// Source and destination may differ in stride but share normalOffset and tangentOffset. The
// channel choices are template arguments, so the loop tests no flags per vertex.
template <int kTransformInstruction, int kBonesPerVertex, bool kSkinNormals, bool kSkinTangents>
void SkinGeneric(SkinMeshInfo& info)
{
    static_assert(kTransformInstruction == kTransformPointsAndVectors, "points with translation, vectors 3x3");
    for (int i = 0; i < info.vertexCount; ++i)
    {
        // Widened before multiplying: 60,000,000 vertices of 40 bytes make 2,400,000,000, past the
        // range of int.
        const uint8_t* source = info.sourceVertices + size_t(i) * size_t(info.sourceStride);
        uint8_t* dest = info.destVertices + size_t(i) * size_t(info.destStride);
        const Matrix4x4f m = BlendedPose<kBonesPerVertex>(info.poses, info.influences, i);
        Write3(dest, m.MultiplyPoint3(Read3(source)));
        if constexpr (kSkinNormals)
            Write3(dest + info.normalOffset, m.MultiplyVector3(Read3(source + info.normalOffset)));
        if constexpr (kSkinTangents)
        {
            Write3(dest + info.tangentOffset, m.MultiplyVector3(Read3(source + info.tangentOffset)));
            // The fourth tangent float sits 12 bytes after the first and is a sign rather than a
            // direction, so the matrix must not touch it.
            std::memcpy(dest + info.tangentOffset + 12, source + info.tangentOffset + 12, sizeof(float));
        }
    }
}

namespace
{
template <bool kNormals, bool kTangents> void SkinByBones(SkinMeshInfo& info)
{
    // Turns the run-time bone count into a template argument, which also decides how BlendedPose
    // casts the untyped influences.
    switch (info.bonesPerVertex)
    {
        case 1: SkinGeneric<kTransformPointsAndVectors, 1, kNormals, kTangents>(info); break;
        case 2: SkinGeneric<kTransformPointsAndVectors, 2, kNormals, kTangents>(info); break;
        case 4: SkinGeneric<kTransformPointsAndVectors, 4, kNormals, kTangents>(info); break;
        default: break;
    }
}
} // namespace

void SkinMesh(SkinMeshInfo& info)
{
    if (!info.skinNormals)
        SkinByBones<false, false>(info);
    else if (info.skinTangents)
        SkinByBones<true, true>(info);
    else
        SkinByBones<true, false>(info);
}

void DeformSkinnedMesh(SkinMeshInfo& info)
{
    // Must come before the size is computed: a count of -1 cast to size_t would become a huge byte
    // count.
    if (info.vertexCount <= 0)
        return;
    // Counted in the source stride; without bones this many bytes go to destVertices, which then
    // has the source's layout whatever destStride says.
    const size_t bytes = size_t(info.sourceStride) * size_t(info.vertexCount);
    if (info.activeBlendShapeCount == 0 && info.boneCount == 0)
    {
        std::memcpy(info.destVertices, info.sourceVertices, bytes);
        return;
    }
    void* blended = nullptr;
    if (info.activeBlendShapeCount != 0 && info.blendShapeData != nullptr)
    {
        // The mesh's own vertices stay untouched; the scratch copy keeps the source stride, so the
        // same offsets hold when the skinning reads it.
        blended = KESTO_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16);
        ApplyBlendShapes(info, static_cast<unsigned char*>(blended));
        if (info.boneCount == 0)
        {
            std::memcpy(info.destVertices, blended, bytes);
            KESTO_FREE(kMemTempAlloc, blended);
            return;
        }
    }
    if (info.boneCount != 0)
    {
        // The skinning reads the blended copy; the record points back at the mesh afterwards.
        const uint8_t* meshSource = info.sourceVertices;
        if (blended != nullptr)
            info.sourceVertices = static_cast<const uint8_t*>(blended);
        // The packed kernels decline before writing anything, so the generic path can start afresh
        // on the same record.
        if (!SkinMeshOptimizedMobile(info))
            SkinMesh(info);
        info.sourceVertices = meshSource;
    }
    if (blended != nullptr)
        KESTO_FREE(kMemTempAlloc, blended);
}

// The result is left in destVertices, and null is returned in every case. The run changes
// sourceVertices for a while, so one record must not be deformed by two jobs at once.
void* DeformSkinnedMeshJob(void* info)
{
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}
