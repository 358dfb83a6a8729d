#pragma once
// The enabled legacy animation components in two lists, the frame list and the fixed-step list,
// advanced from the player loop once per frame and once per fixed step; and the provider through
// which networking reads and writes a component's states.
#include "Runtime/BaseClasses/GameObject.h" // ListT
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"

class Animation;

class AnimationManager
{
public:
    typedef ListT<Animation> AnimationList;

    AnimationManager() = default;
    ~AnimationManager();

    // Advances the fixed-step list inside a fixed step, else the frame list.
    void Update();

    void AddAnimation(ListNode<Animation>& node) { m_Animations.push_back(node); }
    void AddFixedAnimation(ListNode<Animation>& node) { m_FixedAnimations.push_back(node); }
    AnimationList& GetAnimations() { return m_Animations; }
    AnimationList& GetFixedAnimations() { return m_FixedAnimations; }

    // Creates the manager, fills both animation slots of the player loop and creates the
    // network provider; the clean-up undoes all three.
    static void InitializeClass();
    static void CleanupClass();
    // Empties both lists, for tests that leave components behind.
    static void ResetForTests();

private:
    AnimationList m_Animations;
    AnimationList m_FixedAnimations;
};

// The manager; created on first use when the class initialisation has not run.
AnimationManager& GetAnimationManager();
// True between the class initialisation and its clean-up (or a first use).
bool AnimationManagerExists();

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
public:
    int GetNetworkAnimationStateCount(Animation& animation) override;
    void GetNetworkAnimationState(Animation& animation, AnimationStateForNetwork* states, int count) override;
    void SetNetworkAnimationState(Animation& animation, const AnimationStateForNetwork* states, int count) override;
    virtual ~AnimationStateNetworkProvider() = default;
};

void InitializeAnimationStateNetworkProvider();
void CleanupAnimationStateNetworkProvider();
