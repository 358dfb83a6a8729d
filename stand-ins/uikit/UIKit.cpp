/*
 * Models the UIKit objects of a headless app: geometry, responders, views, images, screens,
 * windows, view controllers, the device and the application. Shared objects live in the shell
 * state, are made on first use and are dropped together by the reset. Touches enter through the
 * application's sendEvent, go to their views and climb the responder chain. Size changes mark
 * views for layout, which runs at the end of a run loop turn, and windows turn their root view to
 * the orientation that device, controller and delegate allow. Back pointers between views, layers,
 * controllers and windows are raw, so the destructors clear them.
 */
#include "stand-ins/uikit/UIKit.h"

#include <png.h>

#include <iterator>

#include "stand-ins/uikit/GameController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Motion.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ShellInternal.h"

const char* const UIApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
const char* const UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const UIApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
const char* const UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
const char* const UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
const char* const UIScreenDidConnectNotification = "UIScreenDidConnectNotification";
const char* const UIScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";
const char* const UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
const char* const UIApplicationSignificantTimeChangeNotification = "UIApplicationSignificantTimeChangeNotification";
const char* const UIApplicationWillChangeStatusBarFrameNotification =
    "UIApplicationWillChangeStatusBarFrameNotification";
const char* const UIApplicationWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";

// ---- geometry ------------------------------------------------------------------------------

const CGAffineTransform CGAffineTransformIdentity{};

// Points are row vectors: x' = a*x + c*y + tx and y' = b*x + d*y + ty. A quarter turn therefore
// takes (1, 0) to (0, 1).
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    const CGFloat c = std::cos(angle), s = std::sin(angle);
    return CGAffineTransform{c, s, -s, c, 0, 0};
}

// Applies t1 first and t2 second, so the order matters: a move by (10, 0) followed by a quarter
// turn ends with the translation (0, 10).
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2)
{
    return CGAffineTransform{t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t)
{
    const CGFloat det = t.a * t.d - t.b * t.c;
    if (det == 0)
        return t; // not invertible: answered unchanged, as the platform does
    CGAffineTransform r{t.d / det, -t.b / det, -t.c / det, t.a / det, 0, 0};
    // The translation has to be undone in the inverted axes, so it goes through the new matrix:
    // scale 2 with tx = 10 gives a = 0.5 and tx = -5.
    r.tx = -(t.tx * r.a + t.ty * r.c);
    r.ty = -(t.tx * r.b + t.ty * r.d);
    return r;
}

// Compares exactly, without tolerance, so a matrix that rounding left slightly off counts as a
// real transform.
bool CGAffineTransformIsIdentity(const CGAffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

// ---- CATransaction -------------------------------------------------------------------------

namespace
{
int gTransactionDepth = 0;
bool gAnimationsEnabled = true;
// Not owned; a view that is destroyed while it has the focus clears this itself.
UIResponder* gFirstResponder = nullptr;
// Weak, so that waiting for layout keeps no view alive.
std::vector<std::weak_ptr<UIView>> gPendingLayout;
} // namespace

void CATransaction::begin()
{
    ++gTransactionDepth;
}
void CATransaction::commit()
{
    // A commit without a matching begin is ignored, which keeps the depth from going negative.
    if (gTransactionDepth > 0)
        --gTransactionDepth;
}
void CATransaction::setDisableActions(bool) {}
int CATransaction::depth()
{
    return gTransactionDepth;
}

// ---- responders ----------------------------------------------------------------------------

void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    // The default for each touch method is to pass the call up the chain unchanged; an override
    // that does not call its base version ends the climb there.
    if (UIResponder* next = nextResponder())
        next->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    if (UIResponder* next = nextResponder())
        next->touchesCancelled(touches, event);
}

// Takes the focus over directly: the responder that had it before is not told and its
// resignFirstResponder is not called.
bool UIResponder::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    gFirstResponder = this;
    return true;
}

// Answers true even for a responder without the focus, and never takes the focus from another one.
bool UIResponder::resignFirstResponder()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
    return true;
}

bool UIResponder::isFirstResponder() const
{
    return gFirstResponder == this;
}

UIResponder* UIResponder::currentFirstResponder()
{
    return gFirstResponder;
}

// ---- touches and events --------------------------------------------------------------------

UIWindow* UITouch::window() const
{
    // The touch holds its view weakly, so once the view is gone there is no window either.
    auto v = m_View.lock();
    return v ? v->window() : nullptr;
}

// Subtracts the view's origin within the root: a touch at (100, 200) is at (80, 150) in a view
// whose origin lies at (20, 50). Without a view, or once the root is gone, the root point is
// answered as it is.
static CGPoint LocationIn(const CGPoint& rootPoint, const std::shared_ptr<UIView>& root, const UIView* view)
{
    if (!view || !root)
        return rootPoint;
    const CGPoint origin = view->convertPointToAncestor(CGPoint{0, 0}, root.get());
    return CGPoint{rootPoint.x - origin.x, rootPoint.y - origin.y};
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    return LocationIn(m_Location, m_Root.lock(), view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    return LocationIn(m_PreviousLocation, m_Root.lock(), view);
}

UITouchSet UIEvent::touchesForView(const UIView* view) const
{
    UITouchSet result;
    for (auto& t : m_AllTouches)
        if (t->view() == view)
            result.push_back(t);
    return result;
}

// ---- views ---------------------------------------------------------------------------------

static Class* LayerClassOfView(Class*)
{
    return CALayer::StaticClass();
}

Class* UIView::StaticClass()
{
    static Class* cls = [] {
        Class* c = Class::registerClass("UIView", UIResponder::StaticClass(), ObjcFactoryFor<UIView>());
        // A class method rather than a virtual one, because layerShared sends "layerClass" to the
        // view's class; a subclass can answer with a layer class of its own.
        c->addClassMethod("layerClass", &LayerClassOfView, "#8@0:4");
        return c;
    }();
    return cls;
}

UIView::UIView() = default;

UIView::UIView(const CGRect& frame)
{
    setFrame(frame);
}

// Subviews and the layer are shared and may outlive this view, so their raw pointers back to it
// are cleared.
UIView::~UIView()
{
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
    if (m_Layer)
        m_Layer->m_View = nullptr;
    for (auto& sub : m_Subviews)
        sub->m_Superview = nullptr;
}

CGRect UIView::frame() const
{
    // The bounding box of the transformed bounds around the center.
    const CGFloat w = m_Bounds.size.width, h = m_Bounds.size.height;
    // Bounds of 100 by 50 under a quarter turn (a = 0, b = 1, c = -1, d = 0) give a frame of 50 by
    // 100 around the same center.
    const CGFloat fw = std::fabs(w * m_Transform.a) + std::fabs(h * m_Transform.c);
    const CGFloat fh = std::fabs(w * m_Transform.b) + std::fabs(h * m_Transform.d);
    return CGRectMake(m_Center.x - fw / 2, m_Center.y - fh / 2, fw, fh);
}

// The frame is not stored: it is split into center and bounds, and frame() computes it again from
// them. The origin of the bounds is kept.
void UIView::setFrame(const CGRect& frame)
{
    m_Center = CGPoint{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
    CGRect b = m_Bounds;
    b.size = frame.size;
    if (!CGAffineTransformIsIdentity(m_Transform))
    {
        // Undefined on the platform; keep the frame's size along the rotated axes.
        if (std::fabs(m_Transform.b) > std::fabs(m_Transform.a))
            std::swap(b.size.width, b.size.height);
    }
    setBounds(b);
}

void UIView::setBounds(const CGRect& bounds)
{
    const CGSize old = m_Bounds.size;
    // Stored before the subviews are resized, because resizeSubviews takes the growth as the new
    // m_Bounds minus the old size.
    m_Bounds = bounds;
    if (m_Layer)
        m_Layer->m_Bounds = bounds;
    // A change of the origin alone neither resizes subviews nor asks for layout.
    if (old.width != bounds.size.width || old.height != bounds.size.height)
    {
        resizeSubviews(old);
        setNeedsLayout();
    }
}

// Shares the growth of each axis equally among the parts the subview's mask marks as flexible.
// With a flexible left margin and width, 100 more points move the subview by 50 and widen it by
// 50. Shrinking works the same way with negative shares.
void UIView::resizeSubviews(const CGSize& oldSize)
{
    if (!m_AutoresizesSubviews)
        return;
    const CGFloat dw = m_Bounds.size.width - oldSize.width, dh = m_Bounds.size.height - oldSize.height;
    for (auto& sub : m_Subviews)
    {
        const unsigned long mask = sub->m_AutoresizingMask;
        if (!mask)
            continue;
        CGRect f = sub->frame();
        auto spread = [](CGFloat delta, unsigned long m, unsigned long lead, unsigned long size, unsigned long trail,
                         CGFloat& origin, CGFloat& length) {
            // A flexible trailing margin takes a share too, but nothing has to be written for it:
            // it is the space left over after origin and length.
            const int parts = ((m & lead) ? 1 : 0) + ((m & size) ? 1 : 0) + ((m & trail) ? 1 : 0);
            if (!parts)
                return;
            const CGFloat share = delta / parts;
            if (m & lead)
                origin += share;
            if (m & size)
                length += share;
        };
        spread(dw, mask, UIViewAutoresizingFlexibleLeftMargin, UIViewAutoresizingFlexibleWidth,
               UIViewAutoresizingFlexibleRightMargin, f.origin.x, f.size.width);
        spread(dh, mask, UIViewAutoresizingFlexibleTopMargin, UIViewAutoresizingFlexibleHeight,
               UIViewAutoresizingFlexibleBottomMargin, f.origin.y, f.size.height);
        // Goes through setBounds, so a subview whose size changes resizes its own subviews in
        // turn.
        sub->setFrame(f);
    }
}

void UIView::setContentScaleFactor(CGFloat scale)
{
    // Kept in the view as well, since the layer may not exist yet; layerShared hands the value
    // over when it makes one.
    m_ContentScale = scale;
    if (m_Layer)
        m_Layer->setContentsScale(scale);
}

// Makes the layer on first use, so that the class of the finished object decides its kind.
std::shared_ptr<CALayer> UIView::layerShared()
{
    if (!m_Layer)
    {
        Class* layerClass = objc_send_class<Class*>(getClass(), "layerClass");
        // An answer that is no layer class, or one that yields no instance, falls through to a
        // plain CALayer, so callers always get a layer.
        if (layerClass && layerClass->isSubclassOf(CALayer::StaticClass()))
            m_Layer = std::dynamic_pointer_cast<CALayer>(layerClass->createInstance());
        if (!m_Layer)
            m_Layer = std::make_shared<CALayer>();
        m_Layer->m_Bounds = m_Bounds;
        m_Layer->setContentsScale(m_ContentScale);
        m_Layer->m_View = this;
    }
    return m_Layer;
}

// Depth first, beginning with the view itself: with duplicate tags the nearest one on the first
// matching branch wins.
UIView* UIView::viewWithTag(long tag)
{
    if (m_Tag == tag)
        return this;
    for (const auto& sub : m_Subviews)
        if (UIView* found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

CALayer* UIView::layer()
{
    return layerShared().get();
}

// Climbs to the topmost view and answers null when that is not a window, as for a view tree not
// yet attached. A window answers itself.
UIWindow* UIView::window() const
{
    const UIView* v = this;
    while (v->m_Superview)
        v = v->m_Superview;
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(v));
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    if (!view || view.get() == this)
        return;
    // `view` may refer to the very element of the old parent's list that removeFromSuperview
    // erases, so a copy keeps both pointer and view alive. Adding a view again to the same parent
    // moves it to the front.
    std::shared_ptr<UIView> keep = view;
    if (view->m_Superview)
        view->removeFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(keep);
    keep->setNeedsLayout();
}

void UIView::removeFromSuperview()
{
    UIView* parent = m_Superview;
    if (!parent)
        return;
    // Cleared before the erase, which may drop the last owner and destroy this view; no member may
    // be touched after it.
    m_Superview = nullptr;
    std::erase_if(parent->m_Subviews, [&](const std::shared_ptr<UIView>& v) { return v.get() == this; });
}

// The end of the list is the front: hitTest searches from there. A view that is not a direct
// subview is ignored.
void UIView::bringSubviewToFront(UIView* view)
{
    auto it = std::find_if(m_Subviews.begin(), m_Subviews.end(), [&](const auto& v) { return v.get() == view; });
    if (it == m_Subviews.end())
        return;
    auto keep = *it;
    m_Subviews.erase(it);
    m_Subviews.push_back(keep);
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    if (!recognizer)
        return;
    // The view owns the recognizer, which points back without owning.
    recognizer->m_View = this;
    m_Recognizers.push_back(recognizer);
}

void UIView::setNeedsLayout()
{
    m_NeedsLayout = true;
    // Already waiting: the flag keeps a view from entering the queue twice, however often it
    // changes within a turn.
    if (m_LayoutQueued)
        return;
    static bool observing = false;
    // One observer serves all views, so it is added only by the first call.
    if (!observing)
    {
        observing = true;
        NSRunLoop::mainRunLoop().addEndOfTurnObserver(&UIView::layoutPendingViews);
    }
    // A view not yet owned by a shared pointer (still being constructed) is queued on its next
    // change or when it is added to a superview.
    auto self = std::static_pointer_cast<UIView>(weak_from_this().lock());
    if (!self)
        return;
    // Set only once a shared pointer was found; setting it earlier would shut out a view under
    // construction from being queued later.
    m_LayoutQueued = true;
    gPendingLayout.push_back(self);
}

// Lays out this view and everything below it at once. Views that are still queued stay there, but
// layoutPendingViews skips them because their flag is already cleared.
void UIView::layoutIfNeeded()
{
    if (m_NeedsLayout)
    {
        // Cleared before the call, so that a change made during the layout can mark the view
        // again.
        m_NeedsLayout = false;
        layoutSubviews();
    }
    // A copy, since a layout may add or remove subviews while the loop runs.
    auto subviews = m_Subviews;
    for (auto& sub : subviews)
        sub->layoutIfNeeded();
}

void UIView::layoutPendingViews()
{
    // Layout may mark further views; run until none is left (bounded against cycles).
    for (int round = 0; round < 16 && !gPendingLayout.empty(); ++round)
    {
        auto pending = std::move(gPendingLayout);
        // A moved-from vector has no specified content, so it is emptied explicitly before layouts
        // add to it again.
        gPendingLayout.clear();
        for (auto& weak : pending)
            if (auto view = weak.lock())
            {
                // Cleared before the layout, so a view that marks itself or is marked by others
                // meanwhile joins the next round. Views left after 16 rounds stay queued for the
                // next turn.
                view->m_LayoutQueued = false;
                if (!view->m_NeedsLayout)
                    continue;
                view->m_NeedsLayout = false;
                view->layoutSubviews();
            }
    }
}

bool UIView::pointInside(const CGPoint& point) const
{
    return CGRectContainsPoint(CGRect{{0, 0}, m_Bounds.size}, point);
}

// Answers the deepest view under the point, or null. A subview is asked only when the point lies
// inside its parent, so parts that stick out get no touches, and a hidden or disabled view shuts
// out its whole subtree.
UIView* UIView::hitTest(const CGPoint& point)
{
    if (m_Hidden || !m_UserInteraction || !pointInside(point))
        return nullptr;
    // Backwards, because later subviews lie on top of earlier ones.
    for (auto it = m_Subviews.rbegin(); it != m_Subviews.rend(); ++it)
    {
        const CGRect f = (*it)->frame();
        // The point moves into the subview's coordinates: (30, 40) becomes (20, 30) for a subview
        // at (10, 10).
        if (UIView* hit = (*it)->hitTest(CGPoint{point.x - f.origin.x, point.y - f.origin.y}))
            return hit;
    }
    return this;
}

// Adds up the frame origins on the way to `ancestor`, whose own origin is left out. With null, or
// a view that is no ancestor, the sum runs through the topmost view.
CGPoint UIView::convertPointToAncestor(const CGPoint& point, const UIView* ancestor) const
{
    CGPoint p = point;
    for (const UIView* v = this; v && v != ancestor; v = v->m_Superview)
    {
        const CGRect f = v->frame();
        p.x += f.origin.x;
        p.y += f.origin.y;
    }
    return p;
}

UIResponder* UIView::nextResponder() const
{
    // A controller's root view goes to the controller first, which continues with the view's
    // superview; a window passes on to the application.
    if (m_ViewController)
        return m_ViewController;
    return m_Superview;
}

void UIView::setAnimationsEnabled(bool enabled)
{
    gAnimationsEnabled = enabled;
}

bool UIView::areAnimationsEnabled()
{
    return gAnimationsEnabled;
}

// ---- images and small views ----------------------------------------------------------------

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path)
{
    // Reads only the first 24 bytes of a PNG: signature (8), chunk length (4), "IHDR" (4), width
    // (4) and height (4). The pixels are not decoded, and a shorter file or another format answers
    // null.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in || !in.read(reinterpret_cast<char*>(header), sizeof(header)))
        return nullptr;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header) ||
        std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
        return nullptr;
    // PNG numbers have their highest byte first: 00 00 01 40 is 320.
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    auto image = std::make_shared<UIImage>();
    image->m_Size = CGSize{double(be32(16)), double(be32(20))};
    image->m_Path = path;
    return image;
}

// The pixels must be exactly width * height * 4 bytes; the product is formed in size_t so that it
// does not overflow an int. The scale test is written as a negation so that NaN is refused too.
std::shared_ptr<UIImage> UIImage::imageWithRGBA(int width, int height, std::vector<uint8_t> pixels, CGFloat scale)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4 ||
        !(scale > 0))
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->m_Scale = scale;
    // The size is in points: 640 pixels at scale 2 are 320 points.
    image->m_Size = CGSize{double(width) / scale, double(height) / scale};
    image->m_Pixels = std::move(pixels);
    return image;
}

namespace
{
// Called by libpng for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
} // namespace

std::vector<uint8_t> UIImagePNGRepresentation(const UIImage* image)
{
    std::vector<uint8_t> out;
    if (image == nullptr)
        return out;
    // An image from a file has no pixels in memory, so the file's bytes are handed back as they
    // are; they are empty if it can no longer be read.
    if (!image->path().empty())
    {
        std::ifstream in(image->path(), std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return out;
    }
    const int width = image->pixelWidth(), height = image->pixelHeight();
    if (image->rgba().size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4 || width <= 0)
        return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failures, as info is also null when the write struct could not be made.
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports errors by jumping back here, so this must be set before the writing calls.
    // The bytes collected so far are dropped and the answer is empty.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(image->rgba().data() + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image) : m_Image(std::move(image))
{
    // Takes the image's size in points; without an image the frame keeps its default.
    if (m_Image)
        setFrame(CGRect{{0, 0}, m_Image->size()});
}

// ---- screens -------------------------------------------------------------------------------

std::shared_ptr<UIScreen> UIScreen::make(CGFloat width, CGFloat height, CGFloat scale, CGFloat nativeScale)
{
    auto s = std::make_shared<UIScreen>();
    s->m_Bounds = CGRectMake(0, 0, width, height);
    s->m_Scale = scale;
    // A native scale of zero or less means none was given, and the plain scale stands in.
    s->m_NativeScale = nativeScale > 0 ? nativeScale : scale;
    // The mode is in pixels: 320 by 480 points at scale 2 give 640 by 960.
    s->m_PreferredMode.size = CGSize{width * scale, height * scale};
    s->m_CurrentMode = s->m_PreferredMode;
    return s;
}

UIScreen* UIScreen::mainScreen()
{
    uikit::ShellState& state = uikit::GetShellState();
    // The profile is read once, on first use. A later change to it reaches the main screen only
    // after a reset has dropped this object.
    if (!state.mainScreen)
    {
        const uikit::ScreenProfile& p = uikit::GetDeviceProfile().screen;
        state.mainScreen = make(p.width, p.height, p.scale, p.nativeScale);
    }
    return state.mainScreen.get();
}

std::vector<UIScreen*> UIScreen::screens()
{
    // While listing is off, even the main screen is left out, though mainScreen() still answers
    // it.
    if (!uikit::GetShellState().screensListed)
        return {};
    std::vector<UIScreen*> result{mainScreen()};
    for (auto& s : uikit::GetShellState().externalScreens)
        result.push_back(s.get());
    return result;
}

// ---- windows -------------------------------------------------------------------------------

UIWindow::UIWindow() : UIWindow(UIScreen::mainScreen()->bounds()) {}

UIWindow::UIWindow(const CGRect& frame) : UIView(frame)
{
    m_Screen = UIScreen::mainScreen();
    // A new window stays hidden until it is shown, for example by makeKeyAndVisible. The
    // application lists it by raw pointer, which the destructor takes out again.
    setHidden(true);
    UIApplication::sharedApplication()->m_Windows.push_back(this);
}

UIWindow::~UIWindow()
{
    // Reads the shell state instead of calling sharedApplication(), which would make a new
    // application while the old one is being dropped.
    if (auto& app = uikit::GetShellState().application)
    {
        std::erase(app->m_Windows, this);
        if (app->m_KeyWindow == this)
            app->m_KeyWindow = nullptr;
    }
}

// Bit n of the mask stands for orientation n. Only what both the controller and the delegate allow
// remains, which may be nothing.
static unsigned long AllowedOrientations(UIWindow* window, const UIViewController* controller)
{
    unsigned long mask = controller->resolvedSupportedInterfaceOrientations();
    UIApplication* app = UIApplication::sharedApplication();
    if (UIApplicationDelegate* delegate = app->delegate())
        mask &= delegate->supportedInterfaceOrientationsForWindow(app, window);
    return mask;
}

// Keeps the preferred orientation if allowed, else takes the first allowed one in the order 1, 3,
// 4, 2. With mask 24 (bits 3 and 4) and 1 preferred the answer is 3. An empty mask keeps a valid
// preference.
static UIInterfaceOrientation FirstAllowed(unsigned long mask, UIInterfaceOrientation preferred)
{
    if (preferred >= 1 && preferred <= 4 && (mask & (1ul << preferred)))
        return preferred;
    for (long o : {1L, 3L, 4L, 2L})
        if (mask & (1ul << o))
            return static_cast<UIInterfaceOrientation>(o);
    return preferred >= 1 && preferred <= 4 ? preferred : UIInterfaceOrientationPortrait;
}

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller)
{
    if (controller == m_RootViewController)
        return;
    const bool visible = !isHidden();
    // The copy keeps the old controller alive through its callbacks. They are sent only if its
    // view really sits in this window, and the appearance calls only while the window is visible.
    if (auto old = m_RootViewController)
    {
        if (old->m_View && old->m_View->superview() == this)
        {
            if (visible)
                old->viewWillDisappear(false);
            old->m_View->removeFromSuperview();
            if (visible)
                old->viewDidDisappear(false);
        }
    }
    m_RootViewController = controller;
    if (!controller)
        return;
    UIApplication* app = UIApplication::sharedApplication();
    const UIInterfaceOrientation o =
        FirstAllowed(AllowedOrientations(this, controller.get()), app->statusBarOrientation());
    // Set before the view is asked for, because that may load it, and the controller's loading
    // code can then already see the orientation.
    controller->m_InterfaceOrientation = o;
    app->setStatusBarOrientation(o);
    auto view = controller->viewShared();
    if (visible)
        controller->viewWillAppear(false);
    if (view->superview() != this)
        addSubview(view);
    layoutRootView();
    if (visible)
        controller->viewDidAppear(false);
}

// Turns the root view instead of the window. In a window of 320 by 480, landscape right gives the
// view bounds of 480 by 320, a turn of 90 degrees and the center (160, 240), so it covers the
// window exactly.
void UIWindow::layoutRootView()
{
    if (!m_RootViewController || !m_RootViewController->m_View)
        return;
    UIView* root = m_RootViewController->m_View.get();
    const UIInterfaceOrientation o = m_RootViewController->m_InterfaceOrientation;
    CGSize size = bounds().size;
    const bool landscape = o == UIInterfaceOrientationLandscapeLeft || o == UIInterfaceOrientationLandscapeRight;
    // Swaps when the shape does not fit the orientation: landscape with a taller window, or
    // portrait with a wider one. A square swaps without effect.
    if (landscape == (size.height > size.width))
        std::swap(size.width, size.height);
    CGFloat angle = 0;
    if (o == UIInterfaceOrientationPortraitUpsideDown)
        angle = M_PI;
    else if (o == UIInterfaceOrientationLandscapeRight)
        angle = M_PI / 2;
    else if (o == UIInterfaceOrientationLandscapeLeft)
        angle = -M_PI / 2;
    root->setTransform(angle == 0 ? CGAffineTransformIdentity : CGAffineTransformMakeRotation(angle));
    root->setCenter(CGPoint{bounds().size.width / 2, bounds().size.height / 2});
    // Center and bounds are set instead of the frame, as the size is meant along the view's own,
    // turned axes.
    root->setBounds(CGRect{{0, 0}, size});
}

void UIWindow::updateRotation()
{
    // Holds the controller while its rotation callbacks run.
    auto controller = m_RootViewController;
    if (!controller)
        return;
    const unsigned long mask = AllowedOrientations(this, controller.get());
    const UIInterfaceOrientation current = controller->m_InterfaceOrientation;
    UIInterfaceOrientation target = current;
    const long device = UIDevice::currentDevice()->orientation();
    // Device orientations outside 1 to 4 change nothing here, and a turn needs the mask and both
    // of the controller's answers to agree.
    if (device >= 1 && device <= 4 && (mask & (1ul << device)) && controller->resolvedShouldAutorotate() &&
        controller->resolvedShouldAutorotateToInterfaceOrientation(device))
        target = static_cast<UIInterfaceOrientation>(device);
    // Runs even if the device asked for no turn: a current orientation that is no longer allowed
    // has to be left. An empty mask makes FirstAllowed answer the current one, so nothing happens.
    if (!(mask & (1ul << target)))
        target = FirstAllowed(mask, target);
    if (target == current)
        return;
    controller->willRotateToInterfaceOrientation(target, 0.3);
    controller->m_InterfaceOrientation = target;
    UIApplication::sharedApplication()->setStatusBarOrientation(target);
    layoutRootView();
    // Layout runs now instead of at the end of the turn, so that the "did rotate" call finds the
    // final sizes.
    if (controller->m_View)
        controller->m_View->layoutIfNeeded();
    controller->didRotateFromInterfaceOrientation(current);
}

void UIWindow::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void UIWindow::makeKeyWindow()
{
    UIApplication::sharedApplication()->m_KeyWindow = this;
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication()->m_KeyWindow == this;
}

UIResponder* UIWindow::nextResponder() const
{
    return UIApplication::sharedApplication();
}

// ---- view controllers ----------------------------------------------------------------------

UIViewController::~UIViewController()
{
    // The presented controller and the view may outlive this one, so their pointers back are
    // cleared; the view's only if no other controller has taken it over.
    if (m_Presented != nullptr)
        m_Presented->m_Presenting = nullptr;
    if (m_View && m_View->m_ViewController == this)
        m_View->m_ViewController = nullptr;
}

void UIViewController::loadView()
{
    setView(std::make_shared<UIView>(UIScreen::mainScreen()->bounds()));
}

std::shared_ptr<UIView> UIViewController::viewShared()
{
    if (!m_View)
    {
        // An override of loadView must not ask for view(): m_View is still null then, and the call
        // would come straight back here.
        loadView();
        // An override may leave no view behind; a plain one takes its place, so viewDidLoad and
        // the callers can rely on having one.
        if (!m_View)
            setView(std::make_shared<UIView>(UIScreen::mainScreen()->bounds()));
        viewDidLoad();
    }
    return m_View;
}

UIView* UIViewController::view()
{
    return viewShared().get();
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    // The old view forgets this controller, but only if it still points to it.
    if (m_View && m_View->m_ViewController == this)
        m_View->m_ViewController = nullptr;
    m_View = std::move(view);
    if (m_View)
        m_View->m_ViewController = this;
}

unsigned long UIViewController::resolvedSupportedInterfaceOrientations() const
{
    // Compared as a number, not as text: "5.1.1" reads as 5.1 and "10.2" as 10.2, which is rightly
    // not below 6.
    const bool before6 = std::strtod(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) < 6.0;
    // Before version 6 the controller is asked about each orientation in turn: a yes for 1 and 3
    // gives 2 | 8 = 10. From 6 on its mask method is asked, and a controller with neither gets the
    // default for the device's idiom.
    if (before6 && respondsToSelector("shouldAutorotateToInterfaceOrientation:"))
    {
        unsigned long mask = 0;
        for (long o = 1; o <= 4; ++o)
            if (resolvedShouldAutorotateToInterfaceOrientation(o))
                mask |= 1ul << o;
        return mask;
    }
    if (respondsToSelector("supportedInterfaceOrientations"))
        return objc_send<unsigned long>(const_cast<UIViewController*>(this), "supportedInterfaceOrientations");
    return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad
               ? UIInterfaceOrientationMaskAll
               : UIInterfaceOrientationMaskAllButUpsideDown;
}

bool UIViewController::resolvedShouldAutorotate() const
{
    if (respondsToSelector("shouldAutorotate"))
        return objc_send<bool>(const_cast<UIViewController*>(this), "shouldAutorotate");
    return true;
}

bool UIViewController::resolvedShouldAutorotateToInterfaceOrientation(long orientation) const
{
    const bool before6 = std::strtod(UIDevice::currentDevice()->systemVersion().c_str(), nullptr) < 6.0;
    if (before6 && respondsToSelector("shouldAutorotateToInterfaceOrientation:"))
        return objc_send<bool>(const_cast<UIViewController*>(this),
                               "shouldAutorotateToInterfaceOrientation:", orientation);
    // With no such method, or from version 6 on, there is no objection here and the mask alone
    // decides.
    return true;
}

UIResponder* UIViewController::nextResponder() const
{
    // Skips the controller's own view, which already passed the event here; going back to it would
    // loop.
    return m_View ? m_View->superview() : nullptr;
}

void UIViewController::attemptRotationToDeviceOrientation()
{
    for (UIWindow* w : UIApplication::sharedApplication()->windows())
        w->updateRotation();
}

// ---- device and application ----------------------------------------------------------------

UIDevice* UIDevice::currentDevice()
{
    auto& state = uikit::GetShellState();
    if (!state.device)
        state.device = std::make_shared<UIDevice>();
    return state.device.get();
}

std::string UIDevice::systemVersion() const
{
    return uikit::GetDeviceProfile().systemVersion;
}
std::string UIDevice::systemName() const
{
    return uikit::GetDeviceProfile().systemName;
}
std::string UIDevice::model() const
{
    return uikit::GetDeviceProfile().model;
}
std::string UIDevice::name() const
{
    return uikit::GetDeviceProfile().name;
}
UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const
{
    return uikit::GetDeviceProfile().idiom == 1 ? UIUserInterfaceIdiomPad : UIUserInterfaceIdiomPhone;
}

UIApplication* UIApplication::sharedApplication()
{
    auto& state = uikit::GetShellState();
    if (!state.application)
        state.application = std::make_shared<UIApplication>();
    return state.application.get();
}

const char* const UILocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

unsigned long UIApplication::currentUserNotificationTypes() const
{
    // Refused notifications hide the registered types, but m_UserNotificationTypes keeps them.
    return uikit::GetDeviceProfile().notificationsRefused ? 0 : m_UserNotificationTypes;
}

void UIApplication::scheduleLocalNotification(const UILocalNotification& notification)
{
    m_Scheduled.push_back(notification);
    // The serial ties the timer to this entry of the list, since the entry may be cancelled or
    // change its position before the time comes.
    const uint64_t serial = m_NextSerial++;
    m_Scheduled.back().serial = serial;
    // A fire date in the past gives a delay of 0, so it still goes through the run loop and not
    // through this call.
    const double delay = std::max(0.0, notification.fireDate - uikit::GetClock().now());
    // The application is looked up when the time comes: a fresh shell has a new one (and a reset
    // run loop, which drops this).
    NSRunLoop::mainRunLoop().performAfterDelay(
        delay, [serial] { UIApplication::sharedApplication()->fireLocalNotification(serial); });
}

void UIApplication::fireLocalNotification(uint64_t serial)
{
    const auto found = std::find_if(m_Scheduled.begin(), m_Scheduled.end(),
                                    [serial](const UILocalNotification& n) { return n.serial == serial; });
    if (found == m_Scheduled.end())
        return; // cancelled meanwhile
    // Copied because the erase ends the entry. Erasing before delivery lets the delegate schedule
    // or cancel others without meeting this one again.
    const UILocalNotification notification = *found;
    m_Scheduled.erase(found);
    if (m_State != UIApplicationStateActive)
    {
        // The system shows it and applies its badge (0 changes nothing).
        m_Delivered.push_back(notification);
        if (notification.applicationIconBadgeNumber != 0)
            m_Badge = notification.applicationIconBadgeNumber;
        return;
    }
    if (m_Delegate != nullptr)
        m_Delegate->didReceiveLocalNotification(this, notification);
}

void UIApplication::cancelLocalNotifications(const std::function<bool(const UILocalNotification&)>& which)
{
    // Only the list changes: the timers still run, find no entry with their serial and do nothing.
    // Notifications already delivered are not touched.
    std::erase_if(m_Scheduled, which);
}

bool UIApplication::openURL(const std::string& url)
{
    // The address is only recorded and nothing is opened, so the answer is true for any text.
    m_OpenedURLs.push_back(url);
    return true;
}

// Looks only at the scheme, the part before the first colon, ignoring case: "HTTPS:" matches
// "https". No colon, or one at the very start, answers false.
bool UIApplication::canOpenURL(const std::string& url) const
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto sameScheme = [&](const std::string& scheme) {
        // The lengths are compared first, which also keeps std::equal from reading past the end of
        // the address.
        return scheme.size() == colon && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (sameScheme("http") || sameScheme("https"))
        return true;
    const std::vector<std::string>& schemes = uikit::GetDeviceProfile().urlSchemes;
    return std::any_of(schemes.begin(), schemes.end(), sameScheme);
}

void UIApplication::sendEvent(UIEvent* event)
{
    if (!event)
        return;
    // Per phase, then per view, in the order the touches appear in the event.
    for (UITouchPhase phase : {UITouchPhaseBegan, UITouchPhaseMoved, UITouchPhaseEnded, UITouchPhaseCancelled})
    {
        // Each view gets one call per phase with all its touches: two fingers down on one view and
        // a third moving on another give touchesBegan with two touches, then touchesMoved with
        // one. Touches without a view are left out.
        std::vector<UIView*> views;
        for (auto& t : event->allTouches())
            if (t->phase() == phase && t->view() && std::find(views.begin(), views.end(), t->view()) == views.end())
                views.push_back(t->view());
        for (UIView* view : views)
        {
            UITouchSet set;
            for (auto& t : event->allTouches())
                if (t->phase() == phase && t->view() == view)
                    set.push_back(t);
            switch (phase)
            {
                case UITouchPhaseBegan: view->touchesBegan(set, event); break;
                case UITouchPhaseMoved: view->touchesMoved(set, event); break;
                case UITouchPhaseEnded: view->touchesEnded(set, event); break;
                default: view->touchesCancelled(set, event); break;
            }
        }
    }
}

namespace uikit
{
// Classes of the platform exist from the start, as the platform's do.
void RegisterBuiltinClasses()
{
    // Calling StaticClass() in the list is what does the work, since it registers a class on its
    // first call; the loop body has nothing to do.
    for (Class* c : {objc::Object::StaticClass(),
                     UIResponder::StaticClass(),
                     UIView::StaticClass(),
                     UIWindow::StaticClass(),
                     UIViewController::StaticClass(),
                     UIApplication::StaticClass(),
                     UIApplicationDelegate::StaticClass(),
                     UIScreen::StaticClass(),
                     UIDevice::StaticClass(),
                     UITouch::StaticClass(),
                     UIEvent::StaticClass(),
                     UIGestureRecognizer::StaticClass(),
                     UIPinchGestureRecognizer::StaticClass(),
                     UIImage::StaticClass(),
                     UIImageView::StaticClass(),
                     UIActivityIndicatorView::StaticClass(),
                     CALayer::StaticClass(),
                     CAEAGLLayer::StaticClass(),
                     CAMetalLayer::StaticClass(),
                     EAGLContext::StaticClass(),
                     EAGLSharegroup::StaticClass(),
                     CADisplayLink::StaticClass(),
                     NSTimer::StaticClass(),
                     CMMotionManager::StaticClass()})
        (void)c;
    RegisterGameControllerClass();
}

ShellState& GetShellState()
{
    // Never destroyed: at process exit the app's objects would reach statics of the app (its
    // splash screen, its view controllers) that are already gone. ResetShell clears it instead.
    static ShellState* state = new ShellState();
    return *state;
}

// The globals go first, so that no focus or pending layout from the old views carries over. The
// objects are made anew by the next call that asks for them; until then code must not use pointers
// it kept from before.
void ResetUIKitObjects()
{
    ShellState& state = GetShellState();
    gFirstResponder = nullptr;
    gPendingLayout.clear();
    gAnimationsEnabled = true;
    gTransactionDepth = 0;
    // The application lets its delegate (and the windows it holds) go first.
    state.application.reset();
    state.device.reset();
    state.mainScreen.reset();
    state.externalScreens.clear();
    state.screensListed = true;
}
} // namespace uikit
