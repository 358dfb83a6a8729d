#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"

IMPLEMENT_CLASS(Avatar)
IMPLEMENT_ABSTRACT_CLASS(RuntimeAnimatorController)
IMPLEMENT_CLASS(AnimatorController)
IMPLEMENT_CLASS(Animator)
IMPLEMENT_CLASS(AnimatorOverrideController)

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

void RegisterAnimationICallModule() {}

void RegisterModule_Animation()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterAnimationClasses;
    info.registerIcallsCallback = &RegisterAnimationICallModule;
    RegisterModuleInfo(info);
}
