// A camera's depth textures, stereo eyes, on-demand rendering and replacement-shader drawing on
// the recording device with test renderers.
#include "tests/Runtime/Camera/DeferredTestWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/Camera/RenderLoops/ReplacementRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Opaque objects carry the tag the depth shaders select by.
const char* const kOpaqueShader = "Shader \"Test/Opaque\" { SubShader { Tags { \"RenderType\"=\"Opaque\" }"
                                  " Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color (0.5,0,0,1) } } }";
const char* const kDepthShader = "Shader \"Hidden/Camera-DepthTexture\" {"
                                 " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0.0625,0,0,1) } } }";
const char* const kDepthNormalsShader =
    "Shader \"Hidden/Camera-DepthNormalTexture\" {"
    " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0.1875,0,0,1) } } }";

class CameraDepthTextures : public DeferredWorld
{
protected:
    void SetUp() override
    {
        DeferredWorld::SetUp();
        m_Registry->AddShader(NewShader(kDepthShader), "Hidden/Camera-DepthTexture");
        m_Registry->AddShader(NewShader(kDepthNormalsShader), "Hidden/Camera-DepthNormalTexture");
    }
    int ColourCount(double red) const
    {
        int n = 0;
        for (double c : PassColours())
            n += c == red ? 1 : 0;
        return n;
    }
};

TEST_F(CameraDepthTextures, TheModeAndThePathDecideWhichTexturesAreDrawn)
{
    struct Case
    {
        const char* name;
        int path;
        int mode;
        bool softParticles;
        int depthDraws, normalsDraws;
        bool keyword;
        bool published;
    };
    const Case cases[] = {
        {"forward, depth, soft particles: texture and keyword", Camera::kRenderPathForward, 1, true, 1, 0, true, true},
        {"forward, depth, no soft particles: texture only", Camera::kRenderPathForward, 1, false, 1, 0, false, true},
        {"forward, depth-normals", Camera::kRenderPathForward, 2, false, 0, 1, false, false},
        {"forward, mode 0: nothing", Camera::kRenderPathForward, 0, true, 0, 0, false, false},
        // The deferred path publishes its own resolved depth for its lights.
        {"deferred, depth-normals: none drawn before the scene", Camera::kRenderPathPrePass, 2, false, 0, 0, false,
         true},
        {"deferred with soft particles: the keyword", Camera::kRenderPathPrePass, 0, true, 0, 0, true, true},
    };
    Material* material = NewMaterial(kOpaqueShader);
    const Fennic::FastPropertyName depthName("_CameraDepthTexture");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Quality().softParticles = c.softParticles;
        NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), material);
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(c.path);
        camera->SetDepthTextureMode(c.mode);
        if (Fennic::g_GlobalProperties != nullptr)
            Fennic::g_GlobalProperties->SetTexture(depthName, nullptr);
        m_Device.ClearRecording();

        RenderFrame(*camera);

        EXPECT_EQ(c.depthDraws, ColourCount(0.0625));
        EXPECT_EQ(c.normalsDraws, ColourCount(0.1875));
        EXPECT_EQ(c.keyword, g_ShaderKeywords.IsEnabled(keywords::Create("SOFTPARTICLES_ON")));
        const Fennic::PropertySheet* globals = Fennic::g_GlobalProperties;
        ASSERT_NE(nullptr, globals);
        EXPECT_EQ(c.published,
                  globals->GetTexEnv(depthName) != nullptr && globals->GetTexEnv(depthName)->GetTextureID().IsValid());
        EXPECT_EQ(nullptr, camera->GetDepthTexture()) << "released at the end of the render";
        EXPECT_EQ(nullptr, camera->GetDepthNormalsTexture());
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "everything back in the pool";
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(CameraDepthTextures, WithoutTheDepthShaderNoTextureIsDrawn)
{
    ScriptMapper* empty = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
    m_Objects.push_back(empty);
    SetManagerPtrInContext(ManagerContext::kScriptMapper, empty);
    TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), NewMaterial(kOpaqueShader));
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);
    camera->SetDepthTextureMode(3);

    RenderFrame(*camera);

    EXPECT_EQ(1u, renderer->drawn.size()) << "only the forward pass";
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

// ---- Stereo -------------------------------------------------------------------------------------

class CameraStereo : public DeferredWorld
{
};

TEST_F(CameraStereo, TheEyeShiftFollowsSeparationConvergenceAndFieldOfView)
{
    Camera* camera = NewCamera("camera");
    camera->SetAspect(1.5F);
    camera->SetFov(60.0F);
    struct Case
    {
        float separation, convergence;
    };
    for (const Case& c : {Case{0.022F, 10.0F}, Case{0.1F, 2.0F}, Case{0.05F, 5.0F}})
    {
        camera->SetStereoSeparation(c.separation);
        camera->SetStereoConvergence(c.convergence);
        const double expected = -(0.5 * c.separation / c.convergence) / (std::tan(30.0 * M_PI / 180.0) * 1.5);
        EXPECT_NEAR(expected, camera->GetStereoProjectionShift(), 1e-6) << c.separation << " " << c.convergence;
    }
}

TEST_F(CameraStereo, BothEyesRenderWithTheirOwnViewsAndTheTargetGoesBackToTheLeftEye)
{
    TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), NewMaterial(kOpaqueShader));
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);
    camera->SetStereoSeparation(0.5F);
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();
    const Matrix4x4f projection = camera->GetProjectionMatrix();
    m_Device.ClearRecording();

    BeginFrame();
    Kesto::GetScene().BeginCameraRender();
    camera->RenderStereo(Camera::kRenderFlagSetRenderTarget);
    Kesto::GetScene().EndCameraRender();

    std::vector<double> targets;
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetStereoTarget"))
        targets.push_back(call.args[0]);
    EXPECT_EQ(std::vector<double>({0, 1, 0}), targets);
    EXPECT_EQ(2u, renderer->drawn.size()) << "once per eye";
    const Matrix4x4f& viewAfter = camera->GetWorldToCameraMatrix();
    const Matrix4x4f& projectionAfter = camera->GetProjectionMatrix();
    EXPECT_EQ(std::vector<float>(view.GetPtr(), view.GetPtr() + 16),
              std::vector<float>(viewAfter.GetPtr(), viewAfter.GetPtr() + 16))
        << "the view comes back";
    EXPECT_EQ(std::vector<float>(projection.GetPtr(), projection.GetPtr() + 16),
              std::vector<float>(projectionAfter.GetPtr(), projectionAfter.GetPtr() + 16));
}

TEST_F(CameraStereo, ACameraWithATargetTextureIsNeverStereo)
{
    Camera* camera = NewCamera("camera");
    RenderTexture* target = static_cast<RenderTexture*>(Object::Produce(ClassID(RenderTexture)));
    m_Objects.push_back(target);
    target->SetWidth(64);
    target->SetHeight(64);
    camera->SetTargetTexture(target);
    EXPECT_FALSE(camera->GetStereoEnabled());
    camera->SetTargetTexture(nullptr);
}

// ---- On demand ----------------------------------------------------------------------------------

class CameraOnDemand : public DeferredWorld
{
};

TEST_F(CameraOnDemand, TheRenderStateFoundIsGivenBack)
{
    NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), NewMaterial(kOpaqueShader));
    Camera* current = NewCamera("current");
    Camera* other = NewCamera("other");
    other->SetRenderingPath(Camera::kRenderPathForward);
    GetRenderManager().SetCurrentCamera(current);
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(3, 4, 50, 60);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1.0F, 2.0F, 3.0F));
    device.SetViewMatrix(view.GetPtr());
    Matrix4x4f world;
    world.SetTranslate(Vector3f(4.0F, 5.0F, 6.0F));
    device.SetWorldMatrix(world.GetPtr());

    other->StandaloneRender(0, nullptr, "");

    EXPECT_EQ(current, GetRenderManager().GetCurrentCameraPtr());
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(std::vector<int>({3, 4, 50, 60}), std::vector<int>(viewport, viewport + 4));
    EXPECT_EQ(std::vector<float>(view.GetPtr(), view.GetPtr() + 16),
              std::vector<float>(device.GetViewMatrix(), device.GetViewMatrix() + 16));
    EXPECT_EQ(std::vector<float>(world.GetPtr(), world.GetPtr() + 16),
              std::vector<float>(device.GetWorldMatrix(), device.GetWorldMatrix() + 16));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
}

TEST_F(CameraOnDemand, ASavedCameraDestroyedMeanwhileLeavesNoneCurrent)
{
    Camera* saved = NewCamera("saved");
    GetRenderManager().SetCurrentCamera(saved);
    CameraRenderOldState state;
    Camera::StoreRenderState(state);
    DestroyObjectHighLevel(&saved->GetGameObject());

    Camera::RestoreRenderState(state);

    EXPECT_EQ(nullptr, GetRenderManager().GetCurrentCameraPtr());
}

// ---- Replacement shaders ------------------------------------------------------------------------

class ReplacementRendering : public DeferredWorld
{
protected:
    // Culls with the camera and draws the visible nodes with the shader by the tag.
    void DrawReplaced(Camera& camera, Shader* shader, const std::string& tag)
    {
        BeginFrame();
        Kesto::GetScene().BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        GetRenderManager().SetCurrentCamera(&camera);
        m_Device.ClearRecording();
        RenderSceneShaderReplacement(results.nodes, shader, tag);
        Kesto::GetScene().EndCameraRender();
    }
    // The z translations of the world matrices set, in order.
    std::vector<double> DrawnDepths() const
    {
        std::vector<double> z;
        for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetWorldMatrix"))
            if (call.args.size() == 3)
                z.push_back(call.args[2]);
        return z;
    }
};

const char* const kReplacement = "Shader \"Test/Replacement\" {"
                                 " SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { Color (0.125,0,0,1) } }"
                                 " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0.25,0,0,1) } }"
                                 " SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0.375,0,0,1) } } }";

TEST_F(ReplacementRendering, TheTagValuePicksTheFirstMatchingSubShader)
{
    struct Case
    {
        const char* name;
        const char* objectShader;
        const char* tag;
        std::vector<double> colours;
    };
    const Case cases[] = {
        {"opaque: the first opaque sub-shader", kOpaqueShader, "RenderType", {0.25}},
        {"a value no sub-shader has: not drawn",
         "Shader \"Test/Odd\" { SubShader { Tags { \"RenderType\"=\"Odd\" } Pass { } } }",
         "RenderType",
         {}},
        {"no tag in the object's shader: not drawn",
         "Shader \"Test/Plain\" { SubShader { Pass { } } }",
         "RenderType",
         {}},
        {"empty tag: sub-shader 0 for everything", "Shader \"Test/Plain\" { SubShader { Pass { } } }", "", {0.125}},
    };
    Shader* replacement = NewShader(kReplacement);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestRenderer* renderer = NewDrawn("object", Vector3f(0.0F, 0.0F, 10.0F), NewMaterial(c.objectShader));
        Camera* camera = NewCamera("camera");

        DrawReplaced(*camera, replacement, c.tag);

        EXPECT_EQ(c.colours, PassColours());
        EXPECT_EQ(c.colours.size(), renderer->drawn.size());
        DestroyAllGameObjectsAndComponents();
    }
}

TEST_F(ReplacementRendering, NearestFirstEachMaterialWithItsSubMeshNothingBatched)
{
    Material* material = NewMaterial(kOpaqueShader);
    NewDrawn("far", Vector3f(0.0F, 0.0F, 30.0F), material);
    NewDrawn("near", Vector3f(0.0F, 0.0F, 5.0F), material);
    NewDrawn("middle", Vector3f(0.0F, 0.0F, 12.0F), material);
    TestRenderer* two = NewDrawn("two materials", Vector3f(0.0F, 0.0F, 50.0F), material);
    two->SetMaterialCount(2);
    two->SetMaterial(PPtr<Material>(material), 1);
    Camera* camera = NewCamera("camera");

    DrawReplaced(*camera, NewShader(kReplacement), "RenderType");

    EXPECT_EQ(std::vector<double>({5, 12, 30, 50, 50}), DrawnDepths());
    EXPECT_EQ(std::vector<int>({0, 1}), two->drawn);
    EXPECT_TRUE(two->batchesLed.empty());
}
} // namespace
