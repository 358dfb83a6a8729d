/*
 * Declares the slider's saved settings next to the caches worked out from them. Setters that
 * affect the picture are defined out of line because they also redraw, while plain reads are
 * inline. The fields are public so that registration can name them, but code that writes them
 * directly bypasses clamping, drawing and notification.
 */
#pragma once
// KestoEngine.UI.Slider: a selectable holding a float between a minimum and a maximum, shown by
// driving the anchors of a fill rectangle and a handle rectangle along one axis. A press or drag
// along the track sets it (a press on the handle keeps the grab offset), as do navigation moves
// along its axis; listeners get every new value.
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"

namespace KestoEngine
{
class Camera;
}

namespace KestoEngine::UI
{
class Slider : public Selectable
{
    BRASK_CLASS(Slider, Selectable)
public:
    // The numbers are explicit because the field is serialized, so reordering or renumbering would
    // change the meaning of saved sliders.
    enum class Direction : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };
    class SliderEvent : public Events::KestoEvent<float>
    {
        BRASK_CLASS(SliderEvent, Events::KestoEvent<float>)
    public:
        static SliderEvent* New();
    };

    // Either rectangle may be null; the slider then simply does not draw that part.
    brask::Ref<RectTransform> m_FillRect;
    brask::Ref<RectTransform> m_HandleRect;
    Direction m_Direction;
    float m_MinValue;
    float m_MaxValue;
    bool m_WholeNumbers;
    // Set keeps this clamped, and get_value applies rounding again on reading.
    float m_Value;
    // May be null, in which case value changes are stored and drawn without a callback.
    brask::Ref<SliderEvent> m_OnValueChanged;
    brask::Ref<Image> m_FillImage;
    brask::Ref<Transform> m_FillTransform;
    // The fill's parent when that is a RectTransform. Null keeps the fill from being drawn.
    brask::Ref<RectTransform> m_FillContainerRect;
    brask::Ref<Transform> m_HandleTransform;
    brask::Ref<RectTransform> m_HandleContainerRect;
    // Distance from the handle's local origin to the point where it was grabbed; zero after a
    // press elsewhere.
    Vector2 m_Offset;
    // Records which rectangles have their anchors controlled by this slider.
    DrivenRectTransformTracker m_Tracker;

    void Ctor();

    RectTransform* get_fillRect() { return m_FillRect.Get(); }
    void set_fillRect(RectTransform* value);
    RectTransform* get_handleRect() { return m_HandleRect.Get(); }
    void set_handleRect(RectTransform* value);
    Direction get_direction() const { return m_Direction; }
    void set_direction(Direction value);
    float get_minValue() const { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() const { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() const { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float get_value() const;
    void set_value(float value) { Set(value); }
    float get_normalizedValue() const;
    void set_normalizedValue(float value);
    SliderEvent* get_onValueChanged() { return m_OnValueChanged.Get(); }
    void set_onValueChanged(SliderEvent* value) { m_OnValueChanged = value; }
    // A tenth of the range per navigation step, so 0 to 50 moves by 5; whole-number sliders move
    // by 1.
    float get_stepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }

    void Set(float input) { Set(input, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(Direction direction, bool includeRectLayouts);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnPointerDown(EventSystems::PointerEventData* eventData) override;
    void OnMove(EventSystems::AxisEventData* eventData) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    virtual void OnDrag(EventSystems::PointerEventData* eventData);
    // Empty, as are the two below, because UpdateVisuals applies changes at once and leaves
    // nothing for a canvas rebuild.
    virtual void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    // Carries its own name to stay apart from the inherited get_transform, and is registered under
    // that plain name for ICanvasElement.
    Transform* get_transformElement() { return get_transform(); }
    bool IsDestroyedElement() { return !KestoEngine::Object::op_Implicit(this); }

private:
    // Gives 0 for horizontal and 1 for vertical, the index the axis helpers expect.
    int32_t get_axis() const
    {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
    }
    // True when the value grows towards the left or the bottom, against the direction of the
    // coordinates.
    bool get_reverseValue() const
    {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }
    void UpdateCachedReferences();
    void UpdateVisuals();
    bool MayDrag(EventSystems::PointerEventData* eventData);
    void UpdateDrag(EventSystems::PointerEventData* eventData, Camera* cam);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::Slider::Direction)
