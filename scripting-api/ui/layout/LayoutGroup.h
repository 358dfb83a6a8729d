#pragma once
// KestoEngine.UI.LayoutGroup: the base of the components that size and place their child
// rectangles. It keeps the padding and the child alignment, collects the active children that do
// not ask to be ignored, stores the per-axis totals it reports as a layout element and offers the
// placement helpers. HorizontalOrVerticalLayoutGroup adds spacing and the force-expand flags and
// lays out along one axis and across the other; HorizontalLayoutGroup (a row) and
// VerticalLayoutGroup (a column) only choose the direction.
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"

namespace KestoEngine
{
class RectOffset;
class RectTransform;
} // namespace KestoEngine

namespace KestoEngine::UI
{
class LayoutGroup : public EventSystems::UIBehaviour
{
    BRASK_CLASS(LayoutGroup, EventSystems::UIBehaviour)
public:
    using RectList = System::Collections::Generic::List<brask::Ref<RectTransform>>;

    brask::Ref<RectOffset> m_Padding;
    TextAnchor m_ChildAlignment;
    brask::Ref<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker;
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
    brask::Ref<RectList> m_RectChildren;

    void Ctor();

    RectOffset* get_padding() { return m_Padding.Get(); }
    void set_padding(RectOffset* value);
    TextAnchor get_childAlignment() const { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value);

    // ILayoutElement.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() {}
    virtual float get_minWidth() { return m_TotalMinSize.x; }
    virtual float get_preferredWidth() { return m_TotalPreferredSize.x; }
    virtual float get_flexibleWidth() { return m_TotalFlexibleSize.x; }
    virtual float get_minHeight() { return m_TotalMinSize.y; }
    virtual float get_preferredHeight() { return m_TotalPreferredSize.y; }
    virtual float get_flexibleHeight() { return m_TotalFlexibleSize.y; }
    virtual int32_t get_layoutPriority() { return 0; }
    // ILayoutController.
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    RectTransform* get_rectTransform();
    RectList* get_rectChildren() { return m_RectChildren.Get(); }
    float GetTotalMinSize(int32_t axis) { return AxisOf(m_TotalMinSize, axis); }
    float GetTotalPreferredSize(int32_t axis) { return AxisOf(m_TotalPreferredSize, axis); }
    float GetTotalFlexibleSize(int32_t axis) { return AxisOf(m_TotalFlexibleSize, axis); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size);
    bool get_isRootLayoutGroup();
    void SetDirty();

    // What the group drives on each child it places: the anchored position, anchors and size.
    static constexpr DrivenTransformProperties kDrivenChildProperties = DrivenTransformProperties::AnchoredPosition |
                                                                        DrivenTransformProperties::Anchors |
                                                                        DrivenTransformProperties::SizeDelta;

    // Behaviour messages.
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    virtual void OnTransformChildrenChanged() { SetDirty(); }

    // The change-detecting setter: marks the layout dirty only when the value changed.
    template <class T> void SetProperty(T& currentValue, T newValue)
    {
        if (currentValue == newValue)
            return;
        currentValue = newValue;
        SetDirty();
    }
    void SetProperty(float& currentValue, float newValue);
    void SetProperty(Vector2& currentValue, Vector2 newValue);

protected:
    static float AxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
    // The padding along the axis: left + right for 0, top + bottom otherwise.
    float PaddingAlong(int32_t axis);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    BRASK_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float m_Spacing;
    bool m_ChildForceExpandWidth;
    bool m_ChildForceExpandHeight;

    void Ctor();

    float get_spacing() const { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool get_childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool get_childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    // A child's minimum, preferred and flexible size along the axis, force-expand applied.
    void ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred, float& flexible);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    BRASK_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void Ctor() { HorizontalOrVerticalLayoutGroup::Ctor(); }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    BRASK_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void Ctor() { HorizontalOrVerticalLayoutGroup::Ctor(); }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};
} // namespace KestoEngine::UI
