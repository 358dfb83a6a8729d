#include "Runtime/GfxDevice/opengles30/CombinerGLES30.h"

#include "Runtime/Allocator/MemoryMacros.h" // KESTO_NEW
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"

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

TextureCombinersHandle GfxDeviceGLES30::CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                               const Fennic::PropertySheet*, bool, bool)
{
    return TextureCombinersHandle(TextureCombinersGLES3::Create(count, texEnvs));
}

void GfxDeviceGLES30::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    TextureCombinersGLES3* combiners = static_cast<TextureCombinersGLES3*>(textureCombiners.object);
    KESTO_DELETE(combiners, kMemGfxDevice);
    textureCombiners.Reset();
}
