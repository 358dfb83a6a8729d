/*
 * Stores layout sizes and an ignore flag for one rectangle and marks its layout for rebuild when
 * they change. The setters go through a compare-and-store step, so only real changes reach
 * SetDirty. Enabling, animation and parent changes mark it as well; a parent change does so both
 * before and after the move, which covers the old and the new surroundings. The two
 * CalculateLayoutInput methods are empty because the sizes are stored values with nothing to
 * compute.
 */
#include "scripting-api/ui/layout/LayoutElement.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// Returns the object's transform as a RectTransform, or null when it has none or only a plain
// Transform. The runtime class is checked first because static_cast itself verifies nothing.
RectTransform* RectOf(Component* c)
{
    Transform* t = c->get_transform();
    if (t == nullptr || !brask_class_is_subclass_of(brask_object_get_class(t), RectTransform::StaticClass(), false))
        return nullptr;
    return static_cast<RectTransform*>(t);
}
} // namespace

void LayoutElement::Ctor()
{
    m_IgnoreLayout = false;
    // Sizes count as overrides from 0 upwards, so -1 means not set and a new element leaves the
    // other components' sizes in force. Zero would instead be a real request for no size.
    m_MinWidth = m_MinHeight = m_PreferredWidth = m_PreferredHeight = m_FlexibleWidth = m_FlexibleHeight = -1.0f;
}

void LayoutElement::set_ignoreLayout(bool value)
{
    // A repeated assignment of the same flag is dropped here and causes no rebuild.
    if (SetPropertyUtility::SetStruct(m_IgnoreLayout, value))
        SetDirty();
}

// Shared by the six size setters, which pass their own field by reference. The value is stored as
// given, negative ones included, so a setter can also return a size to its unset state by storing
// -1.
void LayoutElement::Set(float& field, float value)
{
    if (SetPropertyUtility::SetStruct(field, value))
        SetDirty();
}

void LayoutElement::SetDirty()
{
    // Setters may run while the element is inactive. The value is then only stored, and OnEnable
    // marks the layout later.
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(this));
}

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    // Covers every change stored while the element was disabled, since those marked nothing.
    SetDirty();
}

void LayoutElement::OnDisable()
{
    // No longer active, so SetDirty would do nothing: the layout must forget this element.
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(this));
    // The base class is called last here and first in OnEnable, so the mark is made before the
    // base handles the disable.
    UIBehaviour::OnDisable();
}

void LayoutElement::Register(brask::ClassBuilder<LayoutElement>& c)
{
    using Self = LayoutElement;
    // SerializeField is chained directly after the field it marks, so a new field must not be
    // inserted between such a pair.
    c.Name("KestoEngine.UI", "LayoutElement", kPackageImage)
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ILayoutElement::StaticClass())
        .Implements(ILayoutIgnorer::StaticClass())
        .Field("m_IgnoreLayout", &Self::m_IgnoreLayout, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MinWidth", &Self::m_MinWidth, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MinHeight", &Self::m_MinHeight, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PreferredWidth", &Self::m_PreferredWidth, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_PreferredHeight", &Self::m_PreferredHeight, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FlexibleWidth", &Self::m_FlexibleWidth, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FlexibleHeight", &Self::m_FlexibleHeight, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnBeforeTransformParentChanged", &Self::OnBeforeTransformParentChanged)
        .Method("OnTransformParentChanged", &Self::OnTransformParentChanged)
        .Method("OnDidApplyAnimationProperties", &Self::OnDidApplyAnimationProperties)
        .Method("get_ignoreLayout", &Self::get_ignoreLayout)
        .Method("set_ignoreLayout", &Self::set_ignoreLayout)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("get_minWidth", &Self::get_minWidth)
        .Method("set_minWidth", &Self::set_minWidth)
        .Method("get_minHeight", &Self::get_minHeight)
        .Method("set_minHeight", &Self::set_minHeight)
        .Method("get_preferredWidth", &Self::get_preferredWidth)
        .Method("set_preferredWidth", &Self::set_preferredWidth)
        .Method("get_preferredHeight", &Self::get_preferredHeight)
        .Method("set_preferredHeight", &Self::set_preferredHeight)
        .Method("get_flexibleWidth", &Self::get_flexibleWidth)
        .Method("set_flexibleWidth", &Self::set_flexibleWidth)
        .Method("get_flexibleHeight", &Self::get_flexibleHeight)
        .Method("set_flexibleHeight", &Self::set_flexibleHeight)
        .Method("get_layoutPriority", &Self::get_layoutPriority)
        .Method("SetDirty", &Self::SetDirty);
    // RectOf returns null for a plain Transform; requiring a RectTransform keeps that from being
    // the normal case.
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("Layout/Layout Element", 140));
}
} // namespace KestoEngine::UI
