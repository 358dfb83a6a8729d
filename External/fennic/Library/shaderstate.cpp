/*
 * Turns a parsed pass's fixed state into device state objects and applies that state, with the
 * pass's programs, at draw time. FromParsedShaderState copies the parsed values, gathers the
 * property names they use and builds a first set of device states under key 0.
 * FindPropsAffectingStateBlocks then finds which properties the blend, depth, raster and stencil
 * records depend on, and BuildDeviceStates adds one set for each new key, a hash of those
 * properties' values. ApplyShaderState sets fog, programs, material and colour, picks the set for
 * the draw's key and hands it to the device. The state holds a reference on each program it stores
 * until MainThreadCleanup or a replacement releases it.
 */
#include "External/fennic/Library/shaderstate.h"

#include <algorithm> // clamp, find
#include <cstring>   // memset

#include "External/MurmurHash/MurmurHash2.h"
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/fennic.h" // g_GlobalProperties, g_GlobalFogMode, g_GlobalAllowShaderStencil
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h" // PropertyNamesSet
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/Shaders/ShaderKeywords.h" // g_ShaderKeywords

namespace Fennic
{
namespace
{
const uint32_t kStateHashSeed = 0x9747b28c;
// Ordinary property names; the top two bits tag the device's built-in values.
const int kFirstBuiltinName = 1 << 30;
// Bytes a resolved value takes in a pass's property-name set.
const int kFloatValueSize = 4;
const int kVectorValueSize = 16;
// The GLSL programs of OpenGL ES are one program for both stages; a fragment variant of that kind
// cannot run without its vertex half.
const int kCombinedProgramImplType = 6;

// Device description ranges.
const int kMaxBlendFactor = 10;
const int kMaxBlendOp = 20;
// Four channel bits, so 15 writes every channel.
const int kMaxColorMask = 15;
const int kMaxCompareFunction = 8;
const int kMaxCullMode = 2;
const int kMaxStencilOp = 7;
const int kCompareAlways = 8;

// Blend capability checks.
const int kBlendDstColor = 2;
const int kBlendSrcColor = 3;
const int kBlendOneMinusDstColor = 4;
const int kBlendOneMinusSrcColor = 6;
const int kBlendOpSubtract = 1;
const int kBlendOpReverseSubtract = 2;
const int kBlendOpMin = 3;
const int kBlendOpMax = 4;
// Operations from here up to kMaxBlendOp count as logical ones, so 5 to 20 need hasBlendLogicOps.
const int kBlendOpFirstLogical = 5;

// One range test drops both tags: a name with the top bit set is a negative int, and one with only
// the next bit set is at least kFirstBuiltinName. Index 12 passes; (1 << 30) + 5 does not.
bool IsOrdinaryName(FastPropertyName name)
{
    return name.index >= 0 && name.index < kFirstBuiltinName;
}

// A value with a name is looked up through the sheet and a literal stands as it is, so every
// conversion below can take either kind.
float Resolve(const FloatVal& value, const PropertySheet* sheet)
{
    return GraphicsHelper::ResolveFloatVal(value, sheet);
}

// Truncation toward zero, then the range.
int ToClampedInt(const FloatVal& value, const PropertySheet* sheet, int low, int high)
{
    // The cast comes before the clamp: for the range 0 to 10, 2.9 gives 2, -0.5 gives 0 and 12
    // gives 10. Device records therefore stay within the ranges above whatever number a material
    // supplies.
    return std::clamp(static_cast<int>(Resolve(value, sheet)), low, high);
}

bool ToBool(const FloatVal& value, const PropertySheet* sheet)
{
    return Resolve(value, sheet) != 0.0F;
}

// Records a name in two places. The optional set is told of every use together with its byte size,
// while the subshader's list takes each name once, so a property used by both color and fogColor
// reaches the set twice and the list once. Unset and tagged names are dropped.
void AddPropertyToArray(FastPropertyName name, int bytes, std::vector<int>& subShaderProperties,
                        PropertyNamesSet* names)
{
    if (!IsOrdinaryName(name))
        return;
    if (names != nullptr)
        names->Add(name.index, bytes);
    if (std::find(subShaderProperties.begin(), subShaderProperties.end(), name.index) == subShaderProperties.end())
        subShaderProperties.push_back(name.index);
}

void AddFloat(const FloatVal& value, std::vector<int>& subShaderProperties, PropertyNamesSet* names)
{
    AddPropertyToArray(value.name, kFloatValueSize, subShaderProperties, names);
}

// A vector is either one named property or four components that may each have a name of their own.
// A valid vector name wins: the parsed components are then neither copied nor recorded.
VectorVal ConvertVector(const ParserVectorValue& parsed, std::vector<int>& subShaderProperties, PropertyNamesSet* names)
{
    VectorVal out;
    if (parsed.name.IsValid())
    {
        out.name = parsed.name;
        AddPropertyToArray(parsed.name, kVectorValueSize, subShaderProperties, names);
        return out;
    }
    for (int i = 0; i < 4; ++i)
    {
        out.val[i] = parsed.val[i];
        AddFloat(parsed.val[i], subShaderProperties, names);
    }
    return out;
}

ShaderStencilStateDesc::OpDesc ConvertStencilOp(const ParsedStencilOp& parsed)
{
    ShaderStencilStateDesc::OpDesc out;
    out.comp = parsed.comp;
    out.pass = parsed.pass;
    out.fail = parsed.fail;
    out.zFail = parsed.zFail;
    return out;
}

// A value with a name never matches, even if its literal part does, because its number is known
// only once a sheet is given.
bool IsExactly(const FloatVal& value, float literal)
{
    return !value.name.IsValid() && value.val == literal;
}

// Converts one face's four values; the caller passes the front or the back fields of the same
// device record.
void ConvertFace(const ShaderStencilStateDesc::OpDesc& op, const PropertySheet* sheet, int& comp, int& pass, int& fail,
                 int& zFail)
{
    comp = ToClampedInt(op.comp, sheet, 0, kMaxCompareFunction);
    pass = ToClampedInt(op.pass, sheet, 0, kMaxStencilOp);
    fail = ToClampedInt(op.fail, sheet, 0, kMaxStencilOp);
    zFail = ToClampedInt(op.zFail, sheet, 0, kMaxStencilOp);
}
} // namespace

// ---- descriptions -----------------------------------------------------------------------------

void ShaderBlendStateDesc::ToGfxBlendState(const PropertySheet* sheet, GfxBlendState& out) const
{
    std::memset(&out, 0, sizeof(out));
    out.srcBlend = ToClampedInt(srcBlend, sheet, 0, kMaxBlendFactor);
    out.dstBlend = ToClampedInt(dstBlend, sheet, 0, kMaxBlendFactor);
    out.srcBlendAlpha = ToClampedInt(srcBlendAlpha, sheet, 0, kMaxBlendFactor);
    out.dstBlendAlpha = ToClampedInt(dstBlendAlpha, sheet, 0, kMaxBlendFactor);
    out.blendOp = ToClampedInt(blendOp, sheet, 0, kMaxBlendOp);
    out.blendOpAlpha = ToClampedInt(blendOpAlpha, sheet, 0, kMaxBlendOp);
    out.renderTargetWriteMask = static_cast<unsigned>(ToClampedInt(colorMask, sheet, 0, kMaxColorMask));
    out.alphaTest = ToClampedInt(alphaTestFunc, sheet, 0, kMaxCompareFunction);
    out.alphaToMask = ToBool(alphaToMask, sheet);
}

void ShaderDepthStateDesc::ToGfxDepthState(const PropertySheet* sheet, GfxDepthState& out) const
{
    std::memset(&out, 0, sizeof(out));
    out.depthWrite = ToBool(depthWrite, sheet);
    out.depthFunc = ToClampedInt(depthFunc, sheet, 0, kMaxCompareFunction);
}

void ShaderRasterStateDesc::ToGfxRasterState(const PropertySheet* sheet, GfxRasterState& out) const
{
    std::memset(&out, 0, sizeof(out));
    out.cullMode = ToClampedInt(cullMode, sheet, 0, kMaxCullMode);
    // The device record keeps the bias as a float; the value is still the truncated integer.
    out.depthBias = static_cast<float>(static_cast<int>(Resolve(depthBias, sheet)));
    out.slopeScaledDepthBias = Resolve(slopeDepthBias, sheet);
}

// Default means always pass and do nothing, written as literals. An operation with any named value
// counts as set, so a material can turn stencil on through a property even where the property
// currently holds the default number.
bool ShaderStencilStateDesc::OpDesc::IsDefault() const
{
    return IsExactly(comp, kCompareAlways) && IsExactly(pass, 0) && IsExactly(fail, 0) && IsExactly(zFail, 0);
}

// Builds the record from three descriptions: a combined one and one for each face. Reads the cull
// mode from the converted raster record, so that record has to be filled first.
void ShaderStencilStateDesc::ToGfxStencilState(const PropertySheet* sheet, const GfxRasterState& raster,
                                               GfxStencilState& out) const
{
    // The zeroes matter beyond the fields written next: a face left at its default keeps operation
    // 0 for pass, fail and depth fail, and stencilEnable stays false when both faces are default.
    std::memset(&out, 0, sizeof(out));
    // The masks keep the low eight bits of the integer instead of being clamped, so 255 and -1
    // both give 0xFF.
    out.readMask = static_cast<uint8_t>(static_cast<int>(Resolve(readMask, sheet)));
    out.writeMask = static_cast<uint8_t>(static_cast<int>(Resolve(writeMask, sheet)));
    out.stencilFuncFront = kCompareAlways;
    out.stencilFuncBack = kCompareAlways;

    const OpDesc* front = &stencilOpFront;
    const OpDesc* back = &stencilOpBack;
    // A combined operation that is set takes over the faces that can be seen: both with culling
    // off, the back with front faces culled, otherwise the front. A culled face keeps its own
    // description.
    if (!stencilOp.IsDefault())
    {
        switch (raster.cullMode)
        {
            case kCullOff: front = back = &stencilOp; break;
            case kCullFront: back = &stencilOp; break;
            default: front = &stencilOp; break;
        }
    }
    // Each face is tested after the choice above, so one face can stay at always pass while the
    // other enables stencil for the whole record.
    if (!front->IsDefault())
    {
        ConvertFace(*front, sheet, out.stencilFuncFront, out.stencilPassOpFront, out.stencilFailOpFront,
                    out.stencilZFailOpFront);
        out.stencilEnable = true;
    }
    if (!back->IsDefault())
    {
        ConvertFace(*back, sheet, out.stencilFuncBack, out.stencilPassOpBack, out.stencilFailOpBack,
                    out.stencilZFailOpBack);
        out.stencilEnable = true;
    }
}

// ---- ShaderState ------------------------------------------------------------------------------

ShaderState::~ShaderState()
{
    MainThreadCleanup();
}

// Clears each slot through a reference after its release, so the destructor can run this again
// after an explicit call without releasing a program twice.
void ShaderState::MainThreadCleanup()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

// Besides copying, gathers the names used by the values that are resolved on each apply: fog,
// material, colour and the two reference values. Names used by the blend, depth, raster and
// stencil descriptions are not gathered here but by FindPropsAffectingStateBlocks.
void ShaderState::FromParsedShaderState(const ParserShaderState& parsed, std::vector<int>& subShaderProperties,
                                        PropertyNamesSet* names)
{
    alphaTestRef = parsed.alphaTestRef;
    shininess = parsed.shininess;
    stencilRef = parsed.stencilRef;
    fogStart = parsed.fogStart;
    fogEnd = parsed.fogEnd;
    fogDensity = parsed.fogDensity;
    // Reads the members, not the parsed record, so it has to follow the six assignments above.
    for (const FloatVal* value : {&alphaTestRef, &shininess, &stencilRef, &fogStart, &fogEnd, &fogDensity})
        AddFloat(*value, subShaderProperties, names);
    lighting = parsed.lighting;
    specularLighting = parsed.specularLighting;
    color = ConvertVector(parsed.color, subShaderProperties, names);
    diffuse = ConvertVector(parsed.diffuse, subShaderProperties, names);
    ambient = ConvertVector(parsed.ambient, subShaderProperties, names);
    specular = ConvertVector(parsed.specular, subShaderProperties, names);
    emission = ConvertVector(parsed.emission, subShaderProperties, names);
    fogColor = ConvertVector(parsed.fogColor, subShaderProperties, names);
    fogMode = parsed.fogMode;
    colorMaterial = parsed.colorMaterial;
    // Needs the colour, the material vectors and shininess in place, since it decides from them
    // what can be resolved once.
    ResolveConstantMaterialAndColor();

    blend.srcBlend = parsed.srcBlend;
    blend.dstBlend = parsed.dstBlend;
    blend.srcBlendAlpha = parsed.srcBlendAlpha;
    blend.dstBlendAlpha = parsed.dstBlendAlpha;
    blend.blendOp = parsed.blendOp;
    blend.blendOpAlpha = parsed.blendOpAlpha;
    blend.colorMask = parsed.colorMask;
    blend.alphaTestFunc = parsed.alphaTestFunc;
    blend.alphaToMask = parsed.alphaToMask;
    depth.depthWrite = parsed.depthWrite;
    depth.depthFunc = parsed.depthFunc;
    raster.cullMode = parsed.cullMode;
    raster.depthBias = parsed.depthBias;
    raster.slopeDepthBias = parsed.slopeDepthBias;
    stencil.readMask = parsed.stencilReadMask;
    stencil.writeMask = parsed.stencilWriteMask;
    stencil.stencilOp = ConvertStencilOp(parsed.stencilOp);
    stencil.stencilOpFront = ConvertStencilOp(parsed.stencilOpFront);
    stencil.stencilOpBack = ConvertStencilOp(parsed.stencilOpBack);

    // Key 0 is also what ComputeStateBlockValuesHash gives for an empty property list, so a pass
    // without such properties finds this set by its hash.
    BuildDeviceStates(0, g_GlobalProperties);
}

// Adds the set of device states for a key, with named values read from the given sheet. A key that
// is already present returns at once, which makes the call cheap enough for ApplyShaderState to
// repeat on a draw; the sheet is then not read at all.
void ShaderState::BuildDeviceStates(uint32_t key, const PropertySheet* sheet)
{
    for (const DeviceStates& states : m_DeviceStates)
        if (states.key == key)
            return;
    GfxBlendState blendDesc;
    GfxDepthState depthDesc;
    GfxRasterState rasterDesc;
    GfxStencilState stencilDesc;
    blend.ToGfxBlendState(sheet, blendDesc);
    depth.ToGfxDepthState(sheet, depthDesc);
    raster.ToGfxRasterState(sheet, rasterDesc);
    // Has to come after the raster conversion, whose cull mode decides which faces the combined
    // stencil operation covers.
    stencil.ToGfxStencilState(sheet, rasterDesc, stencilDesc);

    DeviceStates states;
    states.key = key;
    // Without a device nothing is created, but the entry is still stored under its key, and a
    // later call with that key returns early.
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        states.blendState = device.CreateBlendState(blendDesc);
        states.depthState = device.CreateDepthState(depthDesc);
        states.rasterState = device.CreateRasterState(rasterDesc);
        states.stencilState = device.CreateStencilState(stencilDesc);
    }
    m_DeviceStates.push_back(states);
}

// Collects the properties that are baked into device state objects. Names are added to the
// caller's list without repeats and what it already holds is kept, so several passes can share one
// list; this state's own list starts afresh.
void ShaderState::FindPropsAffectingStateBlocks(const PropertySheet* defaultProps, std::vector<int>& list)
{
    m_StateProperties.clear();
    m_DependsOnOutsideProperties = false;
    // These are all the values the four descriptions hold. A value added to a description has to
    // be added here too, or a change of its property would not lead to another set of states.
    // alphaTestRef and stencilRef are left out because ApplyShaderState resolves them on each
    // call.
    const FloatVal* visited[] = {
        &blend.alphaTestFunc,
        &blend.srcBlend,
        &blend.dstBlend,
        &blend.srcBlendAlpha,
        &blend.dstBlendAlpha,
        &blend.colorMask,
        &blend.alphaToMask,
        &blend.blendOp,
        &blend.blendOpAlpha,
        &depth.depthWrite,
        &depth.depthFunc,
        &raster.cullMode,
        &raster.depthBias,
        &raster.slopeDepthBias,
        &stencil.readMask,
        &stencil.writeMask,
        &stencil.stencilOp.comp,
        &stencil.stencilOp.pass,
        &stencil.stencilOp.fail,
        &stencil.stencilOp.zFail,
        &stencil.stencilOpFront.comp,
        &stencil.stencilOpFront.pass,
        &stencil.stencilOpFront.fail,
        &stencil.stencilOpFront.zFail,
        &stencil.stencilOpBack.comp,
        &stencil.stencilOpBack.pass,
        &stencil.stencilOpBack.fail,
        &stencil.stencilOpBack.zFail,
    };
    for (const FloatVal* value : visited)
    {
        if (!IsOrdinaryName(value->name))
            continue;
        if (std::find(m_StateProperties.begin(), m_StateProperties.end(), value->name.index) == m_StateProperties.end())
            m_StateProperties.push_back(value->name.index);
        // A name the default sheet has no float for can get its value from elsewhere, such as the
        // global sheet. ApplyShaderState then works out the key itself instead of using the one it
        // is given.
        if (defaultProps == nullptr || defaultProps->GetFloatsMap().count(value->name) == 0)
            m_DependsOnOutsideProperties = true;
    }
    // A remembered key was hashed from the previous property list and says nothing about the new
    // one.
    m_KeyKnown = false;
    m_KeyReadsBuiltins = false;
    for (int name : m_StateProperties)
    {
        FastPropertyName property;
        property.index = name;
        m_KeyReadsBuiltins = m_KeyReadsBuiltins || property.IsBuiltin();
        if (std::find(list.begin(), list.end(), name) == list.end())
            list.push_back(name);
    }
}

// Stores a program and takes a reference on it, releasing the one it replaces. Returns the
// program's mesh component and shadow bits, or 0 when nothing was stored. A null program is
// ignored, but an unsupported one marks the whole state as unsupported and leaves the slot as it
// was.
uint32_t ShaderState::SetProgram(ShaderType type, Program* program, const Shader* owner)
{
    if (program == nullptr)
        return 0;
    if (!program->IsSupported(owner))
    {
        m_HasUnsupportedProgram = true;
        return 0;
    }
    if (m_Programs[type] != nullptr)
        m_Programs[type]->Release();
    m_Programs[type] = program;
    program->AddRef();
    return program->ComputeMeshComponentsAndShadows();
}

// Checks the first set of device states against what the hardware can blend. With no set, or one
// without a blend object, there is nothing to compare and the state counts as supported.
bool ShaderState::IsShaderStateSupported() const
{
    if (m_HasUnsupportedProgram)
        return false;
    if (m_DeviceStates.empty() || m_DeviceStates[0].blendState == nullptr)
        return true;
    const GfxBlendState& b = m_DeviceStates[0].blendState->sourceState;
    const GraphicsCaps& caps = gGraphicsCaps;
    // A source factor of source colour multiplies the source by itself, and a destination factor
    // of destination colour does the same for the destination; both need squaring support, as do
    // their one-minus forms.
    const bool colorFactorOnOwnSide = b.srcBlend == kBlendSrcColor || b.srcBlend == kBlendOneMinusSrcColor ||
                                      b.dstBlend == kBlendDstColor || b.dstBlend == kBlendOneMinusDstColor;
    if (colorFactorOnOwnSide && !caps.hasBlendSquare)
        return false;
    // Differing colour and alpha settings only matter where the hardware cannot keep them apart;
    // equal ones pass without the capability.
    if (!caps.hasSeparateAlphaBlend &&
        (b.srcBlend != b.srcBlendAlpha || b.dstBlend != b.dstBlendAlpha || b.blendOp != b.blendOpAlpha))
        return false;
    for (int op : {b.blendOp, b.blendOpAlpha})
    {
        if ((op == kBlendOpSubtract || op == kBlendOpReverseSubtract) && !caps.hasBlendSub)
            return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.hasBlendMinMax)
            return false;
    }
    if (b.blendOp >= kBlendOpFirstLogical && !caps.hasBlendLogicOps)
        return false;
    return true;
}

// Fills one variant per shader type for the current keywords, null where the pass has no program.
// A failure in one type replaces them all, so programs of this pass are never mixed with the
// default shader's.
void ShaderState::FindSubProgramsToUse(Shader* owner, SubProgram* out[kShaderTypeCount]) const
{
    bool failed = false;
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        out[type] = nullptr;
        if (m_Programs[type] == nullptr)
            continue;
        int result = 0;
        out[type] = m_Programs[type]->GetMatchingSubProgram(owner, g_ShaderKeywords, result);
        // A variant left to its first use is built before the draw reads it; one that does not
        // build is drawn as a program with errors is.
        if (result != 0 || (out[type] != nullptr && !out[type]->BuildIfPending()))
            failed = true;
    }
    // Only a fragment variant of the combined kind needs this test; other passes may have a
    // fragment program and no vertex program.
    const SubProgram* fragment = out[kShaderFragment];
    const bool fragmentWithoutItsVertexHalf = out[kShaderVertex] == nullptr && fragment != nullptr &&
                                              fragment->GetGpuProgram() != nullptr &&
                                              fragment->GetGpuProgram()->GetImplType() == kCombinedProgramImplType;
    if (!fragmentWithoutItsVertexHalf && !failed)
        return;

    // Draw with the default shader's programs, and have the owner replaced by the error shader.
    for (int type = 0; type < kShaderTypeCount; ++type)
        out[type] = nullptr;
    const ShaderServices& services = GetShaderServices();
    Shader* fallback = services.getDefaultShader != nullptr ? services.getDefaultShader() : nullptr;
    IntShader* fallbackForm =
        fallback != nullptr && services.getIntShader != nullptr ? services.getIntShader(fallback) : nullptr;
    // Checks the counts before taking the first pass, because the default shader may have no
    // subshader or no pass; the entries then stay null.
    if (fallbackForm != nullptr && fallbackForm->GetSubShaderCount() > 0 &&
        fallbackForm->GetActiveSubShader().GetTotalPassCount() > 0)
    {
        const ShaderState& state = fallbackForm->GetActiveSubShader().GetPass(0)->GetState();
        for (int type = 0; type < kShaderTypeCount; ++type)
        {
            const Program* program = state.GetProgram(static_cast<ShaderType>(type));
            // Takes the first variant whatever the keywords are. If even that one does not build,
            // the slot goes back to null.
            out[type] = program != nullptr && program->GetSubProgramCount() > 0 ? program->GetSubProgram(0) : nullptr;
            if (out[type] != nullptr && !out[type]->BuildIfPending())
                out[type] = nullptr;
        }
    }
    if (services.markShaderHasErrors != nullptr && owner != nullptr)
        services.markShaderHasErrors(owner);
}

// Applies the whole pass to the device. The given key picks the device states unless the pass
// depends on properties outside the default sheet, in which case the key is worked out here.
// Returns the vertex variant's channel assignments, or null when there is no vertex variant or no
// set of device states.
const ChannelAssigns* ShaderState::ApplyShaderState(uint32_t key, const PropertySheet* sheet, Shader* owner)
{
    GfxDevice& device = GetGfxDevice();
    // A fog mode of -1 means the pass leaves the choice to the global setting.
    const int mode = fogMode == -1 ? g_GlobalFogMode : fogMode;
    if (mode != kFogDisabled)
        GraphicsHelper::EnableFog(device, static_cast<FogMode>(mode), fogStart, fogEnd, fogDensity, fogColor, sheet);
    else
        device.DisableFog();

    SubProgram* programs[kShaderTypeCount];
    FindSubProgramsToUse(owner, programs);
    GraphicsHelper::SetShaders(device, programs, sheet);

    device.SetFFLighting(lighting, specularLighting, static_cast<ColorMaterialMode>(colorMaterial));
    // A recording device keeps the values as described, so it always takes them the usual way.
    const bool recording = device.IsRecording();
    // Material values are sent only when fixed lighting or a vertex program is there to use them.
    if (lighting || programs[kShaderVertex] != nullptr)
    {
        if (m_ConstantMaterial && !recording)
            device.SetMaterial(m_ConstantAmbient.GetPtr(), m_ConstantDiffuse.GetPtr(), m_ConstantSpecular.GetPtr(),
                               m_ConstantEmission.GetPtr(), m_ConstantShininess);
        else
            GraphicsHelper::SetMaterial(device, ambient, diffuse, specular, emission, shininess, sheet);
    }
    if (m_ConstantColor && !recording)
        device.SetColor(m_ConstantColorValue.GetPtr());
    else
        GraphicsHelper::SetColor(device, color, sheet);

    // Hashing resolves every state property, so the last key is kept with the two sheets it came
    // from and their float stamps. A stamp moves when a float changes, so the key is reused only
    // for the same sheets with the same floats. Stamps for vectors or textures do not matter,
    // since only floats are hashed.
    if (m_DependsOnOutsideProperties)
    {
        const PropertySheet* globals = g_GlobalProperties;
        const uint64_t sheetStamp = sheet != nullptr ? sheet->GetFloatsStamp() : 0;
        const uint64_t globalsStamp = globals != nullptr ? globals->GetFloatsStamp() : 0;
        if (!m_KeyKnown || m_KeyReadsBuiltins || m_KeySheet != sheet || m_KeySheetStamp != sheetStamp ||
            m_KeyGlobals != globals || m_KeyGlobalsStamp != globalsStamp)
        {
            m_Key = ComputeStateBlockValuesHash(m_StateProperties, sheet);
            m_KeyKnown = true;
            m_KeySheet = sheet;
            m_KeySheetStamp = sheetStamp;
            m_KeyGlobals = globals;
            m_KeyGlobalsStamp = globalsStamp;
        }
        key = m_Key;
        // Has to precede the search below: values seen for the first time get their set here, and
        // known ones return at once.
        BuildDeviceStates(key, sheet);
    }
    if (m_DeviceStates.empty())
        return nullptr;
    // A key with no set of its own falls back to the first one.
    const DeviceStates* chosen = &m_DeviceStates[0];
    for (const DeviceStates& states : m_DeviceStates)
        if (states.key == key)
        {
            chosen = &states;
            break;
        }
    GraphicsHelper::SetBlendState(device, chosen->blendState, alphaTestRef, sheet);
    device.SetDepthState(chosen->depthState);
    device.SetRasterState(chosen->rasterState);
    if (g_GlobalAllowShaderStencil)
        device.SetStencilState(chosen->stencilState, static_cast<int>(Resolve(stencilRef, sheet)));
    return programs[kShaderVertex] != nullptr ? &programs[kShaderVertex]->GetChannels() : nullptr;
}

namespace
{
bool IsLiteral(const FloatVal& value)
{
    return !value.name.IsValid();
}
// A vector without a name may still have named components, so all four are checked as well.
bool IsLiteral(const VectorVal& value)
{
    return !value.name.IsValid() && IsLiteral(value.val[0]) && IsLiteral(value.val[1]) && IsLiteral(value.val[2]) &&
           IsLiteral(value.val[3]);
}
} // namespace

// Resolves the material and the colour once when no property can change them, sparing
// ApplyShaderState the lookups. The material is all or nothing: one named component in any of its
// vectors, or a named shininess, sends the whole of it the usual way. A null sheet is enough
// because only literals are resolved.
void ShaderState::ResolveConstantMaterialAndColor()
{
    m_ConstantMaterial =
        IsLiteral(ambient) && IsLiteral(diffuse) && IsLiteral(specular) && IsLiteral(emission) && IsLiteral(shininess);
    if (m_ConstantMaterial)
    {
        m_ConstantAmbient = GraphicsHelper::ResolveVectorVal(ambient, nullptr);
        m_ConstantDiffuse = GraphicsHelper::ResolveVectorVal(diffuse, nullptr);
        m_ConstantSpecular = GraphicsHelper::ResolveVectorVal(specular, nullptr);
        m_ConstantEmission = GraphicsHelper::ResolveVectorVal(emission, nullptr);
        m_ConstantShininess = GraphicsHelper::ResolveFloatVal(shininess, nullptr);
    }
    m_ConstantColor = IsLiteral(color);
    if (m_ConstantColor)
        m_ConstantColorValue = GraphicsHelper::ResolveVectorVal(color, nullptr);
}

// One program with shadow support is enough.
bool ShaderState::GetSupportsFullForwardShadows() const
{
    for (const Program* program : m_Programs)
        if (program != nullptr && program->GetSupportsShadows())
            return true;
    return false;
}

// Hashes the values in list order, without the names, so keys are comparable only between calls
// that use the same list in the same order: values 1, 0 and 0, 1 are different input. An empty
// list gives 0.
uint32_t ComputeStateBlockValuesHash(const std::vector<int>& propertyIds, const PropertySheet* sheet)
{
    if (propertyIds.empty())
        return 0;
    // Small lists stay on the stack; longer ones use the temporary allocator.
    const size_t kStackFloats = 480;
    float stackValues[kStackFloats];
    // A list of 480 names uses 1920 bytes of stack; one of 481 is allocated, and the pointer
    // comparison after hashing tells which of the two needs freeing.
    float* values = propertyIds.size() <= kStackFloats
                        ? stackValues
                        : static_cast<float*>(KESTO_MALLOC(kMemTempAlloc, propertyIds.size() * sizeof(float)));
    for (size_t i = 0; i < propertyIds.size(); ++i)
    {
        FastPropertyName name;
        name.index = propertyIds[i];
        shaderprops::PropertyLocation where;
        // A name found in no sheet yields a default value, so each position is filled and the hash
        // never reads an unset float.
        values[i] = *shaderprops::GetFloat(sheet, name, where);
    }
    const uint32_t hash = MurmurHash2A(values, static_cast<int>(propertyIds.size() * sizeof(float)), kStateHashSeed);
    if (values != stackValues)
        KESTO_FREE(kMemTempAlloc, values);
    return hash;
}
} // namespace Fennic
