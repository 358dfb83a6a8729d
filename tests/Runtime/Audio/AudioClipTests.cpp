// Audio clips: the kit mode chosen from the load type and sound type, what happens to the clip's
// bytes, lengths and properties from the kit, streams from a resource-file stretch, extensions,
// broken data and the download file callbacks.
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include <cstdio>
#include <cstring>

#include "tests/Support/TestFolders.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
using namespace audiotest;
using audiofixtures::Tone;

// The two bases differ in two bits only, 0x10 here and 0x08 in the 2D one. The tests add the bits
// that depend on load type and sound type on top.
const FMOD_MODE kBase3D = 0x4008052;
const FMOD_MODE kBase2D = 0x400804a;

class AudioClipTest : public AudioTest
{
};

TEST_F(AudioClipTest, ModeFollowsLoadTypeAndSoundTypeAndSamplesDropTheirBytes)
{
    StartManager();
    // 4410 samples at 44100 per second last 0.1 seconds, the length expected of all the clips
    // below.
    const auto mono = Tone(440, 44100, 1, 4410);
    const auto wav = audiofixtures::Wav(mono, 1, 44100);
    const auto ogg = audiofixtures::Ogg(mono, 1, 44100);
    const auto mp3 = audiofixtures::Mp3(mono, 1, 44100);
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* bytes;
        int loadType;
        FMOD_SOUND_TYPE type;
        bool threeD;
        FMOD_MODE mode;
        // Only the stream goes on reading the clip's bytes while it plays, so they have to stay. A
        // sample has its data once it is made, and the clip can drop its copy.
        bool keepsBytes;
    };
    // The mode depends on both types together: load type 1 gives a stream for Ogg but a sample for
    // MPEG. 0x4000 appears in both MPEG rows, whatever the load type.
    const Case cases[] = {
        {"decompressed WAV in 3D", &wav, 0, FMOD_SOUND_TYPE_WAV, true, 0x4008852, false},
        {"decompressed WAV in 2D", &wav, 0, FMOD_SOUND_TYPE_WAV, false, kBase2D | 0x800, false},
        {"compressed Ogg streams from memory", &ogg, 1, FMOD_SOUND_TYPE_OGGVORBIS, true, kBase3D | 0x880, true},
        {"compressed MPEG is a compressed sample", &mp3, 1, FMOD_SOUND_TYPE_MPEG, true, kBase3D | 0xa00 | 0x4000,
         false},
        {"streamed WAV is a compressed sample", &wav, 2, FMOD_SOUND_TYPE_WAV, true, kBase3D | 0xa00, false},
        {"decompressed MPEG keeps accurate time", &mp3, 0, FMOD_SOUND_TYPE_MPEG, false, kBase2D | 0x800 | 0x4000,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioClip* clip = MakeClip(*c.bytes, c.loadType, c.type, c.threeD);
        EXPECT_EQ(c.mode, clip->GetMode());
        ASSERT_NE(nullptr, clip->GetSound()) << manager->GetLastError();
        EXPECT_EQ(AudioClip::kSoundReady, clip->GetLoadState());
        // Checked after GetSound has answered, so an empty buffer means bytes given up with a
        // working sound and not a clip that failed to load.
        EXPECT_EQ(c.keepsBytes, !clip->GetAudioData().empty());
        EXPECT_EQ(44100, clip->GetFrequency());
        EXPECT_EQ(1, clip->GetChannelCount());
        EXPECT_EQ(16, clip->GetBitsPerSample());
        EXPECT_EQ(c.threeD, clip->Get3D());
        // The tolerance of 2304 samples is about 0.052 seconds, so lengths from 0.048 to 0.152
        // pass. Encoded clips need not come out at exactly 4410 samples.
        EXPECT_NEAR(0.1, clip->GetLengthSec(), 2304.0 / 44100.0);
    }
}

TEST_F(AudioClipTest, AStreamFromAResourceFileStretchCarriesOffsetAndSize)
{
    StartManager();
    const auto mp3 = audiofixtures::Mp3(Tone(440, 44100, 2, 44100), 2, 44100);
    const std::string path = testfolders::TestPath("level0.resS");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // Filler before and after the clip: a reader that ignored the offset would start in the
        // first 1000 bytes, and one that ignored the size would run into the last 77.
        const std::vector<uint8_t> before(1000, 0x5a);
        std::fwrite(before.data(), 1, before.size(), file);
        std::fwrite(mp3.data(), 1, mp3.size(), file);
        std::fwrite(before.data(), 1, 77, file);
        // Closing writes out what is still buffered, so the whole stretch is on disk before the
        // clip opens the file by its path.
        std::fclose(file);
    }
    AudioClip* clip = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip)));
    clip->Reset();
    // Set before SetAudioData, which gets no bytes here: the clip must already know its stretch
    // when its mode and sound are worked out.
    clip->SetStreamingInfo(1000, mp3.size(), path);
    clip->SetAudioData(nullptr, 0, false, false, AudioClip::kDecompressOnLoad, false, FMOD_SOUND_TYPE_MPEG,
                       FMOD_SOUND_FORMAT_NONE);
    EXPECT_EQ(kBase2D | 0x80 | 0x4000, clip->GetMode()) << "a stretch streams whatever the load type";
    const FMOD_CREATESOUNDEXINFO info = clip->GetExInfo();
    EXPECT_EQ(1000u, info.fileoffset);
    // The size of the stretch alone, without the 77 bytes that follow it in the file.
    EXPECT_EQ(unsigned(mp3.size()), info.length);
    ASSERT_NE(nullptr, clip->GetSound()) << manager->GetLastError();
    EXPECT_EQ(1u, clip->GetStreamCacheSize());
    // Counted per channel: one second of stereo is 44100 and not 88200.
    EXPECT_NEAR(44100.0, double(clip->GetSampleCount()), 2304.0);
    EXPECT_NEAR(1.0, clip->GetLengthSec(), 2304.0 / 44100.0);
}

TEST_F(AudioClipTest, BrokenBytesLeaveTheClipWithoutASoundAndKeepTheKitError)
{
    StartManager();
    auto wav = audiofixtures::Wav(Tone(440, 8000, 1, 800), 1, 8000);
    auto truncated = wav;
    // Far too short for the 800 samples that were encoded, so the data ends before the sound does.
    truncated.resize(50);
    const auto ogg = audiofixtures::Ogg(Tone(440, 8000, 1, 800), 1, 8000);
    const std::vector<uint8_t> oggHead(ogg.begin(), ogg.begin() + 40);
    const std::vector<uint8_t> noise(300, 0x42);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int loadType;
        FMOD_SOUND_TYPE type;
    };
    // Covers samples and a stream, data that is cut off and data that was never of the stated
    // type. All have to end in the same state.
    const Case cases[] = {
        {"truncated WAV", truncated, 0, FMOD_SOUND_TYPE_WAV},
        {"truncated Ogg stream", oggHead, 1, FMOD_SOUND_TYPE_OGGVORBIS},
        {"noise as MPEG", noise, 1, FMOD_SOUND_TYPE_MPEG},
        {"a tracker module", noise, 0, FMOD_SOUND_TYPE_XM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioClip* clip = MakeClip(c.bytes, c.loadType, c.type, false);
        EXPECT_EQ(nullptr, clip->GetSound());
        EXPECT_EQ(AudioClip::kNotReady, clip->GetLoadState());
        EXPECT_EQ(0.0f, clip->GetLengthSec());
        // The manager keeps the last error, so the clip's failure can still be read after GetSound
        // has returned null.
        EXPECT_NE(FMOD_OK, manager->GetLastErrorCode());
        EXPECT_FALSE(manager->GetLastError().empty());
        EXPECT_EQ(manager->GetLastError(), FMOD_ErrorString(FMOD_RESULT(manager->GetLastErrorCode())))
            << "the text of the code recorded with it";
        // A source can be given such a clip and told to play; it must come back without a channel.
        AudioSource* source = MakeSource(clip);
        source->Play();
        EXPECT_EQ(nullptr, source->GetChannel());
    }
}

TEST_F(AudioClipTest, ExtensionsMapToSoundTypesInAnyCase)
{
    struct Case
    {
        const char* extension;
        FMOD_SOUND_TYPE type;
        bool supported;
    };
    // Being recognised and being supported are separate answers: "ogg" maps to a type but is not
    // supported, while unknown and empty extensions fail both. "MP3" and "It" check that case does
    // not matter.
    const Case cases[] = {{"ogg", FMOD_SOUND_TYPE_OGGVORBIS, false}, {"MP3", FMOD_SOUND_TYPE_MPEG, true},
                          {"mp2", FMOD_SOUND_TYPE_MPEG, true},       {"wav", FMOD_SOUND_TYPE_WAV, true},
                          {"xm", FMOD_SOUND_TYPE_XM, true},          {"It", FMOD_SOUND_TYPE_IT, true},
                          {"s3m", FMOD_SOUND_TYPE_S3M, true},        {"mod", FMOD_SOUND_TYPE_MOD, true},
                          {"aiff", FMOD_SOUND_TYPE_UNKNOWN, false},  {"", FMOD_SOUND_TYPE_UNKNOWN, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(c.type, AudioClip::GetFormatFromExtension(c.extension));
        EXPECT_EQ(c.supported, AudioClip::IsFormatSupportedByPlatform(c.extension));
    }
}

TEST_F(AudioClipTest, Set3DReachesTheSoundAndTheChannelsItPlays)
{
    StartManager();
    AudioClip* clip = MakeClip(audiofixtures::Wav(Tone(440, 44100, 1, 4410), 1, 44100), 0, FMOD_SOUND_TYPE_WAV, true);
    // The clip was made in 3D, so the change has to reach its sound and not only the clip's own
    // setting.
    clip->Set3D(false);
    FMOD_MODE mode = 0;
    clip->GetSound()->getMode(&mode);
    // Masked to the two dimension flags, since the mode has other bits too. Equality with FMOD_2D
    // also proves that the 3D flag is gone.
    EXPECT_EQ(FMOD_2D, mode & (FMOD_2D | FMOD_3D));
    // Made after the switch, so it shows that new channels take over the sound's present mode.
    FMOD::Channel* channel = clip->CreateChannel();
    ASSERT_NE(nullptr, channel);
    channel->getMode(&mode);
    EXPECT_EQ(FMOD_2D, mode & (FMOD_2D | FMOD_3D));
    // Starts as false, so a getPaused call that failed and wrote nothing could not pass for a
    // paused channel.
    bool paused = false;
    channel->getPaused(&paused);
    EXPECT_TRUE(paused) << "channels are made paused";
}
} // namespace
