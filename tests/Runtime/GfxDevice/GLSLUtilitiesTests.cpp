// Fog patching of GLES shader sources, the varying budget and the uniform-array helper.
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include "tests/Support/TestFolders.h"

namespace
{
// Adjacent literals join into one string, so each line needs its own \n. The patcher looks for the
// gl_Position statement and adds the fog code after it; attribute and varying are the version 100
// forms of the in and out used in kVertex300.
const char kVertex100[] = "#version 100\n"
                          "attribute vec4 _glesVertex;\n"
                          "uniform highp mat4 glstate_matrix_mvp;\n"
                          "varying lowp vec4 xlv_COLOR;\n"
                          "void main ()\n"
                          "{\n"
                          "  xlv_COLOR = vec4(1.0);\n"
                          "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
                          "}\n";
// Writes its output twice, once whole and once by component, so a patch that redirected only the
// first write would show up in the counts below.
const char kFragment100[] = "#version 100\n"
                            "varying lowp vec4 xlv_COLOR;\n"
                            "void main ()\n"
                            "{\n"
                            "  gl_FragColor = xlv_COLOR;\n"
                            "  gl_FragColor.a = 1.0;\n"
                            "}\n";
// Has a second directive after #version: the fog declarations have to go after the whole run of
// directives, not just after the first line.
const char kVertex300[] = "#version 300 es\n"
                          "#define SHADER_API_GLES3 1\n"
                          "in highp vec4 _glesVertex;\n"
                          "uniform highp mat4 glstate_matrix_mvp;\n"
                          "out lowp vec4 xlv_COLOR;\n"
                          "void main ()\n"
                          "{\n"
                          "  xlv_COLOR = vec4(1.0);\n"
                          "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
                          "}\n";
// Declares its own output, _glesFragColor, as version 300 es has no gl_FragColor. The precision
// statement marks where the directives end.
const char kFragment300[] = "#version 300 es\n"
                            "precision mediump float;\n"
                            "in lowp vec4 xlv_COLOR;\n"
                            "out lowp vec4 _glesFragColor;\n"
                            "void main ()\n"
                            "{\n"
                            "  _glesFragColor = xlv_COLOR;\n"
                            "}\n";
// The last statement written flush against main's closing brace.
const char kFragmentFlush100[] = "#version 100\n"
                                 "varying lowp vec4 xlv_COLOR;\n"
                                 "void main ()\n"
                                 "{\n"
                                 "  gl_FragColor = xlv_COLOR;}\n";

// Counts matches that don't overlap: after each hit the search resumes past the whole match, so
// "aa" is found once in "aaa". `what` must not be empty, since its length is what moves the search
// forward.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

// The shell's `command -v` exits with 0 when it finds the program, and its output is discarded to
// keep the test log quiet.
bool HaveGlslang()
{
    return std::system("command -v glslangValidator >/dev/null 2>&1") == 0;
}

// The stream is a temporary, destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned. Another process can then read it at once. A file of the
// same name is overwritten.
std::string WriteTemp(const std::string& dir, const char* name, const std::string& text)
{
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}
} // namespace

TEST(GLSLFogPatch, Version300WithDefineGetsInOutDeclarationsAfterDirectives)
{
    std::string vs = kVertex300, fs = kFragment300;
    // Both strings are patched in place, which is why the tests hand over copies of the constants.
    ASSERT_TRUE(PatchShaderFogGLES(vs, fs, kFogExp, false));
    // Compared whole, so a stray or misplaced character fails too. The fog lines follow the
    // gl_Position statement because they read gl_Position.z. For kFogExp the depth is scaled by
    // the y parameter, and exp2 of its negative is clamped to 0..1.
    const std::string expectedVertex = "#version 300 es\n"
                                       "#define SHADER_API_GLES3 1\n"
                                       "uniform highp vec4 _kesto_FogParams;\nout lowp float _kesto_FogVar;\n"
                                       "in highp vec4 _glesVertex;\n"
                                       "uniform highp mat4 glstate_matrix_mvp;\n"
                                       "out lowp vec4 xlv_COLOR;\n"
                                       "void main ()\n"
                                       "{\n"
                                       "  xlv_COLOR = vec4(1.0);\n"
                                       "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
                                       "  float _patchFog = _kesto_FogParams.y * gl_Position.z;\n"
                                       "  _kesto_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"
                                       "}\n";
    EXPECT_EQ(expectedVertex, vs);
    // Inside main the output becomes a local, _patchFragColor, declared right after the opening
    // brace, while the `out` declaration before main keeps its name. The mix takes _kesto_FogVar
    // as the share of the shader's own colour: 1 leaves it unfogged, 0 gives pure fog colour. Only
    // rgb is mixed, so alpha passes through.
    const std::string expectedFragment = "#version 300 es\n"
                                         "uniform lowp vec4 _kesto_FogColor;\nin lowp float _kesto_FogVar;\n"
                                         "precision mediump float;\n" // not a directive: declarations go before it
                                         "in lowp vec4 xlv_COLOR;\n"
                                         "out lowp vec4 _glesFragColor;\n"
                                         "void main ()\n"
                                         "{\nlowp vec4 _patchFragColor;\n\n"
                                         "  _patchFragColor = xlv_COLOR;\n"
                                         "\n  _patchFragColor.rgb = mix (_kesto_FogColor.rgb, _patchFragColor.rgb, "
                                         "_kesto_FogVar); _glesFragColor = _patchFragColor;\n"
                                         "}\n";
    EXPECT_EQ(expectedFragment, fs);
}

TEST(GLSLFogPatch, FinalWriteGoesRightBeforeTheClosingBrace)
{
    std::string vs = kVertex100, fs = kFragmentFlush100;
    ASSERT_TRUE(PatchShaderFogGLES(vs, fs, kFogLinear, false));
    // The source has no line break between its last statement and the brace. The inserted text
    // brings its own break on both sides, so the brace ends up alone on its line.
    const std::string tail = "  _patchFragColor = xlv_COLOR;\n"
                             "  _patchFragColor.rgb = mix (_kesto_FogColor.rgb, _patchFragColor.rgb, _kesto_FogVar); "
                             "gl_FragColor = _patchFragColor;\n}\n";
    // Guards the subtraction below: with a shorter fs the unsigned difference would wrap and
    // substr would throw instead of reporting a failed check.
    ASSERT_GE(fs.size(), tail.size());
    EXPECT_EQ(tail, fs.substr(fs.size() - tail.size())) << fs;
}

TEST(GLSLFogPatch, VersionAndDirectiveParsing)
{
    // Blanks before the #, after it and before the number are accepted, and the "es" after the
    // number is ignored. The next two checks give 0 when `version` is not the directive's own name
    // and when there is no directive.
    EXPECT_EQ(300, ParseGLSLVersion("  #  version   300 es\n"));
    EXPECT_EQ(0, ParseGLSLVersion("#define version 300\n"));
    EXPECT_EQ(0, ParseGLSLVersion("void main(){}"));
    // A lone \r ends a directive line just as \n does, and blanks after the last directive are
    // skipped as well, so the result is the offset of x, 8. Text holding nothing but directives
    // gives its own length, as the next check shows with 3.
    EXPECT_EQ(std::string("#a\r#b\n  x").find('x'), SkipGLSLDirectives("#a\r#b\n  x"));
    EXPECT_EQ(3u, SkipGLSLDirectives("#a\n"));
}

TEST(GLSLFogPatch, SourceWithoutVersionUsesVaryings)
{
    std::string vs = "void main() {\n  gl_Position = vec4(0.0);\n}\n";
    std::string fs = "void main() {\n  gl_FragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFogGLES(vs, fs, kFogLinear, false));
    // With no directives to skip, the declarations land at offset 0. A missing version is treated
    // like version 100, hence varying rather than in and out.
    EXPECT_EQ(0u, vs.find("uniform highp vec4 _kesto_FogParams;\nvarying lowp float _kesto_FogVar;\n"));
    EXPECT_EQ(0u, fs.find("uniform lowp vec4 _kesto_FogColor;\nvarying lowp float _kesto_FogVar;\n"));
    EXPECT_NE(std::string::npos, vs.find("_kesto_FogParams.z * gl_Position.z + _kesto_FogParams.w"));

    // Cutting at "void" drops the declarations added by the first patch, but main keeps the fog
    // lines already put into it. The checks on ovs therefore search for one added statement and
    // don't compare the whole text.
    std::string ovs = vs.substr(vs.find("void")), ofs = "void main() {\n  gl_FragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFogGLES(ovs, ofs, kFogExp2, true));
    // The optimized variant passes two vec4 varyings, the factor and a premultiplied fog colour,
    // so the fragment shader needs one multiply and one add instead of a mix with a uniform.
    EXPECT_EQ(0u, ofs.find("varying lowp vec4 _kesto_FogColorPreMul;\nvarying lowp vec4 _kesto_FogVar;\n"));
    EXPECT_NE(std::string::npos, ovs.find("_patchFog = _patchFog * _patchFog;\n"));
    EXPECT_NE(std::string::npos,
              ofs.find("\n  gl_FragColor = _patchFragColor * _kesto_FogVar + _kesto_FogColorPreMul;\n"));
}

TEST(GLSLFogPatch, EveryOutputWriteIsRedirectedAndOneFinalWriteAdded)
{
    std::string vs = kVertex100, fs = kFragment100;
    ASSERT_TRUE(PatchShaderFogGLES(vs, fs, kFogExp, false));
    // Each of the two original writes must now go to the local; together with the single
    // gl_FragColor left, this shows that none was missed and none was doubled.
    EXPECT_EQ(2, Count(fs, "_patchFragColor = xlv_COLOR;") + Count(fs, "_patchFragColor.a = 1.0;"));
    EXPECT_EQ(1, Count(fs, "gl_FragColor"));
    // The final write has to come after the last redirected write and before main's closing brace.
    // The assert comes first because npos, the largest size_t, would pass the "greater than" check
    // below by itself.
    const size_t finalWrite = fs.find("gl_FragColor = _patchFragColor;\n");
    ASSERT_NE(std::string::npos, finalWrite);
    EXPECT_LT(finalWrite, fs.rfind('}'));
    EXPECT_GT(finalWrite, fs.find("_patchFragColor.a = 1.0;"));

    // gl_FragData[0] is preferred over gl_FragColor wherever it appears.
    std::string vs2 = kVertex100;
    std::string both = "// gl_FragColor is not written here\nvoid main ()\n{\n  gl_FragData[0] = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFogGLES(vs2, both, kFogExp, false));
    EXPECT_EQ(1, Count(both, "gl_FragData[0]"));
    EXPECT_NE(std::string::npos, both.find("gl_FragData[0] = _patchFragColor;"));
    EXPECT_EQ(1, Count(both, "gl_FragColor")); // the comment before main is left alone
}

TEST(GLSLFogPatch, MissingAnchorsFail)
{
    // The first three cases break the vertex shader and the last two the fragment shader, each
    // paired with a good partner, so the failure can only come from the broken half.
    struct Case
    {
        const char* vs;
        const char* fs;
    } cases[] = {
        {"void main() { }\n", kFragment100},                       // no gl_Position
        {"void main() { gl_Position = vec4(0.0);", kFragment100},  // its statement ends the text
        {"void main() { gl_Position = vec4(0.0) }", kFragment100}, // no statement end at all
        {kVertex100, "void main() { discard; }\n"},                // no output
        {kVertex100, "// gl_FragColor\n"},                         // output named, no main
    };
    for (const Case& c : cases)
    {
        std::string vs = c.vs, fs = c.fs;
        EXPECT_FALSE(PatchShaderFogGLES(vs, fs, kFogLinear, false)) << c.vs << " / " << c.fs;
    }
}

TEST(GLSLFogPatch, OptimizedVariantFitsTheVaryingBudget)
{
    // The budget is process-wide state that other tests share. Only EXPECT checks are used below,
    // as a failed ASSERT would return before the value is put back.
    const int saved = gGraphicsCaps.gles.maxVaryings;
    gGraphicsCaps.gles.maxVaryings = 8;
    std::string six, seven;
    // The optimized variant adds two varyings of its own: six declared plus two just fill the
    // budget of 8, while seven plus two make 9 and are refused.
    for (int i = 0; i < 6; ++i)
        six += "varying lowp vec4 v" + std::to_string(i) + ";\n";
    seven = six + "varying lowp vec4 v6;\n";
    EXPECT_TRUE(CanUseOptimizedFogCodeGLES(six));
    EXPECT_FALSE(CanUseOptimizedFogCodeGLES(seven));
    // Neither a longer identifier that starts with "varying" nor the bare word in a comment may
    // count as a declaration; either one would raise the count to seven and turn the answer to
    // false.
    EXPECT_TRUE(CanUseOptimizedFogCodeGLES(six + "varyingX; // varying\n"));
    gGraphicsCaps.gles.maxVaryings = saved;
}

TEST(GLSLUtilities, IsShaderParameterArray)
{
    // A name counts as an array when it ends in [0] after at least one character, or when the size
    // is above 1. An index other than 0 doesn't qualify, and hasIndex reports only the [0] form.
    struct Case
    {
        const char* name;
        int arraySize;
        bool expected, hasIndex;
    } cases[] = {
        {"a[0]", 1, true, true},  {"[0]", 1, false, false},  {"abc", 3, true, false},
        {"abc", 1, false, false}, {"m[1]", 1, false, false},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // it unwritten.
        bool hasIndex = !c.hasIndex;
        EXPECT_EQ(c.expected,
                  IsShaderParameterArray(c.name, (unsigned)std::string(c.name).size(), c.arraySize, &hasIndex))
            << c.name;
        EXPECT_EQ(c.hasIndex, hasIndex) << c.name;
    }
    // The out parameter is optional: null is accepted.
    EXPECT_TRUE(IsShaderParameterArray("x[0]", 4, 1, nullptr));
}

// The patched sources must still be valid GLSL ES: compile and link every variant with glslang.
TEST(GLSLFogPatch, PatchedSourcesCompileWithGlslang)
{
    if (!HaveGlslang())
        GTEST_SKIP()
            << "glslangValidator not found on PATH (Debian package glslang-tools); patched sources not compiled";
    const std::string dir = testfolders::TestFolder();
    struct Pair
    {
        const char* vs;
        const char* fs;
    } pairs[] = {{kVertex100, kFragment100}, {kVertex300, kFragment300}, {kVertex100, kFragmentFlush100}};
    for (const Pair& p : pairs)
    {
        // Counts in int because an enum has no ++; this relies on the fog modes having consecutive
        // values from kFogLinear to kFogExp2.
        for (int mode = kFogLinear; mode <= kFogExp2; ++mode)
        {
            for (bool optimized : {false, true})
            {
                std::string vs = p.vs, fs = p.fs;
                ASSERT_TRUE(PatchShaderFogGLES(vs, fs, FogMode(mode), optimized));
                // glslangValidator takes the shader stage from the extension, so .vert and .frag
                // matter. Each variant overwrites the files of the one before.
                const std::string v = WriteTemp(dir, "fog.vert", vs);
                const std::string f = WriteTemp(dir, "fog.frag", fs);
                const std::string log = dir + "/log.txt";
                // The -l option links the two stages, which also catches a fog varying declared
                // differently on each side. Standard error follows standard output into the log,
                // so order matters: 2>&1 has to come after the redirection.
                const std::string cmd = "glslangValidator -l " + v + " " + f + " >" + log + " 2>&1";
                const int rc = std::system(cmd.c_str());
                std::ifstream in(log);
                // The extra parentheses around the first iterator keep this from being parsed as a
                // function declaration.
                const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_EQ(0, rc) << "mode " << mode << " optimized " << optimized << "\n"
                                 << output << "\n--- vertex\n"
                                 << vs << "--- fragment\n"
                                 << fs;
            }
        }
    }
}
