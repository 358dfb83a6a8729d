/*
 * Turns a light's stored settings into what rendering needs: shader colour, texture, keyword, cone
 * values, texture matrix, vertex light record, halo and flare. Precalc derives most of these, so
 * it has to run after a setting changes and before SetLightKeyword, SetPropsToFennic or GetMatrix
 * read the results. RefreshTransformCache copies position and matrix from the transform and goes
 * ahead of Precalc, whose halo and flare setup may use them. The vertex light record is built on
 * demand in SetupVertexLight and marked stale by loading and by transform changes. Halo and flare
 * live in their managers and are held here by handle.
 */
#include "Runtime/Camera/Light.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::cos, std::sin

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/texenv.h" // SetGlobalTextureIdentity
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(Light)
IMPLEMENT_OBJECT_SERIALIZE(Light)

namespace
{
// The half-angle values of the default 30-degree spot cone.
constexpr float kDefaultHalfAngleCot = 3.7320507F;
constexpr float kDefaultHalfAngleSec = 1.0352762F;
// Flares of lights never draw on these layers (the "Ignore Raycast" and water layers, 4 | 2).
constexpr uint32_t kFlareIgnoreLayers = 6;
constexpr float kPi = 3.14159265358979F;

const Fennic::FastPropertyName& LightTexture0Name()
{
    static const Fennic::FastPropertyName name("_LightTexture0");
    return name;
}

int VectorIndex(const char* name)
{
    return BuiltinVectorIndex(name);
}
} // namespace

Light::Light(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_ManagerNode(this)
{
    m_Shadows.Reset();
    m_ActuallyLightmapped = false;
    // Matches the keyword index Precalc gives a directional light without a cookie; it holds until
    // Precalc runs.
    m_KeywordIndex = 1;
    // The two handles have different "none" values: 0 for the halo and -1 for the flare. The setup
    // and delete methods test for exactly these.
    m_HaloHandle = 0;
    m_FlareHandle = -1;
    m_VertexLightValid = false;
    m_WorldPosition = Vector3f(0.0F, 0.0F, 0.0F);
    m_ShaderColor = ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);
    m_TextureMatrixKind = kLightMatrixNone;
    // The stored values start at their defaults also for loaded lights (the stream overwrites them).
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    m_Intensity = 1.0F;
    m_Range = 10.0F;
    m_SpotAngle = 30.0F;
    m_CookieSize = 10.0F;
    m_DrawHalo = false;
    m_RenderMode = kLightRenderModeAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
    m_HalfAngleCot = kDefaultHalfAngleCot;
    m_HalfAngleSec = kDefaultHalfAngleSec;
}

Light::~Light()
{
    // Takes just the list node out; the halo and flare handles are given back by
    // RemoveFromManager.
    m_ManagerNode.RemoveFromList();
}

void Light::InitializeClass()
{
    GameObject::RegisterMessageHandler(
        ClassID(Light), kTransformChanged,
        [](void* receiver, int, MessageData&) { static_cast<Light*>(receiver)->TransformChanged(); }, ClassID_int);
    // Builds the function's static name now, so the first draw does not have to.
    LightTexture0Name();
}

void Light::Reset()
{
    Super::Reset();
    // Restores stored settings and the two cone values that belong to the 30-degree angle. Manager
    // link and handles are untouched, so an existing halo or flare stays until the next setup
    // call.
    m_Shadows.Reset();
    m_Color = ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F);
    m_Intensity = 1.0F;
    m_Range = 10.0F;
    m_SpotAngle = 30.0F;
    m_CookieSize = 10.0F;
    m_Lightmapping = kLightmappingAuto;
    m_RenderMode = kLightRenderModeAuto;
    m_DrawHalo = false;
    m_Type = kLightPoint;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_HalfAngleCot = kDefaultHalfAngleCot;
    m_HalfAngleSec = kDefaultHalfAngleSec;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (Texture* cookie = m_Cookie.Resolve())
    {
        const bool isCube = cookie->GetClassID() == ClassID(Cubemap);
        // A point light takes a cubemap cookie and the other types take a flat one; a mismatch in
        // either direction drops the cookie. Changing a spot light to a point light therefore
        // loses its 2D cookie here.
        if (isCube != (m_Type == kLightPoint))
            m_Cookie = PPtr<Texture>();
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            DebugStringToFile("Spotlight cookies must be square (width and height must be equal)", 0, "", __LINE__,
                              kError, GetInstanceID());
            m_Cookie = PPtr<Texture>();
        }
    }
    m_Range = std::max(m_Range, 0.0F);
    // Keeps the half angle between 0.5 and 89.5 degrees, so that neither the sine nor the cosine
    // Precalc divides by reaches zero.
    m_SpotAngle = std::min(std::max(m_SpotAngle, 1.0F), 179.0F);
    m_CookieSize = std::max(m_CookieSize, 0.0F);
    m_Shadows.m_Bias = std::min(std::max(m_Shadows.m_Bias, 0.0F), 10.0F);
    m_Shadows.m_Softness = std::min(std::max(m_Shadows.m_Softness, 1.0F), 8.0F);
    m_Shadows.m_SoftnessFade = std::min(std::max(m_Shadows.m_SoftnessFade, 0.1F), 5.0F);
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0 && IsShining())
    {
        // The cached position must be fresh before halo and flare are placed. Precalc below
        // repeats both setups once the shader colour is recomputed, because the flare uses that
        // colour.
        RefreshTransformCache();
        SetupHalo();
        SetupFlare();
    }
    // Type, range or angle may have changed with the load, so the next SetupVertexLight has to
    // rebuild its record.
    m_VertexLightValid = false;
    Precalc();
}

void Light::AddToManager()
{
    // Comes first because halo and flare setup can fall back on the cached position.
    RefreshTransformCache();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(this);
    SetupHalo();
    SetupFlare();
}

void Light::RemoveFromManager()
{
    if (m_ManagerNode.IsInList())
    {
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(this);
        else
            m_ManagerNode.RemoveFromList();
    }
    // Outside the list test, so a light that was not in the manager gives up its handles too.
    DeleteHalo();
    DeleteFlare();
}

void Light::TransformChanged()
{
    // A light outside the manager skips this work, since AddToManager refreshes the cache when it
    // joins. The vertex light is marked stale in both cases.
    if (IsAddedToManager())
    {
        RefreshTransformCache();
        Precalc();
    }
    m_VertexLightValid = false;
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    Changed();
}

Texture* Light::GetCookie() const
{
    return m_Cookie.Resolve();
}

Vector3f Light::GetWorldDirection() const
{
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // The light shines along its local +z axis; without a transform, world +z stands in.
    return transform != nullptr ? transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F))
                                : Vector3f(0.0F, 0.0F, 1.0F);
}

void Light::RefreshTransformCache()
{
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    // Without a transform the previously cached matrix and position stay in place.
    if (transform == nullptr)
        return;
    m_WorldToLightMatrix = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

bool Light::IsShining() const
{
    return GetEnabled() && IsActive();
}

void Light::Precalc()
{
    // Texture, matrix kind and keyword index are chosen together and must agree, as the shader
    // variant picked by the keyword reads that texture through that matrix.
    switch (m_Type)
    {
        case kLightSpot:
            if (!m_Cookie.IsNull())
                m_ShaderTexture = m_Cookie;
            else
            {
                RenderSettings* settings = GetRenderSettingsPtr();
                // Without render settings the texture ends up null, and SetPropsToFennic then
                // leaves the global texture as it was.
                Texture2D* cookie = settings != nullptr ? settings->GetDefaultSpotCookie() : nullptr;
                m_ShaderTexture = PPtr<Texture>(static_cast<Texture*>(cookie));
            }
            m_TextureMatrixKind = kLightMatrixSpot;
            m_KeywordIndex = 0; // "SPOT"
            break;
        case kLightDirectional:
            m_ShaderTexture = m_Cookie;
            m_TextureMatrixKind = m_Cookie.IsNull() ? kLightMatrixNone : kLightMatrixDirectionalCookie;
            m_KeywordIndex = m_Cookie.IsNull() ? 1 : 2; // "DIRECTIONAL", "DIRECTIONAL_COOKIE"
            break;
        case kLightPoint:
            if (!m_Cookie.IsNull())
                m_ShaderTexture = m_Cookie;
            else
                m_ShaderTexture = PPtr<Texture>(static_cast<Texture*>(builtintex::GetAttenuationTexture()));
            m_TextureMatrixKind = kLightMatrixPoint;
            m_KeywordIndex = m_Cookie.IsNull() ? 3 : 4; // "POINT", "POINT_COOKIE"
            break;
        default: // area lights (and unknown kinds) keep what they had
            break;
    }

    // The colour is converted before the intensity is applied, so doubling the intensity doubles
    // the converted colour. Alpha is scaled as well.
    const ColorRGBAf color = GammaToActiveColorSpace(m_Color);
    m_ShaderColor =
        ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity, color.a * m_Intensity);

    // Converts the full cone angle to half of it in radians: 30 degrees gives 0.2618, with
    // cotangent 3.732 and secant 1.035, the same values as the default constants.
    const float halfAngle = m_SpotAngle * 0.5F / 360.0F * 2.0F * kPi;
    const float cosHalf = std::cos(halfAngle);
    m_HalfAngleCot = cosHalf / std::sin(halfAngle);
    m_HalfAngleSec = 1.0F / cosHalf;

    // Stays after the colour step, because SetupFlare passes m_ShaderColor on.
    SetupHalo();
    SetupFlare();
}

void Light::SetLightKeyword() const
{
    // The five light keywords exclude one another, so all are turned off before the one Precalc
    // chose is turned on.
    for (int kind = 0; kind < 5; ++kind)
        g_ShaderKeywords.Disable(kind);
    g_ShaderKeywords.Enable(m_KeywordIndex);
}

void Light::SetPropsToFennic(float fade) const
{
    static const int lightColor0 = VectorIndex("_LightColor0");
    const ColorRGBAf c = m_ShaderColor;
    // Fade scales alpha here too, whereas SetupVertexLight leaves alpha unfaded.
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(lightColor0,
                                                          Vector4f(c.r * fade, c.g * fade, c.b * fade, c.a * fade));
    if (Texture* texture = m_ShaderTexture.Resolve())
        Fennic::SetGlobalTextureIdentity(LightTexture0Name().index, texture);
}

void Light::GetMatrix(const Matrix4x4f* worldToLight, Matrix4x4f* out) const
{
    Matrix4x4f temp;
    switch (m_TextureMatrixKind)
    {
        case kLightMatrixSpot:
        {
            Matrix4x4f projection;
            projection.SetIdentity();
            projection.Get(3, 0) = 0.0F;
            projection.Get(3, 1) = 0.0F;
            // Makes w equal to z * 2 / cot, which puts the cone's edge at 0.5 after the divide by
            // w. For a 90-degree cone the cotangent is 1 and w is 2z, so an edge point with x = z
            // gives x / w = 0.5.
            projection.Get(3, 2) = 2.0F / m_HalfAngleCot;
            projection.Get(3, 3) = 0.0F;
            const float inv = 1.0F / m_Range;
            temp.SetScale(Vector3f(inv, inv, inv));
            *out = projection * temp * *worldToLight;
            break;
        }
        case kLightMatrixPoint:
        {
            // Scales light space so that the range becomes length 1: with range 10, a point 5
            // units away ends up at length 0.5.
            const float inv = 1.0F / m_Range;
            temp.SetScale(Vector3f(inv, inv, inv));
            *out = temp * *worldToLight;
            break;
        }
        case kLightMatrixDirectionalCookie:
        {
            // Maps one cookie tile, centred on the light, to 0..1 and flattens z. With size 10, x
            // = -5 becomes 0 and x = 5 becomes 1.
            const float inv = 1.0F / m_CookieSize;
            Matrix4x4f scale;
            scale.SetScale(Vector3f(inv, inv, 0.0F));
            temp.SetTranslate(Vector3f(0.5F, 0.5F, 0.0F));
            *out = temp * scale * *worldToLight;
            break;
        }
        // For kLightMatrixNone nothing is written, so the caller's matrix keeps its earlier
        // content.
        default: break;
    }
}

void Light::ComputeGfxLight(GfxVertexLight& light) const
{
    light.type = m_Type;
    light.color = Vector4f(m_ShaderColor.r, m_ShaderColor.g, m_ShaderColor.b, m_ShaderColor.a);
    light.range = m_Range;
    switch (m_Type)
    {
        case kLightSpot:
        {
            const Vector3f dir = GetWorldDirection();
            light.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0F);
            light.spotDirection = Vector4f(dir.x, dir.y, dir.z, 0.0F);
            light.quadAtten = CalcQuadFac(m_Range);
            light.spotAngle = m_SpotAngle;
            break;
        }
        case kLightDirectional:
        {
            const Vector3f dir = GetWorldDirection();
            // A directional light has no position, so this field carries its direction with w = 0;
            // spot and point lights store a position with w = 1.
            light.position = Vector4f(dir.x, dir.y, dir.z, 0.0F);
            light.spotDirection = Vector4f(1.0F, 0.0F, 0.0F, 0.0F);
            light.quadAtten = 0.0F;
            light.spotAngle = -1.0F;
            break;
        }
        case kLightPoint:
            light.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0F);
            light.spotDirection = Vector4f(1.0F, 0.0F, 0.0F, 0.0F);
            light.quadAtten = CalcQuadFac(m_Range);
            light.spotAngle = -1.0F;
            break;
        // Just type, colour and range are written for an area light; the other fields keep what
        // the record held.
        case kLightArea: break;
        default: DebugStringToFile("Unsupported light type", 0, "", __LINE__, kError, GetInstanceID()); break;
    }
}

void Light::SetupVertexLight(int index, float fade)
{
    if (!m_VertexLightValid)
    {
        ComputeGfxLight(m_VertexLight);
        m_VertexLightValid = true;
    }
    // Written on each call, outside the cached part, because fade can differ from call to call
    // while the rest of the record stays valid.
    m_VertexLight.color =
        Vector4f(m_ShaderColor.r * fade, m_ShaderColor.g * fade, m_ShaderColor.b * fade, m_ShaderColor.a);
    GetGfxDevice().SetLight(index, m_VertexLight);
}

bool Light::IsValidToRender() const
{
    // GetMatrix divides by the range for spot and point lights, so ranges near zero are turned
    // away here. Directional and area lights have no such limit.
    if (m_Type == kLightSpot)
        return m_Range >= 0.001F && m_SpotAngle >= 0.001F;
    if (m_Type == kLightPoint)
        return m_Range >= 1e-8F;
    return true;
}

int Light::GetFinalShadowResolution() const
{
    // A resolution of -1 means the light has no setting of its own and follows the current quality
    // level.
    return m_Shadows.m_Resolution != -1 ? m_Shadows.m_Resolution : GetCurrentLightingQuality().shadowResolution;
}

float Light::AttenuateNormalized(float x)
{
    // The curve 1 / (1 + 25x) is still about 0.038 at x = 1, so from 0.64 on a linear ramp brings
    // it down to 0 and avoids a visible edge. At x = 0.82 the curve gives 0.0465 and the ramp 0.5,
    // together about 0.023.
    const float a = 1.0F / (1.0F + 25.0F * x);
    if (x < 0.64F)
        return a;
    if (x > 1.0F)
        return 0.0F;
    return a * ((x - 0.64000005F) / -0.35999995F + 1.0F);
}

void Light::SetupHalo()
{
    if (!m_DrawHalo || !IsShining())
    {
        DeleteHalo();
        return;
    }
    HaloManager* halos = GetHaloManagerPtr();
    // An existing handle is reused, so repeated setup calls update one halo. If none could be
    // obtained, the next call tries again.
    if (m_HaloHandle == 0 && halos != nullptr)
        m_HaloHandle = halos->AddHalo();
    if (m_HaloHandle == 0 || halos == nullptr)
        return;
    RenderSettings* settings = GetRenderSettingsPtr();
    const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.0F;
    // Alpha enters k and then multiplies k again in the alpha channel: strength 0.5, intensity 1
    // and alpha 0.5 give k = 0.25 and a halo alpha of 0.125. Without render settings, strength,
    // colour and size are all 0.
    const float k = strength * m_Intensity * m_Color.a;
    const ColorRGBAf color(m_Color.r * k, m_Color.g * k, m_Color.b * k, m_Color.a * k);
    const GameObject& go = GetGameObject();
    const Transform* transform = go.GetTransformPtr();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : m_WorldPosition;
    halos->UpdateHalo(m_HaloHandle, position, ColorRGBA32(color), strength * m_Range, 1u << go.GetLayer());
}

void Light::SetupFlare()
{
    const Flare* flare = m_Flare.Resolve();
    if (flare == nullptr || !IsShining())
    {
        DeleteFlare();
        return;
    }
    const GameObject& go = GetGameObject();
    const Transform* transform = go.GetTransformPtr();
    const bool directional = m_Type == kLightDirectional;
    Vector3f position = m_WorldPosition;
    // A directional flare is placed by direction instead of by point; the directional flag passed
    // to UpdateFlare tells the two apart.
    if (directional)
        position = GetWorldDirection();
    else if (transform != nullptr)
        position = transform->GetPosition();
    FlareManager& flares = GetFlareManager();
    if (m_FlareHandle == -1)
        m_FlareHandle = flares.AddFlare();
    RenderSettings* settings = GetRenderSettingsPtr();
    // Without render settings the flare uses strength 1 and fade speed 3, unlike the halo, which
    // drops to strength 0.
    flares.UpdateFlare(m_FlareHandle, flare, position, directional,
                       settings != nullptr ? settings->GetFlareStrength() : 1.0F, m_ShaderColor,
                       settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0F, 1u << go.GetLayer(),
                       kFlareIgnoreLayers);
}

void Light::DeleteHalo()
{
    if (m_HaloHandle == 0)
        return;
    if (HaloManager* halos = GetHaloManagerPtr())
        halos->DeleteHalo(m_HaloHandle);
    // Cleared even when the manager no longer exists, so a stale handle is not used with a manager
    // created later.
    m_HaloHandle = 0;
}

void Light::DeleteFlare()
{
    if (m_FlareHandle == -1)
        return;
    GetFlareManager().DeleteFlare(m_FlareHandle);
    // Lets SetupFlare request a new flare later and makes a second DeleteFlare call do nothing.
    m_FlareHandle = -1;
}
