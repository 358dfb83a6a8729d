// Projectors: the queue position their material gives them, the corrections of their stored
// values, the four matrices against values worked by hand, and which renderers, passes and
// material slots they draw (frustum, ignored layers, the camera's mask, shaders that ignore
// projectors, missing material, replacement shaders).
#include "tests/Runtime/Camera/PeripheryTestWorld.h"

#include "Runtime/Camera/Projector.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
// A test makes a projector on its own game object, then either reads back what the component
// computed (queue number, corrected values, matrices) or runs Project and looks at the slot
// indices each TestRenderer recorded in drawn. Shaders are built from short script texts, so a
// test controls the passes and tags exactly. Project ties the parts together: the camera's cull
// fills the results, and the projector then draws from those same results, so the cull has to come
// first. What Make and NewMaterial create is destroyed by the base world's TearDown.
class Projectors : public PeripheryWorld
{
protected:
    // A projector at the origin looking along +z (like the cameras of this world).
    Projector* NewProjector(Material* material, int layer = 0)
    {
        // The game object stays inactive until the layer, the defaults and the material are set,
        // so activation already sees the final values. The queue test depends on this, as it reads
        // the queue right after this call.
        GameObject* go = NewGameObjectWithTransform("projector", false);
        go->SetLayer(layer);
        Projector* projector = static_cast<Projector*>(AddComponent(*go, ClassID(Projector)));
        projector->Reset();
        projector->SetMaterial(PPtr<Material>(material));
        go->Activate();
        return projector;
    }
    // The tags go inside the SubShader, ahead of the passes. Any count above 1 gives exactly two
    // passes.
    Material* ProjectorMaterial(int passes, const char* tags = "")
    {
        return NewMaterial(NewShader(std::string("Shader \"Test/Projected\" { SubShader { ") + tags +
                                     std::string(passes > 1 ? " Pass { } Pass { }" : " Pass { }") + " } }"));
    }
    static void SetMaterials(TestRenderer& renderer, std::vector<Material*> materials)
    {
        // The count is set first so that every index written below exists. A null entry is allowed
        // and leaves a slot without a material.
        renderer.SetMaterialCount(int(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer.SetMaterial(PPtr<Material>(materials[i]), int(i));
    }
    // The camera culls; the projector draws into what it saw. The renderers' own draws are
    // forgotten first.
    void Project(Camera& camera, Projector& projector, std::vector<TestRenderer*> renderers,
                 Shader* replacement = nullptr)
    {
        BeginFrame();
        Kesto::Scene& scene = Kesto::GetScene();
        scene.BeginCameraRender();
        CullResults results;
        camera.Cull(results);
        // The replacement is written into the results after the cull, and the projector reads it
        // from there. The default null means that no replacement is active.
        results.shaderReplaceData.replacementShader = replacement;
        GetRenderManager().SetCurrentCamera(&camera);
        for (TestRenderer* r : renderers)
            r->drawn.clear();
        projector.RenderRenderable(results);
        scene.EndCameraRender();
    }
    // Searches the render manager's list of queue and renderable pairs. The projector is converted
    // to its Renderable base before the comparison because the list holds base pointers. The
    // result -1 means that it is not registered, which no queue expected here can be confused
    // with.
    static int Queue(const Projector& projector)
    {
        for (const auto& [queue, renderable] : GetRenderManager().GetRenderables())
            if (renderable == static_cast<const Renderable*>(&projector))
                return queue;
        return -1;
    }
};

// A material at queue 2000 and a missing material both put the projector at 2501, while a material
// already at 3000 keeps its own number.
TEST_F(Projectors, OpaqueMaterialsAndNoMaterialDrawAfterTheOpaqueQueue)
{
    Material* opaque = ProjectorMaterial(1, "Tags { \"Queue\"=\"Geometry\" }");
    Material* overlay = ProjectorMaterial(1, "Tags { \"Queue\"=\"Transparent\" }");
    ASSERT_EQ(2000, opaque->GetActualRenderQueue());
    EXPECT_EQ(2501, Queue(*NewProjector(opaque)));
    EXPECT_EQ(2501, Queue(*NewProjector(nullptr)));
    Projector* late = NewProjector(overlay);
    EXPECT_EQ(3000, Queue(*late));
    // Disabling removes the projector from the render manager's list, so the search ends at -1.
    late->SetEnabled(false);
    EXPECT_EQ(-1, Queue(*late));
}

// Two rules are at work. The planes stay at least 0.01 apart: near 1 and far 1.005 give far 1.01,
// and the reversed pair 1 and 0.995 gives 0.99, so the gap keeps its sign. Field of view, aspect
// and size are moved away from zero to a magnitude of 1e-8, also keeping their sign, and an exact
// 0 becomes positive.
TEST_F(Projectors, ConsistencyKeepsThePlanesApartAndNoValueAtZero)
{
    struct Case
    {
        const char* name;
        bool ortho;
        float nearIn, farIn, fovIn;
        float nearOut, farOut, fovOut;
    };
    // Only a perspective projector needs a positive near plane: 0 becomes 0.01, and far then moves
    // from 0 to 0.02. The orthographic case keeps near at 0.
    const Case cases[] = {
        {"perspective near 0", false, 0.0F, 0.0F, 60.0F, 0.01F, 0.02F, 60.0F},
        {"perspective far kept", false, 0.5F, 100.0F, 60.0F, 0.5F, 100.0F, 60.0F},
        {"orthographic planes too close", true, 1.0F, 1.005F, 60.0F, 1.0F, 1.01F, 60.0F},
        {"orthographic reversed and too close", true, 1.0F, 0.995F, 60.0F, 1.0F, 0.99F, 60.0F},
        {"orthographic near 0 kept", true, 0.0F, 5.0F, 60.0F, 0.0F, 5.0F, 60.0F},
        {"a tiny field of view", false, 1.0F, 10.0F, 1e-9F, 1.0F, 10.0F, 1e-8F},
        {"a tiny negative field of view", false, 1.0F, 10.0F, -1e-9F, 1.0F, 10.0F, -1e-8F},
    };
    for (const Case& c : cases)
    {
        Projector* p = Make<Projector>();
        p->Reset();
        p->SetOrthographic(c.ortho);
        p->SetNearClipPlane(c.nearIn);
        p->SetFarClipPlane(c.farIn);
        p->SetFieldOfView(c.fovIn);
        // Aspect and size get the same bad values in every case, so both projection kinds are
        // checked for them.
        p->SetAspectRatio(0.0F);
        p->SetOrthographicSize(-1e-10F);
        p->CheckConsistency();
        EXPECT_FLOAT_EQ(c.nearOut, p->GetNearClipPlane()) << c.name;
        EXPECT_FLOAT_EQ(c.farOut, p->GetFarClipPlane()) << c.name;
        EXPECT_FLOAT_EQ(c.fovOut, p->GetFieldOfView()) << c.name;
        EXPECT_FLOAT_EQ(1e-8F, p->GetAspectRatio()) << c.name;
        EXPECT_FLOAT_EQ(-1e-8F, p->GetOrthographicSize()) << c.name;
    }
}

TEST_F(Projectors, TheFourMatricesMapTheFrustum)
{
    // Orthographic, 2 high, aspect 1, near 1, far 11, at (1, 0, 0) looking along +z.
    Projector* projector = NewProjector(nullptr);
    projector->SetOrthographic(true);
    projector->SetOrthographicSize(2.0F);
    projector->SetNearClipPlane(1.0F);
    projector->SetFarClipPlane(11.0F);
    projector->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1, 0, 0));
    ProjectorRenderSettings s;
    projector->SetupProjectorSettings(nullptr, s);
    struct Case
    {
        Vector3f world;
        // With d the depth along z, projected is ((x - 1) / 4 + 0.5, y / 4 + 0.5, (d - 6) / 5) and
        // distance is (d / 11, y / 11, d / 11). Clip is ((d - 1) / 10, (y - 1) / 10, (d - 1) /
        // 10), and frustum maps the volume to -1..1 on each axis. For (3, 2, 1) the projected x is
        // 2 / 4 + 0.5 = 1.
        Vector3f projected, distance, clip, frustum;
    };
    const Case cases[] = {
        // On the axis halfway: the texture centre, depth 6 of far 11, halfway between the planes.
        {Vector3f(1, 0, 6), Vector3f(0.5F, 0.5F, 0), Vector3f(6.0F / 11, 0, 6.0F / 11), Vector3f(0.5F, -0.1F, 0.5F),
         Vector3f(0, 0, 0)},
        // At the frustum's corner on the near plane: texture (1, 1).
        {Vector3f(3, 2, 1), Vector3f(1, 1, -1), Vector3f(1.0F / 11, 2.0F / 11, 1.0F / 11), Vector3f(0, 0.1F, 0),
         Vector3f(1, 1, -1)},
        // The opposite corner on the far plane: texture (0, 0).
        {Vector3f(-1, -2, 11), Vector3f(0, 0, 1), Vector3f(1, -2.0F / 11, 1), Vector3f(1, -0.3F, 1),
         Vector3f(-1, -1, 1)},
    };
    for (const Case& c : cases)
    {
        ExpectVectorNear(c.projected, s.projectorMatrix.MultiplyPoint3(c.world), 1e-5F);
        ExpectVectorNear(c.distance, s.distanceMatrix.MultiplyPoint3(c.world), 1e-5F);
        ExpectVectorNear(c.clip, s.clipMatrix.MultiplyPoint3(c.world), 1e-5F);
        ExpectVectorNear(c.frustum, s.frustumMatrix.MultiplyPoint3(c.world), 1e-5F);
    }
    // The settings were filled without a material, so there is no pass to draw, yet the matrices
    // above are still valid.
    EXPECT_EQ(0, s.passCount);
    EXPECT_EQ(0, s.subShaderIndex);
}

TEST_F(Projectors, EveryPassDrawsTheSlotsWhoseShaderDoesNotIgnoreProjectors)
{
    Camera* camera = NewCamera("camera");
    Projector* projector = NewProjector(ProjectorMaterial(2));
    Material* ignoring = NewMaterial(NewShader("Shader \"Test/Ignoring\" { SubShader { Tags { "
                                               "\"IgnoreProjector\"=\"True\" } Pass { } } }"));
    Material* plain = NewMaterial(NewShader("Shader \"Test/Plain\" { SubShader { Pass { } } }"));
    TestRenderer* inside = NewRenderer("inside", Vector3f(0, 0, 10));
    // Slot 0 must be skipped, slot 1 must draw, and slot 2 shows that an empty slot is drawn too.
    SetMaterials(*inside, {ignoring, plain, nullptr});
    TestRenderer* outside = NewRenderer("outside", Vector3f(200, 0, 10));
    SetMaterials(*outside, {plain});
    // The wide view keeps the renderer at x = 200 visible to the camera: at depth 10 half the view
    // height is 10 × tan(89.5°), about 1146. Its empty list therefore comes from the projector's
    // own culling.
    camera->SetFov(179.0F);
    Project(*camera, *projector, {inside, outside});
    // The passes form the outer loop and the slots the inner one; the other nesting would give 1,
    // 1, 2, 2.
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2}), inside->drawn) << "two passes over slots 1 and 2";
    EXPECT_TRUE(outside->drawn.empty()) << "outside the projector's frustum";

    // The last renderer's matrices: "_Projector" maps its vertices into the projector's space (its
    // origin on the projector's axis: the texture centre).
    const Matrix4x4f projected = m_Device.GetBuiltinParamValues().GetMatrixParam(BuiltinMatrixIndex("_Projector"));
    Vector3f centre;
    ASSERT_TRUE(projected.PerspectiveMultiplyPoint3(Vector3f(0, 0, 0), centre));
    EXPECT_NEAR(0.5F, centre.x, 1e-5F);
    EXPECT_NEAR(0.5F, centre.y, 1e-5F);
}

// One projector goes through four situations in turn. The renderer on layer 0 is the control: it
// draws in the first, which shows that the later empty lists come from the condition just changed.
TEST_F(Projectors, IgnoredLayersMasksMissingMaterialsAndReplacementShadersDrawNothing)
{
    Camera* camera = NewCamera("camera");
    Material* plain = NewMaterial(NewShader("Shader \"Test/Plain\" { SubShader { Pass { } } }"));
    TestRenderer* onFive = NewRenderer("five", Vector3f(0, 0, 10), 5);
    SetMaterials(*onFive, {plain});
    TestRenderer* onZero = NewRenderer("zero", Vector3f(0.5F, 0, 10), 0);
    SetMaterials(*onZero, {plain});

    Projector* projector = NewProjector(ProjectorMaterial(1), 3);
    projector->SetIgnoreLayers(1u << 5);
    Project(*camera, *projector, {onFive, onZero});
    EXPECT_TRUE(onFive->drawn.empty()) << "an ignored layer";
    EXPECT_EQ(1u, onZero->drawn.size());

    // Clearing bit 3 hides only the projector's layer. The renderers on layers 0 and 5 still pass
    // the camera's mask, so what stops the drawing is the projector's own layer.
    camera->SetCullingMask(~(1u << 3));
    Project(*camera, *projector, {onFive, onZero});
    EXPECT_TRUE(onZero->drawn.empty()) << "the camera does not render the projector's layer";
    // The full mask is restored so that the next empty list can only come from the replacement
    // shader.
    camera->SetCullingMask(0xFFFFFFFFu);

    Project(*camera, *projector, {onFive, onZero}, plain->GetShader());
    EXPECT_TRUE(onZero->drawn.empty()) << "under a replacement shader";

    projector->SetMaterial(PPtr<Material>());
    Project(*camera, *projector, {onFive, onZero});
    EXPECT_TRUE(onZero->drawn.empty()) << "without material";
}
} // namespace
