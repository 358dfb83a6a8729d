#pragma once
// The audio module's interface. The core never calls the audio code directly: it asks for the
// installed instance and skips the work when there is none.

class IAudio
{
public:
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;

protected:
    ~IAudio() = default;
};

IAudio* GetIAudio();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetIAudio(IAudio* audio);
