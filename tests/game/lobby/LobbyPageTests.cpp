// The lobby's page strip, pages, arrows and content buttons, and the queue of its popups that open
// by themselves.
#include <gtest/gtest.h>

#include "game/cards/CardManageSubMenu.h"

#include <string>
#include <vector>

#include "game/lobby/MainBackground.h"
#include "game/lobby/MainPage.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/MenuGameList.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "game/modes/GameList.h"
#include "game/player/PlayerAssetManager.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/lobby/LobbyWorld.h"
#include "tests/game/support/TutorialRecorder.h"

namespace lobbytest
{
namespace
{
using game::eMAINPAGE;
using KestoEngine::GameObject;

// Common ground for the lobby page tests: a lobby built while a tutorial is running. A test then
// calls Wake() and usually Settle(), which lets the strip's spring run out. Tests that look at the
// back key end the tutorial themselves after Wake(), because the key is ignored while one runs.
class LobbyPages : public LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        // A tutorial keeps the main page's server requests out of these tests.
        game::TutorialRecorder::Instance().StartNormal();
        Build();
    }
    // Both getters look the component up on each call and dereference the object holding it
    // unchecked, so they belong after Build().
    game::MainBackground* Strip() { return strip->GetComponent<game::MainBackground>(); }
    game::MenuContents* Row() { return menu->gameContents->GetComponent<game::MenuContents>(); }
};

// One MainPage serves all cases in turn, so each case also proves that the page shown by the case
// before it is hidden again. The numbers 7 and -1 lie outside 0 to 2 on either side and both fall
// to the third page.
TEST_F(LobbyPages, ThePageShownFollowsTheNumberAndAnyOtherNumberShowsTheThird)
{
    GameObject* go = NewObject("pages");
    game::MainPage* pages = go->AddComponent<game::MainPage>();
    pages->page1 = NewObject("page1", go);
    pages->page2 = NewObject("page2", go);
    pages->page3 = NewObject("page3", go);
    struct Case
    {
        int32_t page;
        const char* shown;
    };
    for (const Case& c : {Case{0, "page1"}, Case{1, "page2"}, Case{2, "page3"}, Case{7, "page3"}, Case{-1, "page3"}})
    {
        SCOPED_TRACE(c.page);
        pages->setPage(c.page);
        // Gathers every active page rather than testing the expected one alone; comparing with a
        // list of one name fails both when the right page is hidden and when a second one stays
        // on.
        std::vector<std::string> shown;
        for (GameObject* page : {pages->page1.Get(), pages->page2.Get(), pages->page3.Get()})
            if (page->get_activeSelf())
                shown.push_back(page->get_name()->ToUTF8());
        EXPECT_EQ(shown, std::vector<std::string>{c.shown});
    }
}

TEST_F(LobbyPages, TheLobbyOpensOnTheMainPageWithItsMenusAndBothArrows)
{
    Wake();
    Settle();
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MAIN);
    // The strip keeps its page as a plain number that must agree with the menu's CurPage; the main
    // page is 1.
    EXPECT_EQ(Strip()->page, 1);
    EXPECT_FALSE(Active(menu->leftMenus.Get()));
    EXPECT_TRUE(Active(menu->centerMenus.Get()));
    EXPECT_FALSE(Active(menu->rightMenus.Get()));
    EXPECT_TRUE(Active(menu->leftArrow.Get()));
    EXPECT_TRUE(Active(menu->rightArrow.Get()));
    EXPECT_TRUE(Active(menu->MainPageCtrls.Get()));
}

// Each case puts the strip at rest on its starting page, presses one arrow and lets things settle.
// CurPage and the strip's number are checked together, since an arrow that moved only one of them
// would leave menu and strip on different pages.
TEST_F(LobbyPages, ArrowsAtTheStripsEndsOrWhileItMovesChangeNothing)
{
    struct Case
    {
        const char* name;
        eMAINPAGE from;
        bool right;
        bool locked;
        eMAINPAGE expected;
    };
    const Case cases[] = {
        {"right from the main page", eMAINPAGE::MAIN, true, false, eMAINPAGE::MANAGE},
        {"left from the main page", eMAINPAGE::MAIN, false, false, eMAINPAGE::BATTLE},
        {"right on the manage page", eMAINPAGE::MANAGE, true, false, eMAINPAGE::MANAGE},
        {"left on the battle page", eMAINPAGE::BATTLE, false, false, eMAINPAGE::BATTLE},
        {"right while the strip moves", eMAINPAGE::MAIN, true, true, eMAINPAGE::MAIN},
        {"left while the strip moves", eMAINPAGE::MAIN, false, true, eMAINPAGE::MAIN},
    };
    Wake();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        menu->setMainPage(c.from, false);
        Settle();
        // Set after Settle(), because the end of a spring unlocks the strip and would wipe out a
        // lock set earlier.
        Strip()->set_isLock(c.locked);
        // Taken before the press, since the group's right state depends on the starting page; a
        // press that changes nothing must leave it as it was.
        const bool leftShown = Active(menu->leftMenus.Get());
        c.right ? menu->RightArrowClick() : menu->LeftArrowClick();
        Settle();
        EXPECT_EQ(menu->CurPage, c.expected);
        EXPECT_EQ(Strip()->page, static_cast<int32_t>(c.expected));
        if (c.expected == c.from)
        {
            EXPECT_EQ(Active(menu->leftMenus.Get()), leftShown) << "no menu group moved";
        }
        else
        {
            EXPECT_FALSE(Strip()->get_isLock()) << "the spring ended";
        }
        // Takes back the lock set by hand, so that the next case can bring the strip to its own
        // starting page unhindered.
        Strip()->set_isLock(false);
    }
}

TEST_F(LobbyPages, ADragOfAHundredTurnsThePageAndAShorterOneUnlocksAtOnce)
{
    Wake();
    Settle();
    // A drag of 100 towards the manage page: the main page is still the nearest, yet it is left.
    DragView(100);
    // The page number and the lock are checked before Settle(): the new page counts from the
    // moment the drag ends, while the strip is still on its way. The menu group is looked at only
    // once the strip has arrived.
    Strip()->OnDragFinished();
    EXPECT_TRUE(Strip()->get_isLock()) << "locked while the strip springs";
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE);
    Settle();
    EXPECT_FALSE(Strip()->get_isLock());
    EXPECT_TRUE(Active(menu->rightMenus.Get()));
    // A short drag back settles on the same page: nothing changes, the strip unlocks at once.
    DragView(-40);
    // No Settle() follows here on purpose. With no page change there is no spring to wait for, so
    // a lock left on at this point would have nothing to release it.
    Strip()->OnDragFinished();
    EXPECT_FALSE(Strip()->get_isLock());
    EXPECT_EQ(menu->CurPage, eMAINPAGE::MANAGE);
    // 2 is the manage page, already current, so the call must report false.
    EXPECT_FALSE(Strip()->OnAfterChangePage(2)) << "the page shown is no change";
}

// The special content opens at home level 5, the colosseum at 8 and the league at 10, while normal
// matches are open throughout. Level 4 against 5 pins the first threshold from both sides; the
// lower side of the colosseum's, level 7, is covered by the single-button test below.
TEST_F(LobbyPages, TheContentButtonsLockByHomeLevel)
{
    struct Case
    {
        uint16_t homeLevel;
        std::vector<bool> locked; // normal, special, colosseum, league
    };
    const Case cases[] = {
        {4, {false, true, true, true}},
        {5, {false, false, true, true}},
        {8, {false, false, false, true}},
        {10, {false, false, false, false}},
    };
    Wake();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.homeLevel);
        // The level has to be in place before the page opens, because the opening is what reads
        // it.
        game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = c.homeLevel;
        // Each opening of the battle page works the locks out again.
        menu->setMainPage(eMAINPAGE::BATTLE, false);
        game::MenuContents* row = Row();
        ASSERT_NE(row->contentButtons, nullptr);
        ASSERT_EQ(row->contentButtons->get_Count(), 4);
        std::vector<bool> locked;
        std::vector<bool> shown;
        for (int32_t i = 0; i < 4; ++i)
        {
            GameObject* button = row->contentButtons->get_Item(i).Get();
            game::MenuContent* content = button->GetComponent<game::MenuContent>();
            // The flag and the lock picture are collected separately, so a button that looks open
            // but refuses the press, or the other way round, fails the test.
            locked.push_back(content->isLock);
            // The copy's lock is its own child, not the prefab's.
            ASSERT_NE(content->lockObj.Get(), nullptr);
            EXPECT_EQ(content->lockObj->get_transform()->get_parent()->get_gameObject(), button);
            shown.push_back(content->lockObj->get_activeSelf());
        }
        EXPECT_EQ(locked, c.locked);
        EXPECT_EQ(shown, c.locked);
        // Leaves the battle page so that the next pass really opens it again.
        menu->setMainPage(eMAINPAGE::MAIN, false);
    }
}

TEST_F(LobbyPages, AButtonShowsItsContentsGroupWithTheLockOfTheLevel)
{
    // A button as the prefab lays it out: its lock and a group per content with Lock and UnLock.
    GameObject* button = NewObject("ContentButton");
    game::MenuContent* content = button->AddComponent<game::MenuContent>();
    content->lockObj = NewObject("lock", button);
    content->UnlockGroup = NewObject("UnLockGroup", button);
    // The order matters: a group's place here is its child index under UnlockGroup, and the checks
    // below match that index with the numeric value of eCONTENT.
    const char* const names[] = {"GroupNORMAL", "GroupSPECIAL", "GroupCOLOSSEUM", "GroupPVP"};
    for (const char* group : names)
    {
        GameObject* g = NewObject(group, content->UnlockGroup.Get());
        NewObject("Lock", g);
        NewObject("UnLock", g);
    }
    struct Case
    {
        const char* name;
        uint16_t homeLevel;
        bool bLock;
        game::eCONTENT content;
        // locked is the outcome of both causes, the caller's bLock or a home level too low;
        // levelLock is the level's part alone.
        bool locked;
        bool levelLock;
    };
    const Case cases[] = {
        {"the colosseum at 7", 7, false, game::eCONTENT::COLOSSEUM, true, true},
        {"the colosseum at 8", 8, false, game::eCONTENT::COLOSSEUM, false, false},
        {"locked by the caller, not by the level", 10, true, game::eCONTENT::PVP, true, false},
        {"normal matches at 1", 1, false, game::eCONTENT::NORMAL, false, false},
    };
    // The same button goes through init() repeatedly, so init() must also undo its earlier work:
    // at level 8 the lock shown at level 7 has to go, and the PVP case has to hide the colosseum
    // group.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = c.homeLevel;
        content->init(c.bLock, c.content);
        EXPECT_EQ(content->isLock, c.locked);
        EXPECT_EQ(content->lockObj->get_activeSelf(), c.locked);
        KestoEngine::Transform* groups = content->UnlockGroup->get_transform();
        for (int32_t g = 0; g < groups->get_childCount(); ++g)
        {
            KestoEngine::Transform* group = groups->GetChild(g);
            const bool own = g == static_cast<int32_t>(c.content);
            EXPECT_EQ(group->get_gameObject()->get_activeSelf(), own) << names[g];
            if (own)
            {
                // Lock and UnLock are opposites and follow the level, not isLock. With bLock true
                // at level 10, lockObj is shown, yet the PVP group still shows UnLock.
                EXPECT_EQ(group->Find(Str("Lock"))->get_gameObject()->get_activeSelf(), c.levelLock);
                EXPECT_NE(group->Find(Str("UnLock"))->get_gameObject()->get_activeSelf(), c.levelLock);
            }
        }
    }
}

TEST_F(LobbyPages, TheRowIsBuiltOnceWithItsFourButtonsInPlace)
{
    Wake();
    // Past the tutorial the open row takes the back key (while one runs, the key is ignored).
    game::TutorialRecorder::Instance().SetProgressTutorial(false);
    game::MenuContents* row = Row();
    // The repeated call is the point of the test: building again would leave eight buttons instead
    // of four. The tutorial is ended first so that the row can register for the back key.
    row->init();
    row->init();
    ASSERT_EQ(row->contentButtons->get_Count(), 4);
    // Counted apart from the list, because a rebuilt list of four could still leave the old
    // buttons behind as children.
    EXPECT_EQ(menu->gameContents->get_transform()->get_childCount(), 4);
    // The buttons stand 224 apart, centred on zero: the third is at -336 + 2 * 224 = 112.
    const float xs[] = {-336, -112, 112, 336};
    for (int32_t i = 0; i < 4; ++i)
    {
        GameObject* button = row->contentButtons->get_Item(i).Get();
        EXPECT_EQ(button->get_name()->ToUTF8(), "ContentButton_" + std::to_string(i));
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().x, xs[i]);
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().y, -30);
    }
    EXPECT_TRUE(back->IsHaveObject(row)) << "the open row takes the back key";
}

TEST_F(LobbyPages, ALockedContentButtonDoesNothingAndAnOpenOneOpensItsList)
{
    // At level 4 the row has both kinds needed here: button 0, normal matches, is open and button
    // 1, the special content, is locked.
    game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = 4;
    Wake();
    game::TutorialRecorder::Instance().SetProgressTutorial(false);
    menu->setMainPage(eMAINPAGE::BATTLE, false);
    Settle();
    game::MenuContents* row = Row();
    KestoEngine::Component* cards = menu->CardManageSubMenu.Get();
    // Shown beforehand so that a press which closed the sub-menus would be noticed; the locked
    // press must return before it gets that far.
    cards->get_gameObject()->SetActive(true);
    // Drops calls recorded earlier, so that an empty list below speaks of this press alone.
    lobbytest::NothingListCalls().clear();
    row->onButtonPress_1(row->contentButtons->get_Item(1).Get());
    EXPECT_TRUE(lobbytest::NothingListCalls().empty());
    EXPECT_TRUE(cards->get_gameObject()->get_activeSelf()) << "not even the sub-menus close";
    EXPECT_TRUE(back->IsHaveObject(row));

    // The open button does its whole chain in one call: it sets the menu's content, shows the
    // matching list and closes the row, which gives up the back key.
    row->onButtonPress_0(row->contentButtons->get_Item(0).Get());
    EXPECT_EQ(menu->eGameContent, game::eCONTENT::NORMAL);
    EXPECT_TRUE(Active(List("NORMAL")));
    EXPECT_FALSE(back->IsHaveObject(row)) << "the row closed";
}

// The lobby reaches its card-management sub-menu, a screen above it, through the menu's slot.
TEST_F(LobbyPages, TheCardManagementButtonTogglesItsSubMenu)
{
    Wake();
    // The cast gives access to the sub-menu's own shown state, which is checked along with the
    // object's active flag. Closing is tested through SetPopupMenuUnShow(), not through a second
    // tap.
    auto* cards = brask::Cast<game::CardManageSubMenu>(menu->CardManageSubMenu.Get());
    ASSERT_FALSE(cards->get_IsShow());
    menu->OnClickCardManage();
    EXPECT_TRUE(cards->get_IsShow()) << "the tap opens it";
    EXPECT_TRUE(cards->get_gameObject()->get_activeSelf());
    menu->SetPopupMenuUnShow(false);
    EXPECT_FALSE(cards->get_IsShow()) << "closing the popup menus closes it";
}

// RefreshTweens() takes y and z from where each row stands, keeps the tween's x and delays each
// row by 0.03 more than the one before. Row 3 at (0, -240, -3) therefore slides from (700, -240,
// -3) to (0, -240, -3) after 0.09.
TEST_F(LobbyPages, TheListsRowsSlideInOneAfterAnotherAtTheirOwnHeights)
{
    GameObject* panelObj = NewObject("gameList");
    game::MenuGameList* list = panelObj->AddComponent<game::MenuGameList>();
    list->grid = NewObject("grid", panelObj);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* row = NewObject(("row" + std::to_string(i)).c_str(), list->grid.Get());
        row->get_transform()->set_localPosition(KestoEngine::Vector3(0, -80.0f * i, -1.0f * i));
        row->AddComponent<zunda::UIDragPanelContents>();
        zunda::TweenPosition* slide = row->AddComponent<zunda::TweenPosition>();
        // The 5s match no row's y or z, so values that were not overwritten show up in the checks.
        slide->from = KestoEngine::Vector3(700, 5, 5);
        slide->to = KestoEngine::Vector3(0, 5, 5);
    }
    list->RefreshTweens();
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        zunda::TweenPosition* slide =
            list->grid->get_transform()->GetChild(i)->get_gameObject()->GetComponent<zunda::TweenPosition>();
        EXPECT_NEAR(slide->delay, 0.03f * i, 1e-6f);
        EXPECT_FLOAT_EQ(slide->from.x, 700) << "x keeps the tween's own values";
        EXPECT_FLOAT_EQ(slide->to.x, 0);
        EXPECT_FLOAT_EQ(slide->from.y, -80.0f * i);
        EXPECT_FLOAT_EQ(slide->to.y, -80.0f * i);
        EXPECT_FLOAT_EQ(slide->from.z, -1.0f * i);
        EXPECT_FLOAT_EQ(slide->to.z, -1.0f * i);
    }
}

// The queue's visible popup after each step: "add <name> <priority>", "next <name>" (its close),
// "destroy <name>" (gone without leaving the queue) and "play".
TEST_F(LobbyPages, TheQueueShowsTheSmallestPriorityFirst)
{
    struct Step
    {
        std::string op;
        std::vector<std::string> shown; // the active popups after the step
        // Counts the popup on screen as well as those waiting: after "add reward 6" it is 2,
        // though only daily is visible.
        int32_t count;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // A smaller number goes first, and a popup pushed aside stays queued: package at 0 hides daily
    // at 4, which returns when package closes. Adding reward again with 0 neither raises the count
    // nor puts it ahead of daily, as its 6 still stands.
    const Case cases[] = {
        {"a match reward waits behind the daily reward",
         {{"add daily 4", {"daily"}, 1},
          {"add reward 6", {"daily"}, 2},
          {"next daily", {"reward"}, 1},
          {"next reward", {}, 0}}},
        {"a package offer takes the place of the daily reward",
         {{"add daily 4", {"daily"}, 1}, {"add package 0", {"package"}, 2}, {"next package", {"daily"}, 1}}},
        {"queued again, a popup keeps its first priority",
         {{"add daily 4", {"daily"}, 1}, {"add reward 6", {"daily"}, 2}, {"add reward 0", {"daily"}, 2}}},
        {"a popup destroyed behind the first is dropped",
         {{"add daily 4", {"daily"}, 1},
          {"add reward 6", {"daily"}, 2},
          {"destroy reward", {"daily"}, 2},
          {"next daily", {}, 0}}},
        {"a destroyed first popup gives way",
         {{"add daily 4", {"daily"}, 1},
          {"add reward 6", {"daily"}, 2},
          {"destroy daily", {}, 2},
          {"play", {"reward"}, 1},
          {"next reward", {}, 0}}},
        {"closing a popup not queued replays the queue",
         {{"add daily 4", {"daily"}, 1}, {"next reward", {"daily"}, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The queue is one shared instance, so it is reset before each case and the pointer is
        // fetched only afterwards.
        game::MainDirectShowPopupManager::ResetForTests();
        game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
        std::vector<brask::Ref<GameObject>> popups;
        // Hidden until the queue shows them.
        for (const char* name : {"daily", "reward", "package"})
        {
            popups.push_back(NewObject(name));
            popups.back()->SetActive(false);
        }
        // Destroyed popups keep their place in the vector, so IsAlive() must come before
        // get_name(). A name with no living popup gives nullptr.
        auto popup = [&](const std::string& name) -> GameObject* {
            for (auto& p : popups)
                if (brask::IsAlive(p.Get()) && p->get_name()->ToUTF8() == name)
                    return p.Get();
            return nullptr;
        };
        for (const Step& s : c.steps)
        {
            SCOPED_TRACE(s.op);
            const std::string verb = s.op.substr(0, s.op.find(' '));
            // "play" has no space: find() returns npos, so verb takes the whole string, and npos +
            // 1 wraps to 0, which makes rest "play" too, unused. For "add daily 4" rest is "daily
            // 4", split once more below.
            const std::string rest = s.op.substr(s.op.find(' ') + 1);
            if (verb == "add")
            {
                const std::string name = rest.substr(0, rest.find(' '));
                queue->AddObject(popup(name), std::stoi(rest.substr(rest.find(' ') + 1)));
                queue->PlayShowPopup();
            }
            else if (verb == "next")
            {
                // The popup's close button hides it, then hands the turn on.
                if (GameObject* closed = popup(rest); closed != nullptr && queue->IsHaveObject(closed))
                    closed->SetActive(false);
                queue->ShowNextPopup(popup(rest));
            }
            else if (verb == "destroy")
                KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(popup(rest)));
            else
                queue->PlayShowPopup();
            std::vector<std::string> shown;
            for (auto& p : popups)
                if (brask::IsAlive(p.Get()) && p->get_activeSelf())
                    shown.push_back(p->get_name()->ToUTF8());
            EXPECT_EQ(shown, s.shown);
            // The count is left out after "destroy", since the queue has not run since then. The
            // following step shows the dead entry gone: after "destroy daily", "play" brings up
            // reward with a count of 1.
            if (verb != "destroy")
            {
                EXPECT_EQ(queue->GetObjectCount(), s.count);
            }
        }
        // Removes the survivors, so that the popups of the next case, which bear the same names,
        // start alone.
        for (auto& p : popups)
            if (brask::IsAlive(p.Get()))
                KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(p.Get()));
    }
}
} // namespace
} // namespace lobbytest
