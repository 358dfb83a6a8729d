// Clips made from downloads through the audio module's hooks: the three refusals of InitStream,
// Ogg files that the kit refuses, a WAV download that plays, and the file callbacks that read a
// download while it arrives.
#include "tests/Runtime/Audio/AudioTestSupport.h"

#include <memory>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Audio/AudioModule.h"
#include "tests/Support/LogCapture.h"
#include "tools/audio/AudioFixtures.h"
#include "tools/webstream/FakeDownload.h"

namespace
{
using namespace audiotest;
using audiofixtures::Tone;

// The download is reference counted, so the pointer gives back its one reference instead of
// deleting. A clip that holds the same download therefore does not lose it when a test's pointer
// goes out of scope.
struct DownloadDeleter
{
    void operator()(FakeDownload* download) const { download->Release(); }
};
typedef std::unique_ptr<FakeDownload, DownloadDeleter> Download;

// All bytes arrive in a single Receive call. An empty vector skips that call, which leaves a
// download that has received nothing, and with complete set to false the caller can still call
// Receive or Complete later.
Download MakeDownload(const std::string& url, const std::vector<uint8_t>& bytes, bool complete)
{
    Download download(new FakeDownload(url, WWW::Headers(), false, 0, 0));
    if (!bytes.empty())
        download->Receive(bytes.data(), bytes.size());
    if (complete)
        download->Complete();
    return download;
}

// Counts clips through the object registry rather than through returned pointers, so a clip that
// was made and then refused, to which the test has no pointer, would still be counted.
size_t LiveClips()
{
    std::vector<Object*> clips;
    Object::FindObjectsOfType(ClassID(AudioClip), &clips);
    return clips.size();
}

// The module is made after the base set-up and deleted before the base teardown. The audio manager
// is not started here, so each test calls StartManager before it uses the module.
class AudioDownloadTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        module = CreateAudioModule();
    }
    void TearDown() override
    {
        KESTO_DELETE(module, kMemAudio);
        AudioTest::TearDown();
    }
    AudioModule* module = nullptr;
};

// Each case passes the same well-formed WAV bytes in a finished download, so a refusal can come
// from the URL, the realtime flag or the type, but not from damaged or late data. The upper-case
// XM also shows that the case of the extension does not matter.
TEST_F(AudioDownloadTest, InitStreamRefusesUnknownTypesTrackerStreamsAndOggWithItsReport)
{
    StartManager();
    const auto bytes = audiofixtures::Wav(Tone(440, 8000, 1, 800), 1, 8000);
    struct Case
    {
        const char* url;
        bool realtime;
        FMOD_SOUND_TYPE type;
        const char* report;
    };
    const Case cases[] = {
        {"http://sounds.test/clip.bin", false, FMOD_SOUND_TYPE_UNKNOWN,
         "Unable to determine the audio type from the URL (http://sounds.test/clip.bin) . Please specify the type."},
        {"http://sounds.test/song.XM", true, FMOD_SOUND_TYPE_UNKNOWN,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
        {"http://sounds.test/theme.ogg", false, FMOD_SOUND_TYPE_UNKNOWN,
         "Streaming of 'ogg' on this platform is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        Download download = MakeDownload(c.url, bytes, true);
        LogCapture log;
        EXPECT_EQ(nullptr, module->CreateAudioClipFromWWW(*download, false, c.realtime, false, c.type));
        EXPECT_EQ(1, LogCapture::Count(c.report)) << LogCapture::All();
        EXPECT_EQ(0u, LiveClips()) << "the refused clip is destroyed";
        // The one remaining reference is the test's own. A count of 2 would mean that the refused
        // clip still held the download.
        EXPECT_EQ(1, download->GetRefCount()) << "and lets the download go";
    }
}

// All the bytes are there from the start and just the Complete call is held back, so readiness
// follows the completion of the download and not the amount of data. The type is passed as
// unknown, which leaves the clip to find out that it is a WAV.
TEST_F(AudioDownloadTest, AFinishedWavDownloadPlaysAndAnUnfinishedOneWaits)
{
    StartManager();
    // 2205 frames at 22050 Hz last 0.1 s, the length expected at the end.
    const auto bytes = audiofixtures::Wav(Tone(440, 22050, 1, 2205), 1, 22050);
    Download waiting = MakeDownload("http://sounds.test/beep.wav", bytes, false);
    AudioClip* clip = module->CreateAudioClipFromWWW(*waiting, false, false, false, FMOD_SOUND_TYPE_UNKNOWN);
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(FMOD_SOUND_TYPE_WAV, clip->GetType());
    EXPECT_FALSE(clip->ReadyToPlay()) << "the download is still arriving";
    waiting->Complete();
    ASSERT_TRUE(clip->ReadyToPlay());
    AudioSource* source = MakeSource(clip);
    source->Play();
    ASSERT_NE(nullptr, source->GetChannel());
    EXPECT_EQ(22050, clip->GetFrequency());
    EXPECT_NEAR(0.1f, clip->GetLengthSec(), 0.001f);
}

// The good file is 4410 frames at 44100 Hz, thus 0.1 s long. Its clip is named after the last part
// of the URL path, with the extension kept.
TEST_F(AudioDownloadTest, OggFilesFromDownloadsBecomeClipsOrNothing)
{
    StartManager();
    Download good = MakeDownload("http://sounds.test/music/theme.ogg",
                                 audiofixtures::Ogg(Tone(440, 44100, 1, 4410), 1, 44100), true);
    AudioClip* clip = module->CreateAudioClipOGGFromWWW(*good);
    ASSERT_NE(nullptr, clip);
    EXPECT_STREQ("theme.ogg", clip->GetName());
    EXPECT_NEAR(0.1f, clip->GetLengthSec(), 0.001f);
    // 500 bytes of value 7 lack the "OggS" mark that starts an Ogg page, so the data itself is
    // refused although the URL ends in .ogg. The clip count of 1 below is the good clip alone.
    Download refused = MakeDownload("http://sounds.test/broken.ogg", std::vector<uint8_t>(500, 7), true);
    EXPECT_EQ(nullptr, module->CreateAudioClipOGGFromWWW(*refused));
    EXPECT_EQ(1u, LiveClips());
    EXPECT_TRUE(module->IsFormatSupportedByPlatform("wav"));
    // The platform check says no to "ogg" even though the dedicated Ogg call above has just made a
    // clip, so the two answers are independent of each other.
    EXPECT_FALSE(module->IsFormatSupportedByPlatform("ogg"));
}

TEST_F(AudioDownloadTest, FileCallbacksReadADownloadWhileItArrives)
{
    Download download = MakeDownload("http://sounds.test/a.mp3", {}, false);
    // The open callback takes a name, and the download's address travels in that parameter. The
    // pointer is not text and must not be read as a string.
    const char* name = reinterpret_cast<const char*>(download.get());
    unsigned size = 0;
    void* handle = nullptr;
    void* record = nullptr;
    EXPECT_EQ(FMOD_ERR_NOTREADY, AudioClip::WWWOpen(name, 0, &size, &handle, &record)) << "nothing arrived yet";
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, AudioClip::WWWOpen(nullptr, 0, &size, &handle, &record));
    const std::vector<uint8_t> bytes(3000, 0x11);
    download->Receive(bytes.data(), bytes.size());
    // The size is worked out as 3000 received bytes / 0.5 progress = 6000. It is an estimate, so
    // it cannot serve as the limit for seeks.
    ASSERT_EQ(FMOD_OK, AudioClip::WWWOpen(name, 0, &size, &handle, &record));
    EXPECT_EQ(6000u, size) << "estimated from the progress (half)";
    EXPECT_EQ(FMOD_OK, AudioClip::WWWSeek(handle, 3000, record)) << "exactly what has arrived";
    // Position 3001 lies below the estimated 6000 but beyond the 3000 bytes received, and the
    // received bytes decide.
    EXPECT_EQ(FMOD_ERR_FILE_COULDNOTSEEK, AudioClip::WWWSeek(handle, 3001, record));
    ASSERT_EQ(FMOD_OK, AudioClip::WWWSeek(handle, 2000, record));
    std::vector<uint8_t> buffer(4096);
    unsigned got = 0;
    // From position 2000 there are 1000 of the 3000 bytes left, so a request for 4096 copies those
    // 1000, reports them in got and returns end of file. A caller has to use the count even when
    // the result is not FMOD_OK.
    EXPECT_EQ(FMOD_ERR_FILE_EOF, AudioClip::WWWRead(handle, buffer.data(), 4096, &got, record));
    EXPECT_EQ(1000u, got);
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, AudioClip::WWWRead(nullptr, buffer.data(), 4096, &got, record));
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, AudioClip::WWWSeek(nullptr, 0, record));
    EXPECT_EQ(FMOD_OK, AudioClip::WWWClose(handle, record));
    EXPECT_EQ(FMOD_ERR_INVALID_PARAM, AudioClip::WWWClose(nullptr, nullptr));
}
} // namespace
