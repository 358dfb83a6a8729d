/*
 * Condenses the device state and fog into the key that selects a fixed-function program. The key
 * starts from a fixed byte pattern, then lighting, texture units, fog, alpha test and topology are
 * written over it. Settings that have no effect in the current state are left out, so they do not
 * create extra programs.
 */
#include "Runtime/GfxDevice/opengles/FixedFunctionStateGLES.h"

#include <algorithm> // std::min
#include <cstring>   // memset

#include "Runtime/GfxDevice/GfxDevice.h" // GfxFogParams
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/Utilities/LogAssert.h" // ErrorString

namespace
{
// ColorMaterialMode as the device stores it.
enum
{
    kColorMaterialOff = 0,
    kColorMaterialEmission = 1,
    kColorMaterialAmbientAndDiffuse = 2,
};
const int kDirectionalLight = 1;
// The alpha-test function the device stores until a material sets one.
const int kAlphaFuncUnset = 255;
} // namespace

namespace gles
{
void ComputeFFPState(const DeviceStateGLES& state, const GfxFogParams& fog, FfpState* key)
{
    // Filling the whole struct also gives any padding a fixed value, which a byte comparison of
    // keys depends on.
    std::memset(key, 0xFF, sizeof(*key));
    std::memset(key->texUnitGen, 0, sizeof(key->texUnitGen));
    key->texUnitMatrix = 0;
    key->texUnitCube = 0;

    uint16_t flags = state.lighting ? kFfpLightingOn : 0;
    if (state.lighting)
    {
        const int lightCount = std::min<int>(state.vertexLightCount, kMaxFFLightsGLES);
        key->lightCount = static_cast<uint8_t>(lightCount);
        // With lighting on and no lights this stays true, so kFfpAllLightsDirectional is set.
        bool allDirectional = true;
        for (int i = 0; i < lightCount; ++i)
        {
            // Each light has four bits, cleared first because they start as ones. Light 0 of type
            // 1 and light 1 of type 2 give a lowest byte of 0x21; unused lights keep 0xF.
            key->lightType &= ~(0xFu << (i * 4));
            key->lightType |= (static_cast<uint32_t>(state.lightType[i]) & 0xFu) << (i * 4);
            allDirectional &= state.lightType[i] == kDirectionalLight;
        }
        if (allDirectional)
            flags |= kFfpAllLightsDirectional;
        if (state.separateSpecular)
            flags |= kFfpSpecularOn;
        switch (state.colorMaterial)
        {
            case kColorMaterialOff: break;
            case kColorMaterialEmission: flags |= kFfpColorMaterialEmission; break;
            case kColorMaterialAmbientAndDiffuse: flags |= kFfpColorMaterialAmbientDiffuse; break;
            default: ErrorString("Unsupported color material mode"); break;
        }
    }
    else
        key->lightCount = 0;
    if (!state.vertexColorPresent)
        flags |= kFfpNoVertexColor;

    const int unitCount = std::min<int>(std::max(state.textureCount, 0), kFfpMaxTexUnits);
    key->texUnitCount = static_cast<uint8_t>(unitCount);
    for (int i = 0; i < unitCount; ++i)
    {
        const TextureUnitStateGLES& unit = state.textures[i];
        if (unit.texDim == kTexDimCUBE)
            key->texUnitCube |= static_cast<uint8_t>(1u << i);
        key->texUnitColorCombiner[i] = unit.combColor;
        key->texUnitAlphaCombiner[i] = unit.combAlpha;
        key->texUnitGen[i] = unit.texGen;
        // Each unit has two bits: the low one asks for a texture matrix, the high one for
        // projection. Unit 1 with both adds 4 and 8. Generated coordinates need the matrix even
        // when the unit's own is identity, because UploadPerDrawMatrices may build it from the
        // world-view matrix.
        if (!unit.identityMatrix || unit.texGen > kTexGenNone)
            key->texUnitMatrix |= 1u << (i * 2);
        if (unit.isProjected)
            key->texUnitMatrix |= 2u << (i * 2);
    }

    // A mode of -1 is what InvalidateState leaves before fog is set; it shares the key of disabled
    // fog.
    key->fogMode = static_cast<int8_t>(fog.mode == -1 ? kFogDisabled : fog.mode);

    // The device tests alpha itself with the Qualcomm extension; "always" needs no test.
    const int alphaFunc = state.alphaFunc;
    const bool shaderAlphaTest = !gGraphicsCaps.gles.hasQualcommAlphaTest && alphaFunc != kAlphaFuncUnset &&
                                 alphaFunc != kFuncDisabled && alphaFunc != kFuncAlways;
    // Only the function is part of the key. The reference value travels as a built-in vector, so
    // changing it needs no new program.
    key->alphaTest = static_cast<int8_t>(shaderAlphaTest ? alphaFunc : kFuncDisabled);

    if (state.drawCallTopology == kPrimitivePoints)
        flags |= kFfpPointsTopology;
    key->flags = flags;
}
} // namespace gles
