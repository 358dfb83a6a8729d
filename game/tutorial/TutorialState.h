#pragma once
// TutorialState: the base of the tutorial's step states. The manager's state machine adds the
// step's class (named after its eTutorialStep member) to the manager's object when the step
// starts and destroys it when the next one starts. The base keeps the step's value and gives the
// three hooks the manager, the scene loader and the lobby call.
#include <cstdint>

#include "game/core/StateMachine.h"

namespace game
{
class TutorialState : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TutorialState, KestoEngine::ZedaDurerurod)
public:
    // The value the step keeps; the lobby carries it over when it moves a returning player to
    // another step, and the clear screen takes it as the match's result.
    int32_t m_Value;

    void SetVal(int32_t val) { m_Value = val; }
    // Shows or hides the tutorial's pieces and overlay (TutorialManager.SetActiveCurrentObject).
    virtual void ShowState(bool bShow);
    // The lobby opened while this step ran; a step that must move on then overrides it.
    virtual void ExecuteException() {}
    virtual void ExecuteExceptionAI() {}
};
} // namespace game
