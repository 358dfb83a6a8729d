#pragma once
// The system framebuffer for tests of the OpenGL ES devices, made the way the shell makes it: an
// EAGL context of the API asked for, a colour renderbuffer whose RGBA8 storage comes from a
// CAEAGLLayer, a depth-24/stencil-8 renderbuffer and a framebuffer holding both, handed to the
// back end through its external-surface functions (testbackend, defined once per back end:
// GLESTestBackBufferGLES20.cpp, GLESTestBackBufferGLES30.cpp). Presenting reads the layer's renderbuffer back.
// LoseContext stands for a lost context: the context and its objects go, a fresh context and
// fresh surfaces take their place, and the next HandleInvalidState asks for one reload.
#include <memory>

#include "stand-ins/uikit/EAGL.h"

class GLESTestBackBuffer
{
public:
    // Makes the context (current on this thread) and loads the GL table. False when EGL or the
    // API is missing.
    bool CreateContext(int api);
    // Makes the renderbuffers and the framebuffer and hands them to the back end of the API.
    bool CreateSurfaces(int width, int height);
    // Gives the surfaces back to the back end and deletes the GL objects.
    void DestroySurfaces();
    void Destroy();
    // The context is gone with every object in it; a new one and new surfaces stand in.
    bool LoseContext();

    // Presents the colour renderbuffer, leaving the shell's framebuffer bound; the frame is then
    // the layer's last presented frame.
    bool Present();
    const CAEAGLLayer::Frame& LastFrame() const { return m_Layer->lastPresentedFrame(); }

    unsigned Framebuffer() const { return m_Framebuffer; }
    void* ColorSurface() const { return m_ColorSurface; }
    void* DepthSurface() const { return m_DepthSurface; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    EAGLContext* Context() const { return m_Context.get(); }

    // The state of the simulated context, as the shell's context wrapper reports it: false once
    // the context is lost until HandleInvalidState runs; reload is asked once after each loss.
    static bool IsValid();
    static bool HandleInvalidState(bool* reload);

private:
    int m_API = 3;
    int m_Width = 0;
    int m_Height = 0;
    std::shared_ptr<EAGLContext> m_Context;
    std::shared_ptr<CAEAGLLayer> m_Layer;
    unsigned m_ColorBuffer = 0;
    unsigned m_DepthBuffer = 0;
    unsigned m_Framebuffer = 0;
    void* m_ColorSurface = nullptr;
    void* m_DepthSurface = nullptr;
};

// The back end's side of the hand-over; each test program links the file of its back end.
namespace testbackend
{
// The records of the shell's renderbuffers, registered with its framebuffer as the default one.
void HandOver(unsigned colorBuffer, unsigned depthBuffer, unsigned framebuffer, int width, int height, void** color,
              void** depth);
// Frees the records; true when they deleted the shell's renderbuffers with them.
bool Release(void* color, void* depth);
// The context is gone: the records must not delete the dead names when released.
void Disown(void* color, void* depth);
} // namespace testbackend
