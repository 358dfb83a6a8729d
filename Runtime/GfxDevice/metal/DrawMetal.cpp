// The Metal draw path: the programs of a pass (the caller's or generated fixed-function ones), the
// pipeline and depth-stencil states cached by key, the encoder's raster settings, the per-draw
// constant block and the bindings of streams, textures and fog constants, made right before each
// draw the vertex buffers encode.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/ShaderGeneratorMetal.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/UIKit.h" // NSError

namespace
{
// Indexed by the factors in GfxBlendState, so the order is fixed by their numbering; GetPipeline's
// opaque test counts on 0 being zero and 1 being one.
const MTLBlendFactor kBlendModeMetal[] = {
    MTLBlendFactorZero,
    MTLBlendFactorOne,
    MTLBlendFactorDestinationColor,
    MTLBlendFactorSourceColor,
    MTLBlendFactorOneMinusDestinationColor,
    MTLBlendFactorSourceAlpha,
    MTLBlendFactorOneMinusSourceColor,
    MTLBlendFactorDestinationAlpha,
    MTLBlendFactorOneMinusDestinationAlpha,
    MTLBlendFactorSourceAlphaSaturated,
    MTLBlendFactorOneMinusSourceAlpha,
};
// Used for depth and stencil alike. Entry 0 is what a missing depth state gets, while
// GetDepthStencil takes a stencil function of 0 as no test for that face and does not look it up.
const MTLCompareFunction kCompareFunctionsMetal[] = {
    MTLCompareFunctionAlways,   MTLCompareFunctionNever,        MTLCompareFunctionLess,
    MTLCompareFunctionEqual,    MTLCompareFunctionLessEqual,    MTLCompareFunctionGreater,
    MTLCompareFunctionNotEqual, MTLCompareFunctionGreaterEqual, MTLCompareFunctionAlways,
};
const MTLStencilOperation kStencilOpMetal[] = {
    MTLStencilOperationKeep,           MTLStencilOperationZero,           MTLStencilOperationReplace,
    MTLStencilOperationIncrementClamp, MTLStencilOperationDecrementClamp, MTLStencilOperationInvert,
    MTLStencilOperationIncrementWrap,  MTLStencilOperationDecrementWrap,
};
const MTLCullMode kCullModesMetal[] = {MTLCullModeNone, MTLCullModeFront, MTLCullModeBack};

MTLBlendOperation BlendOperation(int op)
{
    switch (op)
    {
        case 1: return MTLBlendOperationSubtract;
        case 2: return MTLBlendOperationReverseSubtract;
        case 3: return MTLBlendOperationMin;
        case 4: return MTLBlendOperationMax;
        default: return MTLBlendOperationAdd; // 0 and the logical operations 5 to 20
    }
}

// N comes from the array itself, so a longer table needs no change here. An index outside it gives
// entry 0: a cull mode of 3 or -1 becomes MTLCullModeNone.
template <class T, size_t N> T Lookup(const T (&table)[N], int index)
{
    return table[index >= 0 && static_cast<size_t>(index) < N ? index : 0];
}

// The generated programs and their two parameter sets, for the process.
struct FixedFunctionCache
{
    // Each stage orders the states by its own comparison, so one state may find a program in one
    // map and none in the other. The maps own the programs; an entry may be null after a failed
    // build.
    std::map<FfpState, GpuProgramMetal*, ffp::VertexStateCompare> vertex;
    std::map<FfpState, GpuProgramMetal*, ffp::FragmentStateCompare> fragment;
    GpuProgramParameters vertexParams;
    GpuProgramParameters fragmentParams;
    // The parameter sets do not depend on the state, so they are filled once. m_AppliedParams
    // points at them, which works because the cache is a static that stays in place.
    bool paramsFilled = false;

    ~FixedFunctionCache()
    {
        for (auto& entry : vertex)
            delete entry.second;
        for (auto& entry : fragment)
            delete entry.second;
    }
};

FixedFunctionCache& FixedFunctionPrograms()
{
    static FixedFunctionCache cache;
    return cache;
}

bool IsIOS81OrNewer()
{
    const metal::ShellHooks& hooks = metal::GetShellHooks();
    // Without a hook the system counts as new enough, which gives GetDepthStencil its unswapped
    // faces.
    return hooks.isIOS81OrNewer == nullptr || hooks.isIOS81OrNewer();
}

// The upper 3 × 3 scaled by s.
Matrix4x4f ScaleUpper3x3(Matrix4x4f m, float s)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= s;
    return m;
}
} // namespace

// Records the pass's programs and parameters and lays out a fresh constant block for them. It
// takes two loops because EndAllocConstants may switch to another buffer: a stage's address is
// settled only when every stage has its space, so no program is applied before that.
void GfxDeviceMetal::SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                                          const GpuProgramParameters* params[kShaderTypeCount],
                                          const unsigned char* const paramsBuffer[kShaderTypeCount])
{
    m_Channels = channels != nullptr ? *channels : ChannelAssigns();
    metal::PrepareRenderTargetIfNeeded();
    m_ConstantBuffers.BeginAllocConstants();
    for (int stage = kShaderVertex; stage < kShaderTypeCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        // Kept apart from the applied program, which PrepareFixedFunctionPrograms may replace:
        // SetupMetalPipeline reads this one to tell whether the caller gave a vertex program.
        m_CallerPrograms[stage] = program;
        m_AppliedPrograms[stage] = static_cast<GpuProgramMetal*>(program);
        m_AppliedParams[stage] = params[stage];
        if (program != nullptr && params[stage] != nullptr && !params[stage]->GetConstantBuffers().empty())
            m_ConstantBuffers.AllocConstantSpace(static_cast<ShaderType>(stage),
                                                 params[stage]->GetConstantBuffers()[0].size);
    }
    m_ConstantBuffers.EndAllocConstants();
    for (int stage = kShaderVertex; stage < kShaderTypeCount; ++stage)
        if (m_AppliedPrograms[stage] != nullptr && m_AppliedParams[stage] != nullptr)
            m_AppliedPrograms[stage]->ApplyGpuProgram(*m_AppliedParams[stage], paramsBuffer[stage]);
}

void GfxDeviceMetal::SetupVertexStream(const std::shared_ptr<MTLBuffer>& buffer, unsigned offset, int stream)
{
    // Four streams exist, bound at indices 1 to 4: index 0 holds the constant block, 5 the dummy
    // stream and 6 the fog constants.
    if (stream < 0 || stream >= 4)
        return;
    if (metal::g_KestoFBOState != metal::kFBOEncoderOpen && !metal::PrepareRenderTargetIfNeeded())
        return;
    // An encoder keeps its bindings between draws, so the same buffer at the same offset need not
    // be set on it again.
    if (m_StreamBuffers[stream] == buffer && m_StreamOffsets[stream] == static_cast<long>(offset))
        return;
    m_StreamBuffers[stream] = buffer;
    m_StreamOffsets[stream] = static_cast<long>(offset);
    if (metal::g_CurrentEncoder)
        metal::g_CurrentEncoder->setVertexBuffer(buffer, offset, static_cast<unsigned long>(stream + 1));
}

void GfxDeviceMetal::SetupDummyVertexStream()
{
    if (metal::g_KestoFBOState != metal::kFBOEncoderOpen && !metal::PrepareRenderTargetIfNeeded())
        return;
    if (metal::g_CurrentEncoder)
        metal::g_CurrentEncoder->setVertexBuffer(m_DummyBuffer, 0, 5);
}

// Finds or builds the generated programs for the current state and makes them the applied ones,
// with their own parameters, constant layout and values. It replaces both stages, even if the
// caller gave one of them.
bool GfxDeviceMetal::PrepareFixedFunctionPrograms(const ChannelAssigns& channels)
{
    FixedFunctionCache& cache = FixedFunctionPrograms();
    FfpState state;
    FillFFPState(state, channels);
    auto vertex = cache.vertex.find(state);
    auto fragment = cache.fragment.find(state);
    // If both are missing, one library is compiled for the two; if only one is, that stage's
    // source is compiled alone. A library that fails to compile is stored as two null programs, so
    // the same state is not compiled again on every draw.
    if (vertex == cache.vertex.end() && fragment == cache.fragment.end())
    {
        std::shared_ptr<MTLLibrary> library = CreateMTLLibraryFromSource(ffp::metal::BuildShaderSource(state));
        GpuProgramMetal* vp =
            library ? CreateMetalShaderFromLibrary(kShaderVertex, *library, "ffpMtlVProgMain") : nullptr;
        GpuProgramMetal* fp =
            library ? CreateMetalShaderFromLibrary(kShaderFragment, *library, "ffpMtlFShaderMain") : nullptr;
        vertex = cache.vertex.emplace(state, vp).first;
        fragment = cache.fragment.emplace(state, fp).first;
    }
    else if (vertex == cache.vertex.end())
        vertex = cache.vertex
                     .emplace(state, CreateMetalShaderSource(kShaderVertex, ffp::metal::BuildVProgSource(state),
                                                             "ffpMtlVProgMain"))
                     .first;
    else if (fragment == cache.fragment.end())
        fragment = cache.fragment
                       .emplace(state, CreateMetalShaderSource(kShaderFragment, ffp::metal::BuildFShaderSource(state),
                                                               "ffpMtlFShaderMain"))
                       .first;
    m_AppliedPrograms[kShaderVertex] = vertex->second;
    m_AppliedPrograms[kShaderFragment] = fragment->second;
    if (!cache.paramsFilled)
    {
        ffp::metal::FillProgramParams(cache.vertexParams, cache.fragmentParams);
        cache.paramsFilled = true;
    }
    m_AppliedParams[kShaderVertex] = &cache.vertexParams;
    m_AppliedParams[kShaderFragment] = &cache.fragmentParams;

    // This drops the block laid out for the caller's programs, whose sizes no longer apply. Each
    // parameter set must hold at least one constant buffer, as element 0 gives the size.
    m_ConstantBuffers.BeginAllocConstants();
    m_ConstantBuffers.AllocConstantSpace(kShaderVertex, cache.vertexParams.GetConstantBuffers()[0].size);
    m_ConstantBuffers.AllocConstantSpace(kShaderFragment, cache.fragmentParams.GetConstantBuffers()[0].size);
    m_ConstantBuffers.EndAllocConstants();

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // Looked up by name once and kept. The loop adds the unit number to it, so the indices of the
    // four colours must be consecutive.
    static const int kEnvColor0 = BuiltinVectorIndex("_glesTextureEnvColor0");
    for (int i = 0; i < m_TextureUnitCount && i < 4; ++i)
        values.SetVectorParam(kEnvColor0 + i, Vector4f(m_TexUnits[i].envColor));
    if (m_FFLighting)
    {
        static const int kEmission = BuiltinVectorIndex("_glesFrontMaterial.emission");
        static const int kAmbient = BuiltinVectorIndex("_glesFrontMaterial.ambient");
        static const int kDiffuse = BuiltinVectorIndex("_glesFrontMaterial.diffuse");
        static const int kSpecular = BuiltinVectorIndex("_glesFrontMaterial.specular");
        static const int kShininess = BuiltinVectorIndex("_glesFrontMaterial.shininess");
        values.SetVectorParam(kEmission, Vector4f(m_MatEmission));
        values.SetVectorParam(kAmbient, Vector4f(m_MatAmbient));
        values.SetVectorParam(kDiffuse, Vector4f(m_MatDiffuse));
        values.SetVectorParam(kSpecular, Vector4f(m_MatSpecular));
        const float s = m_MatShininess;
        values.SetVectorParam(kShininess, Vector4f(s, s, s, s));
    }
    if (m_AppliedPrograms[kShaderVertex] != nullptr)
        m_AppliedPrograms[kShaderVertex]->ApplyFFPGpuProgram(cache.vertexParams, values);
    if (m_AppliedPrograms[kShaderFragment] != nullptr)
        m_AppliedPrograms[kShaderFragment]->ApplyFFPGpuProgram(cache.fragmentParams, values);
    return true;
}

// Makes the current encoder ready for a draw and returns false if the draw must be skipped. The
// programs are settled first, as the key holds them; BeforeDrawCall then uploads constants and may
// open the encoder, so the encoder is read only after it.
bool GfxDeviceMetal::SetupMetalPipeline(MetalVertexDecl* decl, const ChannelAssigns& channels)
{
    if (decl == nullptr)
        return false;
    m_ColorChannelBound = channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;
    // A negative mode counts as no fog. So does a pass without a caller's vertex program: its
    // functions are fetched with mode 0 and no fog buffer is bound.
    int fogMode = m_FogParams.mode < 0 ? 0 : m_FogParams.mode;
    if (m_CallerPrograms[kShaderVertex] == nullptr)
        fogMode = 0;
    if (m_AppliedPrograms[kShaderVertex] == nullptr || m_AppliedPrograms[kShaderFragment] == nullptr)
        PrepareFixedFunctionPrograms(channels);

    PipeKey key;
    // Clears the padding and the formats past the last colour target, so that leftover stack bytes
    // cannot make two equal keys differ.
    memset(&key, 0, sizeof key);
    key.vertexProgram = m_AppliedPrograms[kShaderVertex];
    key.fragmentProgram = m_AppliedPrograms[kShaderFragment];
    key.vertexDecl = decl;
    key.blendState = m_Blend;
    const metal::FramebufferAttachmentsMetal& target = metal::g_KestoFBO;
    for (int i = 0; i < target.colorCount && i < 4; ++i)
    {
        const RenderSurfaceMetal* surface = target.color[i];
        // A dummy or missing surface gets the invalid format, which is 0; GetPipeline then leaves
        // that attachment's blending at its defaults.
        key.colorFormats[i] = surface != nullptr && !metal::IsDummySurface(surface) && surface->texture
                                  ? surface->texture->pixelFormat()
                                  : MTLPixelFormatInvalid;
    }
    const RenderSurfaceMetal* depth = target.depth;
    const bool depthReal = depth != nullptr && !metal::IsDummySurface(depth);
    key.depthFormat = depthReal && depth->texture ? depth->texture->pixelFormat() : MTLPixelFormatInvalid;
    key.stencilFormat = depthReal && depth->secondTexture ? depth->secondTexture->pixelFormat() : MTLPixelFormatInvalid;
    key.fogMode = fogMode;
    key.sampleCount = target.color[0] != nullptr ? target.color[0]->samples : 1;
    key.depthWrite = m_Depth != nullptr && m_Depth->sourceState.depthWrite ? 1 : 0;
    key.hasStencil = depthReal && depth->secondTexture ? 1 : 0;
    const std::shared_ptr<MTLRenderPipelineState>& pipeline = GetPipeline(key);

    BeforeDrawCall(false);
    MTLRenderCommandEncoder* encoder = metal::g_CurrentEncoder.get();
    // A pipeline Metal refused (null) skips the draw.
    if (encoder == nullptr || !pipeline)
        return false;
    if (pipeline.get() != m_LastPipeline)
    {
        encoder->setRenderPipelineState(pipeline);
        m_LastPipeline = pipeline.get();
    }
    // The change flags are cleared only past the early return, so a skipped draw leaves its
    // changes for the next one that has an encoder and a pipeline.
    if (m_DepthStencilChanged)
    {
        m_DepthStencilChanged = false;
        DepthStencilKey dsKey;
        memset(&dsKey, 0, sizeof dsKey);
        // The key holds the addresses of the state records, not their contents: a record must not
        // change once a state was built from it.
        dsKey.depthState = m_Depth;
        dsKey.stencilState = m_Stencil;
        dsKey.invertProjection = m_InvertProjectionMatrix ? 1 : 0;
        encoder->setDepthStencilState(GetDepthStencil(dsKey));
        // Not part of the key, so one state object serves every reference value; a new value still
        // needs m_DepthStencilChanged set to get here.
        encoder->setStencilReferenceValue(static_cast<uint32_t>(m_StencilRef));
    }
    if (m_RasterChanged && m_Raster != nullptr)
    {
        m_RasterChanged = false;
        const GfxRasterState& raster = m_Raster->sourceState;
        encoder->setCullMode(Lookup(kCullModesMetal, raster.cullMode));
        // Counter-clockwise when an odd number of the three flags is set. With none, the first
        // comparison is true and differs from false: clockwise. With only m_TransformBackface it
        // is false and matches false: counter-clockwise. Adding m_InvertProjectionMatrix turns it
        // back. With culling off the winding is always clockwise.
        const bool counterClockwise =
            raster.cullMode != 0 && ((m_TransformBackface == m_UserBackface) == m_InvertProjectionMatrix);
        encoder->setFrontFacingWinding(counterClockwise ? MTLWindingCounterClockwise : MTLWindingClockwise);
        encoder->setDepthBias(static_cast<float>(static_cast<int>(raster.depthBias)), raster.slopeScaledDepthBias,
                              0.0F);
        encoder->setTriangleFillMode(m_Wireframe ? MTLTriangleFillModeLines : MTLTriangleFillModeFill);
    }
    if (key.fogMode > 0 && m_FogBuffer)
    {
        // The vertex stage's part takes the first 16 bytes and the fragment stage's follows. The
        // fragment index is 1 because BindBuffer puts that stage's constants at 0.
        encoder->setVertexBuffer(m_FogBuffer, static_cast<unsigned long>(m_FogWriteOffset), 6);
        encoder->setFragmentBuffer(m_FogBuffer, static_cast<unsigned long>(m_FogWriteOffset + 16), 1);
    }
    return true;
}

MTLRenderCommandEncoder* GfxDeviceMetal::PrepareDraw(MetalVertexDecl* decl, const ChannelAssigns& channels)
{
    if (decl != nullptr && decl->needsDummyStream)
        SetupDummyVertexStream();
    return SetupMetalPipeline(decl, channels) ? metal::g_CurrentEncoder.get() : nullptr;
}

// Returns the pipeline for the key, building it on first use. A null result is cached as well, so
// a description Metal refused is reported once and not tried again for later draws.
const std::shared_ptr<MTLRenderPipelineState>& GfxDeviceMetal::GetPipeline(const PipeKey& key)
{
    auto found = m_Pipelines.find(key);
    if (found != m_Pipelines.end())
        return found->second;
    auto d = metal::NewDescriptor<MTLRenderPipelineDescriptor>(metal::MTLRenderPipelineDescriptorClass);
    d->depthAttachmentPixelFormat = static_cast<MTLPixelFormat>(key.depthFormat);
    d->stencilAttachmentPixelFormat = static_cast<MTLPixelFormat>(key.stencilFormat);
    d->sampleCount = static_cast<unsigned long>(std::max(key.sampleCount, 1));
    const auto* blend = static_cast<const DeviceBlendState*>(key.blendState);
    // The count comes from the bound target, not from the key, so the target must still be the one
    // the key was filled from.
    for (int i = 0; i < metal::g_KestoFBO.colorCount && i < 4; ++i)
    {
        auto a = metal::NewDescriptor<MTLRenderPipelineColorAttachmentDescriptor>(
            metal::MTLRenderPipelineColorAttachmentDescriptorClass);
        a->pixelFormat = static_cast<MTLPixelFormat>(key.colorFormats[i]);
        if (blend != nullptr && key.colorFormats[i] != 0)
        {
            const GfxBlendState& b = blend->sourceState;
            // Source times one plus destination times zero, with all channels written, is a plain
            // overwrite and needs no blending. The mask belongs in the test because it is set only
            // in the branch below: a mask of 7 with the same factors must enter it.
            const bool opaque = b.srcBlend == 1 && b.srcBlendAlpha == 1 && b.dstBlend == 0 && b.dstBlendAlpha == 0 &&
                                b.blendOp == 0 && b.blendOpAlpha == 0 && b.renderTargetWriteMask == 15;
            a->blendingEnabled = !opaque;
            if (a->blendingEnabled)
            {
                a->rgbBlendOperation = BlendOperation(b.blendOp);
                a->alphaBlendOperation = BlendOperation(b.blendOpAlpha);
                a->sourceRGBBlendFactor = Lookup(kBlendModeMetal, b.srcBlend);
                a->sourceAlphaBlendFactor = Lookup(kBlendModeMetal, b.srcBlendAlpha);
                a->destinationRGBBlendFactor = Lookup(kBlendModeMetal, b.dstBlend);
                a->destinationAlphaBlendFactor = Lookup(kBlendModeMetal, b.dstBlendAlpha);
                a->writeMask = b.renderTargetWriteMask;
            }
        }
        d->colorAttachments[i] = a;
    }
    auto* vertex = const_cast<GpuProgramMetal*>(static_cast<const GpuProgramMetal*>(key.vertexProgram));
    auto* fragment = const_cast<GpuProgramMetal*>(static_cast<const GpuProgramMetal*>(key.fragmentProgram));
    if (vertex != nullptr)
        d->vertexFunction = vertex->GetShader(key.fogMode);
    if (fragment != nullptr)
        d->fragmentFunction = fragment->GetShader(key.fogMode);
    // The declaration is read without a null test: SetupMetalPipeline returns before making a key
    // without one.
    d->vertexDescriptor = static_cast<const MetalVertexDecl*>(key.vertexDecl)->descriptor;
    std::shared_ptr<NSError> error;
    std::shared_ptr<MTLRenderPipelineState> state =
        metal::g_Device ? metal::g_Device->newRenderPipelineStateWithDescriptor(*d, &error) : nullptr;
    if (error)
        printf_console("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription().c_str(),
                       error->localizedFailureReason().c_str());
    return m_Pipelines.emplace(key, std::move(state)).first->second;
}

const std::shared_ptr<MTLDepthStencilState>& GfxDeviceMetal::GetDepthStencil(const DepthStencilKey& key)
{
    auto found = m_DepthStencils.find(key);
    if (found != m_DepthStencils.end())
        return found->second;
    // A descriptor left null means no stencil test for that face, so a function of 0 turns off one
    // face without touching the other.
    std::shared_ptr<MTLStencilDescriptor> front, back;
    if (const auto* stencil = static_cast<const DeviceStencilState*>(key.stencilState))
    {
        const GfxStencilState& s = stencil->sourceState;
        auto make = [&](int func, int fail, int zfail, int pass) {
            auto d = metal::NewDescriptor<MTLStencilDescriptor>(metal::MTLStencilDescriptorClass);
            d->stencilCompareFunction = Lookup(kCompareFunctionsMetal, func);
            d->stencilFailureOperation = Lookup(kStencilOpMetal, fail);
            d->depthFailureOperation = Lookup(kStencilOpMetal, zfail);
            d->depthStencilPassOperation = Lookup(kStencilOpMetal, pass);
            d->readMask = s.readMask;
            d->writeMask = s.writeMask;
            return d;
        };
        if (s.stencilFuncFront != 0)
            front = make(s.stencilFuncFront, s.stencilFailOpFront, s.stencilZFailOpFront, s.stencilPassOpFront);
        if (s.stencilFuncBack != 0)
            back = make(s.stencilFuncBack, s.stencilFailOpBack, s.stencilZFailOpBack, s.stencilPassOpBack);
    }
    auto d = metal::NewDescriptor<MTLDepthStencilDescriptor>(metal::MTLDepthStencilDescriptorClass);
    const auto* depth = static_cast<const DeviceDepthState*>(key.depthState);
    // Without a depth state the test always passes and nothing is written, so the draw ignores
    // depth.
    d->depthCompareFunction = Lookup(kCompareFunctionsMetal, depth != nullptr ? depth->sourceState.depthFunc : 0);
    d->depthWriteEnabled = depth != nullptr && depth->sourceState.depthWrite;
    // Systems before iOS 8.1 take the faces the other way round when the projection is inverted.
    if (IsIOS81OrNewer() || key.invertProjection == 0)
    {
        d->frontFaceStencil = front;
        d->backFaceStencil = back;
    }
    else
    {
        d->frontFaceStencil = back;
        d->backFaceStencil = front;
    }
    d->label = "DepthState_#" + std::to_string(m_DepthStencils.size());
    std::shared_ptr<MTLDepthStencilState> state =
        metal::g_Device ? metal::g_Device->newDepthStencilStateWithDescriptor(*d) : nullptr;
    return m_DepthStencils.emplace(key, std::move(state)).first->second;
}

// Works out a derived matrix the first time it is asked for and marks it with one bit per index.
// BeforeDrawCall clears the marks when the world-view matrix is remade; the results also rest on
// the projection, the normalization mode and the instance scale, so a change to one of those needs
// the marks cleared as well.
const Matrix4x4f& GfxDeviceMetal::PerDrawMatrix(int index)
{
    PerDrawMatrices& cache = m_PerDraw;
    const unsigned bit = 1u << index;
    if ((cache.valid & bit) != 0)
        return cache.matrices[index];
    Matrix4x4f& m = cache.matrices[index];
    const float invScale = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale).w;
    const bool rescale = m_NormalizationMode == kNormalizationRescale;
    switch (index)
    {
        case kShaderInstanceMatMVP: MultiplyMatrices4x4(&m_DeviceProjection, &m_WorldView, &m); break;
        case kShaderInstanceMatInvM:
            // Rescaling comes before the inversion, to undo a uniform scale: with a scale of 2 and
            // a factor of 0.5 the axes are back to length 1, and so are those of the inverse.
            m = rescale ? ScaleUpper3x3(m_World, invScale) : m_World;
            m.Invert_Full();
            break;
        case kShaderInstanceMatTransMV:
            m = m_WorldView;
            m.Transpose();
            break;
        case kShaderInstanceMatInvTransMV:
            m = rescale ? ScaleUpper3x3(m_WorldView, invScale) : m_WorldView;
            m.Invert_Full();
            m.Transpose();
            break;
        case kShaderInstanceMatNormalMatrix:
            m = rescale ? ScaleUpper3x3(m_WorldView, invScale) : m_WorldView;
            // Elements 12 to 14 are the translation, which must not move a direction.
            m.m_Data[12] = m.m_Data[13] = m.m_Data[14] = 0.0F;
            break;
        default: break;
    }
    cache.valid |= bit;
    return m;
}

void GfxDeviceMetal::UploadPerDrawBuiltins(ShaderType stage, const GpuProgramParameters& params)
{
    if (m_ConstantBuffers.PeekStageBlock(stage) == nullptr)
        return;
    // Values equal to those the block holds are not written, so that a draw changing nothing
    // shares the previous draw's block.
    auto write = [&](int offset, const void* data, size_t bytes) {
        // Peeking does not carry out a waiting copy, but GetStageBlock does and may move the
        // block, so both addresses are fetched anew for each value instead of being kept. The
        // comparison is by bytes: 0.0 and -0.0 count as different, which costs only a write.
        if (memcmp(m_ConstantBuffers.PeekStageBlock(stage) + offset, data, bytes) != 0)
            memcpy(m_ConstantBuffers.GetStageBlock(stage) + offset, data, bytes);
    };
    auto writeMatrix = [&](int offset, const Matrix4x4f& m) { write(offset, m.m_Data, sizeof m.m_Data); };
    static const Matrix4x4f kIdentity;
    const BuiltinShaderParamIndices& indices = params.GetBuiltinParams();
    for (int i = 0; i < kShaderInstanceMatCount; ++i)
    {
        // A negative index means the program does not take this matrix, so it is not computed
        // either.
        const int offset = indices.mat[i].gpuIndex;
        if (offset < 0)
            continue;
        switch (i)
        {
            case kShaderInstanceMatMV: writeMatrix(offset, m_WorldView); break;
            case kShaderInstanceMatM: writeMatrix(offset, m_World); break;
            case kShaderInstanceMatMVP:
            case kShaderInstanceMatInvM:
            case kShaderInstanceMatTransMV:
            case kShaderInstanceMatInvTransMV:
            case kShaderInstanceMatNormalMatrix: writeMatrix(offset, PerDrawMatrix(i)); break;
            default:
            {
                // Every index without a case above is taken as a texture matrix, numbered from
                // kShaderInstanceMatTexture0; a new instance matrix therefore needs its own case.
                const int unit = i - kShaderInstanceMatTexture0;
                if (unit >= m_TextureUnitCount)
                {
                    writeMatrix(offset, kIdentity);
                    break;
                }
                const TextureUnitFFStateMetal& state = m_TexUnits[unit];
                const int mode = state.texGen == 255 ? 0 : state.texGen;
                if (mode == kTexGenEyeLinear)
                    writeMatrix(offset, state.matrix * m_WorldView);
                else if (mode == kTexGenCubeReflect || mode == kTexGenCubeNormal)
                {
                    // The length of the world's X axis stands for a uniform scale: at 2 the factor
                    // is 0.5, which cancels it. A length of 0 would divide by zero, so the factor
                    // is then 1. These modes ignore the unit's own matrix.
                    const float length = Magnitude(m_World.GetAxisX());
                    Matrix4x4f m = ScaleUpper3x3(m_WorldView, length > 0.0F ? 1.0F / length : 1.0F);
                    m.m_Data[12] = m.m_Data[13] = m.m_Data[14] = 0.0F;
                    writeMatrix(offset, m);
                }
                else if (mode >= kTexGenNone && mode <= kTexGenObject)
                    writeMatrix(offset, state.identityMatrix ? kIdentity : state.matrix);
                else
                {
                    // An unknown mode writes the identity.
                    printf_console("Unknown TexGen mode %d", mode);
                    writeMatrix(offset, kIdentity);
                }
                break;
            }
        }
    }
    const int scaleOffset = indices.vec[kShaderInstanceVecScale].gpuIndex;
    if (scaleOffset >= 0)
    {
        const Vector4f scale = GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale);
        // Only as many floats as the program declares are written, so a dim of 1 puts down 4 bytes
        // and leaves the constants after it alone. The clamp keeps the read inside the four
        // components.
        const int count = std::clamp<int>(indices.vec[kShaderInstanceVecScale].dim, 1, 4);
        write(scaleOffset, scale.GetPtr(), sizeof(float) * static_cast<size_t>(count));
    }
}

void GfxDeviceMetal::BeforeDrawCall(bool)
{
    // Either of the low two bits means that m_WorldView is stale; the higher bits are kept. This
    // must come before the uploads, which read m_WorldView and the matrices cached from it.
    if ((m_MatricesChanged & 3) != 0)
    {
        m_WorldView = m_View * m_World;
        m_MatricesChanged &= ~3u;
        m_PerDraw.valid = 0;
    }
    metal::PrepareRenderTargetIfNeeded();
    for (int stage = kShaderVertex; stage < kShaderTypeCount; ++stage)
    {
        if (m_AppliedPrograms[stage] == nullptr || m_AppliedParams[stage] == nullptr)
            continue;
        UploadPerDrawBuiltins(static_cast<ShaderType>(stage), *m_AppliedParams[stage]);
        m_ConstantBuffers.BindBuffer(static_cast<ShaderType>(stage), 0, metal::g_CurrentEncoder.get());
    }
    for (int stage = kShaderVertex; stage < kShaderTypeCount; ++stage)
        ApplyMaterialPropertyBlockValuesMetal(m_AppliedPrograms[stage], m_AppliedParams[stage],
                                              static_cast<ShaderType>(stage));
    m_MaterialProperties.clear();
    m_MaterialPropertyValues.clear();
    m_ConstantBuffers.CopyPreviousBlockForNewDrawCall();
}

// Looks up each property by name in one stage's parameters; a property this stage does not have is
// passed over, as it may belong to the other.
void GfxDeviceMetal::ApplyMaterialPropertyBlockValuesMetal(GpuProgramMetal* program, const GpuProgramParameters* params,
                                                           ShaderType stage)
{
    if (program == nullptr || params == nullptr || m_MaterialProperties.empty())
        return;
    uint8_t* block = m_ConstantBuffers.GetStageBlock(stage);
    for (const MaterialPropertyBlock::Property& property : m_MaterialProperties)
    {
        // The sign is tested before the cast, which would turn -1 into a huge number. The sum must
        // stay within the list: a 4 by 4 matrix at offset 12 needs 28 values.
        if (property.offset < 0 ||
            static_cast<size_t>(property.offset) + property.rows * property.cols > m_MaterialPropertyValues.size())
            continue;
        const float* values = m_MaterialPropertyValues.data() + property.offset;
        Fennic::FastPropertyName name;
        name.index = property.name;
        if (property.texDim != 0)
        {
            const GpuProgramParameters::TextureParameter* texture =
                params->FindTextureParam(name, static_cast<TextureDimension>(property.texDim));
            if (texture == nullptr)
                continue;
            // The slot holds the bits of an integer id, not a number to convert, so they are
            // copied unchanged.
            int32_t bits = 0;
            memcpy(&bits, values, sizeof bits);
            SetTexture(stage, texture->index, texture->samplerIndex, TextureID(bits), texture->dim,
                       std::numeric_limits<float>::infinity());
            continue;
        }
        const GpuProgramParameters::ValueParameter* param = params->FindParam(name);
        if (param == nullptr || block == nullptr)
            continue;
        // A matrix is taken as 16 values: 64 bytes as floats, or 32 once converted to halves.
        // Parameters of any type other than float get halves.
        if (property.rows == 4)
        {
            if (param->type == kShaderParamFloat)
                memcpy(block + param->index, values, 64);
            else
            {
                unsigned short halves[16];
                g_FloatToHalf.Convert(16, values, halves);
                memcpy(block + param->index, halves, sizeof halves);
            }
        }
        else if (property.rows == 1)
        {
            // Four values are read only when the property has four columns; otherwise the first is
            // padded with zeros, so a single 5 gives 5, 0, 0, 0 and nothing past its entry is
            // read.
            const float vector[4] = {values[0], property.cols == 4 ? values[1] : 0.0F,
                                     property.cols == 4 ? values[2] : 0.0F, property.cols == 4 ? values[3] : 0.0F};
            WriteToCB(block, param->type, param->index, vector, param->cols);
        }
    }
}
