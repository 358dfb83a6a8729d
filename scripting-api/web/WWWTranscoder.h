#pragma once
// KestoEngine.WWWTranscoder: the byte-level encoders of web forms. URL encoding writes '+' for a space
// and "%xx" (lower-case hex) for bytes outside 33..126 and for the URL's reserved characters;
// quoted-printable header encoding writes '_' for a space and "=XX" (upper-case hex) likewise.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace System::Text
{
class Encoding;
}

namespace KestoEngine
{
using ByteArray = brask::Array<uint8_t>;

class WWWTranscoder : public brask::Object
{
    BRASK_CLASS(WWWTranscoder, brask::Object)
public:
    static constexpr uint8_t urlEscapeChar = '%';
    static constexpr uint8_t urlSpace = '+';
    static constexpr uint8_t qpEscapeChar = '=';
    static constexpr uint8_t qpSpace = '_';

    // The tables, as new arrays.
    static ByteArray* get_ucHexChars();
    static ByteArray* get_lcHexChars();
    static ByteArray* get_urlForbidden();
    static ByteArray* get_qpForbidden();

    static ByteArray* URLEncode(ByteArray* toEncode);
    // `e`'s bytes of `toEncode`, quoted-printable encoded, read back as ASCII; a null encoding raises
    // NullReferenceException.
    static brask::String* QPEncode(brask::String* toEncode, System::Text::Encoding* e);
    static ByteArray* Encode(ByteArray* input, uint8_t escapeChar, uint8_t space, ByteArray* forbidden, bool uppercase);
    static ByteArray* Byte2Hex(int32_t b, ByteArray* hexChars);
    static bool ByteArrayContains(ByteArray* array, uint8_t b);
    static bool SevenBitClean(ByteArray* input);
    static bool SevenBitClean(brask::String* s, System::Text::Encoding* e);
};
} // namespace KestoEngine
