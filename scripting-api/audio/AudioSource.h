#pragma once
// KestoEngine.AudioClip, KestoEngine.AudioSource and KestoEngine.AudioListener: the script handles
// of the engine's audio clip, source and listener. A clip has its length and two script callbacks
// through which generated samples can be supplied (reached from outside the script side through
// the Invoke…_Internal entries). A source has its volume and pitch, playback time, clip, loop
// switch, Play (now or, deprecated, after a delay in samples), Stop and PlayOneShot. Their bodies
// are the engine source's: a volume is clamped to 0..1 and reaches every playing channel, and
// Stop ends the main channel and every one-shot.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class AudioClip : public Object
{
    BRASK_CLASS(AudioClip, Object)
public:
    // Called with an array of samples to fill.
    class PCMReaderCallback : public System::MulticastDelegate
    {
        BRASK_CLASS(PCMReaderCallback, System::MulticastDelegate)
    public:
        void Invoke(brask::Array<float>* data);
        static PCMReaderCallback* Create(brask::Object* target, const char* methodName);
    };
    // Called with the new read position in samples.
    class PCMSetPositionCallback : public System::MulticastDelegate
    {
        BRASK_CLASS(PCMSetPositionCallback, System::MulticastDelegate)
    public:
        void Invoke(int32_t position);
        static PCMSetPositionCallback* Create(brask::Object* target, const char* methodName);
    };

    brask::Ref<PCMReaderCallback> m_PCMReaderCallback;
    brask::Ref<PCMSetPositionCallback> m_PCMSetPositionCallback;

    // Seconds of sound in the clip.
    float get_length();
    // Each calls its callback when there is one, else does nothing.
    void InvokePCMReaderCallback_Internal(brask::Array<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};

class AudioSource : public Behaviour
{
    BRASK_CLASS(AudioSource, Behaviour)
public:
    float get_volume();
    void set_volume(float value);
    // An infinite or not-a-number pitch is refused with a warning; the pitch stays.
    void set_pitch(float value);
    // The playback position of the main channel in seconds.
    float get_time();
    void set_time(float value);
    AudioClip* get_clip();
    // A new clip stops what the source plays on its main channel; null clears it.
    void set_clip(AudioClip* value);
    void set_loop(bool value);
    // Plays the clip from the playback time (a paused source resumes).
    void Play();
    // Deprecated: starts after `delay` samples at 44,100 Hz, with a warning.
    void Play(uint64_t delay);
    void Stop();
    // Plays `clip` once beside the main channel, at the source's volume times `volumeScale`; a
    // null or destroyed clip does nothing.
    void PlayOneShot(AudioClip* clip);
    void PlayOneShot(AudioClip* clip, float volumeScale);
    // Whether the main channel plays (the game's sound manager asks before cross-fading).
    bool get_isPlaying();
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
