#pragma once
// What the libraries below the tutorial ask of it: whether a tutorial runs and at which step, the
// step changes the screens make, the view the scene loader tidies, and the match settings the
// tutorial's rows leave for the next match. The tutorial (game/tutorial) sits above the
// connection and the tables; it installs itself here when its manager wakes, so no library below
// it links it. While none is installed no tutorial runs: every query answers "none" and every
// command does nothing (this base class's own behaviour).
#include <cstdint>

namespace game
{
enum class eTutorialType : int32_t
{
    NORMAL = 0,
    TRIGGER = 1,
    MAX = 2,
};

class TutorialService
{
public:
    // The step value of a completed normal tutorial.
    static constexpr int32_t kFinishedStep = 10000;
    // Set by the end of the normal tutorial; while set, scene changes leave the view alone.
    static inline bool EndTutorialNormal = false;
    // The chapter of the tutorial's story event; -1 (no chapter) until the tutorial names it.
    static inline int32_t st_nEventChapterId = -1;
    // The match of the tutorial's story event; 0 (no match) until the tutorial names it.
    static inline int32_t st_nEventMatchId = 0;

    // The current step's state, as the screens reach it.
    class CurrentState
    {
    public:
        virtual ~CurrentState() = default;
        virtual void ShowState(bool bShow) {}
        virtual void ExecuteException() {}
        // The value the step keeps (the clear screen takes it as the match's result).
        virtual int32_t get_Value() { return 0; }
        virtual void set_Value(int32_t value) {}
    };

    virtual ~TutorialService() = default;

    // The installed tutorial; when none is, the maker given by the tutorial's registration makes
    // it (its manager installs itself as it wakes); without either, the "no tutorial" service.
    static TutorialService& Current();
    static void Install(TutorialService* service);
    // Removes the service when it is the installed one.
    static void Uninstall(TutorialService* service);
    static void SetMaker(void (*make)());
    // No service, no maker, the statics back to their start (tests start as a fresh process would);
    // then the test hook runs, which a test tutorial sets to put itself back fresh.
    static void ResetForTests();
    static void SetTestResetHook(void (*hook)());

    // Queries.
    virtual bool IsProgressTutorial(eTutorialType eType) { return false; }
    bool IsProgressTutorial()
    {
        return IsProgressTutorial(eTutorialType::NORMAL) || IsProgressTutorial(eTutorialType::TRIGGER);
    }
    virtual bool IsNormalState(int32_t eStep) { return false; }
    virtual bool IsTriggerState(int32_t nStep) { return false; }
    // The normal tutorial's step, 0 when none stands.
    virtual int32_t get_NormalCurrentStep() { return 0; }
    // The current step's state, or null.
    virtual CurrentState* GetCurState() { return nullptr; }

    // Step control.
    virtual void SetNextStep() {}
    virtual void SetTutorialStep(eTutorialType eType, int32_t nStep) {}
    virtual void CreateTutorialNormalSystem() {}
    virtual void Initialize() {}
    virtual void ExecuteTrigger() {}
    // The lobby's transfer-market button: starts the scout tutorial at its market step while its
    // starter stands and no trigger tutorial runs.
    virtual void ExceptionScoutBtnClick() {}
    virtual void ReqSendSaveStep() {}

    // The view and the clearing.
    virtual void SetActiveCurrentObject(bool bActive) {}
    virtual void DetachZundaAnchor() {}
    virtual void ClearCurrentObject() {}
    virtual void ClearTutorialNormal() {}
    virtual void AllClearTutorialSystem() {}
    virtual void ClearTriggerComponent() {}

    // The starting card, taken over from the account record.
    virtual void SetDefaultCard() {}
    virtual int32_t get_DefaultCard() { return 0; }
    // The completed trigger tutorials (a bit set).
    virtual void set_TotalTriggerType(int32_t flags) {}
    virtual int32_t get_TotalTriggerType() { return 0; }

    // Match settings the rows write and the next match reads while the normal tutorial runs.
    virtual bool get_SetKickOffWin() { return false; }
    virtual void set_SetKickOffWin(bool value) {}
    virtual bool get_KickOffWin() { return false; }
    virtual void set_KickOffWin(bool value) {}
    virtual int32_t get_UserPlayerVorns() { return 0; }
    virtual void set_UserPlayerVorns(int32_t value) {}
    virtual int32_t get_RivalPlayerVorns() { return 0; }
    virtual void set_RivalPlayerVorns(int32_t value) {}
};
} // namespace game
