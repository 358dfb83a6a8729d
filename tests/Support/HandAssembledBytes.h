#pragma once
// Stored forms assembled by hand, independent of the writer under test: values appended in the
// little-endian order of the player's files.
#include <cstdint>
#include <cstring>
#include <vector>

inline void PutInt(std::vector<uint8_t>& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

inline void PutFloat(std::vector<uint8_t>& bytes, float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    PutInt(bytes, bits);
}
