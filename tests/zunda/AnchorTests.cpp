// Anchors on a camera's screen, a clipped or unclipped panel and a widget's rectangle.
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Camera/RenderManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAnchor.h"
#include "zunda/UIRoot.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::UIAnchor;
using zunda::UIPanel;

// UIRoot is reset inside the world's lifetime, after its set-up and before its tear-down. The
// panel test measures the screen in real pixels, which holds only while no root left by another
// test is around.
class ZundaAnchor : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        zunda::UIRoot::ResetForTests();
    }
    void TearDown() override
    {
        zunda::UIRoot::ResetForTests();
        ZundaWorld::TearDown();
    }
    // Leaves the anchor without a target and unplaced: the caller sets a camera, panel or widget,
    // then calls Start or Update. A null parent puts the object at the top of the scene. The
    // offset is a fraction of the target's size, not a distance.
    static UIAnchor* NewAnchor(GameObject* parent, UIAnchor::Side side, Vector2 offset)
    {
        UIAnchor* anchor = NewObject("anchored", parent)->AddComponent<UIAnchor>();
        anchor->side = side;
        anchor->relativeOffset = offset;
        return anchor;
    }
    // World position, so anchors under different parents can be compared.
    static Vector3 Position(UIAnchor* anchor) { return anchor->get_transform()->get_position(); }
};

// The view is 1000 by 500 units, so its edges lie at ±500 and ±250. TopRight with -0.1 gives 500 -
// 100 = 400, Center with 0.25 gives 250, and Bottom with 0.5 gives -250 + 250 = 0.
TEST_F(ZundaAnchor, CameraScreenSidesWithRelativeOffsets)
{
    KestoEngine::Camera* camera = NewObject("camera")->AddComponent<KestoEngine::Camera>();
    camera->set_orthographic(true);
    RenderManager::SetWindowRect({0.0F, 0.0F, 1000.0F, 500.0F}); // the camera fills a 1000 × 500 window
    camera->set_orthographicSize(250); // one world unit per pixel, the origin at the screen's centre
    struct Case
    {
        UIAnchor::Side side;
        Vector2 offset;
        Vector3 expected;
    };
    const Case cases[] = {
        {UIAnchor::Side::TopRight, {-0.1f, 0}, {400, 250, 0}},
        {UIAnchor::Side::BottomLeft, {0, 0}, {-500, -250, 0}},
        {UIAnchor::Side::Center, {0.25f, 0}, {250, 0, 0}},
        {UIAnchor::Side::Bottom, {0, 0.5f}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        UIAnchor* anchor = NewAnchor(nullptr, c.side, c.offset);
        anchor->uiCamera = camera;
        // Start alone must place the object; no Update follows.
        anchor->Start();
        // Through the camera's projection and back: within float rounding.
        EXPECT_NEAR(c.expected.x, Position(anchor).x, 1e-3f) << int(c.side);
        EXPECT_NEAR(c.expected.y, Position(anchor).y, 1e-3f) << int(c.side);
        EXPECT_NEAR(c.expected.z, Position(anchor).z, 1e-3f) << int(c.side);
    }
}

TEST_F(ZundaAnchor, PanelsAnchorToTheirClipAreaOrToTheScreen)
{
    // Only the name says root: the object carries a panel and no UIRoot component.
    GameObject* root = NewObject("UI Root");
    UIPanel* panel = root->AddComponent<UIPanel>();
    UIAnchor* anchor = NewAnchor(root, UIAnchor::Side::TopLeft, {0, 0});
    anchor->panelContainer = panel;
    anchor->Update(); // 1024 x 768 screen in real pixels without a root
    // Without clipping the panel stands for the whole screen, centred on the origin: left is -1024
    // / 2, top is 768 / 2.
    EXPECT_TRUE(Position(anchor).Equals(Vector3(-512, 384, 0)));

    panel->set_clipping(zunda::UIDrawCall::Clipping::AlphaClip);
    // The range is centre x, centre y, width, height. The left edge is 10 - 100 / 2 = -40 and the
    // top edge 20 + 60 / 2 = 50.
    panel->set_clipRange(Vector4(10, 20, 100, 60));
    // The same anchor is updated again, so it must notice that its panel has become clipped.
    anchor->Update();
    EXPECT_TRUE(Position(anchor).Equals(Vector3(-40, 50, 0)));
}

TEST_F(ZundaAnchor, WidgetsAnchorToTheirRectangleInTheirParentsSpace)
{
    GameObject* root = NewObject("UI Root");
    root->AddComponent<UIPanel>();
    QuadWidget* widget = NewWidget(root, NewMaterial("Atlas"), 0);
    // The widget's scale is its size here, 200 by 100. Its right edge is 30 + 200 / 2 = 130, and a
    // side anchor stays at the middle height, 40.
    widget->get_cachedTransform()->set_localScale(Vector3(200, 100, 1));
    widget->get_cachedTransform()->set_localPosition(Vector3(30, 40, 0));
    UIAnchor* anchor = NewAnchor(root, UIAnchor::Side::Right, {0, 0});
    anchor->widgetContainer = widget;
    anchor->Update();
    EXPECT_TRUE(Position(anchor).Equals(Vector3(130, 40, 0)));
}
// Anchors after frames in which nothing changed: when their target or the screen changes, the
// anchored object stands that frame where a new anchor with the same settings puts it. The
// anchored objects stand outside the panel's tree, so a move of the panel reaches them only
// through their anchor.
TEST_F(ZundaAnchor, AnAnchorWhoseTargetOrScreenChangedAfterStillFramesStandsWhereAFreshOneDoes)
{
    KestoEngine::Camera* camera = NewObject("camera")->AddComponent<KestoEngine::Camera>();
    camera->set_orthographic(true);
    RenderManager::SetWindowRect({0.0F, 0.0F, 1000.0F, 500.0F});
    camera->set_orthographicSize(250);
    GameObject* root = NewObject("UI Root");
    UIPanel* panel = root->AddComponent<UIPanel>();
    QuadWidget* widget = NewWidget(root, NewMaterial("Atlas"), 0);
    widget->get_cachedTransform()->set_localScale(Vector3(200, 100, 1));
    widget->get_cachedTransform()->set_localPosition(Vector3(30, 40, 0));

    enum class Target
    {
        Camera,
        Panel,
        Widget
    };
    struct Step
    {
        const char* name;
        Target target;
        // Receives the step's anchor, for the steps that alter the anchor itself; the others
        // change the shared scene through their captures.
        std::function<void(UIAnchor*)> change;
    };
    // The order matters: camera, window, panel and widget are shared and never put back, so a step
    // starts from the scene the earlier ones left. The zoom, for instance, happens in the 800 x
    // 600 window with the camera already moved. Changes to an anchor do not carry over, as each
    // step makes its own.
    const Step steps[] = {
        {"standing still", Target::Camera, [](UIAnchor*) {}},
        {"window resized", Target::Camera,
         [](UIAnchor*) {
             // The height seen stays 500 units but the width shrinks from 1000 to 500 * 800 / 600,
             // about 667. The anchor's x therefore goes from 500 - 100 = 400 to about 333 - 67 =
             // 267.
             RenderManager::SetWindowRect({0.0F, 0.0F, 800.0F, 600.0F});
         }},
        {"camera moved", Target::Camera,
         [&](UIAnchor*) { camera->get_transform()->set_position(Vector3(40, -20, 0)); }},
        {"camera zoomed", Target::Camera, [&](UIAnchor*) { camera->set_orthographicSize(125); }},
        {"camera's viewport changed", Target::Camera,
         [&](UIAnchor*) { camera->set_rect(KestoEngine::Rect(0.5f, 0, 0.5f, 1)); }},
        {"anchored object moved away", Target::Camera,
         [](UIAnchor* a) { a->get_transform()->set_position(Vector3(3, 4, 0)); }},
        {"side and offset changed", Target::Camera,
         [](UIAnchor* a) {
             // Here the target stays still and the anchor's own settings change, so watching the
             // target alone would miss it.
             a->side = UIAnchor::Side::BottomLeft;
             a->relativeOffset = Vector2(0.1f, 0.2f);
         }},
        {"panel clipped", Target::Panel,
         [&](UIAnchor*) {
             panel->set_clipping(zunda::UIDrawCall::Clipping::AlphaClip);
             panel->set_clipRange(Vector4(10, 20, 100, 60));
         }},
        {"clip range moved", Target::Panel, [&](UIAnchor*) { panel->set_clipRange(Vector4(-30, 5, 80, 40)); }},
        {"panel moved", Target::Panel, [&](UIAnchor*) { root->get_transform()->set_localPosition(Vector3(6, 8, 0)); }},
        {"widget moved", Target::Widget,
         [&](UIAnchor*) { widget->get_cachedTransform()->set_localPosition(Vector3(-50, 10, 0)); }},
        {"widget rescaled", Target::Widget,
         [&](UIAnchor*) { widget->get_cachedTransform()->set_localScale(Vector3(120, 60, 1)); }},
        {"widget's parent moved", Target::Widget,
         [&](UIAnchor*) { root->get_transform()->set_localPosition(Vector3(-9, 2, 0)); }},
    };
    // Sets one target and leaves the other two unset, so the step tests that kind of target alone.
    const auto aim = [&](UIAnchor* a, Target target) {
        if (target == Target::Camera)
            a->uiCamera = camera;
        else if (target == Target::Panel)
            a->panelContainer = panel;
        else
            a->widgetContainer = widget;
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        UIAnchor* anchor = NewAnchor(nullptr, UIAnchor::Side::TopRight, {-0.1f, 0.05f});
        aim(anchor, s.target);
        anchor->Start();
        // Several quiet frames let an anchor that skips work when nothing changed settle into
        // skipping before the change arrives.
        for (int still = 0; still < 3; ++still)
            anchor->Update();
        s.change(anchor);
        // Exactly one Update after the change: an anchor that catches up a frame late fails.
        anchor->Update();

        // Side and offset are copied from the anchor after the change, not from the starting
        // values, because one step alters them.
        UIAnchor* fresh = NewAnchor(nullptr, anchor->side, anchor->relativeOffset);
        aim(fresh, s.target);
        fresh->Start();
        // The fresh anchor has no earlier frames to remember, so its place is the reference. Only
        // agreement is checked here; the tests above check the positions themselves.
        const Vector3 got = Position(anchor), want = Position(fresh);
        EXPECT_NEAR(want.x, got.x, 1e-3f);
        EXPECT_NEAR(want.y, got.y, 1e-3f);
        EXPECT_NEAR(want.z, got.z, 1e-3f);
    }
}
} // namespace
} // namespace zundatest
