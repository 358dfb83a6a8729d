/*
 * Lays out grids, rows and fitted rectangles through whole render steps and compares the resulting
 * edges and sizes with numbers worked out by hand. A test builds its rectangles on a new canvas,
 * sets the layout components and calls RenderStep; the positions and sizes it reads come from that
 * step. After a further change to a component, another step has to run before sizes are read
 * again. Checks on the layout queue need it empty beforehand, or a count would include work left
 * over from building.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/ui/graphics/LayoutUtility.h"
#include "scripting-api/ui/layout/ContentSizeFitter.h"
#include "scripting-api/ui/layout/GridLayoutGroup.h"
#include "scripting-api/ui/layout/LayoutElement.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uilayout
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
using Grid = UI::GridLayoutGroup;
using Offsets = std::vector<std::pair<float, float>>;

class GridElementFitterTest : public UILayoutWorld
{
protected:
    // A call makes a new canvas with its own 400 x 300 root, so the cases of one test share no
    // parent and can't move each other's rectangles.
    K::RectTransform* Root()
    {
        return NewRect("Root", NewCanvas("Canvas")->get_transform()->GetComponent<K::RectTransform>(), 400, 300);
    }
    // A 250 x 400 grid of 100-cells, spacing 10, with `children` children.
    Grid* NewGrid(int children, std::vector<K::RectTransform*>& cells)
    {
        // A width of 250 holds two columns, since 2 x 100 + 10 = 210 fits and three would need
        // 320; a height of 400 holds three rows, 320 high, where four would need 430. The 40 and
        // 80 left over are what the alignment shares out.
        K::RectTransform* rect = NewRect("Grid", Root(), 250, 400);
        Grid* grid = rect->get_gameObject()->AddComponent<Grid>();
        grid->set_spacing(K::Vector2(10, 10));
        // Cells start at 10 x 10, so a size of 100 read later must come from the grid. They are
        // appended in child order, and the caller's vector has to be empty for its indices to
        // match.
        for (int i = 0; i < children; ++i)
            cells.push_back(NewRect("Cell", rect, 10, 10));
        return grid;
    }
};

struct GridCase
{
    const char* name;
    Grid::Corner corner;
    Grid::Axis axis;
    K::TextAnchor alignment;
    // Expected left and top of the cells in child order, measured from the grid's upper left. The
    // test indexes this list by cell, so it needs an entry for each one.
    Offsets offsets;
};

TEST_F(GridElementFitterTest, AGridFillsFromItsCornerAlongItsAxis)
{
    // Five cells form a block of two columns and three rows, 210 x 320. From the lower right, the
    // first cell sits at 110, 220 and the fifth stands alone in the top row at 110, 0. Centring
    // moves the block by (250 - 210) / 2 = 20 and (400 - 320) / 2 = 40. Columns first puts three
    // cells in the first column and two in the second.
    const GridCase cases[] = {
        {"upper left, rows first",
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         K::TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"lower right",
         Grid::Corner::LowerRight,
         Grid::Axis::Horizontal,
         K::TextAnchor::UpperLeft,
         {{110, 220}, {0, 220}, {110, 110}, {0, 110}, {110, 0}}},
        {"centred block",
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         K::TextAnchor::MiddleCenter,
         {{20, 40}, {130, 40}, {20, 150}, {130, 150}, {20, 260}}},
        {"columns first",
         Grid::Corner::UpperLeft,
         Grid::Axis::Vertical,
         K::TextAnchor::UpperLeft,
         {{0, 0}, {0, 110}, {0, 220}, {110, 0}, {110, 110}}},
    };
    for (const GridCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<K::RectTransform*> cells;
        Grid* grid = NewGrid(5, cells);
        grid->set_startCorner(c.corner);
        grid->set_startAxis(c.axis);
        grid->set_childAlignment(c.alignment);
        RenderStep();
        for (size_t i = 0; i < cells.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(c.offsets[i].first, LeftOf(cells[i]));
            EXPECT_FLOAT_EQ(c.offsets[i].second, TopOf(cells[i]));
            EXPECT_FLOAT_EQ(100, WidthOf(cells[i]));
            EXPECT_FLOAT_EQ(100, HeightOf(cells[i]));
        }
    }
}

TEST_F(GridElementFitterTest, AGridReportsItsSizesFromItsCellCounts)
{
    std::vector<K::RectTransform*> cells;
    Grid* grid = NewGrid(5, cells);
    K::RectTransform* rect = grid->get_rectTransform();
    RenderStep();
    // The minimum width is a single column, 100. The preferred width is three columns, 3 x 100 + 2
    // x 10 = 320, although the rectangle has room for two. The heights follow the two columns that
    // fit: five cells make three rows, again 320.
    EXPECT_FLOAT_EQ(100, UI::LayoutUtility::GetMinWidth(rect));
    EXPECT_FLOAT_EQ(320, UI::LayoutUtility::GetPreferredWidth(rect));
    EXPECT_FLOAT_EQ(320, UI::LayoutUtility::GetMinHeight(rect));
    EXPECT_FLOAT_EQ(320, UI::LayoutUtility::GetPreferredHeight(rect));
    EXPECT_FLOAT_EQ(-1, grid->get_flexibleWidth());
    EXPECT_FLOAT_EQ(-1, grid->get_flexibleHeight());

    grid->set_constraint(Grid::Constraint::FixedColumnCount);
    // The row count has to round up: 5 / 2 gives three rows, while 4 / 2 gives exactly two, 2 x
    // 100 + 10 = 210.
    grid->set_constraintCount(2);
    RenderStep();
    EXPECT_FLOAT_EQ(320, grid->get_minHeight()) << "five cells in two columns: three rows";
    K::Object::DestroyImmediate(cells.back()->get_gameObject());
    RenderStep();
    EXPECT_FLOAT_EQ(210, grid->get_minHeight()) << "four cells: two rows, not three";
}

TEST_F(GridElementFitterTest, AGridGuardsItsCountsAgainstZeroAndBelow)
{
    std::vector<K::RectTransform*> cells;
    Grid* grid = NewGrid(3, cells);
    for (int count : {0, -4})
    {
        grid->set_constraintCount(count);
        EXPECT_EQ(1, grid->get_constraintCount());
    }
    grid->set_constraint(Grid::Constraint::FixedRowCount);
    // Writing the field goes round the setter's limit of 1, so the layout has to cope with the 0
    // itself. Three cells in one row are 3 x 100 + 2 x 10 = 320 wide.
    grid->m_ConstraintCount = 0; // as stored scene data may hold it
    RenderStep();
    EXPECT_FLOAT_EQ(320, grid->get_minWidth()) << "read as one row of three";

    // Cells and spacing taking no room: unlimited columns, one row, nothing divided by zero.
    grid->set_constraint(Grid::Constraint::Flexible);
    // Cell and spacing add up to a width of 0, which the rectangle's width can't be divided by.
    // One row is 100 high; a row for each cell would give 320.
    grid->set_cellSize(K::Vector2(0, 100));
    grid->set_spacing(K::Vector2(0, 10));
    RenderStep();
    EXPECT_FLOAT_EQ(100, grid->get_minHeight());
    for (K::RectTransform* cell : cells)
        EXPECT_FLOAT_EQ(0, TopOf(cell));
}

TEST_F(GridElementFitterTest, LayoutElementsShareSurplusAndWithdrawFromTheRow)
{
    K::RectTransform* row = NewRect("Row", Root(), 300, 100);
    auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
    // With force-expand on, A would still take a share of the surplus after its element is
    // disabled, and the final width of 0 would not hold.
    group->set_childForceExpandWidth(false);
    K::RectTransform* a = NewRect("A", row, 10, 10);
    K::RectTransform* b = NewRect("B", row, 10, 10);
    K::RectTransform* ignored = NewRect("Ignored", row, 33, 10);
    auto* ea = a->get_gameObject()->AddComponent<UI::LayoutElement>();
    auto* eb = b->get_gameObject()->AddComponent<UI::LayoutElement>();
    auto* ei = ignored->get_gameObject()->AddComponent<UI::LayoutElement>();
    ea->set_preferredWidth(60);
    ea->set_flexibleWidth(2);
    eb->set_preferredWidth(60);
    eb->set_flexibleWidth(1);
    // The 90 asked for here differs from the rectangle's 33, so keeping 33 shows that the row
    // never sized this child.
    ei->set_preferredWidth(90);
    ei->set_ignoreLayout(true);
    RenderStep();
    EXPECT_FLOAT_EQ(60 + 120, WidthOf(a)) << "two thirds of the 180 surplus";
    EXPECT_FLOAT_EQ(60 + 60, WidthOf(b));
    EXPECT_FLOAT_EQ(180, LeftOf(b)) << "the ignored child leaves no gap";
    EXPECT_FLOAT_EQ(33, WidthOf(ignored));

    // Has to be zero here, so that the 1 further down is due to set_enabled alone.
    ASSERT_EQ(0, LayoutQueueCount());
    ea->set_preferredWidth(60);
    EXPECT_EQ(0, LayoutQueueCount()) << "same value";
    ea->set_enabled(false);
    EXPECT_EQ(1, LayoutQueueCount());
    RenderStep();
    EXPECT_FLOAT_EQ(0, WidthOf(a)) << "nothing else gives it a width";
}

TEST_F(GridElementFitterTest, AFitterSizesItsRectangleToTheRowsSizes)
{
    const struct
    {
        // An int, so that the table can also hold 7, which is expected to fit as 2 does: 2 x 100 +
        // 5 = 205. Mode 1 takes the minimum widths.
        int mode;
        float width, height;
    } cases[] = {
        {2, 205, 0}, {7, 205, 0}, {1, 5, 0}, // no minimum widths: only the spacing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        K::RectTransform* row = NewRect("Row", Root(), 10, 50);
        row->set_anchorMin(K::Vector2(0, 0));
        // The anchors follow the 400 x 300 root, so the fitter has to reach 205 as the final
        // width, not as an amount on top of the parent's.
        row->set_anchorMax(K::Vector2(1, 1)); // stretched
        auto* group = row->get_gameObject()->AddComponent<UI::HorizontalLayoutGroup>();
        group->set_spacing(5);
        for (int i = 0; i < 2; ++i)
            NewRect("Child", row, 10, 10)->get_gameObject()->AddComponent<UI::LayoutElement>()->set_preferredWidth(100);
        auto* fitter = row->get_gameObject()->AddComponent<UI::ContentSizeFitter>();
        fitter->set_horizontalFit(UI::ContentSizeFitter::FitMode(c.mode));
        fitter->set_verticalFit(UI::ContentSizeFitter::FitMode::MinSize);
        RenderStep();
        EXPECT_FLOAT_EQ(c.width, WidthOf(row));
        EXPECT_FLOAT_EQ(c.height, HeightOf(row)) << "no minimum height anywhere";
    }
}
} // namespace
} // namespace uilayout
