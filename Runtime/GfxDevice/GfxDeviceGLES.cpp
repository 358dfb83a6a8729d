#include "Runtime/GfxDevice/GfxDeviceGLES.h"

#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
GfxDeviceGLES* gDeviceGLES = nullptr;
}

GfxDeviceGLES::GfxDeviceGLES(int api, void (*present)()) : m_API(api), m_Present(present) {}

void GfxDeviceGLES::SetDefaultFBO(unsigned framebuffer, int width, int height)
{
    m_DefaultFBO = framebuffer;
    m_Width = width;
    m_Height = height;
}

void GfxDeviceGLES::BeginFrame()
{
    GfxDevice::BeginFrame();
    if (gGL.BindFramebuffer == nullptr || m_DefaultFBO == 0)
        return;
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_DefaultFBO);
    gGL.Viewport(0, 0, m_Width, m_Height);
    // A frame without cameras shows the clear colour.
    Clear(0.0f, 0.0f, 0.0f, 1.0f);
}

void GfxDeviceGLES::EndFrame()
{
    GfxDevice::EndFrame();
}

void GfxDeviceGLES::PresentFrame()
{
    GfxDevice::PresentFrame();
    if (m_Present != nullptr)
        m_Present();
}

void GfxDeviceGLES::FinishRendering()
{
    if (gGL.Finish != nullptr)
        gGL.Finish();
}

void GfxDeviceGLES::Clear(float r, float g, float b, float a)
{
    if (gGL.Clear == nullptr)
        return;
    gGL.ClearColor(r, g, b, a);
    gGL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool InitializeGfxDevice(int api, void (*present)())
{
    if (api != 2 && api != 3)
        return false;
    LoadGLFunctions();
    if (gGL.Clear == nullptr)
        return false;
    CleanupGfxDevice();
    ResetQueriedExtensions();
    auto text = [](GLenum name) {
        const GLubyte* value = gGL.GetString != nullptr ? gGL.GetString(name) : nullptr;
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    gGraphicsCaps.rendererString = text(GL_RENDERER);
    gGraphicsCaps.vendorString = text(GL_VENDOR);
    gGraphicsCaps.fixedVersionString = text(GL_VERSION);
    gGraphicsCaps.driverVersionString.clear();
    // OpenGL ES 3.0 samples depth textures and compares them in the sampler.
    gGraphicsCaps.hasNativeDepthTexture = api == 3;
    gGraphicsCaps.hasNativeShadowMap = api == 3;
    // Both OpenGL ES versions run shader model 3.0 programs.
    gGraphicsCaps.shaderCaps = 30;
    gDeviceGLES = new GfxDeviceGLES(api, present);
    SetGfxDevice(gDeviceGLES);
    gGraphicsCaps.SharedCapsPostInitialize();
    return true;
}

void CleanupGfxDevice()
{
    if (gDeviceGLES == nullptr)
        return;
    if (IsGfxDevice() && &GetGfxDevice() == gDeviceGLES)
        SetGfxDevice(nullptr);
    delete gDeviceGLES;
    gDeviceGLES = nullptr;
    ResetQueriedExtensions();
}

GfxDeviceGLES* GetGfxDeviceGLES()
{
    return gDeviceGLES;
}
