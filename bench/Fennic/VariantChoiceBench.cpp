// Variant choice and pass hashing at draw time. A program of 64 variants chooses by scoring each
// one on the first call for a keyword set and by one lookup afterwards: the figure is the time of a
// first call against a cached one (ratio, first / cached). Hashing a pass's values, whose buffer is
// under 2,000 bytes, makes no heap call; shaders whose passes describe equal render states make no
// further device state objects (both counted).
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int kVariants = 64;

// Applying does nothing, so choosing and hashing can be measured without any graphics work.
class BenchGpuProgram : public GpuProgram
{
public:
    void ApplyGpuProgram(const GpuProgramParameters&, const unsigned char*) override {}
};
// Source text and output structure are both ignored; each call hands a new object to the caller.
GpuProgram* MakeBenchProgram(const std::string&, CreateGpuProgramOutput&)
{
    return new BenchGpuProgram();
}

RecordingGfxDevice& Device()
{
    // The static initializer runs on the first call only, and the device is never deleted. Each
    // benchmark calls Device() before it builds or parses anything, so any of them can be run
    // alone through a filter.
    static RecordingGfxDevice* device = [] {
        Fennic::InitFennic();
        auto* d = new RecordingGfxDevice(kGfxRendererOpenGLES30);
        SetGfxDevice(d);
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &MakeBenchProgram);
        return d;
    }();
    return *device;
}

// Variant i needs keywords i and i + 1 (mod 64).
Fennic::Program* MakeProgram()
{
    Fennic::Program* program = new Fennic::Program(kVariants, kShaderVertex);
    for (int i = 0; i < kVariants; ++i)
    {
        Fennic::SubProgram* variant = new Fennic::SubProgram();
        variant->m_GpuProgram = new BenchGpuProgram();
        ShaderKeywordSet set;
        // Variant 5 gets bits 5 and 6, mask 0x60; variant 63 wraps around to bits 63 and 0. The
        // one must be 64 bits wide, because shifting a plain int this far is undefined.
        set.SetMask((uint64_t(1) << i) | (uint64_t(1) << ((i + 1) % kVariants)));
        program->AddSubProgram(variant, set);
    }
    return program;
}

void BM_CachedVariantChoiceAgainstTheFirstCall(benchmark::State& state)
{
    Device();
    ShaderKeywordSet wanted;
    // Bits 4 to 7 of each of the seven low bytes are set, 28 in all. In the lowest byte variants
    // 4, 5 and 6 find both their keywords, while 3 and 7 find one. No variant equals the wanted
    // set, so the first call cannot end on an exact match.
    wanted.SetMask(0x00F0F0F0F0F0F0F0ULL);
    const int kPrograms = 200;
    const int kCachedCalls = 20000;
    double firstNs = 0, cachedNs = 0;
    for (auto _ : state)
    {
        // The remembered choice belongs to a program, so each iteration needs 200 new ones to have
        // 200 first calls to time. They are built before the clock starts.
        std::vector<Fennic::Program*> programs;
        for (int i = 0; i < kPrograms; ++i)
            programs.push_back(MakeProgram());
        int result = 0;
        const auto t0 = Clock::now();
        for (Fennic::Program* program : programs)
            benchmark::DoNotOptimize(program->GetMatchingSubProgram(nullptr, wanted, result));
        const auto t1 = Clock::now();
        // Going round the same 200 programs with the same keyword set asks each one 100 more
        // times, and every one of them has already answered once.
        for (int i = 0; i < kCachedCalls; ++i)
            benchmark::DoNotOptimize(programs[i % kPrograms]->GetMatchingSubProgram(nullptr, wanted, result));
        const auto t2 = Clock::now();
        firstNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / kPrograms;
        cachedNs = std::chrono::duration<double, std::nano>(t2 - t1).count() / kCachedCalls;
        // Released after the last clock reading, so teardown is in neither figure.
        for (Fennic::Program* program : programs)
            program->Release();
    }
    state.counters["first_call_ns"] = firstNs;
    state.counters["cached_call_ns"] = cachedNs;
    state.counters["ratio_first_to_cached"] = firstNs / cachedNs;
}
BENCHMARK(BM_CachedVariantChoiceAgainstTheFirstCall)->Iterations(3);

// The caller owns the returned shader and must be ready for null. The syntax tree is only a
// by-product and is freed here; dependencies and errors are dropped.
Fennic::IntShader* Parse(const std::string& text)
{
    Fennic::ShaderPtrVector dependencies;
    Fennic::ParserShader* tree = nullptr;
    ShaderErrors errors;
    Fennic::IntShader* shader = Fennic::ParseShader(text.data(), text.size(), dependencies, false, &tree, errors,
                                                    kGfxRendererOpenGLES30, nullptr);
    delete tree;
    return shader;
}

void BM_PassValuesHashAllocatesNothing(benchmark::State& state)
{
    Device();
    // Twenty vectors and a matrix: well under 2,000 bytes of values.
    std::string params;
    // The vectors take registers 0 to 19, which is why the matrix in the text below starts at 20.
    // As plain floats that makes 20 * 16 + 64 = 384 bytes.
    for (int i = 0; i < 20; ++i)
        params += " Vector " + std::to_string(i) + " [_V" + std::to_string(i) + "]";
    Fennic::IntShader* shader =
        Parse("Shader \"Hash\" { SubShader { Pass { Program \"vp\" { SubProgram {" + params +
              " Matrix 20 [_M] \"!!GLES3 v\" } } Program \"fp\" { SubProgram { \"!!GLES3 f\" } }"
              " } } }");
    if (shader == nullptr)
    {
        state.SkipWithError("the shader did not build");
        return;
    }
    Fennic::PropertySheet* sheet = shader->MakeProperties();
    // The pass is borrowed from the shader, so the reference is good only until the shader is
    // deleted at the end.
    const Fennic::Pass& pass = *shader->GetSubShader(0).GetPass(0);
    const int kHashes = 10000;
    long heapCalls = 0;
    double hashNs = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pass.ComputePassValuesHash(g_ShaderKeywords, sheet, nullptr)); // fills the cache
        // Read after the warming call above, so whatever that call allocates stays out of the
        // count.
        const long before = gProcessHeapCalls.load();
        const auto t0 = Clock::now();
        for (int i = 0; i < kHashes; ++i)
            benchmark::DoNotOptimize(pass.ComputePassValuesHash(g_ShaderKeywords, sheet, nullptr));
        hashNs = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kHashes;
        // Heap calls add up over all iterations, 30,000 hashes in total, so a single allocation in
        // any of them misses the goal. The time keeps the last iteration only.
        heapCalls += gProcessHeapCalls.load() - before;
    }
    state.counters["hash_ns"] = hashNs;
    ReportGoal(state, "heap_calls_while_hashing", static_cast<double>(heapCalls), Goal::AtMost, 0);
    sheet->Release();
    delete shader;
}
BENCHMARK(BM_PassValuesHashAllocatesNothing)->Iterations(3);

void BM_EqualStatesShareDeviceObjects(benchmark::State& state)
{
    RecordingGfxDevice& device = Device();
    // Both passes spell out the same blend and depth-write state, so sharing is exercised within
    // one shader as well as between shaders.
    const std::string text = "Shader \"S\" { SubShader { Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off }"
                             " Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off } } }";
    double added = 0;
    for (auto _ : state)
    {
        delete Parse(text); // the first parse makes the objects
        // Taken once the state objects exist; the 200 passes parsed next should leave this count
        // unchanged.
        const size_t before = device.GetStateObjectCount();
        for (int i = 0; i < 100; ++i)
            delete Parse(text);
        added = static_cast<double>(device.GetStateObjectCount() - before);
    }
    ReportGoal(state, "state_objects_added_by_100_equal_shaders", added, Goal::AtMost, 0);
}
BENCHMARK(BM_EqualStatesShareDeviceObjects)->Iterations(3);
} // namespace
