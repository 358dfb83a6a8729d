#pragma once
// A fixture for tests of the OpenGL ES 2.0 back end on Mesa: one OpenGL ES 2 context for the suite
// (with a fresh Mesa shader cache), and the back end's capabilities read from it for each test.
// The program runs with MESA_GLES_VERSION_OVERRIDE set to 2.0.
#include <gtest/gtest.h>

#include <cstdlib> // setenv

#include "Runtime/File/PlatformFolders.h" // the temporary cache folder
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"
#include "tests/Support/TestFolders.h"

class GLES20MesaFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("MESA_SHADER_CACHE_DIR", testfolders::SuitePath("mesa-shader-cache").c_str(), 1);
        s_Shell = new GLESTestBackBuffer;
        if (!s_Shell->CreateContext(2))
        {
            delete s_Shell;
            s_Shell = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        if (s_Shell != nullptr)
            s_Shell->Destroy();
        delete s_Shell;
        s_Shell = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_Shell) << "no OpenGL ES 2 context from EGL";
        LoadGLFunctions();
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        systeminfo::SetTemporaryCachePath(testfolders::TestPath("temporary-cache"));
        gGraphicsCaps.InitGLES20();
    }
    void TearDown() override
    {
        RestoreGLFunctions();
        ResetQueriedExtensions();
        gGraphicsCaps = GraphicsCaps();
    }

    static inline GLESTestBackBuffer* s_Shell = nullptr;
};
