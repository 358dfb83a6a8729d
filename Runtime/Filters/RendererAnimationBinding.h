#pragma once
// Animation curves on renderers: reference curves on "m_Materials.Array.data[i]" put a material
// into slot i, float curves on "material.<name>" (or one component, "material.<name>.<c>") write
// the renderer's own property block, so the material asset stays untouched and every renderer
// animates on its own. Both bindings register with the generic binding cache for the renderer
// class.
#include "Runtime/Animation/GenericAnimationBindingCache.h"

// Custom binding kinds of the two bindings.
constexpr int kRendererMaterialSlotBinding = 21;
constexpr int kRendererMaterialPropertyBinding = 22;

class RendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve& bound) const override { return 0.0F; }
    void SetFloatValue(const BoundCurve& bound, float value) const override {}
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const override;
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const override { return std::string(); }
    std::string CurveAttributeToSerializedPath(const BoundCurve&) const override { return std::string(); }
};

class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    // The packed attribute: bits 0-27 the name (its 28-bit hash, then the bound name's index),
    // bits 28-29 the component, bits 30-31 the kind.
    enum Kind
    {
        kVectorComponent = 0,
        kColorComponent = 1,
        kFloat = 2,
    };

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override {}
    int GetPPtrValue(const BoundCurve& bound) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& binding) const override;
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const override;
    std::string SerializedPropertyPathToCurveAttribute(Object&, const char*) const override { return std::string(); }
    std::string CurveAttributeToSerializedPath(const BoundCurve&) const override { return std::string(); }
};

void InitializeRendererAnimationBindingInterface();
void CleanupRendererAnimationBindingInterface();
