// The trigger tutorials: the starters the completed set leaves, which one fires on which lobby page
// and assets, a tutorial's steps with their rows and states, its completion (the bit sent, the
// starters rebuilt, the whole system cleared after the fourth), a kind without rows, the lobby's
// page drag in the steps that hold it, the stone step's give-up and the market button's scout start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/TutorialService.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/tutorial/TaskComponents.h"
#include "game/tutorial/TriggerTutorials.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/UIDraggablePanel.h"

namespace tutorialtest
{
namespace
{
using game::eMAINPAGE;
using game::eTT_Type;
using game::eTutorialType;
using KestoEngine::GameObject;
using Sent = std::vector<std::pair<int32_t, int32_t>>;

// Each kind is one bit of the completed set, so all four together make 15. The same value gives
// the hundreds of a running step's key: step 1 of kChain is 4 * 100 + 1 = 401.
constexpr int32_t kStone = 1, kManager = 2, kChain = 4, kScout = 8;

// Tests reach a tutorial in two ways: through the starters, where ExecuteTrigger weighs the lobby
// page and the player's assets, or through Start, which goes straight to a chosen step.
class TriggerTutorialTest : public TutorialWorld
{
protected:
    void SetUp() override
    {
        TutorialWorld::SetUp();
        game::PlayerState::ResetForTests();
        game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(0);
        // Each kind's rows reach its last step, so a started tutorial runs to it.
        AddTriggerRow(kStone, 1, eTT_Type::TT_BackGray);
        // The highest step with a row decides where a tutorial ends, so passing step 14 completes
        // the stone tutorial. Its other row, at step 1, gives the step test a task to see come and
        // go.
        AddTriggerRow(kStone, 14, eTT_Type::TT_BackGray);
        AddTriggerRow(kManager, 8, eTT_Type::TT_BackGray);
        AddTriggerRow(kChain, 15, eTT_Type::TT_BackGray);
        AddTriggerRow(kScout, 13, eTT_Type::TT_BackGray);
        m = game::TutorialManager::get_Instance();
    }
    void TearDown() override
    {
        // MakeLobby sets this static pointer by hand, so it is cleared by hand; otherwise the next
        // test would begin with this test's lobby.
        game::MenuMain::instance = nullptr;
        game::PlayerState::ResetForTests();
        TutorialWorld::TearDown();
    }

    // A lobby on `page` whose background drags, its Awake not run (its object inactive).
    zunda::UIDraggablePanel* MakeLobby(eMAINPAGE page)
    {
        // The holder is made inactive before the lobby is added below it, because a component
        // added to an active object would run its Awake at once.
        GameObject* holder = MakeObject("LobbyHolder");
        holder->SetActive(false);
        game::MenuMain* lobby = MakeObject("Lobby", holder)->AddComponent<game::MenuMain>();
        lobby->background = MakeObject("background", holder);
        lobby->CurPage = page;
        game::MenuMain::instance = lobby;
        return lobby->background->AddComponent<zunda::UIDraggablePanel>();
    }
    // Writes the field alone: no step runs and no completion is sent, so SentTutorials later holds
    // only what the trigger tutorials sent.
    void CompleteNormal() { m->m_NormalCurrentStep = game::TutorialManager::c_nCompleteStep; }
    // The starters on the manager's object, by class name, in order.
    std::vector<std::string> Starters()
    {
        // Names come from each component's runtime class, not from the base type it is fetched by.
        // A null or empty array gives an empty list, which is what a fully completed set expects.
        std::vector<std::string> names;
        auto* starters = m->get_gameObject()->GetComponents<game::TutorialTriggerBase>();
        for (uintptr_t i = 0; starters != nullptr && i < starters->Length(); ++i)
            names.push_back(brask_class_get_name(starters->Data()[i]->GetClass()));
        return names;
    }
    std::string StateName()
    {
        // Without a current state the name is empty, so a comparison fails as a plain mismatch
        // instead of reading through null.
        game::TutorialState* s = m->GetCurState();
        return s != nullptr ? brask_class_get_name(s->GetClass()) : "";
    }
    // Skips the starters and their conditions. The step is counted within the kind, while the
    // manager keeps the full key: STONE with step 6 is held as 106.
    void Start(game::eTUTORIAL_TRIGGER kind, int32_t step)
    {
        m->CreateTutorialTriggerSystem(kind);
        m->Initialize();
        m->SetTutorialStep(eTutorialType::TRIGGER, step);
    }

    // Not owned here. ResetForTests drops the manager this points to, so a test that calls it must
    // fetch the instance again before using m.
    game::TutorialManager* m = nullptr;
};

TEST_F(TriggerTutorialTest, TheStartersAreThoseOfTheOpenTutorialsAndAnEqualSetRebuildsNone)
{
    struct Case
    {
        int32_t completed;
        std::vector<std::string> starters;
    };
    // Each set bit takes away one starter: kStone | kChain is 5, which leaves the manager (2) and
    // the scout (8). The rows share one manager, so the last one also shows that going back from
    // 15 to 0 brings the four starters back in the same order.
    const Case cases[] = {
        {0, {"TutorialTriggerSTONE", "TutorialTriggerMANAGER", "TutorialTriggerCHAIN", "TutorialTriggerSCOUT"}},
        {kStone | kChain, {"TutorialTriggerMANAGER", "TutorialTriggerSCOUT"}},
        {15, {}},
        {0, {"TutorialTriggerSTONE", "TutorialTriggerMANAGER", "TutorialTriggerCHAIN", "TutorialTriggerSCOUT"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.completed);
        m->set_TotalTriggerType(c.completed);
        EXPECT_EQ(Starters(), c.starters);
    }
    m->set_TotalTriggerType(kScout);
    // The pointer is compared because a rebuilt starter would have the same class name. The count
    // after it catches starters added behind the first, which the pointer alone would miss.
    game::TutorialTriggerBase* first = m->get_gameObject()->GetComponent<game::TutorialTriggerBase>();
    m->set_TotalTriggerType(kScout);
    EXPECT_EQ(m->get_gameObject()->GetComponent<game::TutorialTriggerBase>(), first)
        << "the held non-zero set again adds no starter";
    EXPECT_EQ(Starters().size(), 3u);
}

TEST_F(TriggerTutorialTest, TheFirstStarterWhoseConditionHoldsStartsItsTutorial)
{
    struct Case
    {
        const char* what;
        bool normalComplete;
        eMAINPAGE page;
        int32_t completed;
        int64_t gold, gp;
        uint16_t level;
        int32_t stones;
        int32_t startedKey; // 0: none started
    };
    // Rows come in pairs around a limit: gold 30000 starts the stone and 29999 does not, level 6
    // starts the chain and 5 does not, GP 20 starts the scout and 19 does not. The first row meets
    // the asset conditions generously, so only the unfinished normal tutorial holds it back. With
    // 40000 gold, 40 GP and a stone, both stone and scout could start; the stone wins with 101,
    // and once its bit is set the same assets give 801.
    const Case cases[] = {
        {"normal tutorial running", false, eMAINPAGE::MAIN, 0, 50000, 50, 10, 1, 0},
        {"stone: gold and a stone", true, eMAINPAGE::MAIN, 0, 30000, 0, 1, 1, 101},
        {"stone: no stone held", true, eMAINPAGE::MAIN, 0, 30000, 0, 1, 0, 0},
        {"stone: too little gold", true, eMAINPAGE::MAIN, 0, 29999, 0, 1, 1, 0},
        {"stone: not on the main page", true, eMAINPAGE::BATTLE, kManager, 30000, 0, 1, 1, 0},
        {"manager: the manage page", true, eMAINPAGE::MANAGE, 0, 0, 0, 1, 0, 201},
        {"manager: done", true, eMAINPAGE::MANAGE, kManager, 0, 0, 1, 0, 0},
        {"chain: after the manager, level 6", true, eMAINPAGE::MAIN, kManager, 0, 0, 6, 0, 401},
        {"chain: level 5", true, eMAINPAGE::MAIN, kManager, 0, 0, 5, 0, 0},
        {"chain: manager not done, whatever the level", true, eMAINPAGE::MAIN, 0, 0, 0, 60, 0, 0},
        {"scout: GP and gold", true, eMAINPAGE::MAIN, kManager | kChain, 15000, 20, 1, 0, 801},
        {"scout: GP 19", true, eMAINPAGE::MAIN, kManager | kChain, 15000, 19, 1, 0, 0},
        {"stone before scout", true, eMAINPAGE::MAIN, kManager | kChain, 40000, 40, 1, 1, 101},
        {"stone done: scout", true, eMAINPAGE::MAIN, kStone | kManager | kChain, 40000, 40, 1, 1, 801},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A started tutorial keeps running and would block the next row's start, so each row gets
        // a new manager.
        game::TutorialManager::ResetForTests();
        m = game::TutorialManager::get_Instance();
        MakeLobby(c.page);
        game::PlayerAssetManager& assets = game::PlayerState::Instance().assets;
        assets.AssetInfo().Gold = c.gold;
        assets.AssetInfo().GP = c.gp;
        assets.AssetInfo().HomeLv = c.level;
        game::VornStoneInventory::get_Instance()->set_CurVornStoneCnt(c.stones);
        if (c.normalComplete)
            CompleteNormal();
        m->set_TotalTriggerType(c.completed);
        m->ExecuteTrigger();
        EXPECT_EQ(m->m_TriggerCurrentStep, c.startedKey);
        if (c.startedKey != 0)
        {
            EXPECT_TRUE(m->IsProgressTutorial(eTutorialType::TRIGGER));
            // Only one runs at a time: asking again starts nothing else.
            m->ExecuteTrigger();
            EXPECT_EQ(m->m_TriggerCurrentStep, c.startedKey);
        }
        // Starting a tutorial sends nothing; only its completion does.
        EXPECT_TRUE(SentTutorials().empty());
    }
}

TEST_F(TriggerTutorialTest, ARecordOfACompletedTutorialFromAnEarlierSessionLetsTheTriggersRunAndStep)
{
    // The manager of a new session holds no normal step; the account's record says complete.
    game::PlayerState::Instance().assets.AssetInfo().Tutorial = 10000;
    // CompleteNormal is left out on purpose: the 10000 expected in m_NormalCurrentStep below can
    // then only come from the account's record.
    MakeLobby(eMAINPAGE::MANAGE);
    m->set_TotalTriggerType(0);
    m->ExecuteTrigger();
    EXPECT_EQ(m->m_TriggerCurrentStep, 201);
    game::TutorialManager::ExecuteNextStep();
    EXPECT_EQ(m->m_TriggerCurrentStep, 202) << "a touch moves the trigger tutorial, not the normal one";
    EXPECT_EQ(m->m_NormalCurrentStep, 10000);
    EXPECT_TRUE(SentTutorials().empty());

    // Without that record the normal tutorial has not been done: nothing starts.
    game::TutorialManager::ResetForTests();
    m = game::TutorialManager::get_Instance();
    // The reset replaces the manager but not the player's state, so the record is overwritten
    // here. The lobby still stands on the manage page, which leaves the record as the only thing
    // that stops the manager tutorial.
    game::PlayerState::Instance().assets.AssetInfo().Tutorial = 40;
    m->set_TotalTriggerType(0);
    m->ExecuteTrigger();
    EXPECT_EQ(m->m_TriggerCurrentStep, 0);
}

TEST_F(TriggerTutorialTest, AStepRunsItsRowsAndStateAndPassingTheLastCompletesTheTutorial)
{
    CompleteNormal();
    m->set_TotalTriggerType(0);
    Start(game::eTUTORIAL_TRIGGER::STONE, 1);
    EXPECT_EQ(StateName(), "TR_STONE_1");
    EXPECT_TRUE(m->IsTriggerState(1));
    EXPECT_NE(m->get_CurObjects()->GetComponent<game::TT_BackGray>(), nullptr) << "step 1's row";
    EXPECT_TRUE(Active(m->get_PossibleBG()));
    m->SetNextStep();
    EXPECT_EQ(m->m_TriggerCurrentStep, 102);
    EXPECT_EQ(StateName(), "TR_STONE_2");
    EXPECT_EQ(m->get_CurObjects()->GetComponent<game::TT_BackGray>(), nullptr) << "step 1's task is gone";
    // With one argument the step applies to the tutorial already running, so this jumps from 102
    // to 114 and passes over the steps between without completing anything.
    m->SetTutorialStep(14);
    EXPECT_EQ(StateName(), "TR_STONE_14");
    EXPECT_TRUE(SentTutorials().empty());

    m->SetNextStep();
    // One pair is sent: the normal tutorial's complete step and the new set, here 0 | 1 = 1. The
    // whole set is sent, not just the bit gained.
    EXPECT_EQ(SentTutorials(), (Sent{{10000, kStone}}));
    EXPECT_EQ(m->m_TriggerCurrentStep, 0);
    EXPECT_EQ(m->get_TotalTriggerType(), kStone);
    EXPECT_FALSE(m->IsProgressTutorial(eTutorialType::TRIGGER));
    EXPECT_FALSE(m->IsTriggerState(14));
    EXPECT_EQ(m->GetCurState(), nullptr);
    EXPECT_EQ(Starters(),
              (std::vector<std::string>{"TutorialTriggerMANAGER", "TutorialTriggerCHAIN", "TutorialTriggerSCOUT"}));
    // The screen parts are looked at one frame after the completion, unlike the step, state and
    // starters, which must have changed at once.
    Frame();
    EXPECT_EQ(m->get_PossibleBG(), nullptr);
    EXPECT_EQ(m->get_TitleBar(), nullptr);
}

TEST_F(TriggerTutorialTest, TheLastOpenTutorialSendsFifteenAndClearsTheWholeSystem)
{
    CompleteNormal();
    MakeLobby(eMAINPAGE::MAIN);
    // Three bits are set, 1 | 2 | 4 = 7, so completing the scout adds 8 and reaches 15.
    m->set_TotalTriggerType(kStone | kManager | kChain);
    Start(game::eTUTORIAL_TRIGGER::SCOUT, 13);
    // The number in a state's class name need not be its step: step 13 of the scout runs
    // TR_SCOUT_12, while its step 4 runs TR_SCOUT_4.
    EXPECT_EQ(StateName(), "TR_SCOUT_12");
    m->SetNextStep();
    EXPECT_EQ(SentTutorials(), (Sent{{10000, 15}}));
    EXPECT_TRUE(m->IsEndTrigger());
    EXPECT_TRUE(Starters().empty());
    EXPECT_EQ(m->TriggerStateMap->get_Count(), 0);
    // The market's step after the scout is done: no key runs.
    EXPECT_FALSE(m->IsTriggerState(4));
    m->ExecuteTrigger();
    EXPECT_EQ(m->m_TriggerCurrentStep, 0);
}

TEST_F(TriggerTutorialTest, AKindWithoutRowsCompletesAtItsFirstStep)
{
    // Both tables are emptied to undo the rows added in SetUp. Step 1 then already lies past the
    // last row, so Start itself completes the tutorial and no SetNextStep is needed.
    game::DBManager::get_Instance()->m_TriggerTutorials->Clear();
    game::DBManager::get_Instance()->m_TriggerTutorial2s->Clear();
    CompleteNormal();
    m->set_TotalTriggerType(0);
    Start(game::eTUTORIAL_TRIGGER::MANAGER, 1);
    EXPECT_EQ(SentTutorials(), (Sent{{10000, kManager}}));
    EXPECT_EQ(m->m_TriggerCurrentStep, 0);
}

TEST_F(TriggerTutorialTest, TheDragStepsHoldTheLobbysPageDragInEachFixedUpdate)
{
    struct Case
    {
        game::eTUTORIAL_TRIGGER kind;
        int32_t step;
        bool dragOn;
    };
    const Case cases[] = {
        {game::eTUTORIAL_TRIGGER::STONE, 4, false},   {game::eTUTORIAL_TRIGGER::STONE, 5, false},
        {game::eTUTORIAL_TRIGGER::MANAGER, 3, false}, {game::eTUTORIAL_TRIGGER::MANAGER, 4, true},
        {game::eTUTORIAL_TRIGGER::CHAIN, 3, false},   {game::eTUTORIAL_TRIGGER::CHAIN, 6, true},
        {game::eTUTORIAL_TRIGGER::SCOUT, 3, false},   {game::eTUTORIAL_TRIGGER::SCOUT, 5, true},
        {game::eTUTORIAL_TRIGGER::STONE, 6, true},
    };
    CompleteNormal();
    zunda::UIDraggablePanel* drag = MakeLobby(eMAINPAGE::MAIN);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.kind) * 100 + c.step);
        Start(c.kind, c.step);
        // The drag is first set to the opposite of what is expected, so a match proves that the
        // state's FixedUpdate wrote it. For STONE step 4 it goes in enabled and must come out
        // disabled.
        drag->set_enabled(!c.dragOn);
        game::TutorialState* state = m->GetCurState();
        ASSERT_NE(state, nullptr);
        // FixedUpdate is called by name because the pointer has only the base type; the lookup
        // uses the state's own class.
        KestoEngine::SetupCoroutine::InvokeMember(state, brask::String::New("FixedUpdate"), nullptr);
        EXPECT_EQ(drag->get_enabled(), c.dragOn);
    }
}

TEST_F(TriggerTutorialTest, TheStoneStepGivesUpAfterAHundredUpdatesWithoutAStone)
{
    CompleteNormal();
    Start(game::eTUTORIAL_TRIGGER::STONE, 6);
    // The cast checks nothing, so the class name is asserted before the pointer is used.
    auto* state = static_cast<game::TR_STONE_6*>(m->GetCurState());
    ASSERT_EQ(StateName(), "TR_STONE_6");
    EXPECT_EQ(state->nMaxCheckCount, 100);
    // SetUp leaves no stone held, so each update counts as a failed check. After 99 the key is
    // still 106; the hundredth moves it to 114. The old state is not touched after that, since the
    // manager has moved on to another.
    for (int32_t i = 0; i < 99; ++i)
        state->FixedUpdate();
    EXPECT_EQ(m->m_TriggerCurrentStep, 106);
    state->FixedUpdate();
    EXPECT_EQ(m->m_TriggerCurrentStep, 114) << "on to the step where the player leaves the stone screen";
    EXPECT_EQ(StateName(), "TR_STONE_14");
}

TEST_F(TriggerTutorialTest, TheMarketButtonStartsTheScoutAtItsMarketStepWhileItsStarterStands)
{
    CompleteNormal();
    MakeLobby(eMAINPAGE::MAIN);
    m->set_TotalTriggerType(kStone | kManager | kChain);
    // No gold, GP or level is set in this test, so the start at 8 * 100 + 4 = 804 rests on the
    // scout's starter alone.
    game::TutorialService::Current().ExceptionScoutBtnClick();
    EXPECT_EQ(m->m_TriggerCurrentStep, 804) << "whatever the scout's own conditions";
    EXPECT_EQ(StateName(), "TR_SCOUT_4");
    // While it runs, the button starts nothing anew.
    m->SetNextStep();
    // The step was moved on to 805 first, because a second start would land on 804 again and could
    // not be told from the first.
    game::TutorialService::Current().ExceptionScoutBtnClick();
    EXPECT_EQ(m->m_TriggerCurrentStep, 805);

    // The scout is still running on the old manager, which would itself keep the button from
    // starting anything. A new manager leaves the missing starter as the reason.
    game::TutorialManager::ResetForTests();
    m = game::TutorialManager::get_Instance();
    CompleteNormal();
    m->set_TotalTriggerType(15);
    game::TutorialService::Current().ExceptionScoutBtnClick();
    EXPECT_EQ(m->m_TriggerCurrentStep, 0) << "the scout tutorial is done: no starter";
}
} // namespace
} // namespace tutorialtest
