/*
 * Builds the evaluation data of one animator and steps many such drivers together. The constructor
 * makes the avatar part first, then the controller part on top of it, and publishes the result to
 * the animator. UpdateAvatars runs the static step functions as job groups, each group finished
 * before the next begins, because every step reads what the former left in the driver's memory,
 * workspace and output. Two flags per driver, m_IKPending and m_WritePending, decide whether a
 * step does work or returns at once. Transform placement and the final property writes stay on the
 * calling thread, between and after the groups.
 */
#include "tests/Support/AvatarDriver.h"

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/Animation/TorvelAnimation.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/skeleton/skeleton.h"

using namespace torvel::animation;

namespace
{
typedef dynamic_array<AvatarDriver*> DriverList;

// One job per driver in one group, then the wait; on this thread without a scheduler.
void RunGroup(JobScheduler* scheduler, const DriverList& drivers, JobScheduler::JobFunction step)
{
    // An empty list returns before a group is opened.
    if (drivers.empty())
        return;
    const JobScheduler::JobGroupID group =
        scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(drivers.size())) : -1;
    // A step also runs right here when the group could not be opened or a job is refused, so each
    // driver gets its step exactly once. Jobs of one group may run at the same time, so a step
    // must touch only its own driver's mutable data.
    for (AvatarDriver* driver : drivers)
        if (group < 0 || !scheduler->SubmitJob(group, step, driver, nullptr))
            step(driver);
    // Callers rely on this wait: on return the step is complete for the whole list.
    if (group >= 0)
        scheduler->WaitForGroup(group);
}

math::xform WorldOf(const Transform& transform)
{
    const Vector3f p = transform.GetPosition();
    const Quaternionf q = transform.GetRotation();
    const Vector3f s = transform.GetWorldScaleLossy();
    // The unused fourth lane is 0 for the position and 1 for the scale, so a product over all four
    // lanes leaves the scale's last lane neutral.
    return math::xform(math::float4(p.x, p.y, p.z, 0), math::float4(q.x, q.y, q.z, q.w),
                       math::float4(s.x, s.y, s.z, 1));
}

Transform& OwnTransform(Animator& animator)
{
    return *animator.GetGameObject().GetTransformPtr();
}
} // namespace

// m_Self holds the driver's own address, so that Update can pass &m_Self as a list of one driver.
AvatarDriver::AvatarDriver(Animator& animator, RuntimeAnimatorController* controller, Avatar* avatar,
                           const AvatarConstant* avatarConstant)
    : m_Self(this), m_Animator(animator), m_Allocator(kMemAnimation)
{
    // Selects the hierarchy or the flattened ("Opt") form of the bindings and output below.
    // WriteStep and UpdateAvatars read the animator's flag again, so it must keep this value for
    // as long as the driver lives.
    const bool hierarchy = animator.m_HasTransformHierarchy;
    animator.SetAvatar(avatar);
    Transform& own = OwnTransform(animator);

    // The avatar part.
    m_AvatarConstant = avatarConstant != nullptr ? avatarConstant : avatar != nullptr ? avatar->GetAsset() : nullptr;
    // An explicit constant wins over the avatar's asset, and a default one is made only when both
    // are missing. Only that default is recorded in m_OwnAvatarConstant; a constant from outside
    // is borrowed and must outlive the driver.
    if (m_AvatarConstant == nullptr)
        m_AvatarConstant = m_OwnAvatarConstant =
            CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, math::xform(), m_Allocator);
    m_AvatarMemory = CreateAvatarMemory(m_AvatarConstant, m_Allocator);
    m_AvatarInput = CreateAvatarInput(m_AvatarConstant, m_Allocator);
    m_AvatarWorkspace = CreateAvatarWorkspace(m_AvatarConstant, m_Allocator);
    m_AvatarOutput = CreateAvatarOutput(m_AvatarConstant, hierarchy, m_Allocator);
    // The animator's own transform remains the root unless the skeleton search finds a better
    // match.
    m_Root = &own;
    if (const torvel::skeleton::Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get())
    {
        // Name ids only when there is one per node.
        const std::uint32_t* names = m_AvatarConstant->m_SkeletonNameIDCount >= skeleton->m_Count
                                         ? m_AvatarConstant->m_SkeletonNameIDArray.Get()
                                         : nullptr;
        if (Transform* found = FindAvatarRoot(skeleton, names, own, hierarchy))
            m_Root = found;
    }
    m_AvatarBindings = hierarchy ? CreateAvatarBindingConstant(*m_Root, m_AvatarConstant, m_Allocator)
                                 : CreateAvatarBindingConstantOpt(*m_Root, m_AvatarConstant, m_Allocator);
    // The starting placement comes from the animator's own transform, not from m_Root, which may
    // be another transform.
    m_AvatarMemory->m_AvatarX = WorldOf(own);

    // The controller part, when the controller has its bindings.
    if (controller != nullptr)
    {
        m_Controller = controller->GetAsset();
        m_Bindings = controller->GetAnimationSetBindings();
    }
    // Both are needed. Otherwise m_ControllerMemory stays null, HasControllerState reports false
    // and UpdateAvatars passes over this driver, which is why the steps can use the bindings
    // without checking them.
    if (m_Controller != nullptr && m_Bindings != nullptr)
    {
        m_GenericBindings = hierarchy ? CreateAnimatorGenericBindings(*m_Bindings, *m_Root, m_AvatarConstant,
                                                                      m_Controller, false, m_Allocator)
                                      : CreateAnimatorGenericBindingsOpt(*m_Bindings, *m_Root, m_AvatarConstant,
                                                                         m_Controller, false, m_Allocator);
        // The value layout comes from these bindings, so they are built before the memory,
        // workspace and dynamic values, which must all agree on it.
        const ControllerBindingConstant* binding = m_GenericBindings->controllerBindings;
        const torvel::ValueArrayConstant* values = binding != nullptr ? binding->valuesConstant : nullptr;
        const AnimationSet* set = m_Bindings->animationSet;
        m_ControllerMemory = CreateControllerMemory(m_Controller, m_AvatarConstant, set, values, m_Allocator);
        // The avatar memory and workspace also point to the controller's parts, since the
        // evaluation calls receive only the avatar structures. The driver keeps its own pointers
        // to destroy them separately.
        m_AvatarMemory->m_ControllerMemory.Set(m_ControllerMemory);
        m_AnimationSetMemory = CreateAnimationSetMemory(set, m_GenericBindings->constantCurvesOptimized, m_Allocator);
        m_ControllerWorkspace = CreateControllerWorkspace(m_Controller, m_AvatarConstant, set, values, m_Allocator);
        m_AvatarWorkspace->m_ControllerWorkspace = m_ControllerWorkspace;
        m_AvatarOutput->m_DynamicValues = torvel::CreateValueArray(values, m_Allocator);
        // One goto record per layer, so a controller with 3 layers gets 3.
        m_AvatarInput->m_GotoStateInfos =
            m_Allocator.ConstructArray<torvel::statemachine::GotoStateInfo>(m_Controller->m_LayerCount, 4);
    }

    // Published last, when the pointers are final. The animator receives plain pointers into data
    // that the driver still owns.
    Animator::AvatarData data;
    data.avatarConstant = m_AvatarConstant;
    data.avatarMemory = m_AvatarMemory;
    data.globalSpacePose = m_AvatarOutput->m_SkeletonPoseOutput;
    animator.SetAvatarData(data);
}

AvatarDriver::~AvatarDriver()
{
    // Whoever cached something about the animator drops it first.
    m_Animator.InvokeEvent(3);
    // Empty data replaces the pointers before anything is freed, so the animator is not left
    // pointing at destroyed memory.
    m_Animator.SetAvatarData(Animator::AvatarData());
    DestroyAnimationSetMemory(m_AnimationSetMemory, m_Allocator);
    DestroyAnimatorGenericBindings(m_GenericBindings, m_Allocator);
    DestroyAvatarBindingConstant(m_AvatarBindings, m_Allocator);
    // Controller parts go before the avatar workspace and memory that refer to them.
    if (m_AvatarWorkspace != nullptr)
        DestroyControllerWorkspace(m_ControllerWorkspace, m_Allocator);
    DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    DestroyAvatarInput(m_AvatarInput, m_Allocator);
    DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    // Last, because the avatar parts were created from this constant. A borrowed constant is not
    // passed here.
    DestroyAvatarConstant(m_OwnAvatarConstant, m_Allocator);
}

// Maps an id to a slot in two stages: the id gives a row of the table, and the row gives the type
// and the index within that type's own array. A float in row 3 with m_Index 1 therefore lives in
// m_FloatValues[1], not [3]. Returns -1 without controller state or for an unknown id, and then
// leaves type untouched.
int AvatarDriver::FindParameter(std::uint32_t id, std::uint32_t& type) const
{
    if (m_ControllerMemory == nullptr || m_Controller->m_Values.IsNull())
        return -1;
    const torvel::ValueArrayConstant& table = *m_Controller->m_Values;
    const std::int32_t found = torvel::FindValueIndex(&table, id);
    if (found < 0)
        return -1;
    type = table.m_ValueArray[found].m_Type;
    return static_cast<int>(table.m_ValueArray[found].m_Index);
}

bool AvatarDriver::SetTrigger(std::uint32_t id)
{
    std::uint32_t type = 0;
    const int index = FindParameter(id, type);
    // Triggers share the bool array with plain bools, so both kinds are accepted. The type is
    // checked because the same index in another array would be a different parameter.
    if (index < 0 || (type != torvel::kBoolType && type != torvel::kTriggerType))
        return false;
    m_ControllerMemory->m_Values->m_BoolValues[index] = true;
    return true;
}

bool AvatarDriver::SetFloat(std::uint32_t id, float value)
{
    std::uint32_t type = 0;
    const int index = FindParameter(id, type);
    if (index < 0 || type != torvel::kFloatType)
        return false;
    m_ControllerMemory->m_Values->m_FloatValues[index] = value;
    return true;
}

bool AvatarDriver::GetBool(std::uint32_t id) const
{
    std::uint32_t type = 0;
    const int index = FindParameter(id, type);
    return index >= 0 && m_ControllerMemory->m_Values->m_BoolValues[index];
}

bool AvatarDriver::IsHumanoid() const
{
    return m_AvatarConstant->IsHuman();
}

// First step of a frame: state machines, then layers, which use the state machines' result. It
// expects controller state, as UpdateAvatars ensures.
void* AvatarDriver::FKStep(void* data)
{
    AvatarDriver& d = *static_cast<AvatarDriver*>(data);
    EvaluateAvatarSM(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                     d.m_Controller, d.m_Bindings->animationSet);
    EvaluateAvatarLayers(d.m_GenericBindings->controllerBindings, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory,
                         d.m_AvatarWorkspace, d.m_AnimationSetMemory);
    // Motion of the avatar itself is evaluated only for a humanoid or a generic avatar with root
    // motion.
    if (torvel::animation::IsHumanoid(d.m_AvatarConstant) || HasGenericRootMotion(d.m_AvatarConstant))
        EvaluateAvatarX(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace);
    return nullptr;
}

void* AvatarDriver::RetargetStep(void* data)
{
    AvatarDriver& d = *static_cast<AvatarDriver*>(data);
    EvaluateAvatarRetarget(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                           d.m_Controller);
    return nullptr;
}

void* AvatarDriver::IKAndEndStep(void* data)
{
    AvatarDriver& d = *static_cast<AvatarDriver*>(data);
    // The group covers all humanoids in every layer pass; this flag lets those without IK in the
    // current layer drop out.
    if (!d.m_IKPending)
        return nullptr;
    EvaluateAvatarIK(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                     d.m_Controller);
    EvaluateAvatarEnd(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                      d.m_Controller);
    return nullptr;
}

void* AvatarDriver::WriteStep(void* data)
{
    AvatarDriver& d = *static_cast<AvatarDriver*>(data);
    if (!d.m_WritePending)
        return nullptr;
    // Cleared on the first write, so the closing write group in UpdateAvatars skips drivers that
    // have already written.
    d.m_WritePending = false;
    const bool humanBody = d.IsHumanoid();
    if (d.m_Animator.m_HasTransformHierarchy)
    {
        // In the hierarchy form the values go out through the bindings, and the flattened pose
        // below is not built. The human pose goes first, then the generic values.
        if (humanBody && d.m_AvatarOutput->m_SkeletonPoseOutput != nullptr)
            SetHumanTransformPropertyValues(*d.m_AvatarBindings, *d.m_AvatarOutput->m_SkeletonPoseOutput);
        SetGenericTransformPropertyValues(*d.m_GenericBindings, *d.m_AvatarOutput->m_DynamicValues,
                                          &OwnTransform(d.m_Animator));
        return nullptr;
    }
    const torvel::skeleton::Skeleton* skeleton = d.m_AvatarConstant->m_AvatarSkeleton.Get();
    torvel::skeleton::SkeletonPose* pose = d.m_AvatarOutput->m_SkeletonPoseOutput;
    if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr)
        return nullptr;
    // Builds the flattened pose from the dynamic values, with the stored avatar pose as the other
    // input. A humanoid also passes its reverse index array, which relates skeleton nodes to human
    // ones.
    SkeletonPoseFromValue(skeleton, d.m_AvatarConstant->m_AvatarSkeletonPose.Get(), d.m_AvatarOutput->m_DynamicValues,
                          d.m_GenericBindings->controllerBindings->skeletonTQSMap, pose,
                          humanBody ? d.m_AvatarConstant->m_HumanSkeletonReverseIndexArray.Get() : nullptr, true);
    // For a non-human avatar node 0 takes the avatar's world placement. This must come before the
    // global pass, which works in place and carries the root down to the children.
    if (!humanBody)
        pose->m_X[0] = d.m_AvatarMemory->m_AvatarX;
    torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, pose, pose);
    // Tells the main-thread part of UpdateAvatars that there is a pose to apply.
    d.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
    return nullptr;
}

void AvatarDriver::UpdateAvatars(AvatarDriver* const* drivers, std::size_t count, float deltaTime,
                                 JobScheduler* scheduler)
{
    DriverList all(kMemTempAlloc);
    DriverList humanoids(kMemTempAlloc);
    all.reserve(count);
    humanoids.reserve(count);
    // Drivers without controller state are left out of every later step.
    for (std::size_t i = 0; i < count; ++i)
        if (drivers[i]->HasControllerState())
            all.push_back(drivers[i]);

    // State machines, layers and motion; then the root follows the transform.
    for (AvatarDriver* d : all)
        d->m_AvatarInput->m_DeltaTime = deltaTime;
    RunGroup(scheduler, all, &FKStep);
    for (AvatarDriver* d : all)
    {
        Transform& own = OwnTransform(d->m_Animator);
        // Root values are written to the transform first, so the placement read back below already
        // includes them.
        if (HasGenericRootTransformPropertyValues(*d->m_GenericBindings))
            SetGenericRootTransformPropertyValues(*d->m_GenericBindings, *d->m_AvatarOutput->m_DynamicValues, own);
        const math::xform world = WorldOf(own);
        // Only position and rotation are taken over; the scale in m_AvatarX stays as it was.
        d->m_AvatarMemory->m_AvatarX.t = world.t;
        d->m_AvatarMemory->m_AvatarX.q = world.q;
    }

    // Retargeting, IK and the final pose, writing.
    std::uint32_t layers = 0;
    for (AvatarDriver* d : all)
    {
        // The highest layer count in the batch sets the number of IK passes further down.
        layers = std::max(layers, d->m_Controller->m_LayerCount);
        d->m_WritePending = true;
        if (d->IsHumanoid())
        {
            d->m_IKPending = true;
            humanoids.push_back(d);
        }
    }
    // Humanoids get one full round of retargeting, IK and writing before the passes by layer,
    // which work on that result.
    RunGroup(scheduler, humanoids, &RetargetStep);
    RunGroup(scheduler, humanoids, &IKAndEndStep);
    RunGroup(scheduler, humanoids, &WriteStep);
    for (std::uint32_t layer = 0; layer < layers; ++layer)
    {
        for (AvatarDriver* d : humanoids)
        {
            // The count is tested first, so a shorter controller's layer array is not read past
            // its end. With controllers of 1 and 3 layers the loop runs 3 times, and the first
            // driver sits out layers 1 and 2.
            const bool pass = layer < d->m_Controller->m_LayerCount && d->m_Controller->m_LayerArray[layer]->m_IKPass;
            // Both flags are set together, so a pose is written again only after its IK has run
            // again.
            d->m_IKPending = d->m_WritePending = pass;
        }
        RunGroup(scheduler, humanoids, &IKAndEndStep);
        RunGroup(scheduler, humanoids, &WriteStep);
    }
    // By now each humanoid has cleared its write flag, so this group writes the remaining,
    // non-human drivers.
    RunGroup(scheduler, all, &WriteStep);

    for (AvatarDriver* d : all)
    {
        GameObject& go = d->m_Animator.GetGameObject();
        // An inactive object receives no writes and keeps its m_FirstEval as it is.
        if (!go.IsActive())
            continue;
        // The form chosen at construction decides how transforms are applied. The flattened path
        // also needs a finished pose, so a driver without a skeleton skips the transforms but
        // still gets its float and object values.
        if (d->m_Animator.m_HasTransformHierarchy)
            SetTransformPropertyApplyMainThread(OwnTransform(d->m_Animator), *d->m_GenericBindings,
                                                *d->m_AvatarBindings);
        else if (d->m_AvatarMemory->m_SkeletonPoseOutputReady && d->m_AvatarOutput->m_SkeletonPoseOutput != nullptr)
            SetFlattenedSkeletonTransformsMainThread(*d->m_AvatarBindings, *d->m_AvatarOutput->m_SkeletonPoseOutput,
                                                     *d->m_AvatarConstant);
        SetGenericFloatPropertyValues(*d->m_GenericBindings, *d->m_AvatarOutput->m_DynamicValues);
        SetGenericPPtrPropertyValues(*d->m_GenericBindings, *d->m_AvatarOutput->m_DynamicValues);
        // A step of zero time does not count as the first evaluation, so m_FirstEval survives
        // until time really advances.
        if (deltaTime != 0)
            d->m_AvatarMemory->m_FirstEval = false;
    }
}
