#pragma once
// The Metal frame's render targets: the current attachments, whether an encoder is open on them,
// the active viewport and scissor, and when an encoder ends and the next starts with which load
// and store actions. Nothing reaches Metal when a target is set: the first draw or clear on it
// opens the encoder, and a clear issued before anything was drawn becomes its load action.
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

namespace metal
{
// Compared as a whole, byte by byte.
struct FramebufferAttachmentsMetal
{
    RenderSurfaceMetal* color[4];
    RenderSurfaceMetal* depth;
    int colorCount;
    int mipLevel;
    int face;
};

enum FBOState
{
    kFBOTargetSet = 0,     // target set, no encoder yet
    kFBOEncoderOpen = 1,   // encoder open
    kFBOTargetFinished = 2 // encoder ended
};

struct FBOSetup
{
    int viewport[4];
    int scissor[4];
};

extern FramebufferAttachmentsMetal g_KestoFBO;
extern int g_KestoFBOState;
extern FBOSetup g_KestoFBOSetup;

// Ends the open encoder, stores the target and leaves state 0 with the viewport and scissor over
// the first colour surface's level.
void SetRenderTarget(const FramebufferAttachmentsMetal& attachments);
// Opens an encoder on the current target when none is open; false (reported) when the target was
// finished and no new one was set, or no command buffer is current.
bool PrepareRenderTargetIfNeeded();
// clearFlags: 1 colour, 2 depth, 4 stencil. Folded into the next encoder's load actions before
// anything was drawn on the target; drawn as a quad otherwise.
void ClearRenderTarget(unsigned clearFlags, const float color[4], float depth, int stencil);
// Ends the open encoder (generating the first colour texture's mip maps when asked); the target's
// first colour and depth surfaces are forgotten.
void FinishCurrentRenderTarget();
void SetActiveViewport(const int rect[4]);
void SetActiveScissor(const int rect[4]);
void DisableScissor();
// Opens the encoder for the current target with these clears.
void SetupMetalFBO(unsigned clearFlags, const float color[4], float depth, int stencil);
// Resets the target's first colour and depth surfaces' load and store overrides.
void ResetOverrides();
// The quad a clear draws in states 1 and 2 (the player installs the shader library's; without one
// nothing is drawn).
typedef void (*ClearQuadFunction)(unsigned clearFlags, const float color[4], float depth, int stencil);
void SetClearQuadFunction(ClearQuadFunction function);
} // namespace metal
