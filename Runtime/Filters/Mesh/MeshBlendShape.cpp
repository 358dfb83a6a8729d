/*
 * Checks, searches and empties a mesh's blend-shape lists, in which channels refer to runs of
 * frames and frames to runs of vertex entries by position, so the four lists have to change
 * together.
 */
#include "Runtime/Filters/Mesh/MeshBlendShape.h"

#include <cstring>
#include <zlib.h>

bool BlendShapeData::IsConsistent(uint32_t meshVertexCount) const
{
    if (fullWeights.size() != shapes.size())
        return false;
    for (const BlendShape& frame : shapes)
    {
        // Testing firstVertex first keeps the unsigned subtraction from wrapping. With 10 entries,
        // a frame starting at 8 with 3 vertices fails, since 3 > 2.
        if (frame.firstVertex > vertices.size() || frame.vertexCount > vertices.size() - frame.firstVertex)
            return false;
        for (uint32_t i = 0; i < frame.vertexCount; ++i)
            if (vertices[frame.firstVertex + i].index >= meshVertexCount)
                return false;
    }
    for (const BlendShapeChannel& channel : channels)
    {
        // At least one frame is required because ApplyBlendShapes reads a channel's first full
        // weight without checking the count.
        if (channel.frameIndex < 0 || channel.frameCount < 1 || size_t(channel.frameIndex) > shapes.size() ||
            size_t(channel.frameCount) > shapes.size() - size_t(channel.frameIndex))
            return false;
    }
    return true;
}

uint32_t BlendShapeNameHash(const std::string& name)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
}

const std::string& GetChannelName(const BlendShapeData& data, int index)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kEmpty;
    if (index < 0 || size_t(index) >= data.channels.size())
        return kEmpty;
    return data.channels[index].name;
}

int GetChannelIndex(const BlendShapeData& data, const char* name)
{
    for (size_t i = 0; i < data.channels.size(); ++i)
        if (data.channels[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int GetChannelIndex(const BlendShapeData& data, unsigned nameHash)
{
    for (size_t i = 0; i < data.channels.size(); ++i)
        if (data.channels[i].nameHash == nameHash)
            return static_cast<int>(i);
    return -1;
}

void ClearBlendShapes(BlendShapeData& data)
{
    data.vertices.clear();
    data.shapes.clear();
    data.channels.clear();
    data.fullWeights.clear();
}
