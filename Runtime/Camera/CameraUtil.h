#pragma once
// Viewport helpers shared by cameras, render loops and render textures. Defined in the header, so
// the texture code below the camera library sets viewports without linking it.
#include <algorithm> // std::max, std::min

#include "Runtime/GfxDevice/GfxDevice.h" // the device's convention, active target and target height
#include "Runtime/Graphics/ScreenManager.h"

// Mirrors a viewport rectangle (x, y, width, height) vertically for devices whose back buffer is
// upside down. Nothing changes on devices with the OpenGL projection convention while the
// projection is not inverted, nor while a render texture is the target. Metal flips within the
// current target's height; other devices within the screen's.
inline void FlipScreenRectIfNeeded(const GfxDevice& device, int rect[4])
{
    if (device.UsesOpenGLTextureCoords() && !device.GetInvertProjectionMatrix())
        return;
    if (device.GetActiveRenderTexture(0) != nullptr)
        return;
    const GfxDeviceRenderer renderer = device.GetRenderer();
    const bool targetHeight = renderer == 1 || renderer == 2 || renderer == kGfxRendererMetal;
    int height = 0;
    if (targetHeight)
        height = device.GetCurrentTargetHeight();
    else if (ScreenManager* screen = GetScreenManagerPtr())
        height = screen->GetHeight();
    const int a = height - rect[1];
    const int b = height - rect[1] - rect[3];
    rect[1] = std::max(std::min(a, b), 0);
    rect[3] = std::max(a, b) - rect[1];
}
