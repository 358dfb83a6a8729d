#pragma once
// KestoEngine.UI.Toggle and ToggleGroup: a toggle flips an on/off value on a left click or a
// submit, fades its check graphic in or out and reports every change; a group keeps at most one
// of its enabled toggles on, and, unless it allows switching off, exactly one once any is on.
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "scripting-api/ui/graphics/CanvasUpdateRegistry.h"

namespace KestoEngine::UI
{
class ToggleGroup;

class Toggle : public Selectable
{
    BRASK_CLASS(Toggle, Selectable)
public:
    enum class ToggleTransition : int32_t
    {
        None = 0,
        Fade = 1,
    };
    class ToggleEvent : public Events::KestoEvent<bool>
    {
        BRASK_CLASS(ToggleEvent, Events::KestoEvent<bool>)
    public:
        static ToggleEvent* New();
    };

    ToggleTransition toggleTransition;
    brask::Ref<Graphic> graphic;
    brask::Ref<ToggleGroup> m_Group;
    brask::Ref<ToggleEvent> onValueChanged;
    bool m_IsOn;

    void Ctor();

    ToggleGroup* get_group() { return m_Group.Get(); }
    void set_group(ToggleGroup* value);
    bool get_isOn() const { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }

    virtual void OnPointerClick(EventSystems::PointerEventData* eventData);
    virtual void OnSubmit(EventSystems::BaseEventData* eventData);
    virtual void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    Transform* get_transformElement() { return get_transform(); }
    bool IsDestroyedElement() { return !KestoEngine::Object::op_Implicit(this); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};

class ToggleGroup : public EventSystems::UIBehaviour
{
    BRASK_CLASS(ToggleGroup, EventSystems::UIBehaviour)
public:
    using ToggleList = System::Collections::Generic::List<brask::Ref<Toggle>>;

    bool m_AllowSwitchOff;
    brask::Ref<ToggleList> m_Toggles;

    void Ctor();
    bool get_allowSwitchOff() const { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other member off; raises an argument error for a toggle that is not a member.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn();
    // The members that are on, in member order.
    ToggleList* ActiveToggles();
    void SetAllTogglesOff();

private:
    void ValidateToggleIsInGroup(Toggle* toggle);
};
} // namespace KestoEngine::UI
BRASK_ENUM(KestoEngine::UI::Toggle::ToggleTransition)
