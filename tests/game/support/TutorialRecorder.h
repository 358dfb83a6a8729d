/*
 * Plays the tutorial service for tests: a test sets steps and flags, the code under test queries
 * them through TutorialService, and the requests it makes are kept as text for the test to
 * compare. Progress and set-up requests go into one list, while showing, hiding and detaching go
 * into another, so each keeps its own order but the order between the two is not recorded. There
 * is a single recorder, reached through Instance, which also installs it as the current service
 * and sets the reset hook. Call Instance before the code under test runs, otherwise that code
 * talks to whichever service was installed before.
 */
#pragma once
// A tutorial for the tests of the libraries below the tutorial (which do not link it): a test puts
// it at a step and reads back what the screens asked of it. Once a test has reached it, every
// reset of the tutorial service (ResetScreenServicesForTests among them) installs it fresh.
#include <string>
#include <utility> // std::move
#include <vector>

#include "game/core/TutorialService.h"

namespace game
{
// Steps and flags are plain members. Assigning a new recorder over the old one therefore clears
// everything, and a member added later is covered as long as it has an initialiser.
class TutorialRecorder : public TutorialService
{
public:
    class RecordedState : public CurrentState
    {
    public:
        void ShowState(bool bShow) override
        {
            // The state has no pointer to its recorder and goes through Instance. One call leaves
            // two entries: ShowState(true) records "ShowState true" and then
            // "SetActiveCurrentObject true".
            Instance().m_ViewCalls.emplace_back(bShow ? "ShowState true" : "ShowState false");
            Instance().SetActiveCurrentObject(bShow);
        }
        void ExecuteException() override { ++Exceptions; }
        int32_t get_Value() override { return m_Value; }
        void set_Value(int32_t value) override { m_Value = value; }
        int32_t m_Value = 0;
        int32_t Exceptions = 0;
    };

    static TutorialRecorder& Instance()
    {
        static TutorialRecorder recorder;
        // The hook is set on the first call and stays for the rest of the program. It sits in its
        // own static so that later calls skip it.
        static const bool hooked = [] {
            TutorialService::SetTestResetHook(&PutBackFresh);
            return true;
        }();
        (void)hooked;
        // Installed again whenever another service has become current, so calling Instance is
        // enough to take the service back.
        if (&TutorialService::Current() != &recorder)
            TutorialService::Install(&recorder);
        return recorder;
    }
    static void ResetForTests()
    {
        // Called for its side effect: the hook must be in place before the service is reset, or
        // the reset would not bring the recorder back.
        Instance();
        TutorialService::ResetForTests();
    }

    // Test controls.
    void SetProgressTutorial(bool inProgress) { m_NormalInProgress = inProgress; }
    void StartNormal() { m_NormalInProgress = true; }
    void SetNormalState(int32_t step) { m_NormalState = step; }
    void SetTriggerState(int32_t step) { m_TriggerState = step; }
    // Without this GetCurState returns null, which is the default, so a test can cover callers
    // with and without a running state.
    void SetCurStateForTests(bool has) { m_HasCurState = has; }
    RecordedState& State() { return m_CurState; }
    const std::vector<std::string>& Calls() const { return m_Calls; }
    const std::vector<std::string>& ViewCallsForTests() const { return m_ViewCalls; }
    int32_t TriggerTutorialsAdded() const { return m_TriggerTutorialsAdded; }

    bool IsProgressTutorial(eTutorialType type) override
    {
        // A trigger tutorial counts as running while its step is not 0. The normal one has its own
        // flag, so it can be in progress at step 0.
        return type == eTutorialType::NORMAL ? m_NormalInProgress : m_TriggerState != 0;
    }
    using TutorialService::IsProgressTutorial;
    // Needs both the flag and the step: a test that sets just SetNormalState(3) still gets false
    // for step 3.
    bool IsNormalState(int32_t step) override { return m_NormalInProgress && m_NormalState == step; }
    bool IsTriggerState(int32_t step) override { return m_TriggerState == step; }
    int32_t get_NormalCurrentStep() override { return m_NormalState; }
    CurrentState* GetCurState() override { return m_HasCurState ? &m_CurState : nullptr; }
    void SetNextStep() override
    {
        // The trigger step moves unconditionally, the normal step just when it is not 0. From
        // trigger 0 and normal 3 one call gives trigger 1 and normal 4, and the trigger tutorial
        // then counts as running.
        ++m_TriggerState;
        if (m_NormalState != 0)
            ++m_NormalState;
        m_Calls.emplace_back("SetNextStep");
    }
    void SetTutorialStep(eTutorialType type, int32_t nStep) override
    {
        if (type == eTutorialType::NORMAL)
        {
            // Setting a normal step also starts the normal tutorial, unlike the test control
            // SetNormalState, which changes the step alone.
            m_NormalInProgress = true;
            m_NormalState = nStep;
        }
        else
            m_TriggerState = nStep;
        // The entry holds the type's number and then the step, parted by spaces, and tests have to
        // compare it in that form.
        m_Calls.push_back("SetTutorialStep " + std::to_string(static_cast<int32_t>(type)) + " " +
                          std::to_string(nStep));
    }
    void CreateTutorialNormalSystem() override { m_Calls.emplace_back("CreateTutorialNormalSystem"); }
    void Initialize() override { m_Calls.emplace_back("Initialize"); }
    void ExecuteTrigger() override { m_Calls.emplace_back("ExecuteTrigger"); }
    void SetActiveCurrentObject(bool bActive) override
    {
        m_ViewCalls.emplace_back(bActive ? "SetActiveCurrentObject true" : "SetActiveCurrentObject false");
    }
    void DetachZundaAnchor() override { m_ViewCalls.emplace_back("DetachZundaAnchor"); }
    void ClearCurrentObject() override { m_Calls.emplace_back("ClearCurrentObject"); }
    void ClearTutorialNormal() override { m_NormalInProgress = false; }
    void AllClearTutorialSystem() override
    {
        // The normal step keeps its value here, so get_NormalCurrentStep still returns it although
        // IsNormalState now answers false.
        m_NormalInProgress = false;
        m_TriggerState = 0;
        m_Calls.emplace_back("AllClearTutorialSystem");
    }
    void ClearTriggerComponent() override { m_Calls.emplace_back("ClearTriggerComponent"); }
    // The recorder takes the card the account record holds at the call from the test.
    void SetDefaultCard() override { m_Calls.emplace_back("SetDefaultCard"); }
    void set_TotalTriggerType(int32_t flags) override
    {
        // Counts an assignment that changes the flags or sets them to 0. Setting 4, 4, 0, 0 on a
        // fresh recorder counts three times: the repeated 4 is left out, the repeated 0 is not.
        if (flags != m_TotalTriggerType || flags == 0)
            ++m_TriggerTutorialsAdded;
        m_TotalTriggerType = flags;
    }
    int32_t get_TotalTriggerType() override { return m_TotalTriggerType; }
    bool get_SetKickOffWin() override { return m_SetKickOffWin; }
    void set_SetKickOffWin(bool value) override { m_SetKickOffWin = value; }
    bool get_KickOffWin() override { return m_KickOffWin; }
    void set_KickOffWin(bool value) override { m_KickOffWin = value; }
    int32_t get_UserPlayerVorns() override { return m_UserVorns; }
    void set_UserPlayerVorns(int32_t value) override { m_UserVorns = value; }
    int32_t get_RivalPlayerVorns() override { return m_RivalVorns; }
    void set_RivalPlayerVorns(int32_t value) override { m_RivalVorns = value; }

private:
    static void PutBackFresh()
    {
        TutorialRecorder& recorder = Instance();
        // The same object is overwritten rather than replaced, so references a test took from
        // Instance or State stay valid and see the cleared values.
        recorder = TutorialRecorder();
        TutorialService::Install(&recorder);
    }

    bool m_SetKickOffWin = false;
    bool m_KickOffWin = false;
    bool m_NormalInProgress = false;
    int32_t m_TriggerState = 0;
    int32_t m_NormalState = 0;
    bool m_HasCurState = false;
    RecordedState m_CurState;
    std::vector<std::string> m_ViewCalls;
    std::vector<std::string> m_Calls;
    int32_t m_TotalTriggerType = 0;
    int32_t m_TriggerTutorialsAdded = 0;
    int32_t m_UserVorns = 0;
    int32_t m_RivalVorns = 0;
};
} // namespace game
