/*
 * Gives the tutorial's step classes one set of helpers that reach the lobby, the running match,
 * the touch overlay, the player's match records and the tutorial manager, and defines the story
 * and closing steps on top of them. A story step starts its replay in Awake and passes along the
 * name of one of its own methods; when the story ends, that method moves the normal tutorial to
 * the step that follows. Helpers look up their target at the moment of the call and keep no state
 * between calls. RegisterCourseSteps brings the step classes into the runtime.
 */
#include "game/tutorial/TutorialCourse.h"

#include "game/lobby/MenuMain.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/modes/StoryEventManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDraggablePanel.h"

namespace game
{
namespace course
{
namespace
{
// May be null, so every caller tests the result; without a tutorial manager the step, hole and
// clearing helpers do nothing.
TutorialManager* Manager()
{
    return TutorialManager::Existing();
}
} // namespace

// Locking disables the draggable panel component and unlocking enables it again, so
// LockLobbyScroll(true) ends in set_enabled(false). With no live lobby or background, or no such
// panel, the call has no effect and is not remembered for later.
void LockLobbyScroll(bool lock)
{
    MenuMain* lobby = MenuMain::instance.Get();
    if (!brask::IsAlive(lobby) || !brask::IsAlive(lobby->background.Get()))
        return;
    if (zunda::UIDraggablePanel* drag = lobby->background->GetComponent<zunda::UIDraggablePanel>())
        drag->set_enabled(!lock);
}

// Both managers are checked before either is touched, so the card gauges and the round clock stop
// together or not at all.
void FreezeMatch()
{
    CardPanelManager* cards = CardPanelManager::get_Instance();
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    if (!brask::IsAlive(cards) || !brask::IsAlive(play))
        return;
    cards->SetStopAllCardATB();
    play->SetRoundTick(false);
}

// Mirrors FreezeMatch under the same check, restarting the gauges before the clock.
void ReleaseMatch()
{
    CardPanelManager* cards = CardPanelManager::get_Instance();
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    if (!brask::IsAlive(cards) || !brask::IsAlive(play))
        return;
    cards->SetStartAllCardATB();
    play->SetRoundTick(true);
}

void SetTouchHole(KestoEngine::Vector3 centre, float width, float height)
{
    if (TutorialManager* m = Manager())
        m->SetPossibleBG(centre, width, height);
}

void MoveTouchHole(KestoEngine::Vector3 centre)
{
    if (TutorialManager* m = Manager())
        m->SetPossibleBG(centre);
}

// A result of LOGIN is ambiguous: it is the held scene kind or the fallback when no loading
// manager is alive.
eSCENE SceneKind()
{
    // The loading manager lives from the first scene on; the kind is asked, never made here.
    LoadSceneManager* scenes =
        static_cast<LoadSceneManager*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<LoadSceneManager>()));
    return brask::IsAlive(scenes) ? scenes->eLoadScene : eSCENE::LOGIN;
}

bool HasMatchRecord(int32_t matchId)
{
    return PlayerState::Instance().matches.GetMatchInfo(matchId) != nullptr;
}

// The value -1 keeps a missing record apart from a record whose status is 0.
int32_t MatchStatus(int32_t matchId)
{
    const BasicMatch* record = PlayerState::Instance().matches.GetMatchInfo(matchId);
    return record != nullptr ? record->MatchStatus : -1;
}

// Addresses the NORMAL tutorial explicitly; a running trigger tutorial is not the one named here.
void SetStep(int32_t step)
{
    if (TutorialManager* m = Manager())
        m->SetTutorialStep(eTutorialType::NORMAL, step);
}

void NextStep()
{
    if (TutorialManager* m = Manager())
        m->SetNextStep();
}

void ClearObjects()
{
    if (TutorialManager* m = Manager())
        m->ClearCurrentObject();
}

// The direct children are all compared before any of them is descended into, so a direct child
// wins over a deeper one of the same name. With children A (holding X) and X, the direct X is
// returned. Below that level the first branch to give a match wins, even if a later branch holds
// one nearer the top. The starting transform itself is never compared.
KestoEngine::Transform* FindDeep(KestoEngine::Transform* from, const char* name)
{
    if (!brask::IsAlive(from))
        return nullptr;
    brask::Ref<brask::String> wanted = brask::String::New(name);
    const int32_t count = from->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        KestoEngine::Transform* child = from->GetChild(i);
        if (child->get_gameObject()->get_name()->Equals(wanted.Get()))
            return child;
    }
    for (int32_t i = 0; i < count; ++i)
        if (KestoEngine::Transform* found = FindDeep(from->GetChild(i), name))
            return found;
    return nullptr;
}

// The search starts at the parent of the manager's object, so it also covers the manager's own
// subtree. If that object has no parent, FindDeep receives null and the result is null.
KestoEngine::GameObject* FindUnderAnchor(const char* name)
{
    TutorialManager* m = Manager();
    if (m == nullptr)
        return nullptr;
    KestoEngine::Transform* anchor = m->get_transform()->get_parent();
    KestoEngine::Transform* found = FindDeep(anchor, name);
    return found != nullptr ? found->get_gameObject() : nullptr;
}
} // namespace course

namespace
{
// Replays the story of `matchBaseId` and hands the story player the step's end operation. The
// tutorial's touch overlay, left standing with a closed hole by the step before, lies over the
// story's stage and menu; it is put away while the story plays, so that the story's own taps (next
// caption, log, skip) reach it. The next step that places a hole shows the overlay again.
void StartStory(TutorialState* step, int32_t matchBaseId, const char* endMethod)
{
    if (TutorialManager* m = TutorialManager::Existing())
        m->SetActivePossibleBG(false);
    StoryEventManager& stories = *StoryEventManager::get_Instance();
    stories.ExecuteProcStartReview(matchBaseId, 0);
    // The end operation is given by name, so endMethod must match the name the step's class passes
    // to Method in its Register; renaming one means renaming the other.
    stories.SetProcEndAction(boxes::ActionOf(step, step->GetClass(), endMethod));
}

// A story's end moves on only while its step is still current: a step left by its rows may have
// handed over an end operation that a later story would otherwise run.
void EndStory(int32_t storyStep, int32_t nextStep)
{
    TutorialManager* m = TutorialManager::Existing();
    if (m != nullptr && m->m_NormalCurrentStep == storyStep)
        course::SetStep(nextStep);
}
} // namespace

// ---- Story-event steps

void STEP_STORYEVENT_10000::Awake()
{
    StartStory(this, TutorialManager::st_nEventMatchId, "GoEventMatch");
}

// Runs as the story's end operation. If the tutorial has already left STEP_STORYEVENT_10000,
// EndStory ignores the call; otherwise the event match begins at STEP_EVENTMATCH1.
void STEP_STORYEVENT_10000::GoEventMatch()
{
    EndStory(static_cast<int32_t>(eTutorialStep::STEP_STORYEVENT_10000),
             static_cast<int32_t>(eTutorialStep::STEP_EVENTMATCH1));
}

void STEP_STORYEVENT_10000::Register(brask::ClassBuilder<STEP_STORYEVENT_10000>& c)
{
    c.Name("", "STEP_STORYEVENT_10000")
        .Method("Awake", &STEP_STORYEVENT_10000::Awake)
        .Method("GoEventMatch", &STEP_STORYEVENT_10000::GoEventMatch);
}

// Replays the story of match 10101 and names GoFormation as the way on to the formation steps.
void STEP_STORYEVENT_10101::Awake()
{
    StartStory(this, course::c_nFirstMatchId, "GoFormation");
}

void STEP_STORYEVENT_10101::GoFormation()
{
    EndStory(static_cast<int32_t>(eTutorialStep::STEP_STORYEVENT_10101),
             static_cast<int32_t>(eTutorialStep::STEP_FORMAION1));
}

void STEP_STORYEVENT_10101::Register(brask::ClassBuilder<STEP_STORYEVENT_10101>& c)
{
    c.Name("", "STEP_STORYEVENT_10101")
        .Method("Awake", &STEP_STORYEVENT_10101::Awake)
        .Method("GoFormation", &STEP_STORYEVENT_10101::GoFormation);
}

// Replays the story of match 10102; GoGacha then leads to the first gacha step.
void STEP_STORYEVENT_10102::Awake()
{
    StartStory(this, course::c_nSecondMatchId, "GoGacha");
}

void STEP_STORYEVENT_10102::GoGacha()
{
    EndStory(static_cast<int32_t>(eTutorialStep::STEP_STORYEVENT_10102),
             static_cast<int32_t>(eTutorialStep::STEP_GACHA1));
}

void STEP_STORYEVENT_10102::Register(brask::ClassBuilder<STEP_STORYEVENT_10102>& c)
{
    c.Name("", "STEP_STORYEVENT_10102")
        .Method("Awake", &STEP_STORYEVENT_10102::Awake)
        .Method("GoGacha", &STEP_STORYEVENT_10102::GoGacha);
}

// ---- Closing steps

void STEP_END_TUTORIAL1::Start()
{
    course::LockLobbyScroll(false);
}

void STEP_END_TUTORIAL1::Register(brask::ClassBuilder<STEP_END_TUTORIAL1>& c)
{
    c.Name("", "STEP_END_TUTORIAL1").Method("Start", &STEP_END_TUTORIAL1::Start);
}

KESTO_REGISTER_PLAIN_TUTORIAL_STEP(STEP_END_TUTORIAL2)

void RegisterCourseSteps()
{
    STEP_STORYEVENT_10000::StaticClass();
    STEP_STORYEVENT_10101::StaticClass();
    STEP_STORYEVENT_10102::StaticClass();
    STEP_END_TUTORIAL1::StaticClass();
    STEP_END_TUTORIAL2::StaticClass();
    RegisterEventMatchSteps();
    RegisterMatchSteps();
    RegisterScreenSteps();
}
} // namespace game
