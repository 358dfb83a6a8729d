#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/crc32.h"

IMPLEMENT_CLASS_HAS_INIT(Animator)
IMPLEMENT_CLASS(AnimatorOverrideController)

void Animator::InitializeClass()
{
    torvel::crc32_table::init_table();
    // The slot names and ids of muscle clips, built once before any clip is evaluated.
    torvel::animation::InitializeMuscleClipTables();
    torvel::statemachine::StateConstant::InitializeClass();
    // Old files name the layers and the avatar skeleton differently.
    torvel::animation::ControllerConstant::InitializeClass();
    torvel::animation::AvatarConstant::InitializeClass();
    HumanTrait::InitializeClass();
}

void Animator::CleanupClass()
{
    HumanTrait::CleanupClass();
}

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
