#pragma once
// The controllers and controls the platform modules put on screen, headless: navigation
// controllers, alert controllers and alert views (every alert shown is recorded, so tests read
// what the player would have seen), buttons with an image and a touch-up-inside action, and the
// popover controller of a pad.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

class UINavigationController : public UIViewController
{
    KESTO_OBJC_CLASS(UINavigationController, UIViewController)
public:
    UINavigationController() = default;
    explicit UINavigationController(std::shared_ptr<UIViewController> root);
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_Stack; }
    void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
    UIViewController* topViewController() const { return m_Stack.empty() ? nullptr : m_Stack.back().get(); }
    // UIBarStyle of the navigation bar (0 default, 1 black).
    long navigationBarStyle() const { return m_BarStyle; }
    void setNavigationBarStyle(long style) { m_BarStyle = style; }

private:
    std::vector<std::shared_ptr<UIViewController>> m_Stack;
    long m_BarStyle = 0;
};

// The class "UIAlertController", which code looks up by name on systems that may lack it.
class UIAlertController : public UIViewController
{
    KESTO_OBJC_CLASS(UIAlertController, UIViewController)
public:
    UIAlertController(std::string title, std::string message) : m_Title(std::move(title)), m_Message(std::move(message))
    {
    }
    const std::string& title() const { return m_Title; }
    const std::string& message() const { return m_Message; }

private:
    std::string m_Title, m_Message;
};

// What an alert showed: title, message and button titles.
struct RecordedAlert
{
    std::string title, message;
    std::vector<std::string> buttons;
};

class UIAlertView : public UIView
{
    KESTO_OBJC_CLASS(UIAlertView, UIView)
public:
    UIAlertView(std::string title, std::string message, objc::Object* delegate, std::string cancelButtonTitle);
    void show();

private:
    RecordedAlert m_Alert;
};

namespace uikit
{
// Every alert shown since the last reset, in order.
std::vector<RecordedAlert> ShownAlerts();
void ResetShownAlerts();
} // namespace uikit

enum : unsigned long
{
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDragEnter = 1 << 4,
    UIControlEventTouchDragExit = 1 << 5,
    UIControlEventTouchUpInside = 1 << 6,
};
enum : long
{
    UIButtonTypeCustom = 0,
    UIButtonTypeRoundedRect = 1, // the system button
};

class UIButton : public UIView
{
    KESTO_OBJC_CLASS(UIButton, UIView)
public:
    static std::shared_ptr<UIButton> buttonWithType(long type);
    long buttonType() const { return m_Type; }
    // The image of the normal state.
    void setImage(std::shared_ptr<UIImage> image) { m_Image = std::move(image); }
    const std::shared_ptr<UIImage>& image() const { return m_Image; }
    void setHighlightedImage(std::shared_ptr<UIImage> image) { m_HighlightedImage = std::move(image); }
    const std::shared_ptr<UIImage>& highlightedImage() const { return m_HighlightedImage; }
    // The normal state's title and its colour (device RGBA).
    void setTitle(std::string title) { m_Title = std::move(title); }
    const std::string& title() const { return m_Title; }
    void setTitleColor(const std::array<CGFloat, 4>& rgba) { m_TitleColor = rgba; }
    const std::array<CGFloat, 4>& titleColor() const { return m_TitleColor; }
    void addTarget(std::function<void()> action, unsigned long events);
    // What a tap does: the actions of those events, in the order they were added.
    void sendActionsForControlEvents(unsigned long events);
    // A person's finger, as a control tracks it: down on the button sends the touch-down actions,
    // lifted inside its bounds the touch-up-inside ones (lifted outside or cancelled: none). The
    // button keeps its touches: none goes on up the responder chain.
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet&, UIEvent*) override {}
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet&, UIEvent*) override {}

private:
    long m_Type = UIButtonTypeCustom;
    std::shared_ptr<UIImage> m_Image;
    std::shared_ptr<UIImage> m_HighlightedImage;
    std::string m_Title;
    std::array<CGFloat, 4> m_TitleColor{1, 1, 1, 1};
    std::vector<std::pair<unsigned long, std::function<void()>>> m_Actions;
};

class UIPopoverController : public objc::Object
{
    KESTO_OBJC_CLASS(UIPopoverController, objc::Object)
public:
    explicit UIPopoverController(std::shared_ptr<UIViewController> content) : m_Content(std::move(content)) {}
    UIViewController* contentViewController() const { return m_Content.get(); }
    void presentPopoverFromRect(const CGRect& rect, UIView* inView, unsigned long arrows, bool animated);
    void dismissPopoverAnimated(bool animated);
    bool isPopoverVisible() const { return m_Visible; }

private:
    std::shared_ptr<UIViewController> m_Content;
    bool m_Visible = false;
};
