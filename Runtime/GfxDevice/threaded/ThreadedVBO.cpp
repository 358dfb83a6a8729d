/*
 * Client-side vertex buffers that write commands into the stream while the client is serializing
 * and otherwise call the real buffer directly. Both sides share a ClientDeviceVBO cell: its
 * address names the buffer in each command, so the client can go on using a buffer that the worker
 * has yet to create. The dynamic buffer works in a fixed order: GetChunk lends memory,
 * ReleaseChunk sends the used part, and DrawChunk draws what was sent last.
 */
#include "Runtime/GfxDevice/threaded/ThreadedVBO.h"

#include <algorithm>
#include <atomic>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceObjects.h"
#include "Runtime/GfxDevice/threaded/GfxCommandRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/Threads/ThreadedStreamBuffer.h"

ThreadedVBO::ThreadedVBO(GfxDeviceClient& client) : m_Client(client), m_ClientVBO(new ClientDeviceVBO())
{
    // Creation and deletion depend on whether there is a worker thread, not on IsSerializing,
    // which the updates and draws test.
    if (client.IsThreaded())
    {
        ThreadedStreamBuffer& stream = *client.GetCurrentStream();
        stream.WriteValueType<uint32_t>(kGfxCmd_CreateVBO);
        stream.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
        stream.WriteSubmitData();
        return;
    }
    m_NonThreadedVBO = client.GetRealDevice()->CreateVBO();
    // Relaxed order is enough, because without a worker thread no other thread waits for this
    // pointer.
    m_ClientVBO->internalVBO.store(m_NonThreadedVBO, std::memory_order_relaxed);
}

ThreadedVBO::~ThreadedVBO()
{
    if (m_Client.IsThreaded())
    {
        // The worker deletes its buffer and the cell.
        ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
        // The cell must outlive this call: earlier commands in the stream still carry its address,
        // and the worker gets to them before it reaches the delete.
        stream.WriteValueType<uint32_t>(kGfxCmd_DeleteVBO);
        stream.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
    }
    else
    {
        m_Client.GetRealDevice()->DeleteVBO(m_NonThreadedVBO);
        delete m_ClientVBO;
    }
    m_ClientVBO = nullptr;
    m_NonThreadedVBO = nullptr;
}

void ThreadedVBO::UpdateVertexData(const VertexBufferData& buffer)
{
    if (m_Client.IsSerializing())
    {
        ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
        stream.WriteValueType<uint32_t>(kGfxCmd_VBO_UpdateVertexData);
        stream.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
        stream.WriteValueType<VertexBufferData>(buffer);
        // The record just written holds the pointer, so a null there tells the reader that no
        // bytes follow.
        if (buffer.buffer != nullptr)
            m_Client.WriteBufferData(buffer.buffer, static_cast<int>(buffer.bufferSize));
        if (m_MappedFromRenderThread)
            UnbufferVertexData();
        else
            BufferAccessibleVertexData(buffer);
        // The modes are the proxy's; the copy keeps the stream layout.
        for (int s = 0; s < kMaxVertexStreams; ++s)
            m_Streams[s] = buffer.streams[s];
    }
    else
        m_NonThreadedVBO->UpdateVertexData(buffer);
    // Size and lost flag are kept here in both modes. Fresh data is what ends the lost state.
    m_VertexBufferSize = static_cast<int>(buffer.bufferSize);
    m_VertexBufferLost = false;
}

// Indices are 16 bits wide, so 36 of them travel as 72 bytes. With a null pointer the command says
// 36 indices and 0 bytes, no data follows, and the size kept here is still 72. A negative count is
// taken as 0 for the command and the size.
void ThreadedVBO::UpdateIndexData(const IndexBufferData& buffer)
{
    const int count = std::max(buffer.count, 0);
    if (m_Client.IsSerializing())
    {
        // The bytes actually sent travel with the command, so a null index pointer with a count
        // keeps both sides in step.
        const uint32_t bytes = buffer.indices != nullptr ? static_cast<uint32_t>(count) * 2u : 0u;
        ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
        stream.WriteValueType<uint32_t>(kGfxCmd_VBO_UpdateIndexData);
        stream.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
        stream.WriteValueType<int32_t>(count);
        stream.WriteValueType<uint32_t>(buffer.hasTopologies);
        stream.WriteValueType<uint32_t>(bytes);
        if (bytes != 0)
            m_Client.WriteBufferData(buffer.indices, static_cast<int>(bytes));
    }
    else
        m_NonThreadedVBO->UpdateIndexData(buffer);
    m_IndexBufferSize = count * 2;
    m_IndexBufferLost = false;
}

void ThreadedVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndex, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    // Has to run before the draw's first word is written, so that anything it puts into the stream
    // lands ahead of the command and not in the middle of it.
    m_Client.BeforeDrawCall(false);
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->DrawVBO(channels, firstIndex, indexCount, topology, firstVertex, vertexCount);
        return;
    }
    ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
    stream.WriteValueType<uint32_t>(kGfxCmd_VBO_Draw);
    stream.WriteValueType(DrawVBORecord{m_ClientVBO, channels, firstIndex, indexCount, static_cast<uint32_t>(topology),
                                        firstVertex, vertexCount});
    // Submitted at once, so the worker can begin the draw while the client carries on.
    stream.WriteSubmitData();
}

void ThreadedVBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                    GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                    uint32_t drawVertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->DrawCustomIndexed(channels, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                            drawVertexCount);
        return;
    }
    ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
    stream.WriteValueType<uint32_t>(kGfxCmd_VBO_DrawCustomIndexed);
    stream.WriteValueType(DrawCustomIndexedRecord{m_ClientVBO, channels, indexCount, topology, vertexRangeBegin,
                                                  vertexRangeEnd, drawVertexCount});
    // The indices are copied into the stream, so the caller's array need not outlive the call. 300
    // indices make 600 bytes, sent in pieces bounded by kGfxStreamChunkSize.
    stream.WriteStreamingData(indices, indexCount * 2u, 4, kGfxStreamChunkSize);
}

void ThreadedVBO::Recreate()
{
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->Recreate();
        return;
    }
    ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
    stream.WriteValueType<uint32_t>(kGfxCmd_VBO_Recreate);
    stream.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
}

// While serializing, the caller gets the client's own copy and nothing is sent until
// UnmapVertexStream. The range test comes first because the stream number indexes the mapped
// flags.
bool ThreadedVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    if (stream >= kMaxVertexStreams)
        return false;
    if (m_Client.IsSerializing())
    {
        BufferedVBO::MapVertexStream(outData, stream);
        return m_IsStreamMapped[stream];
    }
    m_IsStreamMapped[stream] = m_NonThreadedVBO->MapVertexStream(outData, stream);
    return m_IsStreamMapped[stream];
}

void ThreadedVBO::UnmapVertexStream(unsigned stream)
{
    if (stream >= kMaxVertexStreams)
        return;
    if (m_Client.IsSerializing())
    {
        BufferedVBO::UnmapVertexStream(stream);
        // The whole stream is sent, however little the caller changed: 100 vertices with a stride
        // of 32 make 3200 bytes.
        const uint32_t size = GetVertexCount() * m_Streams[stream].stride;
        ThreadedStreamBuffer& out = *m_Client.GetCurrentStream();
        // Mapping wrote no command, so this single one stands for the map, the copy and the unmap
        // together.
        out.WriteValueType<uint32_t>(kGfxCmd_VBO_MapVertexStream);
        out.WriteValueType(GfxCmdVBOStream{m_ClientVBO, stream, size});
        out.WriteStreamingData(GetBufferPtr() != nullptr ? GetStreamBuffer(stream) : nullptr, size, 4,
                               kGfxStreamChunkSize);
    }
    else
        m_NonThreadedVBO->UnmapVertexStream(stream);
    m_IsStreamMapped[stream] = false;
}

// The real buffer answers when this object holds one. Otherwise the answer is the client's flag,
// set by ResetDynamicVB and cleared by UpdateVertexData, which saves a wait for the render thread.
bool ThreadedVBO::IsVertexBufferLost() const
{
    return m_NonThreadedVBO != nullptr ? m_NonThreadedVBO->IsVertexBufferLost() : m_VertexBufferLost;
}

bool ThreadedVBO::IsIndexBufferLost() const
{
    return m_NonThreadedVBO != nullptr ? m_NonThreadedVBO->IsIndexBufferLost() : m_IndexBufferLost;
}

void ThreadedVBO::SetVertexStreamMode(unsigned stream, StreamMode mode)
{
    // Setting the mode a stream already has costs no command.
    if (stream >= kMaxVertexStreams || GetVertexStreamMode(stream) == mode)
        return;
    m_StreamModes[stream] = static_cast<uint8_t>(mode);
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->SetVertexStreamMode(stream, mode);
        return;
    }
    ThreadedStreamBuffer& out = *m_Client.GetCurrentStream();
    out.WriteValueType<uint32_t>(kGfxCmd_VBO_SetVertexStreamMode);
    // The record's last field carries the mode here, whereas in UnmapVertexStream it carries a
    // byte size.
    out.WriteValueType(GfxCmdVBOStream{m_ClientVBO, stream, static_cast<uint32_t>(mode)});
}

void ThreadedVBO::SetIndicesDynamic(bool dynamic)
{
    if (m_IndicesDynamic == dynamic)
        return;
    m_IndicesDynamic = dynamic;
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->SetIndicesDynamic(dynamic);
        return;
    }
    ThreadedStreamBuffer& out = *m_Client.GetCurrentStream();
    out.WriteValueType<uint32_t>(kGfxCmd_VBO_SetIndicesDynamic);
    out.WriteValueType(IndicesDynamicRecord{m_ClientVBO, dynamic ? 1 : 0, 0});
}

int ThreadedVBO::GetRuntimeMemorySize() const
{
    if (!m_Client.IsSerializing())
        return m_NonThreadedVBO->GetRuntimeMemorySize();
    // The cell stays null until the worker has created the buffer, and the size is reported as 0
    // until then.
    const VBO* vbo = m_ClientVBO->internalVBO.load(std::memory_order_acquire);
    return vbo != nullptr ? vbo->GetRuntimeMemorySize() : 0;
}

void ThreadedVBO::UseAsStreamOutput()
{
    if (!m_Client.IsSerializing())
    {
        m_NonThreadedVBO->UseAsStreamOutput();
        return;
    }
    ThreadedStreamBuffer& out = *m_Client.GetCurrentStream();
    out.WriteValueType<uint32_t>(kGfxCmd_VBO_UseAsStreamOutput);
    out.WriteValueType<ClientDeviceVBO*>(m_ClientVBO);
}

// One streamed stream is enough to mark the whole vertex buffer lost; buffers without one keep
// their contents. The flag stays set until the next UpdateVertexData.
void ThreadedVBO::ResetDynamicVB()
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (GetVertexStreamMode(static_cast<unsigned>(s)) == kStreamModeStreamed)
            m_VertexBufferLost = true;
}

// Lends memory owned by this object, sized for the maxima. The pointers hold only until the next
// GetChunk, whose resize may move the storage. The mask, stride and mode are remembered because
// ReleaseChunk is given nothing but the counts.
bool ThreadedDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                  RenderMode renderMode, void** outVertices, void** outIndices)
{
    m_LendedChunk = true;
    m_LastChunkShaderChannelMask = channelMask;
    m_LastRenderMode = renderMode;
    m_LastChunkStride = GetChannelStride(channelMask);
    m_LastChunkVertices = maxVertices;
    m_LastChunkIndices = maxIndices;
    // Multiplied as size_t, so a large request does not wrap at 32 bits on a 64-bit platform.
    m_ChunkVertices.resize(static_cast<size_t>(maxVertices) * m_LastChunkStride);
    m_ChunkIndices.resize(maxIndices);
    *outVertices = m_ChunkVertices.data();
    if (outIndices != nullptr)
        *outIndices = m_ChunkIndices.data();
    return true;
}

// The actual counts must not exceed the maxima given to GetChunk, since they decide how far the
// lent memory is read.
void ThreadedDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendedChunk = false;
    if (actualVertices == 0)
    {
        m_ValidChunk = false;
        return;
    }
    // A chunk requested with indices must come back with some: a maximum of 600 and an actual
    // count of 0 makes it invalid, while a maximum of 0 needs none. An invalid chunk sends
    // nothing, and DrawChunk then skips it.
    m_ValidChunk = m_LastChunkIndices == 0 || actualIndices != 0;
    if (!m_ValidChunk)
        return;
    ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
    stream.WriteValueType<uint32_t>(kGfxCmd_DynVBO_Chunk);
    stream.WriteValueType(GfxCmdDynamicChunk{m_LastChunkShaderChannelMask, m_LastChunkStride, actualVertices,
                                             actualIndices, m_LastRenderMode});
    // Only the used part travels: 4 vertices of 24 bytes send 96 bytes, even if room for 1000 was
    // lent. The index block follows only for a nonzero count, which the reader finds in the
    // record.
    stream.WriteStreamingData(m_ChunkVertices.data(), actualVertices * m_LastChunkStride, 4, kGfxStreamChunkSize);
    if (actualIndices != 0)
        stream.WriteStreamingData(m_ChunkIndices.data(), actualIndices * 2u, 4, kGfxStreamChunkSize);
    stream.WriteSubmitData();
}

// The command names no chunk, so it refers to the one sent last. The valid flag is not cleared
// here, which lets the same chunk be drawn again with other channels until the next ReleaseChunk.
void ThreadedDynamicVBO::DrawChunk(const ChannelAssigns& channels)
{
    if (!m_ValidChunk)
        return;
    m_Client.BeforeDrawCall(false);
    ThreadedStreamBuffer& stream = *m_Client.GetCurrentStream();
    stream.WriteValueType<uint32_t>(kGfxCmd_DynVBO_DrawChunk);
    stream.WriteValueType<ChannelAssigns>(channels);
    stream.WriteSubmitData();
}
