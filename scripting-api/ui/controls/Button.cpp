#include "scripting-api/ui/controls/Button.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/ui/event-systems/EventInterfaces.h"
#include "scripting-api/ui/graphics/ComponentMenu.h"
#include "stand-ins/brask/AttributeInstances.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace ES = EventSystems;

Button::ButtonClickedEvent* Button::ButtonClickedEvent::New()
{
    ButtonClickedEvent* e = brask::NewObject<ButtonClickedEvent>();
    e->Ctor();
    return e;
}

void Button::Ctor()
{
    Selectable::Ctor();
    m_OnClick = ButtonClickedEvent::New();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    if (m_OnClick != nullptr)
        m_OnClick->Invoke();
}

void Button::OnPointerClick(ES::PointerEventData* eventData)
{
    if (eventData->button != ES::InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(ES::BaseEventData*)
{
    Press();
    // The click may have disabled the button.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

brask::Enumerator Button::OnFinishSubmit()
{
    float fadeTime = m_Colors.m_FadeDuration;
    float elapsedTime = 0;
    while (elapsedTime < fadeTime)
    {
        elapsedTime += Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    DoStateTransition(m_CurrentSelectionState, false);
}

void Button::ButtonClickedEvent::Register(brask::ClassBuilder<ButtonClickedEvent>& c)
{
    c.Name("KestoEngine.UI", "Button/ButtonClickedEvent", kPackageImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&ButtonClickedEvent::Ctor);
}

void Button::Register(brask::ClassBuilder<Button>& c)
{
    using Self = Button;
    c.Name("KestoEngine.UI", "Button", kPackageImage);
    ES::ImplementHandlers<ES::IPointerClickHandler, ES::ISubmitHandler>(c);
    c.Field("m_OnClick", &Self::m_OnClick, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("get_onClick", &Self::get_onClick)
        .Method("set_onClick", &Self::set_onClick);
    brask::FieldAttribute(c, "m_OnClick", FormerName("onClick"));
    AddClassAttribute(c, MenuEntry("UI/Button", 30));
}
} // namespace KestoEngine::UI
