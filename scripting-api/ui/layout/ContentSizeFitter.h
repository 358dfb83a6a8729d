#pragma once
// KestoEngine.UI.ContentSizeFitter: a self controller that sets its own rectangle's width and/or
// height to the minimum or preferred size the layout elements on its object report. It runs
// before the other controllers on its object, so a group beside it places inside the fitted size.
#include "scripting-api/canvas/DrivenRectTransformTracker.h"
#include "scripting-api/ui/event-systems/UIBehaviour.h"

namespace KestoEngine
{
class RectTransform;
}

namespace KestoEngine::UI
{
class ContentSizeFitter : public EventSystems::UIBehaviour
{
    BRASK_CLASS(ContentSizeFitter, EventSystems::UIBehaviour)
public:
    enum class FitMode : int32_t
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    FitMode m_HorizontalFit;
    FitMode m_VerticalFit;
    brask::Ref<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker;

    void Ctor();

    FitMode get_horizontalFit() const { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() const { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    RectTransform* get_rectTransform();

    // The horizontal pass starts the record again; the vertical one adds to it.
    virtual void SetLayoutHorizontal()
    {
        m_Tracker.Clear();
        HandleSelfFittingAlongAxis(0);
    }
    virtual void SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFittingAlongAxis(int32_t axis);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::ContentSizeFitter::FitMode)
