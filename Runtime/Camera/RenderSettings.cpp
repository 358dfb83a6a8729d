/*
 * Holds a scene's fog, ambient, halo and flare values and pushes them to where rendering reads
 * them: the global fog mode, the device's built-in parameters and the global shader textures. The
 * setters only store a value; the Apply methods publish it, and AwakeFromLoad runs them when the
 * object is loaded or changed. Colours are stored in gamma space and converted to the active
 * colour space on their way out. The class hooks also start and stop the light manager and install
 * the forward render loops.
 */
#include "Runtime/Camera/RenderSettings.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::exp
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // g_GlobalFogMode
#include "External/fennic/Library/texenv.h" // SetGlobalTextureIdentity
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardVertexRenderLoop.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_CLASS_HAS_POSTINIT(RenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

namespace
{
// The fog values of a scene without fog: far enough never to fog anything.
constexpr float kNoFogStart = 10000.0F;
constexpr float kNoFogEnd = 20000.0F;
const char* const kBuiltinSpotCookieName = "Soft.psd";

// The built-in spot cookie, looked up once per run.
bool s_SpotCookieLookedUp = false;
PPtr<Texture2D> s_BuiltinSpotCookie;

struct Names
{
    Fennic::FastPropertyName lightTextureB0{"_LightTextureB0"};
    Fennic::FastPropertyName haloFalloff{"_HaloFalloff"};
    int fogStart = BuiltinVectorIndex("kesto_FogStart");
    int fogEnd = BuiltinVectorIndex("kesto_FogEnd");
    int fogDensity = BuiltinVectorIndex("kesto_FogDensity");
    int fogColor = BuiltinVectorIndex("kesto_FogColor");
};

// Built on the first call. InitializeClass calls it once for that effect, so the names are
// resolved at start-up and not in the middle of a frame.
const Names& GetNames()
{
    static const Names names;
    return names;
}

} // namespace

// The same defaults as in Reset; a change to one belongs in the other as well.
RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Fog = false;
    m_FogMode = kFogExp2;
    m_LinearFogStart = 0.0F;
    m_LinearFogEnd = 300.0F;
    m_FogDensity = 0.01F;
    m_FlareFadeSpeed = 3.0F;
    m_FogColor = ColorRGBAf(0.5F, 0.5F, 0.5F, 1.0F);
    m_AmbientLight = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
    m_HaloStrength = 0.5F;
    m_FlareStrength = 1.0F;
}

RenderSettings::~RenderSettings() = default;

void RenderSettings::InitializeClass()
{
    // Lets data that stores the ambient colour as "m_Ambient" load into m_AmbientLight.
    RegisterAllowNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
    GetNames();
    LightManager::InitializeClass();
    InstallForwardShaderRenderLoop();
    InstallForwardVertexRenderLoop();
}

void RenderSettings::PostInitializeClass()
{
    builtintex::GenerateBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    LightManager::CleanupClass();
}

void RenderSettings::ResetForTests()
{
    s_SpotCookieLookedUp = false;
    s_BuiltinSpotCookie = PPtr<Texture2D>();
    Fennic::g_GlobalFogMode = kFogDisabled;
}

// Restores the plain values only: the skybox, halo texture and spot cookie references are not
// touched here, and nothing reaches the device until the Apply methods run.
void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5F, 0.5F, 0.5F, 1.0F);
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01F;
    m_LinearFogStart = 0.0F;
    m_LinearFogEnd = 300.0F;
    m_AmbientLight = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
    m_HaloStrength = 0.5F;
    m_FlareStrength = 1.0F;
    m_FlareFadeSpeed = 3.0F;
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Density and halo strength are held to 0..1, so 1.7 becomes 1 and -0.2 becomes 0. The setters
    // do not clamp.
    m_FogDensity = std::min(std::max(m_FogDensity, 0.0F), 1.0F);
    m_HaloStrength = std::min(std::max(m_HaloStrength, 0.0F), 1.0F);
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Fennic::SetGlobalTextureIdentity(GetNames().lightTextureB0.index, builtintex::GetAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDevice())
        GetGfxDevice().DisableLights(0);
    // A load from disk leaves the lights alone; any other awake makes them rebuild their halos and
    // flares with the current strengths.
    if ((mode & kDidLoadFromDisk) == 0)
        ApplyFlareAndHaloStrength();
}

void RenderSettings::ApplyFog()
{
    const int mode = m_Fog ? m_FogMode : kFogDisabled;
    // Set before the device check, so the global mode is right even when there is no device.
    Fennic::g_GlobalFogMode = mode;
    if (!IsGfxDevice())
        return;
    const Names& names = GetNames();
    BuiltinShaderParamValues& params = GetGfxDevice().GetBuiltinParamValues();
    // With fog off the parameters are still written, with values that give no fog. With the usual
    // linear formula (end - d) / (end - start), a distance of 500 gives 19500 / 10000 = 1.95,
    // which clamps to 1, fully clear; density 0 does the same for the exponential modes.
    const float start = mode != kFogDisabled ? m_LinearFogStart : kNoFogStart;
    const float end = mode != kFogDisabled ? m_LinearFogEnd : kNoFogEnd;
    const float density = mode != kFogDisabled ? m_FogDensity : 0.0F;
    // Each scalar fills all four components, so a shader may read any of them.
    params.SetVectorParam(names.fogStart, Vector4f(start, start, start, start));
    params.SetVectorParam(names.fogEnd, Vector4f(end, end, end, end));
    params.SetVectorParam(names.fogDensity, Vector4f(density, density, density, density));
    const ColorRGBAf color = GammaToActiveColorSpace(m_FogColor);
    params.SetVectorParam(names.fogColor, Vector4f(color.r, color.g, color.b, color.a));
}

void RenderSettings::ApplyHaloTexture()
{
    Texture2D* halo = m_HaloTexture.Resolve();
    // A scene without its own halo texture gets the generated one.
    if (halo == nullptr)
        halo = builtintex::GetHaloTexture();
    Fennic::SetGlobalTextureIdentity(GetNames().haloFalloff.index, halo);
}

void RenderSettings::ApplyFlareAndHaloStrength()
{
    std::vector<Object*> lights;
    Object::FindObjectsOfType(ClassID(Light), &lights);
    for (Object* object : lights)
    {
        // The cast relies on the search returning only objects of the Light class.
        Light* light = static_cast<Light*>(object);
        light->SetupHalo();
        light->SetupFlare();
    }
}

ColorRGBAf RenderSettings::GetAmbientLightInActiveColorSpace() const
{
    return GammaToActiveColorSpace(m_AmbientLight);
}

void RenderSettings::SetupAmbient() const
{
    SetupAmbient(GetGfxDevice(), GetAmbientLightInActiveColorSpace());
}

// All four components are halved, alpha included: the default (0.2, 0.2, 0.2, 1) reaches the
// device as (0.1, 0.1, 0.1, 0.5).
void RenderSettings::SetupAmbient(GfxDevice& device, const ColorRGBAf& c)
{
    const float ambient[4] = {c.r * 0.5F, c.g * 0.5F, c.b * 0.5F, c.a * 0.5F};
    device.SetAmbient(ambient);
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0F;
    // With the default density 0.01, distance 50 gives f = 0.5 and a fog amount of about 0.22;
    // distance 100 gives f = 1 and about 0.63.
    const float f = m_FogDensity * distance;
    return 1.0F - std::exp(-(f * f));
}

Texture2D* RenderSettings::GetDefaultSpotCookie()
{
    if (Texture2D* own = m_SpotCookie.Resolve())
        return own;
    if (!s_SpotCookieLookedUp)
    {
        // Marked before the search, so one that finds nothing is not repeated on every call.
        s_SpotCookieLookedUp = true;
        if (GetLightingServices().builtinTexture2D != nullptr)
            s_BuiltinSpotCookie = GetLightingServices().builtinTexture2D(kBuiltinSpotCookieName);
    }
    return s_BuiltinSpotCookie.Resolve();
}

RenderSettings* GetRenderSettingsPtr()
{
    // The checked cast yields the settings only if the context's slot really holds a
    // RenderSettings; callers must handle null.
    return dynamic_pptr_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}
