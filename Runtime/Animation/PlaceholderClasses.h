#pragma once
// The animation module's class registration: the registration functions of its classes, called
// in the module's fixed order, and the module's entry in the module table.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
// Every class of the module has a file of its own.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Motion.h"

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
