#pragma once
// ETC2 and EAC block decoding (the formats of OpenGL ES 3.0): ETC2_RGB, ETC2_RGBA1 (punch-through
// alpha) and ETC2_RGBA8 (an EAC alpha block before each colour block). Output as in
// S3Decompression.h: 32-bit pixels red, green, blue, alpha.
#include <cstdint>

// Whole images of ⌈width/4⌉ × ⌈height/4⌉ blocks in row-major block order; only the pixels inside
// destinationWidth × destinationHeight are written.
void DecompressETC2_RGB8(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                         uint8_t* destination);
void DecompressETC2_RGB8_A1(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                            uint8_t* destination);
void DecompressETC2_RGBA8(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                          uint8_t* destination);

// One 8-byte colour block into 16 pixels, row by row. With punch-through, bit 33 is the opaque
// flag and `alpha` (when not null) receives each pixel's alpha.
void DecompressETC2Block(const uint8_t* block, uint8_t rgb[16][3], bool punchThrough, uint8_t* alpha);
// One 8-byte EAC block into 16 alpha values, row by row.
void DecompressEAC8Block(const uint8_t* block, uint8_t alpha[16]);
