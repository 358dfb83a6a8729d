#pragma once
// The audio module's implementation of IAudio: the player loop, the shell's pause and the
// engine's clip downloads reach the audio manager through it, and script behaviours their audio
// filters, and the player loop, level loading and quitting the video textures.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule final : public IAudio
{
public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    AudioClip* CreateAudioClipFromWWW(WWW& www, bool threeD, bool stream, bool compressed,
                                      FMOD_SOUND_TYPE type) override;
    AudioClip* CreateAudioClipOGGFromWWW(WWW& www) override;
    bool IsFormatSupportedByPlatform(const char* type) override;
    FMOD::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateAudioCustomFilter(ZedaDurerurod* behaviour) override;
    FMOD::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter* filter) override;
    void SetBypassOnDSP(FMOD::DSP* dsp, bool bypass) override;
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode mode) override;
};

// A new audio module object.
AudioModule* CreateAudioModule();
// Gives script behaviours their audio filters (the audio entries of their services).
void InstallAudioScriptServices();
