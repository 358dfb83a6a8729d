// Native bodies of KestoEngine.Animation's and KestoEngine.AnimationState's internal calls.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
::Animation& AnimationOf(BraskObject* self)
{
    return ReadOnlyScriptingObjectOfType<::Animation>(self).GetReference();
}
// The engine state a script state record names; raises System.NullReferenceException when the
// animation is gone, none when the state is.
::AnimationState* StateOf(BraskObject* self)
{
    auto* record = static_cast<KestoEngine::AnimationState*>(reinterpret_cast<brask::Object*>(self));
    return AnimationOf(reinterpret_cast<BraskObject*>(record->m_Animation.Get())).GetStateAtIndex(record->m_Index);
}

bool Animation_Get_Custom_PropIsPlaying(BraskObject* self)
{
    return AnimationOf(self).IsPlaying();
}
bool Animation_CUSTOM_IsPlaying(BraskObject* self, BraskString* name)
{
    return AnimationOf(self).IsPlaying(ICallString(name).AsUTF8());
}
bool Animation_CUSTOM_PlayDefaultAnimation(BraskObject* self)
{
    return AnimationOf(self).Play();
}
bool Animation_CUSTOM_Play(BraskObject* self, BraskString* name)
{
    return AnimationOf(self).Play(ICallString(name).AsUTF8());
}
void Animation_CUSTOM_CrossFade(BraskObject* self, BraskString* name)
{
    // The script call's default fade length and play mode.
    AnimationOf(self).CrossFade(ICallString(name).AsUTF8(), 0.3F, ::Animation::kStopSameLayer);
}
void Animation_CUSTOM_Stop(BraskObject* self)
{
    AnimationOf(self).Stop();
}
void Animation_CUSTOM_Sample(BraskObject* self)
{
    AnimationOf(self).Sample();
}
int32_t Animation_CUSTOM_GetStateCount(BraskObject* self)
{
    return AnimationOf(self).GetStateCount();
}
BraskString* AnimationState_Get_Custom_PropName(BraskObject* self)
{
    ::AnimationState* s = StateOf(self);
    return s != nullptr ? scripting_string_new(s->GetName().c_str()) : nullptr;
}
float AnimationState_Get_Custom_PropTime(BraskObject* self)
{
    ::AnimationState* s = StateOf(self);
    return s != nullptr ? float(s->GetTime()) : 0.0f;
}
void AnimationState_Set_Custom_PropTime(BraskObject* self, float value)
{
    if (::AnimationState* s = StateOf(self))
        s->SetTime(value);
}
float AnimationState_Get_Custom_PropSpeed(BraskObject* self)
{
    ::AnimationState* s = StateOf(self);
    return s != nullptr ? s->GetSpeed() : 0.0f;
}
void AnimationState_Set_Custom_PropSpeed(BraskObject* self, float value)
{
    if (::AnimationState* s = StateOf(self))
        s->SetSpeed(value);
}
float AnimationState_Get_Custom_PropLength(BraskObject* self)
{
    // A state lasts as long as its clip.
    ::AnimationState* s = StateOf(self);
    AnimationClip* clip = s != nullptr ? s->GetClip() : nullptr;
    return clip != nullptr ? clip->GetLength() : 0.0f;
}
void AnimationState_Set_Custom_PropLayer(BraskObject* self, int32_t value)
{
    if (::AnimationState* s = StateOf(self))
        s->SetLayer(value);
}
} // namespace

namespace KestoEngine
{
void RegisterAnimationInternalCalls()
{
    const struct
    {
        const char* name;
        const void* body;
    } calls[] = {
        {"KestoEngine.Animation::get_isPlaying", (const void*)&Animation_Get_Custom_PropIsPlaying},
        {"KestoEngine.Animation::IsPlaying", (const void*)&Animation_CUSTOM_IsPlaying},
        {"KestoEngine.Animation::PlayDefaultAnimation", (const void*)&Animation_CUSTOM_PlayDefaultAnimation},
        {"KestoEngine.Animation::Play", (const void*)&Animation_CUSTOM_Play},
        {"KestoEngine.Animation::CrossFade", (const void*)&Animation_CUSTOM_CrossFade},
        {"KestoEngine.Animation::Stop", (const void*)&Animation_CUSTOM_Stop},
        {"KestoEngine.Animation::Sample", (const void*)&Animation_CUSTOM_Sample},
        {"KestoEngine.Animation::GetStateCount", (const void*)&Animation_CUSTOM_GetStateCount},
        {"KestoEngine.AnimationState::get_name", (const void*)&AnimationState_Get_Custom_PropName},
        {"KestoEngine.AnimationState::get_time", (const void*)&AnimationState_Get_Custom_PropTime},
        {"KestoEngine.AnimationState::set_time", (const void*)&AnimationState_Set_Custom_PropTime},
        {"KestoEngine.AnimationState::get_speed", (const void*)&AnimationState_Get_Custom_PropSpeed},
        {"KestoEngine.AnimationState::set_speed", (const void*)&AnimationState_Set_Custom_PropSpeed},
        {"KestoEngine.AnimationState::get_length", (const void*)&AnimationState_Get_Custom_PropLength},
        {"KestoEngine.AnimationState::set_layer", (const void*)&AnimationState_Set_Custom_PropLayer},
    };
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}

void RegisterAnimationScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Animation), Animation::StaticClass());
    // The event record's script class, which the common script classes require.
    AnimationEvent::StaticClass();
}
} // namespace KestoEngine
