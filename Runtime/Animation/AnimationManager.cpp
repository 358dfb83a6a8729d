/*
 * Drives legacy animation from a single manager and copies animation states to and from plain
 * records for networking. One callback fills both player loop slots and calls Update, which asks
 * the time manager which list is due and hands its current time to the components. The manager and
 * the provider live in file-level pointers that InitializeClass sets up and CleanupClass tears
 * down. GetAnimationManager can also create the manager, but that alone does not hook it into the
 * player loop.
 */
#include "Runtime/Animation/AnimationManager.h"

#include <algorithm>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"

namespace
{
AnimationManager* s_Manager = nullptr;
AnimationStateNetworkProvider* s_Provider = nullptr;

// Serves the frame slot and the fixed-step slot alike; Update finds out from the time manager
// which one is running. The null test makes a call after the clean-up do nothing.
void LegacyAnimationUpdate()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

// Unlinks what is left of a pass's iteration list, also when an update throws.
struct IterationList
{
    AnimationManager::AnimationList list;
    ~IterationList() { list.clear(); }
};
} // namespace

AnimationManager::~AnimationManager()
{
    m_Animations.clear();
    m_FixedAnimations.clear();
}

void AnimationManager::Update()
{
    TimeManager& time = GetTimeManager();
    const double now = time.GetCurTime();
    AnimationList& chosen = time.IsUsingFixedTimeStep() ? m_FixedAnimations : m_Animations;
    // Each component goes back to the end of the manager's list before it updates: one that
    // leaves during the pass is no longer in the iteration list, one that joins waits for the
    // next pass, and the order stays as it was.
    IterationList pass;
    pass.list.append(chosen);
    // The loop ends because push_back moves the node out of the pass. With A, B and C listed, if
    // B's update unlinks C, the pass is then empty and the list holds A and B.
    while (!pass.list.empty())
    {
        ListNode<Animation>* node = pass.list.first();
        chosen.push_back(*node);
        node->GetData()->UpdateAnimation(now);
    }
}

void AnimationManager::InitializeClass()
{
    if (s_Manager == nullptr)
        s_Manager = new AnimationManager();
    gPlayerLoopCallbacks.LegacyAnimationUpdate = &LegacyAnimationUpdate;
    gPlayerLoopCallbacks.LegacyFixedAnimationUpdate = &LegacyAnimationUpdate;
    InitializeAnimationStateNetworkProvider();
}

void AnimationManager::CleanupClass()
{
    delete s_Manager;
    s_Manager = nullptr;
    // A slot is emptied if it still holds this callback; another function installed there stays.
    if (gPlayerLoopCallbacks.LegacyAnimationUpdate == &LegacyAnimationUpdate)
        gPlayerLoopCallbacks.LegacyAnimationUpdate = nullptr;
    if (gPlayerLoopCallbacks.LegacyFixedAnimationUpdate == &LegacyAnimationUpdate)
        gPlayerLoopCallbacks.LegacyFixedAnimationUpdate = nullptr;
    CleanupAnimationStateNetworkProvider();
}

void AnimationManager::ResetForTests()
{
    if (s_Manager == nullptr)
        return;
    s_Manager->m_Animations.clear();
    s_Manager->m_FixedAnimations.clear();
}

AnimationManager& GetAnimationManager()
{
    if (s_Manager == nullptr)
        s_Manager = new AnimationManager();
    return *s_Manager;
}

bool AnimationManagerExists()
{
    return s_Manager != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Network provider

int AnimationStateNetworkProvider::GetNetworkAnimationStateCount(Animation& animation)
{
    return animation.GetStateCount();
}

// Copies by index: with 3 states and a count of 5, entries 0 to 2 are written and entries 3 and 4
// keep what they held. A negative count copies nothing.
void AnimationStateNetworkProvider::GetNetworkAnimationState(Animation& animation, AnimationStateForNetwork* states,
                                                             int count)
{
    // A count beyond the states reads nothing past them.
    const int n = std::min(count, animation.GetStateCount());
    for (int i = 0; i < n; ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        states[i].enabled = state.GetEnabled();
        states[i].weight = state.GetWeight();
        states[i].time = float(state.GetTime());
    }
}

void AnimationStateNetworkProvider::SetNetworkAnimationState(Animation& animation,
                                                             const AnimationStateForNetwork* states, int count)
{
    const int n = std::min(count, animation.GetStateCount());
    for (int i = 0; i < n; ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        state.SetEnabled(states[i].enabled);
        state.SetWeight(states[i].weight);
        // SetTime wraps the time again and asks for a new event search, so events between the old
        // and the received time do not fire.
        state.SetTime(states[i].time);
    }
}

void InitializeAnimationStateNetworkProvider()
{
    if (s_Provider == nullptr)
        s_Provider = new AnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(s_Provider);
}

void CleanupAnimationStateNetworkProvider()
{
    // Unregisters before the delete so that the interface is not left with a dangling pointer. A
    // different registered provider is left in place.
    if (GetIAnimationStateNetworkProvider() == s_Provider)
        SetIAnimationStateNetworkProvider(nullptr);
    delete s_Provider;
    s_Provider = nullptr;
}
