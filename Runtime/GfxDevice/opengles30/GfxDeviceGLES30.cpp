/*
 * Runs the frame, immediate drawing, texture uploads and buffer lifetimes of an OpenGL ES 3.0
 * context on top of the shared device code. Nearly everything goes through m_State, whose common
 * part the base class also works on. A new default framebuffer arrives through a listener that
 * finds the device in s_Device. Immediate vertices gather in m_State.immediate and are drawn by
 * ImmediateEnd, which borrows storage from the buffer pool for larger batches; EndFrame then
 * advances the pool so that released buffers can be used again. After a lost context
 * ReloadResources must forget dead GL names before anything is made anew.
 */
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"

#include <algorithm> // std::find, std::min
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"
#include "Runtime/GfxDevice/opengles30/TransformFeedbackSkinningGLES30.h"
#include "Runtime/GfxDevice/opengles30/VBOGLES30.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Immediate batches go through a data buffer from this many bytes on.
const size_t kImmediateClientLimit = 2048;

// Lets the listener, a plain function with no device argument, reach the device. The constructor
// sets it and the destructor clears it.
GfxDeviceGLES30* s_Device = nullptr;

void OnDefaultFBOChanged(FramebufferObjectGLES30* object)
{
    if (s_Device != nullptr)
        s_Device->SetDefaultFBO(object);
}

// Only real colour surfaces count: a target whose colour slots are empty or hold dummy surfaces,
// such as a depth-only one, gives false. At most four slots are looked at, whatever colorCount
// says.
bool HasColorAttachment(const FramebufferObjectGLES30* fbo)
{
    const FramebufferAttachmentsGLES30& key = fbo->GetAttachments();
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] != nullptr && key.color[i]->GetType() != RenderSurfaceGLES30::kTypeDummy)
            return true;
    return false;
}
} // namespace

// ---- creation --------------------------------------------------------------------------------

GfxDeviceGLES30::GfxDeviceGLES30(void (*present)()) : GfxDeviceGLESCommon(3, present, 300)
{
    // The base constructor runs before m_State is constructed, so the base can only be given its
    // state here.
    SetCommonState(&m_State);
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
    // The context must still be current throughout, since GL names are deleted here. Whatever
    // gives buffers back to the pool comes before DeleteAll.
    TransformFeedbackSkinningInfo::CleanupTransformFeedbackShaders();
    ClearFixedFunctionPrograms();
    m_State.m_CBs.Clear();
    KESTO_DELETE(m_DynamicVBO3, kMemGfxDevice);
    // Release only returns the buffer to the pool, so it must come before DeleteAll. Released
    // later, it would sit in the process-wide pool with a name of this context, where a later
    // device could be handed it.
    if (m_State.immediateIndexBuffer != nullptr)
        m_State.immediateIndexBuffer->Release();
    GetBufferManagerGLES30()->DeleteAll();
    // Unhooked before the framebuffer objects go, so that no change of the default reaches a
    // device being torn down.
    SetDefaultFBOListenerGLES30(nullptr);
    RenderSurfaceBase* color = GetBackBufferColorSurface();
    RenderSurfaceBase* depth = GetBackBufferDepthSurface();
    // Framebuffer objects keep pointers to their surfaces in their attachment keys, so they go
    // before the back buffer surfaces do.
    DestroyFramebufferObjectManagerGLES30();
    DestroyBackBufferSurfaceGLES3(color);
    DestroyBackBufferSurfaceGLES3(depth);
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    // If another device was created in the meantime, the pointer is already that one's and stays.
    if (s_Device == this)
        s_Device = nullptr;
    // The extension list belongs to the context this device drew with.
    ResetQueriedExtensions();
}

void GfxDeviceGLES30::SetDefaultFBO(FramebufferObjectGLES30* object)
{
    // A device drawing to the old default follows to the new one, while one drawing to a render
    // texture keeps its target. This must be tested before defaultFBO is overwritten. Only the
    // records change here; nothing is bound.
    if (m_State.currentFBO == m_State.defaultFBO)
        m_State.currentFBO = object;
    m_State.defaultFBO = object;
    // Until a camera sets one, draws cover the whole framebuffer.
    const RenderSurfaceGLES30* color = object != nullptr ? object->GetColorAttachment(0) : nullptr;
    // Only a viewport with both width and height still zero is filled in, so one already set
    // survives a change of framebuffer. The origin is left as it is.
    if (color != nullptr && m_State.viewport[2] == 0 && m_State.viewport[3] == 0)
    {
        m_State.viewport[2] = color->width;
        m_State.viewport[3] = color->height;
    }
}

bool GfxDeviceGLES30::HasColorTarget() const
{
    // Null stands for the system framebuffer, which counts as having colour.
    return m_State.currentFBO == nullptr || HasColorAttachment(m_State.currentFBO);
}

void GfxDeviceGLES30::ApplyViewport(int x, int y, int width, int height)
{
    gGL.Viewport(x, y, width, height);
}

void GfxDeviceGLES30::ApplyScissor(int x, int y, int width, int height)
{
    gGL.Scissor(x, y, width, height);
}

// The index buffer goes back to the pool, and the null pointer makes the next quad batch in
// ImmediateEnd build a new one. Vertices gathered so far are dropped.
void GfxDeviceGLES30::InvalidateImmediateGeometry()
{
    if (m_State.immediateIndexBuffer != nullptr)
    {
        m_State.immediateIndexBuffer->Release();
        m_State.immediateIndexBuffer = nullptr;
    }
    m_State.immediate.Reset();
    InvalidateVertexInputCacheGLES30();
}

void GfxDeviceGLES30::SetConstantBufferInfo(int id, int size)
{
    m_State.m_CBs.SetCBInfo(id, size);
}

// ---- texture uploads -------------------------------------------------------------------------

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

// Unlike the full uploads, a partial one is not passed to the host bookkeeping, and the source
// size goes unused.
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

// ---- vertex buffers --------------------------------------------------------------------------

VBO* GfxDeviceGLES30::CreateVBO()
{
    GLES3VBO* vbo = KESTO_NEW(GLES3VBO, kMemGfxDevice)();
    OnCreateVBO(vbo);
    return vbo;
}

// Made on first use and kept until the destructor. A lost context recreates its contents in place,
// so a reference handed out earlier stays valid.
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
    // Binding is skipped only when the default is known to be bound. A null current object, as
    // PresentFrame leaves it, says nothing about the binding, so it binds even when there is no
    // default object either.
    if (m_State.currentFBO != m_State.defaultFBO || m_State.currentFBO == nullptr)
    {
        if (m_State.defaultFBO != nullptr)
            BindFramebufferObjectGLES30(m_State.defaultFBO);
        else
            BindDefaultFramebufferGLES30();
        m_State.currentFBO = m_State.defaultFBO;
    }
    // The scissor test also limits glClear, so it is off during the clear and comes back only if
    // it was on.
    const bool scissor = m_State.scissorEnabled == 1;
    if (scissor)
        gGL.Disable(GL_SCISSOR_TEST);
    // The whole framebuffer, whatever the viewport is.
    gGL.Viewport(0, 0, 4096, 4096);
    gGL.ClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    gGL.ClearStencil(0);
    gGL.ClearDepthf(1.0F);
    gGL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Puts GL back in step with the recorded viewport, which the clear did not touch.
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
    // Pending buffers age by this frame count. Without the call no released buffer would be
    // offered again; a second call in a frame would offer one while the GPU may still read it.
    GetBufferManagerGLES30()->AdvanceFrame();
    m_InsideFrame = false;
}

void GfxDeviceGLES30::PresentFrame()
{
    GfxDeviceGLESCommon::PresentFrame();
    // Null differs from any default object, so the next BeginFrame that rebinds does so even if
    // the default was current before.
    m_State.currentFBO = nullptr;
}

void GfxDeviceGLES30::ReloadResources()
{
    // Comes before the vertex buffers are recreated: otherwise they could be given pooled buffers
    // whose names died with the old context.
    GetBufferManagerGLES30()->InvalidateAll();
    TransformFeedbackSkinningInfo::ForgetContextObjects();
    RecreateAllVBOs();
    if (m_DynamicVBO3 != nullptr)
        m_DynamicVBO3->Recreate();
    // The quad index buffer's name died with the context.
    if (m_State.immediateIndexBuffer != nullptr)
    {
        // Deleted rather than released, since Release would put a dead name into the pool. Disown
        // zeroes the name first, so the destructor does not delete a name that may by now belong
        // to another object of the new context.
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

// ---- immediate geometry ----------------------------------------------------------------------

void GfxDeviceGLES30::ImmediateBegin(GfxPrimitiveType type)
{
    m_State.immediate.Begin(type);
}

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z)
{
    AddImmediateVertex(m_State.immediate, x, y, z);
}

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z)
{
    m_State.immediate.Normal(x, y, z);
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a)
{
    m_State.immediate.Color(r, g, b, a);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    m_State.immediate.TexCoordAll(gGraphicsCaps.maxTexImageUnits, x, y, z);
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z)
{
    SetImmediateTexCoord(m_State.immediate, unit, x, y, z);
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
    // At 412 bytes a vertex, four vertices (1,648 bytes) are drawn straight from client memory and
    // five (2,060 bytes) go through a pooled buffer. A single quad therefore needs no vertex
    // buffer.
    if (bytes >= kImmediateClientLimit)
    {
        vertexBuffer = GetBufferManagerGLES30()->AcquireBuffer(static_cast<int>(bytes),
                                                               DataBufferGLES30::kBufferUsageDynamicVertices);
        vertexBuffer->Upload(0, static_cast<int>(bytes), imm.vertices.data());
    }
    // Built by the first quad batch and kept for later ones, since the indices depend only on the
    // position in the batch.
    if (imm.mode == kPrimitiveQuads && m_State.immediateIndexBuffer == nullptr)
    {
        // 512 quads cover the largest batch (2,046 vertices).
        const int quads = 512;
        // Each quad takes six 16-bit indices, 12 bytes, so 512 quads make 6,144 bytes and address
        // 2,048 vertices.
        const std::vector<uint16_t> indices = MakeQuadIndicesGLES(quads);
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
        // With a buffer bound, GL reads this pointer as a byte offset into it; with buffer 0 it is
        // a real address. The attribute at offset 24 thus gets either the value 24 or the address
        // of the vertices plus 24.
        info.pointers[location] = base != nullptr ? static_cast<const void*>(base + offset)
                                                  : reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
        info.formats[location] = format;
        info.componentCounts[location] = count;
        info.strides[location] = static_cast<uint16_t>(stride);
    };
    // The offsets must match ImmediateVertexGLES30: three floats at 0, three at 12, a four-byte
    // colour at 24, then texture coordinates of 12 bytes each from 28. With 32 of those the stride
    // is 28 + 384 = 412.
    attribute(0, kChannelFormatFloat, 3, 0);
    attribute(2, kChannelFormatFloat, 3, 12);
    attribute(1, kChannelFormatColor, 4, 24);
    // Texture coordinates take locations 3 to 10 when eleven attributes are available. With eight,
    // only the first five sets are passed, at locations 3 to 7.
    for (int i = 0; i < 8 && 3 + i < gGraphicsCaps.gles.maxAttributes; ++i)
        attribute(3 + i, kChannelFormatFloat, 3, 28 + 12 * static_cast<size_t>(i));
    BeforeDrawCall(true);
    SetupDefaultVertexArrayStateGLES30(info);

    const bool quads = imm.mode == kPrimitiveQuads;
    // In OpenGL ES 3.0 the index buffer binding belongs to the vertex array object, so it is made
    // after the vertex array setup.
    if (quads)
        BindBufferGLES30(GL_ELEMENT_ARRAY_BUFFER, m_State.immediateIndexBuffer->GetBuffer());
    const bool drawn = DrawImmediate(imm.mode, static_cast<int>(n));
    if (quads)
        m_State.immediateIndexBuffer->RecordRender();
    if (!drawn)
    {
        // Any other primitive draws nothing.
        imm.vertices.clear();
        // Nothing read the buffer, so it goes back without a render being recorded.
        if (vertexBuffer != nullptr)
            vertexBuffer->Release();
        return;
    }
    if (vertexBuffer != nullptr)
    {
        // The render is recorded before the release, because the pool counts its two frames of
        // waiting from the last recorded draw. Giving the buffer back straight after the draw is
        // fine, as it waits there as pending.
        vertexBuffer->RecordRender();
        vertexBuffer->Release();
    }
    // Not earlier: a small batch is read from this memory by the draw call itself.
    imm.vertices.clear();
}

// ---- read-back -------------------------------------------------------------------------------

// ---- factory ---------------------------------------------------------------------------------

GfxDevice* CreateGLES30GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)())
{
    // Must succeed before the constructor runs, which already needs the entry points and
    // capabilities.
    if (!PrepareGLESDeviceCreation(initCaps))
        return nullptr;
    // Destroyed with a plain delete by DestroyRealGfxDevice.
    return new GfxDeviceGLES30(present);
}

GfxDeviceGLES30* GetGfxDeviceGLES30()
{
    return s_Device;
}
