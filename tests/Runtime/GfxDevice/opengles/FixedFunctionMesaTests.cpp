// Generated fixed-function shaders compile and link on Mesa. Built twice: with
// MESA_GLES_VERSION_OVERRIDE=2.0 on an OpenGL ES 2 context and version 200 text, otherwise on an
// OpenGL ES 3 context and version 300 text (with and without uniform blocks).
#include <gtest/gtest.h>

#include <cstdlib> // getenv, setenv
#include <cstring>
#include <memory>
#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ShaderGeneratorGLES.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/FixedFunctionTestKeys.h"
#include "tests/Runtime/GfxDevice/opengles/GLESShaderCompile.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"

namespace
{
std::shared_ptr<EAGLContext> s_Context;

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
        setenv("MESA_SHADER_CACHE_DIR", testfolders::SuitePath("mesa-shader-cache").c_str(), 1);
        s_Context = EAGLContext::create(IsES2Run() ? kEAGLRenderingAPIOpenGLES2 : kEAGLRenderingAPIOpenGLES3);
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
        ASSERT_TRUE(s_Context) << "no OpenGL ES context from EGL";
        LoadGLFunctions();
        gGraphicsCaps = GraphicsCaps();
    }
    void TearDown() override { gGraphicsCaps = GraphicsCaps(); }

    // Generates, compiles and links every covering key at `version`.
    static void CompileEveryKey(int version)
    {
        LogCapture log; // the unsupported three-argument combiner is reported
        for (const NamedFfpKey& c : CoveringFfpKeys())
        {
            SCOPED_TRACE(c.name);
            const std::string vertex = ffp::gles::BuildVProgSource(c.key, version);
            const std::string fragment = ffp::gles::BuildFShaderSource(c.key, version);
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
        ASSERT_EQ(0u, version.rfind("OpenGL ES 2.0", 0)) << version;
        CompileEveryKey(200);
        return;
    }
    CompileEveryKey(300);
    gGraphicsCaps.gles.hasUniformBuffers = true;
    CompileEveryKey(300);
}
