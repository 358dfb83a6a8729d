#pragma once
// Vertex buffer objects, as far as they are shared by every graphics back end: the default layout
// of each vertex channel, the stream-mode query, BufferedVBO (a VBO that keeps a CPU copy of the
// vertex streams the back end may read back), the DynamicVBO base of the per-frame geometry
// buffers, and the expansion of quad indices into triangles. Drawing and uploading are the back
// ends'.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // GfxPrimitiveType

class ChannelAssigns;

// The channels' names, in channel order: "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1",
// "TANGENT".
extern const char* const kShaderChannelName[kShaderChannelCount];
// Bytes per component of each channel format.
extern const int kVertexChannelFormatSizes[kChannelFormatCount];

// Whether a stream stays readable on the CPU: static streams need not after upload; accessible
// ones keep a CPU copy so they can be mapped and rewritten; streamed ones are rewritten often.
enum StreamMode
{
    kStreamModeStatic = 0,
    kStreamModeAccessible = 1,
    kStreamModeStreamed = 2,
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

// The 16-bit indices handed to a VBO.
struct IndexBufferData
{
    const void* indices = nullptr;
    int count = 0;
    uint32_t hasTopologies = 0;
};

class VBO;

// The device's intrusive list of live buffers: a buffer links itself in when the device makes it
// and unlinks itself when it is destroyed, so walking the list never meets a deleted buffer.
struct VBOListNode
{
    VBOListNode* prev = nullptr;
    VBOListNode* next = nullptr;
    VBO* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};

class VBOList
{
public:
    VBOList();
    ~VBOList();
    VBOList(const VBOList&) = delete;
    VBOList& operator=(const VBOList&) = delete;

    void PushBack(VBO& vbo);
    bool IsEmpty() const { return m_Root.next == &m_Root; }
    // Calls fn(VBO&) for every buffer, oldest first; fn may unlink the buffer it is given.
    template <typename Fn> void ForEach(Fn fn)
    {
        for (VBOListNode* node = m_Root.next; node != &m_Root;)
        {
            VBOListNode* next = node->next;
            fn(*node->owner);
            node = next;
        }
    }

private:
    VBOListNode m_Root;
};

// One mesh's vertex and index data on the device. Callers: UpdateVertexData, UpdateIndexData, then
// any number of draws, with MapVertexStream/UnmapVertexStream pairs between draws.
class VBO
{
public:
    VBO() { m_LiveLink.owner = this; }
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;
    // Unlinks the buffer from the device's live list.
    virtual ~VBO() { m_LiveLink.Unlink(); }

    virtual void UpdateVertexData(const VertexBufferData& buffer) = 0;
    // Only vertices [first, first + count) of `buffer` changed since the last UpdateVertexData or
    // UpdateVertexRange, whose buffer had the same vertex count and layout. A device that cannot
    // upload a part takes the whole.
    virtual void UpdateVertexRange(const VertexBufferData& buffer, uint32_t first, uint32_t count)
    {
        (void)first;
        (void)count;
        UpdateVertexData(buffer);
    }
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

    static int GetDefaultChannelByteSize(int channel);
    static int GetDefaultChannelFormat(int channel);
    static int GetDefaultChannelDimension(int channel);

    // Some stream has this mode and holds channels.
    bool HasStreamWithMode(StreamMode mode) const;
    StreamMode GetVertexStreamMode(unsigned stream) const { return static_cast<StreamMode>(m_StreamModes[stream]); }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    const StreamInfo& GetStream(unsigned stream) const { return m_Streams[stream]; }
    VBOListNode& GetLiveLink() { return m_LiveLink; }

protected:
    VBOListNode m_LiveLink;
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
    void BufferAllVertexData(const VertexBufferData& buffer);
    // Copies only the streams that are not static.
    void BufferAccessibleVertexData(const VertexBufferData& buffer);
    // copyMode[m]: whether streams of mode m are copied.
    void BufferVertexData(const VertexBufferData& buffer, const bool copyMode[kStreamModeCount]);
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
void CopyVertexStream(const VertexBufferData& source, void* dest, unsigned stream);

// Writes quads (four 16-bit indices each) as two triangles (a, b, c, a, c, d) each, as many as
// both the quad count and the destination (12 bytes a quad) allow.
void FillIndexBufferForQuads(uint16_t* dest, int destBytes, const uint16_t* quadIndices, int quadCount);

// The per-frame geometry buffer of a back end, for geometry that lives for one draw: GetChunk,
// write the vertices (the default channel layout, packed) and indices, ReleaseChunk with the
// counts really written, DrawChunk. One chunk at a time; a released chunk stays drawable until the
// next GetChunk. A chunk released with 0 vertices, or 0 indices in an indexed mode, draws nothing.
class DynamicVBO
{
public:
    enum RenderMode
    {
        kChunkTriangles = 0,        // indexed triangle list
        kChunkStripNoIndices = 1,   // triangle strip over the vertices in order
        kChunkQuadsNoIndices = 2,   // four vertices a quad, drawn as two triangles
        kChunkStrip = 3,            // indexed triangle strip
        kChunkLines = 4,            // indexed line list
        kChunkPoints = 5,           // indexed points
        kChunkQuadsAsTriangles = 6, // indexed triangle list the caller made from quads
    };

    // A chunk mode uses indices (all but the two unindexed modes).
    static bool IsIndexedMode(RenderMode mode) { return mode != kChunkStripNoIndices && mode != kChunkQuadsNoIndices; }

    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() {}
    // False when the back end cannot give the memory: then neither write nor release the chunk.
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
    RenderMode m_LastRenderMode = kChunkTriangles;
    bool m_LendedChunk = false;
};
