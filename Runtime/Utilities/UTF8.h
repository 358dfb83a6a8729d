#pragma once
// Conversions between UTF-8 (the engine's strings) and UTF-16 (script strings, GUI text).
#include <cstddef>
#include <cstdint>
#include <string>

typedef uint8_t UTF8;
typedef uint16_t UTF16;

enum ConversionFlags
{
    strictConversion = 0,
    lenientConversion = 1,
};

enum ConversionResult
{
    conversionOK = 0,    // the whole source was converted
    sourceExhausted = 1, // a multi-byte sequence is cut off by the end of the source
    targetExhausted = 2, // no room for the next character
    sourceIllegal = 3,   // an ill-formed sequence (or, strictly, a surrogate) in the source
};

// Core converters. On return both cursors point just past what was converted; for
// targetExhausted and sourceIllegal the source cursor is at the character that stopped it.
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags);

// Converts `length` bytes leniently into `target`, which holds at least `length` units. Illegal
// input gives false and outLength 0; otherwise outLength is the units written (a sequence cut off
// by the end of the source is dropped and still counts as success).
bool ConvertUTF8toUTF16(const char* source, int length, UTF16* target, int& outLength);

// Converts `count` units leniently into `target`, which holds at least 4 * count bytes.
bool ConvertUTF16toUTF8(const UTF16* source, int count, char* target, int& outLength);

// Sizes `out` (any array of UTF-16 units with resize() and data()) to the text's byte length,
// converts, then shrinks it to the units written.
template <class UnitArray> bool ConvertUTF8toUTF16(const std::string& text, UnitArray& out)
{
    out.resize(text.size());
    int written = 0;
    bool ok = ConvertUTF8toUTF16(text.data(), (int)text.size(), reinterpret_cast<UTF16*>(out.data()), written);
    out.resize(written);
    return ok;
}
