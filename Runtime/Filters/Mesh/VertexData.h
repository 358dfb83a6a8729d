#pragma once
// Where the vertex channels of a mesh lie in its vertex buffer: up to six channels (position,
// normal, colour, two UV sets, tangent) in up to four streams. Bit n of a channel mask stands for
// channel n. VertexDataInfo describes a buffer it does not own; VertexData owns it;
// VertexBufferData is what a mesh hands its device vertex buffer (the layout, the bytes and their
// counts).
//
// A layout is never set freely: UpdateStreams computes it from a channel mask, a vertex count and
// two tables (which channels go to which stream, and each channel's format and dimension). The
// built-in tables are statics of VertexDataInfo. The graphics device reads only the plain fields
// here; the functions are the mesh library's.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Filters/Mesh/StrideIterator.h"

enum ShaderChannel
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};

enum VertexChannelFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // one packed 8-bit RGBA value: dimension 1
    kChannelFormatByte = 3,
    kChannelFormatCount = 4,
};

enum
{
    kMaxVertexStreams = 4
};

// Every channel bit: position, normal, colour, both UV sets, tangent.
constexpr uint32_t kAllShaderChannelsMask = 0x3f;

// Bytes of one component of each channel format: float 4, half 2, colour 4, signed byte 1.
inline uint8_t GetChannelFormatSize(uint8_t format)
{
    static const uint8_t kSizes[kChannelFormatCount] = {4, 2, 4, 1};
    return format < kChannelFormatCount ? kSizes[format] : 0;
}

// Which channels each stream holds; the masks do not overlap.
struct VertexStreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

// The format and dimension of each channel.
struct VertexChannelsLayout
{
    struct Channel
    {
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[kShaderChannelCount];
};

// One channel: its stream, its byte offset inside one vertex of that stream, its format and
// dimension (0: the channel is absent).
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    bool IsValid() const { return dimension != 0; }
};

// One stream: the channels it holds (0: empty), the byte offset of its first vertex in the
// buffer and the bytes from one vertex to the next.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint16_t frequency = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
};

class VertexDataInfo
{
public:
    static const VertexStreamsLayout kVertexStreamsDefault;
    static const VertexStreamsLayout kVertexStreamsSkinnedHotColdSplit;
    static const VertexChannelsLayout kVertexChannelsDefault;
    static const VertexChannelsLayout kVertexChannelsCompressed;
    static const VertexChannelsLayout kVertexChannelsCompressedAggressive;

    // Recomputes channels, streams, vertex size, channel mask, vertex count and data size from the
    // inputs; the buffer is not touched. Channels no stream of the layout holds are dropped; each
    // used stream starts on a 16-byte boundary.
    void UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                       const VertexChannelsLayout& channels);
    // The (format, dimension) of the six channels; absent ones give {0, 0}.
    VertexChannelsLayout GetChannelsLayout() const;
    // Every stream's channels lie in the layout's mask for that stream.
    bool ConformsToStreamsLayout(const VertexStreamsLayout& layout) const;
    // Every present channel has exactly the layout's format and dimension.
    bool ConformsToChannelsLayout(const VertexChannelsLayout& layout) const;

    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    // The walk over one channel (null pointer when the channel is absent).
    template <class T> StrideIterator<T> MakeStrideIterator(int channel) const
    {
        const ChannelInfo& info = m_Channels[channel];
        if (info.dimension == 0 || m_DataPtr == nullptr)
            return StrideIterator<T>(nullptr, m_Streams[info.stream].stride);
        const StreamInfo& stream = m_Streams[info.stream];
        return StrideIterator<T>(m_DataPtr + stream.offset + info.offset, stream.stride);
    }
    // One past the channel's last vertex (null when the channel is absent).
    template <class T> T* GetEndPointer(int channel) const
    {
        StrideIterator<T> begin = MakeStrideIterator<T>(channel);
        if (!begin.IsPresent())
            return nullptr;
        return (begin + m_VertexCount).GetPointer();
    }

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint8_t* GetDataPtr() const { return m_DataPtr; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }

    ChannelInfo m_Channels[kShaderChannelCount];
    StreamInfo m_Streams[kMaxVertexStreams];
    size_t m_VertexSize = 0;
    uint8_t* m_DataPtr = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    // The stored bytes the buffer has room for (besides its padding): at least m_DataSize while
    // there is a buffer. A resize to fewer vertices keeps the buffer, so that a mesh cleared and
    // filled again, or one whose vertex count goes back and forth, reallocates nothing.
    uint32_t m_DataCapacity = 0;
};

// A vertex layout that owns its buffer: m_DataSize + 16 bytes, 32-byte aligned, vertex-data memory.
class VertexData : public VertexDataInfo
{
public:
    VertexData() = default;
    ~VertexData() { Deallocate(); }
    VertexData(const VertexData& other);
    VertexData& operator=(const VertexData& other);

    // Changes count, channels and layout, keeping the values of the channels present before and
    // after for the vertices present before and after. New channels and new vertices are not
    // initialised. An unchanged layout reallocates in place.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                const VertexChannelsLayout& channels);
    // Frees the buffer; the layout, count and size fields stay.
    void Deallocate();
    // Frees the buffer and allocates one for byteCount stored bytes (m_DataSize becomes byteCount);
    // the layout fields stay as they are. Returns the new buffer.
    uint8_t* AllocateStoredData(uint32_t byteCount);

    friend void swap(VertexData& a, VertexData& b);
};

// Copies count vertices of every channel in mask from the old layout and buffer to the new ones.
// Same formats copy bytes; half floats and signed bytes convert to floats; any other pair is
// reported ("Unsupported conversion of vertex formats") and that channel is left as it is.
void CopyChannels(uint32_t count, uint32_t mask, const StreamInfo* oldStreams, const ChannelInfo* oldChannels,
                  const uint8_t* oldData, const StreamInfo* newStreams, const ChannelInfo* newChannels,
                  uint8_t* newData);

// The vertex layout and bytes a mesh hands the graphics device's vertex buffer. The device reads
// it only during the call it is passed to.
struct VertexBufferData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    uint32_t vertexCount = 0;
};
