/*
 * Keeps one number within a range and shows it by moving anchors. Track presses, drags, navigation
 * steps and range changes end in Set, which clamps, rounds, stores, redraws and then notifies.
 * UpdateVisuals does the drawing, and it relies on container rectangles found earlier by
 * UpdateCachedReferences, so OnEnable and the rectangle setters call the two in that order. Axis
 * and reversal are derived from the direction, which lets one piece of code serve the four
 * directions.
 */
#include "scripting-api/ui/controls/Slider.h"

#include <cmath>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/ui/controls/AxisControl.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/PackageImage.h"
#include "stand-ins/brask/AttributeInstances.h"

// Registered as a nested type, hence the slash in the name, and as int32_t, which must match the
// underlying type declared in the header.
BRASK_ENUM_REGISTER(KestoEngine::UI::Slider::Direction)
{
    c.Name("KestoEngine.UI", "Slider/Direction", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;

namespace
{
// Returns null when there is no transform, no parent, or a parent that is not a RectTransform. The
// class check is what makes the static_cast below valid.
RectTransform* ParentRect(Transform* t)
{
    Transform* parent = t != nullptr ? t->get_parent() : nullptr;
    if (parent == nullptr ||
        !brask_class_is_subclass_of(brask_object_get_class(parent), RectTransform::StaticClass(), false))
        return nullptr;
    return static_cast<RectTransform*>(parent);
}

float OnAxis(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

// Writes through the reference that the conditional yields, so the component on the other axis
// keeps its value.
void SetComponent(Vector2& v, int32_t axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

Slider::SliderEvent* Slider::SliderEvent::New()
{
    SliderEvent* e = brask::NewObject<SliderEvent>();
    e->Ctor();
    return e;
}

// Writes the fields directly instead of going through Set, so construction neither draws nor
// notifies. The value starts at the maximum, which makes a new slider full.
void Slider::Ctor()
{
    Selectable::Ctor();
    m_Direction = Direction::LeftToRight;
    m_MinValue = 0;
    m_MaxValue = 1;
    m_WholeNumbers = false;
    m_Value = 1;
    m_OnValueChanged = SliderEvent::New();
    m_Offset = Vector2(0, 0);
}

void Slider::set_fillRect(RectTransform* value)
{
    if (SetPropertyUtility::SetClass(m_FillRect, value))
    {
        // The caches come first, because UpdateVisuals skips a rectangle whose container is null
        // and would otherwise work with the previous fill's container and image.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_handleRect(RectTransform* value)
{
    if (SetPropertyUtility::SetClass(m_HandleRect, value))
    {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

// Only the appearance changes here. The stored number stays the same, so Set is not involved and
// listeners are not called.
void Slider::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

void Slider::set_minValue(float value)
{
    if (SetPropertyUtility::SetStruct(m_MinValue, value))
    {
        // Clamps the current value to the new range, which may notify listeners. The redraw after
        // it is still needed, because Set returns early when the value fits: 5 in 0 to 10 stays 5
        // when the maximum becomes 20, yet its fraction drops from 0.5 to 0.25.
        Set(m_Value);
        UpdateVisuals();
    }
}

void Slider::set_maxValue(float value)
{
    if (SetPropertyUtility::SetStruct(m_MaxValue, value))
    {
        Set(m_Value);
        UpdateVisuals();
    }
}

void Slider::set_wholeNumbers(bool value)
{
    if (SetPropertyUtility::SetStruct(m_WholeNumbers, value))
    {
        // Rounds the stored value when whole numbers are switched on. Switching them off leaves
        // the already rounded number in place.
        Set(m_Value);
        UpdateVisuals();
    }
}

float Slider::get_value() const
{
    // Rounds on reading as well, since m_Value can hold a fraction that did not come through Set,
    // such as a loaded one. std::round takes halves away from zero, so 2.5 reads as 3 and -2.5 as
    // -3.
    return m_WholeNumbers ? std::round(m_Value) : m_Value;
}

float Slider::get_normalizedValue() const
{
    // A range with no width has no meaningful fraction, so it counts as 0 and the interpolation
    // below is not asked to divide by nothing.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, get_value());
}

// Maps the fraction into the range and leaves rounding and notification to Set. In a range of 10
// to 20, 0.25 gives 12.5, which is stored as 13 when whole numbers are on.
void Slider::set_normalizedValue(float value)
{
    set_value(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

// The one place where a new value is accepted after construction. In a range of 0 to 10 with whole
// numbers, 12.7 is clamped to 10 and 3.6 becomes 4.
void Slider::Set(float input, bool sendCallback)
{
    float num = input < m_MinValue ? m_MinValue : (input > m_MaxValue ? m_MaxValue : input);
    if (m_WholeNumbers)
        num = std::round(num);
    // An unchanged value causes no redraw and no callback. This also ends the recursion when a
    // listener writes the same value back.
    if (m_Value == num)
        return;
    // Stored and drawn before the callback, so a listener that reads the slider sees the new
    // state.
    m_Value = num;
    UpdateVisuals();
    // A listener-less slider (its event set to none) just stores the value.
    if (sendCallback && m_OnValueChanged != nullptr)
        m_OnValueChanged->Invoke(num);
}

// Looks up what UpdateVisuals and the pointer code need from the two rectangles. It has to run
// again whenever a fill or handle is assigned.
void Slider::UpdateCachedReferences()
{
    // op_Implicit is used rather than a null comparison because it also turns down a destroyed
    // object, the same test IsDestroyedElement relies on.
    if (KestoEngine::Object::op_Implicit(m_FillRect.Get()))
    {
        m_FillTransform = m_FillRect->get_transform();
        // Kept so that each redraw can choose between fill amount and anchors without searching
        // for the component. It is null for a fill without an Image.
        m_FillImage = m_FillRect->GetComponent<Image>();
        if (m_FillTransform->get_parent() != nullptr)
            m_FillContainerRect = ParentRect(m_FillTransform.Get());
    }
    else
    {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (KestoEngine::Object::op_Implicit(m_HandleRect.Get()))
    {
        m_HandleTransform = m_HandleRect->get_transform();
        if (m_HandleTransform->get_parent() != nullptr)
            m_HandleContainerRect = ParentRect(m_HandleTransform.Get());
    }
    else
    {
        m_HandleContainerRect = nullptr;
    }
}

void Slider::UpdateVisuals()
{
    // Drops earlier claims before adding the current ones, so a rectangle that is no longer the
    // fill or handle does not stay marked as driven.
    m_Tracker.Clear();
    int32_t axis = get_axis();
    float normalized = get_normalizedValue();
    if (m_FillContainerRect != nullptr && m_FillRect != nullptr)
    {
        m_Tracker.Add(this, m_FillRect.Get(), DrivenTransformProperties::Anchors);
        // Starts from anchors stretched over the whole container. Only the slider's axis is
        // narrowed below, so the other axis keeps its full extent.
        Vector2 anchorMin(0, 0);
        Vector2 anchorMax(1, 1);
        Image* fill = m_FillImage.Get();
        // A filled image shows the value through its fill amount and keeps the stretched anchors.
        // Otherwise one anchor moves: at 0.3 the fill spans 0 to 0.3 on the axis, or 0.7 to 1 when
        // reversed.
        if (KestoEngine::Object::op_Implicit(fill) && fill->get_type() == Image::Type::Filled)
            fill->set_fillAmount(normalized);
        else if (get_reverseValue())
            SetComponent(anchorMin, axis, 1 - normalized);
        else
            SetComponent(anchorMax, axis, normalized);
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (m_HandleContainerRect != nullptr && m_HandleRect != nullptr)
    {
        m_Tracker.Add(this, m_HandleRect.Get(), DrivenTransformProperties::Anchors);
        Vector2 anchorMin(0, 0);
        Vector2 anchorMax(1, 1);
        // Both anchors get this same position on the axis, so the handle sits at a point instead
        // of stretching. A fraction of 0.3 puts it at 0.3, or at 0.7 when reversed.
        float at = get_reverseValue() ? 1 - normalized : normalized;
        SetComponent(anchorMin, axis, at);
        SetComponent(anchorMax, axis, at);
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

// Shared gate for presses and drags. OnDrag asks again on each event, so a slider that stops being
// interactable in mid-drag stops following the pointer.
bool Slider::MayDrag(ES::PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == ES::InputButton::Left;
}

void Slider::OnPointerDown(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so a grab offset from an earlier drag cannot shift a press
    // on the track.
    m_Offset = Vector2(0, 0);
    if (m_HandleContainerRect != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect.Get(), eventData->position,
                                                           eventData->get_enterEventCamera()))
    {
        // A press on the handle only records where it was grabbed, in the handle's local space,
        // and returns without changing the value. Without this the handle would jump to the
        // pointer. If the conversion fails, the offset stays zero.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect.Get(), eventData->position,
                                                                     eventData->get_pressEventCamera(), local))
            m_Offset = local;
        return;
    }
    UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnDrag(ES::PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    UpdateDrag(eventData, eventData->get_pressEventCamera());
}

void Slider::OnInitializePotentialDrag(ES::PointerEventData* eventData)
{
    // Lets even a small movement count as a drag, so the handle follows the pointer without first
    // waiting for a threshold distance.
    eventData->useDragThreshold = false;
}

void Slider::UpdateDrag(ES::PointerEventData* eventData, Camera* cam)
{
    // The handle's container is preferred as the track. A slider with only a fill uses the fill's
    // container, and one with neither ignores the pointer.
    RectTransform* clickRect =
        m_HandleContainerRect != nullptr ? m_HandleContainerRect.Get() : m_FillContainerRect.Get();
    int32_t axis = get_axis();
    // Guards the division below. Written as a negated comparison, it rejects a NaN size as well as
    // zero and negative ones.
    if (clickRect == nullptr || !(OnAxis(clickRect->get_rect().size(), axis) > 0))
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, cam, local))
        return;
    Rect r = clickRect->get_rect();
    // Measures from the rectangle's minimum corner and takes off the grab offset. On a track 200
    // wide with xMin -100, a local x of -40 and an offset of 10 give 50, a fraction of 0.25.
    local = Vector2(local.x - r.xMin() - m_Offset.x, local.y - r.yMin() - m_Offset.y);
    // Clamping lets the pointer leave the track during a drag while the value rests at the nearer
    // end.
    float fraction = Mathf::Clamp01(OnAxis(local, axis) / OnAxis(r.size(), axis));
    set_normalizedValue(get_reverseValue() ? 1 - fraction : fraction);
}

// A move either changes the value or is passed on to the base class for navigation, not both. An
// inactive or non-interactable slider leaves the optional empty and so takes the second path.
void Slider::OnMove(ES::AxisEventData* eventData)
{
    std::optional<float> stepped;
    if (IsActive() && IsInteractable())
        stepped = AxisControl::StepForMove(this, eventData->get_moveDir(), get_axis() == 0, get_reverseValue(),
                                           get_value(), get_stepSize());
    // Tests whether a step exists, not what it is, so stepping to 0 still counts. Set keeps the
    // step within the range.
    if (stepped)
        Set(*stepped);
    else
        Selectable::OnMove(eventData);
}

// The last argument tells MayFind that a horizontal neighbour is wanted, and the one before it
// whether the slider itself is horizontal. A refusal gives null, meaning no neighbour on that
// side.
Selectable* Slider::FindSelectableOnLeft()
{
    return AxisControl::MayFind(this, get_axis() == 0, true) ? Selectable::FindSelectableOnLeft() : nullptr;
}

Selectable* Slider::FindSelectableOnRight()
{
    return AxisControl::MayFind(this, get_axis() == 0, true) ? Selectable::FindSelectableOnRight() : nullptr;
}

// Same scheme as the left and right searches, with false marking the request as vertical.
Selectable* Slider::FindSelectableOnUp()
{
    return AxisControl::MayFind(this, get_axis() == 0, false) ? Selectable::FindSelectableOnUp() : nullptr;
}

Selectable* Slider::FindSelectableOnDown()
{
    return AxisControl::MayFind(this, get_axis() == 0, false) ? Selectable::FindSelectableOnDown() : nullptr;
}

void Slider::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both must be read before set_direction, because they are computed from m_Direction and the
    // old layout would otherwise be lost to FlipLayouts.
    int32_t oldAxis = get_axis();
    bool oldReverse = get_reverseValue();
    set_direction(direction);
    if (includeRectLayouts)
        AxisControl::FlipLayouts(static_cast<RectTransform*>(get_transform()), oldAxis, oldReverse, get_axis(),
                                 get_reverseValue());
}

// The caches are not serialized, so they are rebuilt here. Set then brings a loaded value into
// range without notifying, and the final redraw covers the case where Set found nothing to change.
void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable()
{
    // Gives up the claim on the driven anchors while disabled. The redraw in OnEnable takes it
    // again.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // A resize while inactive needs no drawing, since OnEnable redraws anyway.
    if (IsActive())
        UpdateVisuals();
}

void Slider::SliderEvent::Register(brask::ClassBuilder<SliderEvent>& c)
{
    c.Name("KestoEngine.UI", "Slider/SliderEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&SliderEvent::Ctor);
}

void Slider::Register(brask::ClassBuilder<Slider>& c)
{
    using Self = Slider;
    c.Name("KestoEngine.UI", "Slider", kPackageImage).Implements(ICanvasElement::StaticClass());
    ES::ImplementHandlers<ES::IDragHandler, ES::IInitializePotentialDragHandler>(c);
    // Each Attribute call applies to the field named just before it. Fields marked as not
    // serialized are caches or drag state that OnEnable, UpdateVisuals or a press fills again.
    c.Field("m_FillRect", &Self::m_FillRect, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HandleRect", &Self::m_HandleRect, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Direction", &Self::m_Direction, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MinValue", &Self::m_MinValue, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MaxValue", &Self::m_MaxValue, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_WholeNumbers", &Self::m_WholeNumbers, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Value", &Self::m_Value, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_OnValueChanged", &Self::m_OnValueChanged, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FillImage", &Self::m_FillImage, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_FillTransform", &Self::m_FillTransform, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_FillContainerRect", &Self::m_FillContainerRect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_HandleTransform", &Self::m_HandleTransform, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_HandleContainerRect", &Self::m_HandleContainerRect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Offset", &Self::m_Offset, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Tracker", &Self::m_Tracker, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnMove", &Self::OnMove)
        .Method("FindSelectableOnLeft", &Self::FindSelectableOnLeft)
        .Method("FindSelectableOnRight", &Self::FindSelectableOnRight)
        .Method("FindSelectableOnUp", &Self::FindSelectableOnUp)
        .Method("FindSelectableOnDown", &Self::FindSelectableOnDown)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("get_fillRect", &Self::get_fillRect)
        .Method("set_fillRect", &Self::set_fillRect)
        .Method("get_handleRect", &Self::get_handleRect)
        .Method("set_handleRect", &Self::set_handleRect)
        .Method("get_direction", &Self::get_direction)
        .Method("set_direction", &Self::set_direction)
        .Method("get_minValue", &Self::get_minValue)
        .Method("set_minValue", &Self::set_minValue)
        .Method("get_maxValue", &Self::get_maxValue)
        .Method("set_maxValue", &Self::set_maxValue)
        .Method("get_wholeNumbers", &Self::get_wholeNumbers)
        .Method("set_wholeNumbers", &Self::set_wholeNumbers)
        .Method("get_value", &Self::get_value)
        .Method("set_value", &Self::set_value)
        .Method("get_normalizedValue", &Self::get_normalizedValue)
        .Method("set_normalizedValue", &Self::set_normalizedValue)
        .Method("get_onValueChanged", &Self::get_onValueChanged)
        .Method("set_onValueChanged", &Self::set_onValueChanged)
        .Method("SetDirection", &Self::SetDirection);
    // SetDirection depends on this requirement when it casts the transform to RectTransform
    // without a check.
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("UI/Slider", 34));
}
} // namespace KestoEngine::UI
