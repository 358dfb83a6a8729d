// Float and half-float pixel routines. Float layouts name each channel by a one-bit mask whose
// bit index is the channel's component index within the pixel (the channel's top bit).
#include "External/Quillon/src/qlcore/blitter_float.h"

#include <Imath/half.h> // Imath::half
#include <algorithm>    // std::min
#include <cstring>      // memcpy

#include "External/Quillon/src/qlcore/bitmap.h"
#include "External/Quillon/src/qlcore/blitter_integer.h" // BilinearScaleWalk
#include "Runtime/Utilities/LogAssert.h"                 // DebugStringToFile

namespace qlcore
{
namespace
{
typedef Imath::half half;

// Reads through memcpy, so the pixel address need not be aligned for T. The index counts
// components and not bytes: component 2 of a half layout starts at byte 4.
template <class T> inline float LoadComponent(const uint8_t* pixel, int index)
{
    T value;
    std::memcpy(&value, pixel + size_t(index) * sizeof(T), sizeof(T));
    return float(value);
}

template <class T> inline void StoreComponent(uint8_t* pixel, int index, float value)
{
    const T converted(value);
    std::memcpy(pixel + size_t(index) * sizeof(T), &converted, sizeof(T));
}

// A channel's value, or `missing` when the layout lacks it.
template <class T> inline float Channel(const PixelFormat& format, const uint8_t* pixel, int c, float missing)
{
    // For float layouts top holds the component index, so it goes to LoadComponent as it is; the
    // integer layouts below need it shifted down to a byte index.
    return format.GetMask(c) != 0 ? LoadComponent<T>(pixel, format.top[c]) : missing;
}

// A channel the layout lacks is dropped, so callers may set all four without checking.
template <class T> inline void SetChannel(const PixelFormat& format, uint8_t* pixel, int c, float value)
{
    if (format.GetMask(c) != 0)
        StoreComponent<T>(pixel, format.top[c], value);
}

// The integer layouts converted directly: each channel is a whole byte.
bool IsDirectByteFormat(const PixelFormat& format)
{
    static const PixelFormat direct[4] = {
        formats::argb8888(),
        PixelFormat(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, PixelFormat::kInteger),
        formats::rgb888(),
        PixelFormat(24, 0xFF, 0xFF00, 0xFF0000, 0, PixelFormat::kInteger),
    };
    // Compares whole formats, so a layout with the same depth but another channel order is not
    // accepted and takes the detour through a scratch bitmap.
    for (const PixelFormat& f : direct)
        if (f == format)
            return true;
    return false;
}

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// cut to 255.
inline uint8_t ToByte(float v)
{
    if (v < 0.0F)
        return 0;
    if (v > 1.0F)
        return 255;
    return uint8_t(int(v * 255.0F + 0.5F));
}

// Calls pixel(destination pixel, source pixel) over the common top-left area of the surfaces.
template <class PixelFunction> void ForEachCommonPixel(Surface& dst, const Surface& src, PixelFunction pixel)
{
    // Nothing is scaled here. If the sizes differ, only the shared corner is visited and the rest
    // of the destination stays untouched.
    const int width = std::min(dst.width, src.width), height = std::min(dst.height, src.height);
    const int sbpp = src.format.GetBytesPerPixel(), dbpp = dst.format.GetBytesPerPixel();
    for (int y = 0; y < height; ++y)
    {
        // Each row's start is asked for anew, because a surface's pitch may be larger than its
        // width times the pixel size.
        const uint8_t* s = src.Row(y);
        uint8_t* d = dst.Row(y);
        for (int x = 0; x < width; ++x, s += sbpp, d += dbpp)
            pixel(d, s);
    }
}

// The source must be one of the direct byte formats, since each channel is read as one whole byte;
// BlitIntegerToFloatInternal sees to that.
template <class T> void BlitIntegerToFloat(Surface& dst, const Surface& src)
{
    const PixelFormat& sf = src.format;
    const PixelFormat& df = dst.format;
    ForEachCommonPixel(dst, src, [&](uint8_t* d, const uint8_t* s) {
        uint32_t bytes[4];
        // For integer layouts top is the channel's highest bit, and dividing by 8 gives its byte:
        // mask 0xFF0000 has top bit 23, which is byte 2. A missing channel reads as 255 and so
        // becomes full intensity or opaque.
        for (int c = 0; c < 4; ++c)
            bytes[c] = sf.GetMask(c) != 0 ? s[sf.top[c] >> 3] : 255u;
        // An intensity layout keeps its grey in the blue slot. The three weights add up to 1, so
        // white stays at about 1.0, while pure red gives 0.299.
        if (df.IsIntensity())
        {
            const float r = float(bytes[PixelFormat::kRed]) / 255.0F;
            const float g = float(bytes[PixelFormat::kGreen]) / 255.0F;
            const float b = float(bytes[PixelFormat::kBlue]) / 255.0F;
            SetChannel<T>(df, d, PixelFormat::kBlue, r * 0.299F + (g * 0.587F + b * 0.114F));
            SetChannel<T>(df, d, PixelFormat::kAlpha, float(bytes[PixelFormat::kAlpha]) / 255.0F);
        }
        else
            for (int c = 0; c < 4; ++c)
                SetChannel<T>(df, d, c, float(bytes[c]) * 0.003921569F);
    });
}

template <class T> void BlitFloatToInteger(Surface& dst, const Surface& src)
{
    const PixelFormat& sf = src.format;
    const PixelFormat& df = dst.format;
    ForEachCommonPixel(dst, src, [&](uint8_t* d, const uint8_t* s) {
        uint8_t bytes[4];
        if (sf.IsIntensity())
        {
            // The single grey value sits in the blue slot and is spread over red, green and blue.
            const uint8_t grey = sf.blue != 0 ? ToByte(LoadComponent<T>(s, sf.top[PixelFormat::kBlue])) : 255;
            bytes[PixelFormat::kRed] = bytes[PixelFormat::kGreen] = bytes[PixelFormat::kBlue] = grey;
            bytes[PixelFormat::kAlpha] = sf.alpha != 0 ? ToByte(LoadComponent<T>(s, sf.top[PixelFormat::kAlpha])) : 255;
        }
        else
            for (int c = 0; c < 4; ++c)
                bytes[c] = sf.GetMask(c) != 0 ? ToByte(LoadComponent<T>(s, sf.top[c])) : 255;
        // Only channels the destination has are written, so a 24-bit pixel never gets a fourth
        // byte that would spill into its neighbour.
        for (int c = 0; c < 4; ++c)
            if (df.GetMask(c) != 0)
                d[df.top[c] >> 3] = bytes[c];
    });
}

// Missing source components read as 1.0; missing destination components are not written.
template <class D, class S> void BlitCopyFloat(Surface& dst, const Surface& src)
{
    const PixelFormat& sf = src.format;
    const PixelFormat& df = dst.format;
    ForEachCommonPixel(dst, src, [&](uint8_t* d, const uint8_t* s) {
        const float alpha = Channel<S>(sf, s, PixelFormat::kAlpha, 1.0F);
        // If both sides are intensity or both are colour, channels correspond one to one.
        // Otherwise colour must be weighed into grey, or grey spread over the colour channels.
        if (sf.IsIntensity() == df.IsIntensity())
        {
            // COPY_FLOAT_FLOAT per channel (intensity to intensity copies its blue slot).
            for (int c = 0; c < 4; ++c)
                if (df.GetMask(c) != 0)
                {
                    // Decided at compile time: float and half differ in size, so equal sizes mean
                    // the same type and no conversion is needed.
                    if constexpr (sizeof(D) == sizeof(S))
                    {
                        // Same component type: the bits are copied unchanged.
                        if (sf.GetMask(c) != 0)
                            std::memcpy(d + size_t(df.top[c]) * sizeof(D), s + size_t(sf.top[c]) * sizeof(S),
                                        sizeof(D));
                        else
                            StoreComponent<D>(d, df.top[c], 1.0F);
                    }
                    else
                        StoreComponent<D>(d, df.top[c], Channel<S>(sf, s, c, 1.0F));
                }
        }
        else if (df.IsIntensity())
        {
            // COPY_FI_FRGB: the weighted grey of the colour.
            const float r = Channel<S>(sf, s, PixelFormat::kRed, 1.0F);
            const float g = Channel<S>(sf, s, PixelFormat::kGreen, 1.0F);
            const float b = Channel<S>(sf, s, PixelFormat::kBlue, 1.0F);
            // Alpha is carried over separately and takes no part in the grey.
            SetChannel<D>(df, d, PixelFormat::kBlue, r * 0.299F + g * 0.587F + b * 0.114F);
            SetChannel<D>(df, d, PixelFormat::kAlpha, alpha);
        }
        else
        {
            // COPY_FRGB_FI: the intensity into red, green and blue.
            const float grey = Channel<S>(sf, s, PixelFormat::kBlue, 1.0F);
            SetChannel<D>(df, d, PixelFormat::kRed, grey);
            SetChannel<D>(df, d, PixelFormat::kGreen, grey);
            SetChannel<D>(df, d, PixelFormat::kBlue, grey);
            SetChannel<D>(df, d, PixelFormat::kAlpha, alpha);
        }
    });
}

// Both surfaces must hold four 32-bit floats per pixel, since rows are indexed directly as
// float[4] groups. BlitBilinearFloatInternal checks this before calling.
void BlitBilinearFloat(Surface& dst, const Surface& src)
{
    uint32_t ustart, ustep, vstart, vstep;
    BilinearScaleWalk(src.width, dst.width, ustart, ustep);
    BilinearScaleWalk(src.height, dst.height, vstart, vstep);
    constexpr float kFraction = 1.0F / 65536.0F;
    for (int y = 0; y < dst.height; ++y)
    {
        // Positions are 16.16 fixed point: the high half is the source row, the low half the
        // weight of the next one. 0x18000 means row 1 with a weight of 0.5.
        const uint32_t v = vstart + uint32_t(y) * vstep;
        const int row = int(v >> 16);
        const float* a = reinterpret_cast<const float*>(src.Row(row));
        // The last row has none below it, so it is blended with itself, which keeps the read
        // inside the surface.
        const float* c = row + 1 < src.height ? reinterpret_cast<const float*>(src.Row(row + 1)) : a;
        const float fy = float(v & 0xFFFF) * kFraction;
        float* out = reinterpret_cast<float*>(dst.Row(y));
        uint32_t u = ustart;
        for (int x = 0; x < dst.width; ++x, u += ustep)
        {
            const int x0 = int(u >> 16);
            // The same rule for columns: the last one is its own right neighbour.
            const int x1 = x0 + 1 < src.width ? x0 + 1 : x0;
            const float fx = float(u & 0xFFFF) * kFraction;
            for (int k = 0; k < 4; ++k)
            {
                // Blends along x in both rows, then along y. With fx 0.25, an upper pair 0 and 1
                // gives 0.25; a lower pair 1 and 1 gives 1; fy 0.5 then yields 0.625.
                const float top = a[x0 * 4 + k] * (1.0F - fx) + a[x1 * 4 + k] * fx;
                const float bottom = c[x0 * 4 + k] * (1.0F - fx) + c[x1 * 4 + k] * fx;
                out[x * 4 + k] = (1.0F - fy) * top + fy * bottom;
            }
        }
    }
}
} // namespace

void BlitIntegerToFloatInternal(Surface& destination, const Surface& source)
{
    // Any other integer layout is first expanded to argb8888 at the source's size. That format is
    // in the direct list, so the recursion ends after one step.
    if (!IsDirectByteFormat(source.format))
    {
        Bitmap scratch(source.width, source.height, formats::argb8888());
        scratch.BlitImage(source, Surface::kBlitCopy);
        BlitIntegerToFloatInternal(destination, scratch);
        return;
    }
    // A destination that is neither float nor half is left unchanged.
    if (destination.format.IsFloat())
        BlitIntegerToFloat<float>(destination, source);
    else if (destination.format.IsHalf())
        BlitIntegerToFloat<half>(destination, source);
}

void BlitFloatToIntegerInternal(Surface& destination, const Surface& source)
{
    // The reverse detour: convert to argb8888 at the destination's size, then let the integer blit
    // pack the pixels into the real layout.
    if (!IsDirectByteFormat(destination.format))
    {
        Bitmap scratch(destination.width, destination.height, formats::argb8888());
        BlitFloatToIntegerInternal(scratch, source);
        destination.BlitImage(scratch, Surface::kBlitCopy);
        return;
    }
    if (source.format.IsFloat())
        BlitFloatToInteger<float>(destination, source);
    else if (source.format.IsHalf())
        BlitFloatToInteger<half>(destination, source);
}

// Picks the template instance for the two component types. Returns false, with nothing written,
// when either side is neither float nor half.
bool BlitCopyFloatInternal(Surface& destination, const Surface& source)
{
    const bool df = destination.format.IsFloat(), dh = destination.format.IsHalf();
    const bool sf = source.format.IsFloat(), sh = source.format.IsHalf();
    if (df && sf)
        BlitCopyFloat<float, float>(destination, source);
    else if (df && sh)
        BlitCopyFloat<float, half>(destination, source);
    else if (dh && sf)
        BlitCopyFloat<half, float>(destination, source);
    else if (dh && sh)
        BlitCopyFloat<half, half>(destination, source);
    else
        return false;
    return true;
}

bool BlitBilinearFloatInternal(Surface& destination, const Surface& source)
{
    // The filter blends component k of the source into component k of the destination, which only
    // makes sense when both layouts are the same.
    if (destination.format != source.format)
    {
        DebugStringToFile("Bilinear floating-point blitter is not supported for different pixel formats", 0, "",
                          __LINE__, kError);
        return false;
    }
    // 128 bits are four 32-bit floats. Half layouts and smaller float layouts are refused even
    // when both sides match.
    if (!destination.format.IsFloat() || (destination.format.type & PixelFormat::kBitsMask) != 128)
    {
        DebugStringToFile("Bilinear floating-point blitter is only supported for RGBA float formats", 0, "", __LINE__,
                          kError);
        return false;
    }
    BlitBilinearFloat(destination, source);
    return true;
}

void Surface::BlitImageFloat(const Surface& source, int mode)
{
    // Equal sizes count as a copy even in a scaling mode. In a copy mode, different sizes do not
    // scale either; only the common area is converted.
    const bool scaling =
        (mode == kBlitScale || mode == kBlitBilinear) && (width != source.width || height != source.height);
    // Two integer surfaces match no branch below, so nothing is written for them here.
    const bool dstInteger = format.IsInteger(), srcInteger = source.format.IsInteger();
    const bool dstFloat = format.IsFloat() || format.IsHalf();
    const bool srcFloat = source.format.IsFloat() || source.format.IsHalf();
    if (srcInteger && dstFloat)
    {
        if (!scaling)
        {
            BlitIntegerToFloatInternal(*this, source);
            return;
        }
        // The filter needs equal formats, so the source is first converted at its own size into
        // the destination's format. If the filter refuses that format, the destination keeps its
        // pixels.
        Bitmap scratch(source.width, source.height, format);
        BlitIntegerToFloatInternal(scratch, source);
        BlitBilinearFloatInternal(*this, scratch);
    }
    else if (srcFloat && dstInteger)
    {
        if (!scaling)
        {
            BlitFloatToIntegerInternal(*this, source);
            return;
        }
        // Here the filter runs first, in the source's format and at the destination's size. The
        // scratch pixels start out unset, so they are converted only after the filter reports
        // success.
        Bitmap scratch(width, height, source.format);
        if (BlitBilinearFloatInternal(scratch, source))
            BlitFloatToIntegerInternal(*this, scratch);
    }
    else if (srcFloat && dstFloat)
    {
        // Copying accepts any mix of float and half, whereas scaling requires both sides to share
        // one 128-bit float format.
        if (!scaling)
            BlitCopyFloatInternal(*this, source);
        else
            BlitBilinearFloatInternal(*this, source);
    }
}
} // namespace qlcore
