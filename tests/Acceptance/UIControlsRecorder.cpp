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
    std::snprintf(text, sizeof text, "ValueChanged %.4f", double(value));
    RecorderHeard().push_back(text);
}

void UIControlsRecorder::EditChanged(brask::String* text)
{
    RecorderHeard().push_back("EditChanged " + (text != nullptr ? text->ToUTF8() : std::string("<null>")));
}

void UIControlsRecorder::EditEnded(brask::String* text)
{
    RecorderHeard().push_back("EditEnded " + (text != nullptr ? text->ToUTF8() : std::string("<null>")));
}

void UIControlsRecorder::Register(brask::ClassBuilder<UIControlsRecorder>& c)
{
    c.Name("", "UIControlsRecorder");
    c.Method("Clicked", &UIControlsRecorder::Clicked)
        .Method("ValueChanged", &UIControlsRecorder::ValueChanged)
        .Method("EditChanged", &UIControlsRecorder::EditChanged)
        .Method("EditEnded", &UIControlsRecorder::EditEnded);
}
} // namespace uicontrolsaccept
