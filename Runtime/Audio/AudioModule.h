#pragma once
// The audio module's implementation of IAudio. Until the audio system exists it has nothing to
// drive, so every operation is a no-op.
#include "Runtime/Interfaces/IAudio.h"

class AudioModule : public IAudio
{
public:
    void SetPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}
};

// A new audio module object.
AudioModule* CreateAudioModule();
