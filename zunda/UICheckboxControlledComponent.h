#pragma once
// UICheckboxControlledComponent: enables or disables a behaviour with the checkbox on its object
// (inverted with `inverse`), through the checkbox's callback list when there is one, else through
// its default "OnActivate" message.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UICheckboxControlledComponent : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICheckboxControlledComponent, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Behaviour> target;
    bool inverse;
    bool mUsingDelegates;

    void Start();
    void OnActivateDelegate(bool isActive);
    // The checkbox's default message; ignored when the callback list already serves this one.
    void OnActivate(bool isActive);
};
} // namespace zunda
