// The parse of a shader description grows linearly with its length: a generated text of about 2,000
// lines and the same body twice are parsed in one run, and the ratio of their times (about 2; goal at most
// 2.2) is the figure. Token texts come from the parse's own 32 KB stack allocator: the counters show how
// many a parse takes and that none overflow to the heap.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParserInterm.h"
#include "External/fennic/Library/fennic.h"
#include "bench/Support/GoalCounter.h"

namespace
{
const int kRendererGLES30 = 11;

// One pass of 20 lines: state commands, a program with one sub-program, texture stages.
std::string PassText(int i)
{
    const std::string n = std::to_string(i);
    return "  Pass {\n"
           "   Name \"pass" +
           n +
           "\"\n"
           "   Tags { \"LightMode\" = \"ForwardBase\" }\n"
           "   ZWrite Off Cull Back\n"
           "   Blend SrcAlpha OneMinusSrcAlpha\n"
           "   Fog { Mode Off }\n"
           "   Stencil { Ref " +
           n +
           " Comp Always Pass Replace }\n"
           "   Material { Diffuse [_Color] Ambient (0.5, 0.5, 0.5, 1) }\n"
           "   Program \"vp\" {\n"
           "    SubProgram \"gles \" {\n"
           "     Keywords { \"DIRECTIONAL\" \"SHADOWS_OFF\" }\n"
           "     Bind \"vertex\" Vertex\n"
           "     Matrix 0 [glstate_matrix_mvp]\n"
           "     Vector 4 [_MainTex_ST]\n"
           "     \"void main() { gl_Position = vec4(0.0); }\"\n"
           "    }\n"
           "   }\n"
           "   SetTexture [_MainTex] { combine texture * primary double }\n"
           "   SetTexture [_Detail] { combine previous lerp(texture) constant }\n"
           "  }\n";
}

// A shader of the given number of passes (20 lines each), in one sub-shader `copies` times.
std::string ShaderText(int passes, int copies)
{
    std::string body;
    for (int i = 0; i < passes; ++i)
        body += PassText(i);
    std::string text = "Shader \"Bench/Generated\" {\n Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n";
    for (int c = 0; c < copies; ++c)
        text += " SubShader {\n" + body + " }\n";
    return text + "}\n";
}

// Parses the text once and frees the tree; false when the grammar rejected it. The parse fills
// process-wide state, so it cannot be optimized away and the tree needs no DoNotOptimize. Passing
// the pointer to it would be wrong in the sanitizer build: GCC 12 with -fsanitize=address,undefined
// drops the store of the call's result into a variable handed to DoNotOptimize's "+m,r" operand,
// and the delete then reads a tree that was never returned.
bool ParseOnce(const std::string& text)
{
    ShaderErrors errors;
    Fennic::ParserShader* tree = Fennic::PreParseShader(text.data(), text.size(), kRendererGLES30, errors);
    const bool parsed = tree != nullptr;
    delete tree;
    return parsed;
}

// Seconds for `repeats` parses of the text; negative when one of them failed.
double ParseSeconds(const std::string& text, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        if (!ParseOnce(text))
            return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ParseGeneratedShader(benchmark::State& state)
{
    Fennic::InitFennic();
    const std::string text = ShaderText(100, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        if (!ParseOnce(text))
        {
            state.SkipWithError("the generated shader did not parse");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["tokenTexts"] = Fennic::g_LastParseTokenTexts.texts;
    ReportGoal(state, "overflowBytes", static_cast<double>(Fennic::g_LastParseTokenTexts.overflowBytes), Goal::AtMost,
               0);
}
BENCHMARK(BM_ParseGeneratedShader)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The doubled text against the single one, interleaved in one run so machine load hits both.
void BM_DoubledTextTimeRatio(benchmark::State& state)
{
    Fennic::InitFennic();
    const std::string single = ShaderText(100, 1);
    const std::string doubled = ShaderText(100, 2);
    double singleSeconds = 0, doubledSeconds = 0;
    for (auto _ : state)
    {
        const double singlePair = ParseSeconds(single, 2);
        const double doubledOne = ParseSeconds(doubled, 1);
        if (singlePair < 0 || doubledOne < 0)
        {
            state.SkipWithError("the generated shader did not parse");
            break;
        }
        singleSeconds += singlePair;
        doubledSeconds += doubledOne;
    }
    ReportGoal(state, "ratio", doubledSeconds / (singleSeconds / 2), Goal::AtMost, 2.2);
}
BENCHMARK(BM_DoubledTextTimeRatio)->Unit(benchmark::kMillisecond);
} // namespace
