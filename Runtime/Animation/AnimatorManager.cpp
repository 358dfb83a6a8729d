/*
 * Steps the registered animators from the player loop, handing a whole list at a time to
 * Animator::UpdateAvatars. The loop calls plain functions held in gPlayerLoopCallbacks, which
 * forward to the one manager in s_Manager; its step methods first ask the time manager whether to
 * run. AddAnimator appends to one list and stores the position in the animator itself, so
 * RemoveAnimator needs no search. An index of -1 means not listed, and every change to a list must
 * keep these indices in agreement with it.
 */
#include "Runtime/Animation/AnimatorManager.h"

#include <cmath>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
AnimatorManager* s_Manager = nullptr;
JobScheduler* s_Scheduler = nullptr;

// The slots take plain function pointers, so this forwarder and the three below look up s_Manager
// at call time and do nothing when it is null.
void FixedUpdateRetargetIKWriteHook()
{
    if (s_Manager != nullptr)
        s_Manager->FixedUpdateRetargetIKWrite();
}
void UpdateRetargetIKWriteHook()
{
    if (s_Manager != nullptr)
        s_Manager->UpdateRetargetIKWrite();
}
void UpdateFKMoveHook()
{
    if (s_Manager != nullptr)
        s_Manager->UpdateFKMove();
}
void FixedUpdateFKMoveHook()
{
    if (s_Manager != nullptr)
        s_Manager->FixedUpdateFKMove();
}

float DeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

float UnscaledDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetUnscaledDeltaTime()) : 0.0f;
}

float FixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

// Removes in constant time by moving the last element into the gap: with [A, B, C] and index 0, C
// goes to 0, is told so, and the list becomes [C, B]. The index must lie in the list. If the
// removed animator is itself the last, setIndex gives it its old index again, so the caller must
// write -1 afterwards, not before.
void RemoveFrom(dynamic_array<Animator*>& list, int index, void (Animator::*setIndex)(int))
{
    Animator* last = list.back();
    list[size_t(index)] = last;
    (last->*setIndex)(index);
    list.pop_back();
}
} // namespace

AnimatorManager::AnimatorManager() : m_Animators(kMemAnimation), m_FixedAnimators(kMemAnimation) {}

bool ShouldUpdateAnimator()
{
    if (DeltaTime() > 0)
        return true;
    TimeManager* time = GetTimeManagerPtr();
    // Covers a paused game: at time scale 0 the scaled delta is 0, yet 0.016 s of real time lets
    // the step run. At scale 0.5 a zero delta gives false.
    return time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f && UnscaledDeltaTime() > 0;
}

// First half of the frame step; UpdateRetargetIKWrite passes the two flags swapped. While paused,
// the scaled delta handed over is 0 and the last argument carries the elapsed time.
void AnimatorManager::UpdateFKMove()
{
    if (!m_Animators.empty() && ShouldUpdateAnimator())
        Animator::UpdateAvatars(m_Animators.data(), m_Animators.size(), DeltaTime(), true, false, UnscaledDeltaTime());
}

void AnimatorManager::UpdateRetargetIKWrite()
{
    if (!m_Animators.empty() && ShouldUpdateAnimator())
        Animator::UpdateAvatars(m_Animators.data(), m_Animators.size(), DeltaTime(), false, true, UnscaledDeltaTime());
}

void AnimatorManager::FixedUpdateFKMove()
{
    // A zero step, also the result without a time manager, skips the fixed list; the time scale is
    // not tested here.
    const float step = FixedDeltaTime();
    if (!m_FixedAnimators.empty() && step != 0)
        Animator::UpdateAvatars(m_FixedAnimators.data(), m_FixedAnimators.size(), step, true, false, 0.0f);
}

void AnimatorManager::FixedUpdateRetargetIKWrite()
{
    const float step = FixedDeltaTime();
    if (!m_FixedAnimators.empty() && step != 0)
        Animator::UpdateAvatars(m_FixedAnimators.data(), m_FixedAnimators.size(), step, false, true, 0.0f);
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    GameObject* go = animator.GetGameObjectPtr();
    if (!animator.GetEnabled() || go == nullptr || !go->IsActive() || !animator.IsValid())
        return;
    if (animator.GetUpdateMode() == Animator::kUpdateAnimatePhysics)
    {
        // Already listed: a second entry would leave one stored index for two positions.
        if (animator.GetFixedListIndex() != -1)
            return;
        animator.SetFixedListIndex(int(m_FixedAnimators.size()));
        m_FixedAnimators.push_back(&animator);
    }
    else
    {
        if (animator.GetFrameListIndex() != -1)
            return;
        animator.SetFrameListIndex(int(m_Animators.size()));
        m_Animators.push_back(&animator);
    }
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    // Both indices are tested, not the update mode, so an animator whose mode changed after it was
    // added is still found.
    if (animator.GetFrameListIndex() != -1)
    {
        RemoveFrom(m_Animators, animator.GetFrameListIndex(), &Animator::SetFrameListIndex);
        animator.SetFrameListIndex(-1);
    }
    if (animator.GetFixedListIndex() != -1)
    {
        RemoveFrom(m_FixedAnimators, animator.GetFixedListIndex(), &Animator::SetFixedListIndex);
        animator.SetFixedListIndex(-1);
    }
}

void AnimatorManager::InitializeClass()
{
    if (s_Manager == nullptr)
        s_Manager = KESTO_NEW_ALIGNED(AnimatorManager, kMemAnimation, 16)();
    gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = &FixedUpdateRetargetIKWriteHook;
    gPlayerLoopCallbacks.AnimatorUpdateRetargetIKWrite = &UpdateRetargetIKWriteHook;
    gPlayerLoopCallbacks.AnimatorUpdateFKMove = &UpdateFKMoveHook;
    gPlayerLoopCallbacks.AnimatorFixedUpdateFKMove = &FixedUpdateFKMoveHook;
}

void AnimatorManager::CleanupClass()
{
    KESTO_DELETE(s_Manager, kMemAnimation);
    s_Manager = nullptr;
    // A slot is emptied only while it still holds the hook set by InitializeClass; another
    // function put there stays.
    if (gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite == &FixedUpdateRetargetIKWriteHook)
        gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = nullptr;
    if (gPlayerLoopCallbacks.AnimatorUpdateRetargetIKWrite == &UpdateRetargetIKWriteHook)
        gPlayerLoopCallbacks.AnimatorUpdateRetargetIKWrite = nullptr;
    if (gPlayerLoopCallbacks.AnimatorUpdateFKMove == &UpdateFKMoveHook)
        gPlayerLoopCallbacks.AnimatorUpdateFKMove = nullptr;
    if (gPlayerLoopCallbacks.AnimatorFixedUpdateFKMove == &FixedUpdateFKMoveHook)
        gPlayerLoopCallbacks.AnimatorFixedUpdateFKMove = nullptr;
}

void AnimatorManager::ResetForTests()
{
    s_Scheduler = nullptr;
    if (s_Manager == nullptr)
        return;
    // With a stale index, AddAnimator would take the animator for listed and refuse it.
    for (Animator* animator : s_Manager->m_Animators)
        animator->SetFrameListIndex(-1);
    for (Animator* animator : s_Manager->m_FixedAnimators)
        animator->SetFixedListIndex(-1);
    s_Manager->m_Animators.clear();
    s_Manager->m_FixedAnimators.clear();
}

void AnimatorManager::SetJobScheduler(JobScheduler* scheduler)
{
    s_Scheduler = scheduler;
}

JobScheduler* AnimatorManager::GetJobScheduler()
{
    return s_Scheduler != nullptr ? s_Scheduler : GetJobSchedulerPtr();
}

AnimatorManager* GetAnimatorManager()
{
    return s_Manager;
}
