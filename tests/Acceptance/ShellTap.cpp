#include "tests/Acceptance/ShellTap.h"

#include "stand-ins/uikit/Scenario.h"

namespace accept
{
namespace
{
// The root view's points, origin top left, of a screen pixel from the bottom-left corner.
CGPoint ViewPoint(float x, float y, float screenHeight, double screenScale)
{
    // The y axis flips before scaling: at height 960 and scale 2, pixel y 100 becomes (960 - 100)
    // / 2 = 430 points from the top.
    return CGPoint{x / screenScale, (screenHeight - y) / screenScale};
}
} // namespace

void TouchDownScreenPixel(float x, float y, float screenHeight, double screenScale)
{
    uikit::SendTouches({{0, UITouchPhaseBegan, ViewPoint(x, y, screenHeight, screenScale)}});
    uikit::RunFor(0.1);
}

void TouchUpScreenPixel(float x, float y, float screenHeight, double screenScale)
{
    // Unlike the press, the release runs no time itself; the caller must do so afterwards, as
    // TapScreenPixel does.
    uikit::SendTouches({{0, UITouchPhaseEnded, ViewPoint(x, y, screenHeight, screenScale)}});
}

void TapScreenPixel(float x, float y, float screenHeight, double screenScale)
{
    TouchDownScreenPixel(x, y, screenHeight, screenScale);
    TouchUpScreenPixel(x, y, screenHeight, screenScale);
    uikit::RunFor(0.1);
}

void DragScreenPixels(float x0, float y0, float x1, float y1, int steps, float screenHeight, double screenScale)
{
    auto at = [&](float x, float y) { return ViewPoint(x, y, screenHeight, screenScale); };
    uikit::SendTouches({{0, UITouchPhaseBegan, at(x0, y0)}});
    uikit::RunFor(0.1);
    // Counting from 1 skips the start point, already sent as the press, and ends exactly on the
    // end point: 4 steps from 0 to 100 give 25, 50, 75, 100. With steps at 0 no move is sent.
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        uikit::SendTouches({{0, UITouchPhaseMoved, at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)}});
        uikit::RunFor(1.0 / 30.0);
    }
    uikit::RunFor(0.1);
    uikit::SendTouches({{0, UITouchPhaseEnded, at(x1, y1)}});
    uikit::RunFor(0.1);
}
} // namespace accept
