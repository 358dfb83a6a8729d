#include "zunda/ByteReader.h"

#include <string_view>

#include "scripting-api/text/TextAsset.h"

namespace zunda
{
namespace
{
// The white space String.Trim removes.
bool IsWhiteSpace(uint16_t c)
{
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The UTF-8 text of bytes[from, to) without white space at either end: ASCII white space is cut
// from the bytes, any other white space (a no-break or ideographic space) from the decoded text.
brask::String* TrimmedUtf8(const uint8_t* bytes, int32_t from, int32_t to)
{
    while (from < to && (bytes[from] == ' ' || (bytes[from] >= 9 && bytes[from] <= 13)))
        ++from;
    while (to > from && (bytes[to - 1] == ' ' || (bytes[to - 1] >= 9 && bytes[to - 1] <= 13)))
        --to;
    brask::String* text = brask::String::New(
        std::string_view(reinterpret_cast<const char*>(bytes) + from, static_cast<size_t>(to - from)));
    const uint16_t* units = text->Chars();
    int32_t first = 0, last = text->Length();
    while (first < last && IsWhiteSpace(units[first]))
        ++first;
    while (last > first && IsWhiteSpace(units[last - 1]))
        --last;
    return first == 0 && last == text->Length() ? text : brask::String::NewUTF16(units + first, last - first);
}
// The value with each backslash-n pair turned into one line feed.
brask::String* Unescaped(brask::String* value)
{
    const uint16_t* v = value->Chars();
    const int32_t length = value->Length();
    int32_t pairs = 0;
    for (int32_t i = 0; i + 1 < length; ++i)
        if (v[i] == '\\' && v[i + 1] == 'n')
        {
            ++pairs;
            ++i;
        }
    if (pairs == 0)
        return value;
    brask::String* out = brask::String::NewUTF16(v, length - pairs);
    uint16_t* o = out->Chars();
    for (int32_t i = 0; i < length; ++i)
    {
        if (v[i] == '\\' && i + 1 < length && v[i + 1] == 'n')
        {
            *o++ = '\n';
            ++i;
        }
        else
            *o++ = v[i];
    }
    return out;
}
} // namespace

void ByteReader::Ctor(KestoEngine::TextAsset* asset)
{
    mBuffer = asset->get_bytes();
}

ByteReader* ByteReader::New(ByteArray* bytes)
{
    ByteReader* reader = brask::NewObject<ByteReader>();
    reader->Ctor(bytes);
    return reader;
}

ByteReader* ByteReader::New(KestoEngine::TextAsset* asset)
{
    ByteReader* reader = brask::NewObject<ByteReader>();
    reader->Ctor(asset);
    return reader;
}

bool ByteReader::get_canRead()
{
    return mBuffer != nullptr && mOffset < static_cast<int32_t>(mBuffer->Length());
}

brask::String* ByteReader::ReadLine(ByteArray* buffer, int32_t start, int32_t count)
{
    return brask::String::New(
        std::string_view(reinterpret_cast<const char*>(buffer->Data()) + start, static_cast<size_t>(count)));
}

brask::String* ByteReader::ReadLine()
{
    if (mBuffer == nullptr)
        return nullptr;
    const int32_t max = static_cast<int32_t>(mBuffer->Length());
    const uint8_t* bytes = mBuffer->Data();
    while (mOffset < max && bytes[mOffset] < 32)
        ++mOffset;
    if (mOffset >= max)
    {
        mOffset = max;
        return nullptr;
    }
    int32_t end = mOffset;
    while (end < max && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    brask::String* line = ReadLine(mBuffer.Get(), mOffset, end - mOffset);
    mOffset = end < max ? end + 1 : max;
    return line;
}

ByteReader::StringMap* ByteReader::ReadDictionary()
{
    StringMap* dict = StringMap::New();
    if (mBuffer == nullptr)
        return dict;
    const uint8_t* bytes = mBuffer->Data();
    const int32_t max = static_cast<int32_t>(mBuffer->Length());
    // A byte-order mark at the very start would otherwise become part of the first key.
    if (mOffset == 0 && max >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        mOffset = 3;
    // The lines are split on their bytes, so each entry makes only its key and its value: "=",
    // the line ends and the comment mark are single bytes that no UTF-8 sequence contains.
    while (mOffset < max)
    {
        while (mOffset < max && bytes[mOffset] < 32)
            ++mOffset;
        if (mOffset >= max)
            break;
        const int32_t start = mOffset;
        int32_t end = start;
        int32_t equals = -1;
        while (end < max && bytes[end] != '\n' && bytes[end] != '\r')
        {
            if (equals < 0 && bytes[end] == '=')
                equals = end;
            ++end;
        }
        mOffset = end < max ? end + 1 : max;
        if (end - start >= 2 && bytes[start] == '/' && bytes[start + 1] == '/')
            continue;
        // No "=", or nothing on one side of it.
        if (equals <= start || equals >= end - 1)
            continue;
        brask::String* key = TrimmedUtf8(bytes, start, equals);
        // Trimmed before the escapes are turned into line feeds, so a value may end in one.
        dict->set_Item(key, Unescaped(TrimmedUtf8(bytes, equals + 1, end)));
    }
    return dict;
}

void ByteReader::Register(brask::ClassBuilder<ByteReader>& c)
{
    using Self = ByteReader;
    c.Name("", "ByteReader")
        .Field("mBuffer", &Self::mBuffer, BRASK_FIELD_PRIVATE)
        .Field("mOffset", &Self::mOffset, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(ByteArray*)>(&Self::Ctor))
        .Constructor(brask::Overload<void(KestoEngine::TextAsset*)>(&Self::Ctor))
        .Method("get_canRead", &Self::get_canRead)
        .Method("ReadLine", brask::Overload<brask::String*()>(&Self::ReadLine))
        .Method("ReadLine", brask::Overload<brask::String*(ByteArray*, int32_t, int32_t)>(&Self::ReadLine))
        .Method("ReadDictionary", &Self::ReadDictionary);
}
} // namespace zunda
