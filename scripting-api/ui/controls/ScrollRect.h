/*
 * Holds the settings, drag state and cached bounds of a scrolling area, together with the entry
 * points through which events and canvas rebuilds reach it. Settings go through plain accessors
 * that store the value and do nothing else, while position goes through one pair of private
 * methods that take an axis index. Velocity is shared state: callers can read or replace it, and
 * both StopMovement and the start of a possible drag set it to zero.
 */
#pragma once
// KestoEngine.UI.ScrollRect: moves a content rectangle behind its own (view) rectangle. The user
// drags the content or turns the wheel; after release the content coasts with inertia and, with
// elastic movement, springs back once pulled past the view's edges. Optional scrollbars show and
// set the position. Content and view are compared as boxes in the view's local space.
#include "scripting-api/events/Events.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"

namespace KestoEngine
{
// A forward declaration is enough, because the inline accessors here just pass the pointer on and
// never look inside the type.
class RectTransform;
}

namespace KestoEngine::UI
{
class Scrollbar;

class ScrollRect : public EventSystems::UIBehaviour
{
    BRASK_CLASS(ScrollRect, EventSystems::UIBehaviour)
public:
    enum class MovementType : int32_t
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };
    // The payload is one Vector2, so a listener gets both axes in a single call instead of one
    // call per axis.
    class ScrollRectEvent : public Events::KestoEvent<Vector2>
    {
        BRASK_CLASS(ScrollRectEvent, Events::KestoEvent<Vector2>)
    public:
        static ScrollRectEvent* New();
    };

    brask::Ref<RectTransform> m_Content;
    bool m_Horizontal;
    bool m_Vertical;
    MovementType m_MovementType;
    float m_Elasticity;
    bool m_Inertia;
    float m_DecelerationRate;
    float m_ScrollSensitivity;
    brask::Ref<Scrollbar> m_HorizontalScrollbar;
    brask::Ref<Scrollbar> m_VerticalScrollbar;
    brask::Ref<ScrollRectEvent> m_OnValueChanged;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    brask::Ref<RectTransform> m_ViewRect;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging;
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout;
    brask::Ref<brask::Array<Vector3>> m_Corners;

    void Ctor();

    RectTransform* get_content() { return m_Content.Get(); }
    // Stores the reference and nothing more: velocity, bounds and drag state keep the values they
    // had with the previous content.
    void set_content(RectTransform* v) { m_Content = v; }
    bool get_horizontal() const { return m_Horizontal; }
    void set_horizontal(bool v) { m_Horizontal = v; }
    bool get_vertical() const { return m_Vertical; }
    void set_vertical(bool v) { m_Vertical = v; }
    MovementType get_movementType() const { return m_MovementType; }
    void set_movementType(MovementType v) { m_MovementType = v; }
    float get_elasticity() const { return m_Elasticity; }
    void set_elasticity(float v) { m_Elasticity = v; }
    bool get_inertia() const { return m_Inertia; }
    void set_inertia(bool v) { m_Inertia = v; }
    float get_decelerationRate() const { return m_DecelerationRate; }
    void set_decelerationRate(float v) { m_DecelerationRate = v; }
    float get_scrollSensitivity() const { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float v) { m_ScrollSensitivity = v; }
    ScrollRectEvent* get_onValueChanged() { return m_OnValueChanged.Get(); }
    // Replaces the whole event object, so listeners added to the old one do not carry over to the
    // new one.
    void set_onValueChanged(ScrollRectEvent* v) { m_OnValueChanged = v; }
    Vector2 get_velocity() const { return m_Velocity; }
    // Overwrites both components at once. To change one axis, read the velocity first and write it
    // back with the other component kept.
    void set_velocity(Vector2 v) { m_Velocity = v; }
    Scrollbar* get_horizontalScrollbar() { return m_HorizontalScrollbar.Get(); }
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() { return m_VerticalScrollbar.Get(); }
    void set_verticalScrollbar(Scrollbar* value);
    RectTransform* get_viewRect();

    Vector2 get_normalizedPosition();
    void set_normalizedPosition(Vector2 value);
    // Axis 0 is horizontal and axis 1 is vertical throughout this class; the accessors below
    // differ in that index alone.
    float get_horizontalNormalizedPosition() { return NormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float get_verticalNormalizedPosition() { return NormalizedPosition(1); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Same effect as the property setter above: SetHorizontalNormalizedPosition(0.25) becomes
    // SetNormalizedPosition(0.25, 0).
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    bool IsActive() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Rebuild(CanvasUpdate executing);
    // Clears the speed but leaves m_Dragging and the content's position alone, so a drag in
    // progress is not ended by this call.
    virtual void StopMovement() { m_Velocity = Vector2(0, 0); }
    virtual void OnScroll(EventSystems::PointerEventData* data);
    // Runs before a drag is certain, so pressing on coasting content already halts it. The event
    // data is ignored, which makes this hold for whichever button was pressed.
    virtual void OnInitializePotentialDrag(EventSystems::PointerEventData*) { m_Velocity = Vector2(0, 0); }
    virtual void OnBeginDrag(EventSystems::PointerEventData* eventData);
    virtual void OnEndDrag(EventSystems::PointerEventData* eventData);
    virtual void OnDrag(EventSystems::PointerEventData* eventData);
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void LateUpdate();
    // This and GraphicUpdateComplete are empty: of the canvas update callbacks, Rebuild is the one
    // that takes part in the work.
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    Transform* get_transformElement() { return get_transform(); }
    // Asks the engine's own object test instead of comparing with null, since a destroyed object
    // can still have a valid pointer.
    bool IsDestroyedElement() { return !KestoEngine::Object::op_Implicit(this); }

    // The pull a content shows when pulled `overStretching` past the edge of a view of the size.
    static float RubberDelta(float overStretching, float viewSize);

private:
    // The axis is an index, 0 or 1, and the accessors above pass no other value.
    float NormalizedPosition(int32_t axis);
    void SetNormalizedPosition(float value, int32_t axis);
    void EnsureLayoutHasRebuilt();
    void UpdateBounds();
    Bounds GetBounds();
    Vector2 CalculateOffset(Vector2 delta);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void Listen(Scrollbar* bar, const char* method, bool add);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::ScrollRect::MovementType)
