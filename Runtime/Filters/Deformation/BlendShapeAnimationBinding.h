#pragma once
// The animation binding of blend-shape weights: curves named "blendShape." plus a channel name
// drive the SkinnedMeshRenderer's weight of the channel whose name hash is the CRC-32 of that
// name. Installed by the renderer's class set-up under custom binding index 20.
#include <string>

#include "Runtime/Animation/GenericAnimationBindingCache.h"

// The custom binding index of blend-shape curves.
constexpr int kBlendShapeBindingIndex = 20;

class BlendshapePropertyBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const override;
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const override;
    std::string CurveAttributeToSerializedPath(const BoundCurve& bound) const override;
};

void InitializeBlendShapeAnimationBindingInterface();
void CleanupBlendShapeAnimationBindingInterface();
// Frees and makes again the installed binding (tests).
void ResetBlendShapeAnimationBindingForTests();
