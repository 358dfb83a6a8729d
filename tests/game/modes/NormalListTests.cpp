// The normal story's list in the grid tests' world (its tweens and delayed calls run by the frames)
// over story chapters of its own: the chapters listed (never the story's closing chapter), the
// league view's slots, the wait when a chapter opens from an empty list, the ranking popup of a
// pending league result and the new-league way with its opening effect.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestScrollList.h"
#include "tests/game/modes/ChapterRowsFixture.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace normallisttest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

// Story chapters 1001 to 1006 of the normal mode; 1006 is the story's closing chapter.
constexpr int32_t kClosing = 1006;

using chapterrows::ChapterOf;

// Each test gets a fresh lobby, list and match group built by hand, with the records it needs put
// in through Know. The tests then set ChapterInfo and ChapterType directly, as no chapter is
// clicked, call one of the list's methods and read back the scroll list's data, the slots or the
// active flags. What depends on time moves on only through RunFor.
class NormalListTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        // The base world comes up first because the objects below are made in it; TearDown takes
        // it down last for the same reason.
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        TutorialService::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        // The manager is created before MakeRows installs the chapter and match rows, and TearDown
        // resets it before those rows are uninstalled.
        DBManager::get_Instance();
        MakeRows();

        GameObject* lobbyObj = NewObject("Lobby");
        lobbyObj->SetActive(false);
        lobby = lobbyObj->AddComponent<MenuMain>();
        // The object is made without the lobby as its parent, so the lobby's inactive state does
        // not reach the list under it.
        lobby->gameList = NewObject("gameList");
        GameObject* rankingObj = NewObject("MatchRankingPopup");
        // The popup starts hidden, so an active flag seen later by RankingShown comes from the
        // code under test.
        rankingObj->SetActive(false);
        lobby->m_MatchRankingPopup = rankingObj->AddComponent<KestoEngine::ZedaDurerurod>();
        MenuMain::instance = lobby;

        GameObject* listObj = NewObject("NORMAL", lobby->gameList.Get());
        testscrolllist::ScrollListSpec spec;
        spec.clip = KestoEngine::Vector4(0, 0, 700, 450);
        // The scroll list starts with no data. The tests that need rows fill it through
        // ListInsertChapterItem, and the waiting test relies on it still being empty.
        spec.dataCount = 0;
        spec.itemClass = MenuChapterListItem::StaticClass();
        spec.parent = listObj;
        testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
        // The tween belongs on the row prefab because the fly-in test looks for a TweenPosition on
        // the rows and reads its delay. It is disabled here, so the prefab itself does not move.
        made.prefab->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        made.prefab->SetActive(false);
        GameObject* panelObj = made.panel->get_gameObject();
        // The grid has to be set before Start is called by hand on the next line. The new-league
        // test later measures this transform's y.
        made.list->ParentGrid = NewObject("Grid", panelObj)->get_transform();
        made.list->Start();

        // The names from here to the slots form lookup paths such as "NormalMatchInfo",
        // "Normal/WinReward/Type" and "ListPanel/Grid/MatchListItem0". Renaming or moving an
        // object means changing the Find calls in Slot and in the tests too.
        GameObject* group = NewObject("GroupMatch", listObj);
        GameObject* info = NewObject("NormalMatchInfo", group);
        NewObject("LabelDesc", NewObject("Free", info))->AddComponent<zunda::UILabel>();
        GameObject* normal = NewObject("Normal", info);
        NewObject("LabelDesc", normal)->AddComponent<zunda::UILabel>();
        NewObject("LabelRank", NewObject("BtnRank", normal))->AddComponent<zunda::UILabel>();
        GameObject* types = NewObject("Type", NewObject("WinReward", normal));
        for (int32_t kind = 0; kind < 4; ++kind)
            NewObject(("Type" + std::to_string(kind)).c_str(), types);
        GameObject* slots = NewObject("Grid", NewObject("ListPanel", group));
        for (int32_t i = 0; i < 3; ++i)
            NewObject(("MatchListItem" + std::to_string(i)).c_str(), slots)->AddComponent<MenuMatchListItem>();

        list = listObj->AddComponent<GameListNORMAL>();
        list->PanelObject = panelObj;
        list->DragPanel = made.list;
        // The panel, the scroll list and the match group are all assigned before Awake is called
        // by hand on the next line.
        list->m_ParentGroupMatch = group->get_transform();
        list->Awake();
        lobby->eGameContent = eCONTENT::NORMAL;
    }
    void TearDown() override
    {
        DBManager::ResetForTests();
        chapterrows::Uninstall();
        // The static pointer would otherwise outlive this test's lobby and be seen by the next
        // test.
        MenuMain::instance = nullptr;
        TutorialService::ResetForTests();
        PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        GridsWorld::TearDown();
    }

    // Match ids come from the chapter id: chapter 1004 gets 1004 * 10 + 0 + 1 = 10041, then 10042
    // and 10043. The chapter still names 10043 although no row is added for it, which gives the
    // slot test its slot without a row. The chapters all carry a gold reward of 500.
    static void MakeRows()
    {
        MatchTables::ChapterList* chapters = MatchTables::ChapterList::New();
        for (int32_t id = 1001; id <= kClosing; ++id)
        {
            Chapter* chapter = Chapter::New();
            chapter->set_chapter_id(id);
            chapter->set_chapter_reword(eMissionRewardType::GOLD);
            chapter->set_chapter_rewordrate(500);
            for (int32_t m = 0; m < 3; ++m)
            {
                const int32_t matchId = id * 10 + m + 1;
                (*chapter->get_matchs())[m] = matchId;
                // The third match of 1004 has no row.
                if (matchId != 10043)
                    chapterrows::AddMatch(matchId);
            }
            chapters->Add(chapter);
        }
        chapterrows::Install(eCONTENT::NORMAL, chapters, {kClosing});
    }
    // The record is value-initialised, so fields other than the id and the status are zero.
    static void Know(int32_t id, int32_t status)
    {
        BasicMatch m{};
        m.MatchId = id;
        m.MatchStatus = status;
        PlayerState::Instance().matches.Put(m);
    }
    // Chapters 1001 and 1002 played freely (status 1), 1003 a league under way, 1004 a league just
    // reached (its first match only), 1006 the closing chapter reached; 1005 not reached.
    static void KnowTheStory()
    {
        // Chapter 1003 has two matches at status 1 and its third at 0. For 1004 only 10041 gets a
        // record: 10042 has a row but no record, which is the locked case of the slot test.
        for (int32_t id : {10011, 10021, 10031, 10032})
            Know(id, 1);
        Know(10033, 0);
        Know(10041, 0);
        Know(10061, 0);
    }
    // The listed chapters' ids, in record order.
    Lines Listed()
    {
        Lines ids;
        for (int32_t i = 0; i < list->DragPanel->DataObjectList->get_Count(); ++i)
        {
            auto* data = brask::Cast<GameListData>(list->DragPanel->DataObjectList->get_Item(i).Get());
            ids.push_back(data != nullptr && data->get_ChapterData() != nullptr
                              ? std::to_string(data->get_ChapterData()->get_chapter_id())
                              : "?");
        }
        return ids;
    }
    // Takes the first entry of mList that is not null. The result is null when there are no rows,
    // so the caller asserts it before use.
    GameObject* FirstRow()
    {
        for (int32_t i = 0; i < list->DragPanel->mList->get_Count(); ++i)
            if (list->DragPanel->mList->get_Item(i) != nullptr)
                return list->DragPanel->mList->get_Item(i)->get_gameObject();
        return nullptr;
    }
    // The lookups are not checked for null, so i must be 0 to 2, the slots made in SetUp.
    MenuMatchListItem* Slot(int32_t i)
    {
        Transform* grid = list->m_ParentGroupMatch->Find(brask::String::New("ListPanel/Grid"));
        return grid->Find(brask::String::New("MatchListItem" + std::to_string(i)))->GetComponent<MenuMatchListItem>();
    }
    bool RankingShown()
    {
        return brask::Ref<GameObject>(lobby->m_MatchRankingPopup->get_gameObject())->get_activeSelf();
    }
    // A null transform counts as not shown, so EXPECT_FALSE on a looked-up child also holds when
    // the child does not exist. Only the object's own flag is read, not that of its parents.
    static bool Shown(Transform* t) { return t != nullptr && t->get_gameObject()->get_activeSelf(); }

    MenuMain* lobby = nullptr;
    GameListNORMAL* list = nullptr;
};

TEST_F(NormalListTest, ReachedChaptersNewestFirstWithoutTheClosingChapterInFewRowObjects)
{
    KnowTheStory();
    list->ListInsertChapterItem();
    // 1005 is missing because it has no record. 1006 has one, but is left out as the closing
    // chapter.
    EXPECT_EQ(Listed(), (Lines{"1004", "1003", "1002", "1001"}));
    auto* first = brask::Cast<GameListData>(list->DragPanel->DataObjectList->get_Item(0).Get());
    EXPECT_EQ(first->get_eChapter(), eCHAPTER::NORMAL);
    auto* last = brask::Cast<GameListData>(list->DragPanel->DataObjectList->get_Item(3).Get());
    EXPECT_EQ(last->get_eChapter(), eCHAPTER::FREE);
    EXPECT_EQ(last->get_nIndex(), 3);
    EXPECT_LE(list->DragPanel->mList->get_Count(), 4);
    // A list shorter than its clip flies in from its first row, 0.05 s apart.
    for (int32_t i = 0; i < list->DragPanel->mList->get_Count(); ++i)
    {
        UIScrollListItemBase* row = list->DragPanel->mList->get_Item(i).Get();
        // The delay goes by the chapter's index in the data, not by the row's place in mList, so
        // it is read from the row's own data. Index 0 starts at once and index 3 after 0.15 s.
        auto* data = brask::Cast<GameListData>(row->get_dataObject());
        zunda::TweenPosition* tween = row->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(tween, nullptr);
        EXPECT_NEAR(tween->delay, 0.05f * static_cast<float>(data->get_nIndex()), 1e-4f) << data->get_nIndex();
    }
}

TEST_F(NormalListTest, LeagueSlotsOfMatchesWithoutRecordsAreLockedAndSlotsWithoutRowsUnchanged)
{
    KnowTheStory();
    list->ChapterInfo = ChapterOf(1004, eCONTENT::NORMAL, eSTORYMODE::NORMAL);
    list->ChapterType = eCHAPTER::NORMAL;
    list->ListInsertNormalMatchItem(nullptr);

    // When filled is false, the loop checks only that the slot has no match info; state and status
    // are then placeholders.
    struct Case
    {
        int32_t slot;
        bool filled;
        eNORMALMATCH state;
        int32_t status;
    };
    const Case cases[] = {
        {0, true, eNORMALMATCH::PROGRESS, 0}, // the reached match
        {1, true, eNORMALMATCH::DISABLE, 3},  // no record: locked
        {2, false, eNORMALMATCH::NOTHING, 0}, // no match row: left as it was
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        MenuMatchListItem* slot = Slot(c.slot);
        EXPECT_EQ(slot->get_MatchInfo() != nullptr, c.filled);
        if (!c.filled)
            continue;
        EXPECT_EQ(slot->get_MatchTypeInfo(), c.state);
        EXPECT_EQ(slot->get_Status(), c.status);
        EXPECT_EQ(slot->get_ChapterTypeInfo(), eCHAPTER::NORMAL);
    }
    Transform* info = list->m_ParentGroupMatch->Find(brask::String::New("NormalMatchInfo"));
    EXPECT_TRUE(Shown(info->Find(brask::String::New("Normal"))));
    EXPECT_FALSE(Shown(info->Find(brask::String::New("Free"))));
    // The chapter's reward is gold, for which Type0 is the icon shown.
    Transform* types = info->Find(brask::String::New("Normal/WinReward/Type"));
    EXPECT_TRUE(Shown(types->Find(brask::String::New("Type0"))));
    EXPECT_FALSE(Shown(types->Find(brask::String::New("Type3"))));
}

TEST_F(NormalListTest, AChapterOpenedFromAListWithoutRowsWaitsBeforeItsView)
{
    KnowTheStory();
    list->ChapterInfo = ChapterOf(1002, eCONTENT::NORMAL, eSTORYMODE::NORMAL);
    list->ChapterType = eCHAPTER::FREE;
    // ListInsertChapterItem was not called before this, so the list has no rows when the chapter
    // opens.
    list->CreateItemList();
    RunFor(0.1);
    EXPECT_FALSE(Shown(list->m_ParentGroupMatch.Get())) << "the view waits 0.2 s";
    // This brings the total to 0.4 s, well past the wait, while the check above was made at 0.1 s.
    RunFor(0.3);
    ASSERT_TRUE(Shown(list->m_ParentGroupMatch.Get()));
    Transform* info = list->m_ParentGroupMatch->Find(brask::String::New("NormalMatchInfo"));
    EXPECT_TRUE(Shown(info->Find(brask::String::New("Free"))));
    EXPECT_FALSE(Shown(info->Find(brask::String::New("Normal"))));
}

TEST_F(NormalListTest, APendingLeagueResultOpensTheRankingOnlyOnAFreshEntryOutsideTheTutorial)
{
    // Reports only the NORMAL tutorial as running.
    struct RunningTutorial : TutorialService
    {
        bool IsProgressTutorial(eTutorialType type) override { return type == eTutorialType::NORMAL; }
    };
    struct Case
    {
        const char* name;
        int32_t pending;
        bool backStep;
        bool tutorial;
        eCHAPTER kind;
        bool shown;
    };
    // The first case meets all the conditions, and each of the others changes exactly one of them,
    // so a failure points to that condition.
    const Case cases[] = {
        {"pending", 1201, false, false, eCHAPTER::NORMAL, true},
        {"nothing pending", 0, false, false, eCHAPTER::NORMAL, false},
        {"after a back step", 1201, true, false, eCHAPTER::NORMAL, false},
        {"in the tutorial", 1201, false, true, eCHAPTER::NORMAL, false},
        {"free chapter", 1201, false, false, eCHAPTER::FREE, false},
    };
    KnowTheStory();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunningTutorial tutorial;
        if (c.tutorial)
            TutorialService::Install(&tutorial);
        // Closes the popup that an earlier case may have opened, so that each case starts with it
        // hidden.
        lobby->ShowMatchRankingPopup(false, nullptr);
        PlayerState::Instance().matches.PlayerStoryModeLeagueResult[0] = c.pending;
        list->ChapterInfo = ChapterOf(1003, eCONTENT::NORMAL, eSTORYMODE::NORMAL);
        list->ChapterType = c.kind;
        list->BackBtnClick = c.backStep;
        list->ListInsertNormalMatchItem(nullptr);
        EXPECT_EQ(RankingShown(), c.shown);
        EXPECT_FALSE(list->BackBtnClick) << "the back step counts once";
        // The tutorial object lives for one pass of the loop, so it has to be taken out of the
        // service before it goes out of scope.
        TutorialService::Uninstall(&tutorial);
    }
}

TEST_F(NormalListTest, ANewLeaguesRowWaitsHiddenForTheEffectAndIsStoredOnlyWhenALeagueWasListed)
{
    // The reference is taken once and used after the resets in the loop, so it relies on the
    // player state staying the same object.
    MatchManager& matches = PlayerState::Instance().matches;
    struct Case
    {
        const char* name;
        bool leagueReached;
    };
    for (const Case& c : {Case{"league reached", true}, Case{"only free chapters", false}})
    {
        SCOPED_TRACE(c.name);
        // Records and stored prefs are wiped for each case, since the second expects 0 where the
        // first has stored 1004.
        PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        for (int32_t id : {10011, 10021})
            Know(id, 1);
        if (c.leagueReached)
            Know(10041, 0);
        // With a league reached, the answer has to be true. With only free chapters either answer
        // is accepted, but nothing may be stored in both branches.
        if (!matches.IsValidPlayMCNewLeague())
        {
            EXPECT_FALSE(c.leagueReached) << "the reached league counts as new";
            // Without a new league the list is built the ordinary way: nothing stored.
            list->ListInsertChapterItem();
            EXPECT_EQ(MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::NORMAL), 0);
            continue;
        }
        // Set before the listing to take the new-league way. The listing uses it up, which is why
        // it is expected to be NOTHING afterwards.
        matches.m_PlayStartContent = eCONTENT::NORMAL;
        Transform* grid = list->DragPanel->ParentGrid.Get();
        // The resting height must be read before the listing shifts the grid by 100; the move is
        // later expected to end exactly here.
        const float restY = grid->get_localPosition().y;
        list->ListInsertChapterItem();
        EXPECT_EQ(MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::NORMAL), c.leagueReached ? 1004 : 0);
        EXPECT_EQ(matches.m_PlayStartContent, eCONTENT::NOTHING);
        EXPECT_FALSE(list->NewChapter);
        EXPECT_FLOAT_EQ(grid->get_localPosition().y, restY + 100.0f) << "one row up while the effect runs";
        ASSERT_NE(FirstRow(), nullptr);
        EXPECT_FALSE(FirstRow()->get_activeSelf()) << "the new league's row waits for the effect";
        // The order matters: the grid first slides back to its resting height within the 0.5 s
        // run, and the hidden row is then shown by its own call.
        list->MoveGridByMCNewLeague();
        RunFor(0.5);
        EXPECT_FLOAT_EQ(grid->get_localPosition().y, restY);
        EXPECT_EQ(grid->GetComponent<zunda::TweenPosition>(), nullptr) << "the move's tween is removed at its end";
        list->ShowNewChapterByMCNewLeague();
        EXPECT_TRUE(FirstRow()->get_activeSelf());
    }
}

TEST_F(NormalListTest, TheWinRewardLineByKind)
{
    struct Case
    {
        eMissionRewardType kind;
        bool text;
    };
    const Case cases[] = {{eMissionRewardType::GOLD, true},
                          {eMissionRewardType::CRY, true},
                          {eMissionRewardType::BP, true},
                          {eMissionRewardType::GP, false},
                          {eMissionRewardType::NONE, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.kind));
        brask::String* line = GameListNORMAL::GetLeagueWinRewardString(c.kind, 500);
        // A null line means that the reward kind has no text, as for GP and NONE.
        EXPECT_EQ(line != nullptr, c.text);
    }
    brask::String* gold = GameListNORMAL::GetLeagueWinRewardString(eMissionRewardType::GOLD, 500);
    EXPECT_EQ(gold->ToUTF8(), "league_reward_gold") << "a text without its key's entry is the key";
}
} // namespace
} // namespace normallisttest
