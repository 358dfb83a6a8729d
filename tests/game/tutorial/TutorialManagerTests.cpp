// The tutorial manager: completion after the last row's step, the order of a step's task
// components and its state, delayed tasks and step changes, the queries without a state machine,
// the skip, the overlay's hole, and that every class the rows and prefabs name resolves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/StateMachine.h"
#include "game/core/TutorialService.h"
#include "game/tutorial/TaskComponents.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/tutorial/TutorialState.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/tutorial/TutorialWorld.h"
#include "zunda/UIPanel.h"

namespace tutorialtest
{
namespace
{
using game::eTT_Type;
using game::eTutorialType;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Sent = std::vector<std::pair<int32_t, int32_t>>;

// What the state of step 3 found on "CurObjects" when it woke: the task components, in order.
std::vector<std::string>& SeenAtAwake()
{
    // One list serves the whole test run and is emptied when the probe wakes, so it holds what the
    // latest waking found. A test that never reaches step 3 would read what an earlier test left
    // here.
    static std::vector<std::string> seen;
    return seen;
}

// Stands for the state of step 3 (the fixture names it for that step in the state map).
class ProbeState : public game::TutorialState
{
    BRASK_CLASS(ProbeState, game::TutorialState)
public:
    void Awake()
    {
        SeenAtAwake().clear();
        // Existing() returns null when there is no manager, whereas get_Instance() makes one.
        // Reading through it here means the probe cannot create a manager by looking for one.
        GameObject* cur = game::TutorialManager::Existing()->get_CurObjects();
        // Asking for the base class picks up the tasks whatever their own type. The name recorded
        // below comes from each object's own class, so the list tells TT_KickOffWin from TT_Vorns.
        auto* tasks = cur->GetComponents<game::TT_Common>();
        for (uintptr_t i = 0; i < tasks->Length(); ++i)
            SeenAtAwake().push_back(brask_class_get_name(tasks->Data()[i]->GetClass()));
    }
};

void ProbeState::Register(brask::ClassBuilder<ProbeState>& c)
{
    // The registered name differs from the C++ name. It has to match the string that StartProbed()
    // puts in the state map and the one the order test compares with.
    c.Name("", "TutorialProbeState").Method("Awake", &ProbeState::Awake);
}

class TutorialManagerTest : public TutorialWorld
{
protected:
    void SetUp() override
    {
        TutorialWorld::SetUp();
        // Makes the probe's class known before a test starts the manager, because the state map
        // refers to it by name alone.
        ProbeState::StaticClass();
    }
    // The manager, step 3's state the probe.
    game::TutorialManager* StartProbed()
    {
        // The manager has to exist first, since the map is its own. Replacing entry 3 leaves the
        // other steps with their real states, which is why step 4 below still wakes
        // STEP_EVENTMATCH1_1.
        game::TutorialManager* m = StartNormal();
        m->StateMap->set_Item(3, brask::String::New("TutorialProbeState"));
        return m;
    }
};

TEST_F(TutorialManagerTest, TheStepAfterTheLastRowsCompletesTheTutorialOnceAndClearsIt)
{
    AddRow(1, eTT_Type::TT_BackGray);
    AddRow(2, eTT_Type::TT_Save);
    AddRow(3, eTT_Type::TT_Arrow, 0.0f, "10", "20", "90");
    game::TutorialManager* m = StartProbed();
    m->SetTutorialStep(eTutorialType::NORMAL, 1);
    EXPECT_TRUE(m->IsProgressTutorial());
    // Two moves, 1 to 2 and 2 to 3. Step 2's save row sends {2, 0}; step 3 has an arrow and sends
    // nothing.
    m->SetNextStep();
    m->SetNextStep();
    EXPECT_EQ(SentTutorials(), (Sent{{2, 0}})) << "the save row of step 2";
    // No row lies beyond step 3, so this move completes the tutorial instead of entering step 4:
    // the step becomes 10000, and that number is sent like a save.
    m->SetNextStep();
    EXPECT_EQ(SentTutorials(), (Sent{{2, 0}, {10000, 0}}));
    EXPECT_FALSE(m->IsProgressTutorial());
    EXPECT_FALSE(game::TutorialService::Current().IsProgressTutorial());
    EXPECT_EQ(m->GetCurState(), nullptr);
    EXPECT_TRUE(m->IsNormalComplete());
    // Cleared pieces stay in the scene until the frame ends, so the piece list is read after a
    // frame has passed.
    Frame();
    EXPECT_TRUE(PieceNames().empty());
    EXPECT_EQ(m->get_PossibleBG(), nullptr);
    EXPECT_EQ(m->get_TitleBar(), nullptr);
    EXPECT_EQ(m->get_AtlasList(), nullptr);
    // CurObjects itself outlives the completion; what has to be gone is the tasks on it and below
    // it.
    EXPECT_EQ(m->get_CurObjects()->GetComponentInChildren<game::TT_Common>(), nullptr);

    // Complete: the one-step form does nothing, the typed form still acts.
    m->SetTutorialStep(2);
    EXPECT_EQ(m->m_NormalCurrentStep, 10000);
    EXPECT_EQ(SentTutorials().size(), 2u);
    // Naming the type gets past the completed state: the step goes from 10000 back to 2, and step
    // 2's save row runs again, which adds the third pair.
    m->SetTutorialStep(eTutorialType::NORMAL, 2);
    EXPECT_EQ(m->m_NormalCurrentStep, 2);
    EXPECT_EQ(SentTutorials(), (Sent{{2, 0}, {10000, 0}, {2, 0}}));
}

TEST_F(TutorialManagerTest, AStepsRowsMakeTheirTasksInListOrderBeforeItsStateWakes)
{
    // The rows of steps 3, 2, 3 and 4 are mixed on purpose. Step 3 must gather its two rows from
    // around step 2's and keep their list order.
    AddRow(3, eTT_Type::TT_KickOffWin, 0.0f, "1");
    AddRow(2, eTT_Type::TT_Save);
    AddRow(3, eTT_Type::TT_Vorns, 0.0f, "3", "5");
    AddRow(4, eTT_Type::TT_BackGray);
    game::TutorialManager* m = StartProbed();
    // Goes straight to step 3. Step 2's save row is passed over, not caught up on, so nothing has
    // been sent by the end of this step's checks.
    m->SetTutorialStep(eTutorialType::NORMAL, 3);
    EXPECT_EQ(SeenAtAwake(), (std::vector<std::string>{"TT_KickOffWin", "TT_Vorns"}));
    ASSERT_NE(m->GetCurState(), nullptr);
    EXPECT_STREQ(brask_class_get_name(m->GetCurState()->GetClass()), "TutorialProbeState");
    EXPECT_TRUE(m->get_KickOffWin());
    EXPECT_TRUE(m->get_SetKickOffWin());
    EXPECT_EQ(m->get_UserPlayerVorns(), 3);
    EXPECT_EQ(m->get_RivalPlayerVorns(), 5);
    EXPECT_TRUE(SentTutorials().empty());

    // The next step's tasks and state replace them.
    m->SetNextStep();
    // No frame runs between the step change and this query, so a count of 1 shows that the old
    // step's tasks are gone at once and do not linger until the frame ends.
    auto* tasks = m->get_CurObjects()->GetComponents<game::TT_Common>();
    ASSERT_EQ(tasks->Length(), 1u);
    EXPECT_STREQ(brask_class_get_name(tasks->Data()[0]->GetClass()), "TT_BackGray");
    ASSERT_NE(m->GetCurState(), nullptr);
    EXPECT_STREQ(brask_class_get_name(m->GetCurState()->GetClass()), "STEP_EVENTMATCH1_1");
    EXPECT_EQ(m->get_gameObject()->GetComponents<game::TutorialState>()->Length(), 1u) << "one state at a time";
    EXPECT_TRUE(m->IsProgressTutorial());
}

TEST_F(TutorialManagerTest, ADelayedTaskRunsAfterItsDelayUnlessTheStepChangesFirst)
{
    struct Case
    {
        const char* name;
        double changeAt; // seconds into step 5; 0 for never
        Sent sent;
    };
    const Case cases[] = {{"kept", 0.0, {{5, 0}}}, {"changed at 1.0 s", 1.0, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases share one test body, so the world is rebuilt by hand for each. The calls stay
        // paired with the SetUp before the body and the TearDown after it.
        TearDown();
        SetUp();
        // The delay is in milliseconds: 1500 is the 1.5 s that the checks below straddle.
        AddRow(5, eTT_Type::TT_Save, 1500.0f);
        // Gives the early change a step to land on. Without a row for step 6 the change would
        // complete the tutorial and send {10000, 0}, and the list would not stay empty.
        AddRow(6, eTT_Type::TT_BackGray);
        game::TutorialManager* m = StartProbed();
        m->SetTutorialStep(eTutorialType::NORMAL, 5);
        if (c.changeAt > 0.0)
        {
            Run(c.changeAt);
            m->SetNextStep();
        }
        // Brings both cases to 1.4 s after step 5 began: 1.4 in one go, or 1.0 and then 0.4. The
        // next run ends at 1.6 s, just past the delay.
        Run(1.4 - c.changeAt);
        EXPECT_TRUE(SentTutorials().empty()) << "not before 1.5 s";
        Run(0.2);
        EXPECT_EQ(SentTutorials(), c.sent);
    }
}

TEST_F(TutorialManagerTest, NoTutorialRunsWithoutTheStateMachineWhateverTheStepsHold)
{
    game::TutorialManager* m = game::TutorialManager::get_Instance();
    // The steps are written straight into the fields, so they look like a running tutorial
    // although no state machine has been created.
    m->m_NormalCurrentStep = 5;
    m->m_TriggerCurrentStep = 101;
    EXPECT_FALSE(m->IsProgressTutorial(eTutorialType::NORMAL));
    EXPECT_FALSE(m->IsProgressTutorial(eTutorialType::TRIGGER));
    EXPECT_FALSE(game::TutorialService::Current().IsProgressTutorial());
    EXPECT_TRUE(m->IsNormalState(static_cast<game::eTutorialStep>(5))) << "the step query looks at the step only";
    // The one thing that changes between the two sets of checks. It turns the answer for both
    // types, while MAX, which is no real type, stays false.
    m->CreateTutorialNormalSystem();
    EXPECT_TRUE(m->IsProgressTutorial(eTutorialType::NORMAL));
    EXPECT_TRUE(m->IsProgressTutorial(eTutorialType::TRIGGER));
    EXPECT_FALSE(m->IsProgressTutorial(eTutorialType::MAX));
}

TEST_F(TutorialManagerTest, TheServiceMakesTheManagerWhenFirstAskedAndAnswersForIt)
{
    // Has to come before Current(), because that call is what brings the manager into being.
    EXPECT_EQ(game::TutorialManager::Existing(), nullptr);
    game::TutorialService& service = game::TutorialService::Current();
    game::TutorialManager* m = game::TutorialManager::Existing();
    ASSERT_NE(m, nullptr) << "the registration's maker woke the manager";
    EXPECT_EQ(game::TutorialService::st_nEventChapterId, 1000);
    AddRow(1, eTT_Type::TT_BackGray);
    AddRow(2, eTT_Type::TT_BackGray);
    service.CreateTutorialNormalSystem();
    service.SetTutorialStep(eTutorialType::NORMAL, 1);
    EXPECT_TRUE(service.IsNormalState(1));
    ASSERT_NE(service.GetCurState(), nullptr);
    // Written through the service and read back through the manager, the 7 shows that both hand
    // out the same state object.
    service.GetCurState()->set_Value(7);
    EXPECT_EQ(m->GetCurState()->m_Value, 7);
    service.SetNextStep();
    EXPECT_EQ(service.get_NormalCurrentStep(), 2);
    ASSERT_NE(service.GetCurState(), nullptr) << "step 2's own state";
    EXPECT_EQ(service.GetCurState()->get_Value(), 0) << "a step change does not carry the value over";
}

TEST_F(TutorialManagerTest, APieceClearedThisFrameIsNotFoundAndGoesAtTheFramesEnd)
{
    AddRow(1, eTT_Type::TT_BackGray);
    game::TutorialManager* m = StartProbed();
    m->SetTutorialStep(eTutorialType::NORMAL, 1);
    ASSERT_NE(m->GetObject(Str("TT_BackGray")), nullptr);
    // Clearing renames the piece with a "(Delete)" suffix. A lookup by name misses it at once, and
    // a new piece can take the plain name while the old one waits for the frame's end.
    m->ClearCurrentObject();
    EXPECT_EQ(m->GetObject(Str("TT_BackGray")), nullptr);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"TT_BackGray(Delete)"}));
    Frame();
    EXPECT_TRUE(PieceNames().empty());
}

TEST_F(TutorialManagerTest, ASkipJumpsToTheNextSkipEndRowElseToNoStep)
{
    AddRow(4, eTT_Type::TT_SkipStepStart);
    AddRow(6, eTT_Type::TT_SkipStepEnd);
    AddRow(9, eTT_Type::TT_SkipStepEnd);
    // Step 10 has a row but no skip end, so the last skip has somewhere it could wrongly go: from
    // 9 it must give 0, not 10.
    AddRow(10, eTT_Type::TT_BackGray);
    game::TutorialManager* m = StartProbed();
    m->SetTutorialStep(eTutorialType::NORMAL, 4);
    ASSERT_NE(m->GetObject(Str("TT_SkipStep")), nullptr);
    m->SetSkipStep();
    EXPECT_EQ(m->m_NormalCurrentStep, 6);
    // The search starts after the current step. Were step 6 itself counted, a second skip would
    // stay there instead of reaching 9.
    m->SetSkipStep();
    EXPECT_EQ(m->m_NormalCurrentStep, 9);
    m->SetSkipStep();
    EXPECT_EQ(m->m_NormalCurrentStep, 0) << "no later skip end";
    EXPECT_FALSE(m->IsProgressTutorial());
    EXPECT_EQ(m->GetCurState(), nullptr);
}

TEST_F(TutorialManagerTest, TheHolesSizeSetsTheBlocksTheFrameAndTheMasksClip)
{
    struct Case
    {
        const char* name;
        float w, h;
        bool frame;
        KestoEngine::Vector4 clip;
    };
    // The closed hole and the whole screen share the full clip and hide the frame, but they differ
    // in where the blocks stand: the left one is at -1000 for the first and at -1570 for the
    // second.
    const Case cases[] = {
        {"closed", 0.0f, 0.0f, false, {0.0f, 0.0f, 2560.0f, 1920.0f}},
        {"whole screen", 1140.0f, 640.0f, false, {0.0f, 0.0f, 2560.0f, 1920.0f}},
        {"command button", 120.0f, 120.0f, true, {0.0f, 0.0f, 120.0f, 120.0f}},
    };
    game::TutorialManager* m = StartProbed();
    GameObject* bg = m->get_PossibleBG();
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(Active(bg)) << "hidden until a hole opens";
    // The cases run on one manager without a rebuild, so each also shows that the values of the
    // case before it are replaced.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m->SetPossibleBG(Vector3(30.0f, -40.0f, -1.0f), c.w, c.h);
        EXPECT_TRUE(Active(bg));
        EXPECT_EQ(bg->get_transform()->get_localPosition(), Vector3(30.0f, -40.0f, -1.0f));
        GameObject* frame = ChildOf(bg, "SprFrame");
        EXPECT_EQ(Active(frame), c.frame);
        // The frame is 28 larger than the hole in each direction, 148 for a hole of 120, and it is
        // sized even while hidden.
        EXPECT_EQ(frame->get_transform()->get_localScale(), Vector3(c.w + 28.0f, c.h + 28.0f, 0.0f));
        const KestoEngine::Vector4 clip = m->get_BlackMaskPanel()->get_clipRange();
        EXPECT_EQ((std::vector<float>{clip.x, clip.y, clip.z, clip.w}),
                  (std::vector<float>{c.clip.x, c.clip.y, c.clip.z, c.clip.w}));
        // Distance from the hole's edge to a block's centre. For a width of 120 the left block is
        // at -1000 - 60 = -1060 and the right one at 1060, so the blocks move apart as the hole
        // grows.
        const float half = 1000.0f;
        EXPECT_EQ(ChildOf(bg, "Block_Left")->get_transform()->get_localPosition(),
                  Vector3(-half - c.w / 2, 0.0f, -1.0f));
        EXPECT_EQ(ChildOf(bg, "Block_Right")->get_transform()->get_localPosition(),
                  Vector3(c.w / 2 + half, 0.0f, -1.0f));
        EXPECT_EQ(ChildOf(bg, "Block_Top")->get_transform()->get_localPosition(), Vector3(0.0f, c.h / 2 + half, -1.0f));
        EXPECT_EQ(ChildOf(bg, "Block_Bottom")->get_transform()->get_localPosition(),
                  Vector3(0.0f, -half - c.h / 2, -1.0f));
    }
    // Moving the hole keeps its size.
    m->SetPossibleBG(Vector3(5.0f, 6.0f, -1.0f));
    EXPECT_EQ(bg->get_transform()->get_localPosition(), Vector3(5.0f, 6.0f, -1.0f));
    // The 120 comes from the last case of the loop, so reordering the cases changes what is
    // expected here.
    EXPECT_EQ(m->get_BlackMaskPanel()->get_clipRange().z, 120.0f);
}

TEST_F(TutorialManagerTest, MissingPrefabsAndBadRowsAreLoggedAndTheStepStillChanges)
{
    // Both prefabs are removed before the manager starts, because it makes the hole's object
    // during the start and the arrow when step 1's row runs.
    RemovePrefab("Prefab/Tutorial/TP_Arrow");
    RemovePrefab("Prefab/Tutorial/Tutorial_PossibleBack");
    AddRow(1, eTT_Type::TT_Arrow, 0.0f, "10", "20", "0");
    AddRow(2, eTT_Type::TT_Vorns, 0.0f, "three", "5");
    // This row asks for a hole while the hole's object is missing; the move to step 2 must get
    // past it as well as past the unreadable number.
    AddRow(2, eTT_Type::TT_Possible, 0.0f, "1", "2", "3", "4");
    AddRow(3, eTT_Type::TT_BackGray);
    game::TutorialManager* m = StartProbed();
    EXPECT_EQ(m->get_PossibleBG(), nullptr);
    m->SetTutorialStep(eTutorialType::NORMAL, 1);
    EXPECT_TRUE(PieceNames().empty());
    EXPECT_TRUE(LogCapture::Contains("Prefab/Tutorial/TP_Arrow")) << LogCapture::All();
    m->SetNextStep();
    EXPECT_EQ(m->m_NormalCurrentStep, 2);
    EXPECT_EQ(m->get_UserPlayerVorns(), 0) << "the row that does not parse is skipped";
    EXPECT_TRUE(LogCapture::Contains("\"three\" is not a number")) << LogCapture::All();
    m->SetNextStep();
    EXPECT_EQ(m->m_NormalCurrentStep, 3);
}

TEST(TutorialClassesTest, EveryTaskTheRowsNameAndEveryClassThePrefabsCarryResolves)
{
    // This test has no fixture to prepare a world, so it registers the classes itself.
    game::RegisterTutorialClasses();
    BraskClass* task = game::TT_Common::StaticClass();
    // The enum value is also the index into kTaskComponentNames. A new type therefore needs its
    // name at the same position in that table and a class registered under exactly that name.
    for (int32_t type = 0; type < static_cast<int32_t>(eTT_Type::TT_MAX); ++type)
    {
        const char* name = game::EnumName(static_cast<eTT_Type>(type));
        ASSERT_NE(name, nullptr) << type;
        SCOPED_TRACE(name);
        EXPECT_STREQ(game::kTaskComponentNames[type], name);
        BraskClass* klass = game::FindGameClass(brask::String::New(name));
        ASSERT_NE(klass, nullptr);
        // The manager's tasks are looked up as TT_Common, so a class outside that family would
        // resolve by name and still not be found as a task.
        EXPECT_TRUE(klass->IsSubclassOf(task));
    }
    for (const char* name :
         {"TutorialManager", "STEP_CHARACTER_SEL", "TP_CharacterSelect", "TP_Arrow", "TP_Caption", "TP_Card",
          "TP_SkipStep", "TP_TouchScreen", "TutorialAtlasList", "SP_Common", "CCameraShakeLocal"})
        EXPECT_NE(game::FindGameClass(brask::String::New(name)), nullptr) << name;
    EXPECT_TRUE(game::FindGameClass(brask::String::New("STEP_CHARACTER_SEL"))
                    ->IsSubclassOf(game::TutorialState::StaticClass()));
    EXPECT_STREQ(game::TutorialStepName(1), "STEP_CHARACTER_SEL");
    EXPECT_STREQ(game::TutorialStepName(69), "STEP_MATCH11_15");
    EXPECT_STREQ(game::TutorialStepName(103), "STEP_END_TUTORIAL2");
    // A number without a step gives null, not an empty name, so callers have to check for it.
    EXPECT_EQ(game::TutorialStepName(105), nullptr);
}
} // namespace
} // namespace tutorialtest
