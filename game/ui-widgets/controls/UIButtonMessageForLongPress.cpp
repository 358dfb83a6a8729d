/*
 * Tells a long hold from a click by noting when a press began and checking its age in Update.
 * OnPress only records the start or the end; Update does the work. A hold that lasts long enough
 * turns off the object's click messages and sends its own, and after the release the next Update
 * turns them on again. Drags and scrolls on a draggable object cancel the timing.
 */
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"

#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "scripting-api/application/TimeAndRandom.h" // Time.time
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICamera.h"
#include "zunda/UIDragPanelContents.h"

namespace game
{
void UIButtonMessageForLongPress::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    // Either way the next Update has work: the press to time, or its end to finish.
    SetUpdateIdle(false);
    if (isPressed)
    {
        m_PressedTime = KestoEngine::Time::get_time();
        m_HasPressedTime = true;
        return;
    }
    // A release before the interval ends the timing, so no long-press message follows. The click
    // messages are not turned on here but in the next Update, which keeps them silent while the
    // release itself is being handled.
    m_HasPressedTime = false;
    m_bEndProcess = true;
}

void UIButtonMessageForLongPress::CancelOnDragObject()
{
    KestoEngine::GameObject* go = get_gameObject();
    // On an object with neither component the pointer may move without ending the hold.
    if (brask::IsAlive(go->GetComponent<zunda::UIDragPanelContents>()) ||
        brask::IsAlive(go->GetComponent<UIDragObjectLimit>()))
        m_HasPressedTime = false;
}

void UIButtonMessageForLongPress::OnDrag(KestoEngine::Vector2)
{
    CancelOnDragObject();
}

void UIButtonMessageForLongPress::OnScroll(float)
{
    CancelOnDragObject();
}

void UIButtonMessageForLongPress::Update()
{
    // Without a press to time or to finish, Update has nothing to do until the next press: the
    // engine's update pass leaves it out until OnPress wakes it (most such buttons of a list stand
    // untouched).
    if (!m_HasPressedTime && !m_bEndProcess)
    {
        SetUpdateIdle(true);
        return;
    }
    KestoEngine::GameObject* go = get_gameObject();
    if (m_HasPressedTime)
    {
        // Pressed at 10.0, the check at 10.2 still waits and the one at 10.35 goes on to send.
        if (KestoEngine::Time::get_time() - m_PressedTime <= pressInterval)
            return;
        // Cleared before sending, so one hold sends at most one message.
        m_HasPressedTime = false;
        // The release of this press must not click.
        zunda::UICamera::MouseOrTouch* touch = zunda::UICamera::currentTouch.Get();
        // The touch is changed only if it still belongs to this object; another object's press is
        // left alone.
        if (touch != nullptr && touch->pressed.Get() == go)
        {
            touch->pressed = nullptr;
            touch->clickNotification = zunda::UICamera::ClickNotification::None;
        }
        // The list gets its release before EnableOtherMsg turns it off, so it isn't left in a
        // pressed state.
        if (zunda::UIDragPanelContents* list = go->GetComponent<zunda::UIDragPanelContents>(); brask::IsAlive(list))
            list->OnPress(false);
        EnableOtherMsg(false);
        Send();
        return;
    }
    // Reached after a short press as well as a long one; the button is told of the release in both
    // cases.
    if (zunda::UIButton* button = go->GetComponent<zunda::UIButton>(); brask::IsAlive(button))
        button->OnPress(false);
    m_bEndProcess = false;
    EnableOtherMsg(true);
}

void UIButtonMessageForLongPress::EnableOtherMsg(bool bEnable)
{
    KestoEngine::GameObject* go = get_gameObject();
    // Only messages on this very object are switched, not those on its children.
    brask::Array<brask::Ref<zunda::UIButtonMessage>>* messages = go->GetComponents<zunda::UIButtonMessage>();
    for (uintptr_t i = 0; messages != nullptr && i < messages->Length(); ++i)
        if (zunda::UIButtonMessage* m = (*messages)[i].Get(); brask::IsAlive(m))
            m->set_enabled(bEnable);
    if (zunda::UIDragPanelContents* list = go->GetComponent<zunda::UIDragPanelContents>(); brask::IsAlive(list))
        list->set_enabled(bEnable);
}

void UIButtonMessageForLongPress::Send()
{
    // Without a function name a long hold still silences the click messages, but nothing is sent.
    if (functionName == nullptr || functionName->Length() == 0)
        return;
    // A missing or destroyed target is replaced by the button's own object, and the replacement is
    // kept for later sends.
    if (!brask::IsAlive(target.Get()))
        target = get_gameObject();
    zunda::UIButtonMessage::SendFrom(get_gameObject(), target.Get(), functionName.Get(), includeChildren);
}

void UIButtonMessageForLongPress::Register(brask::ClassBuilder<UIButtonMessageForLongPress>& c)
{
    using Self = UIButtonMessageForLongPress;
    c.Name("", "UIButtonMessageForLongPress")
        .Field("target", &Self::target)
        .Field("functionName", &Self::functionName)
        .Field("includeChildren", &Self::includeChildren)
        .Field("m_PressedTime", &Self::m_PressedTime, BRASK_FIELD_PRIVATE)
        .Field("m_HasPressedTime", &Self::m_HasPressedTime, BRASK_FIELD_PRIVATE)
        .Field("m_bEndProcess", &Self::m_bEndProcess, BRASK_FIELD_PRIVATE)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnScroll", &Self::OnScroll)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIButtonMessageForLongPressClasses()
{
    brask::ClassOf<UIButtonMessageForLongPress>();
}
} // namespace game
