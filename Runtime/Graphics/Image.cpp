// Views of texture-format pixels and the operations on them.
#include "Runtime/Graphics/Image.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::floor
#include <cstring>   // memcpy, memset
#include <string>

#include "External/Quillon/src/qlcore/surface.h"
#include "Runtime/Allocator/MemoryMacros.h" // KESTO_MALLOC_ALIGNED, KESTO_FREE
#include "Runtime/Utilities/LogAssert.h"    // DebugStringToFile

namespace
{
// Converts, samples and copies pixel blocks on the CPU. Whole-image work (blits, flips, clears)
// wraps the pixels in a library surface through AsSurface, whose layout comes from
// GetQuillonPixelFormat; single-pixel work goes through AddressCoordinate and then DecodePixel or
// the switch in SetImagePixel. A format therefore has its channel order written down in several
// places, which have to agree. Image adds ownership: its blocks come from AllocateBlock and go
// back through FreeBlock. Null pixels mark an empty view, and the view operations return early on
// one.
constexpr size_t kImageAlignment = 16;
constexpr const char* kUnsupportedReadFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
constexpr const char* kUnsupportedWriteFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

// The line number passed on is the one inside this helper, the same for all callers, so the
// message text itself has to say what went wrong.
void ReportError(const char* message)
{
    DebugStringToFile(message, 0, "", __LINE__, kError);
}

// The surface works on the view's own pixels, so what the library writes through it lands in the
// image. Callers test for null pixels first; this helper does not.
qlcore::Surface AsSurface(const ImageReference& image)
{
    return qlcore::Surface(image.GetWidth(), image.GetHeight(), image.GetRowBytes(),
                           GetQuillonPixelFormat(image.GetFormat()), image.GetImageData());
}

// Returns null for a side below 1 or a format the image library cannot address. The caller owns
// the block and must free it under the same label, kMemNewDelete, as FreeBlock does.
uint8_t* AllocateBlock(int width, int height, TextureFormat format, int& rowBytes)
{
    // Set before the checks, so the caller gets a row size even when no block is made.
    rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    if (width < 1 || height < 1 || !IsAddressableImageFormat(format))
        return nullptr;
    // Widened to size_t before multiplying, because row bytes times height can exceed an int for
    // large images. The block is longer than its rows by the largest pixel size of the format.
    const size_t bytes = size_t(rowBytes) * size_t(height) + GetMaxBytesPerPixel(format);
    return static_cast<uint8_t*>(KESTO_MALLOC_ALIGNED(kMemNewDelete, bytes, kImageAlignment));
}

// The addressing of one pixel outside the image: clamp to the edges or repeat.
int AddressCoordinate(int c, int size, TextureWrapMode wrap)
{
    if (c >= 0 && c < size)
        return c;
    // Clamping: with size 4, -3 gives 0 and 9 gives 3. A size below 1 gives 0, which is no valid
    // index either, so callers rule out empty images beforehand.
    if (wrap != kTexWrapRepeat)
        return c < 0 || size < 1 ? 0 : size - 1;
    if (size == 0)
        return 0;
    // C++ division truncates towards zero and % keeps the sign, so a negative coordinate is first
    // lifted to zero or above by whole multiples of the size. With size 4, -5 gets (1 + 1) * 4
    // added, becomes 3 and stays 3; -4 becomes 4 and wraps to 0.
    if (c < 0)
        c += (1 - c / size) * size;
    return c % size;
}

// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5, so 128. The range tests come
// first because converting an out-of-range float to uint8_t is undefined.
uint8_t ToByte(float c)
{
    if (c < 0.0F)
        return 0;
    if (c > 1.0F)
        return 255;
    return uint8_t(std::floor(c * 255.0F + 0.5F));
}

// The same rounding for channels narrower than a byte; maximum is the largest channel value, 31 or
// 63 for RGB565.
int ToBits(float c, int maximum)
{
    if (c < 0.0F)
        return 0;
    if (c > 1.0F)
        return maximum;
    return int(std::floor(c * float(maximum) + 0.5F));
}

// The colour of one pixel of the formats with a defined reading; false for any other.
bool DecodePixel(const uint8_t* p, TextureFormat format, ColorRGBA32& out)
{
    switch (format)
    {
        // Alpha8 holds no colour, so it reads as white with the stored alpha.
        case kTexFormatAlpha8: out = ColorRGBA32(255, 255, 255, p[0]); return true;
        case kTexFormatARGB4444:
        {
            const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
            out = ColorRGBA32(uint8_t(((v >> 8) & 15) * 17), uint8_t(v & 0xF0), uint8_t((v & 15) * 17),
                              uint8_t((v >> 8) & 0xF0));
            return true;
        }
        case kTexFormatRGB24: out = ColorRGBA32(p[0], p[1], p[2], 255); return true;
        case kTexFormatRGBA32: out = ColorRGBA32(p[0], p[1], p[2], p[3]); return true;
        case kTexFormatARGB32: out = ColorRGBA32(p[1], p[2], p[3], p[0]); return true;
        case kTexFormatRGB565:
        {
            // The two bytes are joined low byte first by hand, so the result does not depend on
            // the host's byte order or on the pointer's alignment.
            const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
            const unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
            // The top bits of each channel are repeated below it, so that full intensity reaches
            // 255: red 31 gives 248 | 7 = 255, red 16 gives 128 | 4 = 132 and 0 stays 0.
            out = ColorRGBA32(uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2), 255);
            return true;
        }
        case kTexFormatRGBA4444:
        {
            const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
            out = ColorRGBA32(uint8_t((v >> 8) & 0xF0), uint8_t(((v >> 8) & 15) * 17), uint8_t(v & 0xF0),
                              uint8_t((v & 15) * 17));
            return true;
        }
        case kTexFormatBGRA32: out = ColorRGBA32(p[2], p[1], p[0], p[3]); return true;
        default: return false;
    }
}

// The formats the bilinear and block readers take.
bool IsFloatReadable(TextureFormat format, bool withRGB565)
{
    // Callers ignore the result of DecodePixel once this has passed, so a format added here needs
    // a case there too. The 4444 formats decode but are refused here, which leaves them to
    // GetImagePixel. RGB565 is accepted for block reads and refused for bilinear ones.
    switch (format)
    {
        case kTexFormatAlpha8:
        case kTexFormatRGB24:
        case kTexFormatRGBA32:
        case kTexFormatARGB32:
        case kTexFormatBGRA32: return true;
        case kTexFormatRGB565: return withRGB565;
        default: return false;
    }
}

ColorRGBAf ToFloat(const ColorRGBA32& c)
{
    return ColorRGBAf(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
}
} // namespace

// The range test relies on the enumerators from kTexFormatAlpha8 to kTexFormatBGR24 being
// consecutive. The formats accepted here are the ones with a case in GetQuillonPixelFormat; a new
// one has to be added to both, or a view would be accepted with an empty layout.
bool IsAddressableImageFormat(TextureFormat format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || format == kTexFormatRGBA4444 ||
           format == kTexFormatBGRA32 || format == kTexFormatRGBAHalf;
}

// The integer masks are given in the order red, green, blue, alpha and apply to the pixel read as
// a little-endian number. RGBA32 has red in byte 0, hence 0xFF; ARGB32 has alpha there and red in
// byte 1, hence 0xFF00. A zero alpha mask means the format stores no alpha. The float and half
// layouts pass a single bit per channel instead of a mask.
qlcore::PixelFormat GetQuillonPixelFormat(TextureFormat format)
{
    using qlcore::PixelFormat;
    const uint32_t integer = PixelFormat::kInteger;
    switch (format)
    {
        case kTexFormatAlpha8: return PixelFormat::Intensity(8, 0, 0xFF, integer);
        case kTexFormatARGB4444: return PixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, integer);
        case kTexFormatRGB24: return PixelFormat(24, 0xFF, 0xFF00, 0xFF0000, 0, integer);
        case kTexFormatRGBA32: return PixelFormat(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, integer);
        case kTexFormatARGB32: return PixelFormat(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, integer);
        case kTexFormatARGBFloat: return PixelFormat(128, 0x2, 0x4, 0x8, 0x1, PixelFormat::kFloat);
        case kTexFormatRGB565: return PixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, integer);
        case kTexFormatBGR24: return PixelFormat(24, 0xFF0000, 0xFF00, 0xFF, 0, integer);
        case kTexFormatRGBA4444: return PixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F, integer);
        case kTexFormatBGRA32: return PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, integer);
        case kTexFormatRGBAHalf: return PixelFormat(64, 0x1, 0x2, 0x4, 0x8, PixelFormat::kHalf);
        default: return PixelFormat();
    }
}

// Size, row bytes and format are stored even when the pixels are refused, so a non-zero width does
// not prove there are pixels; test IsValid for that.
ImageReference::ImageReference(int width, int height, int rowBytes, TextureFormat format, void* pixels)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    if (pixels != nullptr && width >= 1 && height >= 1 && IsAddressableImageFormat(format))
        m_Image = static_cast<uint8_t*>(pixels);
}

// An empty view on either side makes this a silent no-op, so the destination keeps what it held.
void ImageReference::BlitImage(const ImageReference& source, BlitMode mode)
{
    if (m_Image == nullptr || source.m_Image == nullptr)
        return;
    qlcore::Surface destination = AsSurface(*this);
    destination.BlitImage(AsSurface(source), mode);
}

void ImageReference::BlitImage(int x, int y, const ImageReference& source)
{
    if (m_Image == nullptr || source.m_Image == nullptr)
        return;
    qlcore::Surface destination = AsSurface(*this);
    destination.BlitImage(x, y, AsSurface(source));
}

void ImageReference::FlipImageY()
{
    if (m_Image == nullptr)
        return;
    AsSurface(*this).FlipImageY();
}

void ImageReference::ClearImage(const ColorRGBA32& colour, ClearMode mode)
{
    if (m_Image == nullptr)
        return;
    // The library takes the colour as one number with alpha on top, whatever the view's format: r
    // 0x11, g 0x22, b 0x33, a 0x44 becomes 0x44112233.
    const qlcore::color32 argb =
        uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
    AsSurface(*this).ClearImage(argb, mode);
}

ImageReference ImageReference::ClipImage(int x, int y, int width, int height) const
{
    if (m_Image == nullptr)
        return ImageReference(0, 0, 0, m_Format, nullptr);
    // In a view 10 wide, x = 8 with width 5 keeps columns 8 and 9, as min(13, 10) - 8 = 2. x = 12
    // is pulled back to 10, which leaves width 0, and the constructor then turns the result into
    // an empty view.
    const int left = x < 0 ? 0 : std::min(x, m_Width);
    const int top = y < 0 ? 0 : std::min(y, m_Height);
    const int clippedWidth = std::max(0, std::min(left + width, m_Width) - left);
    const int clippedHeight = std::max(0, std::min(top + height, m_Height) - top);
    // The sub-view keeps the parent's row bytes, since its rows lie that far apart in the shared
    // block. It is therefore not tightly packed and must not outlive the parent's pixels.
    return ImageReference(clippedWidth, clippedHeight, m_RowBytes, m_Format,
                          GetRowPtr(top) + size_t(left) * GetBytesFromTextureFormat(m_Format));
}

Image::Image(int width, int height, TextureFormat format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_Image = AllocateBlock(width, height, format, m_RowBytes);
}

Image::~Image()
{
    FreeBlock();
}

// Resets the pointer so that a second call does nothing. Size and format stay as they were, so
// callers set them along with the new block.
void Image::FreeBlock()
{
    if (m_Image != nullptr)
        KESTO_FREE(kMemNewDelete, m_Image);
    m_Image = nullptr;
}

void Image::SetImage(int width, int height, TextureFormat format, bool exact)
{
    // Computed from the present size and format before they are overwritten, not from what was
    // really allocated. After a large block is kept for a smaller image, it counts as small: 64 x
    // 64 RGBA32 cut to 32 x 32 keeps its block, but going back to 64 x 64 makes a new one.
    const int64_t oldSize = int64_t(m_Height) * m_RowBytes + GetBytesFromTextureFormat(m_Format);
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const int64_t newSize = int64_t(m_RowBytes) * height + GetBytesFromTextureFormat(format);
    // Size alone is not enough to keep the block: an empty size or an unaddressable format must
    // end without pixels, so those cases fall through to FreeBlock, and AllocateBlock then returns
    // null.
    const bool keep = m_Image != nullptr && (exact ? oldSize == newSize : oldSize >= newSize) &&
                      IsAddressableImageFormat(format) && width >= 1 && height >= 1;
    if (keep)
        return;
    FreeBlock();
    m_Image = AllocateBlock(width, height, format, m_RowBytes);
}

void Image::ReformatImage(int width, int height, TextureFormat format, BlitMode mode)
{
    // Also returns for an image without pixels whose size and format already match; no block is
    // made then.
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    ReformatImage(*this, width, height, format, mode);
}

// The source may be this image itself, as in the overload above, so the new block is filled before
// the old one is freed and before the fields change. If the new size or format yields no block,
// the blit does nothing and the image ends up empty, its old pixels gone.
void Image::ReformatImage(const ImageReference& source, int width, int height, TextureFormat format, BlitMode mode)
{
    int rowBytes = 0;
    uint8_t* block = AllocateBlock(width, height, format, rowBytes);
    ImageReference(width, height, rowBytes, format, block).BlitImage(source, mode);
    FreeBlock();
    m_Image = block;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = rowBytes;
}

// An empty view is left silently, while a format without a case below is reported. Coordinates are
// wrapped or clamped before the address is formed, so an outside position writes to a pixel inside
// the image.
void SetImagePixel(ImageReference& image, int x, int y, TextureWrapMode wrap, const ColorRGBAf& colour)
{
    if (!image.IsValid())
        return;
    x = AddressCoordinate(x, image.GetWidth(), wrap);
    y = AddressCoordinate(y, image.GetHeight(), wrap);
    const int bytesPerPixel = GetBytesFromTextureFormat(image.GetFormat());
    uint8_t* p = image.GetRowPtr(y) + size_t(x) * bytesPerPixel;
    const uint8_t r = ToByte(colour.r), g = ToByte(colour.g), b = ToByte(colour.b), a = ToByte(colour.a);
    switch (image.GetFormat())
    {
        case kTexFormatAlpha8: p[0] = a; break;
        case kTexFormatRGB24:
            p[0] = r;
            p[1] = g;
            p[2] = b;
            break;
        case kTexFormatRGBA32:
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
            break;
        case kTexFormatARGB32:
            p[0] = a;
            p[1] = r;
            p[2] = g;
            p[3] = b;
            break;
        case kTexFormatRGB565:
        {
            // Quantised from the float channels rather than from the bytes above, which avoids
            // rounding twice. 0.5 in all three gives 16, 32 and 16, so v is 0x8410 and the bytes
            // are 0x10, 0x84, the order DecodePixel reads.
            const unsigned v = unsigned(ToBits(colour.r, 31)) << 11 | unsigned(ToBits(colour.g, 63)) << 5 |
                               unsigned(ToBits(colour.b, 31));
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            break;
        }
        default: ReportError(kUnsupportedWriteFormat); break;
    }
}

ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, TextureWrapMode wrap, int x,
                          int y)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    // No block decoder exists for the DXT formats, so they read like the other compressed ones.
    if (IsCompressedTextureFormat(format))
    {
        ReportError(kUnsupportedReadFormat);
        return white;
    }
    // Null data or an empty size gives white without a report. This has to precede the addressing,
    // which returns 0 for an empty side and would lead to a read outside the block.
    if (data == nullptr || width < 1 || height < 1)
        return white;
    x = AddressCoordinate(x, width, wrap);
    y = AddressCoordinate(y, height, wrap);
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    ColorRGBA32 out;
    if (!DecodePixel(data + (size_t(y) * width + x) * bytesPerPixel, format, out))
    {
        ReportError(kUnsupportedReadFormat);
        return white;
    }
    return out;
}

ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, TextureWrapMode wrap,
                                 float u, float v)
{
    const ColorRGBAf white(1.0F, 1.0F, 1.0F, 1.0F);
    if (!IsFloatReadable(format, false))
    {
        ReportError(kUnsupportedReadFormat);
        return white;
    }
    if (data == nullptr || width < 1 || height < 1)
        return white;
    // With width 4, u = 0.5 lands exactly on pixel 2 with no blending, and u = 1 gives 4, which
    // repeats to pixel 0 or clamps to pixel 3.
    const float fxPos = u * float(width), fyPos = v * float(height);
    // Truncation of a negative value is lowered first, so it rounds down as floor does.
    const int x0 = int(fxPos < 0.0F ? fxPos - 0.99999994F : fxPos);
    const int y0 = int(fyPos < 0.0F ? fyPos - 0.99999994F : fyPos);
    // The weights come from the coordinates before wrapping. At -0.25 the left pixel is -1 and fx
    // is 0.75, so the sample leans towards pixel 0; taking them from wrapped coordinates would
    // break this at the edges.
    const float fx = fxPos - float(x0), fy = fyPos - float(y0);
    ColorRGBAf samples[4];
    for (int i = 0; i < 4; ++i)
    {
        // Bit 0 of i picks the column and bit 1 the row, so the samples come in the order c00,
        // c10, c01, c11 that mix expects. Each neighbour is addressed separately, which lets a
        // repeating image blend its last column with its first.
        const int x = AddressCoordinate(x0 + (i & 1), width, wrap);
        const int y = AddressCoordinate(y0 + (i >> 1), height, wrap);
        ColorRGBA32 c;
        DecodePixel(data + (size_t(y) * width + x) * GetBytesFromTextureFormat(format), format, c);
        samples[i] = ToFloat(c);
    }
    auto mix = [&](float c00, float c10, float c01, float c11) {
        return (c00 * (1.0F - fx) + c10 * fx) * (1.0F - fy) + (c01 * (1.0F - fx) + c11 * fx) * fy;
    };
    return ColorRGBAf(mix(samples[0].r, samples[1].r, samples[2].r, samples[3].r),
                      mix(samples[0].g, samples[1].g, samples[2].g, samples[3].g),
                      mix(samples[0].b, samples[1].b, samples[2].b, samples[3].b),
                      mix(samples[0].a, samples[1].a, samples[2].a, samples[3].a));
}

bool GetImagePixelBlock(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* out)
{
    if (blockWidth <= 0 || blockHeight < 1)
    {
        ReportError("Width and height must be positive");
        return false;
    }
    // Only the last failing bound is reported.
    std::string bounds;
    if (x < 0)
        bounds = "Texture rectangle is out of bounds (" + std::to_string(x) + " < 0)";
    if (y < 0)
        bounds = "Texture rectangle is out of bounds (" + std::to_string(y) + " < 0)";
    // Summed in 64 bits so that a huge block size cannot overflow an int and slip past the test.
    if (int64_t(x) + blockWidth > width)
        bounds = "Texture rectangle is out of bounds (" + std::to_string(x) + " + " + std::to_string(blockWidth) +
                 " > " + std::to_string(width) + ")";
    if (int64_t(y) + blockHeight > height)
        bounds = "Texture rectangle is out of bounds (" + std::to_string(y) + " + " + std::to_string(blockHeight) +
                 " > " + std::to_string(height) + ")";
    if (!bounds.empty())
    {
        ReportError(bounds.c_str());
        return false;
    }
    if (!IsFloatReadable(format, true) || data == nullptr)
    {
        ReportError(kUnsupportedReadFormat);
        return false;
    }
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    for (int j = 0; j < blockHeight; ++j)
    {
        // Rows of the source are taken as tightly packed, width pixels apart, while the output is
        // packed to blockWidth. out must have room for blockWidth * blockHeight colours.
        const uint8_t* row = data + (size_t(y + j) * width + x) * bytesPerPixel;
        for (int i = 0; i < blockWidth; ++i)
        {
            ColorRGBA32 c;
            DecodePixel(row + size_t(i) * bytesPerPixel, format, c);
            out[size_t(j) * blockWidth + i] = ToFloat(c);
        }
    }
    return true;
}

// Levels lie one behind the other without padding, and each is made from the one before it, so the
// order of the loop matters. The buffer must already have room for the whole chain. An 8 x 4
// RGBA32 image takes 128 bytes, then 4 x 2 takes 32, 2 x 1 takes 8 and 1 x 1 takes 4.
void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format)
{
    if (data == nullptr || IsCompressedTextureFormat(format))
        return;
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    const int count = CalculateMipMapCount3D(width, height, depth);
    uint8_t* scratch = nullptr;
    uint8_t* level = data;
    for (int i = 0; i + 1 < count; ++i)
    {
        const size_t levelBytes = size_t(width) * height * depth * bytesPerPixel;
        uint8_t* next = level + levelBytes;
        // A side that has reached 1 stays there while the others go on halving; odd sides round
        // down.
        const int w = std::max(1, width / 2), h = std::max(1, height / 2), d = std::max(1, depth / 2);
        const size_t sliceBytes = size_t(width) * height * bytesPerPixel;
        const size_t nextSliceBytes = size_t(w) * h * bytesPerPixel;
        if (depth < 2)
        {
            ImageReference(w, h, w * bytesPerPixel, format, next)
                .BlitImage(ImageReference(width, height, width * bytesPerPixel, format, level),
                           ImageReference::kBlitBilinearScale);
        }
        else
        {
            // Allocated at the first volume step and reused, which works because later slices are
            // never larger than this one.
            if (scratch == nullptr)
                scratch = static_cast<uint8_t*>(KESTO_MALLOC(kMemTempAlloc, size_t(bytesPerPixel) + nextSliceBytes));
            for (int j = 0; j < d; ++j)
            {
                uint8_t* target = next + j * nextSliceBytes;
                // Target slice j is made from slices 2j and 2j + 1. With an odd depth the last
                // slice is not used: depth 3 gives one slice, from 0 and 1.
                const ImageReference first(width, height, width * bytesPerPixel, format, level + 2 * j * sliceBytes);
                const ImageReference second(width, height, width * bytesPerPixel, format,
                                            level + (2 * j + 1) * sliceBytes);
                ImageReference(w, h, w * bytesPerPixel, format, target)
                    .BlitImage(first, ImageReference::kBlitBilinearScale);
                ImageReference(w, h, w * bytesPerPixel, format, scratch)
                    .BlitImage(second, ImageReference::kBlitBilinearScale);
                // Added as unsigned because two bytes can exceed 255: 200 and 101 sum to 301 and
                // give 150, the half being dropped.
                for (size_t b = 0; b < nextSliceBytes; ++b)
                    target[b] = uint8_t((unsigned(scratch[b]) + target[b]) >> 1);
            }
        }
        level = next;
        width = w;
        height = h;
        depth = d;
    }
    if (scratch != nullptr)
        KESTO_FREE(kMemTempAlloc, scratch);
}

namespace
{
int CompressedBlockBytes(TextureFormat format)
{
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatETC_RGB4:
        case kTexFormatATC_RGB4:
        case kTexFormatEAC_R:
        case kTexFormatEAC_R_SIGNED:
        case kTexFormatETC2_RGB:
        case kTexFormatETC2_RGBA1: return 8;
        default: return 16;
    }
}
} // namespace

// Sizes are in pixels and rounded up to whole blocks. A 10 x 6 DXT1 image in a 16 x 16 one has 3
// blocks, 24 bytes, in each of 2 rows, against a pitch of 32 bytes and 4 rows. With clearRest the
// last 8 bytes of both copied rows and the whole of rows 2 and 3 become zero; without it they keep
// their contents.
void BlitCopyCompressedImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                             uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest)
{
    const int blockBytes = CompressedBlockBytes(format);
    const size_t sourceRow = size_t((sourceWidth + 3) / 4) * blockBytes;
    const size_t destinationPitch = size_t((destinationWidth + 3) / 4) * blockBytes;
    const int sourceRows = (sourceHeight + 3) / 4, destinationRows = (destinationHeight + 3) / 4;
    // The source grid must fit the destination's; a larger one is cut to it.
    const size_t copied = std::min(sourceRow, destinationPitch);
    const int rows = std::min(sourceRows, destinationRows);
    for (int row = 0; row < rows; ++row)
    {
        uint8_t* out = destination + row * destinationPitch;
        std::memcpy(out, source + row * sourceRow, copied);
        if (clearRest)
            std::memset(out + copied, 0, destinationPitch - copied);
    }
    if (clearRest)
        for (int row = rows; row < destinationRows; ++row)
            std::memset(destination + row * destinationPitch, 0, destinationPitch);
}

void BlitCopyCompressedDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                  int destinationWidth)
{
    // Unlike BlitCopyCompressedImage, nothing is cut here: the destination must be at least as
    // many blocks wide and high as the source. The source is read straight through as packed
    // 8-byte blocks, while each output row starts at the destination's own pitch.
    const int columns = (width + 3) / 4, rows = (height + 3) / 4;
    const size_t destinationPitch = size_t((destinationWidth + 3) / 4) * 16;
    for (int row = 0; row < rows; ++row)
    {
        uint8_t* out = destination + row * destinationPitch;
        for (int column = 0; column < columns; ++column)
        {
            // Both alpha end points 255 and every index 7: alpha 255 everywhere.
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, source, 8);
            out += 16;
            source += 8;
        }
    }
}

void PadImageBorder(ImageReference& image, int validWidth, int validHeight)
{
    if (!image.IsValid() || validWidth < 1 || validHeight < 1)
        return;
    // Limits the valid area to the image, so a larger one leaves nothing to fill in that
    // direction.
    validWidth = std::min(validWidth, image.GetWidth());
    validHeight = std::min(validHeight, image.GetHeight());
    const int bytesPerPixel = GetBytesFromTextureFormat(image.GetFormat());
    for (int y = 0; y < validHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* last = row + size_t(validWidth - 1) * bytesPerPixel;
        for (int x = validWidth; x < image.GetWidth(); ++x)
            std::memcpy(row + size_t(x) * bytesPerPixel, last, bytesPerPixel);
    }
    const uint8_t* lastRow = image.GetRowPtr(validHeight - 1);
    // Runs after the columns are filled, so the copied row already carries its padded right end
    // and the bottom-right corner gets the last valid pixel.
    for (int y = validHeight; y < image.GetHeight(); ++y)
        std::memcpy(image.GetRowPtr(y), lastRow, size_t(image.GetWidth()) * bytesPerPixel);
}
