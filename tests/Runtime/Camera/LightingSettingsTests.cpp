// The scene's lightmap settings (appending within the index limit, dual mode in forward, the
// texture table) and render settings (fog, ambient, clamps, the renamed ambient field).
#include <cmath>

#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "tests/Runtime/Camera/LightTestWorld.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/LogCapture.h"

namespace
{
class LightingSettings : public LightTestWorld
{
};

TEST_F(LightingSettings, AppendingStopsAtTheLightmapLimit)
{
    struct Case
    {
        const char* name;
        int present, added;
        int expectedTotal;
        const char* message; // null: nothing reported
    };
    const Case cases[] = {
        {"250 + 10 adds 4", 250, 10, 254,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
        {"254 + 1 adds none", 254, 1, 254,
         "Can't append 1 lightmaps, since that would exceed the 254 lightmaps "
         "limit. Appending only 0 lightmaps."},
        {"200 + 54 fits", 200, 54, 254, nullptr},
        {"200 + 55 adds 54", 200, 55, 254, "Appending only 54 lightmaps."},
    };
    Texture2D* marker = Make<Texture2D>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LightmapSettings* settings = Make<LightmapSettings>();
        settings->SetLightmaps(std::vector<LightmapData>(c.present));
        std::vector<LightmapData> added(c.added);
        added[0].m_Lightmap = PPtr<Texture2D>(marker);
        LogCapture log;
        settings->AppendLightmaps(added);
        EXPECT_EQ(c.expectedTotal, (int)settings->GetLightmaps().size());
        EXPECT_EQ(c.expectedTotal, settings->GetLightmapTextureCount()) << "the table follows the list";
        if (c.message != nullptr)
            EXPECT_EQ(1, LogCapture::Count(c.message)) << LogCapture::All();
        else
            EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
        if (c.present < LightmapSettings::kMaxLightmaps)
        {
            EXPECT_EQ(marker, settings->GetLightmaps()[c.present].m_Lightmap.Resolve()) << "appended behind the old";
        }
    }
}

TEST_F(LightingSettings, DualLightmapsInForwardOnlyInDualMode)
{
    const std::pair<int, bool> cases[] = {
        {kSingleLightmapsMode, false}, {kDualLightmapsMode, true}, {kDirectionalLightmapsMode, false}};
    LightmapSettings* settings = Make<LightmapSettings>();
    EXPECT_EQ(kDualLightmapsMode, settings->GetLightmapsMode()) << "production default";
    for (const auto& [mode, dual] : cases)
    {
        settings->SetLightmapsMode(mode);
        settings->SetUseDualLightmapsInForward(true);
        EXPECT_EQ(dual, settings->GetUseDualLightmapsInForward()) << mode;
        settings->SetUseDualLightmapsInForward(false);
        EXPECT_FALSE(settings->GetUseDualLightmapsInForward()) << mode;
    }
}

TEST_F(LightingSettings, FogReachesTheBuiltinsAndTheGlobalMode)
{
    struct Case
    {
        const char* name;
        bool fog;
        int mode;
        int expectedMode;
        float start, end, density;
        float factorAt10;
    };
    const float exp2At10 = 1.0F - std::exp(-(0.1F * 0.1F));
    const Case cases[] = {
        {"fog off with linear mode", false, kFogLinear, kFogDisabled, 10000.0F, 20000.0F, 0.0F, 0.0F},
        {"linear fog", true, kFogLinear, kFogLinear, 5.0F, 50.0F, 0.01F, exp2At10},
        {"exponential squared fog", true, kFogExp2, kFogExp2, 5.0F, 50.0F, 0.01F, exp2At10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fennic::g_GlobalFogMode = 99;
        m_Settings->SetUseFog(c.fog);
        m_Settings->SetFogMode(c.mode);
        m_Settings->SetLinearFogStart(5.0F);
        m_Settings->SetLinearFogEnd(50.0F);
        m_Settings->SetFogDensity(0.01F);
        m_Settings->SetFogColor(ColorRGBAf(0.5F, 0.25F, 1.0F, 0.7F));
        m_Settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(c.expectedMode, Fennic::g_GlobalFogMode);
        EXPECT_EQ(Vector4f(c.start, c.start, c.start, c.start), Builtin("kesto_FogStart"));
        EXPECT_EQ(Vector4f(c.end, c.end, c.end, c.end), Builtin("kesto_FogEnd"));
        EXPECT_EQ(Vector4f(c.density, c.density, c.density, c.density), Builtin("kesto_FogDensity"));
        EXPECT_EQ(Vector4f(0.5F, 0.25F, 1.0F, 0.7F), Builtin("kesto_FogColor"));
        EXPECT_NEAR(c.factorAt10, m_Settings->CalcFogFactor(10.0F), 1e-6F);
    }
    EXPECT_NEAR(0.00995F, exp2At10, 1e-5F);
}

TEST_F(LightingSettings, AmbientReachesTheDeviceHalvedInTheActiveColorSpace)
{
    const std::pair<ColorSpace, float> cases[] = {{kGammaColorSpace, 0.1F}, {kLinearColorSpace, 0.0166F}};
    for (const auto& [space, expected] : cases)
    {
        ColorSpaceScope scope(space);
        m_Device.ClearRecording();
        m_Settings->SetupAmbient();
        const std::vector<RecordingGfxDevice::Call> calls = m_Device.FindCalls("SetAmbient");
        ASSERT_EQ(1u, calls.size());
        EXPECT_NEAR(expected, calls[0].args[0], 1e-4) << space;
        EXPECT_NEAR(0.5, calls[0].args[3], 1e-6) << "alpha halved, never converted";
    }
}

TEST_F(LightingSettings, ConsistencyClampsDensityAndHaloStrength)
{
    const std::pair<float, float> cases[] = {{2.0F, 1.0F}, {-0.5F, 0.0F}, {0.3F, 0.3F}};
    for (const auto& [value, expected] : cases)
    {
        m_Settings->SetFogDensity(value);
        m_Settings->SetHaloStrength(value);
        m_Settings->CheckConsistency();
        EXPECT_FLOAT_EQ(expected, m_Settings->GetFogDensity()) << value;
        EXPECT_FLOAT_EQ(expected, m_Settings->GetHaloStrength()) << value;
    }
}

TEST_F(LightingSettings, OldAmbientFieldNameConvertsAndStrengthsReachLights)
{
    if (GetAllowNameConversions() == nullptr)
        InitializeAllowNameConversions();
    RenderSettings::InitializeClass();
    const AllowNameConversions::OldNames* old = GetAllowNameConversions()->Find("RenderSettings", "m_AmbientLight");
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(1u, old->count("m_Ambient"));

    // Changed settings (not a load from disk) give every light's halo the new strength.
    Light* light = NewLight(kLightPoint);
    light->SetRange(10.0F);
    light->SetDrawHalo(true);
    m_Settings->SetHaloStrength(0.2F);
    m_Settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(5.0F, m_Halos->FindHalo(light->GetHaloHandle())->size) << "a load keeps the halos as they are";
    m_Settings->AwakeFromLoad(AwakeFromLoadMode(0));
    EXPECT_FLOAT_EQ(2.0F, m_Halos->FindHalo(light->GetHaloHandle())->size);
}
} // namespace
