#pragma once
// The reverb preset rows shared by the reverb filter and the reverb zone, indexed by preset number.
#include "stand-ins/audio-kit/AudioKit.h"

constexpr int kReverbPresetCount = 27;
extern const FMOD_REVERB_PROPERTIES ReverbPresets[kReverbPresetCount];

// Whether `preset` selects a row of the table; any other value (above 26, or negative) means the
// component's own fields.
inline bool IsReverbPresetRow(int preset)
{
    return preset >= 0 && preset < kReverbPresetCount;
}
