#pragma once
// Value types shared by the graphics device and its callers: fog, texture shapes, ids, primitives,
// renderer ids, render-state enumerations, surface formats and the typed handles.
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

// A device compute buffer: like TextureID, a sign-extended 32-bit counter value; 0 is none.
typedef int64_t ComputeBufferID;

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

// Which back end a device is. 4 stands for "no known interface": no device exists for it.
enum GfxDeviceRenderer
{
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES20Desktop = 10, // accepts the same programs as 8; never created here
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

// How the main thread reaches the device: 0 the real device directly (the only mode the player
// uses), 1 a recording client with a worker thread, 2 a client without a worker.
enum GfxThreadingMode
{
    kGfxThreadingModeDirect = 0,
    kGfxThreadingModeThreaded = 1,
    kGfxThreadingModeNonThreadedClient = 2,
};

// How normals are renormalized after the world matrix: bits 0 and 1 of a transform type.
enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationRescale = 1,
    kNormalizationFull = 2,
};

// The shader stages a device binds programs for.
enum ShaderType
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

// Comparison of depth, stencil and alpha tests; 0 means the test is off (treated as always).
enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
    kFuncCount
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
    kStencilOpCount
};

enum BlendMode
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
    kBlendCount
};

// Blend equations; values above 4 have no OpenGL ES equivalent.
enum BlendOp
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
};

enum CullMode
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

// Which vertex colour feeds the fixed-function material.
enum ColorMaterialMode
{
    kColorMatDisabled = 0,
    kColorMatEmission = 1,
    kColorMatAmbientAndDiffuse = 2,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

// 1 and 2 mean the texture holds sRGB data.
enum TextureColorSpace
{
    kTexColorSpaceLinear = 0,
    kTexColorSpaceSRGB = 1,
    kTexColorSpaceSRGBXenon = 2,
};

enum TextureUsageMode
{
    kTexUsageNone = 0,
    kTexUsageLightmapDoubleLDR = 1,
    kTexUsageLightmapRGBM = 2,
    kTexUsageNormalmapDXT5nm = 3,
    kTexUsageNormalmapPlain = 4,
};

// Render-texture formats 0 to 21: 0 32-bit colour, 2 half-float colour, 1 and 3 depth; 7 and 9
// name the platform's default and HDR default formats.
typedef int RenderTextureFormat;
enum
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatDefault = 7,
    kRTFormatDefaultHDR = 9,
    kRTFormatCount = 22,
};

enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

enum CubemapFace
{
    kCubeFaceUnknown = -1,
    kCubeFacePX = 0,
    kCubeFaceNX,
    kCubeFacePY,
    kCubeFaceNY,
    kCubeFacePZ,
    kCubeFaceNZ,
};

enum StereoscopicEye
{
    kStereoscopicEyeLeft = 0,
    kStereoscopicEyeRight = 1,
};

// When a frame is shown: 1 present after drawing (every back end of this player); 0 present
// before the next frame begins.
enum GfxPresentMode
{
    kPresentBeforeUpdate = 0,
    kPresentAfterDraw = 1,
};

// A typed handle of one pointer; the tag keeps handles of different objects apart.
template <class Tag, class T> struct ObjectHandle
{
    T object = T();

    ObjectHandle() = default;
    explicit ObjectHandle(T o) : object(o) {}
    bool IsValid() const { return object != T(); }
    void Reset() { object = T(); }
    bool operator==(const ObjectHandle& o) const { return object == o.object; }
    bool operator!=(const ObjectHandle& o) const { return object != o.object; }
};

struct RenderSurfaceBase;
struct RenderSurface_Tag;
struct TextureCombiners_Tag;
struct ComputeProgram_Tag;
struct ConstantBuffer_Tag;
typedef ObjectHandle<RenderSurface_Tag, RenderSurfaceBase*> RenderSurfaceHandle;
typedef ObjectHandle<TextureCombiners_Tag, void*> TextureCombinersHandle;
typedef ObjectHandle<ComputeProgram_Tag, void*> ComputeProgramHandle;
typedef ObjectHandle<ConstantBuffer_Tag, void*> ConstantBufferHandle;
