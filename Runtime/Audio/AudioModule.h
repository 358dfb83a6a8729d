#pragma once
// The audio module's implementation of IAudio. Until the audio system exists it has nothing to
// drive, so every operation is a no-op.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule final : public IAudio
{
public:
    void SetPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}
    AudioClip* CreateAudioClipFromWWW(WWW&, bool, bool, bool, FMOD_SOUND_TYPE) override { return nullptr; }
    AudioClip* CreateAudioClipOGGFromWWW(WWW&) override { return nullptr; }
    bool IsFormatSupportedByPlatform(const char*) override { return false; }
    FMOD::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(ZedaDurerurod*) override { return nullptr; }
    FMOD::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter*) override { return nullptr; }
    void SetBypassOnDSP(FMOD::DSP*, bool) override {}
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode) override {}
};

// A new audio module object.
AudioModule* CreateAudioModule();
