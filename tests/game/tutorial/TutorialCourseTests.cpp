// The normal tutorial's course: the story steps and their end operations, the lobby's exception
// and the resume checks that send a returning player before or past a match, the entry jumps of
// the formation, match, enchantment and gacha groups, the lobby scroll lock of the screen steps,
// the card-list tracking of the touch hole and the arrow, the formation's slot lock, and the hole
// of the enchantment's full-screen step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/cards/CardManageMain.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/modes/StoryEventManager.h"
#include "tests/Support/StoryRows.h"
#include "game/player/TeamFormation.h"
#include "game/match/Card.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tutorial/EventMatchSteps.h"
#include "game/tutorial/MatchSteps.h"
#include "game/tutorial/ScreenSteps.h"
#include "game/tutorial/TutorialCourse.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "game/subscenes/SubSceneCards.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"

namespace tutorialtest
{
namespace
{
using game::eSCENE;
using game::eTT_Type;
using game::eTutorialType;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// The position is written after the parent is set, so `at` holds in the parent's space. In the
// other order, attaching the object could change what its local position ends up as.
GameObject* MakeObject(const char* name, GameObject* parent = nullptr, Vector3 at = Vector3(0.0f, 0.0f, 0.0f))
{
    brask::Ref<GameObject> go = GameObject::New(Str(name));
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    go->get_transform()->set_localPosition(at);
    return go.Get();
}

// A card of the character `id`, its row made here (the tests load no tables).
game::InvenCard* Card(int64_t handle, int32_t id)
{
    // Handle and character id are the two values given here. The tests that compare levels set the
    // level themselves, and the tests to which the character does not matter pass 0 as the id.
    game::InvenCard* card = game::InvenCard::New();
    card->set_Handle(handle);
    game::Character* row = game::Character::New();
    row->set_Ch_ID(id);
    card->set_CharInfo(row);
    return card;
}

// The fixture the other fixtures here build on: a running normal course, a scene manager whose
// `eLoadScene` the tests set by hand, and helpers to enter a step and read where the course ended
// up. Entering a step can move the course on at once, so tests compare `Step()` with the expected
// step instead of assuming the step they entered.
class TutorialCourseTest : public TutorialWorld
{
protected:
    void SetUp() override
    {
        // The base world is set up before anything else, as the rows, the course and the objects
        // below are made in it. The story manager and the player state are reset next, because
        // both are reached through static accessors and would carry records from one test to the
        // next.
        TutorialWorld::SetUp();
        game::StoryEventManager::ResetForTests();
        game::PlayerState::ResetForTests();
        // Every step up to the closing words lies inside the course.
        AddRow(103, eTT_Type::TT_BackGray);
        // Started after the row for step 103 has been added, so that row already counts when the
        // course begins.
        m = StartNormal();
        scenes = MakeObject("LoadSceneManager")->AddComponent<game::LoadSceneManager>();
        // The lobby is the starting scene. Tests that must keep the resume checks from acting on
        // entry switch to the battle scene first.
        scenes->eLoadScene = eSCENE::MAIN;
    }
    void TearDown() override
    {
        // `MakeLobby` sets this static by hand, so it has to be cleared by hand too. Otherwise the
        // next test would start with the lobby of this one.
        game::MenuMain::instance = nullptr;
        game::StoryEventManager::ResetForTests();
        game::PlayerState::ResetForTests();
        TutorialWorld::TearDown();
    }

    int32_t Step() const { return m->m_NormalCurrentStep; }
    void Enter(int32_t step) { m->SetTutorialStep(eTutorialType::NORMAL, step); }
    // The cast is unchecked: `T` must be the class of the step that is installed now. After an
    // `Enter` that jumps on, the installed step is another one than the one asked for.
    template <class T> T* State() { return static_cast<T*>(m->GetCurState()); }
    static void Record(int32_t matchId, uint8_t status)
    {
        // The record goes straight into the player state, with no server message involved. The
        // cases below use status 0 for a match that is open but unplayed and 1 for one that has
        // been played.
        game::BasicMatch match{};
        match.MatchId = matchId;
        match.MatchStatus = status;
        game::PlayerState::Instance().matches.Put(match);
    }

    // A lobby whose background drags, its Awake not run (its object inactive).
    zunda::UIDraggablePanel* MakeLobby()
    {
        GameObject* holder = MakeObject("LobbyHolder");
        holder->SetActive(false);
        game::MenuMain* lobby = MakeObject("Lobby", holder)->AddComponent<game::MenuMain>();
        // The tests look at the drag panel on this background: the step code is expected to turn
        // it on or off, and the panel is returned so that its enabled flag can be read.
        lobby->background = MakeObject("background", holder);
        // Set by hand, since the lobby's own Awake does not run under the inactive holder.
        game::MenuMain::instance = lobby;
        return lobby->background->AddComponent<zunda::UIDraggablePanel>();
    }
    // The lobby's exception, as the lobby's start runs it.
    void LobbyException() { game::MenuMain::instance->ExecuteExceptionTutorial(); }

    game::TutorialManager* m = nullptr;
    game::LoadSceneManager* scenes = nullptr;
};

TEST_F(TutorialCourseTest, EveryStepOfTheCourseInstallsItsOwnState)
{
    // Goes through steps 2 to 103 and checks that the installed state's class has the name listed
    // for the current step.
    for (int32_t step = 2; step <= 103; ++step)
    {
        SCOPED_TRACE(step);
        // A record or a line-up left in the player state could make a step jump, so each round
        // starts with an empty one.
        game::PlayerState::ResetForTests();
        // In the battle scene the jumps meant for the lobby stay off. Step 26, for one, would go
        // back to step 3 if it were entered in the lobby without a record.
        scenes->eLoadScene = eSCENE::BATTLE;
        Enter(step);
        ASSERT_NE(m->GetCurState(), nullptr);
        // The name is looked up for `Step()` and not for the loop's number, because a step may
        // pass on entry: entering 99 leaves the course at 100, and the state must then be the one
        // of step 100.
        EXPECT_STREQ(brask_class_get_name(m->GetCurState()->GetClass()), game::TutorialStepName(Step()));
    }
}

TEST_F(TutorialCourseTest, AStoryStepReplaysItsMatchsStoryAndGoesOnWhenTheStoryEnds)
{
    struct Case
    {
        int32_t step;
        int32_t story; // the match base id whose story the step replays
        int32_t next;
    };
    // Each story step leads to its direct successor, but the story's id follows no rule from the
    // step number: step 2 replays 10000, step 27 replays 10101 and step 90 replays 10102.
    const Case cases[] = {{2, 10000, 3}, {27, 10101, 28}, {90, 10102, 91}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // Without the reset, the scenario data checked below could still be that of the case
        // before.
        game::StoryEventManager::ResetForTests();
        testsupport::AddStory(c.story, 0);
        // The step before leaves the overlay standing with a closed hole, which takes every touch.
        m->SetPossibleBG(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
        // Makes sure the overlay really stands before the step is entered; otherwise the check
        // after it would pass without the step doing anything.
        ASSERT_TRUE(m->get_PossibleBG()->get_activeSelf());
        Enter(c.step);
        EXPECT_FALSE(m->get_PossibleBG()->get_activeSelf()) << "the overlay would cover the story's taps";
        game::StoryEventManager* story = game::StoryEventManager::get_Instance();
        ASSERT_NE(story->m_ScenarioMatchData, nullptr);
        EXPECT_EQ(story->m_ScenarioMatchData->get_ID(), c.story);
        EXPECT_EQ(story->m_eStateUse, game::eSTATEUSE::REVIEW) << "replayed, whether seen or not";
        EXPECT_EQ(Step(), c.step) << "the step waits for the story";
        // The story ends (played out or skipped).
        story->SkipBtnClick();
        EXPECT_EQ(Step(), c.next);
    }
}

TEST_F(TutorialCourseTest, AStoryEndAfterItsStepWasLeftChangesNothing)
{
    // Step 27 waits for its story. The course then moves on by other means, so the story's end
    // comes when its step is no longer the current one.
    Enter(27);
    m->SetNextStep(); // the step's rows moved it on
    Enter(31);
    game::StoryEventManager::get_Instance()->SkipBtnClick();
    // A late end must not act on whatever step is current. Taking 27 as the base would give 28,
    // and advancing the current step would give 32; 31 shows that neither happened.
    EXPECT_EQ(Step(), 31);
}

TEST_F(TutorialCourseTest, TheLobbysExceptionSendsAReturningPlayerBeforeOrPastTheMatch)
{
    struct Case
    {
        const char* name;
        int32_t step;
        int32_t record; // a match that has a record, 0 for none
        int32_t expected;
    };
    // Two ranges are covered. Inside the event match a record of 10101 sends the player on to 27,
    // and no record sends him back to 3. Inside the tutorial match a record of 10102 gives 75, and
    // none gives 43. The rows with 4 and 74 lie outside the ranges and stay, even when, as for
    // step 4, a record exists.
    const Case cases[] = {
        {"inside the event match, the first match open", 12, 10101, 27},
        {"inside the event match, nothing further", 12, 0, 3},
        {"the event match's last step", 23, 10101, 27},
        {"inside the tutorial match, the second match open", 60, 10102, 75},
        {"inside the tutorial match, nothing further", 60, 0, 43},
        {"the result's last step", 70, 10102, 75},
        {"before the event match: no jump", 4, 10101, 4},
        {"after the tutorial match: no jump", 74, 0, 74},
    };
    MakeLobby();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerState::ResetForTests();
        if (c.record != 0)
            Record(c.record, 1);
        // The step is entered in the battle scene so that its own entry check does not move it.
        // The scene becomes the lobby afterwards, which leaves the jump to the lobby's exception
        // alone.
        scenes->eLoadScene = eSCENE::BATTLE;
        Enter(c.step);
        scenes->eLoadScene = eSCENE::MAIN;
        LobbyException();
        EXPECT_EQ(Step(), c.expected);
    }
}

TEST_F(TutorialCourseTest, TheStepsAfterAMatchMoveOnOnlyInTheLobby)
{
    // The exception is reached through the lobby's instance, so the lobby must exist before the
    // first call below.
    MakeLobby();
    // Step 73 set in the match: its Awake finds no result screen and waits; the way home's lobby
    // exception moves it on.
    scenes->eLoadScene = eSCENE::BATTLE;
    Enter(73);
    EXPECT_EQ(Step(), 73);
    scenes->eLoadScene = eSCENE::MAIN;
    LobbyException();
    // Step 73 goes on to 74 here because it was already installed when the lobby came. In the
    // table below it is entered with the lobby as the scene, and then its resume check decides: 75
    // with a record of 10102, 43 without.
    EXPECT_EQ(Step(), 74);

    struct Case
    {
        int32_t step;
        eSCENE scene;
        int32_t record;
        int32_t expected;
    };
    // The battle scene keeps steps 26 and 71 where they are, with or without a record. In the
    // lobby the record picks the way: 26 goes to 27 or back to 3, and 71 to 73 go to 75 or back to
    // 43.
    const Case cases[] = {
        {26, eSCENE::BATTLE, 0, 26},     {26, eSCENE::MAIN, 10101, 27}, {26, eSCENE::MAIN, 0, 3},
        {71, eSCENE::BATTLE, 10102, 71}, {71, eSCENE::MAIN, 10102, 75}, {72, eSCENE::MAIN, 0, 43},
        {73, eSCENE::MAIN, 10102, 75},   {73, eSCENE::MAIN, 0, 43},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.step) + " in scene " + std::to_string(static_cast<int32_t>(c.scene)));
        game::PlayerState::ResetForTests();
        // Status 0 is used on purpose: for these steps it is enough that a record exists. The
        // entry to step 43 differs, as it skips only when match 10101 has status 1.
        if (c.record != 0)
            Record(c.record, 0);
        scenes->eLoadScene = c.scene;
        Enter(c.step);
        EXPECT_EQ(Step(), c.expected);
    }
}

TEST_F(TutorialCourseTest, GroupsSkipWhatThePlayerHasAlreadyDone)
{
    struct Case
    {
        const char* name;
        int32_t step;
        eSCENE scene;
        int32_t firstMatchStatus; // -1: no record of match 10101
        bool midfielder;
        int32_t expected;
    };
    // The first row of each pair or triple makes the jump and the others hold back one condition
    // at a time. For step 43, status 1 leads to 75, while status 0 and no record at all both leave
    // the step in place.
    const Case cases[] = {
        {"a midfielder in the line-up skips the formation", 28, eSCENE::MAIN, -1, true, 43},
        {"an empty midfield places one", 28, eSCENE::MAIN, -1, false, 28},
        {"the first match played skips the match group", 43, eSCENE::MAIN, 1, false, 75},
        {"the first match open but unplayed stays", 43, eSCENE::MAIN, 0, false, 43},
        {"no record of the first match stays", 43, eSCENE::MAIN, -1, false, 43},
        {"the enchantment's result in the lobby ends the group", 87, eSCENE::MAIN, -1, false, 89},
        {"the enchantment's result on its screen stays", 87, eSCENE::MAIN_CARDMANAGE, -1, false, 87},
        {"the draw's performance in the lobby goes to the closing words", 98, eSCENE::MAIN, -1, false, 102},
        {"the draw's performance on the gacha screen stays", 98, eSCENE::MAIN_GACHA, -1, false, 98},
        {"the draw's second step passes at once", 99, eSCENE::MAIN_GACHA, -1, false, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::PlayerState::ResetForTests();
        // A value of -1 adds no record, which is a different case from a record with status 0, so
        // the two are kept apart.
        if (c.firstMatchStatus >= 0)
            Record(10101, static_cast<uint8_t>(c.firstMatchStatus));
        if (c.midfielder)
        {
            // The card goes into slot 1 of the midfield, the second one, so the skip cannot depend
            // on the first slot being filled. The formation is number 1, the same one the event
            // match later takes its cards from.
            game::PlayerState::Instance().teams.GetFormation(1)->SetCard(Card(77, 10121), game::eChPosition::MF, 1);
        }
        // Has to come before `Enter`, since the entry checks read the scene while the step is
        // being installed.
        scenes->eLoadScene = c.scene;
        Enter(c.step);
        // A step that acts in Start runs it on its first frame.
        if (c.step == 98)
            State<game::STEP_GACHA8>()->Start();
        EXPECT_EQ(Step(), c.expected);
    }
}

TEST_F(TutorialCourseTest, ScreenStepsLockTheLobbysPagesAndTheirLastStepsUnlockThem)
{
    zunda::UIDraggablePanel* drag = MakeLobby();
    struct Case
    {
        int32_t step;
        bool locks;
    };
    const Case cases[] = {{29, true}, {42, false}, {44, true}, {75, true}, {89, false}, {91, true}, {102, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // The panel starts in the opposite state of the one expected. For step 29 it starts
        // enabled and must end disabled, for step 42 the other way round, so a step that does
        // nothing fails the check.
        drag->set_enabled(c.locks);
        Enter(c.step);
        // Their code runs on their first frame (Start) or every fixed step.
        if (auto* start = m->GetCurState(); start != nullptr)
            start->SendMessage(Str("Start"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        // Both messages are sent because some steps act in Start and others in FixedUpdate; a step
        // without one of them ignores it. The state is fetched again, as Start may have moved the
        // course on.
        m->GetCurState()->SendMessage(Str("FixedUpdate"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        EXPECT_EQ(drag->get_enabled(), !c.locks);
    }
}

TEST_F(TutorialCourseTest, TheEnchantmentsFullScreenStepOpensTheHoleOnlyOverCardManagement)
{
    Enter(79);
    GameObject* bg = m->get_PossibleBG();
    ASSERT_NE(bg, nullptr);
    GameObject* frame = ChildOf(bg, "SprFrame");
    Transform* left = ChildOf(bg, "Block_Left")->get_transform();
    // The block is placed by its centre, so its right edge touches the hole's left edge when the
    // centre lies half the block plus half the hole to the left. A hole of 1140 gives -half - 570,
    // and a closed one gives -half.
    const float half = left->get_localScale().x / 2;
    struct Case
    {
        eSCENE scene;
        float holeWidth;
    };
    const Case cases[] = {{eSCENE::MAIN_CARDMANAGE, 1140.0f}, {eSCENE::MAIN, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.holeWidth);
        scenes->eLoadScene = c.scene;
        // The same installed step is run twice under different scenes, so the second round also
        // shows that an open hole closes again once card management is left.
        State<game::STEP_ENCHANT5>()->FixedUpdate();
        EXPECT_FLOAT_EQ(left->get_localPosition().x, -half - c.holeWidth / 2);
        EXPECT_FALSE(Active(frame)) << "neither the whole screen nor a closed hole has a frame";
    }
}

// The card-management screen under the tutorial's anchor: its card list at (100, 10), the grid
// at (5, 20) in it, and the items 60 apart.
class CardListTrackingTest : public TutorialCourseTest
{
protected:
    // One entry of the card list. Each flag can rule an item out on its own, which lets a case
    // place several unfit items before the one that should be chosen.
    struct Item
    {
        int32_t character; // 0: an item without a card
        bool active;
        bool used;
        bool deployed;
    };

    void SetUp() override
    {
        TutorialCourseTest::SetUp();
        GameObject* anchor = MakeObject("Anchor");
        // The manager and the screen become siblings under one anchor. A later test takes the
        // screen off this anchor to make it count as gone.
        m->get_transform()->set_parent(anchor->get_transform());
        screen = MakeObject("SubScene_CardManage", anchor);
        GameObject* panel = MakeObject("CardManagePanel", screen);
        main = panel->AddComponent<game::CardManageMain>();
        GameObject* list = MakeObject("CardList", panel, Vector3(100.0f, 10.0f, 0.0f));
        // The list is linked to its owner by hand, since no prefab or scene does it here.
        main->m_CardListUI = list->AddComponent<game::CardListUI>();
        // The scroll panel between the list and the grid stays at the origin, so an item's place
        // is the sum of list, grid and item: x is 100 + 5 = 105, and y is 10 + 20 minus 60 for
        // each item before it.
        grid = MakeObject("Grid", MakeObject("ScrollPanel", list), Vector3(5.0f, 20.0f, 0.0f));
    }

    // Adds items below the grid without removing those already there; a test that fills the grid
    // more than once has to empty it in between.
    void Fill(const std::vector<Item>& items)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            GameObject* go = MakeObject(("Item" + std::to_string(i)).c_str(), grid,
                                        Vector3(0.0f, -60.0f * static_cast<float>(i), 0.0f));
            auto* content = go->AddComponent<game::CardListUIContent>();
            // An item with character 0 keeps its list content but gets no card, which is how an
            // empty entry is made.
            if (items[i].character != 0)
                content->set_CardInfo(Card(100 + static_cast<int64_t>(i), items[i].character));
            content->set_IsUsed(items[i].used);
            content->set_IsDeployed(items[i].deployed);
            go->SetActive(items[i].active);
        }
    }

    // The hole's centre and the arrow's position.
    Vector3 Hole() { return m->get_PossibleBG()->get_transform()->get_localPosition(); }
    Vector3 Arrow()
    {
        // The arrow is looked up by name among the current pieces. Without one, the result is (-1,
        // -1, -1), which differs from the expected z of -50, so the test fails with a value
        // instead of a null access.
        GameObject* arrow = m->GetObject(Str("TT_Arrow"));
        return arrow != nullptr ? arrow->get_transform()->get_localPosition() : Vector3(-1.0f, -1.0f, -1.0f);
    }

    GameObject* screen = nullptr;
    GameObject* grid = nullptr;
    game::CardManageMain* main = nullptr;
};

TEST_F(CardListTrackingTest, ThePointerFollowsTheFirstCardTheStepWants)
{
    struct Case
    {
        const char* name;
        int32_t step;
        game::eDEFAULTCARD character;
        std::vector<Item> items;
        float itemY; // the item's local y; 1 for the list's own origin
    };
    // In the first case items 0 to 2 drop out for having no card, being inactive and being picked
    // already, which leaves the fourth at -180. In the third case the item at -60 has the right
    // character but is deployed, so the one at -120 is taken. The last two cases show that step 35
    // wants 10202 for WOMAN and 10121 for MAN.
    const Case cases[] = {
        {"a material: the first card, not picked, active",
         84,
         game::eDEFAULTCARD::MAN,
         {{0, true, false, false},
          {10121, false, false, false},
          {10121, true, true, false},
          {10300, true, false, false}},
         -180.0f},
        {"no material left points at the list's origin",
         84,
         game::eDEFAULTCARD::MAN,
         {{10121, true, true, false}},
         1.0f},
        {"the woman's support member, not deployed",
         35,
         game::eDEFAULTCARD::WOMAN,
         {{10121, true, false, false}, {10202, true, false, true}, {10202, true, false, false}},
         -120.0f},
        {"the man's support member",
         35,
         game::eDEFAULTCARD::MAN,
         {{10202, true, false, false}, {10121, true, false, false}},
         -60.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Runs from the last child to the first, because taking one off shortens the list; going
        // upwards would skip every other item.
        for (int32_t i = grid->get_transform()->get_childCount() - 1; i >= 0; --i)
            grid->get_transform()->GetChild(i)->set_parent(nullptr);
        Fill(c.items);
        // Set before the step is entered, so the choice is in place whether the step reads it on
        // entry or later.
        m->m_DefaultCard = c.character;
        Enter(c.step);
        // The arrow piece of the step's rows.
        MakeObject("TT_Arrow", m->get_CurObjects());
        m->GetCurState()->SendMessage(Str("FixedUpdate"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        // 10 is the list's y and 20 the grid's. An item at -180 therefore gives 30 - 180 = -150,
        // while the marker value 1 adds nothing and leaves 30. Real items lie at 0 or below, so 1
        // cannot be taken for one of them.
        const float y = 10.0f + 20.0f + (c.itemY == 1.0f ? 0.0f : c.itemY);
        EXPECT_FLOAT_EQ(Hole().x, 105.0f);
        EXPECT_FLOAT_EQ(Hole().y, y);
        EXPECT_FLOAT_EQ(Arrow().y, y);
        EXPECT_FLOAT_EQ(Arrow().z, -50.0f);
        // The pieces are cleared and a frame is run before the next case makes its own arrow, as
        // `Arrow` finds it by name and must not meet the old one.
        m->ClearCurrentObject();
        Frame();
    }
}

TEST_F(CardListTrackingTest, WithoutTheCardManagementScreenTheStepHides)
{
    // The list does hold a fitting card, so the steps cannot hide merely because there is nothing
    // to point at.
    Fill({{10121, true, false, false}});
    for (int32_t step : {35, 80, 84})
    {
        SCOPED_TRACE(step);
        screen->get_transform()->set_parent(nullptr);
        Enter(step);
        // Shown by hand first, so the hidden state checked below must come from the step's own
        // update.
        m->SetActiveCurrentObject(true);
        m->GetCurState()->SendMessage(Str("FixedUpdate"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        EXPECT_FALSE(Active(m->get_CurObjects())) << "hidden while the screen is away";
        // Put back below the same anchor, which the next round and the check after the loop rely
        // on.
        screen->get_transform()->set_parent(m->get_transform()->get_parent());
    }
    // Back on the screen, step 35 shows itself again.
    Enter(35);
    // The reverse start: hidden by hand, so being shown afterwards is the work of step 35.
    m->SetActiveCurrentObject(false);
    m->GetCurState()->SendMessage(Str("FixedUpdate"), KestoEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(Active(m->get_CurObjects()));
}

TEST_F(CardListTrackingTest, TheSlotStepLeavesOnlyTheFirstMidfieldSlotTouchable)
{
    // The inner calls run first, so this builds FormationTap, TopCtrlsParent, ScrollPanel, Grid
    // and then the page "1", each below the one before, starting at the card-management panel.
    GameObject* page = MakeObject(
        "1",
        MakeObject("Grid", MakeObject("ScrollPanel", MakeObject("TopCtrlsParent",
                                                                MakeObject("FormationTap", main->get_gameObject())))));
    std::vector<KestoEngine::BoxCollider*> slots;
    for (const char* name : {"FW1", "MF1", "MF2", "DF1"})
        slots.push_back(MakeObject(name, page)->AddComponent<KestoEngine::BoxCollider>());
    MakeObject("Label", page); // a child without a collider
    Enter(40);
    // In the order of the names above. MF2 is shut although it is a midfield slot too, so the
    // choice goes by the single slot and not by the line. Entering the step is enough; no update
    // is sent.
    const bool expected[] = {false, true, false, false};
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i]->get_enabled(), expected[i]) << i;
}

TEST_F(CardListTrackingTest, StepsStopTheDragOfWhatTheyPointAt)
{
    // The lobby's first game content, the formation's pages and the friend list's items.
    MakeLobby();
    game::MenuMain* lobby = game::MenuMain::instance.Get();
    lobby->gameContents = MakeObject("gameContents", lobby->background.Get());
    auto* content =
        MakeObject("ContentButton_0", lobby->gameContents.Get())->AddComponent<zunda::UIDragPanelContents>();
    // A second button next to the first, to show that step 46 stops the drag of the first content
    // alone.
    auto* other = MakeObject("ContentButton_1", lobby->gameContents.Get())->AddComponent<zunda::UIDragPanelContents>();
    auto* pages =
        MakeObject("ScrollPanel", MakeObject("TopCtrlsParent", MakeObject("FormationTap", main->get_gameObject())))
            ->AddComponent<zunda::UIDraggablePanel>();
    GameObject* friendScreen = MakeObject("SubScene_Friend");
    // The friend screen is a root object outside the anchor, unlike the card-management screen,
    // and carries its own screen component.
    friendScreen->AddComponent<game::SubScene_Friend>();
    GameObject* friendList = MakeObject("Grid", friendScreen);
    auto* friend0 = MakeObject("Friend0", friendList)->AddComponent<zunda::UIDragPanelContents>();
    auto* friend1 = MakeObject("Friend1", friendList)->AddComponent<zunda::UIDragPanelContents>();

    // Step 46 acts as it is entered. Steps 41 and 50 below act in their fixed update, so that is
    // called for them.
    Enter(46);
    EXPECT_FALSE(content->get_enabled()) << "the first game content";
    EXPECT_TRUE(other->get_enabled());
    Enter(41);
    State<game::STEP_FORMAION14>()->FixedUpdate();
    EXPECT_FALSE(pages->get_enabled()) << "the formation's pages";
    Enter(50);
    State<game::STEP_MATCH7>()->FixedUpdate();
    EXPECT_FALSE(friend0->get_enabled());
    // Both friend items are stopped, in contrast to the game contents, where the second keeps its
    // drag.
    EXPECT_FALSE(friend1->get_enabled());
}

// The event match's teams.
std::string Line(game::MatchCardList* cards)
{
    // Each card as "id@level/position", with "*" for the ace and "G" for the rival's keeper.
    std::string text;
    for (int32_t i = 0; i < cards->get_Count(); ++i)
    {
        game::Card* c = cards->get_Item(i).Get();
        // Positions come out as 0 for forward, 1 for midfield and 2 for defence; the keeper shares
        // 2 and is told apart by its mark. "34@3/1*" is character 34 at level 3 in midfield as the
        // ace.
        text += (i > 0 ? " " : "") + std::to_string(c->data->Id()) + "@" + std::to_string(c->data->get_Lv()) + "/" +
                std::to_string(static_cast<int32_t>(c->eSkillEffPos)) + (c->isAce ? "*" : "") + (c->IsGK ? "G" : "");
    }
    return text;
}

TEST_F(TutorialCourseTest, TheEventMatchsRivalTakesItsLineUpFromTheMatchRow)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> ids; // f1..f4, m1..m4, d1..d4, g
        int32_t ace;
        game::FormationType formation;
        std::string cards;
    };
    // Places with id 0 give no card, and those after them keep their own levels: in the first case
    // f4 is empty and m1 follows with level 15. Four forwards give 3-3-4, four midfielders 3-4-3.
    // The last case has two forwards and nothing else, ends at 4-3-3 and marks no keeper.
    const Case cases[] = {
        {"three of each: 4-3-3",
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10},
         5,
         game::FormationType::f433,
         "1@11/0 2@12/0 3@13/0 4@15/1 5@16/1* 6@17/1 7@19/2 8@20/2 9@21/2 10@23/2G"},
        {"four forwards: 3-3-4",
         {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 0, 10},
         0,
         game::FormationType::f334,
         "1@11/0 2@12/0 3@13/0 4@14/0 5@15/1 6@16/1 7@19/2 8@20/2 9@21/2 10@23/2G"},
        {"four midfielders after a gap: 3-4-3",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11},
         0,
         game::FormationType::f343,
         "1@12/0 2@13/0 3@14/0 4@15/1 5@16/1 6@17/1 7@18/1 8@19/2 9@21/2 10@22/2 11@23/2G"},
        {"the ace's id twice makes two aces",
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         game::FormationType::f433,
         "1@11/0* 1@12/0*"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::Match* match = game::Match::New();
        // Plain functions over the row's setters, in place order (forwards, midfield, defence, keeper).
        using Set = void (*)(game::Match*, int32_t);
// The row has a separately named setter for every place, so the names are pasted together here.
// Each use gives a pair: the id setter first, the level setter second. The lambdas capture
// nothing, which lets them convert to the plain function pointers of `Set`.
#define KESTO_SETTERS(place) \
    { \
        [](game::Match* m, int32_t v) { m->set_match_player_##place(v); }, \
            [](game::Match* m, int32_t v) { m->set_match_player_##place##_lv(v); } \
    }
        const Set setters[13][2] = {KESTO_SETTERS(f1), KESTO_SETTERS(f2), KESTO_SETTERS(f3), KESTO_SETTERS(f4),
                                    KESTO_SETTERS(m1), KESTO_SETTERS(m2), KESTO_SETTERS(m3), KESTO_SETTERS(m4),
                                    KESTO_SETTERS(d1), KESTO_SETTERS(d2), KESTO_SETTERS(d3), KESTO_SETTERS(d4),
                                    KESTO_SETTERS(g)};
#undef KESTO_SETTERS
        for (int32_t i = 0; i < 13; ++i)
        {
            setters[i][0](match, c.ids[static_cast<size_t>(i)]);
            // The level tells which place a card came from: f1 has 11, m1 has 15, d1 has 19 and
            // the keeper 23. A card read from the wrong place, or with its neighbour's level,
            // shows up in the text.
            setters[i][1](match, 11 + i);
        }
        match->set_match_player_ace(c.ace);
        // The keeper's id is the row's last one (0 leaves no keeper marked).
        game::FormationType formation = game::FormationType::f334;
        // The formation is passed in by reference and starts as 3-3-4. Three of each must
        // therefore overwrite it with 4-3-3; it is not left as it was.
        game::MatchCardList* cards = game::STEP_EVENTMATCH1::BuildRivalCards(match, formation);
        EXPECT_EQ(formation, c.formation);
        EXPECT_EQ(Line(cards), c.cards);
    }
}

TEST_F(TutorialCourseTest, TheEventMatchsPlayerSideTakesItsLinesAndTheLineOfFourGivesTheFormation)
{
    using Lists = game::STEP_EVENTMATCH1::InvenCardList;
    struct Case
    {
        const char* name;
        std::vector<int32_t> sizes; // cards per line: forward, midfield, defence, goalkeeper
        game::FormationType formation;
    };
    // A fourth card in one of the first three lines decides the formation, counted as defence,
    // midfield, forward. The last case has eleven cards as well, but two of them are keepers, so
    // no line has four and the value passed in stays.
    const Case cases[] = {
        {"a fourth forward", {4, 3, 3, 1}, game::FormationType::f334},
        {"a fourth midfielder", {3, 4, 3, 1}, game::FormationType::f343},
        {"a fourth defender", {3, 3, 4, 1}, game::FormationType::f433},
        {"no line of four keeps the formation", {3, 3, 3, 2}, game::FormationType::f343},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One list for each line, in the order forward, midfield, defence, goalkeeper. Each list
        // is made inside the loop before cards are added to it.
        brask::Ref<brask::Array<brask::Ref<Lists>>> lines = brask::Array<brask::Ref<Lists>>::New(4);
        game::InvenCard* ace = nullptr;
        // Handles count upwards across the lines, so the expected text fixes both the order of the
        // cards and the line each came from.
        int64_t handle = 1;
        std::string expected;
        for (int32_t line = 0; line < 4; ++line)
        {
            (*lines)[line] = Lists::New();
            for (int32_t i = 0; i < c.sizes[static_cast<size_t>(line)]; ++i)
            {
                game::InvenCard* card = Card(handle, 0);
                (*lines)[line]->Add(card);
                // The fifth card is the ace, and where it lies depends on the sizes: with four
                // forwards it is the first midfielder, with three it is the second. The ace is
                // passed as the card itself, not as an id as in the match row.
                if (handle == 5)
                    ace = card;
                // The fourth line is written as position 2, since keepers share the defence's
                // position.
                expected += (expected.empty() ? "" : " ") + std::to_string(handle) + "/" +
                            std::to_string(line < 3 ? line : 2) + (handle == 5 ? "*" : "");
                ++handle;
            }
        }
        // Starts as 3-4-3, so the two cases with a fourth forward or defender have to change it,
        // while the case without a line of four has to leave it alone.
        game::FormationType formation = game::FormationType::f343;
        game::MatchCardList* cards = game::STEP_EVENTMATCH1::BuildUserCards(lines.Get(), ace, formation);
        EXPECT_EQ(formation, c.formation);
        std::string got;
        for (int32_t i = 0; i < cards->get_Count(); ++i)
        {
            game::Card* card = cards->get_Item(i).Get();
            got += (i > 0 ? " " : "") + std::to_string(card->data->get_Handle()) + "/" +
                   std::to_string(static_cast<int32_t>(card->eSkillEffPos)) + (card->isAce ? "*" : "");
            EXPECT_FALSE(card->IsGK) << "the player's side marks no keeper";
        }
        EXPECT_EQ(got, expected);
    }
}

// The event match's rows in the tables: the lent character (a midfielder), chapter 1000 and match
// 10000 with a rival of three forwards, three midfielders, four defenders and a keeper.
void AddEventMatchRows()
{
    // Rows are put directly into the manager's tables, each under its own id, as the tests load no
    // tables. They must be there before step 3 is entered.
    game::DBManager* db = game::DBManager::get_Instance();
    game::Character* lent = game::Character::New();
    lent->set_Ch_ID(game::STEP_EVENTMATCH1::c_nAddCharId);
    lent->set_Ch_Position(game::eChPosition::MF);
    db->m_Characters->set_Item(lent->get_Ch_ID(), lent);
    game::Chapter* chapter = brask::NewObject<game::Chapter>();
    chapter->set_chapter_id(game::TutorialManager::c_nEventChapterId);
    db->m_GameChapters->set_Item(chapter->get_chapter_id(), chapter);
    game::Match* match = game::Match::New();
    match->set_match_id(game::TutorialManager::st_nEventMatchId);
    match->set_match_weather(2);
    match->set_match_background(Str("bg_event"));
    match->set_match_player_f1(31);
    match->set_match_player_f2(32);
    match->set_match_player_f3(33);
    match->set_match_player_m1(34);
    match->set_match_player_m2(35);
    match->set_match_player_m3(36);
    match->set_match_player_d1(37);
    match->set_match_player_d2(38);
    match->set_match_player_d3(39);
    match->set_match_player_d4(40);
    match->set_match_player_g(41);
    // One list of member function pointers gives all eleven filled places level 3. The fourth
    // forward and the fourth midfielder are not set, so with four defenders the rival has eleven
    // cards.
    for (auto set : {&game::Match::set_match_player_f1_lv, &game::Match::set_match_player_f2_lv,
                     &game::Match::set_match_player_f3_lv, &game::Match::set_match_player_m1_lv,
                     &game::Match::set_match_player_m2_lv, &game::Match::set_match_player_m3_lv,
                     &game::Match::set_match_player_d1_lv, &game::Match::set_match_player_d2_lv,
                     &game::Match::set_match_player_d3_lv, &game::Match::set_match_player_d4_lv,
                     &game::Match::set_match_player_g_lv})
        (match->*set)(3);
    // 34 is the first midfielder, which is why that card carries the ace's mark in the expected
    // line-up.
    match->set_match_player_ace(34);
    db->m_GameMatch->set_Item(match->get_match_id(), match);
}

// CS_MatchStart of the event match: match 10000, no friend, team 0.
const std::vector<uint8_t> kEventMatchStart = {0x11, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x10, 0x27,
                                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST_F(TutorialCourseTest, TheEventMatchStepBuildsBothSidesAndAsksTheServerToStartTheMatch)
{
    // The character, chapter and match rows come first, because step 3 builds its teams and sends
    // its message as soon as it runs. The test after this one shows what happens without them.
    AddEventMatchRows();
    AddRow(3, eTT_Type::TT_Save);
    // Gives the step a visible piece, so the check for no pieces at the end has something that
    // must have been removed.
    AddRow(3, eTT_Type::TT_DescLeft, 0.0f, "tutorial_title_coach", "tutorial_desc_3");
    AddRow(103, eTT_Type::TT_BackGray); // the course's last row stays the last
    // Team 1 holds one card, its ace, in the second forward slot; every other slot is empty.
    game::InvenCard* held = Card(7, 0);
    // Level 12 differs from the 5 of the placeholders and the 1 of the lent character, which makes
    // the player's own card easy to find in the text.
    held->set_Lv(12);
    game::TeamFormation* team = game::PlayerState::Instance().teams.GetFormation(1);
    team->SetCard(held, game::eChPosition::FW, 1);
    team->set_Ace(held);
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    // A team other than 1 is chosen beforehand, so the 1 read back later must have been set by the
    // step.
    info->set_SelectedTeamIdx(3);

    Enter(3);
    Frame();
    EXPECT_EQ(Step(), 3) << "the battle scene's start moves the step on";
    ASSERT_NE(m->GetCurState(), nullptr);
    EXPECT_STREQ(brask_class_get_name(m->GetCurState()->GetClass()), "STEP_EVENTMATCH1");
    // The player's side: the held card where its slot is, each line's placeholder (10501 to 10504)
    // at level 5 elsewhere, the lent character at level 1 as the midfield's fourth; four
    // midfielders make it 3-4-3.
    EXPECT_EQ(Line(info->get_UserPlayer()->m_CardList.Get()),
              "10501@5/0 0@12/0* 10501@5/0 10502@5/1 10502@5/1 10502@5/1 10501@1/1 10503@5/2 10503@5/2 10503@5/2 "
              "10504@5/2");
    EXPECT_EQ(info->get_UserPlayer()->m_Formation, game::FormationType::f343);
    // The rival from the match row, its keeper marked, four defenders giving 4-3-3.
    EXPECT_EQ(Line(info->get_RivalPlayer()->m_CardList.Get()),
              "31@3/0 32@3/0 33@3/0 34@3/1* 35@3/1 36@3/1 37@3/2 38@3/2 39@3/2 40@3/2 41@3/2G");
    EXPECT_EQ(info->get_RivalPlayer()->m_Formation, game::FormationType::f433);
    EXPECT_EQ(info->m_eContentType, game::eCONTENT::NORMAL);
    EXPECT_EQ(info->m_eChapterType, game::eCHAPTER::NORMAL);
    ASSERT_NE(info->get_BattleChapter(), nullptr);
    EXPECT_EQ(info->get_BattleChapter()->get_chapter_id(), 1000);
    ASSERT_NE(info->get_BattleMatch(), nullptr);
    EXPECT_EQ(info->get_BattleMatch()->get_match_id(), 10000);
    EXPECT_EQ(static_cast<int32_t>(info->m_eWeather), 2);
    EXPECT_EQ(info->Background->ToUTF8(), "bg_event");
    EXPECT_EQ(info->get_SelectedTeamIdx(), 1);
    // Compares the whole list of messages, so a second start request would fail here just like a
    // wrong byte.
    EXPECT_EQ(SentBytes(static_cast<int32_t>(game::MSG_COMMAND::CS_MATCH_START)),
              (std::vector<std::vector<uint8_t>>{kEventMatchStart}));
    EXPECT_EQ(SentTutorials(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}})) << "a resume starts the match anew";
    // The step's pieces are gone: the match takes over the screen.
    EXPECT_TRUE(PieceNames().empty());

    // Back in the lobby at step 26 with no record of the first match: step 3 again, teams rebuilt.
    info->SetPlayerCards(game::MatchCardList::New(), game::FormationType::f433);
    scenes->eLoadScene = eSCENE::MAIN;
    Enter(26);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(info->get_UserPlayer()->m_CardList->get_Count(), 11);
    // One request from the first entry and one from the return: going back to step 3 starts the
    // match anew and does not just show the step.
    EXPECT_EQ(SentBytes(static_cast<int32_t>(game::MSG_COMMAND::CS_MATCH_START)).size(), 2u);
}

TEST_F(TutorialCourseTest, WithoutTheEventMatchsRowTheStepStartsNoMatch)
{
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    // An empty line-up is set first so the count below has a known start. Had the step built the
    // teams, it would read 11.
    info->SetPlayerCards(game::MatchCardList::New(), game::FormationType::f433);
    Enter(3);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(info->get_UserPlayer()->m_CardList->get_Count(), 0);
    EXPECT_TRUE(SentBytes(static_cast<int32_t>(game::MSG_COMMAND::CS_MATCH_START)).empty());
}

// A match in the battle scene: its card panel, its play manager and its command panel with the
// pass command's button.
class MatchStepsTest : public TutorialCourseTest
{
protected:
    void SetUp() override
    {
        // The base fixture leaves the lobby as the scene, so the battle scene has to be set after
        // it.
        TutorialCourseTest::SetUp();
        scenes->eLoadScene = eSCENE::BATTLE;
        cards = MakeObject("CardPanelManager")->AddComponent<game::CardPanelManager>();
        play = MakeObject("BattlePlayManager")->AddComponent<game::BattlePlayManager>();
        GameObject* panel = MakeObject("CommandPanelManager");
        game::CommandPanelManager* commands = panel->AddComponent<game::CommandPanelManager>();
        GameObject* parent = MakeObject("ParentCommand", panel);
        // The command parent is linked by hand. The pass button lies below it as CommandPass, then
        // BattleCommandBtn, and its collider is what the steps open or shut.
        commands->ParentCommand = parent->get_transform();
        pass =
            MakeObject("BattleCommandBtn", MakeObject("CommandPass", parent))->AddComponent<KestoEngine::BoxCollider>();
    }
    // Two switches together make the match run: the card panel's stop flag off and the play
    // manager's round tick on. `Stopped` sets both the other way.
    void Running()
    {
        cards->set_StopATB(false);
        play->m_bEnableRoundTick = true;
    }
    void Stopped()
    {
        cards->set_StopATB(true);
        play->m_bEnableRoundTick = false;
    }
    // Both this and `Released` ask for both switches, so a match with one switch changed and the
    // other forgotten counts as neither and fails either check.
    bool Frozen() const { return cards->get_StopATB() && !play->m_bEnableRoundTick; }
    bool Released() const { return !cards->get_StopATB() && play->m_bEnableRoundTick; }

    game::CardPanelManager* cards = nullptr;
    game::BattlePlayManager* play = nullptr;
    KestoEngine::BoxCollider* pass = nullptr;
};

TEST_F(MatchStepsTest, StepsHoldOrReleaseTheMatchAndOpenThePassCommandInTurn)
{
    enum class Match
    {
        Frozen,
        Released,
        Untouched
    };
    struct Case
    {
        int32_t step;
        bool fromStopped; // the match stood still before the step
        bool fixedStep;   // the step's code runs on the fixed step (else on entry)
        Match match;
        int passOpen; // 1 open, 0 shut, -1 untouched (stays open)
        bool shown;
    };
    // Step 24 appears twice: from a stopped match it releases, from a running one it changes
    // nothing. Steps 52 and 53 keep the pass command shut and step 54 opens it.
    const Case cases[] = {
        {4, false, true, Match::Frozen, -1, true},       {9, false, true, Match::Frozen, -1, true},
        {17, false, false, Match::Frozen, -1, true},     {20, false, true, Match::Frozen, -1, true},
        {24, true, false, Match::Released, -1, false},   {24, false, false, Match::Untouched, -1, false},
        {10, false, false, Match::Untouched, -1, false}, {52, false, true, Match::Frozen, 0, true},
        {53, false, true, Match::Frozen, 0, true},       {54, false, true, Match::Frozen, 1, true},
        {58, false, true, Match::Frozen, -1, true},      {59, true, false, Match::Released, -1, false},
        {60, false, false, Match::Frozen, -1, true},     {64, false, false, Match::Frozen, -1, true},
        {67, false, false, Match::Untouched, -1, true},  {69, true, false, Match::Released, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // The match starts in the opposite state of the one a step should bring about, so holding
        // or releasing it is a visible change.
        if (c.fromStopped)
            Stopped();
        else
            Running();
        // Starts shut where the step should open it and open otherwise. With -1 the button starts
        // open and must still be open afterwards.
        pass->set_enabled(c.passOpen == 1 ? false : true);
        // Shown before the step, but for the step that shows itself.
        m->SetActiveCurrentObject(c.step != 67);
        Enter(c.step);
        if (c.fixedStep)
            m->GetCurState()->SendMessage(Str("FixedUpdate"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        if (c.match == Match::Frozen)
            EXPECT_TRUE(Frozen());
        else if (c.match == Match::Released)
            EXPECT_TRUE(Released());
        else
            EXPECT_EQ(cards->get_StopATB(), c.fromStopped);
        // Covers both meanings in one comparison: 1 and -1 both expect an enabled collider, the
        // first opened by the step and the second left as it was.
        EXPECT_EQ(pass->get_enabled(), c.passOpen != 0);
        if (c.step != 17 && c.step != 20)
        {
            EXPECT_EQ(Active(m->get_CurObjects()), c.shown);
        }
    }
}

TEST_F(MatchStepsTest, TheExplanationStepIgnoresShowRequestsAndTheHoldWaitsForTheBattleScene)
{
    Running();
    Enter(17);
    // Hidden first, so that a step which did follow the request would become visible and fail the
    // check.
    m->SetActiveCurrentObject(false);
    // The request goes through the service's view of the current step, not through the manager the
    // test holds.
    game::TutorialService::Current().GetCurState()->ShowState(true);
    EXPECT_FALSE(Active(m->get_CurObjects())) << "a command's request to show the step does nothing";
    // Away from the battle scene the hold of steps 17 to 23 leaves the match alone.
    Enter(18);
    // Called after the step is entered, so that whatever the entry did to the match is undone and
    // the result below belongs to the fixed update.
    Running();
    scenes->eLoadScene = eSCENE::MAIN;
    State<game::STEP_EVENTMATCH6_1>()->FixedUpdate();
    EXPECT_TRUE(Released());
    scenes->eLoadScene = eSCENE::BATTLE;
    // The same step with the battle scene back: the scene is the one thing that changed, so it
    // alone decides whether the match is held.
    State<game::STEP_EVENTMATCH6_1>()->FixedUpdate();
    EXPECT_TRUE(Frozen());
}
} // namespace
} // namespace tutorialtest
