/*
 * Implements the script-facing audio classes. Clip and source members forward through ICallSlots
 * to the native bodies in AudioBindings.cpp, which RegisterAudioInternalCalls has to register
 * first, and the checks on handles and values are made there. The two PCM callbacks run the other
 * way: AudioClip holds them as delegates, and its internal Invoke methods pass data or a position
 * on to script code. The Register functions describe the classes to the script runtime.
 */
#include "scripting-api/audio/AudioSource.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// Adjacent string literals are joined, so signature has to be a literal: "AudioSource::Stop()"
// becomes "KestoEngine.AudioSource::Stop()". Commas inside a function type do no harm because they
// stand within parentheses. The macro supplies the semicolon, which is why the uses below have
// none.
#define KESTO_AUDIO_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// The types here have to follow the native bodies parameter by parameter, since the pointer is
// called through them without a check.
KESTO_AUDIO_ICALL(s_GetLength, float (*)(Handle), "AudioClip::get_length()")
KESTO_AUDIO_ICALL(s_GetVolume, float (*)(Handle), "AudioSource::get_volume()")
KESTO_AUDIO_ICALL(s_SetVolume, void (*)(Handle, float), "AudioSource::set_volume(single)")
KESTO_AUDIO_ICALL(s_SetPitch, void (*)(Handle, float), "AudioSource::set_pitch(single)")
KESTO_AUDIO_ICALL(s_GetTime, float (*)(Handle), "AudioSource::get_time()")
KESTO_AUDIO_ICALL(s_SetTime, void (*)(Handle, float), "AudioSource::set_time(single)")
KESTO_AUDIO_ICALL(s_GetClip, Handle (*)(Handle), "AudioSource::get_clip()")
KESTO_AUDIO_ICALL(s_SetClip, void (*)(Handle, Handle), "AudioSource::set_clip(KestoEngine.AudioClip)")
KESTO_AUDIO_ICALL(s_SetLoop, void (*)(Handle, bool), "AudioSource::set_loop(bool)")
KESTO_AUDIO_ICALL(s_Play, void (*)(Handle, uint64_t), "AudioSource::Play(ulong)")
KESTO_AUDIO_ICALL(s_Stop, void (*)(Handle), "AudioSource::Stop()")
KESTO_AUDIO_ICALL(s_PlayOneShot, void (*)(Handle, Handle, float),
                  "AudioSource::PlayOneShot(KestoEngine.AudioClip,single)")
KESTO_AUDIO_ICALL(s_GetIsPlaying, bool (*)(Handle), "AudioSource::get_isPlaying()")
#undef KESTO_AUDIO_ICALL
} // namespace

// ---- AudioClip ----
void AudioClip::PCMReaderCallback::Invoke(brask::Array<float>* data)
{
    // An array is a reference type, so its object pointer is the argument itself; compare the
    // position callback below, which passes an address.
    void* args[] = {data};
    DynamicInvoke(args);
}
AudioClip::PCMReaderCallback* AudioClip::PCMReaderCallback::Create(brask::Object* target, const char* methodName)
{
    // The method is looked up on the target's own class by name and by a count of one parameter;
    // the parameter's type is not part of the search. The target is dereferenced, so it must not
    // be null.
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<PCMReaderCallback*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}
void AudioClip::PCMReaderCallback::Register(brask::ClassBuilder<PCMReaderCallback>& c)
{
    // The plus sign is the runtime's notation for a nested class, here PCMReaderCallback inside
    // AudioClip.
    c.Name("KestoEngine", "AudioClip+PCMReaderCallback", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &PCMReaderCallback::Invoke);
}

void AudioClip::PCMSetPositionCallback::Invoke(int32_t position)
{
    // A value type is passed by address. It points at this function's own parameter, so it is
    // valid only until Invoke returns.
    void* args[] = {&position};
    DynamicInvoke(args);
}
AudioClip::PCMSetPositionCallback* AudioClip::PCMSetPositionCallback::Create(brask::Object* target,
                                                                             const char* methodName)
{
    // As with the reader callback, only the name and the single parameter are matched, so a method
    // taking one argument of another type would not be told apart here.
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<PCMSetPositionCallback*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}
void AudioClip::PCMSetPositionCallback::Register(brask::ClassBuilder<PCMSetPositionCallback>& c)
{
    c.Name("KestoEngine", "AudioClip+PCMSetPositionCallback", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("Invoke", &PCMSetPositionCallback::Invoke);
}

float AudioClip::get_length()
{
    return s_GetLength.Get()(this);
}
void AudioClip::InvokePCMReaderCallback_Internal(brask::Array<float>* data)
{
    // A clip without a reader callback leaves the buffer exactly as the caller filled it.
    if (m_PCMReaderCallback != nullptr)
        m_PCMReaderCallback->Invoke(data);
}
void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    // The position is dropped when no callback is set.
    if (m_PCMSetPositionCallback != nullptr)
        m_PCMSetPositionCallback->Invoke(position);
}

void AudioClip::Register(brask::ClassBuilder<AudioClip>& c)
{
    using Self = AudioClip;
    c.Name("KestoEngine", "AudioClip", brask::kEngineImage)
        .Field("m_PCMReaderCallback", &Self::m_PCMReaderCallback, BRASK_FIELD_PRIVATE)
        .Field("m_PCMSetPositionCallback", &Self::m_PCMSetPositionCallback, BRASK_FIELD_PRIVATE)
        .Method("get_length", &Self::get_length)
        .Method("InvokePCMReaderCallback_Internal", &Self::InvokePCMReaderCallback_Internal)
        .Method("InvokePCMSetPositionCallback_Internal", &Self::InvokePCMSetPositionCallback_Internal);
}

// ---- AudioSource ----
float AudioSource::get_volume()
{
    return s_GetVolume.Get()(this);
}
void AudioSource::set_volume(float value)
{
    s_SetVolume.Get()(this, value);
}
void AudioSource::set_pitch(float value)
{
    // Any value may be passed: the native body ignores infinity and NaN with a warning, so the old
    // pitch stays.
    s_SetPitch.Get()(this, value);
}
float AudioSource::get_time()
{
    return s_GetTime.Get()(this);
}
void AudioSource::set_time(float value)
{
    s_SetTime.Get()(this, value);
}
AudioClip* AudioSource::get_clip()
{
    return static_cast<AudioClip*>(s_GetClip.Get()(this));
}
void AudioSource::set_clip(AudioClip* value)
{
    s_SetClip.Get()(this, value);
}
void AudioSource::set_loop(bool value)
{
    s_SetLoop.Get()(this, value);
}
void AudioSource::Play()
{
    // A delay of zero also avoids the deprecation warning that the native body gives for any other
    // value.
    Play(0);
}
void AudioSource::Play(uint64_t delay)
{
    // The delay is a count of samples at 44,100 per second, whatever the clip's own rate: 88200
    // means two seconds.
    s_Play.Get()(this, delay);
}
void AudioSource::Stop()
{
    s_Stop.Get()(this);
}
void AudioSource::PlayOneShot(AudioClip* clip)
{
    // The native call always takes a scale, so this overload supplies 1, which leaves the volume
    // unscaled.
    PlayOneShot(clip, 1.0f);
}
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    // A null clip is not stopped here; the native body returns without playing anything.
    s_PlayOneShot.Get()(this, clip, volumeScale);
}
bool AudioSource::get_isPlaying()
{
    return s_GetIsPlaying.Get()(this);
}

void AudioSource::Register(brask::ClassBuilder<AudioSource>& c)
{
    using Self = AudioSource;
    // Play and PlayOneShot are each registered twice under one name, and the signature given to
    // Overload selects the C++ function. A new overload needs its own line here before scripts can
    // find it.
    c.Name("KestoEngine", "AudioSource", brask::kEngineImage)
        .Method("get_volume", &Self::get_volume)
        .Method("set_volume", &Self::set_volume)
        .Method("set_pitch", &Self::set_pitch)
        .Method("get_time", &Self::get_time)
        .Method("set_time", &Self::set_time)
        .Method("get_clip", &Self::get_clip)
        .Method("set_clip", &Self::set_clip)
        .Method("set_loop", &Self::set_loop)
        .Method("Play", brask::Overload<void()>(&Self::Play))
        .Method("Play", brask::Overload<void(uint64_t)>(&Self::Play))
        .Method("Stop", &Self::Stop)
        .Method("PlayOneShot", brask::Overload<void(AudioClip*)>(&Self::PlayOneShot))
        .Method("PlayOneShot", brask::Overload<void(AudioClip*, float)>(&Self::PlayOneShot))
        .Method("get_isPlaying", &Self::get_isPlaying);
}

void AudioListener::Register(brask::ClassBuilder<AudioListener>& c)
{
    // The class has no script members, but it still needs a name in the runtime because
    // RegisterAudioScriptingClasses ties it to an engine class ID.
    c.Name("KestoEngine", "AudioListener", brask::kEngineImage);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterAudioSourceClasses()
{
    brask::ClassOf<AudioClip>();
    brask::ClassOf<AudioSource>();
    brask::ClassOf<AudioListener>();
}
} // namespace KestoEngine
