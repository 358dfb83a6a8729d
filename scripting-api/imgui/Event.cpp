// Script side of KestoEngine.Event: the record's fields through internal calls, the master event
// and the comparison, hash and text forms that scripts use to match key and mouse events.
#include "scripting-api/imgui/Event.h"

#include <cstring>

#include "Runtime/Input/InputEvent.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"

// The type given to EnumOf has to stay the underlying type that Event.h declares for the enum,
// int32_t, because values cross to the native bodies as plain 32-bit integers.
BRASK_ENUM_REGISTER(KestoEngine::EventType)
{
    c.Name("KestoEngine", "EventType", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::EventModifiers)
{
    c.Name("KestoEngine", "EventModifiers", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// Both start empty, and get_current returns null until Internal_MakeMasterEventCurrent has run.
// After that both refer to the same object, so a change made through Event.current is a change to
// the master event.
brask::StaticRef<Event> Event::s_Current;
brask::StaticRef<Event> Event::s_MasterEvent;

namespace
{
using Handle = brask::Object*;
// Each slot pairs a null function pointer with the full script signature, and callers reach the
// function through Get(). The pointer type must agree with the body in EventBindings.cpp; an
// EventType return matches the int32_t there because the enum is 32 bits wide.
#define KESTO_EVENT_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine.Event::" signature};
KESTO_EVENT_ICALL(s_Init, void (*)(Handle), "Init()")
KESTO_EVENT_ICALL(s_Cleanup, void (*)(Handle), "Cleanup()")
KESTO_EVENT_ICALL(s_RawType, EventType (*)(Handle), "get_rawType()")
KESTO_EVENT_ICALL(s_Type, EventType (*)(Handle), "get_type()")
KESTO_EVENT_ICALL(s_TypeForControl, EventType (*)(Handle, int32_t), "GetTypeForControl(int)")
KESTO_EVENT_ICALL(s_MousePosition, void (*)(Handle, Vector2*), "Internal_GetMousePosition(KestoEngine.Vector2&)")
KESTO_EVENT_ICALL(s_MouseDelta, void (*)(Handle, Vector2*), "Internal_GetMouseDelta(KestoEngine.Vector2&)")
KESTO_EVENT_ICALL(s_Modifiers, EventModifiers (*)(Handle), "get_modifiers()")
KESTO_EVENT_ICALL(s_Character, char16_t (*)(Handle), "get_character()")
KESTO_EVENT_ICALL(s_CommandName, brask::String* (*)(Handle), "get_commandName()")
KESTO_EVENT_ICALL(s_KeyCode, KeyCode (*)(Handle), "get_keyCode()")
KESTO_EVENT_ICALL(s_SetNativeEvent, void (*)(intptr_t), "Internal_SetNativeEvent(intptr)")
KESTO_EVENT_ICALL(s_Use, void (*)(Handle), "Use()")
KESTO_EVENT_ICALL(s_PopEvent, bool (*)(Handle), "PopEvent(KestoEngine.Event)")
#undef KESTO_EVENT_ICALL

const char* const kTypeNames[] = {"MouseDown",   "MouseUp",     "MouseMove", "MouseDrag",       "KeyDown",
                                  "KeyUp",       "ScrollWheel", "Repaint",   "Layout",          "DragUpdated",
                                  "DragPerform", "Ignore",      "Used",      "ValidateCommand", "ExecuteCommand",
                                  "DragExited",  "ContextClick"};
// The position in the array is the bit number: entry 2, Alt, belongs to 1 << 2 = 4. A new flag
// needs a name here and a larger bound in the loop of EventModifiersName.
const char* const kModifierNames[] = {"Shift", "Control", "Alt", "Command", "Numeric", "CapsLock", "FunctionKey"};

// Copies the bit pattern with memcpy, since reading a float through an int pointer would break the
// aliasing rules. For example 1.0f gives 0x3F800000.
int32_t FloatBits(float f)
{
    int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
} // namespace

// Uses the value as an index, so kTypeNames must keep the order of the enum. 12 gives "Used"; 17
// and -1 fall outside the table and print as numbers.
std::string EventTypeName(EventType type)
{
    const auto value = static_cast<int32_t>(type);
    if (value >= 0 && value < static_cast<int32_t>(sizeof kTypeNames / sizeof kTypeNames[0]))
        return kTypeNames[value];
    return std::to_string(value);
}

// Collects names from the lowest bit up and notes in known which bits it could name. 5 gives
// "Shift, Alt"; 129 has bit 7 set, so known ends as 1 and the result is "129", with the partial
// text dropped.
std::string EventModifiersName(EventModifiers modifiers)
{
    const auto value = static_cast<int32_t>(modifiers);
    if (value == 0)
        return "None";
    std::string text;
    int32_t known = 0;
    for (int bit = 0; bit < 7; ++bit)
        if ((value & (1 << bit)) != 0)
        {
            if (!text.empty())
                text += ", ";
            text += kModifierNames[bit];
            known |= 1 << bit;
        }
    // A value with bits outside the flags prints as its number, as the enumeration's text does.
    return known == value ? text : std::to_string(value);
}

// Allocation and construction are two steps. Without the Ctor call the object would have no native
// record, and the getters read from that record.
Event* Event::New()
{
    Event* e = brask::NewObject<Event>();
    e->Ctor();
    return e;
}
void Event::Ctor()
{
    Init();
}
// The counterpart of Ctor: the native record is not managed memory, so it is freed when the script
// object is finalized.
void Event::Finalize()
{
    Cleanup();
}
void Event::Init()
{
    s_Init.Get()(this);
}
void Event::Cleanup()
{
    s_Cleanup.Get()(this);
}
// The type as stored in the record, with no GUI state consulted. Use get_type or GetTypeForControl
// when deciding whether a control should react.
EventType Event::get_rawType()
{
    return s_RawType.Get()(this);
}
EventType Event::get_type()
{
    return s_Type.Get()(this);
}
EventType Event::GetTypeForControl(int32_t controlID)
{
    return s_TypeForControl.Get()(this, controlID);
}
Vector2 Event::get_mousePosition()
{
    // The native body fills this local through its address, so it must match the Vector2 layout
    // the body writes.
    Vector2 v(0, 0);
    s_MousePosition.Get()(this, &v);
    return v;
}
Vector2 Event::get_delta()
{
    Vector2 v(0, 0);
    s_MouseDelta.Get()(this, &v);
    return v;
}
EventModifiers Event::get_modifiers()
{
    return s_Modifiers.Get()(this);
}
char16_t Event::get_character()
{
    return s_Character.Get()(this);
}
brask::String* Event::get_commandName()
{
    return s_CommandName.Get()(this);
}
KeyCode Event::get_keyCode()
{
    return s_KeyCode.Get()(this);
}
bool Event::get_isKey()
{
    // Asks for the filtered type, so a key event that the GUI state hides is not reported as a
    // key.
    const EventType t = get_type();
    return t == EventType::KeyDown || t == EventType::KeyUp;
}
bool Event::get_isMouse()
{
    // The unsigned cast turns two range checks into one: 0 to 3, MouseDown to MouseDrag, pass, and
    // a negative value becomes large and fails. ScrollWheel (6) and ContextClick (16) do not count
    // as mouse events here.
    return static_cast<uint32_t>(get_type()) < 4U;
}
void Event::Use()
{
    s_Use.Get()(this);
}
// The master event is created on the first call and reused afterwards. Making it current comes
// before handing over its record, so script code and the GUI state both look at the same
// InputEvent.
void Event::Internal_MakeMasterEventCurrent()
{
    if (s_MasterEvent.Get() == nullptr)
        s_MasterEvent = New();
    s_Current = s_MasterEvent.Get();
    // Only the raw pointer is passed. The record still belongs to the master event, whose
    // finalizer deletes it.
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}
void Event::Internal_SetNativeEvent(intptr_t ptr)
{
    s_SetNativeEvent.Get()(ptr);
}
bool Event::PopEvent(Event* outEvent)
{
    return s_PopEvent.Get()(outEvent);
}

// Raises a null reference when there is no record, as after Cleanup, so callers never get a
// reference to address zero.
InputEvent& Event::Record()
{
    if (m_Ptr == 0)
        brask::RaiseNullReference();
    return *reinterpret_cast<InputEvent*>(m_Ptr);
}

// Key events hash their key code, mouse events their position, and others start from 1. Key code
// 97 with Control gives 97 * 37 = 3589, then 3589 | 2 = 3591. KeyDown and KeyUp of one key share a
// hash; Equals tells them apart. Unsigned arithmetic keeps the overflow well defined.
int32_t Event::GetHashCode()
{
    uint32_t h = 1;
    if (get_isKey())
        h = static_cast<uint16_t>(get_keyCode());
    if (get_isMouse())
    {
        const Vector2 p = get_mousePosition();
        h = static_cast<uint32_t>(FloatBits(p.x)) ^ (static_cast<uint32_t>(FloatBits(p.y)) << 2);
    }
    return static_cast<int32_t>((h * 37U) | static_cast<uint32_t>(get_modifiers()));
}

// Type and modifiers must agree first, then the key code or the mouse position decides. For other
// types, two separate objects are never equal, even two Repaint events; such an event equals only
// itself, which is why the identity test comes early. The typed character is not compared.
bool Event::Equals(brask::Object* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    if (other->GetClass() != GetClass())
        return false;
    auto* e = static_cast<Event*>(other);
    const EventType t = get_type();
    if (t != e->get_type() || get_modifiers() != e->get_modifiers())
        return false;
    if (get_isKey())
        return get_keyCode() == e->get_keyCode() && get_modifiers() == e->get_modifiers();
    if (get_isMouse())
        return get_mousePosition() == e->get_mousePosition();
    return false;
}

brask::String* Event::ToString()
{
    const EventType t = get_type();
    std::string text;
    if (get_isKey())
    {
        const std::string type = EventTypeName(t), modifiers = EventModifiersName(get_modifiers());
        // Key code and character both print as decimal numbers, so a typed "a" shows as
        // Character:97.
        const std::string key = std::to_string(static_cast<int32_t>(get_keyCode()));
        if (get_character() != 0)
            text = FormatValues("Event:" + type + "   Character:" + std::to_string(static_cast<int>(get_character())) +
                                "   Modifiers:" + modifiers + "   KeyCode:" + key);
        else
            // The \\0 is a backslash and a zero, printed as they stand.
            text = FormatValues("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", type, modifiers, key);
    }
    else if (get_isMouse())
        text = FormatValues("Event: {0}   Position: {1} Modifiers: {2}", EventTypeName(t),
                            get_mousePosition().ToString(), EventModifiersName(get_modifiers()));
    else if (t == EventType::ExecuteCommand || t == EventType::ValidateCommand)
    {
        // The UTF-8 copy belongs to this function and is released with brask_free, but only after
        // the text has been built from it.
        char* name = brask_string_to_utf8(reinterpret_cast<BraskString*>(get_commandName()));
        text = FormatValues("Event: {0}  \"{1}\"", EventTypeName(t), name != nullptr ? name : "");
        brask_free(name);
    }
    else
        text = EventTypeName(t);
    return brask::String::New(text);
}

// Scripts find members by these names. Registering the constructor and finalizer means that an
// event created by the runtime, and not through New, gets and frees its record in the same way.
void Event::Register(brask::ClassBuilder<Event>& c)
{
    c.Name("KestoEngine", "Event", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Field("m_Ptr", &Event::m_Ptr, BRASK_FIELD_PRIVATE)
        .Constructor(&Event::Ctor)
        .Finalizer(&Event::Finalize)
        .Method("get_rawType", &Event::get_rawType)
        .Method("get_type", &Event::get_type)
        .Method("GetTypeForControl", &Event::GetTypeForControl)
        .Method("get_mousePosition", &Event::get_mousePosition)
        .Method("get_delta", &Event::get_delta)
        .Method("get_modifiers", &Event::get_modifiers)
        .Method("get_character", &Event::get_character)
        .Method("get_commandName", &Event::get_commandName)
        .Method("get_keyCode", &Event::get_keyCode)
        .Method("get_isKey", &Event::get_isKey)
        .Method("get_isMouse", &Event::get_isMouse)
        .Method("Use", &Event::Use)
        .Method("get_current", &Event::get_current)
        .Method("Internal_MakeMasterEventCurrent", &Event::Internal_MakeMasterEventCurrent)
        .Method("PopEvent", &Event::PopEvent);
}

// After this, Event.current is null again until Internal_MakeMasterEventCurrent runs, which then
// builds a new master event.
void ResetEventStaticsForTests()
{
    Event::s_Current = nullptr;
    Event::s_MasterEvent = nullptr;
}
} // namespace KestoEngine
