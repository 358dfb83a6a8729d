// The stored form of a mesh (version 8) and of its records: sub-meshes, bone influences, the
// vertex layout with its bytes, blend shapes and the bit-packed compressed form. A mesh with a
// compression level is stored through CompressedMesh (its plain arrays present but empty), except
// when it is copied in memory (CopySerialized), which keeps the raw data.
//
// Stored files are outside input: counts are bounded by the bytes left (ReadArraySize), the
// vertex layout is recomputed from the stored channels and streams and its size must equal the
// stored byte count, and indices, sub-mesh ranges, skin and blend-shape ranges must fit the
// stored vertices. A mesh that breaks one of these is reported, naming the field, and loads empty.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_OBJECT_SERIALIZE(Mesh)

namespace
{
// Type-tree meta flag of the centre and extent of stored bounds.
constexpr TransferMetaFlags kBoundsMemberFlag = 0x200000;

// The bounds of the mesh and of its sub-meshes, with the flagged members.
struct StoredAABB
{
    AABB& box;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(box.m_Center, "m_Center", kBoundsMemberFlag);
        transfer.Transfer(box.m_Extent, "m_Extent", kBoundsMemberFlag);
    }
};

// The vertex layout and bytes; reading leaves refused naming the field it could not accept.
struct StoredVertexData
{
    VertexData& data;
    const char* refused = nullptr;
};

// The bytes a stored layout needs: each used stream starts on 16 bytes, as UpdateStreams lays it.
uint64_t LaidOutSize(const VertexDataInfo& info)
{
    uint64_t offset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& stream = info.m_Streams[s];
        if (stream.channelMask == 0)
            continue;
        offset = (offset + 15) & ~uint64_t(15);
        offset += uint64_t(info.m_VertexCount) * stream.stride;
    }
    return offset;
}

// Every channel the mask uses has a known format and at most four components (which also keeps
// a stream's stride within its byte).
bool ChannelsAreKnown(uint32_t mask, const VertexChannelsLayout& layout)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const VertexChannelsLayout::Channel& channel = layout.channels[c];
        if ((mask & (1u << c)) != 0 && (channel.format >= kChannelFormatCount || channel.dimension > 4))
            return false;
    }
    return true;
}
} // namespace

// ---- Record traits --------------------------------------------------------------------------
// Each record names its stored type and the fewest bytes one takes (what bounds a stored count).
#define KESTO_MESH_RECORD_TRAITS(TYPE, NAME, BYTES) \
    template <> struct SerializeTraits<TYPE> \
    { \
        static const char* GetTypeString(const TYPE*) { return NAME; } \
        static constexpr bool IsBasicType() { return false; } \
        static constexpr bool AllowTransferOptimization() { return false; } \
        static constexpr bool MightContainPPtr() { return false; } \
        static constexpr size_t MinimumStreamedSize() { return BYTES; } \
        template <class TransferFunction> static void Transfer(TYPE& data, TransferFunction& transfer); \
    }; \
    template <class TransferFunction> void SerializeTraits<TYPE>::Transfer(TYPE& data, TransferFunction& transfer)

KESTO_MESH_RECORD_TRAITS(StoredAABB, "AABB", 24)
{
    data.Transfer(transfer);
}

KESTO_MESH_RECORD_TRAITS(SubMesh, "SubMesh", 44)
{
    transfer.SetVersion(2);
    transfer.Transfer(data.firstByte, "firstByte");
    transfer.Transfer(data.indexCount, "indexCount");
    transfer.Transfer(data.topology, "topology");
    transfer.Transfer(data.firstVertex, "firstVertex");
    transfer.Transfer(data.vertexCount, "vertexCount");
    StoredAABB bounds{data.localAABB};
    transfer.Transfer(bounds, "localAABB");
}

KESTO_MESH_RECORD_TRAITS(BoneInfluence, "BoneInfluence", 32)
{
    transfer.Transfer(data.weight[0], "weight[0]");
    transfer.Transfer(data.weight[1], "weight[1]");
    transfer.Transfer(data.weight[2], "weight[2]");
    transfer.Transfer(data.weight[3], "weight[3]");
    transfer.Transfer(data.boneIndex[0], "boneIndex[0]");
    transfer.Transfer(data.boneIndex[1], "boneIndex[1]");
    transfer.Transfer(data.boneIndex[2], "boneIndex[2]");
    transfer.Transfer(data.boneIndex[3], "boneIndex[3]");
}

KESTO_MESH_RECORD_TRAITS(ChannelInfo, "ChannelInfo", 4)
{
    transfer.Transfer(data.stream, "stream");
    transfer.Transfer(data.offset, "offset");
    transfer.Transfer(data.format, "format");
    transfer.Transfer(data.dimension, "dimension");
}

KESTO_MESH_RECORD_TRAITS(StreamInfo, "StreamInfo", 12)
{
    transfer.Transfer(data.channelMask, "channelMask");
    transfer.Transfer(data.offset, "offset");
    transfer.Transfer(data.stride, "stride");
    transfer.Transfer(data.dividerOp, "dividerOp");
    transfer.Transfer(data.frequency, "frequency");
}

KESTO_MESH_RECORD_TRAITS(BlendShapeVertex, "BlendShapeVertex", 40)
{
    transfer.Transfer(data.vertex, "vertex");
    transfer.Transfer(data.normal, "normal");
    transfer.Transfer(data.tangent, "tangent");
    transfer.Transfer(data.index, "index");
}

KESTO_MESH_RECORD_TRAITS(BlendShape, "MeshBlendShape", 12)
{
    transfer.Transfer(data.firstVertex, "firstVertex");
    transfer.Transfer(data.vertexCount, "vertexCount");
    transfer.Transfer(data.hasNormals, "hasNormals");
    transfer.Transfer(data.hasTangents, "hasTangents");
    transfer.Align();
}

KESTO_MESH_RECORD_TRAITS(BlendShapeChannel, "MeshBlendShapeChannel", 16)
{
    transfer.Transfer(data.name, "name", kAlignBytesFlag);
    transfer.Transfer(data.nameHash, "nameHash");
    transfer.Transfer(data.frameIndex, "frameIndex");
    transfer.Transfer(data.frameCount, "frameCount");
}

KESTO_MESH_RECORD_TRAITS(BlendShapeData, "BlendShapeData", 16)
{
    transfer.Transfer(data.vertices, "vertices");
    transfer.Transfer(data.shapes, "shapes");
    transfer.Transfer(data.channels, "channels");
    transfer.Transfer(data.fullWeights, "fullWeights");
}

KESTO_MESH_RECORD_TRAITS(CompressedMesh, "CompressedMesh", 11 * 12)
{
    transfer.Transfer(data.m_Vertices, "m_Vertices");
    transfer.Transfer(data.m_UV, "m_UV");
    transfer.Transfer(data.m_BindPoses, "m_BindPoses");
    transfer.Transfer(data.m_Normals, "m_Normals");
    transfer.Transfer(data.m_Tangents, "m_Tangents");
    transfer.Transfer(data.m_Weights, "m_Weights");
    transfer.Transfer(data.m_NormalSigns, "m_NormalSigns");
    transfer.Transfer(data.m_TangentSigns, "m_TangentSigns");
    transfer.Transfer(data.m_BoneIndices, "m_BoneIndices");
    transfer.Transfer(data.m_Triangles, "m_Triangles");
    transfer.Transfer(data.m_Colors, "m_Colors");
}

KESTO_MESH_RECORD_TRAITS(StoredVertexData, "VertexData", 20)
{
    VertexData& vertices = data.data;
    uint32_t currentChannels = vertices.m_CurrentChannels;
    uint32_t vertexCount = vertices.m_VertexCount;
    transfer.Transfer(currentChannels, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    std::vector<ChannelInfo> channels(vertices.m_Channels, vertices.m_Channels + kShaderChannelCount);
    std::vector<StreamInfo> streams(vertices.m_Streams, vertices.m_Streams + kMaxVertexStreams);
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    unsigned byteCount = vertices.m_DataPtr != nullptr ? vertices.m_DataSize : 0;
    transfer.TransferTypeless(&byteCount, "m_DataSize", kHideInEditorMask);
    if (!transfer.IsReading())
    {
        transfer.TransferTypelessData(byteCount, vertices.m_DataPtr);
        return;
    }

    if (channels.size() == kShaderChannelCount)
        std::copy(channels.begin(), channels.end(), vertices.m_Channels);
    if (streams.size() == kMaxVertexStreams)
        std::copy(streams.begin(), streams.end(), vertices.m_Streams);
    else
        std::fill(vertices.m_Streams, vertices.m_Streams + kMaxVertexStreams, StreamInfo());
    VertexStreamsLayout streamsLayout = {};
    uint32_t mask = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        streamsLayout.channelMasks[s] = vertices.m_Streams[s].channelMask;
        mask |= streamsLayout.channelMasks[s];
    }
    VertexChannelsLayout channelsLayout = {};
    for (int c = 0; c < kShaderChannelCount; ++c)
        channelsLayout.channels[c] = {vertices.m_Channels[c].format, vertices.m_Channels[c].dimension};
    if (mask == 0)
    {
        mask = currentChannels;
        streamsLayout = VertexDataInfo::kVertexStreamsDefault;
        channelsLayout = VertexDataInfo::kVertexChannelsDefault;
    }

    vertices.Deallocate();
    if (!ChannelsAreKnown(mask, channelsLayout))
        data.refused = "m_Channels";
    else
    {
        vertices.UpdateStreams(mask, vertexCount, streamsLayout, channelsLayout);
        // Vertices that hold no bytes (channels of no dimension) bound nothing: a damaged count
        // would pass with no data and be laid out again, at full size, when the mesh uploads.
        if (vertexCount != 0 && vertices.m_VertexSize == 0)
            data.refused = "m_VertexCount";
        else if (LaidOutSize(vertices) != byteCount)
            data.refused = "m_DataSize";
    }
    if (data.refused != nullptr)
    {
        transfer.TransferTypelessData(byteCount, nullptr);
        vertices.UpdateStreams(0, 0, VertexDataInfo::kVertexStreamsDefault, VertexDataInfo::kVertexChannelsDefault);
        return;
    }
    transfer.TransferTypelessData(byteCount, vertices.AllocateStoredData(byteCount));
}
#undef KESTO_MESH_RECORD_TRAITS

// ---- Mesh -----------------------------------------------------------------------------------

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    // Vertex colours are kept in r, g, b, a order in memory on every back end, so the stored
    // order needs no swapping around the transfer.
    transfer.Transfer(m_SubMeshes, "m_SubMeshes");
    transfer.Transfer(m_Shapes, "m_Shapes");
    transfer.Transfer(m_BindPose, "m_BindPose");
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
    transfer.Transfer(m_MeshCompression, "m_MeshCompression");
    transfer.Transfer(m_StreamCompression, "m_StreamCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_KeepVertices, "m_KeepVertices");
    transfer.Transfer(m_KeepIndices, "m_KeepIndices");
    transfer.Align();

    const bool compressed = m_MeshCompression != 0 && (transfer.GetFlags() & kIsCloningObject) == 0;
    const bool ownData = transfer.IsReading() || transfer.IsWriting();
    // The compressed form (and the type tree) carries empty plain arrays.
    std::vector<uint8_t> emptyIndices;
    std::vector<BoneInfluence> emptySkin;
    VertexData emptyVertices;
    const bool raw = ownData && !compressed;
    if (transfer.IsWriting())
        WaitOnRenderThreadUse();
    transfer.Transfer(raw ? m_IndexBuffer : emptyIndices, "m_IndexBuffer", kAlignBytesFlag);
    transfer.Transfer(raw ? m_Skin : emptySkin, "m_Skin");
    StoredVertexData vertexData{raw ? m_VertexData : emptyVertices};
    if (transfer.IsReading() && raw)
        WaitOnRenderThreadUse();
    transfer.Transfer(vertexData, "m_VertexData");
    transfer.Align();

    CompressedMesh compressedMesh;
    if (transfer.IsWriting() && compressed)
        compressedMesh.Compress(*this, m_MeshCompression);
    transfer.Transfer(compressedMesh, "m_CompressedMesh");
    StoredAABB bounds{m_LocalAABB};
    transfer.Transfer(bounds, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");

    if (!transfer.IsReading())
        return;
    ClearDerivedSkinData();
    if (compressed)
    {
        // Decompress reports and empties a malformed compressed form itself.
        if (compressedMesh.Decompress(*this))
            RefuseInconsistentStoredData(nullptr);
    }
    else
        RefuseInconsistentStoredData(vertexData.refused);
    SetChannelsDirty(m_VertexData.m_CurrentChannels, true);
}

void Mesh::RefuseInconsistentStoredData(const char* refused)
{
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    if (refused == nullptr)
    {
        const uint16_t* indices = GetIndexBuffer16();
        const uint32_t indexCount = GetTotalndexCount();
        for (uint32_t i = 0; i < indexCount && refused == nullptr; ++i)
            if (indices[i] >= vertexCount)
                refused = "m_IndexBuffer";
    }
    for (size_t i = 0; i < m_SubMeshes.size() && refused == nullptr; ++i)
    {
        const SubMesh& subMesh = m_SubMeshes[i];
        if (subMesh.firstByte % 2 != 0 ||
            uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * 2 > m_IndexBuffer.size())
            refused = "m_SubMeshes";
    }
    if (refused == nullptr && !m_Skin.empty() && m_Skin.size() != vertexCount)
        refused = "m_Skin";
    if (refused == nullptr && !m_Shapes.IsConsistent(vertexCount))
        refused = "m_Shapes";
    if (refused == nullptr)
        return;
    DebugStringToFile("Mesh '" + std::string(GetName()) + "' has malformed stored data (" + refused +
                          "): the mesh is loaded empty.",
                      0, "", __LINE__, kError, GetInstanceID());
    Clear(false);
    m_BindPose.clear();
    m_BoneNameHashes.clear();
}

template void Mesh::Transfer(StreamedBinaryRead<false>&);
template void Mesh::Transfer(StreamedBinaryWrite<false>&);
template void Mesh::Transfer(ProxyTransfer&);
template void Mesh::Transfer(RemapPPtrTransfer&);
