// Sound playback costs, each against a baseline measured in the same run:
//  - the kit mixing 32 resampled stereo channels for one block, against summing the same 32
//    already-decoded buffers with one gain each (counter "ratio"); heap calls per block;
//  - the kit mixing one looping 44.1 kHz stereo stream (the title music's form: played at the mix
//    rate, so each block is one run of frames from the stream's window), against adding the same
//    frames with one gain each (counter "ratio");
//  - the audio manager's source lists: heap calls when sources are added, moved and removed and
//    on a global pause and resume, and per frame of 100 playing sources (all expected 0);
//  - Update with 10 playing sources registered among 1,000 unregistered ones, against 10 alone
//    (counter "ratio", goal at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/audio/AudioFixtures.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// ---- the kit's mixer --------------------------------------------------------------------------

// The kit started for blocks of `block` frames without an output file, and a second of a looping
// stereo tone at `rate` made as a sample or (with FMOD_CREATESTREAM in `mode`) a stream.
struct StartedKit
{
    FMOD::System* system = nullptr;
    FMOD::Sound* sound = nullptr;
};
StartedKit StartKitWithTone(unsigned block, int rate, FMOD_MODE mode)
{
    StartedKit kit;
    audiokit::ResetForTests();
    audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
    FMOD::System_Create(&kit.system);
    kit.system->setDSPBufferSize(block, 4);
    kit.system->init(100, 0, nullptr);
    const auto wav = audiofixtures::Wav(audiofixtures::Tone(440, rate, 2, rate), 2, rate);
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = sizeof info;
    info.length = unsigned(wav.size());
    kit.system->createSound(reinterpret_cast<const char*>(wav.data()),
                            FMOD_OPENMEMORY | FMOD_2D | FMOD_LOOP_NORMAL | mode, &info, &kit.sound);
    return kit;
}

void BM_Mix32ResampledStereoChannels(benchmark::State& state)
{
    const unsigned kBlock = 1024;
    const StartedKit kit = StartKitWithTone(kBlock, 22050, 0);
    FMOD::System* system = kit.system;
    FMOD::Sound* sound = kit.sound;
    for (int i = 0; i < 32; ++i)
    {
        FMOD::Channel* channel = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
        channel->setFrequency(22050.0f * (1.0f + 0.01f * float(i)));
        channel->setVolume(0.5f);
    }
    // The baseline: the same 32 buffers decoded at the mixing rate, summed with one gain each.
    std::vector<std::vector<float>> decoded(32, std::vector<float>(2 * kBlock, 0.25f));
    std::vector<float> out(2 * kBlock);
    const int blocks = IsBenchmarkSmokeRun() ? 4 : 400;
    double mixing = 0.0, summing = 0.0;
    long heapCalls = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        const auto start = Clock::now();
        audiokit::MixBlocks(system, unsigned(blocks));
        const auto middle = Clock::now();
        heapCalls += gProcessHeapCalls.load() - before;
        for (int b = 0; b < blocks; ++b)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            for (const std::vector<float>& buffer : decoded)
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] += buffer[i] * 0.5f;
            benchmark::DoNotOptimize(out.data());
        }
        summing += Seconds(middle, Clock::now());
        mixing += Seconds(start, middle);
    }
    state.counters["ratio"] = summing > 0.0 ? mixing / summing : 0.0;
    ReportGoal(state, "heapCallsPerBlock", double(heapCalls) / double(blocks * state.iterations()), Goal::AtMost, 0);
    system->release();
    audiokit::ResetForTests();
}
BENCHMARK(BM_Mix32ResampledStereoChannels)->Unit(benchmark::kMillisecond);

// One stereo stream at the mix rate, looping: every block adds a run of the stream's decoded
// window. Against it, the same number of frames added from a decoded buffer with one gain each.
void BM_MixOneStreamAtTheMixRate(benchmark::State& state)
{
    const unsigned kBlock = 1024;
    const StartedKit kit = StartKitWithTone(kBlock, 44100, FMOD_CREATESTREAM);
    FMOD::System* system = kit.system;
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, kit.sound, false, &channel);
    channel->setVolume(0.5f);
    const std::vector<float> decoded(2 * kBlock, 0.25f);
    std::vector<float> out(2 * kBlock);
    const int blocks = IsBenchmarkSmokeRun() ? 4 : 430; // about ten seconds of sound
    double mixing = 0.0, summing = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        audiokit::MixBlocks(system, unsigned(blocks));
        const auto middle = Clock::now();
        for (int b = 0; b < blocks; ++b)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            for (size_t i = 0; i < out.size(); ++i)
                out[i] += decoded[i] * 0.5f;
            benchmark::DoNotOptimize(out.data());
        }
        summing += Seconds(middle, Clock::now());
        mixing += Seconds(start, middle);
    }
    state.counters["ratio"] = summing > 0.0 ? mixing / summing : 0.0;
    state.counters["ns_per_frame"] = mixing * 1e9 / (double(blocks) * kBlock * double(state.iterations()));
    system->release();
    audiokit::ResetForTests();
}
BENCHMARK(BM_MixOneStreamAtTheMixRate)->Unit(benchmark::kMillisecond);

// ---- the manager's sources ----------------------------------------------------------------------

struct SourceWorld
{
    AudioManager* manager = nullptr;
    AudioClip* clip = nullptr;
    std::vector<AudioSource*> sources;

    explicit SourceWorld(int count, int playing)
    {
        InitializeEngineClassesOnce();
        audiokit::ResetForTests();
        audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
        manager = static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager)));
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeFromLoad(kDidLoadFromDisk);
        const auto wav = audiofixtures::Wav(audiofixtures::Tone(440, 44100, 1, 44100), 1, 44100);
        clip = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip)));
        clip->Reset();
        clip->SetAudioData(wav.data(), wav.size(), true, false, AudioClip::kDecompressOnLoad, false,
                           FMOD_SOUND_TYPE_WAV, FMOD_SOUND_FORMAT_NONE);
        for (int i = 0; i < count; ++i)
        {
            GameObject* go = NewGameObjectWithTransform("Speaker");
            AudioSource* source = static_cast<AudioSource*>(Object::Produce(ClassID(AudioSource)));
            source->Reset();
            source->SetPlayOnAwake(false);
            go->AddComponentInternal(source);
            source->SetAudioClip(clip);
            source->SetLoop(true);
            source->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            sources.push_back(source);
        }
        for (int i = 0; i < playing; ++i)
            sources[size_t(i)]->Play();
        manager->Update();
    }
    ~SourceWorld()
    {
        DestroyAllGameObjectsAndComponents();
        delete_object_internal(clip);
        delete_object_internal(manager);
        audiokit::ResetForTests();
    }
};

long HeapCallsNow()
{
    return gProcessHeapCalls.load() + EngineAllocatorState().first;
}

void BM_SourceListsAndFramesAllocateNothing(benchmark::State& state)
{
    SourceWorld world(100, 100);
    long listCalls = 0, pauseCalls = 0, frameCalls = 0;
    for (auto _ : state)
    {
        long before = HeapCallsNow();
        for (AudioSource* source : world.sources)
        {
            world.manager->RemoveAudioSource(source);
            world.manager->AddAudioSource(source, true);
            world.manager->AddAudioSource(source, false);
        }
        listCalls += HeapCallsNow() - before;
        before = HeapCallsNow();
        world.manager->SetPause(true);
        world.manager->SetPause(false);
        pauseCalls += HeapCallsNow() - before;
        before = HeapCallsNow();
        world.manager->Update();
        frameCalls += HeapCallsNow() - before;
    }
    ReportGoal(state, "heapCallsLists", double(listCalls), Goal::AtMost, 0);
    ReportGoal(state, "heapCallsPause", double(pauseCalls), Goal::AtMost, 0);
    ReportGoal(state, "heapCallsPerFrameOf100", double(frameCalls) / double(state.iterations()), Goal::AtMost, 0);
}
BENCHMARK(BM_SourceListsAndFramesAllocateNothing)->Unit(benchmark::kMicrosecond);

double TimeUpdates(AudioManager* manager, int frames)
{
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        manager->Update();
    return Seconds(start, Clock::now());
}

void BM_UpdateTenRegisteredAmongAThousand(benchmark::State& state)
{
    const int frames = IsBenchmarkSmokeRun() ? 5 : 500;
    const int others = IsBenchmarkSmokeRun() ? 100 : 1000;
    double sparse = 0.0, alone = 0.0;
    for (auto _ : state)
    {
        {
            SourceWorld world(10 + others, 10);
            sparse += TimeUpdates(world.manager, frames);
        }
        {
            SourceWorld world(10, 10);
            alone += TimeUpdates(world.manager, frames);
        }
    }
    ReportGoal(state, "ratio", alone > 0.0 ? sparse / alone : 0.0, Goal::AtMost, 1.5);
}
BENCHMARK(BM_UpdateTenRegisteredAmongAThousand)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
