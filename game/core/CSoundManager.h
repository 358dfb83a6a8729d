#pragma once
// CSoundManager: the game's sound player, one component that lives across scenes with one audio
// listener and five audio sources on its game object: effects, looping effects, the music source
// that fades out and the one that plays, and the voice source. Built so far: its start (the
// listener, the sources and their volumes) and the voice switch of the options, which mutes or
// restores the voice source. Music, effects and voice lines are still to come.
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class CSoundManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSoundManager, KestoEngine::ZedaDurerurod)
public:
    // Seconds of a music cross-fade.
    static constexpr float c_fFadeTime = 1.5f;

    // The manager set by its Awake; compares equal to null once its object is destroyed.
    static CSoundManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::AudioListener> m_Listener;
    brask::Ref<KestoEngine::AudioSource> m_Source;
    brask::Ref<KestoEngine::AudioSource> m_LoopSource;
    brask::Ref<KestoEngine::AudioSource> m_BGMSourcePrev;
    brask::Ref<KestoEngine::AudioSource> m_BGMSourceCur;
    brask::Ref<KestoEngine::AudioSource> m_MentSource;
    // Music volume (0.4), and the volume of effects and voices (1.0). Setting them leaves the
    // sources as they are.
    float BGMVolume;
    float Volume;

    // Keeps the object across scene loads, seeds the random stream from the time since start, and
    // adds the listener and the five sources (in the order of the fields above).
    void Awake();

    float get_BGMVolume() const { return BGMVolume; }
    void set_BGMVolume(float value) { BGMVolume = value; }
    float get_Volume() const { return Volume; }
    void set_Volume(float value) { Volume = value; }
    KestoEngine::AudioSource* GetDefaultSource() { return m_Source.Get(); }
    KestoEngine::AudioSource* GetMentSource() { return m_MentSource.Get(); }

    // The voice switch: the voice source plays at Volume when on and at 0 when off.
    void MentSoundOnOff(bool bOn);

private:
    static inline brask::Ref<CSoundManager> s_Instance;
};
} // namespace game
