#pragma once
// Sound files made by the tests themselves: 16-bit tones, WAV files, and Ogg Vorbis and MP3
// encodings of them, so no binary fixture is committed.
#include <cstdint>
#include <vector>

namespace audiofixtures
{
// `frames` frames of a sine tone at `frequency` Hz, the same in every channel, interleaved.
std::vector<int16_t> Tone(double frequency, int rate, int channels, int frames, double amplitude = 0.5);
// A RIFF WAV file of 16-bit PCM.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate);
// An Ogg Vorbis file (quality 0.4).
std::vector<uint8_t> Ogg(const std::vector<int16_t>& samples, int channels, int rate);
// An MP3 file at 128 kbit/s with its information frame (which tells decoders the encoder's delay
// and padding).
std::vector<uint8_t> Mp3(const std::vector<int16_t>& samples, int channels, int rate);
} // namespace audiofixtures
