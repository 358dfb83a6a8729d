// The Metal device's fixed-function state: lights, material, colours, fog (with the fog constant
// buffer fog-patched programs read), texture combiners, texture transforms and coordinate
// generation, and the fixed-function key made from them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/pass.h" // GetTexEnvForBinding
#include "External/fennic/Library/texenv.h"
#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/GfxDeviceUtils.h" // GfxVertexLight
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GraphicsHelper.h" // ResolveVectorVal
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Keeps the fixed-function settings in device members and packs them into a key with FillFFPState,
// which reads what the setters stored and changes no device state. Colours, ambient, fog and the
// defaults of disabled lights also go straight to built-in vector parameters, so programs see them
// without the key. Texture units are filled from two sides: combiner calls set the unit count,
// combiners, colours and dimension, while SetTextureTransform sets generation mode and matrix. Two
// per-unit bit masks summarise which units need positions or normals for coordinate generation,
// and both paths must keep them in step.
const int kMaxUnits = 8;
const int kFogRecordSize = 32;
const int kFogBufferSize = 32768;

// The combiner record handed out as a combiner handle: the stage count, the caller's stage
// bindings (kept, not copied) and each stage's texture-generation mode (4 bits a unit).
struct TextureCombinersMetal
{
    // Holds the count exactly as the caller gave it; the setters clamp it to the unit range before
    // using it as a loop bound.
    int count = 0;
    // Owned by the caller. Both setter paths read through this pointer each time the combiners are
    // set, so the array must stay alive and in place as long as the handle is in use.
    const Fennic::TextureBinding* texEnvs = nullptr;
    uint32_t texGens = 0;
};

// The built-in vectors this state writes, looked up once.
struct VectorSlots
{
    int ffColor = BuiltinVectorIndex("_glesFFColor");
    int ambient = BuiltinVectorIndex("glstate_lightmodel_ambient");
    int fogColor = BuiltinVectorIndex("_glesFogColor");
    int fogParams = BuiltinVectorIndex("_glesFogParams");
    int lightColor0 = BuiltinVectorIndex("kesto_LightColor0");
    int lightPosition0 = BuiltinVectorIndex("kesto_LightPosition0");
};

// The function-local static delays the name lookups until the first call and runs them once,
// rather than during static initialisation of the program.
const VectorSlots& Slots()
{
    static const VectorSlots slots;
    return slots;
}

void SetVector(GfxDevice& device, int slot, const float* v)
{
    device.GetBuiltinParamValues().SetVectorParam(slot, Vector4f(v[0], v[1], v[2], v[3]));
}
} // namespace

// Puts the unit into a state that stands for nothing set yet: -1 for the combiners and colours,
// 255 for the generation mode. FillFFPState turns the 255 into 0 but passes the combiners through
// unchanged.
void TextureUnitFFStateMetal::Invalidate()
{
    matrix.SetIdentity();
    for (float& c : envColor)
        c = -1.0F;
    colorCombiner = alphaCombiner = -1;
    dimension = 0;
    texGen = 255;
    identityMatrix = true;
    projected = needsPosition = needsNormal = false;
}

// Derives the two need flags together with the mode so they cannot disagree with it. The
// device-wide masks are not touched here; SetTextureTransform updates them from these flags right
// after calling this.
void TextureUnitFFStateMetal::SetTexGen(int mode)
{
    texGen = static_cast<uint8_t>(mode);
    needsPosition = mode == kTexGenObject || mode == kTexGenEyeLinear;
    needsNormal = mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
}

void GfxDeviceMetal::SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial)
{
    m_FFLighting = on;
    m_FFSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess)
{
    memcpy(m_MatAmbient, ambient, sizeof m_MatAmbient);
    memcpy(m_MatDiffuse, diffuse, sizeof m_MatDiffuse);
    memcpy(m_MatSpecular, specular, sizeof m_MatSpecular);
    memcpy(m_MatEmission, emissive, sizeof m_MatEmission);
    // Only the diffuse alpha survives from the caller; the other three are forced to 1.
    m_MatAmbient[3] = m_MatSpecular[3] = m_MatEmission[3] = 1.0F;
    // Maps the 0 to 1 input to an exponent of 0 to 128, so 0.5 becomes 64, and 3.0 is clamped
    // first and gives 128.
    m_MatShininess = std::clamp(shininess, 0.0F, 1.0F) * 128.0F;
}

void GfxDeviceMetal::SetColor(const float color[4])
{
    SetVector(*this, Slots().ffColor, color);
}

void GfxDeviceMetal::SetAmbient(const float ambient[4])
{
    SetVector(*this, Slots().ambient, ambient);
}

// startLight doubles as the number of lights left enabled. With startLight 2 and eight supported
// lights, lights 0 and 1 stay as they are and 2 to 7 are overwritten with black. The stored count
// is what FillFFPState reads, and SetLight does not raise it.
void GfxDeviceMetal::DisableLights(int startLight)
{
    const int maxLights = gGraphicsCaps.maxLights;
    m_EnabledLights = std::min(std::max(startLight, 0), maxLights);
    const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    // The w of 0 makes this a direction along z rather than a point, so an unused slot still holds
    // a vector of non-zero length.
    const float position[4] = {0.0F, 0.0F, 1.0F, 0.0F};
    for (int light = m_EnabledLights; light < maxLights && light < 8; ++light)
    {
        // The eight lights' vectors are consecutive built-ins.
        SetVector(*this, Slots().lightColor0 + light, black);
        SetVector(*this, Slots().lightPosition0 + light, position);
    }
}

void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data)
{
    if (light < 0 || light >= gGraphicsCaps.maxLights || light >= 8)
        return;
    // The type is kept apart from the shader vectors because FillFFPState needs it for the key.
    m_LightTypes[light] = data.type;
    SetupVertexLightParams(light, data);
}

void GfxDeviceMetal::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    const float range = fog.end - fog.start;
    // The linear factor is distance * params[2] + params[3]. For start 10 and end 60 the scale is
    // 0.02, giving -0.02 and 1.2, so the factor is 1 at distance 10 and 0 at 60. A range of nearly
    // zero takes scale 0 instead of dividing by it.
    const float linearScale = fog.mode == kFogLinear && std::fabs(range) > 0.0001F ? 1.0F / range : 0.0F;
    const float params[4] = {fog.density * 1.2011224F, fog.density * 1.442695F,
                             fog.mode == kFogLinear ? -linearScale : 0.0F,
                             fog.mode == kFogLinear ? fog.end * linearScale : 0.0F};
    SetVector(*this, Slots().fogColor, fog.color.GetPtr());
    SetVector(*this, Slots().fogParams, params);
    float values[8];
    memcpy(values, params, sizeof params);
    memcpy(values + 4, fog.color.GetPtr(), 4 * sizeof(float));
    // Repeating the same fog must not use up a buffer record. The comparison is on bytes, so 0.0
    // and -0.0 count as different and merely cost one more record.
    if (memcmp(values, m_LastFogValues, sizeof values) == 0)
        return;
    memcpy(m_LastFogValues, values, sizeof values);
    // Each change moves to a fresh record instead of overwriting the current one, so draws already
    // encoded with the earlier offset keep their values. The buffer holds 32768 / 32 = 1024
    // records before the offset wraps to 0 and old ones are reused.
    m_FogWriteOffset += kFogRecordSize;
    if (m_FogWriteOffset >= kFogBufferSize)
        m_FogWriteOffset = 0;
    if (!m_FogBuffer)
        return;
    uint8_t* out = static_cast<uint8_t*>(m_FogBuffer->contents()) + m_FogWriteOffset;
    memcpy(out, params, sizeof params);
    unsigned short halves[4];
    // The colour is stored as four half floats, 8 bytes, after the 16 bytes of parameters. The
    // last 8 bytes of the 32-byte record are left unwritten. Programs reading the buffer depend on
    // this layout.
    g_FloatToHalf.Convert(4, fog.color.GetPtr(), halves);
    memcpy(out + 16, halves, sizeof halves);
}

void GfxDeviceMetal::DisableFog()
{
    // The mode feeds the key, so clearing it is what selects a program without fog. The fog
    // vectors and the last buffer record keep their contents.
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0F;
}

TextureCombinersHandle GfxDeviceMetal::CreateTextureCombiners(int count, const Fennic::TextureBinding* texEnvs,
                                                              const Fennic::PropertySheet* props, bool, bool)
{
    auto* combiners = new TextureCombinersMetal();
    combiners->count = count;
    combiners->texEnvs = texEnvs;
    // A unit whose environment is not known keeps the environment's own mode (15).
    for (int i = 0; i < kMaxUnits; ++i)
    {
        Fennic::TexEnv* env = i < count && texEnvs != nullptr && props != nullptr
                                  ? Fennic::GetTexEnvForBinding(texEnvs[i], props)
                                  : nullptr;
        const uint32_t mode = env != nullptr ? static_cast<uint32_t>(env->GetTexGen()) & 0xF : 0xF;
        // Unit i occupies bits 4i to 4i+3. If unit 0 has mode 2 and no other unit has a known
        // environment, the word is 0xFFFFFFF2. Units past count are filled with 15 as well.
        combiners->texGens |= mode << (4 * i);
    }
    return TextureCombinersHandle(combiners);
}

// Frees the record but not the binding array, which belongs to the caller. Only the handle passed
// in is reset, so any other copy of it must not be used afterwards.
void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle& textureCombiners)
{
    delete static_cast<TextureCombinersMetal*>(textureCombiners.object);
    textureCombiners.Reset();
}

// Resolves bindings and colours against the property sheet into local arrays, then hands over to
// the threadable variant, which needs no sheet. The arrays live on the stack, so that call has to
// finish with them before it returns.
void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle textureCombiners, const Fennic::PropertySheet* props)
{
    const auto* combiners = static_cast<const TextureCombinersMetal*>(textureCombiners.object);
    if (combiners == nullptr)
        return;
    const int units = std::min(std::max(combiners->count, 0), kMaxUnits);
    Fennic::TexEnvData environments[kMaxUnits];
    Vector4f colors[kMaxUnits];
    for (int i = 0; i < units; ++i)
    {
        const Fennic::TextureBinding& binding = combiners->texEnvs[i];
        Fennic::GetTexEnvForBinding(binding, props)
            ->PrepareData(binding.texName.index, binding.matrixName, props, environments[i]);
        const unsigned texGen = (combiners->texGens >> (4 * i)) & 0xF;
        // A mode recorded at creation replaces the one PrepareData wrote into the flags; the mask
        // clears only those bits, leaving the dimension and the rest intact. With 15 the prepared
        // flags stand.
        if (texGen != 15)
            environments[i].flags =
                static_cast<uint16_t>((environments[i].flags & ~Fennic::TexEnvProperties::kTexGenMask) |
                                      (texGen << Fennic::TexEnvProperties::kTexGenShift));
        colors[i] = GraphicsHelper::ResolveVectorVal(binding.constantColor, props);
    }
    SetTextureCombinersThreadable(textureCombiners, environments, colors);
}

void GfxDeviceMetal::SetTextureCombinersThreadable(TextureCombinersHandle textureCombiners,
                                                   const Fennic::TexEnvData* texEnvData, const Vector4f* texColors)
{
    const auto* combiners = static_cast<const TextureCombinersMetal*>(textureCombiners.object);
    if (combiners == nullptr)
        return;
    // May be lower than the number of units the caller prepared, because the hardware limit
    // applies here too. Both input arrays need at least this many entries.
    m_TextureUnitCount = std::min({std::max(combiners->count, 0), gGraphicsCaps.maxTexUnits, kMaxUnits});
    for (int i = 0; i < m_TextureUnitCount; ++i)
    {
        ApplyTexEnvData(*this, static_cast<unsigned>(i), static_cast<unsigned>(i), texEnvData[i]);
        TextureUnitFFStateMetal& unit = m_TexUnits[i];
        for (int c = 0; c < 4; ++c)
            unit.envColor[c] = texColors[i][c];
        unit.colorCombiner = static_cast<int>(combiners->texEnvs[i].colorCombiner);
        unit.alphaCombiner = static_cast<int>(combiners->texEnvs[i].alphaCombiner);
        // The low four bits of the flags carry the texture dimension, which FillFFPState later
        // compares with the cube value.
        unit.dimension = static_cast<uint8_t>(texEnvData[i].flags & 0xF);
    }
    // Units beyond the new count may still have mask bits from an earlier, larger setup. Without
    // clearing them, the queries that take no unit would go on asking for positions or normals
    // that no active unit uses.
    for (int i = m_TextureUnitCount; i < kMaxUnits; ++i)
    {
        m_PositionTexGenMask &= static_cast<uint8_t>(~(1u << i));
        m_NormalTexGenMask &= static_cast<uint8_t>(~(1u << i));
    }
}

void GfxDeviceMetal::SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity,
                                         const float* matrix)
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    TextureUnitFFStateMetal& state = m_TexUnits[unit];
    state.SetTexGen(texGen);
    state.identityMatrix = identity;
    if (identity || matrix == nullptr)
        state.matrix.SetIdentity();
    else
        memcpy(state.matrix.m_Data, matrix, sizeof state.matrix.m_Data);
    const Matrix4x4f& m = state.matrix;
    // A bottom row other than 0, 0, 0, 1 means the transformed coordinate can have a w other than
    // 1 and needs a divide. This is recorded only for 2D textures; plain scale and offset matrices
    // keep that row and stay unprojected.
    state.projected = dim == kTexDim2D && !identity &&
                      !(m.Get(3, 0) == 0.0F && m.Get(3, 1) == 0.0F && m.Get(3, 2) == 0.0F && m.Get(3, 3) == 1.0F);
    const uint8_t bit = static_cast<uint8_t>(1u << unit);
    // Sets or clears just this unit's bit, for example 0x04 for unit 2, so the other units' needs
    // are preserved.
    m_PositionTexGenMask = state.needsPosition ? (m_PositionTexGenMask | bit) : (m_PositionTexGenMask & ~bit);
    m_NormalTexGenMask = state.needsNormal ? (m_NormalTexGenMask | bit) : (m_NormalTexGenMask & ~bit);
}

// Answers false whenever the caller has set a vertex program, since fixed-function coordinate
// generation does not apply then. Units outside the active count also give false, even if their
// stored state still has the flag.
bool GfxDeviceMetal::IsPositionRequiredForTexGen(int unit) const
{
    return unit >= 0 && unit < m_TextureUnitCount && m_CallerPrograms[kShaderVertex] == nullptr &&
           m_TexUnits[unit].needsPosition;
}

bool GfxDeviceMetal::IsNormalRequiredForTexGen(int unit) const
{
    return unit >= 0 && unit < m_TextureUnitCount && m_CallerPrograms[kShaderVertex] == nullptr &&
           m_TexUnits[unit].needsNormal;
}

// Uses the mask instead of looping over units, so its answer is only as good as the clearing done
// when the unit count shrinks.
bool GfxDeviceMetal::IsPositionRequiredForTexGen() const
{
    return m_CallerPrograms[kShaderVertex] == nullptr && m_PositionTexGenMask != 0;
}

bool GfxDeviceMetal::IsNormalRequiredForTexGen() const
{
    return m_CallerPrograms[kShaderVertex] == nullptr && m_NormalTexGenMask != 0;
}

void GfxDeviceMetal::FillFFPState(FfpState& state, const ChannelAssigns& channels)
{
    // Anything not set below must be the same zero in each key, otherwise equal states could yield
    // different keys. With lighting off, the light count, types, specular and colour material stay
    // zero, so leftover light settings do not affect the result.
    memset(&state, 0, sizeof state);
    if (m_FFLighting)
    {
        state.flags |= kFfpLightingOn;
        state.lightCount = static_cast<uint8_t>(m_EnabledLights);
        // Starts true and is cleared by the first light of another type, so lighting with no
        // enabled lights also sets the all-directional flag.
        bool allDirectional = true;
        for (int i = 0; i < m_EnabledLights; ++i)
        {
            // Four bits a light: light 1's type lands in bits 4 to 7.
            state.lightType |= (static_cast<uint32_t>(m_LightTypes[i]) & 0xF) << (4 * i);
            allDirectional &= m_LightTypes[i] == GfxVertexLight::kTypeDirectional;
        }
        if (allDirectional)
            state.flags |= kFfpAllLightsDirectional;
        if (m_FFSpecular)
            state.flags |= kFfpSpecularOn;
        if (m_ColorMaterial == kColorMatEmission)
            state.flags |= kFfpColorMaterialEmission;
        else if (m_ColorMaterial == kColorMatAmbientAndDiffuse)
            state.flags |= kFfpColorMaterialAmbientDiffuse;
        else if (m_ColorMaterial != kColorMatDisabled)
            printf_console("Unsupported color material mode");
    }
    const int units = std::min(m_TextureUnitCount, kMaxUnits);
    state.texUnitCount = static_cast<uint8_t>(units);
    for (int i = 0; i < units; ++i)
    {
        const TextureUnitFFStateMetal& unit = m_TexUnits[i];
        state.texUnitColorCombiner[i] = static_cast<uint32_t>(unit.colorCombiner);
        state.texUnitAlphaCombiner[i] = static_cast<uint32_t>(unit.alphaCombiner);
        state.texUnitGen[i] = unit.texGen == 255 ? 0 : unit.texGen;
        if (unit.dimension == kTexDimCUBE)
            state.texUnitCube |= static_cast<uint8_t>(1u << i);
        // Generated coordinates go through the matrix even when it is identity, so a non-zero mode
        // alone sets the bit.
        const bool usesMatrix = state.texUnitGen[i] != 0 || !unit.identityMatrix;
        // Two bits a unit, matrix use in the low one and projection in the high one. Unit 1 with a
        // projective matrix contributes binary 1100, that is 12.
        state.texUnitMatrix |= (usesMatrix ? 1u : 0u) << (2 * i);
        state.texUnitMatrix |= (unit.projected ? 1u : 0u) << (2 * i + 1);
    }
    state.fogMode = static_cast<int8_t>(m_FogParams.mode < 0 ? 0 : m_FogParams.mode);
    const int alphaTest = m_Blend != nullptr ? m_Blend->sourceState.alphaTest : 0;
    // Only functions from never to greater-or-equal are kept; a value outside that range, or no
    // blend state, becomes 0, so those cases share one key.
    state.alphaTest = static_cast<int8_t>(alphaTest >= kFuncNever && alphaTest <= kFuncGEqual ? alphaTest : 0);
    if (!m_ColorChannelBound)
        state.flags |= kFfpNoVertexColor;
    // Looks at which source feeds each target, not at the normal target alone, so normals routed
    // to a texture coordinate count too. One match is enough to set the flag.
    for (int c = kVertexCompVertex; c <= kVertexCompTexCoord7; ++c)
        if (channels.GetSourceForTarget(static_cast<VertexComponent>(c)) == kShaderChannelNormal)
        {
            state.flags |= kFfpHasNormals;
            break;
        }
}
