// Fuzz target: the software decoders of compressed texture images (PVRTC 2 and 4 bits, ETC2 RGB,
// punch-through and EAC alpha; every other format, and PVRTC sides that are not powers of two, are
// refused), as devices that cannot sample a format and pixel reads decode them. An input is a
// format index, width and height (a byte each, one less than the side: 1 to 256) and the image's
// bytes; the source buffer holds exactly the bytes the format's image of that size has (the
// input's, zero-padded), as a texture's level data does, and the destination is the callers'
// size: each side at least 4.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
// The decoded formats first, then a few the decoders refuse.
const TextureFormat kFormats[] = {
    kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4,  kTexFormatPVRTC_RGBA4, kTexFormatETC2_RGB,
    kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8,  kTexFormatDXT1,        kTexFormatDXT5,        kTexFormatETC_RGB4,
    kTexFormatATC_RGBA8,  kTexFormatEAC_RG,      kTexFormatASTC_RGB_4x4};
constexpr size_t kDecodedFormats = 7;
constexpr size_t kHeader = 3;
size_t g_Decoded[kDecodedFormats] = {};

std::vector<uint8_t> Seed(uint8_t format, int width, int height)
{
    std::vector<uint8_t> input = {format, uint8_t(width - 1), uint8_t(height - 1)};
    const size_t bytes = CalculateImageSize(width, height, kFormats[format]);
    for (size_t i = 0; i < bytes; ++i)
        input.push_back(static_cast<uint8_t>((i * 73) ^ (i >> 3) ^ format));
    return input;
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < kHeader)
        return;
    const size_t index = data[0] % (sizeof(kFormats) / sizeof(kFormats[0]));
    const TextureFormat format = kFormats[index];
    const int width = 1 + data[1];
    const int height = 1 + data[2];
    const size_t sourceBytes = CalculateImageSize(width, height, format);
    std::vector<uint8_t> source(sourceBytes, 0);
    std::memcpy(source.data(), data + kHeader, std::min(sourceBytes, size - kHeader));
    const int destinationWidth = std::max(width, 4), destinationHeight = std::max(height, 4);
    const size_t destinationBytes = size_t(destinationWidth) * destinationHeight * 4;
    std::vector<uint8_t> destination(destinationBytes, 0xA5);
    const bool decoded = DecompressNativeTextureFormat(format, width, height, source.empty() ? nullptr : source.data(),
                                                       destinationWidth, destinationHeight, destination.data());
    // PVRTC has sides that are powers of two only; other sizes are refused.
    const bool powersOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    const bool decodable = index < kDecodedFormats && (index >= 4 || powersOfTwo);
    if (decoded != decodable)
        __builtin_trap(); // a decodable image refused, or another one claimed
    if (!decoded)
    {
        // A refused format leaves the destination untouched.
        if (std::any_of(destination.begin(), destination.end(), [](uint8_t b) { return b != 0xA5; }))
            __builtin_trap();
        return;
    }
    ++g_Decoded[index];
    // The mip-level form decodes the same.
    std::vector<uint8_t> again(destinationBytes, 0xA5);
    DecompressNativeTextureFormatWithMipLevel(format, width, height, 1, source.empty() ? nullptr : source.data(),
                                              destinationWidth, destinationHeight, again.data());
    if (again != destination)
        __builtin_trap();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (uint8_t format = 0; format < sizeof(kFormats) / sizeof(kFormats[0]); ++format)
    {
        seeds.push_back(Seed(format, 16, 8));
        seeds.push_back(Seed(format, 5, 3));
    }
    seeds.push_back(Seed(2, 1, 1));
    seeds.push_back(Seed(6, 33, 2));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    bool all = true;
    for (size_t i = 0; i < kDecodedFormats; ++i)
        if (g_Decoded[i] == 0)
        {
            std::fprintf(stderr, "format %u was never decoded\n", unsigned(kFormats[i]));
            all = false;
        }
    return all;
}
