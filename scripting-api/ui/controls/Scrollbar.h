/*
 * Declares the bar's stored state and derives its axis, orientation and step size from that state
 * on demand, so no copies need to be kept in step. Code that changes the position should go
 * through Set or set_value, and the setters of handle, direction, size and step count also redraw,
 * whereas writing the public fields directly leaves the handle where it was.
 */
#pragma once
// KestoEngine.UI.Scrollbar: a selectable holding a position in [0, 1] and a handle size in [0, 1],
// shown by driving the handle's anchors inside its parent. Dragging the handle moves it, a press
// beside it pages towards the pointer every frame while held, and navigation moves step it.
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine::UI
{
class Scrollbar : public Selectable
{
    BRASK_CLASS(Scrollbar, Selectable)
public:
    enum class Direction : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    class ScrollEvent : public Events::KestoEvent<float>
    {
        BRASK_CLASS(ScrollEvent, Events::KestoEvent<float>)
    public:
        static ScrollEvent* New();
    };

    brask::Ref<RectTransform> m_HandleRect;
    Direction m_Direction;
    // Clamped to [0, 1] but not rounded to a step; read it through get_value to get the position
    // that is shown and reported.
    float m_Value;
    // The share of the container that the handle covers, and also the distance moved by one page.
    float m_Size;
    // Counts positions, not intervals: 5 means 0, 0.25, 0.5, 0.75 and 1. Below 2 the value is
    // continuous.
    int32_t m_NumberOfSteps;
    brask::Ref<ScrollEvent> m_OnValueChanged;
    // The handle's parent, cached by UpdateCachedReferences; null when there is no handle or the
    // parent is not a RectTransform.
    brask::Ref<RectTransform> m_ContainerRect;
    // Distance from the handle's centre to the point where it was gripped, set anew by each
    // accepted drag.
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
    brask::Ref<Coroutine> m_PointerDownRepeat;
    // True from an accepted press until release or the start of a drag; the paging coroutine runs
    // as long as it holds.
    bool isPointerDownAndNotDragging;

    void Ctor();

    RectTransform* get_handleRect() { return m_HandleRect.Get(); }
    void set_handleRect(RectTransform* value);
    Direction get_direction() const { return m_Direction; }
    void set_direction(Direction value);
    float get_value() const;
    void set_value(float value) { Set(value); }
    float get_size() const { return m_Size; }
    void set_size(float value);
    int32_t get_numberOfSteps() const { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    ScrollEvent* get_onValueChanged() { return m_OnValueChanged.Get(); }
    // Null is accepted: Set then moves the bar without notifying.
    void set_onValueChanged(ScrollEvent* value) { m_OnValueChanged = value; }
    // Distance moved by one navigation step: 1 / 4 = 0.25 with 5 steps, and a tenth of the range
    // when the value is continuous. The test keeps the divisor above zero.
    float get_stepSize() const { return m_NumberOfSteps > 1 ? 1.0f / (m_NumberOfSteps - 1) : 0.1f; }

    void Set(float input) { Set(input, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(Direction direction, bool includeRectLayouts);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnPointerUp(EventSystems::PointerEventData* eventData) override;
    void OnMove(EventSystems::AxisEventData* eventData) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData);
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    virtual void OnDrag(EventSystems::PointerEventData* eventData);
    // Empty because the setters redraw the handle at once and leave nothing for a canvas rebuild
    // to do.
    virtual void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    Transform* get_transformElement() { return get_transform(); }
    bool IsDestroyedElement() { return !KestoEngine::Object::op_Implicit(this); }

    Axis get_axis() const
    {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                              : Axis::Vertical;
    }
    // True where the value grows against the axis, so that 0 lies at the right or at the top.
    bool get_reverseValue() const
    {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }

private:
    void UpdateCachedReferences();
    void UpdateVisuals();
    bool MayDrag(EventSystems::PointerEventData* eventData);
    void UpdateDrag(EventSystems::PointerEventData* eventData);
    brask::Enumerator ClickRepeat(brask::Ref<EventSystems::PointerEventData> eventData);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::Scrollbar::Direction)
BRASK_ENUM(KestoEngine::UI::Scrollbar::Axis)
