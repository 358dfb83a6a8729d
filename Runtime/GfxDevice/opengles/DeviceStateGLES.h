#pragma once
// The part of the OpenGL ES device state that both back ends share and that the shared program
// code reads: the mirror of each texture unit (texture, combiner, matrix and texture-coordinate
// generation), the current GLSL program, the fixed-function light and material switches, the
// primitive type of the draw being issued and the device's uniform buffers.
//
// The OpenGL ES 2.0 and 3.0 devices derive their own state records from DeviceStateGLES and
// publish theirs through g_DeviceStateGLES when they are created; the program code reaches the
// state only through that pointer.
#include <cstdint> // uint8_t

#include "Runtime/GfxDevice/GfxDeviceTypes.h"               // TexGenMode, GfxPrimitiveType, ...
#include "Runtime/GfxDevice/opengles/ConstantBuffersGLES.h" // the device's uniform buffers
#include "Runtime/Math/Matrix4x4.h"                         // the texture matrix

class UniformCacheGLES;

// The mirror of one texture unit. A new record, and one after gles::Invalidate, holds values no
// real setting compares equal to, so the first real value is always applied.
struct TextureUnitStateGLES
{
    Matrix4x4f matrix;
    // The constant colour of the unit's combiner (_glesTextureEnvColor<unit> in generated shaders).
    float color[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    // The last mip bias given with the unit's texture.
    float bias = 1000000.0F;
    // The GL texture bound on the unit; all bits set when unknown.
    unsigned texID = ~0u;
    // The colour and alpha halves of the unit's combiner descriptor; all bits set when unknown.
    unsigned combColor = ~0u;
    unsigned combAlpha = ~0u;
    TextureDimension texDim = kTexDimNone;
    // kTexGenUnknown when unknown; the device's SetTexture turns it into kTexGenNone.
    TexGenMode texGen = kTexGenUnknown;
    bool identityMatrix = true;
    bool isProjected = false;
    bool posForTexGen = false;
    bool nrmForTexGen = false;
};

enum
{
    kMaxTextureUnitsGLES = 32,
    kMaxFFLightsGLES = 8,
};

// The state both OpenGL ES devices share; their own records derive from it.
struct DeviceStateGLES
{
    ConstantBuffersGLES m_CBs;
    TextureUnitStateGLES textures[kMaxTextureUnitsGLES];
    // Leading units the current draw uses.
    int textureCount = 0;
    // The program last made current with glUseProgram; all bits set when unknown.
    unsigned activeProgram = ~0u;
    // The uniform cache of the program last applied, and that program: the per-draw matrices are
    // filtered through it while that program is still the current one.
    UniformCacheGLES* programCache = nullptr;
    unsigned programCacheOf = ~0u;
    // Light type (0 spot, 1 directional, 2 point) of each fixed-function light, and how many are on.
    int lightType[kMaxFFLightsGLES] = {1, 1, 1, 1, 1, 1, 1, 1};
    int vertexLightCount = 0;
    GfxPrimitiveType drawCallTopology = kPrimitiveTriangles;
    // ColorMaterialMode, 255 when unknown.
    uint8_t colorMaterial = 255;
    bool lighting = false;
    bool separateSpecular = false;
    // The bound vertex data carries a colour channel.
    bool vertexColorPresent = true;
    // CompareFunction of the fixed-function alpha test, 255 when unknown.
    uint8_t alphaFunc = 255;
};

// The state of the OpenGL ES device that exists; null while there is none.
extern DeviceStateGLES* g_DeviceStateGLES;

namespace gles
{
// Gives every field of the unit its "unknown" value.
void Invalidate(TextureUnitStateGLES& unit);
// Stores the generation mode and whether it reads the eye-space position or the normal.
void SetTexGen(TextureUnitStateGLES& unit, TexGenMode mode);
// Makes the program current unless it already is.
void UseGLSLProgram(DeviceStateGLES& state, unsigned program);
// Makes the program current and names its uniform cache as the current program's.
void UseGLSLProgram(DeviceStateGLES& state, unsigned program, UniformCacheGLES& cache);
// The uniform cache of the current program, or null when the current program is not the one
// last applied with its cache.
UniformCacheGLES* CurrentProgramCache(const DeviceStateGLES& state);
// Forgets a cache about to go, if it is the one named.
void ForgetProgramCache(DeviceStateGLES& state, const UniformCacheGLES& cache);
// The primitive type of the draw about to be prepared (the vertex buffers call it).
void SetDrawCallTopology(DeviceStateGLES& state, GfxPrimitiveType topology);
// Resets the shared part of a device's state after anything else may have touched the GPU:
// every unit, no units in use, no current program, all lights directional and none on, lighting,
// colour material and alpha test unknown.
void InvalidateSharedState(DeviceStateGLES& state);
} // namespace gles
