#pragma once
// The client-side vertex buffers of the threaded device. ThreadedVBO answers at once what the main
// thread asks (sizes, lost flags, stream modes, a client copy of the mappable streams) and sends
// every operation that touches GPU buffers to the worker as a command, or calls the real device's
// buffer directly when the client is not threaded. ThreadedDynamicVBO builds each one-draw chunk
// in client memory and sends it whole.
#include <cstdint>
#include <vector>

#include "Runtime/Shaders/VBO.h"

class GfxDeviceClient;
struct ClientDeviceVBO;

class ThreadedVBO : public BufferedVBO
{
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndex, uint32_t indexCount, GfxPrimitiveType topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& outData, unsigned stream) override;
    void UnmapVertexStream(unsigned stream) override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    void SetMappedFromRenderThread(bool renderThread) override { m_MappedFromRenderThread = renderThread; }
    void SetVertexStreamMode(unsigned stream, StreamMode mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override { m_VertexBufferLost = m_IndexBufferLost = true; }
    void UseAsStreamOutput() override;
    // A streamed stream loses its contents with the dynamic resources.
    void ResetDynamicVB();

    ClientDeviceVBO* GetWorkerCell() const { return m_ClientVBO; }
    VBO* GetDirectVBO() const { return m_NonThreadedVBO; }

private:
    GfxDeviceClient& m_Client;
    ClientDeviceVBO* m_ClientVBO;
    VBO* m_NonThreadedVBO = nullptr;
    int m_VertexBufferSize = 0;
    int m_IndexBufferSize = 0;
    bool m_MappedFromRenderThread = false;
    bool m_VertexBufferLost = false;
    bool m_IndexBufferLost = false;
};

class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_ChunkVertices;
    std::vector<uint16_t> m_ChunkIndices;
    bool m_ValidChunk = false;
};
