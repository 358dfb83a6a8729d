// The forward render loop on the recording device with test renderers: which passes suit an
// object, the base pass with its lights, one additive draw per extra pixel light under its
// scissor, the objects a shader without forward or vertex-lit passes leaves undrawn, objects of
// several passes kept out of batches, the order the passes are drawn in, and camera renderables
// run at their queues.
#include "tests/Support/RendererTestWorld.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "External/fennic/Library/pass.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/Support/PixelLightQuality.h"

namespace
{
// Each row of the table is one call of IsPassSuitable, which here depends on its seven arguments
// alone, so no device, scene or fixture is needed. Rows come mostly in pairs that change one
// input, so a failing row points at the rule that broke.
TEST(ForwardPasses, SuitablePassesFollowTheObjectsLightmapsAndLights)
{
    using namespace Fennic;
    struct Case
    {
        const char* name;
        // The two option fields are bit masks: the last two rows ask for bit 1 in passOptions and
        // pass only when renderOptions has that bit too. With passOptions at 0 a pass asks for
        // nothing, whatever the render options are.
        int renderOptions, passOptions, passType;
        // vertexLit chooses between the vertex and the forward passes. lightmapped and rgbm then
        // pick among the vertex passes, and additive matters to the ForwardAdd rows alone.
        bool lightmapped, rgbm, vertexLit, additive;
        bool suitable;
    };
    // For a vertex-lit object the three vertex passes exclude one another: lightmapped without
    // rgbm takes kPassVertexLM, with rgbm kPassVertexLMRGBM, and without a lightmap kPassVertex.
    // Were two of them suitable at once, the object would be drawn twice.
    const Case cases[] = {
        {"lightmapped vertex-lit object: VERTEXLM", 0, 0, kPassVertexLM, true, false, true, false, true},
        {"lightmapped vertex-lit object never VERTEX", 0, 0, kPassVertex, true, false, true, false, false},
        {"with RGBM: VERTEXLMRGBM", 0, 0, kPassVertexLMRGBM, true, true, true, false, true},
        {"with RGBM not VERTEXLM", 0, 0, kPassVertexLM, true, true, true, false, false},
        {"unlightmapped vertex-lit object: VERTEX", 0, 0, kPassVertex, false, false, true, false, true},
        {"vertex-lit objects skip forward passes", 0, 0, kPassForwardBase, false, false, true, false, false},
        {"forward base", 0, 0, kPassForwardBase, false, false, false, false, true},
        {"forward add only with additive lights", 0, 0, kPassForwardAdd, false, false, false, false, false},
        {"forward add with additive lights", 0, 0, kPassForwardAdd, false, false, false, true, true},
        {"always in both", 0, 0, kPassAlways, true, false, true, false, true},
        {"forward objects skip vertex passes", 0, 0, kPassVertex, false, false, false, false, false},
        {"soft vegetation required but off", 0, 1, kPassForwardBase, false, false, false, false, false},
        {"soft vegetation required and on", 1, 1, kPassForwardBase, false, false, false, false, true},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the row's name
    // is printed with the failure.
    for (const Case& c : cases)
        EXPECT_EQ(c.suitable, IsPassSuitable(c.renderOptions, c.passOptions, c.passType, c.lightmapped, c.rgbm,
                                             c.vertexLit, c.additive))
            << c.name;
}

// Fixture for whole-frame tests: it puts a recording device in place of the real one, makes
// materials from shader text, and keeps the assets it makes in m_Objects until TearDown. The tests
// read results from the device's recorded calls and from what each TestRenderer noted about its
// own draws.
class ForwardLoop : public RendererWorld
{
protected:
    // The base world is set up first and the recording device installed after it, so whatever
    // device the base left is replaced before a test renders. Keywords are reset because they are
    // global and a frame changes them.
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        g_ShaderKeywords.Reset();
        // The additive test needs its three lights, one directional and two point lights, to fit
        // within this setting.
        InstallPixelLightQuality<4>();
    }
    // Undoes SetUp and what the tests made. The assets go while the device is still installed, and
    // the device pointer is cleared last, so nothing destroyed here finds the global device
    // already null.
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        RendererWorld::TearDown();
        // Lighting services, keywords and the device are globals that outlive the fixture, so each
        // is put back to a neutral state; otherwise the next test would start with this one's.
        SetLightingServices(LightingServices());
        g_ShaderKeywords.Reset();
        SetGfxDevice(nullptr);
    }
    // Builds a shader from its text and a material on it. The shader gets its script before the
    // material is created from it, and both are handed to m_Objects, so a caller must not destroy
    // either.
    Material* NewMaterial(const std::string& shaderText)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript(shaderText);
        Material* material = Material::CreateMaterial(*shader, 0);
        // The material goes in ahead of its shader because TearDown destroys in list order, and a
        // material should not outlive the shader it was made from.
        m_Objects.push_back(material);
        m_Objects.push_back(shader);
        return material;
    }
    // Gives the renderer exactly one material slot. The count is set first so that slot 0 exists
    // when it is filled.
    static void SetMaterial(Renderer& renderer, Material* material)
    {
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
    }
    // Adds a light to the scene at the given position. The object is created inactive and
    // activated only once the type and range are set, so the light never enters the scene with
    // default values. The lights are game objects and are not listed in m_Objects.
    static Light* NewSceneLight(int type, const Vector3f& position, float range = 10.0F)
    {
        GameObject* go = NewGameObjectWithTransform("light", false);
        go->GetTransformPtr()->SetPosition(position);
        Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
        light->SetType(type);
        light->SetRange(range);
        go->Activate();
        return light;
    }

    // The global device pointer refers to this member, so TearDown must clear the pointer before
    // the fixture goes away.
    RecordingGfxDevice m_Device;
    // Shaders and materials to destroy in TearDown, in this order. Game objects do not belong
    // here, since DestroyAllGameObjectsAndComponents in the middle of a test would leave dangling
    // entries.
    std::vector<Object*> m_Objects;
};

// One base pass and one additive pass, with no queue tag. An object with this shader is drawn
// once, plus once for each additive light that reaches it.
const char* const kForwardShader = "Shader \"Test/Forward\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"ForwardBase\" } }"
                                   " Pass { Tags { \"LightMode\"=\"ForwardAdd\" } } } }";

// Two objects share a material and differ only in their distance from the point lights. The first
// is 1 unit from each light, inside the range of 3; the second is about 58 units away, so neither
// light reaches it. The directional light adds no draw of its own, as the base pass takes it.
TEST_F(ForwardLoop, AdditiveLightsDrawOncePerLightUnderTheirScissor)
{
    Material* material = NewMaterial(kForwardShader);
    TestRenderer* lit = NewRenderer("lit", Vector3f(0.0F, 0.0F, 10.0F));
    SetMaterial(*lit, material);
    TestRenderer* unlit = NewRenderer("unlit", Vector3f(30.0F, 0.0F, 60.0F));
    SetMaterial(*unlit, material);
    NewSceneLight(kLightDirectional, Vector3f::zero);
    NewSceneLight(kLightPoint, Vector3f(1.0F, 0.0F, 10.0F), 3.0F);
    NewSceneLight(kLightPoint, Vector3f(-1.0F, 0.0F, 10.0F), 3.0F);
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);

    // Setup may already have made device calls; clearing here leaves only this frame's scissors to
    // be searched.
    m_Device.ClearRecording();
    RenderFrame(*camera);

    EXPECT_EQ(3u, lit->drawn.size()) << "the base pass and one additive pass per point light";
    EXPECT_EQ(1u, unlit->drawn.size()) << "far from the point lights: the base pass only";
    // Besides the camera's own full-screen scissor, one per additive light, each around its light.
    std::vector<std::vector<double>> lightScissors;
    // The arguments are x, y, width and height, and the target is 1024 by 768. Dropping the full
    // rectangle leaves the lights' own scissors.
    for (const RecordingGfxDevice::Call& call : m_Device.FindCalls("SetScissorRect"))
        if (call.args != std::vector<double>({0, 0, 1024, 768}))
            lightScissors.push_back(call.args);
    // ASSERT, because the next line indexes both entries.
    ASSERT_EQ(2u, lightScissors.size());
    EXPECT_NE(lightScissors[0], lightScissors[1]);
    // A width strictly between 0 and the full 1024 shows that the rectangle was really narrowed to
    // the light and is not empty.
    for (const std::vector<double>& rect : lightScissors)
    {
        EXPECT_GT(rect[2], 0.0);
        EXPECT_LT(rect[2], 1024.0);
    }
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(keywords::Create("SHADOWS_OFF"))) << "no shadow maps";
}

// Three objects stand side by side at the same depth, all in view, so a missing draw can only come
// from the passes of the shader. A ShadowCaster pass alone does not make an object visible, while
// a Vertex pass is enough even on the forward path.
TEST_F(ForwardLoop, ObjectsWithoutForwardOrVertexLitPassesAreNotDrawn)
{
    Material* forward = NewMaterial(kForwardShader);
    Material* casterOnly =
        NewMaterial("Shader \"Test/Caster\" { SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    Material* vertexLit =
        NewMaterial("Shader \"Test/Vertex\" { SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } } }");
    TestRenderer* a = NewRenderer("forward", Vector3f(0.0F, 0.0F, 10.0F));
    SetMaterial(*a, forward);
    TestRenderer* b = NewRenderer("caster", Vector3f(1.0F, 0.0F, 10.0F));
    SetMaterial(*b, casterOnly);
    TestRenderer* c = NewRenderer("vertex", Vector3f(-1.0F, 0.0F, 10.0F));
    SetMaterial(*c, vertexLit);
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);

    RenderFrame(*camera);

    EXPECT_EQ(1u, a->drawn.size());
    EXPECT_TRUE(b->drawn.empty());
    EXPECT_EQ(1u, c->drawn.size()) << "drawn with its vertex-lit pass";
}

// Unlit passes drawn before and after a lit one, farthest first: each unlit draw sees no ambient
// harmonics, though the lit pass between set them (ambient and the second directional light,
// which a shader without an additive pass takes into them).
TEST_F(ForwardLoop, AnUnlitPassAfterALitOneDrawsWithoutItsHarmonics)
{
    // An Always pass is drawn on the forward path but takes no lighting. Both shaders sit in the
    // Transparent queue so that distance alone decides the order, which places the lit draw
    // between the two unlit ones.
    const char* const unlitShader = "Shader \"Test/Unlit\" { SubShader { Tags { \"Queue\"=\"Transparent\" }"
                                    " Pass { Tags { \"LightMode\"=\"Always\" } } } }";
    const char* const litShader = "Shader \"Test/Lit\" { SubShader { Tags { \"Queue\"=\"Transparent\" }"
                                  " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }";
    Material* unlit = NewMaterial(unlitShader);
    Material* lit = NewMaterial(litShader);
    // Two directional lights are needed: the first is the main light of the base pass, and only
    // the second is left over for the harmonics.
    NewSceneLight(kLightDirectional, Vector3f::zero);
    NewSceneLight(kLightDirectional, Vector3f::zero);
    const int shAr = BuiltinVectorIndex("kesto_SHAr");
    std::vector<std::pair<std::string, Vector4f>> seen;
    // Runs while the object is being drawn and reads the parameter from the device at that moment.
    // After the frame only the last value would remain, so a leak from the lit pass could not be
    // told apart.
    auto record = [&](TestRenderer& r) {
        seen.emplace_back(r.GetGameObject().GetName(), GetGfxDevice().GetBuiltinParamValues().GetVectorParam(shAr));
    };
    const std::pair<const char*, Material*> objects[] = {{"far unlit", unlit}, {"lit", lit}, {"near unlit", unlit}};
    for (int i = 0; i < 3; ++i)
    {
        // The depths are 30, 20 and 10 for i = 0, 1 and 2, so the array order is also the expected
        // drawing order.
        TestRenderer* renderer = NewRenderer(objects[i].first, Vector3f(0.0F, 0.0F, 30.0F - 10.0F * float(i)));
        SetMaterial(*renderer, objects[i].second);
        renderer->onRender = record;
    }
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);

    RenderFrame(*camera);

    // The loop and the checks below index three entries, so a missing draw must stop the test
    // here.
    ASSERT_EQ(3u, seen.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(objects[i].first, seen[i].first) << "drawn farthest first";
    // This check gives the two zero checks their meaning: without a nonzero value in between, they
    // would hold even if nothing were ever reset.
    EXPECT_NE(Vector4f(0.0F, 0.0F, 0.0F, 0.0F), seen[1].second) << "the lit pass's harmonics";
    EXPECT_EQ(Vector4f(0.0F, 0.0F, 0.0F, 0.0F), seen[0].second);
    EXPECT_EQ(Vector4f(0.0F, 0.0F, 0.0F, 0.0F), seen[2].second) << "after the lit pass";
}

// Passes binding the vertex channel, so the batch collector can queue their objects.
const char* const kOnePassShader = "Shader \"Test/OnePass\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"ForwardBase\" }"
                                   " BindChannels { Bind \"vertex\", vertex } } } }";
// Both passes suit a forward object, ForwardBase as its base pass and Always in any case, so each
// object has two draws to make. The first pass is the same as in kOnePassShader, so the second
// pass is the only difference between the two cases.
const char* const kTwoPassShader = "Shader \"Test/TwoPass\" { SubShader {"
                                   " Pass { Tags { \"LightMode\"=\"ForwardBase\" }"
                                   " BindChannels { Bind \"vertex\", vertex } }"
                                   " Pass { Tags { \"LightMode\"=\"Always\" }"
                                   " BindChannels { Bind \"vertex\", vertex } } } }";

// Batching an object of several passes would break the order of its passes against its
// neighbours', so such objects must be drawn singly. The one-pass case is the control: it proves
// that the same three objects do batch when nothing forbids it.
TEST_F(ForwardLoop, ObjectsWithTwoSuitablePassesAreNeverBatchedWithTheirNeighbours)
{
    struct Case
    {
        const char* name;
        const char* shader;
        // How often each object is drawn, whether alone or as part of a batch; it equals the
        // number of suitable passes.
        size_t drawsEach;
        bool batched;
    };
    const Case cases[] = {
        {"one pass: the three objects are one batch", kOnePassShader, 1, true},
        {"two passes: each object drawn alone, twice", kTwoPassShader, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Material* material = NewMaterial(c.shader);
        std::vector<TestRenderer*> renderers;
        for (int i = 0; i < 3; ++i)
        {
            // The objects stand at x = -1, 0 and 1 at one depth and share a material, which makes
            // them good candidates for one batch.
            renderers.push_back(NewRenderer("object", Vector3f(static_cast<float>(i - 1), 0.0F, 10.0F)));
            SetMaterial(*renderers.back(), material);
        }
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathForward);

        RenderFrame(*camera);

        // Stays 0 when no renderer led a batch, which is the value expected of the two-pass case.
        // In the one-pass case one renderer leads all three, giving 3.
        size_t largestBatch = 0;
        for (TestRenderer* renderer : renderers)
        {
            EXPECT_EQ(c.drawsEach, renderer->drawn.size());
            for (size_t size : renderer->batchesLed)
                largestBatch = std::max(largestBatch, size);
        }
        EXPECT_EQ(c.batched ? 3u : 0u, largestBatch);
        // Both cases run in one test, so the scene is emptied here; otherwise the second frame
        // would also contain the first case's objects and camera.
        DestroyAllGameObjectsAndComponents();
    }
}

// Two objects that differ in one link of the sort chain, the earlier of them farther away where
// the distance would order them the other way; the first passes of every object before any
// object's second.
TEST_F(ForwardLoop, PassesDrawInTheSortChainsOrder)
{
    // The property in which the two objects of a case differ. Each case leaves the links above it
    // equal, so the tested link has to decide.
    enum Link
    {
        kSortingOrder,
        kQueue,
        kMaterial,
        kNearerOpaque,
        kFartherTransparent,
    };
    struct Case
    {
        const char* name;
        Link link;
    };
    const Case cases[] = {
        {"the lower sorting order, a negative one, first", kSortingOrder}, {"the lower queue first", kQueue},
        {"of one shader, the material of the lower id first", kMaterial},  {"opaque: the nearer first", kNearerOpaque},
        {"transparent: the farther first", kFartherTransparent},
    };
    // In every case `a` must draw before `b`. Except for kNearerOpaque, `a` is the farther one;
    // for the opaque cases this means distance would give the wrong answer.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool transparent = c.link == kFartherTransparent;
        Material* first = NewMaterial(transparent ? "Shader \"Test/Transparent\" { SubShader { Tags { "
                                                    "\"Queue\"=\"Transparent\" } Pass { Tags { "
                                                    "\"LightMode\"=\"ForwardBase\" } } } }"
                                                  : kForwardShader);
        // By default both objects share one material, so neither queue nor material id can decide
        // and only sorting order or distance is left.
        Material* second = first;
        if (c.link == kQueue || c.link == kMaterial)
        {
            // The second material uses the same shader, so the cases for queue and material do not
            // differ by shader as well.
            second = Material::CreateMaterial(*first->GetShader(), 0);
            m_Objects.push_back(second);
        }
        if (c.link == kQueue)
        {
            first->SetCustomRenderQueue(1500);
            second->SetCustomRenderQueue(2000);
        }
        // Nothing here promises that ids grow in creation order, so the two are swapped when
        // needed and `first` has the lower id.
        if (c.link == kMaterial && second->GetInstanceID() < first->GetInstanceID())
            std::swap(first, second);
        // `a` must draw first; it stands farther unless the nearer one is to come first.
        const bool aNearer = c.link == kNearerOpaque;
        // `b` is created before `a`, so a loop that merely kept creation order would fail each
        // case.
        TestRenderer* b = NewRenderer("b", Vector3f(0.0F, 0.0F, aNearer ? 40.0F : 10.0F));
        TestRenderer* a = NewRenderer("a", Vector3f(0.5F, 0.0F, aNearer ? 10.0F : 40.0F));
        SetMaterial(*a, first);
        SetMaterial(*b, second);
        if (c.link == kSortingOrder)
        {
            a->SetSortingOrder(-3);
            b->SetSortingOrder(2);
        }
        Camera* camera = NewCamera("camera");
        camera->SetRenderingPath(Camera::kRenderPathForward);

        RenderFrame(*camera);

        // drawnAt holds positions in one sequence shared by all renderers, which makes the entries
        // of two objects comparable. The ASSERTs guard the indexing that follows.
        ASSERT_EQ(1u, a->drawnAt.size());
        ASSERT_EQ(1u, b->drawnAt.size());
        EXPECT_LT(a->drawnAt[0], b->drawnAt[0]);
        DestroyAllGameObjectsAndComponents();
    }

    // The expected sequence is near, far, near, far: the pass number ranks above the distance, and
    // within each pass the nearer opaque object leads.
    Material* twoPass = NewMaterial(kTwoPassShader);
    TestRenderer* near = NewRenderer("near", Vector3f(0.0F, 0.0F, 10.0F));
    TestRenderer* far = NewRenderer("far", Vector3f(0.5F, 0.0F, 40.0F));
    SetMaterial(*near, twoPass);
    SetMaterial(*far, twoPass);
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);

    RenderFrame(*camera);

    ASSERT_EQ(2u, near->drawnAt.size());
    ASSERT_EQ(2u, far->drawnAt.size());
    EXPECT_LT(near->drawnAt[0], far->drawnAt[0]);
    EXPECT_LT(far->drawnAt[0], near->drawnAt[1]) << "every first pass before the second passes";
    EXPECT_LT(near->drawnAt[1], far->drawnAt[1]);
    // The cases so far are cleared away, so the long list holds just the 70 objects made below.
    DestroyAllGameObjectsAndComponents();

    // A long list (sorted digit by digit rather than by comparisons): two materials, each object's
    // distance its own, made in no order of either.
    Material* other = Material::CreateMaterial(*twoPass->GetShader(), 0);
    m_Objects.push_back(other);
    // Which of the two has the lower id is looked up, not assumed from the order in which they
    // were made.
    Material* lower = twoPass->GetInstanceID() < other->GetInstanceID() ? twoPass : other;
    std::vector<std::pair<TestRenderer*, bool>> objects; // the renderer, whether of the lower id
    for (int i = 0; i < 70; ++i)
    {
        // 37 and 70 share no factor, so (i * 37) % 70 takes each value from 0 to 69 once and no
        // two depths tie. The first objects get 10, 47 and 14, and the whole range is 10 to 79.
        const float z = 10.0F + float((i * 37) % 70);
        TestRenderer* renderer = NewRenderer("object", Vector3f(float(i % 5) * 0.2F - 0.4F, 0.0F, z));
        // Every third object uses the lower material, 24 of the 70, so the materials alternate in
        // creation order and have to be gathered by the sort.
        const bool ofLower = i % 3 == 0;
        SetMaterial(*renderer, ofLower ? lower : (lower == twoPass ? other : twoPass));
        objects.emplace_back(renderer, ofLower);
    }
    Camera* longCamera = NewCamera("camera");
    longCamera->SetRenderingPath(Camera::kRenderPathForward);

    RenderFrame(*longCamera);

    // First passes: the lower id's material first, each material's objects nearest first.
    std::vector<std::pair<uint64_t, TestRenderer*>> firstPasses;
    // Takes the moment of each object's first pass. Sorting these pairs below recovers the order
    // in which the frame drew them.
    for (const auto& [renderer, ofLower] : objects)
    {
        ASSERT_EQ(2u, renderer->drawnAt.size());
        firstPasses.emplace_back(renderer->drawnAt[0], renderer);
    }
    std::sort(firstPasses.begin(), firstPasses.end());
    for (size_t k = 1; k < firstPasses.size(); ++k)
    {
        // Tells whether a renderer has the lower material. The search cannot fail, as firstPasses
        // was filled from the same list.
        const auto of = [&](TestRenderer* r) {
            return std::find_if(objects.begin(), objects.end(), [r](const auto& o) { return o.first == r; })->second;
        };
        TestRenderer* before = firstPasses[k - 1].second;
        TestRenderer* after = firstPasses[k].second;
        // Neighbours with one material must not go back in depth. Where the material changes, the
        // earlier one must be the lower, which allows a single change in the whole list: a step
        // back from the other material to the lower one fails here.
        if (of(before) == of(after))
            EXPECT_LE(before->GetTransform().GetPosition().z, after->GetTransform().GetPosition().z) << k;
        else
            EXPECT_TRUE(of(before)) << k;
    }
}

// A camera renderable noting, when it runs, how often the watched renderers were drawn.
class NotingRenderable : public Renderable
{
public:
    // Keeps plain pointers and owns nothing, so the watched renderers must still exist whenever
    // the renderable runs.
    explicit NotingRenderable(std::vector<TestRenderer*> watched) : m_Watched(std::move(watched)) {}
    // Appends one row per run, so the number of rows shows how often it ran and each row what had
    // been drawn by then.
    void RenderRenderable(CullResults&) override
    {
        std::vector<size_t> counts;
        for (TestRenderer* renderer : m_Watched)
            counts.push_back(renderer->drawn.size());
        runs.push_back(counts);
    }
    // One row per run, with the counts in the order the renderers were passed to the constructor.
    std::vector<std::vector<size_t>> runs;

private:
    std::vector<TestRenderer*> m_Watched;
};

// The two renderables serve as probes at queues 2000 and 3000, on either side of the opaque
// object's draw. Their rows show where in the frame each one ran.
TEST_F(ForwardLoop, CameraRenderablesRunOnceAtTheirQueues)
{
    Material* opaqueMaterial = NewMaterial(kForwardShader);
    Material* transparentMaterial =
        NewMaterial("Shader \"Test/Transparent\" { SubShader { Tags { \"Queue\"=\"Transparent\" }"
                    " Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } }");
    TestRenderer* opaque = NewRenderer("opaque", Vector3f(0.0F, 0.0F, 10.0F));
    SetMaterial(*opaque, opaqueMaterial);
    TestRenderer* transparent = NewRenderer("transparent", Vector3f(1.0F, 0.0F, 10.0F));
    SetMaterial(*transparent, transparentMaterial);
    // Both live on the stack while the render manager holds their addresses, so they must be
    // removed before the test returns.
    NotingRenderable atOpaque({opaque, transparent});
    NotingRenderable atTransparent({opaque, transparent});
    GetRenderManager().AddCameraRenderable(&atOpaque, 2000);
    GetRenderManager().AddCameraRenderable(&atTransparent, 3000);
    Camera* camera = NewCamera("camera");
    camera->SetRenderingPath(Camera::kRenderPathForward);

    RenderFrame(*camera);
    // Removal comes directly after the frame and ahead of the checks, so no failing check can
    // leave a dangling pointer registered.
    GetRenderManager().RemoveCameraRenderable(&atOpaque);
    GetRenderManager().RemoveCameraRenderable(&atTransparent);

    using Runs = std::vector<std::vector<size_t>>;
    EXPECT_EQ(Runs({{0u, 0u}}), atOpaque.runs) << "before the opaque object of its queue, and only once";
    EXPECT_EQ(Runs({{1u, 0u}}), atTransparent.runs) << "after the opaque object, before the transparent one";
    // The row at queue 3000 showed 0 for this object, so a final count of 1 proves that it was
    // drawn after the renderable and not left out.
    EXPECT_EQ(1u, transparent->drawn.size());
}
} // namespace
