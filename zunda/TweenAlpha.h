#pragma once
// TweenAlpha: fades the panel on its object (or, without one, the first widget on the object or
// below it) from `from` to `to`.
#include "zunda/UITweener.h"

namespace zunda
{
class UIPanel;
class UIWidget;

class TweenAlpha : public UITweener
{
    BRASK_CLASS(TweenAlpha, UITweener)
public:
    float from;
    float to;
    brask::Ref<UIWidget> mWidget;
    brask::Ref<UIPanel> mPanel;

    void Ctor();
    void Awake();

    // The widget's alpha, else the panel's, else 0; a write goes to the one found.
    float get_alpha();
    void set_alpha(float value);
    void OnUpdate(float factor, bool isFinished) override;

    // Fades from the current alpha to `alpha` over `duration`; at once when duration <= 0, then
    // without finish callbacks.
    static TweenAlpha* Begin(KestoEngine::GameObject* go, float duration, float alpha);
};
} // namespace zunda
