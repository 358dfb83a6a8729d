#pragma once
// The field types of the wire messages and what the generated code calls to write and read them:
//   - FixedText<N>: a text field of exactly N bytes, zero-filled behind the text. Setting refuses a
//     text whose encoding is longer than N (the field keeps what it held; never cut); reading
//     decodes up to the first zero byte, an invalid UTF-8 sequence as U+FFFD;
//   - FixedBytes<N>: N raw bytes that are not text;
//   - WireWrite / WireRead: one overload per field type (integers, flags, fixed arrays, texts);
//     records bring their own Write / Read;
//   - FieldInfo: one row of a generated type's field table (name, offset, width, kind).
// Fields are plain values: a message object holds all of its bytes inline.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/ByteStream.h"

namespace game
{
enum class eTextEncoding
{
    UTF8,  // Util.GetBytes
    ASCII, // every character above U+007F becomes "?"
};

// The encoded bytes of a text, or false when the text is absent. Shared by every text field.
bool EncodeWireText(brask::String* text, eTextEncoding encoding, std::string& out);
[[noreturn]] void RaiseTextTooLong(size_t length, size_t capacity);

template <size_t N> struct FixedText
{
    uint8_t bytes[N];

    // Copies the encoded text to the start of the field and zero-fills the rest. An absent text
    // raises NullReferenceException; a text longer than N bytes raises ArgumentException; either
    // way the field is unchanged.
    void Set(brask::String* text, eTextEncoding encoding = eTextEncoding::UTF8)
    {
        std::string encoded;
        if (!EncodeWireText(text, encoding, encoded))
            brask::RaiseNullReference();
        SetBytes(encoded);
    }
    void SetBytes(std::string_view encoded)
    {
        if (encoded.size() > N)
            RaiseTextTooLong(encoded.size(), N);
        std::memcpy(bytes, encoded.data(), encoded.size());
        std::memset(bytes + encoded.size(), 0, N - encoded.size());
    }
    // The text up to the first zero byte (the whole field when there is none).
    brask::String* Get() const { return DecodeUtf8Lenient(bytes, Length()); }
    // The byte count before the first zero byte.
    size_t Length() const
    {
        const void* zero = std::memchr(bytes, 0, N);
        return zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : N;
    }
    std::string_view View() const { return {reinterpret_cast<const char*>(bytes), Length()}; }
    bool operator==(const FixedText&) const = default;
};

template <size_t N> struct FixedBytes
{
    uint8_t bytes[N];
    bool operator==(const FixedBytes&) const = default;
};

template <class T>
requires wire::kIsWireScalar<T>
inline void WireWrite(ByteWriter& w, T v)
{
    w.Write<T>(v);
}
template <class T>
requires wire::kIsWireScalar<T>
inline void WireRead(ByteReader& r, T& v)
{
    v = r.Read<T>();
}
template <size_t N> inline void WireWrite(ByteWriter& w, const FixedText<N>& v)
{
    w.WriteBytes(v.bytes, N);
}
template <size_t N> inline void WireRead(ByteReader& r, FixedText<N>& v)
{
    r.ReadBytes(v.bytes, N);
}
template <size_t N> inline void WireWrite(ByteWriter& w, const FixedBytes<N>& v)
{
    w.WriteBytes(v.bytes, N);
}
template <size_t N> inline void WireRead(ByteReader& r, FixedBytes<N>& v)
{
    r.ReadBytes(v.bytes, N);
}
// Records: their own Write and Read.
template <class T>
requires requires(const T& t, ByteWriter& w)
{
    t.Write(w);
}
inline void WireWrite(ByteWriter& w, const T& v)
{
    v.Write(w);
}
template <class T>
requires requires(T& t, ByteReader& r)
{
    t.Read(r);
}
inline void WireRead(ByteReader& r, T& v)
{
    v.Read(r);
}
// Fixed arrays: element by element, no count.
template <class T, size_t N> inline void WireWrite(ByteWriter& w, const T (&v)[N])
{
    for (const T& e : v)
        WireWrite(w, e);
}
template <class T, size_t N> inline void WireRead(ByteReader& r, T (&v)[N])
{
    for (T& e : v)
        WireRead(r, e);
}

enum class eFieldKind : uint8_t
{
    Bool,
    U8,
    I8,
    I16,
    U16,
    I32,
    U32,
    I64,
    U64,
    Text,
    Bytes,
    Record,
    Array, // a fixed array of scalars or records
};

struct FieldInfo
{
    const char* name;
    int32_t offset; // from the frame start for messages (the header is 0..5), from the record start
    int32_t width;
    eFieldKind kind;
    int32_t elementWidth;          // arrays: one element; otherwise the width
    eFieldKind elementKind;        // arrays: the elements' kind; otherwise the kind
    const FieldInfo* recordFields; // records and arrays of records: the record's field table
    int32_t recordFieldCount;
};
} // namespace game
