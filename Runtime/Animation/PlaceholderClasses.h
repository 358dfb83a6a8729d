#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
// The animation component, the motion, the clip, the controller and the avatar have files of
// their own.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Motion.h"

class Animator : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animator, Behaviour)

public:
    Animator(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // At class registration, on the main thread before any evaluation: marks the shared CRC-32
    // table of name ids filled, fills the muscle-clip slot tables and registers the state
    // constant's old field names; builds the humanoid name tables.
    static void InitializeClass();
    // Frees the humanoid name tables.
    static void CleanupClass();
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorOverrideController, RuntimeAnimatorController)

public:
    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Avatar();
void RegisterClass_RuntimeAnimatorController();
void RegisterClass_Motion();
void RegisterClass_AnimationClip();
void RegisterClass_AnimatorController();
void RegisterClass_Animator();
void RegisterClass_Animation();
void RegisterClass_AnimatorOverrideController();

struct ClassRegistrationContext;
// The Animation module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterAnimationClasses(ClassRegistrationContext& context);
void RegisterAnimationICallModule();
// Appends the Animation module to the module table.
void RegisterModule_Animation();
