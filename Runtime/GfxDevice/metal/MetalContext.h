#pragma once
// The Metal frame as the shell drives it: the frame starts with the engine's back buffer as the
// target and a command buffer from the shell's queue, the device's frame start takes the
// drawables, present ends the encoder, and the end hands the command buffer to the shell, which
// commits it with a completion handler that reports the finished frame.
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

namespace metal
{
void StartFrame(RenderSurfaceMetal* color, RenderSurfaceMetal* depth, int frameIndex);
// Fetches the shell's queue; makes a command buffer when none is current.
void StartFrameRendering();
// Answers the frame's command buffer and forgets it.
std::shared_ptr<MTLCommandBuffer> PrepareEndFrame();
// From the completion thread: the frame's GPU work is done.
void FinishedFrame(int frameIndex);
} // namespace metal
