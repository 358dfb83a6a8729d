#pragma once
// KestoEngine.UI.Button: raises its click event on a left click or a submit; after a submit it
// shows the pressed look for one fade duration of unscaled time.
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine::UI
{
class Button : public Selectable
{
    BRASK_CLASS(Button, Selectable)
public:
    class ButtonClickedEvent : public Events::KestoEvent<>
    {
        BRASK_CLASS(ButtonClickedEvent, Events::KestoEvent<>)
    public:
        static ButtonClickedEvent* New();
    };

    brask::Ref<ButtonClickedEvent> m_OnClick;

    void Ctor();
    ButtonClickedEvent* get_onClick() { return m_OnClick.Get(); }
    void set_onClick(ButtonClickedEvent* value) { m_OnClick = value; }

    virtual void OnPointerClick(EventSystems::PointerEventData* eventData);
    virtual void OnSubmit(EventSystems::BaseEventData* eventData);

private:
    void Press();
    brask::Enumerator OnFinishSubmit();
};
} // namespace KestoEngine::UI
