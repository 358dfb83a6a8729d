// The base game list in the grid tests' world (tweens run by its frames) over design rows of its
// own: the five views as its fields decide them, the back steps between them, the chapter list's
// choice of chapters and their rows' fly-in, the slide-out's edge cases, and the chapter order.
#include <gtest/gtest.h>

#include "tests/game/support/TutorialRecorder.h"

#include <map>
#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/FriendListPanel.h"
#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/subscenes/SubSceneCards.h"
#include "stand-ins/brask/BraskApi.h"
#include "game/player/FriendInfo.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "tests/Support/TestScrollList.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace gamelisttest
{
// Counts the slide-out's completions.
class SlideProbe : public brask::Object
{
    BRASK_CLASS(SlideProbe, brask::Object)
public:
    int32_t m_Ended;
    void Ended(zunda::UITweener*) { ++m_Ended; }
};

// Registers the callback under the name "Ended". The slide-out test builds its completion from
// that string, so the name here and the one passed to OnFinished::Create must stay the same.
void SlideProbe::Register(brask::ClassBuilder<SlideProbe>& c)
{
    c.Name("", "GameListTests+SlideProbe").Field("m_Ended", &SlideProbe::m_Ended).Method("Ended", &SlideProbe::Ended);
}

namespace
{
using namespace game;

// The partner the pre-match view opens with: with no view up, the view's sub-scene is asked for
// and its opening action, run on a fresh view, opens it with the partner.
FriendInfo* OpenedPartner()
{
    // Held by reference, so clearing it below empties the stored action itself. Each request can
    // therefore be consumed once: a second call without a new request returns null.
    SubSceneCard::OpenAction& open = SubSceneCard::OpenFunc(eSUBSCENE::TEAM_PREVIEW);
    if (!open)
        return nullptr;
    KestoEngine::GameObject* obj = KestoEngine::GameObject::New(brask::String::New("TeamPreview"));
    MainBattleTeamFormationView* view = obj->AddComponent<MainBattleTeamFormationView>();
    // The action is moved out and its slot set to null before it runs. A moved-from function
    // object has no guaranteed state, so the explicit null is what makes the check above reliable
    // on the next call.
    SubSceneCard::OpenAction run = std::move(open);
    open = nullptr;
    run(view);
    return view->m_Friend.Get();
}
using KestoEngine::Vector3;
using KestoEngine::Vector4;
using Lines = std::vector<std::string>;

// Normal chapters 101 to 112, three matches each (10101 ...); 104 is the story's closing chapter,
// 105 the tutorial's event chapter.
struct Rows
{
    // The rows are managed objects that nothing else in the fixture holds on to between calls, so
    // handles keep them alive from MakeRows until TearDown drops them.
    brask::GCHandle chapters;
    std::map<int32_t, brask::GCHandle> matches;
};
Rows& TheRows()
{
    static Rows rows;
    return rows;
}
MatchTables::ChapterList* ChapterList()
{
    return static_cast<MatchTables::ChapterList*>(TheRows().chapters.Target());
}
// Searches the list by id. The loop condition also covers the refusals: any content other than
// NORMAL, or no list, ends it before the first step and gives null. The story mode is not looked
// at.
Chapter* ChapterOf(int32_t id, eCONTENT content, eSTORYMODE)
{
    MatchTables::ChapterList* list = ChapterList();
    for (int32_t i = 0; content == eCONTENT::NORMAL && list != nullptr && i < list->get_Count(); ++i)
        if (list->get_Item(i)->get_chapter_id() == id)
            return list->get_Item(i);
    return nullptr;
}
// An id without a design row gives null, rather than adding an empty entry to the map as
// operator[] would.
Match* MatchOf(int32_t id)
{
    auto it = TheRows().matches.find(id);
    return it != TheRows().matches.end() ? static_cast<Match*>(it->second.Target()) : nullptr;
}
MatchTables::ChapterList* ChaptersOf(eCONTENT content, eSTORYMODE)
{
    return content == eCONTENT::NORMAL ? ChapterList() : nullptr;
}
bool IsLast(int32_t id)
{
    return id == 104;
}
// Builds the rows and then installs the lookups over them. The tests rely on the id scheme:
// chapter 101 owns matches 10101 to 10103, and a match's place in its chapter is its last digit
// less one.
void MakeRows()
{
    MatchTables::ChapterList* list = MatchTables::ChapterList::New();
    for (int32_t id = 101; id <= 112; ++id)
    {
        Chapter* chapter = Chapter::New();
        chapter->set_chapter_id(id);
        for (int32_t m = 0; m < 3; ++m)
        {
            // For chapter 102 and m = 1 this gives 102 * 100 + 1 + 1 = 10202, the second match of
            // that chapter.
            const int32_t matchId = id * 100 + m + 1;
            (*chapter->get_matchs())[m] = matchId;
            Match* match = Match::New();
            match->set_match_id(matchId);
            TheRows().matches[matchId] = brask::GCHandle(match);
        }
        list->Add(chapter);
    }
    TheRows().chapters = brask::GCHandle(list);
    // Static, because Install is given only the address and the table has to outlive this call.
    // The null entries are lookups these rows do not provide.
    static const MatchTables::Lookups lookups{&MatchOf, &ChapterOf, nullptr, &ChaptersOf, &IsLast,
                                              nullptr,  nullptr,    nullptr, nullptr,     nullptr};
    MatchTables::Install(&lookups);
}

std::string NameOf(KestoEngine::GameObject* row)
{
    return row->get_name()->ToUTF8();
}

// At namespace scope because the sender is installed as a plain function pointer and can carry no
// state. SetUp sets it back to zero for each test.
int g_Sent = 0;
bool CountSent(NetMessage*, bool)
{
    ++g_Sent;
    return true;
}
bool Activated()
{
    return true;
}

class GameListTest : public gridstest::GridsWorld
{
protected:
    // Clears the shared singletons first, then installs the rows, then builds the objects. The
    // order matters: the design manager must start before MakeRows, and the recorder must be reset
    // before its event chapter is set.
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        FriendListManager::Instance().ResetForTests();
        ResetNeighbourScreensForTests();
        ::PlayerPrefs::DeleteAll();
        // The design tables' manager first (the rows read their texts through it): its start installs
        // its own table lookups, which the test's rows then replace.
        DBManager::get_Instance();
        MakeRows();
        // Marks chapter 105 as the tutorial's event chapter, which the chapter list has to leave
        // out even when the player has a record in it.
        TutorialRecorder::st_nEventChapterId = 105;
        g_Sent = 0;
        ServerLink::Install(&Activated, &CountSent);

        // The lobby, asleep: its row prefabs and the fields the back steps reach.
        lobbyObj = NewObject("Lobby");
        lobbyObj->SetActive(false);
        lobby = lobbyObj->AddComponent<MenuMain>();
        // The lobby's own row classes on the prefabs.
        lobby->GameChapterListItem = NewObject("ChapterRow");
        lobby->GameChapterListItem->AddComponent<MenuChapterListItem>();
        lobby->GameMatchListItem = NewObject("MatchRow");
        lobby->GameMatchListItem->AddComponent<MenuMatchListItem>();
        lobby->gameList = NewObject("gameList");
        MenuMain::instance = lobby;

        // The object's name is significant: GameMenu::GetGameList finds a list by its content name
        // under the lobby's gameList, so "NORMAL" here is what lets row taps reach this list.
        listObj = NewObject("NORMAL", lobby->gameList.Get());
        panelObj = NewObject("Panel", listObj);
        zunda::UIPanel* panel = panelObj->AddComponent<zunda::UIPanel>();
        panel->set_clipping(zunda::UIPanel::Clipping::SoftClip);
        panel->set_clipRange(Vector4(0, 0, 700, 450));
        gridObj = NewObject("Grid", panelObj);
        // A cell height of 100 puts row i at y = -100 * i. Under the 450-high clip four rows fit
        // whole and a fifth shows in part, which is where the page sizes in the tests come from.
        gridObj->AddComponent<zunda::UIGrid>()->cellHeight = 100;
        list = listObj->AddComponent<GameList>();
        list->PanelObject = panelObj;
        list->DragPanel = panelObj->AddComponent<UIDraggablePanel2>();
        // Called by hand, after the panel fields are set, so the list starts with its panel
        // already in place.
        list->Awake();
        lobby->eGameContent = eCONTENT::NORMAL;
    }
    // Undoes SetUp. The lookups and the row handles live in static storage, so without this the
    // next test would find the rows of this one. The world itself goes last, after the references
    // into it are cleared.
    void TearDown() override
    {
        DBManager::ResetForTests();
        MatchTables::Install(nullptr);
        TheRows().chapters = brask::GCHandle();
        TheRows().matches.clear();
        ServerLink::Install(nullptr, nullptr);
        MenuMain::instance = nullptr;
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        FriendListManager::Instance().ResetForTests();
        ResetNeighbourScreensForTests();
        ::PlayerPrefs::DeleteAll();
        GridsWorld::TearDown();
    }

    // Gives the player a record of a match with a status. Records decide what is listed: a chapter
    // appears once one of its matches is known, and a match without a record gets no row.
    static void Know(int32_t id, uint8_t status)
    {
        BasicMatch m{};
        m.MatchId = id;
        m.MatchStatus = status;
        PlayerState::Instance().matches.Put(m);
    }
    static Chapter* ChapterRow(int32_t id) { return ChapterOf(id, eCONTENT::NORMAL, eSTORYMODE::NORMAL); }
    // Names of the listed rows in list order. A list that was never made reads as empty, so tests
    // can call this before any view has come.
    Lines Listed()
    {
        Lines names;
        for (int32_t i = 0; list->m_ItemList != nullptr && i < list->m_ItemList->get_Count(); ++i)
            names.push_back(NameOf(list->m_ItemList->get_Item(i).Get()));
        return names;
    }
    // What the listed rows were told: "ChapterItem_0 102 2" (row, chapter, kind),
    // "MatchItem_1 10102 2 1 0" (row, match, kind, state, status).
    Lines RowCalls()
    {
        Lines calls;
        for (int32_t i = 0; list->m_ItemList != nullptr && i < list->m_ItemList->get_Count(); ++i)
        {
            KestoEngine::GameObject* row = list->m_ItemList->get_Item(i).Get();
            // A row is told apart by the component it carries. One with neither component adds no
            // line, so the result can be shorter than Listed.
            if (MenuChapterListItem* chapter = row->GetComponent<MenuChapterListItem>())
                calls.push_back(NameOf(row) + " " + std::to_string(chapter->get_ChapterInfo()->get_chapter_id()) + " " +
                                std::to_string(static_cast<int32_t>(chapter->get_ChapterTypeInfo())));
            else if (MenuMatchListItem* match = row->GetComponent<MenuMatchListItem>())
                calls.push_back(NameOf(row) + " " + std::to_string(match->get_MatchInfo()->get_match_id()) + " " +
                                std::to_string(static_cast<int32_t>(match->get_ChapterTypeInfo())) + " " +
                                std::to_string(static_cast<int32_t>(match->get_MatchTypeInfo())) + " " +
                                std::to_string(match->get_Status()));
        }
        return calls;
    }
    // The index is the place in the list, not the number in the row's name: with only the second
    // match known, RowAt(0) is "MatchItem_1". There is no range check, so assert the listed rows
    // before calling this.
    template <class Row> Row* RowAt(int32_t i) { return list->m_ItemList->get_Item(i)->GetComponent<Row>(); }
    // Uses the list place as RowAt does, and gives null for a row without a tween.
    zunda::TweenPosition* TweenOf(int32_t i)
    {
        return list->m_ItemList->get_Item(i)->GetComponent<zunda::TweenPosition>();
    }

    MenuMain* lobby = nullptr;
    KestoEngine::GameObject* lobbyObj = nullptr;
    KestoEngine::GameObject* listObj = nullptr;
    KestoEngine::GameObject* panelObj = nullptr;
    KestoEngine::GameObject* gridObj = nullptr;
    GameList* list = nullptr;
};
} // namespace

TEST_F(GameListTest, TheFieldsDecideWhatTheNextViewIs)
{
    // Two known matches in chapter 101 and one in 102 give two chapter rows for the first case and
    // two match rows for the second; 10103 has no record and so no row.
    Know(10101, 1);
    Know(10102, 0);
    Know(10201, 0);
    enum class View
    {
        Chapters,
        Matches,
        MatchInformation,
        FriendSelection,
        PreMatch
    };
    struct Case
    {
        const char* name;
        bool chapter, match, loaded, partner;
        View view;
    };
    // The four flags are set in the order a player would set them, one more per case. The last
    // case sets the partner alone, without chapter or match, to show that the partner decides by
    // itself.
    const Case cases[] = {
        {"nothing set", false, false, false, false, View::Chapters},
        {"a chapter", true, false, false, false, View::Matches},
        {"a match", true, true, false, false, View::MatchInformation},
        {"a confirmed match", true, true, true, false, View::FriendSelection},
        {"a partner before all else", false, false, false, true, View::PreMatch},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Some cases hide the list, so it is shown again before the next one. The fields, rows,
        // request count, held recommendations and pending sub-scene are cleared as well; anything
        // left over would decide or satisfy the wrong case.
        listObj->SetActive(true);
        list->InitGameList();
        list->DeleteItemList();
        g_Sent = 0;
        FriendListManager::Instance().ResetForTests();
        SubSceneCard::OpenFunc(eSUBSCENE::TEAM_PREVIEW) = nullptr;
        if (c.chapter)
            list->ChapterInfo = ChapterRow(101);
        if (c.match)
            list->MatchInfo = MatchOf(10101);
        list->LoadedMainMatchInfo = c.loaded;
        if (c.partner)
            list->FriendInfo = FriendInfo::New(BasicRecommendFriendInfo{});
        // The fixture's panel has no live scroll items, so the slide-out completes inside this
        // call and the new rows can be read without running any frames.
        list->CreateItemList();
        const Lines listed = Listed();
        switch (c.view)
        {
            case View::Chapters: EXPECT_EQ(listed, (Lines{"ChapterItem_0", "ChapterItem_1"})); break;
            case View::Matches: EXPECT_EQ(listed, (Lines{"MatchItem_0", "MatchItem_1"})); break;
            case View::MatchInformation:
                // This view lists no rows but leaves the list object active, unlike the friend
                // selection and the pre-match view, which hide it.
                EXPECT_TRUE(listed.empty());
                EXPECT_TRUE(listObj->get_activeSelf());
                EXPECT_EQ(g_Sent, 0);
                break;
            case View::FriendSelection:
                EXPECT_TRUE(listed.empty());
                EXPECT_FALSE(listObj->get_activeSelf());
                EXPECT_EQ(g_Sent, 1) << "the recommended players are asked for once";
                break;
            case View::PreMatch:
                // Compares the object itself, not its contents: the view must get the very partner
                // the list holds. The stored opening action is used up by this check.
                EXPECT_EQ(OpenedPartner(), list->FriendInfo.Get());
                EXPECT_FALSE(listObj->get_activeSelf());
                break;
        }
    }
}

TEST_F(GameListTest, BackStepsLeadFromThePreMatchViewToTheLobby)
{
    Know(10101, 1);
    // Sets the fields directly, as if the player had gone all the way forward. Each back step
    // below then clears one of them, in reverse order: the partner, the confirmation, the match,
    // the chapter and at last the lobby's content.
    list->ChapterInfo = ChapterRow(101);
    list->MatchInfo = MatchOf(10101);
    list->LoadedMainMatchInfo = true;
    list->FriendInfo = FriendInfo::New(BasicRecommendFriendInfo{});
    // One held recommendation is enough for the friend selection to be shown from it. With none
    // held, as in the test of the views, opening it sends a request.
    FriendListManager::Instance().set_RecommendFriendList(FriendList{FriendInfo::New(BasicRecommendFriendInfo{})});
    lobby->eGameContent = eCONTENT::NORMAL;

    // The pre-match view closes: back to the friend selection, the list active, no new request.
    list->MainBackBtnClick();
    EXPECT_TRUE(list->BackBtnClick);
    // Only the partner is dropped. The confirmed match stays set, and that is what makes the
    // friend selection the next view.
    EXPECT_EQ(list->FriendInfo.Get(), nullptr);
    EXPECT_TRUE(list->LoadedMainMatchInfo);
    EXPECT_FALSE(listObj->get_activeSelf()) << "the friend selection hides the list again";
    EXPECT_EQ(g_Sent, 0) << "the recommendations held are shown without asking";

    // The friend selection closes: the match information comes again.
    list->MainBackBtnClick();
    // Dropping the confirmation alone leads back to the match information, so the match has to
    // survive this step.
    EXPECT_FALSE(list->LoadedMainMatchInfo);
    EXPECT_TRUE(listObj->get_activeSelf());
    EXPECT_NE(list->MatchInfo.Get(), nullptr);

    // The match information closes: the chapter's matches.
    list->MainBackBtnClick();
    EXPECT_EQ(list->MatchInfo.Get(), nullptr);
    EXPECT_EQ(Listed(), Lines{"MatchItem_0"});

    // The matches close: the chapters.
    list->MainBackBtnClick();
    EXPECT_EQ(list->ChapterInfo.Get(), nullptr);
    EXPECT_EQ(Listed(), Lines{"ChapterItem_0"});

    // The chapters close: the lobby shows no content.
    list->MainBackBtnClick();
    EXPECT_FALSE(listObj->get_activeSelf());
    // With no field left to clear, the last step leaves the list: the object is hidden, its rows
    // are gone and the lobby's content is reset.
    EXPECT_EQ(lobby->eGameContent, eCONTENT::NOTHING);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(GameListTest, TheChapterListShowsReachedChaptersLargestFirstFlyingInOneAfterAnother)
{
    // B (102) known only from its second match: its first counts as status 0, a NORMAL chapter.
    Know(10202, 4);
    // Status 1 on the chapter's first match gives its row kind 1 (FREE), in contrast to chapter
    // 102 with kind 2.
    Know(10101, 1);
    // The closing chapter and the tutorial's event chapter have records but are never listed.
    Know(10401, 0);
    Know(10501, 0);
    list->ListInsertChapterItem();
    ASSERT_EQ(Listed(), (Lines{"ChapterItem_0", "ChapterItem_1"}));
    // The number in the row's name follows the sorted order, so the larger id, 102, takes row 0
    // although it has no record of its first match.
    EXPECT_EQ(RowCalls(), (Lines{"ChapterItem_0 102 2", "ChapterItem_1 101 1"}));
    for (int32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        zunda::TweenPosition* tween = TweenOf(i);
        ASSERT_NE(tween, nullptr);
        // Each row starts 0.05 s after the one above it and moves only sideways, from x = 760 to
        // 0, at its own height: row 1 waits 0.05 s and stays at y = -100.
        EXPECT_FLOAT_EQ(tween->delay, 0.05f * static_cast<float>(i));
        EXPECT_EQ(tween->from, KestoEngine::Vector3(760, -100.0f * static_cast<float>(i), 0));
        EXPECT_EQ(tween->to, KestoEngine::Vector3(0, -100.0f * static_cast<float>(i), 0));
    }
    // Rows below the clip (450 high: five rows and one more) share the last delay.
    for (int32_t idx : {3, 5, 6, 9})
    {
        SCOPED_TRACE(idx);
        // Calls the row factory directly, so the indexes need no records behind them. The 5 passed
        // here is the cap on the delay steps.
        KestoEngine::GameObject* row = GameList::CreateChapterItemObject(
            idx, gridObj->get_transform(), eCONTENT::NORMAL, eCHAPTER::NORMAL, ChapterRow(101), 5, std::nullopt);
        // Row 3 waits 0.15 s, while rows 5, 6 and 9 all wait 0.25 s. Without the cap, a row far
        // down a long list would come in ever later.
        EXPECT_FLOAT_EQ(row->GetComponent<zunda::TweenPosition>()->delay, 0.05f * static_cast<float>(std::min(idx, 5)));
    }
}

TEST_F(GameListTest, TheLastPlayedChapterBecomesTheTopRowButThePanelNeverScrollsPastTheLastPage)
{
    // Eight rows (110 ... 106, 103, 102, 101), four to a page of the 450-high clip.
    for (int32_t id : {101, 102, 103, 106, 107, 108, 109, 110})
        Know(id * 100 + 1, 0);
    struct Case
    {
        int32_t lastPlayed;
        int32_t index;
        float y;
    };
    // The offset is the row index times 100, held to (8 - 4) * 100 = 400. Chapter 102 has index 6
    // and would ask for 600, so it is held at 400 and is not the top row. The index itself is kept
    // unclamped.
    const Case cases[] = {
        {109, 1, 100}, // the second row at the top
        {106, 4, 400}, // the first row of the last page
        {102, 6, 400}, // clamped to the last full page
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lastPlayed);
        // Saved before the list is built, since the build is what looks for this chapter among its
        // rows and scrolls to it.
        MatchManager::SaveLastPlayChapter(eSTORYMODE::NORMAL, c.lastPlayed);
        list->ListInsertChapterItem();
        EXPECT_EQ(list->LastPlayFindIndex, c.index);
        EXPECT_FLOAT_EQ(brask::Ref<KestoEngine::Transform>(panelObj->get_transform())->get_localPosition().y, c.y);
        // The clip moves against the panel by the same amount, which keeps the visible window in
        // place on the screen while the rows move under it. Changing one without the other would
        // shift or cut the view.
        EXPECT_FLOAT_EQ(panelObj->GetComponent<zunda::UIPanel>()->get_clipRange().y, -c.y);
        EXPECT_FLOAT_EQ(panelObj->GetComponent<zunda::UIPanel>()->get_clipRange().w, 450);
    }
    // Fewer rows than a page: the list stays at the top.
    PlayerState::Instance().matches.Clear();
    Know(10101, 0);
    Know(10201, 0);
    MatchManager::SaveLastPlayChapter(eSTORYMODE::NORMAL, 101);
    list->ListInsertChapterItem();
    // Chapter 102 sorts first, so 101 has index 1. Two rows do not fill a page, so the offset is 0
    // and not 100, and the 400 left by the last case is taken back.
    EXPECT_EQ(list->LastPlayFindIndex, 1);
    EXPECT_FLOAT_EQ(brask::Ref<KestoEngine::Transform>(panelObj->get_transform())->get_localPosition().y, 0);
}

TEST_F(GameListTest, SlidingOutWithoutAPanelDoesNothingAndAnEmptyPanelCompletesAtOnce)
{
    Know(10101, 1);
    // No draggable panel: no completion, the rows stay.
    list->DragPanel = nullptr;
    // The chapter rows are made by the slide-out's completion. Without a draggable panel that
    // completion is not called, so the view does not change.
    list->CreateItemList();
    EXPECT_TRUE(Listed().empty()) << "the chapter list never came";
    // A panel without live items: the completion runs at once.
    list->DragPanel = panelObj->GetComponent<UIDraggablePanel2>();
    list->CreateItemList();
    EXPECT_EQ(Listed(), Lines{"ChapterItem_0"});
}

TEST_F(GameListTest, ChapterIdsSortLargestFirstAndEqualIdsCompareEqual)
{
    // The sign is reversed from a usual comparison: a larger first id gives -1 and so sorts
    // earlier. Equal ids must give 0 to keep the ordering consistent for a sort.
    EXPECT_EQ(GameList::DescendingChapter(5, 3), -1);
    EXPECT_EQ(GameList::DescendingChapter(3, 5), 1);
    EXPECT_EQ(GameList::DescendingChapter(4, 4), 0);
}

TEST_F(GameListTest, AFriendRowTapHandsThePartnerToTheOpenList)
{
    // The state of an open friend selection: chapter, match and confirmation are set and only the
    // partner is missing. The tap supplies it, which makes the pre-match view the next one.
    list->ChapterInfo = ChapterRow(101);
    list->MatchInfo = MatchOf(10101);
    list->LoadedMainMatchInfo = true;
    TutorialRecorder::Instance().SetTutorialStep(eTutorialType::NORMAL, 50);
    KestoEngine::GameObject* rowObj = NewObject("FriendItem_1");
    MenuFriendListItem* row = rowObj->AddComponent<MenuFriendListItem>();
    row->FriendInfo = FriendInfo::New(BasicRecommendFriendInfo{});
    list->FriendClick(row);
    // The partner must be the tapped row's own object, passed through the list to the view.
    EXPECT_EQ(OpenedPartner(), row->FriendInfo.Get());
    EXPECT_FALSE(listObj->get_activeSelf());
    EXPECT_EQ(TutorialRecorder::Instance().get_NormalCurrentStep(), 51) << "the tutorial's friend step moves on";
}
TEST_F(GameListTest, AChaptersMatchesAreListedAtTheirRowsWithTheirKindAndState)
{
    Know(10101, 1);
    Know(10103, 3);
    list->ChapterInfo = ChapterRow(101);
    list->CreateItemList();
    // The match without a record leaves its row empty.
    EXPECT_EQ(Listed(), (Lines{"MatchItem_0", "MatchItem_2"}));
    // After the match id come the kind, the state and the raw status: status 1 reads as kind 1
    // (FREE) and state 2 (COMPLETE), status 3 as kind 2 (NORMAL) and state 3 (DISABLE).
    EXPECT_EQ(RowCalls(), (Lines{"MatchItem_0 10101 1 2 1", "MatchItem_2 10103 2 3 3"}));
    // The second listed row is the chapter's third match. Its delay, 2 * 0.05 s, and its height,
    // -200, follow its place in the chapter and not its place in the list, so the gap of the
    // unknown match stays open.
    EXPECT_FLOAT_EQ(TweenOf(1)->delay, 0.1f);
    EXPECT_EQ(TweenOf(1)->from, Vector3(760, -200, 0));

    // The tutorial's event match is never listed.
    TutorialRecorder::st_nEventMatchId = 10101;
    list->CreateItemList();
    // Leaving out the first match does not renumber the rest: the third match is still
    // "MatchItem_2".
    EXPECT_EQ(Listed(), Lines{"MatchItem_2"});
}

TEST_F(GameListTest, EachMatchStatusGivesItsRowsKindAndState)
{
    struct Case
    {
        uint8_t status;
        eCHAPTER kind;
        eNORMALMATCH state;
    };
    // Several statuses share a result, and status 7 stands for a value beyond the known ones: its
    // match is still listed, with NOTHING as both kind and state.
    const Case cases[] = {
        {0, eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS}, {1, eCHAPTER::FREE, eNORMALMATCH::COMPLETE},
        {2, eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS}, {3, eCHAPTER::NORMAL, eNORMALMATCH::DISABLE},
        {4, eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE}, {5, eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE},
        {6, eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE}, {7, eCHAPTER::NOTHING, eNORMALMATCH::NOTHING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        // Leaves a single record for each case, so exactly one chapter row and one match row come
        // out and no earlier status can take part.
        PlayerState::Instance().matches.Clear();
        Know(10201, c.status);
        // Drops the chapter chosen at the end of the previous case. With it still set, the next
        // call would list matches instead of chapters.
        list->InitGameList();
        list->CreateItemList();
        // The chapter row takes the kind from the chapter's status array, where an unknown status
        // gives way to the next entry (0: the match without a record).
        const eCHAPTER chapterKind = c.status > 6 ? eCHAPTER::NORMAL : c.kind;
        ASSERT_EQ(RowCalls().size(), 1u);
        EXPECT_EQ(RowCalls()[0], "ChapterItem_0 102 " + std::to_string(static_cast<int32_t>(chapterKind)));
        list->ChapterInfo = ChapterRow(102);
        list->CreateItemList();
        EXPECT_EQ(RowCalls(), Lines{"MatchItem_0 10201 " + std::to_string(static_cast<int32_t>(c.kind)) + " " +
                                    std::to_string(static_cast<int32_t>(c.state)) + " " + std::to_string(c.status)});
    }
}

TEST_F(GameListTest, TheSlideOutStaggersTheRowsInViewAndCompletesOnTheLastOfThem)
{
    // Twelve records under a clip of 450 scrolled by three rows: rows 0-3 at once, 4-8 one after
    // another, the rest together after them; the end index is 8.
    testscrolllist::ScrollListSpec spec;
    spec.clip = Vector4(0, -300, 700, 450);
    // The helper adds no records of its own; the test adds typed ones whose index equals their
    // place, since the delays are worked out from that index.
    spec.dataCount = 0;
    testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
    for (int32_t i = 0; i < 12; ++i)
        made.list->AddDataObject(
            GameListNORMALData::New(i, nullptr, eCONTENT::NORMAL, eCHAPTER::NORMAL, nullptr, std::nullopt, nullptr));
    made.list->Start();
    made.list->Init(nullptr, nullptr);
    const int32_t pool = made.list->mList->get_Count();
    ASSERT_GE(pool, 5);
    // One record for each kind of row: 0 lies above the window, 3 is the first in view, 4 and 7
    // are staggered, and 9 lies beyond the end index. These are set by hand so the test does not
    // depend on how the scroll list fills its pool.
    const int32_t bound[] = {0, 3, 4, 7, 9};
    for (int32_t k = 0; k < 5; ++k)
        made.list->mList->get_Item(k)->set_dataObject(made.list->DataObjectList->get_Item(bound[k]).Get());
    // Spare items take record 2, above the window, so none of them can be the last row in view and
    // take the completion.
    for (int32_t k = 5; k < pool; ++k)
        made.list->mList->get_Item(k)->set_dataObject(made.list->DataObjectList->get_Item(2).Get());
    list->PanelObject = brask::Ref<KestoEngine::GameObject>(made.panel->get_gameObject()).Get();
    list->DragPanel = made.list;

    SlideProbe* probe = brask::NewObject<SlideProbe>();
    // Keeps the probe alive while the frames run; it is read again after them.
    brask::GCHandle keep(probe);
    // Read before the slide begins, since the target is measured from where the row stood.
    const Vector3 at =
        brask::Ref<KestoEngine::Transform>(made.list->mList->get_Item(3)->get_transform())->get_localPosition();
    list->ClearItemList(zunda::UITweener::OnFinished::Create(probe, "Ended"), 100);
    // The delay is (index - 3) * 0.05 s, held between the first row in view and the end index:
    // record 4 gives 0.05, record 7 gives 0.2, and record 9 counts as 8 and gives 0.25.
    const float delays[] = {0, 0, 0.05f, 0.2f, 0.25f};
    for (int32_t k = 0; k < 5; ++k)
    {
        SCOPED_TRACE(bound[k]);
        zunda::TweenPosition* tween = made.list->mList->get_Item(k)->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(tween, nullptr);
        EXPECT_FLOAT_EQ(tween->delay, delays[k]);
        EXPECT_FLOAT_EQ(tween->duration, 0.12f);
        // No item is bound to record 8, so 7 is the highest bound index up to the end index.
        // Record 9 starts later but must not carry the completion.
        EXPECT_EQ(tween->onFinished != nullptr, bound[k] == 7) << "only the last row in view completes";
    }
    EXPECT_EQ(made.list->mList->get_Item(3)->GetComponent<zunda::TweenPosition>()->to, at + Vector3(760, 0, 0));
    // Longer than the latest row needs, 0.25 + 0.12 = 0.37 s, so a second completion from any row
    // would show in the count as well.
    RunFor(0.5);
    EXPECT_EQ(probe->m_Ended, 1);
}
TEST_F(GameListTest, TheRecycledChapterRowsAroundTheLastPlayedOneFlyIn)
{
    // Twelve records under a clip of 450 (five rows): the rows from pos to pos + 5 fly in one after
    // another, the others are only prepared; pos stays on the last played row unless the list would
    // end before a full clip, then it is the last full page.
    struct Case
    {
        int32_t lastPlayed;
        float delays[5]; // of the rows bound to records 0, 3, 4, 7, 9; -1: prepared only
    };
    // With 0 last played, rows 0 to 5 fly in and record 3 waits 3 * 0.05 = 0.15 s. With 9, a full
    // clip of five rows would run past the twelve records, so pos becomes 12 - 5 = 7: record 7
    // starts at once and 9 waits 0.1 s. The partly visible row counts here, unlike in the scroll
    // offset's page of four.
    const Case cases[] = {{0, {0, 0.15f, 0.2f, -1, -1}}, {9, {-1, -1, -1, 0, 0.1f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lastPlayed);
        testscrolllist::ScrollListSpec spec;
        spec.clip = Vector4(0, 0, 700, 450);
        spec.dataCount = 0;
        spec.itemClass = MenuChapterListItem::StaticClass();
        testscrolllist::ScrollList made = testscrolllist::MakeScrollList(spec);
        // Added to the prefab, switched off, before the list starts, so that an enabled tween
        // below means the row was set flying and did not merely have one.
        made.prefab->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        for (int32_t i = 0; i < 12; ++i)
            made.list->AddDataObject(GameListNORMALData::New(i, nullptr, eCONTENT::NORMAL, eCHAPTER::NORMAL, nullptr,
                                                             std::nullopt, nullptr));
        made.list->Start();
        made.list->Init(nullptr, nullptr);
        ASSERT_GE(made.list->mList->get_Count(), 5);
        const int32_t bound[] = {0, 3, 4, 7, 9};
        // The first five items take the records under test and the rest take record 11; only the
        // first five are checked.
        for (int32_t k = 0; k < made.list->mList->get_Count(); ++k)
            made.list->mList->get_Item(k)->set_dataObject(
                made.list->DataObjectList->get_Item(k < 5 ? bound[k] : 11).Get());
        list->PanelObject = brask::Ref<KestoEngine::GameObject>(made.panel->get_gameObject()).Get();
        list->DragPanel = made.list;
        list->LastPlayFindIndex = c.lastPlayed;
        list->SetChapterItemSlideMove();
        for (int32_t k = 0; k < 5; ++k)
        {
            SCOPED_TRACE(bound[k]);
            zunda::TweenPosition* tween = made.list->mList->get_Item(k)->GetComponent<zunda::TweenPosition>();
            EXPECT_EQ(tween->get_enabled(), c.delays[k] >= 0);
            if (c.delays[k] >= 0)
            {
                EXPECT_FLOAT_EQ(tween->delay, c.delays[k]);
            }
            // Holds for the rows that are only prepared too: their tween has its two ends set,
            // although it is not enabled.
            EXPECT_FLOAT_EQ(tween->from.x - tween->to.x, 760.0f) << "from the right";
        }
    }
}
namespace
{
// The lobby as the menus reach it: the lists it was asked to open.
class LobbyDouble : public LobbyScreen
{
public:
    Lines opened;
    void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override
    {
        // Writes the content, the chapter id (0 without a chapter) and the kind, with " new" added
        // only for a new chapter, so a whole call can be compared as one string.
        opened.push_back(std::to_string(static_cast<int32_t>(type)) + " " +
                         std::to_string(ChapterData != nullptr ? ChapterData->get_chapter_id() : 0) + " " +
                         std::to_string(static_cast<int32_t>(eChapterType)) + (bNewChapter ? " new" : ""));
    }
};
} // namespace

TEST_F(GameListTest, TheNormalMenuOpensTheNormalListAndTheBaseMenuRefuses)
{
    LobbyDouble seam;
    // The seam is a local object handed over by address, so the instance must be set back to null
    // before this test returns.
    LobbyScreen::set_Instance(&seam);
    GameMenu* base = NewObject("Tile0")->AddComponent<GameMenu>();
    GameMenuNORMAL* normal = NewObject("Tile1")->AddComponent<GameMenuNORMAL>();
    // The base class has no list to open: it reports false and the lobby is not called at all.
    EXPECT_FALSE(base->SetGameMenu(nullptr));
    EXPECT_TRUE(seam.opened.empty());
    EXPECT_TRUE(normal->SetGameMenu(ChapterRow(102)));
    // Content 0 (NORMAL), chapter 102 and kind 0; without the " new" mark, the list is opened as
    // one already seen.
    EXPECT_EQ(seam.opened, Lines{"0 102 0"});
    LobbyScreen::set_Instance(nullptr);

    // The lists by content name under the lobby's gameList.
    EXPECT_EQ(GameMenu::GetGameList(eCONTENT::NORMAL), list);
    EXPECT_EQ(GameMenu::GetGameList(eCONTENT::SPECIAL), nullptr) << "no such child here";
    EXPECT_EQ(GameMenu::GetGameList(eCONTENT::NOTHING), nullptr);
}

TEST_F(GameListTest, RowTapsMoveTheListOnAndTheMatchInformationIsFilledFromIt)
{
    // Only the second match is known. This makes the kind on the chapter row differ from the kind
    // the list takes after the tap.
    Know(10102, 1);
    list->ListInsertChapterItem();
    ASSERT_EQ(RowCalls(), Lines{"ChapterItem_0 101 2"}) << "its first match without a record counts as status 0";
    // The row's own tap reaches the list of its content with the row's chapter.
    RowAt<MenuChapterListItem>(0)->ItemClick();
    EXPECT_EQ(list->ChapterInfo.Get(), ChapterRow(101));
    EXPECT_EQ(list->ChapterType, eCHAPTER::FREE) << "the kind of the chapter's first match with a record";
    // The tap has already replaced the chapter row with the match rows, so a pointer to a chapter
    // row must not be used after this point.
    ASSERT_EQ(RowCalls(), Lines{"MatchItem_1 10102 1 2 1"});

    MenuMatchListItem* matchRow = RowAt<MenuMatchListItem>(0);
    matchRow->ItemClick();
    EXPECT_EQ(list->MatchInfo.Get(), MatchOf(10102));
    EXPECT_EQ(list->MatchListItem.Get(), matchRow);
    // Tapping a match only selects it. The flag is still false, so the view is the match
    // information and not the friend selection.
    EXPECT_FALSE(list->LoadedMainMatchInfo);

    // The loaded sub-scene is told the list, the content, the kind, the chapter and the match.
    KestoEngine::GameObject* sceneObj = NewObject("matchinfo");
    SubScene_MatchInfo* card = sceneObj->AddComponent<SubScene_MatchInfo>();
    MainMatchInfo* info = NewObject("Screen", sceneObj)->AddComponent<MainMatchInfo>();
    // The card reaches its screen through this field, so it is set before the load is reported
    // complete by hand.
    card->m_MainMatchInfo = info;
    list->MainMatchInfoLoadComplete(card);
    EXPECT_EQ(info->m_GameList.Get(), list);
    EXPECT_EQ(info->m_MatchListItem.Get(), matchRow);
    EXPECT_EQ(info->m_eContent, eCONTENT::NORMAL);
    EXPECT_EQ(info->m_eChapter, eCHAPTER::FREE);
    EXPECT_EQ(info->m_nChapterId, 101);
    EXPECT_EQ(info->m_nMatchId, 10102);
    EXPECT_FALSE(info->m_HasEndTime);
    // Set to a value the list would not write, so that a fill on the null call below would show.
    info->m_nMatchId = 0;
    list->MainMatchInfoLoadComplete(nullptr);
    EXPECT_EQ(info->m_nMatchId, 0) << "no sub-scene, nothing to fill";
}

TEST_F(GameListTest, OpeningAListShowsItsInformationPanelFromItsStart)
{
    KestoEngine::GameObject* info = NewObject("Info", listObj);
    // Hidden beforehand, so that its being active afterwards can only come from opening the list.
    info->SetActive(false);
    info->AddComponent<GameListInfo>();
    zunda::TweenPosition* tween = info->AddComponent<zunda::TweenPosition>();
    tween->from = Vector3(-960, 0, 0);
    tween->to = Vector3(-330, 0, 0);
    tween->duration = 0.25f;
    list->GameListInfoObject = info;
    list->SetGameList(nullptr, eCHAPTER::NOTHING, true);
    EXPECT_TRUE(info->get_activeSelf());
    EXPECT_TRUE(list->NewChapter);
    // Checked before any frame runs: the panel must already stand at the tween's start, or it
    // would show for a moment at its old place.
    EXPECT_EQ(brask::Ref<KestoEngine::Transform>(info->get_transform())->get_localPosition(), Vector3(-960, 0, 0));
    // Twice the tween's 0.25 s, so the panel has reached its end position.
    RunFor(0.5);
    EXPECT_EQ(brask::Ref<KestoEngine::Transform>(info->get_transform())->get_localPosition(), Vector3(-330, 0, 0));
}

TEST_F(GameListTest, EveryMethodCalledByNameResolves)
{
    struct Case
    {
        BraskClass* klass;
        const char* method;
        int params;
    };
    // These names are looked up as strings at run time, so a renamed method or a changed parameter
    // count still compiles and fails only when the call is made. Each entry therefore pairs a name
    // with its exact number of parameters.
    const Case cases[] = {
        {GameList::StaticClass(), "OnSlideOutToChapters", 1},  {GameList::StaticClass(), "OnSlideOutToMatches", 1},
        {GameList::StaticClass(), "OnSlideOutToFriends", 1},   {GameList::StaticClass(), "LoadMainMatchInfo", 1},
        {MenuFriendListItem::StaticClass(), "FriendClick", 0},
    };
    for (const Case& c : cases)
        EXPECT_NE(brask_class_get_method_from_name(c.klass, c.method, c.params), nullptr) << c.method;
}
} // namespace gamelisttest
