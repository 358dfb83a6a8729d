/*
 * Blurs, saturates and tints an image, and finds image files in a bundle by screen scale.
 * applyBlurWithRadius does the effect work and the presets only choose its arguments. It draws the
 * source into a premultiplied bitmap, keeps that sharp copy in place, runs the box passes and
 * colour matrix on a second copy, and lays the results over the sharp one with Over before
 * Unpremultiplied turns them back into an image. Helpers share no state: buffers belong to the
 * call and are passed in. Between Draw and Unpremultiplied all pixel data stays premultiplied, and
 * every step relies on that.
 */
#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "stand-ins/uikit/Foundation.h"

namespace
{
// Radii up to this count as no blur, and saturation factors this close to 1 count as no change.
constexpr CGFloat kEpsilon = 1.1920928955078125e-7; // single-precision epsilon

// Falls back to 1 without a screen or with a non-positive scale, so the bitmap sizes derived from
// it stay usable.
CGFloat ScreenScale()
{
    UIScreen* screen = UIScreen::mainScreen();
    return screen != nullptr && screen->scale() > 0 ? screen->scale() : 1.0;
}

// Premultiplied RGBA, 8 bits a channel.
struct Bitmap
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The image drawn into a bitmap of its point size at `scale` (nearest pixel), premultiplied.
Bitmap Draw(const UIImage& image, int width, int height)
{
    // The target size is the caller's, so a mask of another size is stretched to fit the image it
    // covers.
    Bitmap out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const int sw = image.pixelWidth(), sh = image.pixelHeight();
    const std::vector<uint8_t>& src = image.rgba();
    for (int y = 0; y < height; ++y)
    {
        // The 64-bit product keeps large images from overflowing int. Halving a 4-pixel side picks
        // source pixels 0 and 2.
        const int sy = std::min(sh - 1, static_cast<int>(static_cast<int64_t>(y) * sh / height));
        for (int x = 0; x < width; ++x)
        {
            const int sx = std::min(sw - 1, static_cast<int>(static_cast<int64_t>(x) * sw / width));
            const uint8_t* s = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
            uint8_t* d = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
            const unsigned a = s[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
            d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

// One box pass along rows (step 4) or columns (step 4 * width) with extended edges: a running
// sum per channel, so every pixel costs the same whatever the kernel.
void BoxRows(const Bitmap& src, Bitmap& dst, int d)
{
    // d must be odd: the window spans 2 * half + 1 pixels, which equals the divisor d only then.
    // For d = 5, half is 2 and five pixels are summed.
    const int half = d / 2, w = src.width;
    for (int y = 0; y < src.height; ++y)
    {
        const uint8_t* row = &src.pixels[static_cast<size_t>(y) * w * 4];
        uint8_t* out = &dst.pixels[static_cast<size_t>(y) * w * 4];
        uint32_t sum[4] = {0, 0, 0, 0};
        // Primes the sum for x = 0. Positions left of the row repeat its first pixel, so the
        // window holds d samples even at the edge or when the row is shorter than the kernel.
        for (int k = -half; k <= half; ++k)
        {
            const uint8_t* p = row + std::clamp(k, 0, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                sum[c] += p[c];
        }
        for (int x = 0; x < w; ++x)
        {
            // Adding d / 2 rounds the mean: a sum of 5 with d = 3 gives (5 + 1) / 3 = 2.
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<uint8_t>((sum[c] + d / 2) / d);
            const uint8_t* leave = row + std::clamp(x - half, 0, w - 1) * 4;
            const uint8_t* enter = row + std::clamp(x + half + 1, 0, w - 1) * 4;
            // The difference may be negative; unsigned wrap-around still yields the right sum,
            // because the true total is never below zero.
            for (int c = 0; c < 4; ++c)
                sum[c] += enter[c] - leave[c];
        }
    }
}

// Keeps one running sum per byte of a row and walks the image row by row, rather than following
// each column down through memory. The caller supplies `sums` so its storage is reused between
// passes; its old contents are discarded here.
void BoxColumns(const Bitmap& src, Bitmap& dst, int d, std::vector<uint32_t>& sums)
{
    const int half = d / 2, w = src.width, h = src.height;
    const size_t stride = static_cast<size_t>(w) * 4;
    sums.assign(stride, 0);
    for (int k = -half; k <= half; ++k)
    {
        const uint8_t* row = &src.pixels[static_cast<size_t>(std::clamp(k, 0, h - 1)) * stride];
        for (size_t i = 0; i < stride; ++i)
            sums[i] += row[i];
    }
    for (int y = 0; y < h; ++y)
    {
        uint8_t* out = &dst.pixels[static_cast<size_t>(y) * stride];
        for (size_t i = 0; i < stride; ++i)
            out[i] = static_cast<uint8_t>((sums[i] + d / 2) / d);
        const uint8_t* leave = &src.pixels[static_cast<size_t>(std::clamp(y - half, 0, h - 1)) * stride];
        const uint8_t* enter = &src.pixels[static_cast<size_t>(std::clamp(y + half + 1, 0, h - 1)) * stride];
        for (size_t i = 0; i < stride; ++i)
            sums[i] += enter[i] - leave[i];
    }
}

// Source-over of premultiplied `top` onto `base`, `coverage` (0-255 per pixel, or none) scaling it.
void Over(Bitmap& base, const Bitmap& top, const std::vector<uint8_t>* coverage)
{
    const size_t count = static_cast<size_t>(base.width) * base.height;
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned cover = coverage != nullptr ? (*coverage)[i] : 255;
        uint8_t* b = &base.pixels[i * 4];
        const uint8_t* t = &top.pixels[i * 4];
        // The top's alpha and colours are scaled by the same coverage, so the scaled pixel is
        // still premultiplied. Coverage 0 leaves the base as it was.
        const unsigned ta = (t[3] * cover + 127) / 255;
        for (int c = 0; c < 4; ++c)
        {
            const unsigned tc = (t[c] * cover + 127) / 255;
            // The cap is needed because both terms are rounded separately and may add up to more
            // than 255. Example: top 100 at alpha 128 over 200 gives 100 + 200 * 127 / 255, about
            // 200.
            b[c] = static_cast<uint8_t>(std::min(255u, tc + (b[c] * (255 - ta) + 127) / 255));
        }
    }
}

// Consumes the bitmap and hands its pixels to the new image with straight alpha, the form Draw
// expects to read.
std::shared_ptr<UIImage> Unpremultiplied(Bitmap&& bitmap, CGFloat scale)
{
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4)
    {
        uint8_t* p = &bitmap.pixels[i];
        // Alpha 0 would divide by zero, and at 255 both forms are equal.
        if (p[3] == 0 || p[3] == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
    }
    return UIImage::imageWithRGBA(bitmap.width, bitmap.height, std::move(bitmap.pixels), scale);
}
} // namespace

// Radius 10 at scale 2 gives floor(37.6 + 0.5) = 38, raised to 39; radius 30 at scale 2 gives 113,
// already odd. A tiny radius gives 0 and so 1, a box that changes nothing.
int UIImageEffects::kernelSize(CGFloat radius, CGFloat screenScale)
{
    int d = static_cast<int>(std::floor(radius * screenScale * 3.0 * std::sqrt(2.0 * M_PI) / 4.0 + 0.5));
    if (d % 2 == 0)
        d += 1;
    return d;
}

std::shared_ptr<UIImage> UIImageEffects::applyBlurWithRadius(const UIImage& image, CGFloat radius,
                                                             const std::optional<UIColor>& tintColor,
                                                             CGFloat saturationDeltaFactor, const UIImage* maskImage)
{
    if (image.size().width < 1 || image.size().height < 1 || image.rgba().empty())
        return nullptr;
    if (maskImage != nullptr && maskImage->rgba().empty())
        return nullptr;
    // The result is sized by the screen's scale, not the image's own: 100 x 50 points at scale 2
    // become 200 x 100 pixels.
    const CGFloat scale = ScreenScale();
    const int width = static_cast<int>(std::lround(image.size().width * scale));
    const int height = static_cast<int>(std::lround(image.size().height * scale));
    const bool blur = radius > kEpsilon;
    const bool saturate = std::fabs(saturationDeltaFactor - 1.0) > kEpsilon;

    Bitmap output = Draw(image, width, height);
    if (blur || saturate)
    {
        // The effect runs on a copy because the sharp pixels in `output` must still show where the
        // mask does not cover.
        Bitmap effect = output;
        Bitmap other{width, height, std::vector<uint8_t>(effect.pixels.size())};
        if (blur)
        {
            const int d = kernelSize(radius, scale);
            std::vector<uint32_t> sums;
            Bitmap rows{width, height, std::vector<uint8_t>(effect.pixels.size())};
            // Three d x d boxes: first to second, back, and to the second again.
            Bitmap* from = &effect;
            Bitmap* to = &other;
            // Each pass blurs rows into `rows`, then columns into `*to`. `rows` must be a separate
            // buffer, since the running sums reread source pixels that have already been passed.
            for (int pass = 0; pass < 3; ++pass)
            {
                BoxRows(*from, rows, d);
                BoxColumns(rows, *to, d, sums);
                std::swap(from, to);
            }
            // Three swaps leave the result in `other`; this brings it back to `effect`, which the
            // later steps read.
            if (from != &effect)
                std::swap(effect, other);
        }
        if (saturate)
        {
            const CGFloat s = saturationDeltaFactor;
            // The luminance weights belong to their channels: 0.0722 blue, 0.7152 green, 0.2126 red.
            const CGFloat m[3][3] = {
                {0.2126 + 0.7873 * s, 0.2126 - 0.2126 * s, 0.2126 - 0.2126 * s}, // from red
                {0.7152 - 0.7152 * s, 0.7152 + 0.2848 * s, 0.7152 - 0.7152 * s}, // from green
                {0.0722 - 0.0722 * s, 0.0722 - 0.0722 * s, 0.0722 + 0.9278 * s}, // from blue
            };
            int fixed[3][3];
            // Weights become integers in 1/256 units, so the pixel loop needs no floating point.
            // With s = 1.8, green's share in red is -0.572, stored as -146.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    fixed[i][j] = static_cast<int>(std::lround(m[i][j] * 256));
            for (size_t i = 0; i < effect.pixels.size(); i += 4)
            {
                const uint8_t* p = &effect.pixels[i];
                uint8_t* q = &other.pixels[i];
                for (int j = 0; j < 3; ++j)
                {
                    // Each output channel j mixes all three inputs, so it is written to `other`;
                    // writing in place would feed changed values into the next channel.
                    const int v = (p[0] * fixed[0][j] + p[1] * fixed[1][j] + p[2] * fixed[2][j]) / 256;
                    // Premultiplied: a channel never exceeds its alpha.
                    q[j] = static_cast<uint8_t>(std::clamp(v, 0, static_cast<int>(p[3])));
                }
                q[3] = p[3];
            }
            std::swap(effect, other);
        }
        if (blur)
        {
            std::vector<uint8_t> coverage;
            if (maskImage != nullptr)
            {
                const Bitmap mask = Draw(*maskImage, width, height);
                coverage.resize(static_cast<size_t>(width) * height);
                // Only the mask's alpha counts; its colours are ignored.
                for (size_t i = 0; i < coverage.size(); ++i)
                    coverage[i] = mask.pixels[i * 4 + 3];
            }
            Over(output, effect, maskImage != nullptr ? &coverage : nullptr);
        }
    }
    if (tintColor)
    {
        const UIColor& t = *tintColor;
        const auto channel = [](CGFloat v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const uint8_t a = channel(t[3]);
        Bitmap fill{width, height, {}};
        fill.pixels.resize(output.pixels.size());
        // Colours are multiplied by alpha because Over expects premultiplied input. White 0.11 at
        // alpha 0.73 gives 20, 20, 20, 186.
        const uint8_t px[4] = {channel(t[0] * t[3]), channel(t[1] * t[3]), channel(t[2] * t[3]), a};
        for (size_t i = 0; i < fill.pixels.size(); i += 4)
            std::copy(px, px + 4, &fill.pixels[i]);
        Over(output, fill, nullptr);
    }
    return Unpremultiplied(std::move(output), scale);
}

// The value is the blur radius in points. At zero or below the box passes are skipped, while the
// tint is still applied.
std::shared_ptr<UIImage> UIImageEffects::applyBlurEffectWithValue(const UIImage& image, CGFloat value)
{
    return applyBlurWithRadius(image, value, UIColorWhite(0.2, 0.3), 1.8, nullptr);
}
std::shared_ptr<UIImage> UIImageEffects::applyLightEffect(const UIImage& image)
{
    return applyBlurWithRadius(image, 30, UIColorWhite(1.0, 0.3), 1.8, nullptr);
}
std::shared_ptr<UIImage> UIImageEffects::applyExtraLightEffect(const UIImage& image)
{
    return applyBlurWithRadius(image, 20, UIColorWhite(0.97, 0.2), 1.8, nullptr);
}
std::shared_ptr<UIImage> UIImageEffects::applyDarkEffect(const UIImage& image)
{
    return applyBlurWithRadius(image, 20, UIColorWhite(0.11, 0.73), 1.8, nullptr);
}
// A saturation factor of -1 mirrors each channel about the pixel's luminance L, roughly 2L - c,
// before the tint goes on top. The colour's own alpha is ignored.
std::shared_ptr<UIImage> UIImageEffects::applyTintEffectWithColor(const UIImage& image, const UIColor& color)
{
    // Device colours always have readable components: the tint keeps them with alpha 0.6.
    return applyBlurWithRadius(image, 10, UIColorRGBA(color[0], color[1], color[2], 0.6), -1, nullptr);
}

std::shared_ptr<UIImage> UIImageBundle::imageNamed(const std::string& name, const NSBundle* bundle)
{
    // Keeps the main bundle alive while the raw pointer `bundle` refers to it.
    std::shared_ptr<NSBundle> main;
    if (bundle == nullptr)
    {
        main = NSBundle::mainBundle();
        bundle = main.get();
    }
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot counts only after the last slash, so "a.b/icon" has no extension; neither does
    // "icon.".
    const std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(dot + 1) : "";
    if (extension.empty())
    {
        NSAssertionFailure("Invalid image name " + name);
        return nullptr;
    }
    if (bundle == nullptr)
        return nullptr;
    const std::string base = name.substr(0, name.size() - extension.size() - 1);
    UIScreen* screen = UIScreen::mainScreen();
    unsigned long scale = screen != nullptr ? static_cast<unsigned long>(std::lround(screen->scale())) : 1;
    if (scale == 0)
        scale = 1;
    std::string suffix;
    if (scale != 1)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "@%lux", scale);
        suffix = text;
    }
    std::string path = bundle->pathForResource(base + suffix, extension);
    // The image must carry the scale of the file actually found, or its point size would be wrong:
    // 40 pixels are 20 points at scale 2, but 40 points when the plain file is used.
    CGFloat imageScale = static_cast<CGFloat>(scale);
    if (path.empty())
    {
        path = bundle->pathForResource(base, extension);
        imageScale = 1;
    }
    if (path.empty())
        return nullptr;
    return uikit::ImageFromPNGFile(path, imageScale);
}
