// Level-of-detail groups, one-frame renderers and baked occlusion data in the running player on OpenGL ES 3.0 (Mesa):
// scenes written by make-periphery-fixtures, each camera rendering into a 64 x 64 texture read
// back as pixels (the frames are written as PNG files into the suite's folder). The one-frame
// renderers are added by a test script's Update, as game code adds them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Support/LightProbeCells.h"
#include "tests/Support/TestGameObjects.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshIntermediateRenderer.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Shaders/Material.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PeripheryFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace game
{
// What the adder's Update adds while `adding` is set: one renderer for camera A, one for the scene.
struct OneFrameOrder
{
    bool adding = false;
    Mesh* mesh = nullptr;
    Material* sceneMaterial = nullptr;
    Material* cameraMaterial = nullptr;
    Camera* camera = nullptr;
    int updates = 0;
};
OneFrameOrder gOneFrame;

class OneFrameAdder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(OneFrameAdder, KestoEngine::ZedaDurerurod)

public:
    void Update()
    {
        ++gOneFrame.updates;
        if (!gOneFrame.adding)
            return;
        Matrix4x4f left, right;
        left.SetTranslate(Vector3f(-2, 0, 0));
        right.SetTranslate(Vector3f(2, 0, 0));
        AddMeshIntermediateRenderer(left, gOneFrame.mesh, PPtr<Material>(gOneFrame.sceneMaterial), 0, false, false, 0,
                                    nullptr);
        AddMeshIntermediateRenderer(right, gOneFrame.mesh, PPtr<Material>(gOneFrame.cameraMaterial), 0, false, false, 0,
                                    gOneFrame.camera);
    }
};

void OneFrameAdder::Register(brask::ClassBuilder<OneFrameAdder>& c)
{
    c.Name("", "OneFrameAdder").Method("Update", &OneFrameAdder::Update);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::OneFrameAdder::StaticClass();
}
void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::OneFrameAdder::StaticClass()));
}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;
using accept::IsColour;
using accept::ReadTarget;
using accept::Target;

class PlayerLOD : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PERIPHERY_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::PrepareTestScripts();
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};
} // namespace

// A LOD group of three colour-coded levels as the camera backs away: the distance where a level
// gives way is size × bias / (height × 2 tan 30°), with the running quality bias.
TEST_F(PlayerLOD, ALODGroupShowsItsLevelsInTurnAsTheCameraBacksAway)
{
    accept::LoadScene(Fixture(accept::kLODScene));
    Camera* camera = ComponentOf<Camera>("LOD Camera");
    ASSERT_NE(nullptr, camera);
    LODGroupManager* lods = GetLODGroupManagerPtr();
    ASSERT_NE(nullptr, lods) << "the player's start-up creates the manager";
    const float bias = lods->GetLODBias();
    float limits[3];
    for (int i = 0; i < 3; ++i)
        limits[i] = accept::kLODGroupSize * bias / (accept::kLODHeights[i] * 2.0F * std::tan(3.14159265F / 6.0F));
    static const int kBlack[3] = {0, 0, 0};
    struct Step
    {
        const char* name;
        float distance;
        const int (*colour)[3];
    };
    const Step steps[] = {
        {"level 0", 0.6F * limits[0], &accept::kLODColours[0]},
        {"level 1", 0.5F * (limits[0] + limits[1]), &accept::kLODColours[1]},
        {"level 2", 0.5F * (limits[1] + limits[2]), &accept::kLODColours[2]},
        {"none", 1.5F * limits[2], &kBlack},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -step.distance));
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target = ReadTarget("LOD Camera", "lod-" + std::to_string(index++) + ".png");
        ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
        EXPECT_TRUE(IsColour(target.Pixel(32, 32), *step.colour))
            << int(target.Pixel(32, 32)[0]) << "," << int(target.Pixel(32, 32)[1]) << ","
            << int(target.Pixel(32, 32)[2]);
        int others = 0;
        for (int y = 0; y < target.size; ++y)
            for (int x = 0; x < target.size; ++x)
                for (int level = 0; level < 3; ++level)
                    if (&accept::kLODColours[level] != step.colour &&
                        IsColour(target.Pixel(x, y), accept::kLODColours[level]))
                        ++others;
        EXPECT_EQ(0, others) << "pixels of another level";
    }

    // With the quality level's highest level 1 (pushed by applying the level), level 0 never
    // shows: close by, level 1 draws.
    QualitySettings* quality = GetQualitySettingsPtr();
    ASSERT_NE(nullptr, quality);
    QualitySettings::QualitySetting& level = quality->m_QualitySettings[quality->GetCurrentIndex()];
    const int previous = level.maximumLODLevel;
    level.maximumLODLevel = 1;
    quality->ApplySettings();
    EXPECT_EQ(1, lods->GetMaximumLOD());
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -0.6F * limits[0]));
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("LOD Camera", "lod-maximum-1.png");
    level.maximumLODLevel = previous;
    quality->ApplySettings();
    ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
    EXPECT_TRUE(IsColour(target.Pixel(32, 32), accept::kLODColours[1]));
}

// Pixels of a colour in the left half and in the right half of a frame.
struct Halves
{
    int left = 0, right = 0;
};
Halves CountColour(const Target& target, const int (&colour)[3])
{
    Halves h;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
            if (IsColour(target.Pixel(x, y), colour))
                (x < target.size / 2 ? h.left : h.right)++;
    return h;
}

// A script's Update adds a one-frame renderer for camera A (right, green) and one for the scene
// (left, red): A shows both, B only the scene's; a pass without adds shows neither, and the pools
// hold no renderer once a pass ends.
TEST_F(PlayerLOD, OneFrameRenderersAddedByAScriptDrawForTheirCamerasForOnePass)
{
    accept::LoadScene(Fixture(accept::kOneFrameScene));
    Camera* a = ComponentOf<Camera>("Camera A");
    Camera* b = ComponentOf<Camera>("Camera B");
    MeshRenderer* source = ComponentOf<MeshRenderer>("Adder");
    ASSERT_TRUE(a != nullptr && b != nullptr && source != nullptr);
    game::gOneFrame.mesh = source->GetSharedMesh().Resolve();
    game::gOneFrame.sceneMaterial = source->GetMaterial(0).Resolve();
    game::gOneFrame.cameraMaterial = source->GetMaterial(1).Resolve();
    game::gOneFrame.camera = a;
    ASSERT_TRUE(game::gOneFrame.mesh != nullptr && game::gOneFrame.sceneMaterial != nullptr);
    KestoEngine::GameObject* adder = KestoEngine::GameObject::Find(brask::String::New("Adder"));
    ASSERT_NE(nullptr, adder);
    ASSERT_NE(nullptr, adder->AddComponent(brask::String::New("OneFrameAdder")));

    game::gOneFrame.adding = true;
    const int updatesBefore = game::gOneFrame.updates;
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_LT(updatesBefore, game::gOneFrame.updates) << "the script's Update ran";
    EXPECT_EQ(0, MeshIntermediateRenderer::GetPool().GetAllocatedCount()) << "the pass cleared its renderers";
    const Target seenA = ReadTarget("Camera A", "oneframe-a.png");
    const Target seenB = ReadTarget("Camera B", "oneframe-b.png");
    ASSERT_EQ(accept::kPeripheryTargetSize, seenA.size);
    ASSERT_EQ(accept::kPeripheryTargetSize, seenB.size);
    const Halves sceneInA = CountColour(seenA, accept::kSceneOneFrameColour);
    const Halves cameraInA = CountColour(seenA, accept::kCameraOneFrameColour);
    const Halves sceneInB = CountColour(seenB, accept::kSceneOneFrameColour);
    const Halves cameraInB = CountColour(seenB, accept::kCameraOneFrameColour);
    EXPECT_GT(sceneInA.left, 50);
    EXPECT_EQ(0, sceneInA.right);
    EXPECT_GT(cameraInA.right, 50);
    EXPECT_EQ(0, cameraInA.left);
    EXPECT_GT(sceneInB.left, 50) << "the scene's renderer draws for every camera";
    EXPECT_EQ(0, cameraInB.left + cameraInB.right) << "camera A's renderer draws for A only";

    game::gOneFrame.adding = false;
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(0, MeshIntermediateRenderer::GetPool().GetAllocatedCount());
    const Target emptyA = ReadTarget("Camera A", "oneframe-a-none.png");
    const Target emptyB = ReadTarget("Camera B", "oneframe-b-none.png");
    const Halves leftoverA = CountColour(emptyA, accept::kSceneOneFrameColour);
    const Halves leftoverCamera = CountColour(emptyA, accept::kCameraOneFrameColour);
    const Halves leftoverB = CountColour(emptyB, accept::kSceneOneFrameColour);
    EXPECT_EQ(0, leftoverA.left + leftoverA.right + leftoverCamera.left + leftoverCamera.right + leftoverB.left +
                     leftoverB.right)
        << "a pass without adds draws none of them";
}

namespace
{
// A forward base pass that shows the constant spherical-harmonics term (the ambient plus the
// probes' blended coefficient 0) as its colour.
std::string HarmonicsShaderText()
{
    return R"SHADER(Shader "Test/Harmonics" {
SubShader {
    Pass {
        Tags { "LightMode"="ForwardBase" }
        Cull Off
        Program "vp" {
            SubProgram "gles " {
                Bind "vertex" Vertex
                "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform mediump vec4 kesto_SHAr;
uniform mediump vec4 kesto_SHAg;
uniform mediump vec4 kesto_SHAb;
void main() { gl_FragColor = vec4(kesto_SHAr.w, kesto_SHAg.w, kesto_SHAb.w, 1.0); }
#endif"
            }
            SubProgram "gles3 " {
                Bind "vertex" Vertex
                "!!GLES3
#ifdef VERTEX
#version 300 es
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
#version 300 es
uniform mediump vec4 kesto_SHAr;
uniform mediump vec4 kesto_SHAg;
uniform mediump vec4 kesto_SHAb;
out lowp vec4 _glesFragColor;
void main() { _glesFragColor = vec4(kesto_SHAr.w, kesto_SHAg.w, kesto_SHAb.w, 1.0); }
#endif"
            }
        }
    }
}
Fallback Off
}
)SHADER";
}

// Four probes around a point, one cell: each probe's constant term gives the colour listed.
LightProbeData FourProbes(const float colours[4][3])
{
    LightProbeData data;
    data.positions = {Vector3f(-3, -3, 3), Vector3f(3, -3, 3), Vector3f(0, 3, 3), Vector3f(0, 0, 9)};
    for (int k = 0; k < 4; ++k)
    {
        LightProbeCoefficients c;
        for (int ch = 0; ch < 3; ++ch)
            c.sh[ch] = colours[k][ch] * 3.5449078F; // the constant term reads colour × 2√π
        data.coefficients.push_back(c);
    }
    Tetrahedron cell;
    for (int k = 0; k < 4; ++k)
    {
        cell.indices[k] = k;
        cell.neighbors[k] = 0;
    }
    SetInnerCellMatrix(data.positions, cell);
    data.tetrahedra.push_back(cell);
    return data;
}
} // namespace

// A probe-lit quad at the centroid of four probes reads their mean on top of the ambient; with
// light probes off it reads the ambient alone.
TEST_F(PlayerLOD, AProbeLitQuadAtTheProbesCentroidReadsTheirMean)
{
    accept::LoadScene(Fixture(accept::kOneFrameScene));
    MeshRenderer* source = ComponentOf<MeshRenderer>("Adder");
    LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    ASSERT_TRUE(source != nullptr && lightmaps != nullptr);

    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
    shader->Reset();
    shader->SetScript(HarmonicsShaderText());
    Material* material = static_cast<Material*>(Object::Produce(ClassID(Material)));
    material->Reset();
    material->SetShader(shader);
    const float colours[4][3] = {{0.1F, 0.2F, 0.3F}, {0.3F, 0.2F, 0.1F}, {0.5F, 0.4F, 0.2F}, {0.3F, 0.2F, 0.2F}};
    LightProbes* probes = static_cast<LightProbes*>(Object::Produce(ClassID(LightProbes)));
    probes->SetData(FourProbes(colours));
    lightmaps->SetLightProbes(PPtr<LightProbes>(probes));

    // The centroid: (0, -0.75, 4.5), before camera A at (0, 0, -10).
    GameObject* go = NewGameObjectWithTransform("Probe Lit", false);
    go->GetTransformPtr()->SetPosition(Vector3f(0, -0.75F, 4.5F));
    MeshFilter* filter = static_cast<MeshFilter*>(AddComponent(*go, ClassID(MeshFilter)));
    filter->SetSharedMesh(source->GetSharedMesh());
    MeshRenderer* renderer = static_cast<MeshRenderer*>(AddComponent(*go, ClassID(MeshRenderer)));
    renderer->SetSharedMesh(source->GetSharedMesh());
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material), 0);
    go->Activate();

    const RenderSettings* settings = GetRenderSettingsPtr();
    const ColorRGBAf ambient =
        settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf(0, 0, 0, 0);
    struct Step
    {
        const char* name;
        bool useProbes;
    };
    for (const Step step : {Step{"probes on", true}, Step{"probes off", false}})
    {
        SCOPED_TRACE(step.name);
        renderer->SetUseLightProbes(step.useProbes);
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target = ReadTarget("Camera A", step.useProbes ? "probes-on.png" : "probes-off.png");
        ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
        const unsigned char* centre = target.Pixel(32, 32);
        for (int ch = 0; ch < 3; ++ch)
        {
            float mean = 0.0F;
            for (int k = 0; k < 4; ++k)
                mean += colours[k][ch] / 4.0F;
            const float expected = ((&ambient.r)[ch] + (step.useProbes ? mean : 0.0F)) * 255.0F;
            EXPECT_NEAR(expected, float(centre[ch]), 2.0F) << "channel " << ch;
        }
    }
    lightmaps->SetLightProbes(PPtr<LightProbes>());
    DestroyObjectHighLevel(go);
    DestroySingleObject(probes);
    DestroySingleObject(material);
    DestroySingleObject(shader);
}

namespace
{
// The names of the renderers one culling of the camera keeps, as an on-screen camera culls.
std::vector<std::string> VisibleNames(Camera& camera)
{
    std::vector<std::string> names;
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    {
        CullResults results;
        camera.Cull(results);
        for (const VisibleNode& node : results.nodes)
            if (const Component* component = dynamic_cast<const Component*>(node.renderer))
                names.push_back(component->GetGameObject().GetName());
    }
    scene.EndCameraRender();
    return names;
}

int CountPixels(const Target& target, const int (&colour)[3])
{
    const Halves halves = CountColour(target, colour);
    return halves.left + halves.right;
}

int CountLinesContaining(const std::vector<std::string>& lines, size_t from, const std::string& text)
{
    int count = 0;
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            ++count;
    return count;
}
} // namespace

// Two rooms joined by one door, baked into the scene's settings: with the door's portal closed
// the far room's box is not among the visible nodes and its colour is absent; opened, it shows the
// next pass. The same scene with data of an older layout warns once as it loads, and the player
// culls by frustum alone: the box shows behind the closed door. The occlusion state is rebuilt at
// the first on-screen camera after the load, so the off-screen camera culls through it from the
// second pass on.
TEST_F(PlayerLOD, AClosedDoorHidesTheFarRoomUntilItOpens)
{
    accept::LoadScene(Fixture(accept::kOcclusionScene));
    Camera* camera = ComponentOf<Camera>("Occlusion Camera");
    OcclusionPortal* door = ComponentOf<OcclusionPortal>("Door");
    ASSERT_TRUE(camera != nullptr && door != nullptr);
    ASSERT_NE(nullptr, GetSceneSettingsPtr()) << "the scene's settings take their manager slot";
    EXPECT_TRUE(GetSceneSettingsPtr()->GetUmbraTome().HasTome());

    using Names = std::vector<std::string>;
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(2, Kesto::GetScene().GetStaticObjectCount()) << "the pass rebuilt the occlusion state";
    const Target closed = ReadTarget("Occlusion Camera", "occlusion-closed.png");
    ASSERT_EQ(accept::kPeripheryTargetSize, closed.size);
    EXPECT_GT(CountPixels(closed, accept::kNearRoomColour), 20);
    EXPECT_EQ(0, CountPixels(closed, accept::kFarRoomColour)) << "the far room is hidden";
    EXPECT_EQ((Names{"Near Box"}), VisibleNames(*camera));

    door->SetOpen(true);
    ASSERT_TRUE(accept::RunPasses(1));
    const Target open = ReadTarget("Occlusion Camera", "occlusion-open.png");
    EXPECT_GT(CountPixels(open, accept::kNearRoomColour), 20);
    EXPECT_GT(CountPixels(open, accept::kFarRoomColour), 20) << "the door opened the pass before";
    EXPECT_EQ((Names{"Near Box", "Far Box"}), VisibleNames(*camera));

    const size_t linesBefore = accept::JournalLines().size();
    accept::LoadScene(Fixture(accept::kOldOcclusionScene));
    const std::string warning =
        "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.";
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(1, CountLinesContaining(accept::JournalLines(), linesBefore, warning));
    ASSERT_NE(nullptr, GetSceneSettingsPtr());
    EXPECT_FALSE(GetSceneSettingsPtr()->GetUmbraTome().HasTome());
    door = ComponentOf<OcclusionPortal>("Door");
    ASSERT_NE(nullptr, door);
    EXPECT_FALSE(door->GetOpen());
    const Target old = ReadTarget("Occlusion Camera", "occlusion-old.png");
    EXPECT_GT(CountPixels(old, accept::kFarRoomColour), 20) << "frustum culling shows the box";
}
