/*
 * Declares the device class together with the caches it draws from. Setters write into the private
 * fields, and each draw compares those with what was last applied, helped by the changed flags,
 * the valid bits of the per-draw matrices and the remembered bindings. Pipelines and depth-stencil
 * states are looked up in maps by keys compared as raw bytes, and stay there across frames.
 * InvalidateState resets the remembered bindings but not these maps, so a new encoder costs new
 * bindings, not new pipelines.
 */
#pragma once
// The graphics device over Metal. It hands out state objects that only record their
// descriptions, keeps matrices, viewport, fixed-function state and bindings, and builds per draw
// what Metal needs: the pipeline state (cached by programs, vertex layout, blend state and the
// target's formats), the depth-stencil state, raster settings, the per-draw constant block and the
// bindings of streams, textures and fog constants. Frames run with one command buffer and one
// render encoder at a time (FrameBufferMetal.h, MetalContext.h); vertex data lives in Metal buffers
// (MetalVBO.h).
//
// Sections: creation; the GfxDevice operations; the Metal draw path the vertex buffers call;
// what tests and the shell read.
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/StateObjectStore.h"
#include "Runtime/GfxDevice/metal/ConstantBuffersMetal.h"
#include "Runtime/GfxDevice/metal/TexturesMetal.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationsMetal.h"
#include "Runtime/Math/Matrix4x4.h"
#include "stand-ins/metal/Metal.h"

class GpuProgramMetal;
struct RenderSurfaceMetal;
class MetalVBO;
class DynamicMetalVBO;
struct FfpState;

// One fixed-function texture unit's state.
struct TextureUnitFFStateMetal
{
    Matrix4x4f matrix;
    float envColor[4];
    int colorCombiner;
    int alphaCombiner;
    uint8_t dimension;
    uint8_t texGen;
    bool identityMatrix;
    bool projected;
    bool needsPosition;
    bool needsNormal;

    // InvalidateState calls this for all eight units.
    void Invalidate();
    void SetTexGen(int mode);
};

// The immediate-mode vertex: position, normal, colour, four texture coordinates (76 bytes).
struct ImmediateVertexMetal
{
    float position[3];
    float normal[3];
    ColorRGBA32 color;
    float texCoords[4][3];
};
// The sum is 12 bytes of position, 12 of normal, 4 of colour and 4 times 12 of texture
// coordinates, so there is no padding. A changed member breaks the build here instead of shifting
// what the GPU reads.
static_assert(sizeof(ImmediateVertexMetal) == 76, "the immediate vertex layout is 76 bytes");

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(std::shared_ptr<MTLDevice> device);
    // Defined in the source file, where DynamicMetalVBO is a complete type; the unique_ptr to it
    // could not be destroyed from this header.
    ~GfxDeviceMetal() override;

    // ---- GfxDevice --------------------------------------------------------------------------
    void InvalidateState() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    // Requests for sRGB writes are ignored, and the getter reports false to match.
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Returns world times view, not the world matrix alone, and recomputes it first if either has
    // changed.
    void GetMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_World.m_Data; }
    const float* GetViewMatrix() const override { return m_View.m_Data; }
    const float* GetProjectionMatrix() const override { return m_Projection.m_Data; }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection.m_Data; }
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void SetInverseScale(float scale) override;
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* outValues) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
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

    // Answers from the programs the caller set, which are kept apart from those applied to the
    // encoder. The type is used as an index unchecked, so it must be below kShaderTypeCount.
    bool IsShaderActive(ShaderType type) const override { return m_CallerPrograms[type] != nullptr; }
    void DestroySubProgram(Fennic::SubProgram* subprogram) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    // GPU skinning is not offered: creation returns null and the related calls do nothing.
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
    void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle, int mipLevel,
                          CubemapFace face) override;
    void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) override;
    void DiscardContents(RenderSurfaceHandle& rs) override;
    // Does nothing, so depth does not reach the destination through this call.
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, unsigned, unsigned) override {}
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

    GfxPresentMode GetPresentMode() override { return kPresentAfterDraw; }
    void BeginFrame() override;
    // Only lowers the flag. The encoder stays open until PresentFrame or a change of target ends
    // it.
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}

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

    void BeforeDrawCall(bool immediateMode) override;

    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;

    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void ReloadResources() override {}
    // A borrowed pointer: the device keeps ownership, so the caller must not release it or use it
    // after the device is gone.
    void* GetNativeGfxDevice() override { return m_MTLDevice.get(); }
    void* GetNativeTexturePointer(TextureID id) override;
    bool ActivateDisplay(unsigned) override { return false; }
    bool SetDisplayTarget(unsigned) override { return false; }

    bool IsCombineModeSupported(unsigned) override { return true; }
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const Fennic::TexEnvData* texEnvData,
                                       const Vector4f* texColors) override;
    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override;
    // Binds an existing id to a native texture, which is then shared with its owner; a native
    // value of 0 registers a null texture.
    void RegisterNativeTexture(TextureID id, intptr_t native);
    void UnregisterNativeTexture(TextureID id);

    // ---- the Metal draw path (the vertex buffers call these before each draw) -------------------
    // Binds a vertex stream at buffer index stream + 1 unless already bound there.
    void SetupVertexStream(const std::shared_ptr<MTLBuffer>& buffer, unsigned offset, int stream);
    void SetupDummyVertexStream();
    // Programs, pipeline, depth-stencil and raster state and the per-draw constants; false skips
    // the draw (no declaration, no encoder or no pipeline).
    bool SetupMetalPipeline(MetalVertexDecl* decl, const ChannelAssigns& channels);
    // The dummy stream when the declaration needs it, then SetupMetalPipeline: the encoder to draw
    // with, or null to skip the draw.
    MTLRenderCommandEncoder* PrepareDraw(MetalVertexDecl* decl, const ChannelAssigns& channels);

    // Frame numbers (MetalContext.h).
    void StartFrameRendering(int frameIndex);
    // Called with the index of a frame the GPU has completed, where StartFrameRendering gets the
    // one about to be recorded. Buffer reuse depends on the gap between the two numbers.
    void FrameFinishedRendering(int frameIndex);

    // ---- parts and state ------------------------------------------------------------------------
    ConstantBuffersMetal& GetConstantBuffers() { return m_ConstantBuffers; }
    VertexDeclarationsMetal& GetVertexDecls() { return m_VertexDecls; }
    TexturesMetal& GetTextures() { return m_Textures; }
    void FillFFPState(FfpState& state, const ChannelAssigns& channels);
    // Returned by reference, so it may be null if the buffer could not be created.
    const std::shared_ptr<MTLBuffer>& GetFogBuffer() const { return m_FogBuffer; }
    int GetFogWriteOffset() const { return m_FogWriteOffset; }
    float GetShininess() const { return m_MatShininess; }
    int GetTextureUnitCount() const { return m_TextureUnitCount; }
    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetDepthStencilCount() const { return m_DepthStencils.size(); }
    GpuProgramMetal* GetAppliedProgram(ShaderType stage) const { return m_AppliedPrograms[stage]; }
    // The unit indexes an array of eight without a check, so it must lie from 0 to 7.
    const TextureUnitFFStateMetal& GetTextureUnitState(int unit) const { return m_TexUnits[unit]; }

    // Zero-filled and compared byte by byte.
    struct PipeKey
    {
        // These objects are told apart by address, not content: two objects with equal
        // descriptions give two separate pipelines.
        const void* vertexProgram;
        const void* fragmentProgram;
        const void* vertexDecl;
        const void* blendState;
        // One entry per colour attachment slot. Formats and sample count belong in the key because
        // Metal requires a pipeline to match the pass it is used in.
        uint64_t colorFormats[4];
        uint64_t depthFormat;
        uint64_t stencilFormat;
        int32_t fogMode;
        int32_t sampleCount;
        // With 64-bit pointers the members end at byte 90 and the struct is padded to 96. Those
        // six bytes are compared too, which is why a key has to be zeroed before it is filled.
        uint8_t depthWrite;
        uint8_t hasStencil;
    };
    // Needs zeroing like PipeKey: with 64-bit pointers only 17 of its 24 bytes are members.
    struct DepthStencilKey
    {
        const void* depthState;
        const void* stencilState;
        // Keeps separate states for the two projection directions; SetInvertProjectionMatrix
        // raises m_DepthStencilChanged so that the lookup is repeated.
        uint8_t invertProjection;
    };

private:
    struct KeyLess
    {
        // The order has no meaning beyond being consistent, which is all std::map needs. Any new
        // key type must hold plain data without uninitialised bytes, or equal keys stop matching.
        template <class K> bool operator()(const K& a, const K& b) const { return memcmp(&a, &b, sizeof(K)) < 0; }
    };

    const std::shared_ptr<MTLRenderPipelineState>& GetPipeline(const PipeKey& key);
    const std::shared_ptr<MTLDepthStencilState>& GetDepthStencil(const DepthStencilKey& key);
    void ApplyMaterialPropertyBlockValuesMetal(GpuProgramMetal* program, const GpuProgramParameters* params,
                                               ShaderType stage);
    void UploadPerDrawBuiltins(ShaderType stage, const GpuProgramParameters& params);
    // A per-draw matrix derived from world, view and projection, computed once until they change.
    const Matrix4x4f& PerDrawMatrix(int index);
    bool PrepareFixedFunctionPrograms(const ChannelAssigns& channels);
    void MakeDummyAndFogBuffers();
    std::vector<uint8_t> ReadPixelsToImage(RenderSurfaceMetal* surface, int x, int y, int width, int height,
                                           TextureFormat* outFormat, int* outRowBytes);
    void NewCommandBuffer();

    // Declared before the other members, so it is destroyed after them and the Metal device
    // outlives what they hold.
    std::shared_ptr<MTLDevice> m_MTLDevice;
    ConstantBuffersMetal m_ConstantBuffers;
    // Grows by one entry for each new combination of programs, layout, blend state and target
    // formats. Nodes of a std::map do not move, so references to entries stay valid while others
    // are added.
    std::map<PipeKey, std::shared_ptr<MTLRenderPipelineState>, KeyLess> m_Pipelines;
    std::map<DepthStencilKey, std::shared_ptr<MTLDepthStencilState>, KeyLess> m_DepthStencils;
    // Points to the pipeline last set without owning it. InvalidateState clears it, as a new
    // encoder has no pipeline yet.
    const MTLRenderPipelineState* m_LastPipeline = nullptr;

    // These four are borrowed and null after InvalidateState, until the caller sets states again.
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int m_StencilRef = -1;
    // Both flags start out true, so the first draw applies raster and depth-stencil state even if
    // no setter has reported a change.
    bool m_RasterChanged = true;
    bool m_DepthStencilChanged = true;
    StateObjectStore<GfxBlendState, DeviceBlendState> m_BlendStates;
    StateObjectStore<GfxDepthState, DeviceDepthState> m_DepthStates;
    StateObjectStore<GfxStencilState, DeviceStencilState> m_StencilStates;
    StateObjectStore<GfxRasterState, DeviceRasterState> m_RasterStates;

    // Last texture bound per stage and unit; SetTexture skips a bind that matches. The second
    // dimension must agree with the limit of 32 checked there.
    TextureID m_BoundTextures[kShaderTypeCount][32];
    // Holding a share keeps a bound buffer alive, so a new buffer cannot turn up at the same
    // address and be mistaken for the one already bound.
    std::shared_ptr<MTLBuffer> m_StreamBuffers[4];
    long m_StreamOffsets[4] = {-1, -1, -1, -1};
    // Constructed with a reference to the device while the members below do not exist yet, so its
    // constructor must not use them.
    VertexDeclarationsMetal m_VertexDecls;
    TexturesMetal m_Textures;
    // Null until GetDynamicVBO is first called.
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;
    ChannelAssigns m_Channels;
    bool m_ColorChannelBound = true;

    // Four floats of 1.0, created once with the device.
    std::shared_ptr<MTLBuffer> m_DummyBuffer;
    std::shared_ptr<MTLBuffer> m_FogBuffer;
    // A position within m_FogBuffer, which holds 32768 bytes.
    int m_FogWriteOffset = 0;
    // The constructor fills these with -1; InvalidateState does not touch them.
    float m_LastFogValues[8];

    // Fixed-function state.
    bool m_FFLighting = false;
    bool m_FFSpecular = false;
    int m_ColorMaterial = 0;
    int m_EnabledLights = 0;
    int m_LightTypes[8] = {};
    float m_MatAmbient[4] = {}, m_MatDiffuse[4] = {}, m_MatSpecular[4] = {}, m_MatEmission[4] = {};
    float m_MatShininess = 0.0F;
    int m_TextureUnitCount = 0;
    // InvalidateState clears both masks together with the units; eight bits are enough for one per
    // entry of m_TexUnits.
    uint8_t m_PositionTexGenMask = 0;
    uint8_t m_NormalTexGenMask = 0;
    TextureUnitFFStateMetal m_TexUnits[8];

    // Starts at -1, and SetNormalizationBackface drops the per-draw matrices when the mode it is
    // given differs.
    int m_NormalizationMode = -1;
    // The transform's flag and the user's flag are set separately, and a change to either raises
    // m_RasterChanged.
    bool m_TransformBackface = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;

    GpuProgramMetal* m_AppliedPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* m_AppliedParams[kShaderTypeCount] = {};
    GpuProgram* m_CallerPrograms[kShaderTypeCount] = {};

    // m_Projection is kept as the caller gave it, while m_DeviceProjection is the version
    // converted for the device. m_ViewProjection is computed in SetViewMatrix; m_WorldView waits
    // until GetMatrix asks for it.
    Matrix4x4f m_World, m_View, m_Projection, m_DeviceProjection, m_ViewProjection, m_WorldView;
    // Bit 1 stands for the world matrix, 2 for the view and 4 for the projection. Setting a view
    // raises 1 and 2 together (3), since it also resets the world matrix.
    unsigned m_MatricesChanged = 0;
    struct PerDrawMatrices
    {
        Matrix4x4f matrices[kShaderInstanceMatCount];
        // The setters for world, view, projection and inverse scale put this to 0, which marks
        // every matrix out of date at once; each is then rebuilt only when needed.
        unsigned valid = 0; // bit i: matrices[i] is current
    };
    PerDrawMatrices m_PerDraw;
    int m_Viewport[4] = {};
    // The last rectangle passed to SetScissorRect. DisableScissor does not change it, so
    // GetScissorRect still returns it afterwards.
    int m_Scissor[4] = {};

    // Immediate mode.
    GfxPrimitiveType m_ImmediateType = kPrimitiveTriangles;
    ImmediateVertexMetal m_ImmediateCurrent;
    bool m_ImmediateColorGiven = false;
    // Emptied by InvalidateState, so vertices gathered before a change of target or a present are
    // dropped.
    std::vector<ImmediateVertexMetal> m_ImmediateVertices;

    int m_FrameIndex = 0;
    // Differs from m_FrameIndex at the start, so the first BeginFrame calls the shell's hook.
    int m_LastStartedFrame = -1;
};

// The device for the shell's Metal device; null when the shell has none.
GfxDevice* CreateMetalGfxDevice();
