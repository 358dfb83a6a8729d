// The league's opening effect, the league ranking popup and the colosseum's season reward table
// in the grid tests' world (their tweens run by the frames), over design rows of their own: the
// effect's kinds, its end with the review prompt and the harder mode's one-time notice; the
// standings' order, rows and closing; the reward rows' ranges, labels and stones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/TutorialService.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/login/PartytrackManager.h"
#include "game/modes/ColosseumRewardPopup.h"
#include "game/modes/GameList.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/modes/MatchShopListItem.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/UserPrefs.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/ColosseumRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/scenes/AdTrackingClient.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/modes/ChapterRowsFixture.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace leagueviewstest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Lines = std::vector<std::string>;

using chapterrows::ChapterOf;

// Chapter 1003 (number 3) and chapter 1030 (number 30) of the normal story, three matches each.
void MakeRows()
{
    // Ids follow one scheme: a chapter's id is 1000 plus its number, and its match ids are that id
    // times ten plus 1 to 3. Number 3 gives chapter 1003 with matches 10031 to 10033, and number
    // 30 gives chapter 1030 with 10301 to 10303. The tests below spell these ids out, so changing
    // the formula breaks them.
    MatchTables::ChapterList* chapters = MatchTables::ChapterList::New();
    for (int32_t number : {3, 30})
    {
        Chapter* chapter = Chapter::New();
        chapter->set_chapter_id(1000 + number);
        chapter->set_chapter_num(number);
        for (int32_t m = 0; m < 3; ++m)
        {
            const int32_t matchId = (1000 + number) * 10 + m + 1;
            (*chapter->get_matchs())[m] = matchId;
            // The chapter holds bare match ids, so the match rows have to be added as well. The
            // ranking test that erases 10032 and 10033 shows what happens when an id has no row:
            // its place in the standings disappears.
            chapterrows::AddMatch(matchId);
        }
        chapters->Add(chapter);
    }
    // No story mode is passed, and the tests look these chapters up as eSTORYMODE::NORMAL. The
    // challenge test below names its mode explicitly.
    chapterrows::Install(eCONTENT::NORMAL, chapters);
}

// Records a match in the player's state, which is how the tests say how far the player has come.
// The value-initialised struct leaves the remaining fields zero. In the failed league test status
// 2 marks the lost match and 1 the other two.
void Know(int32_t id, uint8_t status = 0)
{
    BasicMatch m{};
    m.MatchId = id;
    m.MatchStatus = status;
    PlayerState::Instance().matches.Put(m);
}

// Shared ground for the tests below: a lobby, a message box manager with two boxes, the chapter
// rows and the three texts the popups format. The ranking popup and shop entry fixtures derive
// from it and call its SetUp before building their own objects.
class LeagueViewsTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        GridsWorld::SetUp();
        // Player state, tutorial, tracking and preferences are process-wide, so they are cleared
        // before each test as well as after. Several tests check that something happens once, and
        // a flag saved by an earlier test would make the first time look like a repeat.
        PlayerState::ResetForTests();
        TutorialService::ResetForTests();
        PartytrackManager::ResetForTests();
        ResetAdTrackingForTests();
        ::PlayerPrefs::DeleteAll();
        DBManager::get_Instance();
        // The templates decide the strings expected later: "{0}P" turns 4 points into "4P" in the
        // standings, and the two reward texts give "25 crystals" and "3 stones". Changing the
        // wording here means changing those expectations.
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="ui_match_ui_point" Text_Content="{0}P"/>
            <Text Text_ID="ui_arena_crystal_reward2" Text_Content="{0} crystals"/>
            <Text Text_ID="ui_arena_crystal_reward_vipstone" Text_Content="{0} stones"/></T>)")));
        MakeRows();
        GameObject* lobbyObj = NewObject("Lobby");
        // The lobby is switched off before MenuMain is added and is not switched on again. Its two
        // objects and the static instance are assigned by hand.
        lobbyObj->SetActive(false);
        lobby = lobbyObj->AddComponent<MenuMain>();
        lobby->gameList = NewObject("gameList");
        lobby->ScreenCover = NewObject("ScreenCover");
        MenuMain::instance = lobby;
        // Just the notice and the yes/no box are made here; ShopEntryTest adds the shop box
        // itself. A test that leads to some other box has to create it first.
        GameObject* boxesObj = NewObject("MsgBoxManager");
        MsgBoxManager* boxes = boxesObj->AddComponent<MsgBoxManager>();
        boxes->MsgBoxNotice = NewObject("MsgBoxNotice")->AddComponent<MsgBoxYNBehaviour>();
        boxes->MsgBoxYN = NewObject("MsgBoxYN")->AddComponent<MsgBoxYNBehaviour>();
    }
    void TearDown() override
    {
        // The tables, singletons and the static lobby pointer are undone before the base world
        // goes, so nothing static keeps pointing at this test's objects. The base TearDown stays
        // last, mirroring SetUp, where it comes first.
        TableHolders::SetTexts(nullptr);
        DBManager::ResetForTests();
        chapterrows::Uninstall();
        MenuMain::instance = nullptr;
        MsgBoxManager::ResetForTests();
        PartytrackManager::ResetForTests();
        PlayerState::ResetForTests();
        TutorialService::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        GridsWorld::TearDown();
    }

    // Both accessors go through the manager singleton, so they depend on SetUp having filled its
    // two fields.
    static MsgBoxYNBehaviour* Notice() { return MsgBoxManager::get_Instance()->MsgBoxNotice.Get(); }
    static MsgBoxYNBehaviour* Prompt() { return MsgBoxManager::get_Instance()->MsgBoxYN.Get(); }
    // A null key becomes an empty string, so a key that was not set shows up as a failed
    // comparison and not as a null dereference.
    static std::string Key(brask::String* key) { return key != nullptr ? key->ToUTF8() : std::string(); }
    zunda::UISprite* Sprite(const char* name, GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<zunda::UISprite>();
    }

    // An effect with its stages, banner, chapter bar and icon; no tween chains, so the test steps
    // the chain's first ends itself.
    LeagueOpenEffect* NewEffect()
    {
        GameObject* root = NewObject("LeagueOpenEffect");
        auto* effect = root->AddComponent<LeagueOpenEffect>();
        // The effect and the shop entry are the components put into this list, and both are
        // expected to move on by themselves during RunFor. The list takes a handle, not the raw
        // pointer; the effect destroys itself before the test is over.
        updated.push_back(brask::GCHandle(effect));
        effect->m_ParentStage0 = NewObject("Stage0", root)->get_transform();
        GameObject* stage1 = NewObject("Stage1", root);
        effect->m_ParentStage1 = stage1->get_transform();
        effect->m_ParentStage2 = NewObject("Stage2", root)->get_transform();
        effect->m_SprText0 = Sprite("SprText0", root);
        // The bar and its icon hang under stage 1 while the banner hangs directly under the root.
        effect->m_SprChapterItem = Sprite("SprChapterItem", stage1);
        effect->m_SprChapterItemIcon = Sprite("SprChapterItemIcon", stage1);
        return effect;
    }
    // Runs the effect from its first tween chain's end to its own end.
    void RunToTheEnd(LeagueOpenEffect* effect)
    {
        // The two end callbacks are called by hand in the order the chain would reach them: first
        // the hill list, then the chapter scale. The half second of frames afterwards has to cover
        // the rest of the effect, since the prompt and the notice are checked right after this
        // returns.
        effect->EndEffectHillListTween(nullptr);
        effect->EndScaleChapterListTween(nullptr);
        RunFor(0.5);
    }

    MenuMain* lobby = nullptr;
};

// ---- The opening effect

TEST_F(LeagueViewsTest, TheEffectsKindChoosesItsSpritesAndTheListItMoves)
{
    // A normal list and a special list, each with a grid the effect's scroll moves.
    auto makeList = [this](const char* name, bool special) -> GameList* {
        GameObject* obj = NewObject(name, lobby->gameList.Get());
        GameObject* panel = NewObject("Panel", obj);
        Transform* grid = NewObject("Grid", panel)->get_transform();
        // Both branches are cast to GameList* because the conditional operator needs one common
        // type. The flag alone decides the real class, and the downcasts after the lambda rely on
        // it matching.
        GameList* list = special ? static_cast<GameList*>(obj->AddComponent<GameListSPECIAL>())
                                 : static_cast<GameList*>(obj->AddComponent<GameListNORMAL>());
        list->PanelObject = panel;
        list->DragPanel = panel->AddComponent<UIDraggablePanel2>();
        // The effect's scroll is recognised by a TweenPosition appearing on this grid, so each
        // list needs a grid of its own.
        list->DragPanel->ParentGrid = grid;
        return list;
    };
    auto* normal = static_cast<GameListNORMAL*>(makeList("NORMAL", false));
    auto* special = static_cast<GameListSPECIAL*>(makeList("SPECIAL", true));
    struct Case
    {
        LeagueOpenEffect::eOpenType type;
        const char* banner;
        const char* bar;
        bool movesNormal;
    };
    const Case cases[] = {
        {LeagueOpenEffect::eOpenType::LEAGUE, "leagueOpen_txt_league", "leagueOpen_listBar", true},
        {LeagueOpenEffect::eOpenType::QUEST, "questOpen_txt_quest", "questOpen_listBar", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.banner);
        // Both lists are shared by the two cases. Without this the tween left on the normal list
        // by the league case would still be there in the quest case, where that list must have
        // none. DestroyImmediate is used so the component is gone before the checks, which run
        // without a frame in between.
        for (GameList* list : {static_cast<GameList*>(normal), static_cast<GameList*>(special)})
            if (auto* tween = list->DragPanel->ParentGrid->GetComponent<zunda::TweenPosition>())
                KestoEngine::Object::DestroyImmediate(tween);
        // A new effect is needed for each case, because the previous one has destroyed itself by
        // the time its case ends.
        LeagueOpenEffect* effect = NewEffect();
        // The lobby's end of the effect lifts its cover.
        System::Action* end = boxes::ActionOf(lobby, MenuMain::StaticClass(), "EndLeagueOpenEffect");
        // The two kinds have separate entry points with the same pair of arguments, the list to
        // scroll and the action to run at the end. The league gets the normal list and the quest
        // the special one, which is what movesNormal checks.
        if (c.type == LeagueOpenEffect::eOpenType::LEAGUE)
            effect->PlayLeagueOpenEffect(normal, end);
        else
            effect->PlayQuestOpenEffect(special, end);
        EXPECT_TRUE(effect->get_IsShowing());
        EXPECT_EQ(Key(effect->m_SprText0->get_spriteName()), c.banner);
        EXPECT_EQ(Key(effect->m_SprChapterItem->get_spriteName()), c.bar);
        EXPECT_FALSE(effect->m_SprChapterItem->get_gameObject()->get_activeSelf()) << "the bar waits for stage 1";
        // The end of the first tween chain is what shows the bar and starts the list's scroll, so
        // the three checks after it need no frames.
        effect->EndEffectHillListTween(nullptr);
        EXPECT_EQ(normal->DragPanel->ParentGrid->GetComponent<zunda::TweenPosition>() != nullptr, c.movesNormal);
        EXPECT_EQ(special->DragPanel->ParentGrid->GetComponent<zunda::TweenPosition>() != nullptr, !c.movesNormal);
        EXPECT_TRUE(effect->m_SprChapterItem->get_gameObject()->get_activeSelf());
        effect->EndScaleChapterListTween(nullptr);
        // The cover has to be up shortly after the start and down after the end. In the second
        // case it begins lowered, because the first case's end action took it down, so the check
        // there also shows that playing the effect raises it again.
        RunFor(0.05);
        EXPECT_TRUE(lobby->ScreenCover->get_activeSelf()) << "covered while the effect runs";
        RunFor(0.5);
        EXPECT_EQ(Key(effect->m_SprChapterItemIcon->get_spriteName()), "leagueOpen_listBtn_blue")
            << "the icon turned over";
        EXPECT_FALSE(lobby->ScreenCover->get_activeSelf()) << "the end action ran";
        EXPECT_FALSE(effect->get_IsShowing());
        // The C++ pointer is still held here, so the test asks IsAlive whether the engine object
        // behind it exists.
        EXPECT_FALSE(brask::IsAlive(effect)) << "the effect removes itself";
    }
}

TEST_F(LeagueViewsTest, TheReviewPromptFollowsChapter1003UntilAcceptedOnce)
{
    MatchManager& matches = PlayerState::Instance().matches;
    struct Case
    {
        int32_t started;
        bool accept;
        bool offered;
    };
    // Declined, then offered again and accepted, then never again; another chapter never.
    const Case cases[] = {{1003, false, true}, {1003, true, true}, {1003, false, false}, {1030, false, false}};
    // The cases depend on their order, because the saved answer carries over from one to the next.
    // Declining leaves 0, so chapter 1003 asks again; accepting stores 1, and the third case,
    // again with 1003, gets no prompt.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.started) + (c.accept ? " accepted" : ""));
        // The prompt would otherwise stay open from the case before and be taken for a new offer.
        Prompt()->get_gameObject()->SetActive(false);
        matches.m_PlayStartChapterId = c.started;
        LeagueOpenEffect* effect = NewEffect();
        // Both arguments may be null: the effect then has no list to scroll and no end action, yet
        // still reaches its end, where the prompt is decided.
        effect->PlayLeagueOpenEffect(nullptr, nullptr);
        RunToTheEnd(effect);
        EXPECT_EQ(Prompt()->IsShown(), c.offered);
        if (!c.offered)
            continue;
        EXPECT_EQ(Key(Prompt()->get_DescID()), "ui_review_contents");
        EXPECT_EQ(Key(Prompt()->get_YesTextID()), "ui_ch_array_confirm");
        // The yes button's function is invoked directly, without closing the box. In the declined
        // case nothing is invoked at all, and the saved value stays 0.
        if (c.accept)
            Prompt()->get_OnClickYesBtnFunc()->Invoke();
        EXPECT_EQ(UserPrefs::GetInt(LeagueOpenEffect::c_strSaveReview), c.accept ? 1 : 0);
    }
}

TEST_F(LeagueViewsTest, LeagueChapterThirtyOpensTheChallengeModeOnceWithItsTrackingEvent)
{
    MatchManager& matches = PlayerState::Instance().matches;
    struct Case
    {
        const char* name;
        int32_t known; // the player's newest match
        eSTORYMODE mode;
        bool notice;
        Lines tracked;
    };
    // Order matters here too. Match 10031 belongs to chapter number 3 and gives no notice; 10301
    // is the first match of number 30 and opens the challenge mode. The third case repeats the
    // second with the saved flag set, so neither the notice nor the event comes again.
    const Case cases[] = {
        {"chapter 3", 10031, eSTORYMODE::NORMAL, false, {}},
        {"chapter 30", 10301, eSTORYMODE::NORMAL, true, {"Event 27501"}},
        {"chapter 30 again", 10301, eSTORYMODE::NORMAL, false, {}},
        {"hell mode", 10301, eSTORYMODE::HELL, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recorder and the notice are both reset for each case, so what is seen afterwards
        // comes from this case alone. The matches added by Know are not reset and build up from
        // case to case.
        ResetAdTrackingForTests();
        Notice()->get_gameObject()->SetActive(false);
        Know(c.known);
        matches.CurrentMode = c.mode;
        LeagueOpenEffect* effect = NewEffect();
        effect->PlayLeagueOpenEffect(nullptr, nullptr);
        RunToTheEnd(effect);
        EXPECT_EQ(Notice()->IsShown(), c.notice);
        if (c.notice)
        {
            EXPECT_EQ(Key(Notice()->get_TitleID()), "ui_match_ui_challenge_open_title");
            EXPECT_EQ(Key(Notice()->get_DescID()), "ui_match_ui_challenge_open");
        }
        // The whole list is compared, so an extra or repeated event fails the case as much as a
        // missing one.
        EXPECT_EQ(AdTrackingRecorder()->calls, c.tracked);
    }
    // This saved value is the memory behind the one-time notice; it is kept per story mode, under
    // the mode that was opened and not the one being played.
    EXPECT_EQ(MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::CHALLENGE), 1);
}

TEST_F(LeagueViewsTest, ChallengeLeagueSeventySixOpensTheHellModeOnce)
{
    // The challenge story's chapter 2076 (number 76) and its three matches.
    MatchTables::ChapterList* chapters = MatchTables::ChapterList::New();
    // The challenge story has row types of its own, HChapter and HMatch. The ids keep the scheme
    // of the normal story: chapter 2076 has matches 20761 to 20763.
    HChapter* chapter = HChapter::New();
    chapter->set_chapter_id(2076);
    chapter->set_chapter_num(76);
    for (int32_t m = 0; m < 3; ++m)
    {
        (*chapter->get_matchs())[m] = 20761 + m;
        chapterrows::AddMatch<HMatch>(20761 + m);
    }
    chapters->Add(chapter);
    // The last argument files the chapter under the challenge story. It has to agree with
    // CurrentMode below, or the effect would look for match 20761 in another story's chapters.
    chapterrows::Install(eCONTENT::NORMAL, chapters, {}, eSTORYMODE::CHALLENGE);
    MatchManager& matches = PlayerState::Instance().matches;
    matches.CurrentMode = eSTORYMODE::CHALLENGE;
    Know(20761);
    // The second round changes nothing except hiding the notice, so its absence can come only from
    // the flag saved in the first round.
    for (bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first time" : "again");
        Notice()->get_gameObject()->SetActive(false);
        LeagueOpenEffect* effect = NewEffect();
        effect->PlayLeagueOpenEffect(nullptr, nullptr);
        RunToTheEnd(effect);
        EXPECT_EQ(Notice()->IsShown(), first);
        if (first)
        {
            EXPECT_EQ(Key(Notice()->get_TitleID()), "ui_match_ui_hell_open_title");
        }
        // The recorder is emptied in SetUp and not between the rounds, so in the second round this
        // still covers the first.
        EXPECT_TRUE(AdTrackingRecorder()->calls.empty()) << "only the challenge mode is tracked";
    }
    EXPECT_EQ(MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE::HELL), 1);
}

// ---- The ranking popup

class RankingPopupTest : public LeagueViewsTest
{
protected:
    void SetUp() override
    {
        LeagueViewsTest::SetUp();
        GameObject* obj = NewObject("MatchRankingPopup");
        // The labels and the button exist before the popup component is added, and below each
        // row's children exist before its MatchRankListItem. Keep that order when adding a part,
        // so that a component finds its children whenever it looks for them.
        for (const char* name : {"LabelTitle", "LabelRank"})
            NewObject(name, obj)->AddComponent<zunda::UILabel>();
        NewObject("Label", NewObject("BtnOk", obj))->AddComponent<zunda::UILabel>();
        popup = obj->AddComponent<MatchRankingPopup>();
        // Four rows hold the player and three rivals, the size of a league with three matches.
        popup->m_arRankObjList = MatchRankingPopup::RowObjects::New(4);
        for (uintptr_t i = 0; i < 4; ++i)
        {
            GameObject* row = NewObject(("Row" + std::to_string(i)).c_str(), obj);
            for (const char* name : {"LabelName", "LabelPoint"})
                NewObject(name, row)->AddComponent<zunda::UILabel>();
            GameObject* record = NewObject("Record", row);
            for (const char* name : {"LabelWin", "LabelDraw", "LabelLose"})
                NewObject(name, record)->AddComponent<zunda::UILabel>();
            GameObject* ing = NewObject("GroupIng", row);
            // The two background parts get a label like the others; Standings does not read them,
            // so their type makes no difference to the results.
            for (const char* name : {"LabelIng1st", "LabelIngEtc", "SprRank1BG", "SprRankEtcBG"})
                NewObject(name, ing)->AddComponent<zunda::UILabel>();
            GameObject* end = NewObject("GroupEnd", row);
            // Success, Fail and Nothing are the three endings of a row. Each holds its own
            // LabelResult, but just the one under Nothing is read, as it carries the place of a
            // finished rival.
            for (const char* name : {"Nothing", "Success", "Fail"})
                NewObject("LabelResult", NewObject(name, end))->AddComponent<zunda::UILabel>();
            row->AddComponent<MatchRankListItem>();
            (*popup->m_arRankObjList)[i] = row;
        }
    }
    // One line per row: shown/hidden, the group shown and its text.
    Lines Standings()
    {
        Lines lines;
        for (uintptr_t i = 0; i < popup->m_arRankObjList->Length(); ++i)
        {
            GameObject* row = (*popup->m_arRankObjList)[i].Get();
            if (!row->get_activeSelf())
            {
                lines.push_back("hidden");
                continue;
            }
            // Any name other than "Me" is written as "rival", which keeps the expected lines free
            // of team names. The test has to set the player's nickname to "Me" for this to work.
            Transform* tr = row->get_transform();
            std::string line =
                std::string(Text(tr, "LabelName") == "Me" ? "Me" : "rival") + " " + Text(tr, "LabelPoint");
            for (const char* view : {"GroupIng/LabelIng1st", "GroupIng/LabelIngEtc", "GroupEnd/Nothing",
                                     "GroupEnd/Success", "GroupEnd/Fail"})
            {
                // The view is tested with activeInHierarchy, so a label that is itself on but sits
                // in a hidden group is left out. Searching with rfind from position 0 is a test
                // for a prefix. A running row adds its place, a finished rival adds the text under
                // Nothing, and Success and Fail add no text, giving lines such as "rival 4P
                // GroupIng/LabelIng1st 1" or "Me 3P GroupEnd/Fail".
                Transform* part = tr->Find(brask::String::New(view));
                if (part->get_gameObject()->get_activeInHierarchy())
                    line += std::string(" ") + view +
                            (std::string(view).rfind("GroupEnd/Nothing", 0) == 0 ? " " + Text(part, "LabelResult")
                             : std::string(view).rfind("GroupIng", 0) == 0       ? " " + Text(tr, view)
                                                                                 : "");
            }
            lines.push_back(line);
        }
        return lines;
    }
    // A missing path, an object without a label and a null text all give "-", so a broken lookup
    // is visible in the compared line and does not crash the test.
    static std::string Text(Transform* parent, const char* path)
    {
        Transform* t = parent->Find(brask::String::New(path));
        zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
        return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-";
    }

    MatchRankingPopup* popup = nullptr;
};

TEST_F(RankingPopupTest, TheStandingsBestFirstThePlayerAheadOnEqualResultsAndEachRowsView)
{
    // Whether a row is over follows its own record, not the league's. 6201 is 6 points from 2 wins
    // and 1 loss, three matches, so it shows GroupEnd; 2100 is one match and stays in GroupIng, as
    // does a rival with 0 even when the others have finished. A finished player gets Success in
    // first place and Fail in second.
    MatchManager& matches = PlayerState::Instance().matches;
    PlayerState::Instance().assets.AssetInfo().NickName = "Me";
    struct Case
    {
        const char* name;
        int32_t player;
        int32_t rivals[3];
        Lines rows;
        const char* place;
    };
    // Packed: points x 1000 + wins x 100 + draws x 10 + losses.
    const Case cases[] = {
        {"running, a tie with the player",
         2100,
         {2100, 4200, 0},
         {"rival 4P GroupIng/LabelIng1st 1", "Me 2P GroupIng/LabelIngEtc 2", "rival 2P GroupIng/LabelIngEtc 3",
          "rival 0P GroupIng/LabelIngEtc 4"},
         "2"},
        {"over, the player first",
         9300,
         {6201, 3102, 0},
         {"Me 9P GroupEnd/Success", "rival 6P GroupEnd/Nothing 2", "rival 3P GroupEnd/Nothing 3",
          "rival 0P GroupIng/LabelIngEtc 4"},
         "1"},
        {"over, the player second",
         3120,
         {6300, 0, 0},
         {"rival 6P GroupEnd/Nothing 1", "Me 3P GroupEnd/Fail", "rival 0P GroupIng/LabelIngEtc 3",
          "rival 0P GroupIng/LabelIngEtc 4"},
         "2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Slot 0 is the one SetPopup reads for a chapter of the normal story. The rivals' slots
        // are in no order of rank: in the first case the leader with 4200 sits in the middle and
        // has to be sorted to the top.
        matches.PlayerStoryModeLeagueResult[0] = c.player;
        for (int i = 0; i < 3; ++i)
            matches.RivalTeamLeagueResult[0][i] = c.rivals[i];
        // One popup serves the three cases, so SetPopup must also switch off the views the
        // previous case left on. A leftover group would appear as an additional part in the line.
        popup->SetPopup(ChapterOf(1003, eCONTENT::NORMAL, eSTORYMODE::NORMAL));
        EXPECT_EQ(Standings(), c.rows);
        EXPECT_EQ(Text(popup->get_transform(), "LabelRank"), c.place) << "the player's place";
    }
    // The second argument picks the decimal digit: 3120 / 100 is 31, whose last digit is 1, the
    // wins.
    EXPECT_EQ(MatchRankListItem::GetRecordValue(3120, 100), 1);
    EXPECT_EQ(MatchRankListItem::GetRecordValue(3120, 0), 0) << "no division by zero";
}

TEST_F(RankingPopupTest, PlacesWithoutAnEntryAreHidden)
{
    // Chapter 1003 still lists its three match ids, but just 10031 keeps a row. That leaves one
    // rival beside the player, so two of the four places are filled.
    chapterrows::Rows().matches.erase(10032);
    chapterrows::Rows().matches.erase(10033);
    popup->SetPopup(ChapterOf(1003, eCONTENT::NORMAL, eSTORYMODE::NORMAL));
    const Lines rows = Standings();
    // This stops the test before the indexing below can run past the end of the vector.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0], "hidden");
    EXPECT_NE(rows[1], "hidden");
    EXPECT_EQ((Lines{rows[2], rows[3]}), (Lines{"hidden", "hidden"}));
}

TEST_F(RankingPopupTest, ClosingAFailedLeagueStartsItOver)
{
    MatchManager& matches = PlayerState::Instance().matches;
    // The league played out and lost (a match of status 2), its results standing.
    Know(10031, 2);
    // Three known matches, one of them lost, make the league complete but failed. The result 3 is
    // three losses without a point, while the rivals stand at 9 points from three wins.
    Know(10032, 1);
    Know(10033, 1);
    matches.PlayerStoryModeLeagueResult[0] = 3;
    for (int i = 0; i < 3; ++i)
        matches.RivalTeamLeagueResult[0][i] = 9300;
    Chapter* chapter = ChapterOf(1003, eCONTENT::NORMAL, eSTORYMODE::NORMAL);
    // Asserted first, because the reset on closing is tied to a failed league; if the setup did
    // not produce one, the checks after the click would say nothing about it.
    ASSERT_TRUE(matches.IsFailCompleteLeague(chapter));
    popup->SetPopup(chapter);
    popup->OkBtnClick();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    // Both the player's and the rivals' results are cleared on closing; one rival is looked at for
    // the three.
    EXPECT_EQ(matches.PlayerStoryModeLeagueResult[0], 0);
    EXPECT_EQ(matches.RivalTeamLeagueResult[0][1], 0);
}

// ---- The colosseum's reward table

TEST_F(LeagueViewsTest, TheRewardRowsRangesLabelsAndStones)
{
    struct Row
    {
        int32_t index;
        int32_t value;
        int32_t min;
        int32_t max;
    };
    // A minimum of -1 marks a row for a single rank, given by its maximum; otherwise minimum and
    // maximum are the two ends of a range. Rows 0, 1 and 3 are therefore single and rows 2 and 4
    // are ranges.
    const Row table[] = {{0, 300, -1, 1}, {1, 200, -1, 2}, {2, 100, 3, 10}, {3, 50, -1, 50}, {4, 25, 10, 20}};
    DBManager* db = DBManager::get_Instance();
    // The list is put straight into the database manager, and it must be there before the popup is
    // activated further down.
    db->m_CRewardList = RowsOf<CReward>::New();
    for (const Row& r : table)
    {
        CReward* row = CReward::New();
        row->set_creward_index(r.index);
        row->set_creward_value(r.value);
        row->set_creward_min(r.min);
        row->set_creward_max(r.max);
        db->m_CRewardList->Add(row);
    }
    GameObject* obj = NewObject("SeasonRewardPopup");
    // The popup stays off until its tree and its component are complete. Nothing else is called to
    // fill it: switching it on is what writes the table into the rows.
    obj->SetActive(false);
    GameObject* items = NewObject("InfoItem", obj);
    // Six row objects: one more than the table has.
    for (int32_t i = 0; i < 6; ++i)
    {
        // Each item is wrapped in an ItemN object, which gives the paths used by the lambdas
        // below, such as "Item4/ColosseumRewardInfoItem/LabelDesc".
        GameObject* item = NewObject("ColosseumRewardInfoItem", NewObject(("Item" + std::to_string(i)).c_str(), items));
        GameObject* rank = NewObject("Rank", item);
        GameObject* between = NewObject("Between", rank);
        NewObject("LabelRank0", between)->AddComponent<zunda::UILabel>();
        NewObject("LabelRank1", between)->AddComponent<zunda::UILabel>();
        GameObject* single = NewObject("UnBetween", rank);
        GameObject* high = NewObject("High", single);
        // There are four medal objects but three label sprites, since row 3 has a medal and no
        // label.
        for (int32_t k = 0; k < 4; ++k)
            NewObject("LabelRank", NewObject(("Rank" + std::to_string(k)).c_str(), high))
                ->AddComponent<zunda::UILabel>();
        NewObject("LabelRank", NewObject("UnHigh", single))->AddComponent<zunda::UILabel>();
        GameObject* label = NewObject("Label", item);
        for (int32_t k = 0; k < 3; ++k)
            NewObject(("SprLabel" + std::to_string(k)).c_str(), label);
        NewObject("LabelDesc", item)->AddComponent<zunda::UILabel>();
        GameObject* reward = NewObject("Reward", item);
        NewObject("RewardBig", reward);
        NewObject("RewardNor", reward);
    }
    obj->AddComponent<ColosseumRewardPopup>();
    obj->SetActive(true);

    // This reads the object's own flag, not its parents', so a part can count as shown inside a
    // hidden group. That is why the group and the part are checked separately. A path that is not
    // found counts as not shown.
    auto shown = [items](int32_t i, const char* path) {
        Transform* t = items->get_transform()->Find(
            brask::String::New("Item" + std::to_string(i) + "/ColosseumRewardInfoItem/" + path));
        return t != nullptr && t->get_gameObject()->get_activeSelf();
    };
    // An existing label without content gives "" and a missing one gives "-", which lets the check
    // on the sixth row tell an untouched label from a wrong path.
    auto text = [items](int32_t i, const char* path) {
        Transform* t = items->get_transform()->Find(
            brask::String::New("Item" + std::to_string(i) + "/ColosseumRewardInfoItem/" + path));
        zunda::UILabel* l = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
        return l != nullptr && l->get_text() != nullptr ? l->get_text()->ToUTF8() : std::string("-");
    };
    struct Case
    {
        int32_t row;
        bool label; // its label sprite
        bool big;   // a top-rank row
        bool range; // Between shown
        const char* medal;
    };
    // Label, size and range are independent of each other: row 2 covers ranks 3 to 10 yet is still
    // a big row with a label, row 3 is big without a label, and row 4 has neither. The medal is
    // null for the two range rows, which show Between instead.
    const Case cases[] = {{0, true, true, false, "Rank/UnBetween/High/Rank0"},
                          {1, true, true, false, "Rank/UnBetween/High/Rank1"},
                          {2, true, true, true, nullptr},
                          {3, false, true, false, "Rank/UnBetween/High/Rank3"},
                          {4, false, false, true, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(shown(c.row, "Label"), c.label);
        if (c.label)
        {
            EXPECT_TRUE(shown(c.row, ("Label/SprLabel" + std::to_string(c.row)).c_str()));
        }
        EXPECT_EQ(shown(c.row, "Reward/RewardBig"), c.big);
        EXPECT_EQ(shown(c.row, "Reward/RewardNor"), !c.big);
        EXPECT_EQ(shown(c.row, "Rank/Between"), c.range);
        if (c.medal != nullptr)
        {
            EXPECT_TRUE(shown(c.row, c.medal));
            // The second check looks at a different medal, Rank1 for row 0 and Rank0 for the
            // others, so a row that simply left its medals on would fail.
            EXPECT_FALSE(shown(c.row, c.row == 0 ? "Rank/UnBetween/High/Rank1" : "Rank/UnBetween/High/Rank0"));
        }
    }
    // Row 4 has minimum 10 and maximum 20, and its two ends are written as percentages.
    EXPECT_EQ(text(4, "Rank/Between/LabelRank0"), "10%~");
    EXPECT_EQ(text(4, "Rank/Between/LabelRank1"), "20%");
    // 25 crystals pay 3 VIP stones (rounded up).
    EXPECT_EQ(text(4, "LabelDesc"), "25 crystals\n3 stones");
    EXPECT_EQ(text(5, "LabelDesc"), "") << "a row past the table stays as it was";

    auto* popup = obj->GetComponent<ColosseumRewardPopup>();
    popup->AppBackButtonClick();
    EXPECT_FALSE(obj->get_activeSelf()) << "the back key closes it like its button";
}

// ---- The match shop's entry

// The shop's clock: a fixed moment plus the seconds the test moves on.
double g_ShopSecondsOn = 0;
// The result is in ticks of 100 nanoseconds, ten million to the second, so 2.5 seconds on adds
// 25,000,000. The clock moves when a test changes the variable and not with the frames.
int64_t ShopNow()
{
    return 638000000000000000LL + static_cast<int64_t>(g_ShopSecondsOn * 10'000'000.0);
}

class ShopEntryTest : public LeagueViewsTest
{
protected:
    void SetUp() override
    {
        LeagueViewsTest::SetUp();
        // The offset is a global that outlives a test, so it goes back to zero before the clock is
        // installed; otherwise the next test would start some seconds ahead.
        g_ShopSecondsOn = 0;
        System::SetDateTimeNowSource(&ShopNow);
        MatchShopListItem::ResetForTests();
        MsgBoxManager::get_Instance()->MsgBoxYN_Shop =
            NewObject("MsgBoxYN_Shop")->AddComponent<MsgBoxYN_ShopBehaviour>();
        GameObject* obj = NewObject("MatchShopListItem");
        entry = obj->AddComponent<MatchShopListItem>();
        updated.push_back(brask::GCHandle(entry));
        entry->m_LabelCount = NewObject("LabelCount", obj)->AddComponent<zunda::UILabel>();
        entry->m_LabelCost = NewObject("LabelCost", obj)->AddComponent<zunda::UILabel>();
        entry->m_Frame = NewObject("Frame", obj)->AddComponent<zunda::UISprite>();
        entry->m_CardInfoObj = NewObject("CardInfo", obj);
        entry->m_BuyBtn = NewObject("BuyBtn", obj);
        entry->m_DisBuyBtn = NewObject("DisBuyBtn", obj);
        entry->m_DisNotice = NewObject("DisNotice", obj)->AddComponent<zunda::UILabel>();
        entry->m_Cover = NewObject("Cover", obj);
        entry->m_RemainTime = NewObject("RemainTime", obj);
        entry->m_RemainTimeSec = NewObject("RemainTimeSec", obj)->AddComponent<zunda::UILabel>();
    }
    void TearDown() override
    {
        // The date source is global too, so it is taken off before the base is torn down, and
        // later tests do not read the shop's clock.
        System::SetDateTimeNowSource(nullptr);
        LeagueViewsTest::TearDown();
    }
    // The defaults describe a gold offer at 500 for match 10031. The count is what one purchase
    // adds, held is the stock the player already has, and seconds is the cool time left, with 0
    // for none.
    static BasicMatchMakret Offer(uint8_t count, uint8_t held, int32_t seconds, uint8_t priceType = 1,
                                  int32_t price = 500)
    {
        BasicMatchMakret offer{};
        offer.match_id = 10031;
        offer.count = count;
        offer.remain_count = held;
        offer.price_type = priceType;
        offer.price = price;
        offer.remain_second = seconds;
        return offer;
    }
    // "buy" (the buy button shown), "disabled" (the disabled one shown) and "covered".
    std::string State()
    {
        // The parts are joined, so one string checks both buttons and the cover: "disabled
        // covered" also means that the buy button is hidden.
        std::string state = entry->m_BuyBtn->get_activeSelf() ? "buy" : "";
        if (entry->m_DisBuyBtn->get_activeSelf())
            state += "disabled";
        if (entry->m_Cover->get_activeSelf())
            state += " covered";
        return state;
    }

    MatchShopListItem* entry = nullptr;
};

TEST_F(ShopEntryTest, AStockOverNinetyNineAfterBuyingDisablesTheOffer)
{
    struct Case
    {
        uint8_t held;
        const char* state;
    };
    // These are the two sides of the limit: 89 held plus 10 bought is 99 and still allowed, while
    // 90 plus 10 is 100 and disables the offer.
    for (const Case& c : {Case{89, "buy"}, Case{90, "disabled covered"}})
    {
        SCOPED_TRACE(c.held);
        entry->SetData(Offer(10, c.held, 0));
        EXPECT_EQ(State(), c.state);
        if (c.held == 90)
        {
            EXPECT_EQ(entry->m_DisNotice->get_text()->ToUTF8(), "ui_cashshop_quest_excess");
        }
    }
    EXPECT_EQ(entry->m_LabelCount->get_text()->ToUTF8(), "*10");
    EXPECT_EQ(entry->m_Frame->get_spriteName()->ToUTF8(), "cardM_frame_nothing") << "a match without an ace row";
}

TEST_F(ShopEntryTest, ACoolTimeCountsDownAndTheOfferBecomesBuyableOnItsOwn)
{
    // With 5 seconds left the buy button stays visible and the cover lies over it, unlike the
    // stock limit, which swaps the button for the disabled one.
    entry->SetData(Offer(10, 0, 5));
    EXPECT_EQ(State(), "buy covered");
    EXPECT_TRUE(entry->m_RemainTime->get_activeSelf());
    // The clock jumps 2.5 seconds while the frames run for just 0.05, so the countdown has to be
    // taken from the clock and not added up from frame times.
    g_ShopSecondsOn = 2.5;
    RunFor(0.05);
    EXPECT_TRUE(entry->m_CoolTimeRunning);
    // The offer's own seconds are not counted down along the way; they stay at 5 and go to 0 when
    // the time is up.
    EXPECT_EQ(entry->m_Info.remain_second, 5);
    // Exactly 5 seconds after the start already counts as finished, and no new SetData is needed:
    // a frame notices it and lifts the cover.
    g_ShopSecondsOn = 5.0;
    RunFor(0.05);
    EXPECT_FALSE(entry->m_CoolTimeRunning);
    EXPECT_EQ(entry->m_Info.remain_second, 0);
    EXPECT_EQ(State(), "buy");
    EXPECT_FALSE(entry->m_RemainTime->get_activeSelf());
}

TEST_F(ShopEntryTest, TheBuyButtonLeadsToTheShopANoticeOrTheConfirmationAndNeverSendsItself)
{
    struct Case
    {
        const char* name;
        uint8_t priceType;
        int64_t gold;
        int64_t cash;
        const char* box; // "gold shop", "notice", "confirm" or ""
    };
    // The price is 500 in each case. Gold of 499 leads to the offer to buy more, while 500 is
    // enough, so the comparison includes equality. Cash that falls short gives a plain notice
    // instead, and a price type other than 1 or 2 opens no box however much the player has.
    const Case cases[] = {
        {"gold short", 1, 499, 0, "gold shop"},    {"gold exactly the price", 1, 500, 0, "confirm"},
        {"cash short", 2, 0, 499, "notice"},       {"cash enough", 2, 0, 600, "confirm"},
        {"another price type", 3, 9999, 9999, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The boxes are shared by the cases, so the three are closed first and one found open
        // belongs to this click. The cast brings the shop box to the common base type, which the
        // braced list needs.
        for (MsgBoxYNBehaviour* box :
             {Prompt(), Notice(), static_cast<MsgBoxYNBehaviour*>(MsgBoxManager::get_Instance()->MsgBoxYN_Shop.Get())})
            box->get_gameObject()->SetActive(false);
        PlayerState::Instance().assets.AssetInfo().Gold = c.gold;
        PlayerState::Instance().assets.AssetInfo().Cash = c.cash;
        // No stock and no cool time keep the offer itself buyable, so the price type and the
        // balance alone decide the outcome.
        entry->SetData(Offer(10, 0, 0, c.priceType));
        entry->OnClickBuyBtn();
        // The copy into a std::string makes the comparisons below compare text; on the plain
        // pointers they would compare addresses.
        const std::string box = c.box;
        EXPECT_EQ(Prompt()->IsShown(), box == "gold shop");
        if (box == "gold shop")
        {
            EXPECT_EQ(Key(Prompt()->get_TitleID()), "ui_ch_upg_run_fail_buy_title");
        }
        EXPECT_EQ(Notice()->IsShown(), box == "notice");
        if (box == "notice")
        {
            EXPECT_EQ(Key(Notice()->get_DescID()), "ui_cashshop_gold_fail");
        }
        EXPECT_EQ(MsgBoxManager::get_Instance()->MsgBoxYN_Shop->IsShown(), box == "confirm");
    }
}
} // namespace
} // namespace leagueviewstest
