// The game view's size report carries the engine orientation of its content orientation: 1 to 4
// as they are, anything else as portrait (1).
#include <gtest/gtest.h>

#include "Classes/KestoView.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Classes/EngineProbe.h"

namespace
{
TEST(KestoViewOrientation, TheSizeReportConvertsTheContentOrientation)
{
    uikit::ResetShell();
    struct Case
    {
        double width, height; // points, at scale 2
        int rotatedTo;
        int reported;
    };
    // The engine keeps an orientation that fits the view's shape.
    const Case cases[] = {{320, 568, 1, 1}, {320, 568, 2, 2}, {568, 320, 3, 3}, {568, 320, 4, 4},
                          {320, 568, 0, 1}, {320, 568, 5, 1}, {320, 568, -3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotatedTo);
        auto view = std::make_shared<KestoView>(CGRectMake(0, 0, c.width, c.height), 2.0);
        view->willRotateTo(c.rotatedTo);
        view->layoutSubviews();
        EXPECT_EQ(c.reported, probe::ReportedViewOrientation());
        EXPECT_EQ(static_cast<int>(2 * c.width), probe::ReportedViewWidth());
    }
}
} // namespace
