// Native bodies of KestoEngine.Event over the engine's InputEvent records and GUI state.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/ImguiBindings.h"
#include "scripting-api/math/Vector.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// Follows the pointer stored in the script object to its InputEvent. The bodies that read or
// change an event use this, so they work on the record itself and not on a copy.
InputEvent& Record(Handle self)
{
    return ScriptingObjectWithIntPtrField<InputEvent>(self).GetReference();
}

// The null check comes before the allocation, so no record is created without an owner. It expects
// an object that has no record yet, since the old pointer is not looked at.
void Event_Init(Handle self)
{
    if (self == nullptr)
        Scripting::RaiseNullExceptionObject(self);
    ScriptingObjectWithIntPtrField<InputEvent>(self).SetPtr(new InputEvent());
}
// A null handle is ignored here, where Init raises. The pointer is cleared after the delete, so a
// second Cleanup deletes null, which does nothing.
void Event_Cleanup(Handle self)
{
    if (self == nullptr)
        return;
    ScriptingObjectWithIntPtrField<InputEvent> field(self);
    delete field.GetPtr();
    field.SetPtr(nullptr);
}
int32_t Event_get_rawType(Handle self)
{
    return Record(self).type;
}
// The same record can report different types here and in get_rawType, because the current GUI
// state takes part in the answer. GetTypeForControl adds the control's ID to that.
int32_t Event_get_type(Handle self)
{
    return IMGUI::GetEventType(GetGUIState(), Record(self));
}
int32_t Event_GetTypeForControl(Handle self, int32_t controlID)
{
    return IMGUI::GetEventTypeForControl(GetGUIState(), Record(self), controlID);
}
void Event_Internal_GetMousePosition(Handle self, K::Vector2* out)
{
    const InputEvent& e = Record(self);
    *out = K::Vector2(e.mousePosition[0], e.mousePosition[1]);
}
void Event_Internal_GetMouseDelta(Handle self, K::Vector2* out)
{
    const InputEvent& e = Record(self);
    *out = K::Vector2(e.delta[0], e.delta[1]);
}
int32_t Event_get_modifiers(Handle self)
{
    return Record(self).modifiers;
}
char16_t Event_get_character(Handle self)
{
    // Keeps the low 16 bits, one UTF-16 unit: 0x1F600 would come out as 0xF600.
    return static_cast<char16_t>(Record(self).character);
}
BraskString* Event_get_commandName(Handle self)
{
    const InputEvent& e = Record(self);
    // A missing command reads as an empty string and not as null. A new script string is made on
    // each call.
    return reinterpret_cast<BraskString*>(brask::String::New(e.commandString != nullptr ? e.commandString : ""));
}
int32_t Event_get_keyCode(Handle self)
{
    return Record(self).keycode;
}
// The number is an Event's m_Ptr, turned back into the pointer that Event_Init stored.
void Event_Internal_SetNativeEvent(intptr_t ptr)
{
    GetGUIState().Internal_SetManagedEvent(reinterpret_cast<InputEvent*>(ptr));
}
// Only the type changes. Position, modifiers and key code stay readable, which DoRepeatButton
// needs when it tests the mouse position after Use.
void Event_Use(Handle self)
{
    InputEvent& e = Record(self);
    // The whole 64-bit slot: readers of the wide form see Used too.
    e.type = InputEvent::kUsed;
    e.typeSlotPadding = 0;
}
// The manager is given the target's own record, so the script object shows the popped event
// without a copy back.
bool Event_PopEvent(Handle target)
{
    InputEvent& e = Record(target);
    return GetGUIEventManager().PopEvent(e);
}
} // namespace

namespace KestoEngine
{
// The names must match the slots in Event.cpp up to the parameter list, which is left out here.
void RegisterEventInternalCalls()
{
    static const ImguiICall kCalls[] = {
        {"KestoEngine.Event::Init", (const void*)&Event_Init},
        {"KestoEngine.Event::Cleanup", (const void*)&Event_Cleanup},
        {"KestoEngine.Event::get_rawType", (const void*)&Event_get_rawType},
        {"KestoEngine.Event::get_type", (const void*)&Event_get_type},
        {"KestoEngine.Event::GetTypeForControl", (const void*)&Event_GetTypeForControl},
        {"KestoEngine.Event::Internal_GetMousePosition", (const void*)&Event_Internal_GetMousePosition},
        {"KestoEngine.Event::Internal_GetMouseDelta", (const void*)&Event_Internal_GetMouseDelta},
        {"KestoEngine.Event::get_modifiers", (const void*)&Event_get_modifiers},
        {"KestoEngine.Event::get_character", (const void*)&Event_get_character},
        {"KestoEngine.Event::get_commandName", (const void*)&Event_get_commandName},
        {"KestoEngine.Event::get_keyCode", (const void*)&Event_get_keyCode},
        {"KestoEngine.Event::Internal_SetNativeEvent", (const void*)&Event_Internal_SetNativeEvent},
        {"KestoEngine.Event::Use", (const void*)&Event_Use},
        {"KestoEngine.Event::PopEvent", (const void*)&Event_PopEvent},
    };
    AddImguiICalls(kCalls, sizeof kCalls / sizeof kCalls[0]);
}

// Shared by the GUI binding tables. The caller gives the count because the array length is lost
// once it is passed as a pointer.
void AddImguiICalls(const ImguiICall* calls, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        InternalCalls::Add(calls[i].name, calls[i].function);
}
} // namespace KestoEngine
