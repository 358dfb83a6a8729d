#pragma once
// Value types shared by the graphics device and its callers.
#include <cstdint> // int64_t

// Fixed-function fog mode.
enum FogMode
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
    kFogModeCount
};

// The shape of a texture: what a texture property declares and what a texture is.
enum TextureDimension
{
    kTexDimUnknown = -1,
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
    kTexDimCount = 6
};

// How texture coordinates are generated for a fixed-function texture stage.
enum TexGenMode
{
    kTexGenUnknown = -1,
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
    kTexGenCount
};

// A device texture: the device's 64-bit value, holding a sign-extended 32-bit counter; 0 is none.
// Code that packs it into 32 bits (sort keys, property blocks) truncates it explicitly.
struct TextureID
{
    int64_t m_ID = 0;

    TextureID() = default;
    explicit TextureID(int64_t id) : m_ID(id) {}
    bool IsValid() const { return m_ID != 0; }
    bool operator==(const TextureID& o) const { return m_ID == o.m_ID; }
    bool operator!=(const TextureID& o) const { return m_ID != o.m_ID; }
};

// A device compute buffer; 0 is none.
typedef uint32_t ComputeBufferID;

// What a run of vertices or indices draws.
enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
    kPrimitiveTypeCount
};

// The primitives n indices (or vertices) of a topology draw; 0 for an unknown topology.
inline int GetPrimitiveCount(int n, GfxPrimitiveType topology)
{
    switch (topology)
    {
        case kPrimitiveTriangles: return n / 3;
        case kPrimitiveTriangleStrip: return n - 2;
        case kPrimitiveQuads: return n / 4 * 2;
        case kPrimitiveLines: return n / 2;
        case kPrimitiveLineStrip: return n - 1;
        case kPrimitivePoints: return n;
        default: return 0;
    }
}
