#pragma once
// The OpenGL ES 2.0 device.
//
// Render states, setters, matrices, the draw preparation and Clear are the shared OpenGL ES device
// code (GfxDeviceGLESCommon); this class adds what is 2.0's own: render targets through the 2.0
// surface code (the binding deferred to the next draw, clear or read, viewport and scissor
// reaching the driver with it), the vertex buffers of VBOGLES20 with their shared dynamic buffer,
// immediate geometry drawn through that buffer, the frame that starts by asking for the back
// buffer cleared and ends by dropping its depth, and textures uploaded, read back and grabbed
// through TexturesGLES20 and the 2.0 surface code.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h"

class DynamicGLES2VBO;
struct GraphicsCaps;

using DeviceDepthStateGLES20 = DeviceDepthStateGLES;
using DeviceStencilStateGLES20 = DeviceStencilStateGLES;
using ImmediateVertexGLES20 = ImmediateVertexGLES<8>;
static_assert(sizeof(ImmediateVertexGLES20) == 124, "immediate vertices are 124 bytes");
using ImmediateModeGLES20 = ImmediateModeGLES<8>;

struct DeviceStateGLES20 : DeviceStateGLESCommon
{
    ImmediateModeGLES20 immediate;
    // Triangles of 2,048 quads, made once; the first 1,024 go to the quad index buffer.
    std::vector<uint16_t> quadIndices;
    unsigned quadIndexBuffer = 0;
};

class GfxDeviceGLES20 : public GfxDeviceGLESCommon
{
public:
    // present: the shell's present function (null: none).
    explicit GfxDeviceGLES20(void (*present)());
    ~GfxDeviceGLES20() override;

    // Binds the texture the id map knows on the unit (an unknown texture binds name 0), unless the
    // unit already holds it.
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    // Uploads go to the free functions of TexturesGLES20 after the re-upload stall some drivers
    // need (the host bookkeeping records them too). 2.0 has no 3D textures.
    void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize, int width,
                         int height, unsigned format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                         TextureUsageMode usageMode, TextureColorSpace colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, unsigned format, TextureColorSpace colorSpace) override;
    void UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize, int size,
                           unsigned format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace) override;
    void UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height, int depth,
                         unsigned format, int mipCount, unsigned uploadFlags) override;

    // Combiner records of this device (applied by the shared device code).
    TextureCombinersHandle CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                  const Fennic::PropertySheet* props, bool hasVertexColorOrLighting,
                                                  bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    using GfxDeviceGLESCommon::SetRenderTargets;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, unsigned, unsigned) override {}
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override;

    void BeginFrame() override;
    void EndFrame() override;
    // Presents through the shell, which binds framebuffers of its own: afterwards the requested
    // target is bound again before the next clear, draw or read.
    void PresentFrame() override;
    void ReloadResources() override;

    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override;

    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override;
    // Read-back through ReadbackTextureGLES2; grabs through the 2.0 surface code.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;
    // The back buffer's depth format from the bound framebuffer's depth bits: none for 0, 16-bit
    // for 16, 24-bit otherwise.
    void InitFramebufferDepthFormat();

    const DeviceStateGLES20& GetState() const { return m_State; }

protected:
    void PrepareDraw() override;
    bool HasColorTarget() const override;
    bool HasMSAATarget() const override;
    void ApplyViewport(int x, int y, int width, int height) override;
    void ApplyScissor(int x, int y, int width, int height) override;
    void InvalidateImmediateGeometry() override;

private:
    DeviceStateGLES20 m_State;
    DynamicGLES2VBO* m_DynamicVBO2 = nullptr;
};

// Loads the entry points of the current context, fills gGraphicsCaps with initCaps (null: as
// they stand) and makes the device; null when the driver has no entry points.
GfxDevice* CreateGLES20GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)());
// The published device when it is the OpenGL ES 2.0 one.
GfxDeviceGLES20* GetGfxDeviceGLES20();
// InitFramebufferDepthFormat on the real device, when it is the OpenGL ES 2.0 one.
void GfxDeviceGLES20_InitFramebufferDepthFormat();
