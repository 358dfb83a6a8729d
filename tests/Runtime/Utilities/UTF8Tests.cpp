/*
 * Checks the conversions between UTF-8 and UTF-16 at two levels. The tables feed the whole-buffer
 * overloads, which give back a bool and a length, and compare the converted text with the expected
 * one. The later tests call the overloads that advance source and target pointers, where the moved
 * pointers show how far a conversion got before its result code was returned. The tests share no
 * state, so they can run in any order.
 */
#include "Runtime/Utilities/UTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A refused row has no units, because a failed conversion is expected to report length 0 even when
// bytes before the fault were good.
struct Utf8Case
{
    const char* name;
    std::string bytes;
    bool ok;
    std::vector<UTF16> units;
};

TEST(UTF8Conversion, UTF8ToUTF16Cases)
{
    // The emoji row by hand: F0 9F 98 80 is U+1F600; less 0x10000 that leaves 0xF600, whose upper
    // ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. A sequence cut off by the
    // end of input counts as success, while a wrong byte inside one is an error.
    const Utf8Case cases[] = {
        {"ascii", "Kesto", true, {'K', 'e', 's', 't', 'o'}},
        {"emoji becomes a surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"encoded surrogate is illegal", "\xED\xA0\x80", false, {}},
        {"source cut inside a sequence keeps what came before", "ab\xE3\x81", true, {'a', 'b'}},
        {"overlong two-byte form", "\xC0\xAF", false, {}},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false, {}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, {}},
        {"bad trailing byte", "\xC3\x28", false, {}},
        {"two-byte and three-byte", "\xC3\xA9\xE2\x82\xAC", true, {0x00E9, 0x20AC}},
        {"empty", "", true, {}},
        // The edges of each encoded length.
        {"U+007F, the last one-byte form", "\x7F", true, {0x007F}},
        {"U+0080, the first two-byte form", "\xC2\x80", true, {0x0080}},
        {"U+07FF, the last two-byte form", "\xDF\xBF", true, {0x07FF}},
        {"U+0800, the first three-byte form", "\xE0\xA0\x80", true, {0x0800}},
        {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", true, {0xD7FF}},
        {"U+E000, just above the surrogates", "\xEE\x80\x80", true, {0xE000}},
        {"U+FFFF, the last three-byte form", "\xEF\xBF\xBF", true, {0xFFFF}},
        {"U+10000, the first four-byte form", "\xF0\x90\x80\x80", true, {0xD800, 0xDC00}},
        {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"U+07FF in an overlong three-byte form", "\xE0\x9F\xBF", false, {}},
        {"U+FFFF in an overlong four-byte form", "\xF0\x8F\xBF\xBF", false, {}},
        {"an encoded low surrogate is illegal", "\xED\xBF\xBF", false, {}},
    };
    for (const Utf8Case& c : cases)
    {
        // UTF-8 gives at most one unit per byte, so this size is enough; the extra unit keeps the
        // buffer non-empty for the empty row. No row expects 0xAAAA, so a unit left unwritten
        // shows up.
        std::vector<UTF16> out(c.bytes.size() + 1, 0xAAAA);
        // No row can match -1, so the converter has to set the length on failure too.
        int length = -1;
        bool ok = ConvertUTF8toUTF16(c.bytes.data(), (int)c.bytes.size(), out.data(), length);
        EXPECT_EQ(c.ok, ok) << c.name;
        ASSERT_EQ((int)c.units.size(), length) << c.name;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(c.units[i], out[i]) << c.name << " unit " << i;
    }
}

struct Utf16Case
{
    const char* name;
    std::vector<UTF16> units;
    std::string bytes;
};

TEST(UTF8Conversion, UTF16ToUTF8Cases)
{
    // A surrogate without its partner becomes a plain three-byte form: 0xDC00 splits into 1101,
    // 110000 and 000000, giving ED B0 80. The reverse direction refuses such bytes, so these rows
    // do not survive a round trip.
    const Utf16Case cases[] = {
        {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone low surrogate encodes by itself", {0xDC00}, "\xED\xB0\x80"},
        {"high surrogate at the end encodes by itself", {'x', 0xD800}, "x\xED\xA0\x80"},
        {"high surrogate before a letter", {0xD800, 'y'}, "\xED\xA0\x80y"},
        {"mixed widths", {'A', 0x00E9, 0x20AC}, "A\xC3\xA9\xE2\x82\xAC"},
        // The edges of each encoded length.
        {"U+007F", {0x007F}, "\x7F"},
        {"U+0080", {0x0080}, "\xC2\x80"},
        {"U+07FF", {0x07FF}, "\xDF\xBF"},
        {"U+0800", {0x0800}, "\xE0\xA0\x80"},
        {"U+FFFF", {0xFFFF}, "\xEF\xBF\xBF"},
        {"U+10000", {0xD800, 0xDC00}, "\xF0\x90\x80\x80"},
        {"U+10FFFF", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        {"lone low surrogate before a letter", {0xDFFF, 'z'}, "\xED\xBF\xBFz"},
        {"two high surrogates encode one by one", {0xDBFF, 0xD800}, "\xED\xAF\xBF\xED\xA0\x80"},
    };
    for (const Utf16Case& c : cases)
    {
        // Four bytes per unit is ample: a single unit needs at most three, and a pair needs four
        // for its two units.
        std::string out(c.units.size() * 4, '\0');
        int length = -1;
        EXPECT_TRUE(ConvertUTF16toUTF8(c.units.data(), (int)c.units.size(), out.data(), length)) << c.name;
        out.resize(length);
        EXPECT_EQ(c.bytes, out) << c.name;
    }
}

TEST(UTF8Conversion, StrictModeRefusesSurrogatesAndStopsAtThem)
{
    const UTF16 units[] = {'a', 0xDC00, 'b'};
    const UTF16* source = units;
    UTF8 buffer[16];
    UTF8* target = buffer;
    EXPECT_EQ(sourceIllegal, ConvertUTF16toUTF8(&source, units + 3, &target, buffer + 16, strictConversion));
    // The source stops on the refused unit itself, not after it, while the 'a' before it has
    // already been written.
    EXPECT_EQ(units + 1, source);
    EXPECT_EQ(buffer + 1, target);

    const UTF8 bytes[] = {'a', 0xED, 0xA0, 0x80};
    const UTF8* s8 = bytes;
    UTF16 out[8];
    UTF16* t16 = out;
    EXPECT_EQ(sourceIllegal, ConvertUTF8toUTF16(&s8, bytes + 4, &t16, out + 8, strictConversion));
    EXPECT_EQ(bytes + 1, s8);
}

TEST(UTF8Conversion, TargetExhaustedLeavesCursorAtTheCharacter)
{
    const UTF8 bytes[] = {'a', 0xF0, 0x9F, 0x98, 0x80};
    const UTF8* source = bytes;
    UTF16 out[2];
    UTF16* target = out;
    // One unit left after 'a' cannot hold a surrogate pair.
    EXPECT_EQ(targetExhausted, ConvertUTF8toUTF16(&source, bytes + 5, &target, out + 2, lenientConversion));
    EXPECT_EQ(bytes + 1, source);
    EXPECT_EQ(out + 1, target);

    // U+20AC needs three bytes and only two are free, so neither pointer moves: no partial
    // sequence is counted.
    const UTF16 units[] = {0x20AC};
    const UTF16* s16 = units;
    UTF8 small[2];
    UTF8* t8 = small;
    EXPECT_EQ(targetExhausted, ConvertUTF16toUTF8(&s16, units + 1, &t8, small + 2, lenientConversion));
    EXPECT_EQ(units, s16);
    EXPECT_EQ(small, t8);
}

TEST(UTF8Conversion, StringOverloadSizesTheArray)
{
    std::vector<UTF16> units;
    EXPECT_TRUE(ConvertUTF8toUTF16(std::string("h\xC3\xA9"), units));
    EXPECT_EQ((std::vector<UTF16>{'h', 0x00E9}), units);
    // The array still holds two units from the call above, so finding it empty proves that a
    // refusal clears old content.
    EXPECT_FALSE(ConvertUTF8toUTF16(std::string("\xED\xA0\x80"), units));
    EXPECT_TRUE(units.empty());
}
} // namespace
