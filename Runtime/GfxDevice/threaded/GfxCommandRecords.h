/*
 * Lays out the payloads of the buffer draw, batching and index-mode commands as plain structs that
 * enter the command stream in one piece. Vertex buffers are named by the address of their
 * ClientDeviceVBO cell, so a draw can be queued before the real buffer exists. The asserted sizes
 * hold writer and reader to one layout, and gaps inside several records are spelled out as padding
 * members.
 */
#pragma once
// The command records that hold engine types (channel assigns, vertex and index data, matrices),
// written and read as one value each so that both sides place them alike.
#include <cstdint>

#include "Runtime/Filters/Mesh/VertexData.h" // VertexBufferData
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/VBO.h" // IndexBufferData

struct ClientDeviceVBO;
struct SpriteVertex;

struct DrawVBORecord
{
    ClientDeviceVBO* vbo;
    ChannelAssigns channels;
    uint32_t firstIndexByte, indexCount, topology, firstVertex, vertexCount;
};
// With 8-byte pointers the five 32-bit fields run from offset 48 to 68, and the pointer's
// alignment rounds the record up to 72.
static_assert(sizeof(DrawVBORecord) == 72);
struct DrawCustomIndexedRecord
{
    ClientDeviceVBO* vbo;
    ChannelAssigns channels;
    uint32_t indexCount;
    int32_t topology;
    uint32_t vertexRangeBegin, vertexRangeEnd, drawVertexCount;
};
static_assert(sizeof(DrawCustomIndexedRecord) == 72);
struct StaticBatchBeginRecord
{
    ChannelAssigns channels;
    int32_t topology;
};
struct StaticBatchMeshRecord
{
    uint32_t firstVertex, vertexCount;
    IndexBufferData indices;
    uint32_t firstIndexByte, indexCount;
};
static_assert(sizeof(StaticBatchMeshRecord) == 32);
struct DynamicBatchBeginRecord
{
    ChannelAssigns channels;
    uint32_t channelMask;
    uint32_t padding;
    uint64_t maxVertices, maxIndices;
    int32_t topology;
    int32_t padding2;
};
static_assert(sizeof(DynamicBatchBeginRecord) == 72);
struct DynamicBatchMeshRecord
{
    Matrix4x4f matrix;
    VertexBufferData vertices;
    uint32_t firstVertex, vertexCount;
    IndexBufferData indices;
    uint32_t firstIndexByte, indexCount;
};
// 64 bytes of matrix, 88 of vertex description, 16 of index description and four 32-bit values
// make 184.
static_assert(sizeof(DynamicBatchMeshRecord) == 184);
struct DynamicBatchSpriteRecord
{
    Matrix4x4f matrix;
    const SpriteVertex* vertices;
    uint32_t vertexCount, padding;
    const unsigned short* indices;
    uint32_t indexCount;
    ColorRGBA32 color;
};
static_assert(sizeof(DynamicBatchSpriteRecord) == 96);
struct IndicesDynamicRecord
{
    ClientDeviceVBO* vbo;
    int32_t dynamic;
    int32_t padding;
};
