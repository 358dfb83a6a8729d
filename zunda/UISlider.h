#pragma once
// UISlider: a value from 0 to 1, optionally snapped to a number of steps, shown by stretching a
// foreground widget (or filling a filled sprite) and moving a thumb; the user sets it by pressing
// or dragging on the slider or its thumb, or with the arrow keys. Changes are reported to its
// callbacks and by message.
#include <cstdint>

#include "scripting-api/input/Input.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/IgnoreTimeScale.h"

namespace KestoEngine
{
class BoxCollider;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UISprite;
class UIWidget;

class UISlider : public IgnoreTimeScale
{
    BRASK_CLASS(UISlider, IgnoreTimeScale)
public:
    enum class Direction : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    // Called with the new (snapped) value.
    class OnValueChange : public System::MulticastDelegate
    {
        BRASK_CLASS(OnValueChange, System::MulticastDelegate)
    public:
        void Invoke(float val);
        static OnValueChange* Create(brask::Object* target, const char* methodName);
    };

    // The slider whose change is being reported; none otherwise.
    static UISlider* current;

    brask::Ref<KestoEngine::Transform> foreground;
    brask::Ref<KestoEngine::Transform> thumb;
    Direction direction;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> functionName;
    brask::Ref<OnValueChange> onValueChange;
    int32_t numberOfSteps;
    float rawValue;
    brask::Ref<KestoEngine::BoxCollider> mCol;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<KestoEngine::Transform> mFGTrans;
    brask::Ref<UIWidget> mFGWidget;
    brask::Ref<UISprite> mFGFilled;
    bool mInitDone;
    KestoEngine::Vector2 mSize;
    KestoEngine::Vector2 mCenter;

    void Ctor();

    // The shown value: rawValue snapped to the steps.
    float get_sliderValue();
    void set_sliderValue(float value) { Set(value, false); }
    KestoEngine::Vector2 get_fullSize() { return mSize; }
    void set_fullSize(KestoEngine::Vector2 value);
    // Shows and reports the current value again.
    void ForceUpdate() { Set(rawValue, true); }
    // Stores a value (below 0.001 counts as 0); shows and reports it when the shown value changed
    // or when forced.
    void Set(float input, bool force);

    void Awake();
    void Start();
    // The event camera's notifications on the slider, and its thumb's listener callbacks.
    void OnPress(bool pressed);
    void OnDrag(KestoEngine::Vector2 delta);
    void OnKey(KestoEngine::KeyCode key);
    void OnPressThumb(KestoEngine::GameObject* go, bool pressed);
    void OnDragThumb(KestoEngine::GameObject* go, KestoEngine::Vector2 delta);

private:
    // Sets the value under the current touch.
    void UpdateDrag();
    void Init();
    float Snapped(float value);
};

// UISliderColors: tints a sprite along a colour ramp by the slider's value (its own alpha kept).
class UISliderColors : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UISliderColors, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISprite> sprite;
    brask::Ref<brask::Array<KestoEngine::Color>> colors;
    brask::Ref<UISlider> mSlider;

    void Ctor();
    void Start();
    void Update();
};
} // namespace zunda
BRASK_ENUM(zunda::UISlider::Direction)
