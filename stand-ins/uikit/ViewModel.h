#pragma once
// The pieces of UIKit and QuartzCore that screens built in code are made of, as a view model:
// nothing here is drawn natively. What tests and the player read is the tree itself (frames,
// texts, tags, colours, target actions, layout rules as texts) and the pixels of images.
//
//   colours      UIColorRGBA / UIColorWhite: device RGBA arrays as views and layers keep them
//   text         UIFont, UILabel and the text measure that sizes labels (one deterministic rule)
//   scrolling    UIScrollView with its delegate (content offset, size)
//   controls     UIControl events for UIButton (ViewControllers.h), UITapGestureRecognizer
//   animation    CABasicAnimation of "position", "bounds", "transform.scale" and "opacity" on the
//                shell's clock; as on the platform the caller sets the layer's end value, the
//                animation only runs for its duration, then tells its delegate and completion,
//                in the order of their end times (then of their adding); one replaced under its
//                key before its end tells them "not finished" in a later run-loop turn
//   layers       CAGradientLayer (colours and locations)
//   images       PNG files as RGBA images at a scale; view snapshots as RGBA images
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

using UIColor = std::array<CGFloat, 4>;
inline UIColor UIColorRGBA(CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    return UIColor{r, g, b, a};
}
inline UIColor UIColorWhite(CGFloat white, CGFloat alpha)
{
    return UIColor{white, white, white, alpha};
}
inline UIColor UIColorClear()
{
    return UIColor{0, 0, 0, 0};
}

// ---- text ----------------------------------------------------------------------------------

struct UIFont
{
    std::string name = "Helvetica";
    CGFloat pointSize = 17;
    bool bold = false;
    // The measure's line height, ascender above and descender (negative) below the baseline.
    CGFloat lineHeight() const { return pointSize * 1.2; }
    CGFloat descender() const { return -pointSize * 0.25; }
    static UIFont systemFontOfSize(CGFloat size) { return UIFont{"System", size, false}; }
    static UIFont boldSystemFontOfSize(CGFloat size) { return UIFont{"System-Bold", size, true}; }
    static UIFont fontWithName(const std::string& name, CGFloat size)
    {
        return UIFont{name, size, name.find("Bold") != std::string::npos};
    }
};

namespace uikit
{
// The headless text measure: a character (UTF-8 code point) advances half the point size, one of
// the wide scripts (U+1100 and up) the whole size; words wrap at spaces within `width` (a word
// longer than the width breaks by characters); explicit line breaks hold. The size of the text's
// lines, `width` 0 meaning unbounded.
CGSize MeasureText(const std::string& text, const UIFont& font, CGFloat width);
} // namespace uikit

enum NSTextAlignment : long
{
    NSTextAlignmentLeft = 0,
    NSTextAlignmentCenter = 1,
    NSTextAlignmentRight = 2,
};
enum NSLineBreakMode : long
{
    NSLineBreakByWordWrapping = 0,
    NSLineBreakByCharWrapping = 1,
    NSLineBreakByClipping = 2,
};

class UILabel : public UIView
{
    KESTO_OBJC_CLASS(UILabel, UIView)
public:
    UILabel() = default;
    explicit UILabel(const CGRect& frame) : UIView(frame) {}
    const std::string& text() const { return m_Text; }
    void setText(std::string text) { m_Text = std::move(text); }
    const UIFont& font() const { return m_Font; }
    void setFont(const UIFont& font) { m_Font = font; }
    const UIColor& textColor() const { return m_TextColor; }
    void setTextColor(const UIColor& color) { m_TextColor = color; }
    NSTextAlignment textAlignment() const { return m_Alignment; }
    void setTextAlignment(NSTextAlignment alignment) { m_Alignment = alignment; }
    NSLineBreakMode lineBreakMode() const { return m_LineBreak; }
    void setLineBreakMode(NSLineBreakMode mode) { m_LineBreak = mode; }
    long numberOfLines() const { return m_Lines; }
    void setNumberOfLines(long lines) { m_Lines = lines; }

private:
    std::string m_Text;
    UIFont m_Font;
    UIColor m_TextColor{0, 0, 0, 1};
    NSTextAlignment m_Alignment = NSTextAlignmentLeft;
    NSLineBreakMode m_LineBreak = NSLineBreakByWordWrapping;
    long m_Lines = 1;
};

// ---- scrolling -----------------------------------------------------------------------------

class UIScrollView;
class UIScrollViewDelegate
{
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView&) {}
};

class UIScrollView : public UIView
{
    KESTO_OBJC_CLASS(UIScrollView, UIView)
public:
    UIScrollView() = default;
    explicit UIScrollView(const CGRect& frame) : UIView(frame) {}
    const CGPoint& contentOffset() const { return m_Offset; }
    // Tells the delegate (as a scroll would) when the offset changes.
    void setContentOffset(const CGPoint& offset);
    const CGSize& contentSize() const { return m_ContentSize; }
    void setContentSize(const CGSize& size) { m_ContentSize = size; }
    // Not owned; the delegate clears it before it goes.
    void setDelegate(UIScrollViewDelegate* delegate) { m_Delegate = delegate; }
    UIScrollViewDelegate* delegate() const { return m_Delegate; }

private:
    CGPoint m_Offset;
    CGSize m_ContentSize;
    UIScrollViewDelegate* m_Delegate = nullptr;
};

// ---- gestures ------------------------------------------------------------------------------

class UIGestureRecognizerDelegate
{
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UIView* touchedView) { return true; }
};

// A tap catcher: an action, and a delegate asked first for the touched view.
class UITapGestureRecognizer : public UIGestureRecognizer
{
    KESTO_OBJC_CLASS(UITapGestureRecognizer, UIGestureRecognizer)
public:
    UITapGestureRecognizer() = default;
    explicit UITapGestureRecognizer(std::function<void()> action) : m_Action(std::move(action)) {}
    void setDelegate(UIGestureRecognizerDelegate* delegate) { m_Delegate = delegate; }
    UIGestureRecognizerDelegate* delegate() const { return m_Delegate; }
    // A tap on `touchedView`: answers whether the recognizer took it (and ran its action).
    bool tap(UIView* touchedView);

private:
    std::function<void()> m_Action;
    UIGestureRecognizerDelegate* m_Delegate = nullptr;
};

// ---- animation -----------------------------------------------------------------------------

using CAValue = std::variant<CGPoint, CGRect, CGFloat>;

class CAAnimationDelegate
{
public:
    virtual ~CAAnimationDelegate() = default;
    virtual void animationDidStop(CABasicAnimation&, bool finished) = 0;
};

extern const char* const kCAMediaTimingFunctionEaseIn;
extern const char* const kCAMediaTimingFunctionEaseOut;
extern const char* const kCAMediaTimingFunctionLinear;

class CABasicAnimation : public objc::Object
{
    KESTO_OBJC_CLASS(CABasicAnimation, objc::Object)
public:
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const std::string& keyPath);
    const std::string& keyPath() const { return m_KeyPath; }
    const CAValue& fromValue() const { return m_From; }
    void setFromValue(const CAValue& value) { m_From = value; }
    const CAValue& toValue() const { return m_To; }
    void setToValue(const CAValue& value) { m_To = value; }
    double duration() const { return m_Duration; }
    void setDuration(double seconds) { m_Duration = seconds; }
    const std::string& timingFunction() const { return m_Timing; }
    void setTimingFunction(const std::string& name) { m_Timing = name; }
    // Held strongly, as the platform does, until the animation has ended: a screen that nothing
    // else keeps stays alive until its last animation has told it.
    void setDelegate(std::shared_ptr<CAAnimationDelegate> delegate) { m_Delegate = std::move(delegate); }
    // Runs after the delegate (the block form of view animations); told whether it finished.
    void setCompletion(std::function<void(bool finished)> completion) { m_Completion = std::move(completion); }
    bool hasDelegate() const { return m_Delegate != nullptr || !m_Pending.expired(); }
    // Clock time when it was added and when it ends.
    double beginTime() const { return m_Begin; }
    double endTime() const { return m_Begin + m_Duration; }
    // Whether it finished (false while running or when removed first).
    bool isFinished() const { return m_Finished; }

private:
    friend class CALayer;
    std::string m_KeyPath;
    CAValue m_From, m_To;
    double m_Duration = 0.25;
    std::string m_Timing = kCAMediaTimingFunctionLinear;
    std::shared_ptr<CAAnimationDelegate> m_Delegate;
    std::function<void(bool)> m_Completion;
    // While running, the delegate and completion live in the run loop's entry (so dropping the
    // run loop's work leaves no cycle through the layer); the animation only points at them.
    struct Pending;
    std::weak_ptr<Pending> m_Pending;
    double m_Begin = 0;
    bool m_Finished = false;
    uint64_t m_Token = 0;
};

// ---- layers --------------------------------------------------------------------------------

class CAGradientLayer : public CALayer
{
    KESTO_OBJC_CLASS(CAGradientLayer, CALayer)
public:
    const std::vector<UIColor>& colors() const { return m_Colors; }
    void setColors(std::vector<UIColor> colors) { m_Colors = std::move(colors); }
    const std::vector<CGFloat>& locations() const { return m_Locations; }
    void setLocations(std::vector<CGFloat> locations) { m_Locations = std::move(locations); }

private:
    std::vector<UIColor> m_Colors;
    std::vector<CGFloat> m_Locations;
};

// ---- images --------------------------------------------------------------------------------

namespace uikit
{
// A PNG file as an RGBA image of the given scale (size in points = pixels / scale); null when the
// file is missing or not a PNG.
std::shared_ptr<UIImage> ImageFromPNGFile(const std::string& path, CGFloat scale);
// The view's tree drawn as the view model knows it: each visible view's background colour over
// its frame (times its alpha, clipped views clipping), image views' images scaled into their
// frames; at `scale` pixels per point, not opaque (clear where nothing is).
std::shared_ptr<UIImage> SnapshotView(UIView& view, CGFloat scale);
} // namespace uikit
