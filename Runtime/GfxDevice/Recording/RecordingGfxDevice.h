#pragma once
// The recording graphics device: the host device (Runtime/GfxDevice/HostGfxDevice.h) that also
// keeps, in order, every call made on it with its numeric arguments, and for every draw the
// state it was made with (matrices, state objects, bound programs and textures, targets, viewport
// and scissor, fog, the enabled shader keywords and the built-in shader values).
// Tests install it with SetGfxDevice, drive engine code and read what reached the device.
//
//   RecordingGfxDevice device;
//   SetGfxDevice(&device);
//   ... code under test ...
//   EXPECT_EQ(1, device.CountCalls("DrawCustomIndexed"));
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class RecordingGfxDevice : public HostGfxDevice
{
public:
    // One call: the operation's name and its numeric arguments in order (pointers and records
    // are left out; booleans are 0 or 1; uploads keep a copy of their bytes). Draws carry the index of their state in
    // GetDraws().
    struct Call
    {
        std::string name;
        std::vector<double> args;
        int drawIndex = -1;
        // The bytes handed over, for the calls that upload data.
        std::vector<uint8_t> bytes;
    };

    // The device state one draw was made with.
    struct DrawState
    {
        HostDraw::Kind kind = HostDraw::kDrawVBO;
        GfxPrimitiveType topology = kPrimitiveTriangles;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        std::vector<uint16_t> indices; // DrawCustomIndexed and indexed dynamic chunks
        ChannelAssigns channels;
        Matrix4x4f world;
        Matrix4x4f view;
        Matrix4x4f projection;
        const DeviceBlendState* blend = nullptr;
        float alphaRef = 0.0F;
        const DeviceDepthState* depth = nullptr;
        const DeviceStencilState* stencil = nullptr;
        int stencilRef = 0;
        const DeviceRasterState* raster = nullptr;
        NormalizationMode normalization = kNormalizationDisabled;
        bool backface = false;
        bool wireframe = false;
        bool invertProjection = false;
        GpuProgram* programs[kShaderTypeCount] = {};
        TextureID textures[kMaxTextureUnits];
        RenderSurfaceHandle colorTarget;
        RenderSurfaceHandle depthTarget;
        int viewport[4] = {};
        bool scissorEnabled = false;
        int scissor[4] = {};
        GfxFogParams fog;
        float color[4] = {};
        // The process-wide keyword set at the draw.
        ShaderKeywordSet keywords;
        // The built-in values at the draw, indexed as Runtime/GfxDevice/BuiltinShaderParams.h
        // numbers them (BuiltinVectorIndex, BuiltinMatrixIndex), and the per-draw "kesto_Scale".
        std::vector<Vector4f> builtinVectors;
        std::vector<Matrix4x4f> builtinMatrices;
        Vector4f objectScale;
        // The built-in vector or matrix of that name at the draw; zero for a name that is none.
        Vector4f BuiltinVector(const char* name) const;
        Matrix4x4f BuiltinMatrix(const char* name) const;
    };

    explicit RecordingGfxDevice(GfxDeviceRenderer renderer = kGfxRendererOpenGLES20) : HostGfxDevice(renderer) {}

    const std::vector<Call>& GetCalls() const { return m_Calls; }
    const std::vector<DrawState>& GetDraws() const { return m_Draws; }
    // The calls of one operation, in order.
    std::vector<Call> FindCalls(const std::string& name) const;
    int CountCalls(const std::string& name) const;
    // Forgets the calls and draws recorded so far (state stays).
    void ClearRecording();

    // -- Recorded operations ----------------------------------------------------------------
    void InvalidateState() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    // State objects: the call is recorded; equal records still share one object.
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetConstantBufferInfo(int id, int size) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void SetInverseScale(float scale) override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetStereoTarget(StereoscopicEye eye) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props) override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, TextureColorSpace colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float* matrix) override;
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // Uploads into the device's vertex buffers: "UpdateVertexData" {vertex count, stride of
    // stream 0, stride of stream 1, channel mask of stream 0, channel mask of stream 1, channel
    // mask over all streams} with the bytes; "UpdateIndexData" {index count, topology mask} with
    // the index bytes; "UpdateVertexRange" {vertex count, first vertex, vertex count of the range}
    // with the bytes of the whole buffer.
    void OnHostVertexUpload(const VertexBufferData& buffer) override;
    void OnHostVertexRangeUpload(const VertexBufferData& buffer, uint32_t first, uint32_t count) override;
    void OnHostIndexUpload(const IndexBufferData& buffer) override;
    // Batches: "BeginStaticBatching" {topology}, "StaticBatchMesh" {first vertex, vertex count,
    // first index byte, index count}, "EndStaticBatching" {transform type, source channels};
    // "BeginDynamicBatching" {channel mask, vertices, indices, topology}, "DynamicBatchMesh"
    // {first vertex, vertex count, first index byte, index count}, "EndDynamicBatching"
    // {transform type}. The host device then does the work.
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
    // "AddBatchingStats" {triangles, vertices, calls}; then the statistics as the device keeps them.
    void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) override;
    // Dynamic chunks: "GetChunk" {channel mask, vertices, indices, render mode} for every request;
    // a request for more vertices than the limit set here is refused (recorded all the same).
    bool OnHostChunkRequest(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                            DynamicVBO::RenderMode renderMode) override;
    void SetMaxChunkVertices(uint32_t limit) { m_MaxChunkVertices = limit; }
    // Skinning: "BeginSkinning" {count}, "SkinMesh", "EndSkinning"; the host device then does the work. GPU skinning,
    // when a test offers it: "CreateGPUSkinningInfo", "UpdateSkinSourceData" {vertex count, stride, bones per vertex,
    // dirty}, "UpdateSkinBonePoses" {bone count}, "SkinOnGPU" {last this frame},
    // "DeleteGPUSkinningInfo"; the device keeps no source data and writes nothing.
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo) override;
    void EndSkinning() override;
    void SetOffersGPUSkinning(bool offers) { m_OffersGPUSkinning = offers; }
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    // CPU fences: "InsertCPUFence" {id} and "WaitOnCPUFence" {id}. Like the direct devices the
    // device hands out fence 0 until a test sets the next id; then ids count up from it.
    void SetNextCPUFence(unsigned id) { m_NextFence = id; }
    unsigned InsertCPUFence() override;
    unsigned GetNextCPUFence() override { return m_NextFence; }
    void WaitOnCPUFence(unsigned fence) override;
    // Surfaces: the texture id, sizes, samples, dimension, format and flags of each one made;
    // resolves, discards and flag changes.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    void SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags) override;
    void UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize, int size,
                           unsigned format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace) override;
    void UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height, int depth,
                         unsigned format, int mipCount, unsigned uploadFlags) override;
    using HostGfxDevice::SetRenderTargets;
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize, int width,
                         int height, unsigned format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                         TextureUsageMode usageMode, TextureColorSpace colorSpace) override;
    // "UploadTextureSubData2D" {texture, byte count, mip level, x, y, width, height, format, colour
    // space}, with the bytes.
    void UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, unsigned format, TextureColorSpace colorSpace) override;
    void DeleteTexture(TextureID texture) override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;
    void ReloadResources() override;
    // Compute: the device hands out handles 1, 2, 3 ... (programs and constant buffers counted
    // together) and records "CreateComputeProgram" {code size, handle}, "DestroyComputeProgram"
    // {handle}, "CreateComputeConstantBuffers" {count, sizes..., handles...} and
    // "DestroyComputeConstantBuffers" {count, handles...}; the code bytes are kept with their call.
    ComputeProgramHandle CreateComputeProgram(const unsigned char* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgramHandle& cpHandle) override;
    void CreateComputeConstantBuffers(unsigned count, const unsigned* sizes, ConstantBufferHandle* outCBs) override;
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs) override;
    // The number a handle of this device stands for (0 for an empty one).
    template <class Handle> static double HandleNumber(const Handle& handle)
    {
        return double(reinterpret_cast<uintptr_t>(handle.object));
    }
    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override;
    void DrawHostGeometry(const HostDraw& draw) override;

protected:
    void Record(const char* name, std::initializer_list<double> args = {});

private:
    std::vector<Call> m_Calls;
    std::vector<DrawState> m_Draws;
    unsigned m_NextFence = 0;
    uintptr_t m_NextComputeHandle = 1;
    uint32_t m_MaxChunkVertices = UINT32_MAX;
    bool m_OffersGPUSkinning = false;
};
