#pragma once
// The least OpenGL ES device: the host device's state keeping, and the frame on the GPU: begin
// binds the default frame buffer the shell hands over and clears it, clear and finish reach the
// driver, and presenting calls the shell's present function.
#include "Runtime/GfxDevice/HostGfxDevice.h"

class GfxDeviceGLES : public HostGfxDevice
{
public:
    // api: 2 or 3. present: called for every presented frame.
    GfxDeviceGLES(int api, void (*present)());
    ~GfxDeviceGLES() override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;

    void SetDefaultFBO(unsigned framebuffer, int width, int height);
    int GetAPI() const { return m_API; }

private:
    int m_API;
    void (*m_Present)();
    unsigned m_DefaultFBO = 0;
    int m_Width = 0;
    int m_Height = 0;
};

struct GraphicsCaps;

// Loads the OpenGL ES entry points, fills the capabilities with initCaps (the back end's
// GraphicsCaps::InitGLES20 or InitGLES30, on gGraphicsCaps) and makes the device of interface 2
// or 3; null when the interface is another or the driver has no entry points.
GfxDevice* CreateGLESGfxDevice(int api, void (*present)(), void (GraphicsCaps::*initCaps)());
// What every OpenGL ES device factory does first: loads the entry points of the current context
// and fills gGraphicsCaps with initCaps (null: as they stand); false when the driver has none.
bool PrepareGLESDeviceCreation(void (GraphicsCaps::*initCaps)());
// The published device when it is an OpenGL ES one.
GfxDeviceGLES* GetGfxDeviceGLES();
