#include "Runtime/Animation/PlaceholderClasses.h"

#include "Runtime/Animation/TorvelAnimation.h"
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
    TorvelAnimation::InitializeClass();
    torvel::statemachine::StateConstant::InitializeClass();
    // Old files name the layers and the avatar skeleton differently.
    torvel::animation::ControllerConstant::InitializeClass();
    torvel::animation::AvatarConstant::InitializeClass();
    HumanTrait::InitializeClass();
}

void Animator::CleanupClass()
{
    TorvelAnimation::CleanupClass();
    HumanTrait::CleanupClass();
}

const torvel::skeleton::SkeletonPose* Animator::GetGlobalSpaceSkeletonPose() const
{
    const torvel::animation::AvatarMemory* memory = m_AvatarData.avatarMemory;
    return memory != nullptr && memory->m_SkeletonPoseOutputReady ? m_AvatarData.globalSpacePose : nullptr;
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
