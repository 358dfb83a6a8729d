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

// A stored string: its 32-bit length, the bytes, then zero padding to a multiple of 4.
inline void PutAlignedString(std::vector<uint8_t>& bytes, const char* text)
{
    const size_t length = std::strlen(text);
    PutInt(bytes, static_cast<int32_t>(length));
    bytes.insert(bytes.end(), text, text + length);
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}
