/*
 * Turns each listener call into a line of text in one shared list, which the tests read and clear.
 */
#include "tests/Acceptance/UIControlsRecorder.h"

#include <cstdio>

namespace uicontrolsaccept
{
std::vector<std::string>& RecorderHeard()
{
    static std::vector<std::string> lines;
    return lines;
}

void UIControlsRecorder::Clicked()
{
    RecorderHeard().push_back("Clicked");
}

void UIControlsRecorder::ValueChanged(float value)
{
    char text[64];
    // The fixed four decimals make values comparable as text: 0.75 becomes "ValueChanged 0.7500".
    // Even the largest float fits the buffer.
    std::snprintf(text, sizeof text, "ValueChanged %.4f", double(value));
    RecorderHeard().push_back(text);
}

void UIControlsRecorder::Register(brask::ClassBuilder<UIControlsRecorder>& c)
{
    c.Name("", "UIControlsRecorder");
    c.Method("Clicked", &UIControlsRecorder::Clicked).Method("ValueChanged", &UIControlsRecorder::ValueChanged);
}
} // namespace uicontrolsaccept
