/*
 * Stores vertices and indices in Metal buffers and issues the draw calls, both for lasting meshes
 * and for geometry written anew each frame. Per-frame data goes into rings of three slots picked
 * by frame number modulo 3, and writes within a slot are appended at an offset. NewFrame must
 * select the slot before anything is written for that frame. A chunk passes through GetChunk,
 * ReleaseChunk and DrawChunk in that order, while MetalVBO's temporary indices share one ring
 * across all instances. Draws go through the device's PrepareDraw and are skipped when it gives no
 * encoder.
 */
#include "Runtime/GfxDevice/metal/MetalVBO.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationsMetal.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Indexed by GfxPrimitiveType, so the order has to match that enum. Metal has no quad primitive;
// quads are drawn as triangles through rewritten indices.
const MTLPrimitiveType kTopologyMetal[] = {MTLPrimitiveTypeTriangle,  MTLPrimitiveTypeTriangleStrip,
                                           MTLPrimitiveTypeTriangle,  MTLPrimitiveTypeLine,
                                           MTLPrimitiveTypeLineStrip, MTLPrimitiveTypePoint};
const uint32_t kMaxCustomIndexBytes = 128000;
const uint32_t kMinCustomIndexBuffer = 131072;
// Four vertices per quad put the highest index at 16380 * 4 - 1 = 65519, which still fits in 16
// bits.
const int kQuadCount = 16380;
const unsigned kImmediateStride = 76;

// Rounds up to a multiple of 64: 0 stays 0, 1 gives 64, 64 stays 64 and 65 gives 128.
uint32_t Align64(size_t bytes)
{
    return static_cast<uint32_t>((bytes + 63) / 64 * 64);
}

MTLPrimitiveType TopologyMetal(GfxPrimitiveType topology)
{
    return topology >= 0 && topology < kPrimitiveTypeCount ? kTopologyMetal[topology] : MTLPrimitiveTypeTriangle;
}
} // namespace

namespace metal
{
std::shared_ptr<MTLBuffer> CreateBuffer(const void* data, size_t length)
{
    if (!g_Device)
        return nullptr;
    return data != nullptr ? g_Device->newBufferWithBytes(data, length, 0) : g_Device->newBufferWithLength(length, 0);
}

uint8_t* BeginWriteBuffer(MTLBuffer& buffer, size_t offset)
{
    return static_cast<uint8_t*>(buffer.contents()) + offset;
}

// Rewrites the buffer in place only if its length is exactly the requested one; a larger buffer is
// replaced too. The caller must store the returned pointer, as the buffer is passed by value.
// outLength receives 0 when creation failed.
std::shared_ptr<MTLBuffer> UpdateBuffer(std::shared_ptr<MTLBuffer> buffer, bool forceNew, const void* data,
                                        size_t length, size_t* outLength)
{
    if (buffer && buffer->length() == length && !forceNew)
    {
        if (data != nullptr && length != 0)
            memcpy(buffer->contents(), data, length);
    }
    else
        buffer = CreateBuffer(data, length);
    if (outLength != nullptr)
        *outLength = buffer ? buffer->length() : 0;
    return buffer;
}

// Provides room for length bytes after the current offset. When the slot is too small its buffer
// is replaced without copying and the offset returns to 0, so callers read slot.offset only after
// this call. With offset 256, capacity 512 and length 300, needed is Align64(556) = 576, and a new
// 576-byte buffer is made.
void EnsureDynamicBufferLength(DynamicBuffer& slot, size_t length)
{
    const uint32_t needed = Align64(slot.offset + length);
    if (slot.capacity >= needed && slot.buffer)
        return;
    slot.buffer = CreateBuffer(nullptr, needed);
    slot.capacity = needed;
    slot.offset = 0;
}

// Prepares a slot for a new frame. If the frame that last used it is newer than the safe frame,
// the GPU may still be reading the buffer; capacity 0 then makes the next
// EnsureDynamicBufferLength that needs room allocate a new one instead of overwriting. Otherwise
// the memory is reused from the start.
void NewFrameSlot(DynamicBuffer& slot, int frame)
{
    if (slot.frame > buffer::g_SafeFrame.load(std::memory_order_relaxed))
        slot.capacity = 0;
    slot.frame = frame;
    slot.offset = 0;
}
} // namespace metal

// ---- MetalVBO --------------------------------------------------------------------------------

metal::DynamicBuffer MetalVBO::ms_CustomIB[3];
metal::DynamicBuffer* MetalVBO::ms_CurFrameCustomIB = &MetalVBO::ms_CustomIB[0];

MetalVBO::~MetalVBO() = default;

void MetalVBO::NewFrame(int frame)
{
    metal::DynamicBuffer& slot = ms_CustomIB[frame % 3];
    metal::NewFrameSlot(slot, frame);
    ms_CurFrameCustomIB = &slot;
}

void MetalVBO::CleanupSharedBuffers()
{
    for (metal::DynamicBuffer& slot : ms_CustomIB)
        slot = metal::DynamicBuffer();
    ms_CurFrameCustomIB = &ms_CustomIB[0];
}

void MetalVBO::UpdateVertexData(const VertexBufferData& data)
{
    // Holds one byte per stream: strides 32 and 12 in streams 0 and 1 give 0x0C20. A stride must
    // stay below 256, or it would spill into the next stream's byte.
    m_PackedStrides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        m_Streams[stream] = data.streams[stream];
        const size_t bytes = static_cast<size_t>(data.vertexCount) * data.streams[stream].stride;
        if (bytes != 0 && data.buffer != nullptr)
        {
            m_StreamBuffers[stream] = metal::UpdateBuffer(m_StreamBuffers[stream], false,
                                                          data.buffer + data.streams[stream].offset, bytes, nullptr);
            m_PackedStrides |= static_cast<uint32_t>(data.streams[stream].stride) << (stream * 8);
        }
        else
            m_StreamBuffers[stream].reset();
    }
    memcpy(m_Channels, data.channels, sizeof m_Channels);
    m_VertexCount = data.vertexCount;
}

void MetalVBO::UpdateIndexData(const IndexBufferData& data)
{
    if (data.indices != nullptr && data.count > 0)
        m_IndexBuffer = metal::UpdateBuffer(m_IndexBuffer, false, data.indices, static_cast<size_t>(data.count) * 2,
                                            &m_IndexLength);
    else
    {
        m_IndexBuffer.reset();
        m_IndexLength = 0;
    }
}

// Hands out a pointer into the Metal buffer itself, not a copy, so there is nothing to write back
// afterwards.
bool MetalVBO::MapVertexStream(VertexStreamData& out, unsigned stream)
{
    if (stream >= kMaxVertexStreams || !m_StreamBuffers[stream])
    {
        printf_console("metal: attempt to map null vertex buffer\n");
        return false;
    }
    out.buffer = static_cast<uint8_t*>(m_StreamBuffers[stream]->contents());
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = static_cast<int>(m_VertexCount);
    return true;
}

int MetalVBO::GetRuntimeMemorySize() const
{
    uint32_t strides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        strides += (m_PackedStrides >> (stream * 8)) & 0xFF;
    return static_cast<int>(m_IndexLength + static_cast<size_t>(strides) * m_VertexCount);
}

// Binds each existing stream to the slot of the same number from byte 0, then looks up a
// declaration for the channels and packed strides. False means that PrepareDraw gave no encoder
// and the caller must not draw.
bool MetalVBO::BindVertexStreams(const ChannelAssigns& channels)
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_StreamBuffers[stream])
            m_Device.SetupVertexStream(m_StreamBuffers[stream], 0, stream);
    return m_Device.PrepareDraw(m_Device.GetVertexDecls().GetVertexDecl(channels, m_Channels, m_PackedStrides),
                                channels) != nullptr;
}

// Reserves room for 16-bit indices in the frame's shared slot and returns the write address.
// outBytes may be less than asked for: 70000 indices want 140000 bytes and get 128000, so callers
// take their draw count from it. The offset is not advanced here; the caller does that after its
// draw, which lets an abandoned draw's space be used again.
uint8_t* MetalVBO::MapDynamicIndexBuffer(int indexCount, unsigned& outBytes)
{
    outBytes = std::min<uint32_t>(static_cast<uint32_t>(std::max(indexCount, 0)) * 2, kMaxCustomIndexBytes);
    metal::DynamicBuffer& slot = *ms_CurFrameCustomIB;
    if (!slot.buffer)
    {
        slot.buffer = metal::CreateBuffer(nullptr, std::max(outBytes, kMinCustomIndexBuffer));
        slot.capacity = slot.buffer ? static_cast<uint32_t>(slot.buffer->length()) : 0;
        slot.offset = 0;
    }
    metal::EnsureDynamicBufferLength(slot, outBytes);
    if (!slot.buffer)
        return nullptr;
    return metal::BeginWriteBuffer(*slot.buffer, slot.offset);
}

void MetalVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    (void)firstVertex;
    if (m_IndexLength == 0)
        return;
    if (!m_StreamBuffers[0] || !m_IndexBuffer)
    {
        printf_console("metal: VB or IB is null\n");
        return;
    }
    if (!BindVertexStreams(channels))
        return;
    MTLRenderCommandEncoder* encoder = metal::g_CurrentEncoder.get();
    if (encoder == nullptr)
        return;
    if (topology == kPrimitiveQuads)
    {
        // Each quad's four indices become six: 8 indices make 2 quads, 12 triangle indices and 24
        // bytes.
        const int quads = static_cast<int>(indexCount / 4);
        unsigned bytes = 0;
        uint8_t* p = MapDynamicIndexBuffer(quads * 6, bytes);
        if (p == nullptr)
            return;
        FillIndexBufferForQuads(
            reinterpret_cast<uint16_t*>(p), static_cast<int>(bytes),
            reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(m_IndexBuffer->contents()) + firstIndexByte),
            quads);
        // The offset is read after mapping, since growing the slot may have set it to 0.
        metal::DynamicBuffer& slot = *ms_CurFrameCustomIB;
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, bytes / 2, MTLIndexTypeUInt16, slot.buffer,
                                       slot.offset);
        // Moves past the indices this draw will read, so that the next mapping in the frame does
        // not overwrite them before the GPU runs.
        slot.offset += bytes;
    }
    else
        encoder->drawIndexedPrimitives(TopologyMetal(topology), indexCount, MTLIndexTypeUInt16, m_IndexBuffer,
                                       firstIndexByte);
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(indexCount), topology),
                                         static_cast<int>(vertexCount));
}

// Draws with indices supplied by the caller, copied first into the frame's slot so that the
// caller's array need not outlive the call.
void MetalVBO::DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                 uint32_t drawVertexCount)
{
    (void)vertexRangeBegin;
    (void)vertexRangeEnd;
    if (!m_StreamBuffers[0])
    {
        printf_console("metal: VB is null\n");
        return;
    }
    unsigned bytes = 0;
    uint8_t* p = MapDynamicIndexBuffer(static_cast<int>(indexCount), bytes);
    if (p == nullptr || indices == nullptr)
        return;
    memcpy(p, indices, bytes);
    if (!BindVertexStreams(channels))
        return;
    MTLRenderCommandEncoder* encoder = metal::g_CurrentEncoder.get();
    if (encoder == nullptr)
        return;
    metal::DynamicBuffer& slot = *ms_CurFrameCustomIB;
    const uint32_t count = std::min(indexCount, bytes / 2);
    encoder->drawIndexedPrimitives(TopologyMetal(topology), count, MTLIndexTypeUInt16, slot.buffer, slot.offset);
    slot.offset += Align64(bytes);
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(count), topology),
                                         static_cast<int>(drawVertexCount));
}

// ---- DynamicMetalVBO -------------------------------------------------------------------------

DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& device, unsigned vertexBytes, unsigned indexBytes) : m_Device(device)
{
    for (int i = 0; i < 3; ++i)
    {
        m_VertexSlots[i].buffer = metal::CreateBuffer(nullptr, vertexBytes);
        m_VertexSlots[i].capacity = vertexBytes;
        m_IndexSlots[i].buffer = metal::CreateBuffer(nullptr, indexBytes);
        m_IndexSlots[i].capacity = indexBytes;
    }
    NewFrame(metal::buffer::g_CurFrame.load(std::memory_order_relaxed));
}

void DynamicMetalVBO::NewFrame(int frame)
{
    m_VertexSlot = &m_VertexSlots[frame % 3];
    m_IndexSlot = &m_IndexSlots[frame % 3];
    metal::NewFrameSlot(*m_VertexSlot, frame);
    metal::NewFrameSlot(*m_IndexSlot, frame);
}

// Lends out write addresses without moving the offsets; ReleaseChunk does that once the real
// counts are known. The result is true even when a buffer could not be made, in which case the
// output pointer is null. In the unindexed modes, or with maxIndices 0, outIndices is left
// untouched.
bool DynamicMetalVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                               void** outVertices, void** outIndices)
{
    m_LendedChunk = true;
    m_LastChunkShaderChannelMask = channelMask;
    m_LastRenderMode = m_RenderMode = renderMode;
    m_LastChunkStride = GetChannelStride(channelMask);
    metal::EnsureDynamicBufferLength(*m_VertexSlot,
                                     static_cast<size_t>(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8));
    if (outVertices != nullptr)
        *outVertices =
            m_VertexSlot->buffer ? metal::BeginWriteBuffer(*m_VertexSlot->buffer, m_VertexSlot->offset) : nullptr;
    // Taken after the reservation, which can reset the offset; DrawChunk binds the vertices from
    // here.
    m_ChunkVertexStart = m_VertexSlot->offset;
    if (maxIndices != 0 && renderMode != kChunkStripNoIndices && renderMode != kChunkQuadsNoIndices)
    {
        metal::EnsureDynamicBufferLength(*m_IndexSlot, static_cast<size_t>(maxIndices) * 2);
        if (outIndices != nullptr)
            *outIndices =
                m_IndexSlot->buffer ? metal::BeginWriteBuffer(*m_IndexSlot->buffer, m_IndexSlot->offset) : nullptr;
        m_ChunkIndexStart = m_IndexSlot->offset;
    }
    return true;
}

// Keeps only what was really written: 10 vertices of 20 bytes move the offset by Align64(200) =
// 256, however many were reserved. A chunk without vertices, or without indices in an indexed
// mode, leaves the offsets alone and clears the channel mask, which DrawChunk takes as nothing to
// draw.
void DynamicMetalVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendedChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool unindexed = m_RenderMode == kChunkStripNoIndices || m_RenderMode == kChunkQuadsNoIndices;
    if (actualVertices != 0 && (unindexed || actualIndices != 0))
    {
        m_VertexSlot->offset += Align64(static_cast<size_t>(actualVertices) * m_LastChunkStride);
        m_IndexSlot->offset += Align64(static_cast<size_t>(actualIndices) * 2);
    }
    else
        m_LastChunkShaderChannelMask = 0;
}

// Builds the index list that draws consecutive groups of four vertices as two triangles sharing
// the diagonal from v to v + 2. Quad 1 starts at v = 4 and gives 5, 6, 4 and 6, 7, 4. The content
// does not depend on the frame, so one buffer is built on first use and kept.
void DynamicMetalVBO::InitializeQuadsIB()
{
    std::vector<uint16_t> indices(static_cast<size_t>(kQuadCount) * 6);
    for (int quad = 0; quad < kQuadCount; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        uint16_t* out = indices.data() + quad * 6;
        out[0] = v + 1, out[1] = v + 2, out[2] = v, out[3] = v + 2, out[4] = v + 3, out[5] = v;
    }
    m_QuadsIB = metal::UpdateBuffer(m_QuadsIB, false, indices.data(), indices.size() * 2, nullptr);
}

// Draws the last released chunk. The stored starts refer to the slots' current buffers, so this
// must come before the next GetChunk, DrawImmediateChunk or NewFrame.
void DynamicMetalVBO::DrawChunk(const ChannelAssigns& channels)
{
    if (m_LastChunkShaderChannelMask == 0)
        return;
    // Binding at the chunk's own start makes its first vertex number 0, so indices and the quad
    // list count from 0 for each chunk.
    m_Device.SetupVertexStream(m_VertexSlot->buffer, m_ChunkVertexStart, 0);
    MTLRenderCommandEncoder* encoder =
        m_Device.PrepareDraw(m_Device.GetVertexDecls().GetVertexDecl(channels, m_LastChunkShaderChannelMask), channels);
    if (encoder == nullptr)
        return;
    const int vertices = static_cast<int>(m_LastChunkVertices);
    const int indices = static_cast<int>(m_LastChunkIndices);
    int primitives = 0;
    switch (m_LastRenderMode)
    {
        case kChunkStripNoIndices:
            encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, m_LastChunkVertices);
            primitives = vertices - 2;
            break;
        case kChunkQuadsNoIndices:
            if (!m_QuadsIB)
                InitializeQuadsIB();
            encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, (m_LastChunkVertices / 4) * 6, MTLIndexTypeUInt16,
                                           m_QuadsIB, 0);
            primitives = vertices / 2;
            break;
        case kChunkStrip:
            encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangleStrip, m_LastChunkIndices, MTLIndexTypeUInt16,
                                           m_IndexSlot->buffer, m_ChunkIndexStart);
            primitives = indices - 2;
            break;
        case kChunkLines:
            encoder->drawIndexedPrimitives(MTLPrimitiveTypeLine, m_LastChunkIndices, MTLIndexTypeUInt16,
                                           m_IndexSlot->buffer, m_ChunkIndexStart);
            primitives = indices / 2;
            break;
        case kChunkPoints:
            encoder->drawIndexedPrimitives(MTLPrimitiveTypePoint, m_LastChunkIndices, MTLIndexTypeUInt16,
                                           m_IndexSlot->buffer, m_ChunkIndexStart);
            primitives = indices;
            break;
        default:
            encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, m_LastChunkIndices, MTLIndexTypeUInt16,
                                           m_IndexSlot->buffer, m_ChunkIndexStart);
            primitives = indices / 3;
            break;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices);
}

// Copies finished vertices of a fixed 76-byte stride into the frame's vertex slot and draws them
// in one step, with no GetChunk or ReleaseChunk. Four vertices take 304 bytes and move the offset
// by 320.
void DynamicMetalVBO::DrawImmediateChunk(GfxPrimitiveType topology, int texCoordSets, const ChannelAssigns& channels,
                                         unsigned vertexCount, const void* vertices)
{
    const size_t bytes = static_cast<size_t>(vertexCount) * kImmediateStride;
    metal::EnsureDynamicBufferLength(*m_VertexSlot, bytes);
    if (!m_VertexSlot->buffer)
        return;
    const uint32_t offset = m_VertexSlot->offset;
    memcpy(metal::BeginWriteBuffer(*m_VertexSlot->buffer, offset), vertices, bytes);
    m_VertexSlot->offset += Align64(bytes);
    m_Device.SetupVertexStream(m_VertexSlot->buffer, offset, 0);
    MTLRenderCommandEncoder* encoder = m_Device.PrepareDraw(
        m_Device.GetVertexDecls().GetImmediateVertexDecl(texCoordSets, channels.GetSourceMap()), channels);
    if (encoder == nullptr)
        return;
    const int count = static_cast<int>(vertexCount);
    int primitives = 0;
    switch (topology)
    {
        case kPrimitiveTriangles:
            encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, vertexCount);
            primitives = count / 3;
            break;
        case kPrimitiveTriangleStrip:
            encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, vertexCount);
            primitives = count - 2;
            break;
        case kPrimitiveQuads:
            if (!m_QuadsIB)
                InitializeQuadsIB();
            encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, (vertexCount / 4) * 6, MTLIndexTypeUInt16,
                                           m_QuadsIB, 0);
            primitives = count / 2;
            break;
        case kPrimitiveLines:
            encoder->drawPrimitives(MTLPrimitiveTypeLine, 0, vertexCount);
            primitives = count / 2;
            break;
        // Other topologies are neither drawn nor counted, though their vertices have already taken
        // space in the slot.
        default: return;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, count);
}
