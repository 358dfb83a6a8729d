#pragma once
// Blend shapes of a mesh: named channels, each made of one or more frames of sparse per-vertex
// offsets (position, normal, tangent xyz). The renderer holds one weight per channel; a frame
// applies fully at its channel's full weight.
#include <cstdint>
#include <string>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// One offset of one frame: what it adds to the mesh vertex at index.
struct BlendShapeVertex
{
    Vector3f vertex = Vector3f(0, 0, 0);
    Vector3f normal = Vector3f(0, 0, 0);
    Vector3f tangent = Vector3f(0, 0, 0);
    uint32_t index = 0;
};

// One frame: its run of entries in BlendShapeData::vertices.
struct BlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
};

// One channel: its name, the CRC-32 of the name (the key animation binds by) and its run of
// frames in BlendShapeData::shapes and ::fullWeights.
struct BlendShapeChannel
{
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;
};

struct BlendShapeData
{
    dynamic_array<BlendShapeVertex> vertices;
    dynamic_array<BlendShape> shapes;
    dynamic_array<BlendShapeChannel> channels;
    dynamic_array<float> fullWeights;

    // The frames' ranges all lie inside their lists (what loading checks before keeping the data).
    bool IsConsistent(uint32_t meshVertexCount) const;
};

// The CRC-32 (IEEE 802.3, as zlib's crc32) of a channel name.
uint32_t BlendShapeNameHash(const std::string& name);

// The name of channel index; empty for an index outside the channels.
const std::string& GetChannelName(const BlendShapeData& data, int index);
// The first channel with exactly this name, or -1.
int GetChannelIndex(const BlendShapeData& data, const char* name);
// The first channel with this name hash, or -1.
int GetChannelIndex(const BlendShapeData& data, unsigned nameHash);
// Empties the four lists.
void ClearBlendShapes(BlendShapeData& data);

struct SkinMeshInfo;
// Writes the record's source vertices with its active channels applied into dest (same stride).
void ApplyBlendShapes(SkinMeshInfo& info, unsigned char* dest);
// Adds one frame at factor (nothing at 0.0001 or below, at most 1) to the vertices in dest.
void ApplyBlendShape(const BlendShape& frame, const dynamic_array<BlendShapeVertex>& vertices, float factor,
                     const SkinMeshInfo& info, unsigned char* dest);
