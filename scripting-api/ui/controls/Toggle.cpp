/*
 * Holds an on/off flag, fades a graphic to match it, and lets a group coordinate several such
 * flags. Clicks and submits meet in InternalToggle, while Set consults the group before it plays
 * the effect and notifies. Toggles join the group's list when enabled and leave it when disabled,
 * so the group deals only with registered ones. The two classes call each other: a toggle reports
 * that it is on, and the group switches the others off.
 */
#include "scripting-api/ui/controls/Toggle.h"

#include <string>

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "scripting-api/ui/graphics/Graphic.h"
#include "scripting-api/ui/layout/PackageImage.h"

BRASK_ENUM_REGISTER(KestoEngine::UI::Toggle::ToggleTransition)
{
    c.Name("KestoEngine.UI", "Toggle/ToggleTransition", KestoEngine::UI::kPackageImage).EnumOf<int32_t>();
}

namespace KestoEngine::UI
{
namespace ES = EventSystems;

Toggle::ToggleEvent* Toggle::ToggleEvent::New()
{
    ToggleEvent* e = brask::NewObject<ToggleEvent>();
    e->Ctor();
    return e;
}

void Toggle::Ctor()
{
    Selectable::Ctor();
    toggleTransition = ToggleTransition::Fade;
    onValueChanged = ToggleEvent::New();
    m_IsOn = false;
}

void Toggle::set_group(ToggleGroup* value)
{
    m_Group = value;
    SetToggleGroup(m_Group.Get(), true);
    PlayEffect(true);
}

// Leaves the current group's list and then joins again if active. OnEnable and OnDisable pass
// false for setMemberValue, so m_Group survives a disabled spell and the toggle can rejoin later.
void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue)
{
    brask::Ref<ToggleGroup> oldGroup = m_Group;
    if (m_Group != nullptr)
        m_Group->UnregisterToggle(this);
    if (setMemberValue)
        m_Group = newGroup;
    // A toggle that is not active stays out of the list, so it does not count as on for the group.
    if (m_Group != nullptr && IsActive())
        m_Group->RegisterToggle(this);
    if (newGroup != nullptr && newGroup != oldGroup.Get() && m_IsOn && IsActive())
        newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    // Written before the group is asked, because AnyTogglesOn reads the toggles' current states.
    // It also means that the others, when switched off by NotifyToggleOn, find this one already on
    // and are allowed to go off.
    m_IsOn = value;
    if (m_Group != nullptr && IsActive())
    {
        // A group that may not be left all off keeps this one on.
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->get_allowSwitchOff()))
        {
            m_IsOn = true;
            m_Group->NotifyToggleOn(this);
        }
    }
    // Without a transition the graphic changes at once.
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Passes m_IsOn rather than the requested value, since the group may have kept the toggle on.
    if (sendCallback && onValueChanged != nullptr)
        onValueChanged->Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant)
{
    // The graphic is optional; without one the toggle still changes state and notifies.
    if (graphic == nullptr)
        return;
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

// Activity and interactability are checked here so that clicks and submits obey the same rule.
void Toggle::InternalToggle()
{
    if (!IsActive() || !IsInteractable())
        return;
    set_isOn(!m_IsOn);
}

void Toggle::OnPointerClick(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(ES::BaseEventData*)
{
    InternalToggle();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    SetToggleGroup(m_Group.Get(), false);
    // Shows the current state at once, so enabling a toggle does not play a fade.
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void ToggleGroup::Ctor()
{
    m_AllowSwitchOff = false;
    // Not serialized, so the list starts empty and is filled as toggles register.
    m_Toggles = ToggleList::New();
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    // Keeps entries unique, which matters because UnregisterToggle removes a single one.
    if (!m_Toggles->Contains(brask::Ref<Toggle>(toggle)))
        m_Toggles->Add(brask::Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    int32_t index = m_Toggles->IndexOf(brask::Ref<Toggle>(toggle));
    // A toggle that is not in the list is ignored.
    if (index >= 0)
        m_Toggles->RemoveAt(index);
}

// Raises an ArgumentException for null or for a toggle that has not registered. The null test
// before ToString lets the message be built in both cases.
void ToggleGroup::ValidateToggleIsInGroup(Toggle* toggle)
{
    if (toggle != nullptr && m_Toggles->Contains(brask::Ref<Toggle>(toggle)))
        return;
    std::string name = toggle != nullptr ? toggle->ToString()->ToUTF8() : std::string();
    std::string message = "Toggle " + name + " is not part of ToggleGroup " + ToString()->ToUTF8();
    brask::RaiseByName("System", "ArgumentException", message.c_str());
}

// Membership is checked first, so a stranger cannot switch the group's toggles off. The caller
// must already be on, or the last of the others would be kept on by its own Set.
void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    ValidateToggleIsInGroup(toggle);
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
    {
        Toggle* other = m_Toggles->get_Item(i).Get();
        if (other != toggle)
            other->set_isOn(false);
    }
}

// An empty group counts as having none on.
bool ToggleGroup::AnyTogglesOn()
{
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        if (m_Toggles->get_Item(i)->get_isOn())
            return true;
    return false;
}

ToggleGroup::ToggleList* ToggleGroup::ActiveToggles()
{
    // A fresh list for each call, so callers can change it without touching the group. It is
    // empty, not null, when nothing is on.
    ToggleList* on = ToggleList::New();
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        if (m_Toggles->get_Item(i)->get_isOn())
            on->Add(m_Toggles->get_Item(i));
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    bool oldAllowSwitchOff = m_AllowSwitchOff;
    // Lifted for the length of the loop, because with switching off disallowed the last toggle
    // still on would turn itself back on. The earlier setting is restored afterwards.
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        m_Toggles->get_Item(i)->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

void Toggle::ToggleEvent::Register(brask::ClassBuilder<ToggleEvent>& c)
{
    c.Name("KestoEngine.UI", "Toggle/ToggleEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&ToggleEvent::Ctor);
}

void Toggle::Register(brask::ClassBuilder<Toggle>& c)
{
    using Self = Toggle;
    c.Name("KestoEngine.UI", "Toggle", kPackageImage).Implements(ICanvasElement::StaticClass());
    ES::ImplementHandlers<ES::IPointerClickHandler, ES::ISubmitHandler>(c);
    c.Field("toggleTransition", &Self::toggleTransition)
        .Field("graphic", &Self::graphic)
        .Field("m_Group", &Self::m_Group, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("onValueChanged", &Self::onValueChanged)
        .Field("m_IsOn", &Self::m_IsOn, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Start", &Self::Start)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("Rebuild", &Self::Rebuild)
        .Method("get_transform", &Self::get_transformElement)
        .Method("IsDestroyed", &Self::IsDestroyedElement)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("get_group", &Self::get_group)
        .Method("set_group", &Self::set_group)
        .Method("get_isOn", &Self::get_isOn)
        .Method("set_isOn", &Self::set_isOn);
    // Lets data saved under the former field name load into m_IsOn.
    brask::FieldAttribute(c, "m_IsOn", FormerName("m_IsActive"));
    AddClassAttribute(c, RequireComponent::New(TypeOf<RectTransform>()));
    AddClassAttribute(c, MenuEntry("UI/Toggle", 31));
}

void ToggleGroup::Register(brask::ClassBuilder<ToggleGroup>& c)
{
    using Self = ToggleGroup;
    c.Name("KestoEngine.UI", "ToggleGroup", kPackageImage)
        .Attribute(DisallowMultipleComponent::StaticClass())
        .Field("m_AllowSwitchOff", &Self::m_AllowSwitchOff, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Toggles", &Self::m_Toggles, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&Self::Ctor)
        .Method("get_allowSwitchOff", &Self::get_allowSwitchOff)
        .Method("set_allowSwitchOff", &Self::set_allowSwitchOff)
        .Method("RegisterToggle", &Self::RegisterToggle)
        .Method("UnregisterToggle", &Self::UnregisterToggle)
        .Method("NotifyToggleOn", &Self::NotifyToggleOn)
        .Method("AnyTogglesOn", &Self::AnyTogglesOn)
        .Method("ActiveToggles", &Self::ActiveToggles)
        .Method("SetAllTogglesOff", &Self::SetAllTogglesOff);
    AddClassAttribute(c, MenuEntry("UI/Toggle Group", 32));
}
} // namespace KestoEngine::UI
