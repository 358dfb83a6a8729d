// The UI package's layout and mask in the running player on OpenGL ES: scenes of
// make-ui-layout-fixtures loaded as levels, their layout groups rebuilt by the registry in the
// frame's will-render step, and the images they place (or the mask clips) read back from the
// presented frame over the pixel camera's black clear. One player for the suite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/Acceptance/CanvasSceneSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/UIGraphicsEngineSide.h"
#include "tests/Acceptance/UILayoutEngineSide.h"
#include "tests/Acceptance/UILayoutFixtures.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ug = uigraphicsaccept;
namespace ul = uilayoutaccept;
using Pixel = std::array<unsigned char, 4>;
const Pixel kBlack = {0, 0, 0, 255};

Pixel Opaque(accept::TintBytes c)
{
    return {(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b, 255};
}

struct LayoutScenes
{
    static constexpr const char* kWriter = KESTO_MAKE_UI_LAYOUT_FIXTURES;
    static constexpr const char* kFramePrefix = "ui-layout-";
};
class LayoutInThePlayer : public accept::CanvasSceneSuite<LayoutScenes>
{
};

// The element's rectangle relative to its parent's top-left corner: (left, top, width, height).
struct Placed
{
    float left, top, width, height;
};
Placed PlacedIn(const ul::Box& parent, const ul::Box& child)
{
    return {child.x0 - parent.x0, parent.y1 - child.y1, child.x1 - child.x0, child.y1 - child.y0};
}

// Along the screen row y from `from` to `to`, each pixel is `colour` exactly where the box's
// columns are, a pixel of slack at either edge.
void ExpectColourInColumns(const ul::Box& box, int y, int from, int to, const Pixel& colour, const std::string& what)
{
    for (int x = from; x < to; ++x)
    {
        const bool inside = x >= box.x0 + 1 && x < box.x1 - 1;
        const bool outside = x < box.x0 - 1 || x >= box.x1 + 1;
        if (inside)
        {
            EXPECT_EQ(colour, ug::PixelAt(x, y)) << what << " at column " << x;
        }
        else if (outside)
        {
            EXPECT_NE(colour, ug::PixelAt(x, y)) << what << " outside its columns, at " << x;
        }
    }
}

TEST_F(LayoutInThePlayer, ARowPlacesItsTwoImagesAndReplacesThemWhenForceExpandTurnsOn)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kRowScene));
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(std::vector<std::string>{"m_Alignment"}, ul::FormerNamesOf("LayoutGroup", "m_ChildAlignment"))
        << "the renamed field of the row's group, read from the scene";
    ul::Box row;
    ASSERT_TRUE(ul::ElementOnScreen(accept::kRowName, row));
    struct Case
    {
        const char* name;
        bool forceExpand;
        float left[2];
        float width;
    };
    const Case cases[] = {
        {"force-expand off: preferred widths from the left", false, {10.0f, 115.0f}, 100.0f},
        {"force-expand on: the surplus shared", true, {10.0f, 152.5f}, 137.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.forceExpand)
        {
            ASSERT_TRUE(ul::SetRowForceExpandWidth(true));
            ASSERT_TRUE(accept::RunPasses(1)) << "the next frame";
        }
        const int y = int((row.y0 + row.y1) / 2);
        for (int i = 0; i < 2; ++i)
        {
            ul::Box cell;
            ASSERT_TRUE(ul::ElementOnScreen("Row Cell " + std::to_string(i), cell));
            const Placed p = PlacedIn(row, cell);
            EXPECT_FLOAT_EQ(c.left[i], p.left) << "cell " << i;
            EXPECT_FLOAT_EQ(c.width, p.width) << "cell " << i;
            EXPECT_FLOAT_EQ(0.0f, p.top) << "cell " << i;
            EXPECT_FLOAT_EQ(accept::kRowRect[3], p.height) << "force-expanded height, cell " << i;
            ExpectColourInColumns(cell, y, int(row.x0) - 5, int(row.x1) + 5, Opaque(accept::kRowColours[i]),
                                  "cell " + std::to_string(i));
        }
        EXPECT_EQ(kBlack, ug::PixelAt(int(row.x0) + accept::kRowPadding / 2, y)) << "the left padding";
    }
}

TEST_F(LayoutInThePlayer, AGridPutsFiveCellsInRowsOfTwoFromItsTopLeftCorner)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kGridScene));
    ASSERT_TRUE(accept::RunPasses(1));
    ul::Box grid;
    ASSERT_TRUE(ul::ElementOnScreen(accept::kGridName, grid));
    const float expected[accept::kGridCount][2] = {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}};
    for (int i = 0; i < accept::kGridCount; ++i)
    {
        SCOPED_TRACE("cell " + std::to_string(i));
        ul::Box cell;
        ASSERT_TRUE(ul::ElementOnScreen("Grid Cell " + std::to_string(i), cell));
        const Placed p = PlacedIn(grid, cell);
        EXPECT_FLOAT_EQ(expected[i][0], p.left);
        EXPECT_FLOAT_EQ(expected[i][1], p.top);
        EXPECT_FLOAT_EQ(accept::kGridCell, p.width);
        EXPECT_FLOAT_EQ(accept::kGridCell, p.height);

        // In the frame: the cell's colour inside it, a pixel in from each edge, and the grid's
        // black clear in the spacing right of and below it.
        const Pixel colour = Opaque(accept::GridColour(i));
        const int x0 = int(grid.x0 + expected[i][0]), top = int(grid.y1 - expected[i][1]);
        const int side = int(accept::kGridCell), gap = int(accept::kGridSpacing);
        for (const auto& [x, y] : {std::pair{x0 + 1, top - 2}, std::pair{x0 + side - 2, top - 2},
                                   std::pair{x0 + 1, top - side + 1}, std::pair{x0 + side / 2, top - side / 2}})
            EXPECT_EQ(colour, ug::PixelAt(x, y)) << "(" << x << ", " << y << ")";
        EXPECT_EQ(kBlack, ug::PixelAt(x0 + side + gap / 2, top - side / 2)) << "right of the cell";
        EXPECT_EQ(kBlack, ug::PixelAt(x0 + side / 2, top - side - gap / 2)) << "below the cell";
    }
}

TEST_F(LayoutInThePlayer, AMaskShowsItsChildOnlyInsideItsRectangleUntilItIsDisabled)
{
    ASSERT_NO_FATAL_FAILURE(Load(accept::kMaskScene));
    ASSERT_TRUE(accept::RunPasses(2));
    const float* m = accept::kMaskRect;
    const int mx0 = int(m[0]), my0 = int(m[1]), mx1 = int(m[0] + m[2]), my1 = int(m[1] + m[3]);
    const int over = int(accept::kMaskedOverhang) / 2;
    struct Probe
    {
        int x, y;
        bool insideMask;
        const char* where;
    };
    const Probe probes[] = {
        {(mx0 + mx1) / 2, (my0 + my1) / 2, true, "the mask's middle"},
        {mx0 + 1, my0 + 1, true, "the mask's lower-left corner"},
        {mx1 - 2, my1 - 2, true, "the mask's upper-right corner"},
        {mx0 - over, (my0 + my1) / 2, false, "left of the mask"},
        {mx1 + over, (my0 + my1) / 2, false, "right of the mask"},
        {(mx0 + mx1) / 2, my0 - over, false, "below the mask"},
        {mx1 + over, my1 + over, false, "above and right of the mask"},
        {mx0 - 2, (my0 + my1) / 2, false, "just left of the mask's edge"},
    };
    // Reading the mask from the scene gave the engine its renamed field's former name.
    EXPECT_EQ(std::vector<std::string>{"m_ShowGraphic"}, ul::FormerNamesOf("Mask", "m_ShowMaskGraphic"));
    const Pixel child = Opaque(accept::kMaskedColour);
    struct Step
    {
        const char* name;
        int change; // 0 as loaded, 1 the graphic hidden, 2 the mask disabled
        bool clipped;
    };
    const Step steps[] = {
        {"as loaded, the mask's graphic shown", 0, true},
        {"the mask's graphic hidden", 1, true},
        {"the mask disabled", 2, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        if (s.change == 1)
        {
            ASSERT_TRUE(ul::SetShowMaskGraphic(false));
        }
        if (s.change == 2)
        {
            ASSERT_TRUE(ul::SetMaskEnabled(false));
        }
        ASSERT_TRUE(accept::RunPasses(2));
        for (const Probe& p : probes)
            EXPECT_EQ(p.insideMask || !s.clipped ? child : kBlack, ug::PixelAt(p.x, p.y))
                << p.where << " (" << p.x << ", " << p.y << ")";
    }
}
} // namespace
