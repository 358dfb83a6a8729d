#pragma once
// Clearing that respects a partial viewport: the device's own clear when it clears only the
// viewport anyway (the capability) or the viewport covers the whole target, otherwise a quad drawn
// over the viewport with the built-in screen-clear shader ("Internal-Clear.shader"), whose pass
// (flags & 7) writes the colour, the far depth and stencil 0 as the flags ask.
//
// Part of the GraphicsHelper helpers (Runtime/GfxDevice/GraphicsHelper.h); these two live with
// the camera code because the quad draws with the viewport and matrix helpers of this library.
enum GfxClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = kGfxClearColor | kGfxClearDepth | kGfxClearStencil,
};

namespace GraphicsHelper
{
void Clear(unsigned clearFlags, const float color[4], float depth, int stencil);
// Nothing is cleared when the clear shader is missing or its sub-shader lacks one of the eight
// passes (one per combination of the three flags).
void ClearByDrawingQuad(unsigned clearFlags, const float color[4], float depth, int stencil);
} // namespace GraphicsHelper
