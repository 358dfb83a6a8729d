#pragma once
// The OpenGL ES 3.0 context on Mesa that the program tests run in: one context per program, the
// capabilities of the 3.0 back end filled anew for every test, calls counted, and a fresh program
// binary cache folder per test.
#include <gtest/gtest.h>

#include <cstdlib> // getenv, setenv
#include <memory>
#include <string>
#include <vector>

#include "Runtime/File/PlatformFolders.h" // SetTemporaryCachePath
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/TestFolders.h"

inline std::shared_ptr<EAGLContext> s_GLES30Context;

class GLES30Mesa : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Mesa offers program binaries only with its shader cache; a fresh one per run keeps
        // earlier runs' compilations out. Mesa keeps the folder it first saw for the whole
        // process, so it lives in the program's temporary folder, not in a suite's.
        const char* programFolder = getenv("TMPDIR");
        ASSERT_NE(nullptr, programFolder);
        setenv("MESA_SHADER_CACHE_DIR", (std::string(programFolder) + "/mesa-shader-cache").c_str(), 1);
        s_GLES30Context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        if (s_GLES30Context)
            EAGLContext::setCurrentContext(s_GLES30Context);
    }
    static void TearDownTestSuite()
    {
        EAGLContext::setCurrentContext(nullptr);
        s_GLES30Context.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_GLES30Context) << "no OpenGL ES 3 context from EGL";
        LoadGLFunctions();
        SetGLCallCounting(true);
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        systeminfo::SetTemporaryCachePath(testfolders::TestPath("temporary-cache"));
        gGraphicsCaps.InitGLES30();
        ResetGLCallCounts();
    }
    void TearDown() override
    {
        for (unsigned program : m_Programs)
            gGL.DeleteProgram(program);
        gGL.UseProgram(0);
        RestoreGLFunctions();
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
    }

    // Links a "#version 300 es" pair whose vertex shader declares `vertexDeclarations` and writes
    // `vertexUse` (a vec4 expression) to the position; the program is current and deleted after
    // the test.
    unsigned Link(const std::string& vertexDeclarations, const std::string& vertexUse,
                  const std::string& fragmentDeclarations = "", const std::string& fragmentUse = "vec4(1.0)")
    {
        const std::string vertex = "#version 300 es\nin vec4 _glesVertex;\n" + vertexDeclarations +
                                   "\nvoid main() { gl_Position = _glesVertex + " + vertexUse + "; }\n";
        const std::string fragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\n" + fragmentDeclarations +
                                     "\nvoid main() { c = " + fragmentUse + "; }\n";
        const unsigned program = gGL.CreateProgram();
        for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}})
        {
            const GLuint shader = gGL.CreateShader(type);
            const char* source = text.c_str();
            gGL.ShaderSource(shader, 1, &source, nullptr);
            gGL.CompileShader(shader);
            gGL.AttachShader(program, shader);
            gGL.DeleteShader(shader);
        }
        gGL.LinkProgram(program);
        GLint linked = 0;
        gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked) << vertex << fragment;
        gGL.UseProgram(program);
        m_Programs.push_back(program);
        return program;
    }

    std::vector<unsigned> m_Programs;
};
