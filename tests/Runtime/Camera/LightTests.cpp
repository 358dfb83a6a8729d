// The light component: its defaults, falloff, consistency repairs, cookies and keywords, the
// derived shader colour, the texture matrix, its fixed-function form, and its halo and flare.
#include <algorithm>
#include <cmath>

#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Camera/LightTestWorld.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Exercises single lights through their setters and reads the outcome where it lands: in the
// getters, in the parameters and calls of the recording device, or in the entries of the halo,
// flare and light managers. Several tests walk a table and make a new light for each row, so
// lights of earlier rows stay in the world until TearDown. Textures and flares come from Make,
// which leaves their destruction to the fixture. Keywords, lighting services and the colour space
// are shared state, so a test sets them before the call that reads them.
class LightComponent : public LightTestWorld
{
};

TEST_F(LightComponent, NewLightHasTheDefaults)
{
    Light* light = NewLight(kLightPoint);
    light->Reset();
    EXPECT_EQ(kLightPoint, light->GetType());
    EXPECT_FLOAT_EQ(10.0F, light->GetRange());
    EXPECT_FLOAT_EQ(30.0F, light->GetSpotAngle());
    EXPECT_FLOAT_EQ(1.0F, light->GetIntensity());
    EXPECT_FLOAT_EQ(10.0F, light->GetCookieSize());
    EXPECT_EQ(ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F), light->GetColor());
    EXPECT_EQ(0xFFFFFFFFu, light->GetCullingMask());
    EXPECT_EQ(kLightmappingAuto, light->GetLightmappingMode());
    EXPECT_EQ(kLightRenderModeAuto, light->GetRenderMode());
    const ShadowSettings& shadows = light->GetShadowSettings();
    EXPECT_EQ(0, shadows.m_Type);
    EXPECT_EQ(-1, shadows.m_Resolution);
    EXPECT_FLOAT_EQ(1.0F, shadows.m_Strength);
    EXPECT_FLOAT_EQ(0.05F, shadows.m_Bias);
    EXPECT_FLOAT_EQ(4.0F, shadows.m_Softness);
    EXPECT_FLOAT_EQ(1.0F, shadows.m_SoftnessFade);
    // Both follow from the default angle of 30 degrees: 1 / tan(15) = 3.7320508 and 1 / cos(15) =
    // 1.0352762.
    EXPECT_NEAR(3.7320508F, light->GetCotanHalfSpotAngle(), 1e-5F);
    EXPECT_NEAR(1.0352762F, light->GetInvCosHalfSpotAngle(), 1e-6F);
    // The two handles mark "none" differently: flare handle 0 is a real entry, so -1 stands for no
    // flare, while 0 stands for no halo.
    EXPECT_EQ(-1, light->GetFlareHandle());
    EXPECT_EQ(0, light->GetHaloHandle());
}

TEST_F(LightComponent, NormalizedFalloffReachesZeroAtTheRange)
{
    // The points fit 1 / (1 + 25x) with a linear fade to 0 between 0.64 and 1. At 0.64 that is 1 /
    // 17; at 0.82 the fade is (1 - 0.82) / 0.36 = 0.5 and the divisor 1 + 20.5 = 21.5. Past 1 the
    // result stays at 0 and does not turn negative.
    const std::pair<float, float> cases[] = {
        {0.0F, 1.0F}, {0.64F, 1.0F / 17.0F}, {0.82F, 0.5F / 21.5F}, {1.0F, 0.0F}, {1.5F, 0.0F}};
    for (const auto& [x, expected] : cases)
        EXPECT_NEAR(expected, Light::AttenuateNormalized(x), 1e-4F) << x;
    EXPECT_NEAR(0.0233F, Light::AttenuateNormalized(0.82F), 1e-4F);
}

TEST_F(LightComponent, ConsistencyClampsAndValidity)
{
    struct Case
    {
        const char* name;
        int type;
        float range, spotAngle;
        float expectedAngle;
        bool valid;
    };
    // Clamping and validity are separate steps. A range of -3 is raised to 0 and then fails as 0
    // does, while 0.0005 is not negative but still too small for a spot light. Directional lights
    // are valid whatever the range.
    const Case cases[] = {
        {"spot angle 0.5 becomes 1", kLightSpot, 10.0F, 0.5F, 1.0F, true},
        {"spot angle 200 becomes 179", kLightSpot, 10.0F, 200.0F, 179.0F, true},
        {"spot range 0.0005 invalid", kLightSpot, 0.0005F, 30.0F, 30.0F, false},
        {"point range 0 invalid", kLightPoint, 0.0F, 30.0F, 30.0F, false},
        {"negative range becomes 0", kLightPoint, -3.0F, 30.0F, 30.0F, false},
        {"directional always valid", kLightDirectional, 0.0F, 30.0F, 30.0F, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* light = NewLight(c.type);
        light->SetRange(c.range);
        light->SetSpotAngle(c.spotAngle);
        // Both values lie out of range and are written straight into the settings, so nothing
        // corrects them before CheckConsistency. Each row then expects the limits 10 and 1,
        // whatever the light type.
        light->GetShadowSettingsForWriting().m_Bias = 20.0F;
        light->GetShadowSettingsForWriting().m_Softness = 0.0F;
        light->CheckConsistency();
        EXPECT_FLOAT_EQ(c.expectedAngle, light->GetSpotAngle());
        EXPECT_GE(light->GetRange(), 0.0F);
        EXPECT_EQ(c.valid, light->IsValidToRender());
        EXPECT_FLOAT_EQ(10.0F, light->GetShadowSettings().m_Bias);
        EXPECT_FLOAT_EQ(1.0F, light->GetShadowSettings().m_Softness);
    }
}

TEST_F(LightComponent, CookiesOfTheWrongKindAreDropped)
{
    struct Case
    {
        const char* name;
        int type;
        bool cube;
        int width, height;
        bool kept;
        bool error;
    };
    // A point light takes a cube map, a spot light a square 2D texture, and a directional light a
    // 2D texture that need not be square. A cookie of the wrong kind goes silently; the non-square
    // spot cookie also logs an error.
    const Case cases[] = {
        {"2D texture on a point light", kLightPoint, false, 64, 64, false, false},
        {"cube map on a point light", kLightPoint, true, 64, 64, true, false},
        {"cube map on a spot light", kLightSpot, true, 64, 64, false, false},
        {"128 x 64 spot cookie", kLightSpot, false, 128, 64, false, true},
        {"square spot cookie", kLightSpot, false, 64, 64, true, false},
        {"non-square directional cookie", kLightDirectional, false, 128, 64, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D* cookie = c.cube ? Make<Cubemap>() : Make<Texture2D>();
        ASSERT_TRUE(cookie->InitTexture(c.width, c.height, kTexFormatRGBA32));
        Light* light = NewLight(c.type);
        light->SetCookie(PPtr<Texture>(cookie));
        // A new capture for each row, so the message of the 128 x 64 row is not counted again in
        // the rows after it.
        LogCapture log;
        light->CheckConsistency();
        EXPECT_EQ(c.kept, light->GetCookie() == cookie);
        EXPECT_EQ(c.error ? 1 : 0,
                  LogCapture::Count("Spotlight cookies must be square (width and height must be equal)"))
            << LogCapture::All();
    }
}

TEST_F(LightComponent, KindSelectsTextureMatrixAndKeyword)
{
    Texture2D* cookie = Make<Texture2D>();
    ASSERT_TRUE(cookie->InitTexture(32, 32, kTexFormatRGBA32));
    Texture2D* spotDefault = Make<Texture2D>();
    m_Settings->SetSpotCookie(PPtr<Texture2D>(spotDefault));
    struct Case
    {
        const char* name;
        int type;
        bool withCookie;
        int matrixKind;
        int keyword;
        Texture* expectedTexture;
    };
    // A light's own cookie comes before the scene's spot cookie. The scene's cookie serves spot
    // lights alone: the plain directional light gets no texture and no matrix.
    const Case cases[] = {
        {"spot with cookie", kLightSpot, true, kLightMatrixSpot, 0, cookie},
        {"spot takes the scene's cookie", kLightSpot, false, kLightMatrixSpot, 0, spotDefault},
        {"directional with cookie", kLightDirectional, true, kLightMatrixDirectionalCookie, 2, cookie},
        {"directional", kLightDirectional, false, kLightMatrixNone, 1, nullptr},
        {"point", kLightPoint, false, kLightMatrixPoint, 3, nullptr}, // no built-in textures here
    };
    // The order must match the numbers from GetKeywordIndex, since the loop below compares k with
    // them.
    const char* const keywordNames[] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* light = NewLight(c.type);
        if (c.withCookie)
            light->SetCookie(PPtr<Texture>(cookie));
        EXPECT_EQ(c.matrixKind, light->GetTextureMatrixKind());
        EXPECT_EQ(c.keyword, light->GetKeywordIndex());
        EXPECT_EQ(c.expectedTexture, light->GetShaderTexture().Resolve());
        // No row expects POINT_COOKIE, so switching it on beforehand shows that SetLightKeyword
        // also turns off the other light keywords. VERTEXLIGHT_ON is outside that group and must
        // survive.
        g_ShaderKeywords.Enable(keywords::Create("POINT_COOKIE"));
        g_ShaderKeywords.Enable(keywords::Create("VERTEXLIGHT_ON"));
        light->SetLightKeyword();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(k == c.keyword, g_ShaderKeywords.IsEnabled(keywords::Create(keywordNames[k]))) << keywordNames[k];
        EXPECT_TRUE(g_ShaderKeywords.IsEnabled(keywords::Create("VERTEXLIGHT_ON"))) << "other keywords stay";
    }
}

TEST_F(LightComponent, SpotLightsWithoutCookieFallBackOnTheBuiltinSoftCookieOnce)
{
    // Static locals can be reached by a lambda without captures. They outlive the test body, so
    // both are assigned anew on each run.
    static Texture2D* s_Soft = nullptr;
    static int s_Lookups = 0;
    s_Soft = Make<Texture2D>();
    s_Lookups = 0;
    LightingServices services;
    services.builtinTexture2D = [](const char* name) -> Texture2D* {
        ++s_Lookups;
        return std::string(name) == "Soft.psd" ? s_Soft : nullptr;
    };
    // Must come before the first GetShaderTexture, because the result of the lookup is kept and
    // shared by later spot lights.
    SetLightingServices(services);
    Light* first = NewLight(kLightSpot);
    Light* second = NewLight(kLightSpot);
    EXPECT_EQ(s_Soft, first->GetShaderTexture().Resolve());
    EXPECT_EQ(s_Soft, second->GetShaderTexture().Resolve());
    EXPECT_EQ(1, s_Lookups) << "looked up once per run";

    // Without the resource, spot lights have no default cookie.
    RenderSettings::ResetForTests();
    // The reset above has to drop the kept cookie as well; changing the services alone would not
    // make the third light look it up again.
    SetLightingServices(LightingServices());
    Light* third = NewLight(kLightSpot);
    EXPECT_EQ(nullptr, third->GetShaderTexture().Resolve());
}

TEST_F(LightComponent, ShaderColorIsLinearTimesIntensity)
{
    struct Case
    {
        const char* name;
        ColorSpace space;
        float channel, intensity, expected;
    };
    // The colour is converted before the intensity is applied: linear 0.5 is about 0.214, times 2
    // gives 0.428. Multiplying first would give 1.0, which converts to 1.0.
    const Case cases[] = {
        {"gamma keeps the colour", kGammaColorSpace, 0.5F, 2.0F, 1.0F},
        {"linear 0.5 at intensity 2", kLinearColorSpace, 0.5F, 2.0F, 0.428F},
        {"linear above 1 uses c^2.4", kLinearColorSpace, 2.0F, 1.0F, std::pow(2.0F, 2.4F)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSpaceScope space(c.space);
        Light* light = NewLight(kLightPoint);
        light->SetIntensity(c.intensity);
        light->SetColor(ColorRGBAf(c.channel, c.channel, c.channel, 0.5F));
        EXPECT_NEAR(c.expected, light->GetShaderColor().r, 1e-3F);
        EXPECT_FLOAT_EQ(0.5F * c.intensity, light->GetShaderColor().a) << "alpha is never converted";
        light->SetPropsToFennic(0.5F);
        // The fade acts on the converted colour: in the second row 0.428 x 0.5 = 0.214.
        EXPECT_NEAR(c.expected * 0.5F, Builtin("_LightColor0").x, 1e-3F);
    }
}

TEST_F(LightComponent, TextureMatrixOfEachKind)
{
    Matrix4x4f worldToLight;
    worldToLight.SetTranslate(Vector3f(1.0F, 2.0F, 3.0F));
    const Vector3f p(1.0F, 1.0F, 2.0F); // (2, 3, 5) in light space

    Light* spot = NewLight(kLightSpot);
    spot->SetRange(10.0F);
    Matrix4x4f out;
    spot->GetMatrix(&worldToLight, &out);
    // The position is divided by the range: 2 / 10, 3 / 10 and 5 / 10. w is 2 x tan(15) x 5 / 10,
    // about 0.268, so x / w comes to 0.5 at the edge of the cone.
    const Vector4f s = out.MultiplyVector4(Vector4f(p.x, p.y, p.z, 1.0F));
    const float tanHalf = 1.0F / spot->GetCotanHalfSpotAngle();
    EXPECT_NEAR(0.2F, s.x, 1e-5F);
    EXPECT_NEAR(0.3F, s.y, 1e-5F);
    EXPECT_NEAR(0.5F, s.z, 1e-5F);
    EXPECT_NEAR(2.0F * tanHalf * 5.0F / 10.0F, s.w, 1e-5F);

    Light* directional = NewLight(kLightDirectional);
    Texture2D* cookie = Make<Texture2D>();
    directional->SetCookie(PPtr<Texture>(cookie));
    directional->SetCookieSize(4.0F);
    directional->GetMatrix(&worldToLight, &out);
    // One cookie covers 4 units and is centred on 0.5: x = 0.5 + 2 / 4 = 1.0 and y = 0.5 + 3 / 4 =
    // 1.25, which is not limited to 1. Depth is flattened to 0.
    const Vector3f d = out.MultiplyPoint3(p);
    EXPECT_NEAR(0.5F + 2.0F / 4.0F, d.x, 1e-5F);
    EXPECT_NEAR(0.5F + 3.0F / 4.0F, d.y, 1e-5F);
    EXPECT_NEAR(0.0F, d.z, 1e-5F);

    Light* plain = NewLight(kLightDirectional);
    Matrix4x4f untouched;
    // An easily recognised start value. A caller gets its own matrix back for a light without a
    // texture matrix, so it must not count on GetMatrix to fill it.
    untouched.SetScale(Vector3f(7.0F, 7.0F, 7.0F));
    Matrix4x4f kept = untouched;
    plain->GetMatrix(&worldToLight, &kept);
    EXPECT_TRUE(CompareApproximately(untouched, kept)) << "no cookie: the matrix is not written";
}

TEST_F(LightComponent, FixedFunctionFormOfEachType)
{
    const Vector3f position(1.0F, 2.0F, 3.0F);
    const Vector3f dir(0.0F, -1.0F, 0.0F);
    struct Case
    {
        const char* name;
        int type;
        Vector4f position, spotDirection;
        float quadAtten, spotAngle;
    };
    // w is 1 for a position and 0 for a direction. The directional row holds the way the light
    // shines, not the way towards it as _WorldSpaceLightPos0 does. The falloff is 25 / (10 x 10) =
    // 0.25 at the default range; types without a cone give -1 as the angle and (1, 0, 0, 0) as the
    // direction.
    const Case cases[] = {
        {"spot", kLightSpot, Vector4f(1, 2, 3, 1), Vector4f(0, -1, 0, 0), 0.25F, 30.0F},
        {"directional", kLightDirectional, Vector4f(0, -1, 0, 0), Vector4f(1, 0, 0, 0), 0.0F, -1.0F},
        {"point", kLightPoint, Vector4f(1, 2, 3, 1), Vector4f(1, 0, 0, 0), 0.25F, -1.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Light* light = NewLight(c.type, position, dir);
        GfxVertexLight out;
        light->ComputeGfxLight(out);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(c.position[i], out.position[i], 1e-5F);
            EXPECT_NEAR(c.spotDirection[i], out.spotDirection[i], 1e-5F);
        }
        EXPECT_FLOAT_EQ(c.quadAtten, out.quadAtten);
        EXPECT_FLOAT_EQ(c.spotAngle, out.spotAngle);
        EXPECT_EQ(c.type, out.type);
    }

    Light* odd = NewLight(kLightPoint, position);
    odd->SetType(7);
    GfxVertexLight out;
    // Filled with 9s so that a write to the position would show.
    out.position = Vector4f(9, 9, 9, 9);
    LogCapture log;
    odd->ComputeGfxLight(out);
    EXPECT_EQ(1, LogCapture::Count("Unsupported light type"));
    EXPECT_EQ(Vector4f(9, 9, 9, 9), out.position) << "geometry left unwritten";

    // The vertex light's colour is the shader colour with r, g, b faded, alpha kept.
    Light* faded = NewLight(kLightPoint, position);
    faded->SetColor(ColorRGBAf(1.0F, 0.5F, 0.25F, 0.8F));
    m_Device.ClearRecording();
    faded->SetupVertexLight(2, 0.5F);
    ASSERT_EQ(1u, m_Device.FindCalls("SetLight").size());
    // Green 0.5 x fade 0.5 = 0.25, without the doubling that the forward base upload applies.
    EXPECT_NEAR(0.25F, Builtin("kesto_LightColor2").y, 1e-5F);
    EXPECT_NEAR(0.8F, Builtin("kesto_LightColor2").w, 1e-5F);
}

TEST_F(LightComponent, HaloAndFlareFollowTheLight)
{
    Light* light = NewLight(kLightPoint, Vector3f(1.0F, 0.0F, 0.0F));
    // Layer 5 becomes the mask 1 << 5 = 32 in both the halo and the flare entry.
    light->GetGameObject().SetLayer(5);
    m_Settings->SetHaloStrength(0.5F);
    light->SetRange(4.0F);
    light->SetDrawHalo(true);
    ASSERT_NE(0, light->GetHaloHandle());
    const HaloManager::Entry* halo = m_Halos->FindHalo(light->GetHaloHandle());
    ASSERT_NE(nullptr, halo);
    EXPECT_EQ(32u, halo->layers);
    // Range 4 x halo strength 0.5 = 2; both were set before the halo was made.
    EXPECT_FLOAT_EQ(2.0F, halo->size);
    EXPECT_FLOAT_EQ(1.0F, halo->position.x);

    light->SetDrawHalo(false);
    EXPECT_EQ(0, light->GetHaloHandle());
    EXPECT_EQ(0u, m_Halos->GetHaloCount());

    Flare* flare = Make<Flare>();
    light->SetFlare(PPtr<Flare>(flare));
    const int handle = light->GetFlareHandle();
    ASSERT_NE(-1, handle);
    const FlareManager::FlareEntry* entry = GetFlareManager().FindFlare(handle);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(32u, entry->layers);
    EXPECT_EQ(6u, entry->ignoreLayers);
    EXPECT_FALSE(entry->directional);

    // Disabling the light takes it out of the manager and drops its flare.
    light->SetEnabled(false);
    EXPECT_EQ(-1, light->GetFlareHandle());
    // The light has forgotten its handle, so the copy saved earlier shows that the manager's entry
    // is gone too.
    EXPECT_EQ(nullptr, GetFlareManager().FindFlare(handle));
    EXPECT_TRUE(GetLightManager().GetAllLights().empty());
}

TEST_F(LightComponent, FlareEntriesFollowTheSettingsAndNeverOutliveTheirFlareAsset)
{
    // Every test starts from an empty flare table, so the first flare's handle is 0 and a freed
    // entry is the next one taken.
    Flare* flare = Make<Flare>();
    Light* a = NewLight(kLightPoint);
    Light* b = NewLight(kLightDirectional);
    a->SetFlare(PPtr<Flare>(flare));
    b->SetFlare(PPtr<Flare>(flare));
    EXPECT_EQ(0, a->GetFlareHandle());
    EXPECT_EQ(1, b->GetFlareHandle());
    // Frees entry 0 while b keeps handle 1: entries do not shift, so handles held by other lights
    // stay right.
    a->SetFlare(PPtr<Flare>());
    EXPECT_EQ(-1, a->GetFlareHandle());
    Light* c = NewLight(kLightPoint);
    c->SetFlare(PPtr<Flare>(flare));
    EXPECT_EQ(0, c->GetFlareHandle()) << "the freed entry is taken again";
    EXPECT_EQ(2u, GetFlareManager().GetFlareCount());

    // Changed render settings reach the entries of existing lights when they are applied (not
    // when they are just read from disk).
    const FlareManager::FlareEntry* entry = GetFlareManager().FindFlare(b->GetFlareHandle());
    ASSERT_NE(nullptr, entry);
    m_Settings->SetFlareStrength(0.25F);
    m_Settings->SetFlareFadeSpeed(6.0F);
    m_Settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(1.0F, entry->brightness);
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(0.25F, entry->brightness);
    EXPECT_FLOAT_EQ(6.0F, entry->fadeSpeed);

    // The entry names its flare by reference: once the asset is gone it reads as none, never as
    // the freed object.
    EXPECT_EQ(flare, entry->flare.Resolve());
    EXPECT_TRUE(entry->directional);
    // Taken off the fixture's list first, since TearDown destroys whatever is on it and would
    // destroy the flare a second time.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), flare));
    DestroySingleObject(flare);
    EXPECT_EQ(nullptr, entry->flare.Resolve());
}

TEST_F(LightComponent, EnabledLightsJoinTheManagerInOrder)
{
    Light* a = NewLight(kLightPoint);
    Light* b = NewLight(kLightDirectional);
    Light* c = NewLight(kLightPoint);
    // With layer 3 alone in its mask, c is left out of a query for layer 0. Layer numbers wrap at
    // 32, so 35 - 32 = 3 finds it.
    c->SetCullingMask(1u << 3);
    EXPECT_EQ(std::vector<Light*>({a}), GetLightManager().GetLights(kLightPoint, 0));
    EXPECT_EQ(std::vector<Light*>({a, c}), GetLightManager().GetLights(kLightPoint, 35)) << "layer 35 is layer 3";
    GetLightManager().AddLight(a); // moves to the end
    // A light already in the list is moved and not listed twice, so the order follows the latest
    // AddLight.
    EXPECT_EQ(std::vector<Light*>({c, a}), GetLightManager().GetLights(kLightPoint, 3));
    EXPECT_EQ(std::vector<Light*>({b}), GetLightManager().GetLights(kLightDirectional, 0));
    // Into kept storage: what it held before goes, a light enabled since is listed.
    std::vector<Light*> kept = {c, a, b};
    GetLightManager().GetLights(kLightDirectional, 0, kept);
    EXPECT_EQ(std::vector<Light*>({b}), kept);
    Light* d = NewLight(kLightDirectional);
    GetLightManager().GetLights(kLightDirectional, 0, kept);
    EXPECT_EQ(std::vector<Light*>({b, d}), kept);
    d->SetEnabled(false);
    GetLightManager().GetLights(kLightDirectional, 0, kept);
    EXPECT_EQ(std::vector<Light*>({b}), kept);

    // A moved transform reaches the cached position.
    b->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(4.0F, 5.0F, 6.0F));
    // NewLight put b at the origin, so a stale cache would read 0 here.
    EXPECT_FLOAT_EQ(5.0F, b->GetWorldPosition().y);
}
} // namespace
