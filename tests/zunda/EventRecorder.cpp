/*
 * Turns incoming messages into text lines that tests compare. Each handler formats its argument
 * and passes it to Log, which puts the receiving object's name in front and appends the line to
 * one static list. As recorders share that list, it shows the order of messages across objects; it
 * lives as long as the program, so a test has to clear it before it counts lines.
 */
#include "tests/zunda/EventRecorder.h"

namespace zundatest
{
namespace
{
std::string Flag(bool value)
{
    return value ? "true" : "false";
}
std::string NameOf(KestoEngine::GameObject* go)
{
    // Covers null as well as destroyed objects, whose name could not be read any more.
    return brask::IsAlive(go) ? go->get_name()->ToUTF8() : std::string("null");
}
} // namespace

std::vector<std::string>& EventRecorder::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> EventRecorder::LinesOf(const std::string& message)
{
    std::vector<std::string> found;
    // The search text starts with a space, so an object name that merely ends in the message name
    // does not match. The order of the log is kept.
    for (const std::string& line : Lines())
        if (line.find(" " + message) != std::string::npos)
            found.push_back(line);
    return found;
}

void EventRecorder::Log(const std::string& message, const std::string& argument)
{
    std::string line = NameOf(get_gameObject()) + " " + message;
    // Messages without an argument get no trailing space, so a click reads "button OnClick".
    if (!argument.empty())
        line += " " + argument;
    Lines().push_back(line);
}

void EventRecorder::OnHover(bool isOver)
{
    Log("OnHover", Flag(isOver));
}
void EventRecorder::OnPress(bool isPressed)
{
    Log("OnPress", Flag(isPressed));
}
void EventRecorder::OnSelect(bool selected)
{
    Log("OnSelect", Flag(selected));
}
void EventRecorder::OnClick()
{
    Log("OnClick", "");
}
void EventRecorder::OnDoubleClick()
{
    Log("OnDoubleClick", "");
}
void EventRecorder::OnDrag(KestoEngine::Vector2 delta)
{
    Log("OnDrag", delta.ToString());
}
void EventRecorder::OnDrop(KestoEngine::GameObject* go)
{
    Log("OnDrop", NameOf(go));
}
void EventRecorder::OnInput(brask::String* text)
{
    Log("OnInput", text != nullptr ? text->ToUTF8() : std::string("null"));
}
void EventRecorder::OnKey(KestoEngine::KeyCode key)
{
    Log("OnKey", std::to_string(static_cast<int>(key)));
}
void EventRecorder::OnScroll(float delta)
{
    // to_string writes six decimals: a delta of 0.5 is logged as "0.500000".
    Log("OnScroll", std::to_string(delta));
}
void EventRecorder::OnTooltip(bool show)
{
    Log("OnTooltip", Flag(show));
}

void EventRecorder::Register(brask::ClassBuilder<EventRecorder>& c)
{
    using Self = EventRecorder;
    c.Name("", "EventRecorder")
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnDrop", &Self::OnDrop)
        .Method("OnInput", &Self::OnInput)
        .Method("OnKey", &Self::OnKey)
        .Method("OnScroll", &Self::OnScroll)
        .Method("OnTooltip", &Self::OnTooltip);
}
} // namespace zundatest
