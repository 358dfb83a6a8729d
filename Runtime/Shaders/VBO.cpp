/*
 * Holds the vertex-buffer code that needs no graphics device: default channel layouts, the
 * circular list of live buffers, the CPU copy of vertex streams, and quad index expansion.
 * BufferVertexData lays the chosen streams out in one block and records their new offsets in
 * m_Streams. Mapping and the channel getters then work from those offsets, so they describe the
 * copy and not the source buffer. Stream modes have to be set before buffering, since they decide
 * what is copied.
 */
#include "Runtime/Shaders/VBO.h"

#include <cstring> // memcpy

#include "Runtime/Allocator/MemoryMacros.h"

const char* const kShaderChannelName[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                             "TEXCOORD", "TEXCOORD1", "TANGENT"};
const int kVertexChannelFormatSizes[kChannelFormatCount] = {4, 2, 4, 1};

namespace
{
struct DefaultChannel
{
    int byteSize, format, dimension;
};
// Byte size is component size times dimension: a normal is 3 floats of 4 bytes, so 12. A colour
// counts as one 4-byte component.
const DefaultChannel kDefaultChannels[kShaderChannelCount] = {
    {12, kChannelFormatFloat, 3}, {12, kChannelFormatFloat, 3}, {4, kChannelFormatColor, 1},
    {8, kChannelFormatFloat, 2},  {8, kChannelFormatFloat, 2},  {16, kChannelFormatFloat, 4},
};

// The CPU copy: 32-byte aligned, 16 spare bytes after the data, each stream at a multiple of 16.
const size_t kCopyAlignment = 32;
const size_t kCopySpareBytes = 16;
const size_t kStreamAlignment = 16;

bool IsChannel(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount;
}
} // namespace

int VBO::GetDefaultChannelByteSize(int channel)
{
    return IsChannel(channel) ? kDefaultChannels[channel].byteSize : 0;
}

int VBO::GetDefaultChannelFormat(int channel)
{
    return IsChannel(channel) ? kDefaultChannels[channel].format : 0;
}

int VBO::GetDefaultChannelDimension(int channel)
{
    return IsChannel(channel) ? kDefaultChannels[channel].dimension : 0;
}

bool VBO::HasStreamWithMode(StreamMode mode) const
{
    // The channel mask is tested too because modes start at 0, which is static; without that test
    // an unused stream would count as a static one.
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_StreamModes[stream] == mode && m_Streams[stream].channelMask != 0)
            return true;
    return false;
}

void VBOListNode::Unlink()
{
    if (!IsLinked())
        return;
    // Neighbours are joined before this node's links are cleared. Null links mark a node as
    // unlinked, which makes a second Unlink harmless.
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
}

VBOList::VBOList()
{
    // The root is a sentinel that points to itself when the list is empty, so linking and
    // unlinking need no special case for the first or last node.
    m_Root.prev = m_Root.next = &m_Root;
}

VBOList::~VBOList()
{
    // Buffers that outlive the list must not point into it.
    while (!IsEmpty())
        m_Root.next->Unlink();
}

void VBOList::PushBack(VBO& vbo)
{
    VBOListNode& node = vbo.GetLiveLink();
    // A buffer that is already linked is taken out first, so pushing it again moves it to the end
    // instead of breaking the chain.
    node.Unlink();
    node.prev = m_Root.prev;
    node.next = &m_Root;
    m_Root.prev->next = &node;
    m_Root.prev = &node;
}

BufferedVBO::~BufferedVBO()
{
    UnbufferVertexData();
}

void BufferedVBO::BufferAllVertexData(const VertexBufferData& buffer)
{
    const bool copyMode[kStreamModeCount] = {true, true, true};
    BufferVertexData(buffer, copyMode);
}

void BufferedVBO::BufferAccessibleVertexData(const VertexBufferData& buffer)
{
    const bool copyMode[kStreamModeCount] = {false, true, true};
    BufferVertexData(buffer, copyMode);
}

// Works in two passes: the first assigns each copied stream its place, which gives the block's
// size, and the second copies the bytes. Streams left out are reset to an empty StreamInfo, so the
// second pass skips them.
void BufferedVBO::BufferVertexData(const VertexBufferData& buffer, const bool copyMode[kStreamModeCount])
{
    // Channel offsets count from the start of their stream, so they stay valid although the
    // streams move.
    std::memcpy(m_Channels, buffer.channels, sizeof(m_Channels));
    size_t offset = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& source = buffer.streams[stream];
        StreamInfo& copy = m_Streams[stream];
        const int mode = m_StreamModes[stream];
        if (mode < kStreamModeCount && copyMode[mode] && source.channelMask != 0)
        {
            copy = StreamInfo();
            copy.channelMask = source.channelMask;
            copy.stride = source.stride;
            copy.offset = static_cast<uint32_t>(offset);
            const size_t bytes = size_t(buffer.vertexCount) * source.stride;
            // Rounds up to the next multiple of 16: 10 vertices of 20 bytes take 200 bytes, so the
            // next stream starts at 208.
            offset += (bytes + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment;
        }
        else
            copy = StreamInfo();
    }
    // A block of the same size is reused. Otherwise the old one is freed without saving its
    // contents, since every copied stream is written again below. With 208 bytes of streams the
    // block is 224 bytes.
    if (offset + kCopySpareBytes != m_AllocatedSize)
    {
        UnbufferVertexData();
        m_Buffer =
            static_cast<uint8_t*>(KESTO_MALLOC_ALIGNED(kMemVertexData, offset + kCopySpareBytes, kCopyAlignment));
        m_AllocatedSize = offset + kCopySpareBytes;
    }
    m_DataSize = offset;
    m_VertexCount = buffer.vertexCount;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_Streams[stream].channelMask != 0)
            CopyVertexStream(buffer, GetStreamBuffer(stream), stream);
}

void BufferedVBO::UnbufferVertexData()
{
    if (m_Buffer != nullptr)
        KESTO_FREE(kMemVertexData, m_Buffer);
    m_Buffer = nullptr;
    m_AllocatedSize = 0;
}

void BufferedVBO::UnloadSourceVertices()
{
    UnbufferVertexData();
}

bool BufferedVBO::MapVertexStream(VertexStreamData& outData, unsigned stream)
{
    // Static streams are refused even when BufferAllVertexData has copied them. After
    // UnbufferVertexData nothing can be mapped until the data is buffered again.
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == kStreamModeStatic || m_Buffer == nullptr)
        return false;
    outData.buffer = GetStreamBuffer(stream);
    outData.channelMask = m_Streams[stream].channelMask;
    outData.stride = m_Streams[stream].stride;
    outData.vertexCount = static_cast<int>(m_VertexCount);
    m_IsStreamMapped[stream] = true;
    return true;
}

void BufferedVBO::UnmapVertexStream(unsigned stream)
{
    if (stream < kMaxVertexStreams)
        m_IsStreamMapped[stream] = false;
}

uint8_t* BufferedVBO::GetChannelDataAndStride(ShaderChannel channel, uint32_t& outStride) const
{
    if (!IsChannel(channel) || !m_Channels[channel].IsValid() || m_Buffer == nullptr)
    {
        outStride = 0;
        return nullptr;
    }
    const ChannelInfo& info = m_Channels[channel];
    const StreamInfo& stream = m_Streams[info.stream];
    outStride = stream.stride;
    // Two offsets add up: the stream's place in the block and the channel's place within a vertex.
    // A stream at 208 with a channel at 12 gives byte 220; the next vertex is one stride further.
    return m_Buffer + stream.offset + info.offset;
}

void BufferedVBO::GetChannelDataAndStrides(void* outData[kShaderChannelCount],
                                           uint32_t outStrides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        outData[channel] = GetChannelDataAndStride(static_cast<ShaderChannel>(channel), outStrides[channel]);
}

void BufferedVBO::GetChannelOffsetsAndStrides(void* outOffsets[kShaderChannelCount],
                                              uint32_t outStrides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_Streams[info.stream];
        // A byte offset in pointer form, not an address to read from. It is worked out from the
        // layout alone, so it does not need the block to exist.
        outOffsets[channel] = reinterpret_cast<void*>(static_cast<uintptr_t>(stream.offset + info.offset));
        outStrides[channel] = stream.stride;
    }
}

void CopyVertexStream(const VertexBufferData& source, void* dest, unsigned stream)
{
    if (source.buffer == nullptr || stream >= kMaxVertexStreams)
        return;
    const StreamInfo& info = source.streams[stream];
    // Reads at the source's own stream offset; dest must have room for the whole stream and must
    // not overlap it.
    std::memcpy(dest, source.buffer + info.offset, size_t(source.vertexCount) * info.stride);
}

void FillIndexBufferForQuads(uint16_t* dest, int destBytes, const uint16_t* quadIndices, int quadCount)
{
    const int bytesPerQuad = 6 * sizeof(uint16_t);
    // Only whole quads are written: 40 bytes hold 3 quads of 12 bytes, and the last 4 bytes stay
    // untouched.
    const int quads = destBytes / bytesPerQuad < quadCount ? destBytes / bytesPerQuad : quadCount;
    for (int quad = 0; quad < quads; ++quad)
    {
        const uint16_t* in = quadIndices + quad * 4;
        uint16_t* out = dest + quad * 6;
        // Quad (4, 5, 6, 7) becomes 4, 5, 6 and 4, 6, 7; both triangles keep the quad's winding.
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[0];
        out[4] = in[2];
        out[5] = in[3];
    }
}

uint32_t DynamicVBO::GetChannelStride(uint32_t channelMask)
{
    uint32_t stride = 0;
    // A mask of 13 has bits 0, 2 and 3 set, which are position, colour and first texture
    // coordinates: 12 + 4 + 8 = 24 bytes.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((channelMask & (1u << channel)) != 0)
            stride += static_cast<uint32_t>(VBO::GetDefaultChannelByteSize(channel));
    return stride;
}
