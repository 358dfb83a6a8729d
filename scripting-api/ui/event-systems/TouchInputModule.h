#pragma once
// KestoEngine.EventSystems.TouchInputModule: touches become press, click, drag and drop events;
// where touch is not supported, one touch is faked from the left mouse button. Supported where
// touch is, or everywhere with allowActivationOnStandalone.
#include "scripting-api/ui/event-systems/PointerInputModule.h"

namespace KestoEngine::EventSystems
{
class TouchInputModule : public PointerInputModule
{
    BRASK_CLASS(TouchInputModule, PointerInputModule)
public:
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    bool m_AllowActivationOnStandalone;

    void Ctor();
    bool get_allowActivationOnStandalone() const { return m_AllowActivationOnStandalone; }
    void set_allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void Process() override;
    brask::String* ToString() override;

    // The press and release logic shared by real and faked touches.
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released);

private:
    bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
};
} // namespace KestoEngine::EventSystems
