/*
 * Turns the events a button object receives into small effects: a message, a sound, an activation,
 * a selection change or a sprite swap. The components do not call each other; they meet through
 * messages on the shared game object, so the OnPress and OnClick that UIButtonKeyBinding sends
 * from a key can reach the handlers of the others. UIButtonMessage and UIButtonSound compare each
 * event with their one configured trigger. UIImageButton takes its state from the collider and
 * UICamera each time it refreshes, and needs its target sprite settled before that.
 */
#include "zunda/UIButtonMessage.h"

#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UICamera.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

// The plus sign is the runtime's notation for a nested type, so the name reads as Trigger inside
// UIButtonMessage. The underlying type given here has to agree with the enum's own int32_t.
BRASK_ENUM_REGISTER(zunda::UIButtonMessage::Trigger)
{
    c.Name("", "UIButtonMessage+Trigger").EnumOf<int32_t>();
}
// A separate type from the message trigger: the shared names have the same values, 0 to 4, but
// there is no double click here.
BRASK_ENUM_REGISTER(zunda::UIButtonSound::Trigger)
{
    c.Name("", "UIButtonSound+Trigger").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::KeyCode;
using KestoEngine::SendMessageOptions;

// A null collider passes through the cast as null, so callers test the result with IsAlive before
// using it.
KestoEngine::Collider* ColliderOf(KestoEngine::Component* c)
{
    return static_cast<KestoEngine::Collider*>(c->get_gameObject()->get_collider());
}
} // namespace

// ---- UIButtonMessage --------------------------------------------------------------------------

void UIButtonMessage::OnEnable()
{
    // Replays the hover state after a pause, which can send the message again. With OnMouseOver
    // and the pointer still there, re-enabling sends once more; with OnMouseOut and the pointer
    // gone, the exit that was ignored while disabled is sent now.
    if (mStarted && mHighlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonMessage::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        Send();
    // Recorded whatever the trigger is, because OnEnable depends on it.
    mHighlighted = isOver;
}

void UIButtonMessage::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    // One event carries both edges: true can match only OnPress and false only OnRelease, so a
    // full press and release sends at most one message from here.
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))
        Send();
}

void UIButtonMessage::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Send();
}

void UIButtonMessage::OnDoubleClick()
{
    if (get_enabled() && trigger == Trigger::OnDoubleClick)
        Send();
}

void UIButtonMessage::Send()
{
    // The null test comes first because Length is called on the string. An empty name or a send
    // already under way ends here too, before target is touched.
    if (functionName == nullptr || functionName->Length() == 0 || mSending)
        return;
    // The fallback to the button's own object is stored, so later sends find it in target.
    if (!brask::IsAlive(target.Get()))
        target = get_gameObject();
    // The initializer sets mSending and binds the reference to it in one step. The destructor
    // clears it on every way out of the scope, an exception from a receiver included; a flag left
    // set would silence the button for good.
    struct Sending
    {
        bool& flag;
        ~Sending() { flag = false; }
    } sending{mSending = true};
    SendFrom(get_gameObject(), target.Get(), functionName.Get(), includeChildren);
}

// Uses no state of any button, so mSending does not protect callers that come here directly. The
// receiver must be a live object, as it is used without a test.
void UIButtonMessage::SendFrom(GameObject* self, GameObject* receiver, brask::String* functionName,
                               bool includeChildren)
{
    if (!includeChildren)
    {
        receiver->SendMessage(functionName, self, SendMessageOptions::DontRequireReceiver);
        return;
    }
    // The array is filled before the first message goes out, so objects that a handler adds below
    // the receiver do not get this message.
    brask::Array<brask::Ref<KestoEngine::Transform>>* transforms =
        receiver->GetComponentsInChildren<KestoEngine::Transform>(false);
    for (uintptr_t i = 0; i < transforms->Length(); ++i)
    {
        KestoEngine::Transform* t = transforms->Data()[i].Get();
        // A handler called earlier in the loop may have destroyed this object, hence the test at
        // each step and not once before the loop.
        if (brask::IsAlive(t))
            t->get_gameObject()->SendMessage(functionName, self, SendMessageOptions::DontRequireReceiver);
    }
}

// ---- UIButtonSound ----------------------------------------------------------------------------

void UIButtonSound::Ctor()
{
    volume = 1.0f;
    pitch = 1.0f;
}

void UIButtonSound::Awake()
{
    // A clip that was set beforehand is kept; the shared one is only a fallback.
    if (audioClip != nullptr)
        return;
    game::CSoundManager* manager = game::CSoundManager::get_Instance();
    // Without a live manager audioClip stays null, and Play then passes null on.
    if (brask::IsAlive(manager))
        audioClip = manager->ClickAudioClip;
}

void UIButtonSound::Play()
{
    // The option is read at each play, so switching sound effects off or on counts from the next
    // event.
    if (game::OptionManager::get_Instance()->SndEffOn)
        ZundaTools::PlaySound(audioClip.Get(), volume, pitch);
}

void UIButtonSound::OnHover(bool isOver)
{
    // No highlighted state is kept here, so re-enabling the component does not repeat a hover
    // sound the way UIButtonMessage can repeat its message.
    if (get_enabled() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Play();
}

void UIButtonSound::OnPress(bool isPressed)
{
    if (get_enabled() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Play();
}

void UIButtonSound::OnClick()
{
    if (get_enabled() && trigger == Trigger::OnClick)
        Play();
}

// ---- UIButtonActivate -------------------------------------------------------------------------

void UIButtonActivate::OnClick()
{
    // Applies the fixed state and does not toggle: with state true, a second click leaves the
    // target active.
    if (brask::IsAlive(target.Get()))
        ZundaTools::SetActive(target.Get(), state);
}

// ---- UIButtonKeyBinding -----------------------------------------------------------------------

void UIButtonKeyBinding::Update()
{
    // While an input has the focus, key presses belong to the text being typed and must not work
    // the button.
    if (UICamera::inputHasFocus || keyCode == KeyCode::None)
        return;
    GameObject* self = get_gameObject();
    // Down is handled before up, so a key that goes down and up within one frame still gives
    // OnPress(true), OnPress(false), OnClick in that order.
    if (KestoEngine::Input::GetKeyDown(keyCode))
    {
        bool down = true;
        // The message argument is an object, so the bool is boxed for handlers that take a bool.
        self->SendMessage(brask::String::New("OnPress"), brask_value_box(brask::ClassOf<bool>(), &down),
                          SendMessageOptions::DontRequireReceiver);
    }
    if (KestoEngine::Input::GetKeyUp(keyCode))
    {
        bool down = false;
        self->SendMessage(brask::String::New("OnPress"), brask_value_box(brask::ClassOf<bool>(), &down),
                          SendMessageOptions::DontRequireReceiver);
        // The click follows the release, so a click handler finds the button already released.
        self->SendMessage(brask::String::New("OnClick"), SendMessageOptions::DontRequireReceiver);
    }
}

// ---- UIButtonKeys -----------------------------------------------------------------------------

void UIButtonKeys::Start()
{
    if (startsSelected)
    {
        GameObject* sel = UICamera::get_selectedObject();
        // A live, active selection is left alone. If several objects have startsSelected, the
        // first active one to run Start keeps the selection.
        if (!brask::IsAlive(sel) || !ZundaTools::GetActive(sel))
            UICamera::set_selectedObject(get_gameObject());
    }
}

void UIButtonKeys::OnKey(KeyCode key)
{
    if (!get_enabled() || !ZundaTools::GetActive(get_gameObject()))
        return;
    auto select = [](UIButtonKeys* keys) { UICamera::set_selectedObject(keys->get_gameObject()); };
    // Tries the neighbours in the order given and stops at the first live one; if there is none,
    // the selection stays where it is.
    auto selectFirst = [&select](std::initializer_list<UIButtonKeys*> order) {
        for (UIButtonKeys* keys : order)
        {
            if (brask::IsAlive(keys))
            {
                select(keys);
                return;
            }
        }
    };
    switch (key)
    {
        // An arrow key looks only at its own neighbour and has no fallback, unlike Tab.
        case KeyCode::LeftArrow:
            if (brask::IsAlive(selectOnLeft.Get()))
                select(selectOnLeft.Get());
            break;
        case KeyCode::RightArrow:
            if (brask::IsAlive(selectOnRight.Get()))
                select(selectOnRight.Get());
            break;
        case KeyCode::UpArrow:
            if (brask::IsAlive(selectOnUp.Get()))
                select(selectOnUp.Get());
            break;
        case KeyCode::DownArrow:
            if (brask::IsAlive(selectOnDown.Get()))
                select(selectOnDown.Get());
            break;
        // Shift reverses the search order exactly. With only selectOnUp and selectOnLeft set, Tab
        // passes over right and down and goes up, while Shift+Tab goes left at once.
        case KeyCode::Tab:
            if (KestoEngine::Input::GetKey(KeyCode::LeftShift) || KestoEngine::Input::GetKey(KeyCode::RightShift))
                selectFirst({selectOnLeft.Get(), selectOnUp.Get(), selectOnDown.Get(), selectOnRight.Get()});
            else
                selectFirst({selectOnRight.Get(), selectOnDown.Get(), selectOnUp.Get(), selectOnLeft.Get()});
            break;
        default: break;
    }
}

void UIButtonKeys::OnClick()
{
    if (get_enabled() && brask::IsAlive(selectOnClick.Get()))
        UICamera::set_selectedObject(selectOnClick->get_gameObject());
}

// ---- UIImageButton ----------------------------------------------------------------------------

bool UIImageButton::get_isEnabled()
{
    // The collider is the only store of the enabled state, so switching it elsewhere changes the
    // answer here, but the sprite follows only at the next refresh.
    KestoEngine::Collider* col = ColliderOf(this);
    return brask::IsAlive(col) && col->get_enabled();
}

void UIImageButton::set_isEnabled(bool value)
{
    KestoEngine::Collider* col = ColliderOf(this);
    // An unchanged state skips the refresh, and an object without a collider cannot be enabled
    // this way.
    if (!brask::IsAlive(col) || col->get_enabled() == value)
        return;
    col->set_enabled(value);
    UpdateImage();
}

void UIImageButton::Awake()
{
    // Has to run before OnEnable, whose UpdateImage does nothing without a target.
    if (!brask::IsAlive(target.Get()))
        target = get_gameObject()->GetComponentInChildren<UISprite>();
}

void UIImageButton::OnEnable()
{
    UpdateImage();
}

// Callers make sure the target is alive. The name is set first so that the pixel-perfect sizing
// works on the new sprite.
void UIImageButton::Show(brask::String* spriteName)
{
    target->set_spriteName(spriteName);
    target->MakePixelPerfect();
}

void UIImageButton::UpdateImage()
{
    if (!brask::IsAlive(target.Get()))
        return;
    // Disabled outranks hover and hover outranks normal. The pressed sprite is not among the
    // choices, so a refresh during a press replaces it.
    if (!get_isEnabled())
        Show(disabledSprite.Get());
    else if (UICamera::IsHighlighted(get_gameObject()))
        Show(hoverSprite.Get());
    else
        Show(normalSprite.Get());
}

void UIImageButton::OnHover(bool isOver)
{
    // A disabled button ignores the pointer and keeps the sprite it shows.
    if (get_isEnabled() && brask::IsAlive(target.Get()))
        Show(isOver ? hoverSprite.Get() : normalSprite.Get());
}

void UIImageButton::OnPress(bool pressed)
{
    if (pressed)
    {
        if (brask::IsAlive(target.Get()))
            Show(pressedSprite.Get());
    }
    else
    {
        // The state is worked out afresh on release: hover if still highlighted, normal if the
        // pointer moved off, disabled if the collider was switched off during the press.
        UpdateImage();
    }
}

// ---- Registration -----------------------------------------------------------------------------

void UIButtonMessage::Register(brask::ClassBuilder<UIButtonMessage>& c)
{
    using Self = UIButtonMessage;
    // mSending is not listed, so it stays a plain C++ member that scripts do not see; Send and
    // SendFrom are left out as well.
    c.Name("", "UIButtonMessage")
        .Field("target", &Self::target)
        .Field("functionName", &Self::functionName)
        .Field("trigger", &Self::trigger)
        .Field("includeChildren", &Self::includeChildren)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mHighlighted", &Self::mHighlighted, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick);
}

void UIButtonSound::Register(brask::ClassBuilder<UIButtonSound>& c)
{
    using Self = UIButtonSound;
    c.Name("", "UIButtonSound")
        .Field("audioClip", &Self::audioClip)
        .Field("trigger", &Self::trigger)
        .Field("volume", &Self::volume)
        .Field("pitch", &Self::pitch)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnClick", &Self::OnClick);
}

void UIButtonActivate::Register(brask::ClassBuilder<UIButtonActivate>& c)
{
    c.Name("", "UIButtonActivate")
        .Field("target", &UIButtonActivate::target)
        .Field("state", &UIButtonActivate::state)
        .Constructor(&UIButtonActivate::Ctor)
        .Method("OnClick", &UIButtonActivate::OnClick);
}

void UIButtonKeyBinding::Register(brask::ClassBuilder<UIButtonKeyBinding>& c)
{
    c.Name("", "UIButtonKeyBinding")
        .Field("keyCode", &UIButtonKeyBinding::keyCode)
        .Method("Update", &UIButtonKeyBinding::Update);
}

void UIButtonKeys::Register(brask::ClassBuilder<UIButtonKeys>& c)
{
    using Self = UIButtonKeys;
    c.Name("", "UIButtonKeys")
        .Field("startsSelected", &Self::startsSelected)
        .Field("selectOnClick", &Self::selectOnClick)
        .Field("selectOnUp", &Self::selectOnUp)
        .Field("selectOnDown", &Self::selectOnDown)
        .Field("selectOnLeft", &Self::selectOnLeft)
        .Field("selectOnRight", &Self::selectOnRight)
        .Method("Start", &Self::Start)
        .Method("OnKey", &Self::OnKey)
        .Method("OnClick", &Self::OnClick);
}

void UIImageButton::Register(brask::ClassBuilder<UIImageButton>& c)
{
    using Self = UIImageButton;
    // UpdateImage is registered with the event handlers, so scripts can ask for a refresh, while
    // Show stays internal because it relies on its callers' target test.
    c.Name("", "UIImageButton")
        .Field("target", &Self::target)
        .Field("normalSprite", &Self::normalSprite)
        .Field("hoverSprite", &Self::hoverSprite)
        .Field("pressedSprite", &Self::pressedSprite)
        .Field("disabledSprite", &Self::disabledSprite)
        .Method("get_isEnabled", &Self::get_isEnabled)
        .Method("set_isEnabled", &Self::set_isEnabled)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("UpdateImage", &Self::UpdateImage)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIButtonMessageClasses()
{
    // The six component classes are named here; the two Trigger enums are registered by the
    // BRASK_ENUM_REGISTER blocks at the top.
    brask::ClassOf<UIButtonMessage>();
    brask::ClassOf<UIButtonSound>();
    brask::ClassOf<UIButtonActivate>();
    brask::ClassOf<UIButtonKeyBinding>();
    brask::ClassOf<UIButtonKeys>();
    brask::ClassOf<UIImageButton>();
}
} // namespace zunda
