/*
 * Builds passes from parsed shaders, checks them against the device, works out which vertex
 * channels they read and puts them into effect. Building fills the render state, channel wiring,
 * programs, texture stages and the set of property names the pass depends on; the support check
 * then creates the texture combiners that applying later hands to the device, so it has to come
 * first for a pass drawn without a fragment shader. The options word likewise stays 0 until
 * SetupPassOptions has read the tags. Grab passes take a separate path, sharing one process-wide
 * record of grabbed textures and installed services, and give the draw no channel wiring.
 */
#include "External/fennic/Library/pass.h"

#include <algorithm> // find
#include <cstring>   // memcpy, strstr

#include "External/MurmurHash/MurmurHash2.h"
#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/SubProgram.h"
#include "External/fennic/Library/fennic.h" // GetShaderTagID, g_GlobalProperties
#include "External/fennic/Library/program.h"
#include "External/fennic/Library/properties.h" // shaderprops
#include "External/fennic/Library/texenv.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h" // GetGpuProgramsBuiltOnFirstUse
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/ShaderKeywords.h" // g_ShaderKeywords
#include "Runtime/Utilities/LogAssert.h"    // printf_console, ErrorString
#include "Runtime/Utilities/Word.h"         // StrICmp

namespace Fennic
{
// The position in this table is the ShaderPassType value: SetupPassOptions stores the index of the
// matching name as the light mode. A new mode must take the same place here and in the enum. The
// names are compared without regard to case.
const char* const kPassLightModeTypeNames[kPassTypeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

namespace
{
// Changing the seed changes every hash that ComputePassValuesHash returns.
const uint32_t kPassHashSeed = 0x9747b28c;
// Hash buffers below this size are built on the stack.
const size_t kStackHashBufferSize = 2000;
// Bytes of a stage's texture and matrix values in the pass's property-name set.
const int kTextureValueSize = 88;
// Sixteen floats of 4 bytes each.
const int kMatrixValueSize = 64;
const int kFloatValueSize = 4;
const int kVectorValueSize = 16;
// Name indices from this value (1073741824) upwards are not recorded as properties; see
// AddProperty.
const int kFirstBuiltinName = 1 << 30;

// Grab textures: depth buffer 24 bits; colour ARGB32, or ARGBHalf for high dynamic range.
const int kGrabDepthFormat = 2;
const int kGrabColorFormat = 7;
const int kGrabHDRColorFormat = 9;
const int kBilinearFilter = 1;

// One named grab texture taken since the last clear. The name is a property name index, and the
// texture is null when the pool had none to give.
struct NamedGrab
{
    int name;
    RenderTexture* texture;
};
// The grab textures currently held, together with the callbacks that supply and take them back.
// Clearing the textures leaves the callbacks installed.
struct GrabState
{
    RenderTexture* unnamed = nullptr;
    std::vector<NamedGrab> named;
    GrabPassServices services;
};
// The state is constructed on the first call, so services can be installed at any point of
// start-up without depending on the order of static initialisation.
GrabState& Grabs()
{
    static GrabState state;
    return state;
}

// Records a property in two places: the pass's own set, with the bytes its value takes, and the
// sub-shader's list, which all its passes may share and which therefore gets each index once.
// Negative indices and built-in names are skipped, so callers may pass the name of an unset stage
// or a literal value unchecked.
void AddProperty(FastPropertyName name, int bytes, std::vector<int>& list, PropertyNamesSet& names)
{
    if (name.index < 0 || name.index >= kFirstBuiltinName)
        return;
    names.Add(name.index, bytes);
    if (std::find(list.begin(), list.end(), name.index) == list.end())
        list.push_back(name.index);
}

// Relies on the parser numbering its program slots in the same order as ShaderType.
ShaderType ToShaderType(int slot)
{
    return static_cast<ShaderType>(slot);
}

// Console lines about unsupported shaders come in pairs: the warning head, then the message.
void PrintShaderWarningHead()
{
    printf_console("WARNING: Shader ");
}
} // namespace

// ---- lifetime ---------------------------------------------------------------------------------

Pass::Pass(PassType type) : m_Type(type), m_UsedProperties(new PropertyNamesSet) {}

// Private, so a pass is destroyed through Release rather than directly. The device objects go
// first, while the pass is still whole.
Pass::~Pass()
{
    MainThreadCleanup();
    delete m_UsedProperties;
}

// A new pass starts with a count of 1, which belongs to whoever created it; each Retain needs its
// own Release.
void Pass::Release()
{
    if (--m_RefCount == 0)
        delete this;
}

// Without a device the combiner handle is dropped with no delete call. Resetting it lets a second
// call, such as the destructor's, skip the deletion, and makes the next IsPassSupported create new
// combiners for a pass that is kept.
void Pass::MainThreadCleanup()
{
    m_State.MainThreadCleanup();
    if (m_Combiners.IsValid() && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    m_Combiners.Reset();
}

int Pass::GetTag(int tagId) const
{
    const auto found = m_Tags.find(tagId);
    return found != m_Tags.end() ? found->second : -1;
}

// Reads the tag itself rather than the options word, because CreateFromParsedPass asks before
// SetupPassOptions has run. It needs only m_Tags to be filled.
bool Pass::IsShadowPass() const
{
    const int value = GetTag(GetShaderTagID("LIGHTMODE"));
    return value != -1 && (StrICmp(GetShaderTagName(value).c_str(), "SHADOWCASTER") == 0 ||
                           StrICmp(GetShaderTagName(value).c_str(), "SHADOWCOLLECTOR") == 0);
}

// ---- construction -----------------------------------------------------------------------------

Pass* Pass::CreateFromParsedPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int>& subShaderProperties,
                                 Shader* owner)
{
    // The count of 1 set here passes to the caller with the returned pointer.
    Pass* pass = new Pass(kPassNormal);
    // The state records the properties it reads in the same list and set that the programs and
    // texture stages add to below.
    pass->m_State.FromParsedShaderState(parsed.state, subShaderProperties, pass->m_UsedProperties);
    for (int component = 0; component < kParserVertexCompCount; ++component)
        if (parsed.state.channels.sourceOf[component] >= 0)
            pass->m_Channels.Bind(static_cast<ShaderChannel>(parsed.state.channels.sourceOf[component]),
                                  static_cast<VertexComponent>(component));
    // Channels marked used without a component still count.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((parsed.state.channels.boundChannels & (1u << channel)) != 0 &&
            (pass->m_Channels.GetSourceMap() & (1u << channel)) == 0)
            pass->m_Channels.Bind(static_cast<ShaderChannel>(channel), kVertexCompNone);
    // Has to follow both binding loops, since it judges the finished wiring.
    pass->m_Channels.RecalculateIsDirectlyWired();
    // The tags must be in place before IsShadowPass is asked below; with an empty map every pass
    // would count as a non-shadow pass and could have its programs deferred.
    pass->m_Tags = parsed.state.tags;
    pass->m_Name = parsed.state.name;

    // A shadow pass's values are hashed by the names its programs read, known once they are
    // built: those programs are built now, the others may wait for their first draw.
    const bool buildOnFirstUse = GetGpuProgramsBuiltOnFirstUse() && !pass->IsShadowPass();
    for (int slot = 0; slot < kParserShaderTypeCount; ++slot)
    {
        if (parsed.programs[slot] == nullptr)
            continue;
        Program* program =
            Program::CreateFromParsedProgram(*parsed.programs[slot], ToShaderType(slot), parsed.state.programOption,
                                             errors, pass->m_UsedProperties, buildOnFirstUse);
        // The channels each program needs are gathered apart from m_Channels, and
        // CollectPassChannels joins the two masks.
        pass->m_RequiredChannels |= pass->m_State.SetProgram(ToShaderType(slot), program, owner);
        // Gives up the reference held since creation; from here on the pass reaches the program
        // through m_State.
        program->Release();
    }

    // Sized once before the loop, so the reference taken to each binding stays valid while it is
    // filled.
    pass->m_TexEnvs.resize(parsed.textures.size());
    for (size_t i = 0; i < parsed.textures.size(); ++i)
    {
        const ParserSetTexture& stage = parsed.textures[i];
        TextureBinding& binding = pass->m_TexEnvs[i];
        binding.texName = stage.textureName;
        AddProperty(stage.textureName, kTextureValueSize, subShaderProperties, *pass->m_UsedProperties);
        binding.matrixName = stage.matrixName;
        AddProperty(stage.matrixName, kMatrixValueSize, subShaderProperties, *pass->m_UsedProperties);
        binding.colorCombiner = stage.colorCombiner;
        binding.alphaCombiner = stage.alphaCombiner;
        // A constant colour is either one named vector property, recorded as 16 bytes, or four
        // separate components. Each component may be a literal or name its own float property,
        // recorded as 4 bytes, so a colour with two named components adds 8 bytes of values.
        if (stage.hasConstantColor)
        {
            if (stage.constantColor.name.IsValid())
            {
                binding.constantColor.name = stage.constantColor.name;
                AddProperty(stage.constantColor.name, kVectorValueSize, subShaderProperties, *pass->m_UsedProperties);
            }
            else
                for (int c = 0; c < 4; ++c)
                {
                    binding.constantColor.val[c] = stage.constantColor.val[c];
                    AddProperty(stage.constantColor.val[c].name, kFloatValueSize, subShaderProperties,
                                *pass->m_UsedProperties);
                }
            binding.hasConstantColor = true;
        }
    }
    return pass;
}

Pass* Pass::CreateFromParsedPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->m_Name = parsed.name;
    pass->m_Tags = parsed.tags;
    // Without a texture name the member keeps its default, and ApplyGrabPass then grabs afresh on
    // each use and publishes the result as _GrabTexture.
    if (!parsed.textureName.empty())
        pass->m_GrabTextureName = FastPropertyName(parsed.textureName.c_str());
    return pass;
}

// ---- support and options ----------------------------------------------------------------------

bool Pass::IsPassSupported(const PropertySheet* sheet)
{
    // A reference to another pass cannot be drawn itself, so one that was left unresolved counts
    // as unsupported.
    if (m_Type == kPassUse)
        return false;
    if (m_Type == kPassGrab)
        return RenderTexture::IsEnabled() && gGraphicsCaps.hasRenderToTexture && gGraphicsCaps.hasGrabPass;
    // A device without fixed function needs both a vertex and a fragment program; one of the two
    // is not enough.
    if (!gGraphicsCaps.hasFixedFunction &&
        (m_State.GetProgram(kShaderVertex) == nullptr || m_State.GetProgram(kShaderFragment) == nullptr))
    {
        PrintShaderWarningHead();
        printf_console("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n",
                       g_LastParsedShaderName.c_str(), m_Name.c_str());
        return false;
    }
    if (!m_State.IsShaderStateSupported())
    {
        PrintShaderWarningHead();
        printf_console("Unsupported: '%s' - Pass '%s' shader state not supported\n", g_LastParsedShaderName.c_str(),
                       m_Name.c_str());
        return false;
    }
    // Combiners from an earlier success are kept, so the sheet matters only for the call that
    // creates them. The program and state checks above are still repeated on each call.
    if (m_Combiners.IsValid())
        return true;
    // The combiners are told to expect a lit or vertex colour if the pass uses lighting, has a
    // vertex program, binds a source to the colour component or sets a colour material.
    const bool needsLighting = m_State.lighting || m_State.GetProgram(kShaderVertex) != nullptr ||
                               m_Channels.GetSourceForTarget(kVertexCompColor) != kShaderChannelNone ||
                               m_State.colorMaterial != 0;
    // With no device the handle stays invalid, and the pass is reported as unsupported below.
    if (IsGfxDevice())
        m_Combiners = GetGfxDevice().CreateTextureCombiners(GetTextureStageCount(), m_TexEnvs.data(), sheet,
                                                            needsLighting, m_State.specularLighting);
    if (!m_Combiners.IsValid())
    {
        PrintShaderWarningHead();
        printf_console("Unsupported: '%s' - Invalid texture combiner\n", g_LastParsedShaderName.c_str());
        return false;
    }
    return true;
}

// Packs the light mode into the bits from 16 up and the option flags below them. FORWARDADD is
// index 5, so its word is 5 << 16 = 327680, or 327681 with soft vegetation, and GetLightMode
// shifts it back to 5. Until this has run the word is 0, which reads as kPassAlways.
ShaderPassType Pass::SetupPassOptions()
{
    // Tag ids are looked up each time: the tag table is emptied by the library's clean-up, and this
    // runs at load time only.
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    const int requireOptionsTag = GetShaderTagID("REQUIREOPTIONS");

    // The default for a pass without the tag: fixed-function lighting implies the vertex-lit mode.
    int lightMode = m_State.lighting ? kPassVertex : kPassAlways;
    const int lightModeValue = GetTag(lightModeTag);
    if (lightModeValue != -1)
    {
        const std::string value = GetShaderTagName(lightModeValue);
        lightMode = -1;
        for (int i = 0; i < kPassTypeCount && lightMode == -1; ++i)
            if (StrICmp(value.c_str(), kPassLightModeTypeNames[i]) == 0)
                lightMode = i;
        // An unknown name falls back to kPassAlways even when the pass has lighting on; the
        // lighting default above applies only when the tag is absent.
        if (lightMode == -1)
        {
            ErrorString(("Invalid lightMode: " + value).c_str());
            lightMode = kPassAlways;
        }
    }
    int softVegetation = 0;
    const int optionsValue = GetTag(requireOptionsTag);
    // A substring search on the upper-cased value, so the tag may list several options in any
    // case.
    if (optionsValue != -1 && ToUpper(GetShaderTagName(optionsValue)).find("SOFTVEGETATION") != std::string::npos)
        softVegetation = kPassOptionSoftVegetation;
    m_Options = (lightMode << kPassOptionLightModeShift) | softVegetation;
    return static_cast<ShaderPassType>(lightMode);
}

// ---- channels ---------------------------------------------------------------------------------

void Pass::BuildDefaultChannels(const PropertySheet* sheet)
{
    // Wires the channels for a pass that declared none. The position is always needed; normals and
    // colours are added only for what the state reads.
    m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    if (m_State.lighting)
        m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    if (m_State.colorMaterial != 0)
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
    for (size_t i = 0; i < m_TexEnvs.size(); ++i)
    {
        TextureDimension dimension;
        TexGenMode texGen;
        // The way a stage generates its coordinates decides its source: sphere-map, reflection and
        // normal modes are computed from the normal, object mode from the position already bound.
        // Everything else, including a property that was not found, reads texture coordinate 0
        // into the stage's own component, so stage 2 gets kVertexCompTexCoord0 + 2.
        GetTexEnvInfoFromName(m_TexEnvs[i].texName, dimension, texGen, sheet);
        switch (texGen)
        {
            case kTexGenSphereMap:
            case kTexGenCubeReflect:
            case kTexGenCubeNormal: m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal); break;
            case kTexGenObject: break;
            default:
                m_Channels.Bind(kShaderChannelTexCoord0, static_cast<VertexComponent>(kVertexCompTexCoord0 + i));
                break;
        }
    }
    // A fragment program running behind fixed-function vertex processing adds the channels it
    // reads; with a vertex program present this step is skipped.
    const Program* fragment = m_State.GetProgram(kShaderFragment);
    if (fragment != nullptr && m_State.GetProgram(kShaderVertex) == nullptr)
        fragment->CollectFragmentChannels(m_Channels, sheet);
}

// Changes m_Channels as well as returning the mask. Defaults are built only while the wiring is
// empty, so a later call finds them bound and goes through one of the other branches instead.
uint32_t Pass::CollectPassChannels(const PropertySheet* sheet)
{
    if (m_Channels.IsEmpty())
        BuildDefaultChannels(sheet);
    else if (m_State.GetProgram(kShaderVertex) != nullptr)
        m_Channels.Unbind(kVertexCompTexCoord);
    else
    {
        // The generic target stands for the coordinates of all texture stages. Its source is
        // copied to each stage whose texture does not generate coordinates: with two such stages,
        // components TexCoord0 and TexCoord0 + 1 both read it. Without a sheet no texture can be
        // looked up, so no stage gets it.
        const ShaderChannel generic = m_Channels.GetSourceForTarget(kVertexCompTexCoord);
        if (generic != kShaderChannelNone)
        {
            for (size_t i = 0; i < m_TexEnvs.size(); ++i)
            {
                const TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(m_TexEnvs[i].texName) : nullptr;
                if (env != nullptr && env->GetTexGen() == kTexGenNone)
                    m_Channels.Bind(generic, static_cast<VertexComponent>(kVertexCompTexCoord0 + i));
            }
        }
        // The generic target is removed only after its source has been read and spread. The
        // position is bound here because a declared wiring may have left it out.
        m_Channels.Unbind(kVertexCompTexCoord);
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    return m_Channels.GetSourceMap() | m_RequiredChannels;
}

// ---- hashing ----------------------------------------------------------------------------------

uint32_t Pass::ComputePassValuesHash(const ShaderKeywordSet& keywords, const PropertySheet* sheet,
                                     const Shader* owner) const
{
    // The first pass over the stages finds the sub-programs and adds up the room their values
    // need; the second writes the values. Keeping the matches in this array makes both work on the
    // same sub-programs.
    const SubProgram* matching[kShaderTypeCount] = {};
    // Room for the two leading 64-bit words, the pass's address and the keyword mask.
    size_t length = sizeof(uint64_t) * 2;
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        Program* program = m_State.GetProgram(ToShaderType(type));
        if (program == nullptr)
            continue;
        int result = 0;
        SubProgram* subProgram = program->GetMatchingSubProgram(owner, g_ShaderKeywords, result);
        // A sub-program's parameters are known only once it is built, so a deferred one is built
        // before its size is asked for.
        if (subProgram != nullptr)
            subProgram->BuildIfPending();
        matching[type] = subProgram;
        if (matching[type] != nullptr && matching[type]->GetParams(kFogDisabled) != nullptr)
            length += static_cast<size_t>(matching[type]->GetParams(kFogDisabled)->GetValuesSize());
    }

    alignas(16) uint8_t stackBuffer[kStackHashBufferSize];
    // Two stages with 64 and 32 bytes of values need 16 + 64 + 32 = 112 bytes and use the stack;
    // from 2000 bytes up the buffer comes from the temporary allocator.
    uint8_t* buffer =
        length < kStackHashBufferSize ? stackBuffer : static_cast<uint8_t*>(KESTO_MALLOC(kMemTempAlloc, length));
    // The address keeps two passes with equal values from sharing a hash input. It also means the
    // hash has no meaning outside the running process and must not be stored.
    const uint64_t identity = reinterpret_cast<uintptr_t>(this);
    const uint64_t firstWord = keywords.GetMask();
    std::memcpy(buffer, &identity, sizeof(identity));
    std::memcpy(buffer + sizeof(identity), &firstWord, sizeof(firstWord));
    uint8_t* out = buffer + sizeof(uint64_t) * 2;
    for (const SubProgram* subProgram : matching)
        if (subProgram != nullptr && subProgram->GetParams(kFogDisabled) != nullptr)
            out = subProgram->GetParams(kFogDisabled)->PrepareValues(sheet, out);
    // Hashes the bytes actually written, up to where the last PrepareValues stopped, rather than
    // the computed length.
    const uint32_t hash = MurmurHash2A(buffer, static_cast<int>(out - buffer), kPassHashSeed);
    if (buffer != stackBuffer)
        KESTO_FREE(kMemTempAlloc, buffer);
    return hash;
}

// ---- applying ---------------------------------------------------------------------------------

const ChannelAssigns* Pass::ApplyPass(uint32_t stateKey, const PropertySheet* sheet, Shader* owner)
{
    if (m_Type == kPassGrab)
        return ApplyGrabPass();
    if (m_Type == kPassUse)
        return nullptr;
    // The state goes first because it activates the programs; the fragment check below depends on
    // the result.
    const ChannelAssigns* channels = m_State.ApplyShaderState(stateKey, sheet, owner);
    GfxDevice& device = GetGfxDevice();
    // Texture combiners are the fixed-function counterpart of a fragment shader and are set only
    // when none is active.
    if (!device.IsShaderActive(kShaderFragment))
        device.SetTextureCombiners(m_Combiners, sheet);
    // Wiring returned by the state takes precedence; the pass's own is used when the state gives
    // none.
    return channels != nullptr ? channels : &m_Channels;
}

// Returns null on every path, since a grab pass draws no geometry. Without the camera service or a
// current camera it leaves the grab state and the globals untouched.
const ChannelAssigns* Pass::ApplyGrabPass()
{
    GrabState& grabs = Grabs();
    GrabPassServices::CameraInfo camera;
    if (grabs.services.getCurrentCamera == nullptr || !grabs.services.getCurrentCamera(camera))
        return nullptr;

    int width, height;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    else
    {
        // Adding a half before the cast rounds to the nearest pixel: 1279.6 becomes 1280, where
        // plain truncation would give 1279.
        width = static_cast<int>(camera.targetWidth + 0.5F);
        height = static_cast<int>(camera.targetHeight + 0.5F);
    }
    const int colorFormat = camera.hdr ? kGrabHDRColorFormat : kGrabColorFormat;
    auto takeTexture = [&]() -> RenderTexture* {
        return grabs.services.getTempBuffer != nullptr
                   ? grabs.services.getTempBuffer(width, height, kGrabDepthFormat, colorFormat)
                   : nullptr;
    };
    auto grabInto = [&](RenderTexture* texture) {
        texture->GrabPixels(camera.viewport[0], camera.viewport[1], camera.viewport[2], camera.viewport[3]);
        texture->CorrectVerticalTexelSize(false);
    };

    RenderTexture* texture = nullptr;
    if (!m_GrabTextureName.IsValid())
    {
        // Each unnamed grab copies the screen anew. The earlier texture goes back to the pool
        // before another is requested, so at most one unnamed texture is held at a time.
        if (grabs.unnamed != nullptr && grabs.services.releaseTempBuffer != nullptr)
            grabs.services.releaseTempBuffer(grabs.unnamed);
        grabs.unnamed = texture = takeTexture();
        if (texture != nullptr)
            grabInto(texture);
    }
    else
    {
        // All passes of a frame naming one grab texture see the screen as the first of them did.
        for (const NamedGrab& entry : grabs.named)
            if (entry.name == m_GrabTextureName.index && entry.texture != nullptr)
                texture = entry.texture;
        // Only the first pass to use the name grabs, and its texture size serves the later ones. A
        // failed request leaves a null entry, which the search above ignores, so the next pass
        // with that name tries again.
        if (texture == nullptr)
        {
            texture = takeTexture();
            grabs.named.push_back({m_GrabTextureName.index, texture});
            if (texture != nullptr)
                grabInto(texture);
        }
    }
    if (texture == nullptr)
        return nullptr;

    texture->SetFilterMode(kBilinearFilter);
    // Later passes find the texture under this global name: the pass's own, or _GrabTexture for an
    // unnamed grab.
    const FastPropertyName globalName =
        m_GrabTextureName.IsValid() ? m_GrabTextureName : FastPropertyName("_GrabTexture");
    texture->SetGlobalProperty(globalName);
    TexEnv* env = g_GlobalProperties != nullptr ? g_GlobalProperties->GetTexEnv(globalName) : nullptr;
    if (env != nullptr)
    {
        // Eye-linear coordinates through the camera's projection, biased into 0..1; OpenGL ES
        // devices keep y up unless the projection is inverted, Metal's textures run top-down.
        const GfxDevice& device = GetGfxDevice();
        // The sign decides which way up the grab is sampled. With -0.5 the top of clip space, y =
        // 1, maps to -0.5 + 0.5 = 0; with 0.5 it maps to 1.
        const float ySign = device.GetInvertProjectionMatrix() || device.UsesOpenGLTextureCoords() ? 0.5F : -0.5F;
        // Column 3 adds half of w, so the offset survives the later division by w: x = -w gives
        // -0.5w + 0.5w = 0, and x = w gives w, which divides to 1.
        Matrix4x4f bias;
        bias.SetIdentity();
        bias.Get(0, 0) = 0.5F;
        bias.Get(0, 3) = 0.5F;
        bias.Get(1, 1) = ySign;
        bias.Get(1, 3) = 0.5F;
        bias.Get(2, 2) = 0.5F;
        bias.Get(2, 3) = 0.5F;
        Matrix4x4f projection;
        std::memcpy(projection.m_Data, camera.projection, sizeof(projection.m_Data));
        Matrix4x4f matrix;
        // The bias stands on the left so that it acts on the projected position; swapping the
        // factors would shift the eye-space position instead.
        MultiplyMatrices4x4(&bias, &projection, &matrix);
        env->SetTextureMatrix(matrix);
        env->SetTexGen(kTexGenEyeLinear);
    }
    return nullptr;
}

// Ends the sharing of named grabs, so the next pass to use a name copies the screen again. Null
// entries from failed requests are skipped. With no release callback the textures are only
// forgotten.
void Pass::ClearGrabPassFrameState()
{
    GrabState& grabs = Grabs();
    auto release = [&](RenderTexture* texture) {
        if (texture != nullptr && grabs.services.releaseTempBuffer != nullptr)
            grabs.services.releaseTempBuffer(texture);
    };
    release(grabs.unnamed);
    grabs.unnamed = nullptr;
    for (const NamedGrab& entry : grabs.named)
        release(entry.texture);
    grabs.named.clear();
}

// Must not go through ClearGrabPassFrameState, which would hand textures that no longer exist back
// to the pool.
void Pass::DidClearAllTempRenderTextures()
{
    Grabs().unnamed = nullptr;
    Grabs().named.clear();
}

// Replaces the whole set of callbacks, so one left null in the argument is removed. Textures
// already held stay, and are later returned through the new release callback.
void SetGrabPassServices(const GrabPassServices& services)
{
    Grabs().services = services;
}

// The reference is to the live state, so a later SetGrabPassServices shows through it.
const GrabPassServices& GetGrabPassServices()
{
    return Grabs().services;
}

// The textures are forgotten rather than released, so no callback of a finished test is called.
void ResetGrabPassStateForTests()
{
    Pass::DidClearAllTempRenderTextures();
    Grabs().services = GrabPassServices();
}

// ---- texture lookups --------------------------------------------------------------------------

TexEnv* GetTexEnvForBinding(const TextureBinding& binding, const PropertySheet* sheet)
{
    // The lookup also reports where the property was found, which is not needed here.
    shaderprops::PropertyLocation where;
    return shaderprops::GetTexEnv(sheet, binding.texName, kTexDimAny, where);
}

void GetTexEnvInfoFromName(FastPropertyName name, TextureDimension& dimension, TexGenMode& texGen,
                           const PropertySheet* sheet)
{
    shaderprops::GetTexEnvInfo(sheet, name, dimension, texGen);
}
} // namespace Fennic
