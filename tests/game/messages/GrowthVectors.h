#pragma once
// Expected request bytes written out by hand from the protocol's layout tables: little-endian
// fields one after another behind the 6-byte header, with nothing taken from the generated
// writers, so a fault the writers and readers share shows.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/messages/CNetConverter.h"

namespace growth_vectors
{
using Bytes = std::vector<uint8_t>;

inline void Put(Bytes& out, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes I64(int64_t v)
{
    Bytes b;
    Put(b, static_cast<uint64_t>(v), 8);
    return b;
}
inline Bytes I32(int32_t v)
{
    Bytes b;
    Put(b, static_cast<uint32_t>(v), 4);
    return b;
}
inline Bytes Zeros(size_t n)
{
    return Bytes(n, 0);
}

// The bytes the codec writes for a request.
inline Bytes Written(const game::NetMessage* msg)
{
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray(msg);
    return Bytes(bytes->Data(), bytes->Data() + bytes->Length());
}
} // namespace growth_vectors
