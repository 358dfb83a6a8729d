#pragma once
// UIKit and QuartzCore as the shell uses them, headless: the application object and its
// delegate, screens, windows, views, view controllers and orientations, touches and events,
// layers, the device, and a few small views (image view, activity indicator).
//
// Coordinates are in points. Scripted touches are given in the key window's root view, that is
// in the interface-oriented coordinates the game sees.
#include <array>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ObjCRuntime.h"

// ---- geometry ------------------------------------------------------------------------------

using CGFloat = double;
struct CGPoint
{
    CGFloat x = 0, y = 0;
};
struct CGSize
{
    CGFloat width = 0, height = 0;
};
struct CGRect
{
    CGPoint origin;
    CGSize size;
};
struct CGAffineTransform
{
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
    return CGRect{{x, y}, {w, h}};
}
inline CGPoint CGPointMake(CGFloat x, CGFloat y)
{
    return CGPoint{x, y};
}
inline CGSize CGSizeMake(CGFloat w, CGFloat h)
{
    return CGSize{w, h};
}
inline bool CGRectContainsPoint(const CGRect& r, const CGPoint& p)
{
    return p.x >= r.origin.x && p.y >= r.origin.y && p.x < r.origin.x + r.size.width &&
           p.y < r.origin.y + r.size.height;
}
extern const CGAffineTransform CGAffineTransformIdentity;
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
// t1 followed by t2.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2);
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t);
bool CGAffineTransformIsIdentity(const CGAffineTransform& t);

// ---- enumerations --------------------------------------------------------------------------

enum UIInterfaceOrientation : long
{
    UIInterfaceOrientationUnknown = 0,
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};
// Mask bit of an orientation: 1 << orientation.
enum UIInterfaceOrientationMask : unsigned long
{
    UIInterfaceOrientationMaskPortrait = 1 << 1,
    UIInterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
    UIInterfaceOrientationMaskLandscapeRight = 1 << 3,
    UIInterfaceOrientationMaskLandscapeLeft = 1 << 4,
    UIInterfaceOrientationMaskLandscape = (1 << 3) | (1 << 4),
    UIInterfaceOrientationMaskAll = 30,
    UIInterfaceOrientationMaskAllButUpsideDown = 26,
};
enum UIDeviceOrientation : long
{
    UIDeviceOrientationUnknown = 0,
    UIDeviceOrientationPortrait = 1,
    UIDeviceOrientationPortraitUpsideDown = 2,
    UIDeviceOrientationLandscapeLeft = 3, // the interface's landscape right
    UIDeviceOrientationLandscapeRight = 4,
    UIDeviceOrientationFaceUp = 5,
    UIDeviceOrientationFaceDown = 6,
};
enum UIUserInterfaceIdiom : long
{
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
};
enum UIApplicationState : long
{
    UIApplicationStateActive = 0,
    UIApplicationStateInactive = 1,
    UIApplicationStateBackground = 2,
};
enum UITouchPhase : long
{
    UITouchPhaseBegan = 0,
    UITouchPhaseMoved = 1,
    UITouchPhaseStationary = 2,
    UITouchPhaseEnded = 3,
    UITouchPhaseCancelled = 4,
};
enum UIViewAutoresizing : unsigned long
{
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1,
    UIViewAutoresizingFlexibleWidth = 2,
    UIViewAutoresizingFlexibleRightMargin = 4,
    UIViewAutoresizingFlexibleTopMargin = 8,
    UIViewAutoresizingFlexibleHeight = 16,
    UIViewAutoresizingFlexibleBottomMargin = 32,
};
// UIAccessibilityTraitAllowsDirectInteraction.
constexpr uint64_t UIAccessibilityTraitAllowsDirectInteraction = 1ull << 13;

// ---- notifications posted by the stand-in --------------------------------------------------

extern const char* const UIApplicationDidFinishLaunchingNotification;
extern const char* const UIApplicationDidBecomeActiveNotification;
extern const char* const UIApplicationWillResignActiveNotification;
extern const char* const UIApplicationDidEnterBackgroundNotification;
extern const char* const UIApplicationWillEnterForegroundNotification;
extern const char* const UIApplicationDidReceiveMemoryWarningNotification;
extern const char* const UIApplicationWillTerminateNotification;
extern const char* const UIScreenDidConnectNotification;
extern const char* const UIScreenDidDisconnectNotification;
extern const char* const UIDeviceOrientationDidChangeNotification;
// Named so that listeners can observe them; nothing in the headless shell posts them.
extern const char* const UIApplicationSignificantTimeChangeNotification;
extern const char* const UIApplicationWillChangeStatusBarFrameNotification;
extern const char* const UIApplicationWillChangeStatusBarOrientationNotification;

// ---- layers --------------------------------------------------------------------------------

class UIView;
class CABasicAnimation; // ViewModel.h

class CALayer : public objc::Object
{
    KESTO_OBJC_CLASS(CALayer, objc::Object)
public:
    ~CALayer() override;
    const CGRect& bounds() const { return m_Bounds; }
    void setBounds(const CGRect& bounds);
    CGFloat contentsScale() const { return m_ContentsScale; }
    void setContentsScale(CGFloat scale) { m_ContentsScale = scale; }
    bool isOpaque() const { return m_Opaque; }
    void setOpaque(bool opaque) { m_Opaque = opaque; }

    // The layer's place in its superlayer: a view's layer answers and moves the view's center.
    CGPoint position() const;
    void setPosition(const CGPoint& position);
    const CGPoint& anchorPoint() const { return m_AnchorPoint; }
    void setAnchorPoint(const CGPoint& anchor) { m_AnchorPoint = anchor; }
    float opacity() const { return m_Opacity; }
    void setOpacity(float opacity) { m_Opacity = opacity; }
    CGFloat cornerRadius() const { return m_CornerRadius; }
    void setCornerRadius(CGFloat radius) { m_CornerRadius = radius; }
    bool masksToBounds() const { return m_MasksToBounds; }
    void setMasksToBounds(bool on) { m_MasksToBounds = on; }
    // The uniform scale of the layer's transform.
    CGFloat scale() const { return m_Scale; }
    void setScale(CGFloat scale) { m_Scale = scale; }
    // Device RGBA, red first; all zero is clear.
    const std::array<CGFloat, 4>& backgroundRGBA() const { return m_Background; }
    void setBackgroundRGBA(const std::array<CGFloat, 4>& rgba) { m_Background = rgba; }
    CALayer* mask() const { return m_Mask.get(); }
    void setMask(std::shared_ptr<CALayer> mask) { m_Mask = std::move(mask); }
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return m_Sublayers; }
    void addSublayer(std::shared_ptr<CALayer> layer) { m_Sublayers.push_back(std::move(layer)); }

    // Animations (ViewModel.h): each runs on the shell's clock and ends through its delegate.
    void addAnimation(const std::shared_ptr<CABasicAnimation>& animation, const std::string& key);
    CABasicAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

private:
    friend class UIView;
    CGRect m_Bounds;
    CGFloat m_ContentsScale = 1.0;
    bool m_Opaque = false;
    UIView* m_View = nullptr; // the view this layer backs, if any
    CGPoint m_Position;
    CGPoint m_AnchorPoint{0.5, 0.5};
    float m_Opacity = 1.0f;
    CGFloat m_CornerRadius = 0;
    bool m_MasksToBounds = false;
    CGFloat m_Scale = 1.0;
    std::array<CGFloat, 4> m_Background{};
    std::shared_ptr<CALayer> m_Mask;
    std::vector<std::shared_ptr<CALayer>> m_Sublayers;
    std::vector<std::pair<std::string, std::shared_ptr<CABasicAnimation>>> m_Animations;
};

// The Metal drawable layer; a class of the QuartzCore bundle. The Metal stand-in supplies devices
// and drawables; this layer only keeps what the shell sets.
class CAMetalLayer : public CALayer
{
    KESTO_OBJC_CLASS_IN(CAMetalLayer, CALayer, "QuartzCore")
public:
    const CGSize& drawableSize() const { return m_DrawableSize; }
    void setDrawableSize(const CGSize& size) { m_DrawableSize = size; }
    bool framebufferOnly() const { return m_FramebufferOnly; }
    void setFramebufferOnly(bool on) { m_FramebufferOnly = on; }
    unsigned long pixelFormat() const { return m_PixelFormat; }
    void setPixelFormat(unsigned long format) { m_PixelFormat = format; }
    void* device() const { return m_Device; }
    void setDevice(void* device) { m_Device = device; }
    bool presentsWithTransaction() const { return m_PresentsWithTransaction; }
    void setPresentsWithTransaction(bool on) { m_PresentsWithTransaction = on; }
    bool drawsAsynchronously() const { return m_DrawsAsynchronously; }
    void setDrawsAsynchronously(bool on) { m_DrawsAsynchronously = on; }
    // Device RGB components, red first.
    const std::array<CGFloat, 4>& backgroundColor() const { return m_BackgroundColor; }
    void setBackgroundColor(const std::array<CGFloat, 4>& rgba) { m_BackgroundColor = rgba; }

private:
    CGSize m_DrawableSize;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    std::array<CGFloat, 4> m_BackgroundColor{};
    bool m_FramebufferOnly = true;
    unsigned long m_PixelFormat = 80; // BGRA8Unorm
    void* m_Device = nullptr;
};

// CATransaction: grouping of layer changes; the stand-in only keeps the nesting.
struct CATransaction
{
    static void begin();
    static void commit();
    static void setDisableActions(bool disable);
    static int depth();
};

// ---- responders, touches, events -----------------------------------------------------------

class UITouch;
class UIEvent;
class UIGestureRecognizer;
class UIWindow;
class UIViewController;
class UIScreen;
class UIApplication;

// NSSet<UITouch*>: distinct touches, in the order they were added.
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

class UIResponder : public objc::Object
{
    KESTO_OBJC_CLASS(UIResponder, objc::Object)
public:
    virtual UIResponder* nextResponder() const { return nullptr; }
    // Unhandled touches go up the responder chain.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);

    virtual bool canBecomeFirstResponder() const { return false; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    static UIResponder* currentFirstResponder();
};

// UIKeyInput: a responder that takes keyboard text.
class UIKeyInput
{
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0; // UTF-8
    virtual void deleteBackward() = 0;
};

class UITouch : public objc::Object
{
    KESTO_OBJC_CLASS(UITouch, objc::Object)
public:
    UITouchPhase phase() const { return m_Phase; }
    double timestamp() const { return m_Timestamp; }
    unsigned long tapCount() const { return m_TapCount; }
    UIView* view() const { return m_View.lock().get(); }
    UIWindow* window() const;
    // The touch's position in `view`'s coordinates (null: in the root view's).
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return m_Recognizers; }
    // Which scripted finger made the touch.
    int finger() const { return m_Finger; }

private:
    friend struct TouchDriver;
    UITouchPhase m_Phase = UITouchPhaseBegan;
    double m_Timestamp = 0;
    unsigned long m_TapCount = 1;
    std::weak_ptr<UIView> m_View;
    std::weak_ptr<UIView> m_Root;
    CGPoint m_Location; // in the root view
    CGPoint m_PreviousLocation;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_Recognizers;
    int m_Finger = 0;
};

class UIEvent : public objc::Object
{
    KESTO_OBJC_CLASS(UIEvent, objc::Object)
public:
    // Every touch of the event: those still down and those that end in this event.
    const UITouchSet& allTouches() const { return m_AllTouches; }
    UITouchSet touchesForView(const UIView* view) const;
    double timestamp() const { return m_Timestamp; }

private:
    friend struct TouchDriver;
    UITouchSet m_AllTouches;
    double m_Timestamp = 0;
};

class UIGestureRecognizer : public objc::Object
{
    KESTO_OBJC_CLASS(UIGestureRecognizer, objc::Object)
public:
    bool isEnabled() const { return m_Enabled; }
    void setEnabled(bool enabled) { m_Enabled = enabled; }
    UIView* view() const { return m_View; }

private:
    friend class UIView;
    bool m_Enabled = true;
    UIView* m_View = nullptr;
};

class UIPinchGestureRecognizer : public UIGestureRecognizer
{
    KESTO_OBJC_CLASS(UIPinchGestureRecognizer, UIGestureRecognizer)
};

// ---- views ---------------------------------------------------------------------------------

class UIView : public UIResponder
{
public:
    static Class* StaticClass(); // has the class method "layerClass" answering CALayer
    Class* getClass() const override { return StaticClass(); }

    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    // frame = bounds size around center (transforms rotate the frame as the platform does).
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    const CGRect& bounds() const { return m_Bounds; }
    void setBounds(const CGRect& bounds);
    const CGPoint& center() const { return m_Center; }
    void setCenter(const CGPoint& center) { m_Center = center; }
    const CGAffineTransform& transform() const { return m_Transform; }
    void setTransform(const CGAffineTransform& transform) { m_Transform = transform; }
    CGFloat contentScaleFactor() const { return m_ContentScale; }
    void setContentScaleFactor(CGFloat scale);
    unsigned long autoresizingMask() const { return m_AutoresizingMask; }
    void setAutoresizingMask(unsigned long mask) { m_AutoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_AutoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_AutoresizesSubviews = on; }
    bool isMultipleTouchEnabled() const { return m_MultipleTouch; }
    void setMultipleTouchEnabled(bool on) { m_MultipleTouch = on; }
    bool isExclusiveTouch() const { return m_ExclusiveTouch; }
    void setExclusiveTouch(bool on) { m_ExclusiveTouch = on; }
    bool isUserInteractionEnabled() const { return m_UserInteraction; }
    void setUserInteractionEnabled(bool on) { m_UserInteraction = on; }
    bool isHidden() const { return m_Hidden; }
    void setHidden(bool hidden) { m_Hidden = hidden; }
    bool isAccessibilityElement() const { return m_AccessibilityElement; }
    void setIsAccessibilityElement(bool on) { m_AccessibilityElement = on; }
    uint64_t accessibilityTraits() const { return m_AccessibilityTraits; }
    void setAccessibilityTraits(uint64_t traits) { m_AccessibilityTraits = traits; }

    // What a view model keeps for its look (nothing draws it): tag, alpha, background colour
    // (device RGBA, all zero is clear), clipping, and the auto-layout rules added to it, kept as
    // their visual-format or relation texts (nothing solves them).
    long tag() const { return m_Tag; }
    void setTag(long tag) { m_Tag = tag; }
    // The first view of this tree (itself included, depth first) with the tag.
    UIView* viewWithTag(long tag);
    CGFloat alpha() const { return m_Alpha; }
    void setAlpha(CGFloat alpha) { m_Alpha = alpha; }
    const std::array<CGFloat, 4>& backgroundColor() const { return m_BackgroundColor; }
    void setBackgroundColor(const std::array<CGFloat, 4>& rgba) { m_BackgroundColor = rgba; }
    bool clipsToBounds() const { return m_ClipsToBounds; }
    void setClipsToBounds(bool on) { m_ClipsToBounds = on; }
    const std::vector<std::string>& layoutRules() const { return m_LayoutRules; }
    void addLayoutRule(const std::string& rule) { m_LayoutRules.push_back(rule); }

    // The backing layer, made on first use from the class method "layerClass" (a class that
    // answers none gets a plain CALayer).
    CALayer* layer();
    std::shared_ptr<CALayer> layerShared();

    UIView* superview() const { return m_Superview; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_Subviews; }
    UIWindow* window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    void bringSubviewToFront(UIView* view);
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return m_Recognizers; }

    // Layout: a pending layout runs at the end of the run-loop turn, or at layoutIfNeeded.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}

    // Deepest visible, interaction-enabled view under `point` (in this view's coordinates).
    UIView* hitTest(const CGPoint& point);
    bool pointInside(const CGPoint& point) const;
    // A point of this view in `ancestor`'s coordinates (an ancestor or this view; transforms of
    // views in between are not applied).
    CGPoint convertPointToAncestor(const CGPoint& point, const UIView* ancestor) const;

    // The view controller whose root view this is, if any.
    UIViewController* viewController() const { return m_ViewController; }
    UIResponder* nextResponder() const override;

    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

    // Runs pending layouts of every view (end of a run-loop turn).
    static void layoutPendingViews();

private:
    friend class UIViewController;
    friend class UIWindow;
    void resizeSubviews(const CGSize& oldSize);

    CGRect m_Bounds;
    CGPoint m_Center;
    CGAffineTransform m_Transform;
    CGFloat m_ContentScale = 1.0;
    unsigned long m_AutoresizingMask = 0;
    bool m_AutoresizesSubviews = true;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_UserInteraction = true;
    bool m_Hidden = false;
    bool m_AccessibilityElement = false;
    uint64_t m_AccessibilityTraits = 0;
    long m_Tag = 0;
    CGFloat m_Alpha = 1.0;
    std::array<CGFloat, 4> m_BackgroundColor{};
    bool m_ClipsToBounds = false;
    std::vector<std::string> m_LayoutRules;
    bool m_NeedsLayout = false;
    bool m_LayoutQueued = false;
    std::shared_ptr<CALayer> m_Layer;
    UIView* m_Superview = nullptr;
    std::vector<std::shared_ptr<UIView>> m_Subviews;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_Recognizers;
    UIViewController* m_ViewController = nullptr;
};

class UIImage : public objc::Object
{
    KESTO_OBJC_CLASS(UIImage, objc::Object)
public:
    // The image of a PNG file (only its size is read), or null when it cannot be read.
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // An image of 8-bit RGBA pixels, rows top to bottom (null when the sizes do not fit the bytes);
    // its size in points is the pixel size divided by the scale.
    static std::shared_ptr<UIImage> imageWithRGBA(int width, int height, std::vector<uint8_t> pixels,
                                                  CGFloat scale = 1.0);
    const CGSize& size() const { return m_Size; }
    CGFloat scale() const { return m_Scale; }
    // Pixel size (the size times the scale).
    int pixelWidth() const { return static_cast<int>(m_Size.width * m_Scale + 0.5); }
    int pixelHeight() const { return static_cast<int>(m_Size.height * m_Scale + 0.5); }
    const std::string& path() const { return m_Path; }
    // The pixels of an image made from pixels (empty for one read from a file).
    const std::vector<uint8_t>& rgba() const { return m_Pixels; }

private:
    friend struct ImageAccess;
    CGSize m_Size;
    CGFloat m_Scale = 1.0;
    std::string m_Path;
    std::vector<uint8_t> m_Pixels;
};

// The image as PNG file bytes (UIImagePNGRepresentation): a file image's own bytes, a pixel image
// encoded as 8-bit RGBA; empty when there is nothing to encode or the file cannot be read.
std::vector<uint8_t> UIImagePNGRepresentation(const UIImage* image);

class UIImageView : public UIView
{
    KESTO_OBJC_CLASS(UIImageView, UIView)
public:
    UIImageView() = default;
    explicit UIImageView(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& image() const { return m_Image; }
    void setImage(std::shared_ptr<UIImage> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<UIImage> m_Image;
};

class UIActivityIndicatorView : public UIView
{
    KESTO_OBJC_CLASS(UIActivityIndicatorView, UIView)
public:
    UIActivityIndicatorView() = default;
    explicit UIActivityIndicatorView(long style) : m_Style(style) {}
    long activityIndicatorViewStyle() const { return m_Style; }
    void startAnimating() { m_Animating = true; }
    void stopAnimating() { m_Animating = false; }
    bool isAnimating() const { return m_Animating; }

private:
    long m_Style = 0;
    bool m_Animating = false;
};

// ---- screens and windows -------------------------------------------------------------------

struct UIScreenMode
{
    CGSize size; // pixels
};

class UIScreen : public objc::Object
{
    KESTO_OBJC_CLASS(UIScreen, objc::Object)
public:
    static UIScreen* mainScreen();
    // The main screen first, then connected external screens.
    static std::vector<UIScreen*> screens();

    // Portrait bounds in points.
    CGRect bounds() const { return m_Bounds; }
    CGFloat scale() const { return m_Scale; }
    CGFloat nativeScale() const { return m_NativeScale; }
    const UIScreenMode& currentMode() const { return m_CurrentMode; }
    void setCurrentMode(const UIScreenMode& mode) { m_CurrentMode = mode; }
    const UIScreenMode& preferredMode() const { return m_PreferredMode; }
    std::vector<UIScreenMode> availableModes() const { return {m_PreferredMode}; }
    long overscanCompensation() const { return m_Overscan; }
    void setOverscanCompensation(long value) { m_Overscan = value; }

    // Made from the device profile or by the scenario (external screens).
    static std::shared_ptr<UIScreen> make(CGFloat width, CGFloat height, CGFloat scale, CGFloat nativeScale);

private:
    CGRect m_Bounds;
    CGFloat m_Scale = 1.0;
    CGFloat m_NativeScale = 1.0;
    UIScreenMode m_CurrentMode;
    UIScreenMode m_PreferredMode;
    long m_Overscan = 0;
};

class UIWindow : public UIView
{
    KESTO_OBJC_CLASS(UIWindow, UIView)
public:
    UIWindow();
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    UIScreen* screen() const { return m_Screen; }
    void setScreen(UIScreen* screen) { m_Screen = screen; }
    UIViewController* rootViewController() const { return m_RootViewController.get(); }
    // Installs the controller's view as the window's content, oriented for the interface
    // orientation the controller allows (see UIViewController).
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    UIResponder* nextResponder() const override;

    // Applies the root controller's allowed orientations to the device orientation (automatic
    // rotation, and attemptRotationToDeviceOrientation).
    void updateRotation();
    // Lays the root view out for the current interface orientation.
    void layoutRootView();

private:
    UIScreen* m_Screen = nullptr;
    std::shared_ptr<UIViewController> m_RootViewController;
};

// ---- view controllers ----------------------------------------------------------------------

class UIViewController : public UIResponder
{
    KESTO_OBJC_CLASS(UIViewController, UIResponder)
public:
    UIViewController() = default;
    ~UIViewController() override;

    // The root view, made by loadView on first use (a plain view of the main screen's bounds).
    UIView* view();
    std::shared_ptr<UIView> viewShared();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return m_View != nullptr; }
    virtual void loadView();
    virtual void viewDidLoad() {}

    UIInterfaceOrientation interfaceOrientation() const { return m_InterfaceOrientation; }
    bool wantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void setWantsFullScreenLayout(bool on) { m_WantsFullScreenLayout = on; }

    // What the platform asks: methods of these selectors added to the controller's class win
    // ("supportedInterfaceOrientations" I8@0:4, "shouldAutorotate" c8@0:4,
    // "shouldAutorotateToInterfaceOrientation:" c12@0:4i8, "prefersStatusBarHidden",
    // "preferredStatusBarStyle"); otherwise the platform's defaults (all but upside down on a
    // phone, all on a pad; autorotate yes; status bar shown, style 0).
    unsigned long resolvedSupportedInterfaceOrientations() const;
    bool resolvedShouldAutorotate() const;
    bool resolvedShouldAutorotateToInterfaceOrientation(long orientation) const;

    virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {}
    virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void didReceiveMemoryWarning() {}

    UIResponder* nextResponder() const override;
    static void attemptRotationToDeviceOrientation();

    // Modal presentation. Headless, a transition takes no time: the presented controller's view
    // is loaded, the completion runs before the call returns. Presenting while this controller
    // already presents one does nothing (the platform warns and refuses). Dismissing asks the
    // presenter: on a controller that presents one, that one goes; on a presented one, itself.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               const std::function<void()>& completion);
    void dismissViewControllerAnimated(bool animated, const std::function<void()>& completion);
    UIViewController* presentedViewController() const { return m_Presented.get(); }
    UIViewController* presentingViewController() const { return m_Presenting; }
    // Presentations and dismissals made in the process (tests read them).
    static uint64_t presentationCount();
    static uint64_t dismissalCount();

private:
    friend class UIWindow;
    std::shared_ptr<UIViewController> m_Presented;
    UIViewController* m_Presenting = nullptr;
    std::shared_ptr<UIView> m_View;
    UIInterfaceOrientation m_InterfaceOrientation = UIInterfaceOrientationPortrait;
    bool m_WantsFullScreenLayout = false;
};

// ---- device and application ----------------------------------------------------------------

class UIDevice : public objc::Object
{
    KESTO_OBJC_CLASS(UIDevice, objc::Object)
public:
    static UIDevice* currentDevice();
    std::string systemVersion() const;
    std::string systemName() const;
    std::string model() const;
    std::string name() const;
    UIUserInterfaceIdiom userInterfaceIdiom() const;
    UIDeviceOrientation orientation() const { return m_Orientation; }
    bool isGeneratingDeviceOrientationNotifications() const { return m_GeneratingCount > 0; }
    void beginGeneratingDeviceOrientationNotifications() { ++m_GeneratingCount; }
    void endGeneratingDeviceOrientationNotifications()
    {
        if (m_GeneratingCount > 0)
            --m_GeneratingCount;
    }

private:
    friend struct ShellAccess;
    UIDeviceOrientation m_Orientation = UIDeviceOrientationPortrait;
    int m_GeneratingCount = 0;
};

struct NSError
{
    std::string domain;
    long code = 0;
    NSDictionary userInfo;

    // The texts under "NSLocalizedDescription" and "NSLocalizedFailureReason"; empty when absent.
    std::string localizedDescription() const { return Text("NSLocalizedDescription"); }
    std::string localizedFailureReason() const { return Text("NSLocalizedFailureReason"); }

private:
    std::string Text(const std::string& key) const
    {
        auto found = userInfo.find(key);
        return found != userInfo.end() ? AnyStringValue(found->second) : std::string();
    }
};

struct UILocalNotification
{
    std::string alertBody;
    NSDictionary userInfo;
    // On the shell's clock (seconds, as CACurrentMediaTime reads it).
    double fireDate = 0;
    // Empty: none; "UILocalNotificationDefaultSoundName": the platform's default sound.
    std::string soundName;
    std::string alertAction;
    bool hasAction = true;
    long applicationIconBadgeNumber = 0;
    // The time zone the fire date follows ("": an absolute time).
    std::string timeZone;
    // Given by the application when it is scheduled (which scheduling a firing belongs to).
    uint64_t serial = 0;
};
extern const char* const UILocalNotificationDefaultSoundName;

class UIApplicationDelegate : public objc::Object
{
    KESTO_OBJC_CLASS(UIApplicationDelegate, objc::Object)
public:
    virtual bool didFinishLaunchingWithOptions(UIApplication* app, const NSDictionary& launchOptions) { return true; }
    virtual void applicationDidBecomeActive(UIApplication* app) {}
    virtual void applicationWillResignActive(UIApplication* app) {}
    virtual void applicationDidEnterBackground(UIApplication* app) {}
    virtual void applicationWillEnterForeground(UIApplication* app) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication* app) {}
    virtual void applicationWillTerminate(UIApplication* app) {}
    virtual void didReceiveLocalNotification(UIApplication* app, const UILocalNotification& notification) {}
    virtual void didReceiveRemoteNotification(UIApplication* app, const NSDictionary& userInfo) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication* app, const std::vector<uint8_t>& token)
    {
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(UIApplication* app, const NSError& error) {}
    // A missing value (nil) is an empty optional / empty any.
    virtual bool openURL(UIApplication* app, const std::optional<std::string>& url,
                         const std::optional<std::string>& sourceApplication, const std::any& annotation)
    {
        return false;
    }
    virtual unsigned long supportedInterfaceOrientationsForWindow(UIApplication* app, UIWindow* window)
    {
        return UIInterfaceOrientationMaskAll;
    }
    virtual UIWindow* window() const { return nullptr; }
};

class UIApplication : public UIResponder
{
    KESTO_OBJC_CLASS(UIApplication, UIResponder)
public:
    // The delegate goes first: the windows it holds unregister from this application's window
    // list, which must still be there (also when the shell goes at process exit).
    ~UIApplication() override { m_Delegate.reset(); }
    static UIApplication* sharedApplication();

    UIApplicationDelegate* delegate() const { return m_Delegate.get(); }
    std::shared_ptr<UIApplicationDelegate> delegateShared() const { return m_Delegate; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { m_Delegate = std::move(delegate); }
    UIApplicationState applicationState() const { return m_State; }

    UIWindow* keyWindow() const { return m_KeyWindow; }
    std::vector<UIWindow*> windows() const { return m_Windows; }

    UIInterfaceOrientation statusBarOrientation() const { return m_StatusBarOrientation; }
    void setStatusBarOrientation(UIInterfaceOrientation orientation) { m_StatusBarOrientation = orientation; }
    bool isStatusBarHidden() const { return m_StatusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    long applicationIconBadgeNumber() const { return m_Badge; }
    void setApplicationIconBadgeNumber(long number) { m_Badge = number; }
    bool isIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void setIdleTimerDisabled(bool on) { m_IdleTimerDisabled = on; }

    // Notification registration is recorded; answers come only from the scenario.
    void registerUserNotificationSettings(unsigned long types) { m_UserNotificationTypes = types; }
    void registerForRemoteNotifications() { m_RegisteredRemote = true; }
    void registerForRemoteNotificationTypes(unsigned long types)
    {
        m_RegisteredRemote = true;
        m_RemoteTypes = types;
    }
    unsigned long registeredUserNotificationTypes() const { return m_UserNotificationTypes; }
    // The types of the current user-notification settings: those registered, unless the device
    // profile refuses notifications (then none).
    unsigned long currentUserNotificationTypes() const;
    // The local notifications scheduled and not yet fired or cancelled, in order of scheduling.
    // Each fires when the shell's clock reaches its fire date (a past one in the next turn): it
    // leaves the list and, while the app is active, goes to the delegate at once
    // (didReceiveLocalNotification); otherwise the system shows it (deliveredLocalNotifications)
    // and applies its badge (0 changes nothing), and the delegate gets it when the person opens
    // the app from it (the scenario's OpenFromLocalNotification).
    void scheduleLocalNotification(const UILocalNotification& notification);
    const std::vector<UILocalNotification>& scheduledLocalNotifications() const { return m_Scheduled; }
    // Fired while the app was not active, shown by the system, not yet opened; oldest first.
    const std::vector<UILocalNotification>& deliveredLocalNotifications() const { return m_Delivered; }
    // Cancels the scheduled notifications the predicate picks.
    void cancelLocalNotifications(const std::function<bool(const UILocalNotification&)>& which);
    void cancelAllLocalNotifications() { m_Scheduled.clear(); }
    unsigned long registeredRemoteNotificationTypes() const { return m_RemoteTypes; }
    bool isRegisteredForRemoteNotifications() const { return m_RegisteredRemote; }

    // URLs handed to the system are recorded (nothing opens them).
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_OpenedURLs; }
    // Whether an app handles the URL's scheme: "http", "https" and the schemes the device
    // profile lists, compared without regard to case; a text without a scheme answers false.
    bool canOpenURL(const std::string& url) const;

    // Delivers a touch event to the touches' windows (see the scenario API).
    void sendEvent(UIEvent* event);

private:
    friend class UIWindow;
    friend struct ShellAccess;
    std::shared_ptr<UIApplicationDelegate> m_Delegate;
    UIApplicationState m_State = UIApplicationStateInactive;
    UIWindow* m_KeyWindow = nullptr;
    std::vector<UIWindow*> m_Windows;
    UIInterfaceOrientation m_StatusBarOrientation = UIInterfaceOrientationPortrait;
    bool m_StatusBarHidden = false;
    long m_Badge = 0;
    bool m_IdleTimerDisabled = false;
    unsigned long m_UserNotificationTypes = 0;
    unsigned long m_RemoteTypes = 0;
    bool m_RegisteredRemote = false;
    std::vector<std::string> m_OpenedURLs;
    std::vector<UILocalNotification> m_Scheduled;
    std::vector<UILocalNotification> m_Delivered;
    uint64_t m_NextSerial = 1;
    void fireLocalNotification(uint64_t serial);
};

// Makes the application and its delegate (a registered subclass of UIApplicationDelegate found
// by `delegateClassName`), launches it (didFinishLaunchingWithOptions, then
// applicationDidBecomeActive) and runs the main run loop until it is stopped (terminate).
// An unknown delegate class fails the platform assertion and answers 1.
int UIApplicationMain(int argc, char* argv[], const char* principalClassName, const char* delegateClassName);
