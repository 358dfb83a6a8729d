// The software texture decoder: PVRTC from hand-built blocks with worked-out pixels, ETC2 edge
// cases, and the formats it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Graphics/ETC2Decompression.h"
#include "Runtime/Graphics/S3Decompression.h"

namespace
{
// Pixels of a decoded image, with a guard of sentinel bytes after them.
struct Decoded
{
    Decoded(int width_, int height_) : width(width_), bytes(size_t(width_) * height_ * 4 + 64, 0xEE) {}
    const uint8_t* At(int x, int y) const { return &bytes[(size_t(y) * width + x) * 4]; }
    bool GuardIntact(int width_, int height_) const
    {
        for (size_t i = size_t(width_) * height_ * 4; i < bytes.size(); ++i)
            if (bytes[i] != 0xEE)
                return false;
        return true;
    }
    int width;
    std::vector<uint8_t> bytes;
};

void PutBlock(std::vector<uint8_t>& data, size_t index, uint32_t modulation, uint32_t colour)
{
    std::memcpy(&data[index * 8], &modulation, 4);
    std::memcpy(&data[index * 8 + 4], &colour, 4);
}

// Colour A opaque black, colour B opaque white; bit 0 of the colour word is the mode flag.
constexpr uint32_t kBlackToWhite = 0xFFFF8000u;
} // namespace

TEST(PVRTCDecompression, TwiddlingInterleavesRowAndColumnBits)
{
    struct Case
    {
        uint32_t yBlocks, xBlocks, column, row, index;
    };
    const Case cases[] = {
        {2, 2, 1, 0, 2}, {2, 2, 0, 1, 1}, {4, 4, 2, 0, 8}, {4, 4, 0, 2, 4}, {4, 4, 3, 3, 15},
        {2, 4, 3, 1, 7}, {2, 4, 2, 0, 4}, {4, 2, 0, 3, 5}, {4, 2, 1, 2, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.yBlocks << "x" << c.xBlocks << " at " << c.column << "," << c.row);
        EXPECT_EQ(c.index,
                  TwiddleX_PVRTC(c.yBlocks, c.xBlocks, c.column) + TwiddleY_PVRTC(c.yBlocks, c.xBlocks, c.row));
    }
}

TEST(PVRTCDecompression, FourBitWeightsAndPunchThrough)
{
    struct Case
    {
        const char* name;
        uint32_t colour;
        uint8_t grey[4];
        uint8_t alpha[4];
    };
    const Case cases[] = {
        {"standard weights 0, 3, 5, 8", kBlackToWhite, {0, 95, 159, 255}, {255, 255, 255, 255}},
        {"punch-through weights 0, 4, 4, 8", kBlackToWhite | 1u, {0, 127, 127, 255}, {255, 255, 0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The minimum 2 × 2 grid of identical blocks; pixel x of every row has index x.
        std::vector<uint8_t> data(32);
        for (size_t b = 0; b < 4; ++b)
            PutBlock(data, b, 0xE4E4E4E4u, c.colour);
        Decoded out(4, 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA4, 4, 4, data.data(), 4, 4, out.bytes.data()));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                EXPECT_EQ(c.grey[x], out.At(x, y)[0]);
                EXPECT_EQ(c.grey[x], out.At(x, y)[2]);
                EXPECT_EQ(c.alpha[x], out.At(x, y)[3]);
            }
        EXPECT_TRUE(out.GuardIntact(4, 4));
    }
}

TEST(PVRTCDecompression, BlocksAreReadInMortonOrder)
{
    // A 16 × 8 image at 4 bits per pixel is a grid of 4 × 2 blocks; block (column, row) shows a
    // colour B of red 4 × column + row + 1 at the pixel on its centre, where its weight is all.
    std::vector<uint8_t> data(64);
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t column = 0; column < 4; ++column)
        {
            const uint32_t red = 4 * column + row + 1;
            const uint32_t colour = 0x80000000u | red << 26 | 0x8000u;
            PutBlock(data, TwiddleX_PVRTC(2, 4, column) + TwiddleY_PVRTC(2, 4, row), 0xFFFFFFFFu, colour);
        }
    Decoded out(16, 8);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGB4, 16, 8, data.data(), 16, 8, out.bytes.data()));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const int red = 4 * column + row + 1;
            EXPECT_EQ((red << 3) | (red >> 2), out.At(2 + 4 * column, 2 + 4 * row)[0]) << column << "," << row;
        }
}

TEST(PVRTCDecompression, TwoBitModesInterpolateTheUnstoredPixels)
{
    // Stored values: rows 0 and 2 index 3, rows 1 and 3 index 0. Pixel (0, 1) is not stored: its
    // left and right neighbours weigh 0, the ones above and below 8.
    struct Case
    {
        const char* name;
        uint32_t modulation;
        uint32_t colour;
        uint8_t unstored;
    };
    const Case cases[] = {
        {"all four neighbours", 0x00FF00FEu, kBlackToWhite | 1u, 127},
        {"left and right only", 0x00EF00FFu, kBlackToWhite | 1u, 0},
        {"above and below only", 0x00FF00FFu, kBlackToWhite | 1u, 255},
        // One bit per pixel: bit 8 + x of row 1 is 0 (weight 0).
        {"one bit per pixel", 0x00FF00FFu, kBlackToWhite, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> data(32);
        for (size_t b = 0; b < 4; ++b)
            PutBlock(data, b, c.modulation, c.colour);
        Decoded out(16, 8);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGBA2, 16, 8, data.data(), 16, 8, out.bytes.data()));
        EXPECT_EQ(c.unstored, out.At(0, 1)[0]);
        EXPECT_EQ(c.unstored, out.At(8, 5)[0]) << "the same place in another block";
        EXPECT_EQ(255, out.At(0, 0)[0]) << "a stored pixel of row 0";
        EXPECT_EQ(0, out.At(1, 1)[0]) << "a stored pixel of row 1";
    }
}

TEST(PVRTCDecompression, SmallImagesUseTheMinimumGridAndWriteOnlyTheirPixels)
{
    // 8 × 8 at 2 bits per pixel: a 2 × 2 grid (32 bytes) like 16 × 8, 64 pixels written.
    std::vector<uint8_t> data(32);
    for (size_t b = 0; b < 4; ++b)
        PutBlock(data, b, 0xFFFFFFFFu, kBlackToWhite);
    Decoded out(8, 8);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGB2, 8, 8, data.data(), 8, 8, out.bytes.data()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(255, out.At(x, y)[1]) << x << "," << y;
    EXPECT_TRUE(out.GuardIntact(8, 8));
}

TEST(PVRTCDecompression, SidesThatAreNotPowersOfTwoAreRefusedAndLeaveTheDestination)
{
    // 36 × 36 blocks of a 146 × 146 image: the block addressing of the format would reach blocks
    // up to the 64 × 64 grid, far past the image's data.
    struct Case
    {
        TextureFormat format;
        int width, height;
    };
    const Case cases[] = {
        {kTexFormatPVRTC_RGB4, 146, 146}, {kTexFormatPVRTC_RGBA2, 64, 24}, {kTexFormatPVRTC_RGBA4, 12, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> data(CalculateImageSize(c.width, c.height, c.format), 0x91);
        Decoded out(c.width, c.height);
        EXPECT_FALSE(DecompressNativeTextureFormat(c.format, c.width, c.height, data.data(), c.width, c.height,
                                                   out.bytes.data()));
        EXPECT_TRUE(out.GuardIntact(0, 0));
    }
}

TEST(TextureDecompression, OtherFormatsAreRefusedAndLeaveTheDestination)
{
    const TextureFormat refused[] = {kTexFormatDXT1,  kTexFormatDXT5,         kTexFormatETC_RGB4, kTexFormatATC_RGB4,
                                     kTexFormatEAC_R, kTexFormatASTC_RGB_4x4, kTexFormatRGBA32};
    std::vector<uint8_t> data(64, 0x5A);
    for (TextureFormat format : refused)
    {
        SCOPED_TRACE(int(format));
        Decoded out(4, 4);
        EXPECT_FALSE(DecompressNativeTextureFormat(format, 4, 4, data.data(), 4, 4, out.bytes.data()));
        EXPECT_TRUE(out.GuardIntact(0, 0));
    }
    Decoded out(4, 4);
    EXPECT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 4, 0, data.data(), 4, 4, out.bytes.data()));
    EXPECT_TRUE(out.GuardIntact(0, 0)) << "a height of 0 decodes nothing";
}

TEST(ETC2Decompression, PartialBlocksWriteOnlyTheDestination)
{
    std::vector<uint8_t> data(32);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 29 + 3);
    struct Case
    {
        int destination;
        int written;
    };
    for (const Case c : {Case{6, 36}, Case{8, 64}})
    {
        SCOPED_TRACE(c.destination);
        Decoded out(c.destination, c.destination);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGB, 6, 6, data.data(), c.destination, c.destination,
                                                  out.bytes.data()));
        int written = 0;
        for (int i = 0; i < c.destination * c.destination; ++i)
            written += out.bytes[size_t(i) * 4 + 3] == 255 ? 1 : 0;
        EXPECT_EQ(c.written, written);
        EXPECT_TRUE(out.GuardIntact(c.destination, c.destination));
    }
}

TEST(ETC2Decompression, PunchThroughIndexTwoIsTransparentBlack)
{
    // Differential mode with the opaque flag (bit 33) clear; every pixel's index 10.
    const uint8_t block[8] = {0x80, 0x80, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    Decoded out(4, 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatETC2_RGBA1, 4, 4, block, 4, 4, out.bytes.data()));
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(0, out.bytes[size_t(i) * 4 + c]) << "pixel " << i;
}

TEST(ETC2Decompression, EACAlphaClampsAtTheTop)
{
    // Base 255, multiplier 15, table 0; every index 7 (+14).
    uint8_t block[8] = {255, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t alpha[16];
    DecompressEAC8Block(block, alpha);
    for (uint8_t a : alpha)
        EXPECT_EQ(255, a);
    // Index 0 (-3 × 15) of base 255: 210.
    block[2] = block[3] = block[4] = block[5] = block[6] = block[7] = 0;
    DecompressEAC8Block(block, alpha);
    for (uint8_t a : alpha)
        EXPECT_EQ(210, a);
}
