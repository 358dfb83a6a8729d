// Shadows and skyboxes in the running player on OpenGL ES 3.0 (Mesa): scenes written by
// make-shadow-fixtures, each camera rendering into a 64 x 64 texture read back as pixels (written
// as PNG files into the folder KESTO_PARTICLE_FRAMES names, or into the suite's folder). A
// directional light's hard shadow darkens the ground to its shadow strength where the caster
// hides the light; a camera clearing to its skybox shows the face it looks at, or the render
// settings' skybox without the component; a script's image-render method joins its camera and
// draws the finished picture inverted, before the transparent objects when marked so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ShadowFixtures.h"

// The inverting copy the filter script draws with (the scene's "Invert").
Material* gInvertMaterial = nullptr;

namespace game
{
// An image-render method: the camera's picture through the inverting material.
class InvertingFilter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InvertingFilter, KestoEngine::ZedaDurerurod)
public:
    void OnRenderImage(KestoEngine::RenderTexture* source, KestoEngine::RenderTexture* destination)
    {
        auto* from = dynamic_pptr_cast<::RenderTexture*>(Scripting::GetCachedPtrFromScriptingWrapper(source));
        auto* to = dynamic_pptr_cast<::RenderTexture*>(Scripting::GetCachedPtrFromScriptingWrapper(destination));
        ImageFilters::Blit(from, to, gInvertMaterial, -1, true);
    }
};
void InvertingFilter::Register(brask::ClassBuilder<InvertingFilter>& c)
{
    c.Name("", "InvertingFilter").Method("OnRenderImage", &InvertingFilter::OnRenderImage);
}

// The same filter marked to run after the opaque geometry.
class OpaqueInvertingFilter : public InvertingFilter
{
    BRASK_CLASS(OpaqueInvertingFilter, InvertingFilter)
};
void OpaqueInvertingFilter::Register(brask::ClassBuilder<OpaqueInvertingFilter>& c)
{
    c.Name("", "OpaqueInvertingFilter")
        .Method("OnRenderImage", &OpaqueInvertingFilter::OnRenderImage)
        .Attribute(KestoEngine::ImageEffectOpaque::StaticClass());
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::InvertingFilter::StaticClass();
    game::OpaqueInvertingFilter::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::InvertingFilter::StaticClass()));
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::OpaqueInvertingFilter::StaticClass()));
}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;
using accept::ReadTarget;
using accept::Target;

class PlayerShadows : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_SHADOW_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::PrepareTestScripts();
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Launched = false;
};

// The pixel row of a ground point at z seen by the shadow camera.
int RowOf(float z)
{
    return int(32.0F + z * 32.0F / 3.0F);
}

TEST_F(PlayerShadows, AHardDirectionalShadowDarkensTheGroundToItsStrength)
{
    // The running quality level draws hard shadows.
    QualitySettings& quality = GetQualitySettings();
    QualitySettings::QualitySetting& level = quality.m_QualitySettings[quality.GetCurrentIndex()];
    const int savedShadows = level.shadows;
    level.shadows = 1;
    accept::LoadScene(Fixture(accept::kShadowScene));
    ASSERT_NE(nullptr, ComponentOf<Camera>("Shadow Camera"));
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("Shadow Camera", "shadow.png");
    ASSERT_EQ(accept::kShadowTargetSize, target.size);
    level.shadows = savedShadows;

    const int lit = accept::kGroundColour[0];
    const int shadowed = int(lit * (1.0F - accept::kShadowStrength) + 0.5F);
    // In the shadow beyond the caster (z from 1 to 2.73), and outside it before the caster.
    for (float z : {1.6F, 2.0F, 2.4F})
    {
        const unsigned char* p = target.Pixel(32, RowOf(z));
        EXPECT_NEAR(shadowed, int(p[0]), 2) << "in the shadow at z " << z;
        EXPECT_NEAR(shadowed, int(p[1]), 2) << "in the shadow at z " << z;
        EXPECT_EQ(255, int(p[3])) << "the shadow darkens the colour, not the alpha, at z " << z;
    }
    for (float z : {-2.5F, -1.5F, 2.9F})
    {
        const unsigned char* p = target.Pixel(32, RowOf(z));
        EXPECT_NEAR(lit, int(p[0]), 1) << "lit at z " << z;
        EXPECT_NEAR(lit, int(p[2]), 1) << "lit at z " << z;
    }
    // Sideways of the caster the ground stays lit at the shadow's depth.
    EXPECT_NEAR(lit, int(target.Pixel(32 + 24, RowOf(2.0F))[0]), 1);
    // No texel of the lit ground darkens itself: every pixel is lit or in the caster's shadow.
    int wrong = 0;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
        {
            const int v = target.Pixel(x, y)[0];
            wrong += std::abs(v - lit) > 1 && std::abs(v - shadowed) > 2 ? 1 : 0;
        }
    EXPECT_LE(wrong, 2 * target.size) << "only the shadow's edges lie between";
    int darkOutside = 0;
    for (int y = 0; y < RowOf(-1.1F); ++y)
        for (int x = 0; x < target.size; ++x)
            darkOutside += std::abs(int(target.Pixel(x, y)[0]) - lit) > 1 ? 1 : 0;
    EXPECT_EQ(0, darkOutside) << "the ground before the caster is lit everywhere";
}

TEST_F(PlayerShadows, ASkyboxShowsTheFaceTheCameraLooksAtOrTheSettingsSky)
{
    accept::LoadScene(Fixture(accept::kSkyboxScene));
    Camera* camera = ComponentOf<Camera>("Sky Camera");
    ASSERT_NE(nullptr, camera);
    Transform& transform = *camera->GetGameObject().GetTransformPtr();
    struct Turn
    {
        const char* name;
        Vector3f degrees;
        int face;
    };
    const Turn turns[] = {{"+z", Vector3f(0, 0, 0), 0},   {"-z", Vector3f(0, 180, 0), 1},
                          {"+x", Vector3f(0, 90, 0), 2},  {"-x", Vector3f(0, -90, 0), 3},
                          {"+y", Vector3f(-90, 0, 0), 4}, {"-y", Vector3f(90, 0, 0), 5}};
    for (const Turn& t : turns)
    {
        SCOPED_TRACE(t.name);
        transform.SetLocalEulerAngles(t.degrees);
        ASSERT_TRUE(accept::RunPasses(1));
        const Target target = ReadTarget("Sky Camera", std::string("skybox") + std::to_string(t.face) + ".png");
        ASSERT_EQ(accept::kShadowTargetSize, target.size);
        EXPECT_TRUE(accept::IsColour(target.Pixel(32, 32), accept::kFaceColours[t.face]))
            << int(target.Pixel(32, 32)[0]) << " " << int(target.Pixel(32, 32)[1]) << " "
            << int(target.Pixel(32, 32)[2]);
    }

    // Without the component the render settings' skybox material shows.
    Skybox* own = camera->GetGameObject().QueryComponent<Skybox>();
    Skybox* spare = ComponentOf<Skybox>("Spare Sky");
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, spare);
    own->SetEnabled(false);
    RenderSettings& settings = *GetRenderSettingsPtr();
    const PPtr<Material> saved = settings.GetSkyboxMaterial();
    settings.SetSkyboxMaterial(spare->GetCustomSkybox());
    ASSERT_TRUE(accept::RunPasses(1));
    const Target target = ReadTarget("Sky Camera", "skybox-settings.png");
    settings.SetSkyboxMaterial(saved);
    EXPECT_TRUE(accept::IsColour(target.Pixel(32, 32), accept::kSettingsSkyColour));
}
TEST_F(PlayerShadows, AScriptsImageRenderMethodInvertsTheCamerasPicture)
{
    accept::LoadScene(Fixture(accept::kFilterScene));
    Camera* camera = ComponentOf<Camera>("Filter Camera");
    Skybox* holder = ComponentOf<Skybox>("Invert Holder");
    ASSERT_NE(nullptr, camera);
    ASSERT_NE(nullptr, holder);
    gInvertMaterial = holder->GetMaterial();
    ASSERT_NE(nullptr, gInvertMaterial);
    ASSERT_TRUE(accept::RunPasses(1));
    const Target plain = ReadTarget("Filter Camera", "filter-plain.png");
    ASSERT_EQ(accept::kShadowTargetSize, plain.size);

    auto* wrapper = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(&camera->GetGameObject()));
    ASSERT_NE(nullptr, wrapper);
    ASSERT_NE(nullptr, wrapper->AddComponent(brask::String::New("InvertingFilter")));
    EXPECT_TRUE(camera->CalculateNeedsToRenderIntoRT()) << "the script's filter joined the camera";
    ASSERT_TRUE(accept::RunPasses(1));
    const Target inverted = ReadTarget("Filter Camera", "filter-inverted.png");
    ASSERT_EQ(plain.size, inverted.size);
    int wrong = 0;
    for (int y = 0; y < plain.size; ++y)
        for (int x = 0; x < plain.size; ++x)
            for (int c = 0; c < 3; ++c)
                wrong += std::abs(int(inverted.Pixel(x, y)[c]) - (255 - int(plain.Pixel(x, y)[c]))) > 1 ? 1 : 0;
    EXPECT_EQ(0, wrong) << "every pixel reads 255 - v";
    // The three colours are all there, inverted.
    EXPECT_NEAR(255 - accept::kFilterOpaqueColour[0], int(inverted.Pixel(16, 32)[0]), 1);
    EXPECT_NEAR(255 - accept::kFilterTransparentColour[1], int(inverted.Pixel(48, 48)[1]), 1);
    EXPECT_NEAR(255 - accept::kFilterBackground[2], int(inverted.Pixel(48, 16)[2]), 1);
    gInvertMaterial = nullptr;
}
TEST_F(PlayerShadows, AnAfterOpaqueFilterLeavesTheTransparentObjectsAsDrawn)
{
    accept::LoadScene(Fixture(accept::kFilterScene));
    Camera* camera = ComponentOf<Camera>("Filter Camera");
    Skybox* holder = ComponentOf<Skybox>("Invert Holder");
    ASSERT_NE(nullptr, camera);
    ASSERT_NE(nullptr, holder);
    gInvertMaterial = holder->GetMaterial();
    auto* wrapper = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(&camera->GetGameObject()));
    ASSERT_NE(nullptr, wrapper);
    ASSERT_NE(nullptr, wrapper->AddComponent(brask::String::New("OpaqueInvertingFilter")));
    ASSERT_EQ(1u, GetRenderLoopImageFilters(camera->GetRenderLoop()).GetAfterOpaqueFilters().size())
        << "the method's attribute puts it after the opaque geometry";
    ASSERT_TRUE(accept::RunPasses(1));
    const Target target = ReadTarget("Filter Camera", "filter-after-opaque.png");
    ASSERT_EQ(accept::kShadowTargetSize, target.size);
    // The opaque quad and the background are inverted; the transparent quad, drawn after the
    // filter, keeps its colour.
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(255 - accept::kFilterOpaqueColour[c], int(target.Pixel(16, 32)[c]), 1);
        EXPECT_NEAR(255 - accept::kFilterBackground[c], int(target.Pixel(48, 16)[c]), 1);
        EXPECT_NEAR(accept::kFilterTransparentColour[c], int(target.Pixel(48, 48)[c]), 1);
    }
    gInvertMaterial = nullptr;
}
} // namespace
