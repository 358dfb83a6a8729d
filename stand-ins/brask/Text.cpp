/*
 * Converts between strings and byte arrays in two encodings. The base class does the UTF-8 work
 * itself, so the UTF-8 subclass adds only its registered name, while the ASCII subclass overrides
 * both conversions and the header name. Each conversion rejects a null argument first, then builds
 * its result through the runtime's own string and array constructors.
 */
#include "stand-ins/brask/Text.h"

#include <cstring> // memcpy
#include <string>

#include "stand-ins/brask/ClassLibrary.h"

namespace brask
{
Array<uint8_t>* NewByteArray(std::string_view bytes)
{
    Array<uint8_t>* array = Array<uint8_t>::New(bytes.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}
} // namespace brask

namespace System::Text
{
namespace
{
void RequireArgument(const void* value, const char* name)
{
    if (value == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", name);
}
} // namespace

// The base class stands for the UTF-8 encoding, so a plain Encoding object behaves like one.
brask::Array<uint8_t>* Encoding::GetBytes(brask::String* s)
{
    RequireArgument(s, "s");
    return brask::NewByteArray(s->ToUTF8());
}
brask::String* Encoding::GetString(brask::Array<uint8_t>* bytes)
{
    RequireArgument(bytes, "bytes");
    // The explicit length keeps zero bytes inside the text. Illegal UTF-8 gives the empty string.
    return brask::String::New(std::string_view(reinterpret_cast<const char*>(bytes->Data()), bytes->Length()));
}
brask::String* Encoding::get_HeaderName()
{
    return brask::String::New("utf-8");
}
Encoding* Encoding::get_UTF8()
{
    return brask::NewObject<UTF8Encoding>();
}
Encoding* Encoding::get_ASCII()
{
    return brask::NewObject<ASCIIEncoding>();
}

brask::Array<uint8_t>* ASCIIEncoding::GetBytes(brask::String* s)
{
    RequireArgument(s, "s");
    brask::Array<uint8_t>* bytes = brask::Array<uint8_t>::New(static_cast<uintptr_t>(s->Length()));
    for (int32_t i = 0; i < s->Length(); ++i)
    {
        const uint16_t unit = s->Chars()[i];
        // One byte per UTF-16 unit: "é" gives one '?', a surrogate pair gives two.
        bytes->Data()[i] = unit < 128 ? static_cast<uint8_t>(unit) : static_cast<uint8_t>('?');
    }
    return bytes;
}
brask::String* ASCIIEncoding::GetString(brask::Array<uint8_t>* bytes)
{
    RequireArgument(bytes, "bytes");
    // Starting from all '?' leaves only bytes below 128 to write: 0x41 0xE9 gives "A?".
    std::string text(bytes->Length(), '?');
    for (uintptr_t i = 0; i < bytes->Length(); ++i)
        if (bytes->Data()[i] < 128)
            text[i] = static_cast<char>(bytes->Data()[i]);
    return brask::String::New(text);
}
brask::String* ASCIIEncoding::get_HeaderName()
{
    return brask::String::New("us-ascii");
}

void Encoding::Register(brask::ClassBuilder<Encoding>& c)
{
    // These pointers name virtual methods, so a call through them on an ASCIIEncoding still
    // reaches its override.
    c.Name("System.Text", "Encoding", brask::kCorlibImage)
        .Method("GetBytes", &Encoding::GetBytes)
        .Method("GetString", &Encoding::GetString)
        .Method("get_HeaderName", &Encoding::get_HeaderName)
        .Method("get_UTF8", &Encoding::get_UTF8)
        .Method("get_ASCII", &Encoding::get_ASCII);
}
void UTF8Encoding::Register(brask::ClassBuilder<UTF8Encoding>& c)
{
    c.Name("System.Text", "UTF8Encoding", brask::kCorlibImage);
}
void ASCIIEncoding::Register(brask::ClassBuilder<ASCIIEncoding>& c)
{
    c.Name("System.Text", "ASCIIEncoding", brask::kCorlibImage);
}
} // namespace System::Text
