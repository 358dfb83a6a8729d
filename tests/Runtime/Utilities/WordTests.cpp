/*
 * Pins down the exact results of the text helpers: prefix tests, comparisons, number parsing and
 * printing, bounded formatting, hex, lower-casing and packed version numbers. Most tests run a
 * table of inputs through one function, and single expectations cover what a table cannot show.
 */
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Word, BeginsWith)
{
    EXPECT_TRUE(BeginsWith("Library/cache", "Library"));
    EXPECT_TRUE(BeginsWith("anything", ""));
    EXPECT_FALSE(BeginsWith("Lib", "Library"));
    EXPECT_FALSE(BeginsWith("library", "Library"));
}

TEST(Word, StrICmpFoldsOnlyAsciiCapitals)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Apple", "apple", 0}, {"a[", "A{", -1}, // '[' (0x5B) and '{' (0x7B) are not folded
        {"abc", "ABD", -1},    {"abcd", "ABC", 1},
        {"", "", 0},           {"\xC3\x84", "\xC3\xA4", -1}, // bytes above 127 compare as signed values, unfolded
    };
    for (const Case& c : cases)
    {
        // Only the sign is compared here, as the size of the difference varies from row to row.
        int result = StrICmp(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    // '[' directly follows 'Z' and lies 32 below '{', so a fold reaching one character too far
    // would call these strings equal. The expected result is 91 - 123 = -32.
    EXPECT_EQ(StrICmp("a[", "A{"), '[' - '{');
    // Signed 8-bit differences: 0xFF counts as -1.
    EXPECT_EQ(StrICmp("\xFF", "a"), -1 - 'a');
    // The result is -98; with unsigned bytes it would be 255 - 97 = 158, and the order would flip.
    EXPECT_EQ(StrCmp("\xFF", "a"), -1 - 'a');
    EXPECT_LT(StrCmp("Apple", "apple"), 0);
    EXPECT_EQ(StrCmp("same", "same"), 0);
}

TEST(Word, SimpleStringToFloat)
{
    // The consumed count includes the sign and a trailing point, so "7." uses 2 characters.
    // Exponents are not read: "1e5" stops after the 1.
    struct Case
    {
        const char* text;
        float value;
        int consumed;
    } cases[] = {
        {"-12.5x", -12.5f, 5}, {"7.", 7.0f, 2},     {"x", 0.0f, 0},   {"+3", 3.0f, 2},
        {"0.25", 0.25f, 4},    {"42abc", 42.0f, 2}, {"1e5", 1.0f, 1}, {".5", 0.5f, 2},
    };
    for (const Case& c : cases)
    {
        int consumed = -1;
        EXPECT_FLOAT_EQ(SimpleStringToFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(SimpleStringToFloat("2.5", nullptr), 2.5f);
}

TEST(Word, IntegerTextConversions)
{
    EXPECT_EQ(StringToInt("  -42xyz"), -42);
    EXPECT_EQ(StringToInt("+17"), 17);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
    // not be an int either.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(0), "0");
}

TEST(Word, FormatCutsLongResults)
{
    EXPECT_EQ(Format("%s-%d-%.2f", "a", 7, 1.5), "a-7-1.50");
    std::string longText(20000, 'x');
    EXPECT_EQ(Format("%s", longText.c_str()).size(), 10239u);

    // Room for seven characters and the terminator, so the nine-digit number is cut after the 7.
    char buffer[8];
    va_list none;
    auto formatInto = [&](const char* format, ...) {
        va_start(none, format);
        VFormatBuffer(buffer, sizeof(buffer), format, none);
        va_end(none);
    };
    formatInto("%d", 123456789);
    EXPECT_STREQ(buffer, "1234567");
}

TEST(Word, HexConversions)
{
    const unsigned char bytes[] = {0x0A, 0xFF};
    char text[5] = "####";
    BytesToHexString(bytes, 2, text);
    EXPECT_STREQ(text, "0aff");
    EXPECT_EQ(BytesToHexString(bytes, 2), "0aff");

    unsigned char decoded[4] = {};
    // The 4 counts bytes, not digits: eight digits of either case are read.
    HexStringToBytes("0aFf10C3", 4, decoded);
    EXPECT_EQ(decoded[0], 0x0A);
    EXPECT_EQ(decoded[1], 0xFF);
    EXPECT_EQ(decoded[2], 0x10);
    EXPECT_EQ(decoded[3], 0xC3);
}

TEST(Word, AppendAndLowerCase)
{
    EXPECT_EQ(Append("Kesto", "Cache"), "KestoCache");
    EXPECT_EQ(Append(std::string("a/"), "b"), "a/b");
    EXPECT_EQ(ToLower("MiXeD [Case] \xC3\x84Z"), "mixed [case] \xC3\x84z");
    std::string text = "ABC_xyz@";
    ToLowerInplace(text);
    EXPECT_EQ(text, "abc_xyz@");
}

TEST(Word, GetNumericVersion)
{
    // Decimal digits are stored as hex digits: two for the first number, one each for the second
    // and third, one for the letter and three for the last. So "12.0.1f2" packs as 12, 0, 1, 8,
    // 002. A text that ends early gets 8 in the letter's place, an unknown letter gets 0.
    struct Case
    {
        const char* text;
        uint32_t packed;
    } cases[] = {
        {"", 0u},
        {"3", 0x03008000u},
        {"3.5", 0x03508000u},
        {"12.0.1f2", 0x12018002u},
        {"3.5.7x", 0x03570000u},
        {"2.1.3b4", 0x02136004u},
        {"4.6.1p123", 0x0461A123u},
        {"4.6.1A1", 0x04614001u},
        {"4.6.1d12", 0x04612012u},
        {"4.6.1r3", 0x04618003u},
        {"4.6.", 0x04608000u},
        {"4.", 0x04008000u},
        {"5.0.0f1234", 0x05008123u}, // at most three digits of the number
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNumericVersion(c.text), c.packed) << "\"" << c.text << "\"";
}
