#pragma once
// The player's Metal entry points: the shell's surfaces for the engine's Metal back end and the
// Metal frame, passed on to the back end (Runtime/GfxDevice/metal). Every call is also kept in a
// record (tests and the player read it through GetMetalEntryPointCalls). Plain types only, as in
// KestoEntryPoints.h: surfaces are the back end's records, textures and command buffers the
// framework's objects, passed as pointers. Main thread, except KestoFinishedMetalFrame, which the
// completion thread calls.
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The graphics device's description of a surface: size, sample count and a flag (the shell
// always sets 1: one of the shell's back buffers).
struct RenderSurfaceDesc
{
    unsigned width = 0;
    unsigned height = 0;
    int samples = 1;
    int flags = 1;
};

// Each returns the surface (a RenderSurfaceMetal) it was given, refilled, or a new one when
// given none. The shell keeps owning the textures.
void* KestoCreateExternalColorSurfaceMTL(void* surface, void* texture, void* resolveTexture,
                                         const RenderSurfaceDesc& desc);
void* KestoCreateExternalDepthSurfaceMTL(void* surface, void* depthTexture, void* stencilTexture,
                                         const RenderSurfaceDesc& desc);
void* KestoCreateDummySurfaceMTL(void* surface, bool isColor, const RenderSurfaceDesc& desc);
// A null surface is ignored.
void KestoDestroyExternalSurfaceMTL(void* surface);
// The pair becomes the default frame buffer (the back buffer's size is the colour's), or the
// current render target.
void KestoSetAsDefaultFBOMetal(void* color, void* depth);
void KestoSetFBOMetal(void* color, void* depth);
// Copies the texture (width × height) over the whole system buffer.
void KestoBlitToSystemFBOMetal(void* texture, unsigned width, unsigned height, unsigned systemWidth,
                               unsigned systemHeight);
// The frame: started with the buffers the engine renders into and the frame's number (a new
// command buffer from the main display's queue); the device's frame start asks the shell to start
// rendering every display; the end hands the frame's command buffer to the shell (null when none)
// and forgets it; the completion thread reports the frame's number when it finished.
void KestoStartMetalFrame(void* color, void* depth, uint32_t frameNumber);
void* KestoPrepareEndMetalFrame();
void KestoFinishedMetalFrame(uint32_t frameNumber);
// The current frame's command buffer, null outside a frame.
void* KestoCurrentMTLCommandBuffer();

// The shell's side, which the shell defines: its Metal device, the main display's command queue
// and the Metal framework bundle it loaded (framework objects). The device's frame start calls the
// display manager's KestoStartFrameRendering.
void* KestoGetMetalDevice();
void* KestoGetMetalCommandQueue();
void* KestoGetMetalBundle();

// One recorded call: its name, the pointers and sizes it was given, the frame number and the
// calling thread.
struct MetalEntryPointCall
{
    std::string name;
    void* color = nullptr; // or the texture of a blit
    void* depth = nullptr;
    unsigned width = 0, height = 0, systemWidth = 0, systemHeight = 0;
    uint32_t frameNumber = 0;
    std::thread::id thread;
};
std::vector<MetalEntryPointCall> GetMetalEntryPointCalls();
void ClearMetalEntryPointCalls();

// What the player's graphics set-up installs for interface 4: the Metal device factory, the maker
// of "metal_vs"/"metal_fs" programs, the back end's shell callbacks (present is the shell's present
// of the pass) and the quad clears draw after something was drawn. Slots filled already (a test's)
// stay.
void InstallMetalGraphicsSetup(void (*present)());
