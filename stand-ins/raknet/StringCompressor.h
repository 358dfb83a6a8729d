#pragma once
// Texts in a bit stream in a compact form: a 16-bit length, one bit that says whether every byte
// fits 7 bits, then each byte in 7 or 8 bits. Decoding is bounded by the caller's buffer (the
// length must leave room for the terminating zero) and by the bits the stream still holds, so a
// corrupt or hostile length is refused before anything is copied.
#include "stand-ins/raknet/BitStream.h"

namespace RakNet
{
class StringCompressor
{
public:
    static StringCompressor* Instance();
    // Writes at most maxCharsToWrite - 1 bytes of `input`.
    void EncodeString(const char* input, int maxCharsToWrite, BitStream* output, int languageID = 0);
    // False, with `output` empty, when the stream is short or the text does not fit.
    bool DecodeString(char* output, int maxCharsToWrite, BitStream* input, int languageID = 0);
};
} // namespace RakNet
