// Scene culling on the frustum path (masks, per-layer distances, the culling callbacks) and the
// renderer registry (handles, dirty boxes, the add/remove lock, visibility notices).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Runtime/Camera/SceneCulling.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RendererTestWorld.h"

namespace
{
class SceneCullingTest : public RendererWorld
{
};

// One renderer of the culling scene: its name, position along the view, layer and half size.
struct Placed
{
    const char* name;
    Vector3f position;
    int layer;
    float extent;
};

const Placed kCullingScene[] = {
    {"a0", Vector3f(0, 0, 5), 0, 0.5F},        {"a1", Vector3f(0, 0, 5), 1, 0.5F},
    {"a2", Vector3f(0, 0, 5), 2, 0.5F},        {"a3", Vector3f(0, 0, 5), 3, 0.5F},
    {"behind", Vector3f(0, 0, -5), 0, 0.5F},   {"side", Vector3f(100, 0, 5), 0, 0.5F},
    {"near10", Vector3f(0, 0, 9), 1, 0.5F},    {"far10", Vector3f(0, 0, 10.5F), 1, 2.0F},
    {"mid", Vector3f(0, 0, 50), 0, 0.5F},      {"deep2", Vector3f(0, 0, 300), 2, 0.5F},
    {"edge", Vector3f(0, 0, 999.4F), 3, 0.5F}, {"beyond", Vector3f(0, 0, 1001), 3, 0.5F},
};

struct CullCase
{
    const char* name;
    uint32_t mask;
    bool spherical;
    float layer1Distance, layer2Distance;
    std::set<std::string> visible;
};
} // namespace

// A scene of twelve renderers on layers 0 to 3 culls to the exact visible index list for the
// camera's mask, spherical and planar per-layer distances.
TEST_F(SceneCullingTest, MaskAndLayerDistancesGiveTheExactVisibleIndexList)
{
    const CullCase cases[] = {
        {"everything, distances 0 (frustum only)",
         0xFFFFFFFFu,
         false,
         0,
         0,
         {"a0", "a1", "a2", "a3", "near10", "far10", "mid", "deep2", "edge"}},
        {"layer 3 outside the mask", 0x7u, false, 0, 0, {"a0", "a1", "a2", "near10", "far10", "mid", "deep2"}},
        {"spherical: a box centred 10.5 away reaching closer than 10 is culled",
         0xFFFFFFFFu,
         true,
         10,
         100,
         {"a0", "a1", "a2", "a3", "near10", "mid", "edge"}},
        {"spherical distance 0 means the frustum only",
         0xFFFFFFFFu,
         true,
         0,
         0,
         {"a0", "a1", "a2", "a3", "near10", "far10", "mid", "deep2", "edge"}},
        {"planar: the plane at 10 keeps a box reaching closer",
         0xFFFFFFFFu,
         false,
         10,
         100,
         {"a0", "a1", "a2", "a3", "near10", "far10", "mid", "edge"}},
    };
    std::vector<TestRenderer*> renderers;
    for (const Placed& p : kCullingScene)
        renderers.push_back(NewRenderer(p.name, p.position, p.layer, p.extent));
    Camera* camera = NewCamera("camera");
    BeginFrame();

    for (const CullCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetCullingMask(c.mask);
        camera->SetLayerCullSpherical(c.spherical);
        float distances[32] = {};
        distances[1] = c.layer1Distance;
        distances[2] = c.layer2Distance;
        camera->SetLayerCullDistances(distances);

        std::vector<int> expected;
        for (TestRenderer* r : renderers)
            if (c.visible.count(r->GetGameObject().GetName()) != 0)
                expected.push_back(r->GetSceneHandle());
        std::sort(expected.begin(), expected.end());

        Kesto::GetScene().BeginCameraRender();
        CullResults results;
        camera->Cull(results);
        const IndexList& list = results.sceneCullingOutput.visible[kDynamicRenderers];
        EXPECT_EQ(expected, std::vector<int>(list.indices, list.indices + list.size));
        ASSERT_EQ(results.nodes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(results.nodes[i].renderer, Kesto::GetScene().GetRendererNode(expected[i]).renderer);
        Kesto::GetScene().EndCameraRender();
    }
}

// With every planar distance 0 each layer's plane is the far plane, also for a camera that is
// moved and turned (the plane distance depends on the camera's position along its view).
TEST_F(SceneCullingTest, PlanarDistancesZeroPutEveryLayerPlaneOnTheFarPlane)
{
    Camera* camera = NewCamera("camera");
    Transform& t = *camera->GetGameObject().GetTransformPtr();
    t.SetPosition(Vector3f(3, -7, 40));
    t.SetRotation(EulerToQuaternion(Vector3f(0.3F, 1.1F, 0.0F)));
    camera->SetFar(250.0F);
    CullingParameters params;
    camera->CalculateCullingParameters(params);
    ASSERT_EQ(params.layerCull, kLayerCullPlanar);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_NEAR(params.layerFarCullDistances[layer], params.cullingPlanes[5].distance, 1e-3F) << layer;
    // A point just inside the far plane along the view is in front of it, one just outside behind.
    const Vector3f forward = -camera->GetCameraToWorldMatrix().GetAxisZ();
    const Plane& far = params.cullingPlanes[5];
    EXPECT_GT(Dot(far.normal, t.GetPosition() + forward * 249.0F) + far.distance, 0.0F);
    EXPECT_LT(Dot(far.normal, t.GetPosition() + forward * 251.0F) + far.distance, 0.0F);
}

// A renderer that its "OnWillRenderObject" handler moves is drawn where it went.
TEST_F(SceneCullingTest, ARendererMovedByItsCullCallbackIsDrawnWhereItWent)
{
    TestRenderer* mover = NewRenderer("mover", Vector3f(0, 0, 5));
    mover->wantsCullCallback = true;
    mover->GetGameObject().SetSupportedMessagesDirty();
    mover->onWillRender = [](TestRenderer& r) { r.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(1, 2, 20)); };
    Camera* camera = NewCamera("camera");
    BeginFrame();

    Kesto::GetScene().BeginCameraRender();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(results.nodes.size(), 1u);
    EXPECT_EQ(results.nodes[0].worldMatrix.GetPosition(), Vector3f(1, 2, 20));
    EXPECT_EQ(results.nodes[0].worldAABB.GetCenter(), Vector3f(1, 2, 20));
    Kesto::GetScene().EndCameraRender();
}

// Culling again with a camera that is culling (from a culling callback) is refused with an
// error; the outer culling completes.
TEST_F(SceneCullingTest, RecursiveCullingWithTheSameCameraIsRefused)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    r->wantsCullCallback = true;
    r->GetGameObject().SetSupportedMessagesDirty();
    Camera* camera = NewCamera("camera");
    std::vector<std::string> inner;
    r->onWillRender = [&](TestRenderer&) { inner = VisibleNoCameraRender(*camera); };
    BeginFrame();

    LogCapture log;
    EXPECT_EQ(Visible(*camera), std::vector<std::string>{"r"});
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(LogCapture::Count("Recursive culling with the same camera is not possible."), 1) << LogCapture::All();
    EXPECT_FALSE(camera->IsCulling());
}

// A camera that its own "OnPreCull" disables culls nothing (so nothing of it is drawn); the same
// camera culls the scene while the handler leaves it enabled.
TEST_F(SceneCullingTest, ACameraDisabledInItsOwnPreCullCullsNothing)
{
    NewRenderer("shown", Vector3f(0, 0, 5));
    Camera* camera = NewCamera("camera");
    // A handler on the camera's own object, placed behind the camera so it is never seen.
    auto* handler = static_cast<TestRenderer*>(AddComponent(camera->GetGameObject(), ClassID_TestRenderer));
    handler->SetLocalBounds(AABB(Vector3f(0, 0, -2), Vector3f(0.1F, 0.1F, 0.1F)));
    int preCulls = 0;
    handler->onPreCull = [&preCulls](TestRenderer&) { ++preCulls; };
    camera->GetGameObject().SetSupportedMessagesDirty();
    BeginFrame();
    EXPECT_EQ(Visible(*camera), std::vector<std::string>{"shown"});
    EXPECT_EQ(preCulls, 1);

    handler->onPreCull = [camera, &preCulls](TestRenderer&) {
        ++preCulls;
        camera->SetEnabled(false);
    };
    Kesto::Scene& scene = Kesto::GetScene();
    scene.BeginCameraRender();
    CullResults results;
    camera->Cull(results);
    scene.EndCameraRender();
    EXPECT_EQ(preCulls, 2);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_TRUE(results.nodes.empty());
    EXPECT_FALSE(camera->IsCulling());
}

// A disabled renderer or an inactive game object never reaches the registry.
TEST_F(SceneCullingTest, OnlyActiveEnabledRenderersAreRegistered)
{
    TestRenderer* shown = NewRenderer("shown", Vector3f(0, 0, 5));
    TestRenderer* inactive = NewRenderer("inactive", Vector3f(0, 0, 5), 0, 0.5F, false);
    TestRenderer* disabled = NewRenderer("disabled", Vector3f(0, 0, 5));
    disabled->SetEnabled(false);
    Camera* camera = NewCamera("camera");
    BeginFrame();

    EXPECT_TRUE(shown->IsInScene());
    EXPECT_FALSE(inactive->IsInScene());
    EXPECT_FALSE(disabled->IsInScene());
    EXPECT_EQ(Kesto::GetScene().GetRendererNodeCount(), 1);
    EXPECT_EQ(Visible(*camera), std::vector<std::string>{"shown"});

    shown->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(shown->IsInScene());
    EXPECT_EQ(Kesto::GetScene().GetRendererNodeCount(), 0);
}

// ---- The registry ----------------------------------------------------------------------------------

TEST_F(SceneCullingTest, ABadHandleIsReportedAndIgnored)
{
    NewRenderer("r", Vector3f(0, 0, 5));
    BeginFrame();
    LogCapture log;
    for (int handle : {-1, 1, 7})
        EXPECT_EQ(Kesto::GetScene().RemoveRenderer(handle), nullptr) << handle;
    EXPECT_EQ(LogCapture::Count("Invalid SceneHandle"), 3) << LogCapture::All();
    EXPECT_EQ(Kesto::GetScene().GetRendererNodeCount(), 1);
}

// Removing a node moves the last one into its slot: that renderer learns its new handle, and a
// pending box refresh follows it.
TEST_F(SceneCullingTest, RemovingANodeMovesTheLastNodeAndItsDirtyBox)
{
    TestRenderer* first = NewRenderer("first", Vector3f(0, 0, 5));
    TestRenderer* second = NewRenderer("second", Vector3f(0, 0, 6));
    TestRenderer* third = NewRenderer("third", Vector3f(0, 0, 7));
    BeginFrame();
    Kesto::Scene& scene = Kesto::GetScene();
    ASSERT_EQ(scene.GetRendererNodeCount(), 3);
    TestRenderer* last = static_cast<TestRenderer*>(scene.GetRendererNode(2).renderer);
    TestRenderer* removed = static_cast<TestRenderer*>(scene.GetRendererNode(0).renderer);
    last->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 30));
    ASSERT_TRUE(scene.GetRendererNode(2).dirtyAABB);

    removed->SetVisible(false);
    EXPECT_EQ(scene.GetRendererNodeCount(), 2);
    EXPECT_EQ(last->GetSceneHandle(), 0);
    EXPECT_EQ(scene.GetRendererNode(0).renderer, last);
    scene.RecalculateDirtyBounds();
    EXPECT_EQ(scene.GetRendererAABB(0).GetCenter(), Vector3f(0, 0, 30));
    EXPECT_FALSE(scene.GetRendererNode(0).dirtyAABB);
    (void)first, (void)second, (void)third;
}

// Moving a renderer twice before a camera renders queues its box once.
TEST_F(SceneCullingTest, ARendererMovedTwiceIsQueuedOnce)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    BeginFrame();
    Kesto::Scene& scene = Kesto::GetScene();
    ASSERT_EQ(scene.GetDirtyAABBCount(), 0);
    r->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 6));
    r->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 7));
    EXPECT_EQ(scene.GetDirtyAABBCount(), 1);
    scene.RecalculateDirtyBounds();
    EXPECT_EQ(scene.GetRendererAABB(r->GetSceneHandle()).GetCenter(), Vector3f(0, 0, 7));
}

// While the lock is held adds are refused (-1): the renderer stays unregistered and registers at
// the next update by itself.
TEST_F(SceneCullingTest, AnAddUnderTheLockIsRefusedAndRetriedAtTheNextUpdate)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    Kesto::Scene& scene = Kesto::GetScene();
    scene.SetPreventAddRemoveRenderer(true);
    EXPECT_EQ(scene.AddRenderer(r), -1);
    RenderManager::UpdateAllRenderers();
    EXPECT_FALSE(r->IsInScene());
    EXPECT_EQ(scene.GetRendererNodeCount(), 0);
    scene.SetPreventAddRemoveRenderer(false);

    RenderManager::UpdateAllRenderers();
    EXPECT_TRUE(r->IsInScene());
    EXPECT_EQ(scene.GetRendererNodeCount(), 1);
}

// A renderer removed from a culling callback keeps its (disabled) node until the camera ends;
// later cameras of that camera render skip it.
TEST_F(SceneCullingTest, ARemovalFromACullCallbackWaitsForTheEndOfTheCamera)
{
    TestRenderer* hider = NewRenderer("hider", Vector3f(0, 0, 5));
    TestRenderer* other = NewRenderer("other", Vector3f(0, 0, 6));
    hider->wantsCullCallback = true;
    hider->GetGameObject().SetSupportedMessagesDirty();
    hider->onWillRender = [](TestRenderer& r) { r.SetVisible(false); };
    Camera* first = NewCamera("first");
    Camera* second = NewCamera("second");
    BeginFrame();
    Kesto::Scene& scene = Kesto::GetScene();

    scene.BeginCameraRender();
    EXPECT_EQ(VisibleNoCameraRender(*first), (std::vector<std::string>{"other", "hider"}));
    EXPECT_EQ(scene.GetRendererNodeCount(), 2);
    EXPECT_FALSE(hider->IsInScene());
    EXPECT_EQ(VisibleNoCameraRender(*second), std::vector<std::string>{"other"});
    scene.EndCameraRender();
    EXPECT_EQ(scene.GetRendererNodeCount(), 1);
    EXPECT_EQ(other->GetSceneHandle(), 0);
}

// A renderer destroyed from a culling callback leaves the camera's results: nothing reads the
// freed renderer, and its node goes when the camera ends.
TEST_F(SceneCullingTest, ARendererDestroyedByACullCallbackLeavesTheResults)
{
    TestRenderer* killer = NewRenderer("killer", Vector3f(0, 0, 6));
    TestRenderer* doomed = NewRenderer("doomed", Vector3f(0, 0, 5));
    killer->wantsCullCallback = true;
    killer->GetGameObject().SetSupportedMessagesDirty();
    GameObject* doomedObject = &doomed->GetGameObject();
    killer->onWillRender = [&doomedObject](TestRenderer&) {
        if (doomedObject != nullptr)
            DestroyObjectHighLevel(doomedObject, true);
        doomedObject = nullptr;
    };
    Camera* camera = NewCamera("camera");
    BeginFrame();

    EXPECT_EQ(Visible(*camera), std::vector<std::string>{"killer"});
    EXPECT_EQ(Kesto::GetScene().GetRendererNodeCount(), 1);
    EXPECT_EQ(Visible(*camera), std::vector<std::string>{"killer"});
}

namespace
{
// What the first "OnWillRenderObject" callback of a cull does to the other renderers.
enum class CallbackAction
{
    kNothing,
    kHideOthers,         // removes them from the scene; they stay alive
    kDestroyOthers,      // destroys their game objects
    kQuietWantsCallback, // a visible renderer that wanted no callback starts wanting one
};

struct CallbackCase
{
    const char* name;
    CallbackAction action;
    // Callbacks of the first cull after the first one's, and of the next frame's cull (sorted;
    // "first" stands for the renderer called first, "other" for the two others that wanted one).
    std::vector<std::string> laterCallbacks, nextFrameCallbacks;
    // Renderers of the first cull's results, sorted the same way.
    std::vector<std::string> results;
};

void PrintTo(const CallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class CullCallbackTest : public RendererWorld, public ::testing::WithParamInterface<CallbackCase>
{
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Every callback of a cull reaches the renderer it was culled with, as the renderers stood when
// the cull began: one removed by an earlier callback still gets its own this cull, one destroyed
// gets none (and nothing reads it), and one that starts wanting a callback gets it from the next
// cull.
TEST_P(CullCallbackTest, EachCallbackGoesToItsRendererThroughTheChangesOfEarlierCallbacks)
{
    const CallbackCase& c = GetParam();
    std::vector<TestRenderer*> renderers = {NewRenderer("p", Vector3f(0, 0, 5)), NewRenderer("q", Vector3f(0, 0, 6)),
                                            NewRenderer("r", Vector3f(0, 0, 7))};
    TestRenderer* quiet = NewRenderer("quiet", Vector3f(0, 0, 8));
    std::vector<std::string> calls;
    std::string first;
    bool acted = false;
    for (TestRenderer* renderer : renderers)
    {
        renderer->wantsCullCallback = true;
        renderer->GetGameObject().SetSupportedMessagesDirty();
    }
    for (TestRenderer* renderer : std::vector<TestRenderer*>{renderers[0], renderers[1], renderers[2], quiet})
        renderer->onWillRender = [&, c](TestRenderer& self) {
            const std::string name = self.GetGameObject().GetName();
            calls.push_back(name);
            if (acted)
                return;
            acted = true;
            first = name;
            for (TestRenderer*& other : renderers)
            {
                if (other == &self)
                    continue;
                if (c.action == CallbackAction::kHideOthers)
                    other->SetVisible(false);
                if (c.action == CallbackAction::kDestroyOthers)
                {
                    DestroyObjectHighLevel(&other->GetGameObject(), true);
                    other = nullptr;
                }
            }
            if (c.action == CallbackAction::kQuietWantsCallback)
            {
                quiet->wantsCullCallback = true;
                quiet->GetGameObject().SetSupportedMessagesDirty();
            }
        };
    Camera* camera = NewCamera("camera");
    BeginFrame();

    const auto named = [&first](std::vector<std::string> names) {
        for (std::string& name : names)
            if (name != "quiet")
                name = name == first ? "first" : "other";
        return Sorted(names);
    };
    const std::vector<std::string> results = Visible(*camera);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], first);
    EXPECT_EQ(named({calls.begin() + 1, calls.end()}), c.laterCallbacks);
    EXPECT_EQ(named(results), c.results);

    calls.clear();
    BeginFrame();
    Visible(*camera);
    EXPECT_EQ(named(calls), c.nextFrameCallbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CullCallbackTest,
    ::testing::Values(CallbackCase{"Nothing",
                                   CallbackAction::kNothing,
                                   {"other", "other"},
                                   {"first", "other", "other"},
                                   {"first", "other", "other", "quiet"}},
                      CallbackCase{"HideOthers",
                                   CallbackAction::kHideOthers,
                                   {"other", "other"},
                                   {"first"},
                                   {"first", "other", "other", "quiet"}},
                      CallbackCase{"DestroyOthers", CallbackAction::kDestroyOthers, {}, {"first"}, {"first", "quiet"}},
                      CallbackCase{"QuietWantsCallback",
                                   CallbackAction::kQuietWantsCallback,
                                   {"other", "other"},
                                   {"first", "other", "other", "quiet"},
                                   {"first", "other", "other", "quiet"}}),
    [](const ::testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

// One renderer, two cameras: seen by both in frame 1, one "became visible"; seen by neither from
// frame 2, one "became invisible", at the start of frame 3.
TEST_F(SceneCullingTest, VisibilityNoticesComeOncePerChange)
{
    TestRenderer* r = NewRenderer("r", Vector3f(0, 0, 5));
    Camera* a = NewCamera("a");
    Camera* b = NewCamera("b");
    struct Events
    {
        int visible = 0, invisible = 0;
    } events;
    const EventCallback onVisibility = [](void* user, void*, int id) {
        Events& e = *static_cast<Events*>(user);
        (id == 0 ? e.visible : e.invisible)++;
    };
    r->AddEvent(onVisibility, &events);

    BeginFrame(); // frame 1
    EXPECT_EQ(Visible(*a).size(), 1u);
    EXPECT_EQ(Visible(*b).size(), 1u);
    EXPECT_EQ(r->becameVisibleMessages, 1);
    EXPECT_EQ(events.visible, 1);
    EXPECT_TRUE(r->IsVisibleInScene());

    a->SetCullingMask(0);
    b->SetCullingMask(0);
    BeginFrame(); // frame 2
    EXPECT_TRUE(Visible(*a).empty());
    EXPECT_TRUE(Visible(*b).empty());
    EXPECT_EQ(r->becameInvisibleMessages, 0);

    BeginFrame(); // frame 3
    EXPECT_EQ(r->becameInvisibleMessages, 1);
    EXPECT_EQ(events.invisible, 1);
    EXPECT_FALSE(r->IsVisibleInScene());
    BeginFrame();
    EXPECT_EQ(r->becameInvisibleMessages, 1);
    EXPECT_EQ(r->becameVisibleMessages, 1);
    // The counters live on this test's stack; the world destroys the renderer after the test, and
    // its destroy notice must not reach them then.
    r->RemoveEvent(onVisibility, &events);
}

// The culling records the frustum pass reads follow every change of their nodes: adds, a layer
// change, a moved box, a removal that moves the last node into the freed slot, and a removal
// deferred under the lock.
TEST_F(SceneCullingTest, CullingRecordsFollowTheirNodesThroughEveryChange)
{
    Kesto::Scene& scene = Kesto::GetScene();
    auto expectRecordsInStep = [&scene](const char* step) {
        SCOPED_TRACE(step);
        for (int handle = 0; handle < scene.GetRendererNodeCount(); ++handle)
        {
            const SceneNode& node = scene.GetRendererNode(handle);
            const SceneCullNode& record = scene.GetCullNode(handle);
            EXPECT_EQ(record.box.GetCenter(), scene.GetRendererAABB(handle).GetCenter()) << handle;
            EXPECT_EQ(record.box.GetExtent(), scene.GetRendererAABB(handle).GetExtent()) << handle;
            EXPECT_EQ(int(record.layer), node.layer) << handle;
            EXPECT_EQ((record.flags & SceneCullNode::kHasRenderer) != 0, node.renderer != nullptr) << handle;
            EXPECT_EQ((record.flags & SceneCullNode::kDisabled) != 0, node.disable) << handle;
            EXPECT_EQ(record.lodIndexMask, node.lodIndexMask) << handle;
        }
    };
    TestRenderer* first = NewRenderer("first", Vector3f(0, 0, 5), 0, 0.5F);
    NewRenderer("second", Vector3f(0, 0, 6), 1, 1.0F);
    TestRenderer* third = NewRenderer("third", Vector3f(0, 0, 7), 2, 2.0F);
    BeginFrame();
    expectRecordsInStep("added");

    third->GetGameObject().SetLayer(3);
    third->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, 40));
    scene.RecalculateDirtyBounds();
    expectRecordsInStep("layer and box changed");
    EXPECT_EQ(scene.GetCullNode(third->GetSceneHandle()).box.GetCenter(), Vector3f(0, 0, 40));

    first->SetVisible(false);
    ASSERT_EQ(third->GetSceneHandle(), 0);
    expectRecordsInStep("the last node moved into the freed slot");

    {
        Kesto::ScenePreventAddRemoveRenderer lock(scene);
        third->SetVisible(false);
        expectRecordsInStep("removal deferred");
        EXPECT_NE(scene.GetCullNode(0).flags & SceneCullNode::kDisabled, 0);
    }
    scene.EndCameraRender();
    EXPECT_EQ(scene.GetRendererNodeCount(), 1);
    expectRecordsInStep("deferred removal done");
}
