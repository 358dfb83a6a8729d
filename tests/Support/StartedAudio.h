#pragma once
// An audio manager started in its context slot on the audio kit's output of choice (the
// non-realtime output mixes one block per update, so tests move playback by updating), and clips
// made from sound files in memory. Shared by the engine's audio tests and the game's sound tests.
#include <cstdint>
#include <string>
#include <vector>

#include "stand-ins/audio-kit/AudioKit.h"

class AudioClip;
class AudioManager;

namespace testsupport
{
// A new manager, started; `wav` non-empty makes the kit write what it mixes there.
AudioManager* StartAudioManager(audiokit::Output output = audiokit::Output::NonRealtime, const std::string& wav = "",
                                int dspBufferSize = 0);
// Deletes the manager (every clip and source should be gone first) and empties its slot.
void StopAudioManager(AudioManager* manager);
// A clip holding the sound file `bytes`.
AudioClip* NewAudioClip(const std::vector<uint8_t>& bytes, int loadType, FMOD_SOUND_TYPE type, bool threeD);
// A named 2D clip of a one-channel tone lasting `seconds`, decoded on load.
AudioClip* NewToneClip(const char* name, double seconds);
} // namespace testsupport
