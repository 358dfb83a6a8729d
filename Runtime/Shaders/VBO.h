#pragma once
// Vertex buffer objects, as far as they are shared by every graphics back end: the default layout
// of each vertex channel, the stream-mode query, BufferedVBO (a VBO that keeps a CPU copy of the
// vertex streams the back end may read back), the DynamicVBO base of the per-frame geometry
// buffers, and the expansion of quad indices into triangles. Drawing and uploading are the back
// ends'.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Filters/Mesh/VertexData.h"

class ChannelAssigns;

// The channels' names, in channel order: "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1",
// "TANGENT".
extern const char* const kShaderChannelName[kShaderChannelCount];
// Bytes per component of each channel format.
extern const int kVertexChannelFormatSizes[kChannelFormatCount];

// Who keeps a stream: 0 the device only; 1 and 2 streams that stay readable on the CPU.
enum StreamMode
{
    kStreamModeNoAccess = 0,
    kStreamModeWritePersist = 1,
    kStreamModeDynamic = 2,
    kStreamModeCount = 3,
};

// A mapped vertex stream.
struct VertexStreamData
{
    uint8_t* buffer = nullptr;
    uint32_t channelMask = 0;
    int stride = 0;
    int vertexCount = 0;
};

// The index data handed to a VBO.
struct IndexBufferData
{
    const void* indices = nullptr;
    int count = 0;
    uint32_t hasTopologies = 0;
};

enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStripDeprecated = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

class VBO
{
public:
    virtual ~VBO() = default;

    virtual void UpdateVertexData(const VertexDataInfo& buffer) = 0;
    virtual void UpdateIndexData(const IndexBufferData& buffer) = 0;
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndex, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}
    virtual bool MapVertexStream(VertexStreamData& outData, unsigned stream) = 0;
    virtual void UnmapVertexStream(unsigned stream) = 0;
    virtual bool IsVertexStreamMapped(unsigned stream) const { return m_IsStreamMapped[stream]; }
    virtual bool IsVertexBufferLost() const { return false; }
    virtual bool IsIndexBufferLost() const { return false; }
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetMappedFromRenderThread(bool) {}
    virtual void SetVertexStreamMode(unsigned stream, StreamMode mode) { m_StreamModes[stream] = mode; }
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    virtual void MarkBuffersLost() {}
    virtual void UseAsStreamOutput() {}
    virtual void Cleanup() {}

    static int GetDefaultChannelByteSize(int channel);
    static int GetDefaultChannelFormat(int channel);
    static int GetDefaultChannelDimension(int channel);

    // Some stream has this mode and holds channels.
    bool HasStreamWithMode(StreamMode mode) const;
    StreamMode GetVertexStreamMode(unsigned stream) const { return static_cast<StreamMode>(m_StreamModes[stream]); }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    const StreamInfo& GetStream(unsigned stream) const { return m_Streams[stream]; }

protected:
    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    bool m_IsStreamMapped[kMaxVertexStreams] = {};
    bool m_IndicesDynamic = false;
};

// A VBO that keeps a copy of the vertex streams in one 32-byte aligned block (vertex-data memory)
// with 16 spare bytes after the data; each stream starts at a multiple of 16.
class BufferedVBO : public VBO
{
public:
    ~BufferedVBO() override;

    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    void UnloadSourceVertices() override;
    int GetRuntimeMemorySize() const override { return static_cast<int>(m_AllocatedSize); }

    // Copies every stream of the source.
    void BufferAllVertexData(const VertexDataInfo& buffer);
    // Copies only the streams whose mode keeps them readable (1 and 2).
    void BufferAccessibleVertexData(const VertexDataInfo& buffer);
    // copyMode[m]: whether streams of mode m are copied.
    void BufferVertexData(const VertexDataInfo& buffer, const bool copyMode[kStreamModeCount]);
    void UnbufferVertexData();

    uint8_t* GetStreamBuffer(unsigned stream) const { return m_Buffer + m_Streams[stream].offset; }
    // Null and stride 0 for an absent channel.
    uint8_t* GetChannelDataAndStride(ShaderChannel channel, uint32_t& outStride) const;
    void GetChannelDataAndStrides(void* outData[kShaderChannelCount], uint32_t outStrides[kShaderChannelCount]) const;
    // Offsets from the start of the copy, whether the channel is present or not.
    void GetChannelOffsetsAndStrides(void* outOffsets[kShaderChannelCount],
                                     uint32_t outStrides[kShaderChannelCount]) const;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    uint8_t* GetBufferPtr() const { return m_Buffer; }
    size_t GetDataSize() const { return m_DataSize; }
    size_t GetAllocatedSize() const { return m_AllocatedSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

private:
    ChannelInfo m_Channels[kShaderChannelCount];
    uint8_t* m_Buffer = nullptr;
    size_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    size_t m_AllocatedSize = 0;
};

// Copies vertexCount x stride bytes of the stream from the source's buffer to dest; nothing
// when the source has no buffer.
void CopyVertexStream(const VertexDataInfo& source, void* dest, unsigned stream);

// Writes quads (four 16-bit indices each) as two triangles (a, b, c, a, c, d) each, as many as
// both the quad count and the destination (12 bytes a quad) allow.
void FillIndexBufferForQuads(uint16_t* dest, int destBytes, const uint16_t* quadIndices, int quadCount);

// The per-frame geometry buffer of a back end: a chunk is handed out, filled, released and drawn.
// Render modes: 0 indexed triangles, 1 triangle strip, 2 quads, 3 indexed triangle strip, 4 lines,
// 5 points.
class DynamicVBO
{
public:
    enum RenderMode
    {
        kDrawIndexedTriangles = 0,
        kDrawTriangleStrip = 1,
        kDrawQuads = 2,
        kDrawIndexedTriangleStrip = 3,
        kDrawLines = 4,
        kDrawPoints = 5,
    };

    virtual ~DynamicVBO() {}
    // False when refused.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    virtual void DrawChunk(const ChannelAssigns& channels) = 0;
    virtual void Recreate() {}

    // The chunk's stride: the default byte sizes of the channels in the mask.
    static uint32_t GetChannelStride(uint32_t channelMask);

protected:
    uint32_t m_LastChunkShaderChannelMask = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    RenderMode m_LastRenderMode = kDrawIndexedTriangles;
    bool m_LendedChunk = false;
};
