// The script handles of audio clips and sources, started as the player starts its script runtime,
// on the audio kit's non-realtime output written to a WAV file: what scripts set reaches the
// engine source, refused values leave it with the warnings scripts see, and Play, with and
// without its deprecated delay, is heard in the output where it should be.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tools/audio/AudioFixtures.h"

// A script object whose methods the clip's callbacks call; it notes every call in order.
class PCMProbe : public brask::Object
{
    BRASK_CLASS(PCMProbe, brask::Object)
public:
    // Tells the probes apart in the call list. OnRead also writes it into the array, so the array
    // shows which probe ran last.
    int32_t m_Tag;
    void OnRead(brask::Array<float>* data);
    void OnPosition(int32_t position);
    // One list shared by every probe in the process, so a test clears it before it counts on its
    // contents.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
};
void PCMProbe::OnRead(brask::Array<float>* data)
{
    Calls().push_back("read " + std::to_string(m_Tag) + " " + std::to_string(data->Length()));
    // Writes element 0 without a length check, so the array handed in must hold at least one
    // sample.
    data->Data()[0] = static_cast<float>(m_Tag);
}
void PCMProbe::OnPosition(int32_t position)
{
    Calls().push_back("position " + std::to_string(m_Tag) + " " + std::to_string(position));
}
void PCMProbe::Register(brask::ClassBuilder<PCMProbe>& c)
{
    // Delegates are created from these name strings, so a renamed method must keep its string in
    // step with the Create calls in the test below.
    c.Name("", "PCMProbe").Method("OnRead", &PCMProbe::OnRead).Method("OnPosition", &PCMProbe::OnPosition);
}

namespace
{
namespace K = KestoEngine;
using audiotest::AudioTest;
using audiotest::ReadKitWav;

const Raised kNullReference{"System.NullReferenceException", ""};
constexpr int kRate = 44100;

// The magnitude of one frequency in `count` left-channel frames from `first` on.
double ToneMagnitude(const std::vector<float>& stereo, size_t first, size_t count, double frequency)
{
    // Correlates the samples with a cosine and a sine, so the tone's phase at `first` does not
    // matter. The samples are interleaved stereo, hence the index 2 * (first + i). Nothing checks
    // bounds here: the caller must make sure that first + count frames exist.
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double phase = 2.0 * M_PI * frequency * double(i) / kRate;
        re += stereo[2 * (first + i)] * std::cos(phase);
        im += stereo[2 * (first + i)] * std::sin(phase);
    }
    // A sine of amplitude A comes out near A / 2, so the fixture's 0.5 tone gives about 0.25,
    // which is why the tests ask for more than 0.2.
    return std::sqrt(re * re + im * im) / double(count);
}
// The first frame of the left channel that is not silent; the frame count when all are.
size_t FirstSoundFrame(const std::vector<float>& stereo)
{
    size_t i = 0;
    // Steps through single samples of the interleaved data, so a non-zero sample in either channel
    // ends the scan. Halving the index gives the frame: samples 2000 and 2001 both belong to frame
    // 1000.
    while (i < stereo.size() && stereo[i] == 0.0f)
        ++i;
    return i / 2;
}

// Holds each engine object together with its script handle, so a test can set a value through one
// side and read it back on the other. A test calls StartManager first, then MakeToneSource.
class ScriptAudio : public AudioTest
{
protected:
    static void SetUpTestSuite()
    {
        // The static local runs the initialization once per process, even if the suite is set up
        // again. The comma expression only supplies a value for the flag.
        static const bool started = (InitializeScriptingBackend(), true);
        (void)started;
    }
    // A two-second 440 Hz tone on a source on a new active game object, and their handles.
    void MakeToneSource()
    {
        // 2 * kRate = 88200 mono frames, which at 44100 Hz is the length of 2.0 seconds that the
        // clip test reads back.
        clip = MakeClip(audiofixtures::Wav(audiofixtures::Tone(440, kRate, 1, 2 * kRate), 1, kRate),
                        AudioClip::kDecompressOnLoad, FMOD_SOUND_TYPE_WAV, false);
        source = MakeSource(clip);
        scriptSource = static_cast<K::AudioSource*>(Scripting::ScriptingWrapperFor(source));
        scriptClip = static_cast<K::AudioClip*>(Scripting::ScriptingWrapperFor(clip));
    }
    // Each update of the manager mixes one block on the non-realtime output, so tests advance
    // audio time by counting updates instead of sleeping.
    void Mix(int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            manager->Update();
    }

    AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
    // The handles are separate objects from the engine's: they can still be called after the
    // engine object is destroyed, which the tests of destroyed clips and sources rely on.
    K::AudioSource* scriptSource = nullptr;
    K::AudioClip* scriptClip = nullptr;
};

TEST_F(ScriptAudio, AnInfiniteOrNaNPitchIsRefusedWithItsWarning)
{
    StartManager();
    MakeToneSource();
    // A valid value that is not the usual pitch of 1 goes in first, so a refused value that reset
    // the pitch would show up as well as one that got through.
    scriptSource->set_pitch(1.5f);
    EXPECT_EQ(1.5f, source->GetPitch());
    struct Case
    {
        const char* name;
        float pitch;
        const char* warning;
    };
    const Case cases[] = {
        {"+infinity", std::numeric_limits<float>::infinity(),
         "Attempt to set pitch to infinite value from script ignored!"},
        {"-infinity", -std::numeric_limits<float>::infinity(),
         "Attempt to set pitch to infinite value from script ignored!"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "Attempt to set pitch to NaN value from script ignored!"},
        {"negative NaN", -std::numeric_limits<float>::quiet_NaN(),
         "Attempt to set pitch to NaN value from script ignored!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that exactly one message can be expected every time
        // round the loop.
        LogCapture log;
        scriptSource->set_pitch(c.pitch);
        EXPECT_EQ(1.5f, source->GetPitch());
        EXPECT_EQ(1, LogCapture::Count(c.warning)) << LogCapture::All();
        // Together with the count above, this rules out a second message beside the warning.
        EXPECT_EQ(1u, LogCapture::Size());
    }
}

TEST_F(ScriptAudio, SettersReachTheEngineSourceAndANullClipClearsIt)
{
    StartManager();
    MakeToneSource();
    EXPECT_EQ(scriptClip, scriptSource->get_clip());
    EXPECT_FLOAT_EQ(2.0f, scriptClip->get_length());
    scriptSource->set_volume(0.25f);
    EXPECT_EQ(0.25f, scriptSource->get_volume());
    scriptSource->set_loop(true);
    EXPECT_TRUE(source->GetLoop());
    scriptSource->set_clip(nullptr);
    EXPECT_EQ(nullptr, source->GetAudioClip());
    EXPECT_EQ(nullptr, scriptSource->get_clip());
    // Setting the same handle again shows that clearing the source left the clip itself alive.
    scriptSource->set_clip(scriptClip);
    EXPECT_EQ(clip, source->GetAudioClip());
}

TEST_F(ScriptAudio, PlayOneShotOfANullOrDestroyedClipDoesNothing)
{
    StartManager();
    MakeToneSource();
    // A second clip is destroyed here, so the fixture's own clip stays usable for the last check.
    AudioClip* other = MakeClip(audiofixtures::Wav(audiofixtures::Tone(220, kRate, 1, kRate), 1, kRate),
                                AudioClip::kDecompressOnLoad, FMOD_SOUND_TYPE_WAV, false);
    // The handle has to be fetched before the clip is destroyed, because `other` points to nothing
    // usable afterwards.
    auto* gone = static_cast<K::AudioClip*>(Scripting::ScriptingWrapperFor(other));
    DestroySingleObject(other);
    LogCapture log;
    for (K::AudioClip* nothing : {static_cast<K::AudioClip*>(nullptr), gone})
    {
        EXPECT_EQ((Raised{"(none)", ""}), CatchScriptException([&] { scriptSource->PlayOneShot(nothing); }));
        EXPECT_TRUE(source->GetOneShots().empty());
    }
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    // The same source accepts a live clip, so the empty lists above come from the clips and not
    // from a source that cannot play.
    scriptSource->PlayOneShot(scriptClip, 0.5f);
    EXPECT_EQ(1u, source->GetOneShots().size());
}

TEST_F(ScriptAudio, MembersOfADestroyedSourceRaiseTheNullReferenceException)
{
    StartManager();
    MakeToneSource();
    DestroySingleObject(source);
    // The engine source is gone, so the fixture must not keep its address. From here on only the
    // script handle is used.
    source = nullptr;
    const std::function<void()> calls[] = {
        [&] { scriptSource->get_volume(); }, [&] { scriptSource->set_volume(1); },  [&] { scriptSource->set_pitch(1); },
        [&] { scriptSource->get_time(); },   [&] { scriptSource->Play(); },         [&] { scriptSource->Stop(); },
        [&] { scriptSource->get_clip(); },   [&] { scriptSource->set_loop(true); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(kNullReference, CatchScriptException(call));
    // A refused pitch is refused before the source is needed: the warning names no object.
    LogCapture log;
    EXPECT_EQ((Raised{"(none)", ""}),
              CatchScriptException([&] { scriptSource->set_pitch(std::numeric_limits<float>::infinity()); }));
    EXPECT_EQ(1, LogCapture::Count("Attempt to set pitch to infinite value from script ignored!"));
}

TEST_F(ScriptAudio, AClipCallsItsCallbacksInOrderAndWithoutThemIgnoresBothEntries)
{
    StartManager();
    MakeToneSource();
    PCMProbe::Calls().clear();
    // A new array starts zeroed. The check below that element 0 is still 0 depends on this.
    auto* data = brask::Array<float>::New(4);
    scriptClip->InvokePCMReaderCallback_Internal(data);
    scriptClip->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_TRUE(PCMProbe::Calls().empty());
    EXPECT_EQ(0.0f, data->Data()[0]);

    PCMProbe* first = brask::NewObject<PCMProbe>();
    first->m_Tag = 1;
    PCMProbe* second = brask::NewObject<PCMProbe>();
    second->m_Tag = 2;
    using Reader = K::AudioClip::PCMReaderCallback;
    using Position = K::AudioClip::PCMSetPositionCallback;
    // Combine returns the base delegate type, hence the cast. Its argument order is the call
    // order: first, then second.
    scriptClip->m_PCMReaderCallback = static_cast<Reader*>(
        System::MulticastDelegate::Combine(Reader::Create(first, "OnRead"), Reader::Create(second, "OnRead")));
    // Only the second probe listens for positions, so a single entry with tag 2 is expected.
    scriptClip->m_PCMSetPositionCallback = Position::Create(second, "OnPosition");
    scriptClip->InvokePCMReaderCallback_Internal(data);
    scriptClip->InvokePCMSetPositionCallback_Internal(7);
    const std::vector<std::string> expected = {"read 1 4", "read 2 4", "position 2 7"};
    EXPECT_EQ(expected, PCMProbe::Calls());
    EXPECT_EQ(2.0f, data->Data()[0]) << "the later delegate wrote last";
}

TEST_F(ScriptAudio, PlayIsHeardAtOnceAndTheTimeMovesOn)
{
    const std::string wav = testfolders::TestPath("play.wav");
    StartManager(wav, audiokit::Output::NonRealtime);
    MakeToneSource();
    // Four blocks of silence come first, so the start of the sound can be told from the start of
    // the file.
    Mix(4);
    LogCapture log;
    scriptSource->Play();
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
    manager->Update();
    Mix(20);
    EXPECT_GT(scriptSource->get_time(), 0.4f);
    EXPECT_TRUE(scriptSource->get_isPlaying());
    scriptSource->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The manager is stopped before the file is read, so that the output has been written out and
    // closed.
    StopManager();
    const std::vector<float> output = ReadKitWav(wav);
    const size_t block = kAudioKitDefaultBufferLength;
    const size_t first = FirstSoundFrame(output);
    // Four blocks were mixed before Play and the next update takes it up, so the limit of six
    // leaves about one block to spare.
    EXPECT_LE(first, 6 * block) << "heard from the update that processed Play";
    ASSERT_GT(output.size(), 2 * (first + 8192));
    EXPECT_GT(ToneMagnitude(output, first + block, 8192, 440.0), 0.2) << "a 440 Hz tone of amplitude 0.5";
}

TEST_F(ScriptAudio, PlayWithADelayInSamplesWarnsAndStartsOneSecondLater)
{
    const std::string wav = testfolders::TestPath("delayed.wav");
    StartManager(wav, audiokit::Output::NonRealtime);
    MakeToneSource();
    Mix(4);
    // The clock counts output samples, so a delay in samples can be added to it directly: the
    // start is expected at this value + 44100.
    const unsigned long long processed = manager->GetDSPClock();
    LogCapture log;
    scriptSource->Play(44100);
    EXPECT_EQ(1, LogCapture::Count(
                     "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"));
    manager->Update(); // the update that processes the scheduled start
    Mix(80);
    StopManager();
    const std::vector<float> output = ReadKitWav(wav);
    const size_t block = kAudioKitDefaultBufferLength;
    const size_t expectedStart = static_cast<size_t>(processed) + 44100;
    // Covers the furthest window read below, since ToneMagnitude does not check its range.
    ASSERT_GT(output.size(), 2 * (expectedStart + 2 * block + 8192));
    const size_t first = FirstSoundFrame(output);
    EXPECT_LE(first, expectedStart + block) << "one second after the update, within one mix block";
    // Written as a sum because these values are unsigned, and a subtraction could wrap around.
    EXPECT_GE(first + block, expectedStart) << "not before";
    // The window ends one block before the expected start, because the check above accepts a start
    // up to one block early.
    EXPECT_LT(ToneMagnitude(output, expectedStart - 3 * block, 2 * block, 440.0), 1e-6) << "silence before";
    EXPECT_GT(ToneMagnitude(output, expectedStart + block, 8192, 440.0), 0.2);
}
} // namespace
