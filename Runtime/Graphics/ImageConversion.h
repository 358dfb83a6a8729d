#pragma once
// Decoding JPEG and PNG files held in memory into a Texture2D's CPU copy. JPEG files become RGB24
// (red, green, blue), PNG files ARGB32 (alpha, red, green, blue), stored bottom row first; a
// buffer neither library can decode leaves an 8 × 8 RGB24 question mark in the texture.
#include <cstddef>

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
// Writes an RGB24 or RGBA32 image as an 8-bit PNG file of the same channels, top row first (the
// image's last row, as images are stored bottom row first); false, with no file left behind, for
// another format, an empty image or a file that cannot be written.
bool ConvertImageToPNGFile(const ImageReference& image, const char* path);
