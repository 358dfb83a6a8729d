#pragma once
// Vertex buffers of the OpenGL ES 2.0 back end.
//
// GLES2VBO keeps a mesh in one vertex buffer object (three, rotated on each write, while a stream
// is rewritten every frame) and an index buffer object; small streamed vertex data and small
// dynamic indices stay in client memory where the GPU draws from it directly. SharedBuffer is a
// ring of buffer objects filled from one staging copy, for geometry that lives for one draw.
// SetupVertexInput points the fixed attribute locations at a draw's channels, enabling and
// disabling only what changed since the last draw.
#include <cstddef> // size_t
#include <cstdint>
#include <vector>

#include "Runtime/Shaders/VBO.h"

class ChannelAssigns;

// GL type by channel format (0 float, 1 half, 2 unsigned byte, 3 byte); the half-float type is
// the capabilities'.
unsigned GetVertexTypeGLES20(int format);

// Binds the attributes of one draw. The arrays are indexed by shader channel; missingChannels
// are channels the program reads that the data lacks (their attributes stay off).
void SetupVertexInput(const ChannelAssigns& channels, void** channelData, const unsigned* strides,
                      const int* componentCounts, const unsigned* glTypes, unsigned missingChannels);
// Disables every attribute location and forgets the enabled set.
void InvalidateVertexInputCacheGLES20();

class GLES2VBO : public BufferedVBO
{
public:
    GLES2VBO();
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override { return m_VertexBuffers[m_CurrentBuffer] == 0 && m_UsesVBO; }
    bool IsIndexBufferLost() const override { return m_IndexBuffer == 0 && m_UsesIBO; }
    bool IsUsingSourceVertices() const override { return m_VertexBuffers[0] == 0; }
    bool IsUsingSourceIndices() const override { return m_IndexBuffer == 0; }
    // GPU memory goes to the memory profiler instead.
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;

    virtual void Cleanup();

    unsigned GetVertexBufferName(int index) const { return m_VertexBuffers[index]; }
    int GetCurrentVertexBuffer() const { return m_CurrentBuffer; }
    unsigned GetIndexBufferName() const { return m_IndexBuffer; }

private:
    void DrawInternal(unsigned vertexBuffer, unsigned indexBuffer, const ChannelAssigns& channels, const void* indices,
                      unsigned indexCount, GfxPrimitiveType topology, unsigned vertexCount);
    void EnsureVerticesInited(bool newBuffers);
    void EnsureIndicesInited();
    bool ShouldUseVBO() const;
    bool ShouldUseIBO() const;
    int VertexBufferCount() const { return HasStreamWithMode(kStreamModeStreamed) ? 3 : 1; }

    ChannelInfo m_Channels[kShaderChannelCount];
    const uint16_t* m_SourceIndices = nullptr;
    int m_SourceIndexCount = 0;
    unsigned m_VertexBuffers[3] = {};
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    int m_IndexBufferSize = 0;
    unsigned m_VertexUsage;
    unsigned m_IndexUsage;
    // Triangles made from quads, kept so drawing quads allocates only when it grows.
    std::vector<uint16_t> m_QuadScratch;
    bool m_UsesVBO = false;
    bool m_UsesIBO = false;
    bool m_MappedWholeBuffer = false;
};

class SharedBuffer;

// Geometry that lives for one draw. On GPUs that draw from client memory the chunks are written to
// two growing blocks; otherwise to rings of buffer objects, small and large.
class DynamicGLES2VBO : public DynamicVBO
{
public:
    DynamicGLES2VBO();
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    // New buffer objects for a new context; the quad indices are uploaded again on next use.
    void Recreate() override;

    // Client memory of at least size bytes (contents are not kept when it grows).
    void* GetVertexMemory(size_t size);
    void* GetIndexMemory(size_t size);
    // The ring for a request of size bytes; null without rings.
    SharedBuffer* GetSharedVB(size_t size) const;
    SharedBuffer* GetSharedIB(size_t size) const;
    bool UsesClientMemory() const { return m_ClientMemory; }

private:
    unsigned QuadIndexBuffer();

    bool m_ClientMemory;
    void* m_ChannelPointers[kShaderChannelCount] = {};
    SharedBuffer* m_SmallVB = nullptr;
    SharedBuffer* m_LargeVB = nullptr;
    SharedBuffer* m_ChunkVB = nullptr;
    SharedBuffer* m_SmallIB = nullptr;
    SharedBuffer* m_LargeIB = nullptr;
    SharedBuffer* m_ChunkIB = nullptr;
    std::vector<uint16_t> m_QuadIndices;
    unsigned m_QuadBuffer = 0;
    std::vector<uint8_t> m_VertexMemory;
    std::vector<uint16_t> m_IndexMemory;
};

// Scratch memory for size bytes of vertices (GL_ARRAY_BUFFER) or indices (GL_ELEMENT_ARRAY_BUFFER)
// from the device's dynamic buffer; null when there is none to lend. Unlock returns the buffer
// object to draw from at offset 0, or 0 when the caller draws from the memory it was lent.
void* LockSharedBufferGLES20(int target, size_t size, bool forceBuffer);
unsigned UnlockSharedBufferGLES20(size_t size, bool forceBuffer);

// A ring of GL buffers written in turn from one staging copy, so a buffer is not rewritten while
// the GPU may still read it.
class SharedBuffer
{
public:
    SharedBuffer(int target, size_t size, size_t bufferCount, bool orphan);
    ~SharedBuffer();
    SharedBuffer(const SharedBuffer&) = delete;
    SharedBuffer& operator=(const SharedBuffer&) = delete;

    // The staging copy, at least size bytes.
    void* Lock(size_t size);
    // Uploads size bytes (0: the locked size) into the next buffer of the ring.
    void Unlock(size_t size = 0);
    // New names for a new context; the old ones died with the old one.
    void Recreate();

    // The buffer the last Unlock wrote (0 if none yet).
    unsigned GetLastBuffer() const { return m_Last < 0 ? 0 : m_Buffers[static_cast<size_t>(m_Last)]; }
    size_t GetNextBufferSize() const { return m_Sizes[m_Next]; }
    size_t GetBufferCount() const { return m_Buffers.size(); }

private:
    int m_Target;
    std::vector<unsigned> m_Buffers;
    std::vector<size_t> m_Sizes;
    size_t m_Next = 0;
    int m_Last = -1;
    std::vector<uint8_t> m_Staging;
    size_t m_LockedSize = 0;
};
