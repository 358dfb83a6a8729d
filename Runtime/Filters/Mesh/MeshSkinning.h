#pragma once
// Processor-side skinning of one mesh: the deformation record the skinned renderer fills and the
// job the graphics device runs once per record on the job scheduler's workers. Inline, because the
// device sits below the mesh library and links nothing of it.
//
// Vertex layout skinning deforms: position (3 floats) at the start of each vertex, the normal (3
// floats) at normalOffset, the tangent (4 floats) at tangentOffset.
#include <cstddef> // size_t
#include <cstdint>
#include <cstring> // memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class GPUSkinningInfo;

// The influences of one vertex in the four-bone form.
struct BoneInfluence
{
    float weight[4];
    int boneIndex[4];
};
// The two-bone form: the first two influences, weights divided by their sum.
struct BoneInfluence2
{
    float weight[2];
    int boneIndex[2];
};

// The deformation record of one mesh. A new record is all zero.
struct SkinMeshInfo
{
    int bonesPerVertex = 0; // 1, 2 or 4
    const void* influences = nullptr;
    int boneCount = 0; // 0: no skinning
    const uint8_t* sourceVertices = nullptr;
    uint8_t* destVertices = nullptr;
    int sourceStride = 0;
    int destStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* poseBlock = nullptr;
    Matrix4x4f* poses = nullptr;
    float* blendShapeWeights = nullptr;
    int activeBlendShapeCount = 0;
    const void* blendShapeData = nullptr;
    bool skinOnGpu = false;
    GPUSkinningInfo* gpuRecord = nullptr;

    // One 64-byte aligned block (skinning memory) for the poses, then the blend-shape weights;
    // none when both counts are 0.
    void Allocate()
    {
        const size_t bytes = size_t(activeBlendShapeCount) * sizeof(float) + size_t(boneCount) * sizeof(Matrix4x4f);
        if (bytes == 0)
            return;
        poseBlock = KESTO_MALLOC_ALIGNED(kMemSkinning, bytes, 64);
        uint8_t* at = static_cast<uint8_t*>(poseBlock);
        if (boneCount != 0)
        {
            poses = reinterpret_cast<Matrix4x4f*>(at);
            at += size_t(boneCount) * sizeof(Matrix4x4f);
        }
        if (activeBlendShapeCount != 0)
            blendShapeWeights = reinterpret_cast<float*>(at);
    }
    // Frees the block, when there is one.
    void Release()
    {
        if (poseBlock != nullptr)
            KESTO_FREE(kMemSkinning, poseBlock);
        poseBlock = nullptr;
        poses = nullptr;
        blendShapeWeights = nullptr;
    }
};

namespace meshskinning
{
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

// The blended matrix of vertex i's influences.
inline Matrix4x4f BlendedPose(const SkinMeshInfo& info, int i)
{
    Matrix4x4f m;
    m.SetZero();
    auto add = [&](float weight, int bone) {
        const Matrix4x4f& pose = info.poses[bone];
        for (int e = 0; e < 16; ++e)
            m.m_Data[e] += weight * pose.m_Data[e];
    };
    if (info.bonesPerVertex == 1)
        return info.poses[static_cast<const int*>(info.influences)[i]];
    if (info.bonesPerVertex == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(info.influences)[i];
        add(influence.weight[0], influence.boneIndex[0]);
        add(influence.weight[1], influence.boneIndex[1]);
        return m;
    }
    const BoneInfluence& influence = static_cast<const BoneInfluence*>(info.influences)[i];
    for (int k = 0; k < 4; ++k)
        add(influence.weight[k], influence.boneIndex[k]);
    return m;
}
} // namespace meshskinning

// Skins the record's source into its destination: positions as points, normals and tangents (xyz;
// w copied) by the upper 3x3 of the blended matrix, not renormalised. Tangents are skinned only
// with normals. Bytes of a destination vertex outside those channels are not written; a bones per
// vertex other than 1, 2 or 4 skins nothing.
inline void SkinMesh(SkinMeshInfo& info)
{
    using namespace meshskinning;
    if (info.bonesPerVertex != 1 && info.bonesPerVertex != 2 && info.bonesPerVertex != 4)
        return;
    const bool normals = info.skinNormals;
    const bool tangents = info.skinNormals && info.skinTangents;
    for (int i = 0; i < info.vertexCount; ++i)
    {
        const uint8_t* source = info.sourceVertices + size_t(i) * info.sourceStride;
        uint8_t* dest = info.destVertices + size_t(i) * info.destStride;
        const Matrix4x4f m = BlendedPose(info, i);
        Write3(dest, m.MultiplyPoint3(Read3(source)));
        if (normals)
            Write3(dest + info.normalOffset, m.MultiplyVector3(Read3(source + info.normalOffset)));
        if (tangents)
        {
            Write3(dest + info.tangentOffset, m.MultiplyVector3(Read3(source + info.tangentOffset)));
            std::memcpy(dest + info.tangentOffset + 12, source + info.tangentOffset + 12, sizeof(float));
        }
    }
}

// Without bones the destination is a byte copy of the source; otherwise the skinned vertices.
// Blend shapes are applied by the mesh library once it has them; until then a record with active
// blend shapes deforms by its bones alone.
inline void DeformSkinnedMesh(SkinMeshInfo& info)
{
    if (info.vertexCount <= 0)
        return;
    if (info.boneCount == 0)
    {
        std::memcpy(info.destVertices, info.sourceVertices, size_t(info.sourceStride) * size_t(info.vertexCount));
        return;
    }
    SkinMesh(info);
}

// The job entry: deforms the SkinMeshInfo it is given.
inline void* DeformSkinnedMeshJob(void* info)
{
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}
