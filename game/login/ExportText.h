#pragma once
// A script text as the native modules' exports take it: a UTF-8 copy that lives for one call;
// a null text stays null.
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
} // namespace game
