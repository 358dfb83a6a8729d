#pragma once
// A display's OpenGL ES rendering surface: the system frame buffer backed by the view's layer, an
// optional off-screen target of another size, an optional multisampled buffer, the depth buffer,
// and the engine's render surfaces for them; plus the shell's context helpers. The display
// manager decides when each function runs. Main thread only.
#include <memory>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/uikit/EAGL.h"

struct KestoDisplaySurfaceGLES : KestoDisplaySurfaceBase
{
    std::shared_ptr<CAEAGLLayer> eaglLayer;
    std::shared_ptr<EAGLContext> eaglContext;
    // Object names; 0 means absent.
    unsigned systemFramebuffer = 0;
    unsigned systemColorRenderbuffer = 0; // storage from the layer
    unsigned targetFramebuffer = 0;
    unsigned targetColorRT = 0; // a texture
    unsigned msaaFramebuffer = 0;
    unsigned msaaColorRenderbuffer = 0;
    unsigned depthRenderbuffer = 0;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
    // The depth buffer's storage as it was made: a request of the same size, format and samples
    // keeps it.
    unsigned depthWidth = 0, depthHeight = 0;
    int depthSamples = 0;
};

// Set by InitRenderingGLES once graphics are ready; false before.
extern bool supportsDiscard;
extern bool supportsMSAA;
extern bool supportsPackedDepthStencil;

// Makes `context` current for the guard's life when it is not already, then restores the one
// that was.
class EAGLContextSetCurrentAutoRestore
{
public:
    explicit EAGLContextSetCurrentAutoRestore(const std::shared_ptr<EAGLContext>& context);
    ~EAGLContextSetCurrentAutoRestore();
    EAGLContextSetCurrentAutoRestore(const EAGLContextSetCurrentAutoRestore&) = delete;
    EAGLContextSetCurrentAutoRestore& operator=(const EAGLContextSetCurrentAutoRestore&) = delete;

private:
    std::shared_ptr<EAGLContext> m_Old;
    std::shared_ptr<EAGLContext> m_New;
};

// With a parent: a context of its interface in its share group. Without: version 3 when the system
// is iOS 7 or later and the player allows it, else version 2 when allowed; null when none could
// be made.
std::shared_ptr<EAGLContext> CreateContext(const std::shared_ptr<EAGLContext>& parent);
void KestoMakeCurrentContextEAGL(const std::shared_ptr<EAGLContext>& context);
void AllocateRenderBufferStorageFromEAGLLayer(EAGLContext* context, CAEAGLLayer* layer);
void DeallocateRenderBufferStorageFromEAGLLayer(EAGLContext* context);
// Prints "OpenGLES error 0x%04X in %s:%i\n" for a pending error; never changes control flow.
void CheckGLESError(const char* file, int line);

// The selected interface must be 2 or 3; sets the capability flags.
void InitRenderingGLES(int api);
void CreateSystemRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface);
void DestroySystemRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface);
void CreateRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface);
void DestroyRenderingSurfaceGLES(KestoDisplaySurfaceGLES& surface);
void CreateSharedDepthbufferGLES(KestoDisplaySurfaceGLES& surface);
void DestroySharedDepthbufferGLES(KestoDisplaySurfaceGLES& surface);
void CreateKestoRenderBuffersGLES(KestoDisplaySurfaceGLES& surface);
void DestroyKestoRenderBuffersGLES(KestoDisplaySurfaceGLES& surface);
void PreparePresentGLES(KestoDisplaySurfaceGLES& surface);
void PresentGLES(KestoDisplaySurfaceGLES& surface);
// The main display's engine buffers become the engine's default frame buffer.
void PrepareFrameRenderingGLES();

// The display manager's table for OpenGL ES surfaces (the shell installs it when it selects 2 or
// 3). Its initRendering gives the main display a surface on the game view's layer with a context
// in the data context's share group.
const DisplaySurfaceInterface& GetDisplaySurfaceInterfaceGLES();
// The display's surface as the OpenGL ES record (none without a surface). A Metal surface asked for
// so is a programming error, reported as "_surface->api != apiMetal", and answers none.
KestoDisplaySurfaceGLES* DisplaySurfaceGLES(const DisplayConnection& display);
// The main display's surface context (null before its surface exists).
std::shared_ptr<EAGLContext> KestoGetMainScreenContextGLES();

// The engine's hold on the OpenGL ES contexts: the data context and the main screen's context,
// kept once found. Create runs when the OpenGL ES device is made (KestoCreateContextGLES).
class ContextGLES
{
public:
    // Keeps the data context, sets up the main display, makes its context current and sets the
    // render manager's window to the requested size. The version is not used. Whether a data
    // context exists.
    static bool Create(int version);
    static bool IsValid() { return true; }
    static bool HandleInvalidState(bool* needsReset);
    static void Acquire();
    static void Reset();
};
void AcquireGLES20Context();
void AcquireGLES30Context();
void ReleaseGLES20Context();
void ReleaseGLES30Context();
void ShutdownGLES30();
