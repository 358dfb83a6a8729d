#pragma once
// The engine's 128-bit GUID: four 32-bit words, stored in serialized files as the four words.
#include <cstdint>
#include <string>

struct KestoGUID
{
    uint32_t data[4];

    KestoGUID() : data{0, 0, 0, 0} {}
    KestoGUID(uint32_t a, uint32_t b, uint32_t c, uint32_t d) : data{a, b, c, d} {}

    // Fills the 16 bytes with a newly generated random (version 4) UUID.
    void Init();

    bool IsValid() const { return (data[0] | data[1] | data[2] | data[3]) != 0; }
    bool operator==(const KestoGUID& o) const
    {
        return data[0] == o.data[0] && data[1] == o.data[1] && data[2] == o.data[2] && data[3] == o.data[3];
    }
    bool operator!=(const KestoGUID& o) const { return !(*this == o); }
};

// 32 lower-case hex characters, no terminator: each word in order, least significant digit first
// (the word 0x12345678 is written "87654321").
void GUIDToString(const KestoGUID& guid, char out[32]);
std::string GUIDToString(const KestoGUID& guid);
