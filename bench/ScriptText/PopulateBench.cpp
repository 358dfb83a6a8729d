// KestoEngine.TextGenerator on a dynamic font (DejaVu Sans bytes, 16 pixels, glyphs in the texture):
// a Populate whose text and settings equal the last generation's against a PopulateAlways of the
// same 200-character text, both through the script side, in the same run.
// - ratio: hit time / generation time (best batch of each; goal under 0.05, a hit compares and
//   answers without laying out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "bench/Support/DejaVuFont.h"
#include "bench/Support/GoalCounter.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/text/TextGenerator.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace K = KestoEngine;
GraphicsCaps gCaps;

K::Font* BenchFont()
{
    static K::Font* font = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        Object::CallInitializeClass();
        InitializeScriptingBackend();
        gCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gCaps); });
        ::Font* native = MakeDejaVuFont(16, 19.0F, 15.0F);
        native->RequestCharactersInTexture(u"abcdefghijklmnopqrstuvwxyz ", 0, 0);
        return static_cast<K::Font*>(Scripting::ScriptingWrapperFor(native));
    }();
    return font;
}

std::string Words(size_t length)
{
    std::string text;
    unsigned seed = 7;
    while (text.size() < length)
    {
        seed = seed * 1103515245u + 12345u;
        text.push_back((seed >> 16) % 6 == 0 ? ' ' : static_cast<char>('a' + (seed >> 16) % 26));
    }
    return text;
}

void BM_TextGeneratorPopulateHitVsGeneration(benchmark::State& state)
{
    K::TextGenerationSettings s{};
    s.font = BenchFont();
    s.color = K::Color(1.0F, 1.0F, 1.0F, 1.0F);
    s.lineSpacing = 1.0F;
    s.richText = true;
    s.scaleFactor = 1.0F;
    s.generationExtents = K::Vector2(300.0F, 1000.0F);
    s.pivot = K::Vector2(0.0F, 1.0F);
    brask::String* text = brask::String::New(Words(200));
    K::TextGenerator* generator = K::TextGenerator::New();
    if (!generator->PopulateAlways(text, s) || generator->get_vertexCount() < 4 * 200)
    {
        state.SkipWithError("the text was not laid out");
        return;
    }

    constexpr int kBatch = 32;
    double bestHit = 1e30, bestGeneration = 1e30;
    for (auto _ : state)
    {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(generator->PopulateAlways(text, s));
        bestGeneration = std::min(bestGeneration, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            benchmark::DoNotOptimize(generator->Populate(text, s));
        bestHit = std::min(bestHit, std::chrono::duration<double>(Clock::now() - start).count());
    }
    ReportGoal(state, "ratio", bestHit / bestGeneration, Goal::AtMost, 0.05);
    state.counters["hit_ns"] = bestHit / kBatch * 1e9;
    state.counters["generation_ns"] = bestGeneration / kBatch * 1e9;
    generator->Dispose();
}
BENCHMARK(BM_TextGeneratorPopulateHitVsGeneration);
} // namespace
