/*
 * Drives UI objects from touches, or from the left mouse button standing in for a finger where
 * touch is not supported. Process picks one of the two paths each frame, and both end in
 * ProcessTouchPress followed by the base class's move and drag steps. A real touch has a record
 * that lives until the finger lifts, while the fake one works on the left button's record.
 * UpdateModule must run for the fake path to notice mouse movement when deciding on activation.
 */
#include "scripting-api/ui/event-systems/TouchInputModule.h"

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
void TouchInputModule::Ctor()
{
    PointerInputModule::Ctor();
}

void TouchInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = Vector2(Input::get_mousePosition());
}

bool TouchInputModule::IsModuleSupported()
{
    // The flag admits the module on devices without touch, which is exactly where UseFakeInput
    // then returns true.
    return m_AllowActivationOnStandalone || Input::get_touchSupported();
}

bool TouchInputModule::UseFakeInput()
{
    return !Input::get_touchSupported();
}

bool TouchInputModule::ShouldActivateModule()
{
    if (!PointerInputModule::ShouldActivateModule())
        return false;
    // The fake path wakes on a left press or on any mouse movement since the previous
    // UpdateModule. Touches are not looked at in that case.
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || (m_MousePosition - m_LastMousePosition).sqrMagnitude() > 0.0f;
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const TouchPhase phase = Input::GetTouch(i).phase();
        // One finger that is down is enough. Touches that have ended or were cancelled do not wake
        // the module.
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

void TouchInputModule::DeactivateModule()
{
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    MouseButtonEventData* pointerData = GetMousePointerEventData()->GetButtonState(InputButton::Left)->get_eventData();
    // A finger that has just landed has not moved yet, whereas the mouse may have travelled to
    // this point with the button up. Without the reset that travel would count as movement of the
    // touch.
    if (pointerData->PressedThisFrame())
        pointerData->buttonData->delta = Vector2(0, 0);
    ProcessTouchPress(pointerData->buttonData, pointerData->PressedThisFrame(), pointerData->ReleasedThisFrame());
    // Move and drag run only while the button is held, since a finger that is not on the screen
    // has no hover.
    if (Input::GetMouseButton(0))
    {
        ProcessMove(pointerData->buttonData);
        ProcessDrag(pointerData->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const Touch input = Input::GetTouch(i);
        bool released = false;
        bool pressed = false;
        PointerEventData* pointer = GetTouchPointerEventData(input, pressed, released);
        // Press and release are handled before move and drag, so the targets chosen by a press are
        // in place when the drag step runs.
        ProcessTouchPress(pointer, pressed, released);
        // A lifted finger gets no further move or drag. Its record is removed only now, after the
        // release events that needed it, so a later touch with the same finger id starts with a
        // new record.
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
            RemovePointerData(pointer);
    }
}

void TouchInputModule::ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released)
{
    GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.get_gameObject();
    // The true makes the press move the hover to the touched object first, because a finger
    // arrives without the earlier movement that gives a mouse its hover. A tap that begins and
    // ends in one frame runs this block and then the release block.
    if (pressed)
        PressPointer(pointerEvent, currentOverGo, true);
    if (released)
    {
        ReleasePointer(pointerEvent, currentOverGo);
        // Only the nearest exit handler up the chain hears the finger leave.
        ExecuteEvents::ExecuteHierarchy(pointerEvent->pointerEnter.Get(), pointerEvent,
                                        ExecuteEvents::get_pointerExitHandler());
        // The fake path keeps its record after a release, so the hover has to be cleared here or
        // the next press would start with an object that was already left.
        pointerEvent->pointerEnter = nullptr;
    }
}

brask::String* TouchInputModule::ToString()
{
    std::string text = UseFakeInput() ? "Input: Faked\n" : "Input: Touch\n";
    if (UseFakeInput())
    {
        // The fake path reports only the left button's record, and adds nothing if that record
        // does not exist yet. The touch path lists each record with its id.
        if (PointerEventData* pointerData = GetLastPointerEventData(kMouseLeftId))
            text += pointerData->ToText() + "\n";
    }
    else
    {
        m_PointerData->ForEach([&](const int32_t& id, brask::Ref<PointerEventData>& record) {
            text += "[" + std::to_string(id) + ", " + (record.Get() != nullptr ? record->ToText() : "") + "]\n";
        });
    }
    return brask::String::New(text);
}

void TouchInputModule::Register(brask::ClassBuilder<TouchInputModule>& c)
{
    using Self = TouchInputModule;
    c.Name("KestoEngine.EventSystems", "TouchInputModule", UI::kPackageImage)
        .Field("m_LastMousePosition", &Self::m_LastMousePosition, BRASK_FIELD_PRIVATE)
        .Field("m_MousePosition", &Self::m_MousePosition, BRASK_FIELD_PRIVATE)
        .Field("m_AllowActivationOnStandalone", &Self::m_AllowActivationOnStandalone, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_allowActivationOnStandalone", &Self::get_allowActivationOnStandalone)
        .Method("set_allowActivationOnStandalone", &Self::set_allowActivationOnStandalone)
        .Method("UpdateModule", &Self::UpdateModule)
        .Method("IsModuleSupported", &Self::IsModuleSupported)
        .Method("ShouldActivateModule", &Self::ShouldActivateModule)
        .Method("DeactivateModule", &Self::DeactivateModule)
        .Method("Process", &Self::Process)
        .Method("ToString", &Self::ToString)
        .Method("ProcessTouchPress", &Self::ProcessTouchPress);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterTouchInputModuleClasses()
{
    brask::ClassOf<TouchInputModule>();
}
} // namespace KestoEngine::EventSystems
