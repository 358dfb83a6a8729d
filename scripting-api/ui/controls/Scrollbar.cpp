/*
 * Turns pointer, navigation and script input into a clamped position and shows it through the
 * handle's anchors. Input paths end in Set, which stores the value, redraws through UpdateVisuals
 * and then tells the listeners. Drawing and dragging both depend on m_ContainerRect, which
 * UpdateCachedReferences derives from the handle's parent, so that has to run before either can
 * have an effect. A press starts a coroutine that pages until a shared flag is cleared by the
 * release or by the start of a drag.
 */
#include "scripting-api/ui/controls/Scrollbar.h"

#include <cmath>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/ui/controls/AxisControl.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/PackageImage.h"
#include "stand-ins/brask/AttributeInstances.h"

// The enum is registered under its owner's name with a slash, and the int32_t given here has to
// match the underlying type declared in the header.
BRASK_ENUM_REGISTER(KestoEngine::UI::Scrollbar::Direction)
{
    c.Name("KestoEngine.UI", "Scrollbar/Direction", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::UI::Scrollbar::Axis)
{
    c.Name("KestoEngine.UI", "Scrollbar/Axis", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;

Scrollbar::ScrollEvent* Scrollbar::ScrollEvent::New()
{
    ScrollEvent* e = brask::NewObject<ScrollEvent>();
    e->Ctor();
    return e;
}

// The base constructor runs first. The event is created here so that listeners can be added
// straight away, and the default of zero steps leaves the value continuous.
void Scrollbar::Ctor()
{
    Selectable::Ctor();
    m_Direction = Direction::LeftToRight;
    m_Value = 1;
    m_Size = 0.2f;
    m_NumberOfSteps = 0;
    m_OnValueChanged = ScrollEvent::New();
    m_Offset = Vector2(0, 0);
    isPointerDownAndNotDragging = false;
}

void Scrollbar::set_handleRect(RectTransform* value)
{
    // SetClass reports whether the reference changed. The container must be looked up again before
    // redrawing, or the new handle would be placed according to the old handle's parent.
    if (SetPropertyUtility::SetClass(m_HandleRect, value))
    {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Scrollbar::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Rounds to the nearest step on reading, while m_Value keeps the unrounded position. With 5 steps
// and m_Value 0.3, 0.3 * 4 = 1.2 rounds to 1, and 1 / 4 gives 0.25.
float Scrollbar::get_value() const
{
    // With fewer than two steps there is nothing to snap to, and one step would make the divisor
    // below zero.
    if (m_NumberOfSteps < 2)
        return m_Value;
    float steps = static_cast<float>(m_NumberOfSteps - 1);
    return std::round(m_Value * steps) / steps;
}

void Scrollbar::set_size(float value)
{
    // Clamping comes before the comparison, so setting 1.5 on a bar whose size is already 1 counts
    // as no change and skips the redraw.
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_NumberOfSteps, value))
    {
        // Passing the stored value through Set again lets listeners hear of a position that moved
        // because the step count changed. Set may return before drawing, hence the separate
        // UpdateVisuals after it.
        Set(m_Value);
        UpdateVisuals();
    }
}

// Stores the clamped input unrounded, but compares and reports the stepped value from get_value.
// Input outside [0, 1] is pulled to the nearest end, so 1.3 is stored as 1.
void Scrollbar::Set(float input, bool sendCallback)
{
    float previous = m_Value;
    m_Value = Mathf::Clamp01(input);
    if (previous == get_value())
        return;
    // The handle is redrawn before the listeners run, so a listener that looks at its anchors sees
    // the new position.
    UpdateVisuals();
    // A listener-less scrollbar (its event set to none) just moves.
    if (sendCallback && m_OnValueChanged != nullptr)
        m_OnValueChanged->Invoke(get_value());
}

void Scrollbar::UpdateCachedReferences()
{
    // Reset first, so that each early exit leaves no container behind. A null container turns off
    // both UpdateVisuals and dragging.
    m_ContainerRect = nullptr;
    if (!KestoEngine::Object::op_Implicit(m_HandleRect.Get()))
        return;
    Transform* parent = m_HandleRect->get_parent();
    // The parent may be a plain Transform, which has no rectangle to measure against. The class
    // test is what makes the static_cast below valid.
    if (parent != nullptr &&
        brask_class_is_subclass_of(brask_object_get_class(parent), RectTransform::StaticClass(), false))
        m_ContainerRect = static_cast<RectTransform*>(parent);
}

// Places the handle by anchors, as fractions of the container, so it follows the container's size
// without being recomputed in pixels.
void Scrollbar::UpdateVisuals()
{
    // Earlier registrations are dropped before a new one is added. This also happens when the
    // handle or container is gone, so nothing stays marked as driven.
    m_Tracker.Clear();
    if (m_ContainerRect == nullptr || m_HandleRect == nullptr)
        return;
    m_Tracker.Add(this, m_HandleRect.Get(), DrivenTransformProperties::Anchors);
    // Starting from 0 to 1 on both axes makes the handle span the container across the scrolling
    // direction; just the scrolling axis is narrowed below.
    Vector2 anchorMin(0, 0);
    Vector2 anchorMax(1, 1);
    // The handle covers m_Size of the track, so its low edge can travel over the rest. With value
    // 0.25 and size 0.2, movement is 0.25 * 0.8 = 0.2: the anchors are 0.2 to 0.4, or 0.6 to 0.8
    // when reversed.
    float movement = get_value() * (1 - m_Size);
    float low = get_reverseValue() ? 1 - movement - m_Size : movement;
    float high = get_reverseValue() ? 1 - movement : movement + m_Size;
    if (get_axis() == Axis::Horizontal)
    {
        anchorMin.x = low;
        anchorMax.x = high;
    }
    else
    {
        anchorMin.y = low;
        anchorMax.y = high;
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

// The shared gate for press and drag: the bar must be active and interactable, and the button must
// be the left one.
bool Scrollbar::MayDrag(ES::PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == ES::InputButton::Left;
}

void Scrollbar::OnBeginDrag(ES::PointerEventData* eventData)
{
    // Cleared ahead of the checks, so paging from the press ends even when the drag itself is
    // refused.
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || m_ContainerRect == nullptr)
        return;
    // A drag that starts beside the handle keeps this zero offset, so the handle's centre goes to
    // the pointer on the first OnDrag.
    m_Offset = Vector2(0, 0);
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                           eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                 eventData->get_pressEventCamera(), local))
    {
        // Remembers where the handle was gripped, relative to its centre. Gripped 12 units right
        // of centre, it stays 12 units left of the pointer during the drag instead of jumping to
        // it.
        Vector2 centre = m_HandleRect->get_rect().center();
        m_Offset = Vector2(local.x - centre.x, local.y - centre.y);
    }
}

void Scrollbar::OnDrag(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData) || m_ContainerRect == nullptr)
        return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(ES::PointerEventData* eventData)
{
    // Without the threshold a drag begins at the first movement, so the handle does not lag behind
    // the pointer and then leap.
    eventData->useDragThreshold = false;
}

// Converts the pointer's position in the container to a value, the inverse of the placement in
// UpdateVisuals.
void Scrollbar::UpdateDrag(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left || m_ContainerRect == nullptr)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect.Get(), eventData->position,
                                                                  eventData->get_pressEventCamera(), local))
        return;
    Rect container = m_ContainerRect->get_rect();
    // Subtracting the container's minimum makes the coordinates run from its lower left corner,
    // wherever its pivot lies.
    Vector2 handleCentre(local.x - m_Offset.x - container.xMin(), local.y - m_Offset.y - container.yMin());
    Vector2 handleSize = m_HandleRect->get_rect().size();
    Vector2 sizeDelta = m_HandleRect->get_sizeDelta();
    // Size minus sizeDelta is the part of the handle that comes from its anchors, so this gives
    // the low edge of the anchored span. In a container 200 wide, a 40 wide handle with zero
    // sizeDelta centred at 60 has its corner at 60 - 20 = 40.
    Vector2 corner(handleCentre.x - (handleSize.x - sizeDelta.x) * 0.5f,
                   handleCentre.y - (handleSize.y - sizeDelta.y) * 0.5f);
    float parentSize = get_axis() == Axis::Horizontal ? container.width() : container.height();
    float remaining = parentSize * (1 - m_Size);
    // A handle of size 1 fills the track and leaves no room to move; returning here also avoids
    // dividing by zero.
    if (remaining <= 0)
        return;
    // Reversed directions count from the far end. With corner 40 and remaining 200 * 0.8 = 160,
    // LeftToRight gives 0.25 and RightToLeft gives 0.75. Set clamps results from a pointer outside
    // the track.
    switch (m_Direction)
    {
        case Direction::LeftToRight: Set(corner.x / remaining); break;
        case Direction::RightToLeft: Set(1 - corner.x / remaining); break;
        case Direction::BottomToTop: Set(corner.y / remaining); break;
        case Direction::TopToBottom: Set(1 - corner.y / remaining); break;
    }
}

void Scrollbar::OnPointerDown(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // The flag must be set before the coroutine starts, because the loop tests it first and would
    // otherwise end at once.
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

void Scrollbar::OnPointerUp(ES::PointerEventData* eventData)
{
    Selectable::OnPointerUp(eventData);
    // Clearing the flag is what stops the paging: the coroutine sees it the next time it resumes.
    isPointerDownAndNotDragging = false;
}

// Takes the event data as a Ref by value, so the coroutine holds its own reference across the
// yields. The position is read again on each pass, so the paging responds if it changes.
brask::Enumerator Scrollbar::ClickRepeat(brask::Ref<ES::PointerEventData> eventData)
{
    while (isPointerDownAndNotDragging)
    {
        Vector2 local;
        // Paging pauses while the pointer is over the handle but the loop goes on, so it can
        // resume if the two part again while the button is held.
        if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                                eventData->get_enterEventCamera()) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                     eventData->get_pressEventCamera(), local))
        {
            float towards = get_axis() == Axis::Horizontal ? local.x : local.y;
            // One page is one handle size: from 0.5 with size 0.2, a negative coordinate gives 0.3
            // and a positive one 0.7. Set stops the paging at 0 and 1.
            Set(towards < 0 ? get_value() - m_Size : get_value() + m_Size);
        }
        co_yield WaitForEndOfFrame::New();
    }
    m_PointerDownRepeat = nullptr;
}

void Scrollbar::OnMove(ES::AxisEventData* eventData)
{
    // Left empty when the bar is inactive or not interactable, or when StepForMove yields no
    // value. The move then goes to Selectable as ordinary navigation.
    std::optional<float> stepped;
    if (IsActive() && IsInteractable())
        stepped = AxisControl::StepForMove(this, eventData->get_moveDir(), get_axis() == Axis::Horizontal,
                                           get_reverseValue(), get_value(), get_stepSize());
    if (stepped)
        Set(*stepped);
    else
        Selectable::OnMove(eventData);
}

// The four finders share one gate: MayFind gets the bar's axis and whether the side asked for is
// horizontal, and a refusal returns null instead of searching for a neighbour.
Selectable* Scrollbar::FindSelectableOnLeft()
{
    return AxisControl::MayFind(this, get_axis() == Axis::Horizontal, true) ? Selectable::FindSelectableOnLeft()
                                                                            : nullptr;
}

Selectable* Scrollbar::FindSelectableOnRight()
{
    return AxisControl::MayFind(this, get_axis() == Axis::Horizontal, true) ? Selectable::FindSelectableOnRight()
                                                                            : nullptr;
}

Selectable* Scrollbar::FindSelectableOnUp()
{
    return AxisControl::MayFind(this, get_axis() == Axis::Horizontal, false) ? Selectable::FindSelectableOnUp()
                                                                             : nullptr;
}

Selectable* Scrollbar::FindSelectableOnDown()
{
    return AxisControl::MayFind(this, get_axis() == Axis::Horizontal, false) ? Selectable::FindSelectableOnDown()
                                                                             : nullptr;
}

void Scrollbar::SetDirection(Direction direction, bool includeRectLayouts)
{
    // The old axis and orientation must be read before set_direction, as both are computed from
    // m_Direction. From LeftToRight to TopToBottom, FlipLayouts gets axis 0 not reversed and then
    // axis 1 reversed.
    int32_t oldAxis = static_cast<int32_t>(get_axis());
    bool oldReverse = get_reverseValue();
    set_direction(direction);
    if (includeRectLayouts)
        AxisControl::FlipLayouts(static_cast<RectTransform*>(get_transform()), oldAxis, oldReverse,
                                 static_cast<int32_t>(get_axis()), get_reverseValue());
}

// The container is not serialized, so it is looked up again before anything is drawn. Set clamps
// the loaded value without calling listeners, and the final UpdateVisuals covers the case where
// Set found no change.
void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnDisable()
{
    // Releases the handle's anchors from being driven while the bar is disabled; OnEnable claims
    // them again.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // An inactive bar must not claim the handle again after OnDisable released it.
    if (IsActive())
        UpdateVisuals();
}

void Scrollbar::ScrollEvent::Register(brask::ClassBuilder<ScrollEvent>& c)
{
    c.Name("KestoEngine.UI", "Scrollbar/ScrollEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&ScrollEvent::Ctor);
}

void Scrollbar::Register(brask::ClassBuilder<Scrollbar>& c)
{
    using Self = Scrollbar;
    c.Name("KestoEngine.UI", "Scrollbar", kPackageImage).Implements(ICanvasElement::StaticClass());
    ES::ImplementHandlers<ES::IBeginDragHandler, ES::IDragHandler, ES::IInitializePotentialDragHandler>(c);
    // The first six fields are marked for serialization. The rest are runtime state, marked not
    // serialized because they are derived again or belong to a press or drag in progress.
    c.Field("m_HandleRect", &Self::m_HandleRect, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Direction", &Self::m_Direction, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Value", &Self::m_Value, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Size", &Self::m_Size, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_NumberOfSteps", &Self::m_NumberOfSteps, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_OnValueChanged", &Self::m_OnValueChanged, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ContainerRect", &Self::m_ContainerRect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Offset", &Self::m_Offset, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Tracker", &Self::m_Tracker, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_PointerDownRepeat", &Self::m_PointerDownRepeat, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("isPointerDownAndNotDragging", &Self::isPointerDownAndNotDragging,
               BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnMove", &Self::OnMove)
        .Method("FindSelectableOnLeft", &Self::FindSelectableOnLeft)
        .Method("FindSelectableOnRight", &Self::FindSelectableOnRight)
        .Method("FindSelectableOnUp", &Self::FindSelectableOnUp)
        .Method("FindSelectableOnDown", &Self::FindSelectableOnDown)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("get_handleRect", &Self::get_handleRect)
        .Method("set_handleRect", &Self::set_handleRect)
        .Method("get_direction", &Self::get_direction)
        .Method("set_direction", &Self::set_direction)
        .Method("get_value", &Self::get_value)
        .Method("set_value", &Self::set_value)
        .Method("get_size", &Self::get_size)
        .Method("set_size", &Self::set_size)
        .Method("get_numberOfSteps", &Self::get_numberOfSteps)
        .Method("set_numberOfSteps", &Self::set_numberOfSteps)
        .Method("get_onValueChanged", &Self::get_onValueChanged)
        .Method("set_onValueChanged", &Self::set_onValueChanged)
        .Method("SetDirection", &Self::SetDirection);
    // Requiring a RectTransform backs the unchecked cast of the transform in SetDirection.
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("UI/Scrollbar", 32));
}
} // namespace KestoEngine::UI
