#include "scripting-api/ui/controls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/ui/controls/Scrollbar.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::ScrollRect::MovementType)
{
    c.Name("KestoEngine.UI", "ScrollRect/MovementType", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;

namespace
{
float& At(Vector2& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

float At(Vector3 v, int32_t axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool SameBounds(const Bounds& a, const Bounds& b)
{
    return a.m_Center == b.m_Center && a.m_Extents == b.m_Extents;
}
} // namespace

ScrollRect::ScrollRectEvent* ScrollRect::ScrollRectEvent::New()
{
    ScrollRectEvent* e = brask::NewObject<ScrollRectEvent>();
    e->Ctor();
    return e;
}

void ScrollRect::Ctor()
{
    m_Horizontal = true;
    m_Vertical = true;
    m_MovementType = MovementType::Elastic;
    m_Elasticity = 0.1f;
    m_Inertia = true;
    m_DecelerationRate = 0.135f;
    m_ScrollSensitivity = 1;
    m_OnValueChanged = ScrollRectEvent::New();
    m_PointerStartLocalCursor = Vector2(0, 0);
    m_ContentStartPosition = Vector2(0, 0);
    m_ContentBounds = Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
    m_ViewBounds = m_ContentBounds;
    m_PrevContentBounds = m_ContentBounds;
    m_PrevViewBounds = m_ContentBounds;
    m_Velocity = Vector2(0, 0);
    m_Dragging = false;
    m_PrevPosition = Vector2(0, 0);
    m_HasRebuiltLayout = false;
    m_Corners = brask::Array<Vector3>::New(4);
}

void ScrollRect::Listen(Scrollbar* bar, const char* method, bool add)
{
    if (bar == nullptr || bar->get_onValueChanged() == nullptr)
        return;
    BraskMethod* m = brask_class_get_method_from_name(ScrollRect::StaticClass(), method, 1);
    if (add)
        bar->get_onValueChanged()->AddListener(Events::KestoAction<float>::Create(this, m));
    else
        bar->get_onValueChanged()->KestoEventBase::RemoveListener(this, m);
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* value)
{
    Listen(m_HorizontalScrollbar.Get(), "SetHorizontalNormalizedPosition", false);
    m_HorizontalScrollbar = value;
    Listen(m_HorizontalScrollbar.Get(), "SetHorizontalNormalizedPosition", true);
}

void ScrollRect::set_verticalScrollbar(Scrollbar* value)
{
    Listen(m_VerticalScrollbar.Get(), "SetVerticalNormalizedPosition", false);
    m_VerticalScrollbar = value;
    Listen(m_VerticalScrollbar.Get(), "SetVerticalNormalizedPosition", true);
}

RectTransform* ScrollRect::get_viewRect()
{
    if (m_ViewRect == nullptr)
        m_ViewRect = static_cast<RectTransform*>(get_transform());
    return m_ViewRect.Get();
}

bool ScrollRect::IsActive()
{
    return UIBehaviour::IsActive() && m_Content != nullptr;
}

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    Listen(m_HorizontalScrollbar.Get(), "SetHorizontalNormalizedPosition", true);
    Listen(m_VerticalScrollbar.Get(), "SetVerticalNormalizedPosition", true);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(reinterpret_cast<ICanvasElement*>(this));
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(reinterpret_cast<ICanvasElement*>(this));
    Listen(m_HorizontalScrollbar.Get(), "SetHorizontalNormalizedPosition", false);
    Listen(m_VerticalScrollbar.Get(), "SetVerticalNormalizedPosition", false);
    m_HasRebuiltLayout = false;
    UIBehaviour::OnDisable();
}

void ScrollRect::Rebuild(CanvasUpdate executing)
{
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    UpdateScrollbars(Vector2(0, 0));
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void ScrollRect::EnsureLayoutHasRebuilt()
{
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

Bounds ScrollRect::GetBounds()
{
    if (m_Content == nullptr)
        return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
    const float big = std::numeric_limits<float>::max();
    Vector3 vMin(big, big, big);
    Vector3 vMax(-big, -big, -big);
    Matrix4x4 toLocal = get_viewRect()->get_worldToLocalMatrix();
    m_Content->GetWorldCorners(m_Corners.Get());
    for (int32_t i = 0; i < 4; ++i)
    {
        Vector3 v = toLocal.MultiplyPoint3x4((*m_Corners)[i]);
        vMin = Vector3::Min(v, vMin);
        vMax = Vector3::Max(v, vMax);
    }
    Bounds bounds(vMin, Vector3(0, 0, 0));
    bounds.Encapsulate(vMax);
    return bounds;
}

void ScrollRect::UpdateBounds()
{
    Rect view = get_viewRect()->get_rect();
    m_ViewBounds = Bounds(Vector3(view.center().x, view.center().y, 0), Vector3(view.width(), view.height(), 0));
    m_ContentBounds = GetBounds();
    if (m_Content == nullptr)
        return;
    // Content smaller than the view is padded to the view's size, growing away from its pivot.
    Vector3 contentSize = m_ContentBounds.size();
    Vector3 contentPos = m_ContentBounds.center();
    Vector3 excess = m_ViewBounds.size() - contentSize;
    Vector2 pivot = m_Content->get_pivot();
    if (excess.x > 0)
    {
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = m_ViewBounds.size().x;
    }
    if (excess.y > 0)
    {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = m_ViewBounds.size().y;
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPos);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta)
{
    Vector2 offset(0, 0);
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min(m_ContentBounds.min().x + delta.x, m_ContentBounds.min().y + delta.y);
    Vector2 max(m_ContentBounds.max().x + delta.x, m_ContentBounds.max().y + delta.y);
    Vector3 viewMin = m_ViewBounds.min();
    Vector3 viewMax = m_ViewBounds.max();
    if (m_Horizontal)
    {
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (m_Vertical)
    {
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    float sign = overStretching > 0 ? 1.0f : (overStretching < 0 ? -1.0f : 0.0f);
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    Vector2 current = m_Content->get_anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    if (position.x != current.x || position.y != current.y)
    {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnBeginDrag(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left || !IsActive())
        return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2(0, 0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        get_viewRect(), eventData->position, eventData->get_pressEventCamera(), m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->get_anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(ES::PointerEventData* eventData)
{
    if (eventData->button == ES::InputButton::Left)
        m_Dragging = false;
}

void ScrollRect::OnDrag(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left || !IsActive())
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->position,
                                                                  eventData->get_pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position(m_ContentStartPosition.x + local.x - m_PointerStartLocalCursor.x,
                     m_ContentStartPosition.y + local.y - m_PointerStartLocalCursor.y);
    Vector2 anchored = m_Content->get_anchoredPosition();
    Vector2 offset = CalculateOffset(Vector2(position.x - anchored.x, position.y - anchored.y));
    position = Vector2(position.x + offset.x, position.y + offset.y);
    if (m_MovementType == MovementType::Elastic)
    {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(ES::PointerEventData* data)
{
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta(data->scrollDelta.x, -data->scrollDelta.y);
    if (m_Vertical && !m_Horizontal)
    {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 anchored = m_Content->get_anchoredPosition();
    Vector2 position(anchored.x + delta.x * m_ScrollSensitivity, anchored.y + delta.y * m_ScrollSensitivity);
    if (m_MovementType == MovementType::Clamped)
    {
        Vector2 offset = CalculateOffset(Vector2(position.x - anchored.x, position.y - anchored.y));
        position = Vector2(position.x + offset.x, position.y + offset.y);
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate()
{
    if (m_Content == nullptr)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float dt = Time::get_unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0, 0));
    bool moving = offset.x != 0 || offset.y != 0 || m_Velocity.x != 0 || m_Velocity.y != 0;
    if (!m_Dragging && moving)
    {
        Vector2 position = m_Content->get_anchoredPosition();
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            float& speed = At(m_Velocity, axis);
            if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0)
            {
                float current = At(position, axis);
                At(position, axis) = Mathf::SmoothDamp(current, current + At(offset, axis), speed, m_Elasticity,
                                                       std::numeric_limits<float>::infinity(), dt);
            }
            else if (m_Inertia)
            {
                speed *= std::pow(m_DecelerationRate, dt);
                if (std::abs(speed) < 1)
                    speed = 0;
                At(position, axis) += speed * dt;
            }
            else
            {
                speed = 0;
            }
        }
        if (m_Velocity.x != 0 || m_Velocity.y != 0)
        {
            if (m_MovementType == MovementType::Clamped)
            {
                Vector2 anchored = m_Content->get_anchoredPosition();
                offset = CalculateOffset(Vector2(position.x - anchored.x, position.y - anchored.y));
                position = Vector2(position.x + offset.x, position.y + offset.y);
            }
            SetContentAnchoredPosition(position);
        }
    }
    if (m_Dragging && m_Inertia && dt > 0)
    {
        Vector2 anchored = m_Content->get_anchoredPosition();
        Vector2 newVelocity((anchored.x - m_PrevPosition.x) / dt, (anchored.y - m_PrevPosition.y) / dt);
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, dt * 10);
    }
    Vector2 anchored = m_Content->get_anchoredPosition();
    if (!SameBounds(m_ViewBounds, m_PrevViewBounds) || !SameBounds(m_ContentBounds, m_PrevContentBounds) ||
        anchored.x != m_PrevPosition.x || anchored.y != m_PrevPosition.y)
    {
        UpdateScrollbars(offset);
        // A scroll rect whose event was set to none just moves.
        if (m_OnValueChanged != nullptr)
            m_OnValueChanged->Invoke(get_normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    Scrollbar* bars[2] = {m_HorizontalScrollbar.Get(), m_VerticalScrollbar.Get()};
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        Scrollbar* bar = bars[axis];
        if (bar == nullptr)
            continue;
        float contentSize = At(m_ContentBounds.size(), axis);
        float viewSize = At(m_ViewBounds.size(), axis);
        bar->set_size(contentSize > 0 ? Mathf::Clamp01((viewSize - std::abs(At(offset, axis))) / contentSize) : 1);
        bar->set_value(NormalizedPosition(axis));
    }
}

void ScrollRect::UpdatePrevData()
{
    m_PrevPosition = m_Content == nullptr ? Vector2(0, 0) : m_Content->get_anchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

Vector2 ScrollRect::get_normalizedPosition()
{
    return Vector2(NormalizedPosition(0), NormalizedPosition(1));
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::NormalizedPosition(int32_t axis)
{
    UpdateBounds();
    float contentSize = At(m_ContentBounds.size(), axis);
    float viewSize = At(m_ViewBounds.size(), axis);
    float viewMin = At(m_ViewBounds.min(), axis);
    float contentMin = At(m_ContentBounds.min(), axis);
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int32_t axis)
{
    if (m_Content == nullptr)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
    float contentMin = At(m_ViewBounds.min(), axis) - value * hidden;
    Vector3 local = m_Content->get_localPosition();
    float newLocal = At(local, axis) + contentMin - At(m_ContentBounds.min(), axis);
    if (std::abs(At(local, axis) - newLocal) > 0.01f)
    {
        if (axis == 0)
            local.x = newLocal;
        else
            local.y = newLocal;
        m_Content->set_localPosition(local);
        At(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::ScrollRectEvent::Register(brask::ClassBuilder<ScrollRectEvent>& c)
{
    c.Name("KestoEngine.UI", "ScrollRect/ScrollRectEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&ScrollRectEvent::Ctor);
}

void ScrollRect::Register(brask::ClassBuilder<ScrollRect>& c)
{
    using Self = ScrollRect;
    c.Name("KestoEngine.UI", "ScrollRect", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ICanvasElement::StaticClass());
    ES::ImplementHandlers<ES::IBeginDragHandler, ES::IInitializePotentialDragHandler, ES::IDragHandler,
                          ES::IEndDragHandler, ES::IScrollHandler>(c);
    c.Field("m_Content", &Self::m_Content, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Horizontal", &Self::m_Horizontal, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Vertical", &Self::m_Vertical, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MovementType", &Self::m_MovementType, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Elasticity", &Self::m_Elasticity, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Inertia", &Self::m_Inertia, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_DecelerationRate", &Self::m_DecelerationRate, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ScrollSensitivity", &Self::m_ScrollSensitivity, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_HorizontalScrollbar", &Self::m_HorizontalScrollbar, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_VerticalScrollbar", &Self::m_VerticalScrollbar, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_OnValueChanged", &Self::m_OnValueChanged, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ViewRect", &Self::m_ViewRect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Corners", &Self::m_Corners, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("IsActive", &Self::IsActive)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Rebuild", &Self::Rebuild)
        .Method("StopMovement", &Self::StopMovement)
        .Method("OnScroll", &Self::OnScroll)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("SetContentAnchoredPosition", &Self::SetContentAnchoredPosition)
        .Method("LateUpdate", &Self::LateUpdate)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("get_transform", &Self::get_transformElement)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("SetHorizontalNormalizedPosition", &Self::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &Self::SetVerticalNormalizedPosition)
        .Method("get_content", &Self::get_content)
        .Method("set_content", &Self::set_content)
        .Method("get_horizontal", &Self::get_horizontal)
        .Method("set_horizontal", &Self::set_horizontal)
        .Method("get_vertical", &Self::get_vertical)
        .Method("set_vertical", &Self::set_vertical)
        .Method("get_movementType", &Self::get_movementType)
        .Method("set_movementType", &Self::set_movementType)
        .Method("get_elasticity", &Self::get_elasticity)
        .Method("set_elasticity", &Self::set_elasticity)
        .Method("get_inertia", &Self::get_inertia)
        .Method("set_inertia", &Self::set_inertia)
        .Method("get_decelerationRate", &Self::get_decelerationRate)
        .Method("set_decelerationRate", &Self::set_decelerationRate)
        .Method("get_scrollSensitivity", &Self::get_scrollSensitivity)
        .Method("set_scrollSensitivity", &Self::set_scrollSensitivity)
        .Method("get_onValueChanged", &Self::get_onValueChanged)
        .Method("set_onValueChanged", &Self::set_onValueChanged)
        .Method("get_velocity", &Self::get_velocity)
        .Method("set_velocity", &Self::set_velocity)
        .Method("get_horizontalScrollbar", &Self::get_horizontalScrollbar)
        .Method("set_horizontalScrollbar", &Self::set_horizontalScrollbar)
        .Method("get_verticalScrollbar", &Self::get_verticalScrollbar)
        .Method("set_verticalScrollbar", &Self::set_verticalScrollbar)
        .Method("get_viewRect", &Self::get_viewRect)
        .Method("get_normalizedPosition", &Self::get_normalizedPosition)
        .Method("set_normalizedPosition", &Self::set_normalizedPosition)
        .Method("get_horizontalNormalizedPosition", &Self::get_horizontalNormalizedPosition)
        .Method("set_horizontalNormalizedPosition", &Self::set_horizontalNormalizedPosition)
        .Method("get_verticalNormalizedPosition", &Self::get_verticalNormalizedPosition)
        .Method("set_verticalNormalizedPosition", &Self::set_verticalNormalizedPosition);
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("UI/Scroll Rect", 33));
}
} // namespace KestoEngine::UI
