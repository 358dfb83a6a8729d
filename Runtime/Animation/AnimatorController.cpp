/*
 * Keeps an animator controller's stored constant, clips and names in memory and passes changes on
 * to the objects that use it. A read builds the constant inside m_Allocator, and a constant that
 * cannot be used is dropped, leaving m_Controller null. Awake then links the clips and builds the
 * animation set bindings in the same allocator, so the constant and the bindings share one
 * lifetime. A clip's change message comes back through a static handler, which tells the users.
 */
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/torvel/animation/controllerconstant.h"

IMPLEMENT_ABSTRACT_CLASS(RuntimeAnimatorController)
IMPLEMENT_CLASS_HAS_INIT(AnimatorController)
IMPLEMENT_OBJECT_SERIALIZE(AnimatorController)

namespace
{
constexpr std::size_t kControllerBlockSize = 4096;

// Chooses at compile time: a transfer type without GetCachedReader makes this false, and Transfer
// then drops its check of the read data instead of failing to compile.
template <class TF> constexpr bool HasCachedReader()
{
    return requires(TF & t)
    {
        t.GetCachedReader();
    };
}

// The cast relies on InitializeClass, which registers this handler under AnimatorController's
// class ID. The message data is not looked at.
void DidModifyMotion(void* receiver, int, MessageData&)
{
    static_cast<AnimatorController*>(receiver)->NotifyObjectUsers(kDidModifyAnimatorController);
}
} // namespace

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_ObjectUsers(*this), m_ClipLinks(*this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // The second notice; the members then unlink m_ClipLinks first and m_ObjectUsers last.
    NotifyObjectUsers(kDidModifyAnimatorController);
}

void RuntimeAnimatorController::RegisterAnimationClips()
{
    const AnimationClipVector clips = GetAnimationClipsToRegister();
    m_ClipLinks.Clear();
    // The entry count is an upper bound, since references that do not resolve add no link.
    m_ClipLinks.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Resolve())
            clip->AddUser(m_ClipLinks);
}

void AnimatorController::InitializeClass()
{
    GameObject::RegisterMessageHandler(ClassID(AnimatorController), kDidModifyMotion, &DidModifyMotion, 0);
}

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Allocator(kControllerBlockSize)
{
}

AnimatorController::~AnimatorController()
{
    // Users hear while the constant and the bindings can still be read; they go in one sweep.
    NotifyObjectUsers(kDidModifyAnimatorController);
    m_TOS.clear();
    m_AnimationSetBindings = nullptr;
    m_Controller = nullptr;
    // Both pointers above lead into these blocks, so they are cleared before the memory goes.
    m_Allocator.Reset();
    AnimationClipVector().swap(m_AnimationClips);
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_AnimationSetBindings != nullptr || m_Controller == nullptr)
        return;
    RegisterAnimationClips();
    const AnimationClipVector clips = GetAnimationClips();
    m_AnimationSetBindings = CreateAnimationSetBindings(m_Controller, clips, m_Allocator);
}

std::string AnimatorController::StringFromID(std::uint32_t id) const
{
    const TOSMap::const_iterator found = m_TOS.find(id);
    return found != m_TOS.end() ? found->second : std::string();
}

// Later code needs no flag for a refusal: AwakeFromLoad sees the null constant and builds nothing.
// Names, clips and the stored size stay as they are.
void AnimatorController::RefuseConstant(const char* reason)
{
    DebugStringToFile(Format("AnimatorController %s: the controller constant is refused (%s).", GetName(), reason), 0,
                      __FILE__, __LINE__, kError, GetInstanceID());
    m_Controller = nullptr;
    // Bindings built from an earlier read keep pointing into the blocks: they stay until the
    // controller goes.
    if (m_AnimationSetBindings == nullptr)
        m_Allocator.Reset();
}

template <class TransferFunction> void AnimatorController::TransferConstant(TransferFunction& transfer)
{
    using torvel::animation::ControllerConstant;
    if (transfer.IsProxyTransfer())
    {
        // A proxy transfer gets a default constant on the stack, so neither m_Controller nor the
        // allocator is touched.
        ControllerConstant described;
        transfer.Transfer(described, "m_Controller");
        return;
    }
    if (transfer.IsRemapPPtrTransfer())
        return;

    // Written constants may gain default records for null elements; read ones are built afresh.
    torvel::memory::ChainedAllocator scratchBlocks(kControllerBlockSize);
    // Writing a controller that has no constant builds an empty one in scratchBlocks, which end
    // with this call, so m_Allocator does not grow with each write.
    torvel::memory::ChainedAllocator& blocks =
        (transfer.IsReading() || m_Controller != nullptr) ? m_Allocator : scratchBlocks;
    if (transfer.IsReading())
    {
        // A read over an awoken controller allocates the new blob beside the old one, which its
        // bindings and the animators still read.
        m_Controller = nullptr;
        if (m_AnimationSetBindings == nullptr)
            m_Allocator.Reset();
        m_Allocator.ReserveStored(m_ControllerSize);
    }
    torvel::memory::WatchedAllocator allocator(blocks);
    ControllerConstant* constant = m_Controller;
    if (constant == nullptr)
        constant = allocator.Construct<ControllerConstant>(16);
    void* previous = transfer.GetUserData();
    // The allocator travels as the transfer's user data while the constant is transferred; the
    // previous value is put back afterwards for the caller.
    transfer.SetUserData(&allocator);
    if (constant != nullptr)
        transfer.Transfer(*constant, "m_Controller");
    else
    {
        // With no memory for the constant, the transfer still runs on a stack copy, so that m_TOS
        // and the clips are read from the right place in the data.
        ControllerConstant scratch;
        transfer.Transfer(scratch, "m_Controller");
    }
    transfer.SetUserData(previous);

    if (transfer.IsReading())
    {
        m_Controller = constant;
        // The root can exist while a later allocation through the same allocator failed, so both
        // are tested.
        if (allocator.Failed() || constant == nullptr)
            RefuseConstant("its blob could not be allocated");
    }
}

template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Must come before TransferConstant, which reserves this many bytes when reading.
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    TransferConstant(transfer);
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();

    if constexpr (HasCachedReader<TransferFunction>())
    {
        // Also the way out for a constant that TransferConstant has already refused, so it is not
        // reported twice.
        if (m_Controller == nullptr)
            return;
        std::string why;
        if (transfer.GetCachedReader().IsOutOfBounds())
            RefuseConstant("the object's data ends before it");
        else if (!torvel::animation::ValidateControllerConstant(*m_Controller, &why))
            RefuseConstant(why.c_str());
    }
}
