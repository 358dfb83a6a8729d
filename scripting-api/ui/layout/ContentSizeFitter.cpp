/*
 * Sizes the component's own rectangle to the minimum or preferred size reported for it, separately
 * for each axis. Changing a fit mode, enabling the component or changing its dimensions marks the
 * layout for rebuild through SetDirty. The sizes are written later, in the horizontal and then the
 * vertical layout call, both of which end in HandleSelfFittingAlongAxis. The tracker holds what
 * those calls drive and is emptied on disable.
 */
#include "scripting-api/ui/layout/ContentSizeFitter.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/LayoutUtility.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::ContentSizeFitter::FitMode)
{
    c.Name("KestoEngine.UI", "ContentSizeFitter/FitMode", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
void ContentSizeFitter::Ctor()
{
    m_HorizontalFit = FitMode::Unconstrained;
    m_VerticalFit = FitMode::Unconstrained;
}

void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    // SetStruct reports whether the stored value changed, so assigning the current mode again
    // costs no rebuild.
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

RectTransform* ContentSizeFitter::get_rectTransform()
{
    // The cached transform is tested with the object's own conversion to bool, not by comparing
    // pointers, and is fetched again whenever that test fails.
    if (!KestoEngine::Object::op_Implicit(m_Rect.Get()))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis)
{
    FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // An unconstrained axis is neither tracked nor resized, so its size stays free for others to
    // set.
    if (fitting == FitMode::Unconstrained)
        return;
    RectTransform* rect = get_rectTransform();
    // Only the size along this axis is claimed. With a horizontal fit alone, the height is not
    // recorded as driven.
    m_Tracker.Add(this, rect,
                  axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    // Any mode but the minimum, values outside the enumeration included, fits the preferred size.
    float target = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                               : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast relies on axis using the numbering of RectTransform::Axis, 0 for horizontal and 1
    // for vertical.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), target);
}

void ContentSizeFitter::SetDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    m_Tracker.Clear();
    // Marked directly because SetDirty returns early once the component is no longer active, and
    // the layout still has to react to the fit going away.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::Register(brask::ClassBuilder<ContentSizeFitter>& c)
{
    using Self = ContentSizeFitter;
    c.Name("KestoEngine.UI", "ContentSizeFitter", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ILayoutController::StaticClass())
        .Implements(ILayoutSelfController::StaticClass())
        .Field("m_HorizontalFit", &Self::m_HorizontalFit, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_VerticalFit", &Self::m_VerticalFit, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Rect", &Self::m_Rect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Tracker", &Self::m_Tracker, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical)
        .Method("get_horizontalFit", &Self::get_horizontalFit)
        .Method("set_horizontalFit", &Self::set_horizontalFit)
        .Method("get_verticalFit", &Self::get_verticalFit)
        .Method("set_verticalFit", &Self::set_verticalFit)
        .Method("get_rectTransform", &Self::get_rectTransform)
        .Method("SetDirty", &Self::SetDirty);
    // get_rectTransform and the fitting code expect a RectTransform on the same object; this
    // requirement declares it.
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("Layout/Content Size Fitter", 141));
}
} // namespace KestoEngine::UI
