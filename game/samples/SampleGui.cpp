/*
 * Draws a moving demonstration panel from the clock alone. OnGUI turns the time into a value from
 * 0 to 1 and stores it in m_Value; that value places the window, and DrawWindow, run as the
 * window's callback, reads it for the slider and scrollbar.
 */
#include "game/samples/SampleGui.h"

#include <cmath>
#include <string>

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/input/Input.h" // Screen

namespace game
{
using KestoEngine::GUI;
using KestoEngine::Rect;

float SampleGui::Swing(float time, float period)
{
    // Written as a negation so that a NaN period is caught along with zero and negative ones.
    if (!(period > 0))
        return 0;
    constexpr float kPi = 3.14159265f;
    // With a period of 4, time 0 gives 0, time 1 gives 0.5, time 2 gives 1 and time 4 is back at
    // 0.
    return 0.5f - 0.5f * std::cos(2 * kPi * time / period);
}

void SampleGui::OnGUI()
{
    const float w = static_cast<float>(KestoEngine::Screen::get_width());
    const float h = static_cast<float>(KestoEngine::Screen::get_height());
    m_Value = Swing(KestoEngine::Time::get_time(), period);
    GUI::Box(Rect(10, 10, w - 20, h - 20), brask::String::New("Immediate-mode GUI"), GUI::get_skin()->get_box());
    // On a screen 800 wide the travel is 460, so the window's left edge runs from 20 to 480 and a
    // margin of 20 stays on both sides.
    const float travel = w - 40 - c_WindowWidth;
    const Rect window(20 + travel * m_Value, (h - c_WindowHeight) / 2, c_WindowWidth, c_WindowHeight);
    // The callback is found by name, so the string must match the one given in Register.
    GUI::Window(1, window, GUI::WindowFunction::Create(this, "DrawWindow"), brask::String::New("Window"));
}

void SampleGui::DrawWindow(int32_t)
{
    KestoEngine::GUISkin* skin = GUI::get_skin();
    const float inner = c_WindowWidth - 20;
    GUI::Label(Rect(10, 25, inner, 25),
               brask::String::New("Frame " + std::to_string(KestoEngine::Time::get_frameCount())));
    GUI::Button(Rect(10, 55, inner, 35), brask::String::New("Button"));
    const Rect slider(10, 105, inner, 20);
    GUI::Slider(slider, m_Value, 0, 0, 1, skin->get_horizontalSlider(), skin->get_horizontalSliderThumb(), true,
                KestoEngine::GUIUtility::GetControlID(GUI::sliderHash, KestoEngine::FocusType::Passive, slider));
    // The thumb covers 0.25 of a range ending at 1.25, which leaves its value free to run over the
    // full 0 to 1.
    GUI::HorizontalScrollbar(Rect(10, 140, inner, 20), 1 - m_Value, 0.25f, 0, 1.25f, skin->get_horizontalScrollbar());
}

void SampleGui::Register(brask::ClassBuilder<SampleGui>& c)
{
    using Self = SampleGui;
    c.Name("", "SampleGui")
        .Field("period", &Self::period)
        .Method("OnGUI", &Self::OnGUI)
        .Method("DrawWindow", &Self::DrawWindow);
}
} // namespace game
