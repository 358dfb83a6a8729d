#pragma once
// Classes of this area that are registered under their class ids but carry no stored data yet:
// the animator with only the accessors through which skinning reads its avatar data, and the
// override controller without a controller of its own. Each is replaced by its real
// implementation when its area is built; the class id, name, superclass and abstract flag below
// are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
// The animation component, the motion, the clip, the controller and the avatar have files of
// their own.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Motion.h"

namespace torvel
{
namespace animation
{
struct AvatarConstant;
struct AvatarMemory;
} // namespace animation
namespace skeleton
{
struct SkeletonPose;
}
} // namespace torvel

class Animator : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animator, Behaviour)

public:
    // The evaluation objects of the animator's avatar, built and stepped by whoever drives the
    // animator; the animator does not own them.
    struct AvatarData
    {
        const torvel::animation::AvatarConstant* avatarConstant = nullptr;
        const torvel::animation::AvatarMemory* avatarMemory = nullptr;
        // The global-space pose of the last evaluation.
        const torvel::skeleton::SkeletonPose* globalSpacePose = nullptr;
    };

    Animator(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_AvatarPlayback(label) {}
    // At class registration, on the main thread before any evaluation: marks the shared CRC-32
    // table of name ids filled, fills the muscle-clip slot tables and registers the old field
    // names of the state, controller and avatar constants; builds the humanoid name tables and
    // registers the animation module object.
    static void InitializeClass();
    // Removes the animation module object and frees the humanoid name tables.
    static void CleanupClass();

    Avatar* GetAvatar() const { return m_Avatar.Resolve(); }
    void SetAvatar(Avatar* avatar) { m_Avatar = avatar; }
    // Null without avatar data.
    const torvel::animation::AvatarConstant* GetAvatarConstant() const { return m_AvatarData.avatarConstant; }
    // The last evaluation's global-space pose once the avatar memory says it is ready, else null.
    const torvel::skeleton::SkeletonPose* GetGlobalSpaceSkeletonPose() const;
    void SetAvatarData(const AvatarData& data) { m_AvatarData = data; }
    // The recorder, without frame storage: recording is refused and playback finds nothing.
    AvatarPlayback& GetAvatarPlayback() { return m_AvatarPlayback; }

    // Whether the transform hierarchy is kept; clear in optimized mode.
    bool m_HasTransformHierarchy = true;

private:
    PPtr<Avatar> m_Avatar;
    AvatarData m_AvatarData;
    AvatarPlayback m_AvatarPlayback;
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorOverrideController, RuntimeAnimatorController)

public:
    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // No controller of its own yet: no constant, bindings, clips or names.
    torvel::animation::ControllerConstant* GetAsset() override { return nullptr; }
    AnimationSetBindings* GetAnimationSetBindings() override { return nullptr; }
    AnimationClipVector GetAnimationClips() const override { return {}; }
    std::string StringFromID(std::uint32_t) const override { return std::string(); }
    AnimationClipVector GetAnimationClipsToRegister() const override { return {}; }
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
