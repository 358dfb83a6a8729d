#pragma once
// Image helpers of the terms screens: the blur effect behind the notice pop-up with its presets,
// and the loader that takes an image of the screen's scale from a resource bundle.
//
// The blur works on premultiplied RGBA at the main screen's scale: three d x d box passes with
// extended edges (a close approximation of a Gaussian; each pass is two running sums, so the cost
// does not grow with the radius), then the saturation matrix, then the source, the blurred copy
// (clipped to the mask's alpha) and the tint composed over each other.
#include <memory>
#include <optional>
#include <string>

#include "stand-ins/uikit/ViewModel.h"

class NSBundle;

struct UIImageEffects
{
    // None when the image is under one point wide or high, has no pixels, or the mask has none.
    static std::shared_ptr<UIImage> applyBlurWithRadius(const UIImage& image, CGFloat radius,
                                                        const std::optional<UIColor>& tintColor,
                                                        CGFloat saturationDeltaFactor, const UIImage* maskImage);
    static std::shared_ptr<UIImage> applyBlurEffectWithValue(const UIImage& image, CGFloat value);
    static std::shared_ptr<UIImage> applyLightEffect(const UIImage& image);
    static std::shared_ptr<UIImage> applyExtraLightEffect(const UIImage& image);
    static std::shared_ptr<UIImage> applyDarkEffect(const UIImage& image);
    static std::shared_ptr<UIImage> applyTintEffectWithColor(const UIImage& image, const UIColor& color);
    // The box kernel's side for a radius in points at a screen scale (always odd).
    static int kernelSize(CGFloat radius, CGFloat screenScale);
};

struct UIImageBundle
{
    // The image file `name` ("x.png") of the bundle (null: the main bundle), its "@<scale>x" form
    // first on a screen of scale above 1. A name without an extension fails the assertion
    // "Invalid image name <name>" and answers none.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name, const NSBundle* bundle);
};
