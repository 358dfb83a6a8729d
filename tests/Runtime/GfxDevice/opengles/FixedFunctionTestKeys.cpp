/*
 * Every key starts from the same cleared state in MakeFfpKey; LitKey adds lights to it, and
 * SetUnit adds texture units one at a time. Combiner2 and Combiner3 pack a combiner's arguments
 * into the 32-bit words that SetUnit stores for colour and alpha. CoveringFfpKeys varies one
 * feature at a time through these helpers, then ends with a key that fills eight units at once,
 * and labels each key so that a failing test can say which one it was.
 */
#include "tests/Runtime/GfxDevice/opengles/FixedFunctionTestKeys.h"

#include <cstring> // memset

#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

using namespace combiner;

FfpState MakeFfpKey()
{
    FfpState key;
    // The fill reaches padding and the entries that are not reset below, such as the combiners and
    // lightType. Those keep 0xFF until SetUnit or LitKey writes the part in use.
    std::memset(&key, 0xFF, sizeof(key));
    for (int i = 0; i < kFfpMaxTexUnits; ++i)
        key.texUnitGen[i] = 0;
    key.texUnitMatrix = 0;
    key.texUnitCube = 0;
    key.texUnitCount = 0;
    key.lightCount = 0;
    key.flags = 0;
    key.fogMode = 0;
    key.alphaTest = 0;
    return key;
}

// Bits 0-1 hold source B, 2-3 operand B, 8 and up the operation, 16-17 source A, 18-19 operand A
// and 24 up the scale. Nothing is masked, so a source above 3 would spill into its operand.
// Operations up to 10 stay clear of bit 15, which marks the words of Combiner3.
uint32_t Combiner2(int operation, int sourceA, int operandA, int sourceB, int operandB, int scale)
{
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(operandA) << 18 |
           static_cast<uint32_t>(sourceA) << 16 | static_cast<uint32_t>(operation) << 8 |
           static_cast<uint32_t>(operandB) << 2 | static_cast<uint32_t>(sourceB);
}

// Bit 15 marks three arguments and bits 13-14 hold the selector, with source C from bit 8 and its
// one-minus flag in bit 11. Selector 3 with one minus C gives 0x8000 | 0x6000 | 0x0800 = 0xE800
// before the sources and scale are added.
uint32_t Combiner3(int selector, int sourceA, int operandA, int sourceB, int operandB, int sourceC,
                   bool operandCOneMinus, int scale)
{
    return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(operandA) << 18 |
           static_cast<uint32_t>(sourceA) << 16 | 0x8000u | static_cast<uint32_t>(selector) << 13 |
           (operandCOneMinus ? 1u : 0u) << 11 | static_cast<uint32_t>(sourceC) << 8 |
           static_cast<uint32_t>(operandB) << 2 | static_cast<uint32_t>(sourceB);
}

// Combiner2 is not constexpr, so this may be set only during dynamic initialisation; a static
// initialiser in another source file must not depend on it.
const uint32_t kModulateTexture = Combiner2(kOpModulate, kSrcTexture, kOperColor, kSrcPrevious, kOperColor);

namespace
{
// Bits are only ever added here, so a second call for the same unit cannot switch off its matrix,
// projection or cube bit.
void SetUnit(FfpState& key, int unit, uint32_t color, uint32_t alpha, int texGen = kTexGenNone, bool matrix = false,
             bool projected = false, bool cube = false)
{
    // The count only grows, so units may be set in any order, but a skipped unit would be counted
    // with its combiners still 0xFF.
    if (key.texUnitCount <= unit)
        key.texUnitCount = static_cast<uint8_t>(unit + 1);
    key.texUnitColorCombiner[unit] = color;
    key.texUnitAlphaCombiner[unit] = alpha;
    key.texUnitGen[unit] = texGen;
    // As the devices build keys: generated coordinates always go through the texture matrix.
    if (matrix || texGen > kTexGenNone)
        key.texUnitMatrix |= 1u << (unit * 2);
    // Each unit owns two bits: the low one for the matrix, the high one for projection. Unit 3
    // uses 0x40 and 0x80.
    if (projected)
        key.texUnitMatrix |= 2u << (unit * 2);
    if (cube)
        key.texUnitCube |= static_cast<uint8_t>(1u << unit);
}

// Lighting with `count` lights whose types cycle spot, directional, point (or all directional).
FfpState LitKey(int count, bool allDirectional, uint16_t extraFlags)
{
    FfpState key = MakeFfpKey();
    key.flags = static_cast<uint16_t>(kFfpLightingOn | extraFlags);
    key.lightCount = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t type = allDirectional ? 1u : static_cast<uint32_t>(i % 3);
        // The base key has 0xF in every light's four bits, so they must be cleared before the type
        // is or-ed in. Three cycling lights leave 0x210 in the low twelve bits.
        key.lightType &= ~(0xFu << (i * 4));
        key.lightType |= type << (i * 4);
    }
    // The flag follows the argument and not the count, so the key with zero directional lights
    // carries it too.
    if (allDirectional)
        key.flags |= kFfpAllLightsDirectional;
    return key;
}
} // namespace

std::vector<NamedFfpKey> CoveringFfpKeys()
{
    std::vector<NamedFfpKey> keys;
    keys.push_back({"unlit, untextured", MakeFfpKey()});

    for (int lights = 0; lights <= 6; ++lights)
    {
        keys.push_back({"lights " + std::to_string(lights), LitKey(lights, false, 0)});
        keys.push_back({"directional lights " + std::to_string(lights), LitKey(lights, true, kFfpSpecularOn)});
    }
    keys.push_back({"specular, emission from colour", LitKey(3, false, kFfpSpecularOn | kFfpColorMaterialEmission)});
    keys.push_back({"ambient and diffuse from colour, no vertex colour",
                    LitKey(6, false, kFfpColorMaterialAmbientDiffuse | kFfpNoVertexColor)});
    keys.push_back({"lit points with normals", LitKey(2, false, kFfpPointsTopology | kFfpHasNormals)});

    for (int mode = kTexGenNone; mode < kTexGenCount; ++mode)
    {
        FfpState flat = MakeFfpKey();
        SetUnit(flat, 0, kModulateTexture, kModulateTexture, mode);
        // Unit 1 adds projection. Without generation texUnitMatrix is 0xC, from unit 1 alone; with
        // any generated mode unit 0 gains its bit as well, giving 0xD.
        SetUnit(flat, 1, kModulateTexture, kModulateTexture, mode, true, true);
        keys.push_back({"texgen " + std::to_string(mode), flat});

        FfpState cube = MakeFfpKey();
        SetUnit(cube, 0, kModulateTexture, kModulateTexture, mode, false, false, true);
        SetUnit(cube, 1, kModulateTexture, kModulateTexture, mode, true, false, true);
        keys.push_back({"cube texgen " + std::to_string(mode), cube});
    }
    {
        // The cube key for kTexGenNone above still has a matrix bit from unit 1; here
        // texUnitMatrix stays 0.
        FfpState key = MakeFfpKey();
        SetUnit(key, 0, kModulateTexture, kModulateTexture, kTexGenNone, false, false, true);
        keys.push_back({"cube unit without matrix", key});
    }

    for (int fog = kFogDisabled; fog < kFogModeCount; ++fog)
    {
        FfpState key = LitKey(1, false, 0);
        SetUnit(key, 0, kModulateTexture, kModulateTexture);
        key.fogMode = static_cast<int8_t>(fog);
        keys.push_back({"fog " + std::to_string(fog), key});
    }
    for (int function = kFuncDisabled; function < kFuncCount; ++function)
    {
        FfpState key = MakeFfpKey();
        SetUnit(key, 0, kModulateTexture, kModulateTexture);
        key.alphaTest = static_cast<int8_t>(function);
        key.fogMode = kFogLinear;
        keys.push_back({"alpha test " + std::to_string(function), key});
    }

    {
        FfpState key = MakeFfpKey();
        // Written as literals, independent of Combiner2: 0x01010000 is scale 1 with source A 1 and
        // zeros elsewhere, and 0x01050004 adds operand 1 to both arguments.
        SetUnit(key, 0, 0x01010000, 0x01050004); // texture colour, texture alpha
        SetUnit(key, 1, 0x01050004, 0x01050004);
        keys.push_back({"replace with texture colour and alpha", key});
    }

    // Every operation, source and operand across eight units, colour and alpha differing.
    {
        FfpState key = MakeFfpKey();
        key.flags = kFfpNoVertexColor | kFfpPointsTopology;
        SetUnit(key, 0, Combiner2(kOpReplace, kSrcTexture, kOperColor, kSrcPrevious, kOperColor),
                Combiner2(kOpReplace, kSrcPrimaryColor, kOperAlpha, kSrcPrevious, kOperColor));
        SetUnit(key, 1, Combiner2(kOpAdd, kSrcTexture, kOperOneMinusColor, kSrcConstant, kOperColor, 2),
                Combiner2(kOpAddSigned, kSrcTexture, kOperOneMinusAlpha, kSrcPrevious, kOperAlpha));
        SetUnit(key, 2, Combiner2(kOpSubtract, kSrcPrevious, kOperColor, kSrcTexture, kOperAlpha, 4),
                Combiner2(kOpDot3, kSrcTexture, kOperColor, kSrcPrevious, kOperColor));
        SetUnit(key, 3, Combiner2(kOpDot3, kSrcTexture, kOperColor, kSrcPrimaryColor, kOperColor),
                Combiner2(kOpModulate, kSrcTexture, kOperAlpha, kSrcPrevious, kOperAlpha), kTexGenObject, false, false,
                true);
        SetUnit(key, 4, Combiner2(kOpDot3RGBA, kSrcTexture, kOperColor, kSrcConstant, kOperOneMinusColor, 2),
                Combiner2(kOpDot3RGBA, kSrcTexture, kOperColor, kSrcConstant, kOperOneMinusColor, 2));
        // Object generation sets the matrix bit for this unit although no matrix is asked for, as
        // it does for unit 3.
        SetUnit(key, 5, Combiner3(0, kSrcTexture, kOperColor, kSrcPrevious, kOperColor, kSrcConstant, false),
                Combiner3(1, kSrcTexture, kOperAlpha, kSrcPrevious, kOperAlpha, kSrcTexture, true), kTexGenObject);
        SetUnit(key, 6, Combiner3(3, kSrcPrimaryColor, kOperColor, kSrcTexture, kOperColor, kSrcPrevious, true, 2),
                Combiner3(3, kSrcPrimaryColor, kOperColor, kSrcTexture, kOperColor, kSrcPrevious, true, 2),
                kTexGenEyeLinear, true, true);
        SetUnit(key, 7, Combiner2(kOpLerp, kSrcTexture, kOperColor, kSrcPrevious, kOperColor),
                Combiner3(2, kSrcTexture, kOperAlpha, kSrcPrevious, kOperAlpha, kSrcConstant, false));
        key.fogMode = kFogExp2;
        key.alphaTest = kFuncGreater;
        keys.push_back({"eight units of combiners", key});
    }
    return keys;
}
