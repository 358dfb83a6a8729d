#pragma once
// Reads back the WAV files the audio kit writes: a 44-byte header, then stereo frames of 32-bit
// floats or of 16-bit PCM, as the header's format says.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest
{
// The fields of the kit's 44-byte header.
struct KitWavHeader
{
    uint16_t format = 0; // 1: integer PCM, 3: IEEE float
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0; // what the header states the data holds
};

inline std::vector<unsigned char> ReadKitWavBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

inline uint32_t LittleEndian(const unsigned char* p, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// The header of the file; false when the file is missing or shorter than a header.
inline bool ReadKitWavHeader(const std::vector<unsigned char>& bytes, KitWavHeader& header)
{
    if (bytes.size() < 44)
        return false;
    const unsigned char* p = bytes.data();
    header.format = uint16_t(LittleEndian(p + 20, 2));
    header.channels = uint16_t(LittleEndian(p + 22, 2));
    header.sampleRate = LittleEndian(p + 24, 4);
    header.byteRate = LittleEndian(p + 28, 4);
    header.blockAlign = uint16_t(LittleEndian(p + 32, 2));
    header.bitsPerSample = uint16_t(LittleEndian(p + 34, 2));
    header.dataBytes = LittleEndian(p + 40, 4);
    return true;
}

// The samples after the header as floats (16-bit ones divided by 32,767), empty when the file is
// missing, shorter than a header or of another format. `statedDataBytes`, when given, receives the
// data size the header states.
inline std::vector<float> ReadKitWav(const std::string& path, uint32_t* statedDataBytes = nullptr)
{
    std::vector<float> samples;
    const std::vector<unsigned char> bytes = ReadKitWavBytes(path);
    KitWavHeader header;
    if (!ReadKitWavHeader(bytes, header))
        return samples;
    if (statedDataBytes != nullptr)
        *statedDataBytes = header.dataBytes;
    const unsigned char* data = bytes.data() + 44;
    const size_t dataBytes = bytes.size() - 44;
    if (header.format == 3 && header.bitsPerSample == 32)
    {
        samples.resize(dataBytes / 4);
        std::memcpy(samples.data(), data, samples.size() * 4);
    }
    else if (header.format == 1 && header.bitsPerSample == 16)
    {
        samples.resize(dataBytes / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(static_cast<int16_t>(LittleEndian(data + 2 * i, 2))) / 32768.0f;
    }
    return samples;
}
} // namespace audiotest
