/*
 * Implements the device's state, texture, render surface, buffer and frame operations on top of
 * the Metal helpers. Most setters only store a value and raise a changed flag or drop cached
 * matrices, leaving the Metal calls to the draw path; viewport and scissor go on to the frame
 * buffer code at once. Switching render targets and presenting both call InvalidateState, because
 * bindings made on one encoder do not carry over to the next. A frame runs from
 * StartFrameRendering through BeginFrame to PresentFrame, and FrameFinishedRendering later reports
 * which frame's buffers may be reused.
 */
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/FrameBufferMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalContext.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/GfxDevice/metal/MetalVBO.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const int kFogBufferSize = 32768;
const int kDynamicVertexBytes = 1048576;
const int kDynamicIndexBytes = 65536;
// The texture made instead of one too large at every level: format 5, one texel.
const uint8_t kTooLargeTexel[4] = {0xFF, 0x80, 0x80, 0xFF};
} // namespace

// ---- creation ----------------------------------------------------------------------------------

GfxDevice* CreateMetalGfxDevice()
{
    const metal::ShellHooks& hooks = metal::GetShellHooks();
    int width = 0, height = 0;
    // The size stays 0 by 0 when the shell gives no hook, and the window rectangle is set from it
    // even if no device follows.
    if (hooks.initMainScreenRendering != nullptr)
        hooks.initMainScreenRendering(&width, &height);
    std::shared_ptr<MTLDevice> device = metal::ShellDevice();
    printf_console("Init: screen size %ix%i\n", width, height);
    RenderManager::WindowRect rect;
    rect.x = rect.y = 0.0F;
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
    RenderManager::SetWindowRect(rect);
    if (!device)
        return nullptr;
    // Fills the capabilities before the device exists; UploadTexture2D relies on maxTextureSize
    // from them.
    gGraphicsCaps.InitMetal();
    return new GfxDeviceMetal(device);
}

GfxDeviceMetal::GfxDeviceMetal(std::shared_ptr<MTLDevice> device) : m_MTLDevice(std::move(device)), m_VertexDecls(*this)
{
    metal::InitMetalSupport();
    metal::g_Device = m_MTLDevice;
    for (RenderSurfaceMetal* record : {static_cast<RenderSurfaceMetal*>(&metal::g_BackBufferColorSurface),
                                       static_cast<RenderSurfaceMetal*>(&metal::g_BackBufferDepthSurface)})
    {
        // The back buffer records are globals that outlive a device, so a second device would find
        // the first one's values. The assignment resets just the base part, which is why the
        // textures and the sample count are reset one by one.
        static_cast<RenderSurfaceBase&>(*record) = RenderSurfaceBase();
        record->texture.reset();
        record->secondTexture.reset();
        record->samples = 1;
        // This mark makes DestroyRenderSurface leave the record alone, as it is a global and was
        // not allocated like the other surfaces.
        record->backBuffer = true;
    }
    metal::g_BackBufferColorSurface.colorSurface = true;
    metal::g_BackBufferDepthSurface.colorSurface = false;
    SetBackBufferColorSurface(&metal::g_BackBufferColorSurface);
    SetBackBufferDepthSurface(&metal::g_BackBufferDepthSurface);
    m_ConstantBuffers.NewFrame(0);
    for (float& value : m_LastFogValues)
        value = -1.0F;
    // The base device's OnCreate ran in its constructor (and OnDelete runs in its destructor).
    InvalidateState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    m_UsesOpenGLTextureCoords = false;
    m_UsesHalfTexelOffset = false;
    m_IsThreadable = true;
    m_MaxBufferedFrames = -1;
    m_FramebufferDepthFormat = kDepthFormat24;
    m_NormalizationMode = -1;
    m_TransformBackface = m_UserBackface = m_Wireframe = false;
    MakeDummyAndFogBuffers();
}

void GfxDeviceMetal::MakeDummyAndFogBuffers()
{
    const float ones[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    m_DummyBuffer = metal::CreateBuffer(ones, sizeof ones);
    m_FogBuffer = metal::CreateBuffer(nullptr, kFogBufferSize);
    if (m_FogBuffer)
        m_FogBuffer->setLabel("FogConstantBuffer");
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    // Everything holding Metal objects is released before the globals at the end: the encoder goes
    // first, then its command buffer, then the device. The globals are shared pointers and would
    // otherwise keep the objects alive after this device is gone.
    MetalVBO::CleanupSharedBuffers();
    m_DynamicVBO.reset();
    m_VertexDecls.Clear();
    m_ConstantBuffers.Clear();
    m_Textures.ClearTextureResources();
    m_FogBuffer.reset();
    m_DummyBuffer.reset();
    m_ImmediateVertices.clear();
    metal::g_CurrentEncoder.reset();
    metal::g_CurrentCommandBuffer.reset();
    metal::g_Device.reset();
}

// ---- state objects ---------------------------------------------------------------------------

DeviceBlendState* GfxDeviceMetal::CreateBlendState(const GfxBlendState& state)
{
    return m_BlendStates.Get(state);
}
DeviceDepthState* GfxDeviceMetal::CreateDepthState(const GfxDepthState& state)
{
    return m_DepthStates.Get(state);
}
DeviceStencilState* GfxDeviceMetal::CreateStencilState(const GfxStencilState& state)
{
    return m_StencilStates.Get(state);
}
DeviceRasterState* GfxDeviceMetal::CreateRasterState(const GfxRasterState& state)
{
    return m_RasterStates.Get(state);
}

void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // No comparison and no changed flag here: the blend state is part of PipeKey, so a different
    // one leads to a different pipeline, and alphaRef may change while the state stays the same.
    m_Blend = state;
    static const int kAlphaTestReference = BuiltinVectorIndex("_glesAlphaTestReference");
    GetBuiltinParamValues().SetVectorParam(kAlphaTestReference, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state == m_Raster)
        return;
    m_Raster = state;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_Depth)
        return;
    m_Depth = state;
    m_DepthStencilChanged = true;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is compared as well, because the same state object can be set again with
    // another reference.
    if (state == m_Stencil && stencilRef == m_StencilRef)
        return;
    m_Stencil = state;
    m_StencilRef = stencilRef;
    m_DepthStencilChanged = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserBackface)
        return;
    m_UserBackface = enable;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetWireframe(bool wire)
{
    if (wire == m_Wireframe)
        return;
    m_Wireframe = wire;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetInverseScale(float scale)
{
    GfxDevice::SetInverseScale(scale);
    m_PerDraw.valid = 0;
}

void GfxDeviceMetal::SetNormalizationBackface(NormalizationMode mode, bool backface)
{
    // Stored before the early return below, so a new mode takes effect even when the backface flag
    // stays the same. Only a changed mode drops the per-draw matrices; only a changed flag touches
    // raster state.
    if (mode != m_NormalizationMode)
        m_PerDraw.valid = 0;
    m_NormalizationMode = mode;
    if (backface == m_TransformBackface)
        return;
    m_TransformBackface = backface;
    m_RasterChanged = true;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable)
{
    if (enable == m_InvertProjectionMatrix)
        return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    m_MatricesChanged |= 4;
    m_RasterChanged = m_DepthStencilChanged = true;
}

// Forgets what is believed to be bound, so that the next draw sends it all again. The values
// chosen (null, -1) differ from any real binding, which makes the comparisons in the setters fail.
// Matrices, viewport, scissor and the cached pipelines are kept, since they do not depend on the
// encoder.
void GfxDeviceMetal::InvalidateState()
{
    m_ImmediateVertices.clear();
    m_ImmediateCurrent = ImmediateVertexMetal();
    m_ImmediateColorGiven = false;
    m_Stencil = nullptr;
    m_Raster = nullptr;
    m_Depth = nullptr;
    m_Blend = nullptr;
    m_RasterChanged = m_DepthStencilChanged = true;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        m_CallerPrograms[stage] = nullptr;
        m_AppliedPrograms[stage] = nullptr;
        m_AppliedParams[stage] = nullptr;
        for (TextureID& id : m_BoundTextures[stage])
            id = TextureID(-1);
    }
    for (int stream = 0; stream < 4; ++stream)
    {
        m_StreamBuffers[stream].reset();
        // Real offsets are unsigned, so -1 never equals one and the stream is bound again.
        m_StreamOffsets[stream] = -1;
    }
    m_LastPipeline = nullptr;
    m_StencilRef = -1;
    m_TextureUnitCount = 0;
    for (TextureUnitFFStateMetal& unit : m_TexUnits)
        unit.Invalidate();
    m_PositionTexGenMask = m_NormalTexGenMask = 0;
}

// ---- matrices, viewport, scissor -------------------------------------------------------------

void GfxDeviceMetal::SetWorldMatrix(const float matrix[16])
{
    memcpy(m_World.m_Data, matrix, sizeof m_World.m_Data);
    m_MatricesChanged |= 1;
    m_PerDraw.valid = 0;
}

void GfxDeviceMetal::SetViewMatrix(const float matrix[16])
{
    memcpy(m_View.m_Data, matrix, sizeof m_View.m_Data);
    // Bits 1 and 2 together: the view changes, and the world matrix is reset to identity below. A
    // caller must therefore set the view before the world matrix, or the world matrix is lost.
    m_MatricesChanged |= 3;
    m_ViewProjection = m_DeviceProjection * m_View;
    m_World.SetIdentity();
    m_PerDraw.valid = 0;
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    // Converts the copy in place; m_Projection keeps what the caller passed, so
    // GetProjectionMatrix returns it unchanged.
    CalculateDeviceProjectionMatrix(m_DeviceProjection, false, m_InvertProjectionMatrix);
    m_MatricesChanged |= 4;
    m_PerDraw.valid = 0;
}

void GfxDeviceMetal::GetMatrix(float outMatrix[16]) const
{
    auto* self = const_cast<GfxDeviceMetal*>(this);
    // The product is rebuilt only when the world or view bit is set. The projection bit (4) is
    // left alone, as this result does not depend on it. The const_cast lets a const getter refresh
    // its cache.
    if ((m_MatricesChanged & 3) != 0)
    {
        self->m_WorldView = m_View * m_World;
        self->m_MatricesChanged &= ~3u;
    }
    memcpy(outMatrix, m_WorldView.m_Data, sizeof m_WorldView.m_Data);
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    // The device's own copy answers GetViewport; the one in the frame buffer code is replaced
    // whenever a new target is set.
    memcpy(m_Viewport, rect, sizeof rect);
    metal::SetActiveViewport(rect);
}

void GfxDeviceMetal::GetViewport(int* outValues) const
{
    memcpy(outValues, m_Viewport, sizeof m_Viewport);
}

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    memcpy(m_Scissor, rect, sizeof rect);
    metal::SetActiveScissor(rect);
}

void GfxDeviceMetal::DisableScissor()
{
    metal::DisableScissor();
}

void GfxDeviceMetal::GetScissorRect(int values[4]) const
{
    memcpy(values, m_Scissor, sizeof m_Scissor);
}

int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    // Gives 0 once the target has been finished, because finishing clears the first colour
    // surface.
    return metal::g_KestoFBO.color[0] != nullptr ? metal::g_KestoFBO.color[0]->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    return metal::g_KestoFBO.color[0] != nullptr ? metal::g_KestoFBO.color[0]->height : 0;
}

// ---- textures --------------------------------------------------------------------------------

void GfxDeviceMetal::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                TextureDimension dim, float bias)
{
    (void)dim;
    if (shaderType < 0 || shaderType >= kShaderTypeCount || unit < 0 || unit >= 32)
        return;
    if (m_BoundTextures[shaderType][unit] == texture)
        return;
    // Recorded only on success, so a texture that could not be bound is tried again at the next
    // call instead of being taken for bound.
    if (m_Textures.SetTexture(shaderType, unit, samplerUnit, texture, bias))
        m_BoundTextures[shaderType][unit] = texture;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, TextureDimension, TextureFilterMode filter,
                                      TextureWrapMode wrap, int anisoLevel, bool hasMipMap, TextureColorSpace)
{
    m_Textures.SetTextureParams(texture, filter, wrap, anisoLevel, hasMipMap);
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    if (MTLTexture* native = TexturesMetal::GetNativeTexture(texture))
        native->setLabel(name != nullptr ? name : "");
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, TextureDimension, unsigned char* srcData, int, int width,
                                     int height, unsigned format, int mipCount, unsigned, int skipMipLevels,
                                     TextureUsageMode, TextureColorSpace colorSpace)
{
    const TextureFormat textureFormat = static_cast<TextureFormat>(format);
    mipCount = std::max(mipCount, 1);
    // At least one level must remain, so no more than mipCount - 1 can be skipped. The loop below
    // then backs off until both sides are at least 8: for 64 by 32 with 7 levels and 3 to skip, 32
    // >> 3 is 4, so 2 are skipped and 16 by 8 is uploaded with 5 levels.
    int skip = std::min(skipMipLevels, mipCount - 1);
    while (skip >= 1 && ((width >> skip) < 8 || (height >> skip) < 8))
        --skip;
    skip = std::max(skip, 0);
    int skipped = 0;
    auto skipLevel = [&]() {
        // Moves past the level being dropped, which relies on the levels lying one after another
        // from the largest down. The size has to be taken before width and height are halved. Null
        // data stays null.
        if (srcData != nullptr)
            srcData += CalculateImageSize(width, height, textureFormat);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++skipped;
    };
    while (skipped < skip)
        skipLevel();
    const int maxSize = gGraphicsCaps.maxTextureSize;
    // The size limit overrides the minimum of 8 above. With a limit of 4096, an 8192 by 16 image
    // with 3 levels drops one and goes up as 4096 by 8 with 2 levels.
    while (skipped < mipCount - 1 && (width > maxSize || height > maxSize))
        skipLevel();
    if (width > maxSize || height > maxSize)
    {
        m_Textures.UploadTexture2D(texture, kTooLargeTexel, 1, 1, kTexFormatARGB32, 1, colorSpace);
        return;
    }
    m_Textures.UploadTexture2D(texture, srcData, width, height, textureFormat, mipCount - skipped, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int, int mipLevel, int x, int y,
                                            int width, int height, unsigned format, TextureColorSpace colorSpace)
{
    m_Textures.UploadTextureSubData2D(texture, srcData, mipLevel, x, y, width, height,
                                      static_cast<TextureFormat>(format), colorSpace);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, unsigned char* srcData, int, int faceDataSize, int size,
                                       unsigned format, int mipCount, unsigned, TextureColorSpace colorSpace)
{
    m_Textures.UploadTextureCube(texture, srcData, faceDataSize, size, static_cast<TextureFormat>(format), mipCount,
                                 colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, unsigned char* srcData, int, int width, int height, int depth,
                                     unsigned format, int mipCount, unsigned)
{
    m_Textures.UploadTexture3D(texture, srcData, width, height, depth, static_cast<TextureFormat>(format), mipCount);
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    TexturesMetal::DeleteTexture(texture);
    // An id that is handed out again later would otherwise look already bound, and SetTexture
    // would skip the new texture.
    for (auto& stage : m_BoundTextures)
        for (TextureID& bound : stage)
            if (bound == texture)
                bound = TextureID(-1);
}

void* GfxDeviceMetal::GetNativeTexturePointer(TextureID id)
{
    return TexturesMetal::GetNativeTexture(id);
}

TextureID GfxDeviceMetal::CreateExternalTextureFromNative(intptr_t nativeTex, int)
{
    auto* texture = reinterpret_cast<MTLTexture*>(nativeTex);
    // Takes a share in the native texture, so it stays alive as long as it is registered. The
    // pointer must belong to an object already owned by a shared_ptr, as shared_from_this
    // requires.
    return TextureID(TexturesMetal::RegisterNativeTexture(
        texture != nullptr ? std::static_pointer_cast<MTLTexture>(texture->shared_from_this()) : nullptr));
}

void GfxDeviceMetal::UpdateExternalTextureFromNative(TextureID tex, intptr_t nativeTex)
{
    RegisterNativeTexture(tex, nativeTex);
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID id, intptr_t native)
{
    auto* texture = reinterpret_cast<MTLTexture*>(native);
    TexturesMetal::AddCreatedTexture(
        id, texture != nullptr ? std::static_pointer_cast<MTLTexture>(texture->shared_from_this()) : nullptr, false);
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID id)
{
    TexturesMetal::UnregisterNativeTexture(id);
}

// ---- render surfaces -------------------------------------------------------------------------

RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                             int, TextureDimension dim, RenderTextureFormat format,
                                                             unsigned createFlags)
{
    return RenderSurfaceHandle(
        metal::CreateColorRenderSurfaceFull(format, textureID, dim, createFlags, {width, height, samples, false}));
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                             TextureDimension dim, DepthBufferFormat depthFormat,
                                                             unsigned createFlags)
{
    return RenderSurfaceHandle(
        metal::CreateDepthRenderSurfaceFull(depthFormat, textureID, dim, createFlags, {width, height, samples, false}));
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    auto* record = static_cast<RenderSurfaceMetal*>(rs.object);
    if (record == nullptr || record->backBuffer)
        return;
    // The current target holds plain pointers, so the record is taken out of it before being
    // destroyed; later passes skip a null attachment.
    for (RenderSurfaceMetal*& attached : metal::g_KestoFBO.color)
        if (attached == record)
            attached = nullptr;
    if (metal::g_KestoFBO.depth == record)
        metal::g_KestoFBO.depth = nullptr;
    metal::DestroyRenderSurface(record);
    rs.Reset();
}

void GfxDeviceMetal::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                      int mipLevel, CubemapFace face)
{
    metal::FramebufferAttachmentsMetal attachments;
    // The attachments are compared byte by byte below, so unused slots and any padding must be
    // zero or equal targets would look different.
    memset(&attachments, 0, sizeof attachments);
    // The attachment array has four slots; a larger count would write past it.
    count = std::clamp(count, 0, 4);
    for (int i = 0; i < count; ++i)
        attachments.color[i] = static_cast<RenderSurfaceMetal*>(colorHandles[i].object);
    attachments.depth = static_cast<RenderSurfaceMetal*>(depthHandle.object);
    attachments.colorCount = count;
    attachments.mipLevel = mipLevel;
    attachments.face = std::clamp(static_cast<int>(face), 0, 5);
    // Setting the same target again keeps the open encoder and all bindings. After a finish the
    // stored first colour and depth are null, so setting a target that has either of them gets
    // past this check and starts a new pass.
    if (memcmp(&attachments, &metal::g_KestoFBO, sizeof attachments) == 0)
        return;
    ++GetFrameStats().GetDrawStats().renderTargetChanges;
    InvalidateState();
    metal::SetRenderTarget(attachments);
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    auto* src = static_cast<RenderSurfaceMetal*>(srcHandle.object);
    auto* dst = static_cast<RenderSurfaceMetal*>(dstHandle.object);
    if (src == nullptr || dst == nullptr)
        return;
    // Nothing is copied: the destination now shares the texture that the source's pass resolved
    // into. If it has a texture id, that id is pointed at the same texture so that shaders sample
    // it.
    dst->texture = src->secondTexture;
    if (dst->textureID.IsValid())
        TexturesMetal::AddCreatedTexture(dst->textureID, dst->texture, false);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& rs)
{
    // The value 2 is what LoadAction reads as "don't care". It acts on the next pass that uses the
    // surface and is then reset; a pass already open is not affected.
    if (rs.object != nullptr)
        rs.object->loadActionOverride = 2;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index)
{
    return RenderSurfaceHandle(index >= 0 && index < 4 ? metal::g_KestoFBO.color[index] : nullptr);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface()
{
    return RenderSurfaceHandle(metal::g_KestoFBO.depth);
}

// ---- buffers ---------------------------------------------------------------------------------

VBO* GfxDeviceMetal::CreateVBO()
{
    auto* vbo = new MetalVBO(*this);
    OnCreateVBO(vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Unregistered while the object is still whole, matching OnCreateVBO at creation.
    OnDeleteVBO(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceMetal::GetDynamicVBO()
{
    // Made on first use, so a device that draws no dynamic geometry never allocates its buffers;
    // StartFrameRendering therefore checks for null.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(*this, kDynamicVertexBytes, kDynamicIndexBytes);
    return *m_DynamicVBO;
}

void GfxDeviceMetal::DestroySubProgram(Fennic::SubProgram*)
{
    // The sub-program's owner deletes it right after telling the device (the program and shader
    // code do so for every device): deleting it here as well would free it twice.
}

// ---- frames ----------------------------------------------------------------------------------

void GfxDeviceMetal::StartFrameRendering(int frameIndex)
{
    m_FrameIndex = frameIndex;
    m_ConstantBuffers.NewFrame(frameIndex);
    MetalVBO::NewFrame(frameIndex);
    if (m_DynamicVBO)
        m_DynamicVBO->NewFrame(frameIndex);
    metal::buffer::g_CurFrame.store(frameIndex, std::memory_order_relaxed);
}

void GfxDeviceMetal::FrameFinishedRendering(int frameIndex)
{
    m_ConstantBuffers.SetSafeFrame(frameIndex);
    // Tells the buffer code that the GPU is done with this frame. The relaxed store publishes only
    // the number and orders no other memory.
    metal::buffer::g_SafeFrame.store(frameIndex, std::memory_order_relaxed);
}

void GfxDeviceMetal::BeginFrame()
{
    // The shell hook runs once per frame index, however often BeginFrame is called for it.
    // m_LastStartedFrame starts at -1, so index 0 counts as new.
    if (m_FrameIndex != m_LastStartedFrame)
    {
        if (metal::GetShellHooks().startFrameRendering != nullptr)
            metal::GetShellHooks().startFrameRendering();
        m_LastStartedFrame = m_FrameIndex;
    }
    m_InsideFrame = true;
    metal::StartFrameRendering();
}

void GfxDeviceMetal::PresentFrame()
{
    // The encoder must be ended before its command buffer can be committed, so this comes before
    // the shell's present hook. Afterwards a new target has to be set before anything can be
    // drawn.
    metal::FinishCurrentRenderTarget();
    if (metal::GetShellHooks().presentContext != nullptr)
        metal::GetShellHooks().presentContext();
    InvalidateState();
}

void GfxDeviceMetal::NewCommandBuffer()
{
    metal::g_CurrentCommandBuffer = metal::g_CommandQueue != nullptr ? metal::g_CommandQueue->commandBuffer() : nullptr;
}
