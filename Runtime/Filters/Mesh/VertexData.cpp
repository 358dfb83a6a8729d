/*
 * Computes where each vertex channel lies in a buffer and carries vertex data from one such layout
 * to another. UpdateStreams turns a channel mask, a vertex count and two tables into offsets,
 * strides and sizes without touching the bytes. Resize saves the old layout, has the new one
 * computed, and then keeps, grows or replaces the buffer; on replacement CopyChannels moves the
 * channels both layouts share, converting formats where it can. Sizes and capacities count stored
 * bytes only, and the padding is added at each allocation.
 */
#include "Runtime/Filters/Mesh/VertexData.h"

#include <Imath/half.h> // Imath::half: the exact binary16 to binary32 conversion

#include <algorithm> // std::min, std::max
#include <cstring>   // memcpy, memcmp

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Vertex buffers are 32-byte aligned with 16 spare bytes after the data, so vector loads that
// read a little past the last vertex stay inside the block.
constexpr size_t kVertexDataAlign = 32;
constexpr size_t kVertexDataPadding = 16;

using Channel = VertexChannelsLayout::Channel;
} // namespace

const VertexStreamsLayout VertexDataInfo::kVertexStreamsDefault = {{kAllShaderChannelsMask, 0, 0, 0}};
// Position, normal and tangent (what skinning rewrites) in stream 0; colour and UVs in stream 1.
const VertexStreamsLayout VertexDataInfo::kVertexStreamsSkinnedHotColdSplit = {{0x23, 0x1c, 0, 0}};

// The entries stand in ShaderChannel order, since UpdateStreams indexes them by channel. A vertex
// with all six channels takes 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes.
const VertexChannelsLayout VertexDataInfo::kVertexChannelsDefault = {{
    Channel{kChannelFormatFloat, 3},
    Channel{kChannelFormatFloat, 3},
    Channel{kChannelFormatColor, 1},
    Channel{kChannelFormatFloat, 2},
    Channel{kChannelFormatFloat, 2},
    Channel{kChannelFormatFloat, 4},
}};
// The normal has four halves, 8 bytes, so each channel's size stays a multiple of four. A full
// vertex takes 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes.
const VertexChannelsLayout VertexDataInfo::kVertexChannelsCompressed = {{
    Channel{kChannelFormatFloat, 3},
    Channel{kChannelFormatFloat16, 4},
    Channel{kChannelFormatColor, 1},
    Channel{kChannelFormatFloat16, 2},
    Channel{kChannelFormatFloat16, 2},
    Channel{kChannelFormatFloat16, 4},
}};
// Normal and tangent shrink to four signed bytes each, which brings a full vertex to 32 bytes.
const VertexChannelsLayout VertexDataInfo::kVertexChannelsCompressedAggressive = {{
    Channel{kChannelFormatFloat, 3},
    Channel{kChannelFormatByte, 4},
    Channel{kChannelFormatColor, 1},
    Channel{kChannelFormatFloat16, 2},
    Channel{kChannelFormatFloat16, 2},
    Channel{kChannelFormatByte, 4},
}};

void VertexDataInfo::UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                                   const VertexChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    size_t offset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        // Starting from a fresh StreamInfo leaves no old values in empty streams, which matters
        // because Resize compares the streams byte by byte.
        stream = StreamInfo();
        stream.channelMask = channelMask & streams.channelMasks[s];
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        unsigned stride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((stream.channelMask & (1u << c)) == 0)
                continue;
            ChannelInfo& info = m_Channels[c];
            info.stream = static_cast<uint8_t>(s);
            // The stride summed so far is the channel's offset: in the default layout position is
            // at 0, normal at 12 and colour at 24. Channels are therefore interleaved in channel
            // order.
            info.offset = static_cast<uint8_t>(stride);
            info.format = channels.channels[c].format;
            info.dimension = channels.channels[c].dimension;
            stride += GetChannelFormatSize(info.format) * info.dimension;
        }
        stream.stride = static_cast<uint8_t>(stride);
        // Rounds up to the next multiple of 16. In the hot and cold split with 3 vertices, stream
        // 0 takes 3 * 40 = 120 bytes, so stream 1 starts at 128; its 3 * 20 bytes end at 188,
        // which becomes the data size.
        offset = (offset + 15) & ~size_t(15);
        stream.offset = static_cast<uint32_t>(offset);
        m_VertexSize += stride;
        offset += size_t(vertexCount) * stride;
    }
    // A dimension of 0 is what marks a channel as absent, so entries left from an earlier layout
    // have to be cleared.
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    }
    m_DataSize = static_cast<uint32_t>(offset);
}

VertexChannelsLayout VertexDataInfo::GetChannelsLayout() const
{
    VertexChannelsLayout layout = {};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if (m_Channels[c].dimension != 0)
            layout.channels[c] = Channel{m_Channels[c].format, m_Channels[c].dimension};
    }
    return layout;
}

bool VertexDataInfo::ConformsToStreamsLayout(const VertexStreamsLayout& layout) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        // This is a subset test, so missing channels and empty streams conform. All six channels
        // in stream 0 fail against the split layout: 0x3f without 0x23 leaves 0x1c.
        if ((m_Streams[s].channelMask & ~layout.channelMasks[s]) != 0)
            return false;
    }
    return true;
}

bool VertexDataInfo::ConformsToChannelsLayout(const VertexChannelsLayout& layout) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& info = m_Channels[c];
        if (info.dimension == 0)
            continue;
        if (info.format != layout.channels[c].format || info.dimension != layout.channels[c].dimension)
            return false;
    }
    return true;
}

namespace
{
uint8_t* AllocateVertexBuffer(uint32_t dataSize)
{
    return static_cast<uint8_t*>(KESTO_MALLOC_ALIGNED(kMemVertexData, dataSize + kVertexDataPadding, kVertexDataAlign));
}

// A size known at compile time lets the compiler turn each memcpy into a few moves instead of a
// call.
template <size_t Bytes>
void CopyFixed(uint32_t count, const uint8_t* src, size_t srcStride, uint8_t* dst, size_t dstStride)
{
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
        std::memcpy(dst, src, Bytes);
}

// Signed bytes read as the OpenGL ES 3.0 device reads normalized bytes: c / 127, clamped at -1
// (so -128 and -127 both give -1).
float SignedByteToFloat(int8_t c)
{
    return std::max(static_cast<float>(c) / 127.0F, -1.0F);
}

// The FromBits tag makes Imath take the 16 bits as the encoded half, so 0x3c00 reads as 1.0.
float HalfToFloat(const uint8_t* at)
{
    uint16_t bits;
    std::memcpy(&bits, at, sizeof(bits));
    return static_cast<float>(Imath::half(Imath::half::FromBits, bits));
}

// Converts min(source, target) components per vertex with read(); further target components
// are set to 0.
template <class Read>
void ConvertToFloat(uint32_t count, const uint8_t* src, size_t srcStride, int srcDim, size_t srcComponentBytes,
                    uint8_t* dst, size_t dstStride, int dstDim, Read read)
{
    // Four halves read into a three-float normal give 3 and drop the fourth; two components read
    // into four give 2 and leave the last two at 0.
    const int common = std::min(srcDim, dstDim);
    for (uint32_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
    {
        for (int k = 0; k < dstDim; ++k)
        {
            // read runs only for components the source has, so it does not reach into the bytes of
            // a neighbouring channel.
            const float value = k < common ? read(src + k * srcComponentBytes) : 0.0F;
            std::memcpy(dst + k * sizeof(float), &value, sizeof(float));
        }
    }
}
} // namespace

// Each channel is copied in its own pass over the vertices, as its stream, offset and stride may
// all differ between the layouts. The mask should hold only channels present on both sides, and
// the two buffers must not overlap.
void CopyChannels(uint32_t count, uint32_t mask, const StreamInfo* oldStreams, const ChannelInfo* oldChannels,
                  const uint8_t* oldData, const StreamInfo* newStreams, const ChannelInfo* newChannels,
                  uint8_t* newData)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = oldChannels[c];
        const ChannelInfo& to = newChannels[c];
        const StreamInfo& fromStream = oldStreams[from.stream];
        const StreamInfo& toStream = newStreams[to.stream];
        const uint8_t* src = oldData + fromStream.offset + from.offset;
        uint8_t* dst = newData + toStream.offset + to.offset;
        if (from.format == to.format)
        {
            // The built-in tables never give one channel one format with two dimensions; the
            // smaller of the two keeps the copy inside the target's element all the same.
            const size_t bytes = size_t(GetChannelFormatSize(from.format)) * std::min(from.dimension, to.dimension);
            // The usual element sizes get a fixed-size loop; others, such as the 16 bytes of a
            // float tangent, take the general one.
            switch (bytes)
            {
                case 4: CopyFixed<4>(count, src, fromStream.stride, dst, toStream.stride); break;
                case 8: CopyFixed<8>(count, src, fromStream.stride, dst, toStream.stride); break;
                case 12: CopyFixed<12>(count, src, fromStream.stride, dst, toStream.stride); break;
                default:
                    for (uint32_t i = 0; i < count; ++i)
                        std::memcpy(dst + size_t(i) * toStream.stride, src + size_t(i) * fromStream.stride, bytes);
                    break;
            }
        }
        else if (from.format == kChannelFormatFloat16 && to.format == kChannelFormatFloat)
        {
            ConvertToFloat(count, src, fromStream.stride, from.dimension, 2, dst, toStream.stride, to.dimension,
                           HalfToFloat);
        }
        else if (from.format == kChannelFormatByte && to.format == kChannelFormatFloat)
        {
            ConvertToFloat(count, src, fromStream.stride, from.dimension, 1, dst, toStream.stride, to.dimension,
                           [](const uint8_t* at) { return SignedByteToFloat(static_cast<int8_t>(*at)); });
        }
        else
        {
            // Any other pair, such as float to half, ends here, and the loop goes on with the next
            // channel.
            ErrorString("Unsupported conversion of vertex formats");
        }
    }
}

VertexData::VertexData(const VertexData& other) : VertexDataInfo(other)
{
    // The base copy has also copied the other object's pointer. It is dropped at once, because two
    // owners would free the same buffer.
    m_DataPtr = nullptr;
    if (other.m_DataPtr != nullptr)
    {
        m_DataPtr = AllocateVertexBuffer(m_DataSize);
        std::memcpy(m_DataPtr, other.m_DataPtr, m_DataSize);
    }
    // The capacity is that of the new block, which may be smaller than the one copied from.
    m_DataCapacity = m_DataPtr != nullptr ? m_DataSize : 0;
}

VertexData& VertexData::operator=(const VertexData& other)
{
    if (this != &other)
    {
        // The copy is complete before this object changes. After the swap it holds the old buffer
        // and frees it at the end of the scope.
        VertexData copy(other);
        swap(*this, copy);
    }
    return *this;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                        const VertexChannelsLayout& channels)
{
    // UpdateStreams overwrites these fields, and the old values are still needed to find the old
    // data.
    ChannelInfo oldChannels[kShaderChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_DataPtr;

    UpdateStreams(channelMask, vertexCount, streams, channels);

    // Same channels and streams word for word (offsets included): the bytes stay where they are.
    if (oldData != nullptr && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        // With a single stream its offset stays 0, so a change of vertex count alone gets here. In
        // the split layout, going from 3 to 4 vertices moves stream 1 from 128 to 160, and the
        // data must be copied instead.
        if (m_DataSize <= m_DataCapacity)
            return;
        m_DataPtr = static_cast<uint8_t*>(
            KESTO_REALLOC_ALIGNED(kMemVertexData, oldData, m_DataSize + kVertexDataPadding, kVertexDataAlign));
        m_DataCapacity = m_DataSize;
        return;
    }

    m_DataPtr = AllocateVertexBuffer(m_DataSize);
    m_DataCapacity = m_DataSize;
    if (oldData != nullptr)
    {
        // Only vertices and channels that exist on both sides are copied. The old buffer is the
        // source, so it is freed afterwards.
        CopyChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldStreams, oldChannels, oldData,
                     m_Streams, m_Channels, m_DataPtr);
        KESTO_FREE(kMemVertexData, oldData);
    }
}

uint8_t* VertexData::AllocateStoredData(uint32_t byteCount)
{
    Deallocate();
    // m_DataSize is set directly here, not derived from the vertex count and strides; the next
    // UpdateStreams call computes it anew.
    m_DataSize = byteCount;
    m_DataPtr = AllocateVertexBuffer(m_DataSize);
    m_DataCapacity = m_DataSize;
    return m_DataPtr;
}

void VertexData::Deallocate()
{
    if (m_DataPtr != nullptr)
        KESTO_FREE(kMemVertexData, m_DataPtr);
    // Clearing the pointer makes a second call harmless and sends a later Resize to a fresh
    // allocation.
    m_DataPtr = nullptr;
    m_DataCapacity = 0;
}

void swap(VertexData& a, VertexData& b)
{
    // Swapping as the base type exchanges the plain fields, and buffer ownership moves with the
    // pointer. Using std::swap on VertexData itself would go through operator=, which calls this
    // function again.
    VertexDataInfo& x = a;
    VertexDataInfo& y = b;
    std::swap(x, y);
}
