#pragma once
// Software decoding of compressed texture images into 32-bit pixels (bytes red, green, blue,
// alpha; rows of destinationWidth pixels, in the row order of the compressed data). Devices that
// cannot sample a compressed format, and pixel reads of compressed textures, decode through it.
// PVRTC (formats 30-33) is decoded here, ETC2 (45-47) in ETC2Decompression.h; every other format
// is refused.
#include <cstdint>

#include "Runtime/Graphics/TextureFormat.h"

// True for formats 30-33 and 45-47 (also with nothing to decode); false, and the destination
// untouched, for every other format and for a PVRTC image whose side is not a power of two (the
// only sizes the format has). `source` is one image (one mip level of one face) of
// width × height; the destination holds destinationWidth × destinationHeight pixels, of which the
// decoder writes the width × height at its top-left.
bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const uint8_t* source,
                                   int destinationWidth, int destinationHeight, uint8_t* destination);
// The same; the mip level is not used.
bool DecompressNativeTextureFormatWithMipLevel(TextureFormat format, int width, int height, int mipLevel,
                                               const uint8_t* source, int destinationWidth, int destinationHeight,
                                               uint8_t* destination);

// The halves of a PVRTC block's Morton index over a grid of yBlocks × xBlocks blocks: bit k of
// the row goes to bit 2k and bit k of the column to bit 2k + 1 below the smaller grid side; the
// larger side's remaining bits sit above. TwiddleX_PVRTC + TwiddleY_PVRTC is the block index.
uint32_t TwiddleX_PVRTC(uint32_t yBlocks, uint32_t xBlocks, uint32_t x);
uint32_t TwiddleY_PVRTC(uint32_t yBlocks, uint32_t xBlocks, uint32_t y);

// One PVRTC block: a modulation word and a colour word (both little-endian 32-bit).
struct PVRTCBlock
{
    uint32_t modulation;
    uint32_t colour;
};
// The block's colours A and B as red, green, blue (5-bit scale) and alpha (4-bit scale).
void Unpack5554Colour(const PVRTCBlock& block, int colours[2][4]);
