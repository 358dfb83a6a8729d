#pragma once
// Sets the active colour space (ColorSpaceConversion.h) for a scope; on leaving, no colour-space
// query is installed again.
#include "Runtime/Math/ColorSpaceConversion.h"

class ColorSpaceScope
{
public:
    explicit ColorSpaceScope(ColorSpace space)
    {
        Space() = space;
        SetActiveColorSpaceQuery([] { return Space(); });
    }
    ~ColorSpaceScope() { SetActiveColorSpaceQuery(nullptr); }
    ColorSpaceScope(const ColorSpaceScope&) = delete;
    ColorSpaceScope& operator=(const ColorSpaceScope&) = delete;

private:
    static ColorSpace& Space()
    {
        static ColorSpace space = kGammaColorSpace;
        return space;
    }
};
