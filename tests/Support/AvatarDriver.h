#pragma once
// What an animator does with its avatar and controller, for the tests and benchmarks of the
// avatar evaluation until the animator component does it itself: the data set built in the
// animator's order (avatar constant, input, memory, workspace, output, avatar bindings; then the
// generic bindings, controller memory, animation-set memory, controller workspace, dynamic values
// and one goto record per layer), handed to the animator's accessors, and stepped the way the
// animator's update steps it: the frame's plain delta time, one job group per step (state
// machines, layers and motion; retargeting; IK and the final pose; writing), the main-thread
// writes after the groups. Nothing in the player uses it.
#include <cstddef>
#include <cstdint>

#include "Runtime/torvel/memory.h"

class Animator;
class Avatar;
class JobScheduler;
class RuntimeAnimatorController;
struct AnimationSetBindings;
struct AnimatorGenericBindingConstant;
struct AvatarBindingConstant;
class Transform;
namespace torvel
{
namespace animation
{
struct AnimationSetMemory;
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct ControllerConstant;
struct ControllerMemory;
struct ControllerWorkspace;
} // namespace animation
} // namespace torvel

class AvatarDriver
{
public:
    // The animator's game object must be active. avatar may be null (a default constant is made);
    // avatarConstant, when given, stands for the avatar's asset (shared by many drivers). Without
    // a controller or without its bindings the data set has no controller state.
    AvatarDriver(Animator& animator, RuntimeAnimatorController* controller, Avatar* avatar = nullptr,
                 const torvel::animation::AvatarConstant* avatarConstant = nullptr);
    // Destroys the data set in the animator's order and takes it from the animator.
    ~AvatarDriver();
    AvatarDriver(const AvatarDriver&) = delete;
    AvatarDriver& operator=(const AvatarDriver&) = delete;

    bool HasControllerState() const { return m_ControllerMemory != nullptr; }
    // Parameter writes into the controller memory's values; false for an unknown id or kind.
    bool SetTrigger(std::uint32_t id);
    bool SetFloat(std::uint32_t id, float value);
    bool GetBool(std::uint32_t id) const;

    // Both phases of the animator update over the drivers: on the scheduler's workers, or on
    // this thread when scheduler is null.
    static void UpdateAvatars(AvatarDriver* const* drivers, std::size_t count, float deltaTime,
                              JobScheduler* scheduler);
    void Update(float deltaTime, JobScheduler* scheduler = nullptr) { UpdateAvatars(&m_Self, 1, deltaTime, scheduler); }

    Animator& GetAnimator() const { return m_Animator; }
    Transform& GetAvatarRoot() const { return *m_Root; }
    const torvel::animation::AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    torvel::animation::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    torvel::animation::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    torvel::animation::AvatarWorkspace* GetAvatarWorkspace() const { return m_AvatarWorkspace; }
    torvel::animation::ControllerMemory* GetControllerMemory() const { return m_ControllerMemory; }
    const AnimatorGenericBindingConstant* GetGenericBindings() const { return m_GenericBindings; }
    const AnimationSetBindings* GetAnimationSetBindings() const { return m_Bindings; }

private:
    static void* FKStep(void* driver);
    static void* RetargetStep(void* driver);
    static void* IKAndEndStep(void* driver);
    static void* WriteStep(void* driver);
    bool IsHumanoid() const;
    int FindParameter(std::uint32_t id, std::uint32_t& type) const;

    AvatarDriver* m_Self;
    Animator& m_Animator;
    torvel::memory::TorvelAllocator m_Allocator;
    Transform* m_Root = nullptr;
    const torvel::animation::AvatarConstant* m_AvatarConstant = nullptr;
    torvel::animation::AvatarConstant* m_OwnAvatarConstant = nullptr;
    torvel::animation::AvatarInput* m_AvatarInput = nullptr;
    torvel::animation::AvatarMemory* m_AvatarMemory = nullptr;
    torvel::animation::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    torvel::animation::AvatarOutput* m_AvatarOutput = nullptr;
    AvatarBindingConstant* m_AvatarBindings = nullptr;
    const torvel::animation::ControllerConstant* m_Controller = nullptr;
    const AnimationSetBindings* m_Bindings = nullptr;
    AnimatorGenericBindingConstant* m_GenericBindings = nullptr;
    torvel::animation::ControllerMemory* m_ControllerMemory = nullptr;
    torvel::animation::AnimationSetMemory* m_AnimationSetMemory = nullptr;
    torvel::animation::ControllerWorkspace* m_ControllerWorkspace = nullptr;
    bool m_IKPending = false;
    bool m_WritePending = false;
};
