#pragma once
// The OpenGL ES 3.0 device.
//
// Render states, setters, matrices, the draw preparation and Clear are the shared OpenGL ES device
// code (GfxDeviceGLESCommon); this class adds what is 3.0's own: framebuffer objects bound at once
// (the shell's framebuffer as the default), uniform blocks, the buffer pool behind its vertex
// buffers and immediate geometry, and the frame that starts by binding and clearing the shell's
// framebuffer and ends by dropping its depth and advancing the buffer pool.
//
// Texture uploads go to TexturesGLES30, texture binding to TextureBindingGLES30.cpp; texture
// units, sampling and combiners are the shared device code (TextureBindingGLES.cpp,
// CombinersGLES.cpp); render textures and GPU programs made from shader text are still the host
// device's bookkeeping this class derives from.
#include <cstdint>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLESCommon.h"

class DataBufferGLES30;
class DynamicGLES3VBO;
class FramebufferObjectGLES30;
struct GraphicsCaps;

using DeviceDepthStateGLES30 = DeviceDepthStateGLES;
using DeviceStencilStateGLES30 = DeviceStencilStateGLES;
using ImmediateVertexGLES30 = ImmediateVertexGLES<32>;
static_assert(sizeof(ImmediateVertexGLES30) == 412, "immediate vertices are 412 bytes");
using ImmediateModeGLES30 = ImmediateModeGLES<32>;

struct DeviceStateGLES30 : DeviceStateGLESCommon
{
    ImmediateModeGLES30 immediate;
    DataBufferGLES30* immediateIndexBuffer = nullptr;
    FramebufferObjectGLES30* currentFBO = nullptr;
    FramebufferObjectGLES30* defaultFBO = nullptr;
};

class GfxDeviceGLES30 : public GfxDeviceGLESCommon
{
public:
    // present: the shell's present function (null: none).
    explicit GfxDeviceGLES30(void (*present)());
    ~GfxDeviceGLES30() override;

    void SetConstantBufferInfo(int id, int size) override;

    // Binding (TextureBindingGLES30.cpp): an id without a GL name binds nothing.
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    // Uploads go to the free functions of TexturesGLES30 (the host bookkeeping records them too).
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

    // GPU skinning by transform feedback (TransformFeedbackSkinningGLES30.cpp).
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;

    void BeginFrame() override;
    void EndFrame() override;
    // Presents through the shell, which binds framebuffers of its own (resolve, copy to the
    // system buffer, discards): afterwards no framebuffer object counts as current, so the next
    // SetRenderTargets binds its target even when it is the one bound before the present.
    void PresentFrame() override;
    void ReloadResources() override;

    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override;

    // Render targets, resolves, read-back and grabs (RenderTargetsGLES30.cpp).
    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    using GfxDevice::SetRenderTargets;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, unsigned, unsigned) override {}
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;

    // The framebuffer the shell hands in as the default.
    void SetDefaultFBO(FramebufferObjectGLES30* object);
    const DeviceStateGLES30& GetState() const { return m_State; }

protected:
    bool HasColorTarget() const override;
    void ApplyViewport(int x, int y, int width, int height) override;
    void ApplyScissor(int x, int y, int width, int height) override;
    void InvalidateImmediateGeometry() override;

private:
    // Binds the framebuffer object (null: the default one) and makes it current.
    void MakeFramebufferCurrent(FramebufferObjectGLES30* fbo);

    DeviceStateGLES30 m_State;
    DynamicGLES3VBO* m_DynamicVBO3 = nullptr;
};

// Loads the entry points of the current context, fills gGraphicsCaps with initCaps (null: as
// they stand) and makes the device; null when the driver has no entry points.
GfxDevice* CreateGLES30GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)());
// The published device when it is the OpenGL ES 3.0 one.
GfxDeviceGLES30* GetGfxDeviceGLES30();
