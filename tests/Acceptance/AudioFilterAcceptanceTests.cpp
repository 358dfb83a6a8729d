// Script audio filters in the real player: a behaviour added to the play data's "Speaker" (make-play-data
// --sound) whose OnAudioFilterRead halves every sample makes the audio kit's WAV output exactly half of
// each clip sample; one that throws logs one error per mixed block and leaves the samples as the clip has
// them. Each test adds its behaviour, plays the Speaker from a block of its own and removes the behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "tools/playdata/SpeakerSound.h"

namespace game
{
class SpeakerHalver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpeakerHalver, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample *= 0.5f;
    }
};
void SpeakerHalver::Register(brask::ClassBuilder<SpeakerHalver>& c)
{
    c.Name("", "SpeakerHalver").Method("OnAudioFilterRead", &SpeakerHalver::OnAudioFilterRead);
}

// Silences its block, then throws: the silence must not be heard.
class SpeakerThrower : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpeakerThrower, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample = 0.0f;
        brask::RaiseByName("System", "InvalidOperationException", "speaker filter failed");
    }
};
void SpeakerThrower::Register(brask::ClassBuilder<SpeakerThrower>& c)
{
    c.Name("", "SpeakerThrower").Method("OnAudioFilterRead", &SpeakerThrower::OnAudioFilterRead);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::SpeakerHalver::StaticClass();
    game::SpeakerThrower::StaticClass();
}
} // namespace accept

namespace
{
using audiotest::ReadKitWav;

class AudioFilterAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Output = testfolders::SuitePath("filtered.wav");
        audiokit::Configure(audiokit::Output::Realtime, s_Output.c_str());
        accept::DeviceOptions device;
        device.sound = true;
        s_Launched = accept::LaunchPlayer(device);
        if (!s_Launched)
            return;
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::SpeakerHalver::StaticClass()));
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::SpeakerThrower::StaticClass()));
        // The Speaker's play on awake has ended before any test plays it.
        s_Launched = accept::RunPasses(45);
    }
    static AudioSource* Speaker()
    {
        std::vector<Object*> sources;
        Object::FindObjectsOfType(ClassID(AudioSource), &sources);
        return sources.size() == 1 ? static_cast<AudioSource*>(sources[0]) : nullptr;
    }
    static unsigned BlockLength()
    {
        unsigned length = 0;
        GetAudioManager().GetFMODSystem()->getDSPBufferSize(&length, nullptr);
        return length;
    }
    // Adds the behaviour of `className` to the Speaker's game object.
    static ::ZedaDurerurod* AddFilter(const char* className)
    {
        KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New("Speaker"));
        if (go == nullptr)
            return nullptr;
        brask::Object* added = go->AddComponent(brask::String::New(className));
        return added != nullptr ? static_cast<::ZedaDurerurod*>(Scripting::GetCachedPtrFromScriptingWrapper(added))
                                : nullptr;
    }
    // Plays the Speaker through the whole clip and answers the output from the first frame it is
    // heard after `from` (a DSP clock).
    static std::vector<float> PlayOnce(AudioSource& speaker, unsigned long long from)
    {
        speaker.Play();
        EXPECT_TRUE(accept::RunPasses(45));
        speaker.Stop(true);
        const std::vector<float> output = ReadKitWav(s_Output);
        size_t first = 2 * size_t(from);
        while (first < output.size() && output[first] == 0.0f)
            ++first;
        if (first >= output.size())
            return {};
        // The clip's first frame is silent (both tones start at phase 0): the second is heard first.
        const size_t start = 2 * (first / 2 - 1);
        return std::vector<float>(output.begin() + std::ptrdiff_t(start), output.end());
    }
    static int CountLines(const std::vector<std::string>& lines, size_t from, const std::string& text)
    {
        int n = 0;
        for (size_t i = from; i < lines.size(); ++i)
            n += lines[i].find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static inline std::string s_Output;
    static inline bool s_Launched = false;
};

TEST_F(AudioFilterAcceptance, AHalvingBehaviourOnTheSpeakerMakesTheOutputExactlyHalfOfEachClipSample)
{
    ASSERT_TRUE(s_Launched);
    AudioSource* speaker = Speaker();
    ASSERT_NE(nullptr, speaker);
    ::ZedaDurerurod* halver = AddFilter("SpeakerHalver");
    ASSERT_NE(nullptr, halver);
    const std::vector<float> heard = PlayOnce(*speaker, GetAudioManager().GetDSPClock());
    DestroyObjectHighLevel(halver);
    const std::vector<int16_t> clip = playdata::SpeakerSamples();
    ASSERT_GE(heard.size(), clip.size()) << "the whole clip was heard";
    for (size_t i = 0; i < clip.size(); ++i)
        ASSERT_EQ(0.5f * (float(clip[i]) / 32768.0f), heard[i]) << "sample " << i;
}

TEST_F(AudioFilterAcceptance, AThrowingBehaviourLogsOneErrorPerBlockAndTheSpeakerIsHeardUnchanged)
{
    ASSERT_TRUE(s_Launched);
    AudioSource* speaker = Speaker();
    ASSERT_NE(nullptr, speaker);
    const size_t linesBefore = accept::JournalLines().size();
    ::ZedaDurerurod* thrower = AddFilter("SpeakerThrower");
    ASSERT_NE(nullptr, thrower);
    const unsigned long long added = GetAudioManager().GetDSPClock();
    const std::vector<float> heard = PlayOnce(*speaker, added);
    const unsigned long long removed = GetAudioManager().GetDSPClock();
    DestroyObjectHighLevel(thrower);
    const int blocks = int((removed - added) / BlockLength());
    ASSERT_GT(blocks, 10);
    const std::vector<std::string> lines = accept::JournalLines();
    EXPECT_EQ(blocks, CountLines(lines, linesBefore, "speaker filter failed")) << "one error per mixed block";
    const std::vector<int16_t> clip = playdata::SpeakerSamples();
    ASSERT_GE(heard.size(), clip.size()) << "the whole clip was heard";
    for (size_t i = 0; i < clip.size(); ++i)
        ASSERT_EQ(float(clip[i]) / 32768.0f, heard[i]) << "sample " << i;
}
} // namespace
