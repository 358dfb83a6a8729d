// Native bodies of KestoEngine.AudioClip and KestoEngine.AudioSource.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
using Handle = BraskObject*;

// The engine source behind `self`; a dead or unbound handle raises the runtime's
// null-reference exception.
::AudioSource& SourceOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::AudioSource>(self).GetReference();
}

float AudioClip_Get_Custom_PropLength(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::AudioClip>(self).GetReference().GetLengthSec();
}

float AudioSource_Get_Custom_PropPitch(Handle self)
{
    return SourceOf(self).GetPitch();
}
void AudioSource_Set_Custom_PropPitch(Handle self, float value)
{
    SourceOf(self).SetPitch(value);
}
float AudioSource_Get_Custom_PropVolume(Handle self)
{
    return SourceOf(self).GetVolume();
}
void AudioSource_Set_Custom_PropVolume(Handle self, float value)
{
    SourceOf(self).SetVolume(value);
}
bool AudioSource_Get_Custom_PropLoop(Handle self)
{
    return SourceOf(self).GetLoop();
}
void AudioSource_Set_Custom_PropLoop(Handle self, bool value)
{
    SourceOf(self).SetLoop(value);
}
Handle AudioSource_Get_Custom_PropClip(Handle self)
{
    return Scripting::ScriptingWrapperFor(SourceOf(self).GetAudioClip());
}
void AudioSource_Set_Custom_PropClip(Handle self, Handle clip)
{
    SourceOf(self).SetAudioClip(ReadOnlyScriptingObjectOfType<::AudioClip>(clip).GetPtr());
}
void AudioSource_CUSTOM_Play(Handle self)
{
    SourceOf(self).Play();
}
void AudioSource_CUSTOM_PlayOneShot(Handle self, Handle clip, float volumeScale)
{
    ::AudioSource& source = SourceOf(self);
    ::AudioClip* engineClip = ReadOnlyScriptingObjectOfType<::AudioClip>(clip).GetPtr();
    if (engineClip == nullptr)
    {
        ErrorString("PlayOneShot was called with a null AudioClip.");
        return;
    }
    source.PlayOneShot(*engineClip, volumeScale);
}
void AudioSource_CUSTOM_Stop(Handle self)
{
    SourceOf(self).Stop(true);
}
bool AudioSource_Get_Custom_PropIsPlaying(Handle self)
{
    return SourceOf(self).IsPlaying();
}
float AudioSource_Get_Custom_PropTime(Handle self)
{
    return SourceOf(self).GetSecPosition();
}
void AudioSource_Set_Custom_PropTime(Handle self, float value)
{
    SourceOf(self).SetSecPosition(value);
}
} // namespace

namespace KestoEngine
{
void RegisterAudioInternalCalls()
{
    struct Entry
    {
        const char* name;
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.AudioClip::get_length()", (const void*)&AudioClip_Get_Custom_PropLength},
        {"KestoEngine.AudioSource::get_volume()", (const void*)&AudioSource_Get_Custom_PropVolume},
        {"KestoEngine.AudioSource::get_pitch()", (const void*)&AudioSource_Get_Custom_PropPitch},
        {"KestoEngine.AudioSource::set_pitch(single)", (const void*)&AudioSource_Set_Custom_PropPitch},
        {"KestoEngine.AudioSource::set_volume(single)", (const void*)&AudioSource_Set_Custom_PropVolume},
        {"KestoEngine.AudioSource::get_loop()", (const void*)&AudioSource_Get_Custom_PropLoop},
        {"KestoEngine.AudioSource::set_loop(bool)", (const void*)&AudioSource_Set_Custom_PropLoop},
        {"KestoEngine.AudioSource::get_clip()", (const void*)&AudioSource_Get_Custom_PropClip},
        {"KestoEngine.AudioSource::set_clip(KestoEngine.AudioClip)", (const void*)&AudioSource_Set_Custom_PropClip},
        {"KestoEngine.AudioSource::Play()", (const void*)&AudioSource_CUSTOM_Play},
        {"KestoEngine.AudioSource::PlayOneShot(KestoEngine.AudioClip,single)",
         (const void*)&AudioSource_CUSTOM_PlayOneShot},
        {"KestoEngine.AudioSource::Stop()", (const void*)&AudioSource_CUSTOM_Stop},
        {"KestoEngine.AudioSource::get_isPlaying()", (const void*)&AudioSource_Get_Custom_PropIsPlaying},
        {"KestoEngine.AudioSource::get_time()", (const void*)&AudioSource_Get_Custom_PropTime},
        {"KestoEngine.AudioSource::set_time(single)", (const void*)&AudioSource_Set_Custom_PropTime},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterAudioScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(AudioClip), AudioClip::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AudioSource), AudioSource::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AudioListener), AudioListener::StaticClass());
}
} // namespace KestoEngine
