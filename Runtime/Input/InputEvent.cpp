/*
 * Gives each event its own copy of the command name, so events can be copied into the queue,
 * popped and destroyed without sharing a string. The queue appends at the back and takes from the
 * front, in one manager created on first use.
 */
#include "Runtime/Input/InputEvent.h"

#include <cstring>

// Nulls the command name without freeing it, so an event that owns one must first clear it through
// SetCommandString.
void InputEvent::Init()
{
    type = kIgnore;
    typeSlotPadding = 0;
    mousePosition[0] = mousePosition[1] = 0.0f;
    delta[0] = delta[1] = 0.0f;
    button = 0;
    modifiers = 0;
    pressure = 0.0f;
    clickCount = 0;
    character = 0;
    keycode = 0;
    commandString = nullptr;
}

void InputEvent::SetCommandString(const char* name)
{
    delete[] commandString;
    commandString = nullptr;
    if (name != nullptr)
    {
        const size_t length = std::strlen(name);
        commandString = new char[length + 1];
        std::memcpy(commandString, name, length + 1);
    }
}

InputEvent::InputEvent(const InputEvent& other)
{
    std::memcpy(static_cast<void*>(this), &other, sizeof(InputEvent));
    commandString = nullptr;
    SetCommandString(other.commandString);
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    // The byte copy overwrites the pointer, so the old string is kept aside and put back for
    // SetCommandString to free.
    char* previous = commandString;
    std::memcpy(static_cast<void*>(this), &other, sizeof(InputEvent));
    commandString = previous;
    SetCommandString(other.commandString);
    return *this;
}

InputEvent::~InputEvent()
{
    delete[] commandString;
}

void GUIEventManager::QueueEvent(const InputEvent& event)
{
    if (event.type == InputEvent::kIgnore)
        return;
    m_Events.push_back(event);
}

bool GUIEventManager::PopEvent(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

void GUIEventManager::RemoveEventAtIndex(int i)
{
    if (i < 0 || i >= GetEventCount())
        return;
    m_Events.erase(m_Events.begin() + i);
}

GUIEventManager& GetGUIEventManager()
{
    static GUIEventManager manager;
    return manager;
}
