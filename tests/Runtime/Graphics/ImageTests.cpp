// Plain images: views and their rule for empty views, clipping, sizes, single pixels and blocks,
// mip chains, compressed block copies and border padding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image.h"
#include "tests/Support/LogCapture.h"

TEST(ImageReference, KeepsPixelsOnlyForAddressableNonEmptyViews)
{
    // Exactly 4 rows of 16 bytes, and zeroed, so that any write by the blits at the end of the
    // test is visible.
    uint8_t bytes[64] = {};
    struct Case
    {
        const char* name;
        int width, height, rowBytes;
        TextureFormat format;
        bool valid;
    };
    // Each refused case has a valid pointer and fails through its format or its width alone. The
    // half float row is also 16 bytes, as two pixels of four 16-bit channels.
    const Case cases[] = {
        {"RGBA32 4 x 4", 4, 4, 16, kTexFormatRGBA32, true},
        {"format 9 has no layout", 4, 4, 16, TextureFormat(9), false},
        {"width 0", 0, 4, 0, kTexFormatRGBA32, false},
        {"compressed", 4, 4, 16, kTexFormatDXT1, false},
        {"half floats", 2, 2, 16, kTexFormatRGBAHalf, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.valid, ImageReference(c.width, c.height, c.rowBytes, c.format, bytes).IsValid());
    }
    // Blits into and from an empty view do nothing.
    uint8_t source[64];
    // Differs from the zeros in the destination, so one byte copied by mistake would be caught.
    std::memset(source, 0x77, sizeof(source));
    // Has a sensible size, row length and pointer; the format alone makes it empty.
    ImageReference empty(4, 4, 16, TextureFormat(9), bytes);
    // If the view had kept its pointer, this would fill `bytes` with 0x77.
    empty.BlitImage(ImageReference(4, 4, 16, kTexFormatRGBA32, source));
    ImageReference(4, 4, 16, kTexFormatRGBA32, bytes).BlitImage(empty);
    for (uint8_t b : bytes)
        EXPECT_EQ(0, b);
}

TEST(ImageReference, ClipsToTheView)
{
    std::vector<uint8_t> bytes(20 * 20 * 4);
    const ImageReference view(20, 20, 80, kTexFormatRGBA32, bytes.data());
    struct Case
    {
        int x, y, w, h;
        int width, height, offsetX, offsetY;
    };
    // A negative origin moves to 0 but the size is kept: -5 with width 10 gives columns 0 to 9,
    // not 0 to 4. On the far side the size shrinks, so 15 with width 10 leaves 5. Starting at 30
    // leaves width 0 while the height stays 4.
    const Case cases[] = {
        {-5, -5, 10, 10, 10, 10, 0, 0},
        {15, 15, 10, 10, 5, 5, 15, 15},
        {30, 0, 4, 4, 0, 4, 0, 0},
        {2, 3, 4, 5, 4, 5, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        const ImageReference clip = view.ClipImage(c.x, c.y, c.w, c.h);
        EXPECT_EQ(c.width, clip.GetWidth());
        EXPECT_EQ(c.height, clip.GetHeight());
        if (c.width == 0)
        {
            // An empty clip still reports its size but has no pixels, so the row length and
            // address below are not compared for it.
            EXPECT_FALSE(clip.IsValid());
            continue;
        }
        // The clip is a window into the same memory, so it steps by the parent's row of 80 bytes
        // even when only 5 pixels wide. The one at (15, 15) starts at byte 15 * 80 + 15 * 4 =
        // 1260.
        EXPECT_EQ(80, clip.GetRowBytes());
        EXPECT_EQ(bytes.data() + c.offsetY * 80 + c.offsetX * 4, clip.GetImageData());
    }
    // Clipping a view that is already empty is allowed and gives another empty one.
    EXPECT_FALSE(ImageReference().ClipImage(0, 0, 4, 4).IsValid());
}

TEST(ImageSizes, FollowEachFormatsLayout)
{
    struct Case
    {
        const char* name;
        // Wide enough for the 64-bit sizes; the functions that return smaller integers are cast so
        // one table can hold them all.
        uint64_t actual, expected;
    };
    // PVRTC at 2 bits counts 16 * 8 pixels, 256 bits or 32 bytes. The RGBA32 chain is 64 + 16 + 4
    // = 84, and level 2 starts after the first two, at 80. For devices, 24-bit pixels count as 4
    // bytes, so 2 × 2 takes 16 instead of 12. Format 9 has a row size, 2 bytes for each of 10
    // pixels, although ImageReference refuses to hold it.
    const Case cases[] = {
        {"PVRTC 2 bpp pads to 16 x 8", CalculateImageSize(4, 4, kTexFormatPVRTC_RGB2), 32},
        {"PVRTC 4 bpp pads to 8 x 8", CalculateImageSize(4, 4, kTexFormatPVRTC_RGB4), 32},
        {"DXT1 by whole blocks", CalculateImageSize(5, 5, kTexFormatDXT1), 32},
        {"ASTC 5 x 5 one block", CalculateImageSize(5, 5, TextureFormat(49)), 16},
        {"ATF has no fixed size", CalculateImageSize(64, 64, kTexFormatATF_RGBA_JPG), 0},
        {"ETC2 RGBA8 of 8 x 8", CalculateImageSize(8, 8, kTexFormatETC2_RGBA8), 64},
        {"ETC2 RGB of 6 x 6 reads four blocks", CalculateImageSize(6, 6, kTexFormatETC2_RGB), 32},
        {"24-bit as 32-bit for devices", CalculateImageSizeForTypicalGPU(2, 2, kTexFormatRGB24), 16},
        {"mip count 1 x 1", uint64_t(CalculateMipMapCount3D(1, 1, 1)), 1},
        {"mip count 256 x 16", uint64_t(CalculateMipMapCount3D(256, 16, 1)), 9},
        {"mip count of nothing", uint64_t(CalculateMipMapCount3D(0, 0, 0)), 0},
        {"RGBA32 4 x 4 chain", CalculateImageMipMapSize(4, 4, kTexFormatRGBA32), 84},
        {"offset of level 2", CalculateMipMapOffset(4, 4, kTexFormatRGBA32, 2), 80},
        {"offset of level 0", CalculateMipMapOffset(4, 4, kTexFormatRGBA32, 0), 0},
        {"row bytes of format 9", uint64_t(GetRowBytesFromWidthAndFormat(10, TextureFormat(9))), 20},
        {"size multiple of ETC2", uint64_t(GetTextureSizeAllowedMultiple(kTexFormatETC2_RGB)), 4},
        {"size multiple of PVRTC", uint64_t(GetTextureSizeAllowedMultiple(kTexFormatPVRTC_RGB2)), 1},
        {"minimum mip of PVRTC 2 bpp", uint64_t(GetMinimumTextureMipSizeForFormat(kTexFormatPVRTC_RGBA2)), 16},
        {"minimum mip of DXT5", uint64_t(GetMinimumTextureMipSizeForFormat(kTexFormatDXT5)), 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
    EXPECT_FALSE(IsValidTextureFormat(TextureFormat(37)));
    EXPECT_TRUE(IsHalfRTFormat(RenderTextureFormat(1)));
    EXPECT_FALSE(IsHalfRTFormat(RenderTextureFormat(0)));
}

TEST(ImagePixels, WriteClampsAndRounds)
{
    uint8_t rgba[4] = {};
    ImageReference view(1, 1, 4, kTexFormatRGBA32, rgba);
    // Values are clamped to 0..1 before scaling: -0.5 becomes 0 and 1.5 becomes 255 instead of
    // wrapping. 0.5 * 255 = 127.5 rounds up to 128.
    SetImagePixel(view, 0, 0, kTexWrapClamp, ColorRGBAf(-0.5F, 0.5F, 1.5F, 1.0F));
    EXPECT_EQ(0, rgba[0]);
    EXPECT_EQ(128, rgba[1]);
    EXPECT_EQ(255, rgba[2]);
    EXPECT_EQ(255, rgba[3]);

    uint8_t rgb565[2] = {};
    ImageReference packed(1, 1, 2, kTexFormatRGB565, rgb565);
    // Each channel rounds at its own width: 1.0 becomes 31 in five bits, and 0.5 * 63 = 31.5
    // becomes 32 in six. The word is 0xFC00.
    SetImagePixel(packed, 0, 0, kTexWrapClamp, ColorRGBAf(1.0F, 0.5F, 0.0F, 1.0F));
    // The word is put together low byte first, which is how the format lies in memory.
    EXPECT_EQ((31u << 11) | (32u << 5), unsigned(rgb565[0] | rgb565[1] << 8));

    LogCapture log;
    uint8_t argb4444[2] = {0x12, 0x34};
    // Writing supports fewer formats than reading: GetImagePixel decodes ARGB4444 in the next
    // test, while SetImagePixel reports it.
    ImageReference unsupported(1, 1, 2, kTexFormatARGB4444, argb4444);
    SetImagePixel(unsupported, 0, 0, kTexWrapClamp, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(1, LogCapture::Count("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
    // A refused write leaves the pixel as it was.
    EXPECT_EQ(0x12, argb4444[0]);
}

TEST(ImagePixels, ReadDecodesEachFormatAndAddressesOutsidePixels)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        std::vector<uint8_t> data;
        // Every case is a single row, so this is also the number of pixels in `data`.
        int width;
        TextureWrapMode wrap;
        int x;
        ColorRGBA32 expected;
    };
    // In the 4444 formats the word is read low byte first. The RGBA4444 bytes 0x2F, 0x1F form
    // 0x1F2F: red 1 and blue 2 sit in high nibbles and stay in place as 16 and 32, while green and
    // alpha, F in low nibbles, read 255. For the same reason a full high nibble gives 240, not
    // 255. Repeat maps -1 to 3 and 9 to 1 on a width of 4.
    const Case cases[] = {
        {"ARGB4444 keeps high nibbles in place",
         kTexFormatARGB4444,
         {0xFF, 0xFF},
         1,
         kTexWrapClamp,
         0,
         ColorRGBA32(255, 240, 255, 240)},
        {"RGBA4444", kTexFormatRGBA4444, {0x2F, 0x1F}, 1, kTexWrapClamp, 0, ColorRGBA32(16, 255, 32, 255)},
        {"RGB565 repeats top bits",
         kTexFormatRGB565,
         {0xFF, 0xFF},
         1,
         kTexWrapClamp,
         0,
         ColorRGBA32(255, 255, 255, 255)},
        {"Alpha8", kTexFormatAlpha8, {0x40}, 1, kTexWrapClamp, 0, ColorRGBA32(255, 255, 255, 0x40)},
        {"ARGB32", kTexFormatARGB32, {1, 2, 3, 4}, 1, kTexWrapClamp, 0, ColorRGBA32(2, 3, 4, 1)},
        {"BGRA32", kTexFormatBGRA32, {1, 2, 3, 4}, 1, kTexWrapClamp, 0, ColorRGBA32(3, 2, 1, 4)},
        {"repeat at -1 reads column 3",
         kTexFormatAlpha8,
         {10, 11, 12, 13},
         4,
         kTexWrapRepeat,
         -1,
         ColorRGBA32(255, 255, 255, 13)},
        {"clamp at -1 reads column 0",
         kTexFormatAlpha8,
         {10, 11, 12, 13},
         4,
         kTexWrapClamp,
         -1,
         ColorRGBA32(255, 255, 255, 10)},
        {"repeat at 9 reads column 1",
         kTexFormatAlpha8,
         {10, 11, 12, 13},
         4,
         kTexWrapRepeat,
         9,
         ColorRGBA32(255, 255, 255, 11)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ColorRGBA32 got = GetImagePixel(c.data.data(), c.width, 1, c.format, c.wrap, c.x, 0);
        // The packed value compares all four channels at once; the casts to int make the channels
        // print as numbers instead of characters.
        EXPECT_EQ(c.expected.m_Packed, got.m_Packed)
            << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST(ImagePixels, CompressedAndUnreadableFormatsReadWhite)
{
    // All zero, so a white result cannot have come from these bytes.
    const uint8_t data[64] = {};
    for (TextureFormat format : {kTexFormatDXT1, kTexFormatDXT5, kTexFormatETC2_RGB, TextureFormat(9)})
    {
        SCOPED_TRACE(int(format));
        LogCapture log;
        EXPECT_EQ(0xFFFFFFFFu, GetImagePixel(data, 4, 4, format, kTexWrapClamp, 1, 1).m_Packed);
        const ColorRGBAf bilinear = GetImagePixelBilinear(data, 4, 4, format, kTexWrapClamp, 0.5F, 0.5F);
        EXPECT_EQ(1.0F, bilinear.r);
        EXPECT_EQ(1.0F, bilinear.a);
        ColorRGBAf block[4];
        // A marker value, to show that the failing block read writes nothing to its output, unlike
        // the two reads above, which return white.
        block[0] = ColorRGBAf(0.25F, 0.25F, 0.25F, 0.25F);
        EXPECT_FALSE(GetImagePixelBlock(data, 4, 4, format, 0, 0, 2, 2, block));
        EXPECT_EQ(0.25F, block[0].r);
        // Three calls, three messages: the bilinear read must report the format once and not for
        // each neighbour it would sample.
        EXPECT_EQ(3, LogCapture::Count(
                         "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT"));
    }
}

TEST(ImagePixels, BilinearWrapsOrClampsTheRightNeighbour)
{
    // Position is u * width with no half pixel offset, so 0.75 * 2 = 1.5. With repeat, column 2
    // wraps to column 0 and the result is (200 + 0) / 2 = 100; with clamp it stays on column 1 and
    // the result is 200.
    const uint8_t alpha[2] = {0, 200};
    // u = 0.75 on a width of 2: columns 1 and 2 with weight 0.5; column 2 is 0 or 1.
    EXPECT_FLOAT_EQ(100.0F / 255.0F,
                    GetImagePixelBilinear(alpha, 2, 1, kTexFormatAlpha8, kTexWrapRepeat, 0.75F, 0.0F).a);
    EXPECT_FLOAT_EQ(200.0F / 255.0F,
                    GetImagePixelBilinear(alpha, 2, 1, kTexFormatAlpha8, kTexWrapClamp, 0.75F, 0.0F).a);
    // u = 0.5: column 1 alone.
    EXPECT_FLOAT_EQ(200.0F / 255.0F,
                    GetImagePixelBilinear(alpha, 2, 1, kTexFormatAlpha8, kTexWrapRepeat, 0.5F, 0.0F).a);
}

TEST(ImagePixels, BlockReadsReportTheLastFailingBound)
{
    const uint8_t data[16 * 4] = {};
    ColorRGBAf out[16];
    struct Case
    {
        const char* name;
        int x, y, w, h;
        const char* message;
    };
    // The first case fails on both sides, as -1 < 0 and -1 + 6 = 5 > 4, and the message is the one
    // for the right side. Likewise a failing top replaces a failing left.
    const Case cases[] = {
        {"left and right", -1, 0, 6, 1, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {"top only", 0, -2, 1, 1, "Texture rectangle is out of bounds (-2 < 0)"},
        {"left and top", -1, -3, 1, 1, "Texture rectangle is out of bounds (-3 < 0)"},
        {"bottom", 0, 3, 1, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {"zero width", 0, 0, 0, 1, "Width and height must be positive"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(GetImagePixelBlock(data, 4, 4, kTexFormatRGBA32, c.x, c.y, c.w, c.h, out));
        // One message per refused call, however many bounds fail.
        EXPECT_EQ(1u, LogCapture::Size()) << LogCapture::All();
        EXPECT_TRUE(LogCapture::Contains(c.message)) << LogCapture::All();
    }
    // Pixel (1, 0) is white and the other three are black. The block is one column wide and two
    // rows high, so its pixels are packed by the block's width: out[0] is row 0 and out[1] is row
    // 1.
    uint8_t rgb565[8] = {0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
    ASSERT_TRUE(GetImagePixelBlock(rgb565, 2, 2, kTexFormatRGB565, 1, 0, 1, 2, out));
    EXPECT_EQ(1.0F, out[0].g);
    EXPECT_EQ(0.0F, out[1].g);
}

TEST(ImageChains, VolumeMipsAverageSlicePairsAndDropTheOddSlice)
{
    // 4 × 4 × 3 Alpha8: slices of 10, 30 and 250; levels 2 × 2 × 1 and 1 × 1 × 1 follow.
    std::vector<uint8_t> chain(48 + 4 + 1, 0);
    std::memset(chain.data(), 10, 16);
    std::memset(chain.data() + 16, 30, 16);
    std::memset(chain.data() + 32, 250, 16);
    CreateMipMap(chain.data(), 4, 4, 3, kTexFormatAlpha8);
    // (10 + 30) / 2 = 20. Three slices halve to one, so the slice of 250 has no partner and is
    // left out; averaging all three would give about 96.
    for (int i = 48; i < 52; ++i)
        EXPECT_EQ(20, chain[i]);
    EXPECT_EQ(20, chain[52]);

    // A 2D chain halves bilinearly.
    std::vector<uint8_t> flat(4 + 1, 0);
    // Four different corners, whose average (0 + 100 + 100 + 200) / 4 = 100 is the single pixel of
    // level 1.
    flat[0] = 0;
    flat[1] = 100;
    flat[2] = 100;
    flat[3] = 200;
    CreateMipMap(flat.data(), 2, 2, 1, kTexFormatAlpha8);
    EXPECT_EQ(100, flat[4]);
}

TEST(ImageChains, CompressedBlocksCopyIntoALargerGrid)
{
    // DXT1 8 × 4 (two blocks) into a 12 × 8 grid (three blocks by two rows), the rest cleared.
    std::vector<uint8_t> source(16);
    // Values 1 to 16 are all different and never 0, so a misplaced byte cannot pass for a correct
    // or a cleared one.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i + 1);
    // 3 × 2 blocks of 8 bytes. The filling is neither 0 nor a source value, so bytes that were not
    // cleared stand out.
    std::vector<uint8_t> grid(48, 0xEE);
    BlitCopyCompressedImage(kTexFormatDXT1, source.data(), 8, 4, grid.data(), 12, 8, true);
    // The source is one block row high, so its 16 bytes stay together at the start. Bytes 16 to 23
    // are the third block of that row and 24 to 47 the second row, all cleared.
    for (size_t i = 0; i < 48; ++i)
        EXPECT_EQ(i < 16 ? source[i] : 0, grid[i]) << i;

    std::vector<uint8_t> dxt5(64, 0);
    BlitCopyCompressedDXT1ToDXT5(source.data(), 8, 4, dxt5.data(), 8);
    // A DXT5 block is 8 bytes of alpha followed by a colour block laid out like DXT1. Alpha bytes
    // of 0xFF decode as fully opaque. The colour of block 1 starts at source[8] and goes to
    // dxt5[24].
    for (int block = 0; block < 2; ++block)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(i < 8 ? 0xFF : source[size_t(block) * 8 + i - 8], dxt5[size_t(block) * 16 + i]);
}

TEST(ImageChains, PaddingRepeatsTheLastValidColumnAndRow)
{
    // The valid part is the 2 × 2 corner 1, 2, 3, 4; the zeros are the border to be filled.
    uint8_t pixels[3 * 3] = {1, 2, 0, 3, 4, 0, 0, 0, 0};
    ImageReference view(3, 3, 3, kTexFormatAlpha8, pixels);
    PadImageBorder(view, 2, 2);
    // The last column repeats 2 and 4, the last row repeats 3 and 4, and the far corner takes 4,
    // the last valid pixel in both directions.
    const uint8_t expected[9] = {1, 2, 2, 3, 4, 4, 3, 4, 4};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], pixels[i]) << i;
}

TEST(OwnedImage, KeepsABlockThatIsLargeEnough)
{
    Image image(4, 4, kTexFormatRGBA32);
    ASSERT_TRUE(image.IsValid());
    uint8_t* first = image.GetImageData();
    // 2 × 2 needs 16 bytes and the block has 64, so it is kept, while the row length follows the
    // new width: 2 * 4 = 8.
    image.SetImage(2, 2, kTexFormatRGBA32, false);
    EXPECT_EQ(first, image.GetImageData());
    EXPECT_EQ(8, image.GetRowBytes());
    // Depends on the call before it, which already made the layout 2 × 2.
    image.SetImage(2, 2, kTexFormatRGBA32, true);
    EXPECT_EQ(first, image.GetImageData()) << "the exact size of the present layout";
    // A zero side is accepted as a request and leaves the image empty.
    image.SetImage(0, 2, kTexFormatRGBA32, false);
    EXPECT_FALSE(image.IsValid());

    Image converted(1, 1, kTexFormatRGBA32);
    converted.GetImageData()[0] = 10;
    converted.GetImageData()[1] = 20;
    converted.GetImageData()[2] = 30;
    converted.GetImageData()[3] = 40;
    // The size stays 1 × 1, so only the channel order changes: 10, 20, 30, 40 as R, G, B, A
    // becomes 40, 10, 20, 30. The data pointer is fetched again afterwards rather than kept across
    // the call.
    converted.ReformatImage(1, 1, kTexFormatARGB32);
    EXPECT_EQ(kTexFormatARGB32, converted.GetFormat());
    EXPECT_EQ(40, converted.GetImageData()[0]);
    EXPECT_EQ(10, converted.GetImageData()[1]);
}
