// The OpenGL ES 3.0 device's texture binding: redundant binds skipped (the unit still made active), an id without a GL
// name or a dimension without a target binding nothing. Sampling parameters, texture transforms and deletion are the
// shared OpenGL ES device code (TextureBindingGLES.cpp).
#include <cmath> // std::isinf

#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"

void GfxDeviceGLES30::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    HostGfxDevice::SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    // An id without a GL name, or a dimension without a target, binds nothing.
    const unsigned name = TextureNameOfGLES(texture);
    const unsigned target = TextureTargetGLES(dim);
    if (name == 0 || target == 0)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    if (unit < m_State.textureCount && state.texID == name)
    {
        // The bind is redundant, but the unit still becomes the active one: uploads through this
        // binding write to whatever the active unit holds.
        ActivateTextureUnit(unit);
        return;
    }
    BindTextureToUnit(unit, target, name, dim);
    if (!std::isinf(bias))
        state.bias = bias;
}
