#pragma once
// The audio module's interface. The core never calls the audio code directly: it asks for the
// installed instance and skips the work when there is none.
#include "Runtime/BaseClasses/BaseObject.h" // AwakeFromLoadMode

class WWW;
class AudioClip;
class ZedaDurerurod;
struct AudioCustomFilter;
namespace FMOD
{
class DSP;
}
// The audio kit's sound formats; the values are the kit's own.
enum FMOD_SOUND_TYPE : int;

class IAudio
{
public:
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    // Clips made from a finished download: any supported format, or Ogg Vorbis.
    virtual AudioClip* CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed,
                                              FMOD_SOUND_TYPE type) = 0;
    virtual AudioClip* CreateAudioClipOGGFromWWW(WWW& www) = 0;
    virtual bool IsFormatSupportedByPlatform(const char* type) = 0;
    // The custom filter that runs a script behaviour's OnAudioFilterRead, and its DSP unit.
    virtual FMOD::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(ZedaDurerurod* behaviour) = 0;
    virtual FMOD::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) = 0;
    virtual void SetBypassOnDSP(FMOD::DSP* dsp, bool bypass) = 0;
    virtual void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) = 0;

protected:
    ~IAudio() = default;
};

IAudio* GetIAudio();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetIAudio(IAudio* audio);
