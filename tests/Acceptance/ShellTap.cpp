#include "tests/Acceptance/ShellTap.h"

#include "stand-ins/uikit/Scenario.h"

namespace accept
{
void TapScreenPixel(float x, float y, float screenHeight, double screenScale)
{
    // The root view's points, origin top left.
    const CGPoint p{x / screenScale, (screenHeight - y) / screenScale};
    uikit::SendTouches({{0, UITouchPhaseBegan, p}});
    uikit::RunFor(0.1);
    uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    uikit::RunFor(0.1);
}
} // namespace accept
