/*
 * Carries the host device's frame to the driver through the gGL function table.
 * CreateGLESGfxDevice constructs a device only after PrepareGLESDeviceCreation has loaded the
 * entry points and filled the capabilities, so the context must be current by then. The shell then
 * names its frame buffer with SetDefaultFBO, and each BeginFrame uses the latest one.
 */
#include "Runtime/GfxDevice/GfxDeviceGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Profiler/TimeHelper.h" // GetProfileTicks
#include "stand-ins/uikit/gl/GLFunctions.h"

GfxDeviceGLES::GfxDeviceGLES(int api, void (*present)())
    : HostGfxDevice(api == 3 ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20), m_API(api), m_Present(present)
{
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The extension list belongs to the context this device drew with.
    ResetQueriedExtensions();
}

// Only stores the values; the next BeginFrame applies them. With framebuffer 0, BeginFrame skips
// the binding, the viewport and the clear.
void GfxDeviceGLES::SetDefaultFBO(unsigned framebuffer, int width, int height)
{
    m_DefaultFBO = framebuffer;
    m_Width = width;
    m_Height = height;
}

void GfxDeviceGLES::BeginFrame()
{
    HostGfxDevice::BeginFrame();
    if (gGL.BindFramebuffer == nullptr || m_DefaultFBO == 0)
        return;
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_DefaultFBO);
    gGL.Viewport(0, 0, m_Width, m_Height);
    // Keeps the device's own viewport in step with the one just given to the driver.
    SetViewport(0, 0, m_Width, m_Height);
    // A frame without cameras shows the clear colour.
    const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    Clear(1 | 2, black, 1.0F, 0);
}

void GfxDeviceGLES::EndFrame()
{
    HostGfxDevice::EndFrame();
}

void GfxDeviceGLES::PresentFrame()
{
    HostGfxDevice::PresentFrame();
    if (m_Present != nullptr)
        m_Present();
}

void GfxDeviceGLES::FinishRendering()
{
    if (gGL.Finish != nullptr)
        gGL.Finish();
}

void GfxDeviceGLES::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    if (gGL.Clear == nullptr)
        return;
    const uint64_t start = GetProfileTicks();
    GLbitfield mask = 0;
    // A null colour drops only the colour clear; depth and stencil still follow their bits.
    if ((clearFlags & 1) != 0 && color != nullptr)
    {
        gGL.ClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((clearFlags & 2) != 0)
        mask |= GL_DEPTH_BUFFER_BIT;
    if ((clearFlags & 4) != 0)
        mask |= GL_STENCIL_BUFFER_BIT;
    (void)depth;
    (void)stencil;
    if (mask != 0)
        gGL.Clear(mask);
    m_Stats.GetDrawStats().clearTime += GetProfileTicks() - start;
}

GfxDevice* CreateGLESGfxDevice(int api, void (*present)(), void (GraphicsCaps::*initCaps)())
{
    if (api != 2 && api != 3)
        return nullptr;
    if (!PrepareGLESDeviceCreation(initCaps))
        return nullptr;
    return new GfxDeviceGLES(api, present);
}

bool PrepareGLESDeviceCreation(void (GraphicsCaps::*initCaps)())
{
    // The entry points come first, since initCaps may query the driver; the extension list is
    // reset so that one from an earlier context is not reused.
    LoadGLFunctions();
    if (gGL.Clear == nullptr)
        return false;
    ResetQueriedExtensions();
    if (initCaps != nullptr)
        (gGraphicsCaps.*initCaps)();
    return true;
}

GfxDeviceGLES* GetGfxDeviceGLES()
{
    // Null both when no device is published and when the published one is of another type.
    return IsGfxDevice() ? dynamic_cast<GfxDeviceGLES*>(&GetGfxDevice()) : nullptr;
}
