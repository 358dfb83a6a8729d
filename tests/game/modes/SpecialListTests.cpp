// The special-match list in the grid tests' world (its tweens and delayed calls run by the frames)
// over special chapters of its own: the order of the kinds and within a kind, the chapters the server
// sent nothing of, the end times, the chapter view after its wait, the new-quest way and the refresh
// that returns the list to its chapters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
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
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/modes/ChapterRowsFixture.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UIGrid.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"

namespace speciallisttest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

// Special chapters: id and kind. 206 has no match the server sent.
struct Spec
{
    int32_t id;
    eSPECIALCHAPTER kind;
};
// The ids are out of display order on purpose: two QUEST and two EVENT chapters show the order
// within a kind, and 202 has a lower id than the events it must precede.
const Spec kChapters[] = {{201, eSPECIALCHAPTER::QUEST}, {202, eSPECIALCHAPTER::BOSS},  {203, eSPECIALCHAPTER::EVENT},
                          {204, eSPECIALCHAPTER::EVENT}, {205, eSPECIALCHAPTER::QUEST}, {206, eSPECIALCHAPTER::DAILY}};

using chapterrows::ChapterOf;
using chapterrows::MatchOf;

// Builds a small lobby and one GameListSPECIAL by hand, wired to the rows from MakeRows and the
// matches from Know. Much of what it sets is static or singleton state, so SetUp clears it before
// use and TearDown clears it again for the next test.
class SpecialListTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        DBManager::get_Instance();
        MakeRows();
        // The first match of every chapter but 206 was sent; 202's second one too.
        for (int32_t chapter : {201, 202, 203, 204, 205})
            Know(chapter * 100 + 1);
        // With 20201 this makes two of 202's three matches sent, so a view that shows every row's
        // match can be told from one that shows the sent ones.
        Know(20202);

        GameObject* lobbyObj = NewObject("Lobby");
        // The lobby object stays inactive for the whole test. MenuMain serves here as the holder
        // of the row objects, the list's parent and the current content kind.
        lobbyObj->SetActive(false);
        MenuMain* lobby = lobbyObj->AddComponent<MenuMain>();
        lobby->GameChapterListItem = NewObject("ChapterRow");
        lobby->GameChapterListItem->AddComponent<MenuChapterListItem>();
        lobby->GameMatchListItem = NewObject("MatchRow");
        lobby->GameMatchListItem->AddComponent<MenuMatchListItem>();
        lobby->gameList = NewObject("gameList");
        MenuMain::instance = lobby;

        GameObject* listObj = NewObject("SPECIAL", lobby->gameList.Get());
        GameObject* panelObj = NewObject("Panel", listObj);
        zunda::UIPanel* panel = panelObj->AddComponent<zunda::UIPanel>();
        panel->set_clipping(zunda::UIPanel::Clipping::SoftClip);
        panel->set_clipRange(KestoEngine::Vector4(0, 0, 700, 450));
        // The height of 100 is the offset the new-quest test expects the grid to be moved by.
        NewObject("Grid", panelObj)->AddComponent<zunda::UIGrid>()->cellHeight = 100;
        GameObject* group = NewObject("GroupSpecial", listObj);
        GameObject* info = NewObject("SpecialMatchInfo", group);
        // One child per kind, each with its own LabelDesc. The chapter view test reads which of
        // these children is still active, so a kind is recognised by its object's name.
        for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
            NewObject("LabelDesc", NewObject(kind, info))->AddComponent<zunda::UILabel>();
        // A second object named Grid. This one, under GroupSpecial, takes the match entries, while
        // the one under Panel is the grid whose position the new-quest test measures.
        GameObject* rows = NewObject("Grid", group);
        rows->AddComponent<zunda::UIGrid>();
        list = listObj->AddComponent<GameListSPECIAL>();
        list->PanelObject = panelObj;
        list->DragPanel = panelObj->AddComponent<UIDraggablePanel2>();
        list->m_ParentGroupSpecial = group->get_transform();
        list->m_ParentGroupGrid = rows->get_transform();
        // Called once the panel, drag panel and group fields are assigned, so that Awake runs with
        // all of them set.
        list->Awake();
        lobby->eGameContent = eCONTENT::SPECIAL;
    }
    void TearDown() override
    {
        DBManager::ResetForTests();
        chapterrows::Uninstall();
        // The instance pointer is static and would otherwise still point at this test's lobby when
        // the next one starts.
        MenuMain::instance = nullptr;
        PlayerState::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        GridsWorld::TearDown();
    }

    // Gives each chapter three matches numbered from the chapter id: 202 gets 20201, 20202 and
    // 20203. The rows exist whether or not the server sent the match; that part is decided by
    // Know.
    static void MakeRows()
    {
        MatchTables::ChapterList* chapters = MatchTables::ChapterList::New();
        for (const Spec& spec : kChapters)
        {
            SChapter* chapter = SChapter::New();
            chapter->set_chapter_id(spec.id);
            chapter->set_chapter_type(spec.kind);
            chapter->set_chapter_explanation(brask::String::New("about " + std::to_string(spec.id)));
            for (int32_t m = 0; m < 3; ++m)
            {
                const int32_t matchId = spec.id * 100 + m + 1;
                (*chapter->get_matchs())[m] = matchId;
                chapterrows::AddMatch<SMatch>(matchId);
            }
            chapters->Add(chapter);
        }
        chapterrows::Install(eCONTENT::SPECIAL, chapters);
    }
    // A match counts as sent once the player's matches hold an entry with its id; the entry's
    // other fields keep their initial values.
    static void Know(int32_t id)
    {
        BasicMatch m{};
        m.MatchId = id;
        PlayerState::Instance().matches.Put(m);
    }
    // The listed chapters' ids, in row order.
    Lines Listed()
    {
        Lines ids;
        // The null check is part of the loop condition, so a list that was never built gives an
        // empty result.
        for (int32_t i = 0; list->m_ItemList != nullptr && i < list->m_ItemList->get_Count(); ++i)
        {
            MenuChapterListItem* row = list->m_ItemList->get_Item(i)->GetComponent<MenuChapterListItem>();
            // A row without its component or chapter becomes "?", which keeps the later ids in
            // their places and makes a mismatch easy to locate.
            ids.push_back(row != nullptr && row->get_ChapterInfo() != nullptr
                              ? std::to_string(row->get_ChapterInfo()->get_chapter_id())
                              : "?");
        }
        return ids;
    }
    // Reads the object's own active flag, not that of its parents; a null transform counts as
    // hidden.
    static bool Shown(Transform* t) { return t != nullptr && t->get_gameObject()->get_activeSelf(); }

    GameListSPECIAL* list = nullptr;
};

TEST_F(SpecialListTest, KindsInTheirOrderNewestFirstWithinAKindOtherKindsLastUnsentChaptersNotListed)
{
    PlayerState::Instance().matches.ChapterEndTimes[202] = 1000.0;
    list->ListInsertChapterItem();
    // Quests come first with the higher id ahead (205, 201), then the boss chapter 202, then the
    // events 204 and 203. Chapter 206 is missing because none of its matches was sent.
    EXPECT_EQ(Listed(), (Lines{"205", "201", "202", "204", "203"}));
    ASSERT_TRUE(list->GetEndTime(202).has_value());
    // A tick is 100 ns, so 1000 seconds are 1000 times 10,000,000 ticks.
    EXPECT_EQ(list->GetEndTime(202)->get_Ticks(), 1000LL * 10000000LL);
    EXPECT_FALSE(list->GetEndTime(201).has_value()) << "a chapter without an end entry is untimed";

    Chapter* quest = ChapterOf(201, eCONTENT::SPECIAL, eSTORYMODE::NORMAL);
    Chapter* boss = ChapterOf(202, eCONTENT::SPECIAL, eSTORYMODE::NORMAL);
    EXPECT_EQ(GameListSPECIAL::DescendingSpecialChapter(quest, quest), 0);
    // The quest is 201 and the boss 202, so by id alone the newer boss would come first; the
    // negative result shows that kind outweighs id.
    EXPECT_LT(GameListSPECIAL::DescendingSpecialChapter(quest, boss), 0);
    EXPECT_GT(GameListSPECIAL::DescendingSpecialChapter(boss, quest), 0);
}

TEST_F(SpecialListTest, AChapterFromAnEmptyListWaitsThenShowsItsKindsDescriptionAndItsSentMatches)
{
    // No chapter list has been built at this point; the chapter set here is what makes
    // CreateItemList lead to the chapter view.
    list->ChapterInfo = ChapterOf(202, eCONTENT::SPECIAL, eSTORYMODE::NORMAL);
    list->CreateItemList();
    RunFor(0.1);
    EXPECT_FALSE(Shown(list->m_ParentGroupSpecial.Get())) << "the view waits 0.2 s";
    // Brings the total to about 0.4 s, past the 0.2 s wait.
    RunFor(0.3);
    ASSERT_TRUE(Shown(list->m_ParentGroupSpecial.Get()));
    Transform* info = list->m_ParentGroupSpecial->Find(brask::String::New("SpecialMatchInfo"));
    Lines shown;
    for (int32_t i = 0; i < info->get_childCount(); ++i)
        if (Shown(info->GetChild(i)))
            shown.push_back(info->GetChild(i)->get_gameObject()->get_name()->ToUTF8());
    EXPECT_EQ(shown, Lines{"BOSS"});
    EXPECT_EQ(list->m_ParentGroupGrid->get_childCount(), 2) << "the two matches the server sent";
}

TEST_F(SpecialListTest, TheBattleButtonGoesOnWithTheMatchWhoseEntryTheChapterViewRemovedBehindTheInformation)
{
    Chapter* boss = ChapterOf(202, eCONTENT::SPECIAL, eSTORYMODE::NORMAL);
    list->ChapterInfo = boss;
    list->CreateItemList();
    RunFor(0.5);
    ASSERT_EQ(list->m_ParentGroupGrid->get_childCount(), 2);
    // Held in a Ref across the frames in which the entry is destroyed, because the same entry is
    // passed to ItemClick again below.
    brask::Ref<MenuMatchListItem> entry = list->m_ParentGroupGrid->GetChild(0)->GetComponent<MenuMatchListItem>();
    ASSERT_NE(entry.Get(), nullptr);
    ASSERT_EQ(entry->get_MatchInfo(), MatchOf(20201));

    // The entry's tap opens the information; the view's rows are removed on the way, the entry too.
    list->ItemClick(entry.Get(), brask::String::New(""));
    RunFor(0.5);
    ASSERT_FALSE(brask::IsAlive(entry.Get()));
    EXPECT_EQ(list->MatchInfo, MatchOf(20201));

    // The information's battle button hands the same entry back: the list goes on with its match.
    list->LoadedMainMatchInfo = true;
    // The entry is already dead here, so the match checked below has to be found without relying
    // on a live row.
    list->ItemClick(entry.Get(), brask::String::New(""));
    EXPECT_EQ(list->ChapterInfo, boss);
    EXPECT_EQ(list->MatchInfo, MatchOf(20201));
}

TEST_F(SpecialListTest, ARefreshWhileTheMatchInformationIsOpenReturnsToTheChapterList)
{
    // The state of an open match information is set directly, without building the views. The
    // refresh has to clear all three fields and also build the chapter rows.
    list->ChapterInfo = ChapterOf(202, eCONTENT::SPECIAL, eSTORYMODE::NORMAL);
    list->MatchInfo = MatchOf(20201);
    list->LoadedMainMatchInfo = true;
    list->OnRefreshChapter();
    RunFor(0.5);
    EXPECT_EQ(list->ChapterInfo, nullptr);
    EXPECT_EQ(list->MatchInfo, nullptr);
    EXPECT_FALSE(list->LoadedMainMatchInfo);
    EXPECT_FALSE(Shown(list->m_ParentGroupSpecial.Get()));
    EXPECT_EQ(Listed(), (Lines{"205", "201", "202", "204", "203"}));
}

TEST_F(SpecialListTest, NewQuestsArePresentedOnceAndTheEffectBringsTheirRowAndTheGridBack)
{
    MatchManager& matches = PlayerState::Instance().matches;
    matches.SetShowNewQuest(2);
    // Set together with the new-quest value before the build, which consumes both: they are
    // checked as reset right after it.
    matches.m_PlayStartContent = eCONTENT::SPECIAL;
    Transform* grid = list->PanelObject->get_transform()->Find(brask::String::New("Grid"));
    // Taken before the build, since the build itself already shifts the grid.
    const float restY = grid->get_localPosition().y;
    list->ListInsertChapterItem();
    EXPECT_FALSE(matches.IsValidPlayNewQuest()) << "reset before the list is built";
    EXPECT_EQ(matches.m_PlayStartContent, eCONTENT::NOTHING);
    EXPECT_FALSE(list->NewChapter);
    EXPECT_FLOAT_EQ(grid->get_localPosition().y, restY + 100.0f) << "one row lower while the effect starts";
    ASSERT_GT(list->m_ItemList->get_Count(), 0);
    // The lobby's opening effect shows the row again and moves the grid back.
    EXPECT_TRUE(list->m_ItemList->get_Item(0)->get_activeSelf());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(grid->get_localPosition().y, restY);
    EXPECT_EQ(grid->GetComponent<zunda::TweenPosition>(), nullptr) << "the move's tween is removed at its end";

    // The next build is the ordinary one: the grid stays.
    list->ListInsertChapterItem();
    // The new-quest state was used up by the first build, so this one must not shift the grid by
    // another 100.
    EXPECT_FLOAT_EQ(grid->get_localPosition().y, restY);
}
} // namespace
} // namespace speciallisttest
