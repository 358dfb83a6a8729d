// The OpenGL ES 2.0 back end's side of the test back buffer: its records only name the shell's
// renderbuffers, which the shell deletes itself.
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"

void testbackend::HandOver(unsigned colorBuffer, unsigned depthBuffer, unsigned framebuffer, int width, int height,
                           void** colorOut, void** depthOut)
{
    RenderSurfaceBase* color =
        KestoCreateUpdateExternalColorSurfaceGLES2(nullptr, 0, colorBuffer, width, height, true, 1, true);
    RenderSurfaceBase* depth =
        KestoCreateUpdateExternalDepthSurfaceGLES2(nullptr, 0, depthBuffer, width, height, true, 1, true);
    internal::RegisterExternalFBO(color, depth, framebuffer);
    internal::SetExternalDefaultFBO(color, depth);
    *colorOut = color;
    *depthOut = depth;
}

bool testbackend::Release(void* color, void* depth)
{
    KestoDestroyExternalColorSurfaceGLES2(color);
    KestoDestroyExternalDepthSurfaceGLES2(depth);
    return false;
}

void testbackend::Disown(void*, void*) {}
