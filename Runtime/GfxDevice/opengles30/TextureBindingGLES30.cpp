// The OpenGL ES 3.0 device's texture units: binding with redundant binds skipped, sampling
// parameters, the per-unit texture transforms the fixed-function programs read, and deletion.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h> // GL_TEXTURE_MAX_ANISOTROPY_EXT

#include <algorithm> // std::max, std::min
#include <cmath>     // INFINITY, std::isinf
#include <cstring>   // memcpy

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The GL target of a dimension; 0 for dimensions without one.
GLenum TargetOf(TextureDimension dimension)
{
    switch (dimension)
    {
        case kTexDim2D: return GL_TEXTURE_2D;
        case kTexDim3D: return GL_TEXTURE_3D;
        case kTexDimCUBE: return GL_TEXTURE_CUBE_MAP;
        default: return 0;
    }
}

void SetMaskBit(uint32_t& mask, int unit, bool on)
{
    if (unit < 0 || unit >= 32)
        return;
    if (on)
        mask |= 1u << unit;
    else
        mask &= ~(1u << unit);
}
} // namespace

void GfxDeviceGLES30::ActivateTextureUnit(int unit)
{
    if (m_State.activeTextureUnit == unit)
        return;
    gGL.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_State.activeTextureUnit = unit;
}

void GfxDeviceGLES30::UpdateTexGenMasks(int unit, const TextureUnitStateGLES& state)
{
    SetMaskBit(m_State.texGenPositionMask, unit, state.posForTexGen);
    SetMaskBit(m_State.texGenNormalMask, unit, state.nrmForTexGen);
}

void GfxDeviceGLES30::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    HostGfxDevice::SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    // An id without a GL name, or a dimension without a target, binds nothing.
    const GLuint name = TextureNameOfGLES(texture);
    const GLenum target = TargetOf(dim);
    if (name == 0 || target == 0)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    if (unit < m_State.textureCount && state.texID == name)
        return;
    ActivateTextureUnit(unit);
    gGL.BindTexture(target, name);
    m_State.textureCount = std::max(m_State.textureCount, unit + 1);
    state.texID = name;
    state.texDim = dim;
    if (state.texGen == kTexGenUnknown)
        state.texGen = kTexGenNone;
    UpdateTexGenMasks(unit, state);
    if (!std::isinf(bias))
        state.bias = bias;
}

void GfxDeviceGLES30::SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMap, TextureColorSpace)
{
    const GLenum target = TargetOf(texDim);
    PrepareTextureGLES(texture, texDim);
    if (target == 0)
        return;
    if (gGraphicsCaps.hasAnisoFilter)
        gGL.TexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisoLevel, gGraphicsCaps.maxAnisoLevel));
    const GLint wrapMode = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gGL.TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gGL.TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (filter == kTexFilterTrilinear && !hasMipMap)
        filter = kTexFilterBilinear;
    const GLint magnify = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    static const GLint kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    const int mipFilter = std::clamp(static_cast<int>(filter), 0, 2);
    gGL.TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    gGL.TexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMap ? kMipFilters[mipFilter] : magnify);
}

void GfxDeviceGLES30::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                          const float matrix[16])
{
    HostGfxDevice::SetTextureTransform(unit, dim, texGen, identity, matrix);
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    gles::SetTexGen(state, texGen);
    if (identity || matrix == nullptr)
        state.matrix = Matrix4x4f();
    else
        memcpy(state.matrix.m_Data, matrix, sizeof(state.matrix.m_Data));
    state.identityMatrix = identity || matrix == nullptr;
    // Only a 2D lookup divides by w: a last row other than (0, 0, 0, 1) makes it projective.
    const float* m = state.matrix.m_Data;
    state.isProjected =
        dim == kTexDim2D && !state.identityMatrix && (m[3] != 0.0F || m[7] != 0.0F || m[11] != 0.0F || m[15] != 1.0F);
    UpdateTexGenMasks(unit, state);
}

bool GfxDeviceGLES30::IsPositionRequiredForTexGen(int unit) const
{
    return m_State.gpuProgram == nullptr && unit >= 0 && unit < m_State.textureCount &&
           m_State.textures[unit].posForTexGen;
}

bool GfxDeviceGLES30::IsNormalRequiredForTexGen(int unit) const
{
    return m_State.gpuProgram == nullptr && unit >= 0 && unit < m_State.textureCount &&
           m_State.textures[unit].nrmForTexGen;
}

bool GfxDeviceGLES30::IsPositionRequiredForTexGen() const
{
    return m_State.gpuProgram == nullptr && m_State.texGenPositionMask != 0;
}

bool GfxDeviceGLES30::IsNormalRequiredForTexGen() const
{
    return m_State.gpuProgram == nullptr && m_State.texGenNormalMask != 0;
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    HostGfxDevice::DeleteTexture(texture);
    GLuint name = TextureNameOfGLES(texture);
    if (name == 0)
        return;
    ReportTextureMemoryGLES(texture, 0);
    gGL.DeleteTextures(1, &name);
    // The Mali emulator reuses a deleted name at once and mixes up the old texture's storage
    // with the new one; taking the freed name here keeps it from the next texture.
    if (gGraphicsCaps.gles.isMaliGpu && gGraphicsCaps.gles.isEmulator)
    {
        GLuint spare = 0;
        gGL.GenTextures(1, &spare);
    }
    const int units = std::min(std::max(gGraphicsCaps.maxTexCoords, 0), static_cast<int>(kMaxTextureUnitsGLES));
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textures[unit].texID == name)
            gles::Invalidate(m_State.textures[unit]);
    TextureIdMap::RemoveTexture(texture);
}

void* GfxDeviceGLES30::GetNativeTexturePointer(TextureID texture)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(TextureNameOfGLES(texture)));
}
