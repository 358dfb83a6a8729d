// The grid helpers on a horizontal page strip inside a draggable panel (snapping after a drag, the
// first page's snap back, a child already centred, focusing a line, centring the grid, laying
// children out in a caller's order), and the banner carousel (its ring order, the steps, stop,
// automatic play and the snap after a drag).
#include <gtest/gtest.h>

#include "game/core/GameActions.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/SpringPanel.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace gridstest
{
namespace
{
using game::AdjustCriterionInfo;
using game::UIGridExt;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using KestoEngine::Vector4;

// One page's width, the grid's cell width and the clip's width are all this value, so one page
// fills the view exactly and page i is centred when ViewCentre() reads 400 * i.
constexpr float kPageGap = 400.0f;

// Builds a page strip on demand and reads back where its view stands. The pointers below are set
// by MakeStrip and describe the latest strip, so a test that loops over rows destroys panelObj at
// the end of a row before building the next one.
class Grids : public GridsWorld
{
protected:
    // A clipped draggable panel with a horizontal grid of `pages` pages kPageGap apart, named
    // "page0", "page1", …, the view on page 0.
    void MakeStrip(int pages)
    {
        panelObj = NewObject("panel");
        panel = panelObj->AddComponent<zunda::UIPanel>();
        panel->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
        panel->set_clipRange(Vector4(0, 0, kPageGap, 300));
        drag = panelObj->AddComponent<zunda::UIDraggablePanel>();
        drag->dragEffect = zunda::UIDraggablePanel::DragEffect::MomentumAndSpring;
        // The grid sits under the panel because the helpers act on the draggable panel above a
        // grid; without one they do nothing, as AGridOutsideADraggablePanelIsLeftAlone shows.
        gridObj = NewObject("grid", panelObj);
        grid = gridObj->AddComponent<zunda::UIGrid>();
        grid->cellWidth = kPageGap;
        grid->cellHeight = 300;
        for (int i = 0; i < pages; ++i)
        {
            GameObject* page = NewObject(("page" + std::to_string(i)).c_str(), gridObj);
            page->get_transform()->set_localPosition(Vector3(kPageGap * i, 0, 0));
            // The page's picture, centred on it (a widget's pivot is its centre): the panel's
            // content bounds.
            zundatest::QuadWidget* picture = NewWidget(page, NewMaterial("pages"), 1, "picture");
            picture->get_transform()->set_localScale(Vector3(kPageGap, 300, 1));
        }
        // Ends the frame so that the new components have started before a test scrolls the view.
        EndOfFrame();
    }
    GameObject* Page(int i) { return gridObj->get_transform()->GetChild(i)->get_gameObject(); }
    // The view scrolled by `dx` (a drag to the left is positive: the content moves left).
    void ScrollView(float dx) { drag->MoveRelative(Vector3(-dx, 0, 0)); }
    // Scrolling shifts the clip range against the content, so its distance from the original range
    // is how far the view has travelled: after ScrollView(400) this reads 400, the place of page
    // 1.
    float ViewCentre() { return panel->get_clipRange().x - drag->get_OriginCr().x; }
    // Binds the probe's method by its registered name, so a finished snap adds "centred " and the
    // winner's name to Calls().
    game::GameObjectAction* OnCentred() { return game::GameObjectAction::Create(Probe(), "Centred"); }
    // Springs run until they stop.
    void Settle()
    {
        // The bound is 600 frames of 1/60 s, ten seconds of game time. A spring that does not come
        // to rest then fails the caller's expectations instead of hanging the test.
        for (int i = 0; i < 600 && SpringRunning(); ++i)
            GameFrame();
    }
    // The spring component may not exist yet, since a snap that needs no movement adds none. A
    // missing spring and a disabled one both count as not running.
    bool SpringRunning()
    {
        zunda::SpringPanel* spring = panelObj->GetComponent<zunda::SpringPanel>();
        return spring != nullptr && spring->get_enabled();
    }

    GameObject* panelObj = nullptr;
    zunda::UIPanel* panel = nullptr;
    zunda::UIDraggablePanel* drag = nullptr;
    GameObject* gridObj = nullptr;
    zunda::UIGrid* grid = nullptr;
};

// The criterion names page 1 with a distance of 75. A view at 480 is 80 from page 1 and 320 from
// page 2, yet page 2 wins because 80 exceeds 75; at 460 the 60 does not, and page 1 wins. The last
// row scrolls as the third does but marks page 1 as leftmost, so there is no page before it to go
// to.
TEST_F(Grids, AdjustLeavesThePreviousPageOnlyPastTheDistance)
{
    struct Case
    {
        const char* name;
        float scrolled;     // how far the view went from page 1
        bool isLeftMost;    // page 1 counts as the first page
        const char* winner; // the page the view snaps to
    };
    const Case cases[] = {
        {"80 towards page 2: the neighbour, though page 1 is nearer", 80, false, "page2"},
        {"60 towards page 2: back to page 1", 60, false, "page1"},
        {"80 back towards page 0: the neighbour", -80, false, "page0"},
        {"80 past the first page's start: it snaps back", -80, true, "page1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp clears the log once per test, not once per row, so each row has to drop what the
        // row before it recorded.
        Calls().clear();
        MakeStrip(3);
        ScrollView(kPageGap); // the view on page 1
        ScrollView(c.scrolled);
        GameObject* won =
            UIGridExt::Adjust(grid, false, AdjustCriterionInfo::New(Page(1), 75, c.isLeftMost), OnCentred());
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->get_name()->ToUTF8(), c.winner);
        EXPECT_TRUE(SpringRunning());
        EXPECT_TRUE(Calls().empty()) << "the callback waits for the spring";
        Settle();
        // The page number is the fifth character of the name: "page2" gives '2' - '0' = 2, so the
        // view is expected at 800.
        const int wonIndex = c.winner[4] - '0';
        // A spring may come to rest a little off its target, so half a unit is allowed here,
        // against 0.001 where the snap is immediate.
        EXPECT_NEAR(ViewCentre(), kPageGap * wonIndex, 0.5f);
        EXPECT_EQ(Calls(), std::vector<std::string>{std::string("centred ") + c.winner});
        // Removes the strip at once, together with its spring, so that the next row's frames run
        // one spring and not two.
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panelObj));
    }
}

// The view stands at 800, exactly on page 2, so there is no distance to cover. The callback has to
// arrive inside the Adjust call itself, which is why no frame is run before the log is read.
TEST_F(Grids, AdjustOnACentredPageCallsBackAtOnceWithoutASpring)
{
    MakeStrip(3);
    ScrollView(kPageGap * 2);
    GameObject* won = UIGridExt::Adjust(grid, true, AdjustCriterionInfo::New(Page(2), 75), OnCentred());
    EXPECT_EQ(won, Page(2));
    // No spring was even added, which is stricter than SpringRunning() being false.
    EXPECT_EQ(panelObj->GetComponent<zunda::SpringPanel>(), nullptr);
    EXPECT_EQ(Calls(), std::vector<std::string>{"centred page2"});
}

// With no criterion the nearest page wins: a view at 130 is 130 from page 0 and 270 from page 1.
// The position and the log are read without running a frame, so both must be settled when Adjust
// returns.
TEST_F(Grids, WithoutAMomentumSpringTheSnapIsImmediate)
{
    MakeStrip(3);
    // Set after MakeStrip, which chooses MomentumAndSpring for its panel.
    drag->dragEffect = zunda::UIDraggablePanel::DragEffect::Momentum;
    ScrollView(130);
    EXPECT_EQ(UIGridExt::Adjust(grid, false, nullptr, OnCentred()), Page(0));
    EXPECT_NEAR(ViewCentre(), 0.0f, 0.001f);
    EXPECT_EQ(Calls(), std::vector<std::string>{"centred page0"});
}

// Neither helper has a panel to move here: Adjust returns null without calling the callback,
// SetFocus returns quietly, and the child stays at 50.
TEST_F(Grids, AGridOutsideADraggablePanelIsLeftAlone)
{
    GameObject* loose = NewObject("loose");
    zunda::UIGrid* g = loose->AddComponent<zunda::UIGrid>();
    NewObject("child", loose)->get_transform()->set_localPosition(Vector3(50, 0, 0));
    EXPECT_EQ(UIGridExt::Adjust(g, true, nullptr, game::GameObjectAction::Create(Probe(), "Centred")), nullptr);
    UIGridExt::SetFocus(g, 2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(loose->get_transform()->GetChild(0)->get_localPosition().x, 50.0f);
}

TEST_F(Grids, SetFocusOfALineSetsTheDragAmountOnTheGridsAxis)
{
    struct Case
    {
        const char* name;
        int32_t maxPerLine;
        float amountX; // the drag amount the focus must set
    };
    const Case cases[] = {{"five per line: line 2 of 0..4 is halfway", 5, 0.5f}, {"one per line: (0, 0)", 1, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The view the drag amount itself gives, on a twin strip.
        MakeStrip(5);
        drag->SetDragAmount(c.amountX, 0.0f, true);
        const float expected = ViewCentre();
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panelObj));
        MakeStrip(5);
        // Changed after the pages were placed, so the strip keeps its shape and the setting
        // affects just how the line number is turned into a drag amount.
        grid->maxPerLine = c.maxPerLine;
        // A new strip already shows page 0, so without this scroll a SetFocus that did nothing
        // could still match the (0, 0) row.
        ScrollView(130); // somewhere else first
        UIGridExt::SetFocus(grid, 2);
        EXPECT_NEAR(ViewCentre(), expected, 0.01f);
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panelObj));
    }
}

// The rows cover both directions, with and without a spring, and a spring asked for when the page
// is already in view. In that last case nothing has to move, so the callback comes at once as in
// the immediate rows.
TEST_F(Grids, SetFocusOfAChildBringsItToTheViewWithOrWithoutASpring)
{
    struct Case
    {
        const char* name;
        bool spring;
        int from; // the page the view starts on
        int to;   // the page focused
    };
    const Case cases[] = {
        {"at once, forward", false, 0, 2},
        {"at once, back", false, 2, 1},
        {"springing", true, 0, 2},
        {"already there, springing: at once", true, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        MakeStrip(3);
        ScrollView(kPageGap * c.from);
        // Builds the plain action from the runtime's own method lookup: "Done" with no parameters,
        // called on the probe. The name has to match the one CallbackProbe registers.
        System::Action* done = static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), Probe(), brask_class_get_method_from_name(Probe()->GetClass(), "Done", 0)));
        UIGridExt::SetFocus(grid, Page(c.to), c.spring, done);
        // A spring is expected when one was requested and there is a distance to travel: 0 to 2
        // springs, 1 to 1 does not.
        const bool springs = c.spring && c.from != c.to;
        EXPECT_EQ(SpringRunning(), springs);
        EXPECT_EQ(Calls().empty(), springs) << "the callback waits only for a spring";
        // Returns at once in the rows without a spring. The log is compared again afterwards, so a
        // second call made during the spring's frames would show up as an extra "done".
        Settle();
        EXPECT_NEAR(ViewCentre(), kPageGap * c.to, 0.5f);
        EXPECT_EQ(Calls(), std::vector<std::string>{"done"}) << "called once";
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(panelObj));
    }
    // Without a child to focus nothing moves and nothing is called.
    Calls().clear();
    MakeStrip(2);
    UIGridExt::SetFocus(grid, nullptr, false, nullptr);
    EXPECT_NEAR(ViewCentre(), 0.0f, 0.001f);
}

// The row of cells is centred by moving the grid's own object left by half the distance between
// its first and last cell. Three cells of 100 span 200 between centres, so x is 7 - 100 = -93; a
// single cell has no span and stays at 7. The given y is used as it is.
TEST_F(Grids, SetPosCenterCentresTheChildrenOnTheGivenPoint)
{
    struct Case
    {
        const char* name;
        int children;
        float expectedX;
    };
    const Case cases[] = {{"three cells of 100", 3, 7 - 100.0f}, {"one cell", 1, 7.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* go = NewObject("centred");
        zunda::UIGrid* g = go->AddComponent<zunda::UIGrid>();
        g->cellWidth = 100;
        for (int i = 0; i < c.children; ++i)
            NewObject(("cell" + std::to_string(i)).c_str(), go);
        EndOfFrame(); // the grid's Start
        UIGridExt::SetPosCenter(g, Vector3(7, 3, 0));
        EXPECT_EQ(go->get_transform()->get_localPosition(), Vector3(c.expectedX, 3, 0));
        // The children keep their places relative to the grid: with three cells the last one is
        // still at 200, so the centring came from the parent.
        EXPECT_EQ(go->get_transform()->GetChild(c.children - 1)->get_localPosition().x, 100.0f * (c.children - 1));
    }
}

// Placement and walking follow different orders: Sort places the children by the comparer, while
// ForEach visits them by name. Negating the comparison puts d first, at 0, and a last, at 3 * 10 =
// 30, yet the walk still reports a first.
TEST_F(Grids, SortLaysTheChildrenOutInTheCallersOrder)
{
    GameObject* go = NewObject("sorted");
    zunda::UIGrid* g = go->AddComponent<zunda::UIGrid>();
    g->cellWidth = 10;
    g->cellHeight = 20;
    for (const char* name : {"a", "b", "c", "d"})
        NewObject(name, go);
    // Created last so that the indices of a to d are unaffected when GetChild(2) is used below to
    // reach c.
    NewObject("e", go)->SetActive(false); // hidden: left out
    // Reverse name order, all on one line (maxPerLine 0).
    UIGridExt::Sort(g, [](KestoEngine::Transform* x, KestoEngine::Transform* y) {
        return -x->get_name()->ToUTF8().compare(y->get_name()->ToUTF8());
    });
    std::vector<std::string> order;
    UIGridExt::ForEach(g, [&](KestoEngine::Transform* t) {
        order.push_back(t->get_name()->ToUTF8() + "@" + std::to_string(static_cast<int>(t->get_localPosition().x)));
    });
    EXPECT_EQ(order, (std::vector<std::string>{"a@30", "b@20", "c@10", "d@0"}));
    // Wrapping after two per line.
    g->maxPerLine = 2;
    // Without a comparer the children fall back to name order. With two per line, a and b fill the
    // first line and c opens the second at x 0, one cell height down; rows grow towards negative
    // y.
    UIGridExt::Sort(g, nullptr);
    EXPECT_EQ(go->get_transform()->GetChild(2)->get_localPosition(), Vector3(0, -20, 0));
    // A vertical grid fills its columns downwards first.
    g->arrangement = zunda::UIGrid::Arrangement::Vertical;
    // maxPerLine now counts the cells of a column: a and b go into the first at 0 and -20, then c
    // and d into the second at x 10.
    UIGridExt::Sort(g, nullptr);
    std::vector<Vector3> placed;
    UIGridExt::ForEach(g, [&](KestoEngine::Transform* t) { placed.push_back(t->get_localPosition()); });
    EXPECT_EQ(placed, (std::vector<Vector3>{{0, 0, 0}, {0, -20, 0}, {10, 0, 0}, {10, -20, 0}}));
    // The name-ordered walk stops at the first child that says so.
    std::vector<std::string> visited;
    // Returning true ends the walk after the current child, so b is still recorded and c is not
    // reached.
    UIGridExt::ForEachWithBreak(g, [&](KestoEngine::Transform* t) {
        visited.push_back(t->get_name()->ToUTF8());
        return t->get_name()->ToUTF8() == "b";
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b"}));
}

// ---- The banner carousel

class Carousel : public GridsWorld
{
protected:
    // Three banners 400 apart on a strip whose tween moves it one banner left in half a second.
    void MakeCarousel(bool withGrid)
    {
        // The panel and the grid are needed just for dragging and snapping. Tests of plain steps
        // leave them out, which also shows that stepping works without them.
        panelObj = NewObject("panel");
        if (withGrid)
        {
            panel = panelObj->AddComponent<zunda::UIPanel>();
            panel->set_clipRange(Vector4(0, 0, kPageGap, 300));
            drag = panelObj->AddComponent<zunda::UIDraggablePanel>();
        }
        strip = NewObject("strip", panelObj);
        auto* tween = strip->AddComponent<zunda::TweenPosition>();
        tween->from = Vector3(0, 0, 0);
        tween->to = Vector3(-kPageGap, 0, 0);
        tween->duration = 0.5f;
        // The tween has to begin disabled: GameFrame updates the enabled tweens, so the strip
        // would otherwise slide off before a step was asked for.
        tween->set_enabled(false);
        carousel = strip->AddComponent<game::InfiniteScrollBehaviour>();
        if (withGrid)
        {
            carousel->m_Grid = strip->AddComponent<zunda::UIGrid>();
            carousel->m_Grid->cellWidth = kPageGap;
        }
        for (int i = 0; i < 3; ++i)
        {
            GameObject* banner = NewObject(("banner" + std::to_string(i)).c_str(), strip);
            banner->get_transform()->set_localPosition(Vector3(kPageGap * i, 0, 0));
            // A banner's place in this list is the index that Play takes and that the callback
            // reports.
            carousel->m_ObjList->Add(banner);
        }
        carousel->set_OnScrolledFunc(game::IntAction::Create(Probe(), "Index"));
        EndOfFrame();
    }
    // A banner's x is measured on the strip, so it shows the ring's layout whatever the strip's
    // own position is: 0 is the current banner, 400 the next one.
    float SlotOf(int banner) { return carousel->m_ObjList->get_Item(banner)->get_transform()->get_localPosition().x; }
    std::vector<float> Slots() { return {SlotOf(0), SlotOf(1), SlotOf(2)}; }
    // A step lasts as long as the strip's tween is enabled.
    bool Stepping() { return strip->GetComponent<zunda::TweenPosition>()->get_enabled(); }

    GameObject* panelObj = nullptr;
    zunda::UIPanel* panel = nullptr;
    zunda::UIDraggablePanel* drag = nullptr;
    GameObject* strip = nullptr;
    game::InfiniteScrollBehaviour* carousel = nullptr;
};

// Play(2) puts banner 2 in slot 0 and wraps the others behind it: banner 0 at 400 and banner 1 at
// 800. A step slides the strip by one slot, then lays the ring out around the new index and puts
// the strip back at 0, so the strip does not drift however many steps are taken.
TEST_F(Carousel, StepsWrapAroundTheRing)
{
    MakeCarousel(false);
    carousel->Play(2);
    EXPECT_EQ(Calls(), std::vector<std::string>{"index 2"}) << "Play lays out and reports at once";
    EXPECT_EQ(Slots(), (std::vector<float>{400, 800, 0}));
    carousel->MoveNext();
    EXPECT_TRUE(Stepping());
    // Slightly longer than the half second of the tween, so the step has finished and the ring has
    // been laid out again.
    RunFor(0.6);
    EXPECT_FALSE(Stepping());
    EXPECT_EQ(carousel->get_CurIdx(), 0);
    EXPECT_EQ(Slots(), (std::vector<float>{0, 400, 800}));
    EXPECT_EQ(strip->get_transform()->get_localPosition(), Vector3(0, 0, 0)) << "the strip jumps back";
    carousel->MovePrev();
    RunFor(0.6);
    EXPECT_EQ(carousel->get_CurIdx(), 2);
    EXPECT_FALSE(carousel->get_IsForward());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"index 2", "index 0", "index 2"}));
}

// The log is cleared between the two calls, so the single entry left must come from the second
// Play, which kept index 1 and reported it again.
TEST_F(Carousel, PlayWithoutAnIndexRestartsFromTheCurrentOne)
{
    MakeCarousel(false);
    carousel->Play(1);
    Calls().clear();
    carousel->Play();
    EXPECT_EQ(Calls(), std::vector<std::string>{"index 1"});
}

// The second MoveNext and the Stop both arrive 0.2 s into a step of 0.5 s. The step still runs to
// its end, and one index is reported for it: neither the ignored move nor the stop adds another.
TEST_F(Carousel, AStepThatRunsIgnoresMovesAndFinishesAStop)
{
    MakeCarousel(false);
    carousel->Play(0);
    carousel->MoveNext();
    RunFor(0.2);
    carousel->MoveNext(); // ignored: a step runs
    carousel->Stop();     // the step completes, nothing follows
    RunFor(0.5);
    EXPECT_EQ(carousel->get_CurIdx(), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"index 0", "index 1"}));
    // Ten seconds is more than two intervals, so a step left scheduled would have changed the
    // index by now.
    RunFor(10);
    EXPECT_EQ(carousel->get_CurIdx(), 1) << "no step was scheduled after the stop";
    // A later Play resumes automatic steps.
    carousel->Play();
    // An interval of about 4 s plus the 0.5 s of the step is 4.5 s, which leaves a small margin
    // before the index is read.
    RunFor(4.7);
    EXPECT_EQ(carousel->get_CurIdx(), 2);
}

// The checks close in on the interval from both sides: no step at 3.9 s, one running at 4.1 s and
// finished at 4.6 s. The last wait reaches 9.1 s, time enough for a second interval and its step.
TEST_F(Carousel, PlayStepsByItselfEveryInterval)
{
    MakeCarousel(false);
    carousel->Play(2);
    RunFor(3.9);
    EXPECT_FALSE(Stepping());
    RunFor(0.2);
    EXPECT_TRUE(Stepping());
    RunFor(0.5);
    EXPECT_EQ(carousel->get_CurIdx(), 0) << "2 wraps to 0";
    RunFor(4.5);
    EXPECT_EQ(carousel->get_CurIdx(), 1);
}

TEST_F(Carousel, AStepDueDuringADragIsDroppedAndResumesAfterTheSnap)
{
    MakeCarousel(true);
    carousel->Play(0);
    drag->set_IsDragging(true);
    // Passes the moment at which the automatic step falls due while the drag is still going on.
    RunFor(4.2);
    EXPECT_FALSE(Stepping()) << "the due step is dropped";
    EXPECT_EQ(carousel->get_CurIdx(), 0);
    // The drag ends 90 units towards banner 1: the snap goes there.
    drag->set_IsDragging(false);
    // 90 units is well short of the halfway point at 200, so the nearest banner alone would still
    // be 0. The snap has to go on to banner 1 because of the distance dragged.
    drag->MoveRelative(Vector3(-90, 0, 0));
    carousel->OnDragFinished();
    EXPECT_FALSE(drag->get_enabled()) << "the panel is off while the grid springs";
    // Leaves the loop on the frame in which the index changes, so the waits below are counted from
    // the end of the snap. The bound keeps a snap that does not arrive from looping forever.
    for (int i = 0; i < 600 && carousel->get_CurIdx() == 0; ++i)
        GameFrame();
    EXPECT_EQ(carousel->get_CurIdx(), 1);
    EXPECT_TRUE(drag->get_enabled());
    RunFor(3.8);
    EXPECT_FALSE(Stepping());
    RunFor(0.4);
    EXPECT_TRUE(Stepping()) << "play resumes an interval after the snap";
}

// The snap's result is looked up in the carousel's list. An object that is not in it, or null,
// gives no index to move to, so the current one stays.
TEST_F(Carousel, ASnapToAnObjectOutsideTheRingKeepsTheIndex)
{
    MakeCarousel(false);
    carousel->Play(1);
    carousel->OnSpringFinished(NewObject("stranger"));
    EXPECT_EQ(carousel->get_CurIdx(), 1);
    carousel->OnSpringFinished(nullptr);
    EXPECT_EQ(carousel->get_CurIdx(), 1);
}
} // namespace
} // namespace gridstest
