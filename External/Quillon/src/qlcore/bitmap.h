#pragma once
// A surface that owns its pixels: rows packed (pitch = width × bytes per pixel) with one spare
// pixel after the last, so a bilinear read of the right neighbour of the very last pixel stays
// inside the block. The library makes bitmaps only as scratch space of the float conversions.
#include "External/Quillon/src/qlcore/surface.h"

namespace qlcore
{
class Bitmap : public Surface
{
public:
    Bitmap(int width, int height, const PixelFormat& format);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
};
} // namespace qlcore
