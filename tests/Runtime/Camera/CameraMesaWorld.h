#pragma once
// A world of cameras drawing with shaders on an OpenGL ES device on Mesa: the shader compiler made
// fresh, GLSL programs built for the device, textures reaching it, and the shader services
// installed, all undone after the test.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include "External/fennic/Library/fennic.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h" // CreateGlslGpuProgramGLES
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

class CameraMesaWorld : public CameraWorldOn<GLESDeviceFixture>
{
protected:
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        g_ShaderKeywords.Reset();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, &CreateGlslGpuProgramGLES);
        CameraWorldOn<GLESDeviceFixture>::SetUp();
        if (HasFatalFailure())
            return;
        s_Device = m_Device;
        Texture::SetDeviceSource([] { return s_Device; });
        Texture::SetCapsSource([]() -> const GraphicsCaps* { return &gGraphicsCaps; });
        InstallShaderServices();
    }
    // Call after the test's own objects are gone.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        // The render textures give their surfaces back through the device while it is reachable.
        for (RenderTexture* rt : m_Textures)
            DestroySingleObject(rt);
        m_Textures.clear();
        SetBuiltinShaderSource(nullptr);
        Shader::ResetForTests();
        Texture::SetCapsSource(nullptr);
        Texture::SetDeviceSource(nullptr);
        s_Device = nullptr;
        CameraWorldOn<GLESDeviceFixture>::TearDown();
        SetGpuProgramFactory(kGpuProgramFactoryGLSL, nullptr);
        g_ShaderKeywords.Reset();
        Fennic::ResetFennicForTests();
    }

private:
    static inline GfxDevice* s_Device = nullptr;
};
