#pragma once
// The shader library's start-up and render-texture notifications. The library itself is not
// built yet: start-up has nothing to prepare and passes keep no temporary render textures.
namespace Fennic
{
inline void InitFennic() {}

struct Pass
{
    // Every temporary render texture is gone; passes forget the ones they hold.
    static void DidClearAllTempRenderTextures() {}
};
} // namespace Fennic
