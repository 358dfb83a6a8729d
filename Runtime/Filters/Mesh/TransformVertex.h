#pragma once
// The processor-side vertex transforms the graphics device's batching uses: strided mesh vertices
// and sprite vertices into the packed layout of a batch (the present channels in channel order:
// position 12 bytes, normal 12, colour 4, uv0 8, uv1 8, tangent 16). The kernels live in the
// MeshSkinning library, below both the device and the mesh library.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Filters/Mesh/SpriteVertex.h"
#include "Runtime/Filters/Mesh/StrideIterator.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// One channel of a source: its first byte and the bytes to the next (null: channel absent).
using ChannelBytes = StrideIterator<const uint8_t>;

// The reference path: writes count packed vertices to out, the position as a point, normal and
// tangent as directions by the upper 3x3 rescaled by the inverse length of the matrix's first
// column (so a uniform scale keeps them unit length; 1 when that length is 0.000001 or less),
// tangent w, colour and uv sets copied. Every channel walks its own stride.
void TransformVerticesStridedREF(ChannelBytes position, ChannelBytes normal, ChannelBytes color, ChannelBytes uv0,
                                 ChannelBytes uv1, ChannelBytes tangent, uint8_t* out, const Matrix4x4f& matrix,
                                 unsigned count, bool multiStream);

// The dispatcher: the reference path for channels in several streams, a tangent without a
// normal, or colour and uv1 without uv0; otherwise a packed kernel, which reads the normal as the
// 12 bytes after the position and the colour and uv words as one block, and transforms normal and
// tangent by the upper 3x3 unchanged (no rescaling).
void TransformVerticesStridedARM(ChannelBytes position, ChannelBytes normal, ChannelBytes color, ChannelBytes uv0,
                                 ChannelBytes uv1, ChannelBytes tangent, uint8_t* out, const Matrix4x4f& matrix,
                                 unsigned count, bool multiStream);

// Writes the sprite's vertices (byteSpan / 20 of them) to out: the position as a point, with a
// normal the negated third axis of the matrix, the colour, the uv, with a tangent (and a normal)
// the first axis with w -1.
void TransformSpriteVerticesNEON(uint8_t* out, const Matrix4x4f& matrix, size_t byteSpan,
                                 const SpriteVertex* spriteVertices, ColorRGBA32 color, bool hasNormal,
                                 bool hasTangent);

// The packed strided kernels (TransformVertexNEON64.cpp): position begin and end, the first of
// the colour and uv words, the matrix, the output, the position stride and, for XYZNT, the tangent.
namespace TransformNEON
{
using StridedKernel = void (*)(const uint8_t* position, const uint8_t* end, const uint8_t* extra,
                               const Matrix4x4f& matrix, uint8_t* out, size_t stride);
using StridedTangentKernel = void (*)(const uint8_t* position, const uint8_t* end, const uint8_t* extra,
                                      const Matrix4x4f& matrix, uint8_t* out, size_t stride, const uint8_t* tangent);
// Indexed by the number of extra words: colour counts 1, each uv set 2.
extern const StridedKernel TransformXYZ[6];
extern const StridedKernel TransformXYZN[6];
extern const StridedTangentKernel TransformXYZNT[6];
} // namespace TransformNEON
