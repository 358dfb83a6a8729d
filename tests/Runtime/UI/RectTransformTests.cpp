/*
 * Checks how a rect transform works out its rectangle and local position from its anchors, pivot,
 * size delta and parent rectangle, and how changes travel through the hierarchy and back into the
 * anchored position. Trees are built with NewElement, which gives every object a probe, so the
 * messages it hears land by name in two global lists. Those lists outlive a test: SetUp clears
 * one, and the test that reads the other clears it itself. Several tests call GetRect before the
 * change they examine, so that the rectangles are settled and only that change is seen. The last
 * test covers snapping to a canvas's pixel grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Runtime/UI/DimensionProbe.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
void RegisterProbe()
{
    RegisterClass_DimensionProbe();
}

class RectTransformTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(&RegisterProbe); }
    void SetUp() override { g_Dimensions.clear(); }
    void TearDown() override { DestroyAllGameObjectsAndComponents(); }

    // A game object with a rect transform (child of `parent` when given) and a message probe.
    static RectTransform& NewElement(const char* name, RectTransform* parent = nullptr)
    {
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        go->SetName(name);
        auto* rt = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
        rt->Reset();
        go->AddComponentInternal(rt);
        auto* probe = static_cast<DimensionProbe*>(Object::Produce(ClassID_DimensionProbe));
        go->AddComponentInternal(probe);
        // The child joins its parent before activation. KeepLocalPose carries no world pose over,
        // so the reset values hold unchanged under the parent.
        if (parent != nullptr)
            rt->SetParent(parent, SetParentOption::KeepLocalPose);
        go->Activate();
        return *rt;
    }
    // A parent whose rectangle is (0, 0, 200, 100) in its own space: pivot and anchors at 0.
    static RectTransform& NewParent200x100()
    {
        RectTransform& p = NewElement("parent");
        p.SetPivot(Vector2f(0, 0));
        p.SetAnchorMin(Vector2f(0, 0));
        p.SetAnchorMax(Vector2f(0, 0));
        p.SetSizeDelta(Vector2f(200, 100));
        return p;
    }
};

TEST_F(RectTransformTest, DefaultsUnderAParentRectangle)
{
    RectTransform& parent = NewParent200x100();
    EXPECT_EQ(Rectf(0, 0, 200, 100), parent.GetRect());
    RectTransform& child = NewElement("child", &parent);
    child.DirtyRect();
    // By default both anchors sit at the parent's middle, so the size delta of 100 x 100 is the
    // size itself. The pivot of 0.5 puts the corner at -50, and the local position is half of 200
    // x 100.
    EXPECT_EQ(Rectf(-50, -50, 100, 100), child.GetRect());
    EXPECT_FLOAT_EQ(100.0F, child.GetLocalPosition().x);
    EXPECT_FLOAT_EQ(50.0F, child.GetLocalPosition().y);
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParent)
{
    RectTransform& parent = NewParent200x100();
    RectTransform& child = NewElement("child", &parent);
    child.SetAnchorMin(Vector2f(0, 0));
    child.SetAnchorMax(Vector2f(1, 1));
    child.SetSizeDelta(Vector2f(-20, -20));
    // The anchors span the whole parent, so the size is 200 - 20 by 100 - 20. With the pivot in
    // the middle the corner lies at -90, -40.
    EXPECT_EQ(Rectf(-90, -40, 180, 80), child.GetRect());
    EXPECT_FLOAT_EQ(100.0F, child.GetLocalPosition().x);
}

TEST_F(RectTransformTest, SettersIgnoreChangesWithinTheTolerance)
{
    struct Case
    {
        float width;
        bool applied;
    };
    // The stored width is 100. A difference of 0.00005 is dropped without a message and one of
    // 0.001 is applied, so the tolerance lies between them. NaN must count as a change, although
    // any ordered comparison with it is false.
    const Case cases[] = {{100.00005F, false}, {100.001F, true}, {std::nanf(""), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        RectTransform& rt = NewElement("element");
        rt.GetRect();
        g_Dimensions.clear();
        rt.SetSizeDelta(Vector2f(c.width, 100));
        EXPECT_EQ(c.applied, !g_Dimensions.empty());
        const float stored = rt.GetSizeDelta().x;
        if (std::isnan(c.width))
            EXPECT_TRUE(std::isnan(stored));
        else
            EXPECT_EQ(c.applied ? c.width : 100.0F, stored);
    }
}

TEST_F(RectTransformTest, DimensionChangesReachTheChangedChildrenBeforeTheParent)
{
    RectTransform& root = NewParent200x100();
    RectTransform& a = NewElement("a", &root);
    a.SetAnchorMin(Vector2f(0, 0));
    a.SetAnchorMax(Vector2f(1, 1));
    a.SetSizeDelta(Vector2f(0, 0));
    RectTransform& a1 = NewElement("a1", &a);
    a1.SetAnchorMin(Vector2f(0, 0));
    a1.SetAnchorMax(Vector2f(1, 0));
    RectTransform& fixed = NewElement("fixed", &root); // anchored at a point: its size stays
    fixed.GetRect();
    a1.GetRect();
    g_Dimensions.clear();
    root.SetSizeDelta(Vector2f(300, 100));
    // `a` spans its parent and grows from 200 to 300, and `a1` spans the width of `a`, so both
    // change. Each is reported before the object above it. `fixed` keeps its size and is absent
    // from the list, although its parent changed.
    EXPECT_EQ((std::vector<std::string>{"a1", "a", "parent"}), g_Dimensions);
    EXPECT_FLOAT_EQ(400.0F, a1.GetRect().width) << "the parent's 300 plus its own size delta of 100";
}

TEST_F(RectTransformTest, MovingThePositionMovesTheAnchoredPosition)
{
    RectTransform& parent = NewParent200x100();
    RectTransform& child = NewElement("child", &parent);
    child.GetRect();
    Vector3f p = child.GetLocalPosition();
    child.SetLocalPosition(Vector3f(p.x + 5, p.y, p.z));
    EXPECT_FLOAT_EQ(5.0F, child.GetAnchoredPosition().x);
    EXPECT_FLOAT_EQ(0.0F, child.GetAnchoredPosition().y);
}
TEST_F(RectTransformTest, ReparentingThatKeepsTheWorldPoseKeepsTheWorldPositionAndTheSize)
{
    RectTransform& from = NewParent200x100();
    RectTransform& to = NewParent200x100();
    to.SetLocalPosition(Vector3f(30, -20, 0));
    to.SetLocalScale(Vector3f(2, 2, 1));
    to.SetAnchorMin(Vector2f(0, 0));
    // Stretched over its parent, so its size depends on the parent's rectangle.
    RectTransform& child = NewElement("child", &from);
    child.SetAnchorMin(Vector2f(0, 0));
    child.SetAnchorMax(Vector2f(1, 1));
    child.SetSizeDelta(Vector2f(-100, -50));
    // The new parent is made 50 x 40 so that the two parents differ. The child measures 200 - 100
    // by 100 - 50, that is 100 x 50; to keep this it needs size deltas of 100 - 50 = 50 and 50 -
    // 40 = 10.
    to.SetSizeDelta(Vector2f(50, 40));
    const Vector3f world = child.GetPosition();
    const Rectf before = child.GetRect();
    ASSERT_EQ(100.0F, before.width);
    child.SetParent(&to, SetParentOption::KeepWorldPose);
    EXPECT_NEAR(world.x, child.GetPosition().x, 1e-4F);
    EXPECT_NEAR(world.y, child.GetPosition().y, 1e-4F);
    EXPECT_FLOAT_EQ(before.width, child.GetRect().width) << "the size delta takes up the parent's change";
    EXPECT_FLOAT_EQ(before.height, child.GetRect().height);
    EXPECT_FLOAT_EQ(50.0F, child.GetSizeDelta().x);
    EXPECT_FLOAT_EQ(10.0F, child.GetSizeDelta().y);
}

TEST_F(RectTransformTest, SmartDefaultsTakeTheSpritesSizeAndOrigin)
{
    struct Case
    {
        const char* name;
        bool renderer, sprite;
        Vector2f sizeDelta, pivot;
    };
    const Case cases[] = {
        {"no sprite renderer: unchanged", false, false, Vector2f(100, 100), Vector2f(0.5F, 0.5F)},
        {"a renderer without a sprite", true, false, Vector2f(1, 1), Vector2f(0.5F, 0.5F)},
        // 64 x 32 pixels at 32 pixels a unit; an offset of 16 pixels puts the bounds' centre half
        // a unit left of the origin, so the origin is three quarters in from the left.
        {"a sprite", true, true, Vector2f(2, 1), Vector2f(0.75F, 0.5F)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        if (c.renderer)
        {
            auto* renderer = static_cast<SpriteRenderer*>(Object::Produce(ClassID(SpriteRenderer)));
            renderer->Reset();
            go->AddComponentInternal(renderer);
            if (c.sprite)
            {
                auto* sprite = static_cast<Sprite*>(Object::Produce(ClassID(Sprite)));
                sprite->Initialize(Rectf(0, 0, 64, 32), Vector2f(16, 0), Vector4f(0, 0, 0, 0), 32);
                renderer->SetSprite(PPtr<Sprite>(sprite));
            }
        }
        auto* rt = static_cast<RectTransform*>(Object::Produce(ClassID(RectTransform)));
        rt->Reset();
        go->AddComponentInternal(rt);
        // SmartReset looks for the sprite on the same game object, so the renderer and the rect
        // transform must both be added first. For the sprite the left edge is 1.5 units from the
        // origin, and 1.5 / 2 gives the pivot of 0.75.
        rt->SmartReset();
        EXPECT_EQ(c.sizeDelta, rt->GetSizeDelta());
        EXPECT_EQ(c.pivot, rt->GetPivot());
    }
}

TEST_F(RectTransformTest, OnlyAPositionChangeFromOutsideMovesTheAnchoredPosition)
{
    struct Case
    {
        const char* name;
        int mask;
        float anchoredX;
    };
    const Case cases[] = {
        {"a move (0x1)", 0x1, 5.0F},
        {"the rect transform's own move (0x41)", 0x41, 0.0F},
        {"a sibling-order change (0x81)", 0x81, 0.0F},
        {"a rotation (0x2)", 0x2, 0.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RectTransform& parent = NewParent200x100();
        RectTransform& child = NewElement("child", &parent);
        child.GetRect();
        const Vector3f p = child.GetLocalPosition();
        // The position moves by 5 without a message, and the handler is then called by hand, so
        // the cases differ only in the mask. 0x41 and 0x81 both contain the move bit 0x1; the
        // extra bit must keep the anchored position at 0.
        child.SetLocalPositionWithoutNotification(Vector3f(p.x + 5, p.y, p.z));
        child.OnTransformChanged(c.mask);
        EXPECT_FLOAT_EQ(c.anchoredX, child.GetAnchoredPosition().x);
    }
}

TEST_F(RectTransformTest, DestroyingARectTransformTellsItsHierarchy)
{
    // SetUp does not clear this list, so names from earlier tests could still be in it.
    g_Removed.clear();
    RectTransform& parent = NewParent200x100();
    NewElement("child", &parent);
    parent.Deactivate(kNormalDeactivate);
    EXPECT_TRUE(g_Removed.empty()) << "a deactivation alone removes nothing";
    parent.Deactivate(kWillDestroySingleComponentDeactivate);
    // The removal is told from the top down, the reverse of the order for dimension changes.
    EXPECT_EQ((std::vector<std::string>{"parent", "child"}), g_Removed);
}

TEST_F(RectTransformTest, PointsAndRectanglesSnapToTheCanvasPixelGrid)
{
    // A canvas whose rectangle starts at x 0, at scale 2; elements at the origin of their parents.
    RectTransform& canvasRect = NewParent200x100();
    auto* canvas = static_cast<Canvas*>(Object::Produce(ClassID(Canvas)));
    canvas->Reset();
    canvasRect.GetGameObject().AddComponentInternal(canvas);
    canvas->SetRenderMode(Canvas::kScreenSpaceOverlay); // a new canvas is in world space
    canvas->SetScaleFactor(2);
    // With pivot and anchors all at the corner, an element's origin falls on its parent's, so the
    // anchored position is the whole offset.
    auto atOrigin = [](RectTransform& rt) {
        rt.SetPivot(Vector2f(0, 0));
        rt.SetAnchorMin(Vector2f(0, 0));
        rt.SetAnchorMax(Vector2f(0, 0));
        rt.SetSizeDelta(Vector2f(20, 20));
    };
    RectTransform& element = NewElement("element", &canvasRect);
    atOrigin(element);
    RectTransform& shifted = NewElement("shifted", &canvasRect);
    atOrigin(shifted);
    shifted.SetAnchoredPosition(Vector2f(0.25F, 0));
    RectTransform& inner = NewElement("inner", &shifted);
    atOrigin(inner);

    struct Case
    {
        const char* name;
        Transform* element;
        Canvas* canvas;
        float x, expected;
    };
    const Case cases[] = {
        {"10.3 at scale 2", &element, canvas, 10.3F, 10.5F},
        // The ancestor at 0.25 first moves the point by -0.25; 10.3 in the canvas snaps to 10.5.
        {"under an ancestor at 0.25", &inner, canvas, 10.3F, 10.25F},
        {"no canvas", &element, nullptr, 10.3F, 10.3F},
        {"no element", nullptr, canvas, 10.3F, 10.3F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At scale 2 the grid step is half a unit: 10.3 * 2 = 20.6 rounds to 21, which is 10.5.
        // For `inner` the result goes back into its own space, 10.5 - 0.25 = 10.25. Without a
        // canvas or an element the point comes back as given.
        EXPECT_NEAR(c.expected, UI::PixelAdjustPoint(Vector2f(c.x, 0), c.element, c.canvas).x, 1e-5F);
    }
    element.SetSizeDelta(Vector2f(20.3F, 20));
    // The width snaps like a point, 20.3 * 2 = 40.6 to 41 and so 20.5, while the corner at 0 is
    // already on the grid.
    const Rectf snapped = UI::PixelAdjustRect(&element, canvas);
    EXPECT_NEAR(0.0F, snapped.x, 1e-5F);
    EXPECT_NEAR(20.5F, snapped.width, 1e-5F);
    EXPECT_EQ(Rectf(), UI::PixelAdjustRect(nullptr, canvas));
    canvas->SetRenderMode(Canvas::kWorldSpace);
    EXPECT_NEAR(20.3F, UI::PixelAdjustRect(&element, canvas).width, 1e-5F) << "world space: unchanged";
}
} // namespace
