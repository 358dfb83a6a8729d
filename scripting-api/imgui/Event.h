#pragma once
// KestoEngine.Event: the script's view of one immediate-mode GUI event. Each object owns a native
// InputEvent record (m_Ptr); the engine's master record is wrapped by one shared object that
// becomes Event.current before script GUI code runs, so a control that calls Use() changes the
// event the engine reads after the pass. Types are filtered through the GUI state (disabled GUI,
// clip, hot control) by the internal calls.
#include <cstdint>
#include <string>

#include "scripting-api/input/Input.h" // KeyCode
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

struct InputEvent;

namespace KestoEngine
{
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
};

enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

// The text forms of the enumerations: member names, flag sets joined by ", ".
std::string EventTypeName(EventType type);
std::string EventModifiersName(EventModifiers modifiers);

class Event : public brask::Object
{
    BRASK_CLASS(Event, brask::Object)
public:
    intptr_t m_Ptr; // the owned native record

    static brask::StaticRef<Event> s_Current;
    static brask::StaticRef<Event> s_MasterEvent;

    static Event* New();
    void Ctor();
    void Finalize();
    void Init();
    void Cleanup();

    EventType get_rawType();
    EventType get_type();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 get_mousePosition();
    Vector2 get_delta();
    EventModifiers get_modifiers();
    char16_t get_character();
    brask::String* get_commandName();
    KeyCode get_keyCode();
    bool get_isKey();
    bool get_isMouse();
    void Use();

    static Event* get_current() { return s_Current.Get(); }
    static void Internal_MakeMasterEventCurrent();
    static void Internal_SetNativeEvent(intptr_t ptr);
    static bool PopEvent(Event* outEvent);

    int32_t GetHashCode() override;
    bool Equals(brask::Object* other) override;
    brask::String* ToString() override;

    // The record, for the engine-side tests and tools that fill an event directly.
    InputEvent& Record();
};

// Tests: forgets the master event and the current one.
void ResetEventStaticsForTests();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::EventType)
BRASK_ENUM(KestoEngine::EventModifiers)
