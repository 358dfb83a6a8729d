#pragma once
// KestoEngine.UI.LayoutElement: a rectangle's own minimum, preferred and flexible sizes, which
// override (priority 1) what its image, text or group report for every size set to 0 or more, or
// a request that the parent group leave the rectangle alone.
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine::UI
{
class LayoutElement : public EventSystems::UIBehaviour
{
    BRASK_CLASS(LayoutElement, EventSystems::UIBehaviour)
public:
    bool m_IgnoreLayout;
    float m_MinWidth;
    float m_MinHeight;
    float m_PreferredWidth;
    float m_PreferredHeight;
    float m_FlexibleWidth;
    float m_FlexibleHeight;

    void Ctor();

    virtual bool get_ignoreLayout() { return m_IgnoreLayout; }
    virtual void set_ignoreLayout(bool value);
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float get_minWidth() { return m_MinWidth; }
    virtual void set_minWidth(float value) { Set(m_MinWidth, value); }
    virtual float get_minHeight() { return m_MinHeight; }
    virtual void set_minHeight(float value) { Set(m_MinHeight, value); }
    virtual float get_preferredWidth() { return m_PreferredWidth; }
    virtual void set_preferredWidth(float value) { Set(m_PreferredWidth, value); }
    virtual float get_preferredHeight() { return m_PreferredHeight; }
    virtual void set_preferredHeight(float value) { Set(m_PreferredHeight, value); }
    virtual float get_flexibleWidth() { return m_FlexibleWidth; }
    virtual void set_flexibleWidth(float value) { Set(m_FlexibleWidth, value); }
    virtual float get_flexibleHeight() { return m_FlexibleHeight; }
    virtual void set_flexibleHeight(float value) { Set(m_FlexibleHeight, value); }
    virtual int32_t get_layoutPriority() { return 1; }

    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }

private:
    void Set(float& field, float value);
};
} // namespace KestoEngine::UI
