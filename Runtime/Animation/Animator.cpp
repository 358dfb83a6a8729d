/*
 * Builds one animator's working data from its avatar, controller and clip bindings, steps that
 * data in job groups and writes the result to the bound properties. CreateObject fills m_DataSet
 * out of m_Allocator, and ClearObject gives it all back. UpdateAvatars drives a frame in two
 * halves: state machine, clip events and root motion first, then retargeting, a round of IK for
 * each layer and the writes. The job steps get nothing but the animator pointer, so they exchange
 * everything through the data set and the flags m_IKPending and m_WritePending. Message handlers
 * run between the groups and may clear the data set, so controller state has to be tested again
 * after them.
 */
#include "Runtime/Animation/Animator.h"

#include <algorithm>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/TorvelAnimation.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/clipmuscle.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/skeleton/skeleton.h"

IMPLEMENT_CLASS_HAS_INIT(Animator)
IMPLEMENT_OBJECT_SERIALIZE(Animator)

using namespace torvel::animation;

namespace
{
// The supported-messages bits of scripts that handle "OnAnimatorMove" and "OnAnimatorIK".
constexpr int kSupportsOnAnimatorMove = 64;
constexpr int kSupportsOnAnimatorIK = 128;
constexpr int kRendererClassID = 25;
constexpr int kAnimatorReleasedEvent = 3;
// The block of a data set whose size is not known yet; a build that takes more is made again in
// one block of the size it took.
constexpr std::size_t kDataSetBlockSize = 4096;
// The largest alignment a part of the data set asks for.
constexpr std::size_t kMaxDataSetAlignment = 16;

typedef dynamic_array<Animator*> AnimatorList;

// TransformChanged refreshes the same three parts one by one, so the padding (w = 0 for the
// position, w = 1 for the scale) has to stay alike in both places.
math::xform WorldOf(const Transform& transform)
{
    const Vector3f p = transform.GetPosition();
    const Quaternionf q = transform.GetRotation();
    const Vector3f s = transform.GetWorldScaleLossy();
    return math::xform(math::float4(p.x, p.y, p.z, 0), math::float4(q.x, q.y, q.z, q.w),
                       math::float4(s.x, s.y, s.z, 1));
}

// The root rotation is kept as four plain floats; it is brought back to unit length here before it
// turns a displacement or is set on a transform.
Quaternionf NormalizedRotation(const math::float4& q)
{
    return NormalizeSafe(Quaternionf(q.x, q.y, q.z, q.w));
}

// Counts the groups that had at least one animator, whether they ran as jobs or inline. It is a
// plain int, raised by the thread that starts the group and not inside a job.
int s_JobGroupCount = 0;

// One job per animator of the list in one group, then the wait; on this thread without a
// scheduler or when no group is free.
void RunGroup(const AnimatorList& animators, JobScheduler::JobFunction step)
{
    // An empty list is neither counted nor opened as a group. With no humanoids, the rounds of the
    // IK loop in UpdateAvatars therefore cost nothing here.
    if (animators.empty())
        return;
    ++s_JobGroupCount;
    JobScheduler* scheduler = AnimatorManager::GetJobScheduler();
    // A negative id means that there is no group. The tests of group below also guard the
    // scheduler pointer, which is null in one of the cases that give -1.
    const JobScheduler::JobGroupID group =
        scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(animators.size())) : -1;
    // A job that the scheduler does not take is run here instead, so each animator of the list is
    // stepped once whichever way it goes.
    for (Animator* animator : animators)
        if (group < 0 || !scheduler->SubmitJob(group, step, animator, nullptr))
            step(animator);
    // The caller reads what the steps wrote as soon as this returns, so the wait must not be moved
    // out or skipped.
    if (group >= 0)
        scheduler->WaitForGroup(group);
}

// RunGroup, then `after` on this thread for each animator of the list. Without a scheduler the
// group runs here, and each animator's `after` follows its own step while its data is still in
// the cache; every animator writes only its own subtree, so nothing else sees the difference.
template <class After> void RunGroupThen(const AnimatorList& animators, JobScheduler::JobFunction step, After after)
{
    if (AnimatorManager::GetJobScheduler() != nullptr)
    {
        // With a scheduler every step has ended before the first `after` runs. The loop below does
        // not test controller state, so `after` has to do that itself, as the lambda in
        // UpdateAvatars does.
        RunGroup(animators, step);
        for (Animator* animator : animators)
            after(animator);
        return;
    }
    // RunGroup is bypassed on this path, so the group is counted by hand; the count then comes out
    // the same with and without a scheduler.
    if (!animators.empty())
        ++s_JobGroupCount;
    for (Animator* animator : animators)
    {
        // An earlier animator's `after` may have cleared this one.
        if (!animator->HasControllerState())
            continue;
        step(animator);
        after(animator);
    }
}

// The handlers below are registered for the Animator class id, which is what makes the cast of the
// receiver valid.
void OnTransformChanged(void* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->TransformChanged(data.GetData<int>());
}

// Serves a changed controller, motion and avatar alike. The data set points into those assets, so
// it is dropped whole; nothing is rebuilt here, the next Prepare does that.
void OnClearObject(void* receiver, int, MessageData&)
{
    static_cast<Animator*>(receiver)->ClearObject();
}

void OnAddComponentMessage(void* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnAddComponent(data.GetData<Component*>());
}
} // namespace

// A list index of -1 means that the animator is not in that list of the manager. m_Visible starts
// false, so the write half of UpdateAvatars passes the animator over until
// InitializeVisibilityCulling or a renderer event raises it.
Animator::Animator(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_FrameListIndex(-1), m_FixedListIndex(-1), m_Visible(false), m_IKPending(false),
      m_WritePending(false), m_ApplyRootMotion(true), m_CullingMode(0), m_UpdateMode(0), m_StepDeltaTime(0),
      m_HasTransformHierarchy(true), m_ClipsHaveEvents(false), m_DeltaPosition(0, 0, 0), m_Allocator(kDataSetBlockSize),
      m_DataSetSize(0), m_ContainedRenderers(kMemAnimation), m_AvatarNode(*this), m_ControllerNode(*this),
      m_AllowConstantClipSamplingOptimization(true), m_AvatarPlayback(label)
{
}

Animator::~Animator()
{
    m_ControllerNode.Clear();
    m_AvatarNode.Clear();
    // An animator destroyed without being deactivated first leaves no pointer to itself behind in
    // the manager's lists or the renderers' events, and gives its data back.
    if (m_FrameListIndex != -1 || m_FixedListIndex != -1)
        RemoveFromManager();
    // This still sends the release event, so whoever listens for it is told about the destruction
    // as well, while the members are alive.
    ClearObject();
    ClearContainedRenderers();
}

void Animator::InitializeClass()
{
    // Made only when there is none. CleanupClass sets the pointer back to null, so the class can
    // be initialized again after a clean-up.
    if (torvel::memory::Profiler::s_Profiler == nullptr)
        torvel::memory::Profiler::s_Profiler = KESTO_NEW(torvel::memory::Profiler, kMemDefault)();
    GameObject::RegisterMessageHandler(ClassID(Animator), kTransformChanged, &OnTransformChanged, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID(Animator), kDidModifyAnimatorController, &OnClearObject, 0);
    GameObject::RegisterMessageHandler(ClassID(Animator), kDidModifyMotion, &OnClearObject, 0);
    GameObject::RegisterMessageHandler(ClassID(Animator), kDidModifyAvatar, &OnClearObject, 0);
    GameObject::RegisterMessageHandler(ClassID(Animator), kDidAddComponent, &OnAddComponentMessage, ClassID(Component));
    AnimatorManager::InitializeClass();
    TorvelAnimation::InitializeClass();
    // Old files name the layers and the avatar skeleton differently.
    torvel::animation::ControllerConstant::InitializeClass();
    torvel::animation::AvatarConstant::InitializeClass();
    torvel::statemachine::StateConstant::InitializeClass();
    torvel::crc32_table::init_table();
    // The slot names and ids of muscle clips, built once before any clip is evaluated.
    torvel::animation::InitializeMuscleClipTables();
    HumanTrait::InitializeClass();
}

void Animator::CleanupClass()
{
    AnimatorManager::CleanupClass();
    TorvelAnimation::CleanupClass();
    HumanTrait::CleanupClass();
    // Goes last, after the other clean-ups, the reverse of InitializeClass, which makes it first.
    KESTO_DELETE(torvel::memory::Profiler::s_Profiler, kMemDefault);
    torvel::memory::Profiler::s_Profiler = nullptr;
}

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    // A remap pass is about object references alone, so it ends here. A new PPtr field belongs
    // above this line, or its reference would not be remapped.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", 0x800000);
    // Pads the stream after the bool. The order of the fields and this padding are the binary
    // layout, so moving either changes how stored data is read.
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", 0x800000);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullingAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kUpdateNormal;
    m_HasTransformHierarchy = true;
}

// ---------------------------------------------------------------------------------------------
// Life cycle and the manager

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An animator whose update mode changed leaves the list it no longer belongs to.
    const bool inChosenList = m_UpdateMode == kUpdateAnimatePhysics ? m_FixedListIndex != -1
                              : m_UpdateMode == kUpdateNormal || m_UpdateMode == kUpdateUnscaledTime
                                  ? m_FrameListIndex != -1
                                  : false;
    // With frame index 7, fixed index -1 and the mode now kUpdateAnimatePhysics, inChosenList is
    // false: the animator is taken out here and UpdateInManager adds it again below. An animator
    // in no list comes through here too, so RemoveAnimator has to accept one.
    if (!inChosenList)
        RemoveFromManager();
    CreateObject();
    InitializeVisibilityCulling();
    UpdateInManager();
}

// Compares where the animator should be with where it is and does nothing when the two agree, so
// it may be called after any change. Both indices are looked at because the animator may sit in
// either list.
void Animator::UpdateInManager()
{
    const bool shouldBeIn = IsValid() && IsAddedToManager();
    const bool isIn = m_FrameListIndex != -1 || m_FixedListIndex != -1;
    if (isIn && !shouldBeIn)
        RemoveFromManager();
    else if (shouldBeIn && !isIn)
        AddToManager();
}

void Animator::AddToManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

// Gives back the data set and the hooks in the renderers. AwakeFromLoad sets up both again;
// Prepare cannot while the game object is inactive, because CreateObject returns early then.
void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearObject();
    ClearContainedRenderers();
}

// Only drops the data built for the old avatar; the next Prepare builds it for the new one. The
// manager is not involved, since IsValid depends on the controller alone.
void Animator::SetAvatar(Avatar* avatar)
{
    m_Avatar = avatar;
    ClearObject();
}

// The controller decides IsValid, so the place in the manager is checked again: clearing the
// controller takes the animator out, setting one may bring it in.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    m_Controller = controller;
    ClearObject();
    UpdateInManager();
}

// The flag picks the kind of avatar output and bindings that the data set is built with, so a data
// set made under the other setting cannot be kept. Setting the same value again drops the data set
// as well.
void Animator::SetHasTransformHierarchy(bool has)
{
    m_HasTransformHierarchy = has;
    ClearObject();
}

// Looks at the reference's id without resolving it, so a controller that is assigned but cannot be
// resolved still counts as valid here; Prepare is what finds out.
bool Animator::IsValid() const
{
    return m_Controller.GetInstanceID() != 0;
}

Avatar* Animator::GetAvatar() const
{
    return m_Avatar.Resolve();
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller.Resolve();
}

// Resolves the avatar and asks the asset. The update steps use IsHumanoidBody instead, which reads
// the flag stored when the data set was built.
bool Animator::IsHuman() const
{
    Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHuman();
}

// ---------------------------------------------------------------------------------------------
// The data set

bool Animator::Prepare()
{
    if (!HasControllerState())
        CreateObject();
    // Stays false when the game object is inactive or there is no controller asset or bindings to
    // build from, and callers then have to skip the animator. The failure is not remembered, so
    // the next call tries again.
    return HasControllerState();
}

// Rebuilds everything from scratch. On a missing or inactive game object it returns before
// touching anything, so an existing data set is left as it is.
void Animator::CreateObject()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return;
    // Cached for ApplyOnAnimatorMove; SupportedMessagesDidChange keeps the copy current between
    // builds.
    m_GameObjectMessages = go->GetSupportedMessages();
    // Has to come before the AddUser calls, because it clears both user nodes, and before Reserve,
    // because it resets the allocator.
    ClearObject();
    const AvatarConstant* asset = nullptr;
    if (Avatar* avatar = GetAvatar())
    {
        asset = avatar->GetAsset();
        avatar->GetUserList().AddUser(m_AvatarNode);
    }
    const ControllerConstant* constant = nullptr;
    const AnimationSetBindings* bindings = nullptr;
    if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController())
    {
        controller->GetObjectUsers().AddUser(m_ControllerNode);
        constant = controller->GetAsset();
        bindings = controller->GetAnimationSetBindings();
    }
    // The first guess is the size that the last build took, 0 before the first one. With unchanged
    // assets the data fits in that one block and the second build below is skipped.
    m_Allocator.Reserve(m_DataSetSize);
    BuildDataSet(asset, constant, bindings);
    if (m_Allocator.GetBlockCount() > 1)
    {
        // Outgrew its block (new assets, another hierarchy): made once more in one block, which
        // also holds the alignment padding that each further block's fresh start had saved.
        const std::size_t size = m_Allocator.GetUsedSize() + kMaxDataSetAlignment * m_Allocator.GetBlockCount();
        // The new block is taken while the outgrown ones are still held, so that it follows the
        // data sets built before it instead of filling their place.
        torvel::memory::ChainedAllocator outgrown(kDataSetBlockSize);
        // After the swap `outgrown` owns the old blocks and m_Allocator is empty. The old blocks
        // live until the end of this scope, after the old data set has been destroyed.
        outgrown.Swap(m_Allocator);
        TorvelDataSet old = m_DataSet;
        // The setup functions raise flags such as m_OwnsAvatarConstant but do not lower them, so
        // the second build has to start from an empty data set.
        m_DataSet = TorvelDataSet();
        m_Allocator.Reserve(size);
        BuildDataSet(asset, constant, bindings);
        // The old parts go back to the allocator they came from, which is now `outgrown` and no
        // longer m_Allocator.
        DestroyTorvelDataSet(old, outgrown);
    }
    m_DataSetSize = m_Allocator.GetUsedSize();
}

// The avatar part comes first because the controller part reads the avatar constant and hangs its
// memory and workspace on the avatar's. Without a controller or bindings the animator keeps the
// avatar part alone and has no controller state.
void Animator::BuildDataSet(const AvatarConstant* avatar, const ControllerConstant* controller,
                            const AnimationSetBindings* bindings)
{
    SetupAvatarTorvelDataSet(avatar);
    if (bindings != nullptr && controller != nullptr)
        SetupControllerTorvelDataSet(controller, bindings);
}

void Animator::SetupAvatarTorvelDataSet(const AvatarConstant* constant)
{
    TorvelDataSet& d = m_DataSet;
    d.m_AvatarConstant = constant;
    // Without an avatar asset a default constant is made, with no translation, the identity
    // rotation and unit scale, so that the rest of the setup has something to build on.
    if (constant == nullptr)
    {
        d.m_AvatarConstant = CreateAvatarConstant(
            nullptr, nullptr, nullptr, nullptr, nullptr, -1,
            math::xform(math::float4(0, 0, 0, 0), math::float4(0, 0, 0, 1), math::float4(1, 1, 1, 1)), m_Allocator);
        // Tells DestroyTorvelDataSet to free this constant. One that comes from an asset belongs
        // to the asset and must not be freed with the data set.
        d.m_OwnsAvatarConstant = true;
    }
    d.m_AvatarMemory = CreateAvatarMemory(d.m_AvatarConstant, m_Allocator);
    d.m_AvatarInput = CreateAvatarInput(d.m_AvatarConstant, m_Allocator);
    d.m_AvatarWorkspace = CreateAvatarWorkspace(d.m_AvatarConstant, m_Allocator);
    d.m_AvatarOutput = CreateAvatarOutput(d.m_AvatarConstant, m_HasTransformHierarchy, m_Allocator);
    Transform& root = GetAvatarRoot();
    // Both variants fill the same member but are built differently. WriteMainThread and
    // AvatarWriteStep pick their path by the same flag, which is why SetHasTransformHierarchy
    // drops the data set.
    d.m_AvatarBindingConstant = m_HasTransformHierarchy
                                    ? CreateAvatarBindingConstant(root, d.m_AvatarConstant, m_Allocator)
                                    : CreateAvatarBindingConstantOpt(root, d.m_AvatarConstant, m_Allocator);
    d.m_Transform = GetGameObject().GetTransformPtr();
    d.m_IsHumanoidBody = d.m_AvatarConstant != nullptr && d.m_AvatarConstant->IsHuman();
    // Root motion comes from a humanoid body, or from a generic avatar that names a root motion
    // bone; an index of -1 means that it names none.
    d.m_HasRootMotionSource =
        d.m_IsHumanoidBody || (d.m_AvatarConstant != nullptr && d.m_AvatarConstant->m_RootMotionBoneIndex != -1);
    // Root motion is carried on from m_AvatarX, so it starts at the object's present world
    // transform and not at the origin.
    if (d.m_AvatarMemory != nullptr)
        d.m_AvatarMemory->m_AvatarX = WorldOf(*d.m_Transform);
}

// Expects the avatar part to be in place and builds the bindings first, since the sizes of the
// controller memory, workspace and dynamic values come from the value table found through them.
void Animator::SetupControllerTorvelDataSet(const ControllerConstant* constant, const AnimationSetBindings* bindings)
{
    TorvelDataSet& d = m_DataSet;
    d.m_ControllerConstant = constant;
    d.m_AnimationSetBindings = bindings;
    Transform& root = GetAvatarRoot();
    d.m_GenericBindingConstant =
        m_HasTransformHierarchy
            ? CreateAnimatorGenericBindings(*bindings, root, d.m_AvatarConstant, constant,
                                            m_AllowConstantClipSamplingOptimization, m_Allocator)
            : CreateAnimatorGenericBindingsOpt(*bindings, root, d.m_AvatarConstant, constant,
                                               m_AllowConstantClipSamplingOptimization, m_Allocator);
    // Leaving here keeps m_HasControllerState unset, so Prepare reports failure and the steps do
    // not run on a half-built set. What has been made so far stays in the data set and is released
    // with it.
    if (d.m_GenericBindingConstant == nullptr || d.m_AvatarMemory == nullptr || d.m_AvatarWorkspace == nullptr ||
        d.m_AvatarOutput == nullptr || d.m_AvatarInput == nullptr)
        return;
    const ControllerBindingConstant* binding = d.m_GenericBindingConstant->controllerBindings;
    const torvel::ValueArrayConstant* values = binding != nullptr ? binding->valuesConstant : nullptr;
    const AnimationSet* set = bindings->animationSet;
    ControllerMemory* memory = CreateControllerMemory(constant, d.m_AvatarConstant, set, values, m_Allocator);
    d.m_AvatarMemory->m_ControllerMemory.Set(memory);
    // This is what later tells DestroyTorvelDataSet that there is controller memory to release, so
    // it has to follow the pointer just stored.
    d.m_HasControllerState = memory != nullptr;
    d.m_HasGenericRootValues = HasGenericRootTransformPropertyValues(*d.m_GenericBindingConstant);
    d.m_AnimationSetMemory =
        CreateAnimationSetMemory(set, d.m_GenericBindingConstant->constantCurvesOptimized, m_Allocator);
    d.m_AvatarWorkspace->m_ControllerWorkspace =
        CreateControllerWorkspace(constant, d.m_AvatarConstant, set, values, m_Allocator);
    d.m_AvatarOutput->m_DynamicValues = torvel::CreateValueArray(values, m_Allocator);
    d.m_AvatarInput->m_GotoStateInfos =
        m_Allocator.ConstructArray<torvel::statemachine::GotoStateInfo>(constant->m_LayerCount, 4);
    // A clip that changes its events is loaded again, which rebuilds the data set.
    m_ClipsHaveEvents = false;
    // One clip with events is enough, and references that do not resolve count as having none.
    // FireAnimationEvents uses the result to leave early.
    if (RuntimeAnimatorController* controller = GetRuntimeAnimatorController())
        for (const PPtr<AnimationClip>& reference : controller->GetAnimationClips())
            if (AnimationClip* clip = reference.Resolve())
                m_ClipsHaveEvents = m_ClipsHaveEvents || clip->HasAnimationEvents();
}

void Animator::SupportedMessagesDidChange(int messages)
{
    m_GameObjectMessages = messages;
}

// Parameter values and state machine memory live in the data set, so they are lost here and start
// over with the next build. CreateObject calls this too, and the release event goes out on each
// call, even when there was nothing to release.
void Animator::ClearObject()
{
    // Whoever cached something about this animator drops it first.
    InvokeEvent(kAnimatorReleasedEvent);
    DestroyDataSet();
    m_ControllerNode.Clear();
    m_AvatarNode.Clear();
}

void Animator::DestroyDataSet()
{
    DestroyTorvelDataSet(m_DataSet, m_Allocator);
    m_ClipsHaveEvents = false;
    // Comes after the parts have been destroyed, since they live in its blocks. m_DataSetSize is
    // kept, so the next build can reserve the right size at once.
    m_Allocator.Reset();
}

// Takes the data set and its allocator as arguments because CreateObject also uses it for an
// outgrown set. Parts reached through another part go before it: the controller workspace before
// the avatar workspace, the controller memory before the avatar memory. The avatar constant, which
// the others were built from, goes last.
void Animator::DestroyTorvelDataSet(TorvelDataSet& d, torvel::memory::Allocator& allocator)
{
    DestroyAnimationSetMemory(d.m_AnimationSetMemory, allocator);
    DestroyAnimatorGenericBindings(d.m_GenericBindingConstant, allocator);
    DestroyAvatarBindingConstant(d.m_AvatarBindingConstant, allocator);
    if (d.m_AvatarWorkspace != nullptr)
        DestroyControllerWorkspace(d.m_AvatarWorkspace->m_ControllerWorkspace, allocator);
    DestroyAvatarOutput(d.m_AvatarOutput, allocator);
    DestroyAvatarInput(d.m_AvatarInput, allocator);
    // The flag is raised only after m_AvatarMemory was found to be non-null, so the pointer needs
    // no test of its own here.
    if (d.m_HasControllerState)
        DestroyControllerMemory(d.m_AvatarMemory->m_ControllerMemory.Get(), allocator);
    DestroyAvatarMemory(d.m_AvatarMemory, allocator);
    DestroyAvatarWorkspace(d.m_AvatarWorkspace, allocator);
    if (d.m_OwnsAvatarConstant)
        DestroyAvatarConstant(const_cast<AvatarConstant*>(d.m_AvatarConstant), allocator);
    // Leaves an empty set with all flags down, so destroying it a second time does not free the
    // same parts again.
    d = TorvelDataSet();
}

const AvatarConstant* Animator::GetAvatarConstant()
{
    // Tests the avatar memory and not the controller state, so an animator without a controller
    // can answer too. The result may still be null, for example while the game object is inactive.
    if (m_DataSet.m_AvatarMemory == nullptr)
        CreateObject();
    return m_DataSet.m_AvatarConstant;
}

const torvel::skeleton::SkeletonPose* Animator::GetGlobalSpaceSkeletonPose() const
{
    const TorvelDataSet& d = m_DataSet;
    // AvatarWriteStep raises the ready flag once the flattened pose has been made global, and
    // SetVisibleRenderers lowers it before posing again. Until it is up callers get null and not a
    // stale or local pose.
    if (d.m_AvatarConstant == nullptr || d.m_AvatarMemory == nullptr || !d.m_AvatarMemory->m_SkeletonPoseOutputReady)
        return nullptr;
    return d.m_AvatarOutput != nullptr ? d.m_AvatarOutput->m_SkeletonPoseOutput : nullptr;
}

// Falls back to the animator's own transform when there is no avatar asset, no skeleton or no
// match, so callers always have a root to bind to. With 24 skeleton nodes and only 20 name ids,
// the search gets null in place of the names.
Transform& Animator::GetAvatarRoot()
{
    Transform& own = *GetGameObject().GetTransformPtr();
    Avatar* avatar = GetAvatar();
    const AvatarConstant* asset = avatar != nullptr ? avatar->GetAsset() : nullptr;
    if (asset == nullptr || asset->m_AvatarSkeleton.IsNull())
        return own;
    const torvel::skeleton::Skeleton* skeleton = asset->m_AvatarSkeleton.Get();
    // The name ids are read one per skeleton node: a shorter table is not used.
    const std::uint32_t* names =
        asset->m_SkeletonNameIDCount >= skeleton->m_Count ? asset->m_SkeletonNameIDArray.Get() : nullptr;
    Transform* found = FindAvatarRoot(skeleton, names, own, m_HasTransformHierarchy);
    return found != nullptr ? *found : own;
}

// Keeps m_AvatarX in step when the transform is moved from elsewhere, so the next FK step goes on
// from there. Without controller state there is nothing to keep, as the setup reads the transform
// afresh.
void Animator::TransformChanged(int changeFlags)
{
    if (!HasControllerState())
        return;
    const Transform& transform = *GetGameObject().GetTransformPtr();
    math::xform& x = m_DataSet.m_AvatarMemory->m_AvatarX;
    // Each bit refreshes one part: flags of 3 read the position and the rotation again and leave
    // the scale as it was.
    if (changeFlags & 1)
    {
        const Vector3f p = transform.GetPosition();
        x.t = math::float4(p.x, p.y, p.z, 0);
    }
    if (changeFlags & 2)
    {
        const Quaternionf q = transform.GetRotation();
        x.q = math::float4(q.x, q.y, q.z, q.w);
    }
    if (changeFlags & 8)
    {
        const Vector3f s = transform.GetWorldScaleLossy();
        x.s = math::float4(s.x, s.y, s.z, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

int Animator::StringToHash(const char* name)
{
    // A hash above 0x7fffffff comes out as a negative int; converted back to the unsigned id that
    // SetValue and GetBool take, it has the same bits. A null name gives 0.
    return name != nullptr ? static_cast<int>(torvel::processCRC32(name)) : 0;
}

// Finds the parameter by its id and writes it into the controller memory. Each refusal has its own
// result, tested in this order: not initialized, unknown, driven by a curve, wrong type.
GetSetValueResult Animator::SetValue(std::uint32_t id, const bool& value)
{
    if (!HasControllerState())
        return kAnimatorNotInitialized;
    const ControllerConstant* controller = m_DataSet.m_ControllerConstant;
    const torvel::ValueArrayConstant* table = controller->m_Values.IsNull() ? nullptr : controller->m_Values.Get();
    const std::int32_t index = torvel::FindValueIndex(table, id);
    if (index < 0)
        return kParameterDoesNotExist;
    const ControllerBindingConstant* binding = m_DataSet.m_GenericBindingConstant->controllerBindings;
    const AnimationSet* set = binding != nullptr ? binding->animationSet : nullptr;
    // An entry other than -1 means that a curve drives this parameter and the write is refused. An
    // index at or past m_AdditionalCount has no entry and counts as not driven.
    if (set != nullptr && std::uint32_t(index) < set->m_AdditionalCount && set->m_AdditionalIndexArray != nullptr &&
        set->m_AdditionalIndexArray[index] != -1)
        return kParameterIsControlledByCurve;
    // Two indices are in play: `index` is the place in the table of all parameters, entry.m_Index
    // the slot among the values of its own type. The sixth parameter (index 5) may be the third
    // bool (slot 2).
    const torvel::ValueConstant& entry = table->m_ValueArray[index];
    // Triggers are stored in the bool array too, so both types are accepted here and in GetBool.
    if (entry.m_Type != torvel::kBoolType && entry.m_Type != torvel::kTriggerType)
        return kParameterMismatchFailure;
    torvel::ValueArray& values = *m_DataSet.m_AvatarMemory->m_ControllerMemory->m_Values;
    if (entry.m_Index >= values.m_BoolCount)
        return kParameterDoesNotExist;
    values.m_BoolValues[entry.m_Index] = value;
    return kParameterIsDone;
}

// Every failure reads as false, so the caller cannot tell an unknown parameter from one that is
// off. Parameters driven by a curve can be read, though SetValue refuses to write them.
bool Animator::GetBool(std::uint32_t id) const
{
    if (!HasControllerState())
        return false;
    const ControllerConstant* controller = m_DataSet.m_ControllerConstant;
    const torvel::ValueArrayConstant* table = controller->m_Values.IsNull() ? nullptr : controller->m_Values.Get();
    const std::int32_t index = torvel::FindValueIndex(table, id);
    if (index < 0)
        return false;
    const torvel::ValueConstant& entry = table->m_ValueArray[index];
    const torvel::ValueArray& values = *m_DataSet.m_AvatarMemory->m_ControllerMemory->m_Values;
    return (entry.m_Type == torvel::kBoolType || entry.m_Type == torvel::kTriggerType) &&
           entry.m_Index < values.m_BoolCount && values.m_BoolValues[entry.m_Index];
}

void Animator::ValidateParameterString(GetSetValueResult result, const std::string& name) const
{
    const char* text = result == kParameterIsControlledByCurve ? "Parameter '%s' is controlled by a curve."
                       : result == kParameterDoesNotExist      ? "Parameter '%s' does not exist."
                       : result == kParameterMismatchFailure   ? "Parameter type '%s' does not match."
                                                               : nullptr;
    // Success and an animator that is not initialized have no text, so they pass without a
    // warning.
    if (text != nullptr)
        DebugStringToFile(Format(text, name.c_str()), 0, "", __LINE__, kScriptingWarning, GetInstanceID());
}

// ---------------------------------------------------------------------------------------------
// Visibility

void Animator::InitializeVisibilityCulling()
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActive())
        return;
    // The old hooks go first; otherwise a second call, as from OnAddComponent, would list and hook
    // the same renderers twice.
    ClearContainedRenderers();
    if (m_CullingMode == kCullingBasedOnRenderers)
    {
        RecomputeContainedRenderersRecurse(*go->GetTransformPtr());
        if (m_ContainedRenderers.empty())
            m_Visible = IsAnyRendererVisible();
    }
    else
        m_Visible = true;
}

// Walks the whole subtree, including children that have animators of their own, so their renderers
// count for this animator's visibility as well.
void Animator::RecomputeContainedRenderersRecurse(Transform& transform)
{
    if (GameObject* go = transform.GetGameObjectPtr())
        if (auto* renderer = static_cast<Renderer*>(go->QueryComponentImplementation(kRendererClassID)))
        {
            m_ContainedRenderers.push_back(renderer);
            renderer->AddEvent(&Animator::AnimatorVisibilityCallback, this);
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        RecomputeContainedRenderersRecurse(transform.GetChild(i));
}

void Animator::ClearContainedRenderers()
{
    // The callback and user pointer must be the pair that was given to AddEvent. The hooks come
    // off before the list is emptied, as the list is the only record of where they are.
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->RemoveEvent(&Animator::AnimatorVisibilityCallback, this);
    m_ContainedRenderers.clear_dealloc();
}

void Animator::OnAddComponent(Component* component)
{
    // The test covers every kind of renderer. The subtree is collected anew instead of adding just
    // the one component.
    if (component != nullptr && Object::IsDerivedFromClassID(component->GetClassID(), kRendererClassID))
        InitializeVisibilityCulling();
}

bool Animator::IsAnyRendererVisible() const
{
    for (Renderer* renderer : m_ContainedRenderers)
        if (renderer->IsVisibleInScene())
            return true;
    return false;
}

void Animator::AnimatorVisibilityCallback(void* userData, void* sender, int kind)
{
    Animator& animator = *static_cast<Animator*>(userData);
    // Kind 0 needs no query, since one visible renderer is enough. Kind 1 has to ask all of them,
    // because another may still be in view. Kind 2 takes the sender out of the list before asking,
    // so that it is not queried or unhooked later.
    switch (kind)
    {
        case 0: animator.SetVisibleRenderers(true); break;
        case 1: animator.SetVisibleRenderers(animator.IsAnyRendererVisible()); break;
        case 2:
        {
            dynamic_array<Renderer*>& renderers = animator.m_ContainedRenderers;
            for (size_t i = 0; i < renderers.size(); ++i)
                if (static_cast<Object*>(renderers[i]) == static_cast<Object*>(sender))
                {
                    // The order of the list does not matter, so the last entry fills the gap:
                    // removing A from [A, B, C] leaves [C, B].
                    renderers[i] = renderers.back();
                    renderers.pop_back();
                    break;
                }
            animator.SetVisibleRenderers(animator.IsAnyRendererVisible());
            break;
        }
        default: break;
    }
}

void Animator::SetVisibleRenderers(bool visible)
{
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    // Only the change from hidden to visible in a playing world goes on; all other calls just
    // store the flag.
    if (wasVisible || !visible || !IsWorldPlaying())
        return;
    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (deltaTime == 0 || (m_FrameListIndex == -1 && m_FixedListIndex == -1) || !Prepare())
        return;
    // Posed at once with the pose of its last FK step, instead of a frame later.
    AvatarMemory& memory = *m_DataSet.m_AvatarMemory;
    // Passed on as doFKMove: an animator that has not been evaluated yet has no FK pose to show
    // and gets an FK step first, while the others go straight to retargeting and writing.
    const bool firstEval = memory.m_FirstEval;
    // WriteMainThread lowers this again, because the delta time is not 0 here.
    memory.m_FirstEval = true;
    memory.m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    // Runs script handlers, which may clear the data set, so `memory` must not be used after this
    // call.
    UpdateAvatars(&self, 1, deltaTime, firstEval, true, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// The update

bool Animator::IsHumanoidBody() const
{
    return m_DataSet.m_IsHumanoidBody;
}

bool Animator::HasRootMotionSource() const
{
    return m_DataSet.m_HasRootMotionSource;
}

std::uint32_t Animator::LayerCount() const
{
    return HasControllerState() ? m_DataSet.m_ControllerConstant->m_LayerCount : 0;
}

bool Animator::LayerHasIKPass(std::uint32_t layer) const
{
    // LayerCount is 0 without controller state, so the comparison also keeps the controller
    // constant from being read when there is none.
    return layer < LayerCount() && m_DataSet.m_ControllerConstant->m_LayerArray[layer]->m_IKPass;
}

void Animator::InitStep(float deltaTime)
{
    // A job function gets nothing but the animator, so the step's time is left on the animator
    // before the group starts.
    m_StepDeltaTime = deltaTime;
}

// May run on a worker thread, so it works on its own animator's data alone and sends no messages;
// events and root motion are left to the caller once the group has ended.
void* Animator::FKStep(void* data)
{
    Animator& a = *static_cast<Animator*>(data);
    const TorvelDataSet& d = a.m_DataSet;
    // Cleared on each step, so an animator without root motion does not move on with the
    // displacement of an earlier one.
    a.m_DeltaPosition = Vector3f(0, 0, 0);
    d.m_AvatarInput->m_DeltaTime = a.m_StepDeltaTime;
    EvaluateAvatarSM(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                     d.m_ControllerConstant, d.m_AnimationSetBindings->animationSet);
    EvaluateAvatarLayers(d.m_GenericBindingConstant->controllerBindings, d.m_AvatarInput, d.m_AvatarOutput,
                         d.m_AvatarMemory, d.m_AvatarWorkspace, d.m_AnimationSetMemory);
    MotionOutput* motion = d.m_AvatarOutput->m_MotionOutput;
    const math::xform& avatarX = d.m_AvatarMemory->m_AvatarX;
    if (motion != nullptr && a.HasRootMotionSource())
    {
        // Uses the orientation before EvaluateAvatarX runs below: the displacement of this step is
        // turned by the rotation that the step started with.
        const Quaternionf q = NormalizedRotation(avatarX.q);
        // The clip's motion is local and unscaled. With 0.5 along z, an avatar scale of 2 and a
        // human scale of 1.1, the displacement is 0.5 * 2 * 1.1 = 1.1 along the avatar's z axis.
        Vector3f displacement(motion->m_DX.t.x * avatarX.s.x, motion->m_DX.t.y * avatarX.s.y,
                              motion->m_DX.t.z * avatarX.s.z);
        if (a.IsHumanoidBody())
        {
            const float scale = d.m_AvatarConstant->m_Human->m_Scale;
            // Scaled in place, so this must happen just once for each evaluation.
            motion->m_TargetX.t = math::float4(motion->m_TargetX.t.x * scale, motion->m_TargetX.t.y * scale,
                                               motion->m_TargetX.t.z * scale, motion->m_TargetX.t.w * scale);
            displacement = displacement * scale;
        }
        a.m_DeltaPosition = RotateVectorByQuat(q, displacement);
    }
    if (a.HasRootMotionSource())
        EvaluateAvatarX(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace);
    return nullptr;
}

void* Animator::RetargetStepStatic(void* data)
{
    const TorvelDataSet& d = static_cast<Animator*>(data)->m_DataSet;
    EvaluateAvatarRetarget(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                           d.m_ControllerConstant);
    return nullptr;
}

void* Animator::AvatarIKAndEndStep(void* data)
{
    const TorvelDataSet& d = static_cast<Animator*>(data)->m_DataSet;
    // The flag is read but not lowered here; UpdateAvatars sets it anew for each layer, which
    // makes this step do nothing for animators whose layer has no IK pass.
    if (!static_cast<Animator*>(data)->m_IKPending)
        return nullptr;
    EvaluateAvatarIK(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                     d.m_ControllerConstant);
    EvaluateAvatarEnd(d.m_AvatarConstant, d.m_AvatarInput, d.m_AvatarOutput, d.m_AvatarMemory, d.m_AvatarWorkspace,
                      d.m_ControllerConstant);
    return nullptr;
}

void* Animator::AvatarWriteStep(void* data)
{
    Animator& a = *static_cast<Animator*>(data);
    const TorvelDataSet& d = a.m_DataSet;
    if (!a.m_WritePending)
        return nullptr;
    // Lowered at once, so raising the flag buys one write. A humanoid written in an earlier group
    // is therefore not written again by the last group of UpdateAvatars.
    a.m_WritePending = false;
    const bool humanBody = a.IsHumanoidBody();
    const AvatarOutput& output = *d.m_AvatarOutput;
    if (a.m_HasTransformHierarchy)
    {
        // The human pose is written first and the generic values after it, so a transform bound by
        // both ends up with the generic value.
        if (humanBody && output.m_SkeletonPoseOutput != nullptr)
            SetHumanTransformPropertyValues(*d.m_AvatarBindingConstant, *output.m_SkeletonPoseOutput);
        SetGenericTransformPropertyValues(*d.m_GenericBindingConstant, *output.m_DynamicValues, d.m_Transform);
        return nullptr;
    }
    const AvatarConstant& avatar = *d.m_AvatarConstant;
    const torvel::skeleton::Skeleton* skeleton =
        avatar.m_AvatarSkeleton.IsNull() ? nullptr : avatar.m_AvatarSkeleton.Get();
    torvel::skeleton::SkeletonPose* pose = output.m_SkeletonPoseOutput;
    if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr)
        return nullptr;
    // Without a transform hierarchy the skeleton pose is filled from the dynamic values;
    // WriteMainThread then hands it on to the exposed transforms. A humanoid also passes its
    // reverse index, which relates skeleton nodes to human ones.
    SkeletonPoseFromValue(skeleton, avatar.m_AvatarSkeletonPose.Get(), output.m_DynamicValues,
                          d.m_GenericBindingConstant->controllerBindings->skeletonTQSMap, pose,
                          humanBody ? avatar.m_HumanSkeletonReverseIndexArray.Get() : nullptr, true);
    // The root node takes the avatar's world placement, so the global pass below yields the pose
    // in world space.
    if (!humanBody)
        pose->m_X[0] = d.m_AvatarMemory->m_AvatarX;
    // Works in place: the local pose is overwritten by the global one, which is why the ready flag
    // goes up only afterwards.
    torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, pose, pose);
    d.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
    return nullptr;
}

void Animator::FireAnimationEvents()
{
    // The clip list is a copy: it is taken only when there are events to fire.
    if (!m_ClipsHaveEvents)
        return;
    const ControllerWorkspace* workspace = m_DataSet.m_AvatarWorkspace->m_ControllerWorkspace;
    if (workspace == nullptr || workspace->m_ClipInfoCount == 0)
        return;
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr)
        return;
    // Iterating over the copy keeps the list intact even when a handler assigns another
    // controller.
    const RuntimeAnimatorController::AnimationClipVector clips = controller->GetAnimationClips();
    for (std::uint32_t i = 0; HasControllerState() && i < workspace->m_ClipInfoCount; ++i)
    {
        // `entry` lies in the workspace, which a handler may release, so it must not be read after
        // the calls that fire events.
        const ClipInfoRecord& entry = workspace->m_ClipInfoArray[i];
        if (entry.m_ClipIndex < 0 || std::size_t(entry.m_ClipIndex) >= clips.size())
            continue;
        AnimationClip* clip = clips[std::size_t(entry.m_ClipIndex)].Resolve();
        if (clip == nullptr || !clip->HasAnimationEvents())
            continue;
        // The lower time goes first in both directions: playing backwards from 0.8 to 0.6 passes
        // 0.6 and 0.8.
        if (entry.m_Reverse)
            clip->FireAnimationEvents(entry.m_Time, entry.m_PreviousTime, *this);
        else
            clip->FireAnimationEvents(entry.m_PreviousTime, entry.m_Time, *this);
        // A handler may have cleared the data set: the workspace is gone with it.
        if (!HasControllerState())
            return;
        // Fetched again because a handler may have caused the data set to be rebuilt, which leaves
        // the old pointer dangling.
        workspace = m_DataSet.m_AvatarWorkspace->m_ControllerWorkspace;
    }
}

// Just one of three ways moves the object: a script that handles the message, the built-in root
// motion, or the generic root curves. With a script handler nothing is applied here, so moving the
// object is then up to the script.
void Animator::ApplyOnAnimatorMove()
{
    // Taken before any message goes out: a handler may clear the data set, and m_Transform with
    // it, while the transform is still needed below.
    Transform& transform = *m_DataSet.m_Transform;
    if (m_GameObjectMessages & kSupportsOnAnimatorMove)
    {
        MessageData data;
        GetGameObject().SendMessageAny(kAnimatorMove, data);
    }
    else if (m_ApplyRootMotion && HasRootMotionSource())
        ApplyBuiltinRootMotion();
    else if (HasControllerState() && m_DataSet.m_HasGenericRootValues)
        SetGenericRootTransformPropertyValues(*m_DataSet.m_GenericBindingConstant,
                                              *m_DataSet.m_AvatarOutput->m_DynamicValues, transform);
    // The next root motion starts where the game object really is, whoever moved it.
    if (m_DataSet.m_AvatarMemory != nullptr)
    {
        // The scale is not read here; TransformChanged keeps it current.
        const Vector3f p = transform.GetPosition();
        const Quaternionf q = transform.GetRotation();
        m_DataSet.m_AvatarMemory->m_AvatarX.t = math::float4(p.x, p.y, p.z, 0);
        m_DataSet.m_AvatarMemory->m_AvatarX.q = math::float4(q.x, q.y, q.z, q.w);
    }
}

void Animator::ApplyBuiltinRootMotion()
{
    const TorvelDataSet& d = m_DataSet;
    RootMotionData motion;
    motion.deltaPosition = m_DeltaPosition;
    // The FK step has already moved m_AvatarX on, so this is the rotation to reach, while
    // deltaPosition is the way covered in this step.
    motion.targetRotation =
        d.m_AvatarMemory != nullptr ? NormalizedRotation(d.m_AvatarMemory->m_AvatarX.q) : Quaternionf(0, 0, 0, 1);
    motion.gravityWeight = d.m_AvatarOutput != nullptr && d.m_AvatarOutput->m_MotionOutput != nullptr
                               ? d.m_AvatarOutput->m_MotionOutput->m_GravityWeight
                               : 0.0f;
    // A receiver that moves the object itself sets this, and the transform is then not set below.
    // The data lives on this stack frame, so a receiver must not keep the pointer.
    motion.didApply = false;
    GameObject& go = GetGameObject();
    MessageData data;
    data.SetData(&motion, ClassID_AnimatorMotion);
    go.SendMessageAny(kAnimatorMoveBuiltin, data);
    if (motion.didApply)
        return;
    Vector3f position(0, 0, 0);
    if (d.m_AvatarMemory != nullptr)
        position =
            Vector3f(d.m_AvatarMemory->m_AvatarX.t.x, d.m_AvatarMemory->m_AvatarX.t.y, d.m_AvatarMemory->m_AvatarX.t.z);
    go.GetTransformPtr()->SetPositionAndRotationSafe(position, motion.targetRotation);
}

void Animator::ApplyOnAnimatorIK(int layer)
{
    GameObject& go = GetGameObject();
    // Asks the game object directly and does not use the cached mask that ApplyOnAnimatorMove
    // reads.
    if (go.GetSupportedMessages() & kSupportsOnAnimatorIK)
        go.SendMessage(kAnimatorIK, layer, ClassID_int);
}

// Finishes what AvatarWriteStep prepared. It has to run after that step, on the calling thread,
// because it sets properties of other components and object references.
void Animator::WriteMainThread(float deltaTime)
{
    const TorvelDataSet& d = m_DataSet;
    Transform& transform = *d.m_Transform;
    if (m_HasTransformHierarchy)
        SetTransformPropertyApplyMainThread(transform, *d.m_GenericBindingConstant, *d.m_AvatarBindingConstant);
    else if (d.m_AvatarConstant != nullptr && d.m_AvatarMemory->m_SkeletonPoseOutputReady &&
             d.m_AvatarOutput->m_SkeletonPoseOutput != nullptr)
        SetFlattenedSkeletonTransformsMainThread(*d.m_AvatarBindingConstant, *d.m_AvatarOutput->m_SkeletonPoseOutput,
                                                 *d.m_AvatarConstant);
    SetGenericFloatPropertyValues(*d.m_GenericBindingConstant, *d.m_AvatarOutput->m_DynamicValues);
    SetGenericPPtrPropertyValues(*d.m_GenericBindingConstant, *d.m_AvatarOutput->m_DynamicValues);
    // Stays raised through steps of no length: delta times of 0, 0 and 0.02 leave it true, true
    // and then false.
    d.m_AvatarMemory->m_FirstEval = d.m_AvatarMemory->m_FirstEval && deltaTime == 0;
}

int Animator::GetJobGroupCountForTests()
{
    return s_JobGroupCount;
}

// The halves can be asked for together or apart, so each prepares its animators itself. The first
// runs for hidden animators too, so their state machines, events and root motion go on; the second
// leaves them out and saves the cost of posing.
void Animator::UpdateAvatars(Animator** animators, std::size_t count, float deltaTime, bool doFKMove,
                             bool doRetargetIKWrite, float unscaledDeltaTime)
{
    if (doFKMove)
    {
        // A prepared animator has controller state, and nothing runs between preparing and the FK
        // step that could clear it: the prepared list is the step's job list.
        AnimatorList prepared(kMemTempAlloc);
        prepared.reserve(count);
        const bool playing = IsWorldPlaying();
        for (std::size_t i = 0; i < count; ++i)
        {
            Animator* a = animators[i];
            if (!a->Prepare())
                continue;
            prepared.push_back(a);
            // The unscaled time is used only in a playing world; otherwise an animator in that
            // mode gets the same step as the others.
            a->InitStep(a->m_UpdateMode == kUpdateUnscaledTime && playing ? unscaledDeltaTime : deltaTime);
        }
        RunGroup(prepared, &FKStep);
        // Handlers run below may clear animators: every later pass checks controller state again.
        for (Animator* a : prepared)
            if (a->HasControllerState())
                a->FireAnimationEvents();
        for (Animator* a : prepared)
            if (a->HasControllerState())
                a->ApplyOnAnimatorMove();
    }

    if (doRetargetIKWrite)
    {
        AnimatorList all(kMemTempAlloc);
        AnimatorList humanoids(kMemTempAlloc);
        all.reserve(count);
        humanoids.reserve(count);
        std::uint32_t largestLayerCount = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            Animator* a = animators[i];
            if (!a->Prepare() || !a->m_Visible)
                continue;
            all.push_back(a);
            // Layers run in rounds over all humanoids. With animators of 1 and 3 layers there are
            // 3 rounds; in the last two the first animator has no IK pass, so its flags are down
            // and its jobs return at once.
            largestLayerCount = std::max(largestLayerCount, a->LayerCount());
            // The data set's flag: the same answer as the avatar's, without resolving it each frame.
            if (a->IsHumanoidBody())
            {
                humanoids.push_back(a);
                a->m_IKPending = true;
            }
            // Raised for every gathered animator; humanoids use it up in the write group just
            // below, the others keep it until the last group.
            a->m_WritePending = true;
        }
        AnimatorList jobs(kMemTempAlloc);
        jobs.reserve(all.size());
        // The humanoids that still have controller state, gathered again before each group.
        auto gatherHumanoids = [&]() -> const AnimatorList& {
            jobs.clear();
            for (Animator* a : humanoids)
                if (a->HasControllerState())
                    jobs.push_back(a);
            return jobs;
        };
        // The order matters: retargeting makes the pose, IK corrects it and the write puts it out,
        // so that the first OnAnimatorIK handler already finds this frame's pose.
        RunGroup(gatherHumanoids(), &RetargetStepStatic);
        RunGroup(gatherHumanoids(), &AvatarIKAndEndStep);
        RunGroup(gatherHumanoids(), &AvatarWriteStep);
        for (std::uint32_t layer = 0; layer < largestLayerCount; ++layer)
        {
            // Handlers run here on the calling thread, one after the other, and their IK is solved
            // and written before the next layer starts. A handler of layer 1 thus sees the result
            // of layer 0.
            for (Animator* a : humanoids)
            {
                if (!a->HasControllerState())
                    continue;
                const bool pass = a->LayerHasIKPass(layer);
                if (pass)
                    a->ApplyOnAnimatorIK(int(layer));
                // The handler may have cleared the animator.
                if (!a->HasControllerState())
                    continue;
                // Both flags follow the pass, so a layer without one neither solves nor writes the
                // animator again.
                a->m_IKPending = pass;
                a->m_WritePending = pass;
            }
            RunGroup(gatherHumanoids(), &AvatarIKAndEndStep);
            RunGroup(gatherHumanoids(), &AvatarWriteStep);
        }
        // Animators that lost their controller state are written by neither step. Only the IK
        // handlers above can take it away: without humanoids every gathered animator still has it.
        const AnimatorList* writes = &all;
        if (!humanoids.empty())
        {
            jobs.clear();
            for (Animator* a : all)
                if (a->HasControllerState())
                    jobs.push_back(a);
            writes = &jobs;
        }
        // Humanoids come through here as well: their step returns at once because nothing is
        // pending, but `after` still sets their float and object properties. It tests the game
        // object and controller state itself, since setting one animator's properties may affect
        // another.
        RunGroupThen(*writes, &AvatarWriteStep, [deltaTime](Animator* a) {
            GameObject* go = a->GetGameObjectPtr();
            if (go != nullptr && go->IsActive() && a->HasControllerState())
                a->WriteMainThread(deltaTime);
        });
    }
}
