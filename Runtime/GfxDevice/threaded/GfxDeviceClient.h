#pragma once
// The threaded device client: a GfxDevice the main thread uses while the real device lives on the
// worker thread. Each operation either forwards to the real device at once or writes one command
// of the device command stream (GfxCommands.h) for the worker to replay. The client keeps the
// state callers read back (matrices, viewport, scissor, fog, active surfaces, fences), so reads
// never wait for the worker, and it records display lists.
//
// Sections: construction and the real device; the GfxDevice operations; recording and the
// stream primitives the proxies share.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceObjects.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

class GfxDeviceWorker;
class ThreadedDynamicVBO;
class ThreadedStreamBuffer;

// Orders descriptions byte by byte, as the devices' own state caches do.
template <class T> struct MemcmpLess
{
    bool operator()(const T& a, const T& b) const { return std::memcmp(&a, &b, sizeof(T)) < 0; }
};

class GfxDeviceClient : public GfxDevice
{
public:
    enum
    {
        kDefaultCommandQueueSize = 0x800000,
        kMaxRecordingDepth = 1,
        kMaxCallDepth = 4,
    };

    GfxDeviceClient(bool threaded, bool noWorker, size_t bufferSize = 0, void* buffer = nullptr);
    ~GfxDeviceClient() override;

    void SetRealGfxDevice(GfxThreadableDevice* device);
    GfxThreadableDevice* GetRealDevice() const { return m_RealDevice; }
    GfxDeviceWorker* GetWorker() const { return m_DeviceWorker; }
    void QueryGraphicsCaps();

    // -- GfxDevice ------------------------------------------------------------------------------
    void InvalidateState() override;
    void BeforePluginRender() override {}
    void AfterPluginRender() override {}
    void SetMaxBufferedFrames(int frames) override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void RecordSetBlendState(const DeviceBlendState* state, const Fennic::FloatVal& alphaRef,
                             const Fennic::PropertySheet* props) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_WorldMatrix.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_ProjectionMatrix.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override;
    void SetInverseScale(float scale) override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void RecordSetMaterial(const Fennic::VectorVal& ambient, const Fennic::VectorVal& diffuse,
                           const Fennic::VectorVal& specular, const Fennic::VectorVal& emissive,
                           const Fennic::FloatVal& shininess, const Fennic::PropertySheet* props) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void RecordSetColor(const Fennic::VectorVal& color, const Fennic::PropertySheet* props) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* outValues) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int values[4]) const override;
    TextureCombinersHandle CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                  const Fennic::PropertySheet* props, bool hasVertexColorOrLighting,
                                                  bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) override;
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props) override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, TextureColorSpace colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float* matrix) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    void SetShadersMainThread(Fennic::SubProgram* programs[kShaderTypeCount],
                              const Fennic::PropertySheet* props) override;
    bool IsShaderActive(ShaderType type) const override;
    // Made by the worker (threaded, waiting for it) or the real device.
    void CreateShaderParameters(Fennic::SubProgram* subProgram, FogMode fogMode) override;
    void DestroySubProgram(Fennic::SubProgram* subprogram) override;
    void SetConstantBufferInfo(int id, int size) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void RecordEnableFog(FogMode fogMode, const Fennic::FloatVal& fogStart, const Fennic::FloatVal& fogEnd,
                         const Fennic::FloatVal& fogDensity, const Fennic::VectorVal& fogColor,
                         const Fennic::PropertySheet* props) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo) override;
    void EndSkinning() override;
    void BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology) override;
    void StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                         unsigned firstIndexByte, unsigned indexCount) override;
    void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType,
                           int sourceChannels) override;
    bool BeginDynamicBatching(const ChannelAssigns& channels, unsigned channelMask, size_t maxVertices,
                              size_t maxIndices, GfxPrimitiveType topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, unsigned firstVertex,
                          unsigned vertexCount, const IndexBufferData& indices, unsigned firstIndexByte,
                          unsigned indexCount) override;
    void EndDynamicBatching(TransformType transformType) override;
    void DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, unsigned vertexCount,
                            const unsigned short* indices, unsigned indexCount, ColorRGBA32 color) override;
    void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face, unsigned flags) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    void IgnoreNextUnresolveOnCurrentRenderTarget() override {}
    void IgnoreNextUnresolveOnRS(RenderSurfaceHandle) override {}
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    bool IsRenderTargetConfigValid(unsigned width, unsigned height, RenderTextureFormat colorFormat,
                                   DepthBufferFormat depthFormat) override;
    void SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags) override;
    TextureID CreateExternalTextureFromNative(intptr_t nativeTex, int format = 0) override;
    void UpdateExternalTextureFromNative(TextureID tex, intptr_t nativeTex) override;
    void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize, int width,
                         int height, unsigned format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                         TextureUsageMode usageMode, TextureColorSpace colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, unsigned format, TextureColorSpace colorSpace) override;
    void UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize, int size,
                           unsigned format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace) override;
    void UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height, int depth,
                         unsigned format, int mipCount, unsigned uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    SparseTileSize CreateSparseTexture(TextureID texture, int width, int height, unsigned format, int mipCount,
                                       TextureColorSpace colorSpace) override;
    void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const unsigned char* srcData,
                                 int srcSize, int srcPitch) override;
    GfxPresentMode GetPresentMode() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override { PresentFrame(nullptr); }
    void PresentFrame(const ChannelAssigns* channels) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ResetDynamicResources() override;
    void FinishRendering() override;
    unsigned InsertCPUFence() override;
    unsigned GetNextCPUFence() override;
    void WaitOnCPUFence(unsigned fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool) override {}
    bool IsPositionRequiredForTexGen(int texStageIndex) const override;
    bool IsNormalRequiredForTexGen(int texStageIndex) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void SetActiveContext(void* context) override;
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveDrawStats() override;
    void RestoreDrawStats() override;
    void SynchronizeStats() override;
    void ReloadResources() override {}
    RenderTextureFormat GetDefaultRTFormat() const override;
    RenderTextureFormat GetDefaultHDRRTFormat() const override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexturePointer(TextureID id) override;
    int GetNativeTextureID(TextureID id) override;
    void InsertCustomMarker(int marker) override;
    void SetComputeBufferData(ComputeBufferID bufferHandle, const void* data, size_t size) override;
    void GetComputeBufferData(ComputeBufferID bufferHandle, void* dest, size_t destSize) override;
    void CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, unsigned dstOffset) override;
    void SetRandomWriteTargetTexture(int index, TextureID tid) override;
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID bufferHandle) override;
    void ClearRandomWriteTargets() override;
    ComputeProgramHandle CreateComputeProgram(const unsigned char* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgramHandle& cpHandle) override;
    void CreateComputeConstantBuffers(unsigned count, const unsigned* sizes, ConstantBufferHandle* outCBs) override;
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs) override;
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, unsigned flags) override;
    void DestroyComputeBuffer(ComputeBufferID handle) override;
    void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs, unsigned cbDirty, size_t dataSize,
                                      const unsigned char* data, const unsigned* cbSizes, const unsigned* cbOffsets,
                                      const int* bindPoints) override;
    void UpdateComputeResources(unsigned texCount, const TextureID* textures, const int* texBindPoints,
                                unsigned samplerCount, const unsigned* samplers, unsigned inBufferCount,
                                const ComputeBufferID* inBuffers, const int* inBufferBindPoints,
                                unsigned outBufferCount, const ComputeBufferID* outBuffers,
                                const TextureID* outTextures, const unsigned* outBufferBindPoints) override;
    void DispatchComputeProgram(ComputeProgramHandle cpHandle, unsigned threadsX, unsigned threadsY,
                                unsigned threadsZ) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle,
                                  unsigned bufferOffset) override;
    void SetStereoTarget(StereoscopicEye eye) override;
    bool SetDisplayTarget(unsigned displayId) override;

    // -- Recording ------------------------------------------------------------------------------
    // Commands go into a recording until EndRecording, which makes a display list of them and
    // plays it once. False with a null list when the recording met a command a list cannot hold.
    virtual bool BeginRecording();
    virtual bool EndRecording(GfxDisplayList** outDisplayList);

    // What a played list leaves behind, mirrored into the client.
    void UpdateFogDisabled();
    void UpdateFogEnabled(const GfxFogParams& fog);
    void UpdateShadersActive(const bool active[kShaderTypeCount]);

    // -- Stream primitives the proxies share ---------------------------------------------------
    bool IsSerializing() const { return m_Serialize; }
    bool IsThreaded() const { return m_Threaded; }
    ThreadedStreamBuffer* GetCurrentStream() const { return m_CurrentStream; }
    ThreadedStreamBuffer* GetCommandQueue() const { return &m_DisplayListStack[0].commandQueue; }
    DisplayListContext& GetCurrentContext() const { return *m_CurrentContext; }
    // A data block after a command: streamed when larger than half the stream and not recording,
    // else inline between two submits.
    void WriteBufferData(const void* data, int size);
    // The reply area of a read-back: reserves blocks of the chunk size until the reply is shorter.
    void ReadbackData(std::vector<uint8_t>& out, int chunkSize);
    // Waits for the worker's reply to a submitted command (nothing without a worker).
    void WaitForWorkerSignal();

private:
    template <class T> void Write(const T& value) { m_CurrentStream->WriteValueType<T>(value); }
    void WriteCommand(uint32_t id)
    {
        PublishLongRuns();
        m_CurrentStream->WriteValueType<uint32_t>(id);
    }
    // A long run of commands that do not submit is published before it could fill the ring: the
    // writer waits for room only on what the reader can already see.
    void PublishLongRuns();
    void Submit();
    void SetTexGen(int unit, TexGenMode mode);
    void SetRenderTargetsImpl(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                              int mipLevel, CubemapFace face, bool withFlags, unsigned flags);
    void RecordFailed() { m_CurrentContext->recordFailed = true; }
    // A synchronous request would wait on a recording the worker cannot run yet.
    bool RefuseWhileRecording(const char* operation);
    template <class Map, class Record, class Desc, class RealState>
    Record* CreateState(Map& map, const Desc& desc, uint32_t command, RealState* (GfxDevice::*create)(const Desc&));

    GfxDeviceWorker* m_DeviceWorker = nullptr;
    GfxThreadableDevice* m_RealDevice = nullptr;
    bool m_Threaded;
    bool m_Serialize;
    int m_RecordDepth = 0;
    int m_MaxRecordDepth = kMaxRecordingDepth;
    ThreadedStreamBuffer* m_CurrentStream = nullptr;
    DisplayListContext* m_DisplayListStack = nullptr;
    DisplayListContext* m_CurrentContext = nullptr;
    ThreadedDynamicVBO* m_DynamicVBO = nullptr;
    std::map<GfxBlendState, ClientDeviceBlendState*, MemcmpLess<GfxBlendState>> m_BlendStateMap;
    std::map<GfxDepthState, ClientDeviceDepthState*, MemcmpLess<GfxDepthState>> m_DepthStateMap;
    std::map<GfxStencilState, ClientDeviceStencilState*, MemcmpLess<GfxStencilState>> m_StencilStateMap;
    std::map<GfxRasterState, ClientDeviceRasterState*, MemcmpLess<GfxRasterState>> m_RasterStateMap;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldViewMatrix;
    mutable int m_TransformDirty = 3; // bit 0 world, bit 1 view
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    int m_ScissorEnabled = -1;
    ClientDeviceRenderSurface* m_ActiveColorSurfaces[kMaxActiveRenderTextures] = {};
    ClientDeviceRenderSurface* m_ActiveDepthSurface = nullptr;
    int m_ThreadOwnershipCount = 0;
    uint32_t m_CurrentCPUFence = 0;
    uint32_t m_PresentFrameID = 0;
    bool m_PresentPending = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    std::vector<uint8_t> m_ReadbackData;
    uint32_t m_TexGenPositionBits = 0;
    uint32_t m_TexGenNormalBits = 0;
    double m_WriteWaitAtFrameStart = 0.0;
    uint64_t m_LastPublished = 0; // the queue's write position (with its wraps) at the last publish
    ClientDeviceRenderSurface* m_BackBufferColorRecord = nullptr;
    ClientDeviceRenderSurface* m_BackBufferDepthRecord = nullptr;
};

// Makes the threaded client for CreateClientGfxDevice (its steps after the creation line); null
// when the worker could not start.
GfxDevice* MakeGfxDeviceClient(GfxDeviceRenderer renderer, unsigned flags, size_t bufferSize, void* buffer);
