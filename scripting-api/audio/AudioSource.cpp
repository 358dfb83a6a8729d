#include "scripting-api/audio/AudioSource.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

ICallSlot<float (*)(Handle)> s_GetVolume{nullptr, "KestoEngine.AudioSource::get_volume()"};
ICallSlot<void (*)(Handle, float)> s_SetVolume{nullptr, "KestoEngine.AudioSource::set_volume(single)"};
ICallSlot<bool (*)(Handle)> s_GetLoop{nullptr, "KestoEngine.AudioSource::get_loop()"};
ICallSlot<void (*)(Handle, bool)> s_SetLoop{nullptr, "KestoEngine.AudioSource::set_loop(bool)"};
} // namespace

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

void AudioSource::Register(brask::ClassBuilder<AudioSource>& c)
{
    using Self = AudioSource;
    c.Name("KestoEngine", "AudioSource", brask::kEngineImage)
        .Method("get_volume", &Self::get_volume)
        .Method("set_volume", &Self::set_volume)
        .Method("get_loop", &Self::get_loop)
        .Method("set_loop", &Self::set_loop);
}
BRASK_REGISTER_AT_STARTUP(AudioSource)

void AudioListener::Register(brask::ClassBuilder<AudioListener>& c)
{
    c.Name("KestoEngine", "AudioListener", brask::kEngineImage);
}
BRASK_REGISTER_AT_STARTUP(AudioListener)
} // namespace KestoEngine
