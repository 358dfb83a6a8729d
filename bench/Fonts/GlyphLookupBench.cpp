// Glyph lookups and re-caching of a dynamic font (DejaVu Sans bytes).
// - The common case is a direct index: the width of a code below 256 at the font's own size
//   against the width of a glyph held in a 2,000-entry cache, which is a binary search
//   (ratio search_vs_direct_index, expected above 1).
// - Caching a text whose glyphs are all in the texture renders nothing: FreeType glyph loads while
//   re-caching (glyph_loads_on_recache, expected 0).
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/Support/BaselineRatio.h"
#include "bench/Support/EngineClasses.h"
#include "Runtime/Filters/Misc/DynamicFontData.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "bench/Support/GoalCounter.h"

namespace
{
constexpr int kCachedGlyphs = 2000;
// Cached glyphs are asked for at this size, so none lands in the direct table.
constexpr int kSearchSize = 9;

GraphicsCaps gCaps;

Font& CachedFont(std::u16string& text)
{
    static Font* font = nullptr;
    static std::u16string cached;
    if (font == nullptr)
    {
        InitializeEngineClassesOnce(false);
        gCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gCaps); });
        font = static_cast<Font*>(Object::Produce(ClassID(Font)));
        font->SetTexture(static_cast<Texture*>(Object::Produce(ClassID(Texture2D))));
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(8);
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font->AwakeFromLoad(kDidLoadFromDisk);
        for (int i = 0; i < kCachedGlyphs; ++i)
            cached.push_back(static_cast<char16_t>(0x100 + i));
        font->RequestCharactersInTexture(cached, kSearchSize, 0);
        font->RequestCharactersInTexture(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 0);
    }
    text = cached;
    return *font;
}

void BM_CacheSearchVersusDirectIndex(benchmark::State& state)
{
    std::u16string text;
    Font& font = CachedFont(text);
    BaselineRatio measured;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline(
            [&] {
                for (int i = 0; i < 26; ++i)
                    benchmark::DoNotOptimize(font.GetCharacterWidth(text[size_t(i) * 71], kSearchSize, 0));
            },
            [&] {
                for (int round = 0; round < 1000; ++round)
                    for (int i = 0; i < 26; ++i)
                        benchmark::DoNotOptimize(font.GetCharacterWidth(static_cast<UInt16>('A' + i), 0, 0));
            });
    }
    state.counters["cache_entries"] = static_cast<double>(font.GetCharacterCache().size());
    ReportGoal(state, "search_vs_direct_index", measured.ratio, Goal::AtLeast, 1);
}
BENCHMARK(BM_CacheSearchVersusDirectIndex)->Iterations(3);

void BM_RecacheLoadsNoGlyphs(benchmark::State& state)
{
    std::u16string text;
    Font& font = CachedFont(text);
    int loads = 0;
    for (auto _ : state)
    {
        const int before = GetGlyphLoadCount();
        benchmark::DoNotOptimize(font.RequestCharactersInTexture(text, kSearchSize, 0));
        loads = GetGlyphLoadCount() - before;
    }
    ReportGoal(state, "glyph_loads_on_recache", loads, Goal::AtMost, 0);
    if (loads != 0)
        state.SkipWithError("re-caching a cached text loaded glyphs");
}
BENCHMARK(BM_RecacheLoadsNoGlyphs);
} // namespace
