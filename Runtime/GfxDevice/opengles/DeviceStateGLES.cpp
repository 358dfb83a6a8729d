// The shared OpenGL ES state mirror: texture units, the current program and the draw topology.
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"

#include "stand-ins/uikit/gl/GLFunctions.h" // gGL

DeviceStateGLES* g_DeviceStateGLES = nullptr;

namespace gles
{
void Invalidate(TextureUnitStateGLES& unit)
{
    unit = TextureUnitStateGLES();
}

void SetTexGen(TextureUnitStateGLES& unit, TexGenMode mode)
{
    // A mode in neither list below, such as kTexGenNone, clears both flags.
    unit.texGen = mode;
    // Sphere and cube maps reflect or follow the normal; the linear modes project the position.
    unit.posForTexGen = mode == kTexGenObject || mode == kTexGenEyeLinear;
    unit.nrmForTexGen = mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
}

// Leaves the named cache alone: after program 7 with its cache, a plain switch to 9 makes
// CurrentProgramCache return null, and a switch back to 7 makes it return that cache again.
void UseGLSLProgram(DeviceStateGLES& state, unsigned program)
{
    if (state.activeProgram == program)
        return;
    gGL.UseProgram(program);
    state.activeProgram = program;
}

void UseGLSLProgram(DeviceStateGLES& state, unsigned program, UniformCacheGLES& cache)
{
    UseGLSLProgram(state, program);
    state.programCache = &cache;
    state.programCacheOf = program;
}

UniformCacheGLES* CurrentProgramCache(const DeviceStateGLES& state)
{
    // Both ids are ~0u after an invalidation and would match, hence the second test.
    return state.programCacheOf == state.activeProgram && state.activeProgram != ~0u ? state.programCache : nullptr;
}

// The state does not own the cache, so this has to run before the cache is destroyed, or
// CurrentProgramCache could return a dangling pointer. The GL program itself stays current.
void ForgetProgramCache(DeviceStateGLES& state, const UniformCacheGLES& cache)
{
    if (state.programCache == &cache)
    {
        state.programCache = nullptr;
        state.programCacheOf = ~0u;
    }
}

void SetDrawCallTopology(DeviceStateGLES& state, GfxPrimitiveType topology)
{
    state.drawCallTopology = topology;
}

// Changes only the mirror and makes no GL call; the uniform buffers and the draw topology are left
// as they are.
void InvalidateSharedState(DeviceStateGLES& state)
{
    for (TextureUnitStateGLES& unit : state.textures)
        Invalidate(unit);
    state.textureCount = 0;
    // No longer equal to a real program name, so the next UseGLSLProgram does call glUseProgram.
    state.activeProgram = ~0u;
    state.programCache = nullptr;
    state.programCacheOf = ~0u;
    for (int& type : state.lightType)
        type = 1; // directional
    state.vertexLightCount = 0;
    state.colorMaterial = 255;
    state.lighting = false;
    state.separateSpecular = false;
    state.vertexColorPresent = true;
    state.alphaFunc = 255;
}
} // namespace gles
