#include "Runtime/GfxDevice/opengles20/CombinerGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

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
