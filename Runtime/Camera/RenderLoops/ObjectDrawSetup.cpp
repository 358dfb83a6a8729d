/*
 * Prepares per-object shader state ahead of a draw by writing built-in parameter values and
 * switching global keywords, both of which stay in force until something sets them again.
 * SetObjectScale and SetupObjectLightmaps therefore set their keywords for either outcome on each
 * call, so that an object does not inherit the previous one's fade or lightmap state. They belong
 * before the material's pass is set. CheckShouldRenderPass changes nothing and compares a pass's
 * option bits with the current quality level.
 */
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/texenv.h" // BindBuiltinTexEnv
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/LightingServices.h" // the quality level
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// The fade of a draw outside any fading level of detail.
constexpr float kNoLODFade = 0.999F;
// Options are compared within the pass's low 16 bits (the light mode sits above them).
constexpr int kRenderOptionsMask = 0xFFFF;

// Built-in keywords: their indices never change, so they are looked up once.
struct LightmapKeywords
{
    ShaderKeyword off = keywords::Create("LIGHTMAP_OFF");
    ShaderKeyword on = keywords::Create("LIGHTMAP_ON");
    ShaderKeyword directionalOff = keywords::Create("DIRLIGHTMAP_OFF");
    ShaderKeyword directionalOn = keywords::Create("DIRLIGHTMAP_ON");
};
// Built on the first call, so the keyword lookups run during rendering and not at static
// initialisation.
const LightmapKeywords& Keywords()
{
    static const LightmapKeywords keywords;
    return keywords;
}

// Leaves exactly one keyword of a pair on. The disable comes last, so passing the same keyword
// twice would leave it off.
void Choose(ShaderKeyword enabled, ShaderKeyword disabled)
{
    g_ShaderKeywords.Enable(enabled);
    g_ShaderKeywords.Disable(disabled);
}

// The name has to be a built-in texture parameter: -1 remains if the lookup leaves index
// untouched, and the callers use the result as a slot without checking it.
int TexEnvIndex(const char* name)
{
    int index = -1;
    IsTexEnvBuiltinParam(name, &index);
    return index;
}
} // namespace

void SetObjectScale(GfxDevice& device, float lodFade, float invScale)
{
    // Not a built-in keyword: its index is taken again when the registry has been started again,
    // so that a new registry names it right.
    static ShaderKeyword lodFadeKeyword = 0;
    static uint64_t lodFadeGeneration = 0;
    static bool lodFadeTaken = false;
    if (!lodFadeTaken || lodFadeGeneration != keywords::RegistryGeneration())
    {
        lodFadeKeyword = keywords::Create("ENABLE_LOD_FADE");
        lodFadeGeneration = keywords::RegistryGeneration();
        lodFadeTaken = true;
    }
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().SetInstanceVectorParam(kShaderInstanceVecScale,
                                                          Vector4f(0.0F, 0.0F, lodFade, invScale));
    // The comparison is exact, so 0.9989F or 1.0F counts as fading. Callers have to pass the
    // 0.999F constant itself, not a computed value near it.
    if (lodFade == kNoLODFade)
        g_ShaderKeywords.Disable(lodFadeKeyword);
    else
        g_ShaderKeywords.Enable(lodFadeKeyword);
}

int GetCurrentRenderOptions()
{
    return GetCurrentLightingQuality().softVegetation ? kRenderOptionSoftVegetation : 0;
}

bool CheckShouldRenderPass(int passIndex, Material& material)
{
    const Shader* shader = material.GetShader();
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    // With no shader form there are no options to test, so the pass counts as allowed; a pass
    // index out of range is treated alike below.
    if (form == nullptr)
        return true;
    const Fennic::SubShader& subShader = form->GetActiveSubShader();
    if (passIndex < 0 || passIndex >= subShader.GetTotalPassCount())
        return true;
    const int required = subShader.GetPass(passIndex)->GetOptions();
    // Keeps the bits that are required but off. With required = 1 and soft vegetation off, 1 & ~0
    // = 1 and the pass is refused; with it on, 1 & ~1 = 0 and it draws.
    return (required & ~GetCurrentRenderOptions() & kRenderOptionsMask) == 0;
}

bool SetupObjectLightmaps(const LightmapSettings& settings, unsigned lightmapIndex, const Vector4f& scaleOffset,
                          bool setMatrix)
{
    const LightmapKeywords& keys = Keywords();
    const int count = settings.GetLightmapTextureCount();
    // The unsigned comparison also rejects a -1 converted by the caller, which arrives as the
    // largest unsigned value.
    const LightmapSettings::TextureIDs* entry =
        lightmapIndex < static_cast<unsigned>(count) ? &settings.GetLightmapTextures()[lightmapIndex] : nullptr;
    if (entry == nullptr || !entry->lightmap.IsValid())
    {
        Choose(keys.off, keys.on);
        Choose(keys.directionalOff, keys.directionalOn);
        return false;
    }
    Choose(keys.on, keys.off);
    if (settings.GetLightmapsMode() == kDirectionalLightmapsMode)
        Choose(keys.directionalOn, keys.directionalOff);
    else
        Choose(keys.directionalOff, keys.directionalOn);

    // Missing second and third textures read as black.
    const TextureID black = builtintex::GetBlackTextureID();
    static const int lightmapSlot = TexEnvIndex("kesto_Lightmap");
    static const int secondSlot = TexEnvIndex("kesto_LightmapInd");
    static const int thirdSlot = TexEnvIndex("kesto_LightmapThird");
    BuiltinShaderParamValues& builtins = GetBuiltinShaderParamValues();
    builtins.GetTexEnvParam(lightmapSlot).SetTextureInfo(entry->lightmap, kTexDim2D, nullptr, nullptr);
    builtins.GetTexEnvParam(secondSlot)
        .SetTextureInfo(entry->indirect.IsValid() ? entry->indirect : black, kTexDim2D, nullptr, nullptr);
    builtins.GetTexEnvParam(thirdSlot).SetTextureInfo(entry->third.IsValid() ? entry->third : black, kTexDim2D, nullptr,
                                                      nullptr);

    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    static const int scaleOffsetIndex = BuiltinVectorIndex("kesto_LightmapST");
    values.SetVectorParam(scaleOffsetIndex, scaleOffset);
    if (setMatrix)
    {
        static const int matrixIndex = BuiltinMatrixIndex("kesto_LightmapMatrix");
        // The same mapping as the vector, in matrix form: u' = u * x + z. With scaleOffset (0.5,
        // 0.5, 0.25, 0), u = 1 gives 0.75 and v = 1 gives 0.5.
        Matrix4x4f matrix = Matrix4x4f::identity;
        matrix.Get(0, 0) = scaleOffset.x;
        matrix.Get(1, 1) = scaleOffset.y;
        matrix.Get(0, 3) = scaleOffset.z;
        matrix.Get(1, 3) = scaleOffset.w;
        values.SetMatrixParam(matrixIndex, matrix);
    }
    return true;
}
