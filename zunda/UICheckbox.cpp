/*
 * Runs each state change of the control through Set, which the property setter, the click and the
 * start lead to. A change first switches off the other boxes that share the radio root, then
 * stores the state, updates the mark, calls the delegate, sends the message and plays the
 * animation, in that order. The static current is set only around the delegate and the message, so
 * a listener can tell which box is reporting.
 */
#include "zunda/UICheckbox.h"

#include "scripting-api/animation/Animation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/ActiveAnimation.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UISprite.h"

namespace zunda
{
namespace
{
// The duration of the mark's fade.
constexpr float kFadeSeconds = 0.15f;
} // namespace

brask::Ref<UICheckbox> UICheckbox::current;

void UICheckbox::OnStateChange::Invoke(bool state)
{
    // The array holds the argument's address, which stays valid during the call because state is
    // this method's own copy.
    void* args[] = {&state};
    DynamicInvoke(args);
}

UICheckbox::OnStateChange* UICheckbox::OnStateChange::Create(brask::Object* target, const char* methodName)
{
    // The lookup is by name and by a parameter count of one, so the target's class must register a
    // method of that name taking one argument.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnStateChange*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void UICheckbox::Ctor()
{
    startsChecked = true;
    functionName = brask::String::New("OnActivate");
    mChecked = true;
}

void UICheckbox::set_isChecked(bool value)
{
    // Refuses only a started group member asked to go false while optionCanBeNone is off. Clicking
    // the chosen box of such a group therefore does nothing, while clicking another passes true
    // and goes on to Set. Boxes in the group are switched off through Set directly, which this
    // test does not block.
    if (radioButtonRoot == nullptr || value || optionCanBeNone || !mStarted)
        Set(value);
}

void UICheckbox::Awake()
{
    mTrans = get_transform();
    if (checkSprite != nullptr)
        checkSprite->set_alpha(startsChecked ? 1.0f : 0.0f);
    // option is turned into a root once: the parent becomes the group unless a root is already
    // named, and the flag is cleared.
    if (option)
    {
        option = false;
        if (radioButtonRoot == nullptr)
            radioButtonRoot = mTrans->get_parent();
    }
}

void UICheckbox::Start()
{
    // With no receiver named, the message goes to the components on this same object.
    if (eventReceiver == nullptr)
        eventReceiver = get_gameObject();
    // Inverted, so that the start runs (and reports) the whole change once.
    mChecked = !startsChecked;
    // Must precede the call to Set, which would otherwise only record the state and report
    // nothing.
    mStarted = true;
    Set(startsChecked);
}

void UICheckbox::OnClick()
{
    if (get_enabled())
        set_isChecked(!get_isChecked());
}

void UICheckbox::Set(bool state)
{
    // startsChecked is rewritten too, so the start applies the last value given. With
    // startsChecked true and an early false, Start sets mChecked to true and Set(false) then
    // reports the change to false.
    if (!mStarted)
    {
        mChecked = state;
        startsChecked = state;
        if (checkSprite != nullptr)
            checkSprite->set_alpha(state ? 1.0f : 0.0f);
        return;
    }
    // An unchanged state has no effects, so group members that are already off stay silent.
    if (mChecked == state)
        return;
    // Inactive children are searched as well, but only boxes with the same root are switched off,
    // so a nested group with its own root keeps its choice. Those calls pass false and so skip
    // this block.
    if (state && radioButtonRoot != nullptr)
    {
        brask::Array<brask::Ref<UICheckbox>>* boxes = radioButtonRoot->GetComponentsInChildren<UICheckbox>(true);
        for (uintptr_t i = 0; i < boxes->Length(); ++i)
        {
            UICheckbox* other = boxes->Data()[i].Get();
            if (other != this && other->radioButtonRoot == radioButtonRoot)
                other->Set(false);
        }
    }
    mChecked = state;
    if (checkSprite != nullptr)
    {
        if (instantTween)
            checkSprite->set_alpha(mChecked ? 1.0f : 0.0f);
        else
            TweenAlpha::Begin(checkSprite->get_gameObject(), kFadeSeconds, mChecked ? 1.0f : 0.0f);
    }
    // Set after the group has been switched off, because each box that changes there ends by
    // clearing current.
    current = this;
    if (onStateChange != nullptr)
        onStateChange->Invoke(mChecked);
    if (eventReceiver != nullptr && functionName != nullptr && functionName->Length() > 0)
    {
        const bool value = mChecked;
        eventReceiver->SendMessage(functionName.Get(), brask_value_box(brask::ClassOf<bool>(), &value),
                                   KestoEngine::SendMessageOptions::DontRequireReceiver);
    }
    current = nullptr;
    if (checkAnimation != nullptr)
        ActiveAnimation::Play(checkAnimation.Get(),
                              state ? AnimationOrTween::Direction::Forward : AnimationOrTween::Direction::Reverse);
}

void UICheckbox::OnStateChange::Register(brask::ClassBuilder<OnStateChange>& c)
{
    c.Name("", "UICheckbox+OnStateChange").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnStateChange::Invoke);
}

void UICheckbox::Register(brask::ClassBuilder<UICheckbox>& c)
{
    using Self = UICheckbox;
    c.Name("", "UICheckbox")
        .Field("checkSprite", &Self::checkSprite)
        .Field("checkAnimation", &Self::checkAnimation)
        .Field("instantTween", &Self::instantTween)
        .Field("startsChecked", &Self::startsChecked)
        .Field("radioButtonRoot", &Self::radioButtonRoot)
        .Field("optionCanBeNone", &Self::optionCanBeNone)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("functionName", &Self::functionName)
        .Field("onStateChange", &Self::onStateChange)
        .Field("option", &Self::option, BRASK_FIELD_PRIVATE)
        .Field("mChecked", &Self::mChecked, BRASK_FIELD_PRIVATE)
        .Field("mStarted", &Self::mStarted, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_isChecked", &Self::get_isChecked)
        .Method("set_isChecked", &Self::set_isChecked)
        .Method("get_isStarted", &Self::get_isStarted)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnClick", &Self::OnClick)
        .Method("Set", &Self::Set);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUICheckboxClasses()
{
    brask::ClassOf<UICheckbox>();
}
} // namespace zunda
