#pragma once
// One fuzz input through everything that reads downloaded container bytes: the header parser, the
// directory parser, the memory file streams fed in pieces, and a threaded web stream fed through
// its producer side. Shared by the web-stream and bundle fuzz targets.
#include <cstddef>
#include <cstdint>
#include <vector>

// The first input byte picks the piece size and the expected CRC; the rest is the container.
void WebStreamFuzzOne(const uint8_t* data, size_t size);

// What the inputs so far reached: headers that parsed, and inner files whose bytes were read.
struct WebStreamFuzzStats
{
    uint64_t inputs = 0;
    uint64_t parsedHeaders = 0;
    uint64_t filesRead = 0;
};
WebStreamFuzzStats& GetWebStreamFuzzStats();

// Takes a fuzz input's first byte as its selector and leaves the rest, cut to 64 KiB so that one
// input's decoded output stays small; false for an empty input.
bool TakeFuzzSelector(const uint8_t*& data, size_t& size, uint8_t& selector);

// Small containers written by the project's own writer, each prefixed with a selector byte.
std::vector<std::vector<uint8_t>> MakeWebStreamFuzzSeeds();

// One deterministic mutation step of a fuzz input (bit flips, bytes, big- and little-endian
// boundary values, cuts, deletions, insertions); `state` is the caller's random state.
void MutateWebStreamFuzzInput(std::vector<uint8_t>& input, uint32_t& state);
