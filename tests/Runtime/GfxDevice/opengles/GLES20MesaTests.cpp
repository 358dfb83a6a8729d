// Capability detection of the OpenGL ES 2.0 back end on Mesa, run with MESA_GLES_VERSION_OVERRIDE
// set to 2.0 (Mesa otherwise answers an ES 2 request with a newer context).
#include <gtest/gtest.h>

#include <cstdlib> // setenv
#include <memory>
#include <string>

#include "Runtime/File/PlatformFolders.h" // the temporary cache folder
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLESShaderCompile.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Checks what the back end reads from a live Mesa context: capability flags, the entry points it
// resolves, and fog-patched shaders that the driver must accept. The context is made once for the
// suite and shared, while the loaded functions, queried extensions and capabilities are rebuilt
// before each test and reset after it. The reset comes before the capabilities are read, so no
// test starts from answers left by another.
std::shared_ptr<EAGLContext> s_Context;

class GLES20Mesa : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Mesa offers program binaries only with its shader cache; a fresh one per run keeps
        // earlier runs' compilations out.
        setenv("MESA_SHADER_CACHE_DIR", testfolders::SuitePath("mesa-shader-cache").c_str(), 1);
        // The cache folder is set before this call, so it is in the environment when Mesa starts
        // up for the context.
        s_Context = EAGLContext::create(kEAGLRenderingAPIOpenGLES2);
        if (s_Context)
            EAGLContext::setCurrentContext(s_Context);
    }
    static void TearDownTestSuite()
    {
        EAGLContext::setCurrentContext(nullptr);
        s_Context.reset();
    }
    void SetUp() override
    {
        // A missing context fails each test here, since the suite set-up merely skips making it
        // current. The fatal failure also keeps the test body from running without GL.
        ASSERT_TRUE(s_Context) << "no OpenGL ES 2 context from EGL";
        LoadGLFunctions();
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
        // Points into the global object, which is assigned over and never replaced, so the pointer
        // stays good across resets.
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        systeminfo::SetTemporaryCachePath(testfolders::TestPath("temporary-cache"));
        gGraphicsCaps.InitGLES20();
    }
    void TearDown() override
    {
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
    }
};
} // namespace

TEST_F(GLES20Mesa, CapabilitiesOfTheSoftwareDriver)
{
    const GraphicsCaps& caps = gGraphicsCaps;
    EXPECT_EQ(32, caps.maxTexUnits);
    EXPECT_EQ(32, caps.maxTexImageUnits);
    EXPECT_EQ(32, caps.maxTexCoords);
    for (int format : {10, 14, 34})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    for (int format : {30, 31, 32, 33})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    EXPECT_FALSE(caps.hasMultiSample);
    EXPECT_FALSE(caps.gles.hasMSAA);
    EXPECT_FALSE(caps.gles.isES3);
    EXPECT_TRUE(caps.gles.hasBinaryShaders);
    const std::string version = caps.fixedVersionString;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is fatal because the next line cuts off those 14 characters and compares the rest with
    // the driver version.
    ASSERT_EQ(0u, version.rfind("OpenGL ES 2.0 ", 0)) << version;
    EXPECT_EQ(version.substr(std::string("OpenGL ES 2.0 ").size()), caps.driverVersionString);
    EXPECT_GT(caps.gles.maxVaryings, 0);
    EXPECT_EQ(&caps.gles, g_GraphicsCapsGLES);
}

TEST_F(GLES20Mesa, OnlyOfferedEntryPointsResolve)
{
    // Mesa's own lookup answers any name; the table's does not.
    EXPECT_EQ(nullptr, GetGLExtProcAddress("glNoSuchFunctionEXT"));
    EXPECT_EQ(nullptr, GetGLExtProcAddress("glGenQueries")) << "core only from OpenGL ES 3.0";
    EXPECT_EQ(nullptr, GetGLExtProcAddress("glDebugMessageControl")) << "core only from OpenGL ES 3.2";
    EXPECT_NE(nullptr, GetGLExtProcAddress("glClear"));
    // Comparing two booleans holds on drivers with or without the extension: the entry point must
    // resolve exactly when the extension is offered.
    EXPECT_EQ(QueryExtension("GL_OES_get_program_binary"), GetGLExtProcAddress("glProgramBinaryOES") != nullptr);
    EXPECT_EQ(QueryExtension("GL_EXT_discard_framebuffer"), gGL.DiscardFramebufferEXT != nullptr);
    EXPECT_EQ(nullptr, gGL.RenderbufferStorageMultisampleAPPLE);
}

TEST_F(GLES20Mesa, FogPatchedFragmentEndingFlushAgainstTheBraceCompiles)
{
    const std::string vertex0 = "attribute vec4 _glesVertex;\n"
                                "void main ()\n"
                                "{\n"
                                "  gl_Position = _glesVertex;\n"
                                "}\n";
    const std::string fragment0 = "void main ()\n"
                                  "{\n"
                                  "  gl_FragColor = vec4(1.0);}\n";
    for (bool optimized : {false, true})
    {
        SCOPED_TRACE(optimized ? "optimized" : "plain");
        // Patching rewrites the strings it is given, so each round starts from fresh copies;
        // otherwise the second would patch already patched source.
        std::string vertex = vertex0, fragment = fragment0;
        ASSERT_TRUE(PatchShaderFogGLES(vertex, fragment, kFogExp2, optimized));
        EXPECT_EQ("", CompileAndLinkGLES(vertex, fragment)) << vertex << "\n---\n" << fragment;
    }
}
