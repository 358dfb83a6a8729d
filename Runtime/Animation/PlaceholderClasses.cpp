/*
 * Enters the Animation module in the module table with two callbacks, one of which registers the
 * module's classes one after another.
 */
#include "Runtime/Animation/PlaceholderClasses.h"

#include "Runtime/Modules/ModuleRegistration.h"

void RegisterAnimationClasses(ClassRegistrationContext&)
{
    RegisterClass_Animation();
    RegisterClass_AnimationClip();
    RegisterClass_RuntimeAnimatorController();
    RegisterClass_AnimatorController();
    RegisterClass_Animator();
    RegisterClass_Avatar();
    RegisterClass_Motion();
    RegisterClass_AnimatorOverrideController();
}

// Deliberately empty: it gives the module's registerIcallsCallback a real function to point at.
void RegisterAnimationICallModule() {}

void RegisterModule_Animation()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterAnimationClasses;
    info.registerIcallsCallback = &RegisterAnimationICallModule;
    RegisterModuleInfo(info);
}
