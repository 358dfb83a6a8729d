/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit number and reading
 * it as four 6-bit digits, or the reverse.
 */
#include "Runtime/Utilities/Base64.h"

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeDigit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Base64Encode(const uint8_t* data, size_t size)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        // The bytes of "Man" make 0x4D616E, whose digits 19, 22, 5 and 46 are written "TWFu".
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (size - i == 1)
    {
        // The lone byte keeps its place at the top of the 24 bits, so "M" gives digits 19 and 16,
        // then padding: "TQ==".
        const uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    }
    else if (size - i == 2)
    {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        // Padding is recognised only in the last group; elsewhere "=" reaches DecodeDigit and is
        // rejected. For "TQ==" it is 2, so one byte comes out, while "TR==" leaves 0x1000 under
        // the padding and fails.
        const size_t padding = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            const int digit = k < 4 - padding ? DecodeDigit(text[i + k]) : 0;
            if (digit < 0)
            {
                out.clear();
                return false;
            }
            v = (v << 6) | static_cast<uint32_t>(digit);
        }
        // Non-zero bits under the padding would make two texts decode to the same bytes.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0))
        {
            out.clear();
            return false;
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (padding < 2)
            out.push_back(static_cast<uint8_t>(v >> 8));
        if (padding < 1)
            out.push_back(static_cast<uint8_t>(v));
    }
    return true;
}
