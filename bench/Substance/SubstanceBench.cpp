// The procedural system's per-frame integration against the device uploads it makes.
// - BM_UpdateIntegrates41: Update(false) with 41 generated materials of one 256x256 RGBA32 output
//   each waiting; counters: materials_integrated (at most 41 per Update), upload_ratio (the time of
//   the Update against the same 41 buffers handed to UploadTexture2D directly on the recording
//   device; expected at most 1.2).
// - BM_IdleUpdate: Update(false) with nothing queued; counter heap_calls_per_update (expected 0)
//   and queued_after (nothing is posted to the worker's queues: 0).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "tools/builders/SubstancePackageBuilder.h"

namespace
{
constexpr int kMaterials = 41;
constexpr unsigned kColourInput = 1, kOutput = 10;

RecordingGfxDevice* sDevice = nullptr;

struct World
{
    RecordingGfxDevice device;
    SubstanceArchive* package = nullptr;
    std::vector<ProceduralMaterial*> materials;
    float shade = 0;

    World()
    {
        static const bool registered = [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
            Object::CallPostInitializeClass();
            return true;
        }();
        (void)registered;
        Thread::mainThreadId = Thread::GetCurrentThreadID();
        sDevice = &device;
        Texture::SetDeviceSource([]() -> GfxDevice* { return sDevice; });
        builders::SubstanceGraph graph;
        graph.name = "Flat";
        graph.inputs.push_back({kColourInput, 3, "colour", {0.25F, 0.5F, 0.75F, 1}});
        builders::SubstanceGraphOutput output;
        output.identifier = kOutput;
        output.colorInput = kColourInput;
        output.log2Width = output.log2Height = 8;
        graph.outputs = {output};
        package = static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID));
        package->SetPackageData(builders::BuildSubstancePackage({graph}));
    }
    ~World()
    {
        GetSubstanceSystem().WaitFinished(nullptr);
        for (ProceduralMaterial* m : materials)
        {
            std::vector<ProceduralTexture*> textures = m->GetTextures();
            DestroySingleObject(m);
            for (ProceduralTexture* t : textures)
                DestroySingleObject(t);
        }
        DestroySingleObject(package);
        GetSubstanceSystem().ResetForTests();
        Texture::SetDeviceSource(nullptr);
        sDevice = nullptr;
    }
    void MakeMaterials(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* m = static_cast<ProceduralMaterial*>(Object::Produce(ProceduralMaterial::kClassID));
            m->SetLoadingBehavior(kLoadGenerate);
            m->SetSubstancePackage(package);
            m->SetPrototypeName("Flat");
            auto* t = static_cast<ProceduralTexture*>(Object::Produce(ProceduralTexture::kClassID));
            t->SetSubstanceTextureUID(uint64_t(kOutput) << 32);
            t->SetFormat(kSubstanceOutputRAW);
            t->SetMipmaps(1);
            t->SetAlphaSourceIsGrayscale(false);
            t->SetSubstanceMaterialPPtr(m);
            t->AwakeFromLoad(kDefaultAwakeFromLoad);
            m->GetTextureReferences().push_back(t);
            SubstanceInput in;
            in.name = "colour";
            in.internalType = 3;
            in.internalIdentifier = kColourInput;
            in.alteredTexturesUID = {kOutput};
            in.value = {{0.25F, 0.5F, 0.75F, 1}, {}};
            m->GetSubstanceInputs() = {in};
            m->AwakeFromLoad(kDefaultAwakeFromLoad);
            materials.push_back(m);
        }
        GetSubstanceSystem().WaitFinished(nullptr);
    }
    // Generates every material again (a new colour each time) on this thread, leaving the results
    // waiting for Update.
    void Regenerate()
    {
        SubstanceSystem& system = GetSubstanceSystem();
        shade = 1 - shade;
        for (ProceduralMaterial* m : materials)
        {
            m->SetSubstanceVector("colour", Vector4f(shade, 0.5F, 0.75F, 1));
            m->RebuildTextures();
        }
        // The worker, still in the passes an earlier Update woke it for, may take some of them.
        for (int i = 0; i < 100000 && system.GetIntegrationQueueSize() < materials.size(); ++i)
            system.UpdateThreaded();
    }
};

void BM_UpdateIntegrates41(benchmark::State& state)
{
    World world;
    world.MakeMaterials(kMaterials);
    SubstanceSystem& system = GetSubstanceSystem();
    ProceduralTexture* first = world.materials[0]->GetTextures()[0];
    const int mips = first->CountMipmaps();
    const int bytes = int(CalculateMipMapOffset(256, 256, kTexFormatRGBA32, mips));
    std::vector<std::vector<unsigned char>> buffers(kMaterials, std::vector<unsigned char>(bytes, 0x40));

    double updateSeconds = 0, directSeconds = 0;
    long integrated = 0, updates = 0;
    bool wrong = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Regenerate();
        world.device.ClearRecording();
        const size_t waiting = system.GetIntegrationQueueSize();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        system.Update(false);
        const auto middle = std::chrono::steady_clock::now();
        const size_t left = system.GetIntegrationQueueSize();
        world.device.ClearRecording(); // both runs record into an empty list
        const auto direct = std::chrono::steady_clock::now();
        for (int i = 0; i < kMaterials; ++i)
            world.device.UploadTexture2D(world.materials[i]->GetTextures()[0]->GetTextureID(), kTexDim2D,
                                         buffers[i].data(), bytes, 256, 256, kTexFormatRGBA32, mips, 0, 0,
                                         kTexUsageNone, kTexColorSpaceLinear);
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        integrated += long(waiting - left);
        // One Update integrates 41 of what waits, or all of it when less waits.
        if (waiting - left != std::min<size_t>(waiting, kMaterials))
            wrong = true;
        ++updates;
        updateSeconds += std::chrono::duration<double>(middle - start).count();
        directSeconds += std::chrono::duration<double>(end - direct).count();
        world.device.ClearRecording();
        state.ResumeTiming();
    }
    state.counters["materials_integrated"] = double(integrated) / double(updates);
    ReportGoal(state, "upload_ratio", directSeconds > 0 ? updateSeconds / directSeconds : 0, Goal::AtMost, 1.2);
    if (wrong)
        state.SkipWithError("an Update integrated other than min(41, waiting) materials");
}
// A fixed count: each iteration regenerates 41 materials untimed, which would otherwise make the
// run last minutes before its timed part reached the minimum time.
BENCHMARK(BM_UpdateIntegrates41)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_IdleUpdate(benchmark::State& state)
{
    World world;
    SubstanceSystem& system = GetSubstanceSystem();
    system.Update(false);
    long updates = 0;
    const long before = gProcessHeapCalls.load();
    for (auto _ : state)
    {
        system.Update(false);
        ++updates;
    }
    const long heapCalls = gProcessHeapCalls.load() - before;
    ReportGoal(state, "heap_calls_per_update", double(heapCalls) / double(updates), Goal::AtMost, 0);
    state.counters["queued_after"] = double(system.GetGenerationQueueSize() + system.GetIntegrationQueueSize() +
                                            system.GetPendingInputCount() + system.GetLoadingQueueSize());
}
BENCHMARK(BM_IdleUpdate);
} // namespace
