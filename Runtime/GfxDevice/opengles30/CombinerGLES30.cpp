#include "Runtime/GfxDevice/opengles30/CombinerGLES30.h"

#include "Runtime/Allocator/MemoryMacros.h" // KESTO_NEW
#include "Runtime/GfxDevice/GraphicsCaps.h"

TextureCombinersGLES3* TextureCombinersGLES3::Create(int count, const Fennic::TextureBinding* texEnvs)
{
    // Each stage takes a texture-coordinate attribute beside position, normal and colour; the
    // attribute count is at most 11 here, so at most 7 stages fit.
    if (count + 3 >= gGraphicsCaps.gles.maxAttributes)
        return nullptr;
    TextureCombinersGLES3* combiners = KESTO_NEW(TextureCombinersGLES3, kMemGfxDevice)();
    combiners->count = count;
    combiners->texEnvs = texEnvs;
    return combiners;
}
