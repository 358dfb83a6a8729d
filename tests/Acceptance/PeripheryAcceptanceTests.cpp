// Projectors, lens flares, halos and compute shaders in the running player on OpenGL ES 3.0
// (Mesa): scenes written by make-periphery-fixtures, each camera rendering into a 64 x 64 texture
// read back as pixels (the frames are written as PNG files into the folder KESTO_PARTICLE_FRAMES
// names, or into the suite's folder). Flare occlusion goes through the player's own ray casts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PeripheryFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/VertexColourShader.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;
using accept::IsColour;
using accept::ReadTarget;
using accept::Target;

// Plain unweighted sum of the first three channels, from 0 to 765. A result of 0 means fully
// black, which is how the tests below tell an unlit pixel from a lit one.
int Luminance(const unsigned char* pixel)
{
    return int(pixel[0]) + int(pixel[1]) + int(pixel[2]);
}

// Draw calls and vertices of one camera render.
struct Draws
{
    // Both hold the difference between two readings of the device's running counters, so a test
    // compares one render with another rather than with an absolute number.
    int calls = 0, vertices = 0;
};

// Writes the scenes with the fixture tool and starts one player, which every test in the suite
// then shares. Each test loads its own scene or file, but changes to things that outlive a scene,
// such as the halo material or halos added by hand, must be undone by the test that made them.
class PlayerPeriphery : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PERIPHERY_FIXTURES) + " " + FixtureFolder();
        // The player starts only if the fixture tool exits with 0, so a test never runs on scenes
        // that could not be written.
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    // The draw calls and vertices of one render of the camera, culled and drawn as the render
    // manager does it for a camera with a target texture (post layers included).
    static Draws RenderOnce(Camera& camera)
    {
        GfxDevice& device = GetGfxDevice();
        // Opens a frame only when none is open and closes it under the same condition, so the
        // helper leaves the device in the frame state it found.
        const bool begin = !device.IsInsideFrame();
        if (begin)
            device.BeginFrame();
        // A reference to counters that go on counting during the render, so the values from before
        // have to be copied out into their own struct.
        const GfxDeviceStats::DrawStats& stats = device.GetFrameStats().GetDrawStats();
        const Draws before{stats.calls, stats.vertices};
        {
            // The block ends the life of the cull results before the counters are read again and
            // the frame is closed.
            CullResults results;
            GetRenderManager().SetCurrentCamera(&camera);
            camera.Cull(results);
            camera.Render(results, 2);
        }
        const Draws drawn{stats.calls - before.calls, stats.vertices - before.vertices};
        if (begin)
            device.EndFrame();
        return drawn;
    }

    static inline bool s_Launched = false;
};

TEST_F(PlayerPeriphery, TheBuiltInFlareAndHaloShadersAreFoundByName)
{
    ScriptMapper* registry = GetScriptMapperPtr();
    ASSERT_NE(nullptr, registry);
    for (const char* name : {"Hidden/Internal-Flare", "Hidden/Internal-Halo"})
    {
        Shader* shader = registry->FindShader(name);
        ASSERT_NE(nullptr, shader) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
    EXPECT_NE(nullptr, GetFlareManager().GetFlareMaterial());
    EXPECT_NE(nullptr, LoadHaloMaterial());
    EXPECT_NE(nullptr, GetRaycastInterface()) << "the player's ray casts serve the flares";
    // The graphics settings of the play data list them.
    auto* settings = dynamic_pptr_cast<GraphicsSettings*>(GetManagerPtrFromContext(ManagerContext::kGraphicsSettings));
    ASSERT_NE(nullptr, settings);
    // The flare and halo shaders first, then the copy, the two soft-shadow blurs and the deferred
    // path's five.
    ASSERT_EQ(10u, settings->GetAlwaysIncludedShaders().size());
    // These compare pointers: the list has to resolve to the very object the name lookup returns,
    // and in this order. A second shader of the same name would fail.
    EXPECT_EQ(registry->FindShader("Hidden/Internal-Flare"), settings->GetAlwaysIncludedShaders()[0].Resolve());
    EXPECT_EQ(registry->FindShader("Hidden/Internal-Halo"), settings->GetAlwaysIncludedShaders()[1].Resolve());
    EXPECT_EQ(registry->FindShader("Hidden/BlitCopy"), settings->GetAlwaysIncludedShaders()[2].Resolve());
    EXPECT_EQ(registry->FindShader("Hidden/Shadow-ScreenBlur"), settings->GetAlwaysIncludedShaders()[3].Resolve());
    EXPECT_EQ(registry->FindShader("Hidden/Shadow-ScreenBlurRotated"),
              settings->GetAlwaysIncludedShaders()[4].Resolve());
    const char* const deferred[] = {"Hidden/Internal-PrePassLighting", "Hidden/Internal-PrePassCollectShadows",
                                    "Hidden/Internal-CombineDepthNormals", "Hidden/Camera-DepthTexture",
                                    "Hidden/Camera-DepthNormalTexture"};
    // The five deferred names map to entries 5 to 9, after the five checked one by one above.
    for (int i = 0; i < 5; ++i)
    {
        Shader* shader = registry->FindShader(deferred[i]);
        ASSERT_NE(nullptr, shader) << deferred[i];
        EXPECT_TRUE(shader->IsSupported()) << deferred[i];
        EXPECT_EQ(shader, settings->GetAlwaysIncludedShaders()[5 + i].Resolve()) << deferred[i];
    }
}

TEST_F(PlayerPeriphery, AProjectorColoursThePlaneInsideItsFrustumAfterTheOpaqueObjects)
{
    accept::LoadScene(Fixture(accept::kProjectorScene));
    Projector* projector = ComponentOf<Projector>("Projector");
    ASSERT_NE(nullptr, projector);
    // Stays -1 when the projector is not among the render manager's renderables, so the check
    // below also fails for a projector that was never registered.
    int queue = -1;
    for (const auto& [key, renderable] : GetRenderManager().GetRenderables())
        if (renderable == static_cast<Renderable*>(projector))
            queue = key;
    EXPECT_EQ(2501, queue) << "its opaque material draws after the queue-2000 objects";
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("Projector Camera", "projector.png");
    ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
    int wrong = 0, projected = 0;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
        {
            // The frustum covers pixels 16 to 47 both ways. The two pixels on each side of its
            // border are skipped, and so are those along the borders of the ignored object, which
            // fills the quadrant from 32 to 47.
            const bool edge = x == 15 || x == 16 || x == 47 || x == 48 || y == 15 || y == 16 || y == 47 || y == 48 ||
                              ((x == 31 || x == 32) && y >= 31) || ((y == 31 || y == 32) && x >= 31);
            if (edge)
                continue; // ±1 px
            const bool inFrustum = x >= 16 && x <= 47 && y >= 16 && y <= 47;
            const bool onIgnored = x >= 32 && x <= 47 && y >= 32 && y <= 47;
            // The ignored square lies inside the frustum, so it has to be tested first; otherwise
            // its pixels would be expected in the projected colour.
            const int(&expected)[3] = onIgnored   ? accept::kIgnoredColour
                                      : inFrustum ? accept::kProjectedColour
                                                  : accept::kPlaneColour;
            if (!IsColour(target.Pixel(x, y), expected))
                ++wrong;
            projected += IsColour(target.Pixel(x, y), accept::kProjectedColour) ? 1 : 0;
        }
    EXPECT_EQ(0, wrong) << "pixels off the expected colours";
    // Without its border the frustum has 30 × 30 = 900 pixels. The ignored quadrant takes 14 × 14
    // = 196 and the skipped inner borders 60, which leaves 644 that should show the projected
    // colour.
    EXPECT_GT(projected, 600);
}

TEST_F(PlayerPeriphery, AnOccludedFlareStaysDarkAndFadesInOnceTheBoxIsGone)
{
    accept::LoadScene(Fixture(accept::kFlareScene));
    Camera* camera = ComponentOf<Camera>("Flare Camera");
    LensFlare* lens = ComponentOf<LensFlare>("Flare Source");
    BoxCollider* box = ComponentOf<BoxCollider>("Blocker");
    ASSERT_NE(nullptr, camera);
    ASSERT_NE(nullptr, lens);
    ASSERT_NE(nullptr, box);
    ASSERT_NE(-1, lens->GetFlareHandle());
    // Gives a flare that is wrongly seen as visible time to gain brightness, so the 0 below shows
    // that the box is holding it back.
    ASSERT_TRUE(accept::RunPasses(20));
    EXPECT_EQ(0.0F, GetFlareManager().GetCameraBrightness(*camera, lens->GetFlareHandle()));
    // Also the baseline for the end of the test: the same camera's cost without the flare.
    const Draws blocked = RenderOnce(*camera);
    EXPECT_EQ(0.0F, GetFlareManager().GetCameraBrightness(*camera, lens->GetFlareHandle()));
    const Target dark = ReadTarget("Flare Camera", "flare-blocked.png");
    ASSERT_EQ(accept::kPeripheryTargetSize, dark.size);
    // Counts any pixel that is not black, so the scene must draw nothing else into this view.
    int lit = 0;
    for (int y = 0; y < dark.size; ++y)
        for (int x = 0; x < dark.size; ++x)
            lit += Luminance(dark.Pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_EQ(0, lit) << "nothing drawn while occluded";

    // Disabling the collider takes the box out of the ray casts, and from here on the flare may
    // fade in.
    box->SetEnabled(false);
    const float dt = GetTimeManager().GetDeltaTime();
    ASSERT_GT(dt, 0.0F);
    // The passes a fade of 1/3 s needs, rounded up, plus one. With a step of 0.02 s that is 16.7,
    // so 17 + 1 = 18. The step is read once and taken as steady.
    const int allowed = int(std::ceil((1.0F / 3.0F) / dt)) + 1;
    int passes = 0;
    // The five extra passes bound the loop when the fade is too slow; the count then exceeds the
    // allowance and the check below reports it.
    while (passes < allowed + 5 && GetFlareManager().GetCameraBrightness(*camera, lens->GetFlareHandle()) < 1.0F)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        ++passes;
    }
    EXPECT_LE(passes, allowed) << "full brightness within 1/3 s plus a frame";
    EXPECT_EQ(1.0F, GetFlareManager().GetCameraBrightness(*camera, lens->GetFlareHandle()));
    const Draws visible = RenderOnce(*camera);
    // All elements of the flare go into a single draw call, with four vertices for each element's
    // quad.
    EXPECT_EQ(blocked.calls + 1, visible.calls) << "one draw for the flare";
    EXPECT_EQ(blocked.vertices + 4 * accept::kFlareElements, visible.vertices);
    const Target bright = ReadTarget("Flare Camera", "flare-visible.png");
    EXPECT_GT(Luminance(bright.Pixel(32, 32)), 0) << "the element at the light, in the middle of the view";
}

TEST_F(PlayerPeriphery, HalosLightTheirSquareBrightestAtTheCentreAndFadeNearTheCamera)
{
    accept::LoadScene(Fixture(accept::kHaloScene));
    Halo* halo = ComponentOf<Halo>("Halo");
    ASSERT_NE(nullptr, halo);
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("Halo Camera", "halo.png");
    ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
    // Size 1 at depth 10 under 60 degrees: 64 / (2 × 10 × tan 30°) = 5.54 pixels a unit, so the
    // square spans pixels 26.5 to 37.5.
    int outside = 0, brightest = 0, bx = -1, by = -1;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
        {
            const int value = Luminance(target.Pixel(x, y));
            // One pixel or more wider than the computed square on each side, so rounding at its
            // edge is not counted as stray light.
            const bool inSquare = x >= 25 && x <= 38 && y >= 25 && y <= 38;
            if (!inSquare && value > 0)
                ++outside;
            if (value > brightest)
            {
                brightest = value;
                bx = x;
                by = y;
            }
        }
    EXPECT_EQ(0, outside) << "lit pixels outside the halo's square";
    EXPECT_GT(brightest, 300);
    // The view's centre falls between pixels 31 and 32, so the tolerance accepts 30 to 33. If
    // nothing was lit both positions are still -1 and fail here.
    EXPECT_NEAR(31.5, bx, 1.5);
    EXPECT_NEAR(31.5, by, 1.5);

    // With a shader writing the vertex colour: size 1 at depth 1.5 reads its colour × 129/256.
    Shader* vertexColour = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    vertexColour->Reset();
    vertexColour->SetScript(content::VertexColourShaderText("Test/Halo Vertex Colour", "Cull Off ZWrite Off"));
    Material* material = LoadHaloMaterial();
    ASSERT_NE(nullptr, material);
    // Remembers the built-in shader before the swap. The material is the one the halos are drawn
    // with, so the swap affects every halo until it is undone at the end.
    PPtr<Shader> builtin(material->GetShader());
    material->SetShader(vertexColour);
    halo->SetColor(ColorRGBA32(200, 100, 50, 255));
    halo->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 1.5F));
    ASSERT_TRUE(accept::RunPasses(1));
    const Target faded = ReadTarget("Halo Camera", "halo-near.png");
    // Integer division gives 100, 50 and 25.
    const int expected[3] = {200 * 129 / 256, 100 * 129 / 256, 50 * 129 / 256};
    EXPECT_TRUE(IsColour(faded.Pixel(32, 32), expected))
        << int(faded.Pixel(32, 32)[0]) << " " << int(faded.Pixel(32, 32)[1]) << " " << int(faded.Pixel(32, 32)[2]);
    // At depth 1.5 a unit is 64 / (2 × 1.5 × tan 30°) = 37 pixels. The square reaches that far
    // from the centre, more than the 32 pixels to the view's edge, so a pixel near the corner has
    // the colour too.
    EXPECT_TRUE(IsColour(faded.Pixel(5, 60), expected)) << "the square covers the whole view";

    // 3,000 halos draw as one call.
    Camera* camera = ComponentOf<Camera>("Halo Camera");
    ASSERT_NE(nullptr, camera);
    const Draws one = RenderOnce(*camera);
    HaloManager* halos = GetHaloManagerPtr();
    ASSERT_NE(nullptr, halos);
    std::vector<int> added;
    // Starts at 1 because the scene's own halo is the first of the 3,000.
    for (int i = 1; i < 3000; ++i)
    {
        added.push_back(halos->AddHalo());
        // A grid of 50 columns and 60 rows, x from -5 to 4.8 and y from -6 to 5.8. At depth 20 the
        // view reaches about 11.5 units from its centre, so every added halo is within it.
        halos->UpdateHalo(added.back(), Vector3f(float(i % 50) * 0.2F - 5.0F, float(i / 50) * 0.2F - 6.0F, 20.0F),
                          ColorRGBA32(10, 10, 10, 255), 0.1F, 1);
    }
    const Draws many = RenderOnce(*camera);
    EXPECT_EQ(one.calls, many.calls) << "all halos in the one draw";
    // Each added halo brings 21 vertices to the shared strip, 62,979 in all.
    EXPECT_EQ(one.vertices + 2999 * 21, many.vertices) << "their strip";
    // These halos were added straight to the manager and belong to no component, so the test has
    // to delete them itself.
    for (int handle : added)
        halos->DeleteHalo(handle);
    // The built-in shader goes back before the test's own is destroyed, so the material never
    // refers to a destroyed shader.
    material->SetShader(builtin.Resolve());
    DestroySingleObject(vertexColour);
}

TEST_F(PlayerPeriphery, AComputeShaderLoadsOnGLESWithEmptyHandles)
{
    const std::string path = Fixture(accept::kComputeFile);
    PersistentManager& files = GetPersistentManager();
    const int id = files.GetInstanceIDFromPathAndFileID(path, 1);
    // Resolving the pointer loads the object from the file; the cast gives null if it is of
    // another type.
    auto* shader = dynamic_pptr_cast<ComputeShader*>(PPtr<Object>::FromInstanceID(id).Resolve());
    ASSERT_NE(nullptr, shader);
    EXPECT_STREQ("Spread", shader->GetName());
    ASSERT_EQ(2u, shader->GetKernelRuntimes().size());
    // The kernels are still listed after loading, but none has a program on this device.
    for (const ComputeShader::KernelRuntime& kernel : shader->GetKernelRuntimes())
        EXPECT_FALSE(kernel.program.IsValid());
    ASSERT_EQ(3, shader->GetRuntimeCBCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(shader->GetCBHandle(i).IsValid());
    // The descriptions survive without the device objects: the buffers' total size, and the first
    // kernel's bind point for its second buffer.
    EXPECT_EQ(128u, shader->GetCBTotalSize());
    EXPECT_EQ(3, shader->GetKernelRuntimes()[0].cbBindPoints[1]);
    UnloadObject(shader);
}
} // namespace
