#include "Runtime/GfxDevice/opengles20/CombinerGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

TextureCombinersGLES2* TextureCombinersGLES2::Create(int count, const Fennic::TextureBinding* texEnvs)
{
    // Each stage takes a texture-coordinate attribute beside position, normal and colour.
    if (count + 3 >= gGraphicsCaps.gles.maxAttributes)
        return nullptr;
    TextureCombinersGLES2* combiners = new TextureCombinersGLES2;
    combiners->count = count;
    combiners->texEnvs = texEnvs;
    return combiners;
}

TextureCombinersHandle GfxDeviceGLES20::CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                               const Fennic::PropertySheet*, bool, bool)
{
    return TextureCombinersHandle(TextureCombinersGLES2::Create(count, texEnvs));
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    delete static_cast<TextureCombinersGLES2*>(textureCombiners.object);
    textureCombiners.Reset();
}
