#pragma once
// The index and vertex arithmetic of batching: appending a mesh's indices to a merged index list
// (static batches), rebasing indices onto a shared vertex range and transforming vertices and
// sprites into the packed layout of a dynamic batch. The device's batching operations use them;
// the sprite renderer calls TransformSprite directly.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Math/Color.h" // ColorRGBA32

class Matrix4x4f;
struct SpriteVertex;
struct VertexBufferData;

// Appends n source indices to buffer, which holds count. For a strip, a mesh after the first is
// joined with two degenerate indices (the last index, the new first one), and an odd mesh is
// padded with its last index so the next starts with even winding. Returns the new count.
size_t AppendMeshIndices(uint16_t* buffer, size_t count, const uint16_t* source, size_t n, bool strip);

// Writes count indices read at sourceByteOffset, each plus (baseVertex - firstVertex) in 16-bit
// arithmetic, to destination; for a strip after a first mesh (baseVertex not 0) two degenerate
// indices come first, and an odd count is padded with the last index. Returns the indices
// written: count, plus 2 and 1 for a joined and a padded strip.
size_t TransformIndices(uint16_t* destination, const void* source, size_t sourceByteOffset, size_t count,
                        size_t firstVertex, size_t baseVertex, bool strip);

// Writes count vertices from firstVertex of the channels in mask, packed in channel order, with
// positions transformed as points and normals and tangents as directions. Returns count.
size_t TransformVertices(uint8_t* destination, const Matrix4x4f& xform, const VertexBufferData& vertexData,
                         size_t firstVertex, size_t count, uint32_t mask);

// Writes the sprite's count vertices (normal and tangent when the mask holds them) and its indices,
// each plus baseVertex.
void TransformSprite(uint8_t* vertexDestination, uint16_t* indexDestination, uint32_t mask, const Matrix4x4f& xform,
                     const SpriteVertex* vertices, size_t count, const uint16_t* indices, size_t indexCount,
                     ColorRGBA32 color, size_t baseVertex);
