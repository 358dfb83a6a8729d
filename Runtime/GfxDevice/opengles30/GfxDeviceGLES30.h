#pragma once
// The OpenGL ES 3.0 device.
//
// It mirrors what it last sent to OpenGL (DeviceStateGLES30, published as g_DeviceStateGLES) so
// that setters reach the driver only when a value changes; InvalidateState puts the mirror back to
// "unknown" after anything else may have touched the GPU. Render states are objects cached once
// per distinct description record (compared byte for byte). Draws come through the vertex buffers
// of VBOGLES30 and through immediate mode, each calling BeforeDrawCall, which uploads the per-draw
// values of the bound program. The frame starts by binding and clearing the shell's framebuffer,
// ends by dropping its depth and advancing the buffer pool, and is presented by the shell.
//
// Texture uploads go to TexturesGLES30, texture units and sampling to TextureBindingGLES30.cpp;
// combiners, render textures and GPU programs made from shader text are still the host device's
// bookkeeping this class derives from.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GpuProgramParameters.h" // the program's uniform blocks
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/FfpGpuProgramGLES.h"

class DataBufferGLES30;
class DynamicGLES3VBO;
class FramebufferObjectGLES30;
struct GraphicsCaps;

struct DeviceDepthStateGLES30 : DeviceDepthState
{
    unsigned depthFunc = 0;
};
struct DeviceStencilStateGLES30 : DeviceStencilState
{
    unsigned stencilFuncFront = 0, stencilFailOpFront = 0, depthFailOpFront = 0, depthPassOpFront = 0;
    unsigned stencilFuncBack = 0, stencilFailOpBack = 0, depthFailOpBack = 0, depthPassOpBack = 0;
};

// One immediate-mode vertex: position, normal, colour (red in the lowest byte), 32 coordinate sets.
struct ImmediateVertexGLES30
{
    float vertex[3];
    float normal[3];
    uint32_t color;
    float texCoords[32][3];
};
static_assert(sizeof(ImmediateVertexGLES30) == 412, "immediate vertices are 412 bytes");

struct ImmediateModeGLES30
{
    std::vector<ImmediateVertexGLES30> vertices;
    ImmediateVertexGLES30 current = {};
    GfxPrimitiveType mode = kPrimitiveTriangles;
};

// A state object cache keyed by the bytes of the description record, padding included.
template <class Record, class State> struct StateCacheGLES
{
    std::map<std::array<uint8_t, sizeof(Record)>, std::unique_ptr<State>> states;
};

struct DeviceStateGLES30 : DeviceStateGLES
{
    Matrix4x4f world;
    Matrix4x4f projection;
    Matrix4x4f worldView;
    int transformDirty = 7; // 1 world, 2 view, 4 projection
    float alphaRef = -1.0F;
    int blendEnabled = -1;
    unsigned blendFactors[4] = {~0u, ~0u, ~0u, ~0u};
    unsigned blendEquations[2] = {~0u, ~0u};
    int colorWriteMask = -1;
    int cullMode = -1;
    float polygonOffset[2] = {-1000.0F, -1000.0F}; // factor, units
    bool mirrored = false;
    bool userBackface = false;
    int normalization = -1;
    int scissorEnabled = -1;
    int viewport[4] = {};
    int scissor[4] = {};
    float matDiffuse[4], matAmbient[4], matSpecular[4], matEmission[4], lightModelAmbient[4];
    float matShininess = -1.0F;
    float color[4];
    int activeTextureUnit = -1;
    uint32_t texGenPositionMask = 0;
    uint32_t texGenNormalMask = 0;

    GpuProgram* gpuProgram = nullptr;
    const GpuProgramParameters* gpuParams = nullptr;
    std::vector<uint8_t> preparedValues;

    StateCacheGLES<GfxBlendState, DeviceBlendState> blendStates;
    StateCacheGLES<GfxDepthState, DeviceDepthStateGLES30> depthStates;
    StateCacheGLES<GfxStencilState, DeviceStencilStateGLES30> stencilStates;
    StateCacheGLES<GfxRasterState, DeviceRasterState> rasterStates;
    const DeviceBlendState* currentBlend = nullptr;
    const DeviceDepthStateGLES30* currentDepth = nullptr;
    const DeviceStencilStateGLES30* currentStencil = nullptr;
    const DeviceRasterState* currentRaster = nullptr;
    int stencilRef = -1;

    ImmediateModeGLES30 immediate;
    DataBufferGLES30* immediateIndexBuffer = nullptr;
    FramebufferObjectGLES30* currentFBO = nullptr;
    FramebufferObjectGLES30* defaultFBO = nullptr;
};

class GfxDeviceGLES30 : public HostGfxDevice
{
public:
    // present: the shell's present function (null: none).
    explicit GfxDeviceGLES30(void (*present)());
    ~GfxDeviceGLES30() override;

    void InvalidateState() override;
    void BeforePluginRender() override {}
    void AfterPluginRender() override { InvalidateState(); }

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    void SetNormalizationBackface(NormalizationMode mode, bool mirrored) override;
    void SetInvertProjectionMatrix(bool) override {}

    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetMatrix(float outMatrix[16]) const override;
    const float* GetWorldMatrix() const override { return m_State.world.m_Data; }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_State.projection.m_Data; }
    const float* GetDeviceProjectionMatrix() const override { return GetProjectionMatrix(); }

    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* outValues) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }
    void GetScissorRect(int values[4]) const override;

    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    bool IsCombineModeSupported(unsigned) override { return true; }

    // Texture units, sampling and deletion (TextureBindingGLES30.cpp).
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension texDim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMap, TextureColorSpace colorSpace) override;
    void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                             const float matrix[16]) override;
    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void DeleteTexture(TextureID texture) override;
    void* GetNativeTexturePointer(TextureID texture) override;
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

    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override;
    bool IsShaderActive(ShaderType) const override { return m_State.gpuProgram != nullptr; }
    void SetConstantBufferInfo(int id, int size) override;
    void BeforeDrawCall(bool immediateMode) override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;

    GfxPresentMode GetPresentMode() override { return kPresentAfterDraw; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ReloadResources() override;
    void FinishRendering() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;

    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override;

    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override;

    // The framebuffer the shell hands in as the default.
    void SetDefaultFBO(FramebufferObjectGLES30* object);
    const DeviceStateGLES30& GetState() const { return m_State; }
    const FixedFunctionProgramsGLES& GetFixedFunctionPrograms() const { return m_FixedFunctionPrograms; }
    // Deletes every fixed-function program and shader (the context was lost, or the device ends).
    void ClearFixedFunctionPrograms() { m_FixedFunctionPrograms.Clear(); }
    int GetAPI() const { return 3; }

private:
    void ActivateTextureUnit(int unit);
    // The unit's bits in the two texgen masks from its needs-position and needs-normal flags.
    void UpdateTexGenMasks(int unit, const TextureUnitStateGLES& state);
    template <class Record, class State>
    State* FindOrInsert(StateCacheGLES<Record, State>& cache, const Record& record);
    void ApplyBackfaceMode();
    void MakeDepthStateCurrent(bool write);
    void UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices,
                               const std::vector<GpuProgramParameters::ConstantBuffer>* buffers);
    // The renderer's property overrides on the active GLSL program's parameters of the same kind.
    void ApplyMaterialPropertyOverrides();

    DeviceStateGLES30 m_State;
    void (*m_Present)();
    DynamicGLES3VBO* m_DynamicVBO3 = nullptr;
    // Programs generated for draws without a GLSL program, in version 300 text.
    FixedFunctionProgramsGLES m_FixedFunctionPrograms{300};
};

// Sends a per-draw matrix (bytes of it: 64, or 36 for a 3x3) to its uniform, or writes it into the
// uniform block the program lists for it at the entry's offset; nothing when the program lists no
// such block.
void UploadUniformMatrix4(const BuiltinShaderParamIndices::MatrixParamData& entry,
                          const std::vector<GpuProgramParameters::ConstantBuffer>* buffers, const float* m,
                          ConstantBuffersGLES& cbs, int bytes = 64);

// Loads the entry points of the current context, fills gGraphicsCaps with initCaps (null: as
// they stand) and makes the device; null when the driver has no entry points.
GfxDevice* CreateGLES30GfxDevice(void (*present)(), void (GraphicsCaps::*initCaps)());
// The published device when it is the OpenGL ES 3.0 one.
GfxDeviceGLES30* GetGfxDeviceGLES30();

// The shell's context wrapper: whether the context can be used, and making it usable again
// (reload: the context was recreated and every GL object must be made again). Without hooks the
// context is always valid.
struct ContextGLESHooks
{
    bool (*isValid)() = nullptr;
    bool (*handleInvalidState)(bool* reload) = nullptr;
};
void SetContextGLESHooks(const ContextGLESHooks& hooks);
const ContextGLESHooks& GetContextGLESHooks();
