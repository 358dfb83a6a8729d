/*
 * Table lookups translate the engine's formats to Metal pixel formats and, for read-back, in the
 * other direction. Texture formats are searched by value in a table whose rows also name the
 * layout the data must have before upload, while render-texture formats index two parallel arrays
 * directly, one linear and one sRGB. Depth and stencil are answered separately, so one engine
 * depth format can yield two Metal formats. The functions keep no state, and a format without a
 * mapping gives MTLPixelFormatInvalid, which callers can test for.
 */
#include "Runtime/GfxDevice/metal/TextureFormatMetal.h"

namespace metal
{
namespace
{
struct FormatRow
{
    TextureFormat format;
    // The linear format. When hasSRGB is set, the enum value right after it must be its sRGB twin,
    // because PixelFormat reaches that twin by adding one.
    MTLPixelFormat pixelFormat;
    // Differs from format when Metal has no matching layout. RGB24, for example, is stored as
    // RGBA8, so its data must be widened to RGBA32 first.
    TextureFormat upload;
    bool hasSRGB;
};

// Row order is free because rows are matched by their format field, but each format should appear
// once, as the first match wins.
const FormatRow kTextureFormats[] = {
    {kTexFormatAlpha8, MTLPixelFormatA8Unorm, kTexFormatAlpha8, false},
    {kTexFormatARGB4444, MTLPixelFormatABGR4Unorm, kTexFormatRGBA4444, false},
    {kTexFormatRGBA4444, MTLPixelFormatABGR4Unorm, kTexFormatRGBA4444, false},
    {kTexFormatRGB24, MTLPixelFormatRGBA8Unorm, kTexFormatRGBA32, true},
    {kTexFormatARGB32, MTLPixelFormatRGBA8Unorm, kTexFormatRGBA32, true},
    {kTexFormatBGR24, MTLPixelFormatRGBA8Unorm, kTexFormatRGBA32, true},
    {kTexFormatRGBA32, MTLPixelFormatRGBA8Unorm, kTexFormatRGBA32, true},
    {kTexFormatARGBFloat, MTLPixelFormatRGBA32Float, kTexFormatARGBFloat, false},
    {kTexFormatRGB565, MTLPixelFormatB5G6R5Unorm, kTexFormatRGB565, false},
    {kTexFormatAlphaLum16, MTLPixelFormatR16Unorm, kTexFormatAlphaLum16, false},
    {kTexFormatBGRA32, MTLPixelFormatBGRA8Unorm, kTexFormatBGRA32, true},
    {kTexFormatRGBAHalf, MTLPixelFormatRGBA16Float, kTexFormatRGBAHalf, false},
    {kTexFormatPVRTC_RGB2, MTLPixelFormatPVRTC_RGB_2BPP, kTexFormatPVRTC_RGB2, true},
    {kTexFormatPVRTC_RGBA2, MTLPixelFormatPVRTC_RGBA_2BPP, kTexFormatPVRTC_RGBA2, true},
    {kTexFormatPVRTC_RGB4, MTLPixelFormatPVRTC_RGB_4BPP, kTexFormatPVRTC_RGB4, true},
    {kTexFormatPVRTC_RGBA4, MTLPixelFormatPVRTC_RGBA_4BPP, kTexFormatPVRTC_RGBA4, true},
    {kTexFormatEAC_R, MTLPixelFormatEAC_R11Unorm, kTexFormatEAC_R, false},
    {kTexFormatEAC_R_SIGNED, MTLPixelFormatEAC_R11Snorm, kTexFormatEAC_R_SIGNED, false},
    {kTexFormatEAC_RG, MTLPixelFormatEAC_RG11Unorm, kTexFormatEAC_RG, false},
    {kTexFormatEAC_RG_SIGNED, MTLPixelFormatEAC_RG11Snorm, kTexFormatEAC_RG_SIGNED, false},
    {kTexFormatETC2_RGB, MTLPixelFormatETC2_RGB8, kTexFormatETC2_RGB, true},
    {kTexFormatETC2_RGBA1, MTLPixelFormatETC2_RGB8A1, kTexFormatETC2_RGBA1, true},
    {kTexFormatETC2_RGBA8, MTLPixelFormatEAC_RGBA8, kTexFormatETC2_RGBA8, true},
};

// Indexed by the RenderTextureFormat value, so position is meaning: an entry may not be moved or
// dropped, and a slot without a Metal equivalent has to stay as MTLPixelFormatInvalid.
const MTLPixelFormat kMetalRTFormats[] = {
    MTLPixelFormatBGRA8Unorm,   MTLPixelFormatInvalid,      MTLPixelFormatRGBA16Float, MTLPixelFormatInvalid,
    MTLPixelFormatB5G6R5Unorm,  MTLPixelFormatABGR4Unorm,   MTLPixelFormatA1BGR5Unorm, MTLPixelFormatRGBA8Unorm,
    MTLPixelFormatRGB10A2Unorm, MTLPixelFormatRG11B10Float, MTLPixelFormatInvalid,     MTLPixelFormatRGBA32Float,
    MTLPixelFormatRG32Float,    MTLPixelFormatRG16Float,    MTLPixelFormatR32Float,    MTLPixelFormatR16Float,
    MTLPixelFormatR8Unorm,      MTLPixelFormatRGBA32Uint,   MTLPixelFormatRG32Uint,    MTLPixelFormatR32Uint,
    MTLPixelFormatBGRA8Unorm,
};
// Must keep the same length and order as kMetalRTFormats, since the one bounds check uses that
// table's size. Formats without an sRGB twin, such as the float and integer ones, repeat their
// linear entry.
const MTLPixelFormat kMetalRTFormatsSRGB[] = {
    MTLPixelFormatBGRA8Unorm_sRGB, MTLPixelFormatInvalid,      MTLPixelFormatRGBA16Float, MTLPixelFormatInvalid,
    MTLPixelFormatB5G6R5Unorm,     MTLPixelFormatABGR4Unorm,   MTLPixelFormatA1BGR5Unorm, MTLPixelFormatRGBA8Unorm_sRGB,
    MTLPixelFormatRGB10A2Unorm,    MTLPixelFormatRG11B10Float, MTLPixelFormatInvalid,     MTLPixelFormatRGBA32Float,
    MTLPixelFormatRG32Float,       MTLPixelFormatRG16Float,    MTLPixelFormatR32Float,    MTLPixelFormatR16Float,
    MTLPixelFormatR8Unorm_sRGB,    MTLPixelFormatRGBA32Uint,   MTLPixelFormatRG32Uint,    MTLPixelFormatR32Uint,
    MTLPixelFormatBGRA8Unorm_sRGB,
};
constexpr int kRTFormatTableSize = sizeof(kMetalRTFormats) / sizeof(kMetalRTFormats[0]);
} // namespace

MTLPixelFormat PixelFormat(TextureFormat format, bool sRGB, TextureFormat* uploadFormat)
{
    for (const FormatRow& row : kTextureFormats)
        if (row.format == format)
        {
            if (uploadFormat != nullptr)
                *uploadFormat = row.upload;
            // Metal numbers RGBA8Unorm 70 and RGBA8Unorm_sRGB 71, so adding one selects the sRGB
            // form. Where hasSRGB is false the request is ignored and the linear format returned.
            return static_cast<MTLPixelFormat>(row.pixelFormat + (sRGB && row.hasSRGB ? 1 : 0));
        }
    // An unmapped format reports itself as the upload format, so a caller comparing the two does
    // not start a conversion.
    if (uploadFormat != nullptr)
        *uploadFormat = format;
    return MTLPixelFormatInvalid;
}

MTLPixelFormat PixelFormat(RenderTextureFormat format, bool sRGB)
{
    // The value is used as a raw array index below, so both ends are checked first.
    if (format < 0 || format >= kRTFormatTableSize)
        return MTLPixelFormatInvalid;
    return sRGB ? kMetalRTFormatsSRGB[format] : kMetalRTFormats[format];
}

MTLPixelFormat DepthPixelFormat(DepthBufferFormat format)
{
    return format == kDepthFormatNone ? MTLPixelFormatInvalid : MTLPixelFormatDepth32Float;
}

MTLPixelFormat StencilPixelFormat(DepthBufferFormat format)
{
    // kDepthFormat24 is the case that gets both a depth and a stencil format; the stencil lives in
    // its own Stencil8 format because Depth32Float has no stencil bits.
    return format == kDepthFormat24 ? MTLPixelFormatStencil8 : MTLPixelFormatInvalid;
}

TextureFormat KestoTextureFormat(MTLPixelFormat format)
{
    switch (format)
    {
        case MTLPixelFormatRGBA16Float: return kTexFormatRGBAHalf;
        // The linear and sRGB forms share a byte layout, so both read back as the same texture
        // format.
        case MTLPixelFormatRGBA8Unorm:
        case MTLPixelFormatRGBA8Unorm_sRGB: return kTexFormatRGBA32;
        default: return kTexFormatBGRA32;
    }
}
} // namespace metal
