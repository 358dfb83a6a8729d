#pragma once
// KestoEngine.AudioClip, KestoEngine.AudioSource and KestoEngine.AudioListener: the script handles
// of the engine's audio clip, source and listener. The source's members so far: its volume, pitch
// and loop switch, its clip, playing (Play, PlayOneShot, Stop, isPlaying) and its playback time. Their
// bodies are the engine source's: a volume is clamped to 0..1 and reaches every playing channel,
// and Stop ends the main channel and every one-shot.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class AudioClip : public Object
{
    BRASK_CLASS(AudioClip, Object)
public:
    // Seconds of sound in the clip.
    float get_length();
};

class AudioSource : public Behaviour
{
    BRASK_CLASS(AudioSource, Behaviour)
public:
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    bool get_loop();
    void set_loop(bool value);
    AudioClip* get_clip();
    // A new clip stops what the source plays on its main channel.
    void set_clip(AudioClip* value);
    // Plays the clip from the playback time (a paused source resumes).
    void Play();
    // Plays `clip` once beside the main channel, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    void Stop();
    bool get_isPlaying();
    // The playback position of the main channel in seconds.
    float get_time();
    void set_time(float value);
};

class AudioListener : public Behaviour
{
    BRASK_CLASS(AudioListener, Behaviour)
};

// The native bodies of the internal calls (before the runtime starts), and the classes above under
// their engine class ids (once it runs). The player's scripting start-up calls both.
void RegisterAudioInternalCalls();
void RegisterAudioScriptingClasses();
} // namespace KestoEngine
