/*
 * Plays another controller's state machine with some of its clips swapped. The controller constant
 * and the strings are passed through from that controller, while m_Clips pairs original clips with
 * their overrides. The animation set bindings join the two: they are built on the first
 * GetAnimationSetBindings call, kept, and dropped by ClearAsset on a load or when a controller or
 * motion change message arrives. The next request then builds them again from the current table.
 */
#include "Runtime/Animation/AnimatorOverrideController.h"

#include <cstring>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(AnimatorOverrideController)
IMPLEMENT_OBJECT_SERIALIZE(AnimatorOverrideController)

namespace
{
// A row in a resource image: the two references as 32-bit ids.
constexpr std::size_t kImageRowBytes = 8;

void OnClearAsset(void* receiver, int, MessageData&)
{
    static_cast<AnimatorOverrideController*>(receiver)->ClearAsset();
}
} // namespace

AnimatorOverrideController::AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Clips(kMemAnimation), m_AnimationSetBindings(nullptr), m_Allocator(label), m_UserNode(*this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    DestroyAnimationSetBindings(m_AnimationSetBindings, m_Allocator);
    m_AnimationSetBindings = nullptr;
    m_UserNode.Clear();
    m_Clips.clear_dealloc();
}

void AnimatorOverrideController::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(AnimatorOverrideController), kDidModifyAnimatorController, &OnClearAsset,
                                       0);
    GameObject::RegisterMessageHandler(ClassID(AnimatorOverrideController), kDidModifyMotion, &OnClearAsset, 0);
}

template <class TransferFunction> void AnimatorOverrideController::TransferClips(TransferFunction& transfer)
{
    if constexpr (requires { transfer.GetCachedReader(); })
    {
        CachedReader& reader = transfer.GetCachedReader();
        if (reader.GetActiveResourceImage() != nullptr)
        {
            // The rows lie in the image: they are copied out, since the image goes with its file
            // while the controller may outlive it.
            std::uint32_t count = 0, offset = 0;
            // The count comes first, then the offset of the rows in the image. Three rows take 24
            // bytes, and row 2 starts at byte 16 of the fetched block.
            reader.Read(count);
            reader.Read(offset);
            // Emptied before the fetch, so a failed one leaves no rows from an earlier load.
            m_Clips.clear();
            const std::size_t bytes = std::size_t(count) * kImageRowBytes;
            const std::uint8_t* rows = reader.FetchResourceImageData(offset, bytes);
            reader.ClearActiveResourceImage();
            if (rows == nullptr)
                return;
            m_Clips.resize_initialized(count);
            for (std::uint32_t i = 0; i < count; ++i)
            {
                std::int32_t ids[2];
                // The rows are plain bytes with no promised alignment, so each pair is copied out
                // rather than read through an int32_t pointer.
                std::memcpy(ids, rows + std::size_t(i) * kImageRowBytes, sizeof(ids));
                m_Clips[i].m_OriginalClip.SetInstanceID(ids[0]);
                m_Clips[i].m_OverrideClip.SetInstanceID(ids[1]);
            }
            return;
        }
    }
    // Reached by transfers without a cached reader and by cached readers with no active resource
    // image.
    transfer.Transfer(m_Clips, "m_Clips");
}

template <class TransferFunction> void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    TransferClips(transfer);
}

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Bindings built on the table as it was before this load would play the old clips.
    ClearAsset();
    if (RuntimeAnimatorController* controller = GetController())
        controller->GetObjectUsers().AddUser(m_UserNode);
    // Sent even when ClearAsset found no bindings and so notified nobody.
    NotifyObjectUsers(kDidModifyAnimatorController);
}

torvel::animation::ControllerConstant* AnimatorOverrideController::GetAsset()
{
    RuntimeAnimatorController* controller = GetController();
    return controller != nullptr ? controller->GetAsset() : nullptr;
}

std::string AnimatorOverrideController::StringFromID(std::uint32_t id) const
{
    RuntimeAnimatorController* controller = GetController();
    return controller != nullptr ? controller->StringFromID(id) : std::string();
}

RuntimeAnimatorController::AnimationClipVector AnimatorOverrideController::GetOriginalClips() const
{
    RuntimeAnimatorController* controller = GetController();
    return controller != nullptr ? controller->GetAnimationClips() : AnimationClipVector();
}

// A linear search by instance id; if two rows name the same original, the first wins. Null means
// the clip has no row.
const AnimationClipOverride* AnimatorOverrideController::FindOverride(const PPtr<AnimationClip>& clip) const
{
    for (const AnimationClipOverride& row : m_Clips)
        if (row.m_OriginalClip.GetInstanceID() == clip.GetInstanceID())
            return &row;
    return nullptr;
}

// The clips to play, in the order and number of the controller's own list. An override that does
// not resolve falls back to the original: clips [A, B, C] with rows A to X and B to null give [X,
// B, C].
RuntimeAnimatorController::AnimationClipVector AnimatorOverrideController::GetAnimationClips() const
{
    AnimationClipVector clips = GetOriginalClips();
    for (PPtr<AnimationClip>& clip : clips)
        if (const AnimationClipOverride* row = FindOverride(clip))
            clip = row->m_OverrideClip.Resolve() != nullptr ? row->m_OverrideClip : row->m_OriginalClip;
    return clips;
}

// Differs from GetAnimationClips in keeping an empty override visible: the same rows give [X,
// null, C]. A clip without a row still shows its original.
RuntimeAnimatorController::AnimationClipVector AnimatorOverrideController::GetOverrideClips() const
{
    AnimationClipVector clips = GetOriginalClips();
    for (PPtr<AnimationClip>& clip : clips)
        if (const AnimationClipOverride* row = FindOverride(clip))
            clip = row->m_OverrideClip;
    return clips;
}

AnimationSetBindings* AnimatorOverrideController::GetAnimationSetBindings()
{
    // Without a controller constant the build leaves this null, so callers can get null and each
    // later call tries again.
    if (m_AnimationSetBindings == nullptr)
        BuildAsset();
    return m_AnimationSetBindings;
}

void AnimatorOverrideController::BuildAsset()
{
    // Bindings still held are released here first; the assignment at the end would otherwise leak
    // them.
    ClearAsset();
    RuntimeAnimatorController* controller = GetController();
    const torvel::animation::ControllerConstant* constant = controller != nullptr ? controller->GetAsset() : nullptr;
    if (constant == nullptr)
    {
        // With no constant there are no bindings, and the override rows are discarded as well.
        m_Clips.clear_dealloc();
        return;
    }
    RegisterAnimationClips();
    m_AnimationSetBindings = CreateAnimationSetBindings(constant, GetAnimationClips(), m_Allocator);
}

// The pointer stays set while the users are notified, so a user that calls GetAnimationSetBindings
// from its handler gets the old bindings, which are destroyed right after. Setting it to null at
// the end is what makes the next request rebuild.
void AnimatorOverrideController::ClearAsset()
{
    if (m_AnimationSetBindings == nullptr)
        return;
    // The animators that hold these bindings let go of them before they are destroyed.
    NotifyObjectUsers(kDidModifyAnimatorController);
    DestroyAnimationSetBindings(m_AnimationSetBindings, m_Allocator);
    m_AnimationSetBindings = nullptr;
}
