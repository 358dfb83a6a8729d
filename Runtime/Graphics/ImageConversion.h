#pragma once
// Decoding JPEG and PNG files held in memory into a Texture2D's CPU copy. JPEG files become RGB24
// (red, green, blue), PNG files ARGB32 (alpha, red, green, blue), stored bottom row first; a
// buffer neither library can decode leaves an 8 × 8 RGB24 question mark in the texture.
#include <cstddef>
#include <cstdint>

#include "Runtime/Utilities/dynamic_array.h"

class Texture2D;

// Only 0 (keep the decoded pixels uncompressed) is asked for; compressing at load is not offered.
enum LoadImageCompression
{
    kLoadImageUncompressed = 0,
};

// Tries JPEG, then PNG, then falls back to the question mark; `markNonReadable` drops the readable
// flag as Texture2D::Apply does with its second argument. True unless a compressed result was
// produced (never, as compression is not offered).
bool LoadMemoryBufferIntoTexture(Texture2D& texture, const unsigned char* data, size_t size,
                                 LoadImageCompression compression, bool markNonReadable);
// The two decoders; each leaves the texture untouched when the data is not its kind. A truncated
// JPEG ends as if it were complete.
bool LoadJpegIntoTexture(Texture2D& texture, const unsigned char* data, size_t size);
bool LoadPngIntoTexture(Texture2D& texture, const unsigned char* data, size_t size);

class ImageReference;
// Encodes an image of any format as a PNG file into `output` (4096 bytes reserved first, zlib's
// fastest level): RGB24 and RGB565 images as 8-bit RGB, every other format as 8-bit RGBA, top row
// first (the image's last row in memory, as images are stored bottom row first). True when at
// least one byte was produced; on failure the array may hold partial output.
bool ConvertImageToPNGBuffer(const ImageReference& image, dynamic_array<uint8_t>& output);
// ConvertImageToPNGBuffer, then the bytes written to `path`; false when either fails.
bool ConvertImageToPNGFile(const ImageReference& image, const char* path);
