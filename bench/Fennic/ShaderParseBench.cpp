// The parse of a shader description grows linearly with its length: a generated text of about 2,000
// lines and the same body twice are parsed in one run, and the ratio of their times (about 2) is
// the figure. Token texts come from the parse's own 32 KB stack allocator: the counters show how
// many a parse takes and that none overflow to the heap.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/ShaderParserInterm.h"
#include "External/fennic/Library/fennic.h"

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

double ParseSeconds(const std::string& text, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
    {
        ShaderErrors errors;
        Fennic::ParserShader* tree = Fennic::PreParseShader(text.data(), text.size(), kRendererGLES30, errors);
        benchmark::DoNotOptimize(tree);
        delete tree;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ParseGeneratedShader(benchmark::State& state)
{
    Fennic::InitFennic();
    const std::string text = ShaderText(100, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        ShaderErrors errors;
        Fennic::ParserShader* tree = Fennic::PreParseShader(text.data(), text.size(), kRendererGLES30, errors);
        benchmark::DoNotOptimize(tree);
        delete tree;
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["tokenTexts"] = Fennic::g_LastParseTokenTexts.texts;
    state.counters["overflowBytes"] = static_cast<double>(Fennic::g_LastParseTokenTexts.overflowBytes);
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
        singleSeconds += ParseSeconds(single, 2);
        doubledSeconds += ParseSeconds(doubled, 1);
    }
    state.counters["ratio"] = doubledSeconds / (singleSeconds / 2);
}
BENCHMARK(BM_DoubledTextTimeRatio)->Unit(benchmark::kMillisecond);
} // namespace
