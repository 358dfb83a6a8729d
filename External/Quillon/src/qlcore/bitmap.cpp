/*
 * Allocates and frees the pixel block of a surface that owns its memory; the constructor does not
 * fill the pixels.
 */
#include "External/Quillon/src/qlcore/bitmap.h"

#include "Runtime/Allocator/MemoryMacros.h" // KESTO_MALLOC, KESTO_FREE

namespace qlcore
{
Bitmap::Bitmap(int width_, int height_, const PixelFormat& format_)
{
    width = width_;
    height = height_;
    format = format_;
    const int bytesPerPixel = format_.GetBytesPerPixel();
    pitch = width_ * bytesPerPixel;
    // Widened before multiplying to avoid int overflow; 2 × 2 four-byte pixels take 20 bytes.
    const size_t bytes = size_t(bytesPerPixel) * (size_t(width_) * size_t(height_) + 1);
    pixels = static_cast<uint8_t*>(KESTO_MALLOC(kMemDefault, bytes));
}

Bitmap::~Bitmap()
{
    if (pixels != nullptr)
        KESTO_FREE(kMemDefault, pixels);
}
} // namespace qlcore
