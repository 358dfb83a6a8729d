/*
 * Implements the shared layout group logic and the horizontal and vertical groups built on it. A
 * rebuild runs in steps that depend on each other: the horizontal input pass collects the children
 * and clears the tracker, CalcAlongAxis stores the group's totals for an axis, and
 * SetChildrenAlongAxis divides the real size using those totals. SetChildAlongAxis is the one
 * place here that writes to a child, and it records the child in the tracker first. Property
 * changes do not lay anything out themselves; they mark the rectangle for a later rebuild through
 * SetDirty.
 */
#include "scripting-api/ui/layout/LayoutGroup.h"

#include <cmath>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "scripting-api/ui/graphics/GraphicInterfaces.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/LayoutUtility.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "scripting-api/ui/layout/ContentSizeFitter.h"
#include "scripting-api/ui/layout/GridLayoutGroup.h"
#include "scripting-api/ui/layout/LayoutElement.h"
#include "scripting-api/ui/layout/LayoutRegistration.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
// Gives null for a missing transform or one that is not a RectTransform, which lets the caller
// skip such children. The class test has to precede the unchecked static_cast.
RectTransform* AsRect(Transform* t)
{
    if (t == nullptr || !brask_class_is_subclass_of(brask_object_get_class(t), RectTransform::StaticClass(), false))
        return nullptr;
    return static_cast<RectTransform*>(t);
}

// The first component of the object implementing the interface, enabled or not.
Component* FirstImplementing(Component* owner, BraskClass* iface)
{
    // The list is borrowed, so every path that returns normally must reach the Release below. Do
    // not add an early return between the two.
    ComponentListPool::List* list = ComponentListPool::Get();
    owner->GetComponents(TypeOf<Component>(), list);
    Component* found = nullptr;
    // Stops at the first match, so the order in which GetComponents fills the list decides which
    // component wins.
    for (int32_t i = 0; i < list->get_Count() && found == nullptr; ++i)
        if (Implements(list->get_Item(i), iface))
            found = list->get_Item(i);
    ComponentListPool::Release(list);
    return found;
}

// If either value is NaN the comparison is false and b is returned, so the order of arguments
// matters: Larger(NaN, 1) is 1, while Larger(1, NaN) is NaN.
float Larger(float a, float b)
{
    return a > b ? a : b;
}
} // namespace

void LayoutGroup::Ctor()
{
    // The padding and the child list are created here because the layout passes use both without a
    // null check.
    m_Padding = RectOffset::New();
    m_ChildAlignment = TextAnchor::UpperLeft;
    m_TotalMinSize = Vector2(0, 0);
    m_TotalPreferredSize = Vector2(0, 0);
    m_TotalFlexibleSize = Vector2(0, 0);
    m_RectChildren = RectList::New();
}

void LayoutGroup::set_padding(RectOffset* value)
{
    // Offsets compare by identity: a new offset with the same numbers still counts as a change.
    if ((m_Padding.Get() == nullptr && value == nullptr) || (m_Padding.Get() != nullptr && m_Padding.Get() == value))
        return;
    // Setting the same object again returns above, even if its numbers were edited in the
    // meantime, so such an edit marks no rebuild by this route.
    m_Padding = value;
    SetDirty();
}

void LayoutGroup::set_childAlignment(TextAnchor value)
{
    SetProperty(m_ChildAlignment, value);
}

void LayoutGroup::SetProperty(float& currentValue, float newValue)
{
    // NaN never equals itself, so without the second test storing NaN over NaN would mark a
    // rebuild each time.
    if (currentValue == newValue || (std::isnan(currentValue) && std::isnan(newValue)))
        return;
    currentValue = newValue;
    SetDirty();
}

void LayoutGroup::SetProperty(Vector2& currentValue, Vector2 newValue)
{
    // Applies the same NaN rule to each component, so a vector counts as unchanged only if both
    // components match.
    auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (same(currentValue.x, newValue.x) && same(currentValue.y, newValue.y))
        return;
    currentValue = newValue;
    SetDirty();
}

RectTransform* LayoutGroup::get_rectTransform()
{
    // Looks the component up again when the cached reference fails the object's own validity test,
    // which covers the first call too.
    if (!KestoEngine::Object::op_Implicit(m_Rect.Get()))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

// Collects the children that take part in this rebuild, in sibling order. Derived groups call it
// before computing their totals, and the later passes reuse the list without checking again who
// takes part.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_RectChildren->Clear();
    RectTransform* rect = get_rectTransform();
    int32_t count = rect->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        RectTransform* child = AsRect(rect->GetChild(i));
        if (child == nullptr)
            continue;
        Component* ignorer = FirstImplementing(child, ILayoutIgnorer::StaticClass());
        // Inactive children take no space, whatever their ignore setting.
        if (!child->get_gameObject()->get_activeInHierarchy())
            continue;
        // Only the first ignorer on the child is asked. If it answers false the child is kept, and
        // a second ignorer on the same object is not consulted.
        if (ignorer != nullptr && ILayoutIgnorer::CallIgnoreLayout(ignorer))
            continue;
        m_RectChildren->Add(child);
    }
    // Drops the records of the previous rebuild, so a child that has left the group is no longer
    // listed as driven. SetChildAlongAxis adds the current children again.
    m_Tracker.Clear();
}

// Stores the three totals for one axis and leaves the other axis untouched, so each input pass can
// run without disturbing the other's result.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    if (axis == 0)
    {
        m_TotalMinSize.x = totalMin;
        m_TotalPreferredSize.x = totalPreferred;
        m_TotalFlexibleSize.x = totalFlexible;
    }
    else
    {
        m_TotalMinSize.y = totalMin;
        m_TotalPreferredSize.y = totalPreferred;
        m_TotalFlexibleSize.y = totalFlexible;
    }
}

float LayoutGroup::PaddingAlong(int32_t axis)
{
    return float(axis == 0 ? m_Padding->get_horizontal() : m_Padding->get_vertical());
}

// Finds where content of the given size starts, measured from the left or top edge. The caller
// leaves the padding out, because it is added here.
float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding)
{
    float requiredSpace = requiredSpaceWithoutPadding + PaddingAlong(axis);
    Rect rect = get_rectTransform()->get_rect();
    float availableSpace = axis == 0 ? rect.width() : rect.height();
    int32_t anchor = int32_t(m_ChildAlignment);
    // Anchors are numbered row by row in threes, so the remainder gives the column and the
    // quotient the row, each turned into 0, 0.5 or 1. Anchor 4 is the centre on both axes.
    float alignment = 0.5f * float(axis == 0 ? anchor % 3 : anchor / 3);
    float start = float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    // With width 500, padding 10 on both sides, content 320 and a centred anchor, the start is 10
    // + (500 - 340) * 0.5 = 90. If the content does not fit, the difference is negative, and a
    // centred or far-side alignment moves the start back past the padding.
    return start + (availableSpace - requiredSpace) * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size)
{
    // The list was filled in an earlier pass, so a child that no longer passes the validity test
    // is skipped.
    if (!KestoEngine::Object::op_Implicit(rect))
        return;
    m_Tracker.Add(this, rect, kDrivenChildProperties);
    // The inset is measured from the left or top edge, so a growing pos moves children right or
    // down.
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

bool LayoutGroup::get_isRootLayoutGroup()
{
    Transform* parent = get_transform()->get_parent();
    // A group without a parent has nobody to resize it and is its own root. Otherwise only the
    // direct parent is examined, not objects further up.
    if (parent == nullptr)
        return true;
    return FirstImplementing(parent, ILayoutGroup::StaticClass()) == nullptr;
}

void LayoutGroup::SetDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable()
{
    // Releases the children from the group's control before the rebuild is requested.
    m_Tracker.Clear();
    // No longer active, so SetDirty would do nothing: the parent's layout must close the gap.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // A nested group is resized by its parent's rebuild and needs no queue entry of its own.
    if (get_isRootLayoutGroup())
        SetDirty();
}

void HorizontalOrVerticalLayoutGroup::Ctor()
{
    LayoutGroup::Ctor();
    m_Spacing = 0.0f;
    m_ChildForceExpandWidth = true;
    m_ChildForceExpandHeight = true;
}

// Reads a child's three sizes for one axis. Both CalcAlongAxis and SetChildrenAlongAxis go through
// it, so the totals and the final division rest on the same rules.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred,
                                                 float& flexible)
{
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        flexible = Larger(flexible, 1.0f);
}

// Computes the group's own minimum, preferred and flexible totals for one axis. Along the stacking
// direction the children add up; across it the largest child decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical)
{
    float combinedPadding = PaddingAlong(axis);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: axis 0 of a vertical group or axis 1
    // of a horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int32_t count = m_RectChildren->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        float min, preferred, flexible;
        ChildSizes(m_RectChildren->get_Item(i), axis, min, preferred, flexible);
        if (alongOtherAxis)
        {
            totalMin = Larger(min + combinedPadding, totalMin);
            totalPreferred = Larger(preferred + combinedPadding, totalPreferred);
            totalFlexible = Larger(flexible, totalFlexible);
        }
        else
        {
            // Every child adds one spacing and the surplus one is removed after the loop. Children
            // of 50 and 70 with spacing 10 and padding 20 make 20 + 60 + 80 - 10 = 150.
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group added no spacing, so subtracting one would push its total below the padding.
    if (!alongOtherAxis && count > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the range that
    // SetChildrenAlongAxis interpolates over is never negative.
    totalPreferred = Larger(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Gives each child its size and position along one axis. It needs the child list and this axis's
// totals from the input passes, and the rectangle's size must already be final for the axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical)
{
    Rect rect = get_rectTransform()->get_rect();
    float size = axis == 0 ? rect.width() : rect.height();
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int32_t count = m_RectChildren->get_Count();
    if (alongOtherAxis)
    {
        float innerSize = size - PaddingAlong(axis);
        for (int32_t i = 0; i < count; ++i)
        {
            RectTransform* child = m_RectChildren->get_Item(i);
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may grow past its preferred size and fills the inner space; any
            // other stops at preferred. With inner size 180, minimum 50 and preferred 100, the
            // child gets 100, or 180 if flexible. A minimum above the inner size wins, and the
            // child overflows.
            float extent = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, extent), extent);
        }
        return;
    }
    float pos = float(axis == 0 ? m_Padding->get_left() : m_Padding->get_top());
    float totalMin = GetTotalMinSize(axis);
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    // Alignment matters along the stacking direction only when space is left over and no child is
    // flexible enough to take it. The padding is taken off because GetStartOffset adds it again.
    if (totalFlexible == 0.0f && totalPreferred < size)
        pos = GetStartOffset(axis, totalPreferred - PaddingAlong(axis));
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, so the factor stays 0 then. Otherwise it tells how far
    // the group is between its totals: minimum 100, preferred 300 and size 200 give 0.5. Below the
    // minimum it stays 0, and the children overflow instead of shrinking further.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    float itemFlexibleMultiplier = 0.0f;
    // Space beyond the preferred total is split per unit of flexibility: 100 left over and a
    // flexible total of 4 give 25 per unit, so a child with flexible size 3 gains 75.
    if (size > totalPreferred && totalFlexible > 0.0f)
        itemFlexibleMultiplier = (size - totalPreferred) / totalFlexible;
    for (int32_t i = 0; i < count; ++i)
    {
        RectTransform* child = m_RectChildren->get_Item(i);
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        // With factor 0.5, a child of minimum 50 and preferred 100 gets 75. The flexible share
        // comes in only above the preferred total, where the interpolation factor has already
        // reached 1 unless the two totals are equal.
        float extent = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        SetChildAlongAxis(child, axis, pos, extent);
        pos += extent + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // Must precede CalcAlongAxis, which would otherwise measure the children of the previous
    // rebuild.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Width runs across a vertical group's stacking direction, so the widest child sets the
    // result.
    CalcAlongAxis(0, true);
}

void LayoutGroup::Register(brask::ClassBuilder<LayoutGroup>& c)
{
    using Self = LayoutGroup;
    c.Name("KestoEngine.UI", "LayoutGroup", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Attribute(DisallowMultipleComponent::StaticClass())
        .Attribute(ExecuteInEditMode::StaticClass())
        .Implements(ILayoutElement::StaticClass())
        .Implements(ILayoutController::StaticClass())
        .Implements(ILayoutGroup::StaticClass())
        .Field("m_Padding", &Self::m_Padding, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ChildAlignment", &Self::m_ChildAlignment, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Rect", &Self::m_Rect, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_Tracker", &Self::m_Tracker, BRASK_FIELD_FAMILY | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_TotalMinSize", &Self::m_TotalMinSize, BRASK_FIELD_PRIVATE)
        .Field("m_TotalPreferredSize", &Self::m_TotalPreferredSize, BRASK_FIELD_PRIVATE)
        .Field("m_TotalFlexibleSize", &Self::m_TotalFlexibleSize, BRASK_FIELD_PRIVATE)
        .Field("m_RectChildren", &Self::m_RectChildren, BRASK_FIELD_FAMILY | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnRectTransformDimensionsChange", &Self::OnRectTransformDimensionsChange)
        .Method("OnDidApplyAnimationProperties", &Self::OnDidApplyAnimationProperties)
        .Method("CalculateLayoutInputHorizontal", &Self::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &Self::CalculateLayoutInputVertical)
        .Method("get_minWidth", &Self::get_minWidth)
        .Method("get_preferredWidth", &Self::get_preferredWidth)
        .Method("get_flexibleWidth", &Self::get_flexibleWidth)
        .Method("get_minHeight", &Self::get_minHeight)
        .Method("get_preferredHeight", &Self::get_preferredHeight)
        .Method("get_flexibleHeight", &Self::get_flexibleHeight)
        .Method("get_layoutPriority", &Self::get_layoutPriority)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical)
        .Method("OnTransformChildrenChanged", &Self::OnTransformChildrenChanged)
        .Method("get_padding", &Self::get_padding)
        .Method("set_padding", &Self::set_padding)
        .Method("get_childAlignment", &Self::get_childAlignment)
        .Method("set_childAlignment", &Self::set_childAlignment)
        .Method("get_rectTransform", &Self::get_rectTransform)
        .Method("get_isRootLayoutGroup", &Self::get_isRootLayoutGroup)
        .Method("SetDirty", &Self::SetDirty);
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    // Attached by field name after the chain, so the first string must match the name given to
    // Field above.
    brask::FieldAttribute(c, "m_ChildAlignment", FormerName("m_Alignment"));
}

void HorizontalOrVerticalLayoutGroup::Register(brask::ClassBuilder<HorizontalOrVerticalLayoutGroup>& c)
{
    using Self = HorizontalOrVerticalLayoutGroup;
    c.Name("KestoEngine.UI", "HorizontalOrVerticalLayoutGroup", kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Field("m_Spacing", &Self::m_Spacing, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ChildForceExpandWidth", &Self::m_ChildForceExpandWidth, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ChildForceExpandHeight", &Self::m_ChildForceExpandHeight, BRASK_FIELD_FAMILY)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_spacing", &Self::get_spacing)
        .Method("set_spacing", &Self::set_spacing)
        .Method("get_childForceExpandWidth", &Self::get_childForceExpandWidth)
        .Method("set_childForceExpandWidth", &Self::set_childForceExpandWidth)
        .Method("get_childForceExpandHeight", &Self::get_childForceExpandHeight)
        .Method("set_childForceExpandHeight", &Self::set_childForceExpandHeight)
        .Method("CalcAlongAxis", &Self::CalcAlongAxis)
        .Method("SetChildrenAlongAxis", &Self::SetChildrenAlongAxis);
}

void HorizontalLayoutGroup::Register(brask::ClassBuilder<HorizontalLayoutGroup>& c)
{
    // Only the constructor is listed. The layout passes are named in LayoutGroup::Register, and
    // their virtual member pointers lead to this class's overrides.
    c.Name("KestoEngine.UI", "HorizontalLayoutGroup", kPackageImage).Constructor(&HorizontalLayoutGroup::Ctor);
    AddClassAttribute(c, MenuEntry("Layout/Horizontal Layout Group", 150));
}

void VerticalLayoutGroup::Register(brask::ClassBuilder<VerticalLayoutGroup>& c)
{
    c.Name("KestoEngine.UI", "VerticalLayoutGroup", kPackageImage).Constructor(&VerticalLayoutGroup::Ctor);
    AddClassAttribute(c, MenuEntry("Layout/Vertical Layout Group", 151));
}

// Requests the class of each concrete layout component. The two abstract group bases are not named
// here, and a new concrete layout component needs its own line.
void RegisterUILayoutScriptingClasses()
{
    brask::ClassOf<HorizontalLayoutGroup>();
    brask::ClassOf<VerticalLayoutGroup>();
    brask::ClassOf<GridLayoutGroup>();
    brask::ClassOf<LayoutElement>();
    brask::ClassOf<ContentSizeFitter>();
}
} // namespace KestoEngine::UI
