#include "game/data/RowColumns.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
[[noreturn]] void RaiseFormat()
{
    brask::Throw<System::FormatException>("Input string was not in a correct format.");
}

std::string Trimmed(brask::String* text)
{
    if (text == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    std::string s = text->ToUTF8();
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Decimal integer with an optional sign; false when it is none. Out of [min, max] raises.
bool ParseInteger(const std::string& s, int64_t min, int64_t max, int64_t& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return false;
    int64_t v = 0;
    for (; i < s.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
        v = v * 10 + (s[i] - '0');
        if (v > max - min + 1) // far enough out of any range to stop growing
            brask::Throw<System::OverflowException>("Value was either too large or too small.");
    }
    v = negative ? -v : v;
    if (v < min || v > max)
        brask::Throw<System::OverflowException>("Value was either too large or too small.");
    out = v;
    return true;
}
} // namespace

namespace columns
{
int32_t ParseInt(brask::String* text)
{
    int64_t v = 0;
    if (!ParseInteger(Trimmed(text), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
        RaiseFormat();
    return static_cast<int32_t>(v);
}

uint16_t ParseUInt16(brask::String* text)
{
    int64_t v = 0;
    if (!ParseInteger(Trimmed(text), 0, std::numeric_limits<uint16_t>::max(), v))
        RaiseFormat();
    return static_cast<uint16_t>(v);
}

float ParseFloat(brask::String* text)
{
    const std::string s = Trimmed(text);
    // Digits with one "." and an optional exponent; the C locale reads "." whatever the device's.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false, dot = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !dot)); ++i)
    {
        if (s[i] == '.')
            dot = true;
        else
            digits = true;
    }
    if (!digits)
        RaiseFormat();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (k == s.size() || !std::isdigit(static_cast<unsigned char>(s[k])))
            RaiseFormat();
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
            ++k;
        i = k;
    }
    if (i != s.size())
        RaiseFormat();
    errno = 0;
    const float v = std::strtof(s.c_str(), nullptr);
    if (std::isinf(v))
        brask::Throw<System::OverflowException>("Value was either too large or too small for a Single.");
    return v;
}

void WriteString(GrowingByteWriter& w, brask::String* value, const char* rowClass, const char* column)
{
    if (value == nullptr)
    {
        const std::string message = std::string("Value cannot be null.\nParameter name: ") + rowClass + "." + column;
        brask::Throw<System::ArgumentNullException>(message.c_str());
    }
    w.WriteString(value);
}
} // namespace columns

namespace shapes
{
void AppendSet(IntList* list, int32_t value)
{
    if (value != 0)
        list->Add(value);
}

int32_t AppendGet(IntList* list, int32_t n)
{
    return list != nullptr && n >= 1 && n <= list->get_Count() ? list->get_Item(n - 1) : 0;
}

void CommaSet(IntList* list, brask::String* text)
{
    if (text == nullptr)
        brask::RaiseNullReference();
    const std::string s = text->ToUTF8();
    size_t start = 0;
    while (start <= s.size())
    {
        size_t end = s.find(',', start);
        if (end == std::string::npos)
            end = s.size();
        int64_t v = 0;
        bool parsed = false;
        try
        {
            std::string part = s.substr(start, end - start);
            size_t b = 0, e = part.size();
            while (b < e && std::isspace(static_cast<unsigned char>(part[b])))
                ++b;
            while (e > b && std::isspace(static_cast<unsigned char>(part[e - 1])))
                --e;
            parsed = ParseInteger(part.substr(b, e - b), std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max(), v);
        }
        catch (const brask::ScriptException&)
        {
            parsed = false; // out of range: skipped like any other part that is no integer
        }
        if (parsed && v > 0 && !list->Contains(static_cast<int32_t>(v)))
            list->Add(static_cast<int32_t>(v));
        start = end + 1;
    }
}

brask::String* CommaGet(IntList* list)
{
    if (list == nullptr)
        return brask::String::Empty();
    std::string joined;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        const int32_t v = list->get_Item(i);
        if (v <= 0)
            continue;
        if (!joined.empty())
            joined += ",";
        joined += std::to_string(v);
    }
    return brask::String::New(joined);
}
} // namespace shapes

void LogRowError(const RowClass& rowClass, int32_t rowsRead, const std::string& message, brask::Object* lastRow)
{
    // The line number the loader reports counts the document's first lines with the rows.
    constexpr int32_t c_LinesBeforeRows = 3;
    KestoEngine::Debug::Log(brask::String::New(std::string(rowClass.name) +
                                               " xml error line:" + std::to_string(rowsRead + c_LinesBeforeRows) +
                                               ", msg:" + message + " "));
    if (lastRow != nullptr)
        KestoEngine::Debug::Log(brask::String::New(std::string(rowClass.name) +
                                                   " xml last success Key:" + rowClass.keyText(lastRow) + "  "));
}
} // namespace game
