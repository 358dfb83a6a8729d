#pragma once
// The copy of a smaller rendering target into the system frame buffer on contexts without
// glBlitFramebuffer (OpenGL ES 2.0): the target's texture drawn as one quad over the viewport.

// Whether the current context can copy between frame buffers (OpenGL ES 3.0 and later).
bool CurrentContextCanBlitGLES();
// Draws the whole texture over the current viewport of the bound frame buffer, linearly filtered,
// without depth test, blending, culling or scissor; false when its program cannot be made. The
// GL state it touches is the graphics device's to set again (the caller invalidates it).
bool DrawTextureQuadGLES(unsigned texture);
