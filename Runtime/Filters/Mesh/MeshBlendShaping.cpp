// Applying blend-shape channels to a record's source vertices (before skinning).
#include <cstring>

#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"

namespace
{
constexpr float kMinWeight = 0.0001F;

void Add3(unsigned char* at, float factor, const Vector3f& offset)
{
    float v[3];
    // Going through memcpy lets the vertex bytes have any alignment.
    std::memcpy(v, at, sizeof(v));
    v[0] += factor * offset.x;
    v[1] += factor * offset.y;
    v[2] += factor * offset.z;
    std::memcpy(at, v, sizeof(v));
}

// One variant per set of channels, so the loop carries no per-vertex tests.
template <bool kNormals, bool kTangents>
void AddFrame(const BlendShapeVertex* entries, uint32_t count, float factor, const SkinMeshInfo& info,
              unsigned char* dest)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendShapeVertex& entry = entries[i];
        // The index is used unchecked; BlendShapeData::IsConsistent is the test that bounds it by
        // the vertex count.
        unsigned char* vertex = dest + size_t(entry.index) * size_t(info.sourceStride);
        Add3(vertex, factor, entry.vertex);
        if (kNormals)
            Add3(vertex + info.normalOffset, factor, entry.normal);
        if (kTangents)
            Add3(vertex + info.tangentOffset, factor, entry.tangent);
    }
}
} // namespace

void ApplyBlendShape(const BlendShape& frame, const dynamic_array<BlendShapeVertex>& vertices, float factor,
                     const SkinMeshInfo& info, unsigned char* dest)
{
    // The negated comparison also turns away a NaN factor.
    if (!(factor > kMinWeight))
        return;
    if (factor > 1.0F)
        factor = 1.0F;
    const BlendShapeVertex* entries = vertices.data() + frame.firstVertex;
    if (info.skinNormals && info.skinTangents && frame.hasNormals && frame.hasTangents)
        AddFrame<true, true>(entries, frame.vertexCount, factor, info, dest);
    else if (info.skinNormals && frame.hasNormals)
        AddFrame<true, false>(entries, frame.vertexCount, factor, info, dest);
    else
        AddFrame<false, false>(entries, frame.vertexCount, factor, info, dest);
}

void ApplyBlendShapes(SkinMeshInfo& info, unsigned char* dest)
{
    // Starting again from the source vertices makes channels add up within one call but not across
    // calls. dest needs room for sourceStride times vertexCount bytes.
    std::memcpy(dest, info.sourceVertices, size_t(info.sourceStride) * size_t(info.vertexCount));
    const auto& data = *static_cast<const BlendShapeData*>(info.blendShapeData);
    const float* fw = data.fullWeights.data();
    for (int i = 0; i < info.activeBlendShapeCount; ++i)
    {
        const float w = info.blendShapeWeights[i];
        if (!(w > kMinWeight))
            continue;
        const BlendShapeChannel& channel = data.channels[i];
        const int f = channel.frameIndex;
        const int n = channel.frameCount;
        // Below the first frame's full weight, or with a single frame, the offsets scale up from
        // nothing: weight 50 of 100 gives 0.5. A single frame at 150 gives 1.5, which
        // ApplyBlendShape cuts to 1.
        if (w < fw[f] || n == 1)
        {
            ApplyBlendShape(data.shapes[f], data.vertices, w / fw[f], info, dest);
            continue;
        }
        // Stays at the last frame when the weight is above the full weights searched.
        int k = f + n - 1;
        for (int j = f + 1; j < f + n; ++j)
        {
            if (!(fw[j] < w))
            {
                k = j;
                break;
            }
        }
        // Blends the two neighbouring frames: with full weights 50 and 100, weight 75 gives each
        // 0.5. At 120, t is 1.4, so the earlier frame's -0.4 is skipped and the last frame is cut
        // to 1.
        const float t = (w - fw[k - 1]) / (fw[k] - fw[k - 1]);
        ApplyBlendShape(data.shapes[k - 1], data.vertices, 1.0F - t, info, dest);
        ApplyBlendShape(data.shapes[k], data.vertices, t, info, dest);
    }
}
