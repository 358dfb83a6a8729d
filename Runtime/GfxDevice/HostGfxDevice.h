/*
 * Stands in for a GPU by storing what its setters receive in plain members, which the getters, the
 * draws and a derived device then read back. The buffers it hands out keep a reference to it:
 * their draws reach it as a HostDraw record, and their uploads and chunk requests reach it through
 * virtual hooks named OnHost. State objects come from four stores and are held as bare pointers,
 * whereas textures, surfaces and vertex buffers are kept in containers of the device itself. Work
 * that would need pixels or a driver, such as readback, resolves and GPU skinning, is answered
 * with an empty body, false or null.
 */
#pragma once
// A device that keeps every piece of state in host memory and draws no pixels: matrices,
// viewport and scissor, cached state objects, textures, render surfaces, bound programs,
// immediate geometry, vertex buffers in host memory (HostVBO, HostDynamicVBO) and the frame
// statistics each draw adds. The least OpenGL ES device builds on it until the full back ends
// exist, and the recording device (Runtime/GfxDevice/Recording) records on top of it.
//
// Every draw of the host buffers and of immediate geometry ends in DrawHostGeometry, which calls
// BeforeDrawCall and adds the draw to the statistics; a derived device watches draws there.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/StateObjectStore.h"
#include "Runtime/Shaders/VBO.h"

// Declared ahead because the two buffer classes hold a reference to the device, while the device
// holds a HostDynamicVBO by value and so needs that class complete first.
class HostGfxDevice;

// One draw as the host buffers and immediate mode issue it.
struct HostDraw
{
    // RecordingGfxDevice turns the kind into the name of the recorded call through its DrawName
    // switch; a kind added here needs a case there, or its draws are listed under the plain name
    // "Draw".
    enum Kind
    {
        kDrawVBO,           // VBO::DrawVBO
        kDrawCustomIndexed, // VBO::DrawCustomIndexed
        kDrawDynamicChunk,  // DynamicVBO::DrawChunk
        kDrawImmediate,     // ImmediateEnd
    };
    Kind kind = kDrawVBO;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    // The ranges default to zero, so a draw that uses no indices can leave firstIndex and
    // indexCount alone and still give a defined record.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // DrawCustomIndexed: the caller's 16-bit indices, valid during the call.
    const uint16_t* indices = nullptr;
    // Borrowed, and may be null. Code that keeps the draw beyond the call has to copy the object
    // behind the pointer, as RecordingGfxDevice::DrawHostGeometry does.
    const ChannelAssigns* channels = nullptr;
};

// A vertex buffer in host memory: keeps the vertex streams and the indices, draws through its
// device.
class HostVBO : public BufferedVBO
{
public:
    // Only a reference is stored, so the device must outlive the buffer; m_VBOs in the device ties
    // the two lifetimes together.
    explicit HostVBO(HostGfxDevice& device) : m_Device(device) {}

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateVertexRange(const VertexBufferData& buffer, uint32_t first, uint32_t count) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndex, uint32_t indexCount, GfxPrimitiveType topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    // The indices arrive untyped, but a HostDraw carries them as 16-bit values, so the caller's
    // array has to hold indexCount of those.
    void DrawCustomIndexed(const ChannelAssigns& channels, void* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    // Host memory is not lost with a graphics context, so nothing is dropped here: the streams and
    // indices stay and only the number of notices grows.
    void MarkBuffersLost() override { ++m_LostCount; }
    // Nothing needs rebuilding either; the counter lets a caller see that the device reached this
    // buffer, for example during ReloadResources.
    void Recreate() override { ++m_RecreateCount; }

    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    int GetLostCount() const { return m_LostCount; }
    int GetRecreateCount() const { return m_RecreateCount; }

private:
    HostGfxDevice& m_Device;
    // The buffer's own 16-bit indices. A custom indexed draw brings its own array and does not
    // have to match these.
    std::vector<uint16_t> m_Indices;
    int m_LostCount = 0;
    int m_RecreateCount = 0;
};

// The per-frame geometry buffer in host memory: one chunk at a time.
class HostDynamicVBO : public DynamicVBO
{
public:
    // The device is stored as a reference and not used in the constructor, which matters because
    // the device builds this member while it is itself still under construction.
    explicit HostDynamicVBO(HostGfxDevice& device) : m_Device(device) {}

    // Refuses a second chunk while one is lent, and a mask without channels.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode renderMode,
                  void** outVertices, void** outIndices) override;
    // Counts above the chunk's maxima are clamped to them.
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    // Counts the request only; the chunk vectors and the lent flag are left as they are.
    void Recreate() override { ++m_RecreateCount; }

    // The last released chunk.
    const std::vector<uint8_t>& GetVertices() const { return m_Vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    uint32_t GetLastVertexCount() const { return m_LastChunkVertices; }
    uint32_t GetLastIndexCount() const { return m_LastChunkIndices; }
    uint32_t GetLastStride() const { return m_LastChunkStride; }
    RenderMode GetLastRenderMode() const { return m_LastRenderMode; }
    // The flag belongs to the DynamicVBO base. While it is true the contents are still in the
    // borrower's hands, so the getters for the last chunk are meaningful only after the release.
    bool IsChunkLent() const { return m_LendedChunk; }
    int GetRecreateCount() const { return m_RecreateCount; }

private:
    HostGfxDevice& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    // The limits of the chunk on loan, against which ReleaseChunk clamps: a chunk lent for 100
    // vertices and released with 120 counts as 100.
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
    int m_RecreateCount = 0;
};

// Base for devices that need working state tracking without pixels. A derived class normally
// overrides a setter, does its own work and calls this version, since the getters and the recorded
// draws read the protected members that these versions fill.
class HostGfxDevice : public GfxThreadableDevice
{
public:
    // renderer: the id the device reports (programs are chosen by it).
    explicit HostGfxDevice(GfxDeviceRenderer renderer = kGfxRendererOpenGLES20);
    ~HostGfxDevice() override;

    void InvalidateState() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;
    // The flag lives in the GfxDevice base and has no copy among the members here, so readers must
    // ask GetInvertProjectionMatrix.
    void SetInvertProjectionMatrix(bool enable) override { GfxDevice::SetInvertProjectionMatrix(enable); }

    // Equal records share one object, so a change made through the returned pointer would show up
    // for everyone who asked for the same record. The same holds for the three creators that
    // follow.
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    // Stores the pointer and not the contents: the state object has to stay alive while it is set.
    // Null is stored as it is and means that no state is set.
    void SetRasterState(const DeviceRasterState* state) override { m_Raster = state; }
    void SetDepthState(const DeviceDepthState* state) override { m_Depth = state; }
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override { m_UserBackface = enable; }
    void SetWireframe(bool wire) override { m_Wireframe = wire; }
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetMatrix(float outMatrix[16]) const override;
    // Points into the member, so the values change under the caller at the next set call. Code
    // that needs them later must copy the sixteen floats, as the recording device does for each
    // draw.
    const float* GetWorldMatrix() const override { return m_World.m_Data; }
    const float* GetViewMatrix() const override { return m_View.m_Data; }
    const float* GetProjectionMatrix() const override { return m_Projection.m_Data; }
    // No conversion to a device's own clip space takes place, so this is the same matrix that
    // GetProjectionMatrix returns.
    const float* GetDeviceProjectionMatrix() const override { return m_Projection.m_Data; }
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* outValues) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    // Clears the flag alone; m_Scissor keeps the last rectangle, so a rectangle by itself does not
    // prove that scissoring is on.
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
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

    // A program slot counts as active when it is not null. The type is used as an array index
    // without a check and must be below kShaderTypeCount.
    bool IsShaderActive(ShaderType type) const override { return m_Programs[type] != nullptr; }
    void DestroySubProgram(Fennic::SubProgram* subprogram) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // The device keeps the buffer in m_VBOs through a unique_ptr, so callers give it back with
    // DeleteVBO and never use delete on it.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // There is a single dynamic buffer per device. Its users therefore compete for the one chunk,
    // and a chunk left unreleased blocks the next request.
    DynamicVBO& GetDynamicVBO() override { return m_DynamicVBO; }

    // Null tells the caller that GPU skinning is not offered, and the four calls below that would
    // take an info do nothing. RecordingGfxDevice overrides all five and can be set to offer it.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples, int depth,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 unsigned createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat depthFormat,
                                                 unsigned createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& rs) override;
    using GfxDevice::SetRenderTargets;
    // The using declaration above is needed with this override: without it the name declared here
    // would hide the other SetRenderTargets overloads of GfxDevice.
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    // Surfaces have no samples to combine, so neither handle is touched.
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override {}
    void DiscardContents(RenderSurfaceHandle& rs) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_ActiveDepth; }
    void SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags) override;

    void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize, int width,
                         int height, unsigned format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                         TextureUsageMode usageMode, TextureColorSpace colorSpace) override;
    // TextureInfo has no place for pixels, and a partial upload alters neither size, format nor
    // mip count, so there is nothing to update.
    void UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel, int x, int y,
                                int width, int height, unsigned format, TextureColorSpace colorSpace) override
    {
    }
    void UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize, int size,
                           unsigned format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace) override;
    void UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height, int depth,
                         unsigned format, int mipCount, unsigned uploadFlags) override;
    void DeleteTexture(TextureID texture) override;

    GfxPresentMode GetPresentMode() override { return kPresentAfterDraw; }
    // A plain flag in the base and not a depth count: after two calls of BeginFrame a single
    // EndFrame already leaves the frame.
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    // Counts without looking at m_InsideFrame, so the total is the number of calls, whatever
    // frames surrounded them.
    void PresentFrame() override { ++m_PresentedFrames; }
    // There is no context that could become invalid, so callers never get a reason to reload from
    // this answer.
    bool IsValidState() override { return true; }
    void FinishRendering() override {}

    void ImmediateVertex(float x, float y, float z) override;
    // Normals, colors and texture coordinates are dropped here; m_ImmediateVertices holds
    // positions only. A device that needs the other attributes has to override these calls.
    void ImmediateNormal(float x, float y, float z) override {}
    void ImmediateColor(float r, float g, float b, float a) override {}
    void ImmediateTexCoordAll(float x, float y, float z) override {}
    void ImmediateTexCoord(int unit, float x, float y, float z) override {}
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;

    // No pixels are kept: nothing can be read back.
    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override
    {
        return false;
    }
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override
    {
        return false;
    }
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override;

    void BeforeDrawCall(bool immediateMode) override {}

    // The four queries answer no whatever texture generation mode SetTextureTransform was given,
    // so a caller never adds positions or normals to a draw for its sake.
    bool IsPositionRequiredForTexGen(int texStageIndex) const override { return false; }
    bool IsNormalRequiredForTexGen(int texStageIndex) const override { return false; }
    bool IsPositionRequiredForTexGen() const override { return false; }
    bool IsNormalRequiredForTexGen() const override { return false; }

    // Recreates the buffers and reloads textures and shaders, releasing render textures.
    void ReloadResources() override;

    // Accepts any combiner value without looking at it, so no shader is turned down by this device
    // on that ground.
    bool IsCombineModeSupported(unsigned combiner) override { return true; }
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const Fennic::TexEnvData* texEnvData,
                                       const Vector4f* texColors) override;
    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override;

    // Every host draw ends here: BeforeDrawCall, then one draw call with its primitives and
    // vertices in the statistics.
    virtual void DrawHostGeometry(const HostDraw& draw);
    // Every upload into a host vertex buffer passes here first (a derived device watches them).
    virtual void OnHostVertexUpload(const VertexBufferData& buffer) {}
    // An upload of vertices [first, first + count) alone (UpdateVertexRange); the buffer keeps the
    // whole as UpdateVertexData does.
    virtual void OnHostVertexRangeUpload(const VertexBufferData& buffer, uint32_t first, uint32_t count) {}
    // The indices belong to the uploader; an override that wants them after the call copies them,
    // as the recording device does.
    virtual void OnHostIndexUpload(const IndexBufferData& buffer) {}
    // Every request for a dynamic chunk passes here first; false refuses it.
    virtual bool OnHostChunkRequest(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                    DynamicVBO::RenderMode renderMode)
    {
        return true;
    }

    // -- What the device holds ------------------------------------------------------------------
    struct TextureInfo
    {
        // The defaults describe an entry without an upload: no dimension, zero sizes and an empty
        // name.
        TextureDimension dimension = kTexDimNone;
        int width = 0;
        int height = 0;
        int depth = 0;
        unsigned format = 0;
        int mipCount = 0;
        std::string name;
    };
    struct TextureUnit
    {
        TextureID texture;
        TextureDimension dimension = kTexDimNone;
        float bias = 0.0F;
    };
    enum
    {
        // Sizes m_TextureUnits and bounds the loop that copies the bound textures into a recorded
        // draw.
        kMaxTextureUnits = 8
    };

    uint64_t GetPresentedFrameCount() const { return m_PresentedFrames; }
    // This and the other state getters return null while nothing is set, so callers have to test
    // the result before they read through it.
    const DeviceBlendState* GetBlendState() const { return m_Blend; }
    float GetAlphaRef() const { return m_AlphaRef; }
    const DeviceDepthState* GetDepthState() const { return m_Depth; }
    const DeviceStencilState* GetStencilState() const { return m_Stencil; }
    int GetStencilRef() const { return m_StencilRef; }
    const DeviceRasterState* GetRasterState() const { return m_Raster; }
    NormalizationMode GetNormalization() const { return m_Normalization; }
    bool GetBackface() const { return m_Backface; }
    bool GetUserBackface() const { return m_UserBackface; }
    const float* GetColor() const { return m_Color; }
    // Indexes without a check: valid units run from 0 to kMaxTextureUnits - 1, which is 0 to 7.
    const TextureUnit& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    const TextureInfo* FindTexture(TextureID id) const;
    GpuProgram* GetProgram(ShaderType type) const { return m_Programs[type]; }
    // The distinct state objects made so far (equal records share one).
    size_t GetStateObjectCount() const
    {
        // Counts objects and not create calls: two equal blend records and one depth record give 1
        // + 1 + 0 + 0 = 2.
        return m_BlendStates.states.size() + m_DepthStates.states.size() + m_StencilStates.states.size() +
               m_RasterStates.states.size();
    }
    const ChannelAssigns* GetProgramChannels() const { return m_ProgramChannels; }
    // Derived from the mode in the base's m_FogParams, so there is no separate flag that could
    // disagree with the parameters.
    bool IsFogEnabled() const { return m_FogParams.mode != kFogDisabled; }
    int GetEnabledLightCount() const { return m_EnabledLights; }
    const std::vector<Vector3f>& GetImmediateVertices() const { return m_ImmediateVertices; }

protected:
    // A shorter name for the store that pairs a plain state record with the device object made for
    // it.
    template <class Record, class State> using StateCache = StateObjectStore<Record, State>;

    uint64_t m_PresentedFrames = 0;
    // Sixteen floats per matrix, with the translation in elements 12 to 14;
    // RecordingGfxDevice::SetWorldMatrix relies on that layout.
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
    StateCache<GfxBlendState, DeviceBlendState> m_BlendStates;
    StateCache<GfxDepthState, DeviceDepthState> m_DepthStates;
    StateCache<GfxStencilState, DeviceStencilState> m_StencilStates;
    StateCache<GfxRasterState, DeviceRasterState> m_RasterStates;
    // Borrowed pointers, here and for depth, stencil and raster. Emptying a store while one of its
    // objects is set would leave the pointer dangling.
    const DeviceBlendState* m_Blend = nullptr;
    float m_AlphaRef = 0.0F;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int m_StencilRef = 0;
    const DeviceRasterState* m_Raster = nullptr;
    bool m_SRGBWrite = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;
    NormalizationMode m_Normalization = kNormalizationDisabled;
    bool m_Backface = false;
    bool m_FFLighting = false;
    float m_Color[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    float m_Ambient[4] = {};
    int m_EnabledLights = 0;
    TextureUnit m_TextureUnits[kMaxTextureUnits];
    // A std::map leaves its other nodes in place on insert and erase, so a pointer to one
    // TextureInfo stays valid until that entry itself is removed.
    std::map<int64_t, TextureInfo> m_Textures;
    // Raw pointers without ownership; a program that is destroyed elsewhere must not be left in
    // its slot.
    GpuProgram* m_Programs[kShaderTypeCount] = {};
    const ChannelAssigns* m_ProgramChannels = nullptr;
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    // The back buffer's records are direct members and not entries of m_Surfaces, so they exist
    // for the whole life of the device and are not freed with the render surfaces.
    RenderSurfaceBase m_BackBufferColorRecord;
    RenderSurfaceBase m_BackBufferDepthRecord;
    // One slot per simultaneous color target. A recorded draw keeps slot 0 only.
    RenderSurfaceHandle m_ActiveColor[kMaxActiveRenderTextures];
    RenderSurfaceHandle m_ActiveDepth;
    GfxPrimitiveType m_ImmediateType = kPrimitiveTriangles;
    bool m_InImmediate = false;
    std::vector<Vector3f> m_ImmediateVertices;
    HostDynamicVBO m_DynamicVBO;
    // Declared last and therefore destroyed first, while the members of the device that these
    // buffers refer to still exist.
    std::vector<std::unique_ptr<HostVBO>> m_VBOs;
};
