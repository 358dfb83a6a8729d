#pragma once
// The graphics device: the one interface through which the engine talks to the GPU. Back ends
// (OpenGL ES 2.0 and 3.0, Metal) derive from GfxThreadableDevice and implement the pure
// operations; the recording client derives from GfxDevice directly. The base class keeps the state
// every back end shares (built-in shader values, fog, statistics, active render textures, the
// bound programs' built-in slots, material overrides, convention flags, back-buffer surfaces and
// the live vertex buffers) and gives the bodies of the operations no back end replaces.
//
// Sections: render-state records; the surface record; GfxDevice; GfxThreadableDevice; the global
// accessors (the id counters are in GfxDeviceIdCounters.h).
#include <cstddef> // size_t
#include <cstdint> // intptr_t
#include <string>
#include <vector>

#include "External/fennic/Library/texenv.h" // Fennic::TexEnvData
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // texture and compute-buffer ids
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color.h" // ColorRGBA32
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Threads/ThreadSharedObject.h" // GfxDisplayList

class ChannelAssigns;
class GpuProgram;
class GpuProgramParameters;
class CreateGpuProgramOutput;
class VBO;
class DynamicVBO;
class VBOList;
class RenderTexture;
class GPUSkinningInfo;
class ImageReference;
struct SkinMeshInfo;
struct VertexBufferData;
struct IndexBufferData;
struct SpriteVertex;
struct BoneInfluence;
struct GfxVertexLight;
namespace Fennic
{
class SubProgram;
struct TextureBinding;
class PropertySheet;
struct FloatVal;
struct VectorVal;
} // namespace Fennic

// A recorded run of device commands, played again with Call(). Shared by reference count: the
// recorder hands out one reference, which its owner releases.
class GfxDisplayList : public ThreadSharedObject
{
public:
    virtual void Call() = 0;

protected:
    ~GfxDisplayList() override = default;
};

// ---------------------------------------------------------------------------------------------
// Render-state records. Callers clear a record to zero bytes before filling it: devices cache one
// state object per distinct record, compared byte for byte.

struct GfxBlendState
{
    int srcBlend;                   // BlendMode
    int dstBlend;                   // BlendMode
    int srcBlendAlpha;              // BlendMode
    int dstBlendAlpha;              // BlendMode
    int blendOp;                    // BlendOp
    int blendOpAlpha;               // BlendOp
    unsigned renderTargetWriteMask; // bit 3 red, 2 green, 1 blue, 0 alpha
    int alphaTest;                  // CompareFunction; 0 off
    bool alphaToMask;
};

struct GfxDepthState
{
    bool depthWrite;
    int depthFunc; // CompareFunction; 0 means no depth test
};

struct GfxStencilState
{
    bool stencilEnable;
    uint8_t readMask;
    uint8_t writeMask;
    int stencilFuncFront;    // CompareFunction
    int stencilPassOpFront;  // StencilOp
    int stencilFailOpFront;  // StencilOp
    int stencilZFailOpFront; // StencilOp
    int stencilFuncBack;
    int stencilPassOpBack;
    int stencilFailOpBack;
    int stencilZFailOpBack;
};

struct GfxRasterState
{
    int cullMode; // CullMode
    float depthBias;
    float slopeScaledDepthBias;
};

// The immutable state objects a device hands out; each begins with its record.
struct DeviceBlendState
{
    GfxBlendState sourceState;
};
struct DeviceDepthState
{
    GfxDepthState sourceState;
};
struct DeviceStencilState
{
    GfxStencilState sourceState;
};
struct DeviceRasterState
{
    GfxRasterState sourceState;
};

// Fog as EnableFog receives it.
struct GfxFogParams
{
    int mode = kFogDisabled; // FogMode
    Vector4f color = Vector4f(0.0F, 0.0F, 0.0F, 0.0F);
    float start = 0.0F;
    float end = 0.0F;
    float density = 0.0F;
};

// ---------------------------------------------------------------------------------------------
// The record behind every render-surface handle, shared by every back end and the shell.

struct RenderSurfaceBase
{
    enum Flags
    {
        kSurfaceCreateMipmap = 2,
        kSurfaceCreateSRGB = 4,
        kSurfaceCreateShadowmap = 8,
        kSurfaceCreateNeverUsed = 64, // a dummy surface that needs no storage
        kSurfaceCreateAutoGenMips = 128,
    };

    TextureID textureID; // none for renderbuffers and shell surfaces
    int width = 0;
    int height = 0;
    int samples = 1;
    unsigned flags = 0;
    uint8_t loadActionOverride = 0;  // Metal: 2 = the next pass need not load the old contents
    uint8_t storeActionOverride = 0; // Metal: 1 = the next pass need not store its result
    bool colorSurface = true;
    bool backBuffer = false; // not the engine's: never destroyed through a handle
    bool shouldDiscard = false;
    bool shouldClear = false;
};

// ---------------------------------------------------------------------------------------------

class GfxDevice
{
public:
    enum ImmediateShapeType
    {
        kShapeCube = 0,
        kShapeSphere = 1,
    };

    GfxDevice();
    virtual ~GfxDevice();

    virtual void InvalidateState() = 0;
    virtual void BeforePluginRender() { InvalidateState(); }
    virtual void AfterPluginRender() { InvalidateState(); }
    virtual void SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }

    // clearFlags: bit 0 colour, bit 1 depth, bit 2 stencil.
    virtual void Clear(unsigned clearFlags, const float* color, float depth, int stencil) = 0;
    // Flips the projected y (rendering into a texture) by negating two elements of the built-in
    // projection matrix and the sign of _ProjectionParams.x.
    virtual void SetInvertProjectionMatrix(bool enable);

    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;

    virtual void RecordSetBlendState(const DeviceBlendState* state, const Fennic::FloatVal& alphaRef,
                                     const Fennic::PropertySheet* props);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;

    // SetWorldMatrix, then normalization from bits 0-1 and the back-face flip from bit 2.
    virtual void SetWorldMatrixAndType(const float matrix[16], TransformType type);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetMatrix(float outMatrix[16]) const = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    // The per-draw vector kesto_Scale becomes (0, 0, 0, scale).
    virtual void SetInverseScale(float scale);
    virtual void SetNormalizationBackface(NormalizationMode mode, bool backface) = 0;
    virtual void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) = 0;
    virtual void RecordSetMaterial(const Fennic::VectorVal& ambient, const Fennic::VectorVal& diffuse,
                                   const Fennic::VectorVal& specular, const Fennic::VectorVal& emissive,
                                   const Fennic::FloatVal& shininess, const Fennic::PropertySheet* props);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void RecordSetColor(const Fennic::VectorVal& color, const Fennic::PropertySheet* props);
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int* outValues) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int values[4]) const = 0;

    virtual TextureCombinersHandle CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                          const Fennic::PropertySheet* props,
                                                          bool hasVertexColorOrLighting, bool usesAddSpecular) = 0;
    virtual void DeleteTextureCombiners(TextureCombinersHandle& textureCombiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props) = 0;
    virtual void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                            float bias) = 0;
    virtual void SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter,
                                  TextureWrapMode wrap, int anisoLevel, bool hasMipMap,
                                  TextureColorSpace colorSpace) = 0;
    virtual void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                     const float* matrix) = 0;
    virtual void SetTextureName(TextureID texture, const char* name) = 0;

    // Keeps copies of the block's entries and floats; the back ends apply them before each draw.
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block);

    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(Fennic::SubProgram* programs[kShaderTypeCount],
                                      const Fennic::PropertySheet* props) = 0;
    virtual bool IsShaderActive(ShaderType type) const = 0;
    virtual void DestroySubProgram(Fennic::SubProgram* subprogram) = 0;
    virtual void DestroyGpuProgram(const GpuProgram* program);
    // Makes the parameters of the sub-program for the fog mode, on the device's thread (the
    // threaded client waits for it): a program left to its first use is built here.
    virtual void CreateShaderParameters(Fennic::SubProgram* program, FogMode fogMode) {}
    virtual void SetConstantBufferInfo(int id, int size) {}

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    // Writes light `light`'s built-in colour, view-space position, spot direction and attenuation
    // values (every device's SetLight calls it).
    void SetupVertexLightParams(int light, const GfxVertexLight& data);
    virtual void SetAmbient(const float ambient[4]) = 0;
    virtual void RecordEnableFog(FogMode fogMode, const Fennic::FloatVal& fogStart, const Fennic::FloatVal& fogEnd,
                                 const Fennic::FloatVal& fogDensity, const Fennic::VectorVal& fogColor,
                                 const Fennic::PropertySheet* props);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;

    // CPU skinning on the job scheduler.
    virtual void BeginSkinning(int maxSkinCount);
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo);
    virtual void EndSkinning();

    // Static batching: meshes of one vertex buffer drawn with one index list.
    virtual void BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology);
    virtual void StaticBatchMesh(unsigned firstVertex, unsigned vertexCount, const IndexBufferData& indices,
                                 unsigned firstIndexByte, unsigned indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, TransformType transformType, int sourceChannels);
    // Dynamic batching: meshes transformed on the CPU into one chunk of the dynamic buffer.
    virtual bool BeginDynamicBatching(const ChannelAssigns& channels, unsigned channelMask, size_t maxVertices,
                                      size_t maxIndices, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, unsigned firstVertex,
                                  unsigned vertexCount, const IndexBufferData& indices, unsigned firstIndexByte,
                                  unsigned indexCount);
    virtual void EndDynamicBatching(TransformType transformType);
    virtual void DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, unsigned vertexCount,
                                    const unsigned short* indices, unsigned indexCount, ColorRGBA32 color);
    virtual void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls);
    // The index capacity of the static batch buffer: callers stop adding meshes before it.
    static size_t GetMaxStaticBatchIndices();
    // Frees the static batch buffer (the device's end; the next static batch makes it again).
    static void ReleaseStaticBatchIndexBuffer();

    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const BoneInfluence* skinData,
                                      bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID textureID, int width, int height, int samples,
                                                         int depth, TextureDimension dim, RenderTextureFormat format,
                                                         unsigned createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID textureID, int width, int height, int samples,
                                                         TextureDimension dim, DepthBufferFormat depthFormat,
                                                         unsigned createFlags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& rs) = 0;
    virtual void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                  int mipLevel, CubemapFace face) = 0;
    virtual void SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                  int mipLevel, CubemapFace face, unsigned flags);
    virtual void ResolveColorSurface(RenderSurfaceHandle srcHandle, RenderSurfaceHandle dstHandle) = 0;
    virtual void DiscardContents(RenderSurfaceHandle& rs) = 0;
    virtual void IgnoreNextUnresolveOnCurrentRenderTarget() {}
    virtual void IgnoreNextUnresolveOnRS(RenderSurfaceHandle rs) {}
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;
    virtual RenderSurfaceBase* GetBackBufferColorSurface() { return m_BackBufferColor; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() { return m_BackBufferDepth; }
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* color) { m_BackBufferColor = color; }
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* depth) { m_BackBufferDepth = depth; }
    // Both sides at most the largest render-target size of the capabilities; formats not checked.
    virtual bool IsRenderTargetConfigValid(unsigned width, unsigned height, RenderTextureFormat colorFormat,
                                           DepthBufferFormat depthFormat);
    virtual void SetSurfaceFlags(RenderSurfaceHandle surf, unsigned flags, unsigned keepFlags) = 0;

    // Ids come from a process-wide counter and are never reused; safe from any thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture) {}
    // The native value itself serves as the id. The format is not read here.
    virtual TextureID CreateExternalTextureFromNative(intptr_t nativeTex, int format = 0);
    virtual void UpdateExternalTextureFromNative(TextureID tex, intptr_t nativeTex);

    virtual void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize,
                                 int width, int height, unsigned format, int mipCount, unsigned uploadFlags,
                                 int skipMipLevels, TextureUsageMode usageMode, TextureColorSpace colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, unsigned char* srcData, int srcSize, int mipLevel, int x,
                                        int y, int width, int height, unsigned format,
                                        TextureColorSpace colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, unsigned char* srcData, int srcSize, int faceDataSize, int size,
                                   unsigned format, int mipCount, unsigned uploadFlags,
                                   TextureColorSpace colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, unsigned char* srcData, int srcSize, int width, int height,
                                 int depth, unsigned format, int mipCount, unsigned uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;

    struct SparseTileSize
    {
        int width;
        int height;
    };
    virtual SparseTileSize CreateSparseTexture(TextureID texture, int width, int height, unsigned format, int mipCount,
                                               TextureColorSpace colorSpace);
    virtual void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const unsigned char* srcData,
                                         int srcSize, int srcPitch)
    {
    }

    virtual GfxPresentMode GetPresentMode() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrame(const ChannelAssigns* channels) { PresentFrame(); }
    virtual bool IsValidState() = 0;
    // Tries to recover an invalid device; false when the frame must be skipped.
    virtual bool HandleInvalidState() { return true; }
    virtual void ResetDynamicResources() {}
    virtual void FinishRendering() = 0;
    virtual unsigned InsertCPUFence() { return 0; }
    virtual unsigned GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(unsigned fence) {}
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Immediate-mode geometry.
    virtual void ImmediateShape(float x, float y, float z, float scale, ImmediateShapeType shape);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType type) = 0;
    virtual void ImmediateEnd() = 0;

    // Reads a rectangle of the current target as 8-bit RGBA.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                                       int height) = 0;

    // Called by the back ends' own draw paths just before each native draw.
    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual void AfterDrawCall() {}

    virtual bool IsPositionRequiredForTexGen(int texStageIndex) const = 0;
    virtual bool IsNormalRequiredForTexGen(int texStageIndex) const = 0;
    virtual bool IsPositionRequiredForTexGen() const = 0;
    virtual bool IsNormalRequiredForTexGen() const = 0;

    virtual void SetActiveContext(void* context) {}

    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveDrawStats();
    virtual void RestoreDrawStats();
    virtual void SynchronizeStats() {}

    virtual int GetCurrentTargetWidth() const { return 0; }
    virtual int GetCurrentTargetHeight() const { return 0; }
    virtual void SetCurrentTargetSize(int width, int height) {}
    virtual void SetCurrentWindowSize(int width, int height) {}

    virtual void ReloadResources() = 0;

    virtual RenderTextureFormat GetDefaultRTFormat() const { return kRTFormatARGB32; }
    virtual RenderTextureFormat GetDefaultHDRRTFormat() const { return kRTFormatARGBHalf; }

    virtual void* GetNativeGfxDevice() { return nullptr; }
    virtual void* GetNativeTexturePointer(TextureID id) { return nullptr; }
    // The low 32 bits of the id's native handle in the texture id map; 0 when absent.
    virtual int GetNativeTextureID(TextureID id);
    // Passes the marker to the native plug-ins' render-event callbacks.
    virtual void InsertCustomMarker(int marker);

    // Compute: no back end supports it; the base bodies do nothing.
    virtual ComputeBufferID CreateComputeBufferID();
    virtual void FreeComputeBufferID(ComputeBufferID id) {}
    virtual void SetComputeBufferData(ComputeBufferID bufferHandle, const void* data, size_t size) {}
    virtual void GetComputeBufferData(ComputeBufferID bufferHandle, void* dest, size_t destSize) {}
    virtual void CopyComputeBufferCount(ComputeBufferID srcBuffer, ComputeBufferID dstBuffer, unsigned dstOffset) {}
    virtual void SetRandomWriteTargetTexture(int index, TextureID tid) {}
    virtual void SetRandomWriteTargetBuffer(int index, ComputeBufferID bufferHandle) {}
    virtual void ClearRandomWriteTargets() {}
    virtual ComputeProgramHandle CreateComputeProgram(const unsigned char* code, size_t codeSize)
    {
        return ComputeProgramHandle();
    }
    virtual void DestroyComputeProgram(ComputeProgramHandle& cpHandle) {}
    virtual void CreateComputeConstantBuffers(unsigned count, const unsigned* sizes, ConstantBufferHandle* outCBs) {}
    virtual void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs) {}
    virtual void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, unsigned flags) {}
    virtual void DestroyComputeBuffer(ComputeBufferID handle) {}
    virtual void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* cbs, unsigned cbDirty,
                                              size_t dataSize, const unsigned char* data, const unsigned* cbSizes,
                                              const unsigned* cbOffsets, const int* bindPoints)
    {
    }
    virtual void UpdateComputeResources(unsigned texCount, const TextureID* textures, const int* texBindPoints,
                                        unsigned samplerCount, const unsigned* samplers, unsigned inBufferCount,
                                        const ComputeBufferID* inBuffers, const int* inBufferBindPoints,
                                        unsigned outBufferCount, const ComputeBufferID* outBuffers,
                                        const TextureID* outTextures, const unsigned* outBufferBindPoints)
    {
    }
    virtual void DispatchComputeProgram(ComputeProgramHandle cpHandle, unsigned threadsX, unsigned threadsY,
                                        unsigned threadsZ)
    {
    }
    virtual void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) {}
    virtual void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID bufferHandle,
                                          unsigned bufferOffset)
    {
    }

    virtual void SetStereoTarget(StereoscopicEye eye) {}
    virtual bool ActivateDisplay(unsigned displayId) { return false; }
    virtual bool SetDisplayTarget(unsigned displayId) { return false; }

    // -- Shared state and helpers (not virtual) -----------------------------------------------

    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool IsRecording() const { return m_IsRecording; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }
    DepthBufferFormat GetFramebufferDepthFormat() const { return m_FramebufferDepthFormat; }

    // A device driven from a thread of its own (the threaded client's worker) keeps its built-in
    // values in a table of its own, starting from the current values: the process-wide table
    // stays the main thread's, where the shader library reads it.
    void UsePrivateBuiltinParamValues();
    BuiltinShaderParamValues& GetBuiltinParamValues() { return *m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return *m_BuiltinParamValues; }
    GfxFogParams& GetFogParams() { return m_FogParams; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }

    // The active colour render textures (the render-texture code keeps them).
    RenderTexture* GetActiveRenderTexture(int index = 0) const { return m_ActiveRenderTexture[index]; }
    void SetActiveRenderTexture(int index, RenderTexture* rt) { m_ActiveRenderTexture[index] = rt; }
    int GetActiveRenderTargetCount() const { return m_ActiveRenderTargetCount; }
    void SetActiveRenderTargetCount(int count) { m_ActiveRenderTargetCount = count; }
    enum
    {
        kMaxActiveRenderTextures = 4
    };

    // The built-in slots of the program bound for each stage; the null indices when none is bound.
    const BuiltinShaderParamIndices& GetBuiltinParamIndices(ShaderType type) const
    {
        return *m_BuiltinParamIndices[type];
    }
    const BuiltinShaderParamIndices& GetNullBuiltinParamIndices() const { return m_NullParamIndices; }

    const std::vector<MaterialPropertyBlock::Property>& GetMaterialPropertyOverrides() const
    {
        return m_MaterialProperties;
    }
    const std::vector<float>& GetMaterialPropertyValues() const { return m_MaterialPropertyValues; }

    // The live vertex buffers: the back ends' CreateVBO and DeleteVBO call these.
    void OnCreateVBO(VBO* vbo);
    void OnDeleteVBO(VBO* vbo);
    void RecreateAllVBOs();
    void MarkAllVBOsLost();
    // Live buffers in list order (tests and diagnostics).
    std::vector<VBO*> GetLiveVBOs() const;

    // Bit 4 reloads every texture, bit 2 every shader, bit 1 releases every render texture, in
    // that order.
    void CommonReloadResources(unsigned flags);

protected:
    void OnCreate();
    void OnDelete();

    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_IsThreadable = false;
    RenderTexture* m_ActiveRenderTexture[kMaxActiveRenderTextures] = {};
    int m_ActiveRenderTargetCount = 0;
    const BuiltinShaderParamIndices* m_BuiltinParamIndices[kShaderTypeCount] = {};
    BuiltinShaderParamIndices m_NullParamIndices;
    std::vector<MaterialPropertyBlock::Property> m_MaterialProperties;
    std::vector<float> m_MaterialPropertyValues;
    bool m_InvertProjectionMatrix = false;
    GfxDeviceRenderer m_Renderer = kGfxRendererNone;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    int m_MaxBufferedFrames = 1;
    DepthBufferFormat m_FramebufferDepthFormat = kDepthFormatNone;
    RenderSurfaceBase* m_BackBufferColor = nullptr;
    RenderSurfaceBase* m_BackBufferDepth = nullptr;
    VBOList* m_VBOList = nullptr;

private:
    BuiltinShaderParamValues* m_BuiltinParamValues;
    BuiltinShaderParamValues* m_PrivateBuiltinParamValues = nullptr; // owned when used
};

// The base of every real device: marks the device threadable and adds what a worker thread can
// call with data prepared on the main thread.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice() { m_IsThreadable = true; }

    // Reports that shaders reach a threadable device through GraphicsHelper::SetShaders.
    void SetShadersMainThread(Fennic::SubProgram* programs[kShaderTypeCount],
                              const Fennic::PropertySheet* props) override;

    virtual void OnDeviceCreated(bool callingFromRenderThread) {}
    virtual bool IsCombineModeSupported(unsigned combiner) = 0;
    virtual void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                               const Fennic::TexEnvData* texEnvData, const Vector4f* texColors) = 0;
    virtual void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                                      const GpuProgramParameters* params[kShaderTypeCount],
                                      const unsigned char* const paramsBuffer[kShaderTypeCount]) = 0;
};

// ---------------------------------------------------------------------------------------------
// The global accessors. The main-thread device is the client when one is used, else the real
// device; the player always uses the real device directly.

GfxDevice& GetGfxDevice();
GfxDevice& GetUncheckedGfxDevice();
bool IsGfxDevice();
// Stores the main-thread device (owned by the caller; null removes it).
void SetGfxDevice(GfxDevice* device);
// The real device if one was stored, else the main-thread device.
GfxDevice& GetRealGfxDevice();
GfxDevice& GetUncheckedRealGfxDevice();
bool IsRealGfxDeviceThreadOwner();
void SetRealGfxDevice(GfxDevice* device);
void SetRealGfxDeviceThreadOwnership();
// Deletes the stored real device, if any, and forgets it.
void DestroyRealGfxDevice();
void SetGfxThreadingMode(GfxThreadingMode mode);
GfxThreadingMode GetGfxThreadingMode();

// Binds a texture stage on the real device (else the main one): the texture, then for units 0-7
// its transform.
void ApplyTexEnvData(unsigned unit, unsigned samplerUnit, const Fennic::TexEnvData& data);
// The same on the given device.
void ApplyTexEnvData(GfxDevice& device, unsigned unit, unsigned samplerUnit, const Fennic::TexEnvData& data);

// What CommonReloadResources calls upward: texture reloads and render-texture release live with
// the textures, shader reloads with the shaders. The player's start-up installs them; an empty
// slot is skipped.
struct GfxDeviceReloadHooks
{
    void (*reloadAllTextures)() = nullptr;
    void (*reloadAllShaders)() = nullptr;
    void (*releaseAllRenderTextures)() = nullptr;
};
void SetGfxDeviceReloadHooks(const GfxDeviceReloadHooks& hooks);
const GfxDeviceReloadHooks& GetGfxDeviceReloadHooks();

// The native plug-ins' render-event hook InsertCustomMarker passes markers to; null: none.
typedef void (*PluginRenderMarkerFunction)(int marker);
void SetPluginRenderMarkerFunction(PluginRenderMarkerFunction function);
PluginRenderMarkerFunction GetPluginRenderMarkerFunction();

// Registers the Metal back end's 4 × 4 placeholder texture under the id (sampled bilinear and
// clamped), which a camera texture's frames replace. Defined with the Metal back end
// (Runtime/GfxDevice/metal/TexturesMetal.cpp).
void Metal_RegisterDummyTexture2D(TextureID texture);
