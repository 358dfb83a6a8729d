#include "Runtime/GfxDevice/BatchedGeometry.h"

#include <cstring> // memcpy

#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/Filters/Mesh/VertexData.h"

size_t AppendMeshIndices(uint16_t* buffer, size_t count, const uint16_t* source, size_t n, bool strip)
{
    if (strip && count > 0 && n > 0)
    {
        buffer[count] = buffer[count - 1];
        buffer[count + 1] = source[0];
        count += 2;
    }
    std::memcpy(buffer + count, source, n * sizeof(uint16_t));
    count += n;
    if (strip && (n & 1) != 0)
    {
        buffer[count] = buffer[count - 1];
        ++count;
    }
    return count;
}

size_t TransformIndices(uint16_t* destination, const void* source, size_t sourceByteOffset, size_t count,
                        size_t firstVertex, size_t baseVertex, bool strip)
{
    const uint16_t* in = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(source) + sourceByteOffset);
    const uint16_t delta = static_cast<uint16_t>(baseVertex - firstVertex);
    uint16_t* out = destination;
    if (strip && baseVertex != 0 && count > 0)
    {
        out[0] = destination[-1];
        out[1] = static_cast<uint16_t>(in[0] + delta);
        out += 2;
    }
    // Eight indices per vector addition (16-bit lanes wrap as the indices do); the tail one by one.
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    const size_t lanes = sizeof(Lanes) / sizeof(uint16_t);
    Lanes deltas;
    for (size_t lane = 0; lane < lanes; ++lane)
        deltas[lane] = delta;
    size_t i = 0;
    for (; i + lanes <= count; i += lanes)
    {
        Lanes block;
        std::memcpy(&block, in + i, sizeof(block));
        block += deltas;
        std::memcpy(out + i, &block, sizeof(block));
    }
    for (; i < count; ++i)
        out[i] = static_cast<uint16_t>(in[i] + delta);
    out += count;
    if (strip && (count & 1) != 0)
    {
        out[0] = out[-1];
        ++out;
    }
    return static_cast<size_t>(out - destination);
}

size_t TransformVertices(uint8_t* destination, const Matrix4x4f& xform, const VertexBufferData& vertexData,
                         size_t firstVertex, size_t count, uint32_t mask)
{
    ChannelBytes channels[kShaderChannelCount];
    bool multiStream = false;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = vertexData.channels[channel];
        const StreamInfo& stream = vertexData.streams[info.stream];
        channels[channel] =
            ChannelBytes(vertexData.buffer + stream.offset + info.offset + firstVertex * stream.stride, stream.stride);
        multiStream |= info.stream != 0;
    }
    TransformVerticesStridedARM(channels[kShaderChannelVertex], channels[kShaderChannelNormal],
                                channels[kShaderChannelColor], channels[kShaderChannelTexCoord0],
                                channels[kShaderChannelTexCoord1], channels[kShaderChannelTangent], destination, xform,
                                static_cast<unsigned>(count), multiStream);
    return count;
}

void TransformSprite(uint8_t* vertexDestination, uint16_t* indexDestination, uint32_t mask, const Matrix4x4f& xform,
                     const SpriteVertex* vertices, size_t count, const uint16_t* indices, size_t indexCount,
                     ColorRGBA32 color, size_t baseVertex)
{
    TransformSpriteVerticesNEON(vertexDestination, xform, count * sizeof(SpriteVertex), vertices, color,
                                (mask & (1u << kShaderChannelNormal)) != 0,
                                (mask & (1u << kShaderChannelTangent)) != 0);
    if (baseVertex == 0)
    {
        std::memcpy(indexDestination, indices, indexCount * sizeof(uint16_t));
        return;
    }
    for (size_t i = 0; i < indexCount; ++i)
        indexDestination[i] = static_cast<uint16_t>(indices[i] + baseVertex);
}
