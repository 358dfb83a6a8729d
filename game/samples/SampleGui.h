#pragma once
// SampleGui: a panel of the immediate-mode GUI, drawn each GUI pass: a box over the whole screen
// titled "Immediate-mode GUI", and in it a window "Window" that glides from side to side; the
// window holds a label with the frame count, a button "Button", and a horizontal slider and a
// horizontal scrollbar whose values follow the clock (the slider swings between 0 and 1 every
// `period` seconds, the scrollbar the opposite way). Nothing needs touching for it to move.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class SampleGui : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SampleGui, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_WindowWidth = 300.0f;
    static constexpr float c_WindowHeight = 180.0f;
    float period;
    // The swing at `time` seconds: 0 to 1 and back once a period.
    static float Swing(float time, float period);

    void OnGUI();
    void DrawWindow(int32_t id);

private:
    float m_Value = 0;
};
} // namespace game
