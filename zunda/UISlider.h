#pragma once
// UISlider, least form until the toolkit's widgets exist: the bar's value from 0 to 1.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UISlider : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISlider, KestoEngine::ZedaDurerurod)
public:
    float mValue;
    float get_value() const { return mValue; }
    // Kept within 0 to 1, as the bar draws it.
    void set_value(float value) { mValue = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
};
} // namespace zunda
