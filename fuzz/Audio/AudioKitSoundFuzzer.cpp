// Fuzz target: arbitrary bytes handed to the audio kit's createSound from memory, then played for
// a few blocks. Input: one selector byte (bit 0: stream rather than sample; bits 1-2: the suggested
// type: none, WAV, Ogg Vorbis, MPEG), then the file's bytes.
#include <algorithm>

#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
FMOD::System* gSystem = nullptr;

std::vector<uint8_t> WithSelector(uint8_t selector, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> input(bytes.size() + 1);
    input[0] = selector;
    std::copy(bytes.begin(), bytes.end(), input.begin() + 1);
    return input;
}
} // namespace

void KestoFuzzInitialize()
{
    audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
    FMOD::System_Create(&gSystem);
    gSystem->setDSPBufferSize(256, 4);
    gSystem->init(kAudioKitMaxChannels, 0, nullptr);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    // The selector byte must exist before data[0] is read; a lone selector passes and gives
    // createSound a length of 0.
    if (size < 1)
        return;
    static const FMOD_SOUND_TYPE kTypes[] = {FMOD_SOUND_TYPE_UNKNOWN, FMOD_SOUND_TYPE_WAV, FMOD_SOUND_TYPE_OGGVORBIS,
                                             FMOD_SOUND_TYPE_MPEG};
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = sizeof info;
    info.length = unsigned(size - 1);
    // The mask keeps the index within the four types. Selector 4 shifts to 2, Ogg Vorbis, and its
    // clear low bit picks a sample.
    info.suggestedsoundtype = kTypes[(data[0] >> 1) & 3];
    const FMOD_MODE mode =
        FMOD_OPENMEMORY | FMOD_3D_CUSTOMROLLOFF | ((data[0] & 1) != 0 ? FMOD_CREATESTREAM : FMOD_CREATESAMPLE);
    FMOD::Sound* sound = nullptr;
    if (gSystem->createSound(reinterpret_cast<const char*>(data + 1), mode, &info, &sound) != FMOD_OK)
        return;
    FMOD::Channel* channel = nullptr;
    if (gSystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel) == FMOD_OK)
    {
        // 30000 Hz matches none of the seeds' rates (8000 and 22050), so a seed plays away from
        // its own rate.
        channel->setFrequency(30000.0f);
        audiokit::MixBlocks(gSystem, 8);
    }
    // Also reached when playSound fails, so a created sound does not outlive its input in the
    // system that all inputs share.
    sound->release();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    const auto tone = audiofixtures::Tone(440, 8000, 1, 800);
    // Selector 1 leaves the suggested type unknown for a WAV stream, while 2, 4 and 7 name the
    // format that follows.
    return {
        WithSelector(2, audiofixtures::Wav(tone, 1, 8000)),
        WithSelector(1, audiofixtures::Wav(audiofixtures::Tone(440, 8000, 2, 300), 2, 8000)),
        WithSelector(4, audiofixtures::Ogg(tone, 1, 8000)),
        WithSelector(7, audiofixtures::Mp3(audiofixtures::Tone(440, 22050, 1, 1200), 1, 22050)),
    };
}
