#pragma once
// ActiveAnimation: plays the clips of an engine animation component forward, backward or toggled
// on real time (the component itself stays disabled and is sampled by hand), can switch its object
// on before playing and off after a play in a given direction, and reports each play's end once.
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Animation;
}

namespace AnimationOrTween
{
enum class EnableCondition : int32_t
{
    DoNothing = 0,
    EnableThenPlay = 1,
};
// The direction after whose play the object is switched off; 0 never matches a play.
enum class DisableCondition : int32_t
{
    DisableAfterReverse = -1,
    DoNotDisable = 0,
    DisableAfterForward = 1,
};
} // namespace AnimationOrTween

namespace zunda
{
class ActiveAnimation : public IgnoreTimeScale
{
    BRASK_CLASS(ActiveAnimation, IgnoreTimeScale)
public:
    // Called with the player whose play ended.
    class OnFinished : public System::MulticastDelegate
    {
        BRASK_CLASS(OnFinished, System::MulticastDelegate)
    public:
        void Invoke(ActiveAnimation* anim);
        static OnFinished* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<OnFinished> onFinished;
    brask::Ref<KestoEngine::GameObject> eventReceiver;
    brask::Ref<brask::String> callWhenFinished;
    brask::Ref<KestoEngine::Animation> mAnim;
    AnimationOrTween::Direction mLastDirection;
    AnimationOrTween::Direction mDisableDirection;
    bool mNotify;

    // Whether a state still runs towards its end in the last direction.
    bool get_isPlaying();
    // Every state back at its start for the last direction; samples nothing.
    void Reset();
    void Update();

    // Plays the named clip (none: every clip) of anim in playDirection; none when anim's object is
    // inactive and may not be switched on.
    static ActiveAnimation* Play(KestoEngine::Animation* anim, brask::String* clipName,
                                 AnimationOrTween::Direction playDirection,
                                 AnimationOrTween::EnableCondition enableBeforePlay,
                                 AnimationOrTween::DisableCondition disableCondition);
    static ActiveAnimation* Play(KestoEngine::Animation* anim, brask::String* clipName,
                                 AnimationOrTween::Direction playDirection);
    static ActiveAnimation* Play(KestoEngine::Animation* anim, AnimationOrTween::Direction playDirection);

private:
    void PlayStates(brask::String* clipName, AnimationOrTween::Direction playDirection);
};
} // namespace zunda
BRASK_ENUM(AnimationOrTween::EnableCondition)
BRASK_ENUM(AnimationOrTween::DisableCondition)
