/*
 * Arranges the collected children as equal cells in columns and rows. The two CalculateLayoutInput
 * methods report the size the grid wants, and SetCellsAlongAxis then applies it. The order of
 * passes matters: the horizontal input pass collects the children, and with a flexible constraint
 * the vertical input pass derives its rows from the width the rectangle has by then. Cells get
 * their size in the horizontal layout pass but their positions on both axes only in the vertical
 * one.
 */
#include "scripting-api/ui/layout/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::GridLayoutGroup::Corner)
{
    c.Name("KestoEngine.UI", "GridLayoutGroup/Corner", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::GridLayoutGroup::Axis)
{
    c.Name("KestoEngine.UI", "GridLayoutGroup/Axis", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::GridLayoutGroup::Constraint)
{
    c.Name("KestoEngine.UI", "GridLayoutGroup/Constraint", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace
{
// The lower bound is tested first. If max is below min, as with an empty grid, a value of at least
// min still comes out as max: ClampInt(3, 1, 0) is 0.
int32_t ClampInt(int32_t value, int32_t min, int32_t max)
{
    return value < min ? min : (value > max ? max : value);
}

// Rows (or columns) needed for `count` cells at `perLine` a line, a hair under whole numbers
// rounded down.
int32_t LinesFor(int32_t count, int32_t perLine)
{
    // 7 cells at 3 a line give 2.332 and so 3 lines; 6 cells give 1.999 and so 2. The small
    // subtraction keeps a quotient that lands just above a whole number from adding an empty line.
    // Callers pass a perLine of at least 1, so the division is defined.
    return Mathf::CeilToInt(float(count) / float(perLine) - 0.001f);
}
} // namespace

void GridLayoutGroup::Ctor()
{
    // Runs first because it creates the padding and the child list that the layout passes read.
    LayoutGroup::Ctor();
    m_StartCorner = Corner::UpperLeft;
    m_StartAxis = Axis::Horizontal;
    m_CellSize = Vector2(100, 100);
    m_Spacing = Vector2(0, 0);
    m_Constraint = Constraint::Flexible;
    m_ConstraintCount = 2;
}

int32_t GridLayoutGroup::CellsThatFit(float extent, float padding, float cell, float spacing)
{
    // Also keeps the division below from meeting a zero or negative step. Callers limit the huge
    // result by the number of children or divide by it.
    if (cell + spacing <= 0.0f)
        return INT32_MAX;
    // n cells need only n - 1 gaps, so one spacing is added to the extent before dividing by a
    // whole step. With extent 320, no padding, cell 100 and spacing 10, this is 330.001 / 110, so
    // 3 cells fit. The 0.001 keeps such an exact fit from being rounded down to 2.
    int32_t fit = Mathf::FloorToInt((extent - padding + spacing + 0.001f) / (cell + spacing));
    // At least one cell is placed on a line even when the rectangle is too small for it.
    return fit < 1 ? 1 : fit;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must come first: it refills m_RectChildren, which is counted on the next line.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int32_t count = m_RectChildren->get_Count();
    int32_t minColumns, preferredColumns;
    if (m_Constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = LinesFor(count, Count());
    else if (m_Constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = Count();
    else
    {
        // A flexible grid can shrink to a single column but prefers a roughly square shape: 10
        // children give a square root of about 3.16 and so 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(float(count)));
    }
    float padding = float(m_Padding->get_horizontal());
    float step = m_CellSize.x + m_Spacing.x;
    // Each column brings one spacing, and the last one is taken off again. Three columns of 100
    // with spacing 10 and padding 20 ask for 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + step * float(minColumns) - m_Spacing.x,
                          padding + step * float(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int32_t count = m_RectChildren->get_Count();
    int32_t rows;
    if (m_Constraint == Constraint::FixedRowCount)
        rows = Count();
    else if (m_Constraint == Constraint::FixedColumnCount)
        rows = LinesFor(count, Count());
    else
    {
        // Reads the rectangle's present width, so the result is right only after the horizontal
        // layout has been applied. With 10 children and room for 3 columns it gives 4 rows.
        float width = get_rectTransform()->get_rect().width();
        int32_t columns = CellsThatFit(width, float(m_Padding->get_horizontal()), m_CellSize.x, m_Spacing.x);
        rows = Mathf::CeilToInt(float(count) / float(columns));
    }
    float size = float(m_Padding->get_vertical()) + (m_CellSize.y + m_Spacing.y) * float(rows) - m_Spacing.y;
    // Minimum and preferred height are the same, since the row count is already decided here.
    SetLayoutInputForAxis(size, size, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    int32_t count = m_RectChildren->get_Count();
    if (axis == 0)
    {
        // The horizontal pass only anchors the cells to the top-left corner and sizes them; the
        // vertical pass places them on both axes, once the grid's own size is settled.
        for (int32_t i = 0; i < count; ++i)
        {
            RectTransform* child = m_RectChildren->get_Item(i);
            // With both anchors on one point, sizeDelta is the cell's actual size and not a
            // difference from the parent's size.
            child->set_anchorMin(Vector2(0, 1));
            child->set_anchorMax(Vector2(0, 1));
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    Rect rect = get_rectTransform()->get_rect();
    int32_t columns, rows;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        columns = Count();
        rows = LinesFor(count, columns);
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        rows = Count();
        columns = LinesFor(count, rows);
    }
    else
    {
        columns = CellsThatFit(rect.width(), float(m_Padding->get_horizontal()), m_CellSize.x, m_Spacing.x);
        rows = CellsThatFit(rect.height(), float(m_Padding->get_vertical()), m_CellSize.y, m_Spacing.y);
    }
    // Splits the corner into a horizontal and a vertical flag, which relies on the enumeration's
    // numbering: LowerLeft (2) gives 0 and 1, LowerRight (3) gives 1 and 1.
    int32_t cornerX = int32_t(m_StartCorner) % 2;
    int32_t cornerY = int32_t(m_StartCorner) / 2;
    int32_t cellsPerMainAxis, actualColumns, actualRows;
    if (m_StartAxis == Axis::Horizontal)
    {
        // cellsPerMainAxis keeps the full line length for the index arithmetic below, while the
        // actual counts cover just the lines in use. With 5 children, 3 columns and room for 4
        // rows, the grid occupies 3 columns and 2 rows.
        cellsPerMainAxis = columns;
        actualColumns = ClampInt(columns, 1, count);
        actualRows = ClampInt(rows, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    }
    else
    {
        cellsPerMainAxis = rows;
        actualRows = ClampInt(rows, 1, count);
        actualColumns = ClampInt(columns, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    }
    Vector2 required(float(actualColumns) * m_CellSize.x + float(actualColumns - 1) * m_Spacing.x,
                     float(actualRows) * m_CellSize.y + float(actualRows - 1) * m_Spacing.y);
    // Only the occupied block is aligned inside the rectangle, so unused columns and rows do not
    // shift it.
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t column, row;
        if (m_StartAxis == Axis::Horizontal)
        {
            // With 3 cells to a row, child 4 lands in column 1 of row 1. The vertical start axis
            // swaps the two formulas.
            column = i % cellsPerMainAxis;
            row = i / cellsPerMainAxis;
        }
        else
        {
            column = i / cellsPerMainAxis;
            row = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right-hand or bottom start. With 3 occupied columns, column 0
        // becomes 2; using the occupied count keeps the result inside the aligned block.
        if (cornerX == 1)
            column = actualColumns - 1 - column;
        if (cornerY == 1)
            row = actualRows - 1 - row;
        RectTransform* child = m_RectChildren->get_Item(i);
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * float(column), m_CellSize.x);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * float(row), m_CellSize.y);
    }
}

void GridLayoutGroup::Register(brask::ClassBuilder<GridLayoutGroup>& c)
{
    using Self = GridLayoutGroup;
    // The overridden layout methods are not repeated here: LayoutGroup::Register names them
    // through pointers to virtual members, which call the override of the object's own class.
    c.Name("KestoEngine.UI", "GridLayoutGroup", kPackageImage)
        .Field("m_StartCorner", &Self::m_StartCorner, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_StartAxis", &Self::m_StartAxis, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CellSize", &Self::m_CellSize, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Spacing", &Self::m_Spacing, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Constraint", &Self::m_Constraint, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ConstraintCount", &Self::m_ConstraintCount, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_startCorner", &Self::get_startCorner)
        .Method("set_startCorner", &Self::set_startCorner)
        .Method("get_startAxis", &Self::get_startAxis)
        .Method("set_startAxis", &Self::set_startAxis)
        .Method("get_cellSize", &Self::get_cellSize)
        .Method("set_cellSize", &Self::set_cellSize)
        .Method("get_spacing", &Self::get_spacing)
        .Method("set_spacing", &Self::set_spacing)
        .Method("get_constraint", &Self::get_constraint)
        .Method("set_constraint", &Self::set_constraint)
        .Method("get_constraintCount", &Self::get_constraintCount)
        .Method("set_constraintCount", &Self::set_constraintCount);
    AddClassAttribute(c, MenuEntry("Layout/Grid Layout Group", 152));
}
} // namespace KestoEngine::UI
