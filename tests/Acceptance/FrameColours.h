#pragma once
// Colours of a presented frame at world points, as a camera sees them, for the drawing
// acceptances.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "stand-ins/uikit/EAGL.h"

namespace accept
{
// The frame's colour at a world point of the plane z = 0, as the camera sees it; -1s outside the
// frame.
struct Rgb
{
    int r = -1, g = -1, b = -1;
};
inline Rgb ColourAt(const CAEAGLLayer::Frame& frame, const Camera& camera, float x, float y)
{
    const Vector3f screen = camera.WorldToScreenPoint(Vector3f(x, y, 0));
    const int px = static_cast<int>(std::floor(screen.x));
    const int py = frame.height - 1 - static_cast<int>(std::floor(screen.y));
    if (px < 0 || py < 0 || px >= frame.width || py >= frame.height)
        return Rgb();
    const uint8_t* p = frame.pixel(px, py);
    return Rgb{p[0], p[1], p[2]};
}

inline void ExpectColour(const Rgb& actual, const int (&expected)[3], const char* where)
{
    EXPECT_NEAR(expected[0], actual.r, 1) << where;
    EXPECT_NEAR(expected[1], actual.g, 1) << where;
    EXPECT_NEAR(expected[2], actual.b, 1) << where;
}
} // namespace accept
