#pragma once
// UICheckbox: the toolkit's two-state control, on its own or as a radio button of the group of
// checkboxes below one radio-button root. A click flips it; a change fades its check sprite in or
// out (0.15 s), plays its animation and is reported to onStateChange, then as a message (the new
// state) to its event receiver. Before start it only records its state; the start reports it once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Animation;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UISprite;

class UICheckbox : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICheckbox, KestoEngine::ZedaDurerurod)
public:
    // Called with the new state.
    class OnStateChange : public System::MulticastDelegate
    {
        BRASK_CLASS(OnStateChange, System::MulticastDelegate)
    public:
        void Invoke(bool state);
        static OnStateChange* Create(brask::Object* target, const char* methodName);
    };

    // The checkbox whose change is being reported; none otherwise.
    static brask::Ref<UICheckbox> current;

    brask::Ref<UISprite> checkSprite;
    brask::Ref<KestoEngine::Animation> checkAnimation;
    bool instantTween;
    bool startsChecked;
    brask::Ref<KestoEngine::Transform> radioButtonRoot;
    bool optionCanBeNone;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> functionName;
    brask::Ref<OnStateChange> onStateChange;
    bool option;
    bool mChecked;
    bool mStarted;
    brask::Ref<KestoEngine::Transform> mTrans;

    void Ctor();
    bool get_isChecked() { return mChecked; }
    // Ignored for false on a started radio button that may not be left empty.
    void set_isChecked(bool value);
    bool get_isStarted() { return mStarted; }
    void Awake();
    void Start();
    void OnClick();
    void Set(bool state);

    static void ResetForTests() { current = nullptr; }
};
} // namespace zunda
