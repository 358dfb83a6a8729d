#pragma once
// Where the vertex channels of a mesh lie in its vertex buffer: up to six channels (position,
// normal, colour, two UV sets, tangent) in up to four streams. Bit n of a channel mask stands for
// channel n. VertexDataInfo describes a buffer it does not own; VertexBufferData is what a mesh
// hands its device vertex buffer (the layout, the bytes and their counts).
#include <cstddef> // size_t
#include <cstdint>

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
};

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
