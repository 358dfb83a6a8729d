#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Utilities/UTF8.h"

namespace
{
std::unique_ptr<KeyboardDelegate> gInstance;
bool gHideInputRequest = false;
bool gHideInputPending = false;

bool IsCombiningMark(uint16_t u)
{
    return (u >= 0x0300 && u <= 0x036F) || (u >= 0x1AB0 && u <= 0x1AFF) || (u >= 0x1DC0 && u <= 0x1DFF) ||
           (u >= 0x20D0 && u <= 0x20FF) || (u >= 0xFE00 && u <= 0xFE0F) || (u >= 0xFE20 && u <= 0xFE2F);
}
bool IsHighSurrogate(uint16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(uint16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Whether one composed sequence (units [begin, end)) is an emoji.
bool IsEmoji(const uint16_t* s, size_t count)
{
    const uint16_t u0 = s[0];
    const uint16_t u1 = count > 1 ? s[1] : 0;
    if (IsHighSurrogate(u0))
    {
        if (count < 2)
            return false;
        const uint32_t cp = ((uint32_t)(u0 - 0xD800) << 10) + (uint32_t)(u1 - 0xDC00) + 0x10000;
        return cp >= 0x1D000 && cp <= 0x1F77F;
    }
    if (u0 >= '0' && u0 <= '9')
        return count >= 2 && u1 == 0x20E3;
    return (u0 >= 0x2100 && u0 <= 0x27BF) || u0 == 0x2934 || u0 == 0x2935 || (u0 >= 0x2B05 && u0 <= 0x2B07) ||
           u0 == 0x3297 || u0 == 0x3299;
}
} // namespace

std::string RemoveEmoji(const std::string& text)
{
    std::vector<uint16_t> units;
    ConvertUTF8toUTF16(text, units);
    std::vector<uint16_t> kept;
    kept.reserve(units.size());
    size_t i = 0;
    while (i < units.size())
    {
        size_t end = i + 1;
        if (IsHighSurrogate(units[i]) && end < units.size() && IsLowSurrogate(units[end]))
            ++end;
        while (end < units.size() && IsCombiningMark(units[end]))
            ++end;
        if (!IsEmoji(&units[i], end - i))
            kept.insert(kept.end(), units.begin() + (long)i, units.begin() + (long)end);
        i = end;
    }
    std::string out(kept.size() * 4, '\0');
    int written = 0;
    ConvertUTF16toUTF8(reinterpret_cast<const UTF16*>(kept.data()), (int)kept.size(), out.data(), written);
    out.resize((size_t)written);
    return out;
}

// ---- KeyboardDelegate -------------------------------------------------------------------------
KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (!gInstance)
        gInstance = std::make_unique<KeyboardDelegate>();
    return *gInstance;
}

bool KeyboardDelegate::Exists()
{
    return gInstance != nullptr;
}

void KeyboardDelegate::Destroy()
{
    gInstance.reset();
    gHideInputRequest = false;
    gHideInputPending = false;
}

void KeyboardDelegate::SetInputHiddenRequest(bool hidden)
{
    gHideInputRequest = hidden;
    gHideInputPending = true;
}

void KeyboardDelegate::show(const Request& request)
{
    if (m_Active)
        hide();
    m_Request = request;
    m_EditorText = request.text;
    m_InputHidden = shouldHideInput(gHideInputRequest);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    m_EditorFocused = true; // showUI: the editor becomes the first responder
}

void KeyboardDelegate::hide()
{
    m_EditorFocused = false; // hideUI
    m_Done = true;
}

void KeyboardDelegate::textInputCancel()
{
    m_Canceled = true;
    hide();
}

void KeyboardDelegate::systemHideKeyboard()
{
    m_Active = m_EditorFocused;
}

std::string KeyboardDelegate::getText() const
{
    return m_Canceled ? m_Request.text : m_EditorText;
}

void KeyboardDelegate::setText(const std::string& text)
{
    m_EditorText = text;
}

bool KeyboardDelegate::shouldHideInput(bool hide) const
{
    // Only the text keyboards (default, ASCII, numbers and punctuation, URL, e-mail) can hide the bar.
    const int t = m_Request.keyboardType;
    return hide && (t == 0 || t == 1 || t == 2 || t == 3 || t == 7);
}

void KeyboardDelegate::updateInputHidden()
{
    if (gHideInputPending)
    {
        m_InputHidden = shouldHideInput(gHideInputRequest);
        gHideInputPending = false;
    }
}

// ---- C functions ------------------------------------------------------------------------------
void KestoKeyboard_Show(unsigned type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                        const char* placeholder)
{
    KeyboardDelegate::Request request;
    request.text = text != nullptr ? text : "";
    request.placeholder = placeholder != nullptr ? placeholder : "";
    request.keyboardType = static_cast<int>(type);
    request.autocorrectionType = autocorrection ? 0 : 1;
    request.keyboardAppearance = alert ? 1 : 0;
    request.multiline = multiline;
    request.secure = secure;
    KeyboardDelegate::Instance().show(request);
}

void KestoKeyboard_Hide()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Instance().hide();
}

void KestoKeyboard_SetText(const char* text)
{
    KeyboardDelegate::Instance().setText(text != nullptr ? text : "");
}

void KestoKeyboard_GetText(std::string* text)
{
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    const std::string current = keyboard.getText();
    const std::string stripped = RemoveEmoji(current);
    if (stripped != current)
        keyboard.setText(stripped);
    if (text != nullptr)
        *text = keyboard.getText();
}

bool KestoKeyboard_IsActive()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().active();
}
bool KestoKeyboard_IsDone()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().done();
}
bool KestoKeyboard_WasCanceled()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().canceled();
}

void KestoKeyboard_SetInputHidden(bool hidden)
{
    KeyboardDelegate::SetInputHiddenRequest(hidden);
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().active())
        KeyboardDelegate::Instance().updateInputHidden();
}

// ---- KeyboardOnScreen -------------------------------------------------------------------------
KeyboardOnScreen::KeyboardOnScreen(const std::string& text, unsigned keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder), m_Autocorrection(autocorrection),
      m_Multiline(multiline), m_Secure(secure), m_Alert(alert)
{
    KestoKeyboard_Show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text.c_str(),
                       m_Placeholder.c_str());
}

void KeyboardOnScreen::setActive(bool active)
{
    if (active)
        KestoKeyboard_Show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, nullptr,
                           m_Placeholder.c_str());
    else
        KestoKeyboard_Hide();
}

std::string KeyboardOnScreen::getText() const
{
    std::string text;
    KestoKeyboard_GetText(&text);
    return text;
}
