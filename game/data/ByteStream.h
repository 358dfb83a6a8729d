#pragma once
// Little-endian byte streams shared by the wire messages and the binary table rows:
//   - ByteWriter: writes into a caller-owned span that never grows (a request is written into an
//     array of exactly its packed size); a write past the end raises NotSupportedException and
//     writes nothing of the value;
//   - ByteReader: reads from a span; a read past the end raises System.IO.EndOfStreamException
//     and consumes nothing;
//   - GrowingByteWriter: the table rows' writer, which grows its own buffer;
//   - the runtime binary writer's string form: a 7-bit-encoded byte count, then UTF-8 bytes.
// Every value is little-endian whatever the host order; floats travel as their IEEE 754 bits.
#include <bit>     // std::bit_cast
#include <cstddef> // size_t
#include <cstdint>
#include <cstring> // memcpy
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "stand-ins/brask/ClassLibrary.h"

namespace System::IO
{
BRASK_EXCEPTION_KIND(EndOfStreamException, SystemException)
}

namespace game
{
namespace wire
{
[[noreturn]] void RaiseWritePastEnd();
[[noreturn]] void RaiseReadPastEnd();

template <class T>
constexpr bool kIsWireScalar = std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, float>;

// The unsigned integer of T's width: its bits travel as that integer.
template <class T, class = void> struct Bits
{
    using type = std::make_unsigned_t<T>;
};
template <> struct Bits<bool>
{
    using type = uint8_t;
};
template <> struct Bits<float>
{
    using type = uint32_t;
};
template <class T> struct Bits<T, std::enable_if_t<std::is_enum_v<T>>>
{
    using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};

// The little-endian bytes of v at p.
template <class T> inline void StoreLE(uint8_t* p, T v)
{
    static_assert(kIsWireScalar<T>);
    using U = typename Bits<T>::type;
    U u;
    if constexpr (std::is_same_v<T, bool>)
        u = v ? 1 : 0;
    else
        u = std::bit_cast<U>(v);
    for (size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<uint8_t>(u >> (8 * i));
}
template <class T> inline T LoadLE(const uint8_t* p)
{
    static_assert(kIsWireScalar<T>);
    using U = typename Bits<T>::type;
    U u = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        u = static_cast<U>(u | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
    if constexpr (std::is_same_v<T, bool>)
        return u != 0; // any non-zero flag byte reads as true
    else
        return std::bit_cast<T>(u);
}
} // namespace wire

class ByteWriter
{
public:
    ByteWriter(uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    template <class T> void Write(T v)
    {
        uint8_t* p = Reserve(sizeof(T));
        wire::StoreLE<T>(p, v);
    }
    void WriteBytes(const void* bytes, size_t count)
    {
        if (count == 0)
            return;
        std::memcpy(Reserve(count), bytes, count);
    }
    size_t Position() const { return m_Pos; }
    size_t Size() const { return m_Size; }

private:
    uint8_t* Reserve(size_t count)
    {
        if (count > m_Size - m_Pos)
            wire::RaiseWritePastEnd();
        uint8_t* p = m_Data + m_Pos;
        m_Pos += count;
        return p;
    }
    uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    template <class T> T Read() { return wire::LoadLE<T>(Take(sizeof(T))); }
    void ReadBytes(void* out, size_t count)
    {
        if (count == 0)
            return;
        std::memcpy(out, Take(count), count);
    }
    // The next `count` bytes, in place.
    const uint8_t* Take(size_t count)
    {
        if (count > m_Size - m_Pos)
            wire::RaiseReadPastEnd();
        const uint8_t* p = m_Data + m_Pos;
        m_Pos += count;
        return p;
    }
    size_t Position() const { return m_Pos; }
    size_t Remaining() const { return m_Size - m_Pos; }
    bool AtEnd() const { return m_Pos == m_Size; }

    // The runtime binary reader's string: a 7-bit-encoded byte count, then UTF-8 (lenient: an
    // invalid sequence reads as U+FFFD). A count that runs past the data raises as any read does.
    brask::String* ReadString();
    uint32_t Read7BitEncodedInt();

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

// The table rows' writer: grows as it goes.
class GrowingByteWriter
{
public:
    template <class T> void Write(T v)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + sizeof(T));
        wire::StoreLE<T>(m_Bytes.data() + at, v);
    }
    void WriteBytes(const void* bytes, size_t count)
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        m_Bytes.insert(m_Bytes.end(), b, b + count);
    }
    void Write7BitEncodedInt(uint32_t value);
    // A null string raises ArgumentNullException (the caller names what was absent).
    void WriteString(brask::String* s);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// UTF-8 to a script string, leniently: every ill-formed sequence becomes one U+FFFD and decoding
// goes on after it (a truncated sequence at the end too).
brask::String* DecodeUtf8Lenient(const uint8_t* bytes, size_t count);
// The UTF-8 bytes of a script string (unpaired surrogates as the converters encode them).
std::string EncodeUtf8(const brask::String* s);
} // namespace game
