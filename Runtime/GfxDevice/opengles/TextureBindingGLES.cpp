// What both OpenGL ES devices do with texture units: the unit made active, a texture bound with
// the unit's bookkeeping, sampling parameters, the per-unit texture transforms the
// fixed-function programs read, and deletion.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h> // GL_TEXTURE_MAX_ANISOTROPY_EXT

#include <algorithm> // std::max, std::min, std::clamp
#include <cmath>     // INFINITY
#include <cstdint>
#include <cstring> // memcpy

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
void SetMaskBit(uint32_t& mask, int unit, bool on)
{
    // Units beyond the mask's 32 bits are ignored, since shifting a 32-bit value by 32 or more is
    // undefined.
    if (unit < 0 || unit >= 32)
        return;
    if (on)
        mask |= 1u << unit;
    else
        mask &= ~(1u << unit);
}
} // namespace

// Returns 0 for a dimension without a target, such as 3D on any API but 3; SetTextureParams stops
// on it.
unsigned GfxDeviceGLESCommon::TextureTargetGLES(TextureDimension dimension) const
{
    switch (dimension)
    {
        case kTexDim2D: return GL_TEXTURE_2D;
        case kTexDim3D: return m_API == 3 ? GL_TEXTURE_3D : 0;
        case kTexDimCUBE: return GL_TEXTURE_CUBE_MAP;
        default: return 0;
    }
}

// Skips the GL call when the unit is already active. That holds only while activeTextureUnit
// matches the context, so a unit switched elsewhere has to be recorded there too.
void GfxDeviceGLESCommon::ActivateTextureUnit(int unit)
{
    if (m_Common->activeTextureUnit == unit)
        return;
    gGL.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_Common->activeTextureUnit = unit;
}

void GfxDeviceGLESCommon::BindTextureToUnit(int unit, unsigned target, unsigned name, TextureDimension dimension)
{
    // BindTexture acts on the active unit, so the switch comes first.
    ActivateTextureUnit(unit);
    gGL.BindTexture(target, name);
    TextureUnitStateGLES& state = m_Common->textures[unit];
    // Holds one more than the highest unit bound and never shrinks here: binding unit 2 when the
    // count is 1 makes it 3, so unit 1 is counted as well.
    m_Common->textureCount = std::max(m_Common->textureCount, unit + 1);
    state.texID = name;
    state.texDim = dimension;
    if (state.texGen == kTexGenUnknown)
        state.texGen = kTexGenNone;
    UpdateTexGenMasks(unit, state);
}

void GfxDeviceGLESCommon::UpdateTexGenMasks(int unit, const TextureUnitStateGLES& state)
{
    SetTexGenMaskBits(unit, state.posForTexGen, state.nrmForTexGen);
}

void GfxDeviceGLESCommon::SetTexGenMaskBits(int unit, bool position, bool normal)
{
    SetMaskBit(m_Common->texGenPositionMask, unit, position);
    SetMaskBit(m_Common->texGenNormalMask, unit, normal);
}

void GfxDeviceGLESCommon::SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter,
                                           TextureWrapMode wrap, int anisoLevel, bool hasMipMap, TextureColorSpace)
{
    const GLenum target = TextureTargetGLES(texDim);
    // TexParameteri changes the texture bound to the target, so the preparation comes before the
    // parameters. It runs even for a dimension without a target.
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
    // A mipmap filter would make a texture without its mip levels incomplete, and it would not
    // sample its own image; such a texture uses the magnification filter both ways.
    gGL.TexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMap ? kMipFilters[mipFilter] : magnify);
    // 2.0 leaves unit 0 empty again; 3.0 leaves the texture bound.
    if (m_API == 2)
        GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, INFINITY);
}

void GfxDeviceGLESCommon::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                              const float matrix[16])
{
    HostGfxDevice::SetTextureTransform(unit, dim, texGen, identity, matrix);
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_Common->textures[unit];
    gles::SetTexGen(state, texGen);
    // A null matrix counts as identity, so memcpy is never reached with one.
    if (identity || matrix == nullptr)
        state.matrix = Matrix4x4f();
    else
        memcpy(state.matrix.m_Data, matrix, sizeof(state.matrix.m_Data));
    state.identityMatrix = identity || matrix == nullptr;
    // Only a 2D lookup divides by w: a last row other than (0, 0, 0, 1) makes it projective.
    const float* m = state.matrix.m_Data;
    // The last row sits at indices 3, 7, 11 and 15. A row of (0, 0, 1, 0) has m[11] at 1 and m[15]
    // at 0, so a 2D unit becomes projected, while a cube unit with the same matrix does not.
    state.isProjected =
        dim == kTexDim2D && !state.identityMatrix && (m[3] != 0.0F || m[7] != 0.0F || m[11] != 0.0F || m[15] != 1.0F);
    UpdateTexGenMasks(unit, state);
}

bool GfxDeviceGLESCommon::IsPositionRequiredForTexGen(int unit) const
{
    // With a GPU program set the answer is false whatever the unit holds. The range tests stand
    // before the array access they guard.
    return m_Common->gpuProgram == nullptr && unit >= 0 && unit < m_Common->textureCount &&
           m_Common->textures[unit].posForTexGen;
}

bool GfxDeviceGLESCommon::IsNormalRequiredForTexGen(int unit) const
{
    return m_Common->gpuProgram == nullptr && unit >= 0 && unit < m_Common->textureCount &&
           m_Common->textures[unit].nrmForTexGen;
}

bool GfxDeviceGLESCommon::IsPositionRequiredForTexGen() const
{
    // Answers for all units at once from the mask that SetTexGenMaskBits maintains, without
    // consulting textureCount.
    return m_Common->gpuProgram == nullptr && m_Common->texGenPositionMask != 0;
}

bool GfxDeviceGLESCommon::IsNormalRequiredForTexGen() const
{
    return m_Common->gpuProgram == nullptr && m_Common->texGenNormalMask != 0;
}

void GfxDeviceGLESCommon::DeleteTexture(TextureID texture)
{
    HostGfxDevice::DeleteTexture(texture);
    // The name is fetched before RemoveTexture takes the id out of the map. With name 0 there is
    // no GL texture to delete, and the rest is skipped.
    GLuint name = TextureNameOfGLES(texture);
    if (name == 0)
        return;
    ReportTextureMemoryGLES(texture, 0);
    gGL.DeleteTextures(1, &name);
    // The Mali emulator reuses a deleted name at once and mixes up the old texture's storage
    // with the new one; taking the freed name here keeps it from the next texture.
    if (m_API == 3 && gGraphicsCaps.gles.isMaliGpu && gGraphicsCaps.gles.isEmulator)
    {
        // The spare name is neither stored nor deleted, as deleting it would free it for reuse.
        GLuint spare = 0;
        gGL.GenTextures(1, &spare);
    }
    // GL may give the deleted name to a new texture, and a unit still recording it would seem to
    // hold that one. The limits keep the loop inside the unit table and make a negative capability
    // count as 0.
    const int units = std::min(std::max(gGraphicsCaps.maxTexCoords, 0), static_cast<int>(kMaxTextureUnitsGLES));
    for (int unit = 0; unit < units; ++unit)
        if (m_Common->textures[unit].texID == name)
            gles::Invalidate(m_Common->textures[unit]);
    TextureIdMap::RemoveTexture(texture);
}

void* GfxDeviceGLESCommon::GetNativeTexturePointer(TextureID texture)
{
    // The result is the GL name widened to pointer size, not an address, so it must not be
    // dereferenced; name 0 comes out as null.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(TextureNameOfGLES(texture)));
}
