#pragma once
// AnimatedColor: copies `color`, which an animation clip animates, to the widget of its object
// every frame; without a widget it does nothing.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"

namespace zunda
{
class UIWidget;

class AnimatedColor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AnimatedColor, KestoEngine::ZedaDurerurod)
public:
    KestoEngine::Color color;
    brask::Ref<UIWidget> mWidget;

    void Ctor() { color = KestoEngine::Color(1, 1, 1, 1); }
    void Awake();
    void Update();
};
} // namespace zunda
