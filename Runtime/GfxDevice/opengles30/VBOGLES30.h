#pragma once
// Vertex buffers of the OpenGL ES 3.0 back end, on the pool of DataBufferGLES30.
//
// GLES3VBO keeps each vertex stream in up to three pooled buffers (a stream rewritten while the
// GPU may still read its buffer moves to the next slot) and a CPU copy of every stream and of the
// indices, so a lost context is recovered at once. DynamicGLES3VBO lends one chunk at a time;
// chunks under 1,024 bytes stay in CPU arrays and are drawn from client memory. The vertex input
// of a draw is described in a VertexArrayInfoGLES30. A GLES3VBO draws through a vertex array of
// its own, set up again only when its draw's input differs from the last one set in it, so an
// unchanged mesh's draw binds that array and its index buffer alone; the other draws apply their
// input to the default vertex array with SetupDefaultVertexArrayStateGLES30, which enables and
// disables only what changed.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/VBO.h"

class ChannelAssigns;
class DataBufferGLES30;

enum
{
    kVertexAttribCountGLES3 = 11
};

// The vertex input of one draw, for attribute locations 0 to 10.
struct VertexArrayInfoGLES30
{
    uint32_t enabledMask = 0;
    unsigned buffers[kVertexAttribCountGLES3] = {}; // 0: client memory
    const void* pointers[kVertexAttribCountGLES3] = {};
    uint8_t formats[kVertexAttribCountGLES3] = {};
    uint8_t componentCounts[kVertexAttribCountGLES3] = {};
    uint16_t strides[kVertexAttribCountGLES3] = {};
};

// The vertex component each attribute location takes.
extern const int kVertexCompTargetsGLES3[kVertexAttribCountGLES3];
// GL type by channel format (0 float, 1 half, 2 unsigned byte, 3 byte).
extern const unsigned kVertexTypeGLES3[4];
// GL mode by GfxPrimitiveType.
extern const unsigned kTopologyGLES3[kPrimitiveTypeCount];

void SetupDefaultVertexArrayStateGLES30(const VertexArrayInfoGLES30& info);
// Binds a vertex array (0: the default one) unless it is bound. Every bind of a vertex array goes
// through here, so the element buffer binding, which the array holds, is followed.
void BindVertexArrayGLES30(unsigned vertexArray);
// Forgets the enabled attributes and disables every location; forgets the bound buffers.
void InvalidateVertexInputCacheGLES30();

// The array and element buffer bindings of the default vertex array, as this back end's own binds
// left them: a bind of the buffer already bound makes no call. Every bind of those two targets
// goes through here; GL state set behind it (a raw call) is forgotten with the device's
// InvalidateState. Other targets are bound every time.
void BindBufferGLES30(unsigned target, unsigned buffer);
// After a bind made for an upload or a map: leaves a target the cache follows bound (the next
// user binds what it needs), unbinds any other.
void EndBufferUseGLES30(unsigned target);
// A buffer about to be deleted: GL returns a binding of it to 0.
void ForgetBufferGLES30(unsigned buffer);
// Forgets both bindings and the bound vertex array: the next bind of each makes its call, and
// every mesh's vertex array is set up again at its next draw.
void InvalidateBufferBindingsGLES30();

class GLES3VBO : public VBO
{
public:
    GLES3VBO() = default;
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    // Writes only the range into each stream's buffer (and its copy) when the buffer holds the
    // same layout and no draw of this frame or the one before may still read it; otherwise the
    // whole, as UpdateVertexData does.
    void UpdateVertexRange(const VertexBufferData& buffer, uint32_t first, uint32_t count) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsUsingSourceVertices() const override { return false; }
    bool IsUsingSourceIndices() const override { return true; }
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override {}

    virtual void Cleanup();
    void Draw(DataBufferGLES30* indices, const ChannelAssigns& channels, GfxPrimitiveType topology, unsigned indexCount,
              unsigned firstIndexByte, unsigned vertexCount);
    void ComputeVertexInputState(VertexArrayInfoGLES30& info, const ChannelAssigns& channels) const;
    // The vertex input of a draw with this channel assignment: the one computed for the draw before
    // when the assignment, the streams' layouts and buffers, and the channels are those it was
    // computed from (and no texture unit generates coordinates), else computed again.
    const VertexArrayInfoGLES30& VertexInputFor(const ChannelAssigns& channels, bool& unchanged);
    void MarkBuffersRendered(const ChannelAssigns& channels);
    // Binds this buffer's own vertex array with `info` and `elements` in it; false when the draw
    // needs the default one (no vertex arrays, or an attribute in client memory).
    // `inputUnchanged`: info is the kept vertex input, unchanged since the draw before.
    bool UseOwnVertexArray(const VertexArrayInfoGLES30& info, unsigned elements, bool inputUnchanged = false);
    void DeleteVertexArray();
    // The buffer transform feedback writes stream 0 into.
    unsigned GetSkinningTargetVBO();

    DataBufferGLES30* GetStreamBuffer(unsigned stream) const
    {
        return m_StreamData[stream].buffers[m_StreamData[stream].current];
    }
    int GetCurrentSlot(unsigned stream) const { return m_StreamData[stream].current; }
    DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    struct Stream
    {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {};
        // The buffer the stream drew from before its last whole update, kept while a draw may
        // still read it: the next whole update takes it again once it is free, so a mesh updated
        // while it is drawn alternates between two buffers instead of taking one from the pool
        // each time (and the pool making a new one when it has pruned its free buffers).
        DataBufferGLES30* previous = nullptr;
        std::vector<uint8_t> cpuData;
    };
    uint32_t StreamUsage(unsigned stream) const;

    Stream m_StreamData[kMaxVertexStreams];
    ChannelInfo m_Channels[kShaderChannelCount];
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_Indices;
    // Triangles made from quads, kept so drawing quads allocates only when it grows.
    std::vector<uint16_t> m_QuadScratch;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    // The index buffer before the last update, kept as a stream's previous buffer is.
    DataBufferGLES30* m_PreviousIndexBuffer = nullptr;
    // The vertex array this buffer draws through, the input and index buffer last set in it, and
    // the generation they were set under (see BindVertexArrayGLES30).
    unsigned m_VertexArray = 0;
    unsigned m_VertexArrayElements = 0;
    uint32_t m_VertexArrayGeneration = 0;
    VertexArrayInfoGLES30 m_VertexArrayInfo;
    // The kept vertex input (see VertexInputFor) and what it was computed from; whether the vertex
    // array was last set up with it (or found holding it).
    VertexArrayInfoGLES30 m_Input;
    bool m_InputKnown = false;
    bool m_VertexArrayHoldsInput = false;
    ChannelAssigns m_InputChannels;
    ChannelInfo m_InputChannelInfo[kShaderChannelCount];
    uint32_t m_InputStreamMasks[kMaxVertexStreams] = {};
    uint32_t m_InputStrides[kMaxVertexStreams] = {};
    unsigned m_InputBuffers[kMaxVertexStreams] = {};
};

class DynamicGLES3VBO : public DynamicVBO
{
public:
    DynamicGLES3VBO() = default;
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void Recreate() override;

    void Cleanup();
    void ComputeVertexInputState(VertexArrayInfoGLES30& info, const ChannelAssigns& channels) const;
    // The vertex input of a draw with this channel assignment: the one computed for the draw before
    // when the assignment, the streams' layouts and buffers, and the channels are those it was
    // computed from (and no texture unit generates coordinates), else computed again.
    const VertexArrayInfoGLES30& VertexInputFor(const ChannelAssigns& channels, bool& unchanged);
    DataBufferGLES30* GetQuadArrayIndexBuffer(int vertexCount);

    DataBufferGLES30* GetChunkVertexBuffer() const { return m_VertexBuffer; }
    DataBufferGLES30* GetChunkIndexBuffer() const { return m_IndexBuffer; }

private:
    std::vector<uint8_t> m_CPUVertices;
    std::vector<uint16_t> m_CPUIndices;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    bool m_VertexMapped = false;
    bool m_IndexMapped = false;
    uint32_t m_VertexBytes = 0;
    uint32_t m_IndexBytes = 0;
    DataBufferGLES30* m_QuadBuffer = nullptr;
};

// Tells the device's state whether the bound vertex data carries a colour (the fixed-function
// programs read it); called by the buffers before each draw.
void VBOContainsColorGLES30(bool hasColor);
