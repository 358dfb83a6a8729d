/*
 * Carries text between script strings (UTF-16) and engine text (UTF-8). Both readers,
 * ICallString::AsUTF8 and ICallStringUTF8, size their buffers by the converter's bound of four
 * bytes per unit, because the converter is given no capacity and checks none. It writes no
 * terminating zero either, so callers use the returned byte count.
 */
#include "scripting-api/bindings/ICallString.h"

#include <cstdlib>
#include <cstring>

#include "stand-ins/brask/Brask.h"

size_t ConvertUTF16toUTF8(const uint16_t* units, size_t count, char* out)
{
    char* p = out;
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t c = units[i];
        // The i + 1 < count test comes before the look at the next unit, so a high surrogate that
        // ends the text is replaced as unpaired instead of reading past the end.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F 98
            // 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80)
            *p++ = static_cast<char>(c);
        else if (c < 0x800)
        {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return static_cast<size_t>(p - out);
}

std::string ICallString::AsUTF8() const
{
    if (m_String == nullptr)
        return std::string();
    const int32_t length = brask_string_length(m_String);
    if (length <= 0)
        return std::string();
    const size_t capacity = static_cast<size_t>(length) * 4;
    // Short texts (method and message names) convert on the stack; the result then fits the
    // string's own storage, so a call by name makes no heap call.
    char local[256];
    // Up to 64 units take this path, as 64 * 4 = 256.
    if (capacity <= sizeof(local))
        return std::string(local, ConvertUTF16toUTF8(brask_string_chars(m_String), static_cast<size_t>(length), local));
    std::string result(capacity, '\0');
    result.resize(ConvertUTF16toUTF8(brask_string_chars(m_String), static_cast<size_t>(length), result.data()));
    return result;
}

ICallStringUTF8::ICallStringUTF8(const ICallString& string) : m_Text(m_Local)
{
    // Terminated first, so the early return for a null or empty string leaves a valid empty text.
    m_Local[0] = '\0';
    BraskString* text = string.GetScriptingString();
    const int32_t length = text != nullptr ? brask_string_length(text) : 0;
    if (length <= 0)
        return;
    if (static_cast<size_t>(length) > kLocalUnits)
    {
        m_Long = string.AsUTF8();
        // m_Text points into this object, at m_Local or m_Long, so the text lives only as long as
        // the object does.
        m_Text = m_Long.c_str();
        return;
    }
    // At most 63 * 4 = 252 bytes are written, which leaves the last of the 253 for the zero.
    m_Local[ConvertUTF16toUTF8(brask_string_chars(text), static_cast<size_t>(length), m_Local)] = '\0';
}

BraskString* scripting_string_new(const char* utf8)
{
    return brask_string_new_wrapper(utf8 ? utf8 : "");
}
BraskString* scripting_string_new(const char* utf8, size_t length)
{
    // A null text makes an empty string whatever length was passed.
    return brask_string_new_len(utf8 ? utf8 : "", utf8 ? static_cast<uint32_t>(length) : 0);
}
