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

// units[from, to) without white space at either end.
brask::String* Trimmed(const uint16_t* units, int32_t from, int32_t to)
{
    while (from < to && IsWhiteSpace(units[from]))
        ++from;
    while (to > from && IsWhiteSpace(units[to - 1]))
        --to;
    return brask::String::NewUTF16(units + from, to - from);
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
    return brask::String::New(std::string_view(reinterpret_cast<const char*>(buffer->Data()) + start,
                                               static_cast<size_t>(count)));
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
    // A byte-order mark at the very start would otherwise become part of the first key.
    if (mOffset == 0 && mBuffer != nullptr && mBuffer->Length() >= 3 && mBuffer->Data()[0] == 0xEF &&
        mBuffer->Data()[1] == 0xBB && mBuffer->Data()[2] == 0xBF)
        mOffset = 3;
    while (get_canRead())
    {
        brask::String* line = ReadLine();
        if (line == nullptr)
            break;
        const uint16_t* units = line->Chars();
        const int32_t length = line->Length();
        if (length >= 2 && units[0] == '/' && units[1] == '/')
            continue;
        int32_t equals = 0;
        while (equals < length && units[equals] != '=')
            ++equals;
        // No "=", or nothing on one side of it.
        if (equals == 0 || equals >= length - 1)
            continue;
        brask::String* key = Trimmed(units, 0, equals);
        brask::String* value = Unescaped(Trimmed(units, equals + 1, length));
        dict->set_Item(key, value);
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
