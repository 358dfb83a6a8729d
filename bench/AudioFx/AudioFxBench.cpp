// Costs of the audio effects, each measured in the same run as its baseline:
//  - the kit mixing 32 looping 3D channels, each in a group of its own with a low-pass unit (the
//    way a source chains its filters), against the same 32 channels and groups unfiltered
//    (counter "ratio", goal at most 2);
//  - a script behaviour's filter over one block at the cached length (1,024 stereo frames): heap
//    calls and collected-heap bytes per block (goal 0 and 0), and its cost per block;
//  - the device uploads a video frame costs (a 320 x 240 picture padded into 512 x 256: one
//    sub-image, goal 1) and a camera frame costs (bound as the camera's native texture: goal 0),
//    counted on the recording device.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PlatformDependent/iPhonePlayer/ModuleSupport/WebCamTexture.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Support/StartedAudio.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/audio/AudioFixtures.h"

void RegisterAllClasses();

namespace BenchProbes
{
// Halves every sample of the block.
class Halver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Halver, KestoEngine::ZedaDurerurod)
public:
    void OnAudioFilterRead(brask::Array<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample *= 0.5f;
    }
};
void Halver::Register(brask::ClassBuilder<Halver>& c)
{
    c.Name("Bench", "Halver").Method("OnAudioFilterRead", &Halver::OnAudioFilterRead);
}
} // namespace BenchProbes

namespace
{
using Clock = std::chrono::steady_clock;
constexpr unsigned kBlock = 1024;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// ---- 32 3D channels through low-pass units ------------------------------------------------------

struct Mixer
{
    FMOD::System* system = nullptr;
    std::vector<FMOD::DSP*> lowPasses;
};

// 32 looping 3D channels around the listener, each in its own group; with `filtered` each group
// runs a low-pass at 1 kHz.
Mixer StartMixer(bool filtered)
{
    Mixer mixer;
    FMOD::System_Create(&mixer.system);
    mixer.system->setDSPBufferSize(kBlock, 4);
    mixer.system->init(100, 0, nullptr);
    const auto wav = audiofixtures::Wav(audiofixtures::Tone(440, 44100, 1, 44100), 1, 44100);
    FMOD_CREATESOUNDEXINFO info{};
    info.cbsize = sizeof info;
    info.length = unsigned(wav.size());
    FMOD::Sound* sound = nullptr;
    mixer.system->createSound(reinterpret_cast<const char*>(wav.data()), FMOD_OPENMEMORY | FMOD_3D | FMOD_LOOP_NORMAL,
                              &info, &sound);
    for (int i = 0; i < 32; ++i)
    {
        FMOD::ChannelGroup* group = nullptr;
        mixer.system->createChannelGroup("source", &group);
        if (filtered)
        {
            FMOD::DSP* lowPass = nullptr;
            mixer.system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lowPass);
            lowPass->setParameter(0, 1000.0f);
            group->addDSP(lowPass, nullptr);
            mixer.lowPasses.push_back(lowPass);
        }
        FMOD::Channel* channel = nullptr;
        mixer.system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
        channel->setChannelGroup(group);
        const FMOD_VECTOR at{float(i % 8) - 3.5f, 0.0f, float(i / 8) + 1.0f};
        channel->set3DAttributes(&at, nullptr);
        channel->setPaused(false);
    }
    return mixer;
}

void BM_LowPassOn32ThreeDSourcesAgainstUnfiltered(benchmark::State& state)
{
    audiokit::ResetForTests();
    audiokit::Configure(audiokit::Output::NonRealtime, nullptr);
    Mixer filtered = StartMixer(true);
    Mixer plain = StartMixer(false);
    const int blocks = IsBenchmarkSmokeRun() ? 4 : 200;
    double withFilters = 1e30, without = 1e30;
    long heapCalls = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        const auto t0 = Clock::now();
        audiokit::MixBlocks(filtered.system, unsigned(blocks));
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - before;
        audiokit::MixBlocks(plain.system, unsigned(blocks));
        const auto t2 = Clock::now();
        withFilters = std::min(withFilters, Seconds(t0, t1));
        without = std::min(without, Seconds(t1, t2));
    }
    state.counters["us_per_block"] = 1e6 * withFilters / blocks;
    state.counters["baseline_us_per_block"] = 1e6 * without / blocks;
    ReportGoal(state, "ratio", withFilters / without, Goal::AtMost, 2.0);
    state.counters["heap_calls_per_block"] = double(heapCalls) / double(blocks * state.iterations());
    filtered.system->release();
    plain.system->release();
    audiokit::ResetForTests();
}
BENCHMARK(BM_LowPassOn32ThreeDSourcesAgainstUnfiltered)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- a script behaviour's filter ----------------------------------------------------------------

double gNow = 0.0;
double VirtualNow()
{
    return gNow;
}

void StartScriptWorldOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    SetUpScriptTests();
    Object::CallInitializeClass();
    GameObject::InitializeMessageHandlers();
    BenchProbes::Halver::StaticClass();
    MakeScriptManager();
    KestoEngine::RegisterCoreScriptingClasses();
    // The audio module's registration among the classes above made the module and installed its
    // script services; a second module would replace it and leave the first unreleased.
    if (GetIAudio() == nullptr)
    {
        SetIAudio(CreateAudioModule());
        InstallAudioScriptServices();
    }
}

void BM_ScriptFilterBlockAtTheCachedLength(benchmark::State& state)
{
    StartScriptWorldOnce();
    audiokit::ResetForTests();
    audiokit::SetTimeSource(&VirtualNow);
    AudioManager* manager = testsupport::StartAudioManager(audiokit::Output::NonRealtime, "", int(kBlock));
    GameObject* go = NewGameObjectWithTransform("Filter");
    ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    behaviour->Reset();
    GameObject::AddComponentInternal(*go, *behaviour);
    behaviour->SetClass(reinterpret_cast<ScriptingClass*>(BenchProbes::Halver::StaticClass()), nullptr);
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    FMOD::DSP* dsp = reinterpret_cast<FMOD::DSP*>(behaviour->GetOrCreateDSP());
    if (dsp == nullptr)
    {
        state.SkipWithError("the behaviour has no filter unit");
        return;
    }
    std::vector<float> in(2 * kBlock, 0.5f), out(2 * kBlock);
    FMOD_DSP_STATE dspState{dsp};
    // The first block makes the cached array.
    AudioCustomFilter::readCallback(&dspState, in.data(), out.data(), kBlock, 2, 2);
    const int blocks = IsBenchmarkSmokeRun() ? 8 : 2000;
    long heapCalls = 0, collected = 0;
    double best = 1e30;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const long collectedBefore = CollectedHeapBytes();
        const auto t0 = Clock::now();
        for (int b = 0; b < blocks; ++b)
            AudioCustomFilter::readCallback(&dspState, in.data(), out.data(), kBlock, 2, 2);
        const auto t1 = Clock::now();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        collected += CollectedHeapBytes() - collectedBefore;
        best = std::min(best, Seconds(t0, t1));
        benchmark::DoNotOptimize(out.data());
    }
    const double measured = double(blocks) * double(state.iterations());
    state.counters["us_per_block"] = 1e6 * best / blocks;
    ReportGoal(state, "heap_calls_per_block", double(heapCalls) / measured, Goal::AtMost, 0.0);
    ReportGoal(state, "collected_bytes_per_block", double(collected) / measured, Goal::AtMost, 0.0);
    DestroyAllGameObjectsAndComponents();
    testsupport::StopAudioManager(manager);
    audiokit::ResetForTests();
}
BENCHMARK(BM_ScriptFilterBlockAtTheCachedLength)->Iterations(5)->Unit(benchmark::kMillisecond);

// A video texture whose source writes a new picture every frame and sends it.
class MovingVideoTexture : public BaseVideoTexture
{
public:
    MovingVideoTexture() : BaseVideoTexture(kMemTexture, kCreateObjectDefault) {}
    void Update() override
    {
        uint32_t* pixels = GetImageBuffer();
        ++m_Frame;
        pixels[size_t(m_Frame % uint32_t(m_VideoHeight)) * size_t(m_PaddedWidth)] = m_Frame;
        UploadTextureData();
    }

private:
    uint32_t m_Frame = 0;
};

RecordingGfxDevice* gUploadDevice = nullptr;

int Uploads(const RecordingGfxDevice& device)
{
    return device.CountCalls("UploadTexture2D") + device.CountCalls("UploadTextureSubData2D");
}

void BM_VideoAndCameraFrameUploads(benchmark::State& state)
{
    StartScriptWorldOnce(); // the engine classes
    RecordingGfxDevice device;
    gUploadDevice = &device;
    Texture::SetDeviceSource([]() -> GfxDevice* { return gUploadDevice; });
    const Texture::NPOTSupportSource npot = Texture::GetNPOTSupportSource();
    Texture::SetNPOTSupportSource([] { return 0; });
    uikit::ResetShell();
    // The shell's texture cache fills its textures in the main thread's context.
    std::shared_ptr<EAGLContext> context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
    EAGLContext::setCurrentContext(context);
    uikit::VirtualCamera camera;
    camera.name = "Back Camera";
    uikit::AddVirtualCamera(camera);
    WebCamTexture::InitializeClass();
    {
        MovingVideoTexture video;
        video.InitVideoMemory(320, 240);
        video.Play();
        auto* webcam = static_cast<WebCamTexture*>(Object::Produce(ClassID(WebCamTexture)));
        webcam->Play();
        const uikit::CameraFrame frame = uikit::SolidCameraFrame(64, 32, 0, 0, 255);
        const int frames = IsBenchmarkSmokeRun() ? 4 : 200;
        long videoUploads = 0, cameraUploads = 0, counted = 0;
        for (auto _ : state)
        {
            for (int f = 0; f < frames; ++f)
            {
                device.ClearRecording();
                video.Update();
                videoUploads += Uploads(device);
                device.ClearRecording();
                uikit::PushCameraFrame(0, frame);
                NSRunLoop::mainRunLoop().runOnce();
                webcam->Update();
                cameraUploads += Uploads(device);
                ++counted;
            }
        }
        ReportGoal(state, "video_uploads_per_frame", double(videoUploads) / double(counted), Goal::Exactly, 1.0);
        ReportGoal(state, "camera_uploads_per_frame", double(cameraUploads) / double(counted), Goal::AtMost, 0.0);
        if (webcam->GetDataWidth() != 64)
            state.SkipWithError("the camera texture took no frame");
        DestroySingleObject(webcam);
    }
    WebCamTexture::CleanupClass();
    EAGLContext::setCurrentContext(nullptr);
    context.reset();
    uikit::ResetShell();
    Texture::SetNPOTSupportSource(npot);
    Texture::SetDeviceSource(nullptr);
    gUploadDevice = nullptr;
}
BENCHMARK(BM_VideoAndCameraFrameUploads)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
