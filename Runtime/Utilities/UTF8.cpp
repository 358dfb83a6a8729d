/*
 * Converts between UTF-8 and UTF-16. The two pointer-based converters do the work one character at
 * a time: they check the sequence, decode it to a code point, make sure the target has room, and
 * only then write. When they stop early, the caller's pointers are left at the first unconverted
 * character and just past the last output. The two bool functions wrap them for a whole buffer in
 * lenient mode and report the output length.
 */
#include "Runtime/Utilities/UTF8.h"

namespace
{
// Trailing byte count by lead byte; 4 and 5 mark the obsolete 5- and 6-byte forms.
int TrailingBytes(UTF8 lead)
{
    // Continuation bytes, 0x80 to 0xBF, also land here; IsLegalUTF8 then rejects them as a
    // sequence of length 1.
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The sum of the lead and continuation marker bits after shifting, by trailing byte count. For two
// bytes it is (0xC0 << 6) + 0x80 = 0x3080.
const uint32_t kOffsetsFromUTF8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                      0x03C82080UL, 0xFA082080UL, 0x82082080UL};
// Lead byte marker bits, indexed by the total byte count of the sequence.
const UTF8 kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

const uint32_t kReplacementChar = 0xFFFD;
const uint32_t kMaxBMP = 0xFFFF;
const uint32_t kMaxUTF16 = 0x10FFFF;
const uint32_t kSurHighStart = 0xD800, kSurHighEnd = 0xDBFF;
const uint32_t kSurLowStart = 0xDC00, kSurLowEnd = 0xDFFF;

// Well-formedness of one sequence of 2 to 4 bytes (Unicode table 3-7).
bool IsLegalUTF8(const UTF8* s, int length)
{
    const UTF8 lead = s[0];
    for (int i = 1; i < length; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF)
            return false;
    if (length == 1)
        return lead < 0x80;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 lie beyond
    // U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    const UTF8 second = s[1];
    // These leads narrow the second byte: 0xE0 and 0xF0 to exclude overlong forms, 0xED to exclude
    // surrogates (ED A0 80 would be U+D800), 0xF4 to stay within U+10FFFF.
    switch (lead)
    {
        case 0xE0: return second >= 0xA0;
        case 0xED: return second <= 0x9F;
        case 0xF0: return second >= 0x90;
        case 0xF4: return second <= 0x8F;
        default: return true;
    }
}
} // namespace

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    UTF16* target = *targetStart;
    while (source < sourceEnd)
    {
        const int extra = TrailingBytes(*source);
        // Must come before the legality check, which reads all the trailing bytes.
        if (extra >= sourceEnd - source)
        {
            result = sourceExhausted;
            break;
        }
        if (extra > 3 || !IsLegalUTF8(source, extra + 1))
        {
            result = sourceIllegal;
            break;
        }
        const UTF8* sequenceStart = source;
        uint32_t ch = 0;
        for (int i = 0; i <= extra; ++i)
        {
            // Marker bits are added along with the data and subtracted in one go afterwards. C3 A9
            // sums to 0x3169, and taking off 0x3080 leaves U+00E9.
            ch = (ch << 6) + *source++;
        }
        ch -= kOffsetsFromUTF8[extra];

        if (target >= targetEnd)
        {
            // The sequence has already been read, so step back to let a later call convert it
            // again in full.
            source = sequenceStart;
            result = targetExhausted;
            break;
        }
        if (ch <= kMaxBMP)
        {
            if (ch >= kSurHighStart && ch <= kSurLowEnd)
            {
                if (flags == strictConversion)
                {
                    source = sequenceStart;
                    result = sourceIllegal;
                    break;
                }
                *target++ = (UTF16)kReplacementChar;
            }
            else
                *target++ = (UTF16)ch;
        }
        else if (ch > kMaxUTF16)
        {
            if (flags == strictConversion)
            {
                source = sequenceStart;
                result = sourceIllegal;
                break;
            }
            *target++ = (UTF16)kReplacementChar;
        }
        else
        {
            // Both units must fit before either is written, so the output never ends in half a
            // pair.
            if (target + 1 >= targetEnd)
            {
                source = sequenceStart;
                result = targetExhausted;
                break;
            }
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            ch -= 0x10000;
            *target++ = (UTF16)((ch >> 10) + kSurHighStart);
            *target++ = (UTF16)((ch & 0x3FF) + kSurLowStart);
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd)
    {
        const UTF16* unitStart = source;
        uint32_t ch = *source++;
        if (ch >= kSurHighStart && ch <= kSurHighEnd)
        {
            if (source < sourceEnd)
            {
                // Only a peek: a unit that isn't a low surrogate stays in the source for the next
                // round, and in lenient mode the lone high surrogate is encoded by itself.
                const uint32_t ch2 = *source;
                if (ch2 >= kSurLowStart && ch2 <= kSurLowEnd)
                {
                    ch = ((ch - kSurHighStart) << 10) + (ch2 - kSurLowStart) + 0x10000;
                    ++source;
                }
                else if (flags == strictConversion)
                {
                    source = unitStart;
                    result = sourceIllegal;
                    break;
                }
            }
            // A high surrogate that ends the source is encoded by itself in both modes.
        }
        else if (flags == strictConversion && ch >= kSurLowStart && ch <= kSurLowEnd)
        {
            source = unitStart;
            result = sourceIllegal;
            break;
        }

        // A lone surrogate let through by lenient mode takes three bytes.
        int bytes = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        if (targetEnd - target < bytes)
        {
            source = unitStart;
            result = targetExhausted;
            break;
        }
        // The bytes are written from last to first, as each step takes the lowest six bits. U+20AC
        // yields AC, then 82, and the remaining 2 joins the mark 0xE0 as E2.
        target += bytes;
        UTF8* p = target;
        switch (bytes)
        {
            case 4:
                *--p = (UTF8)((ch | 0x80) & 0xBF);
                ch >>= 6;
                [[fallthrough]];
            case 3:
                *--p = (UTF8)((ch | 0x80) & 0xBF);
                ch >>= 6;
                [[fallthrough]];
            case 2:
                *--p = (UTF8)((ch | 0x80) & 0xBF);
                ch >>= 6;
                [[fallthrough]];
            case 1: *--p = (UTF8)(ch | kFirstByteMark[bytes]);
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool ConvertUTF8toUTF16(const char* source, int length, UTF16* target, int& outLength)
{
    // Set first, so a failed call reports length 0 even if some units were already written.
    outLength = 0;
    if (length <= 0)
        return length == 0;
    const UTF8* s = reinterpret_cast<const UTF8*>(source);
    UTF16* t = target;
    // One unit per source byte is enough room: sequences of one to three bytes give one unit and
    // four bytes give two. The target must hold that many; no terminator is added.
    ConversionResult r = ConvertUTF8toUTF16(&s, s + length, &t, target + length, lenientConversion);
    // Only an illegal sequence fails; an incomplete one at the end is left out of the output and
    // the call still succeeds.
    if (r == sourceIllegal)
        return false;
    outLength = (int)(t - target);
    return true;
}

bool ConvertUTF16toUTF8(const UTF16* source, int count, char* target, int& outLength)
{
    outLength = 0;
    if (count <= 0)
        return count == 0;
    const UTF16* s = source;
    UTF8* t = reinterpret_cast<UTF8*>(target);
    UTF8* begin = t;
    // The limit allows four bytes per unit, so the target must be sized for that. The size_t cast
    // keeps the product from overflowing an int.
    ConversionResult r = ConvertUTF16toUTF8(&s, s + count, &t, begin + (size_t)count * 4, lenientConversion);
    if (r == sourceIllegal)
        return false;
    outLength = (int)(t - begin);
    return true;
}
