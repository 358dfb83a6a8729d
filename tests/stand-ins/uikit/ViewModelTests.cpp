// The view model of code-built screens: layer animations on the virtual clock ending in order
// through their delegates, removal telling "not finished", PNG images at a scale, snapshots and
// the text measure, and buttons tracking a finger.
#include <gtest/gtest.h>

#include <filesystem>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/ViewModel.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Drives small view trees by hand: touches are sent in screen points, time passes by running the
// main run loop, and results are read from action names, delegate calls, pixels and text sizes.
// Recorder is the delegate that the animations of one test share; it lists their key paths in the
// order the stops arrive and adds " removed" to one that did not finish. The shell is reset on
// both sides of each test, because the run loop is shared between them.
class Recorder : public CAAnimationDelegate
{
public:
    void animationDidStop(CABasicAnimation& animation, bool finished) override
    {
        stops.push_back(animation.keyPath() + (finished ? "" : " removed"));
    }
    std::vector<std::string> stops;
};

class ViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override { uikit::ResetShell(); }
    void TearDown() override { uikit::ResetShell(); }
};

// A person's finger on a button: down sends the touch-down actions, lifted inside the
// touch-up-inside ones; lifted outside, nothing more; the view under the button hears nothing.
TEST_F(ViewModelTest, ButtonsTrackTheFingerAndKeepTheirTouches)
{
    // Fills the window under the panel and the button. The panel handles no touches itself, so
    // what lands on it passes up the responder chain and is counted here.
    class Ground : public UIView
    {
    public:
        using UIView::UIView;
        void touchesEnded(const UITouchSet&, UIEvent*) override { ++ended; }
        int ended = 0;
    };
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto root = std::make_shared<UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto ground = std::make_shared<Ground>(CGRectMake(0, 0, 320, 480));
    root->view()->addSubview(ground);
    auto panel = std::make_shared<UIView>(CGRectMake(100, 200, 100, 100));
    ground->addSubview(panel);
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // The frame is in the panel's points, and the panel sits at (100, 200): 100 + 10 = 110 and 200
    // + 20 = 220 give the button's corner on the screen.
    button->setFrame(CGRectMake(10, 20, 40, 30));
    panel->addSubview(button);
    std::vector<std::string> actions;
    button->addTarget([&] { actions.push_back("down"); }, UIControlEventTouchDown);
    button->addTarget([&] { actions.push_back("up inside"); }, UIControlEventTouchUpInside);
    // The button's own points are (110..150, 220..250) on the screen.
    const auto tap = [](CGPoint down, CGPoint up) {
        uikit::SendTouches({{0, UITouchPhaseBegan, down}});
        uikit::SendTouches({{0, UITouchPhaseEnded, up}});
    };

    tap({130, 235}, {131, 236});
    EXPECT_EQ(actions, (std::vector<std::string>{"down", "up inside"}));
    // Goes down just inside the corner at (150, 250) and lifts at x 160. Ten points past the edge
    // already count as outside, so only "down" is added.
    tap({149, 249}, {160, 235});
    EXPECT_EQ(actions, (std::vector<std::string>{"down", "up inside", "down"})) << "lifted outside";
    tap({151, 235}, {151, 235});
    EXPECT_EQ(actions.size(), 3u) << "just past its edge: not the button";
    EXPECT_EQ(ground->ended, 1) << "only the touch beside the button reaches the view under it";
}

TEST_F(ViewModelTest, AnimationsEndByTheirEndTimeThenTheirOrder)
{
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    auto recorder = std::make_shared<Recorder>();
    // The path serves as the animation's key too, so adding the same path twice replaces the first
    // animation.
    const auto add = [&](const char* path, double seconds) {
        auto a = CABasicAnimation::animationWithKeyPath(path);
        a->setDuration(seconds);
        a->setDelegate(recorder);
        view->layer()->addAnimation(a, path);
        return a;
    };
    // Position and opacity both end at 0.8, and the tie is settled by the order of adding. Bounds
    // is added second but ends first, at 0.25, so the expected order is not simply the order of
    // adding.
    add("position", 0.8);
    add("bounds", 0.25);
    add("opacity", 0.8);
    view->layer()->setPosition(CGPointMake(40, 50));
    EXPECT_EQ(view->center().x, 40) << "a view's layer moves the view";
    EXPECT_EQ(view->layer()->animationKeys().size(), 3u);
    NSRunLoop::mainRunLoop().runUntil(0.5);
    EXPECT_EQ(recorder->stops, std::vector<std::string>{"bounds"});
    NSRunLoop::mainRunLoop().runUntil(1.0);
    EXPECT_EQ(recorder->stops, (std::vector<std::string>{"bounds", "position", "opacity"}));
    EXPECT_TRUE(view->layer()->animationKeys().empty());

    auto replaced = CABasicAnimation::animationWithKeyPath("position");
    bool removed = false;
    // Set only when the completion is called with false, so a normal end would leave it unset.
    replaced->setCompletion([&](bool finished) { removed = !finished; });
    replaced->setDelegate(recorder);
    view->layer()->addAnimation(replaced, "position");
    std::weak_ptr<Recorder> held = recorder;
    // The stop of the replaced animation is held back until the run loop turns, so a caller is not
    // called back in the middle of its own addAnimation.
    add("position", 1); // the same key replaces the running one
    EXPECT_FALSE(removed) << "never inside the call";
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(recorder->stops.back(), "position removed");
    EXPECT_TRUE(removed);
    // The add lambda captures recorder by reference and so owns no share of it. The local
    // "replaced" is still alive, so the last check also needs a stopped animation to hold no share
    // of its delegate.
    recorder.reset();
    EXPECT_FALSE(held.expired()) << "a running animation keeps its delegate";
    NSRunLoop::mainRunLoop().runUntil(3.0);
    EXPECT_TRUE(held.expired()) << "and lets it go when it ends";
}

TEST_F(ViewModelTest, PngImagesKeepTheirScaleAndSnapshotsDrawColours)
{
    const std::string path = testfolders::TestPath("img@2x.png");
    // Alpha is 200 as well, so the comparison below would fail if loading multiplied the colours
    // by alpha: 200 * 200 / 255 is about 157.
    std::vector<uint8_t> px(8 * 6 * 4, 200);
    ASSERT_TRUE(uikit::WritePNG(path, 8, 6, px.data()));
    std::shared_ptr<UIImage> image = uikit::ImageFromPNGFile(path, 2);
    ASSERT_NE(image, nullptr);
    // The size is in points, pixels divided by the scale: 8 / 2 = 4 and 6 / 2 = 3.
    EXPECT_EQ(image->size().width, 4);
    EXPECT_EQ(image->size().height, 3);
    EXPECT_EQ(image->rgba(), px);
    EXPECT_EQ(uikit::ImageFromPNGFile(testfolders::TestPath("none.png"), 1), nullptr);

    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 4, 2));
    auto half = std::make_shared<UIView>(CGRectMake(2, 0, 2, 2));
    half->setBackgroundColor(UIColorRGBA(1, 0, 0, 1));
    root->addSubview(half);
    std::shared_ptr<UIImage> shot = uikit::SnapshotView(*root, 1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->rgba()[3], 0) << "clear where nothing is";
    // Four bytes a pixel: byte 2 * 4 = 8 is the red of pixel (2, 0), the first one the half view
    // covers, and byte 11 is its alpha.
    EXPECT_EQ(shot->rgba()[2 * 4], 255);
    EXPECT_EQ(shot->rgba()[2 * 4 + 3], 255);
}

TEST_F(ViewModelTest, TextWrapsAtWords)
{
    const UIFont font = UIFont::systemFontOfSize(10); // 5 points a character, lines of 12
    EXPECT_EQ(uikit::MeasureText("", font, 0).height, 0);
    // A width of 0 sets no limit, so nine characters stay on one line: 9 * 5 = 45.
    EXPECT_EQ(uikit::MeasureText("abcd efgh", font, 0).width, 45);
    EXPECT_EQ(uikit::MeasureText("abcd efgh", font, 30).height, 24) << "two lines";
    // Four characters fit into 20 points, so ten characters break into 4 + 4 + 2, three lines of
    // 12.
    EXPECT_EQ(uikit::MeasureText("abcdefghij", font, 20).height, 36) << "a long word breaks";
    EXPECT_EQ(uikit::MeasureText("a\nb", font, 0).height, 24);
}
} // namespace
