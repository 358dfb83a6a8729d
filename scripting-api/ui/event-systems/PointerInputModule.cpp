/*
 * Keeps one event record per pointer id and turns mouse and touch input into enter, press, drag,
 * click and drop events. A frame starts by refreshing a record from the input, which also raycasts
 * at its new position; the press, move, drag and release steps then work on that record and rely
 * on its fresh position, delta and raycast. Records live across frames, since dragging and click
 * counting need what earlier frames stored. The mouse uses three records, one per button, gathered
 * in a single MouseState that is reused.
 */
#include "scripting-api/ui/event-systems/PointerInputModule.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
namespace
{
// A press and the one before it on the same object count as a double click when closer than this.
constexpr float kDoubleClickSeconds = 0.3f;
} // namespace

using ButtonStateList = System::Collections::Generic::List<brask::Ref<PointerInputModule::ButtonState>>;

void PointerInputModule::MouseState::Ctor()
{
    // Starts empty; a button enters the list the first time GetButtonState is asked for it.
    m_TrackedButtons = ButtonStateList::New();
}

bool PointerInputModule::MouseState::AnyPressesThisFrame()
{
    // Looks only at tracked buttons, so the answer is false until a state has been set.
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->get_eventData()->PressedThisFrame())
            return true;
    return false;
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->get_eventData()->ReleasedThisFrame())
            return true;
    return false;
}

// Finds or creates: the result is never null, and the search before the add keeps one entry per
// button.
PointerInputModule::ButtonState* PointerInputModule::MouseState::GetButtonState(InputButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
    {
        ButtonState* tracked = m_TrackedButtons->get_Item(i);
        if (tracked->get_button() == button)
            return tracked;
    }
    ButtonState* state = brask::NewObject<ButtonState>();
    state->m_Button = button;
    // Must be set before the state joins the list, because the press and release checks and
    // SetButtonState use the event data without a null check.
    state->m_EventData = brask::NewObject<MouseButtonEventData>();
    m_TrackedButtons->Add(state);
    return state;
}

void PointerInputModule::MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                                    PointerEventData* data)
{
    ButtonState* toModify = GetButtonState(button);
    // Changes the tracked entry in place, so anyone holding the ButtonState sees the new frame's
    // values.
    toModify->get_eventData()->buttonState = stateForMouseButton;
    toModify->get_eventData()->buttonData = data;
}

void PointerInputModule::Ctor()
{
    BaseInputModule::Ctor();
    m_PointerData = PointerDictionary::New();
    m_MouseState = brask::NewObject<MouseState>();
    // Creates the button list; allocation alone does not, and every MouseState method reads that
    // list.
    m_MouseState->Ctor();
}

// Returns true only when a record was created, not when one was found. A known id gives false with
// its record; an unknown id gives true with a new record if create is set, else false with null.
bool PointerInputModule::GetPointerData(int32_t id, PointerEventData*& data, bool create)
{
    brask::Ref<PointerEventData> found;
    if (m_PointerData->TryGetValue(id, found) || !create)
    {
        data = found.Get();
        return false;
    }
    data = PointerEventData::New(get_eventSystem());
    // The id in the record must equal its key in the dictionary, because RemovePointerData looks
    // the entry up by the record's own id.
    data->pointerId = id;
    m_PointerData->Add(id, data);
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data)
{
    // Drops all press, drag and click history of this pointer. The next touch with the same finger
    // id gets a new record and therefore counts as pressed. The data must not be null.
    m_PointerData->Remove(data->pointerId);
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    PointerEventData* data = nullptr;
    // With create off this is a pure lookup: an unknown id gives null and adds nothing.
    GetPointerData(id, data, false);
    return data;
}

// Needs the record's position to be up to date. The result list is shared by all pointers of the
// module, so the first hit is copied into the record before the list is cleared for the next
// pointer.
void PointerInputModule::RaycastPointer(PointerEventData* pointerData)
{
    get_eventSystem()->RaycastAll(pointerData, m_RaycastResultCache);
    pointerData->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(Touch input, bool& pressed, bool& released)
{
    PointerEventData* pointerData = nullptr;
    const bool created = GetPointerData(input.fingerId(), pointerData, true);
    pointerData->Reset();
    // A finger without a record counts as pressed whatever its phase, so a touch first seen while
    // already moving still begins with a press. A cancelled touch counts as released, like an
    // ended one.
    pressed = created || input.phase() == TouchPhase::Began;
    released = input.phase() == TouchPhase::Canceled || input.phase() == TouchPhase::Ended;
    if (created)
        pointerData->position = input.position();
    // Computed before the position is overwritten: from (10, 10) to (13, 14) gives (3, 4). A new
    // press gets zero, so it is not taken for movement.
    pointerData->delta = pressed ? Vector2(0, 0) : input.position() - pointerData->position;
    pointerData->position = input.position();
    pointerData->button = InputButton::Left;
    RaycastPointer(pointerData);
    return pointerData;
}

// Copies only what all mouse buttons share. Press, drag and click fields, the id and the button
// stay with the target, so each button can be pressed and dragged on its own.
void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->pointerEnter = from->pointerEnter;
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = Input::GetMouseButtonDown(buttonId);
    const bool released = Input::GetMouseButtonUp(buttonId);
    // Tested first, since a quick click can go down and up within one frame; testing a single flag
    // first would lose the other half.
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    if (released)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Only the left record is raycast; the right and middle ones take over its hit, because there is
// one cursor. The returned MouseState is the same object each frame, so a caller that needs last
// frame's states must copy them.
PointerInputModule::MouseState* PointerInputModule::GetMousePointerEventData()
{
    PointerEventData* leftData = nullptr;
    const bool created = GetPointerData(kMouseLeftId, leftData, true);
    leftData->Reset();
    const Vector2 mouse = Vector2(Input::get_mousePosition());
    // A new record starts where the mouse is, so its first delta is zero.
    if (created)
        leftData->position = mouse;
    // Uses the old position, so it must come before the next line.
    leftData->delta = mouse - leftData->position;
    leftData->position = mouse;
    leftData->scrollDelta = Input::get_mouseScrollDelta();
    leftData->button = InputButton::Left;
    RaycastPointer(leftData);

    PointerEventData* rightData = nullptr;
    GetPointerData(kMouseRightId, rightData, true);
    // Copied after the raycast so that the hit comes along; the button is set afterwards for each
    // record.
    CopyFromTo(leftData, rightData);
    rightData->button = InputButton::Right;
    PointerEventData* middleData = nullptr;
    GetPointerData(kMouseMiddleId, middleData, true);
    CopyFromTo(leftData, middleData);
    middleData->button = InputButton::Middle;

    m_MouseState->SetButtonState(InputButton::Left, StateForMouseButton(0), leftData);
    m_MouseState->SetButtonState(InputButton::Right, StateForMouseButton(1), rightData);
    m_MouseState->SetButtonState(InputButton::Middle, StateForMouseButton(2), middleData);
    return m_MouseState.Get();
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Squares both sides to avoid a root. With threshold 10, a move of (6, 8) gives 100 >= 100 and
    // starts the drag; (5, 8) gives 89 and does not.
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    // Relies on the raycast made when the record was refreshed this frame.
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.get_gameObject());
}

void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    // A pointer at rest sends no drag events, even in the middle of a drag.
    if (!pointerEvent->IsPointerMoving())
        return;
    if (pointerEvent->pointerDrag != nullptr && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        static_cast<float>(get_eventSystem()->get_pixelDragThreshold()),
                        pointerEvent->useDragThreshold))
    {
        // The begin handler still sees dragging as false. The flag is set right after, so the
        // block below sends the first drag event in the same call.
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::get_beginDragHandler());
        pointerEvent->dragging = true;
    }
    // pointerDrag is checked again because the begin handler receives the record and may have
    // cleared it.
    if (pointerEvent->dragging && pointerEvent->pointerDrag != nullptr)
    {
        // A drag that leaves the pressed object ends the press without a click.
        if (!(pointerEvent->get_pointerPress() == pointerEvent->pointerDrag))
        {
            // Sent while the pressed object is still in the record; the lines below then clear it.
            // With eligibleForClick off, the later release gives no click and can go on to the
            // drop.
            ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent,
                                   ExecuteEvents::get_pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::get_dragHandler());
    }
}

bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* lastPointer = GetLastPointerEventData(pointerId);
    // Answers from the object the pointer last entered, without a new raycast; an unknown id gives
    // false.
    return lastPointer != nullptr && lastPointer->pointerEnter != nullptr;
}

void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = GetBaseEventData();
    // The exits must be sent before the records are cleared, since each record knows what its
    // pointer is over. After clearing, the next mouse poll starts with new records and zero delta.
    m_PointerData->ForEach([&](const int32_t&, brask::Ref<PointerEventData>& record) {
        HandlePointerExitAndEnter(record.Get(), nullptr);
    });
    m_PointerData->Clear();
    get_eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent)
{
    // Compares the nearest select handler at or above the object, so pressing a label inside the
    // selected control keeps the selection. This only deselects; choosing a new selection is left
    // to other code.
    brask::Ref<GameObject> selectHandlerGO = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!(selectHandlerGO == get_eventSystem()->get_currentSelectedGameObject()))
        get_eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

void PointerInputModule::PressPointer(PointerEventData* pointerEvent, GameObject* currentOverGo, bool enterFirst)
{
    pointerEvent->eligibleForClick = true;
    pointerEvent->delta = Vector2(0, 0);
    pointerEvent->dragging = false;
    pointerEvent->useDragThreshold = true;
    pointerEvent->pressPosition = pointerEvent->position;
    // Keeps the hit of the press for the whole drag, while the current raycast goes on changing.
    pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    // With enterFirst the enter event reaches the object before its pointer-down, unless the
    // pointer is already inside it.
    if (enterFirst && !(pointerEvent->pointerEnter == currentOverGo))
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    brask::Ref<GameObject> newPressed =
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_pointerDownHandler());
    // An object that handles clicks but not pointer-down still becomes the pressed one, otherwise
    // it could never be clicked.
    if (newPressed == nullptr)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // Unscaled time keeps double clicks working when the game is slowed or paused.
    const float time = Time::get_unscaledTime();
    // Must run before set_pointerPress, which overwrites lastPress. Time is measured from press to
    // press: presses on one object at 5.0, 5.2 and 5.6 seconds give counts 1, 2 and 1, because the
    // last gap of 0.4 is not below 0.3.
    if (newPressed == pointerEvent->lastPress)
    {
        const float diffTime = time - pointerEvent->clickTime;
        pointerEvent->clickCount = diffTime < kDoubleClickSeconds ? pointerEvent->clickCount + 1 : 1;
    }
    else
        pointerEvent->clickCount = 1;
    pointerEvent->set_pointerPress(newPressed);
    pointerEvent->rawPointerPress = currentOverGo;
    pointerEvent->clickTime = time;
    // The drag target may be another object than the pressed one, for example a scrolling parent
    // around a button; ProcessDrag then ends the press once dragging starts.
    pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent->pointerDrag != nullptr)
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent,
                               ExecuteEvents::get_initializePotentialDrag());
}

void PointerInputModule::ReleasePointer(PointerEventData* pointerEvent, GameObject* currentOverGo)
{
    ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::get_pointerUpHandler());
    // A click needs the same nearest click handler at press and release. Releasing over a child of
    // the pressed button still clicks; releasing over another button does not, and a drag target
    // then leads to a drop instead.
    brask::Ref<GameObject> pointerUpHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (pointerUpHandler == pointerEvent->get_pointerPress() && pointerEvent->eligibleForClick)
        ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent,
                               ExecuteEvents::get_pointerClickHandler());
    else if (pointerEvent->pointerDrag != nullptr)
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_dropHandler());
    // Cleared only after the up, click and drop events, whose handlers can still read the press
    // from the record.
    pointerEvent->eligibleForClick = false;
    // Moves the pressed object to lastPress, which lets the next press recognise a double click.
    pointerEvent->set_pointerPress(nullptr);
    pointerEvent->rawPointerPress = nullptr;
    // Comes after the drop, so a drop handler still finds the drag target and the dragging flag
    // set.
    if (pointerEvent->pointerDrag != nullptr && pointerEvent->dragging)
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::get_endDragHandler());
    pointerEvent->dragging = false;
    pointerEvent->pointerDrag = nullptr;
}

std::string PointerInputModule::ModuleText()
{
    // Names the concrete class, so the text tells which derived module is running.
    std::string text = "<b>Pointer Input Module of type: </b>" + GetClass()->FullName() + "\n";
    m_PointerData->ForEach([&](const int32_t&, brask::Ref<PointerEventData>& record) {
        if (record.Get() == nullptr)
            return;
        text += "<B>Pointer:</b> " + std::to_string(record->pointerId) + "\n";
        text += record->ToText() + "\n";
    });
    return text;
}

brask::String* PointerInputModule::ToString()
{
    return brask::String::New(ModuleText());
}

void PointerInputModule::MouseButtonEventData::Register(brask::ClassBuilder<MouseButtonEventData>& c)
{
    using Self = MouseButtonEventData;
    // Nested under PointerInputModule for scripts, as are the two classes below.
    c.Name("KestoEngine.EventSystems", "PointerInputModule/MouseButtonEventData", UI::kPackageImage)
        .Field("buttonState", &Self::buttonState)
        .Field("buttonData", &Self::buttonData)
        .Method("PressedThisFrame", &Self::PressedThisFrame)
        .Method("ReleasedThisFrame", &Self::ReleasedThisFrame);
}

void PointerInputModule::ButtonState::Register(brask::ClassBuilder<ButtonState>& c)
{
    using Self = ButtonState;
    c.Name("KestoEngine.EventSystems", "PointerInputModule/ButtonState", UI::kPackageImage)
        .Field("m_Button", &Self::m_Button, BRASK_FIELD_PRIVATE)
        .Field("m_EventData", &Self::m_EventData, BRASK_FIELD_PRIVATE)
        .Method("get_button", &Self::get_button)
        .Method("get_eventData", &Self::get_eventData);
}

void PointerInputModule::MouseState::Register(brask::ClassBuilder<MouseState>& c)
{
    using Self = MouseState;
    c.Name("KestoEngine.EventSystems", "PointerInputModule/MouseState", UI::kPackageImage)
        .Field("m_TrackedButtons", &Self::m_TrackedButtons, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("AnyPressesThisFrame", &Self::AnyPressesThisFrame)
        .Method("AnyReleasesThisFrame", &Self::AnyReleasesThisFrame)
        .Method("GetButtonState", &Self::GetButtonState)
        .Method("SetButtonState", &Self::SetButtonState);
}

void PointerInputModule::Register(brask::ClassBuilder<PointerInputModule>& c)
{
    using Self = PointerInputModule;
    // The abstract flag means scripts can use this class only through a derived module.
    c.Name("KestoEngine.EventSystems", "PointerInputModule", UI::kPackageImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Field("m_PointerData", &Self::m_PointerData, BRASK_FIELD_FAMILY)
        .Field("m_MouseState", &Self::m_MouseState, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Constructor(&Self::Ctor)
        .Method("GetMousePointerEventData", &Self::GetMousePointerEventData)
        .Method("ProcessMove", &Self::ProcessMove)
        .Method("ProcessDrag", &Self::ProcessDrag)
        .Method("IsPointerOverGameObject", &Self::IsPointerOverGameObject)
        .Method("ToString", &Self::ToString)
        .Method("RemovePointerData", &Self::RemovePointerData)
        .Method("GetLastPointerEventData", &Self::GetLastPointerEventData)
        .Method("CopyFromTo", &Self::CopyFromTo)
        .Method("StateForMouseButton", &Self::StateForMouseButton)
        .Method("ShouldStartDrag", &Self::ShouldStartDrag)
        .Method("ClearSelection", &Self::ClearSelection)
        .Method("DeselectIfSelectionChanged", &Self::DeselectIfSelectionChanged);
}
} // namespace KestoEngine::EventSystems
