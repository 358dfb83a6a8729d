#pragma once
// The least OpenGL ES device: valid, present mode 1, begin/end/present and clear, drawing into
// the default frame buffer the shell hands over. Presenting is the shell's: the device calls the
// present function it was given.
#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES : public GfxDevice
{
public:
    // api: 2 or 3. present: called for every presented frame.
    GfxDeviceGLES(int api, void (*present)());

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;
    void Clear(float r, float g, float b, float a) override;

    void SetDefaultFBO(unsigned framebuffer, int width, int height);
    int GetAPI() const { return m_API; }

private:
    int m_API;
    void (*m_Present)();
    unsigned m_DefaultFBO = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// Creates the device of the selected interface and makes it current; false on failure.
bool InitializeGfxDevice(int api, void (*present)());
void CleanupGfxDevice();
GfxDeviceGLES* GetGfxDeviceGLES();
