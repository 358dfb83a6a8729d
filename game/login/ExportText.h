#pragma once
// A script text as the native modules' exports take it: a UTF-8 copy that lives for one call;
// a null text stays null. Also the checks of the texts that go to and come back from the modules:
// ids sent as JSON numbers, decimal results.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "stand-ins/brask/Brask.h"

namespace game
{
class ExportText
{
public:
    explicit ExportText(brask::String* text) : m_Null(text == nullptr)
    {
        if (text)
            m_Text = text->ToUTF8();
    }
    const char* c_str() const { return m_Null ? nullptr : m_Text.c_str(); }

private:
    bool m_Null;
    std::string m_Text;
};

// A text of decimal digits only (and at least one): an id that may go into a JSON text unquoted.
inline bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A module's result text as a decimal 32-bit integer (an optional sign, digits, nothing else), or
// nothing for any other text.
inline std::optional<int32_t> ParseModuleResult(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}
} // namespace game
