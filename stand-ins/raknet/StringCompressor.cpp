/*
 * Packs texts into a bit stream and reads them back, spending 7 bits a byte when no byte has its
 * high bit set. The two directions share no state, only the order of the fields, so a change to
 * one needs the same change in the other.
 */
#include "stand-ins/raknet/StringCompressor.h"

#include <cstring>

namespace RakNet
{
StringCompressor* StringCompressor::Instance()
{
    static StringCompressor instance;
    return &instance;
}

void StringCompressor::EncodeString(const char* input, int maxCharsToWrite, BitStream* output, int)
{
    size_t length = input != nullptr ? std::strlen(input) : 0;
    // One place is kept for the terminating zero: a limit of 64 sends at most 63 bytes, and a
    // limit of zero or less sends an empty text.
    const size_t cap = maxCharsToWrite > 0 ? size_t(maxCharsToWrite - 1) : 0;
    if (length > cap)
        length = cap;
    if (length > 0xFFFF)
        length = 0xFFFF;
    bool sevenBit = true;
    for (size_t i = 0; i < length; ++i)
        sevenBit = sevenBit && (uint8_t(input[i]) < 0x80);
    output->Write(uint16_t(length));
    output->Write(sevenBit);
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t byte = uint8_t(input[i]);
        output->WriteBits(&byte, sevenBit ? 7 : 8, true);
    }
}

bool StringCompressor::DecodeString(char* output, int maxCharsToWrite, BitStream* input, int)
{
    if (output == nullptr || maxCharsToWrite <= 0)
        return false;
    output[0] = 0;
    uint16_t length = 0;
    bool sevenBit = false;
    if (!input->Read(length) || !input->Read(sevenBit))
        return false;
    // Cannot overflow: the largest length, 65535, at 8 bits is 524280. A 7-bit text of 3 bytes
    // needs 21.
    const uint32_t bits = uint32_t(length) * (sevenBit ? 7u : 8u);
    if (int(length) >= maxCharsToWrite || bits > input->GetNumberOfUnreadBits())
        return false;
    for (uint16_t i = 0; i < length; ++i)
    {
        uint8_t byte = 0;
        input->ReadBits(&byte, sevenBit ? 7 : 8, true);
        output[i] = char(byte);
    }
    output[length] = 0;
    return true;
}
} // namespace RakNet
