// Native bodies of KestoEngine.AudioClip and KestoEngine.AudioSource.
#include <cstdint>
#include <cstring>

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

// The samples per second in which Play's deprecated delay argument is counted.
constexpr double kDelaySampleRate = 44100.0;

// The engine source behind `self`; a dead or unbound handle raises the runtime's
// null-reference exception.
::AudioSource& SourceOf(Handle self)
{
    // GetReference is the raising way to the engine object, and GetPtr below is the one that can
    // give null. Bodies that must have a source come through here.
    return ReadOnlyScriptingObjectOfType<::AudioSource>(self).GetReference();
}
// The source's instance id for a warning about it; 0 when it is gone.
int InstanceIDOf(Handle self)
{
    // GetPtr is used because a warning must still be written when the source is gone, rather than
    // end in an exception.
    const ::AudioSource* source = ReadOnlyScriptingObjectOfType<::AudioSource>(self).GetPtr();
    return source != nullptr ? source->GetInstanceID() : 0;
}
void WarnAbout(Handle self, const char* message)
{
    // __LINE__ is the line of this call for every warning, so only the text and the instance id
    // tell one warning from another.
    DebugStringToFile(message, 0, "", __LINE__, kScriptingWarning, InstanceIDOf(self));
}

float AudioClip_Get_Custom_PropLength(Handle self)
{
    return ReadOnlyScriptingObjectOfType<::AudioClip>(self).GetReference().GetLengthSec();
}

float AudioSource_Get_Custom_PropVolume(Handle self)
{
    return SourceOf(self).GetVolume();
}
void AudioSource_Set_Custom_PropVolume(Handle self, float value)
{
    SourceOf(self).SetVolume(value);
}
void AudioSource_Set_Custom_PropPitch(Handle self, float value)
{
    // Read by its bits: the exponent all ones is infinity with a zero mantissa, NaN otherwise.
    uint32_t bits = 0;
    // Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    // The mask leaves out the sign bit, so both infinities are caught: 0x7F800000 and 0xFF800000
    // each give 0x7F800000. For 1.0f, 0x3F800000, the result differs and the value goes through.
    const bool exponentAllOnes = (bits & 0x7F800000u) == 0x7F800000u;
    if (exponentAllOnes && (bits & 0x007FFFFFu) == 0)
    {
        WarnAbout(self, "Attempt to set pitch to infinite value from script ignored!");
        // Returning before SourceOf keeps the old pitch, and also means that a dead source gets
        // the warning here and no exception.
        return;
    }
    // Infinity has already returned, so the mantissa is nonzero and this is NaN, for example
    // 0x7FC00000.
    if (exponentAllOnes)
    {
        WarnAbout(self, "Attempt to set pitch to NaN value from script ignored!");
        return;
    }
    SourceOf(self).SetPitch(value);
}
float AudioSource_Get_Custom_PropTime(Handle self)
{
    return SourceOf(self).GetSecPosition();
}
void AudioSource_Set_Custom_PropTime(Handle self, float value)
{
    SourceOf(self).SetSecPosition(value);
}
Handle AudioSource_Get_Custom_PropClip(Handle self)
{
    return Scripting::ScriptingWrapperFor(SourceOf(self).GetAudioClip());
}
void AudioSource_Set_Custom_PropClip(Handle self, Handle clip)
{
    // The clip is taken with GetPtr, so a null clip is handed to the engine as null instead of
    // raising; only the source has to exist.
    SourceOf(self).SetAudioClip(ReadOnlyScriptingObjectOfType<::AudioClip>(clip).GetPtr());
}
void AudioSource_Set_Custom_PropLoop(Handle self, bool value)
{
    SourceOf(self).SetLoop(value);
}
// The delay counts samples at 44,100 Hz; the engine takes a negative time as a delay in seconds.
void AudioSource_CUSTOM_Play(Handle self, uint64_t delay)
{
    // Only a warning: the delay is still honoured below.
    if (delay != 0)
        WarnAbout(self, "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!");
    // The cast comes before the minus because negating the unsigned value would wrap round to a
    // huge positive number. A delay of 22050 gives -0.5, half a second; a delay of 0 gives -0.0,
    // which is not less than zero and so is no delay.
    SourceOf(self).Play(-static_cast<double>(delay) * (1.0 / kDelaySampleRate));
}
void AudioSource_CUSTOM_Stop(Handle self)
{
    SourceOf(self).Stop(true);
}
void AudioSource_CUSTOM_PlayOneShot(Handle self, Handle clip, float volumeScale)
{
    ::AudioClip* engineClip = ReadOnlyScriptingObjectOfType<::AudioClip>(clip).GetPtr();
    // Without a clip the call ends quietly, before the source is looked up, so even a dead source
    // raises nothing in that case.
    if (engineClip == nullptr)
        return;
    SourceOf(self).PlayOneShot(*engineClip, volumeScale);
}
bool AudioSource_Get_Custom_PropIsPlaying(Handle self)
{
    return SourceOf(self).IsPlaying();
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
    // The shorter script overloads of Play and PlayOneShot forward to the longer ones before
    // reaching native code, so each needs a single entry. The casts drop the signatures:
    // parameters must be kept equal to the slot types in AudioSource.cpp by hand.
    static const Entry kEntries[] = {
        {"KestoEngine.AudioClip::get_length", (const void*)&AudioClip_Get_Custom_PropLength},
        {"KestoEngine.AudioSource::get_volume", (const void*)&AudioSource_Get_Custom_PropVolume},
        {"KestoEngine.AudioSource::set_volume", (const void*)&AudioSource_Set_Custom_PropVolume},
        {"KestoEngine.AudioSource::set_pitch", (const void*)&AudioSource_Set_Custom_PropPitch},
        {"KestoEngine.AudioSource::get_time", (const void*)&AudioSource_Get_Custom_PropTime},
        {"KestoEngine.AudioSource::set_time", (const void*)&AudioSource_Set_Custom_PropTime},
        {"KestoEngine.AudioSource::get_clip", (const void*)&AudioSource_Get_Custom_PropClip},
        {"KestoEngine.AudioSource::set_clip", (const void*)&AudioSource_Set_Custom_PropClip},
        {"KestoEngine.AudioSource::set_loop", (const void*)&AudioSource_Set_Custom_PropLoop},
        {"KestoEngine.AudioSource::Play", (const void*)&AudioSource_CUSTOM_Play},
        {"KestoEngine.AudioSource::Stop", (const void*)&AudioSource_CUSTOM_Stop},
        {"KestoEngine.AudioSource::PlayOneShot", (const void*)&AudioSource_CUSTOM_PlayOneShot},
        {"KestoEngine.AudioSource::get_isPlaying", (const void*)&AudioSource_Get_Custom_PropIsPlaying},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterAudioScriptingClasses()
{
    // Inside this namespace the plain names mean the script classes, while the bodies above write
    // a leading :: for the engine types of the same name. Each line ties an engine class ID to its
    // script class.
    Scripting::RegisterScriptClassForClassID(ClassID(AudioClip), AudioClip::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AudioSource), AudioSource::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AudioListener), AudioListener::StaticClass());
}
} // namespace KestoEngine
