#pragma once
// Processor-side skinning of one mesh: the deformation record the skinned renderer fills and the
// job the graphics device runs once per record on the job scheduler's workers. The kernels live
// in the MeshSkinning library, which sits below both the device and the mesh library.
//
// Vertex layout skinning deforms: position (3 floats) at the start of each vertex, the normal (3
// floats) at normalOffset, the tangent (4 floats) at tangentOffset.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Math/Matrix4x4.h"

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

// Generic skinning (any stride and offsets), dispatching to SkinGeneric by bones per vertex and
// channels: without normals positions only (tangents then neither skinned nor written), with
// normals and tangents all three, with normals only positions and normals. Positions as points,
// normals and tangent xyz by the upper 3x3 of the blended matrix (not renormalised), tangent w
// copied; bytes outside those channels are not written. Bones per vertex other than 1, 2 or 4
// skin nothing.
void SkinMesh(SkinMeshInfo& info);

// The packed kernels: source and destination packed as position (12 bytes), normal (12) and
// tangent (16) with nothing else between vertices. Declines (false) a record with tangents but no
// normals, or whose strides or offsets are not the packed ones; bones per vertex other than 1, 2
// or 4 count as done with nothing written.
bool SkinMeshOptimizedMobile(SkinMeshInfo& info);

// Blend shapes (when the record has active ones), then skinning (when it has bones) into
// destVertices; with neither, a byte copy of the source.
void DeformSkinnedMesh(SkinMeshInfo& info);

// The job entry the device's skinning group runs: deforms the SkinMeshInfo it is given.
void* DeformSkinnedMeshJob(void* info);
