/*
 * Declares a pointer module whose public settings name the axes and buttons it polls and set how
 * fast a held direction repeats. The event system's overrides drive it, and they share the mouse
 * positions and the repeat time kept here. The Send methods report whether their event was used,
 * which is how Process decides what to send next.
 */
#pragma once
// KestoEngine.EventSystems.StandaloneInputModule: mouse (three buttons and the wheel) and
// navigation by named input axes and buttons: move, submit and cancel to the selected object.
// Supported where a mouse is present, or everywhere with allowActivationOnMobileDevice.
#include "scripting-api/ui/event-systems/PointerInputModule.h"

namespace KestoEngine::EventSystems
{
class StandaloneInputModule : public PointerInputModule
{
    BRASK_CLASS(StandaloneInputModule, PointerInputModule)
public:
    enum class InputMode : int32_t
    {
        Mouse = 0,
        Buttons = 1,
    };

    // Unscaled time that must have passed before a held axis sends another move.
    // SendMoveEventToSelectedObject advances it.
    float m_NextAction;
    // Position at the previous UpdateModule call. Its difference from m_MousePosition is the
    // movement that can activate the module.
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    // This name is looked up both as an axis and as a button, so it has to work for both kinds of
    // query. The same holds for the vertical one.
    brask::Ref<brask::String> m_HorizontalAxis;
    brask::Ref<brask::String> m_VerticalAxis;
    brask::Ref<brask::String> m_SubmitButton;
    brask::Ref<brask::String> m_CancelButton;
    // Used as a divisor: 10 gives a repeat interval of 0.1 seconds, 4 gives 0.25.
    float m_InputActionsPerSecond;
    bool m_AllowActivationOnMobileDevice;

    void Ctor();
    // The result is constant and does not reflect which input was used last.
    InputMode get_inputMode() const { return InputMode::Mouse; }
    bool get_allowActivationOnMobileDevice() const { return m_AllowActivationOnMobileDevice; }
    void set_allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }
    float get_inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    brask::String* get_horizontalAxis() { return m_HorizontalAxis; }
    void set_horizontalAxis(brask::String* value) { m_HorizontalAxis = value; }
    brask::String* get_verticalAxis() { return m_VerticalAxis; }
    void set_verticalAxis(brask::String* value) { m_VerticalAxis = value; }
    brask::String* get_submitButton() { return m_SubmitButton; }
    void set_submitButton(brask::String* value) { m_SubmitButton = value; }
    brask::String* get_cancelButton() { return m_CancelButton; }
    void set_cancelButton(brask::String* value) { m_CancelButton = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    void ProcessMousePress(MouseButtonEventData* data);

private:
    bool AllowMoveEventProcessing(float time);
    Vector2 GetRawMoveVector();
};

} // namespace KestoEngine::EventSystems
BRASK_ENUM(KestoEngine::EventSystems::StandaloneInputModule::InputMode)
