#pragma once
// The abstract base of the audio behaviours (sources and listeners): a behaviour with no fields of
// its own, whose concrete classes each register themselves with the audio manager.
#include "Runtime/GameCode/Behaviour.h"

class AudioBehaviour : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Behaviour)

public:
    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_AudioBehaviour();
