#pragma once
// KestoEngine.EventSystems.PointerInputModule: the base of the pointer modules. It keeps one
// record per pointer (mouse buttons -1, -2, -3; touches by finger id), reads the mouse into three
// button records per frame, builds touch records, hit-tests pointers through the event system and
// sends move and drag events.
#include <string>

#include "scripting-api/input/Input.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"

namespace KestoEngine::EventSystems
{
class PointerInputModule : public BaseInputModule
{
    BRASK_CLASS(PointerInputModule, BaseInputModule)
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kFakeTouchesId = -4;

    // One button's frame state and record.
    class MouseButtonEventData : public brask::Object
    {
        BRASK_CLASS(MouseButtonEventData, brask::Object)
    public:
        FramePressState buttonState;
        brask::Ref<PointerEventData> buttonData;
        bool PressedThisFrame() const
        {
            return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const
        {
            return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
        }
    };
    class ButtonState : public brask::Object
    {
        BRASK_CLASS(ButtonState, brask::Object)
    public:
        InputButton m_Button;
        brask::Ref<MouseButtonEventData> m_EventData;
        InputButton get_button() const { return m_Button; }
        MouseButtonEventData* get_eventData() { return m_EventData.Get(); }
    };
    class MouseState : public brask::Object
    {
        BRASK_CLASS(MouseState, brask::Object)
    public:
        brask::Ref<System::Collections::Generic::List<brask::Ref<ButtonState>>> m_TrackedButtons;
        void Ctor();
        bool AnyPressesThisFrame();
        bool AnyReleasesThisFrame();
        // The entry of the button, appended when there is none.
        ButtonState* GetButtonState(InputButton button);
        void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);
    };
    using PointerDictionary = System::Collections::Generic::Dictionary<int32_t, brask::Ref<PointerEventData>>;

    brask::Ref<PointerDictionary> m_PointerData;
    brask::Ref<MouseState> m_MouseState;

    void Ctor();
    virtual MouseState* GetMousePointerEventData();
    virtual void ProcessMove(PointerEventData* pointerEvent);
    virtual void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId) override;
    brask::String* ToString() override;

    // The record of `id` in `data`; true when it was created now.
    bool GetPointerData(int32_t id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    PointerEventData* GetLastPointerEventData(int32_t id);
    PointerEventData* GetTouchPointerEventData(Touch input, bool& pressed, bool& released);
    static void CopyFromTo(PointerEventData* from, PointerEventData* to);
    static FramePressState StateForMouseButton(int32_t buttonId);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    // Exit events for every record, forgets them all and clears the selection.
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent);

protected:
    // Fills the record's current hit through the event system's raycasters.
    void RaycastPointer(PointerEventData* pointerData);
    std::string ModuleText();
    // The press steps shared by mouse buttons and touches: click counting, the press and drag
    // targets, initialize-potential-drag. A touch first moves the hover to what it is over.
    void PressPointer(PointerEventData* pointerEvent, GameObject* currentOverGo, bool enterFirst);
    // The release steps shared by both: pointer-up, then click or drop, then end-drag.
    void ReleasePointer(PointerEventData* pointerEvent, GameObject* currentOverGo);
};
} // namespace KestoEngine::EventSystems
