// PVRTC (version 1) decoding and the entry point of the software texture decoder.
//
// A PVRTC pixel blends two colour images, A and B, each stored at one colour per block and
// upscaled bilinearly between the centres of the four blocks around the pixel, by the pixel's
// modulation weight (in eighths). The decoder walks the pixels, keeps the four surrounding blocks
// unpacked into a 2 × 2-block neighbourhood and unpacks again only when the four change.
#include "Runtime/Graphics/S3Decompression.h"

#include <algorithm> // std::clamp, std::min
#include <cstring>   // memcpy

#include "Runtime/Graphics/ETC2Decompression.h"

namespace
{
// Modulation weights in eighths: standard and punch-through (4 bits per pixel only).
constexpr int RepVals0[4] = {0, 3, 5, 8};
constexpr int RepVals1[4] = {0, 4, 4, 8};

// 2 bits per pixel modes of a block: one bit per pixel, or 2-bit values on a checkerboard with
// the other pixels interpolated from all four, the horizontal or the vertical neighbours.
enum
{
    kModeDirect = 0,
    kModeHV = 1,
    kModeH = 2,
    kModeV = 3,
};

int LowestBitCount(uint32_t yBlocks, uint32_t xBlocks)
{
    const uint32_t smaller = std::min(yBlocks, xBlocks);
    int shift = 0;
    while ((1u << shift) < smaller && shift < 31)
        ++shift;
    return shift;
}

bool IsPowerOfTwoSide(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The modulation of a 2 × 2-block neighbourhood (8 rows of 2 block widths) and the colours of its
// four blocks P (top left), Q (top right), R (bottom left), S (bottom right).
struct Neighbourhood
{
    int value[8][16];
    int mode[8][16];
    int colours[4][2][4];
};

void UnpackModulation(const PVRTCBlock& block, int offsetX, int offsetY, bool twoBpp, Neighbourhood& n)
{
    uint32_t bits = block.modulation;
    int blockMode = int(block.colour & 1);
    if (!twoBpp)
    {
        // 2-bit indices row by row, lowest bits first; the flag selects punch-through weights.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                n.value[offsetY + y][offsetX + x] = int(bits & 3);
                n.mode[offsetY + y][offsetX + x] = blockMode;
                bits >>= 2;
            }
        return;
    }
    if (blockMode == 0)
    {
        // One bit per pixel: 0 or 3.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
            {
                n.value[offsetY + y][offsetX + x] = (bits & 1) != 0 ? 3 : 0;
                n.mode[offsetY + y][offsetX + x] = kModeDirect;
                bits >>= 1;
            }
        return;
    }
    blockMode = kModeHV;
    if ((bits & 1) != 0)
    {
        // The first value's low bit selects a one-direction mode, which the centre pixel's low
        // bit names; that pixel then takes its missing low bit from its high bit.
        blockMode = (bits & (1u << 20)) != 0 ? kModeV : kModeH;
        if ((bits & (1u << 21)) != 0)
            bits |= 1u << 20;
        else
            bits &= ~(1u << 20);
    }
    // The first stored value takes its missing low bit from its high bit.
    if ((bits & 2) != 0)
        bits |= 1;
    else
        bits &= ~1u;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            n.mode[offsetY + y][offsetX + x] = blockMode;
            if (((x ^ y) & 1) == 0)
            {
                n.value[offsetY + y][offsetX + x] = int(bits & 3);
                bits >>= 2;
            }
            else
                n.value[offsetY + y][offsetX + x] = 0;
        }
}

// The weight of the neighbourhood pixel (x, y); punch-through pixels set `transparent`.
int Weight(const Neighbourhood& n, int x, int y, bool twoBpp, bool& transparent)
{
    transparent = false;
    const int v = n.value[y][x];
    if (!twoBpp)
    {
        if (n.mode[y][x] == 0)
            return RepVals0[v];
        transparent = v == 2;
        return RepVals1[v];
    }
    const int mode = n.mode[y][x];
    if (mode == kModeDirect || ((x ^ y) & 1) == 0)
        return RepVals0[v];
    const int left = RepVals0[n.value[y][x - 1]], right = RepVals0[n.value[y][x + 1]];
    const int up = RepVals0[n.value[y - 1][x]], down = RepVals0[n.value[y + 1][x]];
    if (mode == kModeHV)
        return (left + right + up + down + 2) / 4;
    if (mode == kModeH)
        return (left + right + 1) / 2;
    return (up + down + 1) / 2;
}

// Colour image `which` (0 A, 1 B) at (u, v) of the block-centre square, widened to 8 bits.
void UpscaledColour(const Neighbourhood& n, int which, int u, int v, bool twoBpp, int out[4])
{
    const int scale = twoBpp ? 8 : 4;
    for (int c = 0; c < 4; ++c)
    {
        const int p = n.colours[0][which][c], q = n.colours[1][which][c];
        const int r = n.colours[2][which][c], s = n.colours[3][which][c];
        const int top = p * scale + u * (q - p);
        const int bottom = r * scale + u * (s - r);
        const int result = top * 4 + v * (bottom - top);
        int value;
        if (c < 3)
            value = twoBpp ? (result >> 2) + (result >> 7) : (result >> 1) + (result >> 6);
        else
            value = twoBpp ? (result >> 1) + (result >> 5) : result + (result >> 4);
        out[c] = value;
    }
}

int PositiveModulo(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

void DecompressPVRTC(const uint8_t* source, int width, int height, bool twoBpp, int destinationWidth,
                     int destinationHeight, uint8_t* destination)
{
    const int blockWidth = twoBpp ? 8 : 4;
    const uint32_t xBlocks = uint32_t(std::max(2, width / blockWidth));
    const uint32_t yBlocks = uint32_t(std::max(2, height / 4));
    const int columns = std::min(width, destinationWidth), rows = std::min(height, destinationHeight);
    Neighbourhood n;
    uint32_t cachedX = ~0u, cachedY = ~0u;
    for (int y = 0; y < rows; ++y)
    {
        const int yy = PositiveModulo(y - 2, height);
        const uint32_t by0 = uint32_t(yy / 4) % yBlocks, by1 = (by0 + 1) % yBlocks;
        const int v = yy % 4;
        for (int x = 0; x < columns; ++x)
        {
            const int xx = PositiveModulo(x - blockWidth / 2, width);
            const uint32_t bx0 = uint32_t(xx / blockWidth) % xBlocks, bx1 = (bx0 + 1) % xBlocks;
            const int u = xx % blockWidth;
            if (bx0 != cachedX || by0 != cachedY)
            {
                const uint32_t cols[4] = {bx0, bx1, bx0, bx1}, rws[4] = {by0, by0, by1, by1};
                for (int b = 0; b < 4; ++b)
                {
                    const uint8_t* p = source + 8 * size_t(TwiddleX_PVRTC(yBlocks, xBlocks, cols[b]) +
                                                           TwiddleY_PVRTC(yBlocks, xBlocks, rws[b]));
                    const PVRTCBlock block = {ReadLE32(p), ReadLE32(p + 4)};
                    UnpackModulation(block, (b & 1) * blockWidth, (b >> 1) * 4, twoBpp, n);
                    Unpack5554Colour(block, n.colours[b]);
                }
                cachedX = bx0;
                cachedY = by0;
            }
            bool transparent;
            const int weight = Weight(n, u + blockWidth / 2, v + 2, twoBpp, transparent);
            int a[4], b[4];
            UpscaledColour(n, 0, u, v, twoBpp, a);
            UpscaledColour(n, 1, u, v, twoBpp, b);
            uint8_t* out = destination + (size_t(y) * destinationWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t(std::clamp((a[c] * 8 + (b[c] - a[c]) * weight) >> 3, 0, 255));
            if (transparent)
                out[3] = 0;
        }
    }
}
} // namespace

uint32_t TwiddleX_PVRTC(uint32_t yBlocks, uint32_t xBlocks, uint32_t x)
{
    const int shift = LowestBitCount(yBlocks, xBlocks);
    uint32_t twiddled = 0;
    for (int k = 0; k < shift; ++k)
        twiddled |= ((x >> k) & 1u) << (2 * k + 1);
    if (xBlocks > yBlocks)
        twiddled |= (x >> shift) << (2 * shift);
    return twiddled;
}

uint32_t TwiddleY_PVRTC(uint32_t yBlocks, uint32_t xBlocks, uint32_t y)
{
    const int shift = LowestBitCount(yBlocks, xBlocks);
    uint32_t twiddled = 0;
    for (int k = 0; k < shift; ++k)
        twiddled |= ((y >> k) & 1u) << (2 * k);
    if (yBlocks > xBlocks)
        twiddled |= (y >> shift) << (2 * shift);
    return twiddled;
}

void Unpack5554Colour(const PVRTCBlock& block, int colours[2][4])
{
    const uint32_t c = block.colour;
    auto widen4 = [](uint32_t v) { return int((v << 1) | (v >> 3)); };
    // Colour A: bits 1-15.
    if ((c & 0x8000u) != 0)
    {
        colours[0][0] = int((c >> 10) & 0x1F);
        colours[0][1] = int((c >> 5) & 0x1F);
        colours[0][2] = widen4((c >> 1) & 0xF);
        colours[0][3] = 15;
    }
    else
    {
        colours[0][0] = widen4((c >> 8) & 0xF);
        colours[0][1] = widen4((c >> 4) & 0xF);
        const uint32_t blue = (c >> 1) & 0x7;
        colours[0][2] = int((blue << 2) | (blue >> 1));
        colours[0][3] = int(((c >> 12) & 0x7) << 1);
    }
    // Colour B: bits 16-31.
    if ((c & 0x80000000u) != 0)
    {
        colours[1][0] = int((c >> 26) & 0x1F);
        colours[1][1] = int((c >> 21) & 0x1F);
        colours[1][2] = int((c >> 16) & 0x1F);
        colours[1][3] = 15;
    }
    else
    {
        colours[1][0] = widen4((c >> 24) & 0xF);
        colours[1][1] = widen4((c >> 20) & 0xF);
        colours[1][2] = widen4((c >> 16) & 0xF);
        colours[1][3] = int(((c >> 28) & 0x7) << 1);
    }
}

bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const uint8_t* source,
                                   int destinationWidth, int destinationHeight, uint8_t* destination)
{
    switch (format)
    {
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2:
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4:
            // The format exists for sides that are powers of two: its block addressing covers
            // exactly that grid, and other sides would address blocks past the image's data.
            if (width > 0 && height > 0 && (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height)))
                return false;
            if (width > 0 && height > 0)
                DecompressPVRTC(source, width, height,
                                format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2, destinationWidth,
                                destinationHeight, destination);
            return true;
        case kTexFormatETC2_RGB:
            DecompressETC2_RGB8(source, width, height, destinationWidth, destinationHeight, destination);
            return true;
        case kTexFormatETC2_RGBA1:
            DecompressETC2_RGB8_A1(source, width, height, destinationWidth, destinationHeight, destination);
            return true;
        case kTexFormatETC2_RGBA8:
            DecompressETC2_RGBA8(source, width, height, destinationWidth, destinationHeight, destination);
            return true;
        default: return false;
    }
}

bool DecompressNativeTextureFormatWithMipLevel(TextureFormat format, int width, int height, int, const uint8_t* source,
                                               int destinationWidth, int destinationHeight, uint8_t* destination)
{
    return DecompressNativeTextureFormat(format, width, height, source, destinationWidth, destinationHeight,
                                         destination);
}
