// The come-out panels under their shared cover and the tab pages that wait for each other, with
// the toolkit's tweens stepped frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <gc.h>

#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/ZundaTools.h"

namespace panelstest
{
// This list belongs to the panel tests alone and outlives each of them, so SetUp has to empty it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Act finds these methods by the names given in Register, so a renamed method needs its string
// changed there and in NewPanel.
class EndRecorder : public brask::Object
{
    BRASK_CLASS(EndRecorder, brask::Object)
public:
    void Opened() { Calls().push_back("opened"); }
    void Closed() { Calls().push_back("closed"); }
};
void EndRecorder::Register(brask::ClassBuilder<EndRecorder>& c)
{
    c.Name("", "PanelsEndRecorder").Method("Opened", &EndRecorder::Opened).Method("Closed", &EndRecorder::Closed);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// Gives a test a back button manager, a recorder of end actions and a clock moved by hand. The tab
// page tests build on it too.
class GamePanels : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        Calls().clear();
        // Panels and pages keep state outside their objects, such as the leaving page that
        // ungrouped pages share, so it is cleared before a test as well as after it.
        game::SimpleComeOutBehaviour::ResetForTests();
        game::TabPageBehaviour::ResetForTests();
        recorder = brask::GCHandle(brask::NewObject<EndRecorder>());
        back = NewObject("AppBackButtonManager")->AddComponent<game::AppBackButtonManager>();
        // The manager has to be started before a page is shown, because covered pages set its
        // Waiting flag and the tests read it.
        EndOfFrame(); // its Start
        now = 10.0;
        GetTimeManager().SetTime(now);
    }
    void TearDown() override
    {
        // The order matters here: the handle is let go first and the world is torn down before the
        // collection, so that the collector finds the test's objects unreferenced and their
        // finalizers run now and not during a later test.
        recorder.Reset();
        game::AppBackButtonManager::ResetForTests();
        game::SimpleComeOutBehaviour::ResetForTests();
        game::TabPageBehaviour::ResetForTests();
        // Routines still waiting for a frame go with the test, and the records of finished ones
        // with their script handles.
        GetDelayedCallManager().ClearAll();
        ZundaWorld::TearDown();
        GC_gcollect();
        brask::RunPendingFinalizers();
    }
    System::Action* Act(const char* method)
    {
        return static_cast<System::Action*>(
            System::MulticastDelegate::Create(System::Action::StaticClass(), recorder.Target(),
                                              brask_class_get_method_from_name(EndRecorder::StaticClass(), method, 0)));
    }
    // A frame on both clocks: the running tweens' updates, then the delayed calls and coroutines.
    void Frame()
    {
        // The clocks move first, so a tween updated in this frame already sees the new time, and a
        // routine run by EndOfFrame sees what the tweens did in the same frame.
        AdvanceRealTime(kFrame);
        now += kFrame;
        GetTimeManager().SetTime(now);
        effectstest::UpdateRunningTweens();
        EndOfFrame();
    }
    void Run(double seconds)
    {
        // The small margin absorbs the rounding of the summed frames. Run(0.3) is 18 frames;
        // without the margin a sum that lands just under 0.3 would add a nineteenth.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            Frame();
    }
    // A panel sliding from x = -500 (outside) to 0 in `duration`, under `cover`.
    game::SimpleComeOutBehaviour* NewPanel(const char* name, float duration, GameObject* cover, bool isOpen = false)
    {
        GameObject* go = NewObject(name);
        auto* tween = go->AddComponent<zunda::TweenPosition>();
        tween->from = Vector3(-500, 0, 0);
        tween->to = Vector3(0, 0, 0);
        tween->duration = duration;
        // The tween stays off until the panel plays it; left on, it would slide the object during
        // the first frames of the test.
        tween->set_enabled(false);
        auto* panel = go->AddComponent<game::SimpleComeOutBehaviour>();
        // All of this is set before the frame ends, because Start then reads it: a panel with
        // IsOpen false is put at x = -500, while one with IsOpen true is left at 0.
        panel->IsOpen = isOpen;
        panel->m_ScreenCover = cover;
        panel->set_OnEndOpenFunc(Act("Opened"));
        panel->set_OnEndCloseFunc(Act("Closed"));
        EndOfFrame(); // its Start
        return panel;
    }
    GameObject* NewCover()
    {
        GameObject* cover = NewObject("cover");
        // Hidden from the start, so a cover found active was switched on by a panel or page, or by
        // the test itself.
        cover->SetActive(false);
        return cover;
    }

    brask::GCHandle recorder;
    game::AppBackButtonManager* back = nullptr;
    double now = 0.0;
};

// Both panels start in the same frame. The quick one needs 12 frames and the slow one 30, so after
// 18 frames only one end action has run and the cover has to stay. After 36 frames both have
// stopped and it goes. A panel that hid the cover on its own end alone would fail the middle
// check.
TEST_F(GamePanels, ASharedCoverStaysUntilTheSecondPanelHasStopped)
{
    GameObject* cover = NewCover();
    game::SimpleComeOutBehaviour* quick = NewPanel("quick", 0.2f, cover);
    game::SimpleComeOutBehaviour* slow = NewPanel("slow", 0.5f, cover);
    quick->setOpen();
    slow->setOpen();
    EXPECT_TRUE(cover->get_activeSelf());
    Run(0.3);
    EXPECT_EQ(Lines{"opened"}, Calls());
    EXPECT_TRUE(cover->get_activeSelf()) << "the slow panel still moves";
    Run(0.3);
    EXPECT_EQ((Lines{"opened", "opened"}), Calls());
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_NEAR(0.0f, slow->get_transform()->get_localPosition().x, 1e-3);
}

// The cover is null here, so opening and closing have to work without one. Each run of 18 frames
// outlasts the 12-frame move, which means the close starts from a finished open and each end
// action is recorded once.
TEST_F(GamePanels, APanelWithoutCoverRunsEachMovesEndActionAndStartsOutsideWhenClosed)
{
    game::SimpleComeOutBehaviour* panel = NewPanel("panel", 0.2f, nullptr);
    EXPECT_NEAR(-500.0f, panel->get_transform()->get_localPosition().x, 1e-3) << "closed in the prefab";
    panel->setOpen();
    Run(0.3);
    EXPECT_TRUE(panel->IsOpen);
    panel->setClose();
    Run(0.3);
    EXPECT_EQ((Lines{"opened", "closed"}), Calls());
    EXPECT_NEAR(-500.0f, panel->get_transform()->get_localPosition().x, 1e-3);
    // Open in the prefab: it stays where the scene put it.
    game::SimpleComeOutBehaviour* open = NewPanel("open", 0.2f, nullptr, true);
    EXPECT_NEAR(0.0f, open->get_transform()->get_localPosition().x, 1e-3);
}

// Only 6 of the move's 30 frames have run when the object is switched off. The move counts as
// finished at that moment: the end action runs once and the cover is hidden. Otherwise the cover
// would stay up with no tween left to take it down.
TEST_F(GamePanels, DisablingAMovingPanelEndsItsMoveUnderTheCover)
{
    GameObject* cover = NewCover();
    game::SimpleComeOutBehaviour* panel = NewPanel("panel", 0.5f, cover);
    panel->setOpen();
    Run(0.1);
    panel->get_gameObject()->SetActive(false);
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_EQ(Lines{"opened"}, Calls());
}

// The cover is switched on by hand, not by a move. Disabling the panel still hides it, but with no
// move under way there is no end action to run.
TEST_F(GamePanels, DisablingAPanelThatNeverMovedHidesItsUnusedCoverAndRunsNothing)
{
    GameObject* cover = NewCover();
    game::SimpleComeOutBehaviour* panel = NewPanel("panel", 0.5f, cover);
    cover->SetActive(true);
    panel->get_gameObject()->SetActive(false);
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_TRUE(Calls().empty());
}

// A tab page with a 0.2-second fade as its tween, under `parent` when given.
class GameTabPages : public GamePanels
{
protected:
    // Cover and tween are in place before InitCompo is called, and the tests take the page as
    // hidden from then on. A null parent makes the page share its leaving page with the other
    // ungrouped ones.
    game::TabPageBehaviour* NewPage(const char* name, GameObject* cover, game::TabPageParent* parent = nullptr,
                                    bool withTween = true)
    {
        GameObject* go = NewObject(name);
        auto* page = go->AddComponent<game::TabPageBehaviour>();
        page->m_ScreenCover = cover;
        if (withTween)
        {
            auto* fade = go->AddComponent<zunda::TweenAlpha>();
            fade->duration = 0.2f;
            fade->set_enabled(false);
            // The list holds this one fade, which serves for entering as well as for leaving, so
            // either takes about 12 frames.
            page->m_TweenList->Add(fade);
        }
        page->InitCompo(parent);
        return page;
    }
    static bool Shown(game::TabPageBehaviour* page) { return page->get_gameObject()->get_activeSelf(); }
};

// The first call asks a hidden page to hide and the last asks a shown page to show. In both cases
// the cover must stay off, since a repeated entry would block the screen again for nothing.
TEST_F(GameTabPages, ShowingAShownPageAndHidingAHiddenOneDoNothing)
{
    GameObject* cover = NewCover();
    game::TabPageBehaviour* page = NewPage("A", cover);
    page->OnStateChange(false);
    EXPECT_FALSE(cover->get_activeSelf());
    page->OnStateChange(true);
    Run(0.3);
    EXPECT_TRUE(Shown(page));
    EXPECT_FALSE(cover->get_activeSelf());
    page->OnStateChange(true);
    EXPECT_FALSE(cover->get_activeSelf()) << "no second entry";
}

// A needs about 12 frames to leave. After 6 it is still shown and B waits; after 15 it is gone.
TEST_F(GameTabPages, PageBWaitsWhileALeavesThenEntersFromTheStart)
{
    GameObject* cover = NewCover();
    game::TabPageBehaviour* a = NewPage("A", cover);
    game::TabPageBehaviour* b = NewPage("B", cover);
    a->OnStateChange(true);
    Run(0.3);
    a->OnStateChange(false);
    EXPECT_TRUE(a->get_IsPhaseOuting());
    b->OnStateChange(true);
    Run(0.1);
    EXPECT_FALSE(Shown(b)) << "A still leaves";
    EXPECT_TRUE(Shown(a));
    Run(0.15);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(a->get_IsPhaseOuting());
    // These two frames give B's wait time to notice that A has gone. B's fade can then be about 5
    // of its 12 frames old at most, a factor near 0.42, which is why the check below allows
    // anything under 0.5.
    Run(2 * kFrame);
    ASSERT_TRUE(Shown(b));
    auto* fade = b->get_gameObject()->GetComponent<zunda::TweenAlpha>();
    EXPECT_TRUE(fade->get_enabled());
    EXPECT_GT(0.5f, fade->get_tweenFactor()) << "from the beginning";
    EXPECT_TRUE(cover->get_activeSelf());
    EXPECT_TRUE(back->get_Waiting());
    Run(0.3);
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_FALSE(back->get_Waiting());
}

// A and B are told to hide in the same frame. The group remembers one leaving page, so B takes
// that place and A, whose fade has hardly begun, is switched off without waiting for its end.
TEST_F(GameTabPages, HidingBWhileAStillLeavesDeactivatesAAtOnce)
{
    game::TabPageParent* group = NewObject("tabs")->AddComponent<game::TabPageParent>();
    game::TabPageBehaviour* a = NewPage("A", nullptr, group);
    game::TabPageBehaviour* b = NewPage("B", nullptr, group);
    a->OnStateChange(true);
    // B is activated directly and not through OnStateChange, so it is visible next to A without
    // having entered.
    b->get_gameObject()->SetActive(true); // shown by the screen
    Run(0.3);
    a->OnStateChange(false);
    b->OnStateChange(false);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(b->get_IsPhaseOuting());
    EXPECT_EQ(b, group->PrevPage.Get());
}

// With an empty tween list no tween can report an end, so the page itself has to lift the cover
// and release the back key. Both are still held straight after the call and free one frame later.
TEST_F(GameTabPages, ACoveredPageWithoutTweensClearsItsCoverAfterOneFrame)
{
    GameObject* cover = NewCover();
    game::TabPageBehaviour* page = NewPage("A", cover, nullptr, false);
    page->OnStateChange(true);
    EXPECT_TRUE(cover->get_activeSelf());
    EXPECT_TRUE(back->get_Waiting());
    Frame();
    EXPECT_FALSE(cover->get_activeSelf());
    EXPECT_FALSE(back->get_Waiting());
}

// The flag is raised before the page enters and has to survive a full entry and a full leave. A
// page that cleared it without having a cover would end a wait that belongs to another user of the
// back key.
TEST_F(GameTabPages, APageWithoutCoverNeverTouchesTheBackKey)
{
    game::TabPageBehaviour* page = NewPage("A", nullptr);
    back->set_Waiting(true); // set by someone else
    page->OnStateChange(true);
    Run(0.3);
    page->OnStateChange(false);
    Run(0.3);
    EXPECT_TRUE(back->get_Waiting());
}

// Neither page has a parent, so they meet in the same shared place although their names put them
// on different screens. After 6 of the 12 leaving frames the second still waits; after 18 it is
// shown.
TEST_F(GameTabPages, UngroupedPagesOfTwoScreensShareTheLeavingPage)
{
    game::TabPageBehaviour* first = NewPage("screen1/A", nullptr);
    game::TabPageBehaviour* second = NewPage("screen2/A", nullptr);
    first->OnStateChange(true);
    Run(0.3);
    first->OnStateChange(false);
    second->OnStateChange(true);
    Run(0.1);
    EXPECT_FALSE(Shown(second)) << "the other screen's page still leaves";
    Run(0.2);
    EXPECT_TRUE(Shown(second));
}
} // namespace
} // namespace panelstest
