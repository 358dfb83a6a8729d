#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::fabs, std::sqrt
#include <cstring>   // memcmp, memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceGLES.h"  // PrepareGLESDeviceCreation
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionStateGLES.h" // gles::ComputeFFPState
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"        // SetValuesFunctorGLES
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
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
// Immediate batches go through a data buffer from this many bytes on.
const size_t kImmediateClientLimit = 2048;
// A batch is cut once it holds more than this many vertices (at most 2,046 are drawn at once).
const size_t kImmediateCutAfter = 2043;

const GLenum kCompare[9] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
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
    static const BuiltinSlots slots;
    return slots;
}

void SetFloats(float (&out)[4], float value)
{
    out[0] = out[1] = out[2] = out[3] = value;
}

ContextGLESHooks s_ContextHooks;
GfxDeviceGLES30* s_Device = nullptr;

void OnDefaultFBOChanged(FramebufferObjectGLES30* object)
{
    if (s_Device != nullptr)
        s_Device->SetDefaultFBO(object);
}

bool HasColorAttachment(const FramebufferObjectGLES30* fbo)
{
    const FramebufferAttachmentsGLES30& key = fbo->GetAttachments();
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] != nullptr && key.color[i]->GetType() != RenderSurfaceGLES30::kTypeDummy)
            return true;
    return false;
}
} // namespace

void SetContextGLESHooks(const ContextGLESHooks& hooks)
{
    s_ContextHooks = hooks;
}

const ContextGLESHooks& GetContextGLESHooks()
{
    return s_ContextHooks;
}

// ---- creation --------------------------------------------------------------------------------

GfxDeviceGLES30::GfxDeviceGLES30(void (*present)()) : HostGfxDevice(kGfxRendererOpenGLES30), m_Present(present)
{
    SetFloats(m_State.matDiffuse, -1.0F);
    SetFloats(m_State.matAmbient, -1.0F);
    SetFloats(m_State.matSpecular, -1.0F);
    SetFloats(m_State.matEmission, -1.0F);
    SetFloats(m_State.lightModelAmbient, -1.0F);
    SetFloats(m_State.color, -1.0F);
    g_DeviceStateGLES = &m_State;
    s_Device = this;
    printf_console("Creating OpenGL ES 3.0 graphics device\n");
    // The base constructor ran OnCreate.
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES30;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_State.currentBlend = nullptr;
    m_State.currentStencil = nullptr;
    m_State.currentRaster = nullptr;
    SetBackBufferColorSurface(CreateBackBufferColorSurfaceGLES3());
    SetBackBufferDepthSurface(CreateBackBufferDepthSurfaceGLES3());
    SetDefaultFBOListenerGLES30(&OnDefaultFBOChanged);
    // A default framebuffer handed in before the device existed.
    SetDefaultFBO(GetDefaultFramebufferObjectGLES30());
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    ClearFixedFunctionPrograms();
    m_State.m_CBs.Clear();
    KESTO_DELETE(m_DynamicVBO3, kMemGfxDevice);
    if (m_State.immediateIndexBuffer != nullptr)
        m_State.immediateIndexBuffer->Release();
    GetBufferManagerGLES30()->DeleteAll();
    SetDefaultFBOListenerGLES30(nullptr);
    RenderSurfaceBase* color = GetBackBufferColorSurface();
    RenderSurfaceBase* depth = GetBackBufferDepthSurface();
    DestroyFramebufferObjectManagerGLES30();
    DestroyBackBufferSurfaceGLES3(color);
    DestroyBackBufferSurfaceGLES3(depth);
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    if (g_DeviceStateGLES == &m_State)
        g_DeviceStateGLES = nullptr;
    if (s_Device == this)
        s_Device = nullptr;
    // The extension list belongs to the context this device drew with.
    ResetQueriedExtensions();
}

void GfxDeviceGLES30::SetDefaultFBO(FramebufferObjectGLES30* object)
{
    if (m_State.currentFBO == m_State.defaultFBO)
        m_State.currentFBO = object;
    m_State.defaultFBO = object;
    // Until a camera sets one, draws cover the whole framebuffer.
    const RenderSurfaceGLES30* color = object != nullptr ? object->GetColorAttachment(0) : nullptr;
    if (color != nullptr && m_State.viewport[2] == 0 && m_State.viewport[3] == 0)
    {
        m_State.viewport[2] = color->width;
        m_State.viewport[3] = color->height;
    }
}

void GfxDeviceGLES30::InvalidateState()
{
    m_FogParams.mode = -1;
    m_FogParams.color = Vector4f(-1.0F, -1.0F, -1.0F, -1.0F);
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0F;

    gles::InvalidateSharedState(m_State);
    m_State.alphaRef = -1.0F;
    m_State.blendEnabled = -1;
    for (unsigned& factor : m_State.blendFactors)
        factor = ~0u;
    m_State.blendEquations[0] = m_State.blendEquations[1] = ~0u;
    m_State.colorWriteMask = -1;
    m_State.cullMode = -1;
    m_State.polygonOffset[0] = m_State.polygonOffset[1] = -1000.0F;
    m_State.mirrored = false;
    m_State.userBackface = false;
    m_State.normalization = -1;
    m_State.scissorEnabled = -1;
    SetFloats(m_State.matDiffuse, -1.0F);
    SetFloats(m_State.matAmbient, -1.0F);
    SetFloats(m_State.matSpecular, -1.0F);
    SetFloats(m_State.matEmission, -1.0F);
    SetFloats(m_State.lightModelAmbient, -1.0F);
    m_State.matShininess = -1.0F;
    SetFloats(m_State.color, -1.0F);
    m_State.activeTextureUnit = -1;
    m_State.texGenPositionMask = m_State.texGenNormalMask = 0;
    m_State.stencilRef = -1;
    if (m_State.immediateIndexBuffer != nullptr)
    {
        m_State.immediateIndexBuffer->Release();
        m_State.immediateIndexBuffer = nullptr;
    }
    m_State.immediate.vertices.clear();
    m_State.immediate.current = {};
    InvalidateVertexInputCacheGLES30();
    ApplyBackfaceMode();
    m_State.transformDirty = 7;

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

void GfxDeviceGLES30::MakeDepthStateCurrent(bool write)
{
    GfxDepthState record;
    memset(&record, 0, sizeof(record));
    record.depthWrite = write;
    record.depthFunc = 0;
    m_State.currentDepth = static_cast<DeviceDepthStateGLES30*>(CreateDepthState(record));
}

// ---- render states ---------------------------------------------------------------------------

template <class Record, class State>
State* GfxDeviceGLES30::FindOrInsert(StateCacheGLES<Record, State>& cache, const Record& record)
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

DeviceBlendState* GfxDeviceGLES30::CreateBlendState(const GfxBlendState& state)
{
    return FindOrInsert(m_State.blendStates, state);
}

DeviceDepthState* GfxDeviceGLES30::CreateDepthState(const GfxDepthState& state)
{
    DeviceDepthStateGLES30* result = FindOrInsert(m_State.depthStates, state);
    result->depthFunc = Lookup(kCompare, state.depthFunc);
    return result;
}

DeviceStencilState* GfxDeviceGLES30::CreateStencilState(const GfxStencilState& state)
{
    DeviceStencilStateGLES30* result = FindOrInsert(m_State.stencilStates, state);
    result->stencilFuncFront = Lookup(kCompare, state.stencilFuncFront);
    result->stencilFailOpFront = Lookup(kStencilOp, state.stencilFailOpFront);
    result->depthFailOpFront = Lookup(kStencilOp, state.stencilZFailOpFront);
    result->depthPassOpFront = Lookup(kStencilOp, state.stencilPassOpFront);
    result->stencilFuncBack = Lookup(kCompare, state.stencilFuncBack);
    result->stencilFailOpBack = Lookup(kStencilOp, state.stencilFailOpBack);
    result->depthFailOpBack = Lookup(kStencilOp, state.stencilZFailOpBack);
    result->depthPassOpBack = Lookup(kStencilOp, state.stencilPassOpBack);
    return result;
}

DeviceRasterState* GfxDeviceGLES30::CreateRasterState(const GfxRasterState& state)
{
    return FindOrInsert(m_State.rasterStates, state);
}

void GfxDeviceGLES30::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_State.currentBlend && alphaRef == m_State.alphaRef)
        return;
    m_State.currentBlend = state;
    if (state == nullptr)
        return;
    const GfxBlendState& desc = state->sourceState;
    const unsigned src = Lookup(kBlendFactor, desc.srcBlend);
    const unsigned dst = Lookup(kBlendFactor, desc.dstBlend);
    const unsigned srcAlpha = Lookup(kBlendFactor, desc.srcBlendAlpha);
    const unsigned dstAlpha = Lookup(kBlendFactor, desc.dstBlendAlpha);
    const unsigned op = Lookup(kBlendOp, desc.blendOp);
    const unsigned opAlpha = Lookup(kBlendOp, desc.blendOpAlpha);
    int mask = static_cast<int>(desc.renderTargetWriteMask & 15u);
    const bool blendOff = src == GL_ONE && dst == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO;
    if (m_State.currentFBO != nullptr && !HasColorAttachment(m_State.currentFBO))
        mask = 0;
    if (mask != m_State.colorWriteMask)
    {
        gGL.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_State.colorWriteMask = mask;
    }
    if (blendOff)
    {
        if (m_State.blendEnabled != 0)
        {
            gGL.Disable(GL_BLEND);
            m_State.blendEnabled = 0;
        }
    }
    else
    {
        unsigned* factors = m_State.blendFactors;
        if (factors[0] != src || factors[1] != dst || factors[2] != srcAlpha || factors[3] != dstAlpha)
        {
            gGL.BlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
            factors[0] = src;
            factors[1] = dst;
            factors[2] = srcAlpha;
            factors[3] = dstAlpha;
        }
        if (m_State.blendEquations[0] != op || m_State.blendEquations[1] != opAlpha)
        {
            gGL.BlendEquationSeparate(op, opAlpha);
            m_State.blendEquations[0] = op;
            m_State.blendEquations[1] = opAlpha;
        }
        if (m_State.blendEnabled != 1)
        {
            gGL.Enable(GL_BLEND);
            m_State.blendEnabled = 1;
        }
    }
    const int alphaFunc = desc.alphaTest;
    if (gGraphicsCaps.gles.hasQualcommAlphaTest && gGL.AlphaFuncQCOM != nullptr &&
        (alphaFunc != m_State.alphaFunc || alphaRef != m_State.alphaRef))
    {
        if (alphaFunc != 0)
        {
            gGL.AlphaFuncQCOM(Lookup(kCompare, alphaFunc), alphaRef);
            gGL.Enable(kGLAlphaTestQCOM);
        }
        else
            gGL.Disable(kGLAlphaTestQCOM);
    }
    m_State.alphaFunc = static_cast<uint8_t>(alphaFunc);
    m_State.alphaRef = alphaRef;
}

void GfxDeviceGLES30::SetDepthState(const DeviceDepthState* state)
{
    const auto* depth = static_cast<const DeviceDepthStateGLES30*>(state);
    if (depth == m_State.currentDepth || depth == nullptr)
        return;
    const DeviceDepthStateGLES30* previous = m_State.currentDepth;
    m_State.currentDepth = depth;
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

void GfxDeviceGLES30::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_State.currentStencil && stencilRef == m_State.stencilRef)
        return;
    const auto* stencil = static_cast<const DeviceStencilStateGLES30*>(state);
    m_State.currentStencil = stencil;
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
        gGL.StencilFunc(stencil->stencilFuncFront, stencilRef, desc.readMask);
        gGL.StencilOp(stencil->stencilFailOpFront, stencil->depthFailOpFront, stencil->depthPassOpFront);
    }
    gGL.StencilMask(desc.writeMask);
    m_State.stencilRef = stencilRef;
}

void GfxDeviceGLES30::SetRasterState(const DeviceRasterState* state)
{
    if (state == nullptr)
    {
        m_State.currentRaster = nullptr;
        return;
    }
    m_State.currentRaster = state;
    const GfxRasterState& desc = state->sourceState;
    if (desc.cullMode != m_State.cullMode)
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
        m_State.cullMode = desc.cullMode;
    }
    if (desc.slopeScaledDepthBias != m_State.polygonOffset[0] || desc.depthBias != m_State.polygonOffset[1])
    {
        gGL.PolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
        if (desc.slopeScaledDepthBias != 0.0F || desc.depthBias != 0.0F)
            gGL.Enable(GL_POLYGON_OFFSET_FILL);
        else
            gGL.Disable(GL_POLYGON_OFFSET_FILL);
        m_State.polygonOffset[0] = desc.slopeScaledDepthBias;
        m_State.polygonOffset[1] = desc.depthBias;
    }
}

void GfxDeviceGLES30::ApplyBackfaceMode()
{
    gGL.FrontFace(m_State.mirrored == m_State.userBackface ? GL_CW : GL_CCW);
}

void GfxDeviceGLES30::SetUserBackfaceMode(bool enable)
{
    if (enable == m_State.userBackface)
        return;
    m_State.userBackface = enable;
    ApplyBackfaceMode();
}

void GfxDeviceGLES30::SetNormalizationBackface(NormalizationMode mode, bool mirrored)
{
    m_State.normalization = static_cast<int>(mode);
    if (mirrored == m_State.mirrored)
        return;
    m_State.mirrored = mirrored;
    ApplyBackfaceMode();
}

// ---- matrices --------------------------------------------------------------------------------

void GfxDeviceGLES30::SetWorldMatrix(const float matrix[16])
{
    memcpy(m_State.world.m_Data, matrix, sizeof(m_State.world.m_Data));
    m_State.transformDirty |= 1;
}

void GfxDeviceGLES30::SetViewMatrix(const float matrix[16])
{
    m_State.transformDirty |= 1 | 2;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    Matrix4x4f view;
    memcpy(view.m_Data, matrix, sizeof(view.m_Data));
    values.SetMatrixParam(Slots().matrixV, view);
    values.SetMatrixParam(Slots().matrixVP, values.GetMatrixParam(Slots().matrixP) * view);
    m_State.world.SetIdentity();
}

void GfxDeviceGLES30::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.projection = matrix;
    GetBuiltinParamValues().SetMatrixParam(Slots().matrixP, matrix);
    m_State.transformDirty |= 4;
}

void GfxDeviceGLES30::GetMatrix(float outMatrix[16]) const
{
    auto& state = const_cast<DeviceStateGLES30&>(m_State);
    if ((state.transformDirty & 3) != 0)
    {
        state.worldView = GetBuiltinParamValues().GetMatrixParam(Slots().matrixV) * state.world;
        state.transformDirty &= ~3;
    }
    memcpy(outMatrix, state.worldView.m_Data, sizeof(state.worldView.m_Data));
}

const float* GfxDeviceGLES30::GetViewMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(Slots().matrixV).m_Data;
}

// ---- viewport and scissor --------------------------------------------------------------------

void GfxDeviceGLES30::SetViewport(int x, int y, int width, int height)
{
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    gGL.Viewport(x, y, width, height);
}

void GfxDeviceGLES30::GetViewport(int* outValues) const
{
    memcpy(outValues, m_State.viewport, sizeof(m_State.viewport));
}

void GfxDeviceGLES30::SetScissorRect(int x, int y, int width, int height)
{
    if (m_State.scissorEnabled != 1)
    {
        gGL.Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    m_State.scissor[0] = x;
    m_State.scissor[1] = y;
    m_State.scissor[2] = width;
    m_State.scissor[3] = height;
    gGL.Scissor(x, y, width, height);
}

void GfxDeviceGLES30::DisableScissor()
{
    if (m_State.scissorEnabled == 0)
        return;
    gGL.Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

void GfxDeviceGLES30::GetScissorRect(int values[4]) const
{
    memcpy(values, m_State.scissor, sizeof(m_State.scissor));
}

// ---- fixed-function inputs -------------------------------------------------------------------

void GfxDeviceGLES30::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    m_State.lighting = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = static_cast<uint8_t>(colorMaterial);
}

void GfxDeviceGLES30::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    for (int i = 0; i < 4; ++i)
    {
        m_State.matAmbient[i] = i == 3 ? 1.0F : ambient[i];
        m_State.matDiffuse[i] = diffuse[i];
        m_State.matSpecular[i] = i == 3 ? 1.0F : specular[i];
        m_State.matEmission[i] = i == 3 ? 1.0F : emissive[i];
    }
    m_State.matShininess = 128.0F * std::min(std::max(shininess, 0.0F), 1.0F);
}

void GfxDeviceGLES30::SetColor(const float color[4])
{
    memcpy(m_State.color, color, sizeof(m_State.color));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES30::DisableLights(int startLight)
{
    const int count = std::min(startLight, gGraphicsCaps.maxLights);
    m_State.vertexLightCount = count;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int i = std::max(count, 0); i < 4; ++i)
    {
        values.SetVectorParam(Slots().lightColor0 + i, Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
        values.SetVectorParam(Slots().lightPosition0 + i, Vector4f(0.0F, 0.0F, 1.0F, 0.0F));
    }
}

void GfxDeviceGLES30::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light > 3)
        return;
    m_State.lightType[light] = data.type;
    SetupVertexLightParams(light, data);
}

void GfxDeviceGLES30::SetAmbient(const float ambient[4])
{
    memcpy(m_State.lightModelAmbient, ambient, sizeof(m_State.lightModelAmbient));
    GetBuiltinParamValues().SetVectorParam(Slots().lightModelAmbient,
                                           Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceGLES30::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES30::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0F;
}

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData,
                                      int srcSize, int width, int height, unsigned format, int mipCount,
                                      unsigned uploadFlags, int skipMipLevels, TextureUsageMode usageMode,
                                      TextureColorSpace colorSpace)
{
    HostGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount, uploadFlags,
                                   skipMipLevels, usageMode, colorSpace);
    UploadTexture2DGLES3(texture, dimension, srcData, width, height, TextureFormat(format), mipCount, uploadFlags,
                         skipMipLevels, colorSpace);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int, int mipLevel, int x, int y,
                                             int width, int height, unsigned format, TextureColorSpace colorSpace)
{
    UploadTextureSubData2DGLES3(texture, srcData, mipLevel, x, y, width, height, TextureFormat(format), colorSpace);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize,
                                        int size, unsigned format, int mipCount, unsigned uploadFlags,
                                        TextureColorSpace colorSpace)
{
    HostGfxDevice::UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount, uploadFlags,
                                     colorSpace);
    UploadTextureCubeGLES3(texture, srcData, faceDataSize, size, TextureFormat(format), mipCount, uploadFlags,
                           colorSpace);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height,
                                      int depth, unsigned format, int mipCount, unsigned uploadFlags)
{
    HostGfxDevice::UploadTexture3D(texture, srcData, srcSize, width, height, depth, format, mipCount, uploadFlags);
    UploadTexture3DGLES3(texture, srcData, srcSize, width, height, depth, TextureFormat(format), mipCount, uploadFlags);
}

// ---- programs and the draw -------------------------------------------------------------------

void GfxDeviceGLES30::SetShadersThreadable(const ChannelAssigns*, GpuProgram* programs[kShaderTypeCount],
                                           const GpuProgramParameters* params[kShaderTypeCount],
                                           const unsigned char* const paramsBuffer[kShaderTypeCount])
{
    GpuProgram* program = programs[kShaderVertex];
    if (program != nullptr && program->GetImplType() == kGLSLProgramKind && params[kShaderVertex] != nullptr)
    {
        m_State.gpuProgram = program;
        m_State.gpuParams = params[kShaderVertex];
        const size_t size = static_cast<size_t>(std::max(params[kShaderVertex]->GetValuesSize(), 0));
        if (m_State.preparedValues.size() < size)
            m_State.preparedValues.resize(size);
        if (size > 0 && paramsBuffer[kShaderVertex] != nullptr)
            memcpy(m_State.preparedValues.data(), paramsBuffer[kShaderVertex], size);
        return;
    }
    m_State.gpuProgram = nullptr;
    m_State.gpuParams = nullptr;
}

void GfxDeviceGLES30::SetConstantBufferInfo(int id, int size)
{
    m_State.m_CBs.SetCBInfo(id, size);
}

void GfxDeviceGLES30::BeforeDrawCall(bool)
{
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const BuiltinSlots& slots = Slots();
    if ((m_State.transformDirty & 3) != 0)
    {
        m_State.worldView = values.GetMatrixParam(slots.matrixV) * m_State.world;
        m_State.transformDirty &= ~3;
    }
    if (m_State.lighting)
    {
        values.SetVectorParam(slots.matEmission, Vector4f(m_State.matEmission));
        values.SetVectorParam(slots.matAmbient, Vector4f(m_State.matAmbient));
        values.SetVectorParam(slots.matDiffuse, Vector4f(m_State.matDiffuse));
        values.SetVectorParam(slots.matSpecular, Vector4f(m_State.matSpecular));
        const float s = m_State.matShininess;
        values.SetVectorParam(slots.matShininess, Vector4f(s, s, s, s));
    }
    if (m_FogParams.mode > kFogDisabled)
    {
        const float range = m_FogParams.end - m_FogParams.start;
        const bool linear = m_FogParams.mode == 1;
        const float c = linear && std::fabs(range) > 0.0001F ? 1.0F / range : 0.0F;
        const float density = m_FogParams.density;
        values.SetVectorParam(slots.fogColor, m_FogParams.color);
        values.SetVectorParam(slots.fogParams,
                              linear ? Vector4f(density * 1.2011224F, density * 1.442695F, -c, c * m_FogParams.end)
                                     : Vector4f(density * 1.2011224F, density * 1.442695F, 0.0F, 0.0F));
    }
    const float r = m_State.alphaRef;
    values.SetVectorParam(slots.alphaTestRef, Vector4f(r, r, r, r));

    const BuiltinShaderParamIndices* indices = &m_NullParamIndices;
    const std::vector<GpuProgramParameters::ConstantBuffer>* buffers = nullptr;
    if (m_State.gpuProgram != nullptr)
    {
        m_State.gpuProgram->ApplyGpuProgram(*m_State.gpuParams, m_State.preparedValues.data());
        indices = &m_State.gpuParams->GetBuiltinParams();
        buffers = &m_State.gpuParams->GetConstantBuffers();
    }
    else
    {
        values.SetVectorParam(slots.ffColor, Vector4f(m_State.color));
        const int units = std::min(m_State.textureCount, 8);
        for (int i = 0; i < units; ++i)
            values.SetVectorParam(slots.texEnvColor0 + i, Vector4f(m_State.textures[i].color));
        FfpState key;
        gles::ComputeFFPState(m_State, m_FogParams, &key);
        FfpGpuProgramGLES* program = m_FixedFunctionPrograms.GetProgram(key);
        program->ApplyGpuProgramGLES(values, m_State.m_CBs);
        indices = &program->GetParams().GetBuiltinParams();
        buffers = &program->GetParams().GetConstantBuffers();
    }
    m_BuiltinParamIndices[kShaderVertex] = indices;
    UploadPerDrawMatrices(*indices, buffers);

    ApplyMaterialPropertyOverrides();
    // A property override lasts for one draw.
    m_MaterialProperties.clear();
    m_MaterialPropertyValues.clear();
    m_State.m_CBs.UpdateBuffers();
}

void GfxDeviceGLES30::ApplyMaterialPropertyOverrides()
{
    if (m_State.gpuProgram == nullptr || m_MaterialProperties.empty())
        return;
    SetValuesFunctorGLES functor(*this, nullptr);
    const GpuProgramParameters& params = *m_State.gpuParams;
    for (const MaterialPropertyBlock::Property& property : m_MaterialProperties)
    {
        if (property.texDim != 0)
            continue; // texture overrides bind through the texture path
        Fennic::FastPropertyName name;
        name.index = property.name;
        const GpuProgramParameters::ValueParameter* param = params.FindParam(name);
        if (param == nullptr || property.offset < 0 ||
            static_cast<size_t>(property.offset) + property.rows * property.cols > m_MaterialPropertyValues.size())
            continue;
        const float* values = m_MaterialPropertyValues.data() + property.offset;
        const bool isMatrix = property.rows == 4;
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
    if (entry.cbID == -1)
    {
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

void GfxDeviceGLES30::UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices,
                                            const std::vector<GpuProgramParameters::ConstantBuffer>* buffers)
{
    const BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Matrix4x4f& worldView = m_State.worldView;
    const bool normalize = m_State.normalization == 1;
    const float inverseScale = values.GetInstanceVectorParam(kShaderInstanceVecScale).w;
    auto scaled = [&](const Matrix4x4f& m) {
        Matrix4x4f out = m;
        if (normalize)
            for (int col = 0; col < 3; ++col)
                for (int row = 0; row < 3; ++row)
                    out.m_Data[col * 4 + row] *= inverseScale;
        return out;
    };
    auto upload = [&](const BuiltinShaderParamIndices::MatrixParamData& entry, const Matrix4x4f& m) {
        UploadUniformMatrix4(entry, buffers, m.m_Data, m_State.m_CBs);
    };
    const auto& mat = indices.mat;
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
        upload(mat[kShaderInstanceMatM], m_State.world);
    if (mat[kShaderInstanceMatInvM].gpuIndex != -1)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4_General3D(scaled(m_State.world).m_Data, inverse.m_Data);
        upload(mat[kShaderInstanceMatInvM], inverse);
    }
    if (mat[kShaderInstanceMatNormalMatrix].gpuIndex != -1)
    {
        const Matrix4x4f m = scaled(worldView);
        const float normal[9] = {m.m_Data[0], m.m_Data[1], m.m_Data[2], m.m_Data[4], m.m_Data[5],
                                 m.m_Data[6], m.m_Data[8], m.m_Data[9], m.m_Data[10]};
        const BuiltinShaderParamIndices::MatrixParamData& entry = mat[kShaderInstanceMatNormalMatrix];
        if (entry.cbID == -1)
            gGL.UniformMatrix3fv(entry.gpuIndex, 1, GL_FALSE, normal);
        else
            UploadUniformMatrix4(entry, buffers, normal, m_State.m_CBs, sizeof(normal));
    }
    const BuiltinShaderParamIndices::VectorParamData& scale = indices.vec[kShaderInstanceVecScale];
    if (scale.gpuIndex != -1)
    {
        const Vector4f& v = values.GetInstanceVectorParam(kShaderInstanceVecScale);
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
        if (unit < m_State.textureCount)
        {
            const TextureUnitStateGLES& state = m_State.textures[unit];
            switch (state.texGen)
            {
                case kTexGenEyeLinear: m = state.matrix * worldView; break;
                case kTexGenCubeReflect:
                case kTexGenCubeNormal:
                {
                    // The view rotation only, normalised by the world's scale.
                    const Vector3f axis = m_State.world.GetAxisX();
                    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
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

VBO* GfxDeviceGLES30::CreateVBO()
{
    GLES3VBO* vbo = KESTO_NEW(GLES3VBO, kMemGfxDevice)();
    OnCreateVBO(vbo);
    return vbo;
}

void GfxDeviceGLES30::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    OnDeleteVBO(vbo);
    KESTO_DELETE(vbo, kMemGfxDevice);
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (m_DynamicVBO3 == nullptr)
        m_DynamicVBO3 = KESTO_NEW(DynamicGLES3VBO, kMemGfxDevice)();
    return *m_DynamicVBO3;
}

// ---- frame -----------------------------------------------------------------------------------

void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    if (!gGraphicsCaps.gles.rebindAndClearAtFrameStart)
        return;
    if (m_State.currentFBO != m_State.defaultFBO || m_State.currentFBO == nullptr)
    {
        if (m_State.defaultFBO != nullptr)
            BindFramebufferObjectGLES30(m_State.defaultFBO);
        else
            BindDefaultFramebufferGLES30();
        m_State.currentFBO = m_State.defaultFBO;
    }
    const bool scissor = m_State.scissorEnabled == 1;
    if (scissor)
        gGL.Disable(GL_SCISSOR_TEST);
    // The whole framebuffer, whatever the viewport is.
    gGL.Viewport(0, 0, 4096, 4096);
    gGL.ClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    gGL.ClearStencil(0);
    gGL.ClearDepthf(1.0F);
    gGL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gGL.Viewport(m_State.viewport[0], m_State.viewport[1], m_State.viewport[2], m_State.viewport[3]);
    if (scissor)
        gGL.Enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    // The system framebuffer's depth need not survive the frame.
    if (m_State.currentFBO == nullptr || m_State.currentFBO == m_State.defaultFBO)
    {
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        gGL.InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    GetBufferManagerGLES30()->AdvanceFrame();
    m_InsideFrame = false;
}

void GfxDeviceGLES30::PresentFrame()
{
    ++m_PresentedFrames;
    if (m_Present != nullptr)
        m_Present();
}

bool GfxDeviceGLES30::IsValidState()
{
    return s_ContextHooks.isValid == nullptr || s_ContextHooks.isValid();
}

bool GfxDeviceGLES30::HandleInvalidState()
{
    bool reload = false;
    if (s_ContextHooks.handleInvalidState != nullptr && !s_ContextHooks.handleInvalidState(&reload))
        return false;
    if (reload)
        ReloadResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES30::ReloadResources()
{
    GetBufferManagerGLES30()->InvalidateAll();
    RecreateAllVBOs();
    if (m_DynamicVBO3 != nullptr)
        m_DynamicVBO3->Recreate();
    // The quad index buffer's name died with the context.
    if (m_State.immediateIndexBuffer != nullptr)
    {
        m_State.immediateIndexBuffer->Disown();
        KESTO_DELETE(m_State.immediateIndexBuffer, kMemGfxDevice);
    }
    CommonReloadResources(7);
    ClearFixedFunctionPrograms();
    if (HasFramebufferObjectManagerGLES30())
        GetFramebufferObjectManagerGLES30().InvalidateObjects();
    // The shell hands its new framebuffer in again; until then there is none.
    SetDefaultFBO(GetDefaultFramebufferObjectGLES30());
    InvalidateState();
}

void GfxDeviceGLES30::FinishRendering()
{
    gGL.Finish();
}

void GfxDeviceGLES30::Clear(unsigned clearFlags, const float* color, float depth, int stencil)
{
    const uint64_t start = GetProfileTicks();
    if (m_State.currentFBO != nullptr && !HasColorAttachment(m_State.currentFBO))
        clearFlags &= ~1u;
    GLbitfield bits = 0;
    if ((clearFlags & 1) != 0 && color != nullptr)
    {
        if (m_State.colorWriteMask != 15)
        {
            gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorWriteMask = 15;
            // The next SetBlendState applies its mask again.
            m_State.currentBlend = nullptr;
        }
        gGL.ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((clearFlags & 2) != 0)
    {
        MakeDepthStateCurrent(true);
        gGL.DepthFunc(GL_NEVER);
        gGL.Disable(GL_DEPTH_TEST);
        gGL.DepthMask(GL_TRUE);
        gGL.ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clearFlags & 4) != 0)
    {
        m_State.currentStencil = nullptr;
        m_State.stencilRef = -1;
        gGL.Disable(GL_STENCIL_TEST);
        gGL.StencilMask(255);
        gGL.ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    gGL.Clear(bits);
    m_Stats.GetDrawStats().clearTime += GetProfileTicks() - start;
}

// ---- immediate geometry ----------------------------------------------------------------------

void GfxDeviceGLES30::ImmediateBegin(GfxPrimitiveType type)
{
    m_State.immediate.mode = type;
    m_State.immediate.vertices.clear();
}

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeGLES30& imm = m_State.immediate;
    const size_t n = imm.vertices.size();
    if (n > kImmediateCutAfter && n % (imm.mode == kPrimitiveTriangles ? 3 : 4) == 0)
    {
        const GfxPrimitiveType mode = imm.mode;
        ImmediateEnd();
        ImmediateBegin(mode);
    }
    imm.current.vertex[0] = x;
    imm.current.vertex[1] = y;
    imm.current.vertex[2] = z;
    imm.vertices.push_back(imm.current);
}

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_State.immediate.current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a)
{
    auto channel = [](float c) -> uint32_t {
        if (c < 0.0F)
            return 0;
        if (c > 1.0F)
            return 255;
        return static_cast<uint32_t>(c * 255.0F);
    };
    m_State.immediate.current.color = channel(r) | (channel(g) << 8) | (channel(b) << 16) | (channel(a) << 24);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    const int sets = std::min(gGraphicsCaps.maxTexImageUnits, 32);
    for (int i = 0; i < sets; ++i)
    {
        float* coords = m_State.immediate.current.texCoords[i];
        coords[0] = x;
        coords[1] = y;
        coords[2] = z;
    }
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (static_cast<unsigned>(unit) > 7u)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    float* coords = m_State.immediate.current.texCoords[unit];
    coords[0] = x;
    coords[1] = y;
    coords[2] = z;
}

void GfxDeviceGLES30::ImmediateEnd()
{
    ImmediateModeGLES30& imm = m_State.immediate;
    const size_t n = imm.vertices.size();
    if (n == 0)
        return;
    const size_t stride = sizeof(ImmediateVertexGLES30);
    const size_t bytes = n * stride;
    DataBufferGLES30* vertexBuffer = nullptr;
    if (bytes >= kImmediateClientLimit)
    {
        vertexBuffer = GetBufferManagerGLES30()->AcquireBuffer(static_cast<int>(bytes),
                                                               DataBufferGLES30::kBufferUsageDynamicVertices);
        vertexBuffer->Upload(0, static_cast<int>(bytes), imm.vertices.data());
    }
    if (imm.mode == kPrimitiveQuads && m_State.immediateIndexBuffer == nullptr)
    {
        // 512 quads cover the largest batch (2,046 vertices).
        const int quads = 512;
        std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
        for (int q = 0; q < quads; ++q)
        {
            const uint16_t v = static_cast<uint16_t>(q * 4);
            const uint16_t quad[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                      static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
            std::copy(quad, quad + 6, &indices[static_cast<size_t>(q) * 6]);
        }
        m_State.immediateIndexBuffer =
            GetBufferManagerGLES30()->AcquireBuffer(quads * 12, DataBufferGLES30::kBufferUsageStaticIndices);
        m_State.immediateIndexBuffer->RecreateWithData(quads * 12, indices.data());
    }
    VertexArrayInfoGLES30 info;
    const unsigned name = vertexBuffer != nullptr ? vertexBuffer->GetBuffer() : 0;
    const auto* base = vertexBuffer != nullptr ? nullptr : reinterpret_cast<const uint8_t*>(imm.vertices.data());
    auto attribute = [&](int location, uint8_t format, uint8_t count, size_t offset) {
        info.enabledMask |= 1u << location;
        info.buffers[location] = name;
        info.pointers[location] = base != nullptr ? static_cast<const void*>(base + offset)
                                                  : reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
        info.formats[location] = format;
        info.componentCounts[location] = count;
        info.strides[location] = static_cast<uint16_t>(stride);
    };
    attribute(0, kChannelFormatFloat, 3, 0);
    attribute(2, kChannelFormatFloat, 3, 12);
    attribute(1, kChannelFormatColor, 4, 24);
    for (int i = 0; i < 8 && 3 + i < gGraphicsCaps.gles.maxAttributes; ++i)
        attribute(3 + i, kChannelFormatFloat, 3, 28 + 12 * static_cast<size_t>(i));
    BeforeDrawCall(true);
    SetupDefaultVertexArrayStateGLES30(info);

    const GLsizei count = static_cast<GLsizei>(n);
    int primitives = 0;
    switch (imm.mode)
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
            gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_State.immediateIndexBuffer->GetBuffer());
            gGL.DrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            m_State.immediateIndexBuffer->RecordRender();
            primitives = count / 2;
            break;
        case kPrimitiveLines:
            gGL.DrawArrays(GL_LINES, 0, count);
            primitives = count / 2;
            break;
        default:
            // Any other primitive draws nothing.
            imm.vertices.clear();
            if (vertexBuffer != nullptr)
                vertexBuffer->Release();
            return;
    }
    m_Stats.AddDrawCall(primitives, count);
    if (vertexBuffer != nullptr)
    {
        vertexBuffer->RecordRender();
        vertexBuffer->Release();
    }
    imm.vertices.clear();
}

// ---- read-back -------------------------------------------------------------------------------

bool GfxDeviceGLES30::CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32)
{
    FramebufferObjectGLES30* fbo = m_State.currentFBO;
    if (fbo != nullptr)
    {
        int index = -1;
        const FramebufferAttachmentsGLES30& key = fbo->GetAttachments();
        for (int i = 0; i < key.colorCount && i < 4; ++i)
            if (key.color[i] != nullptr && key.color[i]->GetType() != RenderSurfaceGLES30::kTypeDummy)
            {
                index = i;
                break;
            }
        static const unsigned kReadable[] = {GL_RGB8, GL_RGBA4, GL_RGB5_A1, GL_RGBA8,        GL_RGB10_A2,
                                             GL_R8,   GL_RG8,   GL_SRGB8,   GL_SRGB8_ALPHA8, GL_RGB565};
        const RenderSurfaceGLES30* color = index >= 0 ? key.color[index] : nullptr;
        if (color == nullptr ||
            std::find(std::begin(kReadable), std::end(kReadable), color->GetInternalFormat()) == std::end(kReadable))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
        if (color->samples > 1)
        {
            FramebufferObjectGLES30* resolve = GetResolveFramebufferObjectGLES30(
                GetFramebufferObjectManagerGLES30(), color->GetInternalFormat(), 0, color->width, color->height);
            const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
            gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->GetName());
            gGL.DrawBuffers(1, &drawBuffer);
            gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo->GetName());
            gGL.ReadBuffer(attachment);
            gGL.BlitFramebuffer(0, 0, left + width, bottom + height, 0, 0, left + width, bottom + height,
                                GL_COLOR_BUFFER_BIT, GL_NEAREST);
            gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, resolve->GetName());
            gGL.ReadBuffer(GL_COLOR_ATTACHMENT0);
            gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
            BindFramebufferObjectGLES30(fbo);
            return true;
        }
        gGL.ReadBuffer(attachment);
    }
    gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

// ---- factory ---------------------------------------------------------------------------------

GfxDevice* CreateGLES30GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)())
{
    if (!PrepareGLESDeviceCreation(initCaps))
        return nullptr;
    // Destroyed with a plain delete by DestroyRealGfxDevice.
    return new GfxDeviceGLES30(present);
}

GfxDeviceGLES30* GetGfxDeviceGLES30()
{
    return s_Device;
}
