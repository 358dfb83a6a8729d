// Generated fixed-function shaders compile and link on Mesa. Built twice: with
// MESA_GLES_VERSION_OVERRIDE=2.0 on an OpenGL ES 2 context and version 200 text, otherwise on an
// OpenGL ES 3 context and version 300 text (with and without uniform blocks).
#include <gtest/gtest.h>

#include <cstdlib> // getenv, setenv
#include <cstring>
#include <memory>
#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles/FfpGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/ShaderGeneratorGLES.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/FixedFunctionTestKeys.h"
#include "tests/Runtime/GfxDevice/opengles/GLESShaderCompile.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"

namespace
{
// One context serves the whole suite. It stays null when creation fails, and SetUp then fails each
// test before its body runs.
std::shared_ptr<EAGLContext> s_Context;

// Only the exact value "2.0" selects the ES 2 run; an unset variable or another value means ES 3.
// The context, the shader version and the skipped test all go by this one answer, so they cannot
// disagree.
bool IsES2Run()
{
    const char* override = std::getenv("MESA_GLES_VERSION_OVERRIDE");
    return override != nullptr && std::strcmp(override, "2.0") == 0;
}

class FixedFunctionMesa : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The cache folder is set before the context exists so that the driver finds it when it
        // starts. The last argument replaces a value already in the environment.
        setenv("MESA_SHADER_CACHE_DIR", testfolders::SuitePath("mesa-shader-cache").c_str(), 1);
        s_Context = EAGLContext::create(IsES2Run() ? kEAGLRenderingAPIOpenGLES2 : kEAGLRenderingAPIOpenGLES3);
        if (s_Context)
            EAGLContext::setCurrentContext(s_Context);
    }
    static void TearDownTestSuite()
    {
        // The context is released from the thread first, so it is no longer current when the suite
        // drops its reference.
        EAGLContext::setCurrentContext(nullptr);
        s_Context.reset();
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body but TearDown still runs, so TearDown may only
        // do things that work without a context.
        ASSERT_TRUE(s_Context) << "no OpenGL ES context from EGL";
        LoadGLFunctions();
        gGraphicsCaps = GraphicsCaps();
        // This has to follow the reset above, which would overwrite it.
        gGraphicsCaps.gles.maxAttributes = 16;
        g_DeviceStateGLES = &m_State;
    }
    void TearDown() override
    {
        // m_State is destroyed with the fixture, so the global pointer must not outlive the test.
        // Call counting is switched off here too, in case a test ended while it was on.
        g_DeviceStateGLES = nullptr;
        SetGLCallCounting(false);
        gGraphicsCaps = GraphicsCaps();
    }

    static int Version() { return IsES2Run() ? 200 : 300; }

    DeviceStateGLES m_State;

    // Generates, compiles and links every covering key at `version`.
    static void CompileEveryKey(int version)
    {
        LogCapture log; // the unsupported three-argument combiner is reported
        for (const NamedFfpKey& c : CoveringFfpKeys())
        {
            SCOPED_TRACE(c.name);
            const std::string vertex = ffp::gles::BuildVProgSource(c.key, version);
            const std::string fragment = ffp::gles::BuildFShaderSource(c.key, version);
            // An empty string means success. Otherwise the comparison prints the returned log,
            // followed by both sources for reading the reported lines.
            EXPECT_EQ("", CompileAndLinkGLES(vertex, fragment)) << vertex << "\n---\n" << fragment;
        }
    }
};
} // namespace

TEST_F(FixedFunctionMesa, EveryCoveringKeyCompilesAndLinks)
{
    if (IsES2Run())
    {
        const std::string version = reinterpret_cast<const char*>(gGL.GetString(GL_VERSION));
        // Confirms that the override took effect; on a newer context the version 200 text could
        // compile without proving anything about ES 2.0.
        ASSERT_EQ(0u, version.rfind("OpenGL ES 2.0", 0)) << version;
        CompileEveryKey(200);
        return;
    }
    CompileEveryKey(300);
    // SetUp left uniform buffers off, so the first pass covers plain uniforms and this second pass
    // covers the text with uniform blocks.
    gGraphicsCaps.gles.hasUniformBuffers = true;
    CompileEveryKey(300);
}

// Programs are looked up by the whole key, and their shaders by the part each stage depends on.
// Keys that differ in one stage get separate programs that share the other shader.
TEST_F(FixedFunctionMesa, ProgramCacheLinksOncePerKeyAndSharesShaders)
{
    FixedFunctionProgramsGLES programs(Version());
    LogCapture log;
    for (const NamedFfpKey& c : CoveringFfpKeys())
    {
        SCOPED_TRACE(c.name);
        EXPECT_NE(0u, programs.GetProgram(c.key)->GetGLName());
    }

    FfpState key = MakeFfpKey();
    key.texUnitCount = 2;
    for (int i = 0; i < 2; ++i)
        key.texUnitColorCombiner[i] = key.texUnitAlphaCombiner[i] = kModulateTexture;
    FfpGpuProgramGLES* const program = programs.GetProgram(key);

    // A seen key compiles and links nothing.
    SetGLCallCounting(true);
    // The counters are cleared after the first request for this key, so the zeros below speak only
    // for the repeated lookup.
    ResetGLCallCounts();
    EXPECT_EQ(program, programs.GetProgram(key));
    EXPECT_EQ(0u, GetGLCallCount(kGL_CompileShader));
    EXPECT_EQ(0u, GetGLCallCount(kGL_LinkProgram));
    SetGLCallCounting(false);

    struct Case
    {
        const char* name;
        void (*change)(FfpState&);
        bool sameVertex, sameFragment;
    };
    // These follow the comparators: alpha test changes the fragment shader only, points the vertex
    // shader only, and fog both. A combiner beyond the unit count changes neither, so the very
    // same program object must come back.
    const Case cases[] = {
        {"alpha test", [](FfpState& k) { k.alphaTest = kFuncGreater; }, true, false},
        {"fog", [](FfpState& k) { k.fogMode = kFogExp2; }, false, false},
        {"points", [](FfpState& k) { k.flags |= kFfpPointsTopology; }, false, true},
        {"unit 3 beyond the count", [](FfpState& k) { k.texUnitColorCombiner[3] = 0x01010000; }, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FfpState changed = key;
        c.change(changed);
        FfpGpuProgramGLES* const other = programs.GetProgram(changed);
        EXPECT_EQ(c.sameVertex && c.sameFragment, other == program);
        EXPECT_EQ(c.sameVertex, other->GetVertexShader() == program->GetVertexShader());
        EXPECT_EQ(c.sameFragment, other->GetFragmentShader() == program->GetFragmentShader());
    }

    // The name is read before Clear, after which `program` must not be used. OpenGL keeps a
    // deleted shader alive while it is attached to a program, so IsShader turning false also shows
    // that the programs let go of it.
    const unsigned vertexShader = program->GetVertexShader();
    programs.Clear();
    EXPECT_EQ(0u, programs.GetProgramCount());
    EXPECT_EQ(0u, programs.GetVertexShaderCount());
    EXPECT_EQ(0u, programs.GetFragmentShaderCount());
    EXPECT_FALSE(gGL.IsShader(vertexShader));
}

TEST_F(FixedFunctionMesa, ProgramReadsUnitNSamplersAndBuiltinValues)
{
    FixedFunctionProgramsGLES programs(Version());
    FfpState key = MakeFfpKey();
    // Without a vertex colour the shader reads _glesFFColor, which gives the second half of the
    // test a uniform to look up.
    key.flags = kFfpNoVertexColor;
    key.texUnitCount = 3;
    for (int i = 0; i < 3; ++i)
        key.texUnitColorCombiner[i] = key.texUnitAlphaCombiner[i] = kModulateTexture;
    FfpGpuProgramGLES* const program = programs.GetProgram(key);
    const GLuint name = program->GetGLName();
    ASSERT_NE(0u, name);
    EXPECT_EQ(name, m_State.activeProgram) << "made current through the shared state";
    for (int i = 0; i < 3; ++i)
    {
        const std::string sampler = "u_sampler" + std::to_string(i);
        // Starting at -1 tells an untouched result from unit 0. Sampler uniforms are 0 after
        // linking, so units 1 and 2 are the ones that prove the assignment was made.
        GLint unit = -1;
        gGL.GetUniformiv(name, gGL.GetUniformLocation(name, sampler.c_str()), &unit);
        EXPECT_EQ(i, unit) << sampler;
    }

    BuiltinShaderParamValues builtins;
    const int colorIndex = BuiltinVectorIndex("_glesFFColor");
    ASSERT_GE(colorIndex, 0);
    // These fractions are exact in binary floating point, so the values read back can be compared
    // for equality.
    builtins.SetVectorParam(colorIndex, Vector4f(0.25F, 0.5F, 0.75F, 1.0F));
    // Both the GL binding and the recorded name are cleared, so the two stay in step and the apply
    // call has to make the program current again.
    gGL.UseProgram(0);
    m_State.activeProgram = 0;
    program->ApplyGpuProgramGLES(builtins, m_State.m_CBs);
    EXPECT_EQ(name, m_State.activeProgram);
    GLfloat color[4] = {};
    gGL.GetUniformfv(name, gGL.GetUniformLocation(name, "_glesFFColor"), color);
    EXPECT_EQ(0.25F, color[0]);
    EXPECT_EQ(0.75F, color[2]);
}

// On the device's worker thread the main-thread device is the client: a program linked there
// announces its uniform blocks to the device that draws with it, never into the client's queue.
TEST_F(FixedFunctionMesa, ProgramTellsTheDrawingDeviceItsUniformBlocks)
{
    if (IsES2Run())
        GTEST_SKIP() << "OpenGL ES 2.0 has no uniform blocks";
    gGraphicsCaps.gles.hasUniformBuffers = true;
    ExtFuncGLES blocks;
    blocks.glGetActiveUniformBlockiv = gGL.GetActiveUniformBlockiv;
    blocks.glGetActiveUniformBlockName = gGL.GetActiveUniformBlockName;
    blocks.glUniformBlockBinding = gGL.UniformBlockBinding;
    blocks.glGetActiveUniformsiv = gGL.GetActiveUniformsiv;
    // The table and both devices live on this test's stack, so all three globals are set back to
    // null before the function ends.
    gExtFuncGLES = &blocks;
    RecordingGfxDevice mainThread(kGfxRendererOpenGLES30);
    RecordingGfxDevice drawing(kGfxRendererOpenGLES30);
    SetGfxDevice(&mainThread);
    SetRealGfxDevice(&drawing);
    FfpState key = MakeFfpKey();
    FixedFunctionProgramsGLES programs(Version());
    EXPECT_NE(0u, programs.GetProgram(key)->GetGLName());
    gExtFuncGLES = nullptr;
    SetRealGfxDevice(nullptr);
    SetGfxDevice(nullptr);
    EXPECT_EQ(0, mainThread.CountCalls("SetConstantBufferInfo"));
    EXPECT_LT(0, drawing.CountCalls("SetConstantBufferInfo"));
}

TEST_F(FixedFunctionMesa, ProgramThatDoesNotLinkHasNameZero)
{
    // A vertex shader that failed to compile stays cached; its programs report the link log.
    LogCapture log;
    // Neither shader gets a source or is compiled, so linking must fail.
    const GLuint broken = gGL.CreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = gGL.CreateShader(GL_FRAGMENT_SHADER);
    {
        // The inner scope destroys the program before its two shaders are deleted; the shaders
        // were created here and are deleted here.
        FfpGpuProgramGLES program(broken, fragment);
        EXPECT_EQ(0u, program.GetGLName());
    }
    EXPECT_GT(LogCapture::Size(), 0u);
    gGL.DeleteShader(broken);
    gGL.DeleteShader(fragment);
}
