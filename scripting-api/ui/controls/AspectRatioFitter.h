#pragma once
// KestoEngine.UI.AspectRatioFitter: keeps its own rectangle at a width-to-height ratio, by sizing
// one side from the other or by fitting inside (or covering) its parent rectangle. It is a layout
// self controller whose layout passes do nothing: it resizes on its own enable, property changes
// and dimension changes.
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
class RectTransform;
}

namespace KestoEngine::UI
{
class AspectRatioFitter : public EventSystems::UIBehaviour
{
    BRASK_CLASS(AspectRatioFitter, EventSystems::UIBehaviour)
public:
    enum class AspectMode : int32_t
    {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode m_AspectMode;
    float m_AspectRatio;
    brask::Ref<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker;

    void Ctor();

    AspectMode get_aspectMode() const { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() const { return m_AspectRatio; }
    void set_aspectRatio(float value);
    RectTransform* get_rectTransform();

    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }

private:
    void UpdateRect();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
    Vector2 GetParentSize();
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::AspectRatioFitter::AspectMode)
