// The OpenGL ES 3.0 back end's side of the test back buffer: its records own the renderbuffers.
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"

// Wraps the two GL names in surface records, registers the framebuffer for that pair and only then
// names the pair as the default target. The untyped pointers handed back are the ones Release and
// Disown expect.
void testbackend::HandOver(unsigned colorBuffer, unsigned depthBuffer, unsigned framebuffer, int width, int height,
                           void** colorOut, void** depthOut)
{
    RenderSurfaceBase* color =
        KestoCreateUpdateExternalColorSurfaceGLES30(nullptr, 0, colorBuffer, width, height, true, 1, true);
    RenderSurfaceBase* depth =
        KestoCreateUpdateExternalDepthSurfaceGLES30(nullptr, 0, depthBuffer, width, height, true, 1, true);
    internal::RegisterExternalFBOGLES30(color, depth, framebuffer);
    internal::SetExternalDefaultFBOGLES30(color, depth);
    *colorOut = color;
    *depthOut = depth;
}

// True tells the caller that the renderbuffers went with their records; the 2.0 version returns
// false because its shell still has them to delete.
bool testbackend::Release(void* color, void* depth)
{
    KestoDestroyExternalColorSurfaceGLES30(color);
    KestoDestroyExternalDepthSurfaceGLES30(depth);
    return true;
}

// Makes the records give up their renderbuffers while the records themselves stay alive.
void testbackend::Disown(void* color, void* depth)
{
    // Either pointer may be null. The casts are unchecked, so the others must be the renderbuffer
    // records made by HandOver.
    for (void* surface : {color, depth})
        if (surface != nullptr)
            static_cast<RenderBufferGLES30*>(RenderSurfaceGLES30::FromBase(static_cast<RenderSurfaceBase*>(surface)))
                ->Disown();
}
