// The render manager's camera order: on-screen cameras by depth (equal depths in the order they
// were added), cameras with a target texture in the off-screen pass before them, requests made
// during a pass applied after it, and the current camera when cameras leave.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include <functional>

namespace
{
class RenderOrder : public CameraTestWorld
{
public:
    // One frame's two passes, as the player loop runs them.
    void RenderFrame()
    {
        RenderManager& manager = GetRenderManager();
        manager.RenderOffscreenCameras();
        manager.RenderCameras();
    }
};

Camera* gToDisable = nullptr;
} // namespace

TEST_F(RenderOrder, CamerasRenderInOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(RenderOrder&)> build;
        std::vector<std::string> rendered;
        std::vector<std::string> onscreenAfter;
    };
    const Case cases[] = {
        {"depths 0, -1, 0: the lower first, equal depths as added",
         [](RenderOrder& w) {
             w.NewCamera("first 0", 0.0F);
             w.NewCamera("-1", -1.0F);
             w.NewCamera("second 0", 0.0F);
         },
         {"-1", "first 0", "second 0"},
         {"-1", "first 0", "second 0"}},
        {"a depth change moves nothing until the camera is added again",
         [](RenderOrder& w) {
             Camera* a = w.NewCamera("a", 0.0F);
             w.NewCamera("b", 1.0F);
             a->SetDepth(2.0F);
             EXPECT_EQ((std::vector<std::string>{"a", "b"}), Names(GetRenderManager().GetOnscreenCameras()));
             a->AwakeFromLoad(kDefaultAwakeFromLoad); // a changed property re-adds it
         },
         {"b", "a"},
         {"b", "a"}},
        {"a target texture renders first whatever its depth, and moves an on-screen camera",
         [](RenderOrder& w) {
             w.NewCamera("low", -5.0F);
             Camera* target = w.NewCamera("target", 10.0F);
             target->SetTargetTexture(w.NewTexture(64, 64));
             w.NewCamera("high", 1.0F);
         },
         {"target", "low", "high"},
         {"low", "high"}},
        {"a camera disabled during another's cull is skipped and gone after the pass",
         [](RenderOrder& w) {
             w.NewCamera("culls", 0.0F);
             gToDisable = w.NewCamera("disabled", 1.0F);
             w.NewCamera("last", 2.0F);
             s_OnCull = [](Camera& culling) {
                 if (NameOf(&culling) == "culls")
                 {
                     gToDisable->SetEnabled(false);
                     EXPECT_EQ(3u, GetRenderManager().GetOnscreenCameras().size()) << "still listed during the pass";
                 }
             };
         },
         {"culls", "last"},
         {"culls", "last"}},
        {"a camera enabled during the pass joins after it",
         [](RenderOrder& w) {
             gToDisable = w.NewCamera("late", -1.0F);
             gToDisable->SetEnabled(false);
             w.NewCamera("on", 0.0F);
             s_OnCull = [](Camera&) { gToDisable->SetEnabled(true); };
         },
         {"on"},
         {"late", "on"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build(*this);
        RenderFrame();
        EXPECT_EQ(c.rendered, Rendered());
        EXPECT_EQ(c.onscreenAfter, Names(GetRenderManager().GetOnscreenCameras()));
        TearDown();
    }
    SetUp(); // the fixture's own tear-down follows
}

// Every on-screen camera is wrapped in the scene's begin and end and culled before it is drawn;
// off-screen cameras are not wrapped.
TEST_F(RenderOrder, SceneStepsWrapOnscreenCamerasOnly)
{
    NewCamera("screen");
    NewCamera("offscreen")->SetTargetTexture(NewTexture(32, 32));
    RenderFrame();
    EXPECT_EQ((std::vector<std::string>{"cull offscreen", "render offscreen", "begin", "cull screen", "render screen",
                                        "end"}),
              Steps());
}

TEST_F(RenderOrder, RemovingTheCurrentCameraMakesTheFirstOnscreenOneCurrent)
{
    Camera* a = NewCamera("a", 0.0F);
    Camera* b = NewCamera("b", 1.0F);
    Camera* target = NewCamera("target", 0.0F);
    target->SetTargetTexture(NewTexture(16, 16));
    RenderManager& manager = GetRenderManager();

    manager.RenderCameras();
    ASSERT_EQ(b, manager.GetCurrentCameraPtr()) << "the last camera drawn stays current";
    b->SetEnabled(false);
    EXPECT_EQ(a, manager.GetCurrentCameraPtr());

    manager.SetCurrentCamera(target);
    a->SetEnabled(false);
    EXPECT_EQ(target, manager.GetCurrentCameraPtr()) << "only the current camera's removal moves it";
    target->SetEnabled(false);
    EXPECT_EQ(nullptr, manager.GetCurrentCameraPtr()) << "no on-screen camera left";
}

// A destroyed camera that never left the lists is skipped.
TEST_F(RenderOrder, DestroyedCameraEntriesAreSkipped)
{
    NewCamera("kept", 0.0F);
    Camera* gone = NewCamera("gone", 1.0F);
    GameObject* go = gone->GetGameObjectPtr();
    go->GetComponentContainerInternal().erase(go->GetComponentContainerInternal().begin() + 1);
    delete_object_internal(gone); // no deactivation: the entry stays behind
    RenderFrame();
    EXPECT_EQ((std::vector<std::string>{"kept"}), Rendered());
    EXPECT_EQ(nullptr, GetRenderManager().GetCurrentCameraPtr()) << "a null entry leaves no current camera";
}

// The window rectangle reaches the on-screen cameras whose aspect follows it.
TEST_F(RenderOrder, WindowChangesReachImplicitAspects)
{
    Camera* follows = NewCamera("follows");
    Camera* fixed = NewCamera("fixed");
    fixed->SetAspect(2.0F);
    EXPECT_FLOAT_EQ(kWindowWidth / kWindowHeight, follows->GetAspect());
    RenderManager::SetWindowRect({0.0F, 0.0F, 300.0F, 100.0F});
    EXPECT_FLOAT_EQ(3.0F, follows->GetAspect());
    EXPECT_FLOAT_EQ(2.0F, fixed->GetAspect());
}

// Renderables are drawn by render-queue key; equal keys keep their order; removal takes every
// entry of a renderable.
TEST_F(RenderOrder, CameraRenderablesKeepQueueOrder)
{
    struct Named : Renderable
    {
        explicit Named(int id) : id(id) {}
        void RenderRenderable(CullResults&) override {}
        int id;
    };
    Named a(1), b(2), c(3);
    RenderManager& manager = GetRenderManager();
    manager.AddCameraRenderable(&a, 3000);
    manager.AddCameraRenderable(&b, 2501);
    manager.AddCameraRenderable(&c, 3000);
    manager.AddCameraRenderable(&a, 2000);
    std::vector<int> order;
    for (const auto& entry : manager.GetRenderables())
        order.push_back(static_cast<Named*>(entry.second)->id);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 3}), order);
    manager.RemoveCameraRenderable(&a);
    order.clear();
    for (const auto& entry : manager.GetRenderables())
        order.push_back(static_cast<Named*>(entry.second)->id);
    EXPECT_EQ((std::vector<int>{2, 3}), order);
}

// The renderers' update waits for the particle jobs, then brings the renderers up to date.
TEST_F(RenderOrder, UpdateAllRenderersRunsTheRenderersUpdate)
{
    RenderManager::UpdateAllRenderers();
    EXPECT_EQ((std::vector<std::string>{"renderers"}), Steps());
}
