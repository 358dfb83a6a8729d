#pragma once
// The shader library's start-up and render-texture notifications.
#include "External/fennic/Library/fennic.h" // InitFennic, CleanupFennic

namespace Fennic
{
struct Pass
{
    // Every temporary render texture is gone; passes forget the ones they hold. Passes keep no
    // temporary render textures yet.
    static void DidClearAllTempRenderTextures() {}
};
} // namespace Fennic
