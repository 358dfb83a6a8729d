/*
 * Implements the text helpers as free functions that keep no state between calls, so they can be
 * called in any order. Comparison, parsing and case folding look at single bytes and know nothing
 * of locale or multi-byte characters, except that StringToInt relies on atoi. Format passes its
 * arguments through VFormat, the string overloads wrap the raw-buffer or in-place ones, and
 * GetNumericVersion reads its text left to right with the small digit and letter helpers above it.
 */
#include "Runtime/Utilities/Word.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool BeginsWith(const char* s, const char* prefix)
{
    // strncmp stops at the terminator of s, so an s shorter than prefix compares unequal and is
    // not read past its end.
    return strncmp(s, prefix, strlen(prefix)) == 0;
}

static inline int FoldToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The signed cast fixes the order of bytes from 0x80 up whatever the platform's plain char
        // is: 0xC3 counts as -61 and sorts before every ASCII letter.
        int ca = static_cast<signed char>(FoldToLower(*a));
        int cb = static_cast<signed char>(FoldToLower(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int StrCmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        int ca = static_cast<signed char>(*a);
        int cb = static_cast<signed char>(*b);
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int StringToInt(const char* s)
{
    // Leading white space is skipped and text without digits gives 0; the number must fit an int.
    return atoi(s);
}

std::string IntToString(int value)
{
    // The longest result, "-2147483648", takes 11 characters and a terminator.
    char buffer[16];
    snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float SimpleStringToFloat(const char* s, int* consumed)
{
    // For "-12.5" the integer loop builds 12, the fraction loop adds 5 * 0.1, and the sign is
    // applied last; consumed becomes 5. "1e5" stops at the letter and gives 1 with consumed 1.
    const char* p = s;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        double factor = 0.1;
        while (*p >= '0' && *p <= '9')
        {
            value += (*p - '0') * factor;
            factor *= 0.1;
            ++p;
        }
    }
    if (consumed)
        *consumed = static_cast<int>(p - s);
    float result = static_cast<float>(value);
    return negative ? -result : result;
}

void VFormatBuffer(char* buffer, int size, const char* format, va_list args)
{
    if (size <= 0)
        return;
    vsnprintf(buffer, size, format, args);
}

std::string VFormat(const char* format, va_list args)
{
    char buffer[10240];
    vsnprintf(buffer, sizeof(buffer), format, args);
    return buffer;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // VFormat uses up args, so the list can't be read again after this call and only va_end may
    // follow.
    std::string result = VFormat(format, args);
    va_end(args);
    return result;
}

static inline int HexDigitValue(char c)
{
    // Digits must be tested first, because they also lie below 'Z'. After that 'F' and 'f' both
    // give 15.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c <= 'Z')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

void HexStringToBytes(const char* hex, size_t count, void* out)
{
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((HexDigitValue(hex[2 * i]) << 4) | HexDigitValue(hex[2 * i + 1]));
}

void BytesToHexString(const void* data, size_t count, char* out)
{
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
}

std::string BytesToHexString(const void* data, size_t count)
{
    std::string result(count * 2, '\0');
    // The raw overload writes no terminator; the string, already sized to two characters per byte,
    // supplies its own.
    BytesToHexString(data, count, result.data());
    return result;
}

std::string Append(const char* a, const char* b)
{
    std::string result(a);
    result += b;
    return result;
}

std::string Append(const std::string& a, const char* b)
{
    std::string result(a);
    result += b;
    return result;
}

std::string ToLower(const std::string& s)
{
    std::string result(s);
    ToLowerInplace(result);
    return result;
}

void ToLowerInplace(std::string& s)
{
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61). Bytes of multi-byte UTF-8 sequences are
    // outside the range and stay intact.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c | 0x20);
}

static inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A single version digit; anything that is not a digit counts as 0.
static inline uint32_t DigitValue(char c)
{
    return IsDigit(c) ? uint32_t(c - '0') : 0u;
}

static uint32_t ReleaseTypeValue(char letter)
{
    // Setting bit 0x20 makes the match ignore case. 'f' and 'r' share a value, so they pack alike.
    switch (letter | 0x20)
    {
        case 'a': return 4;
        case 'b': return 6;
        case 'd': return 2;
        case 'f': return 8;
        case 'p': return 10;
        case 'r': return 8;
        default: return 0;
    }
}

uint32_t GetNumericVersion(const char* version)
{
    if (version == nullptr || *version == '\0')
        return 0;
    const char* p = version;

    // The empty text has already returned, so one character can be consumed here without a check.
    uint32_t major = DigitValue(*p++);
    if (IsDigit(*p))
        major = major * 10 + DigitValue(*p++);

    uint32_t minor = 0, revision = 0, number = 0;
    // Without a release letter the value for 'r' stands: "5" packs to 0x05008000.
    uint32_t releaseType = ReleaseTypeValue('r');
    bool ended = false;
    if (*p == '.')
    {
        ++p;
        if (*p == '\0')
            ended = true;
        else
            minor = DigitValue(*p++);
    }
    if (!ended && *p == '.')
    {
        ++p;
        if (*p == '\0')
            ended = true;
        else
            revision = DigitValue(*p++);
    }
    if (!ended && *p != '\0')
    {
        releaseType = ReleaseTypeValue(*p++);
        for (int i = 0; i < 3 && IsDigit(*p); ++i)
            number = number * 10 + DigitValue(*p++);
    }

    major %= 100;
    number %= 1000;
    // Major has at most two digits and number at most three, so each decimal digit fits its own 4
    // bits: "10.2.1f12" gives 0x10218012. The more significant parts sit higher, so comparing two
    // packed values as integers orders the versions.
    return (major / 10) << 28 | (major % 10) << 24 | minor << 20 | revision << 16 | releaseType << 12 |
           (number / 100) << 8 | (number / 10 % 10) << 4 | (number % 10);
}
