#pragma once
// TutorialManager: the component singleton that runs the scripted tutorial. It keeps the current
// normal and trigger steps, builds the step map, changes steps (the design rows of a step create
// their task components on "CurObjects", then the step's state replaces the previous one on the
// manager's object), saves progress on the game server, owns the touch-hole overlay and clears the
// tutorial when it ends. It installs itself as the TutorialService (game/core) when it wakes, so
// the screens below it reach it there.
//
// Sections: types and constants; life cycle; queries; step control; overlay; clearing; test hooks.
#include <cstdint>
#include <string>

#include "game/core/Singleton.h"
#include "game/core/StateMachine.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h" // eDEFAULTCARD, eTUTORIAL_TRIGGER
#include "game/tutorial/TutorialSteps.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIPanel;
}

namespace game
{
class Tutorial;
class TutorialState;
class TutorialAtlasList;

enum class eTutorialStep : int32_t
{
#define KESTO_TUTORIAL_STEP_MEMBER(name) name,
    KESTO_TUTORIAL_STEPS(KESTO_TUTORIAL_STEP_MEMBER)
#undef KESTO_TUTORIAL_STEP_MEMBER
};
// The member name of a step (also its state's class name); null outside 0..104.
const char* TutorialStepName(int32_t step);

class TutorialManager : public SingletonBehaviour<TutorialManager>
{
    BRASK_CLASS(TutorialManager, SingletonBehaviour<TutorialManager>)
public:
    using StepMap = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::String>>;

    static constexpr int32_t c_nCompleteStep = 10000;
    static constexpr int32_t c_nTriggerJumpKey = 100;
    static constexpr uint16_t c_nUserExtraLevel = 5;
    static constexpr int32_t c_nFirstMatchId = 10101;
    static constexpr int32_t c_nSecondMatchId = 10102;
    static constexpr int32_t c_nChapterId = 1001;
    static constexpr int32_t c_nMatchId = 10101;
    static constexpr int32_t c_nFriendId = 90108;
    static constexpr int32_t c_nFriendLv = 1;
    static constexpr const char* c_strFriendName = "ui_tutorial_dumy_character";
    static constexpr int32_t c_nFriendTeamRank = 1;
    static constexpr int32_t c_nExceptionStealId = 90102;
    static constexpr int32_t c_nExceptionPassId = 90104;
    static constexpr int32_t c_nExceptionShootId = 90106;
    // The chapter and match of the tutorial's story event (the chapter is TutorialService's
    // st_nEventChapterId, which the registration sets to 1000 for the screens below).
    static constexpr int32_t c_nEventChapterId = 1000;
    static inline int32_t st_nEventMatchId = 10000;
    // The layer of the manager's objects.
    static constexpr int32_t c_nLayer = 8;

    // ---- Fields, in declaration order
    brask::Ref<StepMap> StateMap;
    brask::Ref<StepMap> TriggerStateMap;
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::GameObject> m_ParentCurObject;
    brask::Ref<KestoEngine::GameObject> m_PossibleBGObject;
    brask::Ref<zunda::UIPanel> m_BlackMaskPanel;
    brask::Ref<KestoEngine::GameObject> m_TitleBarObject;
    brask::Ref<brask::Array<int32_t>> m_arTrigger;
    int32_t m_NormalCurrentStep;
    int32_t m_TriggerCurrentStep;
    int32_t m_eTotalTriggerType;
    eTUTORIAL_TRIGGER IngTriggerType;
    brask::Ref<TutorialAtlasList> m_TutorialAtlasList;
    brask::Ref<CStateMachine<TutorialState>> TutorialStateMachine;
    eDEFAULTCARD m_DefaultCard;
    bool m_SetKickOffWin;
    bool m_KickOffWin;
    int32_t m_UserPlayerVorns;
    int32_t m_RivalPlayerVorns;

    static TutorialManager* get_Instance() { return SingletonBehaviour<TutorialManager>::get_Instance(); }
    // The manager that woke and is alive, without making one; null otherwise.
    static TutorialManager* Existing();

    // ---- Life cycle
    void Awake();
    void OnDestroy();
    void CreateTutorialNormalSystem();
    void Initialize();
    void AttachZundaAnchor();
    void DetachZundaAnchor();
    void SetActiveCurrentObject(bool bActive);
    void SetDefaultCard();

    // ---- Queries
    bool IsProgressTutorial(eTutorialType eType);
    bool IsProgressTutorial();
    bool IsNormalState(eTutorialStep eStep) { return m_NormalCurrentStep == static_cast<int32_t>(eStep); }
    bool IsTriggerState(int32_t nStep);
    bool IsNormalComplete() { return m_NormalCurrentStep == c_nCompleteStep; }
    eTutorialType get_CurrentTutorialType();
    TutorialState* GetCurState();
    KestoEngine::GameObject* GetObject(brask::String* strName);
    KestoEngine::GameObject* get_CurObjects() { return m_ParentCurObject.Get(); }
    TutorialAtlasList* get_AtlasList() { return m_TutorialAtlasList.Get(); }
    int32_t get_TotalTriggerType() { return m_eTotalTriggerType; }
    // Stores the completed trigger tutorials; when the set changed, or is 0, rebuilds the starters.
    void set_TotalTriggerType(int32_t value);
    // Whether every trigger tutorial is in the completed set.
    bool IsEndTrigger();
    eDEFAULTCARD get_DefaultCard() { return m_DefaultCard; }
    bool get_SetKickOffWin() { return m_SetKickOffWin; }
    void set_SetKickOffWin(bool value) { m_SetKickOffWin = value; }
    bool get_KickOffWin() { return m_KickOffWin; }
    void set_KickOffWin(bool value) { m_KickOffWin = value; }
    int32_t get_UserPlayerVorns() { return m_UserPlayerVorns; }
    void set_UserPlayerVorns(int32_t value) { m_UserPlayerVorns = value; }
    int32_t get_RivalPlayerVorns() { return m_RivalPlayerVorns; }
    void set_RivalPlayerVorns(int32_t value) { m_RivalPlayerVorns = value; }

    // ---- Step control
    void SetNextStep();
    void SetTutorialStep(int32_t nStep);
    void SetTutorialStep(eTutorialType eType, int32_t nStep);
    static void ExecuteNextStep();
    void SetSkipStep();
    void ReqSendSaveStep();
    // The trigger tutorials: the first starter whose condition holds starts its tutorial (only
    // once the normal tutorial is complete); the starters of the open ones are added and removed
    // here; a trigger tutorial's system is prepared as the normal one's.
    void ExecuteTrigger();
    void AddTriggerComponent();
    void ClearTriggerComponent();
    void CreateTutorialTriggerSystem(eTUTORIAL_TRIGGER eTrigger);
    // The lobby's transfer-market button: the scout tutorial at its market step when its starter
    // stands and no trigger tutorial runs.
    void ExceptionScoutBtnClick();
    // Sends CS_Tutorial with the value and trigger flags (the manager does not wait for the reply).
    static void SendTutorial(int32_t value, int32_t trigger);

    // ---- Overlay
    void SetPossibleBG(KestoEngine::Vector3 CenterPos, float fWidth, float fHeight);
    void SetPossibleBG(KestoEngine::Vector3 CenterPos);
    void SetActivePossibleBG(bool bActive);
    void SetActivePossibleFrame(bool bActive);
    void SetShowBlackMaskPanel(bool bShow);
    KestoEngine::GameObject* get_PossibleBG() { return m_PossibleBGObject.Get(); }
    zunda::UIPanel* get_BlackMaskPanel() { return m_BlackMaskPanel.Get(); }
    KestoEngine::GameObject* get_TitleBar() { return m_TitleBarObject.Get(); }

    // ---- Clearing
    void ClearCurrentObject();
    void ClearAddComponent();
    void ClearTutorialNormal();
    void AllClearTutorialSystem();

    // Forgets the manager and the installed service (its object is the test's to destroy).
    static void ResetForTests();

private:
    void Normal_ChangeStep();
    void ProcNormalTutorial(int32_t nStep);
    // Adds and starts the task component a row names under "CurObjects" (a row naming no task
    // class is reported, `step` naming it, and adds nothing).
    void StartRowTask(Tutorial* row, const std::string& step);
    // Trigger_ChangeStep: the step's rows and state, or the tutorial's completion past its last row.
    void ChangeTriggerStep();
    void ProcTriggerTutorial(int32_t nKey);
    void ClearCurrentTriggerTutorial();
    void CompleteTriggerTutorial();
    void SendMessageTriggerComplete();
    // Items 1 to 6 of the preparation both kinds of tutorial share: atlas list, overlay, title bar,
    // default card, state machine.
    void PrepareTutorialSystem();
    // Whether the normal tutorial is complete, taking over the account's record of it when the
    // manager holds no normal step.
    bool AdoptNormalCompletion();
    void SetSaveCompleteTutorialNormal();
    void CompleteTutorialNormal();
    void DestroyTutorialObjects();
    // The design row the normal list holds at `index`, and the list's length.
    static Tutorial* NormalRow(int32_t index);
    static int32_t NormalRowCount();
};

// Registers the tutorial's classes with the runtime (states, task components, pieces) and lets
// the TutorialService make the manager when it is first asked for. The player calls it at start.
void RegisterTutorialClasses();
} // namespace game
BRASK_ENUM(game::eDEFAULTCARD)
BRASK_ENUM(game::eTUTORIAL_TRIGGER)
