#pragma once
// The shell's callbacks of the player's entry points, which the app controller defines in the
// player, as a program without the app shell needs them: graphics-ready, present and frame-rate
// callbacks that do nothing, a context set-up and hand-over that leave the current context, no rendering interface
// chosen, no Metal device and no motion code.
//
// Defines the functions: include in exactly one source file of such a program.
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPointsMetal.h"

void GfxInited_KestoCallback() {}
void PresentContext_KestoCallback(KestoFrameStats*) {}
void FramerateChange_KestoCallback(int) {}
bool KestoCreateContextGLES(int)
{
    return true;
}
void KestoAcquireContextGLES(int) {}
void KestoReleaseContextGLES(int) {}
int KestoSelectedRenderingAPI()
{
    return 0;
}
void KestoCoreMotionStart() {}
void KestoUpdateGyroData() {}
void* KestoGetMetalDevice()
{
    return nullptr;
}
void* KestoGetMetalCommandQueue()
{
    return nullptr;
}
void* KestoGetMetalBundle()
{
    return nullptr;
}
void KestoInitMainScreenRenderingCallback(int*, int*) {}
