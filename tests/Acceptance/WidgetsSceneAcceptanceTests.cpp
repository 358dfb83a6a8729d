// The list and panel widgets in the running player: the game's build started as the player starts
// it, the content builders' widgets scene written and loaded. Its endless list over 25 objects
// starts with ten rows; dragged past its end with scripted touches and released, the content
// stops at the last window and the last rows hold and draw their objects. Its page strip snaps to
// the neighbouring page after a drag of 80 units and back after one of 60, the centred page's
// colour at the screen's centre; its carousel steps by itself after its interval and wraps from
// the last banner to the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/WidgetsSceneEngineSide.h"

namespace content
{
void RegisterWidgetsSceneClasses();
}

namespace accept
{
void RegisterTestScripts()
{
    content::RegisterWidgetsSceneClasses();
}
} // namespace accept

namespace
{
namespace wa = widgetaccept;
constexpr double kScale = 2.0; // the screen's points to pixels
// The list's column and the height a drag starts at and ends at (root units).
constexpr float kListX = 340.0f;
constexpr float kDragFrom = -250.0f, kDragTo = 250.0f;
constexpr float kRange = 25 * 100.0f - 550.0f;

struct Colour
{
    int r = -1, g = -1, b = -1;
};

class WidgetsInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 480;
        device.screenHeight = 320;
        device.screenScale = kScale;
        LaunchGameBuild(device);
        if (!s_Launched)
            return;
        s_Path = "/tmp/kesto-widgets-" + std::to_string(getpid()) + ".kesto";
        s_Loaded =
            accept::RunPasses(2) && wa::LoadWidgetsScene(s_Path) && accept::RunPassesUntil([] { return wa::Ready(); });
    }
    static void TearDownTestSuite()
    {
        StopContentServer();
        unlink(s_Path.c_str());
    }
    void SetUp() override
    {
        GameBuildSuite::SetUp();
        ASSERT_TRUE(s_Loaded) << "the widgets scene never started";
    }

    // The root view's point (origin top left) of a point of the root's units.
    static CGPoint At(float rootX, float rootY)
    {
        float px = 0, py = 0, height = 0;
        EXPECT_TRUE(wa::ScreenPixelOf(rootX, rootY, px, py, height));
        return CGPoint{px / kScale, (height - py) / kScale};
    }
    // A finger pressed at `from`, moved `giveY` first (when not 0), then to `to` in ten steps a
    // pass apart, held there long enough for the drag's momentum to die out, then lifted.
    static void Drag(float fromX, float fromY, float toX, float toY, float giveY = 0)
    {
        uikit::SendTouches({{0, UITouchPhaseBegan, At(fromX, fromY)}});
        ASSERT_TRUE(accept::RunPasses(1));
        if (giveY != 0)
        {
            uikit::SendTouches({{0, UITouchPhaseMoved, At(fromX, fromY + giveY)}});
            ASSERT_TRUE(accept::RunPasses(1));
        }
        for (int i = 1; i <= 10; ++i)
        {
            const float t = static_cast<float>(i) / 10.0f;
            uikit::SendTouches({{0, UITouchPhaseMoved, At(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t)}});
            ASSERT_TRUE(accept::RunPasses(1));
        }
        ASSERT_TRUE(accept::RunPasses(40));
        uikit::SendTouches({{0, UITouchPhaseEnded, At(toX, toY)}});
        ASSERT_TRUE(accept::RunPasses(1));
    }
    static Colour Centre()
    {
        Colour c;
        wa::CentreColour(c.r, c.g, c.b);
        return c;
    }
    static Colour OfPage(int page)
    {
        Colour c;
        wa::PageColour(page, c.r, c.g, c.b);
        return c;
    }
    static void ExpectColour(const Colour& expected, const Colour& actual, const char* where)
    {
        EXPECT_NEAR(expected.r, actual.r, 2) << where;
        EXPECT_NEAR(expected.g, actual.g, 2) << where;
        EXPECT_NEAR(expected.b, actual.b, 2) << where;
    }
    // Passes until the page strip's spring has stopped with at least `callbacks` snaps called back.
    static bool SettlePages(int callbacks)
    {
        return accept::RunPassesUntil([&] { return wa::PageCallbacks() >= callbacks && !wa::PagesSpringing(); }) &&
               accept::RunPasses(2);
    }

    static inline std::string s_Path;
    static inline bool s_Loaded = false;
};

TEST_F(WidgetsInThePlayer, TheEndlessListStartsWithTenRowsAndStopsAtItsLastWindowAfterADragPastTheEnd)
{
    std::vector<wa::Row> rows = wa::Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(rows[i].name, "ScrollItem " + std::to_string(i));
        EXPECT_EQ(rows[i].data, "Object " + std::to_string(i));
    }
    EXPECT_EQ(wa::ContentY(), 0.0f);

    // Each drag moves the content 500 units up; the fourth goes past the end. The list measures
    // its fling from the press to the first drag point, and a speed up the screen moves the
    // content down: the finger gives way downwards first, so each fling pushes on upwards.
    for (int drag = 0; drag < 4; ++drag)
    {
        ASSERT_NO_FATAL_FAILURE(Drag(kListX, kDragFrom, kListX, kDragTo, -60));
        ASSERT_TRUE(accept::RunPasses(60));
    }
    EXPECT_EQ(wa::ContentY(), kRange) << "released past the end, the content stops at the last window";

    ASSERT_TRUE(accept::RunPasses(2));
    rows = wa::Rows();
    for (int i = 19; i <= 24; ++i)
    {
        const std::string name = "ScrollItem " + std::to_string(i);
        const wa::Row* row = nullptr;
        for (const wa::Row& r : rows)
            row = r.name == name ? &r : row;
        ASSERT_NE(row, nullptr) << name << " is not there";
        EXPECT_EQ(row->data, "Object " + std::to_string(i)) << name;
        EXPECT_EQ(row->label, "Object " + std::to_string(i)) << name;
        EXPECT_GT(wa::LabelInkAt(row->rootY), 20) << name << "'s label is not drawn";
    }
}

TEST_F(WidgetsInThePlayer, ThePageStripSnapsToTheNeighbourAfterADragOf80AndBackAfterOneOf60)
{
    ASSERT_TRUE(accept::RunPasses(1));
    ExpectColour(OfPage(0), Centre(), "the first page at the start");

    // The finger goes left, so the view moves on to the right-hand page.
    EXPECT_TRUE(wa::PagesCanMove());
    ASSERT_NO_FATAL_FAILURE(Drag(0, 0, -80, 0));
    EXPECT_NEAR(wa::PagesX(), -80.0f, 0.01f) << "the strip moved with the finger";
    ASSERT_TRUE(SettlePages(1));
    EXPECT_EQ(wa::CurrentPage(), "Page1");
    ExpectColour(OfPage(1), Centre(), "after a drag of 80");

    const int before = wa::PageCallbacks();
    ASSERT_NO_FATAL_FAILURE(Drag(0, 0, -60, 0));
    EXPECT_NEAR(wa::PagesX(), -460.0f, 0.01f);
    ASSERT_TRUE(SettlePages(before + 1));
    EXPECT_EQ(wa::CurrentPage(), "Page1") << "a drag of 60 snaps back";
    ExpectColour(OfPage(1), Centre(), "after a drag of 60");
}

TEST_F(WidgetsInThePlayer, TheCarouselStepsByItselfAfterItsIntervalAndWrapsFromTheLastBannerToTheFirst)
{
    wa::PlayCarousel(2);
    const float start = wa::Now();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return wa::Now() >= start + 3.9f; }));
    EXPECT_FALSE(wa::CarouselStepping()) << "no step before the interval";
    EXPECT_EQ(wa::CarouselIndex(), 2);

    ASSERT_TRUE(accept::RunPassesUntil([] { return wa::CarouselStepping(); }));
    EXPECT_NEAR(wa::Now() - start, 4.0f, 0.05f);
    ASSERT_TRUE(accept::RunPassesUntil([] { return !wa::CarouselStepping(); }));
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(wa::CarouselIndex(), 0);
    Colour shown, first;
    wa::ColourAtRoot(wa::kCarouselCentreX, wa::kCarouselCentreY, shown.r, shown.g, shown.b);
    wa::BannerColour(0, first.r, first.g, first.b);
    ExpectColour(first, shown, "the first banner in the carousel's window");
}

TEST_F(WidgetsInThePlayer, TheTextListTheLogPanelAndTheTooltipShowWhatTheSceneGaveThem)
{
    // Wrapped to the label's width, the first paragraph first.
    const std::string text = wa::TextListText();
    EXPECT_EQ(text.rfind("Drag the pages\nsideways.\n", 0), 0u) << text;
    EXPECT_NE(text.find("The banners turn."), std::string::npos) << text;
    EXPECT_EQ(wa::LogText(), "Widgets scene started");
    EXPECT_EQ(wa::TooltipText(), "Widgets");
}
} // namespace
