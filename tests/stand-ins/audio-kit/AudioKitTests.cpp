// The audio kit on its own: decoding of each supported file type and refusal of broken ones,
// mixing into the WAV output sample by sample, channel handles that go stale, DSP-clock delays,
// the group tree, resampling, the rolloff callback, forced results and the memory callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Support/TestFolders.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
using audiofixtures::Tone;

// Reads the stereo float frames of a WAV file the kit wrote; its header states what the file holds.
std::vector<float> ReadKitWav(const std::string& path)
{
    uint32_t dataBytes = 0;
    std::vector<float> frames = audiotest::ReadKitWav(path, &dataBytes);
    std::error_code ec;
    const auto fileBytes = std::filesystem::file_size(path, ec);
    if (!ec && fileBytes >= 44)
    {
        EXPECT_EQ(size_t(dataBytes) + 44, fileBytes) << "the header states what the file holds";
    }
    return frames;
}

FMOD_CREATESOUNDEXINFO Info(const std::vector<uint8_t>& bytes, FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN)
{
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = sizeof info;
    info.length = unsigned(bytes.size());
    info.suggestedsoundtype = type;
    return info;
}

class AudioKitTest : public ::testing::Test
{
protected:
    void SetUp() override { audiokit::ResetForTests(); }
    void TearDown() override
    {
        if (system != nullptr)
            system->release();
        audiokit::ResetForTests();
    }
    // A started system; with `wav` it mixes into that file, one block per update.
    void Start(const std::string& wav = "", unsigned bufferLength = 256,
               audiokit::WavSamples samples = audiokit::WavSamples::Float32)
    {
        audiokit::Configure(audiokit::Output::NonRealtime, wav.c_str(), samples);
        ASSERT_EQ(FMOD_OK, FMOD::System_Create(&system));
        ASSERT_EQ(FMOD_OK, system->setDSPBufferSize(bufferLength, 4));
        ASSERT_EQ(FMOD_OK, system->init(100, 0, nullptr));
    }
    FMOD::Sound* Create(const std::vector<uint8_t>& bytes, FMOD_MODE mode,
                        FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN, FMOD_RESULT* result = nullptr)
    {
        FMOD_CREATESOUNDEXINFO info = Info(bytes, type);
        FMOD::Sound* sound = nullptr;
        const FMOD_RESULT r =
            system->createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, &info, &sound);
        if (result != nullptr)
            *result = r;
        return sound;
    }
    FMOD::System* system = nullptr;
};

TEST_F(AudioKitTest, DecodesEachSupportedTypeWithItsLengthAndFormat)
{
    Start();
    const auto mono = Tone(440, 22050, 1, 22050);
    const auto stereo = Tone(440, 44100, 2, 44100);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        FMOD_SOUND_TYPE suggested;
        FMOD_MODE mode;
        FMOD_SOUND_TYPE type;
        int channels;
        float frequency;
        unsigned frames;
        unsigned tolerance;
    };
    const Case cases[] = {
        {"wav mono sample", audiofixtures::Wav(mono, 1, 22050), FMOD_SOUND_TYPE_UNKNOWN, FMOD_CREATESAMPLE,
         FMOD_SOUND_TYPE_WAV, 1, 22050, 22050, 0},
        {"wav stereo stream", audiofixtures::Wav(stereo, 2, 44100), FMOD_SOUND_TYPE_WAV, FMOD_CREATESTREAM,
         FMOD_SOUND_TYPE_WAV, 2, 44100, 44100, 0},
        {"ogg sample told from its bytes", audiofixtures::Ogg(stereo, 2, 44100), FMOD_SOUND_TYPE_UNKNOWN,
         FMOD_CREATESAMPLE, FMOD_SOUND_TYPE_OGGVORBIS, 2, 44100, 44100, 0},
        {"ogg stream", audiofixtures::Ogg(mono, 1, 22050), FMOD_SOUND_TYPE_OGGVORBIS, FMOD_CREATESTREAM,
         FMOD_SOUND_TYPE_OGGVORBIS, 1, 22050, 22050, 0},
        // The encoder's delay and padding are within one MPEG frame of 1152 samples each side.
        {"mp3 compressed sample", audiofixtures::Mp3(stereo, 2, 44100), FMOD_SOUND_TYPE_MPEG,
         FMOD_CREATECOMPRESSEDSAMPLE | FMOD_ACCURATETIME, FMOD_SOUND_TYPE_MPEG, 2, 44100, 44100, 2304},
        {"mp3 stream as the hardware decoder type", audiofixtures::Mp3(stereo, 2, 44100), FMOD_SOUND_TYPE_AUDIOQUEUE,
         FMOD_CREATESTREAM, FMOD_SOUND_TYPE_MPEG, 2, 44100, 44100, 2304},
        {"wav under a wrong suggestion", audiofixtures::Wav(mono, 1, 22050), FMOD_SOUND_TYPE_OGGVORBIS,
         FMOD_CREATESAMPLE, FMOD_SOUND_TYPE_WAV, 1, 22050, 22050, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FMOD_RESULT result;
        FMOD::Sound* sound = Create(c.bytes, c.mode, c.suggested, &result);
        ASSERT_EQ(FMOD_OK, result) << FMOD_ErrorString(result);
        FMOD_SOUND_TYPE type;
        int channels = 0;
        ASSERT_EQ(FMOD_OK, sound->getFormat(&type, nullptr, &channels, nullptr));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(c.channels, channels);
        float frequency = 0;
        sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
        EXPECT_EQ(c.frequency, frequency);
        unsigned frames = 0, ms = 0;
        sound->getLength(&frames, FMOD_TIMEUNIT_PCM);
        sound->getLength(&ms, FMOD_TIMEUNIT_MS);
        EXPECT_NEAR(double(c.frames), double(frames), double(c.tolerance));
        EXPECT_NEAR(1000.0, double(ms), 1000.0 * c.tolerance / c.frequency + 1);
        sound->release();
    }
}

TEST_F(AudioKitTest, RefusesBrokenOrUnsupportedBytesWithoutASound)
{
    Start();
    auto wav = audiofixtures::Wav(Tone(440, 8000, 1, 800), 1, 8000);
    auto bigData = wav;
    bigData[40] = 0xff; // data chunk claims more than is left
    auto truncated = wav;
    truncated.resize(60);
    auto noFormat = wav;
    std::memcpy(noFormat.data() + 12, "junk", 4);
    auto badBits = wav;
    badBits[34] = 12;
    auto ogg = audiofixtures::Ogg(Tone(440, 8000, 1, 8000), 1, 8000);
    auto oggHead = std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60);
    auto mp3 = audiofixtures::Mp3(Tone(440, 44100, 1, 4410), 1, 44100);
    auto mp3Head = std::vector<uint8_t>(mp3.begin(), mp3.begin() + 3);
    const std::vector<uint8_t> noise = {0x13, 0x37, 0x00, 0x42, 0x99, 0x01, 0x02, 0x03};
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        FMOD_SOUND_TYPE suggested;
        FMOD_RESULT result;
    };
    const Case cases[] = {
        {"wav data chunk larger than the bytes left", bigData, FMOD_SOUND_TYPE_WAV, FMOD_ERR_FILE_BAD},
        {"wav cut inside its data chunk", truncated, FMOD_SOUND_TYPE_UNKNOWN, FMOD_ERR_FILE_BAD},
        {"wav without a format chunk", noFormat, FMOD_SOUND_TYPE_UNKNOWN, FMOD_ERR_FILE_BAD},
        {"wav of 12-bit samples", badBits, FMOD_SOUND_TYPE_UNKNOWN, FMOD_ERR_FORMAT},
        {"ogg cut inside its headers", oggHead, FMOD_SOUND_TYPE_OGGVORBIS, FMOD_ERR_FILE_BAD},
        {"mpeg cut to three bytes", mp3Head, FMOD_SOUND_TYPE_MPEG, FMOD_ERR_FILE_BAD},
        {"bytes of no known type", noise, FMOD_SOUND_TYPE_UNKNOWN, FMOD_ERR_FORMAT},
        {"a tracker type", wav, FMOD_SOUND_TYPE_XM, FMOD_ERR_FORMAT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (FMOD_MODE mode : {FMOD_CREATESAMPLE, FMOD_CREATESTREAM})
        {
            FMOD_RESULT result;
            FMOD::Sound* sound = Create(c.bytes, mode, c.suggested, &result);
            EXPECT_EQ(nullptr, sound);
            if (c.result == FMOD_ERR_FILE_BAD)
            {
                EXPECT_TRUE(result == FMOD_ERR_FILE_BAD || result == FMOD_ERR_FORMAT) << result;
            }
            else
            {
                EXPECT_EQ(c.result, result);
            }
        }
    }
}

TEST_F(AudioKitTest, WavOutputHoldsA2DStereoSampleExactlyAndStaysSilentAfterItEnds)
{
    const std::string out = testfolders::TestPath("out.wav");
    Start(out, 256);
    const auto samples = Tone(440, 44100, 2, 1000, 0.7);
    FMOD::Sound* sound = Create(audiofixtures::Wav(samples, 2, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    ASSERT_NE(nullptr, sound);
    audiokit::MixBlocks(system, 2); // silence before the channel starts
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    for (int i = 0; i < 5; ++i)
        system->update();
    system->close();
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(7 * 256 * 2), mixed.size());
    for (size_t i = 0; i < 512 * 2; ++i)
        ASSERT_EQ(0.0f, mixed[i]) << i;
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(float(samples[i]) / 32768.0f, mixed[512 * 2 + i]) << i;
    for (size_t i = 512 * 2 + samples.size(); i < mixed.size(); ++i)
        ASSERT_EQ(0.0f, mixed[i]) << i;
    bool playing = true;
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, channel->isPlaying(&playing));
    EXPECT_FALSE(playing);
}

// A 16-bit clip played alone at volume 1 comes out of the 16-bit WAV output as it went in, the
// extremes of the sample range included.
TEST_F(AudioKitTest, Pcm16WavOutputGivesBackTheSamplesOfAClipPlayedAtVolumeOne)
{
    const std::vector<int16_t> samples = {0, 1, -1, 20000, -20000, 12345, 32767, -32768, 16384, -16385};
    const std::string out = testfolders::TestPath("pcm16-exact.wav");
    Start(out, 256, audiokit::WavSamples::Pcm16);
    std::vector<int16_t> stereo;
    for (int16_t sample : samples)
        stereo.insert(stereo.end(), {sample, int16_t(-sample - 1)});
    FMOD::Sound* sound = Create(audiofixtures::Wav(stereo, 2, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    ASSERT_NE(nullptr, sound);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    system->update();
    system->close();

    const std::vector<unsigned char> bytes = audiotest::ReadKitWavBytes(out);
    audiotest::KitWavHeader header;
    ASSERT_TRUE(audiotest::ReadKitWavHeader(bytes, header));
    ASSERT_EQ(16, header.bitsPerSample);
    ASSERT_LE(44 + stereo.size() * 2, bytes.size());
    for (size_t i = 0; i < stereo.size(); ++i)
    {
        SCOPED_TRACE(stereo[i]);
        EXPECT_EQ(stereo[i], int16_t(audiotest::LittleEndian(bytes.data() + 44 + 2 * i, 2)));
    }
}

TEST_F(AudioKitTest, Pcm16WavOutputStatesItsFormatAndRoundsAndClampsTheMixedSamples)
{
    // One stereo sound played on two channels at once, so each output sample is twice the input;
    // the right side holds 500 throughout.
    struct Case
    {
        int16_t input;
        int16_t output;
    };
    const Case cases[] = {
        {0, 0},           // silence
        {1000, 2000},     // twice the input, exactly
        {-10000, -20000}, //
        {12345, 24690},   //
        {16384, 32767},   // +1.0 takes the largest positive sample
        {24576, 32767},   // 1.5 clamps to full scale
        {-16384, -32768}, // -1.0 is the most negative sample
        {-24576, -32768}, // -1.5 clamps to full scale
        {-32768, -32768}, // -2.0 as well
    };
    std::vector<int16_t> samples;
    for (const Case& c : cases)
        samples.insert(samples.end(), {c.input, int16_t(500)});
    const std::string out = testfolders::TestPath("pcm16.wav");
    Start(out, 256, audiokit::WavSamples::Pcm16);
    FMOD::Sound* sound = Create(audiofixtures::Wav(samples, 2, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    ASSERT_NE(nullptr, sound);
    FMOD::Channel* channels[2] = {};
    for (FMOD::Channel*& channel : channels)
        ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    system->update();
    system->update();
    system->close();

    const std::vector<unsigned char> bytes = audiotest::ReadKitWavBytes(out);
    audiotest::KitWavHeader header;
    ASSERT_TRUE(audiotest::ReadKitWavHeader(bytes, header));
    EXPECT_EQ(0, std::memcmp(bytes.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 8, "WAVEfmt ", 8));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 36, "data", 4));
    EXPECT_EQ(bytes.size() - 8, audiotest::LittleEndian(bytes.data() + 4, 4));
    EXPECT_EQ(1, header.format);
    EXPECT_EQ(2, header.channels);
    EXPECT_EQ(44100u, header.sampleRate);
    EXPECT_EQ(44100u * 4, header.byteRate);
    EXPECT_EQ(4, header.blockAlign);
    EXPECT_EQ(16, header.bitsPerSample);
    ASSERT_EQ(2u * 256 * 4, header.dataBytes);
    ASSERT_EQ(44 + size_t(header.dataBytes), bytes.size());

    const unsigned char* data = bytes.data() + 44;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].input);
        EXPECT_EQ(cases[i].output, int16_t(audiotest::LittleEndian(data + 4 * i, 2)));
        EXPECT_EQ(1000, int16_t(audiotest::LittleEndian(data + 4 * i + 2, 2)));
    }
    for (size_t i = 2 * std::size(cases); i < header.dataBytes / 2; ++i)
        ASSERT_EQ(0, int16_t(audiotest::LittleEndian(data + 2 * i, 2))) << i;
    // The reader gives the same samples as floats.
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(2 * 256 * 2), mixed.size());
    EXPECT_FLOAT_EQ(2000.0f / 32768.0f, mixed[2]);
    EXPECT_FLOAT_EQ(32767.0f / 32768.0f, mixed[8]);
}

TEST_F(AudioKitTest, EndedAndStoppedChannelsAnswerInvalidHandleAndTheirIndexIsReused)
{
    Start();
    FMOD::Sound* sound = Create(audiofixtures::Wav(Tone(440, 44100, 1, 300), 1, 44100), FMOD_CREATESAMPLE);
    FMOD::Channel* first = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &first));
    bool paused = true;
    EXPECT_EQ(FMOD_OK, first->getPaused(&paused));
    EXPECT_FALSE(paused);
    audiokit::MixBlocks(system, 2); // 512 frames: the sound has ended
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, first->getPaused(&paused));
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, first->setVolume(0.5f));

    FMOD::Channel* second = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &second));
    int firstIndex = -1, secondIndex = -1;
    EXPECT_EQ(FMOD_OK, second->getIndex(&secondIndex));
    EXPECT_EQ(0, secondIndex);
    EXPECT_NE(first, second);
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, first->getIndex(&firstIndex));
    EXPECT_EQ(FMOD_OK, second->stop());
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, second->stop());
    EXPECT_EQ(0, audiokit::CountLiveChannels(system));
}

TEST_F(AudioKitTest, AllHundredChannelsCanPlayAndOneMoreIsRefused)
{
    Start();
    FMOD::Sound* sound = Create(audiofixtures::Wav(Tone(440, 44100, 1, 300), 1, 44100), FMOD_CREATESAMPLE);
    FMOD::Channel* channel = nullptr;
    for (int i = 0; i < kAudioKitMaxChannels; ++i)
        ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel)) << i;
    EXPECT_EQ(FMOD_ERR_CHANNEL_ALLOC, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
    EXPECT_EQ(nullptr, channel);
}

TEST_F(AudioKitTest, StartDelayOnTheDSPClockHoldsTheChannelSilentToTheExactFrame)
{
    const std::string out = testfolders::TestPath("delay.wav");
    Start(out, 256);
    const std::vector<int16_t> ones(4000, 16384);
    FMOD::Sound* sound = Create(audiofixtures::Wav(ones, 1, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
    ASSERT_EQ(FMOD_OK, channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 300));
    ASSERT_EQ(FMOD_OK, channel->setPaused(false));
    audiokit::MixBlocks(system, 4);
    unsigned hi = 1, lo = 0;
    ASSERT_EQ(FMOD_OK, system->getDSPClock(&hi, &lo));
    EXPECT_EQ(0u, hi);
    EXPECT_EQ(1024u, lo);
    unsigned position = 0;
    channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(1024u - 300u, position);
    system->close();
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(2048), mixed.size());
    EXPECT_EQ(0.0f, mixed[2 * 299]);
    EXPECT_EQ(0.5f, mixed[2 * 300]);
    EXPECT_EQ(0.5f, mixed[2 * 300 + 1]);
}

TEST_F(AudioKitTest, GroupsReparentAndTheirVolumePauseAndMuteReachTheirChannels)
{
    const std::string out = testfolders::TestPath("groups.wav");
    Start(out, 64);
    FMOD::ChannelGroup *master = nullptr, *a = nullptr, *b = nullptr, *child = nullptr;
    ASSERT_EQ(FMOD_OK, system->getMasterChannelGroup(&master));
    ASSERT_EQ(FMOD_OK, system->createChannelGroup("A", &a));
    ASSERT_EQ(FMOD_OK, system->createChannelGroup("B", &b));
    ASSERT_EQ(FMOD_OK, system->createChannelGroup("Child", &child));
    ASSERT_EQ(FMOD_OK, a->addGroup(child));
    ASSERT_EQ(FMOD_OK, b->addGroup(child)); // moves it
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, child->addGroup(b)) << "no loops";
    audiokit::GroupInfo groups[8];
    ASSERT_EQ(4, audiokit::GetGroups(system, groups, 8));
    EXPECT_STREQ("Child", groups[3].name);
    EXPECT_STREQ("B", groups[3].parent);
    int count = -1;
    a->getNumGroups(&count);
    EXPECT_EQ(0, count);

    const std::vector<int16_t> ones(64 * 10, 16384);
    FMOD::Sound* sound = Create(audiofixtures::Wav(ones, 1, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
    ASSERT_EQ(FMOD_OK, channel->setChannelGroup(child));
    ASSERT_EQ(FMOD_OK, channel->setPaused(false));
    b->setVolume(0.5f);
    audiokit::MixBlocks(system, 1); // 0.25
    b->setPaused(true);
    audiokit::MixBlocks(system, 1); // held: 0 and no progress
    b->setPaused(false);
    child->setMute(true);
    audiokit::MixBlocks(system, 1); // 0, moving on
    child->setMute(false);
    b->release();                   // the child goes to the master group
    audiokit::MixBlocks(system, 1); // 0.5
    FMOD::ChannelGroup* parent = nullptr;
    child->getParentGroup(&parent);
    EXPECT_EQ(master, parent);
    unsigned position = 0;
    channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(64u * 3, position);
    system->close();
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(4 * 64 * 2), mixed.size());
    const float expected[] = {0.25f, 0.0f, 0.0f, 0.5f};
    for (int block = 0; block < 4; ++block)
    {
        SCOPED_TRACE(block);
        EXPECT_EQ(expected[block], mixed[size_t(block) * 128]);
        EXPECT_EQ(expected[block], mixed[size_t(block) * 128 + 127]);
    }
}

// The mix lays out which channels and groups sound once and keeps that layout across blocks: each
// change made between two blocks must reach the very next block.
TEST_F(AudioKitTest, ChangesBetweenBlocksReachTheNextBlock)
{
    struct Case
    {
        const char* name;
        float second; // the level of the block after the change
        void (*change)(FMOD::System*, FMOD::Channel*, FMOD::ChannelGroup* held, FMOD::ChannelGroup* half, FMOD::Sound*);
    };
    const Case cases[] = {
        {"into a paused group", 0.0f,
         [](FMOD::System*, FMOD::Channel* c, FMOD::ChannelGroup* held, FMOD::ChannelGroup*, FMOD::Sound*) {
             c->setChannelGroup(held);
         }},
        {"into a silent group at half volume", 0.25f,
         [](FMOD::System*, FMOD::Channel* c, FMOD::ChannelGroup*, FMOD::ChannelGroup* half, FMOD::Sound*) {
             c->setChannelGroup(half);
         }},
        {"a paused group resumed under a silent one", 0.25f,
         [](FMOD::System*, FMOD::Channel* c, FMOD::ChannelGroup* held, FMOD::ChannelGroup* half, FMOD::Sound*) {
             c->setChannelGroup(held);
             half->addGroup(held);
             held->setPaused(false);
         }},
        {"a second channel started", 1.0f,
         [](FMOD::System* s, FMOD::Channel*, FMOD::ChannelGroup*, FMOD::ChannelGroup*, FMOD::Sound* sound) {
             FMOD::Channel* second = nullptr;
             s->playSound(FMOD_CHANNEL_FREE, sound, false, &second);
         }},
        {"a new group taking the channel", 0.5f,
         [](FMOD::System* s, FMOD::Channel* c, FMOD::ChannelGroup*, FMOD::ChannelGroup*, FMOD::Sound*) {
             FMOD::ChannelGroup* fresh = nullptr;
             s->createChannelGroup("Fresh", &fresh);
             c->setChannelGroup(fresh);
         }},
        {"the channel stopped", 0.0f,
         [](FMOD::System*, FMOD::Channel* c, FMOD::ChannelGroup*, FMOD::ChannelGroup*, FMOD::Sound*) { c->stop(); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        audiokit::ResetForTests();
        const std::string out = testfolders::TestPath("between-blocks.wav");
        Start(out, 64);
        FMOD::ChannelGroup *held = nullptr, *half = nullptr;
        ASSERT_EQ(FMOD_OK, system->createChannelGroup("Held", &held));
        ASSERT_EQ(FMOD_OK, system->createChannelGroup("Half", &half));
        held->setPaused(true);
        half->setVolume(0.5f);
        const std::vector<int16_t> level(64 * 4, 16384); // 0.5 each
        FMOD::Sound* sound = Create(audiofixtures::Wav(level, 1, 44100), FMOD_CREATESAMPLE | FMOD_2D);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
        audiokit::MixBlocks(system, 1);
        test.change(system, channel, held, half, sound);
        audiokit::MixBlocks(system, 1);
        system->release();
        system = nullptr;
        const std::vector<float> mixed = ReadKitWav(out);
        ASSERT_EQ(size_t(2 * 64 * 2), mixed.size());
        EXPECT_EQ(0.5f, mixed[0]);
        EXPECT_EQ(test.second, mixed[128]);
        EXPECT_EQ(test.second, mixed[255]);
    }
}

TEST_F(AudioKitTest, LinearResamplingAndPanBalance)
{
    const std::string out = testfolders::TestPath("resample.wav");
    Start(out, 64);
    // A ramp at half the mixing rate: every other output frame lies halfway between two inputs.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 200; ++i)
        ramp.push_back(int16_t(i * 100));
    FMOD::Sound* sound = Create(audiofixtures::Wav(ramp, 1, 22050), FMOD_CREATESAMPLE | FMOD_2D);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
    channel->setPan(0.5f); // to the right: the left side at half
    channel->setPaused(false);
    audiokit::MixBlocks(system, 1);
    system->close();
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(128), mixed.size());
    for (int f = 0; f < 64; ++f)
    {
        SCOPED_TRACE(f);
        const float expected = float(f) * 50.0f / 32768.0f;
        EXPECT_NEAR(expected * 0.5f, mixed[2 * size_t(f)], 1e-6);
        EXPECT_NEAR(expected, mixed[2 * size_t(f) + 1], 1e-6);
    }
}

float gRolloffDistance = -1.0f;
FMOD::Channel* gRolloffChannel = nullptr;
float HalfRolloff(FMOD::Channel* channel, float distance)
{
    gRolloffDistance = distance;
    gRolloffChannel = channel;
    void* userData = nullptr;
    channel->getUserData(&userData); // callbacks may call back into the kit
    return 0.5f;
}

TEST_F(AudioKitTest, CustomRolloffGainComesFromTheCallbackAtTheListenerDistance)
{
    const std::string out = testfolders::TestPath("rolloff.wav");
    Start(out, 64);
    ASSERT_EQ(FMOD_OK, system->set3DRolloffCallback(&HalfRolloff));
    const FMOD_VECTOR listener{1, 2, 3};
    system->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
    const std::vector<int16_t> ones(640, 16384);
    FMOD::Sound* sound =
        Create(audiofixtures::Wav(ones, 1, 44100), FMOD_CREATESAMPLE | FMOD_3D | FMOD_3D_CUSTOMROLLOFF);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
    const FMOD_VECTOR at{4, 6, 3};
    channel->set3DAttributes(&at, nullptr);
    channel->setPaused(false);
    audiokit::MixBlocks(system, 1);
    channel->set3DPanLevel(0.0f); // plain 2D: no distance gain
    audiokit::MixBlocks(system, 1);
    EXPECT_FLOAT_EQ(5.0f, gRolloffDistance);
    EXPECT_EQ(channel, gRolloffChannel);
    system->close();
    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(256), mixed.size());
    // The source lies 0.6 towards the listener's right: the right side keeps the rolloff gain, the
    // left drops to 0.4 of it; in plain 2D both sides hear the clip as it is.
    EXPECT_EQ(0.25f, mixed[1]);
    EXPECT_NEAR(0.1f, mixed[0], 1e-6);
    EXPECT_EQ(0.5f, mixed[128]);
    EXPECT_EQ(0.5f, mixed[129]);
}

TEST_F(AudioKitTest, AStreamPlaysOnOneChannelAtATime)
{
    Start();
    const auto stereo = Tone(440, 44100, 2, 20000);
    FMOD::Sound* stream = Create(audiofixtures::Ogg(stereo, 2, 44100), FMOD_CREATESTREAM);
    ASSERT_NE(nullptr, stream);
    FMOD::Channel *first = nullptr, *second = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, stream, false, &first));
    audiokit::MixBlocks(system, 30);
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, stream, false, &second));
    bool playing = false;
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, first->isPlaying(&playing));
    unsigned position = 1;
    second->getPosition(&position, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(0u, position);
    // The stream is read through its window to the end, and the channel ends there.
    audiokit::MixBlocks(system, 100);
    EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, second->isPlaying(&playing));
}

// A looping mono stream at the mix rate, read through its window more than once and around its
// end, comes out sample for sample until its end delay, which falls inside a block, and then stops.
TEST_F(AudioKitTest, ALoopingStreamComesOutSampleForSampleAcrossItsWindowsToItsEndDelay)
{
    // At the mixing rate each output frame is an input frame; at other rates it lies between two,
    // linearly, the position stepping by the rates' ratio and wrapping at the loop.
    for (const int rate : {44100, 22050, 32000})
    {
        SCOPED_TRACE(rate);
        const std::string out = testfolders::TestPath("loop-" + std::to_string(rate) + ".wav");
        Start(out, 256);
        std::vector<int16_t> ramp(5000);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = int16_t(int(i % 4001) * 8 - 16000);
        FMOD::Sound* stream = Create(audiofixtures::Wav(ramp, 1, rate), FMOD_CREATESTREAM | FMOD_LOOP_NORMAL | FMOD_2D);
        ASSERT_NE(nullptr, stream);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, stream, true, &channel));
        constexpr unsigned kEnd = 12345; // past a loop and a window, inside a block
        ASSERT_EQ(FMOD_OK, channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, 0, kEnd));
        ASSERT_EQ(FMOD_OK, channel->setPaused(false));
        audiokit::MixBlocks(system, 50);
        bool playing = true;
        EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, channel->isPlaying(&playing)) << "ended at its delay";
        system->close();
        const std::vector<float> mixed = ReadKitWav(out);
        ASSERT_EQ(size_t(50 * 256 * 2), mixed.size());
        const double step = double(rate) / 44100.0;
        double position = 0.0;
        for (size_t frame = 0; frame < mixed.size() / 2; ++frame)
        {
            float expected = 0.0f;
            if (frame < kEnd)
            {
                if (position >= double(ramp.size()))
                    position = std::fmod(position, double(ramp.size()));
                const size_t at = size_t(position);
                const float fraction = float(position - double(at));
                expected = float(ramp[at]) / 32768.0f;
                if (fraction != 0.0f)
                    expected += (float(ramp[(at + 1) % ramp.size()]) / 32768.0f - expected) * fraction;
                position += step;
            }
            ASSERT_EQ(expected, mixed[2 * frame]) << frame;
            ASSERT_EQ(expected, mixed[2 * frame + 1]) << frame;
        }
        TearDown();
        system = nullptr;
        SetUp();
    }
}

TEST_F(AudioKitTest, AWavStreamOfEachSampleWidthPlaysItsSamples)
{
    // Mono 44.1 kHz WAV streams of every width the kit reads, each holding -1, 0.5, 0 and -0.5:
    // a width decoded with the wrong scale, sign or stride gives other values.
    struct Case
    {
        const char* name;
        uint16_t formatTag;
        uint16_t bits;
        std::vector<unsigned char> data;
    };
    const auto le = [](std::vector<unsigned char>& to, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to.push_back(uint8_t(value >> (8 * i)));
    };
    const auto series = [&](int bytes, const std::vector<uint64_t>& values) {
        std::vector<unsigned char> data;
        for (uint64_t v : values)
            le(data, v, bytes);
        return data;
    };
    const auto floatBits = [](float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return uint64_t(bits);
    };
    const std::vector<Case> cases = {
        {"8-bit", 1, 8, series(1, {0, 192, 128, 64})},
        {"16-bit", 1, 16, series(2, {0x8000, 0x4000, 0, 0xC000})},
        {"24-bit", 1, 24, series(3, {0x800000, 0x400000, 0, 0xC00000})},
        {"32-bit", 1, 32, series(4, {0x80000000u, 0x40000000u, 0, 0xC0000000u})},
        {"float", 3, 32, series(4, {floatBits(-1.0f), floatBits(0.5f), floatBits(0.0f), floatBits(-0.5f)})},
    };
    const float expected[4] = {-1.0f, 0.5f, 0.0f, -0.5f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = testfolders::TestPath(std::string("width-") + c.name + ".wav");
        Start(out, 256);
        std::vector<unsigned char> wav;
        const uint32_t dataBytes = uint32_t(c.data.size());
        wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
        le(wav, 36 + dataBytes, 4);
        wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        le(wav, 16, 4);
        le(wav, c.formatTag, 2);
        le(wav, 1, 2);
        le(wav, 44100, 4);
        le(wav, 44100u * (c.bits / 8), 4);
        le(wav, c.bits / 8, 2);
        le(wav, c.bits, 2);
        wav.insert(wav.end(), {'d', 'a', 't', 'a'});
        le(wav, dataBytes, 4);
        wav.insert(wav.end(), c.data.begin(), c.data.end());
        FMOD::Sound* stream = Create(wav, FMOD_CREATESTREAM | FMOD_2D);
        ASSERT_NE(nullptr, stream);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, stream, false, &channel));
        audiokit::MixBlocks(system, 1);
        system->close();
        const std::vector<float> mixed = ReadKitWav(out);
        ASSERT_EQ(size_t(256 * 2), mixed.size());
        for (size_t frame = 0; frame < 4; ++frame)
        {
            EXPECT_EQ(expected[frame], mixed[2 * frame]) << frame;
            EXPECT_EQ(expected[frame], mixed[2 * frame + 1]) << frame;
        }
        EXPECT_EQ(0.0f, mixed[2 * 4]) << "silent after the stream's four frames";
        TearDown();
        system = nullptr;
        SetUp();
    }
}

TEST_F(AudioKitTest, RealtimeOutputFollowsTheTimeSource)
{
    static double now = 0.0;
    audiokit::SetTimeSource([] { return now; });
    now = 10.0;
    audiokit::Configure(audiokit::Output::Realtime, nullptr);
    ASSERT_EQ(FMOD_OK, FMOD::System_Create(&system));
    int drivers = -1;
    system->getNumDrivers(&drivers);
    EXPECT_EQ(0, drivers) << "no WAV file, no driver";
    ASSERT_EQ(FMOD_OK, system->init(100, 0, nullptr));
    now = 12.0;
    unsigned hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    EXPECT_EQ(86u * 1024u, lo) << "the block boundary nearest to frame 88,200";
    now = 12.5;
    system->update();
    system->getDSPClock(&hi, &lo);
    EXPECT_EQ(108u * 1024u, lo) << "the block boundary nearest to frame 110,250";
}

// The realtime output's inline mixing is timed on the calling thread only while timing is on, and
// only when a block was mixed: a silent kit moves its clock without mixing.
TEST_F(AudioKitTest, RealtimeMixingIsTimedOnlyWhileAskedAndOnlyWhenItMixes)
{
    static double now = 0.0;
    audiokit::SetTimeSource([] { return now; });
    now = 1.0;
    audiokit::Configure(audiokit::Output::Realtime, nullptr);
    ASSERT_EQ(FMOD_OK, FMOD::System_Create(&system));
    ASSERT_EQ(FMOD_OK, system->init(100, 0, nullptr));
    const uint64_t mixesBefore = audiokit::GetTimedMixes();
    const double secondsBefore = audiokit::GetMixSeconds();
    audiokit::SetMixTiming(true);
    now = 2.0;
    system->update();
    EXPECT_EQ(mixesBefore, audiokit::GetTimedMixes()) << "nothing playing: the clock moves, nothing is mixed";

    FMOD::Sound* tone = Create(audiofixtures::Wav(Tone(440, 44100, 1, 44100), 1, 44100),
                               FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL | FMOD_2D);
    ASSERT_NE(nullptr, tone);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, tone, false, &channel));
    now = 2.5;
    system->update();
    EXPECT_EQ(mixesBefore + 1, audiokit::GetTimedMixes()) << "one catch-up of the half second's blocks";
    EXPECT_GT(audiokit::GetMixSeconds(), secondsBefore);

    audiokit::SetMixTiming(false);
    const double secondsTimed = audiokit::GetMixSeconds();
    now = 3.0;
    system->update();
    unsigned hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    EXPECT_EQ(86u * 1024u, lo) << "still mixed up to the block nearest to frame 88,200, two seconds in";
    EXPECT_EQ(mixesBefore + 1, audiokit::GetTimedMixes()) << "untimed once off";
    EXPECT_EQ(secondsTimed, audiokit::GetMixSeconds());
}

TEST_F(AudioKitTest, ForcedResultsRefuseOnlyTheNamedCall)
{
    audiokit::ForceResult("setSpeakerMode", FMOD_RESULT(39), 7);
    ASSERT_EQ(FMOD_OK, FMOD::System_Create(&system));
    EXPECT_EQ(FMOD_RESULT(39), system->setSpeakerMode(7));
    EXPECT_EQ(FMOD_OK, system->setSpeakerMode(2));
    EXPECT_STREQ("Unknown error.", FMOD_ErrorString(FMOD_RESULT(96)));
    EXPECT_STREQ("Unknown error.", FMOD_ErrorString(FMOD_RESULT(-1)));
    EXPECT_STRNE("Unknown error.", FMOD_ErrorString(FMOD_RESULT(95)));
}

TEST_F(AudioKitTest, InitKeepsTheAudioSessionRecord)
{
    ASSERT_EQ(FMOD_OK, FMOD::System_Create(&system));
    FMOD_IPHONE_EXTRADRIVERDATA session{4, false, true};
    ASSERT_EQ(FMOD_OK, system->init(100, 0, &session));
    FMOD_IPHONE_EXTRADRIVERDATA kept{};
    ASSERT_TRUE(audiokit::LastSessionRecord(&kept));
    EXPECT_EQ(4u, kept.sessionCategory);
    EXPECT_TRUE(kept.forceMixWithOthers);
}

std::vector<unsigned> gAllocTypes;
TEST_F(AudioKitTest, EveryKitBlockGoesThroughTheInstalledCallbacksUnderItsMemoryType)
{
    gAllocTypes.clear();
    ASSERT_EQ(FMOD_OK, FMOD::Memory_Initialize(
                           nullptr, 0,
                           [](unsigned size, FMOD_MEMORY_TYPE type, const char*) -> void* {
                               gAllocTypes.push_back(type);
                               return std::malloc(size);
                           },
                           [](void* p, unsigned size, FMOD_MEMORY_TYPE type, const char*) -> void* {
                               gAllocTypes.push_back(type);
                               return std::realloc(p, size);
                           },
                           [](void* p, FMOD_MEMORY_TYPE, const char*) { std::free(p); }, FMOD_MEMORY_ALL));
    Start();
    const long long sampleBefore = audiokit::LiveBytes(3);
    const auto mono = Tone(440, 44100, 1, 1000);
    FMOD::Sound* sample = Create(audiofixtures::Wav(mono, 1, 44100), FMOD_CREATESAMPLE);
    EXPECT_EQ(sampleBefore + 1000 * 4, audiokit::LiveBytes(3));
    FMOD::Sound* stream = Create(audiofixtures::Wav(mono, 1, 44100), FMOD_CREATESTREAM);
    EXPECT_NE(std::find(gAllocTypes.begin(), gAllocTypes.end(), FMOD_MEMORY_STREAM_DECODE), gAllocTypes.end());
    EXPECT_NE(std::find(gAllocTypes.begin(), gAllocTypes.end(), FMOD_MEMORY_DSP_OUTPUTBUFFER), gAllocTypes.end());
    // Mixing allocates nothing.
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sample, false, &channel);
    system->playSound(FMOD_CHANNEL_FREE, stream, false, &channel);
    const size_t before = gAllocTypes.size();
    audiokit::MixBlocks(system, 3);
    EXPECT_EQ(before, gAllocTypes.size());
    sample->release();
    EXPECT_EQ(sampleBefore, audiokit::LiveBytes(3));
    system->release();
    system = nullptr;
    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(0, audiokit::LiveBytes(type)) << type;
}

TEST_F(AudioKitTest, SoundsComeFromAFileStretchAndFromFileCallbacks)
{
    Start();
    const auto mono = Tone(440, 44100, 1, 500);
    const auto wav = audiofixtures::Wav(mono, 1, 44100);
    const std::string path = testfolders::TestPath("resources.bin");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::vector<uint8_t> padding(100, 0xaa);
        std::fwrite(padding.data(), 1, padding.size(), file);
        std::fwrite(wav.data(), 1, wav.size(), file);
        std::fwrite(padding.data(), 1, padding.size(), file);
        std::fclose(file);
    }
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = sizeof info;
    info.fileoffset = 100;
    info.length = unsigned(wav.size());
    FMOD::Sound* fromFile = nullptr;
    ASSERT_EQ(FMOD_OK, system->createSound(path.c_str(), FMOD_CREATESTREAM, &info, &fromFile));
    unsigned frames = 0;
    fromFile->getLength(&frames, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(500u, frames);
    info.fileoffset = unsigned(wav.size()) + 150;
    FMOD::Sound* missing = nullptr;
    EXPECT_EQ(FMOD_ERR_FILE_EOF, system->createSound(path.c_str(), FMOD_CREATESTREAM, &info, &missing));

    // Callbacks reading from memory, as a download is read while it arrives.
    struct Reader
    {
        const std::vector<uint8_t>* bytes;
        unsigned position;
    };
    static Reader reader;
    reader = {&wav, 0};
    FMOD_CREATESOUNDEXINFO callbacks{};
    callbacks.cbsize = sizeof callbacks;
    callbacks.useropen = [](const char*, int, unsigned* size, void** handle, void** user) {
        *size = unsigned(reader.bytes->size());
        *handle = &reader;
        *user = &reader;
        return FMOD_OK;
    };
    callbacks.userclose = [](void*, void*) { return FMOD_OK; };
    callbacks.userread = [](void* handle, void* buffer, unsigned wanted, unsigned* got, void*) {
        Reader& r = *static_cast<Reader*>(handle);
        *got = std::min<unsigned>(wanted, unsigned(r.bytes->size()) - r.position);
        std::memcpy(buffer, r.bytes->data() + r.position, *got);
        r.position += *got;
        return *got < wanted ? FMOD_ERR_FILE_EOF : FMOD_OK;
    };
    callbacks.userseek = [](void*, unsigned, void*) { return FMOD_OK; };
    FMOD::Sound* fromCallbacks = nullptr;
    ASSERT_EQ(FMOD_OK, system->createSound("download", FMOD_CREATESAMPLE, &callbacks, &fromCallbacks));
    fromCallbacks->getLength(&frames, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(500u, frames);

    callbacks.useropen = [](const char*, int, unsigned*, void**, void**) { return FMOD_ERR_NOTREADY; };
    FMOD::Sound* notReady = nullptr;
    EXPECT_EQ(FMOD_ERR_NOTREADY, system->createSound("download", FMOD_CREATESAMPLE, &callbacks, &notReady));
}

// ---- listener-relative pan, group chains and the built-in units ------------------------------------

float gLinearMin = 1.0f, gLinearMax = 5.0f;
float LinearRolloff(FMOD::Channel*, float distance)
{
    return 1.0f - (std::clamp(distance, gLinearMin, gLinearMax) - gLinearMin) / (gLinearMax - gLinearMin);
}

class AudioKitSpatialTest : public AudioKitTest
{
protected:
    // One block of a 3D clip of constant 0.5 heard by a listener at the origin; the first frame.
    std::pair<float, float> Hear(const FMOD_VECTOR& at, bool linear, const FMOD_VECTOR& forward, float panLevel = 1.0f,
                                 float spread = 0.0f)
    {
        const std::string out = testfolders::TestPath("spatial.wav");
        Start(out, 64);
        const FMOD_VECTOR origin{0, 0, 0}, up{0, 1, 0};
        system->set3DListenerAttributes(0, &origin, nullptr, &forward, &up);
        if (linear)
            system->set3DRolloffCallback(&LinearRolloff);
        const std::vector<int16_t> halves(640, 16384);
        FMOD_MODE mode = FMOD_CREATESAMPLE | FMOD_3D | (linear ? FMOD_3D_CUSTOMROLLOFF : 0);
        FMOD::Sound* sound = Create(audiofixtures::Wav(halves, 1, 44100), mode);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
        channel->set3DAttributes(&at, nullptr);
        channel->set3DMinMaxDistance(1.0f, 10000.0f);
        channel->set3DPanLevel(panLevel);
        channel->set3DSpread(spread);
        channel->setPaused(false);
        audiokit::MixBlocks(system, 1);
        system->release();
        system = nullptr;
        const std::vector<float> mixed = ReadKitWav(out);
        if (mixed.size() < 2)
            return {-1.0f, -1.0f};
        return {mixed[0], mixed[1]};
    }
};

TEST_F(AudioKitSpatialTest, GainsAndPanFollowTheListenersRightHandSide)
{
    const FMOD_VECTOR ahead{0, 0, 1}, turned{1, 0, 0}; // turned: 90 degrees about y
    struct Case
    {
        const char* name;
        FMOD_VECTOR at;
        bool linear;
        FMOD_VECTOR forward;
        float panLevel;
        float left, right;
    } cases[] = {
        {"right of the listener, logarithmic", {3, 0, 0}, false, ahead, 1.0f, 0.0f, 0.5f / 3.0f},
        {"straight ahead", {0, 0, 2}, false, ahead, 1.0f, 0.25f, 0.25f},
        {"left of the listener, linear 1 to 5", {-2, 0, 0}, true, ahead, 1.0f, 0.375f, 0.0f},
        {"listener turned towards the source", {3, 0, 0}, false, turned, 1.0f, 0.5f / 3.0f, 0.5f / 3.0f},
        {"pan level 0: plain 2D", {3, 0, 0}, false, ahead, 0.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto [left, right] = Hear(c.at, c.linear, c.forward, c.panLevel);
        EXPECT_NEAR(c.left, left, 1e-6);
        EXPECT_NEAR(c.right, right, 1e-6);
    }
    // A full spread (180 degrees) takes the direction away: both sides at the distance gain.
    const auto [left, right] = Hear({3, 0, 0}, false, ahead, 1.0f, 180.0f);
    EXPECT_NEAR(0.5f / 3.0f, left, 1e-6);
    EXPECT_NEAR(0.5f / 3.0f, right, 1e-6);
}

// The low- and high-pass recursion, computed here in double from the textbook coefficients.
std::vector<float> Biquad(const std::vector<float>& x, double cutoff, double q, bool lowPass)
{
    const double w0 = 2.0 * M_PI * cutoff / 44100.0, alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0);
    const double e = lowPass ? 1.0 - c : 1.0 + c;
    const double b0 = e / 2, b1 = lowPass ? e : -e, b2 = e / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    std::vector<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t n = 0; n < x.size(); ++n)
    {
        const double out = (b0 * x[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x[n];
        y2 = y1;
        y1 = out;
        y[n] = float(out);
    }
    return y;
}

class AudioKitUnitTest : public AudioKitTest
{
protected:
    // Plays the mono samples (2D, volume 1) through one unit on the master group; the left channel.
    std::vector<float> Through(const std::vector<int16_t>& samples, FMOD_DSP_TYPE type,
                               const std::vector<std::pair<int, float>>& params, unsigned blocks, bool bypass = false,
                               unsigned blockFrames = 256)
    {
        const std::string out = testfolders::TestPath("unit.wav");
        Start(out, blockFrames);
        FMOD::DSP* dsp = nullptr;
        EXPECT_EQ(FMOD_OK, system->createDSPByType(type, &dsp));
        if (dsp == nullptr)
            return {};
        for (const auto& [index, value] : params)
            EXPECT_EQ(FMOD_OK, dsp->setParameter(index, value)) << index;
        dsp->setBypass(bypass);
        FMOD::ChannelGroup* master = nullptr;
        system->getMasterChannelGroup(&master);
        EXPECT_EQ(FMOD_OK, master->addDSP(dsp, nullptr));
        FMOD::Sound* sound = Create(audiofixtures::Wav(samples, 1, 44100), FMOD_CREATESAMPLE | FMOD_2D);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
        audiokit::MixBlocks(system, blocks);
        system->release();
        system = nullptr;
        std::vector<float> left;
        const std::vector<float> mixed = ReadKitWav(out);
        for (size_t i = 0; i < mixed.size(); i += 2)
            left.push_back(mixed[i]);
        return left;
    }
};

TEST_F(AudioKitUnitTest, LowAndHighPassFollowTheBiquadRecursionOnSeededNoise)
{
    std::srand(1234);
    std::vector<int16_t> noise(256 * 8);
    for (int16_t& v : noise)
        v = int16_t(std::rand() % 32768 - 16384);
    std::vector<float> input;
    for (int16_t v : noise)
        input.push_back(float(v) / 32768.0f);
    // Blocks of every shape the unit runs in: segments of 32 frames (eight, or four of 64 without
    // AVX-512), of 125 (250), of the longest (256) with more left over, four segments only (25
    // frames), and blocks too short for segments.
    struct Blocks
    {
        unsigned frames, count;
    };
    // The low-pass also near both ends of its range: its feed is summed in floats, which its
    // feedback (gain half a million at 10 Hz) must not raise.
    struct Filter
    {
        FMOD_DSP_TYPE type;
        float cutoff;
    };
    for (const Filter& filter : {Filter{FMOD_DSP_TYPE_LOWPASS, 1000.0f}, Filter{FMOD_DSP_TYPE_HIGHPASS, 1000.0f},
                                 Filter{FMOD_DSP_TYPE_LOWPASS, 10.0f}, Filter{FMOD_DSP_TYPE_LOWPASS, 20000.0f}})
        for (const Blocks& blocks : {Blocks{256, 8}, Blocks{1000, 3}, Blocks{2100, 1}, Blocks{100, 21}, Blocks{50, 41}})
        {
            SCOPED_TRACE(std::to_string(filter.type) + " at " + std::to_string(filter.cutoff) + " Hz in blocks of " +
                         std::to_string(blocks.frames));
            const FMOD_DSP_TYPE type = filter.type;
            const std::vector<float> got =
                Through(noise, type, {{0, filter.cutoff}, {1, 1.0f}}, blocks.count, false, blocks.frames);
            const std::vector<float> want = Biquad(input, filter.cutoff, 1.0, type == FMOD_DSP_TYPE_LOWPASS);
            ASSERT_GE(got.size(), want.size());
            for (size_t n = 0; n < want.size(); ++n)
                ASSERT_NEAR(want[n], got[n], 1e-6) << n;
        }
    // Bypassed, the unit leaves the sound as it is.
    const std::vector<float> bypassed = Through(noise, FMOD_DSP_TYPE_LOWPASS, {{0, 1000.0f}}, 8, true);
    ASSERT_EQ(input.size(), bypassed.size());
    EXPECT_EQ(input, bypassed);
}

// Three groups under the master, each with a channel of the noise and a filter: a low-pass at half
// volume, a high-pass at three quarters and a muted low-pass; with `masterChannel` the master plays
// the noise itself too, so its block holds a sound before the first group's is added. With
// `keepInGroup` each filter is followed by a distortion at level 0, which leaves every sample as it
// is but keeps the filter from mixing its block straight into the master's. The mixed stereo block.
std::vector<float> MixThroughFilteredGroups(FMOD::System*& system, const std::vector<int16_t>& noise,
                                            unsigned blockFrames, bool masterChannel, bool keepInGroup)
{
    const std::string out = testfolders::TestPath("groups.wav");
    audiokit::Configure(audiokit::Output::NonRealtime, out.c_str(), audiokit::WavSamples::Float32);
    EXPECT_EQ(FMOD_OK, FMOD::System_Create(&system));
    EXPECT_EQ(FMOD_OK, system->setDSPBufferSize(blockFrames, 4));
    EXPECT_EQ(FMOD_OK, system->init(100, 0, nullptr));
    const std::vector<uint8_t> wav = audiofixtures::Wav(noise, 1, 44100);
    FMOD_CREATESOUNDEXINFO info = Info(wav, FMOD_SOUND_TYPE_UNKNOWN);
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(FMOD_OK, system->createSound(reinterpret_cast<const char*>(wav.data()),
                                           FMOD_OPENMEMORY | FMOD_CREATESAMPLE | FMOD_2D, &info, &sound));
    struct Group
    {
        FMOD_DSP_TYPE type;
        float volume;
        bool mute;
    };
    for (const Group& g : {Group{FMOD_DSP_TYPE_LOWPASS, 0.5f, false}, Group{FMOD_DSP_TYPE_HIGHPASS, 0.75f, false},
                           Group{FMOD_DSP_TYPE_LOWPASS, 1.0f, true}})
    {
        FMOD::ChannelGroup* group = nullptr;
        EXPECT_EQ(FMOD_OK, system->createChannelGroup("filtered", &group));
        group->setVolume(g.volume);
        group->setMute(g.mute);
        FMOD::DSP* filter = nullptr;
        EXPECT_EQ(FMOD_OK, system->createDSPByType(g.type, &filter));
        EXPECT_EQ(FMOD_OK, filter->setParameter(0, 1000.0f));
        EXPECT_EQ(FMOD_OK, group->addDSP(filter, nullptr));
        if (keepInGroup)
        {
            FMOD::DSP* same = nullptr;
            EXPECT_EQ(FMOD_OK, system->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &same));
            EXPECT_EQ(FMOD_OK, same->setParameter(0, 0.0f));
            EXPECT_EQ(FMOD_OK, group->addDSP(same, nullptr));
        }
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
        channel->setChannelGroup(group);
        channel->setPaused(false);
    }
    if (masterChannel)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    }
    audiokit::MixBlocks(system, unsigned(noise.size() / blockFrames));
    system->release();
    system = nullptr;
    return ReadKitWav(out);
}

TEST_F(AudioKitUnitTest, AGroupsLastFilterMixesItsBlockIntoTheParentsAsTheParentsAddWould)
{
    std::srand(99);
    std::vector<int16_t> noise(6000);
    for (int16_t& v : noise)
        v = int16_t(std::rand() % 32768 - 16384);
    // Blocks of eight segments of 128 frames, of 125 (eight segments, then four and single frames),
    // and too short for segments.
    struct Case
    {
        unsigned blockFrames;
        bool masterChannel;
    };
    for (const Case& c : {Case{1024, false}, Case{1024, true}, Case{1000, false}, Case{1000, true}, Case{50, false}})
    {
        SCOPED_TRACE(std::to_string(c.blockFrames) + (c.masterChannel ? " frames, the master playing" : " frames"));
        const std::vector<float> mixedIn =
            MixThroughFilteredGroups(system, noise, c.blockFrames, c.masterChannel, false);
        const std::vector<float> added = MixThroughFilteredGroups(system, noise, c.blockFrames, c.masterChannel, true);
        ASSERT_GE(mixedIn.size(), size_t(2 * 5000));
        ASSERT_EQ(added.size(), mixedIn.size());
        for (size_t i = 0; i < mixedIn.size(); ++i)
            ASSERT_EQ(added[i], mixedIn[i]) << i;
    }
}

TEST_F(AudioKitUnitTest, AnImpulseThroughEchoRepeatsAtTheDelayWithTheDecay)
{
    std::vector<int16_t> impulse(256 * 8, 0);
    impulse[0] = 32767;
    const float one = 32767.0f / 32768.0f;
    const std::vector<float> got = Through(impulse, FMOD_DSP_TYPE_ECHO, {{0, 10.0f}, {1, 0.5f}}, 8);
    ASSERT_EQ(size_t(256 * 8), got.size());
    for (size_t n = 0; n < got.size(); ++n)
    {
        const float expected = n == 0 || n == 441 ? one
                               : n == 882         ? 0.5f * one
                               : n == 1323        ? 0.25f * one
                               : n == 1764        ? 0.125f * one
                                                  : 0.0f;
        ASSERT_FLOAT_EQ(expected, got[n]) << n;
    }
}

TEST_F(AudioKitUnitTest, UnitsRefuseUnknownTypesIndicesAndValuesOutsideTheirRange)
{
    Start();
    FMOD::DSP* dsp = nullptr;
    EXPECT_EQ(FMOD_ERR_UNSUPPORTED, system->createDSPByType(FMOD_DSP_TYPE(2), &dsp));
    EXPECT_EQ(nullptr, dsp);
    for (FMOD_DSP_TYPE type : {FMOD_DSP_TYPE_LOWPASS, FMOD_DSP_TYPE_HIGHPASS, FMOD_DSP_TYPE_ECHO,
                               FMOD_DSP_TYPE_DISTORTION, FMOD_DSP_TYPE_CHORUS, FMOD_DSP_TYPE_SFXREVERB})
    {
        SCOPED_TRACE(type);
        ASSERT_EQ(FMOD_OK, system->createDSPByType(type, &dsp));
        EXPECT_EQ(FMOD_ERR_INVALID_PARAM, dsp->setParameter(-1, 0.0f));
        EXPECT_EQ(FMOD_ERR_INVALID_PARAM, dsp->setParameter(15, 0.0f));
        EXPECT_EQ(FMOD_ERR_INVALID_PARAM, dsp->setParameter(0, NAN));
        EXPECT_EQ(FMOD_OK, dsp->release());
    }
    ASSERT_EQ(FMOD_OK, system->createDSPByType(FMOD_DSP_TYPE_ECHO, &dsp));
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, dsp->setParameter(0, 5001.0f));
    EXPECT_EQ(FMOD_OK, dsp->setParameter(0, 5000.0f));
    float value = 0.0f;
    EXPECT_EQ(FMOD_OK, dsp->getParameter(0, &value));
    EXPECT_EQ(5000.0f, value);
    audiokit::ForceResult("createDSPByType", FMOD_ERR_MEMORY);
    FMOD::DSP* refused = nullptr;
    EXPECT_EQ(FMOD_ERR_MEMORY, system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &refused));
    EXPECT_EQ(nullptr, refused);
}
} // namespace

// ---- 3D reverb zones -------------------------------------------------------------------------------

class AudioKitReverbTest : public AudioKitTest
{
protected:
    struct Zone
    {
        bool active = true;
        float minDistance = 1.0f, maxDistance = 3.0f;
        int room = 0;          // with Reverb 0 the tail's level: 0 mB is a gain of 1
        bool bypassed = false; // the channel's reverb properties set Room to -10000
    };
    // An impulse from a 3D source at `at`, listener and zone at the origin; the left channel.
    std::vector<float> Through(const FMOD_VECTOR& at, const Zone& zone)
    {
        const std::string out = testfolders::TestPath("zone.wav");
        Start(out, 256);
        FMOD::Reverb* reverb = nullptr;
        EXPECT_EQ(FMOD_OK, system->createReverb(&reverb));
        if (reverb == nullptr)
            return {};
        const FMOD_VECTOR origin{0, 0, 0};
        EXPECT_EQ(FMOD_OK, reverb->set3DAttributes(&origin, zone.minDistance, zone.maxDistance));
        FMOD_REVERB_PROPERTIES p{};
        EXPECT_EQ(FMOD_OK, reverb->getProperties(&p));
        p.Room = zone.room;
        p.Reverb = 0;
        p.DecayTime = 1.0f;
        EXPECT_EQ(FMOD_OK, reverb->setProperties(&p));
        EXPECT_EQ(FMOD_OK, reverb->setActive(zone.active));
        std::vector<int16_t> impulse(256 * 8, 0);
        impulse[0] = 32767;
        FMOD::Sound* sound = Create(audiofixtures::Wav(impulse, 1, 44100), FMOD_CREATESAMPLE | FMOD_3D);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel));
        channel->set3DAttributes(&at, nullptr);
        channel->set3DMinMaxDistance(1.0f, 10000.0f);
        const FMOD_REVERB_CHANNELPROPERTIES send{0, zone.bypassed ? -10000 : 0, 0, nullptr};
        channel->setReverbProperties(&send);
        channel->setPaused(false);
        audiokit::MixBlocks(system, 8);
        system->release();
        system = nullptr;
        std::vector<float> left;
        const std::vector<float> mixed = ReadKitWav(out);
        for (size_t i = 0; i < mixed.size(); i += 2)
            left.push_back(mixed[i]);
        return left;
    }
};

TEST_F(AudioKitReverbTest, ChannelsSendToZonesByTheirDistanceFromTheZone)
{
    const float one = 32767.0f / 32768.0f;
    const float tailFrame = 1557; // the zone comb's length
    struct Case
    {
        const char* name;
        FMOD_VECTOR at;
        Zone zone;
        float direct, tail; // at frame 0 and at the comb's length
    } cases[] = {
        {"inside the inner radius", {0, 0, 0.5f}, {}, one, one},
        {"half way to the outer radius at distance 2", {0, 0, 2}, {}, 0.5f * one, 0.25f * one},
        {"beyond the outer radius", {0, 0, 4}, {}, 0.25f * one, 0.0f},
        {"a zone at -2000 mB", {0, 0, 0.5f}, {true, 1.0f, 3.0f, -2000}, one, 0.1f * one},
        {"an inactive zone", {0, 0, 0.5f}, {false}, one, 0.0f},
        {"a channel that bypasses the zones", {0, 0, 0.5f}, {true, 1.0f, 3.0f, 0, true}, one, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> got = Through(c.at, c.zone);
        ASSERT_EQ(size_t(256 * 8), got.size());
        EXPECT_NEAR(c.direct, got[0], 1e-6);
        EXPECT_NEAR(c.tail, got[size_t(tailFrame)], 1e-6);
        for (size_t n = 1; n < size_t(tailFrame); ++n)
            ASSERT_EQ(0.0f, got[n]) << n;
    }
}

TEST_F(AudioKitReverbTest, ReverbsKeepTheirAttributesAndRefuseBadRadiiAndForcedFailures)
{
    Start();
    FMOD::Reverb* reverb = nullptr;
    ASSERT_EQ(FMOD_OK, system->createReverb(&reverb));
    FMOD_REVERB_PROPERTIES fresh{};
    reverb->getProperties(&fresh);
    EXPECT_EQ(-10000, fresh.Room);
    bool active = true;
    reverb->getActive(&active);
    EXPECT_FALSE(active);
    const FMOD_VECTOR at{1, 2, 3};
    EXPECT_EQ(FMOD_OK, reverb->set3DAttributes(&at, 2.0f, 5.0f));
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, reverb->set3DAttributes(&at, 5.0f, 2.0f));
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, reverb->set3DAttributes(&at, -1.0f, 2.0f));
    FMOD_VECTOR got{};
    float inner = 0, outer = 0;
    reverb->get3DAttributes(&got, &inner, &outer);
    EXPECT_EQ(3.0f, got.z);
    EXPECT_EQ(2.0f, inner);
    EXPECT_EQ(5.0f, outer);
    FMOD::Reverb* listed[4] = {};
    EXPECT_EQ(1, audiokit::GetReverbs(system, listed, 4));
    EXPECT_EQ(reverb, listed[0]);
    EXPECT_EQ(FMOD_OK, reverb->release());
    EXPECT_EQ(0, audiokit::GetReverbs(system, listed, 4));

    audiokit::ForceResult("createReverb", FMOD_ERR_MEMORY);
    FMOD::Reverb* refused = reinterpret_cast<FMOD::Reverb*>(1);
    EXPECT_EQ(FMOD_ERR_MEMORY, system->createReverb(&refused));
    EXPECT_EQ(nullptr, refused);
}

namespace
{
struct ReadLog
{
    unsigned length = 0;
    int inChannels = 0, outChannels = 0;
    bool sameBuffer = false;
    int calls = 0;
};
FMOD_RESULT HalveBlock(FMOD_DSP_STATE* state, float* in, float* out, unsigned length, int inChannels, int outChannels)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    ReadLog& log = *static_cast<ReadLog*>(userData);
    log = {length, inChannels, outChannels, in == out, log.calls + 1};
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return FMOD_OK;
}
FMOD_RESULT LeaveBlock(FMOD_DSP_STATE*, float*, float*, unsigned, int, int)
{
    return FMOD_OK;
}
// Writes a rising ramp (frame index / 1000 on the left, its negative on the right) over a block
// that must arrive silent.
FMOD_RESULT RampBlock(FMOD_DSP_STATE* state, float* in, float* out, unsigned length, int inChannels, int)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    int& frame = *static_cast<int*>(userData);
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        if (in[i] != 0.0f)
            return FMOD_OK; // leaves the block as it came, which the test sees
    for (unsigned f = 0; f < length; ++f, ++frame)
    {
        out[2 * f] = float(frame) / 1000.0f;
        out[2 * f + 1] = -float(frame) / 1000.0f;
    }
    return FMOD_OK;
}
} // namespace

TEST_F(AudioKitTest, AReadCallbackUnitProcessesItsGroupsMixOncePerBlockUnlessBypassed)
{
    const std::string out = testfolders::TestPath("callback.wav");
    Start(out, 64);
    ReadLog log;
    FMOD_DSP_DESCRIPTION halve{};
    halve.read = &HalveBlock;
    halve.userdata = &log;
    FMOD_DSP_DESCRIPTION leave{};
    leave.read = &LeaveBlock;
    FMOD::DSP *halver = nullptr, *idle = nullptr;
    ASSERT_EQ(FMOD_OK, system->createDSP(&halve, &halver));
    ASSERT_EQ(FMOD_OK, system->createDSP(&leave, &idle));
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    ASSERT_EQ(FMOD_OK, master->addDSP(halver, nullptr));
    ASSERT_EQ(FMOD_OK, master->addDSP(idle, nullptr));

    const std::vector<int16_t> half(64 * 3, 16384); // 0.5 each
    FMOD::Sound* sound = Create(audiofixtures::Wav(half, 1, 44100), FMOD_CREATESAMPLE | FMOD_2D);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel));
    audiokit::MixBlocks(system, 1); // halved: 0.25
    EXPECT_EQ(1, log.calls);
    EXPECT_EQ(64u, log.length);
    EXPECT_EQ(2, log.inChannels);
    EXPECT_EQ(2, log.outChannels);
    EXPECT_TRUE(log.sameBuffer) << "the out buffer holds the input";
    halver->setBypass(true);
    audiokit::MixBlocks(system, 1); // 0.5: neither unit changes it
    EXPECT_EQ(1, log.calls) << "a bypassed unit's callback is not run";
    halver->setBypass(false);
    audiokit::MixBlocks(system, 1);
    EXPECT_EQ(2, log.calls);
    system->release();
    system = nullptr;

    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(64 * 3 * 2), mixed.size());
    for (size_t frame = 0; frame < 64 * 3; ++frame)
    {
        const float expected = frame / 64 == 1 ? 0.5f : 0.25f;
        ASSERT_FLOAT_EQ(expected, mixed[2 * frame]) << frame;
        ASSERT_FLOAT_EQ(expected, mixed[2 * frame + 1]) << frame;
    }
}

TEST_F(AudioKitTest, APlayedUnitSoundsFromItsCallbackThroughTheChannelsPanAndVolume)
{
    const std::string out = testfolders::TestPath("unitchannel.wav");
    Start(out, 32);
    int frame = 0;
    FMOD_DSP_DESCRIPTION ramp{};
    ramp.read = &RampBlock;
    ramp.userdata = &frame;
    FMOD::DSP* unit = nullptr;
    ASSERT_EQ(FMOD_OK, system->createDSP(&ramp, &unit));
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(FMOD_OK, system->playDSP(FMOD_CHANNEL_FREE, unit, true, &channel));
    audiokit::MixBlocks(system, 1); // paused: silent, and the callback does not run
    EXPECT_EQ(0, frame);
    channel->setPaused(false);
    audiokit::MixBlocks(system, 1); // as written
    channel->setVolume(0.5f);
    channel->setPan(1.0f);
    audiokit::MixBlocks(system, 1); // half, right only
    unit->setBypass(true);
    audiokit::MixBlocks(system, 1); // a bypassed unit passes the silent block
    EXPECT_EQ(64, frame);
    system->release();
    system = nullptr;

    const std::vector<float> mixed = ReadKitWav(out);
    ASSERT_EQ(size_t(32 * 4 * 2), mixed.size());
    for (size_t f = 0; f < 32 * 4; ++f)
    {
        const size_t block = f / 32;
        const float written = float(f - 32 * std::min<size_t>(block, 1)) / 1000.0f;
        const float left = block == 1 ? written : 0.0f;
        const float right = block == 1 ? -written : block == 2 ? -0.5f * float(f - 32) / 1000.0f : 0.0f;
        ASSERT_FLOAT_EQ(left, mixed[2 * f]) << f;
        ASSERT_FLOAT_EQ(right, mixed[2 * f + 1]) << f;
    }
}
