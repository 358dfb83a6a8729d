// Surface operations: the blit entry points with their row walks, clearing and flipping, and the
// named layouts.
#include "External/Quillon/src/qlcore/surface.h"

#include <algorithm> // std::min, std::swap_ranges
#include <cstring>   // memcpy

#include "External/Quillon/src/qlcore/blitter_float.h"
#include "External/Quillon/src/qlcore/blitter_integer.h"
#include "External/Quillon/src/qlcore/rect.h"
#include "Runtime/Utilities/LogAssert.h" // DebugStringToFile

namespace qlcore
{
// type combines the bit count, the number kind and the colour flag. size and top are derived from
// the masks here, so changing a mask later would leave them out of step.
PixelFormat::PixelFormat(uint32_t bits, uint32_t red_, uint32_t green_, uint32_t blue_, uint32_t alpha_, uint32_t kind)
    : type(bits | kind | kColor), red(red_), green(green_), blue(blue_), alpha(alpha_)
{
    ComputeMask(blue, size[kBlue], top[kBlue]);
    ComputeMask(green, size[kGreen], top[kGreen]);
    ComputeMask(red, size[kRed], top[kRed]);
    ComputeMask(alpha, size[kAlpha], top[kAlpha]);
}

// The intensity mask is stored in blue, which is where the blitter and ClearImage look for it.
PixelFormat PixelFormat::Intensity(uint32_t bits, uint32_t intensity, uint32_t alpha_, uint32_t kind)
{
    PixelFormat format;
    format.type = bits | kind | kIntensity;
    format.blue = intensity;
    format.alpha = alpha_;
    ComputeMask(intensity, format.size[kBlue], format.top[kBlue]);
    ComputeMask(alpha_, format.size[kAlpha], format.top[kAlpha]);
    return format;
}

void PixelFormat::ComputeMask(uint32_t mask, uint8_t& size_, uint8_t& top_)
{
    // Must come first, because __builtin_clz and __builtin_ctz are undefined for 0. A top of 255
    // with size 0 marks an absent channel.
    if (mask == 0)
    {
        size_ = 0;
        top_ = 255;
        return;
    }
    const int high = 31 - __builtin_clz(mask);
    const int low = __builtin_ctz(mask);
    top_ = uint8_t(high);
    // The width spans the lowest to the highest set bit: 0x07E0 has low 5 and high 10, so size is
    // 6.
    size_ = uint8_t(high - low + 1);
}

namespace formats
{
const PixelFormat& i8()
{
    // A function-local static is built on first use, so other static initialisers can ask for the
    // format too.
    static const PixelFormat format = PixelFormat::Intensity(8, 0xFF, 0, PixelFormat::kInteger);
    return format;
}
#define QLCORE_NAMED_FORMAT(name, bits, r, g, b, a) \
    const PixelFormat& name() \
    { \
        static const PixelFormat format(bits, r, g, b, a, PixelFormat::kInteger); \
        return format; \
    }
QLCORE_NAMED_FORMAT(rgb332, 8, 0xE0, 0x1C, 0x03, 0)
QLCORE_NAMED_FORMAT(rgb565, 16, 0xF800, 0x07E0, 0x001F, 0)
QLCORE_NAMED_FORMAT(rgb888, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0)
QLCORE_NAMED_FORMAT(argb1555, 16, 0x7C00, 0x03E0, 0x001F, 0x8000)
QLCORE_NAMED_FORMAT(argb4444, 16, 0x0F00, 0x00F0, 0x000F, 0xF000)
QLCORE_NAMED_FORMAT(argb8888, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000)
#undef QLCORE_NAMED_FORMAT
} // namespace formats

namespace
{
// 16.16 start and step of nearest sampling over source size s and destination size n.
void NearestWalk(int s, int n, uint32_t& start, uint32_t& step)
{
    step = uint32_t(int32_t((int64_t(s) << 16) / n));
    // Starting half a step in samples the centre of each destination pixel. For 4 to 8, step is
    // 0x8000 and start 0x4000, which reads columns 0, 0, 1, 1, 2, 2, 3, 3. The last position stays
    // below s, so nearest sampling needs no clamp.
    start = step >> 1;
}

// Reads each pixel, replaces the bits in writeMask and puts the others back. value must have no
// bits outside writeMask, since it is simply ORed in.
template <int N> void ClearRow(uint8_t* row, int count, uint32_t value, uint32_t writeMask)
{
    for (int i = 0; i < count; ++i)
    {
        uint8_t* p = row + size_t(i) * N;
        uint32_t pixel = 0;
        for (int b = 0; b < N; ++b)
            pixel |= uint32_t(p[b]) << (8 * b);
        pixel = value | (pixel & ~writeMask);
        for (int b = 0; b < N; ++b)
            p[b] = uint8_t(pixel >> (8 * b));
    }
}
} // namespace

void Surface::BlitImage(const Surface& source, int mode)
{
    InitializeGreyWeights();
    if (!IsUsable() || !source.IsUsable())
        return;
    const bool same = format == source.format;
    const bool resized = width != source.width || height != source.height;
    // Equal sizes never set the scale bits, so a scaling mode then falls back to a plain copy or
    // conversion.
    int kind = same ? 0 : kBlitKindConvert;
    if (mode == kBlitScale && resized)
        kind += kBlitKindScale;
    if (mode == kBlitBilinear && resized)
        kind += kBlitKindScale | kBlitKindBilinear;

    // Handled before the integer test, so float surfaces of equal layout are copied here as well.
    // Only the common top-left area is touched, row by row because the pitches may differ.
    if (kind == 0)
    {
        const size_t rowBytes = size_t(format.GetBytesPerPixel()) * size_t(std::min(width, source.width));
        const int rows = std::min(height, source.height);
        for (int y = 0; y < rows; ++y)
            std::memcpy(Row(y), source.Row(y), rowBytes);
        return;
    }
    if (!format.IsInteger() || !source.format.IsInteger())
    {
        BlitImageFloat(source, mode);
        return;
    }
    // Converting and bilinear scaling at once degrades to converting with nearest scaling.
    if ((kind & kBlitKindConvert) != 0)
        kind &= ~kBlitKindBilinear;
    const Blitter blitter(format, source.format, kind);
    // A pair of layouts without a routine leaves the destination unchanged and reports nothing.
    if (!blitter.HasRoutine())
        return;

    InnerInfo info;
    info.srcLast = source.width - 1;
    if ((kind & kBlitKindScale) == 0)
    {
        info.count = std::min(width, source.width);
        const int rows = std::min(height, source.height);
        for (int y = 0; y < rows; ++y)
        {
            info.dst = Row(y);
            info.src = source.Row(y);
            blitter.Run(info);
        }
        return;
    }
    // Rows are walked with the same 16.16 arithmetic as columns, so both axes sample alike.
    uint32_t vstart, vstep;
    if ((kind & kBlitKindBilinear) != 0)
    {
        BilinearScaleWalk(source.width, width, info.ustart, info.ustep);
        BilinearScaleWalk(source.height, height, vstart, vstep);
    }
    else
    {
        NearestWalk(source.width, width, info.ustart, info.ustep);
        NearestWalk(source.height, height, vstart, vstep);
    }
    info.count = width;
    for (int y = 0; y < height; ++y)
    {
        const uint32_t v = vstart + uint32_t(y) * vstep;
        const int row = int(v >> 16);
        info.dst = Row(y);
        info.src = source.Row(row);
        // The last source row has none below it and is blended with itself, which returns the row
        // unchanged.
        info.src2 = row + 1 < source.height ? source.Row(row + 1) : info.src;
        info.vfrac = v & 0xFFFF;
        blitter.Run(info);
    }
}

void Surface::BlitImage(int x, int y, const Surface& source)
{
    // x and y place the source inside this surface and may be negative; the overlap decides what
    // is copied.
    Rect part;
    if (!part.Intersect(Rect(0, 0, width, height), Rect(x, y, source.width, source.height)))
        return;
    Surface destination(part.width, part.height, pitch, format,
                        Row(part.y) + size_t(format.GetBytesPerPixel()) * part.x);
    // part is in this surface's coordinates, so subtracting x and y gives the source position.
    // With x = -3, a source 10 wide and a destination 8 wide, part.x is 0 and part.width 7, and
    // reading starts at source column 3. The pitch stays that of the full surface because the rows
    // keep their spacing.
    const Surface sourcePart(part.width, part.height, source.pitch, source.format,
                             source.Row(part.y - y) + size_t(source.format.GetBytesPerPixel()) * (part.x - x));
    destination.BlitImage(sourcePart, kBlitCopy);
}

void Surface::ClearImage(color32 colour, int mode)
{
    InitializeGreyWeights();
    if (!format.IsInteger())
    {
        DebugStringToFile("Clearing float images not supported in player", 0, "", __LINE__, kError);
        return;
    }
    const ChannelEntry alphaEntry = MakeChannelEntry(0xFF000000u, format.alpha);
    // Collects the bits the clear may change. Without kClearAlpha, existing alpha survives, and
    // without kClearColor, existing colour does.
    uint32_t writeMask = (mode & kClearAlpha) != 0 ? format.alpha : 0;
    uint32_t converted = alphaEntry.Apply(colour);
    if (format.IsIntensity())
    {
        if ((mode & kClearColor) != 0)
            writeMask |= format.blue;
        // The shifted colours still carry higher channels; GreyValue masks each to 8 bits.
        const uint32_t grey = GreyValue(colour >> 16, colour >> 8, colour);
        converted |= MakeIntensityEntry(format.blue).Apply(grey);
    }
    else
    {
        if ((mode & kClearColor) != 0)
            writeMask |= format.red | format.green | format.blue;
        converted |= MakeChannelEntry(0x00FF0000u, format.red).Apply(colour) |
                     MakeChannelEntry(0x0000FF00u, format.green).Apply(colour) |
                     MakeChannelEntry(0x000000FFu, format.blue).Apply(colour);
    }
    // Drops the converted channels that were not asked for, as ClearRow requires.
    const uint32_t value = writeMask & converted;
    if (pixels == nullptr)
        return;
    // The pixel size is settled once here, so the row loop does not test it again.
    void (*clearRow)(uint8_t*, int, uint32_t, uint32_t) = nullptr;
    switch (format.GetBytesPerPixel())
    {
        case 1: clearRow = &ClearRow<1>; break;
        case 2: clearRow = &ClearRow<2>; break;
        case 3: clearRow = &ClearRow<3>; break;
        case 4: clearRow = &ClearRow<4>; break;
        default: return;
    }
    for (int y = 0; y < height; ++y)
        clearRow(Row(y), width, value, writeMask);
}

void Surface::FlipImageY()
{
    if (!IsUsable())
        return;
    const int bytesPerPixel = format.GetBytesPerPixel();
    // Integer pixels may have up to 4 bytes; other layouts must be float or half, or the image is
    // left as it is.
    if (format.IsInteger() ? bytesPerPixel > 4 : !format.IsFloat() && !format.IsHalf())
        return;
    const size_t rowBytes = size_t(width) * bytesPerPixel;
    // Each pass swaps one row from the top with its mirror from the bottom. A height of 5 swaps
    // rows 0 and 4, then 1 and 3; row 2 stays. Going past the middle would swap them back.
    for (int y = 0; y < height / 2; ++y)
    {
        uint8_t* a = Row(y);
        // Only width pixels are exchanged, so padding at the end of a row stays where it is.
        std::swap_ranges(a, a + rowBytes, Row(height - 1 - y));
    }
}
} // namespace qlcore
