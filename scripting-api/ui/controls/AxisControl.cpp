#include "scripting-api/ui/controls/AxisControl.h"

#include "scripting-api/canvas/RectTransform.h"

namespace KestoEngine::UI::AxisControl
{
namespace ES = EventSystems;

std::optional<float> StepForMove(Selectable* control, ES::MoveDirection dir, bool horizontalAxis, bool reverse,
                                 float value, float step)
{
    float sign = reverse ? -1.0f : 1.0f;
    switch (dir)
    {
        case ES::MoveDirection::Left:
            if (horizontalAxis && control->FindSelectableOnLeft() == nullptr)
                return value - sign * step;
            break;
        case ES::MoveDirection::Right:
            if (horizontalAxis && control->FindSelectableOnRight() == nullptr)
                return value + sign * step;
            break;
        case ES::MoveDirection::Up:
            if (!horizontalAxis && control->FindSelectableOnUp() == nullptr)
                return value + sign * step;
            break;
        case ES::MoveDirection::Down:
            if (!horizontalAxis && control->FindSelectableOnDown() == nullptr)
                return value - sign * step;
            break;
        default: break;
    }
    return std::nullopt;
}

bool MayFind(const Selectable* control, bool horizontalAxis, bool finderHorizontal)
{
    return !(control->m_Navigation.m_Mode == Navigation::Mode::Automatic && horizontalAxis == finderHorizontal);
}

void FlipLayouts(RectTransform* rect, int32_t oldAxis, bool oldReverse, int32_t newAxis, bool newReverse)
{
    if (newAxis != oldAxis)
        RectTransformUtility::FlipLayoutAxes(rect, true, true);
    if (newReverse != oldReverse)
        RectTransformUtility::FlipLayoutOnAxis(rect, newAxis, true, true);
}
} // namespace KestoEngine::UI::AxisControl
