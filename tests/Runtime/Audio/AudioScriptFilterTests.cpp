// Script behaviours' audio filters on mixed output: a behaviour whose OnAudioFilterRead halves
// every sample sits beside an audio source and the kit's WAV holds exactly half of each clip
// sample; a method that throws logs one error per block and leaves the samples as they were; the
// method sees each block's float count and channel count; closing and reopening the kit gives the
// behaviour a new unit that follows its enabled flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Runtime/Mono/ZedaDurerurodTestSupport.h"
#include "tests/Support/StartedAudio.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "tools/audio/AudioFixtures.h"

namespace FilterProbes
{
// What the filter methods saw, over every block.
struct Seen
{
    int calls = 0;
    uintptr_t length = 0;
    int channels = 0;
    const void* array = nullptr;
    bool sameArrayEveryBlock = true;
};
Seen gSeen;

void See(brask::Array<float>* data, int32_t channels)
{
    if (gSeen.calls > 0 && gSeen.array != data)
        gSeen.sameArrayEveryBlock = false;
    gSeen = {gSeen.calls + 1, data->Length(), channels, data, gSeen.sameArrayEveryBlock};
}

// Halves every sample of the block.
class Halver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Halver, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t channels)
    {
        See(data, channels);
        for (float& sample : *data)
            sample *= 0.5f;
    }
};
void Halver::Register(brask::ClassBuilder<Halver>& c)
{
    c.Name("Game", "Halver").Method("OnAudioFilterRead", &Halver::OnAudioFilterRead);
}

// Zeroes the block, then throws: what it wrote must not reach the output.
class Thrower : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Thrower, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t channels)
    {
        See(data, channels);
        for (float& sample : *data)
            sample = 0.0f;
        brask::RaiseByName("System", "InvalidOperationException", "filter went wrong");
    }
};
void Thrower::Register(brask::ClassBuilder<Thrower>& c)
{
    c.Name("Game", "Thrower").Method("OnAudioFilterRead", &Thrower::OnAudioFilterRead);
}
// Writes 0.25 into every sample: the sound of a source that plays the behaviour's unit.
class Generator : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Generator, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t channels)
    {
        See(data, channels);
        for (float& sample : *data)
            sample = 0.25f;
    }
};
void Generator::Register(brask::ClassBuilder<Generator>& c)
{
    c.Name("Game", "Generator").Method("OnAudioFilterRead", &Generator::OnAudioFilterRead);
}
} // namespace FilterProbes

namespace
{
using audiotest::ReadKitWav;
using FilterProbes::gSeen;

double gNow = 0.0;
double VirtualNow()
{
    return gNow;
}

constexpr unsigned kBlock = 1024;

class AudioScriptFilterTest : public ScriptBehaviourTest
{
protected:
    static void SetUpTestSuite()
    {
        FilterProbes::Halver::StaticClass();
        FilterProbes::Thrower::StaticClass();
        FilterProbes::Generator::StaticClass();
        if (GetIAudio() == nullptr)
            SetIAudio(CreateAudioModule());
    }
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        gSeen = {};
        audiokit::ResetForTests();
        gNow = 0.0;
        audiokit::SetTimeSource(&VirtualNow);
        InstallAudioScriptServices();
        wav = testfolders::TestPath("scriptfilter.wav");
        manager = testsupport::StartAudioManager(audiokit::Output::NonRealtime, wav, int(kBlock));
    }
    void TearDown() override
    {
        ScriptBehaviourTest::TearDown();
        DestroyAllGameObjectsAndComponents();
        std::vector<Object*> clips;
        Object::FindObjectsOfType(ClassID(AudioClip), &clips);
        for (Object* clip : clips)
            delete_object_internal(clip);
        if (manager != nullptr)
            testsupport::StopAudioManager(manager);
        manager = nullptr;
        audiokit::ResetForTests();
    }

    // A 2D stereo clip of distinct samples (its first frame already loud) on a source of a new
    // game object, with a behaviour of the script class beside it.
    AudioSource* SourceWithFilter(ScriptingClass* klass, ZedaDurerurod** behaviour = nullptr)
    {
        clip.resize(2 * 3 * kBlock);
        for (size_t i = 0; i < clip.size(); ++i)
            clip[i] = int16_t((i % 2 == 0 ? 1 : -1) * int(1000 + i % 20000));
        AudioClip* audioClip = testsupport::NewAudioClip(audiofixtures::Wav(clip, 2, 44100),
                                                         AudioClip::kDecompressOnLoad, FMOD_SOUND_TYPE_WAV, false);
        GameObject* go = NewGameObject("Speaker");
        AudioSource* source = static_cast<AudioSource*>(Object::Produce(ClassID(AudioSource)));
        source->Reset();
        source->SetPlayOnAwake(false);
        go->AddComponentInternal(source);
        source->SetAudioClip(audioClip);
        source->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        ZedaDurerurod* added = AddBehaviour(go, klass);
        if (behaviour != nullptr)
            *behaviour = added;
        return source;
    }
    void Mix(int blocks)
    {
        for (int i = 0; i < blocks; ++i)
            manager->Update();
    }
    // The output from the first frame the source is heard, after the kit has closed the file.
    std::vector<float> Heard()
    {
        testsupport::StopAudioManager(manager);
        manager = nullptr;
        std::vector<float> out = ReadKitWav(wav);
        size_t first = 0;
        while (first < out.size() && out[first] == 0.0f)
            ++first;
        first -= first % 2;
        return std::vector<float>(out.begin() + std::ptrdiff_t(first), out.end());
    }
    bool Bypassed(FMOD::DSP* dsp)
    {
        bool bypass = false;
        dsp->getBypass(&bypass);
        return bypass;
    }

    std::string wav;
    std::vector<int16_t> clip;
    AudioManager* manager = nullptr;
};

TEST_F(AudioScriptFilterTest, AHalvingMethodMakesTheOutputExactlyHalfOfEachClipSample)
{
    AudioSource* source = SourceWithFilter(reinterpret_cast<ScriptingClass*>(FilterProbes::Halver::StaticClass()));
    source->Play();
    Mix(3);
    EXPECT_GE(gSeen.calls, 3);
    EXPECT_EQ(2 * kBlock, gSeen.length) << "a stereo block of 1,024 frames is 2,048 floats";
    EXPECT_EQ(2, gSeen.channels);
    EXPECT_TRUE(gSeen.sameArrayEveryBlock) << "blocks of the cached length reuse one array";
    const std::vector<float> out = Heard();
    ASSERT_GE(out.size(), clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        ASSERT_EQ(0.5f * (float(clip[i]) / 32768.0f), out[i]) << "sample " << i;
}

TEST_F(AudioScriptFilterTest, AThrowingMethodLogsOneErrorPerBlockAndLeavesTheSamplesUnchanged)
{
    ZedaDurerurod* behaviour = nullptr;
    AudioSource* source =
        SourceWithFilter(reinterpret_cast<ScriptingClass*>(FilterProbes::Thrower::StaticClass()), &behaviour);
    source->Play();
    {
        LogCapture reports;
        Mix(3);
        EXPECT_EQ(3, gSeen.calls);
        EXPECT_EQ(3, LogCapture::Count("filter went wrong")) << reports.All();
        // A disabled behaviour's unit is bypassed: its method is not called any more.
        behaviour->SetEnabled(false);
        Mix(1);
        EXPECT_EQ(3, gSeen.calls);
        EXPECT_EQ(3, LogCapture::Count("filter went wrong")) << reports.All();
    }
    const std::vector<float> out = Heard();
    ASSERT_GE(out.size(), clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        ASSERT_EQ(float(clip[i]) / 32768.0f, out[i]) << "sample " << i;
}

TEST_F(AudioScriptFilterTest, ABlockOfAnotherSizeGetsAFreshArrayOfExactlyItsFloats)
{
    ZedaDurerurod* behaviour = nullptr;
    SourceWithFilter(reinterpret_cast<ScriptingClass*>(FilterProbes::Halver::StaticClass()), &behaviour);
    FMOD::DSP* dsp = behaviour->GetAudioCustomFilter()->GetDSP();
    ASSERT_NE(nullptr, dsp);
    // The kit hands the unit blocks of its own choosing: feed it two of sizes other than the cached one.
    struct Case
    {
        unsigned frames;
        int channels;
    } cases[] = {{100, 1}, {kBlock, 2}, {7, 2}};
    const void* cached = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        std::vector<float> in(size_t(c.frames) * c.channels, 0.25f), out(in.size(), -1.0f);
        FMOD_DSP_STATE state{dsp};
        EXPECT_EQ(FMOD_OK,
                  AudioCustomFilter::readCallback(&state, in.data(), out.data(), c.frames, c.channels, c.channels));
        EXPECT_EQ(in.size(), gSeen.length);
        EXPECT_EQ(c.channels, gSeen.channels);
        EXPECT_EQ(std::vector<float>(in.size(), 0.125f), out);
        if (c.frames == kBlock)
            cached = gSeen.array;
    }
    // The cached array is the one of the kit's own block length.
    std::vector<float> in(2 * kBlock, 0.0f), out(in.size());
    FMOD_DSP_STATE state{dsp};
    AudioCustomFilter::readCallback(&state, in.data(), out.data(), kBlock, 2, 2);
    EXPECT_EQ(cached, gSeen.array);
}

TEST_F(AudioScriptFilterTest, ReopeningTheKitGivesNewUnitsThatFollowTheEnabledFlags)
{
    // A source without a clip plays its first filter, a generating behaviour, as its sound; a
    // disabled halving behaviour follows it in the chain and must stay bypassed.
    GameObject* go = NewGameObject("Speaker");
    AudioSource* source = static_cast<AudioSource*>(Object::Produce(ClassID(AudioSource)));
    source->Reset();
    source->SetPlayOnAwake(false);
    go->AddComponentInternal(source);
    source->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ZedaDurerurod* enabled =
        AddBehaviour(go, reinterpret_cast<ScriptingClass*>(FilterProbes::Generator::StaticClass()));
    ZedaDurerurod* disabled = AddBehaviour(go, reinterpret_cast<ScriptingClass*>(FilterProbes::Halver::StaticClass()));
    disabled->SetEnabled(false);
    ASSERT_NE(nullptr, enabled->GetAudioCustomFilter());
    ASSERT_NE(nullptr, disabled->GetAudioCustomFilter());
    EXPECT_FALSE(Bypassed(enabled->GetAudioCustomFilter()->GetDSP()));
    EXPECT_TRUE(Bypassed(disabled->GetAudioCustomFilter()->GetDSP()));
    source->Play();
    EXPECT_EQ(source, enabled->GetAudioCustomFilter()->GetPlayingSource());

    manager->ReloadFMODSounds();
    EXPECT_EQ(nullptr, enabled->GetAudioCustomFilter()->GetPlayingSource()) << "closing stopped the source";
    FMOD::DSP* enabledDSP = enabled->GetAudioCustomFilter()->GetDSP();
    FMOD::DSP* disabledDSP = disabled->GetAudioCustomFilter()->GetDSP();
    ASSERT_NE(nullptr, enabledDSP);
    ASSERT_NE(nullptr, disabledDSP);
    EXPECT_FALSE(Bypassed(enabledDSP)) << "the enabled behaviour's new unit runs";
    EXPECT_TRUE(Bypassed(disabledDSP)) << "the disabled behaviour's new unit is bypassed";

    // Played again on the reopened kit: the generator is heard as it writes, not halved.
    gSeen = {};
    source->Play();
    Mix(3);
    EXPECT_GE(gSeen.calls, 2);
    const std::vector<float> out = Heard();
    ASSERT_GE(out.size(), size_t(2 * kBlock));
    for (size_t i = 0; i < 2 * kBlock; ++i)
        ASSERT_EQ(0.25f, out[i]) << "sample " << i;
}
} // namespace

namespace
{
TEST_F(AudioScriptFilterTest, ADestroyedBehavioursFilterLeavesTheChainAndTheSoundPassesUnchanged)
{
    ZedaDurerurod* behaviour = nullptr;
    AudioSource* source =
        SourceWithFilter(reinterpret_cast<ScriptingClass*>(FilterProbes::Halver::StaticClass()), &behaviour);
    source->Play();
    Mix(1);
    ASSERT_EQ(1, gSeen.calls);
    int units = 0;
    source->GetWetGroup()->getNumDSPs(&units);
    ASSERT_EQ(1, units);
    DestroyObjectHighLevel(behaviour);
    source->GetWetGroup()->getNumDSPs(&units);
    EXPECT_EQ(0, units) << "the unit went with its behaviour";
    Mix(2);
    EXPECT_EQ(1, gSeen.calls) << "the destroyed behaviour's method is not called again";
    const std::vector<float> out = Heard();
    ASSERT_GE(out.size(), 3 * 2 * size_t(kBlock));
    for (size_t i = 0; i < 2 * size_t(kBlock); ++i)
        ASSERT_EQ(0.5f * (float(clip[i]) / 32768.0f), out[i]) << "first block, sample " << i;
    for (size_t i = 2 * size_t(kBlock); i < 3 * 2 * size_t(kBlock); ++i)
        ASSERT_EQ(float(clip[i]) / 32768.0f, out[i]) << "after the destruction, sample " << i;
}
} // namespace
