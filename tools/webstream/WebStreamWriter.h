#pragma once
// Test support: writes web-stream containers ("KestoWeb" LZMA-compressed, "KestoRaw" stored)
// the way the build pipeline lays them out, so readers can be checked against real containers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct WebStreamInnerFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// The data of a container: directory (big-endian count, then name, offset, size per file) followed
// by the files in directory order, each starting at a multiple of `alignment` bytes. Serialized
// files read from memory blocks align their fields relative to the blocks, so inner files must
// start 4-aligned to be readable.
std::vector<uint8_t> BuildWebStreamData(const std::vector<WebStreamInnerFile>& files, uint32_t alignment = 4);

// LZMA SDK framing: 5 property bytes, the 64-bit little-endian size, the compressed bytes.
std::vector<uint8_t> CompressWebStreamLZMA(const std::vector<uint8_t>& data, uint32_t dictionarySize = 1u << 20);

struct WebStreamContainerOptions
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    std::string firstText = "fusion-1.0";
    std::string secondText = "1.0.0";
    uint32_t reservedValue = 0;
    uint32_t levelsBeforeLoadable = 1;
    // Ends of the levels in the data; empty means one level covering all of it.
    std::vector<uint32_t> levelDataEnds;
    // When set, used as the level table as is (first: end in the stream section, second: end in the data).
    bool explicitLevels = false;
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    // Extra bytes in the rest of the header, after the known fields.
    uint32_t headerPadding = 0;
    uint32_t dictionarySize = 1u << 20;
    // 0: the real container size.
    uint32_t completeFileSizeOverride = 0;
};

// Header bytes alone (headerSize and completeFileSize as given).
std::vector<uint8_t> BuildWebStreamHeader(const WebStreamContainerOptions& options,
                                          const std::vector<std::pair<uint32_t, uint32_t>>& levels,
                                          uint32_t completeFileSize);

std::vector<uint8_t> BuildWebStreamContainer(const std::vector<uint8_t>& data,
                                             const WebStreamContainerOptions& options);
std::vector<uint8_t> BuildWebStreamContainer(const std::vector<WebStreamInnerFile>& files,
                                             const WebStreamContainerOptions& options);

// Deterministic filler bytes that compress a little but not to nothing.
std::vector<uint8_t> MakeWebStreamTestBytes(size_t size, uint32_t seed);
