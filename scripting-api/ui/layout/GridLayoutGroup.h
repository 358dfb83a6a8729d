#pragma once
// KestoEngine.UI.GridLayoutGroup: places the children in a grid of equal cells. The number of
// columns and rows follows from the rectangle's size or from a fixed column or row count; the
// grid starts in one of the four corners and fills a row (or a column) first.
#include "scripting-api/ui/layout/LayoutGroup.h"

namespace KestoEngine::UI
{
class GridLayoutGroup : public LayoutGroup
{
    BRASK_CLASS(GridLayoutGroup, LayoutGroup)
public:
    enum class Corner : int32_t
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint : int32_t
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Corner m_StartCorner;
    Axis m_StartAxis;
    Vector2 m_CellSize;
    Vector2 m_Spacing;
    Constraint m_Constraint;
    int32_t m_ConstraintCount;

    void Ctor();

    Corner get_startCorner() const { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis get_startAxis() const { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 get_cellSize() const { return m_CellSize; }
    void set_cellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 get_spacing() const { return m_Spacing; }
    void set_spacing(Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint get_constraint() const { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t get_constraintCount() const { return m_ConstraintCount; }
    void set_constraintCount(int32_t value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float get_flexibleWidth() override { return -1.0f; }
    float get_flexibleHeight() override { return -1.0f; }
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int32_t axis);
    // The stored count, read as at least 1 (scene data may hold less).
    int32_t Count() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }
    // The cells that fit along an axis of the given extent; unlimited when a cell and its
    // spacing take no room.
    static int32_t CellsThatFit(float extent, float padding, float cell, float spacing);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::GridLayoutGroup::Corner)
BRASK_ENUM(KestoEngine::UI::GridLayoutGroup::Axis)
BRASK_ENUM(KestoEngine::UI::GridLayoutGroup::Constraint)
