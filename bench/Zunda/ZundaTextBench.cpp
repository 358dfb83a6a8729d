// The general text engine at two text sizes, on a bitmap font of letters and the space.
// - WrapAndPrint: ZundaText.WrapText and ZundaText.Print of 10,000 and of 1,000 characters
//   (words of five letters); "wrap_ns_per_char_small/large", "print_ns_per_char_small/large",
//   "wrap_ratio" and "print_ratio", the large text's time per character against the small one's
//   (goal: each at most 1.5, both linear in the text), and "print_heap_calls", the process's heap
//   calls of a print into lists kept from an earlier print (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/LetterFont.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UIFont.h"
#include "zunda/ZundaText.h"

namespace
{
using namespace toolkit_bench;
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::BetterList;
using zunda::ZundaText;

brask::String* Words(int characters)
{
    std::u16string text;
    for (int i = 0; static_cast<int>(text.size()) < characters; ++i)
        text += (i % 6 == 5) ? u' ' : static_cast<char16_t>(u'a' + i % 26);
    text.resize(static_cast<size_t>(characters));
    return brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(text.data()), characters);
}

struct Lists
{
    BetterList<Vector3>* verts = BetterList<Vector3>::New();
    BetterList<Vector2>* uvs = BetterList<Vector2>::New();
    BetterList<Color32>* cols = BetterList<Color32>::New();
    void Clear()
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
    }
};

template <class F> double Best(F&& run, int runs)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        const Clock::time_point t0 = Clock::now();
        run();
        best = std::min(best, Nanoseconds(t0, Clock::now()));
    }
    return best;
}

void WrapAndPrint(benchmark::State& state)
{
    StartToolkitWorldOnRealTime([] {});
    ZundaText::ResetForTests();
    ZundaText::bitmapFont = LetterFont();
    ZundaText::fontSize = 20;
    ZundaText::rectWidth = 400; // 40 characters a line
    ZundaText::Update();
    const int small = IsBenchmarkSmokeRun() ? 100 : 1000;
    const int large = small * 10;
    brask::String* smallText = Words(small);
    brask::String* largeText = Words(large);
    brask::GCHandle keepSmall(smallText), keepLarge(largeText);
    Lists lists;
    brask::GCHandle keepVerts(lists.verts), keepUvs(lists.uvs), keepCols(lists.cols);
    const auto wrap = [](brask::String* text) {
        return [text] {
            brask::String* out = nullptr;
            benchmark::DoNotOptimize(ZundaText::WrapText(text, out));
            benchmark::DoNotOptimize(out);
        };
    };
    const auto print = [&lists](brask::String* text) {
        return [text, &lists] {
            lists.Clear();
            ZundaText::Print(text, lists.verts, lists.uvs, lists.cols);
        };
    };
    double wrapSmall = 0, wrapLarge = 0, printSmall = 0, printLarge = 0;
    long heapCalls = -1;
    for (auto _ : state)
    {
        // Interleaved rounds, the best of each: a busy machine slows single runs.
        wrapSmall = wrapLarge = printSmall = printLarge = 1e300;
        for (int round = 0; round < 5; ++round)
        {
            wrapSmall = std::min(wrapSmall, Best(wrap(smallText), 5));
            wrapLarge = std::min(wrapLarge, Best(wrap(largeText), 2));
            printSmall = std::min(printSmall, Best(print(smallText), 5));
            printLarge = std::min(printLarge, Best(print(largeText), 2));
        }
        // The lists have grown to the large text: a print into them again takes nothing new.
        lists.Clear();
        const long before = gProcessHeapCalls.load();
        ZundaText::Print(largeText, lists.verts, lists.uvs, lists.cols);
        heapCalls = gProcessHeapCalls.load() - before;
    }
    state.counters["wrap_ns_per_char_small"] = wrapSmall / small;
    state.counters["wrap_ns_per_char_large"] = wrapLarge / large;
    state.counters["print_ns_per_char_small"] = printSmall / small;
    state.counters["print_ns_per_char_large"] = printLarge / large;
    ReportGoal(state, "wrap_ratio", (wrapLarge / large) / (wrapSmall / small), Goal::AtMost, 1.5);
    ReportGoal(state, "print_ratio", (printLarge / large) / (printSmall / small), Goal::AtMost, 1.5);
    ReportGoal(state, "print_heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ZundaText::ResetForTests();
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(WrapAndPrint)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
