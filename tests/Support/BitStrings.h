#pragma once
// Bit streams as text: "0 1 0011" (spaces ignored) to a stream and back, for checking encodings
// against hand-built bit strings.
#include <string>

#include "stand-ins/raknet/BitStream.h"

inline void AppendBitString(RakNet::BitStream& stream, const std::string& bits)
{
    for (char c : bits)
    {
        if (c == '1')
            stream.Write1();
        else if (c == '0')
            stream.Write0();
    }
}

inline std::string BitStringOf(const RakNet::BitStream& stream)
{
    std::string text;
    const uint8_t* data = stream.GetData();
    for (uint32_t i = 0; i < stream.GetNumberOfBitsUsed(); ++i)
        text += ((data[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
    return text;
}

inline std::string WithoutSpaces(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}
