#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm> // std::min
#include <cstring>   // memcpy

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/BufferReportingGLES.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Quads made once; the quad index buffer holds the first 1,024 (a batch has at most 2,046 vertices).
const int kQuadIndexQuads = 2048;
const int kQuadIndexBufferBytes = 12288;

GfxDeviceGLES20* s_Device = nullptr;
} // namespace

// ---- creation --------------------------------------------------------------------------------

GfxDeviceGLES20::GfxDeviceGLES20(void (*present)()) : GfxDeviceGLESCommon(2, present, 200)
{
    SetCommonState(&m_State);
    s_Device = this;
    m_State.quadIndices = MakeQuadIndicesGLES(kQuadIndexQuads);
    printf_console("Creating OpenGLES2.0 graphics device\n");
    // The base constructor ran OnCreate.
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES20;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_State.currentBlend = nullptr;
    m_State.currentStencil = nullptr;
    m_State.currentRaster = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    InitBackBufferGLES2(&color, &depth);
    SetBackBufferColorSurface(color);
    SetBackBufferDepthSurface(depth);
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    // The generated programs belong to this device's context.
    ClearFixedFunctionPrograms();
    KESTO_DELETE(m_DynamicVBO2, kMemGfxDevice);
    InvalidateImmediateGeometry();
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    if (s_Device == this)
        s_Device = nullptr;
    // The extension list belongs to the context this device drew with.
    ResetQueriedExtensions();
}

// ---- render target hooks ---------------------------------------------------------------------

void GfxDeviceGLES20::PrepareDraw()
{
    internal::PrepareDrawIntoActiveFBO();
}

bool GfxDeviceGLES20::HasColorTarget() const
{
    return IsActiveRenderTargetWithColorGLES2();
}

bool GfxDeviceGLES20::HasMSAATarget() const
{
    return IsActiveMSAARenderTargetGLES2();
}

void GfxDeviceGLES20::ApplyViewport(int x, int y, int width, int height)
{
    internal::SetActiveFBOViewport(x, y, width, height);
}

void GfxDeviceGLES20::ApplyScissor(int x, int y, int width, int height)
{
    internal::SetActiveFBOScissor(x, y, width, height);
}

void GfxDeviceGLES20::InvalidateImmediateGeometry()
{
    m_State.immediate.Reset();
    if (m_State.quadIndexBuffer != 0)
    {
        ReportGLBufferDeletedGLES(m_State.quadIndexBuffer);
        gGL.DeleteBuffers(1, &m_State.quadIndexBuffer);
        m_State.quadIndexBuffer = 0;
    }
    InvalidateVertexInputCacheGLES20();
}

// ---- render surfaces -------------------------------------------------------------------------

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                              int, TextureDimension dim, RenderTextureFormat format,
                                                              unsigned createFlags)
{
    return RenderSurfaceHandle(
        CreateRenderColorSurfaceGLES2(textureID, 0, width, height, dim, createFlags, format, samples));
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                              TextureDimension, DepthBufferFormat depthFormat,
                                                              unsigned createFlags)
{
    return RenderSurfaceHandle(
        CreateRenderDepthSurfaceGLES2(textureID, 0, width, height, createFlags, depthFormat, samples));
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& rs)
{
    if (rs.object == nullptr)
        return;
    DestroyRenderSurfaceGLES2(rs);
    InvalidateState();
}

void GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                       int mipLevel, CubemapFace face)
{
    // The colour-mask rule of the blend state depends on the target.
    if (SetRenderTargetGLES2(count, colorHandles, depthHandle, mipLevel, face, 0))
        m_State.currentBlend = nullptr;
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle)
{
    ResolveColorSurfaceGLES2(srcHandle, dstHandle, 0, 0);
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& rs)
{
    DiscardContentsGLES2(rs);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int)
{
    return GetActiveRenderColorSurfaceGLES2();
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return GetActiveRenderDepthSurfaceGLES2();
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const RenderTextureFormat format = GetCurrentFBColorFormatGLES20();
    const bool supported = format >= 0 && format < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[format];
    return supported ? format : kRTFormatARGB32;
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGBHalf] ? kRTFormatARGBHalf : GetDefaultRTFormat();
}

// ---- textures --------------------------------------------------------------------------------

void GfxDeviceGLES20::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    HostGfxDevice::SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    const GLuint name = TextureNameOfGLES(texture);
    ActivateTextureUnit(unit);
    if (unit < m_State.textureCount && m_State.textures[unit].texID == name)
        return;
    // Name 0 is bound like any other; dimensions without a 2.0 target bind nothing.
    const GLenum target = TextureTargetGLES(dim);
    if (target != 0)
        BindTextureToUnit(unit, target, name, dim);
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData,
                                      int srcSize, int width, int height, unsigned format, int mipCount,
                                      unsigned uploadFlags, int skipMipLevels, TextureUsageMode usageMode,
                                      TextureColorSpace colorSpace)
{
    HostGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount, uploadFlags,
                                   skipMipLevels, usageMode, colorSpace);
    AdrenoTextureUploadWorkaround::PrepareTextureUpload(texture);
    UploadTexture2DGLES2(texture, dimension, srcData, width, height, TextureFormat(format), mipCount, uploadFlags,
                         skipMipLevels, colorSpace);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int, int mipLevel, int x, int y,
                                             int width, int height, unsigned format, TextureColorSpace colorSpace)
{
    AdrenoTextureUploadWorkaround::PrepareTextureUpload(texture);
    UploadTextureSubData2DGLES2(texture, srcData, mipLevel, x, y, width, height, TextureFormat(format), colorSpace);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize,
                                        int size, unsigned format, int mipCount, unsigned uploadFlags,
                                        TextureColorSpace colorSpace)
{
    HostGfxDevice::UploadTextureCube(texture, srcData, srcSize, faceDataSize, size, format, mipCount, uploadFlags,
                                     colorSpace);
    AdrenoTextureUploadWorkaround::PrepareTextureUpload(texture);
    UploadTextureCubeGLES2(texture, srcData, faceDataSize, size, TextureFormat(format), mipCount, uploadFlags,
                           colorSpace);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, unsigned char*, int, int, int, int, unsigned, int, unsigned)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

// ---- vertex buffers --------------------------------------------------------------------------

VBO* GfxDeviceGLES20::CreateVBO()
{
    GLES2VBO* vbo = KESTO_NEW(GLES2VBO, kMemGfxDevice)();
    OnCreateVBO(vbo);
    return vbo;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (m_DynamicVBO2 == nullptr)
        m_DynamicVBO2 = KESTO_NEW(DynamicGLES2VBO, kMemGfxDevice)();
    return *m_DynamicVBO2;
}

// ---- frame -----------------------------------------------------------------------------------

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    SetBackBufferGLES2(true);
}

void GfxDeviceGLES20::PresentFrame()
{
    GfxDeviceGLESCommon::PresentFrame();
    ForgetBoundFramebufferGLES2();
}

void GfxDeviceGLES20::EndFrame()
{
    AdrenoTextureUploadWorkaround::EndFrame();
    DiscardDefaultFBODepthIfCurrent();
    m_InsideFrame = false;
}

void GfxDeviceGLES20::ReloadResources()
{
    MarkAllVBOsLost();
    GetDynamicVBO().Recreate();
    CommonReloadResources(7);
    ClearFixedFunctionPrograms();
    internal::ClearFBMapping();
    // The quad index buffer's name died with the context; deleting it now could delete another
    // object of the new context that was given the same name.
    m_State.quadIndexBuffer = 0;
    InvalidateState();
}

// ---- immediate geometry ----------------------------------------------------------------------

void GfxDeviceGLES20::ImmediateBegin(GfxPrimitiveType type)
{
    m_State.immediate.Begin(type);
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    AddImmediateVertex(m_State.immediate, x, y, z);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_State.immediate.Normal(x, y, z);
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    m_State.immediate.Color(r, g, b, a);
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    m_State.immediate.TexCoordAll(8, x, y, z);
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    SetImmediateTexCoord(m_State.immediate, unit, x, y, z);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    ImmediateModeGLES20& imm = m_State.immediate;
    const size_t n = imm.vertices.size();
    if (n == 0)
        return;
    InvalidateVertexInputCacheGLES20();
    const size_t stride = sizeof(ImmediateVertexGLES20);
    const size_t bytes = n * stride;
    const bool quads = imm.mode == kPrimitiveQuads;
    if (quads && m_State.quadIndexBuffer == 0)
    {
        gGL.GenBuffers(1, &m_State.quadIndexBuffer);
        gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_State.quadIndexBuffer);
        gGL.BufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadIndexBufferBytes, m_State.quadIndices.data(), GL_STATIC_DRAW);
        ReportGLBufferStoreGLES(m_State.quadIndexBuffer, kQuadIndexBufferBytes);
    }
    void* memory = LockSharedBufferGLES20(GL_ARRAY_BUFFER, bytes, false);
    if (memory == nullptr)
    {
        // No dynamic buffer to lend the vertices: nothing is drawn.
        imm.vertices.clear();
        return;
    }
    memcpy(memory, imm.vertices.data(), bytes);
    const GLuint buffer = UnlockSharedBufferGLES20(bytes, false);
    gGL.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads ? m_State.quadIndexBuffer : 0);

    // Offsets into the bound buffer, or addresses in the lent client memory.
    const auto* base = buffer == 0 ? static_cast<const uint8_t*>(memory) : nullptr;
    auto attribute = [&](GLuint location, GLint count, GLenum type, GLboolean normalized, size_t offset) {
        gGL.EnableVertexAttribArray(location);
        gGL.VertexAttribPointer(location, count, type, normalized, static_cast<GLsizei>(stride),
                                base != nullptr ? static_cast<const void*>(base + offset)
                                                : reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, 0);
    attribute(2, 3, GL_FLOAT, GL_FALSE, 12);
    attribute(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24);
    const int sets = std::min(8, gGraphicsCaps.maxTexCoords);
    for (int i = 0; i < sets && 3 + i < gGraphicsCaps.gles.maxAttributes; ++i)
        attribute(static_cast<GLuint>(3 + i), 3, GL_FLOAT, GL_FALSE, 28 + 12 * static_cast<size_t>(i));
    BeforeDrawCall(true);

    DrawImmediate(imm.mode, static_cast<int>(n));
    gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    InvalidateVertexInputCacheGLES20();
    imm.vertices.clear();
}

// ---- read-back -------------------------------------------------------------------------------

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32)
{
    // The target asked for is bound before it is read.
    PrepareDraw();
    if (!HasColorTarget())
    {
        ErrorString("Active FBO is not compatible with screenshots");
        return false;
    }
    gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    return ReadbackTextureGLES2(image, left, bottom, width, height, destX, destY, 0, 0);
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                            int height)
{
    GrabIntoRenderTextureGLES2(rs, rd, x, y, width, height, 0, 0);
}

void GfxDeviceGLES20::InitFramebufferDepthFormat()
{
    GLint bits = 0;
    gGL.GetIntegerv(GL_DEPTH_BITS, &bits);
    m_FramebufferDepthFormat = bits == 0 ? kDepthFormatNone : bits == 16 ? kDepthFormat16 : kDepthFormat24;
}

// ---- factory ---------------------------------------------------------------------------------

GfxDevice* CreateGLES20GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)())
{
    if (!PrepareGLESDeviceCreation(initCaps))
        return nullptr;
    // Destroyed with a plain delete by DestroyRealGfxDevice.
    return new GfxDeviceGLES20(present);
}

GfxDeviceGLES20* GetGfxDeviceGLES20()
{
    return s_Device;
}

void GfxDeviceGLES20_InitFramebufferDepthFormat()
{
    if (IsGfxDevice() && &GetRealGfxDevice() == s_Device && s_Device != nullptr)
        s_Device->InitFramebufferDepthFormat();
}
