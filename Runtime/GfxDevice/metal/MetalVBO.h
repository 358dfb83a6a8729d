#pragma once
// The Metal vertex buffers: a mesh's streams and indices in shared-storage Metal buffers written
// through their contents, and the per-frame scratch geometry buffer. Scratch memory (the dynamic
// buffer's chunks, the converted quad and custom indices) rotates over three frame slots; a slot
// whose frame is not yet known finished at the start of its next turn gets a new buffer instead
// of being waited for.
#include <cstdint>
#include <memory>

#include "Runtime/Shaders/VBO.h"
#include "stand-ins/metal/Metal.h"

class GfxDeviceMetal;

namespace metal
{
// One scratch slot.
struct DynamicBuffer
{
    std::shared_ptr<MTLBuffer> buffer;
    uint32_t capacity = 0;
    uint32_t offset = 0;
    int frame = 0;
};

// A new buffer with the bytes (zero-filled without them), default options.
std::shared_ptr<MTLBuffer> CreateBuffer(const void* data, size_t length);
uint8_t* BeginWriteBuffer(MTLBuffer& buffer, size_t offset);
// The same buffer refilled when it has that length and no new one is forced; else a new one.
std::shared_ptr<MTLBuffer> UpdateBuffer(std::shared_ptr<MTLBuffer> buffer, bool forceNew, const void* data,
                                        size_t length, size_t* outLength);
// Room for length more bytes after the slot's offset (64-byte steps): a new, larger buffer from
// offset 0 when the slot is too small.
void EnsureDynamicBufferLength(DynamicBuffer& slot, size_t length);
// Turns the slot for a new frame: a slot still in use by the GPU forgets its buffer.
void NewFrameSlot(DynamicBuffer& slot, int frame);
} // namespace metal

class MetalVBO : public VBO
{
public:
    explicit MetalVBO(GfxDeviceMetal& device) : m_Device(device) {}
    ~MetalVBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override {}
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override;

    static void NewFrame(int frame);
    static void CleanupSharedBuffers();
    // Room for indexCount converted or copied indices in the current frame's custom slot (at most
    // 64,000); null when no buffer can be made.
    static uint8_t* MapDynamicIndexBuffer(int indexCount, unsigned& outBytes);
    static metal::DynamicBuffer& CurrentCustomIB() { return *ms_CurFrameCustomIB; }

    bool BindVertexStreams(const ChannelAssigns& channels);
    const std::shared_ptr<MTLBuffer>& GetStreamBuffer(int stream) const { return m_StreamBuffers[stream]; }
    const std::shared_ptr<MTLBuffer>& GetIndexBuffer() const { return m_IndexBuffer; }
    uint32_t GetPackedStrides() const { return m_PackedStrides; }

private:
    static metal::DynamicBuffer ms_CustomIB[3];
    static metal::DynamicBuffer* ms_CurFrameCustomIB;

    GfxDeviceMetal& m_Device;
    std::shared_ptr<MTLBuffer> m_StreamBuffers[kMaxVertexStreams];
    ChannelInfo m_Channels[kShaderChannelCount];
    std::shared_ptr<MTLBuffer> m_IndexBuffer;
    size_t m_IndexLength = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_PackedStrides = 0;
};

class DynamicMetalVBO : public DynamicVBO
{
public:
    DynamicMetalVBO(GfxDeviceMetal& device, unsigned vertexBytes, unsigned indexBytes);

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;

    void NewFrame(int frame);
    void InitializeQuadsIB();
    // Immediate-mode vertices (76 bytes each) drawn as the topology.
    void DrawImmediateChunk(GfxPrimitiveType topology, int texCoordSets, const ChannelAssigns& channels,
                            unsigned vertexCount, const void* vertices);

    const metal::DynamicBuffer& CurrentVertexSlot() const { return *m_VertexSlot; }
    const metal::DynamicBuffer& CurrentIndexSlot() const { return *m_IndexSlot; }

private:
    GfxDeviceMetal& m_Device;
    metal::DynamicBuffer m_VertexSlots[3];
    metal::DynamicBuffer m_IndexSlots[3];
    metal::DynamicBuffer* m_VertexSlot = &m_VertexSlots[0];
    metal::DynamicBuffer* m_IndexSlot = &m_IndexSlots[0];
    uint32_t m_ChunkVertexStart = 0;
    uint32_t m_ChunkIndexStart = 0;
    RenderMode m_RenderMode = kChunkTriangles;
    std::shared_ptr<MTLBuffer> m_QuadsIB;
};
