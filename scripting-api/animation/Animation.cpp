#include "scripting-api/animation/Animation.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
ICallSlot<bool (*)(Handle)> s_GetIsPlaying{nullptr, "KestoEngine.Animation::get_isPlaying()"};
ICallSlot<bool (*)(Handle, brask::String*)> s_IsPlaying{nullptr, "KestoEngine.Animation::IsPlaying(string)"};
ICallSlot<bool (*)(Handle)> s_PlayDefault{nullptr, "KestoEngine.Animation::PlayDefaultAnimation()"};
ICallSlot<bool (*)(Handle, brask::String*)> s_Play{nullptr, "KestoEngine.Animation::Play(string)"};
ICallSlot<void (*)(Handle, brask::String*)> s_CrossFade{nullptr, "KestoEngine.Animation::CrossFade(string)"};
ICallSlot<void (*)(Handle)> s_Stop{nullptr, "KestoEngine.Animation::Stop()"};
ICallSlot<void (*)(Handle)> s_Sample{nullptr, "KestoEngine.Animation::Sample()"};
ICallSlot<int32_t (*)(Handle)> s_GetStateCount{nullptr, "KestoEngine.Animation::GetStateCount()"};
ICallSlot<brask::String* (*)(Handle)> s_StateName{nullptr, "KestoEngine.AnimationState::get_name()"};
ICallSlot<float (*)(Handle)> s_StateTime{nullptr, "KestoEngine.AnimationState::get_time()"};
ICallSlot<void (*)(Handle, float)> s_SetStateTime{nullptr, "KestoEngine.AnimationState::set_time(single)"};
ICallSlot<float (*)(Handle)> s_StateSpeed{nullptr, "KestoEngine.AnimationState::get_speed()"};
ICallSlot<void (*)(Handle, float)> s_SetStateSpeed{nullptr, "KestoEngine.AnimationState::set_speed(single)"};
ICallSlot<float (*)(Handle)> s_StateLength{nullptr, "KestoEngine.AnimationState::get_length()"};
ICallSlot<void (*)(Handle, int32_t)> s_SetStateLayer{nullptr, "KestoEngine.AnimationState::set_layer(int)"};
} // namespace

bool Animation::get_isPlaying()
{
    return s_GetIsPlaying.Get()(this);
}
bool Animation::IsPlaying(brask::String* name)
{
    return s_IsPlaying.Get()(this, name);
}
bool Animation::Play()
{
    return s_PlayDefault.Get()(this);
}
bool Animation::Play(brask::String* name)
{
    return s_Play.Get()(this, name);
}
void Animation::CrossFade(brask::String* name)
{
    s_CrossFade.Get()(this, name);
}
void Animation::Stop()
{
    s_Stop.Get()(this);
}
void Animation::Sample()
{
    s_Sample.Get()(this);
}
int32_t Animation::GetStateCount()
{
    return s_GetStateCount.Get()(this);
}
AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    if (index < 0 || index >= GetStateCount())
        return nullptr;
    return AnimationState::New(this, index);
}

AnimationState* AnimationState::New(Animation* animation, int32_t index)
{
    AnimationState* state = brask::NewObject<AnimationState>();
    state->m_Animation = animation;
    state->m_Index = index;
    return state;
}
brask::String* AnimationState::get_name()
{
    return s_StateName.Get()(this);
}
float AnimationState::get_time()
{
    return s_StateTime.Get()(this);
}
void AnimationState::set_time(float value)
{
    s_SetStateTime.Get()(this, value);
}
float AnimationState::get_speed()
{
    return s_StateSpeed.Get()(this);
}
void AnimationState::set_speed(float value)
{
    s_SetStateSpeed.Get()(this, value);
}
float AnimationState::get_length()
{
    return s_StateLength.Get()(this);
}
void AnimationState::set_layer(int32_t value)
{
    s_SetStateLayer.Get()(this, value);
}

void Animation::Register(brask::ClassBuilder<Animation>& c)
{
    using Self = Animation;
    c.Name("KestoEngine", "Animation", brask::kEngineImage)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("IsPlaying", &Self::IsPlaying)
        .Method("Play", static_cast<bool (Self::*)()>(&Self::Play))
        .Method("Play", static_cast<bool (Self::*)(brask::String*)>(&Self::Play))
        .Method("CrossFade", &Self::CrossFade)
        .Method("Stop", &Self::Stop)
        .Method("Sample", &Self::Sample)
        .Method("GetStateCount", &Self::GetStateCount)
        .Method("GetStateAtIndex", &Self::GetStateAtIndex);
}
BRASK_REGISTER_AT_STARTUP(Animation)

void AnimationState::Register(brask::ClassBuilder<AnimationState>& c)
{
    using Self = AnimationState;
    c.Name("KestoEngine", "AnimationState", brask::kEngineImage)
        .Field("m_Animation", &Self::m_Animation, BRASK_FIELD_PRIVATE)
        .Field("m_Index", &Self::m_Index, BRASK_FIELD_PRIVATE)
        .Method("get_name", &Self::get_name)
        .Method("get_time", &Self::get_time)
        .Method("set_time", &Self::set_time)
        .Method("get_speed", &Self::get_speed)
        .Method("set_speed", &Self::set_speed)
        .Method("get_length", &Self::get_length)
        .Method("set_layer", &Self::set_layer);
}
BRASK_REGISTER_AT_STARTUP(AnimationState)

void AnimationEvent::Register(brask::ClassBuilder<AnimationEvent>& c)
{
    c.Name("KestoEngine", "AnimationEvent", brask::kEngineImage)
        .Field("m_Ptr", &AnimationEvent::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_OwnsData", &AnimationEvent::m_OwnsData, BRASK_FIELD_PRIVATE);
}
BRASK_REGISTER_AT_STARTUP(AnimationEvent)
} // namespace KestoEngine
