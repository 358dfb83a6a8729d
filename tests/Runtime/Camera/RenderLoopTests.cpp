// The render loop frame on the recording device with test renderers: entries reach the opaque or
// the transparent call of the forward path by render queue (2500 is still opaque), a renderer
// scaled to zero draws nothing, an empty material slot draws with the default material, and the
// sort mode decides how distances are measured.
#include "tests/Support/RendererTestWorld.h"

#include <algorithm> // std::sort
#include <vector>

#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// What the forward path was handed: per call, whether it was the opaque list, the queue range of
// the context and the entries.
struct ForwardCall
{
    bool opaque;
    int queueStart, queueEnd;
    std::vector<RenderObjectData> objects;
    // The renderer of each entry (the visible nodes live only as long as the frame's results).
    std::vector<BaseRenderer*> renderers;
};
std::vector<ForwardCall> gForwardCalls;

class RenderLoopTest : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        SetGfxDevice(&m_Device);
        m_SavedPaths = GetRenderLoopPaths();
        RenderLoopPaths paths;
        paths.forwardShader = [](RenderLoopContext& context, RenderObjectList& objects, bool opaque, bool,
                                 RenderTexture*, ActiveLights*, bool, bool) {
            ForwardCall call{
                opaque, context.renderQueueStart, context.renderQueueEnd, {objects.begin(), objects.end()}, {}};
            for (const RenderObjectData& entry : objects)
                call.renderers.push_back(entry.visibleNode->renderer);
            gForwardCalls.push_back(call);
        };
        SetRenderLoopPaths(paths);
        gForwardCalls.clear();
    }
    void TearDown() override
    {
        SetRenderLoopPaths(m_SavedPaths);
        for (Material* material : m_Materials)
            DestroySingleObject(material);
        Material::ResetDefaultsForTests();
        RendererWorld::TearDown();
        SetGfxDevice(nullptr);
    }
    Material* NewMaterial(int customQueue)
    {
        Material* material = Material::CreateObjectFromCode();
        material->SetCustomRenderQueue(customQueue);
        m_Materials.push_back(material);
        return material;
    }
    // The renderer draws with these materials, one slot each (null leaves the slot empty).
    static void SetMaterials(Renderer& renderer, const std::vector<Material*>& materials)
    {
        renderer.SetMaterialCount(static_cast<int>(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer.SetMaterial(PPtr<Material>(materials[i]), static_cast<int>(i));
    }
    // The queues of the call's entries, sorted (the node order is the registry's).
    static std::vector<int> Queues(const ForwardCall& call)
    {
        std::vector<int> queues;
        for (const RenderObjectData& entry : call.objects)
            queues.push_back(entry.queueIndex);
        std::sort(queues.begin(), queues.end());
        return queues;
    }

    RecordingGfxDevice m_Device;
    RenderLoopPaths m_SavedPaths;
    std::vector<Material*> m_Materials;
};
} // namespace

TEST_F(RenderLoopTest, QueuesUpTo2500AreOpaqueAndTheRestTransparent)
{
    TestRenderer* first = NewRenderer("first", Vector3f(0.0F, 0.0F, 10.0F));
    SetMaterials(*first, {NewMaterial(2500), NewMaterial(2501)});
    TestRenderer* second = NewRenderer("second", Vector3f(1.0F, 0.0F, 12.0F));
    SetMaterials(*second, {NewMaterial(4000), NewMaterial(1000)});
    Camera* camera = NewCamera("camera");

    RenderFrame(*camera);

    ASSERT_EQ(2u, gForwardCalls.size());
    EXPECT_TRUE(gForwardCalls[0].opaque);
    EXPECT_EQ(0, gForwardCalls[0].queueStart);
    EXPECT_EQ(2501, gForwardCalls[0].queueEnd);
    EXPECT_EQ((std::vector<int>{1000, 2500}), Queues(gForwardCalls[0]));
    EXPECT_FALSE(gForwardCalls[1].opaque);
    EXPECT_EQ(2501, gForwardCalls[1].queueStart);
    EXPECT_EQ(5000, gForwardCalls[1].queueEnd);
    EXPECT_EQ((std::vector<int>{2501, 4000}), Queues(gForwardCalls[1]));
    // Each entry names its slot and the sub-mesh the slot draws.
    for (const ForwardCall& call : gForwardCalls)
        for (const RenderObjectData& entry : call.objects)
        {
            const bool secondSlot = entry.queueIndex == 1000 || entry.queueIndex == 2501;
            EXPECT_EQ(secondSlot ? 1 : 0, entry.sourceMaterialIndex);
            EXPECT_EQ(entry.sourceMaterialIndex, entry.subsetIndex);
            EXPECT_EQ(-1, entry.subShaderIndex);
        }
}

TEST_F(RenderLoopTest, ZeroScaleDrawsNothingAndAnEmptySlotTakesTheDefaultMaterial)
{
    TestRenderer* flat = NewRenderer("flat", Vector3f(0.0F, 0.0F, 10.0F));
    SetMaterials(*flat, {NewMaterial(2000)});
    flat->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(0.0F, 0.0F, 0.0F));
    TestRenderer* empty = NewRenderer("empty", Vector3f(0.0F, 1.0F, 10.0F));
    SetMaterials(*empty, {nullptr});
    Camera* camera = NewCamera("camera");

    RenderFrame(*camera);

    ASSERT_EQ(2u, gForwardCalls.size());
    ASSERT_EQ(1u, gForwardCalls[0].objects.size());
    EXPECT_EQ(Material::GetDefault(), gForwardCalls[0].objects[0].material);
    EXPECT_EQ("empty", NameOf(gForwardCalls[0].renderers[0]));
    EXPECT_TRUE(gForwardCalls[1].objects.empty());
}

TEST_F(RenderLoopTest, SortModeDecidesHowDistanceIsMeasured)
{
    struct Case
    {
        const char* name;
        int sortMode;
        bool orthographic;
        float distance;
    };
    // The box centre is at (3, 0, 10) in front of a camera at the origin looking along +z.
    const Case cases[] = {
        {"perspective camera, projection's sort", 0, false, -109.0F},
        {"perspective camera, sorted as orthographic", 2, false, -10.0F},
        {"orthographic camera, projection's sort", 0, true, -10.0F},
        {"orthographic camera, sorted as perspective", 1, true, -109.0F},
    };
    TestRenderer* renderer = NewRenderer("renderer", Vector3f(3.0F, 0.0F, 10.0F));
    SetMaterials(*renderer, {NewMaterial(3000)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = NewCamera(c.name);
        camera->SetSortMode(c.sortMode);
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(20.0F);
        gForwardCalls.clear();
        RenderFrame(*camera);
        ASSERT_EQ(2u, gForwardCalls.size());
        ASSERT_EQ(1u, gForwardCalls[1].objects.size());
        EXPECT_NEAR(c.distance, gForwardCalls[1].objects[0].distance, 1e-3F);
        EXPECT_NEAR(10.0F, gForwardCalls[1].objects[0].distanceAlongView, 1e-4F);
        camera->SetEnabled(false);
    }
}
