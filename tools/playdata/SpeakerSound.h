#pragma once
// The sound of the play data's "Speaker" (written by make-play-data --sound): half a second of
// 16-bit stereo at 44,100 Hz, a 440 Hz tone on the left and 660 Hz on the right, interleaved.
#include <cmath>
#include <cstdint>
#include <vector>

namespace playdata
{
constexpr int kSpeakerRate = 44100;
constexpr int kSpeakerFrames = 22050;

inline std::vector<int16_t> SpeakerSamples()
{
    std::vector<int16_t> samples;
    samples.reserve(2 * kSpeakerFrames);
    for (int i = 0; i < kSpeakerFrames; ++i)
    {
        const double t = double(i) / kSpeakerRate;
        samples.push_back(int16_t(std::lround(0.4 * 32767.0 * std::sin(2.0 * M_PI * 440.0 * t))));
        samples.push_back(int16_t(std::lround(0.3 * 32767.0 * std::sin(2.0 * M_PI * 660.0 * t))));
    }
    return samples;
}

// The tone the spatial option's "Emitter" loops (make-play-data --spatial): 10 kHz, one channel.
constexpr int kEmitterRate = 44100;
constexpr double kEmitterToneHz = 10000.0;
constexpr double kEmitterAmplitude = 0.5;
} // namespace playdata
