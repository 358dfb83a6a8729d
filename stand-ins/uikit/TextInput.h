#pragma once
// Text editing as the shell's on-screen keyboard uses it: the single-line text field, the
// multi-line text view, toolbars with bar button items, and the platform keyboard that comes up
// when an editor becomes first responder and goes when it resigns, told through the keyboard
// notifications.
//
// The keyboard's frame is in window coordinates: the bottom of the editor's window (the main
// screen's bounds when the editor is in none), the window's width, 216 points plus the height of
// the editor's input accessory view. Showing posts "did change frame" then "did show"; hiding
// posts "will hide" then "did change frame" with the frame moved below the window's bottom edge.
// Each notification's user information holds the end frame (a CGRect) under
// UIKeyboardFrameEndUserInfoKey.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

extern const char* const UIKeyboardDidShowNotification;
extern const char* const UIKeyboardWillHideNotification;
extern const char* const UIKeyboardDidChangeFrameNotification;
extern const char* const UIKeyboardFrameEndUserInfoKey;

// Height of the keyboard itself, without an accessory view.
constexpr CGFloat kUIKeyboardHeight = 216;

enum UIReturnKeyType : long
{
    UIReturnKeyDefault = 0,
    UIReturnKeyDone = 9,
};
enum UITextBorderStyle : long
{
    UITextBorderStyleNone = 0,
    UITextBorderStyleRoundedRect = 3,
};
enum UITextFieldViewMode : long
{
    UITextFieldViewModeNever = 0,
    UITextFieldViewModeWhileEditing = 1,
};
enum UIBarButtonSystemItem : long
{
    UIBarButtonSystemItemDone = 0,
    UIBarButtonSystemItemCancel = 1,
};

// An editor that brings up the keyboard: the keyboard settings (UITextInputTraits), the text and
// a selection. Typed text (UIKeyInput) replaces the selection, or goes at the end without one.
class UIKeyboardEditor : public UIView, public UIKeyInput
{
public:
    ~UIKeyboardEditor() override;
    bool canBecomeFirstResponder() const override { return true; }
    // Hide UIResponder's: the keyboard comes up with the focus and goes with it.
    bool becomeFirstResponder();
    bool resignFirstResponder();

    const std::string& text() const { return m_Text; }
    virtual void setText(const std::string& text);
    // The whole text as the selection (a text range from the beginning to the end of the document).
    void selectAll() { m_AllSelected = true; }

    bool hasText() const override { return !m_Text.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    long keyboardType() const { return m_KeyboardType; }
    void setKeyboardType(long type) { m_KeyboardType = type; }
    long autocorrectionType() const { return m_AutocorrectionType; }
    void setAutocorrectionType(long type) { m_AutocorrectionType = type; }
    long keyboardAppearance() const { return m_KeyboardAppearance; }
    void setKeyboardAppearance(long appearance) { m_KeyboardAppearance = appearance; }
    bool isSecureTextEntry() const { return m_Secure; }
    void setSecureTextEntry(bool secure) { m_Secure = secure; }
    long returnKeyType() const { return m_ReturnKeyType; }
    void setReturnKeyType(long type) { m_ReturnKeyType = type; }
    CGFloat fontSize() const { return m_FontSize; }
    void setFontSize(CGFloat size) { m_FontSize = size; }

    // The view shown on top of the keyboard while this editor has the focus.
    UIView* inputAccessoryView() const { return m_Accessory.get(); }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { m_Accessory = std::move(view); }

protected:
    std::string m_Text;
    bool m_AllSelected = false;

private:
    long m_KeyboardType = 0;
    long m_AutocorrectionType = 0;
    long m_KeyboardAppearance = 0;
    bool m_Secure = false;
    long m_ReturnKeyType = UIReturnKeyDefault;
    CGFloat m_FontSize = 17;
    std::shared_ptr<UIView> m_Accessory;
};

class UITextField;
// What a text field asks its delegate.
class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    // The return key was pressed; true lets the field do its default (nothing more here).
    virtual bool textFieldShouldReturn(UITextField& field) { return true; }
};

// A single-line editor: a return typed into it goes to the delegate instead of the text.
class UITextField : public UIKeyboardEditor
{
    KESTO_OBJC_CLASS(UITextField, UIView)
public:
    UITextField() = default;
    explicit UITextField(const CGRect& frame) { setFrame(frame); }

    void insertText(const std::string& text) override;
    const std::string& placeholder() const { return m_Placeholder; }
    void setPlaceholder(const std::string& placeholder) { m_Placeholder = placeholder; }
    long borderStyle() const { return m_BorderStyle; }
    void setBorderStyle(long style) { m_BorderStyle = style; }
    long clearButtonMode() const { return m_ClearButtonMode; }
    void setClearButtonMode(long mode) { m_ClearButtonMode = mode; }
    // Not owned.
    void setDelegate(UITextFieldDelegate* delegate) { m_Delegate = delegate; }
    UITextFieldDelegate* delegate() const { return m_Delegate; }

private:
    std::string m_Placeholder;
    long m_BorderStyle = UITextBorderStyleNone;
    long m_ClearButtonMode = UITextFieldViewModeNever;
    UITextFieldDelegate* m_Delegate = nullptr;
};

// A multi-line editor: returns are text.
class UITextView : public UIKeyboardEditor
{
    KESTO_OBJC_CLASS(UITextView, UIView)
public:
    UITextView() = default;
    explicit UITextView(const CGRect& frame) { setFrame(frame); }
};

// A toolbar button: a system item with its action, or a view shown in the bar.
class UIBarButtonItem : public objc::Object
{
    KESTO_OBJC_CLASS(UIBarButtonItem, objc::Object)
public:
    UIBarButtonItem() = default;
    UIBarButtonItem(long systemItem, std::function<void()> action)
        : m_SystemItem(systemItem), m_Action(std::move(action))
    {
    }
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView) : m_CustomView(std::move(customView)) {}

    long systemItem() const { return m_SystemItem; } // -1 for a custom view
    UIView* customView() const { return m_CustomView.get(); }
    const std::shared_ptr<UIView>& customViewShared() const { return m_CustomView; }
    // Runs the action (a tap on the button).
    void tap() const
    {
        if (m_Action)
            m_Action();
    }

private:
    long m_SystemItem = -1;
    std::function<void()> m_Action;
    std::shared_ptr<UIView> m_CustomView;
};

class UIToolbar : public UIView
{
    KESTO_OBJC_CLASS(UIToolbar, UIView)
public:
    UIToolbar() = default;
    explicit UIToolbar(const CGRect& frame) { setFrame(frame); }
    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return m_Items; }
    // Custom views of the items become subviews of the bar.
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> m_Items;
};

// The status bar's frame in window coordinates: 20 points high across the main screen while the
// status bar shows, empty while it is hidden.
CGRect UIApplicationStatusBarFrame();

// A rectangle of the window's coordinates in `view`'s (the views' origins only; transforms are
// not applied).
CGRect ConvertRectFromWindow(const CGRect& rect, const UIView* view);

namespace uikit
{
// Scenario: whether the platform keyboard is up, and its frame in window coordinates.
bool IsKeyboardShown();
CGRect KeyboardFrame();
// Scenario: taps the system item (Done 0, Cancel 1) of a toolbar the user can see: the input
// accessory of the focused editor, or a visible toolbar in the key window. Answers whether one
// was tapped.
bool TapBarButtonItem(long systemItem);
// Forgets the keyboard (part of ResetShell's fresh process for the keyboard's state).
void ResetKeyboard();
} // namespace uikit
