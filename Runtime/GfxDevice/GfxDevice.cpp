/*
 * Holds the shared half of the graphics device: state set up and torn down around a back end's
 * life, and default bodies for operations a back end may leave alone. Construction picks the
 * process-wide table of built-in shader values, resets it and runs OnCreate; destruction runs
 * OnDelete and then frees the private table, if one was made. Vertex buffers join and leave an
 * intrusive list, which the recreate and mark-lost passes walk. Other bodies forward to free
 * functions, the texture id map or installed hooks, or just log an error.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kRecordingNotSupported[] = "GfxDevice does not support recording";

} // namespace

GfxDevice::GfxDevice() : m_BuiltinParamValues(&GetBuiltinShaderParamValues())
{
    // The built-in values are the table the shader library's tagged lookups read; a new device
    // starts it from the fresh values.
    m_BuiltinParamValues->ResetValues();
    OnCreate();
}

GfxDevice::~GfxDevice()
{
    // Derived destructors have already run here, so the teardown can rely only on base members and
    // static functions.
    OnDelete();
    delete m_PrivateBuiltinParamValues;
}

void GfxDevice::UsePrivateBuiltinParamValues()
{
    // A second call keeps the existing table, so values written since the first call survive.
    // References taken from GetBuiltinParamValues before the switch still point at the
    // process-wide table.
    if (m_PrivateBuiltinParamValues != nullptr)
        return;
    m_PrivateBuiltinParamValues = new BuiltinShaderParamValues(*m_BuiltinParamValues);
    m_BuiltinParamValues = m_PrivateBuiltinParamValues;
}

void GfxDevice::OnCreate()
{
    m_Stats.ResetFrame();
    m_SavedStats.ResetFrame();
    m_InsideFrame = false;
    m_IsRecording = false;
    // GfxThreadableDevice's constructor body runs after this one and sets the flag to true, so the
    // value here lasts only for devices that derive from GfxDevice directly.
    m_IsThreadable = false;
    m_InvertProjectionMatrix = false;
    m_FramebufferDepthFormat = kDepthFormatNone;
    for (RenderTexture*& rt : m_ActiveRenderTexture)
        rt = nullptr;
    m_ActiveRenderTargetCount = 0;
    // GetBuiltinParamIndices dereferences these pointers without a check, so a stage with no
    // program must point at the null indices rather than at nullptr.
    for (const BuiltinShaderParamIndices*& indices : m_BuiltinParamIndices)
        indices = &m_NullParamIndices;
    m_VBOList = new VBOList();
    TextureIdMap::Initialize();
}

void GfxDevice::OnDelete()
{
    // The buffers stay; they only leave the list.
    delete m_VBOList;
    // OnCreateVBO, GetLiveVBOs and the list passes test for null, so after this they skip the
    // list.
    m_VBOList = nullptr;
    TextureIdMap::Uninitialize();
    ReleaseStaticBatchIndexBuffer();
}

void GfxDevice::OnCreateVBO(VBO* vbo)
{
    if (vbo != nullptr && m_VBOList != nullptr)
        m_VBOList->PushBack(*vbo);
}

void GfxDevice::OnDeleteVBO(VBO* vbo)
{
    // Unlinking goes through the buffer's own link, so it needs neither the list nor a search.
    if (vbo != nullptr)
        vbo->GetLiveLink().Unlink();
}

std::vector<VBO*> GfxDevice::GetLiveVBOs() const
{
    std::vector<VBO*> live;
    if (m_VBOList != nullptr)
        m_VBOList->ForEach([&live](VBO& vbo) { live.push_back(&vbo); });
    return live;
}

void GfxDevice::RecreateAllVBOs()
{
    if (m_VBOList != nullptr)
        m_VBOList->ForEach([](VBO& vbo) { vbo.Recreate(); });
    // The dynamic buffer is fetched through the virtual accessor and recreated separately from the
    // list walk, even when the list is gone.
    GetDynamicVBO().Recreate();
}

void GfxDevice::MarkAllVBOsLost()
{
    if (m_VBOList != nullptr)
        m_VBOList->ForEach([](VBO& vbo) { vbo.MarkBuffersLost(); });
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // The change below is a negation, not an assignment: repeating it for the same state would
    // undo the flip, so an unchanged request must return here.
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;

    static const int projectionParams = BuiltinVectorIndex("_ProjectionParams");
    static const int projection = BuiltinMatrixIndex("glstate_matrix_projection");
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.GetWritableVectorParam(projectionParams).x = enable ? -1.0F : 1.0F;
    // Row 1, columns 1 and 3 (column-major): flips the projected y.
    Matrix4x4f matrix = values.GetMatrixParam(projection);
    // The elements are numbers 5 and 13 of the array. For example, 1.5 and 0.2 become -1.5 and
    // -0.2, and switching the flag back restores them.
    matrix.m_Data[1 + 1 * 4] = -matrix.m_Data[1 + 1 * 4];
    matrix.m_Data[1 + 3 * 4] = -matrix.m_Data[1 + 3 * 4];
    values.SetMatrixParam(projection, matrix);
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], TransformType type)
{
    SetWorldMatrix(matrix);
    const int bits = static_cast<int>(type);
    // A type value of 5 (binary 101) gives normalization mode 1 with the back-face flip on; a
    // value of 2 gives mode 2 with it off.
    SetNormalizationBackface(static_cast<NormalizationMode>(bits & 3), (bits & 4) != 0);
}

void GfxDevice::SetInverseScale(float scale)
{
    GetBuiltinParamValues().SetInstanceVectorParam(kShaderInstanceVecScale, Vector4f(0.0F, 0.0F, 0.0F, scale));
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const Fennic::FloatVal&, const Fennic::PropertySheet*)
{
    // The base body records nothing; a device that records has to override this and the other
    // Record operations.
    ErrorString(kRecordingNotSupported);
}

void GfxDevice::RecordSetMaterial(const Fennic::VectorVal&, const Fennic::VectorVal&, const Fennic::VectorVal&,
                                  const Fennic::VectorVal&, const Fennic::FloatVal&, const Fennic::PropertySheet*)
{
    ErrorString(kRecordingNotSupported);
}

void GfxDevice::RecordSetColor(const Fennic::VectorVal&, const Fennic::PropertySheet*)
{
    ErrorString(kRecordingNotSupported);
}

void GfxDevice::RecordEnableFog(FogMode, const Fennic::FloatVal&, const Fennic::FloatVal&, const Fennic::FloatVal&,
                                const Fennic::VectorVal&, const Fennic::PropertySheet*)
{
    ErrorString(kRecordingNotSupported);
}

void GfxDevice::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    // Both arrays are replaced together, so nothing remains from the previous block, and an empty
    // block clears the overrides.
    m_MaterialProperties.assign(block.GetPropertiesBegin(), block.GetPropertiesEnd());
    m_MaterialPropertyValues.assign(block.GetBufferBegin(), block.GetBufferBegin() + block.GetBufferCount());
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // The leading :: is required: the member hides the free function of the same name, and without
    // it this call would recurse endlessly.
    return ::CreateGpuProgram(source, output);
}

void GfxDevice::DestroyGpuProgram(const GpuProgram* program)
{
    delete program;
}

void GfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                 int mipLevel, CubemapFace face, unsigned)
{
    // The flags are dropped here; a back end that needs them overrides this overload.
    SetRenderTargets(count, colorHandles, depthHandle, mipLevel, face);
}

bool GfxDevice::IsRenderTargetConfigValid(unsigned width, unsigned height, RenderTextureFormat, DepthBufferFormat)
{
    const unsigned largest = static_cast<unsigned>(gGraphicsCaps.maxRenderTextureSize);
    // The limit is inclusive: with a maximum of 4096, 4096 by 4096 passes and 4097 by 1 fails.
    return width <= largest && height <= largest;
}

TextureID GfxDevice::CreateTextureID()
{
    return CreateTextureIDFromCounter();
}

ComputeBufferID GfxDevice::CreateComputeBufferID()
{
    return CreateComputeBufferIDFromCounter();
}

TextureID GfxDevice::CreateExternalTextureFromNative(intptr_t nativeTex, int)
{
    return TextureID(static_cast<int64_t>(nativeTex));
}

void GfxDevice::UpdateExternalTextureFromNative(TextureID tex, intptr_t nativeTex)
{
    TextureIdMap::UpdateTexture(tex, nativeTex);
}

int GfxDevice::GetNativeTextureID(TextureID id)
{
    // Going through uint32_t keeps the low 32 bits, so a handle of 0x100000005 yields 5, and one
    // with bit 31 set comes out negative.
    return static_cast<int>(static_cast<uint32_t>(TextureIdMap::QueryNativeTexture(id)));
}

void GfxDevice::InsertCustomMarker(int marker)
{
    if (PluginRenderMarkerFunction function = GetPluginRenderMarkerFunction())
        function(marker);
}

GfxDevice::SparseTileSize GfxDevice::CreateSparseTexture(TextureID, int, int, unsigned, int, TextureColorSpace)
{
    return SparseTileSize{1, 1};
}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetFrame();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.BeginFrameStats();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.EndClientFrameStats();
}

void GfxDevice::SaveDrawStats()
{
    // There is a single saved slot: a second save before the restore overwrites the first.
    m_SavedStats.CopyAllDrawStats(m_Stats);
    m_SavedStats.CopyClientStats(m_Stats);
}

void GfxDevice::RestoreDrawStats()
{
    m_Stats.CopyAllDrawStats(m_SavedStats);
    m_Stats.CopyClientStats(m_SavedStats);
}

void GfxDevice::CommonReloadResources(unsigned flags)
{
    const GfxDeviceReloadHooks& hooks = GetGfxDeviceReloadHooks();
    // Each bit is tested on its own: flags of 5 reload textures and then release render textures,
    // leaving shaders alone.
    if ((flags & 4) != 0 && hooks.reloadAllTextures != nullptr)
        hooks.reloadAllTextures();
    if ((flags & 2) != 0 && hooks.reloadAllShaders != nullptr)
        hooks.reloadAllShaders();
    if ((flags & 1) != 0 && hooks.releaseAllRenderTextures != nullptr)
        hooks.releaseAllRenderTextures();
}

void GfxThreadableDevice::SetShadersMainThread(Fennic::SubProgram**, const Fennic::PropertySheet*)
{
    // Only logs the error; no shader is bound.
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
