/*
 * Plays an Animation on real time in either direction and reports when it ends. The static Play
 * overloads find or add the component on the animation's game object, reset its callbacks and hand
 * over to PlayStates, which sets signed speeds and start times and enables the component. Update
 * then moves the playing states itself, samples the pose, and once none has time left disables the
 * component, notifies and may deactivate the game object. The last direction ties these together:
 * it decides which end of a clip counts as finished.
 */
#include "zunda/ActiveAnimation.h"

#include "scripting-api/animation/Animation.h"
#include "scripting-api/math/Vector.h" // Mathf
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

BRASK_ENUM_REGISTER(AnimationOrTween::EnableCondition)
{
    c.Name("AnimationOrTween", "EnableCondition").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(AnimationOrTween::DisableCondition)
{
    c.Name("AnimationOrTween", "DisableCondition").EnumOf<int32_t>();
}

namespace zunda
{
using AnimationOrTween::Direction;
using KestoEngine::AnimationState;
using KestoEngine::Mathf;

void ActiveAnimation::OnFinished::Invoke(ActiveAnimation* anim)
{
    void* args[] = {anim};
    DynamicInvoke(args);
}

ActiveAnimation::OnFinished* ActiveAnimation::OnFinished::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<OnFinished*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

// A state the animation still calls playing counts only while it has time left in the last
// direction: at time 0 a reversed clip is finished although IsPlaying holds. With any other
// direction, playing is enough.
bool ActiveAnimation::get_isPlaying()
{
    if (mAnim == nullptr)
        return false;
    const int32_t count = mAnim->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        AnimationState* state = mAnim->GetStateAtIndex(i);
        if (!mAnim->IsPlaying(state->get_name()))
            continue;
        if (mLastDirection == Direction::Forward)
        {
            if (state->get_time() < state->get_length())
                return true;
        }
        else if (mLastDirection == Direction::Reverse)
        {
            if (state->get_time() > 0.0f)
                return true;
        }
        else
            return true;
    }
    return false;
}

// Rewinds to where the last direction begins: the clip's end for reverse, zero for forward. It
// changes times only, so no pose is sampled and playback is not started.
void ActiveAnimation::Reset()
{
    if (mAnim == nullptr)
        return;
    const int32_t count = mAnim->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        AnimationState* state = mAnim->GetStateAtIndex(i);
        if (mLastDirection == Direction::Reverse)
            state->set_time(state->get_length());
        else if (mLastDirection == Direction::Forward)
            state->set_time(0.0f);
    }
}

void ActiveAnimation::Update()
{
    const float delta = UpdateRealTimeDelta();
    if (delta == 0.0f)
        return;
    if (mAnim == nullptr)
    {
        set_enabled(false);
        return;
    }
    bool playing = false;
    const int32_t count = mAnim->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        AnimationState* state = mAnim->GetStateAtIndex(i);
        if (!mAnim->IsPlaying(state->get_name()))
            continue;
        // A reversed state has a negative speed. At time 0.3 with speed -1 and a delta of 0.5 the
        // time becomes -0.2, is clamped to 0, and the state no longer counts as playing.
        const float movement = state->get_speed() * delta;
        state->set_time(state->get_time() + movement);
        if (movement < 0.0f)
        {
            if (state->get_time() > 0.0f)
                playing = true;
            else
                state->set_time(0.0f);
        }
        else if (state->get_time() < state->get_length())
            playing = true;
        else
            state->set_time(state->get_length());
    }
    // Comes after the clamping and before the early return, so the exact end pose is applied on
    // the finishing update too.
    mAnim->Sample();
    if (playing)
        return;
    // Disabling and clearing mNotify come before the callbacks, because a callback may call Play
    // again. That turns both back on, and doing these steps later would stop the new playback.
    set_enabled(false);
    if (!mNotify)
        return;
    mNotify = false;
    if (onFinished != nullptr)
        onFinished->Invoke(this);
    if (eventReceiver != nullptr && callWhenFinished != nullptr && callWhenFinished->Length() > 0)
        eventReceiver->SendMessage(callWhenFinished.Get(), this, KestoEngine::SendMessageOptions::DontRequireReceiver);
    // Toggle as disable direction stands for no disabling. Otherwise the object is deactivated
    // when playback ended in the matching direction, after the callbacks have run.
    if (mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection)
        ZundaTools::SetActive(get_gameObject(), false);
}

void ActiveAnimation::PlayStates(brask::String* clipName, Direction playDirection)
{
    if (mAnim == nullptr)
        return;
    set_enabled(true);
    // Update advances the times and samples by itself, so the animation's own component is
    // switched off to keep it from moving them as well.
    mAnim->set_enabled(false);
    // Toggle is resolved to the opposite of the last direction, with forward as the result when
    // that was not forward. The steps below and mLastDirection thus get a definite direction.
    if (playDirection == Direction::Toggle)
        playDirection = mLastDirection == Direction::Forward ? Direction::Reverse : Direction::Forward;
    const bool named = clipName != nullptr && clipName->Length() > 0;
    if (!named)
    {
        if (!mAnim->get_isPlaying())
            mAnim->Play();
    }
    else if (!mAnim->IsPlaying(clipName))
        mAnim->Play(clipName);

    // The enum's number is the speed factor, so changing the values of Direction changes playback.
    // Abs removes the sign of an earlier run: speed -1.5 played forward becomes 1.5.
    const float sign = static_cast<float>(static_cast<int32_t>(playDirection));
    const int32_t count = mAnim->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
    {
        AnimationState* state = mAnim->GetStateAtIndex(i);
        // Without a clip name every state gets the new speed and start time, not just the one that
        // was started.
        if (named && !brask::String::Equal(state->get_name(), clipName))
            continue;
        state->set_speed(Mathf::Abs(state->get_speed()) * sign);
        // A clip that ended restarts from its far end.
        if (playDirection == Direction::Reverse && state->get_time() == 0.0f)
            state->set_time(state->get_length());
        else if (playDirection == Direction::Forward && state->get_time() == state->get_length())
            state->set_time(0.0f);
    }
    mLastDirection = playDirection;
    mNotify = true;
    // Shows the starting pose at once instead of at the next Update.
    mAnim->Sample();
}

ActiveAnimation* ActiveAnimation::Play(KestoEngine::Animation* anim, brask::String* clipName, Direction playDirection,
                                       AnimationOrTween::EnableCondition enableBeforePlay,
                                       AnimationOrTween::DisableCondition disableCondition)
{
    // Callers check for none: a missing animation plays nothing.
    if (!brask::IsAlive(anim))
        return nullptr;
    KestoEngine::GameObject* go = anim->get_gameObject();
    if (!ZundaTools::GetActive(go))
    {
        if (enableBeforePlay != AnimationOrTween::EnableCondition::EnableThenPlay)
            return nullptr;
        ZundaTools::SetActive(go, true);
        // The panels rebuild before the first frame shows them.
        brask::Array<brask::Ref<UIPanel>>* panels = go->GetComponentsInChildren<UIPanel>(false);
        for (uintptr_t i = 0; panels != nullptr && i < panels->Length(); ++i)
            panels->Data()[i]->Refresh();
    }
    // An existing component is reused, so a new Play on the same object takes over from the one in
    // progress.
    ActiveAnimation* aa = go->GetComponent<ActiveAnimation>();
    if (aa == nullptr)
        aa = go->AddComponent<ActiveAnimation>();
    aa->mAnim = anim;
    // Converted by number, so the values of DisableCondition must line up with those of Direction.
    aa->mDisableDirection = static_cast<Direction>(static_cast<int32_t>(disableCondition));
    // Callbacks of the previous play are dropped without being called. Callers set theirs on the
    // returned object, after Play.
    aa->eventReceiver = nullptr;
    aa->callWhenFinished = nullptr;
    aa->onFinished = nullptr;
    aa->PlayStates(clipName, playDirection);
    return aa;
}

ActiveAnimation* ActiveAnimation::Play(KestoEngine::Animation* anim, brask::String* clipName, Direction playDirection)
{
    return Play(anim, clipName, playDirection, AnimationOrTween::EnableCondition::DoNothing,
                AnimationOrTween::DisableCondition::DoNotDisable);
}

ActiveAnimation* ActiveAnimation::Play(KestoEngine::Animation* anim, Direction playDirection)
{
    return Play(anim, nullptr, playDirection, AnimationOrTween::EnableCondition::DoNothing,
                AnimationOrTween::DisableCondition::DoNotDisable);
}

void ActiveAnimation::OnFinished::Register(brask::ClassBuilder<OnFinished>& c)
{
    c.Name("", "ActiveAnimation+OnFinished").Flags(BRASK_CLASS_SEALED).Method("Invoke", &OnFinished::Invoke);
}

void ActiveAnimation::Register(brask::ClassBuilder<ActiveAnimation>& c)
{
    using Self = ActiveAnimation;
    using PlayFull = ActiveAnimation* (*)(KestoEngine::Animation*, brask::String*, Direction,
                                          AnimationOrTween::EnableCondition, AnimationOrTween::DisableCondition);
    using PlayClip = ActiveAnimation* (*)(KestoEngine::Animation*, brask::String*, Direction);
    using PlayAll = ActiveAnimation* (*)(KestoEngine::Animation*, Direction);
    // The three Play overloads share one registered name, and the casts pick which function each
    // entry refers to.
    c.Name("", "ActiveAnimation")
        .Field("onFinished", &Self::onFinished)
        .Field("eventReceiver", &Self::eventReceiver)
        .Field("callWhenFinished", &Self::callWhenFinished)
        .Field("mAnim", &Self::mAnim, BRASK_FIELD_PRIVATE)
        .Field("mLastDirection", &Self::mLastDirection, BRASK_FIELD_PRIVATE)
        .Field("mDisableDirection", &Self::mDisableDirection, BRASK_FIELD_PRIVATE)
        .Field("mNotify", &Self::mNotify, BRASK_FIELD_PRIVATE)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("Reset", &Self::Reset)
        .Method("Update", &Self::Update)
        .Method("Play", static_cast<PlayFull>(&Self::Play))
        .Method("Play", static_cast<PlayClip>(&Self::Play))
        .Method("Play", static_cast<PlayAll>(&Self::Play));
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterActiveAnimationClasses()
{
    brask::ClassOf<ActiveAnimation>();
}
} // namespace zunda
