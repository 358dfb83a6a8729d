#include "scripting-api/ui/controls/AspectRatioFitter.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::AspectRatioFitter::AspectMode)
{
    c.Name("KestoEngine.UI", "AspectRatioFitter/AspectMode", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
void AspectRatioFitter::Ctor()
{
    m_AspectMode = AspectMode::None;
    m_AspectRatio = 1;
}

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

RectTransform* AspectRatioFitter::get_rectTransform()
{
    if (!KestoEngine::Object::op_Implicit(m_Rect.Get()))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

void AspectRatioFitter::SetDirty()
{
    UpdateRect();
}

Vector2 AspectRatioFitter::GetParentSize()
{
    Transform* parent = get_rectTransform()->get_parent();
    if (parent == nullptr ||
        !brask_class_is_subclass_of(brask_object_get_class(parent), RectTransform::StaticClass(), false))
        return Vector2(0, 0);
    return static_cast<RectTransform*>(parent)->get_rect().size();
}

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    RectTransform* rect = get_rectTransform();
    Vector2 parent = GetParentSize();
    float stretch = axis == 0 ? rect->get_anchorMax().x - rect->get_anchorMin().x
                              : rect->get_anchorMax().y - rect->get_anchorMin().y;
    return size - (axis == 0 ? parent.x : parent.y) * stretch;
}

void AspectRatioFitter::UpdateRect()
{
    if (!IsActive())
        return;
    m_Tracker.Clear();
    RectTransform* rect = get_rectTransform();
    switch (m_AspectMode)
    {
        case AspectMode::HeightControlsWidth:
            m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaX);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->get_rect().height() * m_AspectRatio);
            break;
        case AspectMode::WidthControlsHeight:
            m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaY);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->get_rect().width() / m_AspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent:
        {
            m_Tracker.Add(this, rect,
                          DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                              DrivenTransformProperties::SizeDelta);
            rect->set_anchorMin(Vector2(0, 0));
            rect->set_anchorMax(Vector2(1, 1));
            rect->set_anchoredPosition(Vector2(0, 0));
            Vector2 parent = GetParentSize();
            Vector2 sizeDelta(0, 0);
            // The parent side that limits the ratio is taken whole when fitting inside, the other
            // one when covering.
            if ((parent.y * m_AspectRatio < parent.x) != (m_AspectMode == AspectMode::FitInParent))
                sizeDelta.y = GetSizeDeltaToProduceSize(parent.x / m_AspectRatio, 1);
            else
                sizeDelta.x = GetSizeDeltaToProduceSize(parent.y * m_AspectRatio, 0);
            rect->set_sizeDelta(sizeDelta);
            break;
        }
        default: break;
    }
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable()
{
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void AspectRatioFitter::Register(brask::ClassBuilder<AspectRatioFitter>& c)
{
    using Self = AspectRatioFitter;
    c.Name("KestoEngine.UI", "AspectRatioFitter", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ILayoutController::StaticClass())
        .Implements(ILayoutSelfController::StaticClass())
        .Field("m_AspectMode", &Self::m_AspectMode, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_AspectRatio", &Self::m_AspectRatio, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Rect", &Self::m_Rect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Tracker", &Self::m_Tracker, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical)
        .Method("get_aspectMode", &Self::get_aspectMode)
        .Method("set_aspectMode", &Self::set_aspectMode)
        .Method("get_aspectRatio", &Self::get_aspectRatio)
        .Method("set_aspectRatio", &Self::set_aspectRatio)
        .Method("get_rectTransform", &Self::get_rectTransform)
        .Method("SetDirty", &Self::SetDirty);
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("Layout/Aspect Ratio Fitter", 142));
}
} // namespace KestoEngine::UI
