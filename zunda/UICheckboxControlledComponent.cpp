/*
 * Copies a checkbox's state to the enabled flag of target. Start joins the delegate list of the
 * checkbox on the same object and sets mUsingDelegates, which silences OnActivate from then on.
 */
#include "zunda/UICheckboxControlledComponent.h"

#include "zunda/UICheckbox.h"

namespace zunda
{
void UICheckboxControlledComponent::Start()
{
    UICheckbox* box = GetComponent<UICheckbox>();
    if (!brask::IsAlive(box))
        return;
    mUsingDelegates = true;
    // Combine keeps the callbacks already listed, and its result has to be stored back to take
    // effect.
    box->onStateChange = static_cast<UICheckbox::OnStateChange*>(System::MulticastDelegate::Combine(
        box->onStateChange.Get(), UICheckbox::OnStateChange::Create(this, "OnActivateDelegate")));
}

void UICheckboxControlledComponent::OnActivateDelegate(bool isActive)
{
    if (get_enabled() && target != nullptr)
        target->set_enabled(inverse ? !isActive : isActive);
}

void UICheckboxControlledComponent::OnActivate(bool isActive)
{
    // A change reported before Start has joined the list can still arrive here, as the flag is
    // then false.
    if (!mUsingDelegates)
        OnActivateDelegate(isActive);
}

void UICheckboxControlledComponent::Register(brask::ClassBuilder<UICheckboxControlledComponent>& c)
{
    using Self = UICheckboxControlledComponent;
    // OnActivateDelegate must stay registered under this name with its single parameter, since
    // Start looks it up by that string.
    c.Name("", "UICheckboxControlledComponent")
        .Field("target", &Self::target)
        .Field("inverse", &Self::inverse)
        .Field("mUsingDelegates", &Self::mUsingDelegates, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnActivateDelegate", &Self::OnActivateDelegate)
        .Method("OnActivate", &Self::OnActivate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUICheckboxControlledComponentClasses()
{
    brask::ClassOf<UICheckboxControlledComponent>();
}
} // namespace zunda
