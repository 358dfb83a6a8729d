#pragma once
// The OpenGL ES 3.0 device on Mesa the way the player makes it: the shell's context and
// framebuffer (GLESTestBackBuffer), the device from the set-up's factory with the 3.0
// capabilities, the context hooks of the shell, and everything undone after each test.
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"

class GLES30DeviceWorld : public ::testing::Test
{
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        m_Shell = std::make_unique<GLESTestBackBuffer>();
        ASSERT_TRUE(m_Shell->CreateContext(3)) << "no OpenGL ES 3 context from EGL";
        s_Shell = m_Shell.get();
        gGraphicsCaps = GraphicsCaps();
        g_GraphicsCapsGLES = &gGraphicsCaps.gles;
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeDevice);
        ASSERT_TRUE(InitializeGfxDevice(3));
        m_Device = GetGfxDeviceGLES30();
        ASSERT_NE(nullptr, m_Device);
        ASSERT_TRUE(m_Shell->CreateSurfaces(kSize, kSize));
        SetContextGLESHooks({&GLESTestBackBuffer::IsValid, &GLESTestBackBuffer::HandleInvalidState});
    }
    void TearDown() override
    {
        SetGLCallCounting(false);
        CleanupGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
        SetContextGLESHooks({});
        if (m_Shell)
            m_Shell->Destroy();
        s_Shell = nullptr;
        gGraphicsCaps = GraphicsCaps();
    }

    std::unique_ptr<GLESTestBackBuffer> m_Shell;
    GfxDeviceGLES30* m_Device = nullptr;

private:
    static void PresentThroughShell()
    {
        if (s_Shell != nullptr)
            s_Shell->Present();
    }
    static GfxDevice* MakeDevice() { return CreateGLES30GfxDevice(&PresentThroughShell, &GraphicsCaps::InitGLES30); }
    static inline GLESTestBackBuffer* s_Shell = nullptr;
};
