// Text layout on a dynamic font (DejaVu Sans bytes, 16 pixels) whose glyphs are all in the texture.
// - per_char_10000_vs_1000: the layout's time per character for a wrapped text of 10,000
//   characters against one of 1,000 in the same run (goal at most 1.2: layout is linear in the
//   characters). The median of 7 rounds of each, processor time.
// - cache_hit_vs_generation: a text-mesh cache hit on the last of 200 entries against one
//   generation of a text of the same length (goal under 0.1). The hits are timed as one run: the
//   thread clock's reading (clock_reads_us, two readings) costs more than a hit, so a clock pair
//   around each hit measured the clock.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/NativeTextGenerator.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "bench/Support/DejaVuFont.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"

namespace
{
GraphicsCaps gCaps;
constexpr int kFontSize = 16;

Font& BenchFont()
{
    static Font* font = nullptr;
    if (font == nullptr)
    {
        InitializeEngineClassesOnce(false);
        gCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gCaps); });
        font = MakeDejaVuFont(kFontSize, 19.0F, 15.0F);
        font->RequestCharactersInTexture(u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ.,", 0, 0);
    }
    return *font;
}

// Words of 3 to 9 letters separated by spaces, `length` characters in all.
std::u16string Words(size_t length, unsigned seed)
{
    std::u16string text;
    unsigned word = 0;
    while (text.size() < length)
    {
        seed = seed * 1103515245u + 12345u;
        if (word > 2 + (seed >> 16) % 7)
        {
            text.push_back(u' ');
            word = 0;
        }
        else
        {
            text.push_back(static_cast<char16_t>(u'a' + (seed >> 16) % 26));
            ++word;
        }
    }
    return text;
}

// Seconds of one layout of the text wrapped at 400 pixels.
double LayoutSeconds(Font& font, const std::u16string& text, std::vector<UI::UIVertex>& vertices)
{
    vertices.resize(4 * text.size() + 4);
    const double start = ThreadSeconds();
    NativeTextGenerator layout(text, font, ColorRGBA32(255, 255, 255, 255), 0, 1.0F, Vector2f(400.0F, 1e30F), false, 0,
                               1.0F, 0, 4, true, 1.0F, true, vertices.data(), static_cast<int>(vertices.size()));
    if (layout.Setup())
        layout.ProcessString();
    benchmark::DoNotOptimize(layout.GetVerticesWritten());
    return ThreadSeconds() - start;
}

void BM_TextLayoutPerCharacter(benchmark::State& state)
{
    Font& font = BenchFont();
    const std::u16string small = Words(1000, 7), large = Words(10000, 11);
    std::vector<UI::UIVertex> vertices;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 7;
    const int repeats = IsBenchmarkSmokeRun() ? 1 : 20;
    double ratio = 0.0, perChar = 0.0;
    for (auto _ : state)
    {
        LayoutSeconds(font, small, vertices);
        LayoutSeconds(font, large, vertices);
        std::vector<double> smallPerChar, largePerChar;
        for (int r = 0; r < rounds; ++r)
        {
            double s = 0.0, l = 0.0;
            for (int i = 0; i < repeats * 10; ++i)
                s += LayoutSeconds(font, small, vertices);
            for (int i = 0; i < repeats; ++i)
                l += LayoutSeconds(font, large, vertices);
            smallPerChar.push_back(s / (repeats * 10.0 * small.size()));
            largePerChar.push_back(l / (repeats * double(large.size())));
        }
        ratio = Median(largePerChar) / Median(smallPerChar);
        perChar = Median(largePerChar);
    }
    ReportGoal(state, "per_char_10000_vs_1000", ratio, Goal::AtMost, 1.2);
    state.counters["ns_per_char_10000"] = perChar * 1e9;
}
BENCHMARK(BM_TextLayoutPerCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);

int gFrame = 1;

void BM_CacheHitVersusGeneration(benchmark::State& state)
{
    Font& font = BenchFont();
    TextMeshGenerator2::SetFrameCountFunctionForTests([] { return gFrame; });
    constexpr int kEntries = 200;
    std::vector<std::u16string> texts;
    for (int i = 0; i < kEntries; ++i)
        texts.push_back(Words(40, 100 + i));
    const ColorRGBA32 white(255, 255, 255, 255);
    auto get = [&](const std::u16string& text) -> TextMeshGenerator2& {
        return TextMeshGenerator2::Get(text, &font, 0, 0, 0.0F, 4.0F, 1.0F, false, true, white, 0, 0);
    };
    const int repeats = IsBenchmarkSmokeRun() ? 2 : 200;
    double ratio = 0.0, clockOverhead = 0.0;
    for (auto _ : state)
    {
        // One generation: the entry made into an empty cache.
        double generation = 0.0;
        for (int i = 0; i < repeats; ++i)
        {
            TextMeshGenerator2::Flush();
            const double start = ThreadSeconds();
            benchmark::DoNotOptimize(&get(texts.back()));
            generation += ThreadSeconds() - start;
        }
        TextMeshGenerator2::Flush();
        for (const std::u16string& text : texts)
            get(text);
        // The hit: the last entry asked for again, past the 199 before it.
        // Timed as one run of hits: a hit takes less than the thread clock's own reading.
        const double hitStart = ThreadSeconds();
        for (int i = 0; i < repeats; ++i)
            benchmark::DoNotOptimize(&get(texts.back()));
        const double hit = ThreadSeconds() - hitStart;
        double clockReads = 0.0; // what reading the clock twice costs, as each generation pays it
        for (int i = 0; i < repeats; ++i)
        {
            const double start = ThreadSeconds();
            clockReads += ThreadSeconds() - start;
        }
        if (TextMeshGenerator2::GetCachedCount() != kEntries)
            state.SkipWithError("the cache does not hold one entry per text");
        ratio = hit / generation;
        clockOverhead = clockReads / repeats;
    }
    ReportGoal(state, "cache_hit_vs_generation", ratio, Goal::AtMost, 0.1);
    state.counters["clock_reads_us"] = clockOverhead * 1e6;
    TextMeshGenerator2::Flush();
    TextMeshGenerator2::SetFrameCountFunctionForTests(nullptr);
}
BENCHMARK(BM_CacheHitVersusGeneration)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
