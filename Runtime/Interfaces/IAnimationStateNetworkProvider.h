#pragma once
// The bridge through which networking reads and writes an animation's states.

class Animation;

// One animation state as networking sends it, in the animation's state order.
struct AnimationStateForNetwork
{
    bool enabled;
    float weight;
    float time;
};

class IAnimationStateNetworkProvider
{
public:
    virtual int GetNetworkAnimationStateCount(Animation& animation) = 0;
    virtual void GetNetworkAnimationState(Animation& animation, AnimationStateForNetwork* states, int count) = 0;
    virtual void SetNetworkAnimationState(Animation& animation, const AnimationStateForNetwork* states, int count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
// Replaces any earlier instance; the provider installs null at its clean-up.
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
