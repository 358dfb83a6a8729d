#pragma once
// Small surfaces over test-owned bytes for the image library's tests.
#include <cstdint>
#include <cstring>
#include <vector>

#include "External/Quillon/src/qlcore/surface.h"

namespace quillontest
{
// A surface over its own zeroed bytes; pitch may exceed the row to catch writes past it.
struct TestSurface
{
    TestSurface(int width, int height, const qlcore::PixelFormat& format, int pitchPadding = 0)
        : bytes(size_t(width * format.GetBytesPerPixel() + pitchPadding) * height + 16, 0)
    {
        surface =
            qlcore::Surface(width, height, width * format.GetBytesPerPixel() + pitchPadding, format, bytes.data());
    }
    uint32_t Get(int x, int y) const
    {
        const int n = surface.format.GetBytesPerPixel();
        uint32_t v = 0;
        for (int b = 0; b < n && b < 4; ++b)
            v |= uint32_t(surface.Row(y)[x * n + b]) << (8 * b);
        return v;
    }
    void Set(int x, int y, uint32_t v)
    {
        const int n = surface.format.GetBytesPerPixel();
        for (int b = 0; b < n && b < 4; ++b)
            surface.Row(y)[x * n + b] = uint8_t(v >> (8 * b));
    }
    float GetFloat(int x, int y, int component) const
    {
        float f;
        std::memcpy(&f, surface.Row(y) + x * 16 + component * 4, 4);
        return f;
    }
    void SetFloat(int x, int y, int component, float f) { std::memcpy(surface.Row(y) + x * 16 + component * 4, &f, 4); }

    std::vector<uint8_t> bytes;
    qlcore::Surface surface;
};

// Four 32-bit float components: alpha first, then red, green, blue.
inline qlcore::PixelFormat Float128()
{
    return qlcore::PixelFormat(128, 0x2, 0x4, 0x8, 0x1, qlcore::PixelFormat::kFloat);
}
inline qlcore::PixelFormat Half64()
{
    return qlcore::PixelFormat(64, 0x1, 0x2, 0x4, 0x8, qlcore::PixelFormat::kHalf);
}
// Red in the first byte, alpha in the last.
inline qlcore::PixelFormat Rgba8888()
{
    return qlcore::PixelFormat(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, qlcore::PixelFormat::kInteger);
}
} // namespace quillontest
