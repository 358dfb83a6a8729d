// GLSL programs on Mesa's OpenGL ES 3.0 context: the text split, attribute binding, compile and
// link reports, fog variants and their uniforms, and the program binary cache across processes.
#include <gtest/gtest.h>

#include <cstdlib> // getenv, setenv, system
#include <cstring> // memcpy
#include <memory>
#include <set>
#include <string>
#include <unistd.h> // getpid

#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "Runtime/File/File.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30MesaContext.h"
#include "tests/Support/LogCapture.h"

namespace
{
// A program as the shader library hands it over: shared declarations around the two blocks.
const char kProgram[] = "uniform vec4 _Tint;\n"
                        "varying vec2 uv;\n"
                        "#ifdef VERTEX\n"
                        "attribute vec4 _glesVertex;\n"
                        "attribute vec4 _glesMultiTexCoord0;\n"
                        "void main() {\n"
                        "  uv = _glesMultiTexCoord0.xy;\n"
                        "  gl_Position = _glesVertex;\n"
                        "}\n"
                        "#endif\n"
                        "#ifdef FRAGMENT\n"
                        "uniform sampler2D _MainTex;\n"
                        "void main() {\n"
                        "  gl_FragColor = texture2D(_MainTex, uv) * _Tint;\n"
                        "}\n"
                        "#endif\n";

// The same shape in OpenGL ES 3.0's language: each block starts with its "#version".
const char kProgram300[] = "#ifdef VERTEX\n"
                           "#version 300 es\n"
                           "in vec4 _glesVertex;\n"
                           "uniform vec4 _Offset;\n"
                           "void main() { gl_Position = _glesVertex + _Offset; }\n"
                           "#endif\n"
                           "#ifdef FRAGMENT\n"
                           "#version 300 es\n"
                           "out lowp vec4 _glesFragColor;\n"
                           "void main() { _glesFragColor = vec4(1.0); }\n"
                           "#endif\n";

// Gives each test a current GL context, a host device for the fog state that programs read, and
// the factory that CreateGpuProgram needs for GLSL text. Tests that construct GlslGpuProgramGLES
// directly go round the factory. TearDown undoes this in reverse, with the context last.
class GlslGpuProgramGLESTest : public GLES30Mesa
{
protected:
    void SetUp() override
    {
        GLES30Mesa::SetUp();
        SetGfxDevice(&m_Device);
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        // The failure reports quote this name, so the expected log texts depend on it.
        Fennic::g_LastParsedShaderName = "Test/Program";
    }
    void TearDown() override
    {
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        SetGfxDevice(nullptr);
        Fennic::g_LastParsedShaderName.clear();
        GLES30Mesa::TearDown();
    }

    // Names of the files in the program binary cache folder.
    static std::set<std::string> CacheFiles()
    {
        // Stays empty when no cache folder is set, so callers can compare counts without checking
        // the path first.
        std::set<std::string> paths, names;
        if (g_ShaderCachePathGLES != nullptr)
            GetFolderContentsAtPath(g_ShaderCachePathGLES, paths);
        // Keeps what follows the last slash. A path without one stays whole, because npos + 1
        // wraps round to 0.
        for (const std::string& path : paths)
            names.insert(path.substr(path.rfind('/') + 1));
        return names;
    }

    // Programs read the fog mode, range, density and colour from this device when they are
    // applied; the tests change them through GetFogParams.
    HostGfxDevice m_Device{kGfxRendererOpenGLES30};
};

// Returns the text GL was given for a shader, which shows the edits made on the way from the
// source string. The buffer holds 8191 characters and the terminator; longer text would be cut.
std::string FirstShaderSource(unsigned shader)
{
    char text[8192] = {};
    gGL.GetShaderSource(shader, sizeof(text), nullptr, text);
    return text;
}
} // namespace

// Pure text handling, so it runs without the fixture and without a GL context.
TEST(GlslGpuProgramGLESText, ExtractDefineBockCutsOneBlock)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* block;
        // Null stands for a failed search: the returned block is then empty and the caller's
        // string must not be touched.
        const char* rest; // null: rest unchanged
    } cases[] = {
        {"shared around the block", "A\n#ifdef VERTEX\nv\n#endif\nB\n", "\nv\n", "A\nB\n"},
        {"nested conditionals stay inside", "#ifdef VERTEX\n#if X\na\n#else\nb\n#endif\nc\n#endif\nD",
         "\n#if X\na\n#else\nb\n#endif\nc\n", "D"},
        {"nested #ifdef stays inside", "#ifdef VERTEX\n#ifdef Y\na\n#endif\n#endif\n", "\n#ifdef Y\na\n#endif\n", ""},
        {"no closing #endif", "A\n#ifdef VERTEX\nv\n", "", nullptr},
        {"no block", "A\n#ifdef FRAGMENT\nf\n#endif\n", "", nullptr},
        {"block at the very end", "A\n#ifdef VERTEX\nv\n#endif", "\nv\n", "A\n"},
    };
    // In the first case the block keeps the line break after "#ifdef VERTEX" and gives "\nv\n",
    // while the break after "#endif" is dropped with the directive, so "A\n" and "B\n" join
    // without a blank line. Nested conditionals have to be counted, or the first inner "#endif"
    // would end the block too early.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A recognisable starting value tells a string left alone from one set to empty.
        std::string rest = "unchanged";
        EXPECT_EQ(c.block, GlslGpuProgramGLES::ExtractDefineBock("VERTEX", c.text, &rest));
        EXPECT_EQ(c.rest != nullptr ? c.rest : "unchanged", rest);
    }
}

// Splits one text into two shaders and checks three results of it: the sources, the reflected
// parameters and the vertex channels.
TEST_F(GlslGpuProgramGLESTest, SharedDeclarationsReachBothShadersAheadOfEachBlock)
{
    // Declarations after the last block count as shared too.
    const std::string text = std::string(kProgram) + "uniform vec4 _After;\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported());
    EXPECT_EQ(6, program.GetImplType());
    EXPECT_TRUE(output.GetPerFogModeParamsEnabled());
    const std::string shared = "uniform vec4 _Tint;\nvarying vec2 uv;\nuniform vec4 _After;\n";
    // rfind with position 0 can match only at the start, so this is a test for a prefix: it gives
    // 0 when the text begins with the shared part and npos otherwise.
    EXPECT_EQ(0u, program.GetVertexSource().rfind(shared, 0)) << program.GetVertexSource();
    EXPECT_EQ(0u, program.GetSourceCode().rfind(shared, 0)) << program.GetSourceCode();
    EXPECT_NE(std::string::npos, program.GetVertexSource().find("_glesMultiTexCoord0"));
    // GetSourceCode gives the fragment text, which must not contain declarations from the vertex
    // block.
    EXPECT_EQ(std::string::npos, program.GetSourceCode().find("_glesMultiTexCoord0"));

    // Reflection: the shared uniform and the sampler, and the channels the vertex text reads.
    ASSERT_NE(nullptr, output.GetParams());
    // The sampler counts as a texture parameter and not as a value, so _MainTex is the single
    // entry here while _Tint is found by name.
    EXPECT_EQ(1u, output.GetParams()->GetTextureParams().size());
    EXPECT_NE(nullptr, output.GetParams()->FindParam(Fennic::FastPropertyName("_Tint")));
    const ChannelAssigns& channels = *output.GetChannelAssigns();
    EXPECT_EQ(kShaderChannelVertex, channels.GetSourceForTarget(kVertexCompVertex));
    EXPECT_EQ(kShaderChannelTexCoord0, channels.GetSourceForTarget(kVertexCompTexCoord0));
    // Attribute locations are fixed by the program and not left to the linker; the vertex position
    // takes 0 and the first texture coordinate 3.
    EXPECT_EQ(3, gGL.GetAttribLocation(program.GetSlot(0).program, "_glesMultiTexCoord0"));
}

// GLSL ES accepts only white space and comments ahead of "#version", so the default precision has
// to be inserted after that line and not at the start of the text.
TEST_F(GlslGpuProgramGLESTest, PrecisionFollowsTheLeadingDirectives)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram300, output);
    ASSERT_TRUE(program.IsSupported()) << "the \"#version\" line must stay first";
    // Read back from GL, because the inserted line is not in the string the test passed in.
    const std::string fragment = FirstShaderSource(program.GetSlot(0).fragmentShader);
    // The block begins with the line break after "#ifdef FRAGMENT".
    EXPECT_EQ(1u, fragment.find("#version 300 es\nprecision highp float;\n")) << fragment;
}

// Tangents have no location of their own here: they travel in a texture coordinate slot that the
// shader leaves unused.
TEST_F(GlslGpuProgramGLESTest, TangentTakesTheFirstFreeTextureCoordinate)
{
    const char text[] = "#ifdef VERTEX\n"
                        "attribute vec4 _glesVertex;\n"
                        "attribute vec4 _glesMultiTexCoord0;\n"
                        "attribute vec4 _glesMultiTexCoord1;\n"
                        "attribute vec4 _glesTANGENT;\n"
                        "void main() { gl_Position = _glesVertex + _glesMultiTexCoord0 + _glesMultiTexCoord1 + "
                        "_glesTANGENT; }\n"
                        "#endif\n"
                        "#ifdef FRAGMENT\n"
                        "void main() { gl_FragColor = vec4(1.0); }\n"
                        "#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported());
    // Texture coordinate 0 is at location 3 and coordinate 1 at 4, so the first free one is
    // coordinate 2 at location 5.
    EXPECT_EQ(5, gGL.GetAttribLocation(program.GetSlot(0).program, "_glesTANGENT"));
    // The channel map has to agree with the location: the mesh's tangents are the source for the
    // slot of texture coordinate 2.
    EXPECT_EQ(kShaderChannelTangent, output.GetChannelAssigns()->GetSourceForTarget(kVertexCompTexCoord2));
}

// Each case runs twice, built at once and built on first use, and must end the same way:
// unsupported, nothing pending, and a log that names the right stage and the right shader.
TEST_F(GlslGpuProgramGLESTest, FailuresAreReportedAndLeaveTheProgramUnsupported)
{
    struct Case
    {
        const char* name;
        std::string text;
        void (*limit)(); // lowers a device limit; null for none
        // All of these must appear in the log, and none of the texts in absent. The absent ones
        // show that a failure is not blamed on the other stage, or on compiling when linking
        // failed.
        std::vector<std::string> reports;
        std::vector<std::string> absent;
    } cases[] = {
        {"vertex compile error",
         "#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n"
         "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
         nullptr,
         {"-------- Test/Program", "-------- failed compiling vertex program:", "undefinedThing",
          "-------- GLSL error:", "Warning: Creation of shader 'Test/Program' failed."},
         {"fragment shader"}},
        {"fragment compile error",
         "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
         "#ifdef FRAGMENT\nvoid main() { gl_FragColor = undefinedThing; }\n#endif\n",
         nullptr,
         {"-------- failed compiling fragment shader:", "-------- GLSL error:",
          "Warning: Creation of shader 'Test/Program' failed."},
         {"vertex program"}},
        {"link error: a varying the vertex shader lacks",
         "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
         "#ifdef FRAGMENT\nvarying vec4 missing;\nvoid main() { gl_FragColor = missing; }\n#endif\n",
         nullptr,
         {"-------- GLSL error:", "Warning: Creation of shader 'Test/Program' failed."},
         {"failed compiling"}},
        {"vertex textures without vertex texture units",
         "#ifdef VERTEX\nuniform sampler2D _H;\nvoid main() { gl_Position = texture2D(_H, vec2(0.0)); }\n#endif\n"
         "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
         [] { gGraphicsCaps.gles.maxVertexTextureUnits = 0; },
         {"GLES20: Test/Program:", "GLES20: vprog textures are used, but not supported."},
         {}},
        {"an attribute beyond the device's attributes",
         kProgram,
         [] { gGraphicsCaps.gles.maxAttributes = 3; }, // _glesMultiTexCoord0 is location 3
         {"Shader uses too many vertex attributes for this platform"},
         {}},
        {"more textures than units",
         kProgram,
         [] { gGraphicsCaps.maxTexImageUnits = 0; },
         {"Warning: Shader 'Test/Program' exceeds the number of texture image units, marking as unsupported."},
         {"Creation of shader"}},
    };
    // Built at once, and left to the first use: then what the text alone shows (its vertex
    // textures, its attributes) is reported at once and the rest by the build, which names the
    // program's own shader even when another was parsed since.
    for (const bool onFirstUse : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (onFirstUse ? ", built on first use" : ", built at once"));
            // The limits are global, so the whole structure is saved and put back; otherwise a
            // case that lowers one would make the following cases fail for the wrong reason.
            const GraphicsCaps saved = gGraphicsCaps;
            if (c.limit != nullptr)
                c.limit();
            // Made anew for each pass, because the absent checks need a log without the reports of
            // earlier cases.
            LogCapture log;
            CreateGpuProgramOutput output;
            output.SetBuildOnFirstUse(onFirstUse);
            GlslGpuProgramGLES program(c.text, output);
            // Skipped when the program was built at once, and also when the text alone already
            // showed the failure, since such a program has nothing left to build.
            if (program.IsBuildPending())
            {
                // Another shader's name stands in the global while the build runs. A build that
                // read the global instead of the name kept from construction would print it, which
                // the last check of the pass looks for.
                Fennic::g_LastParsedShaderName = "Someone/Else";
                GpuProgramParameters params;
                program.BuildPending(params);
                Fennic::g_LastParsedShaderName = "Test/Program";
                EXPECT_TRUE(program.HasBuildFailed());
                EXPECT_EQ(0u, program.GetSlot(0).program) << "a program that failed draws nothing";
            }
            // Put back only after the pending build, which has to meet the same lowered limit as a
            // build at once.
            gGraphicsCaps = saved;
            EXPECT_FALSE(program.IsSupported());
            // A failed build counts as finished, so it is not left waiting for another attempt.
            EXPECT_FALSE(program.IsBuildPending());
            for (const std::string& report : c.reports)
                EXPECT_TRUE(LogCapture::Contains(report)) << report << "\n" << LogCapture::All();
            for (const std::string& text : c.absent)
                EXPECT_FALSE(LogCapture::Contains(text)) << text << "\n" << LogCapture::All();
            EXPECT_FALSE(LogCapture::Contains("Someone/Else")) << LogCapture::All();
        }
}

// A program left to its first use compiles nothing when made, and its build gives the channels,
// the parameters and the program that one built at once has.
TEST_F(GlslGpuProgramGLESTest, AProgramBuiltOnFirstUseMatchesOneBuiltAtOnce)
{
    // The reference program: what the delayed build yields is compared with it and not with fixed
    // values.
    CreateGpuProgramOutput atOnceOutput;
    GlslGpuProgramGLES atOnce(kProgram, atOnceOutput);
    ASSERT_TRUE(atOnce.IsSupported());

    CreateGpuProgramOutput output;
    output.SetBuildOnFirstUse(true);
    GlslGpuProgramGLES program(kProgram, output);
    EXPECT_TRUE(program.IsBuildPending());
    // Until the build has run this is only provisional: the failure test above shows that it turns
    // false when the delayed build fails.
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(0u, program.GetSlot(0).program);
    EXPECT_EQ(nullptr, output.GetParams()) << "the sub-program's own block is filled by the build";
    ASSERT_NE(nullptr, output.GetChannelAssigns());
    // The channels are worked out from the text, so they are complete before GL has compiled
    // anything, and the caller can prepare vertex data for a pending program.
    EXPECT_EQ(atOnceOutput.GetChannelAssigns()->GetSourceMap(), output.GetChannelAssigns()->GetSourceMap());
    EXPECT_EQ(kShaderChannelTexCoord0, output.GetChannelAssigns()->GetSourceForTarget(kVertexCompTexCoord0));

    // The build fills the parameters passed to it; the output used at construction is not involved
    // any more.
    GpuProgramParameters params;
    program.BuildPending(params);
    EXPECT_FALSE(program.IsBuildPending());
    EXPECT_FALSE(program.HasBuildFailed());
    ASSERT_TRUE(program.IsSupported());
    const unsigned linked = program.GetSlot(0).program;
    ASSERT_NE(0u, linked);
    // These locations must match the channel map given out before the build, or vertex data
    // prepared from it would reach the wrong attributes.
    EXPECT_EQ(0, gGL.GetAttribLocation(linked, "_glesVertex"));
    EXPECT_EQ(3, gGL.GetAttribLocation(linked, "_glesMultiTexCoord0"));
    EXPECT_EQ(atOnce.GetVertexSource(), program.GetVertexSource());
    EXPECT_EQ(atOnce.GetSourceCode(), program.GetSourceCode());

    const GpuProgramParameters& expected = *atOnceOutput.GetParams();
    EXPECT_TRUE(params.IsReady());
    // The size and the indices must agree too, because value blocks are laid out by them.
    EXPECT_EQ(expected.GetValuesSize(), params.GetValuesSize());
    // Asserted and not just expected, since the loop indexes both lists by the same counter.
    ASSERT_EQ(expected.GetValueParams().size(), params.GetValueParams().size());
    for (size_t i = 0; i < params.GetValueParams().size(); ++i)
    {
        EXPECT_EQ(expected.GetValueParams()[i].name, params.GetValueParams()[i].name);
        EXPECT_EQ(expected.GetValueParams()[i].index, params.GetValueParams()[i].index);
    }
    ASSERT_EQ(1u, params.GetTextureParams().size());
    EXPECT_EQ(expected.GetTextureParams()[0].name, params.GetTextureParams()[0].name);
    EXPECT_EQ(expected.GetTextureParams()[0].index, params.GetTextureParams()[0].index);

    // A second call must return without linking; a rebuild would show as a different program name
    // in the slot.
    program.BuildPending(params);
    EXPECT_EQ(linked, program.GetSlot(0).program) << "built once";
}

// GetGLProgram returns the fog mode of the slot to use, which is the requested mode when its
// variant exists and kFogDisabled when the plain program has to serve.
TEST_F(GlslGpuProgramGLESTest, FogVariantsAreBuiltOnceOnDemand)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram, output);
    ASSERT_TRUE(program.IsSupported());
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    // Reset after the plain program was linked, so the single link counted next belongs to the fog
    // variant.
    ResetGLCallCounts();
    EXPECT_EQ(kFogExp, program.GetGLProgram(kFogExp, fogParams, channels));
    EXPECT_EQ(1u, GetGLCallCount(kGL_LinkProgram));
    EXPECT_EQ(kFogExp, program.GetGLProgram(kFogExp, fogParams, channels));
    EXPECT_EQ(1u, GetGLCallCount(kGL_LinkProgram)) << "built once";
    // GL reports -1 for a uniform that is not active, so these two checks show that the patched
    // fog code is really in the linked shader and uses both uniforms.
    EXPECT_NE(-1, program.GetSlot(kFogExp).fogParamsLocation);
    EXPECT_NE(-1, program.GetSlot(kFogExp).fogColorLocation);
    EXPECT_TRUE(fogParams.IsReady());
    EXPECT_EQ(kFogDisabled, program.GetGLProgram(kFogDisabled, fogParams, channels));
}

// A failed patch is remembered in the slot. Without that, each later request for the mode would
// try the patch and log the message again.
TEST_F(GlslGpuProgramGLESTest, AFogVariantThatCannotBePatchedIsNotTriedAgain)
{
    // No colour output the patch recognises.
    const char text[] = "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                        "#ifdef FRAGMENT\nvoid main() { gl_FragData[1] = vec4(1.0); }\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported());
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    LogCapture log;
    // The fallback is reported through the return value, while the program itself stays supported.
    EXPECT_EQ(kFogDisabled, program.GetGLProgram(kFogLinear, fogParams, channels));
    EXPECT_EQ(1, LogCapture::Count("failed to patch fog code into shader"));
    EXPECT_TRUE(program.GetSlot(kFogLinear).fogFailed);
    EXPECT_EQ(kFogDisabled, program.GetGLProgram(kFogLinear, fogParams, channels));
    // Still one message after the second request, so the patch was not attempted again.
    EXPECT_EQ(1, LogCapture::Count("failed to patch fog code into shader"));

    // Drawing with linear fog then uses the plain program.
    m_Device.GetFogParams().mode = kFogLinear;
    // The values may be null here because neither shader declares a uniform.
    EXPECT_EQ(0, program.ApplyGpuProgramGLES(*output.GetParams(), nullptr));
    GLint current = 0;
    gGL.GetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLint(program.GetSlot(0).program), current);
}

// Applies the linear fog variant with two ranges and reads back from GL what the shader would
// receive.
TEST_F(GlslGpuProgramGLESTest, FogUniformsFollowTheDeviceFog)
{
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram, output);
    ASSERT_TRUE(program.IsSupported());
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    ASSERT_EQ(kFogLinear, program.GetGLProgram(kFogLinear, fogParams, channels));
    // Taken after the variant was built, because its program name and uniform locations are needed
    // below.
    const GlslGpuProgramGLES::Slot& slot = program.GetSlot(kFogLinear);

    struct Case
    {
        const char* name;
        float start, end, density;
        float expected[4];
    } cases[] = {
        {"start equals end", 10.0F, 10.0F, 0.5F, {0.5F * 1.2011224F, 0.5F * 1.442695F, 0.0F, 0.0F}},
        {"a range of 4", 2.0F, 6.0F, 1.0F, {1.2011224F, 1.442695F, -0.25F, 1.5F}},
    };
    // The first two numbers are the density times a constant. The last two describe the linear
    // ramp as -1 / (end - start) and end / (end - start): from 2 to 6 they are -0.25 and 1.5, so
    // distance 2 gives 1 and distance 6 gives 0. When start equals end the division is avoided and
    // both are 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GfxFogParams& fog = m_Device.GetFogParams();
        fog.mode = kFogLinear;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        fog.color = Vector4f(0.25F, 0.5F, 0.75F, 1.0F);
        // The values block of the fog variant's parameters: _Tint, then the texture record.
        std::vector<unsigned char> values(size_t(fogParams.GetValuesSize()));
        // The returned mode confirms that the fog variant was applied and not the plain program.
        EXPECT_EQ(kFogLinear, program.ApplyGpuProgramGLES(fogParams, values.data()));
        float sent[4] = {};
        gGL.GetUniformfv(slot.program, slot.fogParamsLocation, sent);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.expected[i], sent[i]) << i;
        gGL.GetUniformfv(slot.program, slot.fogColorLocation, sent);
        // Blue alone is enough to tell the colour apart, as the four components differ from each
        // other; 0.75 is exact in a float, so no tolerance is needed.
        EXPECT_EQ(0.75F, sent[2]);
    }
}

// Writes one cache file, then damages it in several ways. Damage may cost a compile but must never
// make the program unsupported.
TEST_F(GlslGpuProgramGLESTest, LinkedProgramsAreKeptAndLoadedFromTheBinaryCache)
{
    ASSERT_TRUE(gGraphicsCaps.gles.hasBinaryShaders) << "Mesa offers program binaries with its shader cache";
    {
        // As the shader library hands the text over.
        CreateGpuProgramOutput output;
        // Goes through the factory with the language prefix in front, whereas the cases below
        // construct the class with the bare text; both must lead to the same cache file.
        std::unique_ptr<GpuProgram> program(CreateGpuProgram(std::string("!!GLES3") + kProgram300, output));
        ASSERT_NE(nullptr, program);
        EXPECT_EQ(6, program->GetImplType());
        ASSERT_TRUE(program->IsSupported());
    }
    const std::set<std::string> files = CacheFiles();
    // Asserted because the first element is read next, which an empty set does not have.
    ASSERT_EQ(1u, files.size());
    const std::string name = *files.begin();
    EXPECT_EQ(32u, name.size());
    EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789abcdef"));
    // The folder path already ends in a slash, so the name is simply appended.
    const std::string path = std::string(g_ShaderCachePathGLES) + name;
    // The intact bytes stay in memory, because the cases overwrite the file on disk.
    std::string good;
    ASSERT_TRUE(ReadStringFromFile(&good, path));

    struct Case
    {
        const char* name;
        void (*damage)(std::string& file); // null: the file as written
        // Two compiles, one for each shader, mean that the cache was not used; 0 means that the
        // program came from the binary alone.
        uint64_t compiles;
    } cases[] = {
        {"intact file", nullptr, 0},
        {"cut to 3 bytes", [](std::string& file) { file.resize(3); }, 2},
        {"flipped bytes",
         [](std::string& file) {
             // Starts at byte 4, behind the bytes whose first one the next case changes to alter
             // the format, so here the format stays right and only the data is broken.
             for (size_t i = 4; i < file.size(); i += 7)
                 file[i] = char(~file[i]);
         },
         2},
        {"another driver's format", [](std::string& file) { file[0] = char(file[0] + 1); }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string file = good;
        if (c.damage != nullptr)
            c.damage(file);
        // Written afresh for each case, so no case depends on the file the one before left behind.
        ASSERT_TRUE(WriteBytesToFile(file.data(), int(file.size()), path));
        ResetGLCallCounts();
        CreateGpuProgramOutput output;
        GlslGpuProgramGLES program(kProgram300, output);
        EXPECT_TRUE(program.IsSupported());
        EXPECT_EQ(c.compiles, GetGLCallCount(kGL_CompileShader));
        // Reflection asks the linked program, so a program loaded from a binary must offer its
        // parameters just like a compiled one.
        EXPECT_NE(nullptr, output.GetParams()->FindParam(Fennic::FastPropertyName("_Offset")));
        // A file that did not load is replaced with one that does.
        std::string now;
        ASSERT_TRUE(ReadStringFromFile(&now, path));
        // Four bytes or more shows that the file cut to 3 bytes was written again.
        EXPECT_GE(now.size(), 4u);
        // The same text leads to the same file name, so a replacement overwrites the old file and
        // adds none.
        EXPECT_EQ(1u, CacheFiles().size());
    }
}

// The cache is only a shortcut: when it cannot be written, the program must still work and nothing
// may be logged.
TEST_F(GlslGpuProgramGLESTest, AnUnwritableCacheFolderIsSkippedQuietly)
{
    // Without program binaries the cache would not be tried and the test would prove nothing.
    ASSERT_TRUE(gGraphicsCaps.gles.hasBinaryShaders);
    // A plain file where the folder should be: nothing can be written below it.
    const std::string folder = g_ShaderCachePathGLES;
    // The last character is the slash, which has to go before the path can name a plain file.
    ASSERT_TRUE(DeleteFileOrDirectory(folder.substr(0, folder.size() - 1)));
    ASSERT_TRUE(WriteBytesToFile("x", 1, folder.substr(0, folder.size() - 1)));
    LogCapture log;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(kProgram300, output);
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}

// The cache across processes: the first run of this program compiles and writes the file; a
// second process, started with the same folder, links from it without compiling.
TEST_F(GlslGpuProgramGLESTest, ASecondProcessLinksFromTheCacheWithoutCompiling)
{
    // The test starts itself again as a child process, and this variable tells the child which
    // half to run.
    if (const char* stage = getenv("KESTO_GLSL_CACHE_SECOND_PROCESS"))
    {
        (void)stage;
        // The second process: the folder comes from the first.
        systeminfo::SetTemporaryCachePath(getenv("KESTO_GLSL_CACHE_FOLDER"));
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.InitGLES30();
        ResetGLCallCounts();
        CreateGpuProgramOutput output;
        std::unique_ptr<GpuProgram> program(CreateGpuProgram(std::string("!!GLES3") + kProgram300, output));
        ASSERT_NE(nullptr, program);
        EXPECT_TRUE(program->IsSupported());
        // No compile and exactly one glProgramBinary call: the file was found and accepted at the
        // first attempt.
        EXPECT_EQ(0u, GetGLCallCount(kGL_CompileShader));
        EXPECT_EQ(1u, GetGLCallCount(kGL_ProgramBinary));
        // Leaving here keeps the child from starting a process of its own.
        return;
    }
    {
        CreateGpuProgramOutput output;
        std::unique_ptr<GpuProgram> program(CreateGpuProgram(std::string("!!GLES3") + kProgram300, output));
        ASSERT_NE(nullptr, program);
        ASSERT_TRUE(program->IsSupported());
        // One compile for each shader shows that the cache held nothing for this program before.
        EXPECT_EQ(2u, GetGLCallCount(kGL_CompileShader));
    }
    // Checked before the child starts, so a missing file is not mistaken for a failure to read it.
    ASSERT_EQ(1u, CacheFiles().size());
    // On Linux /proc/<pid>/exe is the running program. The number is written out because
    // /proc/self would mean the shell that runs the command. The filter picks this one test by its
    // own name, and the quotes keep folders with spaces in one piece.
    const std::string command =
        "KESTO_GLSL_CACHE_SECOND_PROCESS=1 KESTO_GLSL_CACHE_FOLDER='" + testfolders::TestPath("temporary-cache") +
        "' '/proc/" + std::to_string(getpid()) +
        "/exe' --gtest_filter=" + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + " > '" +
        testfolders::TestPath("second-process.log") + "' 2>&1";
    // Waits for the child to end, so its log is complete when it is read.
    const int status = system(command.c_str());
    std::string log;
    ReadStringFromFile(&log, testfolders::TestPath("second-process.log"));
    EXPECT_EQ(0, status) << log;
    // A filter that matches nothing can also end with status 0, so the log must show that one test
    // really ran.
    EXPECT_NE(std::string::npos, log.find("[  PASSED  ] 1 test")) << log;
}

// Members of a uniform block are not set as single uniforms: applying the program copies them into
// the device state's buffer for that block, where they wait for upload.
TEST_F(GlslGpuProgramGLESTest, BlockMembersOfTheValuesGoToTheDevicesUniformBuffer)
{
    const char text[] = "#ifdef VERTEX\n#version 300 es\nin vec4 _glesVertex;\n"
                        "layout(std140) uniform Shared { vec4 _Tint; mat4 _Shear; };\n"
                        "void main() { gl_Position = _Shear * _glesVertex + _Tint; }\n#endif\n"
                        "#ifdef FRAGMENT\n#version 300 es\nout lowp vec4 _glesFragColor;\n"
                        "void main() { _glesFragColor = vec4(1.0); }\n#endif\n";
    DeviceStateGLES state;
    // ApplyGpuProgramGLES reaches the constant buffers through this global, so it must be set
    // before the call; it is cleared right after, as it refers to a local variable.
    g_DeviceStateGLES = &state;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported());
    const GpuProgramParameters& params = *output.GetParams();
    // Asserted because the first block is used directly below.
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    const GpuProgramParameters::ConstantBuffer& block = params.GetConstantBuffers()[0];
    // What the device does for every block reflection found.
    state.m_CBs.SetCBInfo(block.name, block.size);

    // The prepared values in the parameters' order: each member as the block lists it.
    std::vector<unsigned char> values;
    // Packs raw bytes one after another without padding: the vector takes 16 bytes, the matrix 4
    // for its count and 64 for its floats, 84 in all.
    auto append = [&values](const void* data, size_t bytes) {
        values.insert(values.end(), static_cast<const unsigned char*>(data),
                      static_cast<const unsigned char*>(data) + bytes);
    };
    const float tint[4] = {0.25F, 0.5F, 0.75F, 1.0F};
    float shear[16];
    // Sixteen different numbers, so a matrix copied to a shifted place shows in any element.
    for (int i = 0; i < 16; ++i)
        shear[i] = float(i + 1);
    // Follows the order of the reflected list and not that of the shader text, because the values
    // are read back in the list's order.
    for (const GpuProgramParameters::ValueParameter& member : block.valueParams)
    {
        if (member.rows == 1)
            append(tint, sizeof(tint));
        else
        {
            // A matrix is preceded by its number of floats, a vector is not; leaving it out would
            // shift everything behind it.
            const int count = 16;
            append(&count, sizeof(count));
            append(shear, sizeof(shear));
        }
    }
    program.ApplyGpuProgramGLES(params, values.data());
    g_DeviceStateGLES = nullptr;

    const ConstantBuffersGLES::ConstBuffer& buffer = state.m_CBs.GetBuffers()[0];
    EXPECT_EQ(block.bindIndex, buffer.bindIndex);
    // Applying only fills the copy in memory, and the flag records that GL has yet to receive it.
    EXPECT_TRUE(buffer.dirty);
    for (const GpuProgramParameters::ValueParameter& member : block.valueParams)
    {
        // The member's index is its offset in the block. If the count had been copied along with
        // the floats, element 15 would hold 15 and not 16.
        const float* written = reinterpret_cast<const float*>(buffer.data + member.index);
        if (member.rows == 1)
            EXPECT_EQ(0.75F, written[2]);
        else
            EXPECT_EQ(16.0F, written[15]);
    }
    state.m_CBs.Clear();
}
