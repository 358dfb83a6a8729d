/*
 * Checks the script rect transform and its utility functions against the engine's layout
 * arithmetic. Elements are built as real engine objects, usually under a parent whose rectangle
 * starts at its own origin, and are then driven through their script handles. Expected numbers
 * follow from anchors, pivot, size delta and the parent's size. The event test uses a static
 * delegate that outlives a test, so it resets that delegate at its start and at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/UI/RectTransform.h"
#include "scripting-api/canvas/RectTransform.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace ReapplyTest
{
// The transforms passed to the listener, in call order. The event test clears it before adding its
// listener.
std::vector<brask::Object*> g_Driven;
class Listener : public brask::Object
{
    BRASK_CLASS(Listener, brask::Object)
public:
    void OnReapply(KestoEngine::RectTransform* driven) { g_Driven.push_back(driven); }
};
// The registered name and the single parameter are what the event test uses to look the method up.
void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    c.Name("ReapplyTest", "Listener").Method("OnReapply", &Listener::OnReapply);
}
} // namespace ReapplyTest

namespace
{
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using ScriptRect = KestoEngine::RectTransform;
using Edge = KestoEngine::RectTransform::Edge;
using Axis = KestoEngine::RectTransform::Axis;

// Builders for elements and parents, and a flat snapshot of the layout values for comparing before
// and after.
class RectTransformApi : public CanvasScriptTest
{
protected:
    // A game object with an engine rect transform, under `parent` when given; its script handle.
    static ScriptRect* NewElement(ScriptRect* parent = nullptr)
    {
        GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
        go->Reset();
        auto* rt = static_cast<::RectTransform*>(Object::Produce(ClassID(RectTransform)));
        rt->Reset();
        // The rect transform must be on the game object before it is parented and before the
        // object is activated.
        go->AddComponentInternal(rt);
        if (parent != nullptr)
            rt->SetParent(EngineTransform(parent), SetParentOption::KeepLocalPose);
        go->Activate();
        return HandleOf<ScriptRect>(rt);
    }
    // Anchors and pivot at 0: the rectangle (0, 0, w, h) in its own space.
    static ScriptRect* NewParent(float w, float h)
    {
        // With both anchors at the same point the parent's size is its size delta alone, and with
        // the pivot at 0 the rectangle starts at the origin. Child positions can then be read as
        // distances from the parent's lower left corner.
        ScriptRect* p = NewElement();
        p->set_pivot(Vector2(0, 0));
        p->set_anchorMin(Vector2(0, 0));
        p->set_anchorMax(Vector2(0, 0));
        p->set_sizeDelta(Vector2(w, h));
        return p;
    }
    // The order matters, as the flip test uses the indices: 0 and 1 anchor minimum, 2 and 3 anchor
    // maximum, 4 and 5 anchored position, 6 and 7 size delta, 8 and 9 pivot.
    static std::vector<float> Values(ScriptRect* r)
    {
        return {r->get_anchorMin().x, r->get_anchorMin().y,        r->get_anchorMax().x,
                r->get_anchorMax().y, r->get_anchoredPosition().x, r->get_anchoredPosition().y,
                r->get_sizeDelta().x, r->get_sizeDelta().y,        r->get_pivot().x,
                r->get_pivot().y};
    }
};

// One call that returns the whole placement must give exactly what the separate getters give. Each
// property gets its own values, so that a swapped field would be noticed.
TEST_F(RectTransformApi, APlacementReadsWhatTheEightGettersRead)
{
    ScriptRect* parent = NewParent(200, 100);
    ScriptRect* r = NewElement(parent);
    r->set_anchorMin(Vector2(0.1f, 0.2f));
    r->set_anchorMax(Vector2(0.7f, 0.9f));
    r->set_pivot(Vector2(0.25f, 0.75f));
    r->set_sizeDelta(Vector2(30, 40));
    r->set_anchoredPosition(Vector2(5, -6));
    r->set_localScale(Vector3(2, 3, 4));
    // A unit quaternion, since 0.36 + 0.64 = 1: a turn about z.
    r->set_localRotation(KestoEngine::Quaternion(0, 0, 0.6f, 0.8f));
    const ScriptRect::Placement p = r->GetPlacement();
    // Compares the bytes, not the values within a tolerance, so both paths must yield the same
    // floats to the last bit.
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    EXPECT_TRUE(same(r->get_localPosition(), p.localPosition));
    EXPECT_TRUE(same(r->get_localRotation(), p.localRotation));
    EXPECT_TRUE(same(r->get_localScale(), p.localScale));
    EXPECT_TRUE(same(r->get_anchorMin(), p.anchorMin));
    EXPECT_TRUE(same(r->get_anchorMax(), p.anchorMax));
    EXPECT_TRUE(same(r->get_anchoredPosition(), p.anchoredPosition));
    EXPECT_TRUE(same(r->get_sizeDelta(), p.sizeDelta));
    EXPECT_TRUE(same(r->get_pivot(), p.pivot));
    // Two known values, so the test does not pass merely because both paths return the same wrong
    // content.
    EXPECT_EQ(0.75f, p.pivot.y);
    EXPECT_EQ(4.0f, p.localScale.z);
}

TEST_F(RectTransformApi, HandlesAreRectTransformsAndReadTheEngineRectangle)
{
    ScriptRect* parent = NewParent(200, 100);
    ScriptRect* child = NewElement(parent);
    ASSERT_TRUE(child->GetClass()->IsSubclassOf(ScriptRect::StaticClass()));
    child->set_pivot(Vector2(0.5f, 0.5f)); // unchanged: the rectangle is computed on first read
    const KestoEngine::Rect r = child->get_rect();
    // A new element is 100 by 100 around a centred pivot, so its own rectangle runs from -50 to 50
    // on both axes.
    EXPECT_EQ((std::vector<float>{-50, -50, 100, 100}),
              (std::vector<float>{r.m_XMin, r.m_YMin, r.m_Width, r.m_Height}));
    // The anchors are at the middle of a parent 200 wide whose origin is its left edge: 0.5 * 200
    // = 100.
    EXPECT_FLOAT_EQ(100.0f, child->get_localPosition().x);
}

TEST_F(RectTransformApi, InsetAndSizeFromEachParentEdge)
{
    struct Case
    {
        Edge edge;
        // 0 for x and 1 for y, used as an index into the vectors.
        int axis;
        float anchor, position;
    };
    // The inset is 10 and the size 100 with a centred pivot, so the pivot lies 10 + 50 = 60 from
    // the edge. Right and top anchor at 1 and count inwards, hence -60.
    const Case cases[] = {
        {Edge::Right, 0, 1, -60}, {Edge::Left, 0, 0, 60}, {Edge::Top, 1, 1, -60}, {Edge::Bottom, 1, 0, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.edge));
        ScriptRect* r = NewElement(NewParent(400, 300));
        r->SetInsetAndSizeFromParentEdge(c.edge, 10, 100);
        EXPECT_EQ(c.anchor, r->get_anchorMin()[c.axis]);
        EXPECT_EQ(c.anchor, r->get_anchorMax()[c.axis]);
        EXPECT_EQ(100.0f, r->get_sizeDelta()[c.axis]);
        EXPECT_FLOAT_EQ(c.position, r->get_anchoredPosition()[c.axis]);
        // The other component of the anchor still has the 0.5 of a new element.
        EXPECT_EQ(0.5f, r->get_anchorMin()[1 - c.axis]) << "the other axis is kept";
    }
}

// The size delta is the requested size less the part the anchors already span in the parent.
TEST_F(RectTransformApi, SizeWithCurrentAnchorsCountsTheParentsShare)
{
    ScriptRect* withParent = NewElement(NewParent(400, 300));
    withParent->set_anchorMin(Vector2(0.25f, 0.5f));
    withParent->set_anchorMax(Vector2(0.75f, 0.5f));
    // The anchors span (0.75 - 0.25) * 400 = 200, which is the whole requested width, so the delta
    // is 0.
    withParent->SetSizeWithCurrentAnchors(Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(0.0f, withParent->get_sizeDelta().x);
    // Vertically the anchors coincide and span nothing, so all of the 50 goes into the delta.
    withParent->SetSizeWithCurrentAnchors(Axis::Vertical, 50);
    EXPECT_FLOAT_EQ(50.0f, withParent->get_sizeDelta().y);
    ScriptRect* alone = NewElement();
    alone->set_anchorMin(Vector2(0.25f, 0.5f));
    alone->set_anchorMax(Vector2(0.75f, 0.5f));
    // The same anchors without a parent span nothing, and the full 200 ends up in the delta.
    alone->SetSizeWithCurrentAnchors(Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(200.0f, alone->get_sizeDelta().x);
}

TEST_F(RectTransformApi, CornersNeedFourElements)
{
    ScriptRect* r = NewElement(NewParent(200, 100));
    // A value that no corner in this test has on any axis, so an element still holding it was not
    // written.
    const Vector3 marker{7, 7, 7};
    auto filled = [&](int n) {
        auto* a = brask::Array<Vector3>::New(n);
        for (int i = 0; i < n; ++i)
            (*a)[i] = marker;
        return a;
    };
    LogCapture log;
    auto* three = filled(3);
    r->GetLocalCorners(three);
    r->GetWorldCorners(three);
    r->GetWorldCorners(nullptr);
    EXPECT_EQ(1, LogCapture::Count("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
    // Two warnings, one for the short array and one for null. Neither call writes anything, which
    // the loop below checks for the short array.
    EXPECT_EQ(2, LogCapture::Count("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(7.0f, (*three)[i].x);
    auto* five = filled(5);
    r->GetLocalCorners(five);
    // The corners go clockwise from the lower left: lower left, upper left, upper right, lower
    // right. Callers index into this order.
    const float expected[4][2] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i][0], (*five)[i].x);
        EXPECT_EQ(expected[i][1], (*five)[i].y);
    }
    EXPECT_EQ(7.0f, (*five)[4].x) << "elements past the fourth are left alone";
    // The same array is reused, so the local corners are overwritten with world ones: -50 + 100 =
    // 50 and -50 + 50 = 0.
    r->GetWorldCorners(five);
    EXPECT_FLOAT_EQ(50.0f, (*five)[0].x) << "the element's local position (100, 50) moves the corners";
    EXPECT_FLOAT_EQ(0.0f, (*five)[0].y);
}

TEST_F(RectTransformApi, AwakeAndDeactivationRaiseTheDrivenPropertiesEvent)
{
    // The delegate is static, so listeners of earlier tests could otherwise add calls to the
    // count.
    ScriptRect::ResetReapplyDrivenPropertiesForTests();
    ReapplyTest::g_Driven.clear();
    auto* listener = brask::NewObject<ReapplyTest::Listener>();
    BraskMethod* method = brask_class_get_method_from_name(ReapplyTest::Listener::StaticClass(), "OnReapply", 1);
    auto* d = static_cast<ScriptRect::ReapplyDrivenProperties*>(
        System::MulticastDelegate::Create(ScriptRect::ReapplyDrivenProperties::StaticClass(), listener, method));
    ScriptRect::add_reapplyDrivenProperties(d);
    ScriptRect* r = NewElement();
    // Calls the engine's awake step directly, on the transform behind the handle.
    static_cast<::RectTransform*>(EngineTransform(r))->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Only the last entry is checked, not the number, because creating the element may already
    // have raised the event.
    ASSERT_FALSE(ReapplyTest::g_Driven.empty());
    EXPECT_EQ(static_cast<brask::Object*>(r), ReapplyTest::g_Driven.back());
    // The counts below are relative to this one: deactivation adds exactly one call.
    const size_t afterAwake = ReapplyTest::g_Driven.size();
    EngineTransform(r)->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(afterAwake + 1, ReapplyTest::g_Driven.size());
    // The same delegate that was added is passed in. The awake step is then repeated, and the
    // count must stand still.
    ScriptRect::remove_reapplyDrivenProperties(d);
    static_cast<::RectTransform*>(EngineTransform(r))->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(afterAwake + 1, ReapplyTest::g_Driven.size()) << "removed: not called";
    // Leaves no listener behind for the tests that follow.
    ScriptRect::ResetReapplyDrivenPropertiesForTests();
}

TEST_F(RectTransformApi, ScreenPointsAgainstRectangles)
{
    using Utility = KestoEngine::RectTransformUtility;
    // Without a camera, screen coordinates serve as world coordinates: the ray starts 100 in front
    // of the plane z = 0 and runs along positive z.
    const KestoEngine::Ray ray = Utility::ScreenPointToRay(nullptr, Vector2(10, 20));
    EXPECT_EQ((std::vector<float>{10, 20, -100, 0, 0, 1}),
              (std::vector<float>{ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z, ray.m_Direction.x, ray.m_Direction.y,
                                  ray.m_Direction.z}));
    // A 100 x 100 rectangle centred at (100, 50) in world space.
    ScriptRect* r = NewElement(NewParent(200, 100));
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The rectangle covers x from 50 to 150 and y from 0 to 100. The points lie in the centre, one
    // unit inside two opposite corners, one unit past the left edge and one unit above the top.
    for (const Case& c :
         {Case{100, 50, true}, Case{51, 1, true}, Case{149, 99, true}, Case{49, 50, false}, Case{100, 101, false}})
        EXPECT_EQ(c.inside, Utility::RectangleContainsScreenPoint(r, Vector2(c.x, c.y), nullptr)) << c.x << "," << c.y;
    EXPECT_TRUE(Utility::RectangleContainsScreenPoint(nullptr, Vector2(-1000, 0), nullptr)) << "no rect: true";
    // Starts at values that are not expected, so the output is known to have been written.
    Vector2 local(7, 7);
    // The result is relative to the pivot at (100, 50): 110 - 100 = 10 and 40 - 50 = -10.
    EXPECT_TRUE(Utility::ScreenPointToLocalPointInRectangle(r, Vector2(110, 40), nullptr, local));
    EXPECT_FLOAT_EQ(10.0f, local.x);
    EXPECT_FLOAT_EQ(-10.0f, local.y);
    // Turned edge-on to the screen: the ray runs parallel to the rectangle's plane.
    // 120 degrees about (1, 1, 1), exact in floats: the rectangle faces along x.
    r->set_rotation(KestoEngine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    // When the ray does not hit the plane the output is still written: it becomes zero and does
    // not keep the 10 and -10 of the call before.
    EXPECT_FALSE(Utility::ScreenPointToLocalPointInRectangle(r, Vector2(110, 40), nullptr, local));
    EXPECT_EQ(0.0f, local.x);
    EXPECT_EQ(0.0f, local.y);
}

TEST_F(RectTransformApi, FlipsChangeDescendantsAndTwiceRestoreEverything)
{
    ScriptRect* root = NewElement(NewParent(400, 300));
    ScriptRect* child = NewElement(root);
    // None of these values is symmetric about 0.5, so mirroring each of them leaves a visible
    // change.
    root->set_pivot(Vector2(0.2f, 0.7f));
    root->set_anchorMin(Vector2(0.1f, 0.2f));
    child->set_anchoredPosition(Vector2(12, -3));
    child->set_anchorMin(Vector2(0.1f, 0.3f));
    child->set_anchorMax(Vector2(0.6f, 0.9f));
    child->set_pivot(Vector2(0, 1));
    child->set_sizeDelta(Vector2(100, 50));
    // Snapshots from before the first flip, used for both the single and the double flip.
    const std::vector<float> rootBefore = Values(root), childBefore = Values(child);

    KestoEngine::RectTransformUtility::FlipLayoutOnAxis(root, 0, true, true);
    std::vector<float> rootAfter = Values(root), childAfter = Values(child);
    EXPECT_FLOAT_EQ(0.8f, rootAfter[8]) << "only the root's pivot changes";
    // Puts the one changed value back, so the remaining nine can be compared exactly in one step.
    rootAfter[8] = rootBefore[8];
    EXPECT_EQ(rootBefore, rootAfter);
    // On the flipped axis the child's position changes sign and its anchors are mirrored and
    // swapped: the new minimum is 1 - 0.6 = 0.4 and the new maximum 1 - 0.1 = 0.9. The pivot goes
    // from 0 to 1.
    EXPECT_FLOAT_EQ(-12.0f, childAfter[4]);
    EXPECT_FLOAT_EQ(0.4f, childAfter[0]);
    EXPECT_FLOAT_EQ(0.9f, childAfter[2]);
    EXPECT_FLOAT_EQ(1.0f, childAfter[8]);
    // Mirroring twice gives 1 - (1 - x), which can differ from x by float rounding, hence the
    // small tolerance.
    KestoEngine::RectTransformUtility::FlipLayoutOnAxis(root, 0, true, true);
    std::vector<float> rootTwice = Values(root), childTwice = Values(child);
    for (size_t i = 0; i < rootBefore.size(); ++i)
        EXPECT_NEAR(rootBefore[i], rootTwice[i], 1e-6f) << i;
    for (size_t i = 0; i < childBefore.size(); ++i)
        EXPECT_NEAR(childBefore[i], childTwice[i], 1e-6f) << i;

    // Swaps the two axes: size (100, 50) becomes (50, 100) and pivot (0, 1) becomes (1, 0).
    KestoEngine::RectTransformUtility::FlipLayoutAxes(child, true, false);
    EXPECT_EQ(50.0f, child->get_sizeDelta().x);
    EXPECT_EQ(100.0f, child->get_sizeDelta().y);
    EXPECT_EQ(1.0f, child->get_pivot().x);
    EXPECT_EQ(0.0f, child->get_pivot().y);
    KestoEngine::RectTransformUtility::FlipLayoutOnAxis(nullptr, 0, false, true); // nothing to do
}

} // namespace
