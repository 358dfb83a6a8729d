#pragma once
// Reads back the WAV files the audio kit writes: a 44-byte header, then stereo float frames.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace audiotest
{
// The float samples after the header (empty when the file is missing or shorter than a header).
// `statedDataBytes`, when given, receives the data size the header states.
inline std::vector<float> ReadKitWav(const std::string& path, uint32_t* statedDataBytes = nullptr)
{
    std::vector<float> samples;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return samples;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    if (bytes.size() < 44)
        return samples;
    if (statedDataBytes != nullptr)
        std::memcpy(statedDataBytes, bytes.data() + 40, 4);
    samples.resize((bytes.size() - 44) / 4);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 4);
    return samples;
}
} // namespace audiotest
