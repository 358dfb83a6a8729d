// The UI package's controls in the running player on OpenGL ES: scenes of
// make-ui-controls-fixtures loaded as levels, tapped and dragged through the shell's touches,
// which reach the controls through the scene's event system, touch module and the canvas's
// graphic raycaster; fades, drags and springs run on the player's virtual clock. Results are read
// from the scene and from the presented frames. One player for the suite.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/CanvasSceneSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIControlsEngineSide.h"
#include "tests/Acceptance/UIControlsFixtures.h"
#include "tests/Acceptance/UIGraphicsEngineSide.h"

namespace
{
namespace uc = uicontrolsaccept;
namespace ug = uigraphicsaccept;
using Lines = std::vector<std::string>;

// The default device at scale 2, the game's landscape screen: 1136 x 640 pixels.
constexpr double kScale = 2.0;
constexpr double kScreenHeightPixels = 640.0;
// Passes of the 60 Hz display link in 0.2 s.
constexpr int kFifthOfASecond = 12;

struct ControlScenes
{
    static constexpr const char* kWriter = KESTO_MAKE_UI_CONTROLS_FIXTURES;
    static constexpr const char* kFramePrefix = "ui-controls-";
};
class ControlsInThePlayer : public accept::CanvasSceneSuite<ControlScenes>
{
protected:
    void SetUp() override
    {
        accept::CanvasSceneSuite<ControlScenes>::SetUp();
        uc::ClearHeard();
    }
    // The touch point (points, origin top left) of a screen pixel (origin bottom left).
    static CGPoint At(double x, double y) { return CGPoint{x / kScale, (kScreenHeightPixels - y) / kScale}; }
    static void Tap(CGPoint p)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, p}});
        ASSERT_TRUE(accept::RunPasses(2));
        uikit::SendTouches({{0, UITouchPhaseEnded, p}});
        ASSERT_TRUE(accept::RunPasses(2));
    }
    static int Grey(int x, int y) { return ug::PixelAt(x, y)[0]; }
};

TEST_F(ControlsInThePlayer, AButtonTapRunsItsSceneListenerOnceShowsPressedThenHighlightedAndIgnoresTapsWhenOff)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kButtonScene));
    ASSERT_TRUE(accept::RunPasses(2));
    const float* r = accept::kButtonRect;
    const int cx = int(r[0] + r[2] / 2), cy = int(r[1] + r[3] / 2);
    EXPECT_NEAR(255, Grey(cx, cy), 1) << "normal: the white image untinted";

    Tap(At(cx, cy));
    EXPECT_EQ(Lines{"Clicked"}, uc::Heard()) << "one tap, one call of the persistent listener";

    uc::ClearHeard();
    uikit::SendTouches({{0, UITouchPhaseBegan, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(kFifthOfASecond));
    EXPECT_NEAR(200, Grey(cx, cy), 1) << "held: the pressed tint";
    uikit::SendTouches({{0, UITouchPhaseEnded, At(cx, cy)}});
    ASSERT_TRUE(accept::RunPasses(kFifthOfASecond));
    EXPECT_NEAR(245, Grey(cx, cy), 1) << "released: highlighted, since the press selected it";
    EXPECT_EQ(Lines{"Clicked"}, uc::Heard());

    uc::ClearHeard();
    ASSERT_TRUE(uc::SetInteractable(accept::kButtonName, false));
    ASSERT_TRUE(accept::RunPasses(2));
    Tap(At(cx, cy));
    EXPECT_EQ(Lines{}, uc::Heard()) << "a non-interactable button runs nothing";
}

TEST_F(ControlsInThePlayer, AScrollRectDragMovesItsContentByThePointersTravelAfterTheDragBegan)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kScrollScene));
    ASSERT_TRUE(accept::RunPasses(2));
    const float* v = accept::kScrollViewRect;
    const double x = v[0] + v[2] / 2, y0 = v[1] + v[3] / 2;
    float px = 0, py = 0;
    ASSERT_TRUE(uc::AnchoredPosition(accept::kScrollContentName, px, py));
    EXPECT_FLOAT_EQ(accept::kScrollContentY, py);

    uikit::SendTouches({{0, UITouchPhaseBegan, At(x, y0)}});
    ASSERT_TRUE(accept::RunPasses(1));
    for (int i = 1; i <= 10; ++i)
    {
        uikit::SendTouches({{0, UITouchPhaseMoved, At(x, y0 + 10.0 * i)}});
        ASSERT_TRUE(accept::RunPasses(1));
    }
    uikit::SendTouches({{0, UITouchPhaseEnded, At(x, y0 + 100.0)}});
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_TRUE(uc::AnchoredPosition(accept::kScrollContentName, px, py));
    EXPECT_FLOAT_EQ(0.0f, px) << "a vertical-only rect keeps x";
    EXPECT_FLOAT_EQ(accept::kScrollContentY + 90.0f, py) << "100 pixels of travel, 90 of them after the drag began";

    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(uc::AnchoredPosition(accept::kScrollContentName, px, py));
    EXPECT_FLOAT_EQ(accept::kScrollContentY + 90.0f, py) << "without inertia the content stays";
}

TEST_F(ControlsInThePlayer, ASliderTapAtThreeQuartersOfTheTrackSetsTheValueTheHandleAndOneEvent)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kSliderScene));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_FLOAT_EQ(0.0f, uc::SliderValue(accept::kSliderName));
    const float* r = accept::kSliderRect;
    Tap(At(r[0] + r[2] * 0.75, r[1] + r[3] / 2));
    EXPECT_FLOAT_EQ(0.75f, uc::SliderValue(accept::kSliderName));
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    ASSERT_TRUE(uc::Anchors(accept::kSliderHandleName, minX, minY, maxX, maxY));
    EXPECT_FLOAT_EQ(0.75f, minX);
    EXPECT_FLOAT_EQ(0.0f, minY);
    EXPECT_FLOAT_EQ(0.75f, maxX);
    EXPECT_FLOAT_EQ(1.0f, maxY);
    EXPECT_EQ(Lines{"ValueChanged 0.7500"}, uc::Heard());
    // The frame shows the handle at its new place and the track where it stood.
    ASSERT_TRUE(accept::RunPasses(1));
    const int hy = int(r[1] + r[3] / 2);
    EXPECT_GT(Grey(int(r[0] + r[2] * 0.75), hy), 190) << "the handle";
    EXPECT_NEAR(accept::kSliderTrackGrey, Grey(int(r[0] + 2), hy), 1) << "the track at the handle's old place";
}

// Nothing here calls the controls: the player's script manager runs the scaler's Update and the
// scroll rect's LateUpdate every frame.
TEST_F(ControlsInThePlayer, TheScalerAndTheScrollRectSpringRunEveryFrameOfThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kFramesScene));
    // The first frame after a level load measures no time, and the next no unscaled time when the player
    // has measured none before (a first load); the spring runs on unscaled time, so it starts after both.
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_FLOAT_EQ(1136.0f / 320.0f, uc::CanvasScaleFactor()) << "1136 pixels wide over a reference 320 wide";

    float x = 0, y = 0;
    ASSERT_TRUE(uc::AnchoredPosition(accept::kSpringContentName, x, y));
    float last = y;
    EXPECT_GE(last, -accept::kSpringPull);
    for (int pass = 0; pass < 5; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        ASSERT_TRUE(uc::AnchoredPosition(accept::kSpringContentName, x, y));
        EXPECT_GT(y, last) << "the spring moves the content back on pass " << pass;
        EXPECT_LE(y, 0.0f) << "without passing its rest";
        last = y;
    }
    ASSERT_TRUE(accept::RunPasses(120));
    ASSERT_TRUE(uc::AnchoredPosition(accept::kSpringContentName, x, y));
    EXPECT_NEAR(0.0f, y, 0.5f) << "at rest after two seconds";

    ASSERT_TRUE(uc::SetScalerReference(1136, 640));
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_FLOAT_EQ(1.0f, uc::CanvasScaleFactor()) << "the next frame's Update applies the new reference";
}
} // namespace
