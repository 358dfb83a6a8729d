/*
 * Turns mouse state and named axes and buttons into events for UI objects. UpdateModule records
 * the mouse position, ShouldActivateModule looks for input that should wake the module, and
 * Process does the work of a frame. Process first serves the selected object (update, then move,
 * then submit or cancel), stopping the navigation part once an event is used, and then handles the
 * mouse in every case. The mouse part takes the three button records from the base class and runs
 * press, move, drag and scroll steps on them.
 */
#include "scripting-api/ui/event-systems/StandaloneInputModule.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::EventSystems::StandaloneInputModule::InputMode)
{
    c.Name("KestoEngine.EventSystems", "StandaloneInputModule/InputMode", KestoEngine::UI::kPackageImage)
        .EnumOf<int32_t>();
}

namespace KestoEngine::EventSystems
{
namespace
{
// Move vectors inside this radius have no direction.
constexpr float kMoveDeadZone = 0.6f;
} // namespace

void StandaloneInputModule::Ctor()
{
    PointerInputModule::Ctor();
    m_HorizontalAxis = brask::String::New("Horizontal");
    m_VerticalAxis = brask::String::New("Vertical");
    m_SubmitButton = brask::String::New("Submit");
    m_CancelButton = brask::String::New("Cancel");
    // Ten actions per second let a held direction repeat every 1 / 10 = 0.1 seconds.
    m_InputActionsPerSecond = 10;
}

void StandaloneInputModule::UpdateModule()
{
    // The old position must be saved before the new one is read, because ShouldActivateModule
    // detects movement from the difference between the two.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = Vector2(Input::get_mousePosition());
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_AllowActivationOnMobileDevice || Input::get_mousePresent();
}

bool StandaloneInputModule::ShouldActivateModule()
{
    // The base class can veto activation whatever the input is.
    if (!PointerInputModule::ShouldActivateModule())
        return false;
    bool shouldActivate = Input::GetButtonDown(m_SubmitButton);
    shouldActivate |= Input::GetButtonDown(m_CancelButton);
    // Any axis value that is not approximately zero wakes the module, even one such as 0.3 that
    // lies inside the dead zone used for move events.
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f);
    // The squared length is enough to tell moved from not moved, and it saves a square root. There
    // is no tolerance: the smallest change counts.
    shouldActivate |= (m_MousePosition - m_LastMousePosition).sqrMagnitude() > 0.0f;
    shouldActivate |= Input::GetMouseButtonDown(0);
    return shouldActivate;
}

void StandaloneInputModule::ActivateModule()
{
    PointerInputModule::ActivateModule();
    // Both positions start out equal, so movement from before the activation is not taken for a
    // new one.
    m_MousePosition = Vector2(Input::get_mousePosition());
    m_LastMousePosition = m_MousePosition;
    // An existing selection is kept. The event system's first selected object is used only when
    // nothing is selected, so that navigation has a starting point.
    brask::Ref<GameObject> toSelect = get_eventSystem()->get_currentSelectedGameObject();
    if (toSelect == nullptr)
        toSelect = get_eventSystem()->get_firstSelectedGameObject();
    get_eventSystem()->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule()
{
    PointerInputModule::DeactivateModule();
    // Hovered objects get their exit events here, and the pointer records are dropped, so the next
    // activation does not continue a stale press or hover.
    ClearSelection();
}

void StandaloneInputModule::Process()
{
    // The selected object sees its update event before navigation. If a handler uses it, for
    // example a text field that consumes the keys, neither move nor submit is sent this frame.
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (get_eventSystem()->get_sendNavigationEvents())
    {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        // A move that was used holds back submit and cancel for this frame.
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    // The mouse is handled outside the navigation test, so neither a used event nor disabled
    // navigation events stop it.
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    brask::Ref<GameObject> selected = get_eventSystem()->get_currentSelectedGameObject();
    if (selected == nullptr)
        return false;
    // Submit and cancel share one event object. When both buttons go down in the same frame both
    // handlers run, and the result is true if the object ends up marked as used.
    BaseEventData* data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(selected.Get(), data, ExecuteEvents::get_submitHandler());
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(selected.Get(), data, ExecuteEvents::get_cancelHandler());
    return data->get_used();
}

bool StandaloneInputModule::AllowMoveEventProcessing(float time)
{
    // A fresh press passes at once, without waiting for the repeat time, so quick taps are not
    // swallowed. A held axis passes only after m_NextAction.
    bool allow = Input::GetButtonDown(m_HorizontalAxis);
    allow |= Input::GetButtonDown(m_VerticalAxis);
    allow |= time > m_NextAction;
    return allow;
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
    // On the frame a direction is pressed as a button it counts fully, whatever the axis reads.
    if (Input::GetButtonDown(m_HorizontalAxis))
    {
        // An axis that has only reached -0.3 on the frame of the press becomes -1 and so clears
        // the 0.6 dead zone. An axis at exactly 0 stays 0, since it gives no direction to round
        // to.
        if (move.x < 0)
            move.x = -1;
        if (move.x > 0)
            move.x = 1;
    }
    if (Input::GetButtonDown(m_VerticalAxis))
    {
        if (move.y < 0)
            move.y = -1;
        if (move.y > 0)
            move.y = 1;
    }
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    // Unscaled time keeps navigation repeating at the same rate when the game is slowed down or
    // paused through the time scale.
    const float time = Time::get_unscaledTime();
    if (!AllowMoveEventProcessing(time))
        return false;
    const Vector2 movement = GetRawMoveVector();
    // A held axis at 0.3 with the other at 0 lies inside the dead zone, gives no direction, and so
    // sends no event.
    AxisEventData* axisEventData = GetAxisEventData(movement.x, movement.y, kMoveDeadZone);
    if (!Mathf::Approximately(axisEventData->get_moveVector().x, 0.0f) ||
        !Mathf::Approximately(axisEventData->get_moveVector().y, 0.0f))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), axisEventData,
                               ExecuteEvents::get_moveHandler());
    // The next repeat is scheduled even when no event was sent. With a rate of 10, a pass at time
    // 5.0 blocks a held axis until after 5.1.
    m_NextAction = time + 1.0f / m_InputActionsPerSecond;
    return axisEventData->get_used();
}

void StandaloneInputModule::ProcessMouseEvent()
{
    MouseState* mouseData = GetMousePointerEventData();
    // Presses and releases are asked of all buttons together, while movement and scrolling are
    // read from the left record alone. A right click with a still mouse therefore gets past the
    // test below.
    const bool pressed = mouseData->AnyPressesThisFrame();
    const bool released = mouseData->AnyReleasesThisFrame();
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(InputButton::Left)->get_eventData();
    PointerEventData* left = leftButtonData->buttonData;
    // A still mouse sends nothing.
    if (!pressed && !released && !left->IsPointerMoving() && !left->IsScrolling())
        return;
    // The press comes before the drag because it chooses the drag target that the drag step works
    // with.
    ProcessMousePress(leftButtonData);
    ProcessMove(left);
    ProcessDrag(left);
    // The right and middle buttons have press and drag steps but no move step: hover is followed
    // through the left record only, so one mouse movement is not reported three times.
    ProcessMousePress(mouseData->GetButtonState(InputButton::Right)->get_eventData());
    ProcessDrag(mouseData->GetButtonState(InputButton::Right)->get_eventData()->buttonData);
    ProcessMousePress(mouseData->GetButtonState(InputButton::Middle)->get_eventData());
    ProcessDrag(mouseData->GetButtonState(InputButton::Middle)->get_eventData()->buttonData);
    if (!Mathf::Approximately(left->scrollDelta.sqrMagnitude(), 0.0f))
    {
        // The wheel goes to the object that handles scrolling for whatever is under the pointer,
        // not to the selected object.
        GameObject* scrollHandler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.get_gameObject());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, left, ExecuteEvents::get_scrollHandler());
    }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    brask::Ref<GameObject> selected = get_eventSystem()->get_currentSelectedGameObject();
    if (selected == nullptr)
        return false;
    // The return value tells Process whether the selected object has claimed the frame's input.
    BaseEventData* data = GetBaseEventData();
    ExecuteEvents::Execute(selected.Get(), data, ExecuteEvents::get_updateSelectedHandler());
    return data->get_used();
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    PointerEventData* pointerEvent = data->buttonData;
    // The hit object is read once, before any handler runs, so the press and release steps of this
    // call work with the same target.
    brask::Ref<GameObject> currentOverGo = pointerEvent->pointerCurrentRaycast.get_gameObject();
    // Press and release are tested separately, not as alternatives: a click that starts and ends
    // within one frame reports both, and the press must run first to set the targets the release
    // needs. The false leaves hover to ProcessMove.
    if (data->PressedThisFrame())
        PressPointer(pointerEvent, currentOverGo, false);
    if (data->ReleasedThisFrame())
    {
        ReleasePointer(pointerEvent, currentOverGo);
        // A full exit and re-enter of what the pointer is over now.
        if (!(currentOverGo == pointerEvent->pointerEnter))
        {
            // This happens after the release events, when the object under the pointer differs
            // from the one recorded as entered, as it can after a drag ends over something else.
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

void StandaloneInputModule::Register(brask::ClassBuilder<StandaloneInputModule>& c)
{
    using Self = StandaloneInputModule;
    // The axis and button names, the repeat rate and the activation flag carry SerializeField. The
    // repeat time and the two mouse positions are run-time state and do not.
    c.Name("KestoEngine.EventSystems", "StandaloneInputModule", UI::kPackageImage)
        .Field("m_NextAction", &Self::m_NextAction, BRASK_FIELD_PRIVATE)
        .Field("m_LastMousePosition", &Self::m_LastMousePosition, BRASK_FIELD_PRIVATE)
        .Field("m_MousePosition", &Self::m_MousePosition, BRASK_FIELD_PRIVATE)
        .Field("m_HorizontalAxis", &Self::m_HorizontalAxis, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_VerticalAxis", &Self::m_VerticalAxis, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_SubmitButton", &Self::m_SubmitButton, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CancelButton", &Self::m_CancelButton, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_InputActionsPerSecond", &Self::m_InputActionsPerSecond, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_AllowActivationOnMobileDevice", &Self::m_AllowActivationOnMobileDevice, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_inputMode", &Self::get_inputMode)
        .Method("get_allowActivationOnMobileDevice", &Self::get_allowActivationOnMobileDevice)
        .Method("set_allowActivationOnMobileDevice", &Self::set_allowActivationOnMobileDevice)
        .Method("get_inputActionsPerSecond", &Self::get_inputActionsPerSecond)
        .Method("set_inputActionsPerSecond", &Self::set_inputActionsPerSecond)
        .Method("get_horizontalAxis", &Self::get_horizontalAxis)
        .Method("set_horizontalAxis", &Self::set_horizontalAxis)
        .Method("get_verticalAxis", &Self::get_verticalAxis)
        .Method("set_verticalAxis", &Self::set_verticalAxis)
        .Method("get_submitButton", &Self::get_submitButton)
        .Method("set_submitButton", &Self::set_submitButton)
        .Method("get_cancelButton", &Self::get_cancelButton)
        .Method("set_cancelButton", &Self::set_cancelButton)
        .Method("UpdateModule", &Self::UpdateModule)
        .Method("IsModuleSupported", &Self::IsModuleSupported)
        .Method("ShouldActivateModule", &Self::ShouldActivateModule)
        .Method("ActivateModule", &Self::ActivateModule)
        .Method("DeactivateModule", &Self::DeactivateModule)
        .Method("Process", &Self::Process)
        .Method("SendUpdateEventToSelectedObject", &Self::SendUpdateEventToSelectedObject)
        .Method("SendMoveEventToSelectedObject", &Self::SendMoveEventToSelectedObject)
        .Method("SendSubmitEventToSelectedObject", &Self::SendSubmitEventToSelectedObject)
        .Method("ProcessMouseEvent", &Self::ProcessMouseEvent)
        .Method("ProcessMousePress", &Self::ProcessMousePress);
}
} // namespace KestoEngine::EventSystems

namespace KestoEngine::EventSystems
{
// The classes of this file, for the library's registration list.
void RegisterStandaloneInputModuleClasses()
{
    brask::ClassOf<StandaloneInputModule>();
}
} // namespace KestoEngine::EventSystems
