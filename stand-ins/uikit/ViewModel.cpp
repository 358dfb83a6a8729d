#include "stand-ins/uikit/ViewModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <png.h>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/RunLoop.h"

const char* const kCAMediaTimingFunctionEaseIn = "easeIn";
const char* const kCAMediaTimingFunctionEaseOut = "easeOut";
const char* const kCAMediaTimingFunctionLinear = "linear";

// ---- text ----------------------------------------------------------------------------------

namespace
{
// Code points of a UTF-8 text (a broken sequence counts its bytes one by one).
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (length == 1 || i + length > text.size())
        {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = c & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(cp);
        i += length;
    }
    return out;
}

CGFloat Advance(char32_t cp, const UIFont& font)
{
    return cp >= 0x1100 ? font.pointSize : font.pointSize * 0.5;
}
} // namespace

namespace uikit
{
CGSize MeasureText(const std::string& text, const UIFont& font, CGFloat width)
{
    const std::vector<char32_t> cps = CodePoints(text);
    if (cps.empty())
        return CGSize{0, 0};
    CGFloat widest = 0, line = 0;
    int lines = 1;
    size_t i = 0;
    auto newLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    while (i < cps.size())
    {
        if (cps[i] == '\n')
        {
            newLine();
            ++i;
            continue;
        }
        // The next word with its leading space.
        size_t end = i;
        CGFloat word = 0;
        while (end < cps.size() && cps[end] != '\n' && (end == i || cps[end] != ' '))
            word += Advance(cps[end++], font);
        if (width > 0 && line > 0 && line + word > width)
        {
            newLine();
            if (cps[i] == ' ')
            {
                word -= Advance(' ', font);
                ++i;
            }
        }
        if (width > 0 && word > width)
        {
            // A word wider than the line breaks by characters.
            for (; i < end; ++i)
            {
                const CGFloat a = Advance(cps[i], font);
                if (line > 0 && line + a > width)
                    newLine();
                line += a;
            }
            continue;
        }
        line += word;
        i = end;
    }
    widest = std::max(widest, line);
    return CGSize{widest, lines * font.lineHeight()};
}
} // namespace uikit

// ---- scrolling and gestures ----------------------------------------------------------------

void UIScrollView::setContentOffset(const CGPoint& offset)
{
    if (offset.x == m_Offset.x && offset.y == m_Offset.y)
        return;
    m_Offset = offset;
    if (m_Delegate != nullptr)
        m_Delegate->scrollViewDidScroll(*this);
}

bool UITapGestureRecognizer::tap(UIView* touchedView)
{
    if (!isEnabled())
        return false;
    if (m_Delegate != nullptr && !m_Delegate->gestureRecognizerShouldReceiveTouch(*this, touchedView))
        return false;
    if (m_Action)
        m_Action();
    return true;
}

// ---- layers and animations -----------------------------------------------------------------

std::shared_ptr<CABasicAnimation> CABasicAnimation::animationWithKeyPath(const std::string& keyPath)
{
    auto animation = std::make_shared<CABasicAnimation>();
    animation->m_KeyPath = keyPath;
    return animation;
}

CALayer::~CALayer()
{
    for (auto& [key, animation] : m_Animations)
        NSRunLoop::mainRunLoop().cancelPerform(animation->m_Token);
}

void CALayer::setBounds(const CGRect& bounds)
{
    m_Bounds = bounds;
}

CGPoint CALayer::position() const
{
    return m_View != nullptr ? m_View->center() : m_Position;
}

void CALayer::setPosition(const CGPoint& position)
{
    m_Position = position;
    if (m_View != nullptr)
        m_View->setCenter(position);
}

struct CABasicAnimation::Pending
{
    std::shared_ptr<CAAnimationDelegate> delegate;
    std::function<void(bool)> completion;

    // Tells the delegate and the completion once, then lets both go (the delegate may be the
    // last owner of a screen).
    void finish(CABasicAnimation& animation, bool finished)
    {
        std::shared_ptr<CAAnimationDelegate> d = std::move(delegate);
        std::function<void(bool)> c = std::move(completion);
        delegate.reset();
        completion = nullptr;
        if (d)
            d->animationDidStop(animation, finished);
        if (c)
            c(finished);
    }
};

void CALayer::addAnimation(const std::shared_ptr<CABasicAnimation>& animation, const std::string& key)
{
    if (animation == nullptr)
        return;
    removeAnimationForKey(key);
    animation->m_Begin = uikit::GetClock().now();
    animation->m_Finished = false;
    auto pending = std::make_shared<CABasicAnimation::Pending>();
    pending->delegate = std::move(animation->m_Delegate);
    pending->completion = std::move(animation->m_Completion);
    animation->m_Delegate.reset();
    animation->m_Completion = nullptr;
    animation->m_Pending = pending;
    m_Animations.emplace_back(key, animation);
    std::weak_ptr<objc::Object> layer = weak_from_this();
    // The entry holds the animation: one replaced at its end still finishes in its turn.
    animation->m_Token =
        NSRunLoop::mainRunLoop().performAfterDelay(animation->m_Duration, [layer, running = animation, pending] {
            running->m_Finished = true;
            if (std::shared_ptr<objc::Object> owner = layer.lock())
            {
                auto& list = static_cast<CALayer&>(*owner).m_Animations;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const auto& entry) { return entry.second == running; }),
                           list.end());
            }
            pending->finish(*running, true);
        });
}

CABasicAnimation* CALayer::animationForKey(const std::string& key) const
{
    for (const auto& [k, animation] : m_Animations)
        if (k == key)
            return animation.get();
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_Animations)
        keys.push_back(entry.first);
    return keys;
}

void CALayer::removeAnimationForKey(const std::string& key)
{
    for (auto it = m_Animations.begin(); it != m_Animations.end(); ++it)
        if (it->first == key)
        {
            const std::shared_ptr<CABasicAnimation> animation = it->second;
            m_Animations.erase(it);
            // One whose time is up has finished: it ends as finished, in its turn.
            if (animation->endTime() <= uikit::GetClock().now())
                return;
            std::shared_ptr<CABasicAnimation::Pending> pending = animation->m_Pending.lock();
            NSRunLoop::mainRunLoop().cancelPerform(animation->m_Token);
            // As on the platform, the delegate hears of the removal later, never inside the call.
            if (pending)
                NSRunLoop::mainRunLoop().performAfterDelay(
                    0.0, [animation, pending] { pending->finish(*animation, false); });
            return;
        }
}

void CALayer::removeAllAnimations()
{
    while (!m_Animations.empty())
        removeAnimationForKey(m_Animations.front().first);
}

// ---- images --------------------------------------------------------------------------------

namespace uikit
{
std::shared_ptr<UIImage> ImageFromPNGFile(const std::string& path, CGFloat scale)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    // Checked before the buffer is sized: a header naming a huge image is refused.
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
    {
        png_image_free(&image);
        return nullptr;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    return UIImage::imageWithRGBA(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels),
                                  scale > 0 ? scale : 1.0);
}

namespace
{
struct Canvas
{
    int width, height;
    CGFloat scale;
    std::vector<uint8_t> pixels;

    // The pixel span [x0, x1) x [y0, y1) of a rectangle in points, clipped to the clip and the canvas.
    std::array<int, 4> pixelsOf(const CGRect& r, const CGRect& clip) const
    {
        const auto at = [&](CGFloat v) { return static_cast<int>(std::lround(v * scale)); };
        return {std::max(0, at(std::max(r.origin.x, clip.origin.x))),
                std::max(0, at(std::max(r.origin.y, clip.origin.y))),
                std::min(width, at(std::min(r.origin.x + r.size.width, clip.origin.x + clip.size.width))),
                std::min(height, at(std::min(r.origin.y + r.size.height, clip.origin.y + clip.size.height)))};
    }
    // Source-over of a colour with coverage alpha into the clip, a rectangle in points.
    void fill(const CGRect& r, const UIColor& c, CGFloat alpha, const CGRect& clip)
    {
        const CGFloat a = c[3] * alpha;
        if (a <= 0)
            return;
        const auto [x0, y0, x1, y1] = pixelsOf(r, clip);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                blend(&pixels[(static_cast<size_t>(y) * width + x) * 4], c[0], c[1], c[2], a);
    }
    static void blend(uint8_t* p, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
    {
        const CGFloat keep = 1 - a;
        p[0] = static_cast<uint8_t>(std::lround(std::clamp(r * a * 255 + p[0] * keep, 0.0, 255.0)));
        p[1] = static_cast<uint8_t>(std::lround(std::clamp(g * a * 255 + p[1] * keep, 0.0, 255.0)));
        p[2] = static_cast<uint8_t>(std::lround(std::clamp(b * a * 255 + p[2] * keep, 0.0, 255.0)));
        p[3] = static_cast<uint8_t>(std::lround(std::clamp(a * 255 + p[3] * keep, 0.0, 255.0)));
    }
    // The image scaled into r (nearest pixel), premultiplied-free source-over.
    void draw(const UIImage& image, const CGRect& r, CGFloat alpha, const CGRect& clip)
    {
        const std::vector<uint8_t>& src = image.rgba();
        const int sw = image.pixelWidth(), sh = image.pixelHeight();
        if (src.empty() || sw <= 0 || sh <= 0 || r.size.width <= 0 || r.size.height <= 0)
            return;
        const auto [x0, y0, x1, y1] = pixelsOf(r, clip);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const int sx = std::clamp(static_cast<int>((x / scale - r.origin.x) / r.size.width * sw), 0, sw - 1);
                const int sy = std::clamp(static_cast<int>((y / scale - r.origin.y) / r.size.height * sh), 0, sh - 1);
                const uint8_t* s = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
                blend(&pixels[(static_cast<size_t>(y) * width + x) * 4], s[0] / 255.0, s[1] / 255.0, s[2] / 255.0,
                      s[3] / 255.0 * alpha);
            }
    }
};

CGRect Intersect(const CGRect& a, const CGRect& b)
{
    const CGFloat x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const CGFloat x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRectMake(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

// Draws `view` whose bounds' origin sits at `origin` in the canvas.
void DrawTree(Canvas& canvas, UIView& view, const CGPoint& origin, CGFloat alpha, const CGRect& clip)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    const CGFloat a = alpha * view.alpha();
    const CGRect box = CGRectMake(origin.x, origin.y, view.bounds().size.width, view.bounds().size.height);
    canvas.fill(box, view.backgroundColor(), a, clip);
    if (auto* imageView = dynamic_cast<UIImageView*>(&view); imageView != nullptr && imageView->image())
        canvas.draw(*imageView->image(), box, a, clip);
    const CGRect inner = view.clipsToBounds() ? Intersect(clip, box) : clip;
    for (const std::shared_ptr<UIView>& sub : view.subviews())
    {
        const CGRect f = sub->frame();
        DrawTree(
            canvas, *sub,
            CGPoint{origin.x + f.origin.x - view.bounds().origin.x, origin.y + f.origin.y - view.bounds().origin.y}, a,
            inner);
    }
}
} // namespace

std::shared_ptr<UIImage> SnapshotView(UIView& view, CGFloat scale)
{
    if (!(scale > 0))
        scale = 1;
    const int w = static_cast<int>(std::lround(view.bounds().size.width * scale));
    const int h = static_cast<int>(std::lround(view.bounds().size.height * scale));
    if (w <= 0 || h <= 0)
        return nullptr;
    Canvas canvas{w, h, scale, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
    const CGRect all = CGRectMake(0, 0, view.bounds().size.width, view.bounds().size.height);
    // The view itself at the origin, its own frame offset aside.
    canvas.fill(all, view.backgroundColor(), view.alpha(), all);
    const CGRect inner = all;
    for (const std::shared_ptr<UIView>& sub : view.subviews())
    {
        const CGRect f = sub->frame();
        DrawTree(canvas, *sub, CGPoint{f.origin.x - view.bounds().origin.x, f.origin.y - view.bounds().origin.y},
                 view.alpha(), inner);
    }
    return UIImage::imageWithRGBA(w, h, std::move(canvas.pixels), scale);
}
} // namespace uikit

KESTO_REGISTER_CLASS(UILabel);
KESTO_REGISTER_CLASS(UIScrollView);
KESTO_REGISTER_CLASS(CAGradientLayer);
