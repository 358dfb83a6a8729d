#pragma once
// A component for the animation-binding tests and benchmarks: ten float fields (m_A to m_J) and a boolean
// byte that curves bind to, a count of the awakes animation sends it, and a count of the
// transform changes its game object's transform reports; plus the registration of the class and
// its transform-change handler before the engine's classes initialise.
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"

constexpr int ClassID_AnimationBindingProbe = 7;

class AnimationBindingProbe : public Component
{
    REGISTER_DERIVED_CLASS(AnimationBindingProbe, Component)

public:
    AnimationBindingProbe(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    DECLARE_OBJECT_SERIALIZE()

    float m_Values[10] = {};
    uint8_t m_Flag = 0;
    int animationAwakes = 0;
    int transformChanges = 0;
};

// Registers the probe class and its kTransformChanged handler, then initialises every engine
// class with its messages; once per process.
void StartEngineClassesWithBindingProbe();
