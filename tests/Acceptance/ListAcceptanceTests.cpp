// A scrolling list in the running player on OpenGL ES: red and green sprites under a panel that
// clips softly, drawn by the panel's draw call with the atlas shader's soft-clipped variant. The
// presented frame has item colour only inside the clip rectangle, fading out over the softness at
// its edge, every item whose middle lies well inside shows its own colour there, and after a touch drags the list the
// colours have moved with the items and still stay inside. One player for the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/Acceptance/ListEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace li = listaccept;

// A channel counts as item colour when it passes this (the items are red or green on black).
constexpr int kInk = 64;
constexpr float kSoftness = 8.0f;

bool Contains(const li::ScreenRect& r, float x, float y, float grow)
{
    return x >= r.x0 - grow && x <= r.x1 + grow && y >= r.y0 - grow && y <= r.y1 + grow;
}

// Checks the presented frame against the clip rectangle and the items where they are now; returns
// how many items were seen in their own colour.
int CheckFrame(const char* when)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
    {
        ADD_FAILURE() << when << ": no presented frame";
        return 0;
    }
    const li::ScreenRect clip = li::ClipRect();
    int stray = 0, inside = 0;
    std::string firstStray;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
        {
            const uint8_t* p = frame->pixel(x, y);
            if (p[0] < kInk && p[1] < kInk)
                continue;
            // The pixel's centre within the clip rectangle grown by one pixel.
            if (Contains(clip, x + 0.5f, y + 0.5f, 1.0f))
                ++inside;
            else if (stray++ == 0)
                firstStray = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(0, stray) << when << ": first item colour outside the clip rectangle (" << clip.x0 << ", " << clip.y0
                        << ") - (" << clip.x1 << ", " << clip.y1 << ") at " << firstStray;
    EXPECT_GT(inside, 0) << when;

    // Every item whose middle lies clear of the faded edge shows its colour there.
    int seen = 0;
    for (const li::Item& item : li::ItemRects())
    {
        const float cx = (item.rect.x0 + item.rect.x1) * 0.5f, cy = (item.rect.y0 + item.rect.y1) * 0.5f;
        if (!Contains(clip, cx, cy, -(kSoftness + 2.0f)))
            continue;
        const uint8_t* p = frame->pixel(static_cast<int>(cx), static_cast<int>(cy));
        const int own = item.red ? p[0] : p[1], other = item.red ? p[1] : p[0];
        EXPECT_GT(own, 200) << when << ": item at (" << cx << ", " << cy << ")";
        EXPECT_LT(other, kInk) << when << ": item at (" << cx << ", " << cy << ")";
        ++seen;
    }

    // The list covers the clip rectangle's bottom edge, where the colour fades out over the softness:
    // dim two pixels inside the edge, full past the softness.
    const std::vector<li::Item> items = li::ItemRects();
    const int x = static_cast<int>((items.front().rect.x0 + items.front().rect.x1) * 0.5f);
    auto brightness = [&](float y) {
        const uint8_t* p = frame->pixel(x, static_cast<int>(y));
        return std::max(p[0], p[1]);
    };
    const int edge = brightness(clip.y1 - 2.5f), past = brightness(clip.y1 - kSoftness - 2.5f);
    EXPECT_GT(edge, 10) << when << ": the faded edge at x " << x;
    EXPECT_LT(edge, 160) << when << ": the faded edge at x " << x;
    EXPECT_GT(past, 200) << when << ": past the faded edge at x " << x;
    return seen;
}

class ListsInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { li::RemoveList(); }
    static inline bool s_Launched = false;
};

TEST_F(ListsInThePlayer, ItemsShowOnlyInsideTheSoftClipBeforeAndAfterADrag)
{
    std::string error;
    ASSERT_TRUE(li::BuildList(10, kSoftness, error)) << error;
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_GT(CheckFrame("at rest"), 0);
    const float firstTop = li::ItemRects().front().rect.y0;

    li::Drag(100);
    ASSERT_TRUE(accept::RunPasses(30));
    const float movedBy = firstTop - li::ItemRects().front().rect.y0;
    EXPECT_GT(movedBy, 50.0f) << "the drag moved the items up";
    EXPECT_GT(CheckFrame("after the drag"), 0);
}
} // namespace
