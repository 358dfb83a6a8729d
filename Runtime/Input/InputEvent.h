#pragma once
// One user-interface event (mouse, key or command) as the immediate-mode GUI and the script Event
// class read it, and the process-wide first-in, first-out queue through which the platform input
// hands such events to the GUI once per frame. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>

struct InputEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kValidateCommand = 13,
        kExecuteCommand = 14,
        kDragExited = 15,
        kContextClick = 16,
    };

    // The record is read field by field by scripts: the type in a 64-bit slot, then mouse position,
    // delta, button, modifiers, pressure, click count, character, key code and command name.
    int32_t type;
    int32_t typeSlotPadding;
    float mousePosition[2]; // GUI coordinates, pixels, origin top left
    float delta[2];
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keycode;
    char* commandString; // owned; null when none

    InputEvent() { Init(); }
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Empty: type Ignore, every other field zero, no command name.
    void Init();
    // Replaces the command name with a copy of `name` (null clears it).
    void SetCommandString(const char* name);
};
static_assert(sizeof(InputEvent) == 56, "the script Event reads the 56-byte record");

class GUIEventManager
{
public:
    // Appends a copy; events of type Ignore are dropped.
    void QueueEvent(const InputEvent& event);
    // False (target untouched) when empty; otherwise moves the oldest event into `event`.
    bool PopEvent(InputEvent& event);
    int GetEventCount() const { return static_cast<int>(m_Events.size()); }
    // The i-th event from the oldest; the caller keeps i below the count.
    InputEvent& GetEventAtIndex(int i) { return m_Events[static_cast<size_t>(i)]; }
    void RemoveEventAtIndex(int i);
    void ClearEvents() { m_Events.clear(); }

private:
    std::deque<InputEvent> m_Events;
};

GUIEventManager& GetGUIEventManager();
