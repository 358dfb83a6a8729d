// Scrolling lists: the draggable panel's fit tests, drag amounts, restriction and coasting, the
// spring panel, scroll bars in both directions, and centring on a child.
#include <gtest/gtest.h>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Graphics.h"
#include "tests/Support/TestList.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/SpringPanel.h"
#include "zunda/UICenterOnChild.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISprite.h"

namespace zundatest
{
// Counts the end-of-drag and arrival notifications it receives.
class ListProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ListProbe, KestoEngine::ZedaDurerurod)
public:
    int32_t calls;
    void Called() { ++calls; }
};

void ListProbe::Register(brask::ClassBuilder<ListProbe>& c)
{
    // The tests build their delegates from the string "Called", so this registered name and the
    // ones passed to OnFinished::Create and OnDragFinished::Create must stay the same.
    c.Name("", "ListProbe").Method("Called", &ListProbe::Called);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using zunda::SpringPanel;
using zunda::UICenterOnChild;
using zunda::UIDraggablePanel;
using zunda::UIScrollBar;
using Clipping = zunda::UIDrawCall::Clipping;

// Drives lists by direct calls to Start, LateUpdate and Update instead of the engine's passes, so
// a test decides how much time passes and what runs in a frame.
class ZundaLists : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // ZundaListDrags inherits this function, so it runs for two suites; the static initialiser
        // still asks for the class a single time, ahead of any AddComponent<ListProbe>.
        static bool registered = [] {
            ListProbe::StaticClass();
            return true;
        }();
        (void)registered;
    }

    // Ten items of 100 x 50 under a 200 x 200 clip: the content runs from y 100 down to -400.
    static testlist::List NewList(testlist::ListSpec spec = {})
    {
        testlist::List list = testlist::MakeList(spec);
        // Start is called by hand because no engine pass runs here. A test that must attach
        // something before Start, such as a scroll bar, uses testlist::MakeList itself.
        list.drag->Start();
        return list;
    }
    // The content's top edge and the clip's, in the panel's space, as the list shows them.
    static float ContentTopAboveClipTop(const testlist::List& list)
    {
        const Vector4 clip = list.panel->get_clipRange();
        // A clip range is centre x, centre y, width, height, so its top is y plus half of w. A new
        // list gives 100 - (0 + 100) = 0; negative results mean the content has slipped below the
        // clip's top.
        return list.drag->get_bounds().max().y + 0.0f - (clip.y + clip.w * 0.5f);
    }
    static void LateFrame(UIDraggablePanel* drag, double seconds)
    {
        // The clock moves first, so both updates below see this frame's time. The spring is looked
        // up after LateUpdate, so one that LateUpdate starts takes its first step in the same
        // frame.
        AdvanceRealTime(seconds);
        drag->LateUpdate();
        if (SpringPanel* sp = drag->GetComponent<SpringPanel>())
            if (sp->get_enabled())
                sp->Update();
    }
    // A scroll bar of two sprites, the background scaled `size`.
    static UIScrollBar* NewBar(Vector2 size)
    {
        GameObject* go = NewObject("Scroll Bar");
        UIScrollBar* bar = go->AddComponent<UIScrollBar>();
        zunda::UISprite* bg = NewObject("Background", go)->AddComponent<zunda::UISprite>();
        zunda::UISprite* fg = NewObject("Foreground", go)->AddComponent<zunda::UISprite>();
        // The foreground gets no size here: the bar works it out from the background's scale, so a
        // bar without this line would have no length to divide.
        bg->get_transform()->set_localScale(Vector3(size.x, size.y, 1));
        bar->set_background(bg);
        bar->set_foreground(fg);
        return bar;
    }
};

TEST_F(ZundaLists, FitTestsUnderDisableDragIfFits)
{
    struct Case
    {
        const char* what;
        Vector2 itemSize;
        int32_t count;
        Vector2 clip;
        Vector3 scale;
        bool shouldMove;
    };
    // Four items of 50.0025 are 200.01 high and, centred, pass each clip edge by 0.005; four of
    // 50.01 are 200.04 high and pass it by 0.02. The tolerance lies between the two and holds for
    // the vertical axis: 0.01 too wide already counts. With clip width 0 the content reaches 550,
    // then 1050, to each side of the centre.
    const Case cases[] = {
        {"fits", {100, 50}, 4, {200, 200}, {1, 1, 1}, false},
        {"vertical overflow of 0.01 fits", {100, 50.0025f}, 4, {200, 200}, {1, 1, 1}, false},
        {"vertical overflow of 0.02 does not", {100, 50.01f}, 4, {200, 200}, {1, 1, 1}, true},
        {"any horizontal overflow counts", {200.01f, 50}, 4, {200, 200}, {1, 1, 1}, true},
        {"a locked axis is not tested", {100, 50}, 10, {200, 200}, {1, 0, 1}, false},
        {"clip width 0: the full screen width", {1100, 50}, 1, {0, 200}, {1, 1, 1}, false},
        {"clip width 0: beyond the screen width", {2100, 50}, 1, {0, 200}, {1, 1, 1}, true},
    };
    for (const Case& c : cases)
    {
        testlist::ListSpec spec;
        spec.itemSize = c.itemSize;
        spec.count = c.count;
        spec.clipSize = c.clip;
        testlist::List list = NewList(spec);
        list.drag->disableDragIfFits = true;
        list.drag->scale = c.scale;
        // Items laid out from the clip's top-left corner: centred on the clip for the fit rows.
        const float x = c.clip.x == 0.0f ? -c.itemSize.x * 0.5f : 0.0f;
        // For the 50.0025 row this is -(200 - 200.01) / 2, a shift up by 0.005, which shares the
        // overflow equally between top and bottom. The ten-item row ends up centred too, 150 over
        // at each edge, and fits just because its y scale is 0.
        list.grid->get_transform()->set_localPosition(Vector3(x, -(c.clip.y - c.itemSize.y * c.count) * 0.5f, 0));
        // The grid moved after Start, so bounds measured earlier would be out of date; clearing
        // the flag has the fit test measure the content where it is now.
        list.drag->mCalculatedBounds = false;
        EXPECT_EQ(c.shouldMove, list.drag->get_shouldMove()) << c.what;
    }
}

TEST_F(ZundaLists, DragAmountsShowTheEndsOfTheContent)
{
    struct Case
    {
        Vector2 amount;
        float y; // the panel's local y afterwards
    };
    // The way to travel is 500 of content less the 200 window, 300 in all: amount 0.5 gives y 150,
    // and amount 2 is taken as 1 and gives 300.
    const Case cases[] = {
        {{0, 0}, 0.0f},   // top: the content's top at the clip's top
        {{1, 1}, 300.0f}, // bottom: 500 of content in a 200 window
        {{0.5f, 0.5f}, 150.0f},
        {{-1, 2}, 300.0f}, // clamped
    };
    for (const Case& c : cases)
    {
        testlist::List list = NewList();
        Transform* t = list.panel->get_transform();
        t->set_localPosition(Vector3(0, 0, 0));
        list.panel->set_clipRange(Vector4(0, 0, 200, 200));
        list.drag->SetDragAmount(c.amount.x, c.amount.y, false);
        EXPECT_FLOAT_EQ(c.y, t->get_localPosition().y) << c.amount.y;
        const Vector4 clip = list.panel->get_clipRange();
        // Panel and clip move by opposite amounts: at 0.5 the panel stands at 150 and the clip's
        // centre at -150, so their sum, the window's place on screen, stays 0.
        EXPECT_FLOAT_EQ(0.0f, t->get_localPosition().y + clip.y) << "the window stays where it is";
        EXPECT_FLOAT_EQ(200.0f, clip.w);
    }

    // A locked axis keeps its position; the clip still moves (the window is at rest on screen).
    testlist::List locked = NewList();
    locked.drag->scale = Vector3(1, 0, 1);
    locked.drag->SetDragAmount(0, 1, false);
    EXPECT_FLOAT_EQ(0.0f, locked.panel->get_transform()->get_localPosition().y);

    // Content of zero height: nothing moves.
    testlist::ListSpec flat;
    // Ten items of height 0 leave bounds with no vertical extent, so there is no range to place
    // the amount in and the clip must keep its starting values, x included.
    flat.itemSize = Vector2(100, 0);
    testlist::List none = NewList(flat);
    none.drag->SetDragAmount(1, 1, false);
    EXPECT_TRUE(none.panel->get_clipRange().Equals(Vector4(0, 0, 200, 200)));
}

TEST_F(ZundaLists, ContentOutsideTheClipIsPulledBackAtOnceOrByASpring)
{
    testlist::List list = NewList();
    ListProbe* probe = list.panel->get_gameObject()->AddComponent<ListProbe>();
    // The panel goes down by 300 and its clip centre up to 300, so the clip's top is at 400 in
    // panel space while the content's top is still at 100: 100 - 400 = -300.
    list.drag->MoveRelative(Vector3(0, -300, 0)); // the content's top 300 below the clip's top
    EXPECT_FLOAT_EQ(-300.0f, ContentTopAboveClipTop(list));
    const float sum = list.panel->get_transform()->get_localPosition().y + list.panel->get_clipRange().y;

    // The result tells whether the content had to be pulled back. With false passed and the list's
    // starting drag effect, the pull is left to a spring, so the content has not moved home yet.
    ASSERT_TRUE(list.drag->RestrictWithinBounds(false));
    SpringPanel* sp = list.drag->GetComponent<SpringPanel>();
    ASSERT_NE(nullptr, sp);
    EXPECT_EQ(13.0f, sp->strength);
    // The listener can be set no earlier: the spring component is there to be found once
    // RestrictWithinBounds has started it.
    sp->onFinished = SpringPanel::OnFinished::Create(probe, "Called");
    // The spring switches itself off on arrival, which ends the loop. The limit of 600 frames, 9.6
    // seconds, turns a spring that never arrives into a failed expectation instead of a hang.
    for (int i = 0; i < 600 && sp->get_enabled(); ++i)
        LateFrame(list.drag, 0.016);
    EXPECT_FALSE(sp->get_enabled());
    EXPECT_EQ(1, probe->calls);
    EXPECT_NEAR(0.0f, ContentTopAboveClipTop(list), 1e-3);
    EXPECT_NEAR(sum, list.panel->get_transform()->get_localPosition().y + list.panel->get_clipRange().y, 1e-3)
        << "the clip rectangle stays fixed on screen";
    EXPECT_FALSE(list.drag->RestrictWithinBounds(false)) << "inside now";

    list.drag->dragEffect = UIDraggablePanel::DragEffect::Momentum;
    // Momentum is given so that the last check means something: the immediate pull must also clear
    // it, or the list would coast on from the corrected place.
    list.drag->set_currentMomentum(Vector3(0, 5, 0));
    list.drag->MoveRelative(Vector3(0, -50, 0));
    EXPECT_TRUE(list.drag->RestrictWithinBounds(false));
    EXPECT_NEAR(0.0f, ContentTopAboveClipTop(list), 1e-3) << "without the spring effect: at once";
    EXPECT_TRUE(list.drag->get_currentMomentum().Equals(Vector3(0, 0, 0)));
}

TEST_F(ZundaLists, SpringPanelsFinishAtOnceAtTheirTargetAndKeepTheirThresholdWhenRetargeted)
{
    testlist::List list = NewList();
    GameObject* go = list.panel->get_gameObject();
    // The panel already stands at 0, so there is no way to go, and the first update has to end the
    // spring instead of leaving it running.
    SpringPanel* at = SpringPanel::Begin(go, Vector3(0, 0, 0), 10.0f, nullptr);
    LateFrame(list.drag, 0.016);
    EXPECT_FALSE(at->get_enabled()) << "started at its target";

    SpringPanel* sp = SpringPanel::Begin(go, Vector3(0, 200, 0), 10.0f, nullptr);
    LateFrame(list.drag, 0.016);
    EXPECT_FLOAT_EQ(1.0f, sp->mThreshold);
    // Begin is called while the spring is still on its way to 200. The threshold of 1 from that
    // first way must survive the new, longer one, since a running spring is not measured afresh.
    SpringPanel::Begin(go, Vector3(0, 1000, 0), 10.0f, nullptr);
    LateFrame(list.drag, 0.016);
    EXPECT_FLOAT_EQ(1.0f, sp->mThreshold) << "running: kept";

    // A press, a wheel movement or a drag amount stops it.
    list.drag->SetDragAmount(0, 0, false);
    // A spring left running would pull the panel towards 1000 again on its next update and undo
    // the amount just set.
    EXPECT_FALSE(sp->get_enabled());
}

TEST_F(ZundaLists, MomentumCoastsInsideTheClipAndReportsWhenItDiesOut)
{
    testlist::List list = NewList();
    ListProbe* probe = list.panel->get_gameObject()->AddComponent<ListProbe>();
    list.drag->onDragFinished = UIDraggablePanel::OnDragFinished::Create(probe, "Called");
    list.drag->set_currentMomentum(Vector3(0, 2, 0));
    float lastY = 0.0f;
    // Stops at the first notification, or after 400 frames (6.4 seconds) if none comes, in which
    // case the count below is 0 and the test fails.
    for (int i = 0; i < 400 && probe->calls == 0; ++i)
    {
        LateFrame(list.drag, 0.016);
        EXPECT_GE(list.panel->get_transform()->get_localPosition().y, lastY) << "moves up, never back";
        lastY = list.panel->get_transform()->get_localPosition().y;
    }
    EXPECT_EQ(1, probe->calls);
    EXPECT_GT(lastY, 10.0f);
    // 300 is the furthest the list can go before the content's bottom rises above the clip's
    // bottom: 500 of content less the 200 shown.
    EXPECT_LE(lastY, 300.0f + 1e-3f) << "kept within the content";
}

TEST_F(ZundaLists, WheelMovementsInTheOtherDirectionCancelTheAccumulatedScroll)
{
    testlist::List list = NewList();
    list.drag->Scroll(1.0f);
    EXPECT_EQ(0.0f, list.drag->mScroll) << "no wheel factor: no wheel";
    list.drag->scrollWheelFactor = 0.25f;
    list.drag->Scroll(1.0f);
    list.drag->Scroll(1.0f);
    EXPECT_FLOAT_EQ(0.5f, list.drag->mScroll);
    list.drag->Scroll(-1.0f);
    // Two movements of 1 at factor 0.25 had added up to 0.5. The opposite sign drops that sum
    // before adding, so the result is -0.25 and not 0.25.
    EXPECT_FLOAT_EQ(-0.25f, list.drag->mScroll);
    // The sum is negative here, so a movement of 0, taken as positive, counts as a change of
    // direction: -0.25 is dropped and 0 added.
    list.drag->Scroll(0.0f); // 0 counts as positive
    EXPECT_FLOAT_EQ(0.0f, list.drag->mScroll);
}

TEST_F(ZundaLists, ScrollBarsFollowTheListAndMoveIt)
{
    testlist::ListSpec spec;
    testlist::List list = testlist::MakeList(spec);
    UIScrollBar* bar = NewBar(Vector2(20, 200));
    bar->set_direction(UIScrollBar::Direction::Vertical);
    // The bar is attached before Start, and the size, value and alpha checked below are already
    // right when Start returns, with no frame run in between.
    list.drag->verticalScrollBar = bar;
    list.drag->Start();
    EXPECT_FLOAT_EQ(0.4f, bar->get_barSize()) << "200 of 500 shown";
    EXPECT_FLOAT_EQ(0.0f, bar->get_scrollValue()) << "at the top";
    EXPECT_EQ(1.0f, bar->get_alpha()) << "shown: the list overflows";

    list.drag->SetDragAmount(0, 1, false);
    // SetDragAmount with false moves the list alone; this call then brings the bar up to date, and
    // false again has it written without a fade.
    list.drag->UpdateScrollbars(false);
    EXPECT_FLOAT_EQ(1.0f, bar->get_scrollValue()) << "at the bottom";

    // Here the bar leads: its change callback moves the list to 0.5 of the 300 range, y 150. The
    // list must not answer by writing a slightly different value into the bar.
    bar->set_scrollValue(0.5f);
    EXPECT_FLOAT_EQ(150.0f, list.panel->get_transform()->get_localPosition().y) << "the bar moves the list";
    EXPECT_FLOAT_EQ(0.5f, bar->get_scrollValue()) << "no loop back through the list's own write";
}

TEST_F(ZundaLists, AScrollBarLaysItsSpritesOut)
{
    UIScrollBar* bar = NewBar(Vector2(200, 20));
    bar->set_barSize(0.25f);
    bar->set_scrollValue(0.5f);
    bar->ForceUpdate();
    Transform* fg = bar->get_foreground()->get_transform();
    // A quarter of the 200 long background is 50. That leaves 150 for the foreground to travel,
    // and half of it puts the foreground at x 75.
    EXPECT_TRUE(fg->get_localScale().Equals(Vector3(50, 20, 1)));
    EXPECT_FLOAT_EQ(75.0f, fg->get_localPosition().x);

    bar->set_inverted(true);
    bar->set_scrollValue(0.2f);
    bar->Update();
    // Inverting acts on the layout: (1 - 0.2) * 150 = 120.
    EXPECT_FLOAT_EQ(120.0f, fg->get_localPosition().x) << "0.2 inverted shows as 0.8";

    bar->set_direction(UIScrollBar::Direction::Vertical);
    // Turning a bar that is wider than it is high swaps the background's two sides, 200 x 20 to 20
    // x 200, with no update needed in between.
    EXPECT_TRUE(bar->get_background()->get_transform()->get_localScale().Equals(Vector3(20, 200, 1)));

    bar->set_alpha(0.0f);
    // At alpha 0 the sprites' objects are switched off, not just drawn clear, so any later alpha
    // above 0 has to switch them on again.
    EXPECT_FALSE(bar->get_foreground()->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(bar->get_background()->get_gameObject()->get_activeSelf());
    bar->set_alpha(0.5f);
    EXPECT_TRUE(bar->get_foreground()->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(bar->get_background()->get_gameObject()->get_activeSelf());

    // Without sprites the value is still stored and reported.
    UIScrollBar* bare = NewObject("bare")->AddComponent<UIScrollBar>();
    // The value is clamped to the range 0 to 1 even when there is nothing to lay out, and
    // ForceUpdate below must cope with both sprites being null.
    bare->set_scrollValue(2.0f);
    EXPECT_EQ(1.0f, bare->get_scrollValue());
    bare->ForceUpdate();
}

TEST_F(ZundaLists, CentringPicksTheEarlierOfTwoEqualChildrenAndNeverAnInactiveOne)
{
    testlist::ListSpec spec;
    spec.count = 4;
    testlist::List list = NewList(spec);
    // Items at y 75, 25, -25, -75 around the clip centre 0: the second and third are equally near.
    UICenterOnChild* centre = list.grid->AddComponent<UICenterOnChild>();
    // Adding the component centres at once. Items 1 and 2 are both 25 away from the clip's centre,
    // and a later child has to be strictly nearer to win.
    EXPECT_EQ(list.items[1]->get_gameObject(), centre->get_centeredObject());
    SpringPanel* sp = list.drag->GetComponent<SpringPanel>();
    ASSERT_NE(nullptr, sp);
    // The target is a panel position: the child at y 25 reaches the clip's centre when the panel
    // goes down by 25.
    EXPECT_FLOAT_EQ(-25.0f, sp->target.y);
    EXPECT_EQ(8.0f, sp->strength);

    list.items[1]->get_gameObject()->SetActive(false);
    // No frame has run, so the panel still stands at 0 and the distances are the same as before;
    // with item 1 inactive, item 2 at -25 wins and the target becomes 25.
    centre->Recenter();
    EXPECT_EQ(list.items[2]->get_gameObject(), centre->get_centeredObject());
    EXPECT_FLOAT_EQ(25.0f, sp->target.y);

    // A locked axis is not shifted.
    list.drag->scale = Vector3(1, 0, 1);
    centre->Recenter();
    EXPECT_FLOAT_EQ(0.0f, sp->target.y);
}

TEST_F(ZundaLists, CentringReplacesTheListsFinishedListenerAndNeedsADraggablePanel)
{
    testlist::List list = NewList();
    ListProbe* probe = list.panel->get_gameObject()->AddComponent<ListProbe>();
    // The probe must be set before the centring component is added, because that component takes
    // the listener's place as it is enabled.
    list.drag->onDragFinished = UIDraggablePanel::OnDragFinished::Create(probe, "Called");
    UICenterOnChild* centre = list.grid->AddComponent<UICenterOnChild>();
    list.drag->onDragFinished->Invoke();
    EXPECT_EQ(0, probe->calls) << "replaced, not added to";
    EXPECT_EQ(list.items[1]->get_gameObject(), centre->get_centeredObject()) << "enabled: centred at once";

    // With no draggable panel above it, the component logs the message and disables itself, so it
    // never gets as far as choosing a child.
    UICenterOnChild* lost = NewObject("alone")->AddComponent<UICenterOnChild>();
    EXPECT_TRUE(LogCapture::Contains("UICenterOnChild requires UIDraggablePanel on a parent object in order to work"));
    EXPECT_FALSE(lost->get_enabled());
    EXPECT_EQ(nullptr, lost->get_centeredObject());
}
// A touch dragging a list through an orthographic camera of one unit per pixel centred on the
// list: pressed at the screen centre, moved by whole steps, released.
class ZundaListDrags : public ZundaLists
{
protected:
    void SetUp() override
    {
        ZundaLists::SetUp();
        GameObject* go = NewObject("UI Camera");
        go->get_transform()->set_position(Vector3(0, 0, -10));
        camera = go->AddComponent<KestoEngine::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the view's height: 384 covers 768 units, one for each
        // pixel of a screen whose centre is (512, 384). A drag in pixels can therefore be compared
        // directly with a panel position.
        camera->set_orthographicSize(384.0f);
    }
    void Press(UIDraggablePanel* drag)
    {
        // The list is given the movement since the press, so the total must start again from zero
        // with each press.
        moved = Vector2(0, 0);
        drag->PressAt(true, 1, Vector3(0, 0, 0));
    }
    void DragBy(UIDraggablePanel* drag, Vector2 step)
    {
        moved = moved + step;
        AdvanceRealTime(0.016);
        // Both the touch's position and its total movement are passed on, under the same touch id
        // as in Press. The list works out the step from the last position itself.
        drag->DragAt(1, Vector2(512, 384) + moved, moved, camera);
        drag->LateUpdate();
    }
    // Frames until the list comes to rest (at most `seconds`).
    static void Settle(UIDraggablePanel* drag, double seconds)
    {
        // Runs the whole span without looking at the list: 3.0 seconds come to 188 frames, springs
        // included.
        for (double t = 0; t < seconds; t += 0.016)
            LateFrame(drag, 0.016);
    }
    static float ClipSum(const testlist::List& list)
    {
        // The clip centre's place in the space of the panel's parent. It stays the same as long as
        // panel and clip move by opposite amounts.
        return list.panel->get_transform()->get_localPosition().y + list.panel->get_clipRange().y;
    }
    static float OutsideBy(const testlist::List& list)
    {
        const KestoEngine::Bounds b = list.drag->get_bounds();
        // The length of the shift that would bring the content back within the clip, so 0 means it
        // is inside; the tests allow 0.001 for rounding.
        return list.panel->CalculateConstrainOffset(b.min(), b.max()).magnitude();
    }

    KestoEngine::Camera* camera = nullptr;
    Vector2 moved;
};

TEST_F(ZundaListDrags, AListDraggedFarPastItsClipEdgeSpringsBackInside)
{
    testlist::ListSpec spec;
    spec.clipping = Clipping::SoftClip;
    spec.softness = Vector2(4, 4);
    testlist::List list = NewList(spec);
    // The items inside the softened rectangle.
    list.grid->get_transform()->set_localPosition(Vector3(4, -4, 0));
    const float sum = ClipSum(list);
    ASSERT_LE(OutsideBy(list), 0.001f);
    Press(list.drag);
    DragBy(list.drag, Vector2(0, -10)); // the first drag fixes where the drag starts
    EXPECT_FLOAT_EQ(0.0f, list.panel->get_transform()->get_localPosition().y) << "no jump at the start";
    float inBounds = 0.0f;
    int steps = 0;
    // Past the edge each touch step of 10 moves the list by 5, so about 60 steps reach 300. The
    // limit of 200 ends the loop if the drag sticks, and the check after it then fails.
    while (ContentTopAboveClipTop(list) > -300.0f && steps < 200)
    {
        const float before = list.panel->get_transform()->get_localPosition().y;
        // Taken before the step, because the speed of a step depends on where the content stood
        // when it began; the step that crosses the edge still runs at full speed.
        const bool outside = OutsideBy(list) > 0.001f;
        DragBy(list.drag, Vector2(0, -10));
        const float movedBy = before - list.panel->get_transform()->get_localPosition().y;
        if (!outside)
            inBounds = movedBy;
        else
            EXPECT_NEAR(5.0f, movedBy, 1e-3) << "outside the clip area a drag moves at half speed";
        ++steps;
    }
    EXPECT_NEAR(10.0f, inBounds, 1e-3) << "inside it the content follows the touch";
    EXPECT_LE(ContentTopAboveClipTop(list), -300.0f) << "300 past the clip's top edge";
    list.drag->PressAt(false, 1, Vector3(0, 0, 0));
    Settle(list.drag, 3.0);
    EXPECT_LE(OutsideBy(list), 0.001f) << "back inside the clip rectangle";
    EXPECT_NEAR(sum, ClipSum(list), 1e-3) << "the clip rectangle did not move on screen";
    EXPECT_FALSE(list.drag->get_IsDragging());
}

TEST_F(ZundaListDrags, ALockedAxisIgnoresThatPartOfTheDrag)
{
    testlist::List list = NewList();
    list.drag->scale = Vector3(0, 1, 0);
    // Half speed outside the clip and the pull back inside are both switched off, so the locked
    // axis is the one thing that alters the movement.
    list.drag->iOSDragEmulation = false;
    list.drag->restrictWithinPanel = false;
    Press(list.drag);
    DragBy(list.drag, Vector2(5, 5));
    // The first drag only fixed the starting point, so y becomes 20, not 25, and the 30 in x is
    // lost to the scale of 0.
    DragBy(list.drag, Vector2(30, 20));
    const Vector3 pos = list.panel->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(0.0f, pos.x) << "x locked";
    EXPECT_NEAR(20.0f, pos.y, 1e-4);
    EXPECT_TRUE(list.drag->get_IsDragging());
    list.drag->PressAt(false, 1, Vector3(0, 0, 0));
    EXPECT_FALSE(list.drag->get_IsDragging());

    // With disableDragIfFits and content that fits, a press moves nothing and keeps the momentum.
    testlist::ListSpec small;
    // Two items are 100 high in a window of 200, so the content fits and the press is turned away
    // before it can clear the momentum.
    small.count = 2;
    testlist::List fits = NewList(small);
    fits.drag->disableDragIfFits = true;
    fits.drag->set_currentMomentum(Vector3(0, 1, 0));
    Press(fits.drag);
    EXPECT_TRUE(fits.drag->get_currentMomentum().Equals(Vector3(0, 1, 0)));
    DragBy(fits.drag, Vector2(0, 40));
    DragBy(fits.drag, Vector2(0, 40));
    EXPECT_FLOAT_EQ(0.0f, fits.panel->get_transform()->get_localPosition().y);
}

TEST_F(ZundaListDrags, WithCentringTheChildNearestTheAimPointEndsCentred)
{
    testlist::ListSpec spec;
    spec.clipping = Clipping::SoftClip;
    spec.softness = Vector2(4, 4);
    testlist::List list = NewList(spec);
    list.grid->get_transform()->set_localPosition(Vector3(4, -4, 0));
    UICenterOnChild* centre = list.grid->AddComponent<UICenterOnChild>();
    // The component centred a child as it was added; that spring has to finish before the sum is
    // taken and the drag begins, or its movement would mix with the drag's.
    Settle(list.drag, 3.0);
    const float sum = ClipSum(list);
    Press(list.drag);
    for (int i = 0; i < 12; ++i)
        DragBy(list.drag, Vector2(0, 13)); // up: further down the list, with momentum left
    // Where the list aims when the touch lets go.
    const Vector4 clip = list.panel->get_clipRange();
    Transform* panelTrans = list.panel->get_transform();
    const Vector3 clipCentre = panelTrans->get_localPosition() + Vector3(clip.x, clip.y, 0);
    // Momentum up brings lower children to the centre, so the aim lies below the clip's centre,
    // against the momentum. It is worked out before the release, which may change both momentum
    // and position.
    const Vector3 aim = clipCentre - list.drag->get_currentMomentum() * (list.drag->momentumAmount * 0.1f);
    GameObject* expected = nullptr;
    float best = 0.0f;
    for (zunda::UISprite* item : list.items)
    {
        const float d = Vector3::SqrMagnitude(item->get_transform()->get_position() - aim);
        // A strict comparison keeps the earlier of two equally near children, the same choice the
        // component makes.
        if (expected == nullptr || d < best)
        {
            best = d;
            expected = item->get_gameObject();
        }
    }
    // If the drag still aimed at item 1, the checks below could pass on the first centring alone,
    // without the release having chosen anything.
    ASSERT_NE(list.items[1]->get_gameObject(), expected) << "the drag chose another child than the first centring";
    list.drag->PressAt(false, 1, Vector3(0, 0, 0));
    Settle(list.drag, 3.0);
    EXPECT_EQ(expected, centre->get_centeredObject());
    // The child's place is turned into the panel's space, where the clip range is also given, so
    // the two y values can be compared directly.
    const Vector3 local = panelTrans->InverseTransformPoint(expected->get_transform()->get_position());
    EXPECT_NEAR(list.panel->get_clipRange().y, local.y, 1e-3) << "centred in the clip rectangle";
    EXPECT_NEAR(sum, ClipSum(list), 1e-3);
}

} // namespace
} // namespace zundatest
