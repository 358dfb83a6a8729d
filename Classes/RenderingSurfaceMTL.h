#pragma once
// A display's Metal rendering surface: the layer that gives one drawable per frame, an optional
// off-screen target of another size, an optional multisampled texture, separate depth and stencil
// textures, and the engine's render surfaces for them; plus the start and end of each Metal frame.
// The display manager decides when each function runs. Main thread only, except the completion
// handler of a frame's command buffer.
#include <cstdint>
#include <memory>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/metal/Metal.h"
#include "stand-ins/uikit/UIKit.h"

struct KestoDisplaySurfaceMTL : KestoDisplaySurfaceBase
{
    std::shared_ptr<CAMetalLayer> metalLayer;
    std::shared_ptr<MTLDevice> device;
    std::shared_ptr<MTLCommandQueue> commandQueue;
    std::shared_ptr<CAMetalDrawable> drawable;   // this frame's
    std::shared_ptr<MTLTexture> drawableTexture; // its texture
    std::shared_ptr<MTLTexture> targetColorRT;   // off-screen colour
    std::shared_ptr<MTLTexture> targetAAColorRT; // multisampled colour
    std::shared_ptr<MTLTexture> depthTexture;
    std::shared_ptr<MTLTexture> stencilTexture;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
};

// Multisampling counts as supported from InitRenderingMTL on.
void InitRenderingMTL();
void CreateSystemRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface);
void DestroySystemRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface);
void CreateRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface);
void DestroyRenderingSurfaceMTL(KestoDisplaySurfaceMTL& surface);
void CreateSharedDepthbufferMTL(KestoDisplaySurfaceMTL& surface);
void DestroySharedDepthbufferMTL(KestoDisplaySurfaceMTL& surface);
void CreateKestoRenderBuffersMTL(KestoDisplaySurfaceMTL& surface);
void DestroyKestoRenderBuffersMTL(KestoDisplaySurfaceMTL& surface);
// Counts the frame and starts the engine's frame with the main display's buffers.
void PrepareFrameRenderingMTL();
// Takes the frame's drawable; without one nothing is drawn to the display this frame.
void PrepareRenderingMTL(KestoDisplaySurfaceMTL& surface);
void PreparePresentMTL(KestoDisplaySurfaceMTL& surface);
void PresentMTL(KestoDisplaySurfaceMTL& surface);
void TeardownRenderingMTL(KestoDisplaySurfaceMTL& surface);
// Ends the engine's frame and commits its command buffer, whose completion reports the frame's
// number.
void TeardownFrameRenderingMTL();
// The number of the frame last started (0 before the first).
uint32_t CurrentMetalFrameNumber();

// The display manager's table for Metal surfaces (the shell installs it when it selects 4). Its
// initRendering gives the main display a surface on the game view's layer with the shell's device
// and a new command queue.
const DisplaySurfaceInterface& GetDisplaySurfaceInterfaceMTL();
