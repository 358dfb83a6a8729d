/*
 * Escapes bytes for URL-encoded form bodies and for encoded words in multipart headers. URLEncode
 * and QPEncode share one loop, Encode, and differ only in the escape character, the space
 * substitute, the table of forbidden bytes and the case of the hex digits. SevenBitClean lets a
 * caller find out whether text needs header encoding at all. The functions keep no state between
 * calls, and null arrays or encodings raise a null reference error.
 */
#include "scripting-api/web/WWWTranscoder.h"

#include <string_view>
#include <vector>

#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Text.h"

namespace KestoEngine
{
namespace
{
// Indexed by a four-bit value, so the digits must stay in ascending order.
constexpr std::string_view kUpperHex = "0123456789ABCDEF";
constexpr std::string_view kLowerHex = "0123456789abcdef";
// Reserved in URLs: written escaped even though they are printable.
constexpr uint8_t kUrlForbidden[] = {0x40, 0x26, 0x3B, 0x3A, 0x3C, 0x3E, 0x3D, 0x3F, 0x22, 0x27, 0x2F, 0x5C, 0x21,
                                     0x23, 0x25, 0x2B, 0x24, 0x2C, 0x7B, 0x7D, 0x7C, 0x5E, 0x5B, 0x5D, 0x60};
// Meaningful inside a header word or a form: written escaped.
constexpr uint8_t kQpForbidden[] = {0x26, 0x3B, 0x3D, 0x3F, 0x22, 0x27, 0x25, 0x2B, 0x5F};

ByteArray* NewBytes(const void* data, size_t size)
{
    return brask::NewByteArray(std::string_view(static_cast<const char*>(data), size));
}
// Hands its argument back so that the check can sit inside a loop's range expression.
ByteArray* RequireBytes(ByteArray* bytes)
{
    if (bytes == nullptr)
        brask::RaiseNullReference();
    return bytes;
}
} // namespace

ByteArray* WWWTranscoder::get_ucHexChars()
{
    return NewBytes(kUpperHex.data(), kUpperHex.size());
}
ByteArray* WWWTranscoder::get_lcHexChars()
{
    return NewBytes(kLowerHex.data(), kLowerHex.size());
}
ByteArray* WWWTranscoder::get_urlForbidden()
{
    return NewBytes(kUrlForbidden, sizeof kUrlForbidden);
}
ByteArray* WWWTranscoder::get_qpForbidden()
{
    return NewBytes(kQpForbidden, sizeof kQpForbidden);
}

ByteArray* WWWTranscoder::URLEncode(ByteArray* toEncode)
{
    // The forbidden table contains '+' and '%', so a literal plus becomes "%2b" and stays distinct
    // from the '+' that stands for a space.
    return Encode(toEncode, urlEscapeChar, urlSpace, get_urlForbidden(), false);
}

brask::String* WWWTranscoder::QPEncode(brask::String* toEncode, System::Text::Encoding* e)
{
    if (e == nullptr)
        brask::RaiseNullReference();
    // The result holds only printable ASCII, so reading it back as ASCII loses nothing. With
    // UTF-8, "é" is the bytes C3 A9 and becomes "=C3=A9"; a literal underscore becomes "=5F"
    // because '_' stands for a space.
    ByteArray* encoded = Encode(e->GetBytes(toEncode), qpEscapeChar, qpSpace, get_qpForbidden(), true);
    return System::Text::Encoding::get_ASCII()->GetString(encoded);
}

// For the output to be decodable, the forbidden table must contain both the escape character and
// the space substitute; this is not checked here.
ByteArray* WWWTranscoder::Encode(ByteArray* input, uint8_t escapeChar, uint8_t space, ByteArray* forbidden,
                                 bool uppercase)
{
    RequireBytes(input);
    RequireBytes(forbidden);
    const std::string_view hex = uppercase ? kUpperHex : kLowerHex;
    std::vector<uint8_t> out;
    // A starting guess: an escaped byte takes three bytes of output, so heavily escaped input
    // makes the vector grow.
    out.reserve(input->Length() * 2);
    for (uint8_t b : *input)
    {
        // Tested first because 32 lies outside the range copied unchanged and would otherwise be
        // escaped.
        if (b == 32)
            out.push_back(space);
        else if (b > 32 && b <= 126 && !ByteArrayContains(forbidden, b))
            out.push_back(b);
        else
        {
            out.push_back(escapeChar);
            // High digit first: byte 233 gives 233 / 16 = 14 and 233 % 16 = 9, so "e9" in lower
            // case.
            out.push_back(static_cast<uint8_t>(hex[b / 16]));
            out.push_back(static_cast<uint8_t>(hex[b % 16]));
        }
    }
    return NewBytes(out.data(), out.size());
}

// With a 16-entry table the valid range is 0 to 255: 175 gives indexes 10 and 15, "af" in lower
// case. 256 gives index 16, past the end, and a negative remainder or quotient turns into a huge
// unsigned index.
ByteArray* WWWTranscoder::Byte2Hex(int32_t b, ByteArray* hexChars)
{
    RequireBytes(hexChars);
    ByteArray* result = ByteArray::New(2);
    // The array's checked indexing raises for a value outside what the table covers.
    (*result)[0] = (*hexChars)[static_cast<uintptr_t>(b / 16)];
    (*result)[1] = (*hexChars)[static_cast<uintptr_t>(b % 16)];
    return result;
}

bool WWWTranscoder::ByteArrayContains(ByteArray* array, uint8_t b)
{
    for (uint8_t x : *RequireBytes(array))
        if (x == b)
            return true;
    return false;
}

// Space counts as clean, while tabs, line breaks and byte 127 do not. Empty input is clean.
bool WWWTranscoder::SevenBitClean(ByteArray* input)
{
    for (uint8_t b : *RequireBytes(input))
        if (b < 32 || b > 126)
            return false;
    return true;
}

bool WWWTranscoder::SevenBitClean(brask::String* s, System::Text::Encoding* e)
{
    if (e == nullptr)
        brask::RaiseNullReference();
    // The test runs on encoded bytes, not characters; in UTF-8 every non-ASCII character yields
    // bytes above 126 and so fails.
    return SevenBitClean(e->GetBytes(s));
}

void WWWTranscoder::Register(brask::ClassBuilder<WWWTranscoder>& c)
{
    // SevenBitClean is registered twice under one name, and the explicit signatures select which
    // C++ overload each entry binds.
    c.Name("KestoEngine", "WWWTranscoder", brask::kEngineImage)
        .Method("get_ucHexChars", &WWWTranscoder::get_ucHexChars)
        .Method("get_lcHexChars", &WWWTranscoder::get_lcHexChars)
        .Method("get_urlForbidden", &WWWTranscoder::get_urlForbidden)
        .Method("get_qpForbidden", &WWWTranscoder::get_qpForbidden)
        .Method("URLEncode", &WWWTranscoder::URLEncode)
        .Method("QPEncode", &WWWTranscoder::QPEncode)
        .Method("Encode", &WWWTranscoder::Encode)
        .Method("Byte2Hex", &WWWTranscoder::Byte2Hex)
        .Method("ByteArrayContains", &WWWTranscoder::ByteArrayContains)
        .Method("SevenBitClean", brask::Overload<bool(ByteArray*)>(&WWWTranscoder::SevenBitClean))
        .Method("SevenBitClean",
                brask::Overload<bool(brask::String*, System::Text::Encoding*)>(&WWWTranscoder::SevenBitClean));
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterWWWTranscoderClasses()
{
    brask::ClassOf<WWWTranscoder>();
}
} // namespace KestoEngine
