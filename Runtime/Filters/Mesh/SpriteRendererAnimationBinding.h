#pragma once
// The animation binding of sprite renderers: object-reference curves on "m_Sprite" switch the
// renderer's sprite (flip-book animation). Installed by the renderer's class set-up under custom
// binding index 23.
#include <string>

#include "Runtime/Animation/GenericAnimationBindingCache.h"

constexpr int kSpriteRendererBindingIndex = 23;

class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0F; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const override;
    // Answers the class id the curve's references must have (Sprite, 213).
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const override;
};

void InitializeSpriteRendererAnimationBindingInterface();
void CleanupSpriteRendererAnimationBindingInterface();
// Frees and makes again the installed binding (tests).
void ResetSpriteRendererAnimationBindingForTests();
