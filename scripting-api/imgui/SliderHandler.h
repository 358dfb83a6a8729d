#pragma once
// KestoEngine.SliderHandler: the one slider engine of the immediate-mode GUI (the scrollbars use
// it). A value built per call from the slider's geometry, value, range, styles and id; it handles
// the current event: a press on the thumb starts a drag, a press in the trough pages toward the
// mouse with auto-repeat (or, for a slider without size, jumps the thumb there), a drag moves the
// value by the mouse distance, a repaint draws trough and thumb and drives the paging repeat.
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Event;
class GUIStyle;
class SliderState;

struct SliderHandler
{
    BRASK_STRUCT(SliderHandler)
    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    brask::Ref<GUIStyle> slider;
    brask::Ref<GUIStyle> thumb;
    bool horiz;
    int32_t id;

    SliderHandler() = default;
    SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle* slider,
                  GUIStyle* thumb, bool horiz, int32_t id);

    float Handle();
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    Event* CurrentEvent();
    bool IsEmptySlider() const { return start == end; }
    Rect ThumbSelectionRect();
    float ClampedCurrentValue() { return Clamp(currentValue); }
    void StartDraggingWithValue(float value);
    bool SupportsPageMovements();
    SliderState* State();
    int32_t CurrentScrollTroughSide();
    float PageMovementValue();
    float ValueForCurrentMousePosition();
    float Clamp(float value);
    float MousePosition();
    float ValuesPerPixel();
    Rect ThumbRect();
    float PageUpMovementBound();
    float MinValue() const;
    float MaxValue() const;
    Rect HorizontalThumbRect();
    Rect VerticalThumbRect();
    float ThumbSize();
};
} // namespace KestoEngine
