// ETC2 colour blocks (individual, differential, T, H and planar modes, with the punch-through
// variant) and EAC alpha blocks, as OpenGL ES 3.0 defines them. Each 8-byte block is one 64-bit
// big-endian value; pixel i of a block's indices is column i / 4, row i mod 4.
#include "Runtime/Graphics/ETC2Decompression.h"

#include <algorithm> // std::clamp, std::min

namespace
{
// The intensity modifiers per table: {a, b, -a, -b}, chosen by pixel index 00, 01, 10, 11.
constexpr int modifierLUT[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
                                   {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183}};
// T- and H-mode distances.
constexpr int distTable[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// EAC modifiers per table, chosen by a pixel's 3-bit index.
constexpr int eacModifierLUT[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// Shifting byte by byte gives the same value on any host byte order: bytes 01 02 … 08 become
// 0x0102030405060708, the first byte landing in bits 63 to 56. Exactly eight bytes are read.
uint64_t ReadBE64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Returns bits high to low, both included, moved down to bit 0. Bits(v, 35, 34) shifts by 34 and
// masks with 3. The range must be narrower than 64 bits, or the mask's shift is undefined; the
// widest used here is 8.
inline uint32_t Bits(uint64_t v, int high, int low)
{
    return uint32_t((v >> low) & ((uint64_t(1) << (high - low + 1)) - 1));
}

inline uint8_t Clamp255(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Repeats the four bits in both halves of the byte: 10 (0xA) becomes 170 (0xAA), and 15 becomes
// 255.
inline int Extend4(uint32_t v)
{
    return int(v * 17);
}
// The top bits are copied into the empty low ones, so the full range is reached: 31 gives 248 | 7
// = 255 and 16 gives 128 | 4 = 132.
inline int Extend5(uint32_t v)
{
    return int((v << 3) | (v >> 2));
}
// 63 gives 252 | 3 = 255 and 32 gives 128 | 2 = 130.
inline int Extend6(uint32_t v)
{
    return int((v << 2) | (v >> 4));
}
// 127 gives 254 | 1 = 255 and 64 gives 128 | 1 = 129.
inline int Extend7(uint32_t v)
{
    return int((v << 1) | (v >> 6));
}

// The 2-bit index of the pixel at column x, row y.
inline int PixelIndex(uint64_t v, int x, int y)
{
    // Indices run down the columns, with the high bits 16 places above the low ones. Column 2, row
    // 1 is i = 9, so its index is made of bits 25 and 9.
    const int i = x * 4 + y;
    return int(((v >> (16 + i)) & 1) << 1 | ((v >> i) & 1));
}

// T and H modes: four paint colours chosen by the pixel indices.
void PaintColours(uint64_t v, const int paint[4][3], bool punchThrough, bool opaque, uint8_t rgb[16][3], uint8_t* alpha)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = PixelIndex(v, x, y);
            // Output runs along the rows, unlike the indices: column 2, row 1 has index position 9
            // but output position 6.
            const int out = y * 4 + x;
            // In a punch-through block without the opaque flag, index 2 means transparent black
            // and its paint colour is not used.
            const bool transparent = punchThrough && !opaque && index == 2;
            // The plain cast needs paint values within 0 to 255. Both callers ensure this, through
            // Extend4 or Clamp255.
            for (int c = 0; c < 3; ++c)
                rgb[out][c] = transparent ? 0 : uint8_t(paint[index][c]);
            if (alpha != nullptr)
                alpha[out] = transparent ? 0 : 255;
        }
}

void DecodeT(uint64_t v, bool punchThrough, bool opaque, uint8_t rgb[16][3], uint8_t* alpha)
{
    // Red is split around bit 58. Bits 63 to 61 and bit 58 are not read, because they serve to
    // push the red sum out of range and so select this mode. Parts 10 and 01 join to 1001, which
    // is 9 and extends to 153.
    const int c1[3] = {Extend4((Bits(v, 60, 59) << 2) | Bits(v, 57, 56)), Extend4(Bits(v, 55, 52)),
                       Extend4(Bits(v, 51, 48))};
    const int c2[3] = {Extend4(Bits(v, 47, 44)), Extend4(Bits(v, 43, 40)), Extend4(Bits(v, 39, 36))};
    // Bit 33 lies between the distance bits and is skipped, as it is the mode or opaque flag. Bits
    // 35 and 34 holding 2 and bit 32 set give entry 5, a distance of 32.
    const int d = distTable[(Bits(v, 35, 34) << 1) | Bits(v, 32, 32)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        // The first colour is used as it is; only the second is spread by the distance, to both
        // sides.
        paint[0][c] = c1[c];
        paint[1][c] = Clamp255(c2[c] + d);
        paint[2][c] = c2[c];
        paint[3][c] = Clamp255(c2[c] - d);
    }
    PaintColours(v, paint, punchThrough, opaque, rgb, alpha);
}

void DecodeH(uint64_t v, bool punchThrough, bool opaque, uint8_t rgb[16][3], uint8_t* alpha)
{
    // Bits 63, 55 to 53 and 50 are skipped: here it is the green sum that has to leave its range,
    // while red has to stay inside.
    const int c1[3] = {Extend4(Bits(v, 62, 59)), Extend4((Bits(v, 58, 56) << 1) | Bits(v, 52, 52)),
                       Extend4((Bits(v, 51, 51) << 3) | Bits(v, 49, 47))};
    const int c2[3] = {Extend4(Bits(v, 46, 43)), Extend4(Bits(v, 42, 39)), Extend4(Bits(v, 38, 35))};
    // The block stores only two bits of the distance index; the third is the order of the two
    // colours, and equal colours give 1. With bit 34 set, bit 32 clear and value1 >= value2 the
    // entry is 5, a distance of 32. Each channel fits in 8 bits, so the packed fields do not
    // overlap.
    const uint32_t value1 = uint32_t(c1[0]) << 16 | uint32_t(c1[1]) << 8 | uint32_t(c1[2]);
    const uint32_t value2 = uint32_t(c2[0]) << 16 | uint32_t(c2[1]) << 8 | uint32_t(c2[2]);
    const int d = distTable[(Bits(v, 34, 34) << 2) | (Bits(v, 32, 32) << 1) | (value1 >= value2 ? 1 : 0)];
    int paint[4][3];
    for (int c = 0; c < 3; ++c)
    {
        paint[0][c] = Clamp255(c1[c] + d);
        paint[1][c] = Clamp255(c1[c] - d);
        paint[2][c] = Clamp255(c2[c] + d);
        paint[3][c] = Clamp255(c2[c] - d);
    }
    PaintColours(v, paint, punchThrough, opaque, rgb, alpha);
}

// This mode has no pixel indices, as their bits hold colour. Three colours span a plane: o at
// pixel (0, 0), h four columns to the right and vv four rows down.
void DecodePlanar(uint64_t v, uint8_t rgb[16][3], uint8_t* alpha)
{
    const int o[3] = {Extend6(Bits(v, 62, 57)), Extend7((Bits(v, 56, 56) << 6) | Bits(v, 54, 49)),
                      Extend6((Bits(v, 48, 48) << 5) | (Bits(v, 44, 43) << 3) | Bits(v, 41, 39))};
    const int h[3] = {Extend6((Bits(v, 38, 34) << 1) | Bits(v, 32, 32)), Extend7(Bits(v, 31, 25)),
                      Extend6(Bits(v, 24, 19))};
    const int vv[3] = {Extend6(Bits(v, 18, 13)), Extend7(Bits(v, 12, 6)), Extend6(Bits(v, 5, 0))};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Adding 2 rounds the division by 4. With o = 0, h = 255 and vv = 0, pixel (3, 0) is
            // 767 >> 2 = 191. The clamp is needed since far pixels can leave the range: with h and
            // vv both 255, pixel (3, 3) comes to 383.
            for (int c = 0; c < 3; ++c)
                rgb[y * 4 + x][c] = Clamp255((x * (h[c] - o[c]) + y * (vv[c] - o[c]) + 4 * o[c] + 2) >> 2);
            // Planar blocks are opaque even in the punch-through format with the opaque flag
            // clear.
            if (alpha != nullptr)
                alpha[y * 4 + x] = 255;
        }
}

// Individual and differential modes: two sub-blocks, each a base colour and a modifier table.
void DecodeSubBlocks(uint64_t v, const int base[2][3], bool punchThrough, bool opaque, uint8_t rgb[16][3],
                     uint8_t* alpha)
{
    const int tables[2] = {int(Bits(v, 39, 37)), int(Bits(v, 36, 34))};
    const bool flip = Bits(v, 32, 32) != 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // With the flip bit the halves are top and bottom, without it left and right. Each
            // half has its own base colour and modifier table.
            const int sub = flip ? (y < 2 ? 0 : 1) : (x < 2 ? 0 : 1);
            const int index = PixelIndex(v, x, y);
            const int out = y * 4 + x;
            if (punchThrough && !opaque && index == 2)
            {
                rgb[out][0] = rgb[out][1] = rgb[out][2] = 0;
                if (alpha != nullptr)
                    alpha[out] = 0;
                continue;
            }
            // In a non-opaque punch-through block index 0 is the plain base colour, while 1 and 3
            // keep their modifiers. Otherwise the table applies and the sum is clamped: base 250
            // with table 0, index 1 gives 258, stored as 255.
            const int modifier = punchThrough && !opaque && index == 0 ? 0 : modifierLUT[tables[sub]][index];
            for (int c = 0; c < 3; ++c)
                rgb[out][c] = Clamp255(base[sub][c] + modifier);
            if (alpha != nullptr)
                alpha[out] = 255;
        }
}

// Decodes every block of an image and copies the pixels inside the destination.
template <class DecodeBlock>
void DecodeImage(const uint8_t* source, int width, int height, int blockBytes, int destinationWidth,
                 int destinationHeight, uint8_t* destination, DecodeBlock decode)
{
    if (width <= 0 || height <= 0)
        return;
    // Partial blocks count as whole ones: a width of 5 takes two blocks. The source must hold
    // xBlocks × yBlocks blocks.
    const int xBlocks = (width + 3) / 4, yBlocks = (height + 3) / 4;
    for (int by = 0; by < yBlocks; ++by)
        for (int bx = 0; bx < xBlocks; ++bx)
        {
            uint8_t pixels[16][4];
            decode(source + (size_t(by) * xBlocks + bx) * blockBytes, pixels);
            for (int y = 0; y < 4; ++y)
            {
                const int row = by * 4 + y;
                if (row >= destinationHeight)
                    break;
                // Goes to zero or below when the block lies wholly to the right of the
                // destination, and the loop then writes nothing: with a destination width of 4,
                // the block at bx = 2 gives -4.
                const int columns = std::min(4, destinationWidth - bx * 4);
                for (int x = 0; x < columns; ++x)
                {
                    // Destination rows are tightly packed at destinationWidth × 4 bytes. The cast
                    // to size_t comes before the multiplications, so they are not done in int.
                    uint8_t* out = destination + (size_t(row) * destinationWidth + bx * 4 + x) * 4;
                    for (int c = 0; c < 4; ++c)
                        out[c] = pixels[y * 4 + x][c];
                }
            }
        }
}

void DecodeColourBlock(const uint8_t* block, bool punchThrough, uint8_t pixels[16][4])
{
    uint8_t rgb[16][3];
    uint8_t alpha[16];
    DecompressETC2Block(block, rgb, punchThrough, alpha);
    for (int i = 0; i < 16; ++i)
    {
        pixels[i][0] = rgb[i][0];
        pixels[i][1] = rgb[i][1];
        pixels[i][2] = rgb[i][2];
        pixels[i][3] = alpha[i];
    }
}
} // namespace

void DecompressETC2Block(const uint8_t* block, uint8_t rgb[16][3], bool punchThrough, uint8_t* alpha)
{
    const uint64_t v = ReadBE64(block);
    // Bit 33 has two meanings: in the plain format it selects differential coding, in the
    // punch-through format it marks the block opaque. Punch-through blocks therefore have no
    // individual mode.
    const bool flag = Bits(v, 33, 33) != 0;
    if (!punchThrough && !flag)
    {
        // Individual mode stores two independent 4-bit colours, the two values of each channel
        // side by side.
        const int base[2][3] = {{Extend4(Bits(v, 63, 60)), Extend4(Bits(v, 55, 52)), Extend4(Bits(v, 47, 44))},
                                {Extend4(Bits(v, 59, 56)), Extend4(Bits(v, 51, 48)), Extend4(Bits(v, 43, 40))}};
        DecodeSubBlocks(v, base, false, true, rgb, alpha);
        return;
    }
    const bool opaque = !punchThrough || flag;
    // Base colour 1 of 5 bits per channel, base colour 2 = 1 plus a signed 3-bit delta; a sum
    // outside 0..31 picks the T (red), H (green) or planar (blue) mode instead.
    auto delta = [](uint32_t d) { return int(d) - ((d & 4) != 0 ? 8 : 0); };
    const int r = int(Bits(v, 63, 59)), g = int(Bits(v, 55, 51)), b = int(Bits(v, 47, 43));
    const int r2 = r + delta(Bits(v, 58, 56)), g2 = g + delta(Bits(v, 50, 48)), b2 = b + delta(Bits(v, 42, 40));
    // The order of the tests decides the mode: a block whose red and green sums are both out of
    // range is a T block. Red 30 with delta 3 gives 33 and selects T.
    if (r2 < 0 || r2 > 31)
        DecodeT(v, punchThrough, opaque, rgb, alpha);
    else if (g2 < 0 || g2 > 31)
        DecodeH(v, punchThrough, opaque, rgb, alpha);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(v, rgb, alpha);
    else
    {
        const int base[2][3] = {{Extend5(uint32_t(r)), Extend5(uint32_t(g)), Extend5(uint32_t(b))},
                                {Extend5(uint32_t(r2)), Extend5(uint32_t(g2)), Extend5(uint32_t(b2))}};
        DecodeSubBlocks(v, base, punchThrough, opaque, rgb, alpha);
    }
}

void DecompressEAC8Block(const uint8_t* block, uint8_t alpha[16])
{
    const uint64_t v = ReadBE64(block);
    // A multiplier of 0 makes all sixteen alphas equal to the base.
    const int base = int(Bits(v, 63, 56)), multiplier = int(Bits(v, 55, 52)), table = int(Bits(v, 51, 48));
    for (int i = 0; i < 16; ++i)
    {
        // The indices fill the low 48 bits from the top: pixel 0 is bits 47 to 45, pixel 15 bits 2
        // to 0.
        const int index = int(Bits(v, 47 - 3 * i, 45 - 3 * i));
        const int x = i / 4, y = i % 4;
        // Base 100, multiplier 2 and table 0 give 100 + 14 × 2 = 128 for index 7 and 100 - 15 × 2
        // = 70 for index 3.
        alpha[y * 4 + x] = Clamp255(base + eacModifierLUT[table][index] * multiplier);
    }
}

void DecompressETC2_RGB8(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                         uint8_t* destination)
{
    DecodeImage(source, width, height, 8, destinationWidth, destinationHeight, destination,
                [](const uint8_t* block, uint8_t pixels[16][4]) {
                    DecodeColourBlock(block, false, pixels);
                    for (int i = 0; i < 16; ++i)
                        pixels[i][3] = 255;
                });
}

void DecompressETC2_RGB8_A1(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                            uint8_t* destination)
{
    // Alpha comes from the colour block itself, so a transparent pixel is written as four zero
    // bytes.
    DecodeImage(source, width, height, 8, destinationWidth, destinationHeight, destination,
                [](const uint8_t* block, uint8_t pixels[16][4]) { DecodeColourBlock(block, true, pixels); });
}

void DecompressETC2_RGBA8(const uint8_t* source, int width, int height, int destinationWidth, int destinationHeight,
                          uint8_t* destination)
{
    DecodeImage(source, width, height, 16, destinationWidth, destinationHeight, destination,
                [](const uint8_t* block, uint8_t pixels[16][4]) {
                    // The colour half is the second eight bytes. It is decoded first and fills
                    // alpha with 255, which the values of the EAC half then replace.
                    DecodeColourBlock(block + 8, false, pixels);
                    uint8_t alpha[16];
                    DecompressEAC8Block(block, alpha);
                    for (int i = 0; i < 16; ++i)
                        pixels[i][3] = alpha[i];
                });
}
