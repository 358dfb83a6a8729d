/*
 * Runs the tutorial on two counters, one for the normal steps and one for the trigger steps. A
 * step change destroys the last step's task components, starts a task for each table row of the
 * new step, then switches the state machine to the class the step's name gives.
 * CreateTutorialNormalSystem or CreateTutorialTriggerSystem has to run before the first step,
 * because they fill the name maps and make the state machine and the overlay. A step beyond the
 * table's end completes the tutorial: the result is sent and the made objects are destroyed. Other
 * screens come in through an adapter that Awake installs and OnDestroy removes.
 */
#include "game/tutorial/TutorialManager.h"

#include <string>

#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/login/PartytrackManager.h"
#include "game/lobby/BeginnerManager.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/NoticeBubble.h"
#include "game/player/ServerLink.h"
#include "game/player/AccountReplies.h" // BuildTutorial
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/tutorial/TaskComponents.h"
#include "game/tutorial/TutorialCourse.h"
#include "game/tutorial/TutorialLoad.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/tutorial/TutorialState.h"
#include "game/tutorial/TriggerTutorials.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/scenes/MATEventManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UIAnchor.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

// The prefabs the manager makes for a normal tutorial.
constexpr const char* c_strAtlasListPrefab = "Prefab/Tutorial/TutorialAtlasList";
// The code finds this prefab's children by name: BlackMask, SprFrame and the four Block_ pieces. A
// child renamed in the prefab is skipped without a log line.
constexpr const char* c_strPossibleBackPrefab = "Prefab/Tutorial/Tutorial_PossibleBack";
constexpr const char* c_strTitleBarPrefab = "Prefab/Tutorial/TutorialTitleBar";
// The per-user key of the team the matches use.
constexpr const char* c_strPlayTeamIdxKey = "PlayTeamIdx";
// The clip of the black mask while the hole is closed or the whole screen: wider than any screen.
constexpr float c_fOpenClipWidth = 2560.0f;
constexpr float c_fOpenClipHeight = 1920.0f;
// A hole at least this big is the whole screen, which gets no frame.
constexpr float c_fScreenWidth = 1140.0f;
// Both sizes have to be reached: a hole of 1140 by 300 still gets its frame.
constexpr float c_fScreenHeight = 640.0f;
// The frame reaches this far past the hole on both sides together.
constexpr float c_fFrameMargin = 28.0f;
// The lobby's main page (eMAINPAGE MAIN).
constexpr int32_t c_nLobbyMainPage = 1;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// Used instead of a plain null test, because a field can go on holding a reference to an object
// the engine has already destroyed.
bool Alive(brask::Object* o)
{
    return brask::IsAlive(o);
}

void SetActive(GameObject* go, bool active)
{
    if (Alive(go))
        go->SetActive(active);
}

// The engine removes the object at the end of the frame, not at once. Code that runs later in the
// same frame can still find it, which is why callers rename it or drop their references.
void DestroyObject(GameObject* go)
{
    if (Alive(go))
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(go));
}

// Gives null for a dead parent as well as for a missing child, so callers need a single test.
Transform* Child(GameObject* go, const char* name)
{
    return Alive(go) ? go->get_transform()->Find(Str(name)) : nullptr;
}

// The TutorialService the screens below reach; each call goes to the manager that woke.
class ManagerService final : public TutorialService
{
public:
    // Holds no state of its own: each call looks up the current state again. A screen that keeps
    // this pointer over a step change therefore acts on the new step's state, and its calls do
    // nothing while no state is alive.
    class State final : public CurrentState
    {
    public:
        void ShowState(bool bShow) override
        {
            if (TutorialState* s = Current())
                s->ShowState(bShow);
        }
        void ExecuteException() override
        {
            if (TutorialState* s = Current())
                s->ExecuteException();
        }
        int32_t get_Value() override
        {
            TutorialState* s = Current();
            // A 0 can mean that there is no current state as well as a stored 0.
            return s != nullptr ? s->m_Value : 0;
        }
        void set_Value(int32_t value) override
        {
            if (TutorialState* s = Current())
                s->SetVal(value);
        }

    private:
        static TutorialState* Current()
        {
            TutorialManager* m = TutorialManager::Existing();
            return m != nullptr ? m->GetCurState() : nullptr;
        }
    };

    // Null before a manager has woken and after it has died. The queries below then answer false,
    // 0 or null, and the commands do nothing, so screens may call the service at any time.
    static TutorialManager* M() { return TutorialManager::Existing(); }

    bool IsProgressTutorial(eTutorialType eType) override { return M() != nullptr && M()->IsProgressTutorial(eType); }
    bool IsNormalState(int32_t eStep) override
    {
        return M() != nullptr && M()->IsNormalState(static_cast<eTutorialStep>(eStep));
    }
    bool IsTriggerState(int32_t nStep) override { return M() != nullptr && M()->IsTriggerState(nStep); }
    int32_t get_NormalCurrentStep() override { return M() != nullptr ? M()->m_NormalCurrentStep : 0; }
    CurrentState* GetCurState() override
    {
        // Every step gives the same address, so comparing two results doesn't tell whether the
        // step changed. Null means that no state is alive.
        return M() != nullptr && M()->GetCurState() != nullptr ? &m_State : nullptr;
    }
    void SetNextStep() override { Call(&TutorialManager::SetNextStep); }
    void SetTutorialStep(eTutorialType eType, int32_t nStep) override
    {
        if (TutorialManager* m = M())
            m->SetTutorialStep(eType, nStep);
    }
    void CreateTutorialNormalSystem() override { Call(&TutorialManager::CreateTutorialNormalSystem); }
    void Initialize() override { Call(&TutorialManager::Initialize); }
    void ExecuteTrigger() override { Call(&TutorialManager::ExecuteTrigger); }
    void ReqSendSaveStep() override { Call(&TutorialManager::ReqSendSaveStep); }
    void SetActiveCurrentObject(bool bActive) override
    {
        if (TutorialManager* m = M())
            m->SetActiveCurrentObject(bActive);
    }
    void DetachZundaAnchor() override { Call(&TutorialManager::DetachZundaAnchor); }
    void ClearCurrentObject() override { Call(&TutorialManager::ClearCurrentObject); }
    void ClearTutorialNormal() override { Call(&TutorialManager::ClearTutorialNormal); }
    void AllClearTutorialSystem() override { Call(&TutorialManager::AllClearTutorialSystem); }
    void ClearTriggerComponent() override { Call(&TutorialManager::ClearTriggerComponent); }
    void ExceptionScoutBtnClick() override { Call(&TutorialManager::ExceptionScoutBtnClick); }
    void SetDefaultCard() override { Call(&TutorialManager::SetDefaultCard); }
    int32_t get_DefaultCard() override { return M() != nullptr ? static_cast<int32_t>(M()->get_DefaultCard()) : 0; }
    void set_TotalTriggerType(int32_t flags) override
    {
        if (TutorialManager* m = M())
            m->set_TotalTriggerType(flags);
    }
    int32_t get_TotalTriggerType() override { return M() != nullptr ? M()->get_TotalTriggerType() : 0; }
    bool get_SetKickOffWin() override { return M() != nullptr && M()->get_SetKickOffWin(); }
    void set_SetKickOffWin(bool value) override
    {
        if (TutorialManager* m = M())
            m->set_SetKickOffWin(value);
    }
    bool get_KickOffWin() override { return M() != nullptr && M()->get_KickOffWin(); }
    void set_KickOffWin(bool value) override
    {
        if (TutorialManager* m = M())
            m->set_KickOffWin(value);
    }
    int32_t get_UserPlayerVorns() override { return M() != nullptr ? M()->get_UserPlayerVorns() : 0; }
    void set_UserPlayerVorns(int32_t value) override
    {
        if (TutorialManager* m = M())
            m->set_UserPlayerVorns(value);
    }
    int32_t get_RivalPlayerVorns() override { return M() != nullptr ? M()->get_RivalPlayerVorns() : 0; }
    void set_RivalPlayerVorns(int32_t value) override
    {
        if (TutorialManager* m = M())
            m->set_RivalPlayerVorns(value);
    }

private:
    // Serves the manager's methods that take no argument and return nothing; the ones with
    // arguments make the same null test themselves.
    static void Call(void (TutorialManager::*op)())
    {
        if (TutorialManager* m = M())
            (m->*op)();
    }
    State m_State;
};

// One object for the whole process: Install and Uninstall are given the same address, and it stays
// valid after a manager is destroyed.
ManagerService s_Service;
// The manager that woke last; a global, so the collector scans it.
brask::StaticRef<TutorialManager> s_Woken;

// The position in the list is the step number, and the text is also the name of the state class
// that the step changes to. Inserting an entry in the middle shifts the numbers of all later
// steps, which the table rows refer to.
const char* const kStepNames[] = {
#define KESTO_TUTORIAL_STEP_NAME(name) #name,
    KESTO_TUTORIAL_STEPS(KESTO_TUTORIAL_STEP_NAME)
#undef KESTO_TUTORIAL_STEP_NAME
};
constexpr int32_t kStepCount = static_cast<int32_t>(sizeof(kStepNames) / sizeof(kStepNames[0]));
// Catches an added or removed step, but not two steps that changed places.
static_assert(kStepCount == 105, "steps 0 (NOTHING) to 104 (TT_MAX_STEP)");
} // namespace

// Gives null outside 0 to 104, so -1 and 105 both have no name.
const char* TutorialStepName(int32_t step)
{
    return step >= 0 && step < kStepCount ? kStepNames[step] : nullptr;
}

// Looks for a manager without making one, so that a mere query can't start the tutorial system.
TutorialManager* TutorialManager::Existing()
{
    TutorialManager* m = s_Woken.Get();
    return Alive(m) ? m : nullptr;
}

// ---- Life cycle

void TutorialManager::Awake()
{
    SingletonBehaviour<TutorialManager>::Awake();
    m_transform = get_transform();
    get_gameObject()->set_layer(c_nLayer);
    // The parent of the current step's pieces, which also carries the step's task components. It
    // is made here and not again by the prepare step, so the clearing methods empty it but leave
    // it in place.
    m_ParentCurObject = UIUtil::AddPanelChild(m_transform.Get(), "CurObjects", c_nLayer);
    StateMap = StepMap::New();
    TriggerStateMap = StepMap::New();
    m_arTrigger = brask::Array<int32_t>::New(4);
    // The values serve as bits of m_eTotalTriggerType, and this order is the one in which
    // AddTriggerComponent adds the starters.
    const eTUTORIAL_TRIGGER kinds[] = {eTUTORIAL_TRIGGER::STONE, eTUTORIAL_TRIGGER::MANAGER, eTUTORIAL_TRIGGER::CHAIN,
                                       eTUTORIAL_TRIGGER::SCOUT};
    for (int32_t i = 0; i < 4; ++i)
        (*m_arTrigger)[i] = static_cast<int32_t>(kinds[i]);
    // Comes after the maps and the trigger list are made, so a call through the service finds them
    // ready.
    s_Woken = this;
    TutorialService::Install(&s_Service);
}

void TutorialManager::OnDestroy()
{
    // If manager A wakes, then B, and A is destroyed afterwards, s_Woken holds B and the service
    // stays installed for it. Without this test, A's end would cut the screens off from B.
    if (s_Woken.Get() == this)
    {
        s_Woken = nullptr;
        TutorialService::Uninstall(&s_Service);
    }
}

void TutorialManager::PrepareTutorialSystem()
{
    // Each object is made when its field holds none alive, so this method can run again for a
    // second tutorial without doubling anything. A prefab that failed to load is tried again on
    // the next call.
    if (!Alive(m_TutorialAtlasList.Get()))
    {
        if (GameObject* list = LoadTutorialPrefab(c_strAtlasListPrefab, m_transform.Get(), Vector3(0.0f, 0.0f, 0.0f),
                                                  Vector3(1.0f, 1.0f, 1.0f)))
            m_TutorialAtlasList = list->GetComponent<TutorialAtlasList>();
    }
    if (!Alive(m_PossibleBGObject.Get()))
    {
        m_PossibleBGObject = LoadTutorialPrefab(c_strPossibleBackPrefab, m_transform.Get(),
                                                Vector3(0.0f, 0.0f, -100.0f), Vector3(1.0f, 1.0f, 1.0f));
        if (Transform* mask = Child(m_PossibleBGObject.Get(), "BlackMask"))
            m_BlackMaskPanel = mask->get_gameObject()->GetComponent<zunda::UIPanel>();
        // Starts with a closed hole of 0 by 0, which gets no frame. SetPossibleBG also switches
        // the overlay on, so the call that hides it has to come afterwards.
        if (Alive(m_PossibleBGObject.Get()))
            SetPossibleBG(Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    }
    SetActivePossibleBG(false);
    if (!Alive(m_TitleBarObject.Get()))
        m_TitleBarObject = LoadTutorialPrefab(c_strTitleBarPrefab, m_transform.Get(), Vector3(0.0f, 300.0f, -5.0f),
                                              Vector3(0.8f, 0.8f, 1.0f));
    SetDefaultCard();
    if (TutorialStateMachine == nullptr)
        TutorialStateMachine = CStateMachine<TutorialState>::New(get_gameObject());
}

void TutorialManager::CreateTutorialNormalSystem()
{
    TutorialService::EndTutorialNormal = false;
    PrepareTutorialSystem();
    // Filled when empty, and left alone on later calls. The end marker, step 104, is left out, so
    // the keys run from 0 to 103.
    if (StateMap->get_Count() == 0)
        for (int32_t i = 0; i < kStepCount - 1; ++i)
            StateMap->Add(i, Str(kStepNames[i]));
    // Once the normal tutorial is complete, the player's stored team index is left as it is; until
    // then, each call overwrites it with 1.
    if (m_NormalCurrentStep != c_nCompleteStep)
    {
        MatchManager::SetSaveShowNewLeagueMC(PlayerState::Instance().matches.CurrentMode, 0);
        KestoEngine::PlayerPrefs::SetInt(OptionManager::get_Instance()->GetPlayerPrefsKey(Str(c_strPlayTeamIdxKey)), 1);
    }
    // Null when the lobby isn't open, and then there is nothing to hide. The character hidden here
    // is shown again by CompleteTutorialNormal.
    if (MenuMain* lobby =
            static_cast<MenuMain*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<MenuMain>())))
    {
        SetActive(lobby->centerMenuCharacter.Get(), false);
        if (Alive(lobby->NoticeBubble.Get()))
            lobby->NoticeBubble->Stop();
    }
}

void TutorialManager::Initialize()
{
    AttachZundaAnchor();
    SetActiveCurrentObject(true);
    if (TutorialState* state = GetCurState())
        state->ShowState(true);
}

void TutorialManager::AttachZundaAnchor()
{
    brask::Array<brask::Ref<zunda::UIAnchor>>* anchors = zunda::ZundaTools::FindActive<zunda::UIAnchor>();
    // With no active anchor the manager keeps its present parent and place.
    if (anchors == nullptr || anchors->Length() == 0)
        return;
    Transform* anchor = anchors->Data()[0]->get_transform();
    // The parent is set first, because the local position and scale are measured against it.
    m_transform->set_parent(anchor);
    m_transform->set_localPosition(Vector3(0.0f, 0.0f, -200.0f));
    m_transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}

// An object goes when its parent is destroyed. Without a parent, the manager outlives the anchor
// it was attached to.
void TutorialManager::DetachZundaAnchor()
{
    m_transform->set_parent(nullptr);
}

void TutorialManager::SetActiveCurrentObject(bool bActive)
{
    SetActive(m_ParentCurObject.Get(), bActive);
    SetActive(m_PossibleBGObject.Get(), bActive);
    // The search comes after the parent is switched on, since it passes over inactive objects. An
    // arrow among the pieces needs the mask, so showing the pieces again also turns the mask back
    // on.
    if (bActive && Alive(m_ParentCurObject.Get()) && m_ParentCurObject->GetComponentInChildren<TT_Arrow>() != nullptr)
        SetShowBlackMaskPanel(true);
}

void TutorialManager::SetDefaultCard()
{
    // A copy taken at this moment: a later change in the account shows here after the next call.
    m_DefaultCard = static_cast<eDEFAULTCARD>(PlayerState::Instance().assets.AssetInfo().get_DefaultCard());
}

// ---- Queries

bool TutorialManager::IsProgressTutorial(eTutorialType eType)
{
    // Without a state machine no tutorial runs, whatever the counters hold. DestroyTutorialObjects
    // relies on this when it drops the machine.
    if (TutorialStateMachine == nullptr)
        return false;
    switch (eType)
    {
        case eTutorialType::NORMAL: return m_NormalCurrentStep != 0 && m_NormalCurrentStep != c_nCompleteStep;
        case eTutorialType::TRIGGER: return m_TriggerCurrentStep != 0;
        default: return false;
    }
}

bool TutorialManager::IsProgressTutorial()
{
    return IsProgressTutorial(eTutorialType::NORMAL) || IsProgressTutorial(eTutorialType::TRIGGER);
}

bool TutorialManager::IsTriggerState(int32_t nStep)
{
    // A trigger step is stored as one key: the kind times the jump key, plus the step inside the
    // kind. Were the jump key 1000, step 3 of kind 2 would be 2003. The argument is the small
    // number, and it is measured against the kind in IngTriggerType.
    return static_cast<int32_t>(IngTriggerType) * c_nTriggerJumpKey + nStep == m_TriggerCurrentStep;
}

eTutorialType TutorialManager::get_CurrentTutorialType()
{
    // Gives NORMAL for step 0 too, when the normal tutorial hasn't started, whereas
    // IsProgressTutorial answers false there. MAX stands for no tutorial at all.
    if (m_NormalCurrentStep != c_nCompleteStep)
        return eTutorialType::NORMAL;
    return m_TriggerCurrentStep != 0 ? eTutorialType::TRIGGER : eTutorialType::MAX;
}

TutorialState* TutorialManager::GetCurState()
{
    if (TutorialStateMachine == nullptr)
        return nullptr;
    TutorialState* state = TutorialStateMachine->get_CurrentState();
    return Alive(state) ? state : nullptr;
}

GameObject* TutorialManager::GetObject(brask::String* strName)
{
    // Searches the direct children and gives the first whose name is exactly equal.
    if (!Alive(m_ParentCurObject.Get()) || strName == nullptr)
        return nullptr;
    Transform* cur = m_ParentCurObject->get_transform();
    const int32_t count = cur->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = cur->GetChild(i);
        if (child->get_gameObject()->get_name()->Equals(strName))
            return child->get_gameObject();
    }
    return nullptr;
}

void TutorialManager::set_TotalTriggerType(int32_t value)
{
    const bool changed = value != m_eTotalTriggerType;
    m_eTotalTriggerType = value;
    // A 0 rebuilds the starters even when nothing changed: no kind is finished then, so each needs
    // its starter, and a field that already held 0 would otherwise get none.
    if (changed || value == 0)
        AddTriggerComponent();
}

bool TutorialManager::IsEndTrigger()
{
    if (m_arTrigger == nullptr)
        return false;
    // One missing bit is enough for false; bits outside the list have no effect.
    for (uintptr_t i = 0; i < m_arTrigger->Length(); ++i)
        if ((m_eTotalTriggerType & (*m_arTrigger)[i]) == 0)
            return false;
    return true;
}

// ---- Step control

void TutorialManager::SetNextStep()
{
    // The normal tutorial goes first: the trigger counter moves when the normal one stands at its
    // complete value. Adding 1 to a trigger key gives the next step of the same kind.
    if (m_NormalCurrentStep != c_nCompleteStep)
        SetTutorialStep(m_NormalCurrentStep + 1);
    else if (m_TriggerCurrentStep != 0)
    {
        ++m_TriggerCurrentStep;
        ChangeTriggerStep();
    }
}

// The number is a normal step or a step inside the current trigger kind, depending on which
// tutorial is under way. With the normal one complete and the trigger counter at 0, the call does
// nothing.
void TutorialManager::SetTutorialStep(int32_t nStep)
{
    if (m_NormalCurrentStep != c_nCompleteStep)
    {
        m_NormalCurrentStep = nStep;
        Normal_ChangeStep();
    }
    else if (m_TriggerCurrentStep != 0)
    {
        m_TriggerCurrentStep = static_cast<int32_t>(IngTriggerType) * c_nTriggerJumpKey + nStep;
        ChangeTriggerStep();
    }
}

// Unlike the form without a type, this one can start a trigger tutorial whose counter is still 0.
// IngTriggerType has to be set first, as CreateTutorialTriggerSystem does, because the key is
// built from it.
void TutorialManager::SetTutorialStep(eTutorialType eType, int32_t nStep)
{
    if (eType == eTutorialType::TRIGGER)
    {
        m_TriggerCurrentStep = static_cast<int32_t>(IngTriggerType) * c_nTriggerJumpKey + nStep;
        ChangeTriggerStep();
    }
    else if (eType == eTutorialType::NORMAL)
    {
        m_NormalCurrentStep = nStep;
        Normal_ChangeStep();
    }
}

void TutorialManager::ExecuteNextStep()
{
    TutorialManager* m = Existing();
    if (m == nullptr)
        return;
    if (m->IsProgressTutorial(eTutorialType::NORMAL))
        m->SetNextStep();
    // If the call above completed the normal tutorial, it also dropped the state machine, and this
    // test then fails.
    if (m->IsProgressTutorial(eTutorialType::TRIGGER))
        m->SetNextStep();
}

void TutorialManager::SetSkipStep()
{
    // A step change removes the task components but not the pieces, so a skip has to clear the
    // pieces itself.
    ClearCurrentObject();
    const int32_t count = NormalRowCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Tutorial* row = NormalRow(i);
        // Takes the first matching row in list order. From step 10, with such rows at 8, 20 and
        // 40, the tutorial goes on at 20.
        if (row != nullptr && row->get_TT_Step() > m_NormalCurrentStep &&
            row->get_TT_Type() == eTT_Type::TT_SkipStepEnd)
        {
            SetTutorialStep(row->get_TT_Step());
            return;
        }
    }
    // No skip target lies ahead: step 0 changes to the NOTHING state, and the normal tutorial no
    // longer counts as in progress.
    SetTutorialStep(0);
}

void TutorialManager::ReqSendSaveStep()
{
    if (!Alive(m_ParentCurObject.Get()))
        return;
    // This task comes from no table row, so it starts without the SetTutorialData call that
    // StartRowTask makes.
    TT_Save* save = m_ParentCurObject->AddComponent<TT_Save>();
    save->StartComponent();
}

// A counter other than 0 is left alone, so the record can't cut short a normal tutorial that is
// running in this session.
bool TutorialManager::AdoptNormalCompletion()
{
    // A player who finished the normal tutorial in an earlier session has it complete in the
    // account's record only: the manager takes that over before a trigger tutorial runs, so the
    // step changes go to the trigger tutorial.
    if (m_NormalCurrentStep == 0 && PlayerState::Instance().assets.AssetInfo().Tutorial == c_nCompleteStep)
        m_NormalCurrentStep = c_nCompleteStep;
    return m_NormalCurrentStep == c_nCompleteStep;
}

void TutorialManager::ExecuteTrigger()
{
    // The trigger tutorials start only after the normal one.
    if (!AdoptNormalCompletion())
        return;
    brask::Ref<brask::Array<brask::Ref<TutorialTriggerBase>>> starters =
        get_gameObject()->GetComponents<TutorialTriggerBase>();
    for (uintptr_t i = 0; starters != nullptr && i < starters->Length(); ++i)
    {
        TutorialTriggerBase* starter = starters->Data()[i].Get();
        // The first starter that is ready gets the turn and the search ends, so one call starts no
        // more than one trigger tutorial.
        if (Alive(starter) && starter->IsExecuteTrigger())
        {
            starter->ExecuteTrigger();
            return;
        }
    }
}

void TutorialManager::AddTriggerComponent()
{
    // Removing the old starters first keeps a kind from getting two of them. The loop then adds
    // one for each kind whose bit isn't set yet.
    ClearTriggerComponent();
    if (m_arTrigger == nullptr)
        return;
    for (uintptr_t i = 0; i < m_arTrigger->Length(); ++i)
    {
        const int32_t kind = (*m_arTrigger)[i];
        if ((m_eTotalTriggerType & kind) != 0)
            continue;
        const char* name = TriggerStarterName(static_cast<eTUTORIAL_TRIGGER>(kind));
        if (BraskClass* klass = name != nullptr ? FindGameClass(Str(name)) : nullptr)
            get_gameObject()->AddComponent(KestoEngine::TypeOfClass(klass));
    }
}

void TutorialManager::ClearTriggerComponent()
{
    // The array is a separate list, so destroying components during the walk shifts no index.
    brask::Ref<brask::Array<brask::Ref<TutorialTriggerBase>>> starters =
        get_gameObject()->GetComponents<TutorialTriggerBase>();
    // At once, so that starters rebuilt in the same frame are the only ones asked.
    for (uintptr_t i = 0; starters != nullptr && i < starters->Length(); ++i)
        if (TutorialTriggerBase* starter = starters->Data()[i].Get(); Alive(starter))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(starter));
}

void TutorialManager::CreateTutorialTriggerSystem(eTUTORIAL_TRIGGER eTrigger)
{
    AdoptNormalCompletion();
    // Chooses the kind but starts no step; the trigger counter stays as it was until
    // SetTutorialStep is called.
    IngTriggerType = eTrigger;
    PrepareTutorialSystem();
    // The names of all kinds go in together, so the map filled for one kind serves the next.
    // AllClearTutorialSystem empties it.
    if (TriggerStateMap->get_Count() == 0)
    {
        int32_t count = 0;
        const TriggerStepName* steps = TriggerStepNames(count);
        for (int32_t i = 0; i < count; ++i)
            TriggerStateMap->Add(steps[i].key, Str(steps[i].name));
    }
}

void TutorialManager::ExceptionScoutBtnClick()
{
    // The scout starter exists while the scout kind is unfinished, so a missing component means
    // that the click has nothing to start.
    if (!AdoptNormalCompletion() || IsProgressTutorial(eTutorialType::TRIGGER) ||
        get_gameObject()->GetComponent<TutorialTriggerSCOUT>() == nullptr)
        return;
    TutorialTriggerSCOUT::ExceptionScoutBtnClick();
}

void TutorialManager::SendTutorial(int32_t value, int32_t trigger)
{
    // Without a connection the message is logged and dropped, not kept for later, and the callers
    // go on with their local progress.
    if (!ServerLink::Screens::Reachable())
    {
        KestoEngine::Debug::LogError(Str(
            ("TutorialManager: no game connection; CS_Tutorial " + std::to_string(value) + " is not sent").c_str()));
        return;
    }
    ServerLink::Screens::ReqSendMsg(BuildTutorial(value, trigger), false);
}

void TutorialManager::ChangeTriggerStep()
{
    const int32_t key = m_TriggerCurrentStep;
    // Both sides are full keys with the kind in them. A key equal to the maximum still runs; the
    // next one completes the kind.
    if (DBManager::get_Instance()->MaxTriggerStep(IngTriggerType) < key)
    {
        CompleteTriggerTutorial();
        return;
    }
    ProcTriggerTutorial(key);
    // Starting the tasks may have moved the counter. Writing it again keeps it in line with the
    // state chosen below.
    m_TriggerCurrentStep = key;
    if (TutorialStateMachine == nullptr)
        return;
    brask::Ref<brask::String> name;
    // By now the step's tasks have started, so a key without a name is logged and doesn't stop
    // them.
    if (!TriggerStateMap->TryGetValue(key, name) || name == nullptr)
    {
        KestoEngine::Debug::LogError(
            Str(("TutorialManager: trigger step " + std::to_string(key) + " has no state class").c_str()));
        name = Str("");
    }
    TutorialStateMachine->ChangeState(name.Get());
}

void TutorialManager::ProcTriggerTutorial(int32_t nKey)
{
    ClearAddComponent();
    // Hidden before the tasks start, so that a task which opens a framed hole can show the frame
    // again.
    SetActivePossibleFrame(false);
    if (!Alive(m_ParentCurObject.Get()))
        return;
    DBManager* db = DBManager::get_Instance();
    const int32_t count = db->MaxTriggerTutorialListCount();
    const int32_t kind = static_cast<int32_t>(IngTriggerType);
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<TriggerTutorial> row = db->GetTriggerTutorialListData(i);
        // Several rows may share a step, and each starts its own task in list order.
        if (row != nullptr && row->get_TT_TriggerType() == kind &&
            kind * c_nTriggerJumpKey + row->get_TT_Step() == nKey)
            StartRowTask(row.Get(), "trigger step " + std::to_string(nKey));
    }
}

void TutorialManager::ClearCurrentTriggerTutorial()
{
    ClearCurrentObject();
    ClearAddComponent();
    ClearTriggerComponent();
    m_TriggerCurrentStep = 0;
    DestroyTutorialObjects();
}

void TutorialManager::CompleteTriggerTutorial()
{
    ClearCurrentTriggerTutorial();
    // The clearing above removed all starters. The new bit changes the total, which adds starters
    // for the kinds still open: a total of 1 with kind 4 becomes 5. The message below sends this
    // new total, so it has to come after.
    set_TotalTriggerType(m_eTotalTriggerType | static_cast<int32_t>(IngTriggerType));
    SendMessageTriggerComplete();
    if (IsEndTrigger())
        AllClearTutorialSystem();
}

void TutorialManager::SendMessageTriggerComplete()
{
    KestoEngine::Debug::Log(
        Str(("TutorialManager: trigger tutorials completed " + std::to_string(m_eTotalTriggerType)).c_str()));
    SendTutorial(c_nCompleteStep, m_eTotalTriggerType);
}

Tutorial* TutorialManager::NormalRow(int32_t index)
{
    return DBManager::get_Instance()->GetTutorialListData(index);
}

int32_t TutorialManager::NormalRowCount()
{
    return DBManager::get_Instance()->MaxTutorialListCount();
}

void TutorialManager::Normal_ChangeStep()
{
    const int32_t step = m_NormalCurrentStep;
    const int32_t count = NormalRowCount();
    // The last row is taken for the highest step, so the rows have to be sorted by step. With a
    // last row of 103, step 103 still runs and 104 completes the tutorial. The count test keeps an
    // empty list from being read at -1.
    if (count > 0 && NormalRow(count - 1)->get_TT_Step() < step)
    {
        CompleteTutorialNormal();
        return;
    }
    if (count == 0)
        KestoEngine::Debug::LogWarning(Str(
            ("TutorialManager: the tutorial list has no rows; step " + std::to_string(step) + " runs without its tasks")
                .c_str()));
    ProcNormalTutorial(step);
    m_NormalCurrentStep = step;
    if (TutorialStateMachine == nullptr)
        return;
    brask::Ref<brask::String> name;
    // A step outside the map, such as the left-out 104, falls back to the NOTHING state.
    if (!StateMap->TryGetValue(step, name) || name == nullptr)
        name = Str(kStepNames[0]);
    TutorialStateMachine->ChangeState(name.Get());
}

void TutorialManager::ProcNormalTutorial(int32_t nStep)
{
    ClearAddComponent();
    SetActivePossibleFrame(false);
    // Without the parent object no task can be added, but the caller still changes the state.
    if (!Alive(m_ParentCurObject.Get()))
        return;
    const int32_t count = NormalRowCount();
    for (int32_t i = 0; i < count; ++i)
    {
        brask::Ref<Tutorial> row = NormalRow(i);
        if (row != nullptr && row->get_TT_Step() == nStep)
            StartRowTask(row.Get(), "step " + std::to_string(nStep));
    }
}

void TutorialManager::StartRowTask(Tutorial* row, const std::string& step)
{
    // The row's type name is also the name of the task class, so a new type needs a registered
    // class of exactly that name. The subclass test has to pass before the cast below, which
    // checks nothing itself.
    const char* name = EnumName(row->get_TT_Type());
    BraskClass* klass = name != nullptr ? FindGameClass(Str(name)) : nullptr;
    if (klass == nullptr || !klass->IsSubclassOf(TT_Common::StaticClass()))
    {
        KestoEngine::Debug::LogError(
            Str(("TutorialManager: " + step + " names the task \"" + (name != nullptr ? name : "?") +
                 "\", which no task class bears; the row adds nothing")
                    .c_str()));
        return;
    }
    brask::Ref<TT_Common> task =
        static_cast<TT_Common*>(m_ParentCurObject->AddComponent(KestoEngine::TypeOfClass(klass)));
    // The row is handed over before the start, so the task has its data when StartComponent runs.
    task->SetTutorialData(row);
    task->StartComponent();
}

void TutorialManager::SetSaveCompleteTutorialNormal()
{
    SendTutorial(c_nCompleteStep, 0);
    // Set even when the message couldn't be sent, so the trigger tutorials can follow in this
    // session.
    m_NormalCurrentStep = c_nCompleteStep;
}

void TutorialManager::CompleteTutorialNormal()
{
    // Completion is recorded before the objects go. ClearTutorialNormal leaves the step counter
    // alone, so the complete value survives it.
    SetSaveCompleteTutorialNormal();
    ClearTutorialNormal();
    if (MenuMain* lobby =
            static_cast<MenuMain*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<MenuMain>())))
    {
        SetActive(lobby->centerMenuCharacter.Get(), true);
        if (static_cast<int32_t>(lobby->CurPage) == c_nLobbyMainPage)
        {
            // The notice list, gift box, boss mileage, package notice and request cool time are
            // the lobby's own widgets; they refresh when the lobby's main page is shown again.
            KestoEngine::Debug::Log(Str("TutorialManager: the lobby's main page refreshes its notices"));
        }
        lobby->SetMainHeroinSprite(nullptr);
        if (MsgBoxManager* boxes = MsgBoxManager::get_Instance(); Alive(boxes))
            if (MsgBoxYNBehaviour* yn = boxes->MsgBoxYN.Get(); Alive(yn))
                yn->OpenPlayPromoMovie();
    }
    // Null when no such object is in the scene; the event is then skipped and the rest still runs.
    if (auto* tracker = KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<MATEventManager>()))
        static_cast<MATEventManager*>(static_cast<brask::Object*>(tracker))->MATSendTutorialCompleteEvent();
    // The ad-tracking service hears of it after the attribution tracker; the line marks the call in
    // the log.
    KestoEngine::Debug::Log(Str("PartytrackManager.SendEventClearTutorial"));
    PartytrackManager::get_Instance()->SendEventClearTutorial();
}

// ---- Overlay

void TutorialManager::SetPossibleBG(Vector3 CenterPos, float fWidth, float fHeight)
{
    GameObject* bg = m_PossibleBGObject.Get();
    if (!Alive(bg))
        return;
    bg->SetActive(true);
    bg->get_transform()->set_localPosition(CenterPos);
    Transform* left = Child(bg, "Block_Left");
    if (left != nullptr)
    {
        // The left block's size is used for all four blocks, so the other three take on its scale
        // whatever the prefab gave them.
        const Vector3 scale = left->get_localScale();
        const float sx = scale.x;
        const float sy = scale.y;
        const float w = fWidth;
        const float h = fHeight;
        struct Place
        {
            const char* name;
            Vector3 pos;
        };
        // Each block's centre lies half the hole plus half the block from the middle, so its inner
        // edge meets the hole's edge. With blocks of 2000 and a hole of 200 by 100, the left one
        // sits at -1100 and ends at -100, and the top one sits at 1050 and begins at 50.
        const Place places[] = {{"Block_Left", Vector3(-sx / 2 - w / 2, 0.0f, -1.0f)},
                                {"Block_Right", Vector3(w / 2 + sx / 2, 0.0f, -1.0f)},
                                {"Block_Top", Vector3(0.0f, h / 2 + sy / 2, -1.0f)},
                                {"Block_Bottom", Vector3(0.0f, -sy / 2 - h / 2, -1.0f)}};
        for (const Place& p : places)
            if (Transform* block = Child(bg, p.name))
            {
                block->set_localPosition(p.pos);
                block->set_localScale(scale);
            }
    }
    // Both sizes have to be zero or less, or both at least the screen's: a hole of 0 by 50 still
    // counts as framed.
    const bool unframed =
        (fWidth <= 0.0f && fHeight <= 0.0f) || (fWidth >= c_fScreenWidth && fHeight >= c_fScreenHeight);
    if (Alive(m_BlackMaskPanel.Get()))
        m_BlackMaskPanel->set_clipRange(unframed ? KestoEngine::Vector4(0.0f, 0.0f, c_fOpenClipWidth, c_fOpenClipHeight)
                                                 : KestoEngine::Vector4(0.0f, 0.0f, fWidth, fHeight));
    if (Transform* frame = Child(bg, "SprFrame"))
    {
        frame->get_gameObject()->SetActive(!unframed);
        // A hole of 200 by 100 gets a frame of 228 by 128, which is 14 more on each side.
        frame->set_localScale(Vector3(fWidth + c_fFrameMargin, fHeight + c_fFrameMargin, 0.0f));
    }
}

// Moves the hole and keeps its size, clip and frame as the last full call left them.
void TutorialManager::SetPossibleBG(Vector3 CenterPos)
{
    GameObject* bg = m_PossibleBGObject.Get();
    if (!Alive(bg))
        return;
    bg->SetActive(true);
    bg->get_transform()->set_localPosition(CenterPos);
}

void TutorialManager::SetActivePossibleBG(bool bActive)
{
    SetActive(m_PossibleBGObject.Get(), bActive);
}

void TutorialManager::SetActivePossibleFrame(bool bActive)
{
    if (Transform* frame = Child(m_PossibleBGObject.Get(), "SprFrame"))
        frame->get_gameObject()->SetActive(bActive);
}

void TutorialManager::SetShowBlackMaskPanel(bool bShow)
{
    // Switches the panel component and not its object, so the clip range is kept for the next time
    // it is shown.
    if (Alive(m_BlackMaskPanel.Get()))
        m_BlackMaskPanel->set_enabled(bShow);
}

// ---- Clearing

void TutorialManager::ClearCurrentObject()
{
    if (!Alive(m_ParentCurObject.Get()))
        return;
    Transform* cur = m_ParentCurObject->get_transform();
    const int32_t count = cur->get_childCount();
    // The destroyed children stay in place until the frame ends, so the count and the indices hold
    // during the loop.
    for (int32_t i = 0; i < count; ++i)
    {
        GameObject* child = cur->GetChild(i)->get_gameObject();
        // The new name keeps GetObject from finding the piece until it is gone at the frame's end.
        child->set_name(brask::String::Concat(child->get_name(), Str("(Delete)")));
        DestroyObject(child);
    }
}

void TutorialManager::ClearAddComponent()
{
    if (!Alive(m_ParentCurObject.Get()))
        return;
    // The true includes inactive objects: tasks hidden by SetActiveCurrentObject(false) have to go
    // as well.
    brask::Ref<brask::Array<brask::Ref<TT_Common>>> tasks = m_ParentCurObject->GetComponentsInChildren<TT_Common>(true);
    // At once, so that a task of the step before never acts after the new step's tasks started
    // (an arrow's end would hide the new arrow's mask).
    for (uintptr_t i = 0; tasks != nullptr && i < tasks->Length(); ++i)
        if (TT_Common* task = tasks->Data()[i].Get(); Alive(task))
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(task));
}

void TutorialManager::DestroyTutorialObjects()
{
    if (Alive(m_TutorialAtlasList.Get()))
        DestroyObject(m_TutorialAtlasList->get_gameObject());
    DestroyObject(m_PossibleBGObject.Get());
    DestroyObject(m_TitleBarObject.Get());
    // The state is reached through the state machine, so it has to be destroyed before the machine
    // is dropped below.
    if (TutorialState* state = GetCurState())
        KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(state));
    // The objects still count as alive until the frame ends. If the fields kept them, a tutorial
    // prepared in the same frame would take them over and then lose them.
    m_TutorialAtlasList = nullptr;
    m_PossibleBGObject = nullptr;
    m_BlackMaskPanel = nullptr;
    m_TitleBarObject = nullptr;
    TutorialStateMachine = nullptr;
}

// Leaves the step counter, the trigger names and the starters alone, so trigger tutorials can
// follow.
void TutorialManager::ClearTutorialNormal()
{
    ClearCurrentObject();
    ClearAddComponent();
    StateMap->Clear();
    DestroyTutorialObjects();
    TutorialService::EndTutorialNormal = false;
    BeginnerManager::get_Instance()->CreateBattleInfoArrow();
}

void TutorialManager::AllClearTutorialSystem()
{
    ClearCurrentObject();
    ClearAddComponent();
    // Both counters go back to 0, the normal one even from its complete value;
    // AdoptNormalCompletion can take that over again from the account's record. The finished
    // trigger bits are kept.
    m_NormalCurrentStep = 0;
    m_TriggerCurrentStep = 0;
    StateMap->Clear();
    TriggerStateMap->Clear();
    DestroyTutorialObjects();
    ClearTriggerComponent();
}

void TutorialManager::ResetForTests()
{
    // Done without the owner test of OnDestroy, so no service or manager is carried from one test
    // into the next.
    TutorialService::Uninstall(&s_Service);
    s_Woken = nullptr;
    SingletonBehaviour<TutorialManager>::ResetForTests();
}

void TutorialManager::Register(brask::ClassBuilder<TutorialManager>& c)
{
    using Self = TutorialManager;
    // Some names differ from their members, such as DefaultCard for m_DefaultCard; a lookup by
    // name has to use the text given here.
    c.Name("", "TutorialManager")
        .Field("StateMap", &Self::StateMap)
        .Field("TriggerStateMap", &Self::TriggerStateMap)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_ParentCurObject", &Self::m_ParentCurObject, BRASK_FIELD_PRIVATE)
        .Field("m_PossibleBGObject", &Self::m_PossibleBGObject, BRASK_FIELD_PRIVATE)
        .Field("m_BlackMaskPanel", &Self::m_BlackMaskPanel, BRASK_FIELD_PRIVATE)
        .Field("m_TitleBarObject", &Self::m_TitleBarObject, BRASK_FIELD_PRIVATE)
        .Field("m_arTrigger", &Self::m_arTrigger, BRASK_FIELD_PRIVATE)
        .Field("m_NormalCurrentStep", &Self::m_NormalCurrentStep, BRASK_FIELD_PRIVATE)
        .Field("m_TriggerCurrentStep", &Self::m_TriggerCurrentStep, BRASK_FIELD_PRIVATE)
        .Field("m_eTotalTriggerType", &Self::m_eTotalTriggerType, BRASK_FIELD_PRIVATE)
        .Field("IngTriggerType", &Self::IngTriggerType)
        .Field("m_TutorialAtlasList", &Self::m_TutorialAtlasList, BRASK_FIELD_PRIVATE)
        .Field("TutorialStateMachine", &Self::TutorialStateMachine)
        .Field("DefaultCard", &Self::m_DefaultCard, BRASK_FIELD_PRIVATE)
        .Field("SetKickOffWin", &Self::m_SetKickOffWin, BRASK_FIELD_PRIVATE)
        .Field("KickOffWin", &Self::m_KickOffWin, BRASK_FIELD_PRIVATE)
        .Field("UserPlayerVorns", &Self::m_UserPlayerVorns, BRASK_FIELD_PRIVATE)
        .Field("RivalPlayerVorns", &Self::m_RivalPlayerVorns, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("CreateTutorialNormalSystem", &Self::CreateTutorialNormalSystem)
        .Method("Initialize", &Self::Initialize)
        .Method("SetNextStep", &Self::SetNextStep)
        .Method("SetSkipStep", &Self::SetSkipStep)
        .Method("ClearCurrentObject", &Self::ClearCurrentObject)
        .Method("ClearTutorialNormal", &Self::ClearTutorialNormal)
        .Method("AllClearTutorialSystem", &Self::AllClearTutorialSystem)
        .Method("ExecuteTrigger", &Self::ExecuteTrigger)
        .Method("AddTriggerComponent", &Self::AddTriggerComponent)
        .Method("ClearTriggerComponent", &Self::ClearTriggerComponent);
}

void TutorialState::ShowState(bool bShow)
{
    // Shows or hides the pieces of the manager that woke last; the state itself holds no reference
    // to them.
    if (TutorialManager* m = TutorialManager::Existing())
        m->SetActiveCurrentObject(bShow);
}

void TutorialState::Register(brask::ClassBuilder<TutorialState>& c)
{
    c.Name("", "TutorialState")
        .Field("m_Value", &TutorialState::m_Value)
        .Method("ShowState", &TutorialState::ShowState)
        .Method("ExecuteException", &TutorialState::ExecuteException)
        .Method("ExecuteExceptionAI", &TutorialState::ExecuteExceptionAI);
}

namespace
{
// Wraps get_Instance as a plain function without a result, so that its address can be handed to
// SetMaker. The service itself is installed later, when the manager wakes.
void MakeManager()
{
    TutorialManager::get_Instance();
}
} // namespace

// Has to run before the first step or starter is made, because task classes and starters are
// looked up by name.
void RegisterTutorialClasses()
{
    TutorialManager::StaticClass();
    TutorialState::StaticClass();
    RegisterTaskComponents();
    RegisterTutorialPieces();
    RegisterCharacterSelect();
    RegisterCourseSteps();
    RegisterTriggerTutorials();
    // Copied once, so that screens can read the ids without a manager. A later change to the
    // manager's own value doesn't reach the service.
    TutorialService::st_nEventChapterId = TutorialManager::c_nEventChapterId;
    TutorialService::st_nEventMatchId = TutorialManager::st_nEventMatchId;
    TutorialService::SetMaker(&MakeManager);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eDEFAULTCARD)
{
    c.Name("", "eDEFAULTCARD").EnumOf<int32_t>();
}

BRASK_ENUM_REGISTER(game::eTUTORIAL_TRIGGER)
{
    c.Name("", "eTUTORIAL_TRIGGER").EnumOf<int32_t>();
}
