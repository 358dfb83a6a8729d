#pragma once
// The single manager of the enabled, active animators that have a controller: the frame list
// (update modes other than 1) and the fixed-step list (update mode 1), each stepped from the
// player loop in two calls, FK-and-move and then retarget-IK-write. The lists are unordered; each
// animator keeps its index in each list.
#include "Runtime/Utilities/dynamic_array.h"

class Animator;
class JobScheduler;

class AnimatorManager
{
public:
    AnimatorManager();
    virtual ~AnimatorManager() = default;

    virtual void FixedUpdateFKMove();
    virtual void FixedUpdateRetargetIKWrite();
    virtual void UpdateFKMove();
    virtual void UpdateRetargetIKWrite();

    // Refuses an animator that is disabled, inactive or without a controller.
    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);

    dynamic_array<Animator*>& GetFrameList() { return m_Animators; }
    dynamic_array<Animator*>& GetFixedList() { return m_FixedAnimators; }

    // Creates the manager and fills the four animator slots of the player loop; the clean-up
    // frees it and empties the slots it filled.
    static void InitializeClass();
    static void CleanupClass();
    // For tests: empties both lists (the animators' indices are reset) and restores the
    // engine's scheduler.
    static void ResetForTests();

    // The scheduler the evaluation jobs go to; null: the engine's (none: every job runs on the
    // main thread).
    static void SetJobScheduler(JobScheduler* scheduler);
    static JobScheduler* GetJobScheduler();

private:
    dynamic_array<Animator*> m_Animators;
    dynamic_array<Animator*> m_FixedAnimators;
};

// Null before the animator's class initialization and after its clean-up.
AnimatorManager* GetAnimatorManager();
// Whether the frame steps run: a positive delta time, or real time advancing while the time
// scale is 0.
bool ShouldUpdateAnimator();
