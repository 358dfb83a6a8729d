#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/Utilities/UTF8.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/TextInput.h"

namespace
{
// Never destroyed: at process exit the delegate's views and observers would reach the shell's
// statics, which may be gone already. Destroy (the app delegate going) lets it go.
std::shared_ptr<KeyboardDelegate>& gInstance = *new std::shared_ptr<KeyboardDelegate>();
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
    // Every emoji sequence holds a unit above ASCII: ASCII text comes back as it is, without the
    // round trip through UTF-16 (scripts read the keyboard's text every frame).
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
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
namespace
{
// Input bar height, and the frame height a single-line field gets when it has none.
constexpr CGFloat kToolbarHeight = 48;
constexpr CGFloat kTextFieldHeight = 30;
// The text field leaves this much of the bar's width to the Done and Cancel buttons.
constexpr CGFloat kToolbarButtonsWidth = 154;

KeyboardGameViewSource gGameViewSource = nullptr;

UIView* GameView()
{
    return gGameViewSource != nullptr ? gGameViewSource() : nullptr;
}

// The platform's 7.x versions need the text replaced through the text-input protocol first.
bool NeedsTextWorkaround()
{
    return iphone::isIOSVersionOrNewerButBefore("7.0", "8.0");
}
} // namespace

void SetKeyboardGameViewSource(KeyboardGameViewSource source)
{
    gGameViewSource = source;
}

KeyboardGameViewSource GetKeyboardGameViewSource()
{
    return gGameViewSource;
}

void KeyboardDelegate::Initialize()
{
    if (gInstance != nullptr)
    {
        NSAssertionFailure("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    gInstance = std::make_shared<KeyboardDelegate>();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (!gInstance)
        gInstance = std::make_shared<KeyboardDelegate>();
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

void KeyboardDelegate::StartReorientation()
{
    if (gInstance == nullptr || !gInstance->m_Active)
        return;
    CATransaction::begin();
    gInstance->hideUI();
    CATransaction::commit();
    gInstance->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (gInstance == nullptr || !gInstance->m_Rotating)
        return;
    CATransaction::begin();
    gInstance->showUI();
    CATransaction::commit();
    gInstance->m_Rotating = false;
}

// The platform's views of the delegate, and its answer to the text field's return key.
struct KeyboardDelegate::Views : public UITextFieldDelegate
{
    KeyboardDelegate* owner = nullptr;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UIToolbar> viewToolbar;
    std::shared_ptr<UIToolbar> fieldToolbar;
    std::shared_ptr<UIKeyboardEditor> inputView; // the editor of the current request
    std::shared_ptr<UIView> editView;            // what goes into the game view

    bool textFieldShouldReturn(UITextField&) override { return owner->textFieldShouldReturn(); }
    UIKeyboardEditor& editor(bool multiline) const
    {
        if (multiline)
            return *textView;
        return *textField;
    }
};

namespace
{
KeyboardDelegate::Area AreaOf(const CGRect& r)
{
    return KeyboardDelegate::Area{r.origin.x, r.origin.y, r.size.width, r.size.height};
}

CGRect RectOf(const KeyboardDelegate::Area& a)
{
    return CGRectMake(a.x, a.y, a.width, a.height);
}

// The keyboard's end frame of a notification in game-view points; false without one.
bool KeyboardRect(const NSNotification& notification, KeyboardDelegate::Area& area)
{
    const auto found = notification.userInfo.find(UIKeyboardFrameEndUserInfoKey);
    const CGRect* frame = found != notification.userInfo.end() ? std::any_cast<CGRect>(&found->second) : nullptr;
    if (frame == nullptr)
        return false;
    area = AreaOf(ConvertRectFromWindow(*frame, GameView()));
    return true;
}
} // namespace

KeyboardDelegate::KeyboardDelegate() : m_Views(std::make_unique<Views>())
{
    if (gInstance != nullptr)
        NSAssertionFailure("You can have only one instance of KeyboardDelegate");
    Views& v = *m_Views;
    v.owner = this;

    v.textField = std::make_shared<UITextField>(CGRectMake(0, 0, 0, kTextFieldHeight));
    v.textField->setBorderStyle(UITextBorderStyleRoundedRect);
    v.textField->setFontSize(20);
    v.textField->setClearButtonMode(UITextFieldViewModeWhileEditing);
    v.textField->setDelegate(&v);

    auto done = [] {
        if (gInstance != nullptr)
            gInstance->textInputDone();
    };
    auto cancel = [] {
        if (gInstance != nullptr)
            gInstance->textInputCancel();
    };
    v.viewToolbar = std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, kToolbarHeight));
    v.viewToolbar->setItems({std::make_shared<UIBarButtonItem>(UIBarButtonSystemItemDone, done),
                             std::make_shared<UIBarButtonItem>(UIBarButtonSystemItemCancel, cancel)});

    v.textView = std::make_shared<UITextView>(CGRectMake(0, 0, 0, 0));
    v.textView->setFontSize(18);
    v.textView->setHidden(true);
    v.textView->setInputAccessoryView(v.viewToolbar);

    v.fieldToolbar = std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, kToolbarHeight));
    v.fieldToolbar->setItems({std::make_shared<UIBarButtonItem>(v.textField),
                              std::make_shared<UIBarButtonItem>(UIBarButtonSystemItemDone, done),
                              std::make_shared<UIBarButtonItem>(UIBarButtonSystemItemCancel, cancel)});
    v.fieldToolbar->setHidden(true);
    // Touches on the input bar are the keyboard's, never the game's.
    iphone::SetTouchPolicy(v.fieldToolbar.get(), kTouchPolicyIgnore);

    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, UIKeyboardDidShowNotification, nullptr, [this](const NSNotification& n) {
        Area keyboard;
        if (!n.userInfo.empty() && KeyboardRect(n, keyboard))
            keyboardDidShow(keyboard);
    });
    center.addObserver(this, UIKeyboardWillHideNotification, nullptr,
                       [this](const NSNotification&) { systemHideKeyboard(); });
    center.addObserver(this, UIKeyboardDidChangeFrameNotification, nullptr, [this](const NSNotification& n) {
        Area keyboard;
        if (KeyboardRect(n, keyboard))
            keyboardDidChangeFrame(keyboard);
        else
            m_Active = true;
    });
}

KeyboardDelegate::~KeyboardDelegate()
{
    Views& v = *m_Views;
    NSNotificationCenter::defaultCenter().removeObserver(this);
    iphone::DropTouchPolicy(v.fieldToolbar.get());
    v.textField->setDelegate(nullptr);
    if (v.inputView != nullptr)
        v.inputView->resignFirstResponder();
    if (v.editView != nullptr)
        v.editView->removeFromSuperview();
}

UITextField* KeyboardDelegate::textField() const
{
    return m_Views->textField.get();
}
UITextView* KeyboardDelegate::textView() const
{
    return m_Views->textView.get();
}
UIToolbar* KeyboardDelegate::fieldToolbar() const
{
    return m_Views->fieldToolbar.get();
}
UIToolbar* KeyboardDelegate::viewToolbar() const
{
    return m_Views->viewToolbar.get();
}
UIView* KeyboardDelegate::editView() const
{
    return m_Views->editView.get();
}
int KeyboardDelegate::returnKeyType() const
{
    return static_cast<int>(m_Views->textField->returnKeyType());
}
bool KeyboardDelegate::editorIsFirstResponder() const
{
    return m_Views->inputView != nullptr && m_Views->inputView->isFirstResponder();
}
void KeyboardDelegate::TypeIntoEditor(const std::string& text)
{
    m_Views->editor(m_Request.multiline).insertText(text);
}

void KeyboardDelegate::show(const Request& request)
{
    if (m_Active)
        hide();
    Views& v = *m_Views;
    m_Request = request;
    UIKeyboardEditor& editor = v.editor(request.multiline);
    editor.setText(request.text);
    editor.setKeyboardType(request.keyboardType);
    editor.setAutocorrectionType(request.autocorrectionType);
    editor.setSecureTextEntry(request.secure);
    editor.setKeyboardAppearance(request.keyboardAppearance);
    if (request.multiline)
    {
        v.inputView = v.textView;
        v.editView = v.textView;
    }
    else
    {
        if (v.textField->bounds().size.height == 0)
        {
            CGRect bounds = v.textField->bounds();
            bounds.size.height = kTextFieldHeight;
            v.textField->setBounds(bounds);
        }
        v.textField->setPlaceholder(request.placeholder);
        v.inputView = v.textField;
        v.editView = v.fieldToolbar;
    }
    m_InputHidden = shouldHideInput(gHideInputRequest);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    // show: returns before the keyboard is on screen.
    std::weak_ptr<KeyboardDelegate> weak = gInstance;
    NSRunLoop::mainRunLoop().performAfterDelay(0.0, [weak, this] {
        if (std::shared_ptr<KeyboardDelegate> self = weak.lock(); self.get() == this)
            showUI();
    });
}

void KeyboardDelegate::showUI()
{
    Views& v = *m_Views;
    if (v.editView == nullptr || v.inputView == nullptr)
        return;
    v.editView->setHidden(true);
    if (UIView* game = GameView())
        game->addSubview(v.editView);
    v.inputView->becomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    Views& v = *m_Views;
    if (v.inputView != nullptr)
        v.inputView->resignFirstResponder();
    if (v.editView != nullptr)
    {
        v.editView->removeFromSuperview();
        v.editView->setHidden(true);
    }
}

void KeyboardDelegate::hide()
{
    hideUI();
    m_Done = true;
}

void KeyboardDelegate::textInputCancel()
{
    m_Canceled = true;
    hide();
}

bool KeyboardDelegate::textFieldShouldReturn()
{
    hide();
    return true;
}

void KeyboardDelegate::systemHideKeyboard()
{
    m_Active = editorIsFirstResponder();
    if (m_Views->editView != nullptr)
        m_Views->editView->setHidden(true);
    m_Area = Area{};
}

void KeyboardDelegate::keyboardDidShow(const Area& keyboard)
{
    if (m_Views->inputView == nullptr)
        return;
    positionInput(keyboard, keyboard.x, keyboard.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const Area& keyboard)
{
    m_Active = true;
    const UIView* game = GameView();
    const CGRect bounds = game != nullptr ? game->bounds() : UIScreen::mainScreen()->bounds();
    if (keyboard.y >= bounds.origin.y + bounds.size.height)
        systemHideKeyboard();
    else
        positionInput(keyboard, keyboard.x, keyboard.y);
}

void KeyboardDelegate::positionInput(const Area& keyboard, double x, double y)
{
    Views& v = *m_Views;
    const CGFloat width = keyboard.width;
    if (m_Request.multiline)
    {
        // Dense screens show the text view lower.
        const CGFloat height = KestoDeviceDPI() > 300 ? 75 : 100;
        v.textView->setFrame(CGRectMake(0, y - height, width, height));
    }
    else
    {
        const CGFloat statusBar = static_cast<unsigned>(UIApplicationStatusBarFrame().size.height);
        v.fieldToolbar->setFrame(CGRectMake(0, y - kToolbarHeight - statusBar, width, kToolbarHeight));
        CGRect field = v.textField->frame();
        field.size.width = width - kToolbarButtonsWidth;
        v.textField->setFrame(field);
    }
    m_Area = Area{x, y, width, keyboard.height};
    updateInputHidden();
}

KeyboardDelegate::Area KeyboardDelegate::queryArea() const
{
    const UIView* edit = m_Views->editView.get();
    if (edit == nullptr || edit->isHidden())
        return m_Area;
    const CGRect e = edit->frame();
    const CGRect a = RectOf(m_Area);
    const CGFloat left = std::min(a.origin.x, e.origin.x);
    const CGFloat top = std::min(a.origin.y, e.origin.y);
    const CGFloat right = std::max(a.origin.x + a.size.width, e.origin.x + e.size.width);
    const CGFloat bottom = std::max(a.origin.y + a.size.height, e.origin.y + e.size.height);
    return Area{left, top, right - left, bottom - top};
}

std::string KeyboardDelegate::getText() const
{
    return m_Canceled ? m_Request.text : m_Views->editor(m_Request.multiline).text();
}

void KeyboardDelegate::setText(const std::string& text)
{
    UIKeyboardEditor& editor = m_Views->editor(m_Request.multiline);
    if (NeedsTextWorkaround())
    {
        // Replace the whole text through the text-input protocol first.
        editor.selectAll();
        editor.insertText(text);
    }
    editor.setText(text);
}

bool KeyboardDelegate::shouldHideInput(bool hide) const
{
    // Only the text keyboards (default, ASCII, numbers and punctuation, URL, e-mail) can hide the bar.
    const int t = m_Request.keyboardType;
    return hide && (t == 0 || t == 1 || t == 2 || t == 3 || t == 7);
}

void KeyboardDelegate::updateInputHidden()
{
    Views& v = *m_Views;
    if (gHideInputPending)
    {
        m_InputHidden = shouldHideInput(gHideInputRequest);
        gHideInputPending = false;
    }
    v.textField->setReturnKeyType(m_InputHidden ? UIReturnKeyDone : UIReturnKeyDefault);
    if (m_Rotating)
        return;
    if (m_Request.multiline)
        v.viewToolbar->setHidden(m_InputHidden);
    if (v.editView != nullptr)
        v.editView->setHidden(m_InputHidden);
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
    std::string current = keyboard.getText();
    // ASCII text holds no emoji: it is handed over as it is, without a stripped copy to compare
    // (scripts read the text every frame a field is focused).
    if (std::all_of(current.begin(), current.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        if (text != nullptr)
            *text = std::move(current);
        return;
    }
    const std::string stripped = RemoveEmoji(current);
    if (stripped == current)
    {
        if (text != nullptr)
            *text = std::move(current);
        return;
    }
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
