// Texture2D's storage: initialisation, colour reads and mip-level rebuilding of the CPU copy.
#include <algorithm>
#include <cstring>
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Texture2D)

namespace
{
constexpr int kMaxTextureSide = 10000;
constexpr size_t kPixelDataAlignment = 32;
constexpr UInt8 kFreshPixelByte = 0xCD;

MemLabelId PixelLabel(const Texture2D& texture)
{
    return texture.GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

// One pixel of an 8-bit-per-channel format as a colour; false for any other format.
bool ReadPixel32(const UInt8* p, TextureFormat format, ColorRGBA32& out)
{
    switch (format)
    {
        case kTexFormatAlpha8: out = ColorRGBA32(255, 255, 255, p[0]); return true;
        case kTexFormatRGB24: out = ColorRGBA32(p[0], p[1], p[2], 255); return true;
        case kTexFormatBGR24: out = ColorRGBA32(p[2], p[1], p[0], 255); return true;
        case kTexFormatRGBA32: out = ColorRGBA32(p[0], p[1], p[2], p[3]); return true;
        case kTexFormatARGB32: out = ColorRGBA32(p[1], p[2], p[3], p[0]); return true;
        case kTexFormatBGRA32: out = ColorRGBA32(p[2], p[1], p[0], p[3]); return true;
        default: return false;
    }
}

// Formats whose every byte is one 8-bit channel, which a box filter can average byte by byte.
bool IsByteChannelFormat(TextureFormat format)
{
    ColorRGBA32 unused;
    const UInt8 probe[4] = {};
    return ReadPixel32(probe, format, unused);
}
} // namespace

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

Texture2D::~Texture2D()
{
    FreePixelData();
}

void Texture2D::FreePixelData()
{
    if (m_Data != nullptr)
        KESTO_FREE(PixelLabel(*this), m_Data);
    m_Data = nullptr;
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, unsigned flags, int imageCount)
{
    if (unsigned(width) > unsigned(kMaxTextureSide) || unsigned(height) > unsigned(kMaxTextureSide))
    {
        DebugStringToFile("Texture has out of range width / height", 0, "", __LINE__, kError, GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        DebugStringToFile("TextureFormat is invalid!", 0, "", __LINE__, kError, GetInstanceID());
        return false;
    }
    const uint64_t imageSize = (flags & kMipmapMask) != 0 ? CalculateImageMipMapSize(width, height, format)
                                                          : CalculateImageSize(width, height, format);
    const uint64_t total = uint64_t(std::max(imageCount, 0)) * imageSize;
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    if (imageSize > kLimit || total > kLimit || total + GetMaxBytesPerPixel(format) > kLimit ||
        total > uint64_t(std::numeric_limits<int>::max()))
        return false;

    const size_t bytes = size_t(total) + GetMaxBytesPerPixel(format);
    UInt8* data = static_cast<UInt8*>(KESTO_MALLOC_ALIGNED(PixelLabel(*this), bytes, kPixelDataAlignment));
    std::memset(data, kFreshPixelByte, bytes);

    if ((flags & kNoPixelDataYet) == 0)
        FreePixelData();
    m_Data = data;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = int(imageSize);
    m_MipMap = (flags & kMipmapMask) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    return true;
}

bool Texture2D::GetPixels32(int mipLevel, ColorRGBA32* out) const
{
    if (m_Data == nullptr || out == nullptr || mipLevel < 0 ||
        mipLevel >= (m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1))
        return false;
    if (!IsByteChannelFormat(m_TextureFormat))
        return false;
    const UInt8* level = m_Data;
    for (int i = 0; i < mipLevel; ++i)
        level += CalculateImageSize(std::max(m_Width >> i, 1), std::max(m_Height >> i, 1), m_TextureFormat);
    const int width = std::max(m_Width >> mipLevel, 1);
    const int height = std::max(m_Height >> mipLevel, 1);
    const int bytesPerPixel = GetBytesFromTextureFormat(m_TextureFormat);
    for (int i = 0; i < width * height; ++i)
        ReadPixel32(level + size_t(i) * bytesPerPixel, m_TextureFormat, out[i]);
    return true;
}

void Texture2D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr || !IsByteChannelFormat(m_TextureFormat))
        return;
    const int bytesPerPixel = GetBytesFromTextureFormat(m_TextureFormat);
    const int levels = CalculateMipMapCount3D(m_Width, m_Height, 1);
    for (int image = 0; image < m_ImageCount; ++image)
    {
        UInt8* source = m_Data + size_t(image) * m_CompleteImageSize;
        for (int level = 1; level < levels; ++level)
        {
            const int sourceWidth = std::max(m_Width >> (level - 1), 1);
            const int sourceHeight = std::max(m_Height >> (level - 1), 1);
            const int width = std::max(m_Width >> level, 1);
            const int height = std::max(m_Height >> level, 1);
            UInt8* target = source + size_t(sourceWidth) * sourceHeight * bytesPerPixel;
            // Each target pixel averages the (up to) 2 × 2 source pixels it covers.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < bytesPerPixel; ++c)
                    {
                        const int x0 = std::min(2 * x, sourceWidth - 1), x1 = std::min(2 * x + 1, sourceWidth - 1);
                        const int y0 = std::min(2 * y, sourceHeight - 1), y1 = std::min(2 * y + 1, sourceHeight - 1);
                        auto at = [&](int sx, int sy) {
                            return int(source[(size_t(sy) * sourceWidth + sx) * bytesPerPixel + c]);
                        };
                        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                        target[(size_t(y) * width + x) * bytesPerPixel + c] = UInt8((sum + 2) / 4);
                    }
            source = target;
        }
    }
}

void Texture2D::UpdateImageData()
{
    RebuildMipMap();
}
