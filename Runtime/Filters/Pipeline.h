#pragma once
// The empty pipeline component: registered under its class id so scenes that carry one load; it
// stores nothing beyond its component part and does nothing.
#include "Runtime/BaseClasses/GameObject.h"

class Pipeline : public Component
{
    REGISTER_DERIVED_CLASS(Pipeline, Component)

public:
    Pipeline(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Pipeline();
