/*
 * Models text editors and the one platform keyboard they share. An editor that gains or loses the
 * focus updates the shared keyboard state first and posts the notifications afterwards, so
 * observers that ask for the keyboard see the new state. Observers may move the focus while they
 * run, which is why the state is checked again between posts. Toolbars are found by walking the
 * visible views, first in the editor's accessory and then in the key window.
 */
#include "stand-ins/uikit/TextInput.h"

const char* const UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
const char* const UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

namespace
{
// The platform keyboard: up while an editor has the focus.
struct KeyboardState
{
    bool shown = false;
    CGRect frame;
    // Not owned: the editor's destructor clears it.
    UIKeyboardEditor* editor = nullptr;
};
KeyboardState gKeyboard;

constexpr CGFloat kStatusBarHeight = 20;

// The bounds of the editor's window, or of the main screen when it is in none.
CGRect HostBounds(const UIView* view)
{
    if (UIWindow* window = view->window())
        return window->bounds();
    UIScreen* screen = UIScreen::mainScreen();
    return screen != nullptr ? screen->bounds() : CGRect{};
}

void PostKeyboard(const char* name, const CGRect& endFrame)
{
    NSDictionary info;
    info[UIKeyboardFrameEndUserInfoKey] = endFrame;
    NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, std::move(info));
}

// Collects the toolbars the user can see below `view`.
void VisibleToolbars(UIView* view, std::vector<UIToolbar*>& out)
{
    if (view == nullptr || view->isHidden())
        return;
    if (auto* bar = dynamic_cast<UIToolbar*>(view))
        out.push_back(bar);
    for (const std::shared_ptr<UIView>& sub : view->subviews())
        VisibleToolbars(sub.get(), out);
}
} // namespace

// ---- editors ---------------------------------------------------------------------------------

UIKeyboardEditor::~UIKeyboardEditor()
{
    // Goes without notifications, and the frame falls back to its default as well.
    if (gKeyboard.editor == this)
        gKeyboard = KeyboardState{};
}

bool UIKeyboardEditor::becomeFirstResponder()
{
    if (!UIResponder::becomeFirstResponder())
        return false;
    // Asking again while this editor already has the keyboard posts nothing. Another editor taking
    // over does post again, with a frame that fits its own window and accessory.
    if (gKeyboard.shown && gKeyboard.editor == this)
        return true;
    const CGRect host = HostBounds(this);
    const CGFloat accessory = m_Accessory != nullptr ? m_Accessory->bounds().size.height : 0;
    const CGFloat height = kUIKeyboardHeight + accessory;
    gKeyboard.shown = true;
    gKeyboard.editor = this;
    // In a window of 320 by 480 with an accessory 44 high, the height is 260 and the frame starts
    // at y = 220; without an accessory it is 216 high and starts at 264.
    gKeyboard.frame = CGRectMake(0, host.size.height - height, host.size.width, height);
    PostKeyboard(UIKeyboardDidChangeFrameNotification, gKeyboard.frame);
    // An observer of the first notification may have resigned this editor or focused another, and
    // then "did show" would be untrue.
    if (gKeyboard.shown && gKeyboard.editor == this)
        PostKeyboard(UIKeyboardDidShowNotification, gKeyboard.frame);
    return true;
}

bool UIKeyboardEditor::resignFirstResponder()
{
    // Read before the base class drops the focus, since afterwards the answer would be false in
    // any case.
    const bool hadFocus = isFirstResponder();
    UIResponder::resignFirstResponder();
    if (!hadFocus || !gKeyboard.shown || gKeyboard.editor != this)
        return true;
    const CGRect host = HostBounds(this);
    CGRect gone = gKeyboard.frame;
    // Only the origin moves; the size stays as it was shown.
    gone.origin.y = host.size.height; // slid out below the bottom edge
    gKeyboard.shown = false;
    gKeyboard.editor = nullptr;
    gKeyboard.frame = gone;
    PostKeyboard(UIKeyboardWillHideNotification, gone);
    PostKeyboard(UIKeyboardDidChangeFrameNotification, gone);
    return true;
}

void UIKeyboardEditor::setText(const std::string& text)
{
    m_Text = text;
    m_AllSelected = false;
}

void UIKeyboardEditor::insertText(const std::string& text)
{
    // Typing over a full selection replaces the text, even when the typed text is empty.
    if (m_AllSelected)
        m_Text.clear();
    m_AllSelected = false;
    m_Text += text;
}

void UIKeyboardEditor::deleteBackward()
{
    if (m_AllSelected)
    {
        m_Text.clear();
        m_AllSelected = false;
        // With a selection, one press removes the whole text and no further character.
        return;
    }
    // One character: the last UTF-8 sequence (its continuation bytes and their lead byte).
    while (!m_Text.empty() && (static_cast<unsigned char>(m_Text.back()) & 0xC0) == 0x80)
        m_Text.pop_back();
    if (!m_Text.empty())
        m_Text.pop_back();
}

void UITextField::insertText(const std::string& text)
{
    // A return never becomes text of a single-line field: it asks the delegate.
    size_t start = 0;
    // "ab\ncd" inserts "ab", asks the delegate once, then inserts "cd". The bound includes
    // text.size() so that a text ending in a newline makes a last pass with an empty run and stops
    // there. Without a delegate the newline is simply dropped.
    while (start <= text.size())
    {
        const size_t newline = text.find('\n', start);
        const std::string run = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        if (!run.empty())
            UIKeyboardEditor::insertText(run);
        if (newline == std::string::npos)
            break;
        if (m_Delegate != nullptr)
            m_Delegate->textFieldShouldReturn(*this);
        start = newline + 1;
    }
}

// ---- toolbars --------------------------------------------------------------------------------

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items)
{
    // An old custom view is removed only if it still sits in this bar; one that has since moved to
    // another parent is left there. The pointers in both lists must not be null.
    for (const std::shared_ptr<UIBarButtonItem>& old : m_Items)
        if (old->customView() != nullptr && old->customView()->superview() == this)
            old->customView()->removeFromSuperview();
    m_Items = std::move(items);
    for (const std::shared_ptr<UIBarButtonItem>& item : m_Items)
        if (item->customViewShared() != nullptr)
            addSubview(item->customViewShared());
}

CGRect UIApplicationStatusBarFrame()
{
    UIApplication* app = UIApplication::sharedApplication();
    UIScreen* screen = UIScreen::mainScreen();
    if (app == nullptr || app->isStatusBarHidden() || screen == nullptr)
        return CGRect{};
    return CGRectMake(0, 0, screen->bounds().size.width, kStatusBarHeight);
}

CGRect ConvertRectFromWindow(const CGRect& rect, const UIView* view)
{
    if (view == nullptr)
        return rect;
    // A null ancestor sums the origins up to the topmost view. For a view at (10, 50) in a window
    // at the origin, a rectangle at y = 264 lands at y = 214.
    const CGPoint origin = view->convertPointToAncestor(CGPoint{0, 0}, nullptr);
    return CGRectMake(rect.origin.x - origin.x, rect.origin.y - origin.y, rect.size.width, rect.size.height);
}

namespace uikit
{
bool IsKeyboardShown()
{
    return gKeyboard.shown;
}

CGRect KeyboardFrame()
{
    return gKeyboard.frame;
}

bool TapBarButtonItem(long systemItem)
{
    std::vector<UIToolbar*> bars;
    // The accessory is searched before the key window, so its button wins when both have the same
    // system item.
    if (gKeyboard.shown && gKeyboard.editor != nullptr)
        VisibleToolbars(gKeyboard.editor->inputAccessoryView(), bars);
    if (UIApplication* app = UIApplication::sharedApplication())
        if (UIWindow* window = app->keyWindow())
            VisibleToolbars(window, bars);
    for (UIToolbar* bar : bars)
        for (const std::shared_ptr<UIBarButtonItem>& item : bar->items())
            if (item->systemItem() == systemItem)
            {
                // Held: the action may replace the bar's items.
                const std::shared_ptr<UIBarButtonItem> tapped = item;
                tapped->tap();
                return true;
            }
    return false;
}

void ResetKeyboard()
{
    gKeyboard = KeyboardState{};
}
} // namespace uikit
