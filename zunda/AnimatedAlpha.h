#pragma once
// AnimatedAlpha: copies `alpha`, which an animation clip animates, to the widget and the panel of
// its object every frame.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIPanel;
class UIWidget;

class AnimatedAlpha : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AnimatedAlpha, KestoEngine::ZedaDurerurod)
public:
    float alpha;
    brask::Ref<UIWidget> mWidget;
    brask::Ref<UIPanel> mPanel;

    void Ctor() { alpha = 1.0f; }
    void Awake();
    void Update();
};
} // namespace zunda
