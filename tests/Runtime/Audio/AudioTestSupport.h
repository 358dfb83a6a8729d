#pragma once
// Shared set-up of the audio tests: the engine's classes once per process; per test a started
// audio manager in its context slot on the kit's non-realtime output (optionally into a WAV file)
// with a virtual time source, and helpers for clips and sources on game objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioListener.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/stand-ins/audio-kit/KitWav.h"

namespace audiotest
{
// The kit's time source in tests, in seconds.
extern double gNow;

class AudioTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A started manager; `wav` non-empty makes the kit write what it mixes there.
    void StartManager(const std::string& wav = "", audiokit::Output output = audiokit::Output::NonRealtime,
                      int dspBufferSize = 0);
    void StopManager();
    AudioClip* MakeClip(const std::vector<uint8_t>& bytes, int loadType, FMOD_SOUND_TYPE type, bool threeD);
    // A source with play-on-awake off, on a new active game object (or on `go`).
    AudioSource* MakeSource(AudioClip* clip, GameObject* go = nullptr);
    // Moves the virtual clock and runs one manager update.
    void Advance(double seconds);

    AudioManager* manager = nullptr;
};

} // namespace audiotest
