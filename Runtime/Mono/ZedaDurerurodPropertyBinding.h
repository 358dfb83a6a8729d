#pragma once
// The animation binding of script behaviours: a curve on "m_Enabled" switches the behaviour on
// and off through SetEnabled, so the behaviour joins and leaves its managers as the curve steps.
// Registered with the generic binding cache for the script behaviour class under custom binding
// index 24 when the class is initialized, freed when it is cleaned up.
#include <string>

#include "Runtime/Animation/GenericAnimationBindingCache.h"

// The custom binding index of script-behaviour curves.
constexpr int kZedaDurerurodBindingIndex = 24;

class ZedaDurerurodPropertyBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const override;
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const override;
};

void InitializeZedaDurerurodAnimationBindingInterface();
void CleanupZedaDurerurodAnimationBindingInterface();
// The installed binding, null when none (tests).
ZedaDurerurodPropertyBinding* GetZedaDurerurodAnimationBinding();
