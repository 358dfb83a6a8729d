#include "scripting-api/audio/AudioSource.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

ICallSlot<float (*)(Handle)> s_GetLength{nullptr, "KestoEngine.AudioClip::get_length()"};
ICallSlot<float (*)(Handle)> s_GetVolume{nullptr, "KestoEngine.AudioSource::get_volume()"};
ICallSlot<void (*)(Handle, float)> s_SetVolume{nullptr, "KestoEngine.AudioSource::set_volume(single)"};
ICallSlot<float (*)(Handle)> s_GetPitch{nullptr, "KestoEngine.AudioSource::get_pitch()"};
ICallSlot<void (*)(Handle, float)> s_SetPitch{nullptr, "KestoEngine.AudioSource::set_pitch(single)"};
ICallSlot<bool (*)(Handle)> s_GetLoop{nullptr, "KestoEngine.AudioSource::get_loop()"};
ICallSlot<void (*)(Handle, bool)> s_SetLoop{nullptr, "KestoEngine.AudioSource::set_loop(bool)"};
ICallSlot<Handle (*)(Handle)> s_GetClip{nullptr, "KestoEngine.AudioSource::get_clip()"};
ICallSlot<void (*)(Handle, Handle)> s_SetClip{nullptr, "KestoEngine.AudioSource::set_clip(KestoEngine.AudioClip)"};
ICallSlot<void (*)(Handle)> s_Play{nullptr, "KestoEngine.AudioSource::Play()"};
ICallSlot<void (*)(Handle, Handle, float)> s_PlayOneShot{
    nullptr, "KestoEngine.AudioSource::PlayOneShot(KestoEngine.AudioClip,single)"};
ICallSlot<void (*)(Handle)> s_Stop{nullptr, "KestoEngine.AudioSource::Stop()"};
ICallSlot<bool (*)(Handle)> s_GetIsPlaying{nullptr, "KestoEngine.AudioSource::get_isPlaying()"};
ICallSlot<float (*)(Handle)> s_GetTime{nullptr, "KestoEngine.AudioSource::get_time()"};
ICallSlot<void (*)(Handle, float)> s_SetTime{nullptr, "KestoEngine.AudioSource::set_time(single)"};
} // namespace

float AudioClip::get_length()
{
    return s_GetLength.Get()(this);
}

void AudioClip::Register(brask::ClassBuilder<AudioClip>& c)
{
    c.Name("KestoEngine", "AudioClip", brask::kEngineImage).Method("get_length", &AudioClip::get_length);
}
BRASK_REGISTER_AT_STARTUP(AudioClip)

float AudioSource::get_pitch()
{
    return s_GetPitch.Get()(this);
}
void AudioSource::set_pitch(float value)
{
    s_SetPitch.Get()(this, value);
}
float AudioSource::get_volume()
{
    return s_GetVolume.Get()(this);
}
void AudioSource::set_volume(float value)
{
    s_SetVolume.Get()(this, value);
}
bool AudioSource::get_loop()
{
    return s_GetLoop.Get()(this);
}
void AudioSource::set_loop(bool value)
{
    s_SetLoop.Get()(this, value);
}
AudioClip* AudioSource::get_clip()
{
    return static_cast<AudioClip*>(s_GetClip.Get()(this));
}
void AudioSource::set_clip(AudioClip* value)
{
    s_SetClip.Get()(this, value);
}
void AudioSource::Play()
{
    s_Play.Get()(this);
}
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    s_PlayOneShot.Get()(this, clip, volumeScale);
}
void AudioSource::Stop()
{
    s_Stop.Get()(this);
}
bool AudioSource::get_isPlaying()
{
    return s_GetIsPlaying.Get()(this);
}
float AudioSource::get_time()
{
    return s_GetTime.Get()(this);
}
void AudioSource::set_time(float value)
{
    s_SetTime.Get()(this, value);
}

void AudioSource::Register(brask::ClassBuilder<AudioSource>& c)
{
    using Self = AudioSource;
    c.Name("KestoEngine", "AudioSource", brask::kEngineImage)
        .Method("get_volume", &Self::get_volume)
        .Method("get_pitch", &Self::get_pitch)
        .Method("set_pitch", &Self::set_pitch)
        .Method("set_volume", &Self::set_volume)
        .Method("get_loop", &Self::get_loop)
        .Method("set_loop", &Self::set_loop)
        .Method("get_clip", &Self::get_clip)
        .Method("set_clip", &Self::set_clip)
        .Method("Play", &Self::Play)
        .Method("PlayOneShot", brask::Overload<void(AudioClip*, float)>(&Self::PlayOneShot))
        .Method("PlayOneShot", brask::Overload<void(AudioClip*)>(&Self::PlayOneShot))
        .Method("Stop", &Self::Stop)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("get_time", &Self::get_time)
        .Method("set_time", &Self::set_time);
}
BRASK_REGISTER_AT_STARTUP(AudioSource)

void AudioListener::Register(brask::ClassBuilder<AudioListener>& c)
{
    c.Name("KestoEngine", "AudioListener", brask::kEngineImage);
}
BRASK_REGISTER_AT_STARTUP(AudioListener)
} // namespace KestoEngine
