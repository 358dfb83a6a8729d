#pragma once
// The fixed-function key: everything a generated fixed-function program depends on, condensed from
// the device's state before a draw that has no shader program of its own. The back ends keep their
// generated programs and shaders in ordered maps keyed by it; the three comparators below order
// keys by what the whole program, the vertex shader alone and the fragment shader alone depend
// on, so that shaders are shared between programs whose keys differ only in the other stage.
#include <cstdint> // uint8_t, uint16_t, uint32_t, int8_t, int32_t

enum
{
    kFfpMaxTexUnits = 8,
};

// Bits of FfpState::flags.
enum FfpStateFlags
{
    kFfpLightingOn = 0x01,
    kFfpSpecularOn = 0x02,
    // Only with lighting; also set when there are no lights.
    kFfpAllLightsDirectional = 0x04,
    kFfpPointsTopology = 0x08,
    // The vertex data has no colour channel: the shaders read a uniform colour instead.
    kFfpNoVertexColor = 0x10,
    kFfpColorMaterialAmbientDiffuse = 0x20,
    kFfpColorMaterialEmission = 0x40,
    // Set only by the Metal device.
    kFfpHasNormals = 0x100,
};

struct FfpState
{
    uint32_t texUnitColorCombiner[kFfpMaxTexUnits];
    uint32_t texUnitAlphaCombiner[kFfpMaxTexUnits];
    int32_t texUnitGen[kFfpMaxTexUnits]; // TexGenMode; 0 beyond the unit count
    // 4 bits per light (0 spot, 1 directional, 2 point); lights beyond the count keep the fill.
    uint32_t lightType;
    // 2 bits per unit: bit 2i the unit uses its texture matrix, bit 2i+1 the coordinates are projected.
    uint32_t texUnitMatrix;
    uint16_t flags;      // FfpStateFlags
    uint8_t texUnitCube; // bit i: unit i samples a cube map
    uint8_t texUnitCount;
    uint8_t lightCount;
    int8_t fogMode;   // FogMode
    int8_t alphaTest; // CompareFunction; 0 = no alpha test in the shader

    int GetLightType(int light) const { return static_cast<int>((lightType >> (light * 4)) & 0xF); }
    bool UsesTexMatrix(int unit) const { return (texUnitMatrix & (1u << (unit * 2))) != 0; }
    bool IsProjected(int unit) const { return (texUnitMatrix & (2u << (unit * 2))) != 0; }
    bool IsCube(int unit) const { return (texUnitCube & (1u << unit)) != 0; }
};

namespace ffp
{
namespace detail
{
// Orders two keys by the generation mode and both combiners of the units below a's unit count
// (the callers compare the unit counts first, so both keys have that many units).
inline int CompareUnits(const FfpState& a, const FfpState& b)
{
    for (int i = 0; i < a.texUnitCount && i < kFfpMaxTexUnits; ++i)
    {
        if (a.texUnitGen[i] != b.texUnitGen[i])
            return a.texUnitGen[i] < b.texUnitGen[i] ? -1 : 1;
        if (a.texUnitColorCombiner[i] != b.texUnitColorCombiner[i])
            return a.texUnitColorCombiner[i] < b.texUnitColorCombiner[i] ? -1 : 1;
        if (a.texUnitAlphaCombiner[i] != b.texUnitAlphaCombiner[i])
            return a.texUnitAlphaCombiner[i] < b.texUnitAlphaCombiner[i] ? -1 : 1;
    }
    return 0;
}
} // namespace detail

// Compare the fields in order; the first one that differs decides.
#define KESTO_FFP_LESS_BY(field) \
    if (a.field != b.field) \
        return a.field < b.field;

namespace detail
{
// The whole program's order; the vertex shader's is the same without the alpha test.
template <bool kWithAlphaTest> bool LessByProgramFields(const FfpState& a, const FfpState& b)
{
    KESTO_FFP_LESS_BY(lightType)
    KESTO_FFP_LESS_BY(texUnitMatrix)
    KESTO_FFP_LESS_BY(texUnitCube)
    KESTO_FFP_LESS_BY(texUnitCount)
    KESTO_FFP_LESS_BY(lightCount)
    KESTO_FFP_LESS_BY(fogMode)
    if constexpr (kWithAlphaTest)
    {
        KESTO_FFP_LESS_BY(alphaTest)
    }
    KESTO_FFP_LESS_BY(flags)
    return CompareUnits(a, b) < 0;
}
} // namespace detail

// Everything the generated program depends on.
struct FullStateCompare
{
    bool operator()(const FfpState& a, const FfpState& b) const { return detail::LessByProgramFields<true>(a, b); }
};

// What the vertex shader depends on: no alpha test.
struct VertexStateCompare
{
    bool operator()(const FfpState& a, const FfpState& b) const { return detail::LessByProgramFields<false>(a, b); }
};

// What the fragment shader depends on: no lights, texture matrices or flags.
struct FragmentStateCompare
{
    bool operator()(const FfpState& a, const FfpState& b) const
    {
        KESTO_FFP_LESS_BY(texUnitCube)
        KESTO_FFP_LESS_BY(texUnitCount)
        KESTO_FFP_LESS_BY(fogMode)
        KESTO_FFP_LESS_BY(alphaTest)
        return detail::CompareUnits(a, b) < 0;
    }
};

#undef KESTO_FFP_LESS_BY
} // namespace ffp
