#pragma once
// What the slider and the scrollbar share as controls whose value runs along one axis: moves
// along that axis step the value, automatic navigation finds no neighbour along it, and a
// direction change can flip the control's layout.
#include <optional>

#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/controls/Selectable.h"

namespace KestoEngine
{
class RectTransform;
}

namespace KestoEngine::UI::AxisControl
{
// The value a move sets: `value` ± `step` (up and right add, reversed controls swap the sign)
// when the move runs along the control's axis and `control` finds no neighbour that way;
// nothing when the move should navigate instead.
std::optional<float> StepForMove(Selectable* control, EventSystems::MoveDirection dir, bool horizontalAxis,
                                 bool reverse, float value, float step);
// Whether a finder along `finderHorizontal` may search: not along the control's own axis under
// automatic navigation.
bool MayFind(const Selectable* control, bool horizontalAxis, bool finderHorizontal);
// Swaps the layout axes of `rect` and its children when the axis changed, then mirrors the
// layout on the new axis when the reverse flag changed, keeping positions.
void FlipLayouts(RectTransform* rect, int32_t oldAxis, bool oldReverse, int32_t newAxis, bool newReverse);
} // namespace KestoEngine::UI::AxisControl
