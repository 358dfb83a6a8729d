#pragma once
// The small button components: UIButtonMessage sends a named message on its trigger,
// UIButtonSound plays a clip on its trigger, UIButtonActivate switches an object on click,
// UIButtonKeyBinding presses and clicks its object from a key, UIButtonKeys moves the keyboard
// selection between buttons, UIImageButton swaps its sprite by state.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class AudioClip;
}

namespace zunda
{
class UISprite;

class UIButtonMessage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonMessage, KestoEngine::ZedaDurerurod)
public:
    enum class Trigger : int32_t
    {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
        OnDoubleClick = 5,
    };

    brask::Ref<KestoEngine::GameObject> target;
    brask::Ref<brask::String> functionName;
    Trigger trigger;
    bool includeChildren;
    bool mStarted;
    bool mHighlighted;

    void Start() { mStarted = true; }
    void OnEnable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();

    // Sends `functionName` with `self` as argument to `receiver`, or to it and each of its active
    // descendants with `includeChildren`; no receiver is required. The long-press button sends
    // the same way.
    static void SendFrom(KestoEngine::GameObject* self, KestoEngine::GameObject* receiver, brask::String* functionName,
                         bool includeChildren);

private:
    void Send();
    // Set while this button's message goes out: a message that reaches this button again (its
    // name is the very trigger it answers, sent to its own object) is dropped, not sent on
    // without end.
    bool mSending = false;
};

class UIButtonSound : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonSound, KestoEngine::ZedaDurerurod)
public:
    enum class Trigger : int32_t
    {
        OnClick = 0,
        OnMouseOver = 1,
        OnMouseOut = 2,
        OnPress = 3,
        OnRelease = 4,
    };

    brask::Ref<KestoEngine::AudioClip> audioClip;
    Trigger trigger;
    float volume;
    float pitch;

    void Ctor();
    // Without a clip of its own the button takes the game's click sound.
    void Awake();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();

private:
    void Play();
};

class UIButtonActivate : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonActivate, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> target;
    bool state;

    void Ctor() { state = true; }
    void OnClick();
};

class UIButtonKeyBinding : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonKeyBinding, KestoEngine::ZedaDurerurod)
public:
    KestoEngine::KeyCode keyCode;

    void Update();
};

class UIButtonKeys : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonKeys, KestoEngine::ZedaDurerurod)
public:
    bool startsSelected;
    brask::Ref<UIButtonKeys> selectOnClick;
    brask::Ref<UIButtonKeys> selectOnUp;
    brask::Ref<UIButtonKeys> selectOnDown;
    brask::Ref<UIButtonKeys> selectOnLeft;
    brask::Ref<UIButtonKeys> selectOnRight;

    void Start();
    void OnKey(KestoEngine::KeyCode key);
    void OnClick();
};

class UIImageButton : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIImageButton, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISprite> target;
    brask::Ref<brask::String> normalSprite;
    brask::Ref<brask::String> hoverSprite;
    brask::Ref<brask::String> pressedSprite;
    brask::Ref<brask::String> disabledSprite;

    bool get_isEnabled();
    void set_isEnabled(bool value);

    void Awake();
    void OnEnable();
    void UpdateImage();
    void OnHover(bool isOver);
    void OnPress(bool pressed);

private:
    void Show(brask::String* spriteName);
};
} // namespace zunda
BRASK_ENUM(zunda::UIButtonMessage::Trigger)
BRASK_ENUM(zunda::UIButtonSound::Trigger)
