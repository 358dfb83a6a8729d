#pragma once
// What the OpenGL ES 2.0 and 3.0 devices share: the mirror of what was last sent to OpenGL, the
// render-state objects cached by record bytes, the setters with their redundant-call filtering,
// matrices, viewport and scissor, the fixed-function inputs, the draw preparation (BeforeDrawCall)
// for GLSL and generated fixed-function programs, Clear, the context's validity and the gathering
// of immediate geometry.
//
// Each device derives its own mirror from DeviceStateGLESCommon, hands it to the base first thing
// in its constructor, and answers the few hooks where the two differ: how the render target is
// bound (2.0 defers the binding to the next draw, clear or read), whether the target has colour,
// and how viewport and scissor reach the driver.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GpuProgramParameters.h" // the program's uniform blocks
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/FfpGpuProgramGLES.h"
#include "Runtime/Utilities/LogAssert.h"

struct DeviceDepthStateGLES : DeviceDepthState
{
    unsigned depthFunc = 0;
};
struct DeviceStencilStateGLES : DeviceStencilState
{
    unsigned stencilFuncFront = 0, stencilFailOpFront = 0, depthFailOpFront = 0, depthPassOpFront = 0;
    unsigned stencilFuncBack = 0, stencilFailOpBack = 0, depthFailOpBack = 0, depthPassOpBack = 0;
};

// One immediate-mode vertex: position, normal, colour (red in the lowest byte), Sets coordinate sets.
template <int Sets> struct ImmediateVertexGLES
{
    float vertex[3];
    float normal[3];
    uint32_t color;
    float texCoords[Sets][3];
};

// Immediate geometry gathered between ImmediateBegin and ImmediateEnd.
template <int Sets> struct ImmediateModeGLES
{
    std::vector<ImmediateVertexGLES<Sets>> vertices;
    ImmediateVertexGLES<Sets> current = {};
    GfxPrimitiveType mode = kPrimitiveTriangles;

    void Begin(GfxPrimitiveType type)
    {
        mode = type;
        vertices.clear();
    }
    // A batch is cut once it holds more than 2,043 vertices and ends a whole primitive here, so at
    // most 2,046 are drawn at once.
    bool ShouldCut() const
    {
        const size_t n = vertices.size();
        return n > 2043 && n % (mode == kPrimitiveTriangles ? 3 : 4) == 0;
    }
    void Add(float x, float y, float z)
    {
        current.vertex[0] = x;
        current.vertex[1] = y;
        current.vertex[2] = z;
        vertices.push_back(current);
    }
    void Normal(float x, float y, float z)
    {
        current.normal[0] = x;
        current.normal[1] = y;
        current.normal[2] = z;
    }
    // Each channel 0 below 0, 255 above 1, else the integer part of channel × 255.
    void Color(float r, float g, float b, float a)
    {
        auto channel = [](float c) -> uint32_t {
            if (c < 0.0F)
                return 0;
            if (c > 1.0F)
                return 255;
            return static_cast<uint32_t>(c * 255.0F);
        };
        current.color = channel(r) | (channel(g) << 8) | (channel(b) << 16) | (channel(a) << 24);
    }
    // The first sets coordinate sets (at most Sets).
    void TexCoordAll(int sets, float x, float y, float z)
    {
        for (int i = 0; i < sets && i < Sets; ++i)
            TexCoord(i, x, y, z);
    }
    void TexCoord(int unit, float x, float y, float z)
    {
        current.texCoords[unit][0] = x;
        current.texCoords[unit][1] = y;
        current.texCoords[unit][2] = z;
    }
    // Emptied, with a zeroed current vertex (the state was invalidated).
    void Reset()
    {
        vertices.clear();
        current = {};
    }
};

// A state object cache keyed by the bytes of the description record, padding included.
template <class Record, class State> struct StateCacheGLES
{
    std::map<std::array<uint8_t, sizeof(Record)>, std::unique_ptr<State>> states;
};

// The mirror both devices keep beyond the shared program state.
struct DeviceStateGLESCommon : DeviceStateGLES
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
    StateCacheGLES<GfxDepthState, DeviceDepthStateGLES> depthStates;
    StateCacheGLES<GfxStencilState, DeviceStencilStateGLES> stencilStates;
    StateCacheGLES<GfxRasterState, DeviceRasterState> rasterStates;
    const DeviceBlendState* currentBlend = nullptr;
    const DeviceDepthStateGLES* currentDepth = nullptr;
    const DeviceStencilStateGLES* currentStencil = nullptr;
    const DeviceRasterState* currentRaster = nullptr;
    int stencilRef = -1;
};

class GfxDeviceGLESCommon : public HostGfxDevice
{
public:
    // api: 2 or 3. present: the shell's present function (null: none). fixedFunctionVersion: the
    // version of the generated fixed-function program text (200 or 300).
    GfxDeviceGLESCommon(int api, void (*present)(), int fixedFunctionVersion);
    ~GfxDeviceGLESCommon() override;

    void InvalidateState() override;
    void BeforePluginRender() override { PrepareDraw(); }
    void AfterPluginRender() override { InvalidateState(); }
    // Each device makes its own buffer kind; freeing is the same for both.
    void DeleteVBO(VBO* vbo) override;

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
    const float* GetWorldMatrix() const override { return m_Common->world.m_Data; }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_Common->projection.m_Data; }
    const float* GetDeviceProjectionMatrix() const override { return GetProjectionMatrix(); }

    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* outValues) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_Common->scissorEnabled == 1; }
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
    // Texture combiners (CombinersGLES.cpp); the devices make and delete the combiner records.
    void SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props) override;
    void SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners, const Fennic::TexEnvData* texEnvData,
                                       const Vector4f* texColors) override;

    // Texture units (TextureBindingGLES.cpp): sampling parameters of a texture (named first when
    // it has no GL name; 2.0 then binds name 0 to unit 0 again), the per-unit texture transforms,
    // and deletion, which resets the units holding the texture.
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

    void SetShadersThreadable(const ChannelAssigns* channels, GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParameters* params[kShaderTypeCount],
                              const unsigned char* const paramsBuffer[kShaderTypeCount]) override;
    bool IsShaderActive(ShaderType) const override { return m_Common->gpuProgram != nullptr; }
    // Builds a program left to its first use (fog mode 0's parameters); fog variants are not made.
    void CreateShaderParameters(Fennic::SubProgram* program, FogMode fogMode) override;
    void BeforeDrawCall(bool immediateMode) override;

    GfxPresentMode GetPresentMode() override { return kPresentAfterDraw; }
    void PresentFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void Clear(unsigned clearFlags, const float* color, float depth, int stencil) override;
    // Move the context to the calling thread and let it go again, through the shell's hooks of
    // this device's API (ThreadOwnershipGLESHooks); without hooks nothing happens.
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    const FixedFunctionProgramsGLES& GetFixedFunctionPrograms() const { return m_FixedFunctionPrograms; }
    // Deletes every fixed-function program and shader (the context was lost, or the device ends).
    void ClearFixedFunctionPrograms() { m_FixedFunctionPrograms.Clear(); }
    int GetAPI() const { return m_API; }

protected:
    // The derived device's mirror; set first thing in its constructor.
    void SetCommonState(DeviceStateGLESCommon* state);

    // Binds the active render target if its binding was deferred (draws, clears, plug-ins).
    virtual void PrepareDraw() {}
    // Whether the active render target has a colour buffer.
    virtual bool HasColorTarget() const = 0;
    // Whether the active render target is multisampled.
    virtual bool HasMSAATarget() const { return false; }
    virtual void ApplyViewport(int x, int y, int width, int height) = 0;
    virtual void ApplyScissor(int x, int y, int width, int height) = 0;
    // Empties the gathered immediate geometry and drops its index buffer (state invalidation).
    virtual void InvalidateImmediateGeometry() = 0;

    void MakeDepthStateCurrent(bool write);
    // The GL target of a dimension on this API; 0 for dimensions without one (3D on 2.0).
    unsigned TextureTargetGLES(TextureDimension dimension) const;
    void ActivateTextureUnit(int unit);
    // Makes the unit active, binds the texture and records it in the unit: units in use, name,
    // dimension, a known texgen mode and the unit's texgen mask bits.
    void BindTextureToUnit(int unit, unsigned target, unsigned name, TextureDimension dimension);
    // The unit's bits in the two texgen masks from its needs-position and needs-normal flags.
    void UpdateTexGenMasks(int unit, const TextureUnitStateGLES& state);
    // Sets or clears the unit's bit in the position and in the normal texgen mask.
    void SetTexGenMaskBits(int unit, bool position, bool normal);
    // Draws count gathered immediate vertices by primitive (quads through the bound quad index
    // buffer) and records the draw in the frame statistics; false, drawing nothing, for any other
    // primitive.
    bool DrawImmediate(GfxPrimitiveType mode, int count);
    // The immediate-geometry calls both devices make on their own gathered geometry: a vertex
    // (ending the batch and beginning another of the same primitive when it is full) and one
    // unit's coordinates (units 0..7; another is reported and ignored).
    template <int Sets> void AddImmediateVertex(ImmediateModeGLES<Sets>& imm, float x, float y, float z);
    template <int Sets> void SetImmediateTexCoord(ImmediateModeGLES<Sets>& imm, int unit, float x, float y, float z);

    int m_API;
    void (*m_Present)();
    // Generated programs for draws without a GLSL program.
    FixedFunctionProgramsGLES m_FixedFunctionPrograms;

private:
    // The OpenGL comparison for a record's function: 0 (test off) is GL_ALWAYS on 2.0, GL_NEVER on 3.0.
    unsigned CompareFunction(int index) const;
    template <class Record, class State>
    State* FindOrInsert(StateCacheGLES<Record, State>& cache, const Record& record);
    void ApplyBackfaceMode();
    void UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices,
                               const std::vector<GpuProgramParameters::ConstantBuffer>* buffers);
    // The renderer's property overrides on the active GLSL program's parameters of the same kind.
    void ApplyMaterialPropertyOverrides();

    DeviceStateGLESCommon* m_Common = nullptr;
};

template <int Sets>
void GfxDeviceGLESCommon::AddImmediateVertex(ImmediateModeGLES<Sets>& imm, float x, float y, float z)
{
    if (imm.ShouldCut())
    {
        const GfxPrimitiveType mode = imm.mode;
        ImmediateEnd();
        ImmediateBegin(mode);
    }
    imm.Add(x, y, z);
}

template <int Sets>
void GfxDeviceGLESCommon::SetImmediateTexCoord(ImmediateModeGLES<Sets>& imm, int unit, float x, float y, float z)
{
    if (static_cast<unsigned>(unit) > 7u)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    imm.TexCoord(unit, x, y, z);
}

// Triangle indices of quads drawn from four vertices each: v+1, v+2, v, v+2, v+3, v for the quad
// whose first vertex is v; six a quad.
std::vector<uint16_t> MakeQuadIndicesGLES(int quads);

// Sends a per-draw matrix (bytes of it: 64, or 36 for a 3x3) to its uniform, or writes it into the
// uniform block the program lists for it at the entry's offset; nothing when the program lists no
// such block.
void UploadUniformMatrix4(const BuiltinShaderParamIndices::MatrixParamData& entry,
                          const std::vector<GpuProgramParameters::ConstantBuffer>* buffers, const float* m,
                          ConstantBuffersGLES& cbs, int bytes = 64);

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

// The shell's hand-over of an OpenGL ES context between threads, one pair per API (2 or 3):
// acquire makes the context current on the calling thread, release leaves the calling thread
// without it. Null members do nothing.
struct ThreadOwnershipGLESHooks
{
    void (*acquire)() = nullptr;
    void (*release)() = nullptr;
};
// Other APIs are ignored.
void SetThreadOwnershipGLESHooks(int api, const ThreadOwnershipGLESHooks& hooks);
// The empty pair for other APIs.
const ThreadOwnershipGLESHooks& GetThreadOwnershipGLESHooks(int api);

struct GraphicsCaps;
// What every OpenGL ES device factory does first: loads the entry points of the current context
// and fills gGraphicsCaps with initCaps (null: as they stand); false when the driver has none.
bool PrepareGLESDeviceCreation(void (GraphicsCaps::*initCaps)());
