// Decoding PNG and JPEG files into a texture's CPU copy, the question-mark fallback, and the
// storage rules of Texture2D::InitTexture that decoding relies on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PictureFiles.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// ---- Fixture files, made by the libraries' own encoders ----

using testsupport::EncodePng;

// A width × height picture whose top half is `top` and bottom half `bottom` (components each); a
// noisy bottom half makes the bottom of the file mostly scan data.
Bytes EncodeJpeg(int width, int height, J_COLOR_SPACE space, int components, const Bytes& top, const Bytes& bottom,
                 bool noisyBottom = false)
{
    // The callback is called with a row number and fills that row, y counted from the top of the
    // picture. That is the opposite of Pixel below, which counts from the bottom row.
    return testsupport::EncodeJpegRows(width, height, space, components, 100, [&](int y, Bytes& row) {
        // height / 2 rounds down, so an odd height gives the extra row to the bottom: with height
        // 5, rows 0 and 1 are `top` and rows 2 to 4 are `bottom`.
        const Bytes& colour = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x)
            std::copy(colour.begin(), colour.end(), row.begin() + x * components);
        // The noise overwrites the colour just copied, so `bottom` has no effect on the pixels of
        // a noisy picture. The formula depends only on the byte index and the row, which makes the
        // file the same on every run: in row 32 byte 0 is 227, in row 33 it is 38.
        if (noisyBottom && y >= height / 2)
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = (unsigned char)((i * 7919 + size_t(y) * 104729) % 251);
    });
}

// Gives each test a texture object of its own, so no size, format or flag carries over between
// tests. Within a test the texture does carry over from one Load to the next, which the
// table-driven tests have to allow for.
class ImageConversion : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, and so ahead of every SetUp that produces a
    // texture by its class id.
    static void SetUpTestSuite()
    {
        // Classes are registered first, so that the initialisation that follows has them to work
        // on.
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    // The cast is unchecked: the class id passed to Produce and the type cast to must name the
    // same class.
    void SetUp() override { m_Texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D))); }
    // The fixture owns the texture and ends its life here, also after a failed assertion. A test
    // must not destroy it itself.
    void TearDown() override { DestroySingleObject(m_Texture); }

    // Bytes of the pixel at (x, y), y counted from the bottom row.
    Bytes Pixel(int x, int y) const
    {
        // The result has as many bytes as the current format uses per pixel, in memory order: A,
        // R, G, B for ARGB32 and R, G, B for RGB24. Expected values therefore have to match the
        // format, which is why tests assert the format before they compare pixels.
        const int bpp = GetBytesFromTextureFormat(m_Texture->GetTextureFormat());
        // Rows are taken as tightly packed. In a 2 × 2 ARGB32 texture, pixel (1, 1) starts at byte
        // (1 * 2 + 1) * 4 = 12. Nothing checks x and y, so they must lie inside level 0.
        const unsigned char* p = m_Texture->GetRawImageData() + (size_t(y) * m_Texture->GetDataWidth() + x) * bpp;
        return Bytes(p, p + bpp);
    }
    bool Load(const Bytes& file, bool markNonReadable = false)
    {
        // data() of an empty vector may or may not be null, so the empty case passes nullptr
        // explicitly and always tests the same input.
        return LoadMemoryBufferIntoTexture(*m_Texture, file.empty() ? nullptr : file.data(), file.size(),
                                           kLoadImageUncompressed, markNonReadable);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so a loop over cases
    // goes on to its next case.
    void ExpectFallback() const
    {
        // Format and size come first because the offsets computed by Pixel depend on them; with
        // another layout the reads below could land outside the storage.
        ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
        ASSERT_EQ(m_Texture->GetDataWidth(), 8);
        ASSERT_EQ(m_Texture->GetDataHeight(), 8);
        // Row 0 in memory: red only at columns 3 and 4 (the dot of the question mark).
        for (int x = 0; x < 8; ++x)
        {
            SCOPED_TRACE(x);
            const bool red = x == 3 || x == 4;
            EXPECT_EQ(Pixel(x, 0), (red ? Bytes{255, 0, 0} : Bytes{255, 255, 255}));
        }
        // Two samples away from row 0: a red one in the upper half, and the white top left corner,
        // since row 7 is the top of the picture.
        EXPECT_EQ(Pixel(1, 5), (Bytes{255, 0, 0}));
        EXPECT_EQ(Pixel(0, 7), (Bytes{255, 255, 255}));
    }

    Texture2D* m_Texture = nullptr;
};

TEST_F(ImageConversion, PngBecomesArgb32BottomRowFirst)
{
    // 2 × 2 RGBA, top row red then green, bottom row blue (half transparent) then white.
    const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 255};
    // The encoder takes rows top first, so the first eight bytes of `rgba` must turn up in memory
    // row 1 and the last eight in row 0.
    ASSERT_TRUE(Load(EncodePng(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba)));
    ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatARGB32);
    // Blue is stored in the file as 0, 0, 255, 128 and ends as 128, 0, 0, 255: alpha moves to the
    // front, and the colour is not multiplied by it, or blue would have dropped to about 128.
    EXPECT_EQ(Pixel(0, 0), (Bytes{128, 0, 0, 255}));
    EXPECT_EQ(Pixel(1, 0), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(0, 1), (Bytes{255, 255, 0, 0}));
    EXPECT_EQ(Pixel(1, 1), (Bytes{255, 0, 255, 0}));
}

TEST_F(ImageConversion, PngChannelLayoutsAllEndAsArgb32)
{
    // The last member is the grey key, the one libpng uses for a grey picture; the index and the
    // red, green and blue members before it stay zero.
    const png_color_16 key{0, 0, 0, 0, 0x1234};
    struct Case
    {
        const char* name;
        Bytes file;
        Bytes firstPixel; // bottom-left (the file's last row)
        Bytes lastPixel;  // bottom-right
    };
    // For the keyed case, samples are 16 bits with the high byte first. 0x1234 equals the key and
    // gets alpha 0, yet keeps its grey value 0x12; 0xABCD differs and gets alpha 255. For grey
    // with alpha, the pair 7, 9 is grey then alpha and becomes 9, 7, 7, 7.
    const Case cases[] = {
        {"RGB without alpha gets an opaque filler",
         EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
         {255, 1, 2, 3},
         {255, 4, 5, 6}},
        {"8-bit grey is replicated",
         EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {10, 200}),
         {255, 10, 10, 10},
         {255, 200, 200, 200}},
        {"16-bit grey with a transparency key",
         EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}, &key),
         {0, 0x12, 0x12, 0x12},
         {255, 0xAB, 0xAB, 0xAB}},
        {"grey with alpha",
         EncodePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 9, 250, 100}),
         {9, 7, 7, 7},
         {100, 250, 250, 250}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(c.file));
        ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatARGB32);
        // The pictures are one row high, so row 0 is the whole picture and the row order plays no
        // part here.
        EXPECT_EQ(Pixel(0, 0), c.firstPixel);
        EXPECT_EQ(Pixel(1, 0), c.lastPixel);
    }
}

TEST_F(ImageConversion, JpegBecomesRgb24BottomRowFirst)
{
    struct Case
    {
        const char* name;
        J_COLOR_SPACE space;
        // Must agree with `space` and with the length of `top` and `bottom`, because EncodeJpeg
        // writes one colour every `components` bytes. The expected colours have three bytes in
        // either case, as the texture is RGB24.
        int components;
        Bytes top, bottom;
        Bytes expectTop, expectBottom;
    };
    const Case cases[] = {
        {"colour", JCS_RGB, 3, {250, 0, 0}, {0, 0, 250}, {250, 0, 0}, {0, 0, 250}},
        {"greyscale is replicated", JCS_GRAYSCALE, 1, {30}, {220}, {30, 30, 30}, {220, 220, 220}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(EncodeJpeg(16, 16, c.space, c.components, c.top, c.bottom)));
        ASSERT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
        ASSERT_EQ(m_Texture->GetDataWidth(), 16);
        // Lossy: every channel within a few steps. Row 15 is the top of the picture.
        for (int channel = 0; channel < 3; ++channel)
        {
            // Rows 15 and 0 are the ones furthest from the colour change between memory rows 7 and
            // 8, where lossy coding can mix the two halves.
            EXPECT_NEAR(Pixel(8, 15)[channel], c.expectTop[channel], 4);
            EXPECT_NEAR(Pixel(8, 0)[channel], c.expectBottom[channel], 4);
        }
    }
}

TEST_F(ImageConversion, UndecodableBuffersLeaveTheQuestionMark)
{
    // A valid file, used only as the source of the cut one.
    const Bytes png = EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {0});
    struct Case
    {
        const char* name;
        Bytes file;
    };
    // The cut PNG keeps the 8 byte signature, the 4 byte length and 4 byte name of the header
    // chunk, and the 4 byte width: 20 bytes, ending just before the height. The CMYK file is a
    // complete JPEG, refused for its colour space and not for damage.
    const Case cases[] = {
        {"no bytes", {}},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"CMYK JPEG", EncodeJpeg(8, 8, JCS_CMYK, 4, {0, 0, 0, 0}, {0, 0, 0, 255})},
        {"PNG cut inside its header", Bytes(png.begin(), png.begin() + 20)},
    };
    // Each pass resets the texture to 3 × 3 first. Without that, the 8 × 8 fallback left by one
    // case would satisfy the checks of the next even if Load did nothing.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A texture of another size, so a decoder that touched it would show.
        ASSERT_TRUE(m_Texture->InitTexture(3, 3, kTexFormatRGBA32));
        // Load reports success although nothing was decoded, so the return value cannot tell a
        // caller that the fallback was used; only the texture's content shows it.
        EXPECT_TRUE(Load(c.file));
        ExpectFallback();
    }
}

TEST_F(ImageConversion, TruncatedJpegEndsAsIfComplete)
{
    // Noise compresses badly while the flat green half takes few bytes. A cut at two thirds
    // therefore falls in the lower half, leaving the headers and the top of the picture intact.
    const Bytes whole = EncodeJpeg(64, 64, JCS_RGB, 3, {0, 250, 0}, {0, 0, 0}, true);
    ASSERT_TRUE(Load(Bytes(whole.begin(), whole.begin() + whole.size() * 2 / 3)));
    EXPECT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
    // The size is the one announced in the file's header, not the number of rows that could be
    // decoded.
    EXPECT_EQ(m_Texture->GetDataWidth(), 64);
    EXPECT_EQ(m_Texture->GetDataHeight(), 64);
    // The top of the picture (the last rows) was in the bytes that arrived.
    EXPECT_NEAR(Pixel(0, 63)[1], 250, 4);
}

TEST_F(ImageConversion, StorageIsReusedOnlyForTheSameSizeAndFormat)
{
    // All 32 bytes are 77, so every channel of every pixel is equal and neither row order nor
    // channel order can affect the checks below.
    const Bytes file = EncodePng(4, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, Bytes(4 * 2 * 4, 77));
    ASSERT_TRUE(m_Texture->InitTexture(4, 2, kTexFormatARGB32));
    const unsigned char* storage = m_Texture->GetRawImageData();
    ASSERT_TRUE(Load(file));
    // A PNG decodes to ARGB32, and the texture already is 4 × 2 in that format, so the pixels must
    // land in the block it had before. Code holding the raw pointer sees the new picture in this
    // case only.
    EXPECT_EQ(m_Texture->GetRawImageData(), storage);

    // Now the size differs, so the texture has to be laid out again as 4 × 2. That it had a mip
    // chain must survive the change.
    ASSERT_TRUE(m_Texture->InitTexture(64, 64, kTexFormatARGB32, Texture2D::kMipmapMask));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(m_Texture->GetDataWidth(), 4);
    EXPECT_TRUE(m_Texture->HasMipMap());
    // The mip levels were rebuilt from the decoded level 0: a uniform picture stays uniform.
    std::vector<ColorRGBA32> level2(1);
    // The levels are 4 × 2, 2 × 1 and 1 × 1, so level 2 is a single pixel and a vector of one
    // element is enough to receive it.
    ASSERT_TRUE(m_Texture->GetPixels32(2, level2.data()));
    EXPECT_EQ(level2[0].r, 77);
    EXPECT_EQ(level2[0].a, 77);
}

TEST_F(ImageConversion, MarkNonReadableDropsTheReadableFlag)
{
    // Only flags are examined afterwards, so one pixel is enough, and none is read once the
    // texture is marked.
    ASSERT_TRUE(Load(EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {0}), true));
    EXPECT_FALSE(m_Texture->GetIsReadable());
    EXPECT_TRUE(m_Texture->GetIsUnreloadable());
}

TEST_F(ImageConversion, InitTextureRefusesWhatItCannotHold)
{
    struct Case
    {
        const char* name;
        int width, height;
        TextureFormat format;
        int imageCount;
        const char* message; // null: refused without a message
    };
    // The last case passes the range check with 10000, where 10001 is refused. One image takes
    // 10000 * 10000 * 16 = 1,600,000,000 bytes; three take 4,800,000,000, above the 4,294,967,296
    // that 32 bits can count, while two would still fit.
    const Case cases[] = {
        {"too wide", 10001, 4, kTexFormatRGBA32, 1, "Texture has out of range width / height"},
        {"negative height", 4, -1, kTexFormatRGBA32, 1, "Texture has out of range width / height"},
        {"unused id 15", 4, 4, TextureFormat(15), 1, "TextureFormat is invalid!"},
        {"unused id 37", 4, 4, TextureFormat(37), 1, "TextureFormat is invalid!"},
        {"more than 32 bits of pixels", 10000, 10000, kTexFormatARGBFloat, 3, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives every case the same known state, which the checks at the end of the loop expect to
        // find unchanged.
        ASSERT_TRUE(m_Texture->InitTexture(2, 2, kTexFormatRGB24));
        // Opened after the successful call and anew for each case, so that the messages counted
        // belong to the refused call.
        LogCapture log;
        EXPECT_FALSE(m_Texture->InitTexture(c.width, c.height, c.format, 0, c.imageCount));
        if (c.message != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.message)) << LogCapture::All();
        }
        else
        {
            EXPECT_EQ(LogCapture::Size(), 0u) << LogCapture::All();
        }
        // A refusal keeps the texture as it was.
        EXPECT_EQ(m_Texture->GetDataWidth(), 2);
        EXPECT_EQ(m_Texture->GetTextureFormat(), kTexFormatRGB24);
    }
}

// Reads a PNG file with libpng alone: colour type and the rows top first, as stored.
struct DecodedPng
{
    // Matches no PNG colour type, so a file that fails before its header is read shows up as a
    // mismatch instead of passing as greyscale, which is 0.
    int colorType = -1;
    int width = 0, height = 0;
    std::vector<Bytes> rows;
};

// Read callback for libpng. Its state is a pair of the next unread byte and the number of bytes
// left, owned by DecodeWithLibpng, and both halves must move together.
void ReadPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<std::pair<const unsigned char*, size_t>*>(png_get_io_ptr(png));
    // Keeps the copy inside the buffer: a request for 8 bytes with 5 left copies 5 and leaves the
    // count at 0.
    const size_t n = std::min(length, cursor->second);
    std::memcpy(out, cursor->first, n);
    cursor->first += n;
    cursor->second -= n;
}

DecodedPng DecodeWithLibpng(const unsigned char* data, size_t size)
{
    DecodedPng decoded;
    // With null error handlers libpng uses its own, which leave a failing call by longjmp to the
    // point set below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::pair<const unsigned char*, size_t> cursor(data, size);
    // Returns 0 when called directly and non-zero when libpng jumps back after an error; the block
    // is then skipped and control goes to the cleanup. It has to precede the first read, since any
    // read can fail.
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_read_fn(png, &cursor, ReadPngBytes);
        // Reads up to the pixel data. The getters below have nothing to report before this.
        png_read_info(png, info);
        decoded.colorType = png_get_color_type(png, info);
        decoded.width = int(png_get_image_width(png, info));
        decoded.height = int(png_get_image_height(png, info));
        // No transformation is requested, so this is the row size as stored: 6 bytes for two RGB
        // pixels, 8 for two RGBA pixels.
        const size_t rowBytes = png_get_rowbytes(png, info);
        decoded.rows.assign(decoded.height, Bytes(rowBytes));
        for (Bytes& row : decoded.rows)
            png_read_row(png, row.data(), nullptr);
    }
    // Reached by the normal and the error path alike, so the structures are released in both.
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

TEST(PngEncoding, AnyFormatIsWrittenAsRgbOrRgbaWithTheLastMemoryRowFirst)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        Bytes memory; // 2 × 2, row 0 (the bottom of the picture) first
        int colorType;
        Bytes topRow, bottomRow; // as the file holds them
    };
    // RGB565 channels are shifted up and their low bits stay zero: white gives 31 * 8 = 248, 63 *
    // 4 = 252 and 248. This differs from GetImagePixel, for which ImageTests.cpp expects 255.
    // Alpha8 is written with black colour, where GetImagePixel returns white.
    const Case cases[] = {
        {"ARGB32 becomes RGBA",
         kTexFormatARGB32,
         {255, 10, 20, 30, 128, 40, 50, 60, 0, 1, 2, 3, 64, 4, 5, 6},
         PNG_COLOR_TYPE_RGB_ALPHA,
         {1, 2, 3, 0, 4, 5, 6, 64},
         {10, 20, 30, 255, 40, 50, 60, 128}},
        {"RGBA32 stays RGBA",
         kTexFormatRGBA32,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         PNG_COLOR_TYPE_RGB_ALPHA,
         {9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        // RGB565 little-endian: 0xF800 red, 0x07E0 green, 0x001F blue, 0xFFFF white.
        {"RGB565 becomes RGB",
         kTexFormatRGB565,
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF},
         PNG_COLOR_TYPE_RGB,
         {0, 0, 248, 248, 252, 248},
         {248, 0, 0, 0, 252, 0}},
        {"RGB24 stays RGB",
         kTexFormatRGB24,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         PNG_COLOR_TYPE_RGB,
         {7, 8, 9, 10, 11, 12},
         {1, 2, 3, 4, 5, 6}},
        {"Alpha8 becomes RGBA, keeping its alpha",
         kTexFormatAlpha8,
         {10, 20, 30, 40},
         PNG_COLOR_TYPE_RGB_ALPHA,
         {0, 0, 0, 30, 0, 0, 0, 40},
         {0, 0, 0, 10, 0, 0, 0, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy, because the case is const and the view is given a pointer to writable bytes.
        Bytes memory = c.memory;
        // Two rows without padding, so half of the bytes is the row length: 16 / 2 = 8 for ARGB32,
        // 4 / 2 = 2 for Alpha8.
        const ImageReference image(2, 2, int(memory.size() / 2), c.format, memory.data());
        dynamic_array<uint8_t> out;
        ASSERT_TRUE(ConvertImageToPNGBuffer(image, out));
        // The file of a 2 × 2 picture is far smaller than this, so the check holds only if the
        // output buffer is given room in large steps.
        EXPECT_GE(out.capacity(), 4096u);
        const DecodedPng decoded = DecodeWithLibpng(out.data(), out.size());
        EXPECT_EQ(decoded.colorType, c.colorType);
        EXPECT_EQ(decoded.width, 2);
        // Has to stop the test on failure, since a decode that broke off early may leave no rows
        // to index.
        ASSERT_EQ(decoded.rows.size(), 2u);
        EXPECT_EQ(decoded.rows[0], c.topRow);
        EXPECT_EQ(decoded.rows[1], c.bottomRow);
    }
}

TEST(PngEncoding, FilesAreWrittenThroughTheBufferAndFailuresReturnFalse)
{
    Bytes memory = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const ImageReference image(2, 2, 6, kTexFormatRGB24, memory.data());
    // The process id keeps test processes that run at the same time from sharing one file.
    const std::string path = ::testing::TempDir() + "png-encoding-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(ConvertImageToPNGFile(image, path.c_str()));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Bytes written(4096);
    // fread returns the number of bytes it got, and the vector shrinks to it. A file longer than
    // 4096 bytes would be cut here and fail the comparison.
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    // Removed before the remaining checks, so a failure there leaves nothing behind in the
    // temporary folder.
    std::remove(path.c_str());
    dynamic_array<uint8_t> buffer;
    ASSERT_TRUE(ConvertImageToPNGBuffer(image, buffer));
    // Both routes must give identical bytes, not merely files that decode alike.
    EXPECT_EQ(written, Bytes(buffer.begin(), buffer.end()));

    // A folder that does not exist, and an empty image.
    EXPECT_FALSE(ConvertImageToPNGFile(image, (::testing::TempDir() + "no-such-folder/x/y.png").c_str()));
    dynamic_array<uint8_t> none;
    EXPECT_FALSE(ConvertImageToPNGBuffer(ImageReference(), none));
}

TEST(TextureFormatSizes, ImagesAreSizedByPixelsOrWholeBlocks)
{
    struct Case
    {
        const char* name;
        int width, height;
        TextureFormat format;
        bool mipmaps;
        uint64_t bytes;
    };
    // Rows are not padded: 10 * 9 * 3 = 270. DXT1 of 5 × 5 needs 2 × 2 blocks of 8 bytes. PVRTC of
    // 4 × 4 is counted as 8 × 8 pixels at 4 bits, which is 32 bytes. An invalid id yields 0 rather
    // than an error, so callers have to treat 0 as "no size".
    const Case cases[] = {
        {"RGB24", 10, 9, kTexFormatRGB24, false, 270},
        {"RGBA32 with its chain 4x2, 2x1, 1x1", 4, 2, kTexFormatRGBA32, true, 32 + 8 + 4},
        {"DXT1 rounds up to 4x4 blocks", 5, 5, kTexFormatDXT1, false, 4 * 8},
        {"DXT5 blocks of 16 bytes", 8, 4, kTexFormatDXT5, false, 2 * 16},
        {"PVRTC 4 bits, at least 8x8", 4, 4, kTexFormatPVRTC_RGB4, false, 32},
        {"an invalid id has no size", 4, 4, TextureFormat(37), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mipmaps ? CalculateImageMipMapSize(c.width, c.height, c.format)
                            : CalculateImageSize(c.width, c.height, c.format),
                  c.bytes);
    }
    // No extent means no levels at all, not one. Otherwise the longest side decides: 256, 128, 64
    // and so on down to 1 are 9 levels, and the shorter side stays at 1 once it gets there.
    EXPECT_EQ(CalculateMipMapCount3D(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipMapCount3D(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount3D(256, 128, 1), 9);
}
} // namespace
