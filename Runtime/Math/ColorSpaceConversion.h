#pragma once
// The active colour space and the conversion of colour components and colours between gamma and
// linear space (32-bit floats; alpha is never converted).
#include <cmath> // pow

#include "Runtime/Math/Color.h"

// The colour space the player runs in: 0 gamma, 1 linear; -1 when no player settings exist.
enum ColorSpace
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The player settings' validated colour space, or kUninitializedColorSpace when no player
// settings object exists.
ColorSpace GetActiveColorSpace();

// The player settings install the query when they load and remove it (null) when destroyed,
// so this library does not depend on them.
typedef ColorSpace (*ActiveColorSpaceQuery)();
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);

inline float GammaToLinearSpace(float value)
{
    if (value <= 0.04045F)
        return value / 12.92F;
    if (value < 1.0F)
        return std::pow((value + 0.055F) / 1.055F, 2.4F);
    return std::pow(value, 2.4F);
}

inline float LinearToGammaSpace(float value)
{
    if (value <= 0.0F)
        return 0.0F;
    if (value <= 0.0031308F)
        return 12.92F * value;
    if (value <= 1.0F)
        return 1.055F * std::pow(value, 0.41666F) - 0.055F;
    return std::pow(value, 0.41666F);
}

// A colour's r, g and b converted to linear space; alpha is never converted.
inline ColorRGBAf GammaToLinearSpace(const ColorRGBAf& c)
{
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

// The colour as shaders and the device take it: linear when the active colour space is linear.
inline ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& c)
{
    return GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(c) : c;
}
