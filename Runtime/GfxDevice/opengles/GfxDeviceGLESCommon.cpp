/*
 * Implements the rendering device shared by the OpenGL ES 2.0 and 3.0 back ends. Setters either
 * record a value in the common state or compare it with what was last sent and call GL only on a
 * difference; BeforeDrawCall then brings the matrices, built-in values, program and overrides
 * together for one draw. SetCommonState must come first, since nearly everything works through
 * m_Common. The cached values have to match the real GL state, so code that changes GL directly,
 * such as Clear, also updates or invalidates the cache, and InvalidateState starts it afresh after
 * a context problem.
 */
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::fabs, std::sqrt
#include <cstring>   // memcmp, memcpy
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionStateGLES.h" // gles::ComputeFFPState
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"        // SetValuesFunctorGLES
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/SubProgram.h"
#include "Runtime/Profiler/TimeHelper.h" // GetProfileTicks
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The QCOM alpha test's enable.
const GLenum kGLAlphaTestQCOM = 0x0BC0;
// The GLSL program kind (GpuProgram::GetImplType).
const int kGLSLProgramKind = 6;

// Comparison functions; entry 0 (test off) is the device's own (see CompareFunction).
const GLenum kCompare[9] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// The position in each of these tables is the value stored in the state records, so the order must
// not change: stencil operation 2 is GL_REPLACE, blend factor 5 is GL_SRC_ALPHA and blend
// operation 3 is GL_MIN.
const GLenum kStencilOp[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const GLenum kBlendFactor[11] = {GL_ZERO,
                                 GL_ONE,
                                 GL_DST_COLOR,
                                 GL_SRC_COLOR,
                                 GL_ONE_MINUS_DST_COLOR,
                                 GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_COLOR,
                                 GL_DST_ALPHA,
                                 GL_ONE_MINUS_DST_ALPHA,
                                 GL_SRC_ALPHA_SATURATE,
                                 GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOp[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};

// Out-of-range record values take the table's first entry instead of reading past it.
template <size_t N> GLenum Lookup(const GLenum (&table)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : table[0];
}

// The built-in vectors and matrices the device writes, by name once.
struct BuiltinSlots
{
    // texEnvColor0, lightColor0 and lightPosition0 are the first of a run. Callers add a texture
    // unit from 0 to 7 or a light from 0 to 3, so the vectors of one run must have consecutive
    // indices.
    int ffColor, texEnvColor0, matEmission, matAmbient, matDiffuse, matSpecular, matShininess, alphaTestRef, fogColor,
        fogParams, lightColor0, lightPosition0, lightModelAmbient;
    int matrixV, matrixP, matrixVP;
    BuiltinSlots()
    {
        ffColor = BuiltinVectorIndex("_glesFFColor");
        texEnvColor0 = BuiltinVectorIndex("_glesTextureEnvColor0");
        matEmission = BuiltinVectorIndex("_glesFrontMaterial.emission");
        matAmbient = BuiltinVectorIndex("_glesFrontMaterial.ambient");
        matDiffuse = BuiltinVectorIndex("_glesFrontMaterial.diffuse");
        matSpecular = BuiltinVectorIndex("_glesFrontMaterial.specular");
        matShininess = BuiltinVectorIndex("_glesFrontMaterial.shininess");
        alphaTestRef = BuiltinVectorIndex("_glesAlphaTestReference");
        fogColor = BuiltinVectorIndex("_glesFogColor");
        fogParams = BuiltinVectorIndex("_glesFogParams");
        lightColor0 = BuiltinVectorIndex("kesto_LightColor0");
        lightPosition0 = BuiltinVectorIndex("kesto_LightPosition0");
        lightModelAmbient = BuiltinVectorIndex("glstate_lightmodel_ambient");
        matrixV = BuiltinMatrixIndex("kesto_MatrixV");
        matrixP = BuiltinMatrixIndex("glstate_matrix_projection");
        matrixVP = BuiltinMatrixIndex("kesto_MatrixVP");
    }
};
const BuiltinSlots& Slots()
{
    // The names are resolved on the first call and the indices reused from then on, which keeps
    // string lookups out of the draw path.
    static const BuiltinSlots slots;
    return slots;
}

void SetFloats(float (&out)[4], float value)
{
    out[0] = out[1] = out[2] = out[3] = value;
}

ContextGLESHooks s_ContextHooks;
// Indexed by API: 2 and 3 are used.
ThreadOwnershipGLESHooks s_ThreadOwnershipHooks[4];
} // namespace

// Runs before a device exists. A null glClear after loading is taken to mean that there are no GL
// functions, and the method then returns false without touching the capabilities. The extension
// list is reset before initCaps, because the capability code asks for extensions and must not get
// answers kept from an earlier context.
bool PrepareGLESDeviceCreation(void (GraphicsCaps::*initCaps)())
{
    LoadGLFunctions();
    if (gGL.Clear == nullptr)
        return false;
    ResetQueriedExtensions();
    if (initCaps != nullptr)
        (gGraphicsCaps.*initCaps)();
    return true;
}

void SetContextGLESHooks(const ContextGLESHooks& hooks)
{
    s_ContextHooks = hooks;
}

const ContextGLESHooks& GetContextGLESHooks()
{
    return s_ContextHooks;
}

void SetThreadOwnershipGLESHooks(int api, const ThreadOwnershipGLESHooks& hooks)
{
    if (api == 2 || api == 3)
        s_ThreadOwnershipHooks[api] = hooks;
}

const ThreadOwnershipGLESHooks& GetThreadOwnershipGLESHooks(int api)
{
    // Entry 0 is never written, as the setter accepts only 2 and 3. An unknown API therefore gets
    // hooks that are null, and the callers test for that before calling.
    return s_ThreadOwnershipHooks[api == 2 || api == 3 ? api : 0];
}

// ---- creation --------------------------------------------------------------------------------

GfxDeviceGLESCommon::GfxDeviceGLESCommon(int api, void (*present)(), int fixedFunctionVersion)
    : HostGfxDevice(api == 2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES30), m_API(api), m_Present(present),
      m_FixedFunctionPrograms(fixedFunctionVersion)
{
}

GfxDeviceGLESCommon::~GfxDeviceGLESCommon()
{
    // The global is cleared only while it still points at this device's state; if another device
    // has installed its own since, that one is left in place.
    if (g_DeviceStateGLES == m_Common)
        g_DeviceStateGLES = nullptr;
}

void GfxDeviceGLESCommon::SetCommonState(DeviceStateGLESCommon* state)
{
    // The device keeps this pointer without freeing it, so the state has to outlive the device's
    // use of it. The material and light colours start at -1, the same values InvalidateState gives
    // them.
    m_Common = state;
    SetFloats(state->matDiffuse, -1.0F);
    SetFloats(state->matAmbient, -1.0F);
    SetFloats(state->matSpecular, -1.0F);
    SetFloats(state->matEmission, -1.0F);
    SetFloats(state->lightModelAmbient, -1.0F);
    SetFloats(state->color, -1.0F);
    g_DeviceStateGLES = state;
}

// Makes the device forget what it believes GL holds. Most cached values become ones that no real
// setting has, such as -1 for an on/off flag or ~0u for a blend factor, so the next setter sees a
// difference and sends its value. Front face and depth are handled the other way round: a known
// setting is sent to GL here and recorded.
void GfxDeviceGLESCommon::InvalidateState()
{
    m_FogParams.mode = -1;
    m_FogParams.color = Vector4f(-1.0F, -1.0F, -1.0F, -1.0F);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0F;

    gles::InvalidateSharedState(*m_Common);
    m_Common->alphaRef = -1.0F;
    m_Common->blendEnabled = -1;
    for (unsigned& factor : m_Common->blendFactors)
        factor = ~0u;
    m_Common->blendEquations[0] = m_Common->blendEquations[1] = ~0u;
    m_Common->colorWriteMask = -1;
    m_Common->cullMode = -1;
    m_Common->polygonOffset[0] = m_Common->polygonOffset[1] = -1000.0F;
    m_Common->mirrored = false;
    m_Common->userBackface = false;
    m_Common->normalization = -1;
    m_Common->scissorEnabled = -1;
    SetFloats(m_Common->matDiffuse, -1.0F);
    SetFloats(m_Common->matAmbient, -1.0F);
    SetFloats(m_Common->matSpecular, -1.0F);
    SetFloats(m_Common->matEmission, -1.0F);
    SetFloats(m_Common->lightModelAmbient, -1.0F);
    m_Common->matShininess = -1.0F;
    SetFloats(m_Common->color, -1.0F);
    m_Common->activeTextureUnit = -1;
    m_Common->texGenPositionMask = m_Common->texGenNormalMask = 0;
    m_Common->stencilRef = -1;
    InvalidateImmediateGeometry();
    // Both flags were just set to false, and their setters return early when nothing changes.
    // Without this call a front face left over in the context would stay in force.
    ApplyBackfaceMode();
    // All three bits: 1 for the world, 2 for the view and 4 for the projection matrix.
    m_Common->transformDirty = 7;
    if (IsGfxDevice())
        PrepareDraw();

    // Records "test off, no writes" as the current depth state, and the three GL calls after it
    // make the driver agree. SetDepthState works out its calls from the difference to this record,
    // so the two must match.
    MakeDepthStateCurrent(false);
    gGL.DepthFunc(GL_NEVER);
    gGL.Disable(GL_DEPTH_TEST);
    gGL.DepthMask(GL_FALSE);

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const BuiltinSlots& slots = Slots();
    const Vector4f one(1.0F, 1.0F, 1.0F, 1.0F);
    const Vector4f zero(0.0F, 0.0F, 0.0F, 0.0F);
    for (int index :
         {slots.ffColor, slots.matEmission, slots.matAmbient, slots.matDiffuse, slots.matSpecular, slots.matShininess})
        values.SetVectorParam(index, one);
    for (int i = 0; i < 8; ++i)
        values.SetVectorParam(slots.texEnvColor0 + i, zero);
    for (int index : {slots.alphaTestRef, slots.fogColor, slots.fogParams})
        values.SetVectorParam(index, zero);
}

void GfxDeviceGLESCommon::MakeDepthStateCurrent(bool write)
{
    GfxDepthState record;
    // The state cache compares records as raw bytes. Zeroing the whole record, padding included,
    // makes repeated calls find the same entry instead of adding new ones.
    memset(&record, 0, sizeof(record));
    record.depthWrite = write;
    record.depthFunc = 0;
    // Only the cache changes here; callers must make the matching GL calls themselves.
    m_Common->currentDepth = static_cast<DeviceDepthStateGLES*>(CreateDepthState(record));
}

// ---- render states ---------------------------------------------------------------------------

unsigned GfxDeviceGLESCommon::CompareFunction(int index) const
{
    // Index 0 means that the test is off. On API 2 it becomes GL_ALWAYS; on API 3 it falls through
    // to the table's first entry, GL_NEVER. Index 4 is GL_LEQUAL on both.
    return index == 0 && m_API == 2 ? GL_ALWAYS : Lookup(kCompare, index);
}

// Returns one shared state object for each distinct record. The bytes of the record are the key,
// so records equal in every field still count as different if their padding differs. The objects
// sit behind unique_ptr and do not move when the map grows, which lets the Set methods recognise
// an unchanged state by comparing pointers.
template <class Record, class State>
State* GfxDeviceGLESCommon::FindOrInsert(StateCacheGLES<Record, State>& cache, const Record& record)
{
    std::array<uint8_t, sizeof(Record)> key;
    memcpy(key.data(), &record, sizeof(Record));
    auto found = cache.states.find(key);
    if (found != cache.states.end())
        return found->second.get();
    auto state = std::make_unique<State>();
    memcpy(&state->sourceState, &record, sizeof(Record));
    State* result = state.get();
    cache.states.emplace(key, std::move(state));
    return result;
}

DeviceBlendState* GfxDeviceGLESCommon::CreateBlendState(const GfxBlendState& state)
{
    return FindOrInsert(m_Common->blendStates, state);
}

DeviceDepthState* GfxDeviceGLESCommon::CreateDepthState(const GfxDepthState& state)
{
    DeviceDepthStateGLES* result = FindOrInsert(m_Common->depthStates, state);
    // The translated values are written on a cache hit as well; they depend only on the record and
    // the API, so an existing state gets the same values again.
    result->depthFunc = CompareFunction(state.depthFunc);
    return result;
}

DeviceStencilState* GfxDeviceGLESCommon::CreateStencilState(const GfxStencilState& state)
{
    DeviceStencilStateGLES* result = FindOrInsert(m_Common->stencilStates, state);
    result->stencilFuncFront = CompareFunction(state.stencilFuncFront);
    result->stencilFailOpFront = Lookup(kStencilOp, state.stencilFailOpFront);
    result->depthFailOpFront = Lookup(kStencilOp, state.stencilZFailOpFront);
    result->depthPassOpFront = Lookup(kStencilOp, state.stencilPassOpFront);
    result->stencilFuncBack = CompareFunction(state.stencilFuncBack);
    result->stencilFailOpBack = Lookup(kStencilOp, state.stencilFailOpBack);
    result->depthFailOpBack = Lookup(kStencilOp, state.stencilZFailOpBack);
    result->depthPassOpBack = Lookup(kStencilOp, state.stencilPassOpBack);
    return result;
}

DeviceRasterState* GfxDeviceGLESCommon::CreateRasterState(const GfxRasterState& state)
{
    return FindOrInsert(m_Common->rasterStates, state);
}

// Works out the mask, factors and operations this draw really needs, then sends just the parts
// that differ from the cached ones. The capability workarounds change the local copies and never
// the shared state object, which other draws may use with another target. A null state is
// remembered as current but sends nothing.
void GfxDeviceGLESCommon::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_Common->currentBlend && alphaRef == m_Common->alphaRef)
        return;
    m_Common->currentBlend = state;
    if (state == nullptr)
        return;
    const GfxBlendState& desc = state->sourceState;
    unsigned src = Lookup(kBlendFactor, desc.srcBlend);
    unsigned dst = Lookup(kBlendFactor, desc.dstBlend);
    unsigned srcAlpha = Lookup(kBlendFactor, desc.srcBlendAlpha);
    unsigned dstAlpha = Lookup(kBlendFactor, desc.dstBlendAlpha);
    unsigned op = Lookup(kBlendOp, desc.blendOp);
    unsigned opAlpha = Lookup(kBlendOp, desc.blendOpAlpha);
    int mask = static_cast<int>(desc.renderTargetWriteMask & 15u);
    // One times the source plus zero times the destination is the source itself, so blending can
    // be turned off.
    bool blendOff = src == GL_ONE && dst == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO;
    // Three cases replace the mask. Without a colour target nothing is written. On API 2 with
    // emulateEmptyColorMask, an empty mask is imitated by blending. On API 2 with
    // buggyColorMaskOnMSAA, a partial mask is widened to all channels while blending on a
    // multisampled target.
    if (!HasColorTarget())
        mask = 0;
    else if (m_API == 2 && mask == 0 && gGraphicsCaps.gles.emulateEmptyColorMask)
    {
        // Drivers that mishandle an empty mask write everything back unchanged instead.
        mask = 15;
        // The result is 0 * source + 1 * destination: a stored 0.3 stays 0.3 whatever the shader
        // outputs. blendOff must be false here, because with blending disabled the full mask would
        // let the source through.
        src = srcAlpha = GL_ZERO;
        dst = dstAlpha = GL_ONE;
        op = opAlpha = GL_FUNC_ADD;
        blendOff = false;
    }
    else if (m_API == 2 && mask != 0 && mask != 15 && !blendOff && gGraphicsCaps.gles.buggyColorMaskOnMSAA &&
             HasMSAATarget())
        mask = 15;
    if (mask != m_Common->colorWriteMask)
    {
        // Bit 8 is red, 4 green, 2 blue and 1 alpha, so a mask of 14 writes the colour and keeps
        // the stored alpha.
        gGL.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_Common->colorWriteMask = mask;
    }
    if (blendOff)
    {
        // Factors and equations are not sent while blending is off. Their cached values still
        // describe what GL holds, so turning blending on again sends only what changed.
        if (m_Common->blendEnabled != 0)
        {
            gGL.Disable(GL_BLEND);
            m_Common->blendEnabled = 0;
        }
    }
    else
    {
        unsigned* factors = m_Common->blendFactors;
        if (factors[0] != src || factors[1] != dst || factors[2] != srcAlpha || factors[3] != dstAlpha)
        {
            gGL.BlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
            factors[0] = src;
            factors[1] = dst;
            factors[2] = srcAlpha;
            factors[3] = dstAlpha;
        }
        // Minimum and maximum are not part of core OpenGL ES 2.0. Without hasBlendMinMax the call
        // is skipped and the cache left alone, so it keeps naming the equations GL really has.
        const bool minMax = op == GL_MIN || op == GL_MAX || opAlpha == GL_MIN || opAlpha == GL_MAX;
        const bool sendEquations = m_API != 2 || !minMax || gGraphicsCaps.hasBlendMinMax;
        if (sendEquations && (m_Common->blendEquations[0] != op || m_Common->blendEquations[1] != opAlpha))
        {
            gGL.BlendEquationSeparate(op, opAlpha);
            m_Common->blendEquations[0] = op;
            m_Common->blendEquations[1] = opAlpha;
        }
        if (m_Common->blendEnabled != 1)
        {
            gGL.Enable(GL_BLEND);
            m_Common->blendEnabled = 1;
        }
    }
    // Function 5 is GL_GREATER in kCompare. With skipWeakAlphaTest on API 2, "greater than 0.005"
    // turns into no test, while "greater than 0.5" is kept.
    int alphaFunc = desc.alphaTest;
    // A "greater than almost nothing" test costs more than it keeps out on these GPUs.
    if (m_API == 2 && gGraphicsCaps.gles.skipWeakAlphaTest && alphaFunc == 5 && alphaRef <= 0.01F)
        alphaFunc = 0;
    if (gGraphicsCaps.gles.hasQualcommAlphaTest && gGL.AlphaFuncQCOM != nullptr &&
        (alphaFunc != m_Common->alphaFunc || alphaRef != m_Common->alphaRef))
    {
        if (alphaFunc != 0)
        {
            gGL.AlphaFuncQCOM(CompareFunction(alphaFunc), alphaRef);
            gGL.Enable(kGLAlphaTestQCOM);
        }
        else
            gGL.Disable(kGLAlphaTestQCOM);
    }
    // Stored even when the driver has no alpha test of its own: ComputeFFPState reads the function
    // to choose a shader with the test, and BeforeDrawCall uploads the reference. It has to follow
    // the comparison above, which needs the old values.
    m_Common->alphaFunc = static_cast<uint8_t>(alphaFunc);
    m_Common->alphaRef = alphaRef;
}

// Sends only the difference between the previous and the new state. Going from function 0 to 4
// enables the test and sets GL_LEQUAL; from 4 to 2 just sets GL_LESS; back to 0 disables the test.
// A null state is ignored and the current one stays.
void GfxDeviceGLESCommon::SetDepthState(const DeviceDepthState* state)
{
    const auto* depth = static_cast<const DeviceDepthStateGLES*>(state);
    if (depth == m_Common->currentDepth || depth == nullptr)
        return;
    const DeviceDepthStateGLES* previous = m_Common->currentDepth;
    m_Common->currentDepth = depth;
    // With no previous state the function counts as -1, which equals no real one, so either the
    // test is enabled with its function or it is disabled explicitly.
    const int previousFunc = previous != nullptr ? previous->sourceState.depthFunc : -1;
    const int func = depth->sourceState.depthFunc;
    if (func != previousFunc)
    {
        if (func != 0)
        {
            if (previousFunc == 0 || previousFunc == -1)
                gGL.Enable(GL_DEPTH_TEST);
            gGL.DepthFunc(depth->depthFunc);
        }
        else
            gGL.Disable(GL_DEPTH_TEST);
    }
    if (previous == nullptr || depth->sourceState.depthWrite != previous->sourceState.depthWrite)
        gGL.DepthMask(depth->sourceState.depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLESCommon::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference is not part of the state object, so the same state with a new reference must
    // be sent again. Past this check all the stencil settings go out without comparing them one by
    // one.
    if (state == m_Common->currentStencil && stencilRef == m_Common->stencilRef)
        return;
    const auto* stencil = static_cast<const DeviceStencilStateGLES*>(state);
    m_Common->currentStencil = stencil;
    if (stencil == nullptr)
        return;
    const GfxStencilState& desc = stencil->sourceState;
    if (desc.stencilEnable)
        gGL.Enable(GL_STENCIL_TEST);
    else
        gGL.Disable(GL_STENCIL_TEST);
    if (gGraphicsCaps.hasTwoSidedStencil)
    {
        gGL.StencilFuncSeparate(GL_FRONT, stencil->stencilFuncFront, stencilRef, desc.readMask);
        gGL.StencilOpSeparate(GL_FRONT, stencil->stencilFailOpFront, stencil->depthFailOpFront,
                              stencil->depthPassOpFront);
        gGL.StencilFuncSeparate(GL_BACK, stencil->stencilFuncBack, stencilRef, desc.readMask);
        gGL.StencilOpSeparate(GL_BACK, stencil->stencilFailOpBack, stencil->depthFailOpBack, stencil->depthPassOpBack);
    }
    else
    {
        // Without separate faces the front settings apply to both, and the back ones in the record
        // go unused.
        gGL.StencilFunc(stencil->stencilFuncFront, stencilRef, desc.readMask);
        gGL.StencilOp(stencil->stencilFailOpFront, stencil->depthFailOpFront, stencil->depthPassOpFront);
    }
    gGL.StencilMask(desc.writeMask);
    m_Common->stencilRef = stencilRef;
}

// Has no early return for an unchanged state. Culling and depth offset are compared by value, so
// two different state objects with the same settings cause no GL calls.
void GfxDeviceGLESCommon::SetRasterState(const DeviceRasterState* state)
{
    if (state == nullptr)
    {
        m_Common->currentRaster = nullptr;
        return;
    }
    m_Common->currentRaster = state;
    const GfxRasterState& desc = state->sourceState;
    // The record uses 0 for no culling, 1 for front and 2 for back faces. After InvalidateState
    // the cached mode is -1, so the first state always gets past this test.
    if (desc.cullMode != m_Common->cullMode)
    {
        switch (desc.cullMode)
        {
            case 2:
                gGL.CullFace(GL_BACK);
                gGL.Enable(GL_CULL_FACE);
                break;
            case 1:
                gGL.CullFace(GL_FRONT);
                gGL.Enable(GL_CULL_FACE);
                break;
            case 0: gGL.Disable(GL_CULL_FACE); break;
            default: break;
        }
        m_Common->cullMode = desc.cullMode;
    }
    if (desc.slopeScaledDepthBias != m_Common->polygonOffset[0] || desc.depthBias != m_Common->polygonOffset[1])
    {
        gGL.PolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
        // The offset is enabled when either part is non-zero: slope 0 with bias -1 needs it, while
        // 0 and 0 turns it off.
        if (desc.slopeScaledDepthBias != 0.0F || desc.depthBias != 0.0F)
            gGL.Enable(GL_POLYGON_OFFSET_FILL);
        else
            gGL.Disable(GL_POLYGON_OFFSET_FILL);
        m_Common->polygonOffset[0] = desc.slopeScaledDepthBias;
        m_Common->polygonOffset[1] = desc.depthBias;
    }
}

void GfxDeviceGLESCommon::ApplyBackfaceMode()
{
    // Either flag alone flips the winding to GL_CCW. When both are set the two flips cancel and
    // the result is GL_CW, the same as with neither.
    gGL.FrontFace(m_Common->mirrored == m_Common->userBackface ? GL_CW : GL_CCW);
}

void GfxDeviceGLESCommon::SetUserBackfaceMode(bool enable)
{
    if (enable == m_Common->userBackface)
        return;
    m_Common->userBackface = enable;
    ApplyBackfaceMode();
}

void GfxDeviceGLESCommon::SetNormalizationBackface(NormalizationMode mode, bool mirrored)
{
    // The mode is only recorded; UploadPerDrawMatrices reads it when it scales the matrices for
    // normals.
    m_Common->normalization = static_cast<int>(mode);
    if (mirrored == m_Common->mirrored)
        return;
    m_Common->mirrored = mirrored;
    ApplyBackfaceMode();
}

// ---- matrices --------------------------------------------------------------------------------

void GfxDeviceGLESCommon::SetWorldMatrix(const float matrix[16])
{
    // The draws of one panel or batch mostly set the world they already have: then the world-view
    // product worked out for it still holds.
    if (memcmp(m_Common->world.m_Data, matrix, sizeof(m_Common->world.m_Data)) == 0)
        return;
    memcpy(m_Common->world.m_Data, matrix, sizeof(m_Common->world.m_Data));
    m_Common->transformDirty |= 1;
}

// Also resets the world matrix to identity, so the world has to be set after the view. The
// combined view-projection matrix is worked out here, from the projection stored at this moment;
// SetProjectionMatrix does not refresh it, so the projection has to be set before the view.
void GfxDeviceGLESCommon::SetViewMatrix(const float matrix[16])
{
    m_Common->transformDirty |= 1 | 2;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    Matrix4x4f view;
    memcpy(view.m_Data, matrix, sizeof(view.m_Data));
    values.SetMatrixParam(Slots().matrixV, view);
    values.SetMatrixParam(Slots().matrixVP, values.GetMatrixParam(Slots().matrixP) * view);
    m_Common->world.SetIdentity();
}

void GfxDeviceGLESCommon::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Common->projection = matrix;
    GetBuiltinParamValues().SetMatrixParam(Slots().matrixP, matrix);
    m_Common->transformDirty |= 4;
}

void GfxDeviceGLESCommon::GetMatrix(float outMatrix[16]) const
{
    DeviceStateGLESCommon& state = *m_Common;
    // The world-view product is computed when first needed and kept until a world or view change
    // sets bit 1 or 2 again. BeforeDrawCall does the same, so whichever runs first spares the
    // other the multiplication. Although the method is const, it updates the shared state through
    // the pointer.
    if ((state.transformDirty & 3) != 0)
    {
        state.worldView = GetBuiltinParamValues().GetMatrixParam(Slots().matrixV) * state.world;
        state.transformDirty &= ~3;
    }
    memcpy(outMatrix, state.worldView.m_Data, sizeof(state.worldView.m_Data));
}

const float* GfxDeviceGLESCommon::GetViewMatrix() const
{
    // Points into the built-in values and is not a copy, so its contents change with the next
    // SetViewMatrix.
    return GetBuiltinParamValues().GetMatrixParam(Slots().matrixV).m_Data;
}

// ---- viewport and scissor --------------------------------------------------------------------

void GfxDeviceGLESCommon::SetViewport(int x, int y, int width, int height)
{
    m_Common->viewport[0] = x;
    m_Common->viewport[1] = y;
    m_Common->viewport[2] = width;
    m_Common->viewport[3] = height;
    ApplyViewport(x, y, width, height);
}

void GfxDeviceGLESCommon::GetViewport(int* outValues) const
{
    memcpy(outValues, m_Common->viewport, sizeof(m_Common->viewport));
}

void GfxDeviceGLESCommon::SetScissorRect(int x, int y, int width, int height)
{
    // The flag is -1 after InvalidateState, which is neither on nor off, so both this method and
    // DisableScissor then make their GL call.
    if (m_Common->scissorEnabled != 1)
    {
        gGL.Enable(GL_SCISSOR_TEST);
        m_Common->scissorEnabled = 1;
    }
    m_Common->scissor[0] = x;
    m_Common->scissor[1] = y;
    m_Common->scissor[2] = width;
    m_Common->scissor[3] = height;
    ApplyScissor(x, y, width, height);
}

void GfxDeviceGLESCommon::DisableScissor()
{
    if (m_Common->scissorEnabled == 0)
        return;
    gGL.Disable(GL_SCISSOR_TEST);
    m_Common->scissorEnabled = 0;
}

void GfxDeviceGLESCommon::GetScissorRect(int values[4]) const
{
    memcpy(values, m_Common->scissor, sizeof(m_Common->scissor));
}

// ---- fixed-function inputs -------------------------------------------------------------------

void GfxDeviceGLESCommon::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    m_Common->lighting = on;
    m_Common->separateSpecular = separateSpecular;
    m_Common->colorMaterial = static_cast<uint8_t>(colorMaterial);
}

void GfxDeviceGLESCommon::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                      const float emissive[4], float shininess)
{
    for (int i = 0; i < 4; ++i)
    {
        // Ambient, specular and emission get a fourth component of 1, and only diffuse keeps its
        // own: ambient (0.2, 0.3, 0.4, 0.5) is stored as (0.2, 0.3, 0.4, 1).
        m_Common->matAmbient[i] = i == 3 ? 1.0F : ambient[i];
        m_Common->matDiffuse[i] = diffuse[i];
        m_Common->matSpecular[i] = i == 3 ? 1.0F : specular[i];
        m_Common->matEmission[i] = i == 3 ? 1.0F : emissive[i];
    }
    // Maps 0..1 to an exponent of 0..128 and clamps first: 0.5 gives 64, 2 gives 128 and -1 gives
    // 0.
    m_Common->matShininess = 128.0F * std::min(std::max(shininess, 0.0F), 1.0F);
}

void GfxDeviceGLESCommon::SetColor(const float color[4])
{
    memcpy(m_Common->color, color, sizeof(m_Common->color));
    // The stored copy feeds the fixed-function colour in BeforeDrawCall; immediate geometry takes
    // its colour through this call.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLESCommon::DisableLights(int startLight)
{
    // This is where the number of active lights is set, for SetLight does not change it. With
    // startLight 2, lights 0 and 1 stay active and slots 2 and 3 become black, so a shader that
    // reads all four slots adds nothing for them. A negative start clears from slot 0.
    const int count = std::min(startLight, gGraphicsCaps.maxLights);
    m_Common->vertexLightCount = count;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = std::max(count, 0); i < 4; ++i)
    {
        values.SetVectorParam(Slots().lightColor0 + i, Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
        values.SetVectorParam(Slots().lightPosition0 + i, Vector4f(0.0F, 0.0F, 1.0F, 0.0F));
    }
}

void GfxDeviceGLESCommon::SetLight(int light, const GfxVertexLight& data)
{
    // There are four light slots; others are ignored. The type is kept apart from the light's
    // parameters because ComputeFFPState makes it part of the program key.
    if (light < 0 || light > 3)
        return;
    m_Common->lightType[light] = data.type;
    SetupVertexLightParams(light, data);
}

void GfxDeviceGLESCommon::SetAmbient(const float ambient[4])
{
    memcpy(m_Common->lightModelAmbient, ambient, sizeof(m_Common->lightModelAmbient));
    GetBuiltinParamValues().SetVectorParam(Slots().lightModelAmbient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceGLESCommon::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLESCommon::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0F;
}

// ---- programs and the draw -------------------------------------------------------------------

void GfxDeviceGLESCommon::SetShadersThreadable(const ChannelAssigns*, GpuProgram* programs[kShaderTypeCount],
                                               const GpuProgramParameters* params[kShaderTypeCount],
                                               const unsigned char* const paramsBuffer[kShaderTypeCount])
{
    // A GLSL program covers both stages and is taken from the vertex entry alone. The program and
    // its parameter description are kept as pointers and must live until the draw, while the
    // values are copied, so the caller may reuse its buffer. Anything else clears both pointers,
    // which makes BeforeDrawCall use a fixed-function program.
    GpuProgram* program = programs[kShaderVertex];
    if (program != nullptr && program->GetImplType() == kGLSLProgramKind && params[kShaderVertex] != nullptr)
    {
        m_Common->gpuProgram = program;
        m_Common->gpuParams = params[kShaderVertex];
        const size_t size = static_cast<size_t>(std::max(params[kShaderVertex]->GetValuesSize(), 0));
        // The buffer only grows, so switching between programs does not allocate each time.
        if (m_Common->preparedValues.size() < size)
            m_Common->preparedValues.resize(size);
        if (size > 0 && paramsBuffer[kShaderVertex] != nullptr)
            memcpy(m_Common->preparedValues.data(), paramsBuffer[kShaderVertex], size);
        return;
    }
    m_Common->gpuProgram = nullptr;
    m_Common->gpuParams = nullptr;
}

void GfxDeviceGLESCommon::CreateShaderParameters(Fennic::SubProgram* program, FogMode)
{
    GpuProgram* gpu = program != nullptr ? program->GetGpuProgram() : nullptr;
    // Builds a program whose build was put off, so that the work is done before its first draw.
    // The parameters for disabled fog are used whatever mode is passed in.
    if (gpu != nullptr && gpu->IsBuildPending())
        gpu->BuildPending(*program->GetParams(kFogDisabled));
}

// Prepares everything one draw needs, in an order that matters. Built-in values are written first,
// since applying a program uploads from them. The program is applied next, because the uniform
// uploads after it go to the current program. Matrices and then property overrides follow, and the
// constant buffers are sent last, once nothing more will be written to them.
void GfxDeviceGLESCommon::BeforeDrawCall(bool)
{
    PrepareDraw();
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const BuiltinSlots& slots = Slots();
    if ((m_Common->transformDirty & 3) != 0)
    {
        m_Common->worldView = values.GetMatrixParam(slots.matrixV) * m_Common->world;
        m_Common->transformDirty &= ~3;
    }
    if (m_Common->lighting)
    {
        values.SetVectorParam(slots.matEmission, Vector4f(m_Common->matEmission));
        values.SetVectorParam(slots.matAmbient, Vector4f(m_Common->matAmbient));
        values.SetVectorParam(slots.matDiffuse, Vector4f(m_Common->matDiffuse));
        values.SetVectorParam(slots.matSpecular, Vector4f(m_Common->matSpecular));
        const float s = m_Common->matShininess;
        values.SetVectorParam(slots.matShininess, Vector4f(s, s, s, s));
    }
    if (m_FogParams.mode > kFogDisabled)
    {
        const float range = m_FogParams.end - m_FogParams.start;
        const bool linear = m_FogParams.mode == 1;
        // For linear fog from 10 to 50, c is 1 / 40 = 0.025 and the last two components are -0.025
        // and 1.25. Distance times the third plus the fourth is then 1 at 10 and 0 at 50. A range
        // close to zero gives c = 0 instead of a division by zero.
        const float c = linear && std::fabs(range) > 0.0001F ? 1.0F / range : 0.0F;
        const float density = m_FogParams.density;
        values.SetVectorParam(slots.fogColor, m_FogParams.color);
        values.SetVectorParam(slots.fogParams,
                              linear ? Vector4f(density * 1.2011224F, density * 1.442695F, -c, c * m_FogParams.end)
                                     : Vector4f(density * 1.2011224F, density * 1.442695F, 0.0F, 0.0F));
    }
    const float r = m_Common->alphaRef;
    values.SetVectorParam(slots.alphaTestRef, Vector4f(r, r, r, r));

    const BuiltinShaderParamIndices* indices = &m_NullParamIndices;
    const std::vector<GpuProgramParameters::ConstantBuffer>* buffers = nullptr;
    if (m_Common->gpuProgram != nullptr)
    {
        m_Common->gpuProgram->ApplyGpuProgram(*m_Common->gpuParams, m_Common->preparedValues.data());
        indices = &m_Common->gpuParams->GetBuiltinParams();
        buffers = &m_Common->gpuParams->GetConstantBuffers();
    }
    else
    {
        // The colour and the texture environment colours are written only on this path, and must
        // be in place before ApplyGpuProgramGLES uploads the built-in values.
        values.SetVectorParam(slots.ffColor, Vector4f(m_Common->color));
        const int units = std::min(m_Common->textureCount, 8);
        for (int i = 0; i < units; ++i)
            values.SetVectorParam(slots.texEnvColor0 + i, Vector4f(m_Common->textures[i].color));
        FfpState key;
        gles::ComputeFFPState(*m_Common, m_FogParams, &key);
        FfpGpuProgramGLES* program = m_FixedFunctionPrograms.GetProgram(key);
        program->ApplyGpuProgramGLES(values, m_Common->m_CBs);
        indices = &program->GetParams().GetBuiltinParams();
        buffers = &program->GetParams().GetConstantBuffers();
    }
    m_BuiltinParamIndices[kShaderVertex] = indices;
    UploadPerDrawMatrices(*indices, buffers);

    // Runs after the pass's own values were uploaded, so that an override replaces them.
    ApplyMaterialPropertyOverrides();
    // A property override lasts for one draw.
    m_MaterialProperties.clear();
    m_MaterialPropertyValues.clear();
    // API 2 has no uniform buffers, so there is nothing to send.
    if (m_API != 2)
        m_Common->m_CBs.UpdateBuffers();
}

void GfxDeviceGLESCommon::ApplyMaterialPropertyOverrides()
{
    // Overrides need the parameter names of a GLSL program; for a fixed-function draw they are
    // dropped, as the caller clears the list in either case.
    if (m_Common->gpuProgram == nullptr || m_MaterialProperties.empty())
        return;
    SetValuesFunctorGLES functor(*this, nullptr);
    const GpuProgramParameters& params = *m_Common->gpuParams;
    for (const MaterialPropertyBlock::Property& property : m_MaterialProperties)
    {
        // Skips a property whose values would reach past the end of the array: a 4 by 4 matrix at
        // offset 12 needs at least 28 floats.
        if (property.offset < 0 ||
            static_cast<size_t>(property.offset) + property.rows * property.cols > m_MaterialPropertyValues.size())
            continue;
        const float* values = m_MaterialPropertyValues.data() + property.offset;
        Fennic::FastPropertyName name;
        name.index = property.name;
        if (property.texDim != 0)
        {
            // A texture override (a sprite's picture, say) replaces what the pass bound to the
            // program's sampler of that name.
            const GpuProgramParameters::TextureParameter* texture =
                params.FindTextureParam(name, static_cast<TextureDimension>(property.texDim));
            if (texture == nullptr)
                continue;
            // For a texture the float slot holds the bits of an integer texture ID. Copying the
            // bytes recovers it; a cast would convert the number and give another ID.
            int32_t bits = 0;
            memcpy(&bits, values, sizeof bits);
            SetTexture(kShaderFragment, texture->index, texture->samplerIndex, TextureID(bits), texture->dim,
                       std::numeric_limits<float>::infinity());
            continue;
        }
        const GpuProgramParameters::ValueParameter* param = params.FindParam(name);
        if (param == nullptr)
            continue;
        const bool isMatrix = property.rows == 4;
        // A matrix is never written to a vector parameter or the other way round, even when the
        // names match.
        if (isMatrix != (param->rows == 4))
            continue;
        if (isMatrix)
        {
            Matrix4x4f matrix;
            memcpy(matrix.m_Data, values, sizeof(matrix.m_Data));
            functor.SetMatrixVal(param->index, &matrix, 1);
        }
        else
            functor.SetVectorVal(param->type, param->index, values, param->cols);
    }
}

void UploadUniformMatrix4(const BuiltinShaderParamIndices::MatrixParamData& entry,
                          const std::vector<GpuProgramParameters::ConstantBuffer>* buffers, const float* m,
                          ConstantBuffersGLES& cbs, int bytes)
{
    // A cbID of -1 marks a plain uniform, sent straight to the current program. Otherwise the
    // matrix is written into the constant buffer of that name, at gpuIndex within it, and reaches
    // GL with UpdateBuffers. If no buffer has that name, nothing is written.
    if (entry.cbID == -1)
    {
        // The current program's cache tells a matrix its location already holds.
        UniformCacheGLES* cache =
            g_DeviceStateGLES != nullptr ? gles::CurrentProgramCache(*g_DeviceStateGLES) : nullptr;
        if (cache == nullptr || cache->MatrixChanged(entry.gpuIndex, m, 16))
            gGL.UniformMatrix4fv(entry.gpuIndex, 1, GL_FALSE, m);
        return;
    }
    if (buffers == nullptr)
        return;
    for (const GpuProgramParameters::ConstantBuffer& buffer : *buffers)
        if (buffer.name == entry.cbID)
        {
            const int row = cbs.FindAndBindCB(buffer.name, buffer.bindIndex, buffer.size);
            cbs.SetCBConstant(row, entry.gpuIndex, m, bytes);
            return;
        }
}

// Works out and uploads just the matrices the program uses; a gpuIndex of -1 means it has no such
// parameter, which saves the inversions in most need of saving. It relies on worldView being
// current, which BeforeDrawCall takes care of.
void GfxDeviceGLESCommon::UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices,
                                                const std::vector<GpuProgramParameters::ConstantBuffer>* buffers)
{
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& worldView = m_Common->worldView;
    const bool normalize = m_Common->normalization == 1;
    const float inverseScale = values.GetInstanceVectorParam(kShaderInstanceVecScale).w;
    // Matrices are stored by column, so col * 4 + row with both below 3 touches the rotation and
    // scale part and leaves the translation alone. With normalization mode 1, an axis of length 2
    // and a scale vector whose w is 0.5 come out with length 1.
    auto scaled = [&](const Matrix4x4f& m) {
        Matrix4x4f out = m;
        if (normalize)
            for (int col = 0; col < 3; ++col)
                for (int row = 0; row < 3; ++row)
                    out.m_Data[col * 4 + row] *= inverseScale;
        return out;
    };
    auto upload = [&](const BuiltinShaderParamIndices::MatrixParamData& entry, const Matrix4x4f& m) {
        UploadUniformMatrix4(entry, buffers, m.m_Data, m_Common->m_CBs);
    };
    const auto& mat = indices.mat;
    // The product applies from right to left: object space to eye space first, then the
    // projection.
    if (mat[kShaderInstanceMatMVP].gpuIndex != -1)
        upload(mat[kShaderInstanceMatMVP], values.GetMatrixParam(Slots().matrixP) * worldView);
    if (mat[kShaderInstanceMatMV].gpuIndex != -1)
        upload(mat[kShaderInstanceMatMV], worldView);
    if (mat[kShaderInstanceMatTransMV].gpuIndex != -1)
    {
        Matrix4x4f t = worldView;
        upload(mat[kShaderInstanceMatTransMV], t.Transpose());
    }
    if (mat[kShaderInstanceMatInvTransMV].gpuIndex != -1)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4_General3D(scaled(worldView).m_Data, inverse.m_Data);
        upload(mat[kShaderInstanceMatInvTransMV], inverse.Transpose());
    }
    if (mat[kShaderInstanceMatM].gpuIndex != -1)
        upload(mat[kShaderInstanceMatM], m_Common->world);
    if (mat[kShaderInstanceMatInvM].gpuIndex != -1)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4_General3D(scaled(m_Common->world).m_Data, inverse.m_Data);
        upload(mat[kShaderInstanceMatInvM], inverse);
    }
    if (mat[kShaderInstanceMatNormalMatrix].gpuIndex != -1)
    {
        const Matrix4x4f m = scaled(worldView);
        // Takes the first three rows of the first three columns, skipping elements 3, 7 and 11 as
        // well as the translation.
        const float normal[9] = {m.m_Data[0], m.m_Data[1], m.m_Data[2], m.m_Data[4], m.m_Data[5],
                                 m.m_Data[6], m.m_Data[8], m.m_Data[9], m.m_Data[10]};
        const BuiltinShaderParamIndices::MatrixParamData& entry = mat[kShaderInstanceMatNormalMatrix];
        // A 3 by 3 uniform needs its own GL call and a comparison of 9 values, so it cannot go
        // through UploadUniformMatrix4, whose uniform path sends 16. The constant buffer path can
        // be shared, because it takes the size in bytes, here 36.
        if (entry.cbID == -1)
        {
            UniformCacheGLES* cache = gles::CurrentProgramCache(*m_Common);
            if (cache == nullptr || cache->MatrixChanged(entry.gpuIndex, normal, 9))
                gGL.UniformMatrix3fv(entry.gpuIndex, 1, GL_FALSE, normal);
        }
        else
            UploadUniformMatrix4(entry, buffers, normal, m_Common->m_CBs, sizeof(normal));
    }
    const BuiltinShaderParamIndices::VectorParamData& scale = indices.vec[kShaderInstanceVecScale];
    if (scale.gpuIndex != -1)
    {
        const Vector4f& v = values.GetInstanceVectorParam(kShaderInstanceVecScale);
        // The GL call has to match the size the shader declared, as GL rejects a call for another
        // vector size.
        switch (scale.dim)
        {
            case 1: gGL.Uniform1f(scale.gpuIndex, v.x); break;
            case 2: gGL.Uniform2f(scale.gpuIndex, v.x, v.y); break;
            case 3: gGL.Uniform3f(scale.gpuIndex, v.x, v.y, v.z); break;
            default: gGL.Uniform4f(scale.gpuIndex, v.x, v.y, v.z, v.w); break;
        }
    }
    for (int unit = 0; unit < 8; ++unit)
    {
        const BuiltinShaderParamIndices::MatrixParamData& entry = mat[kShaderInstanceMatTexture0 + unit];
        if (entry.gpuIndex == -1)
            continue;
        Matrix4x4f m;
        if (unit < m_Common->textureCount)
        {
            const TextureUnitStateGLES& state = m_Common->textures[unit];
            switch (state.texGen)
            {
                // Positions are taken to eye space first, then through the unit's own matrix.
                case kTexGenEyeLinear: m = state.matrix * worldView; break;
                case kTexGenCubeReflect:
                case kTexGenCubeNormal:
                {
                    // The view rotation only, normalised by the world's scale.
                    const Vector3f axis = m_Common->world.GetAxisX();
                    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
                    // A world X axis of (0, 3, 4) has length 5, so the first three columns are
                    // multiplied by 0.2. A zero axis uses 1 to avoid dividing by zero. Clearing
                    // elements 12 to 14 removes the translation, which a direction must not pick
                    // up.
                    const float inv = length > 0.0F ? 1.0F / length : 1.0F;
                    m = worldView;
                    for (int i = 0; i < 12; ++i)
                        m.m_Data[i] *= inv;
                    m.m_Data[12] = m.m_Data[13] = m.m_Data[14] = 0.0F;
                    break;
                }
                case kTexGenNone:
                case kTexGenSphereMap:
                case kTexGenObject:
                    if (!state.identityMatrix)
                        m = state.matrix;
                    break;
                default:
                    DebugStringToFile(Format("Unknown TexGen mode %d", static_cast<int>(state.texGen)).c_str(), 0,
                                      __FILE__, __LINE__, kError);
                    break;
            }
        }
        upload(entry, m);
    }
}

void GfxDeviceGLESCommon::PresentFrame()
{
    ++m_PresentedFrames;
    if (m_Present != nullptr)
        m_Present();
}

bool GfxDeviceGLESCommon::IsValidState()
{
    // Without a hook the context always counts as valid.
    return s_ContextHooks.isValid == nullptr || s_ContextHooks.isValid();
}

bool GfxDeviceGLESCommon::HandleInvalidState()
{
    bool reload = false;
    // When the hook reports failure the method gives up before touching any state, and the caller
    // gets false.
    if (s_ContextHooks.handleInvalidState != nullptr && !s_ContextHooks.handleInvalidState(&reload))
        return false;
    // Reloading comes before InvalidateState, so that whatever GL state the reload changes is
    // forgotten along with the rest.
    if (reload)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLESCommon::AcquireThreadOwnership()
{
    if (const auto acquire = GetThreadOwnershipGLESHooks(m_API).acquire)
        acquire();
}

void GfxDeviceGLESCommon::ReleaseThreadOwnership()
{
    if (const auto release = GetThreadOwnershipGLESHooks(m_API).release)
        release();
}

void GfxDeviceGLESCommon::FinishRendering()
{
    gGL.Finish();
}

void GfxDeviceGLESCommon::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    const uint64_t start = GetProfileTicks();
    PrepareDraw();
    // Bit 1 asks for colour, 2 for depth and 4 for stencil; colour is dropped when there is no
    // target for it.
    if (!HasColorTarget())
        clearFlags &= ~1u;
    GLbitfield bits = 0;
    if ((clearFlags & 1) != 0 && color != nullptr)
    {
        // glClear obeys the colour mask, so all channels have to be opened or some would keep
        // their old contents.
        if (m_Common->colorWriteMask != 15)
        {
            gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_Common->colorWriteMask = 15;
            // The next SetBlendState applies its mask again.
            m_Common->currentBlend = nullptr;
        }
        gGL.ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((clearFlags & 2) != 0)
    {
        // glClear writes depth only while depth writes are on. The cache records that state
        // together with the GL calls, so the next SetDepthState can work out the right difference.
        MakeDepthStateCurrent(true);
        gGL.DepthFunc(GL_NEVER);
        gGL.Disable(GL_DEPTH_TEST);
        gGL.DepthMask(GL_TRUE);
        gGL.ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clearFlags & 4) != 0)
    {
        // The stencil write mask limits glClear too, so it is opened fully. Forgetting the current
        // state and reference makes the next SetStencilState send its settings, mask included,
        // again.
        m_Common->currentStencil = nullptr;
        m_Common->stencilRef = -1;
        gGL.Disable(GL_STENCIL_TEST);
        gGL.StencilMask(255);
        gGL.ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gGL.Clear(bits);
    m_Stats.GetDrawStats().clearTime += GetProfileTicks() - start;
}

// ---- immediate geometry ----------------------------------------------------------------------

std::vector<uint16_t> MakeQuadIndicesGLES(int quads)
{
    std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q)
    {
        // Each quad of four vertices becomes two triangles. Quad 1 starts at vertex 4 and gives 5,
        // 6, 4 and 6, 7, 4. Indices have 16 bits, so at most 16384 quads fit: the last vertex is
        // then 65535.
        const auto v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                  static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
        std::copy(quad, quad + 6, &indices[static_cast<size_t>(q) * 6]);
    }
    return indices;
}

// ---- immediate drawing -----------------------------------------------------------------------

bool GfxDeviceGLESCommon::DrawImmediate(GfxPrimitiveType mode, int count)
{
    // Vertex data must already be set up. Returns false for a primitive type it does not handle,
    // without drawing or counting anything.
    int primitives = 0;
    switch (mode)
    {
        case kPrimitiveTriangles:
            gGL.DrawArrays(GL_TRIANGLES, 0, count);
            primitives = count / 3;
            break;
        case kPrimitiveTriangleStrip:
            gGL.DrawArrays(GL_TRIANGLE_STRIP, 0, count);
            primitives = count - 2;
            break;
        case kPrimitiveQuads:
            // The null pointer means offset 0 in the bound index buffer, which has to hold quad
            // indices such as those from MakeQuadIndicesGLES. Eight vertices give 8 / 4 * 6 = 12
            // indices, which is 4 triangles, or count / 2.
            gGL.DrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            primitives = count / 2;
            break;
        case kPrimitiveLines:
            gGL.DrawArrays(GL_LINES, 0, count);
            primitives = count / 2;
            break;
        default: return false;
    }
    m_Stats.AddDrawCall(primitives, count);
    return true;
}

void GfxDeviceGLESCommon::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Called while the object still exists, because it receives the pointer that the next line
    // frees.
    OnDeleteVBO(vbo);
    KESTO_DELETE(vbo, kMemGfxDevice);
}
