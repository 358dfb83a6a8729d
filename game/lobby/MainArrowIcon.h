#pragma once
// MainArrowIcon: an arrow to the neighbouring lobby page, blinking along its own tween while shown.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class MainArrowIcon : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainArrowIcon, KestoEngine::ZedaDurerurod)
public:
    void Start() {}
    void play();
    void stop();
};
} // namespace game
