#pragma once
// The image library's pixel layouts and views of pixel memory.
//
//   PixelFormat  how one pixel is laid out: bits per pixel, kind (integer, half or float
//                channels; colour or intensity layout) and the four channel masks
//   color32      a colour as an argb8888 pixel (alpha in bits 24-31, blue in bits 0-7)
//   Surface      a rectangle of pixel memory in one format; not owning (Bitmap owns, bitmap.h)
//
// Surface::BlitImage is the one converting and scaling copy: equal layouts copy rows, integer
// layouts go through the Blitter (blitter_integer.h), anything with float or half channels
// through the float path (blitter_float.h).
#include <cstdint>

namespace qlcore
{
typedef uint32_t color32;

class PixelFormat
{
public:
    // Kind flags of the type word.
    enum : uint32_t
    {
        kInteger = 0x80000000u,   // channels are bit fields selected by the masks
        kHalf = 0x40000000u,      // 16-bit half-float components
        kFloat = 0x20000000u,     // 32-bit float components
        kColor = 0x10000000u,     // red, green, blue and alpha masks are used as such
        kIntensity = 0x08000000u, // the blue-mask slot holds the intensity (grey) mask
        kBitsMask = 0xFFFFu,
    };
    // Per-channel arrays are in the order blue, green, red, alpha.
    enum Channel
    {
        kBlue = 0,
        kGreen = 1,
        kRed = 2,
        kAlpha = 3,
    };

    PixelFormat() = default;
    // type word = bits | kind | kColor; the channel sizes and top bits follow from the masks.
    PixelFormat(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kind);
    // The intensity layout (type word bits | kind | kIntensity, not kColor): red and green masks 0.
    static PixelFormat Intensity(uint32_t bits, uint32_t intensity, uint32_t alpha, uint32_t kind);

    // top = index of the highest set bit (255 for 0); size = top - lowest set bit + 1 (0 for 0).
    static void ComputeMask(uint32_t mask, uint8_t& size, uint8_t& top);

    // Type word and masks; sizes and top bits are not compared.
    bool operator==(const PixelFormat& other) const
    {
        return type == other.type && red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
    bool operator!=(const PixelFormat& other) const { return !(*this == other); }

    int GetBytesPerPixel() const { return int((type >> 3) & 0x1FFF); }
    bool IsInteger() const { return (type & kInteger) != 0; }
    bool IsHalf() const { return (type & kHalf) != 0; }
    bool IsFloat() const { return (type & kFloat) != 0; }
    bool IsIntensity() const { return (type & kIntensity) != 0; }
    // The mask of channel c (blue, green, red, alpha order); blue is the intensity mask.
    uint32_t GetMask(int c) const
    {
        const uint32_t masks[4] = {blue, green, red, alpha};
        return masks[c];
    }

    uint32_t type = 0;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
    uint8_t size[4] = {};
    uint8_t top[4] = {};
};

// The layouts the specialised converters know by name (all integer; i8 is an intensity layout).
namespace formats
{
const PixelFormat& i8();
const PixelFormat& rgb332();
const PixelFormat& rgb565();
const PixelFormat& rgb888();
const PixelFormat& argb1555();
const PixelFormat& argb4444();
const PixelFormat& argb8888();
} // namespace formats

class Surface
{
public:
    enum BlitMode
    {
        kBlitCopy = 0,     // no scaling: the common top-left area is converted
        kBlitScale = 1,    // nearest sampling when the sizes differ
        kBlitBilinear = 2, // bilinear filtering when the sizes differ
    };
    enum ClearMode
    {
        kClearColor = 1, // the colour channels (or the intensity)
        kClearAlpha = 2,
        kClearAll = 3,
    };

    Surface() = default;
    Surface(int width_, int height_, int pitch_, const PixelFormat& format_, void* pixels_)
        : width(width_), height(height_), pitch(pitch_), format(format_), pixels(static_cast<uint8_t*>(pixels_))
    {
    }

    bool IsUsable() const { return width != 0 && height != 0 && pixels != nullptr; }
    uint8_t* Row(int y) const { return pixels + intptr_t(pitch) * y; }

    // Converts the source into this surface; modes 1 and 2 scale it to this surface's size.
    void BlitImage(const Surface& source, int mode);
    // Converts the source into this surface with its top-left pixel at (x, y), clipped; never scales.
    void BlitImage(int x, int y, const Surface& source);
    // The path BlitImage takes when either layout is not integer.
    void BlitImageFloat(const Surface& source, int mode);
    // Sets the channels the clear mode selects of every pixel to the colour; others keep their bits.
    void ClearImage(color32 colour, int mode);
    // Reverses the order of the rows.
    void FlipImageY();

    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelFormat format;
    uint8_t* pixels = nullptr;
};
} // namespace qlcore
